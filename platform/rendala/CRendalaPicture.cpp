#include "CRendalaPicture.h"

#include "CRendalaSharedPixels.h"
#include "ThreadOrder.h"

#include <sys/mman.h>

extern "C" {
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

namespace rendala {

namespace {

struct MappedPixels
{
    void *data;
    size_t bytes;
};

void unmapPixels(void *info)
{
    auto *pixels = static_cast<MappedPixels *>(info);
    munmap(pixels->data, pixels->bytes);
    delete pixels;
}

// A target image's pixels, mapped from the system on their own. The images
// are written on whichever decode thread runs the port and let go on the GUI
// thread; in the allocator's heaps they left their space behind each time a
// window changed size (and a picture for a window whose size is not known
// yet is as large as the picture itself), space the process kept. Mapped,
// it goes back with the last holder of the image.
QImage mappedImage(QSize size)
{
    const size_t bytes = size_t(size.width()) * size_t(size.height()) * 4;
    void *data = bytes > 0 ? mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
                           : MAP_FAILED;
    if (data == MAP_FAILED)
        return QImage(size, QImage::Format_RGB32);
    auto *pixels = new MappedPixels {data, bytes};
    QImage image(static_cast<uchar *>(data), size.width(), size.height(), qsizetype(size.width()) * 4,
                 QImage::Format_RGB32, unmapPixels, pixels);
    if (image.isNull()) // refused: the pixels were not taken
        unmapPixels(pixels);
    return image;
}

} // namespace

namespace {
// Equal sizes only convert; a picture shrunk to half or less loses nothing
// visible to the fast bilinear pass, which costs about 40% of the exact one.
int scalerFor(QSize source, QSize target)
{
    if (source == target)
        return SWS_POINT;
    if (target.width() * 2 <= source.width() && target.height() * 2 <= source.height())
        return SWS_FAST_BILINEAR;
    return SWS_BILINEAR;
}

// libswscale interpolates the chroma of every pixel for an odd target width,
// about three times the work of an even one at a cell's size (a 209 pixel
// wide cell of a 64 window grid). A picture scaled one pixel narrower, its
// last column shown twice, looks the same and costs what an even cell does.
int scaledWidthFor(QSize source, QSize target)
{
    const bool oddAndScaled = target.width() % 2 == 1 && target.width() > 1 && source.width() != target.width();
    return oddAndScaled ? target.width() - 1 : target.width();
}

// Called while the image is this object's alone: bits() does not copy it,
// and is asked once, not for every line.
void repeatLastColumn(QImage &image, int scaledWidth)
{
    uchar *const pixels = image.bits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(pixels + y * bytesPerLine);
        for (int x = scaledWidth; x < image.width(); ++x)
            line[x] = line[scaledWidth - 1];
    }
}
} // namespace

CRendalaPicture::~CRendalaPicture()
{
    sws_freeContext(m_sws);
}

void CRendalaPicture::setColor(int brightness, int contrast, int saturation, int hue)
{
    m_brightness = brightness;
    m_contrast = contrast;
    m_saturation = saturation;
    m_hue = hue;
}

// The whole picture at its own colours is scaled from the decoder's frame
// as it is; only a region or a hue turn needs a frame of its own (sharing
// the pixels), made and freed for each picture.
QImage *CRendalaPicture::scale(const AVFrame *frame, const QRect &region, QSize target)
{
    if (region.isEmpty() && m_hue == CRendalaHue::Neutral)
        return scaleFrame(frame, target);
    AVFrame *source = av_frame_clone(frame);
    if (!source)
        return nullptr;
    if (!region.isEmpty()) {
        const QRect r = region & QRect(0, 0, frame->width, frame->height);
        if (!r.isEmpty()) {
            source->crop_left = size_t(r.left());
            source->crop_top = size_t(r.top());
            source->crop_right = size_t(frame->width - r.right() - 1);
            source->crop_bottom = size_t(frame->height - r.bottom() - 1);
            av_frame_apply_cropping(source, AV_FRAME_CROP_UNALIGNED);
        }
    }
    if (m_hue != CRendalaHue::Neutral)
        m_hueTurn.apply(source, m_hue);
    QImage *image = scaleFrame(source, target);
    av_frame_free(&source);
    return image;
}

QImage *CRendalaPicture::scaleFrame(const AVFrame *source, QSize target)
{
    if (target.isEmpty())
        target = QSize(source->width, source->height);
    QImage &image = targetImage(target);
    const QSize scaled(scaledWidthFor(QSize(source->width, source->height), target), target.height());
    SwsContext *sws = scaler(source, scaled);
    if (!sws || image.isNull())
        return nullptr;
    uint8_t *dst[4] = {image.bits(), nullptr, nullptr, nullptr};
    int dstStride[4] = {int(image.bytesPerLine()), 0, 0, 0};
    sws_scale(sws, source->data, source->linesize, 0, source->height, dst, dstStride);
    if (scaled.width() < target.width())
        repeatLastColumn(image, scaled.width());
    return &image;
}

// A scaler is made once for a picture size, window size and colour: making
// one costs more than scaling a small picture with it.
SwsContext *CRendalaPicture::scaler(const AVFrame *source, QSize target)
{
    const ScalerKey key {source->width, source->height, source->format, target.width(), target.height(),
                         m_brightness, m_contrast, m_saturation};
    if (m_sws && key == m_swsKey)
        return m_sws;
    sws_freeContext(m_sws);
    m_sws = sws_getContext(source->width, source->height, AVPixelFormat(source->format), target.width(),
                           target.height(), AV_PIX_FMT_BGRA, scalerFor(QSize(source->width, source->height), target),
                           nullptr, nullptr, nullptr);
    m_swsKey = key;
    if (m_sws && (m_brightness != 64 || m_contrast != 64 || m_saturation != 64)) {
        const int *coefficients = sws_getCoefficients(SWS_CS_DEFAULT);
        sws_setColorspaceDetails(m_sws, coefficients, 0, coefficients, 1, (m_brightness - 64) * 1024,
                                 m_contrast * 1024, m_saturation * 1024);
    }
    return m_sws;
}

// The images take turns: the one shown last is held by the window while the
// next picture is written into the other. It is written while this holds its
// only reference (so bits() does not copy it) and handed out afterwards. A
// new image is made only for a new size or when both are held (a paint under
// way still has the one before): the held one stays its holders' and goes
// with the last of them.
QImage &CRendalaPicture::targetImage(QSize size)
{
    QImage *free = nullptr;
    for (QImage &image : m_images) {
        if (!image.isDetached() && !image.isNull())
            continue;
        // The window's and the paints' reads of it came first
        // (CRendalaWindowBinder::readDone).
        if (!image.isNull())
            ThreadOrder::observe(image.constBits());
        if (image.size() == size)
            return image;
        free = &image;
    }
    QImage &spare = free ? *free : m_images[0];
    // In a block shared with the X server the window's painter puts the
    // picture from, without a copy; otherwise mapped on its own.
    spare = CRendalaSharedPixels::image(size);
    if (spare.isNull())
        spare = mappedImage(size);
    return spare;
}

QImage CRendalaPicture::fullSize(const AVFrame *frame)
{
    QImage image(frame->width, frame->height, QImage::Format_RGB888);
    SwsContext *sws = sws_getContext(frame->width, frame->height, AVPixelFormat(frame->format), frame->width,
                                     frame->height, AV_PIX_FMT_RGB24, SWS_POINT, nullptr, nullptr, nullptr);
    if (!sws || image.isNull()) {
        sws_freeContext(sws);
        return {};
    }
    uint8_t *dst[4] = {image.bits(), nullptr, nullptr, nullptr};
    int dstStride[4] = {int(image.bytesPerLine()), 0, 0, 0};
    sws_scale(sws, frame->data, frame->linesize, 0, frame->height, dst, dstStride);
    sws_freeContext(sws);
    return image;
}

} // namespace rendala
