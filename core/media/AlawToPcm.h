#pragma once

#include <cstdint>

namespace tavrin {

// Expands count G.711 A-law bytes into 16-bit PCM samples (native byte order);
// *outBytes becomes 2 × count. Returns 1.
int AlawToPcm(const uint8_t *alaw, int16_t *pcm, int count, int *outBytes);

// The 16-bit value of one A-law byte.
int16_t alawSample(uint8_t value);

} // namespace tavrin
