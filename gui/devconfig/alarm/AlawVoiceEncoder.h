#pragma once

#include <cstdint>

// The custom alarm voice's encoder: 16-bit samples to G.711 A-law bytes, as
// the devices that play the voice expect it. A sample x is looked up by
// i = |x| >> 4 (-32768 taken as 32767) in a table of the A-law codes of the
// positive values 16 * i; a negative sample takes the same code with bit 7
// cleared. For x >= 0 that is the standard code; for negative x it can
// differ from the standard (which codes -x - 1) by one quantisation step.
//
// The core library has a standard encoder (core/devices/PcmToAlaw). It is
// not this one on purpose: the recorded voice must sound on the device
// exactly as the devices' own tool records it, and Bastrel does not link
// the core library's internals. Do not fold the two together.
namespace AlawVoiceEncoder {

constexpr int kTableSize = 2048;

uint8_t encodeSample(int16_t sample);
// Encodes count samples into out (count bytes); returns count.
int encode(const int16_t *samples, int count, uint8_t *out);

} // namespace AlawVoiceEncoder
