#include "AlawToPcm.h"

namespace tavrin {

int16_t alawSample(uint8_t value)
{
    // ITU-T G.711: even bits inverted, then sign, 3-bit segment, 4-bit step.
    const uint8_t a = value ^ 0x55;
    const int segment = (a >> 4) & 0x07;
    int magnitude = (a & 0x0f) << 4;
    if (segment == 0)
        magnitude += 8;
    else
        magnitude = (magnitude + 0x108) << (segment - 1);
    return int16_t((a & 0x80) ? magnitude : -magnitude);
}

namespace {

struct AlawTable
{
    AlawTable()
    {
        for (int i = 0; i < 256; ++i)
            values[i] = alawSample(uint8_t(i));
    }
    int16_t values[256];
};

const AlawTable &table()
{
    static const AlawTable t;
    return t;
}

} // namespace

int AlawToPcm(const uint8_t *alaw, int16_t *pcm, int count, int *outBytes)
{
    const AlawTable &t = table();
    for (int i = 0; i < count; ++i)
        pcm[i] = t.values[alaw[i]];
    if (outBytes)
        *outBytes = count * 2;
    return 1;
}

} // namespace tavrin
