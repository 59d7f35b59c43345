#include "QrPicture.h"

#include "CQrEncoder.h"

#include <cstring>

namespace {
// Room for a 200 x 200 RGB picture: version 5, 37 modules.
const size_t kPictureBytes = 120000;
} // namespace

QrPicture::QrPicture() = default;

QrPicture::~QrPicture() = default;

bool QrPicture::render(const QByteArray &text)
{
    if (!m_encoder) {
        m_encoder = std::make_unique<CQrEncoder>();
        m_pixels.assign(kPictureBytes, 0);
    }
    const bool encoded = m_encoder->encodeData(CQrEncoder::LevelM, 0, true, -1, text.constData(), 0);
    m_moduleCount = encoded ? m_encoder->symbolSize() : 0;
    const int side = kModulePixels * m_moduleCount + 2 * kQuietPixels + 1;
    // Checked before a pixel is written: the buffer never overflows.
    if (size_t(side) * size_t(side) * 3 > m_pixels.size()) {
        m_picture = QImage();
        return false;
    }
    std::memset(m_pixels.data(), 255, size_t(side) * size_t(side) * 3);
    const int codeEnd = kModulePixels * m_moduleCount + kQuietPixels;
    for (int y = kQuietPixels; encoded && y < codeEnd; ++y)
        for (int x = kQuietPixels; x < codeEnd; ++x)
            if (m_encoder->module(x / kModulePixels - 1, y / kModulePixels - 1))
                std::memset(&m_pixels[(size_t(y) * size_t(side) + size_t(x)) * 3], 0, 3);
    m_picture = QImage(m_pixels.data(), side, side, side * 3, QImage::Format_RGB888);
    return encoded;
}
