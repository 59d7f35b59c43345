#pragma once

// Marks the C interface of the core library; everything else stays hidden.
#if defined(__GNUC__)
#define TAVRIN_API extern "C" __attribute__((visibility("default")))
#else
#define TAVRIN_API extern "C"
#endif
