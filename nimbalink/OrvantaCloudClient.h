#pragma once

// Public C interface of the cloud-account client library.
#if defined(__GNUC__)
#define ORVANTA_API extern "C" __attribute__((visibility("default")))
#else
#define ORVANTA_API extern "C"
#endif
