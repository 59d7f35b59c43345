#include "CTestPicture.h"

#include <string>

namespace devsim {

namespace {

// 5x7 digits, one row per byte, bit 4 = leftmost column.
const uint8_t Digits[10][7] = {
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}, {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}, {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}, {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}, {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}, {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}};

} // namespace

CTestPicture::CTestPicture(int width, int height, int channelNumber)
    : m_width(width)
    , m_height(height)
    , m_channelNumber(channelNumber)
{
}

void CTestPicture::draw(int index, int count, uint8_t *y, int yStride, uint8_t *u, int uStride, uint8_t *v,
                        int vStride) const
{
    const int barWidth = m_width / 16;
    const int barX = count > 0 ? index * (m_width - barWidth) / count : 0;
    for (int row = 0; row < m_height; ++row)
        for (int col = 0; col < m_width; ++col) {
            const bool onBar = col >= barX && col < barX + barWidth;
            y[row * yStride + col] = onBar ? 235 : uint8_t(40 + (col * 120 / m_width) + (row * 40 / m_height));
        }
    for (int row = 0; row < m_height / 2; ++row)
        for (int col = 0; col < m_width / 2; ++col) {
            u[row * uStride + col] = uint8_t(128 + (m_channelNumber * 23) % 60 - 30);
            v[row * vStride + col] = uint8_t(128 + (m_channelNumber * 41) % 60 - 30);
        }
    drawDigits(y, yStride);
}

void CTestPicture::drawDigits(uint8_t *y, int yStride) const
{
    const std::string text = std::to_string(m_channelNumber);
    const int scale = std::max(2, m_height / 24);
    int left = scale * 2;
    const int top = scale * 2;
    for (char c : text) {
        const uint8_t *glyph = Digits[c - '0'];
        for (int gy = 0; gy < 7; ++gy)
            for (int gx = 0; gx < 5; ++gx) {
                const bool set = glyph[gy] & (0x10 >> gx);
                for (int sy = 0; sy < scale; ++sy)
                    for (int sx = 0; sx < scale; ++sx) {
                        const int px = left + gx * scale + sx;
                        const int py = top + gy * scale + sy;
                        if (px < m_width && py < m_height)
                            y[py * yStride + px] = set ? 255 : 16;
                    }
            }
        left += 6 * scale;
    }
}

} // namespace devsim
