#pragma once

#include <cstdint>

namespace tavrin {

// G.711 A-law byte of one 16-bit PCM sample.
uint8_t alawByte(int16_t sample);

// Compresses count 16-bit samples into count A-law bytes at alaw.
void PcmToAlaw(const int16_t *pcm, int count, uint8_t *alaw);

} // namespace tavrin
