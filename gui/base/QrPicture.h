#pragma once

#include <QByteArray>
#include <QImage>
#include <memory>
#include <vector>

class CQrEncoder;

// A text's QR code (level M, the smallest version that fits) drawn 5 pixels
// a module, with a white quiet zone of 5 pixels on the top and left and 6 on
// the bottom and right: 5 x S + 11 pixels a side for S modules. The pixels
// live in a buffer of 200 x 200 RGB pixels, enough for 37 modules (version
// 5); a code needing more is not drawn. The encoder and the buffer are made
// on the first use.
class QrPicture
{
public:
    static constexpr int kModulePixels = 5;
    static constexpr int kQuietPixels = 5;

    QrPicture();
    ~QrPicture();

    // True when the text was encoded and drawn. A text that cannot be
    // encoded leaves a white picture; a code larger than the buffer none.
    bool render(const QByteArray &text);
    // The last picture (it shares the buffer: valid until the next render).
    const QImage &picture() const { return m_picture; }
    int moduleCount() const { return m_moduleCount; }

private:
    std::unique_ptr<CQrEncoder> m_encoder;
    std::vector<uchar> m_pixels;
    QImage m_picture;
    int m_moduleCount = 0;
};
