#include "AlawVoiceEncoder.h"

#include <array>
#include <cstdlib>

namespace AlawVoiceEncoder {

namespace {

// G.711 A-law of a non-negative 16-bit value: its 13-bit magnitude's
// segment (0..7) and four mantissa bits, with the even bits inverted.
constexpr uint8_t positiveCode(int value)
{
    const int magnitude = value >> 3;
    constexpr int kSegmentEnds[8] = {0x1F, 0x3F, 0x7F, 0xFF, 0x1FF, 0x3FF, 0x7FF, 0xFFF};
    int segment = 0;
    while (segment < 8 && magnitude > kSegmentEnds[segment])
        ++segment;
    if (segment >= 8)
        return uint8_t(0x7F ^ 0xD5);
    int code = segment << 4;
    code |= segment < 2 ? (magnitude >> 1) & 0xF : (magnitude >> segment) & 0xF;
    return uint8_t(code ^ 0xD5);
}

constexpr std::array<uint8_t, kTableSize> makeTable()
{
    std::array<uint8_t, kTableSize> table{};
    for (int i = 0; i < kTableSize; ++i)
        table[size_t(i)] = positiveCode(16 * i);
    return table;
}

constexpr std::array<uint8_t, kTableSize> kTable = makeTable();
static_assert(kTable[0] == 0xD5);

constexpr uint8_t kSignBit = 0x80;

} // namespace

uint8_t encodeSample(int16_t sample)
{
    const int magnitude = sample == INT16_MIN ? INT16_MAX : std::abs(int(sample));
    const uint8_t code = kTable[size_t(magnitude >> 4)];
    return sample < 0 ? uint8_t(code & ~kSignBit) : code;
}

int encode(const int16_t *samples, int count, uint8_t *out)
{
    for (int i = 0; i < count; ++i)
        out[i] = encodeSample(samples[i]);
    return count;
}

} // namespace AlawVoiceEncoder
