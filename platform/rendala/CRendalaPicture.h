#pragma once

#include "CRendalaHue.h"

#include <QImage>
#include <QRect>
#include <QSize>

struct AVFrame;
struct SwsContext;

namespace rendala {

// Turns decoded pictures into images: a region of the picture, scaled to a
// target size with the port's colour settings.
class CRendalaPicture
{
public:
    CRendalaPicture() = default;
    ~CRendalaPicture();
    CRendalaPicture(const CRendalaPicture &) = delete;
    CRendalaPicture &operator=(const CRendalaPicture &) = delete;

    // Colour values 0-128, 64 leaves the picture as it is.
    void setColor(int brightness, int contrast, int saturation, int hue);
    // An empty region shows the whole picture. The image is this object's
    // own until the next call (null on failure): whoever keeps it copies the
    // QImage, which shares the pixels and keeps them from being reused.
    QImage *scale(const AVFrame *frame, const QRect &region, QSize target);

    // The picture at its own size (for snapshots).
    static QImage fullSize(const AVFrame *frame);

private:
    // What a scaler is made for. libswscale's own cache compares flags that
    // its set-up changes (an odd target width turns full chroma
    // interpolation on), so it would build a new scaler for every picture,
    // and it keeps colour details that a return to neutral must drop.
    struct ScalerKey
    {
        int sourceWidth = 0, sourceHeight = 0, sourceFormat = -1;
        int targetWidth = 0, targetHeight = 0;
        int brightness = 64, contrast = 64, saturation = 64;
        bool operator==(const ScalerKey &) const = default;
    };

    QImage *scaleFrame(const AVFrame *source, QSize target);
    QImage &targetImage(QSize size);
    SwsContext *scaler(const AVFrame *source, QSize target);

    SwsContext *m_sws = nullptr;
    ScalerKey m_swsKey;
    // The window holds the picture shown last; the other is free to write.
    // While a paint still holds the one before, the next picture gets an
    // image of its own (rare: a put or paint takes far less than a frame's
    // interval), which a third image kept for every port would spare.
    QImage m_images[2];
    int m_brightness = 64, m_contrast = 64, m_saturation = 64, m_hue = CRendalaHue::Neutral;
    CRendalaHue m_hueTurn;
};

} // namespace rendala
