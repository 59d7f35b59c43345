#pragma once

#include <cstdint>
#include <memory>

struct AVFrame;

namespace rendala {

// Turns a picture's colours around the grey axis by the port's hue: the two
// chroma planes are rotated by the hue angle before the picture is converted
// (the scaler has no hue control). 64 leaves the colours as they are, 0 and
// 128 turn them half-way round either side.
class CRendalaHue
{
public:
    static constexpr int Neutral = 64;

    // Points the frame's chroma planes at turned copies, so the decoder's own
    // pictures stay untouched. Frames without 8-bit chroma planes are left as
    // they are (false).
    bool apply(AVFrame *frame, int hue);

private:
    void setAngle(int hue);
    uint8_t *plane(int index, int stride, int rows);

    int m_angleHue = Neutral;
    int16_t m_cos = 128, m_sin = 0; // of the angle, in 1/128
    std::unique_ptr<uint8_t[]> m_storage[2];
    int m_storageSize[2] = {0, 0};
};

} // namespace rendala
