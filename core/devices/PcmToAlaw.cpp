#include "PcmToAlaw.h"

namespace tavrin {

uint8_t alawByte(int16_t sample)
{
    // 13-bit magnitude, segment by the highest set bit, 4 bits of mantissa;
    // even bits inverted as the line code asks.
    int value = sample >> 3;
    uint8_t sign = 0x80;
    if (value < 0) {
        value = -value - 1;
        sign = 0x00;
    }
    if (value > 0xfff)
        value = 0xfff;
    int segment = 0;
    for (int v = value >> 5; v > 0; v >>= 1)
        ++segment;
    const int mantissa = segment == 0 ? (value >> 1) & 0x0f : (value >> segment) & 0x0f;
    return uint8_t((sign | (segment << 4) | mantissa) ^ 0x55);
}

void PcmToAlaw(const int16_t *pcm, int count, uint8_t *alaw)
{
    for (int i = 0; i < count; ++i)
        alaw[i] = alawByte(pcm[i]);
}

} // namespace tavrin
