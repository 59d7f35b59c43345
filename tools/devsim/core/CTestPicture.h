#pragma once

#include <cstdint>
#include <vector>

namespace devsim {

// The moving test picture of a simulated channel: a gradient, a bar that
// crosses the picture once per loop, and the channel number in large digits.
class CTestPicture
{
public:
    CTestPicture(int width, int height, int channelNumber);

    // Fills planar YUV 4:2:0 planes for picture index of count.
    void draw(int index, int count, uint8_t *y, int yStride, uint8_t *u, int uStride, uint8_t *v,
              int vStride) const;

private:
    void drawDigits(uint8_t *y, int yStride) const;

    int m_width;
    int m_height;
    int m_channelNumber;
};

} // namespace devsim
