#include "COutputModeConfig.h"

#include "COverplayOSDWidget.h"
#include "GuiLogging.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace {

constexpr int kTitlePointSize = 15;
constexpr int kInkBelow = 200; // a pixel with red, green and blue all below this is ink

QFont titleFont()
{
    QFont font(COverplayOSDWidget::fontFamily(), kTitlePointSize);
    // The device shows one bit a pixel: no grey edges to threshold.
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

bool isInk(QRgb pixel)
{
    return qRed(pixel) < kInkBelow && qGreen(pixel) < kInkBelow && qBlue(pixel) < kInkBelow;
}

} // namespace

// The canvas is 1540 pixels wide; a wider text is cut at the last whole
// byte inside it, so the raster never reads past the canvas and stays far
// inside the record's area.
int COutputModeConfig::titleBitmapWidth(int textPixels)
{
    const int rounded = (std::max(textPixels, 0) + 7) / 8 * 8;
    return std::min(rounded, kTitleCanvasWidth / 8 * 8);
}

QImage COutputModeConfig::renderTitleCanvas(const QString &text)
{
    QImage canvas(kTitleCanvasWidth, kTitleHeight, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.setFont(titleFont());
    painter.setPen(Qt::black);
    const int width = titleBitmapWidth(QFontMetrics(titleFont()).horizontalAdvance(text));
    painter.drawText(QRect(0, 0, width, kTitleHeight), Qt::AlignLeft | Qt::AlignTop, text);
    return canvas;
}

QByteArray COutputModeConfig::renderTitleBitmap(const QString &text, int *width)
{
    const int w = titleBitmapWidth(QFontMetrics(titleFont()).horizontalAdvance(text));
    const QImage canvas = renderTitleCanvas(text);
    QByteArray raster(w * kTitleHeight / 8, '\0');
    static_assert(kTitleCanvasWidth / 8 * kTitleHeight <= kTitleBitmapArea);
    for (int y = 0; y < kTitleHeight; ++y) {
        QByteArray picture(8, ' ');
        for (int x = 0; x < w; ++x) {
            const bool ink = isInk(canvas.pixel(x, y));
            if (ink)
                raster[(y * w + x) / 8] = char(raster[(y * w + x) / 8] | (0x80 >> (x % 8)));
            picture += ink ? '#' : ' ';
        }
        qCDebug(lcDevConfig).noquote() << picture;
    }
    if (width)
        *width = w;
    return raster;
}
