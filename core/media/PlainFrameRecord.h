#pragma once

#include <cstdio>

namespace tavrin {

// Writes one frame as a plain record to an open file: three ints (0, the
// frame kind, the data length, in the machine's byte order) and then the
// data. Without a file or data nothing is written. True when the whole
// record reached the file.
bool WritePlainFrameRecord(FILE *file, int kind, const void *data, int length);

} // namespace tavrin
