#include "CRendalaHue.h"

extern "C" {
#include <libavutil/common.h>
#include <libavutil/frame.h>
#include <libavutil/pixdesc.h>
}

#include <algorithm>
#include <cmath>

namespace rendala {

namespace {

constexpr int Alignment = 64; // what the scaler's vector code reads best

bool hasByteChromaPlanes(const AVPixFmtDescriptor *desc)
{
    return desc && !(desc->flags & (AV_PIX_FMT_FLAG_RGB | AV_PIX_FMT_FLAG_PAL | AV_PIX_FMT_FLAG_BITSTREAM))
        && (desc->flags & AV_PIX_FMT_FLAG_PLANAR) && desc->nb_components >= 3 && desc->comp[1].plane == 1
        && desc->comp[2].plane == 2 && desc->comp[1].depth == 8 && desc->comp[2].depth == 8;
}

uint8_t clampByte(int value)
{
    return uint8_t(std::clamp(value, 0, 255));
}

// The rotation of count chroma pairs, cosine and sine in 1/128. In 16 bits,
// so that the vector code multiplies eight at a time: the products stay
// within 128 x 128 and a sum within 128 x 181.
inline void turnRun(const uint8_t *__restrict inU, const uint8_t *__restrict inV, uint8_t *__restrict outU,
                    uint8_t *__restrict outV, int count, int16_t cosine, int16_t sine)
{
    for (int i = 0; i < count; ++i) {
        const auto cb = int16_t(inU[i] - 128), cr = int16_t(inV[i] - 128);
        const auto u = int16_t(int16_t(cosine * cb) - int16_t(sine * cr) + 64);
        const auto v = int16_t(int16_t(sine * cb) + int16_t(cosine * cr) + 64);
        outU[i] = clampByte(128 + (u >> 7));
        outV[i] = clampByte(128 + (v >> 7));
    }
}

// Runs of a fixed length, which the compiler turns into vector code (kept
// out of the caller's row loop, where it came out half as fast).
[[gnu::noinline]] void turnRow(const uint8_t *inU, const uint8_t *inV, uint8_t *outU, uint8_t *outV, int count,
                               int16_t cosine, int16_t sine)
{
    constexpr int Run = 32;
    int done = 0;
    for (; done + Run <= count; done += Run)
        turnRun(inU + done, inV + done, outU + done, outV + done, Run, cosine, sine);
    turnRun(inU + done, inV + done, outU + done, outV + done, count - done, cosine, sine);
}

} // namespace

bool CRendalaHue::apply(AVFrame *frame, int hue)
{
    const AVPixFmtDescriptor *desc = av_pix_fmt_desc_get(AVPixelFormat(frame->format));
    if (!hasByteChromaPlanes(desc))
        return false;
    if (hue != m_angleHue)
        setAngle(hue);
    const int width = AV_CEIL_RSHIFT(frame->width, desc->log2_chroma_w);
    const int rows = AV_CEIL_RSHIFT(frame->height, desc->log2_chroma_h);
    const int stride = (width + Alignment - 1) / Alignment * Alignment;
    uint8_t *u = plane(0, stride, rows);
    uint8_t *v = plane(1, stride, rows);
    for (int row = 0; row < rows; ++row)
        turnRow(frame->data[1] + row * frame->linesize[1], frame->data[2] + row * frame->linesize[2], u + row * stride,
                v + row * stride, width, m_cos, m_sin);
    frame->data[1] = u;
    frame->data[2] = v;
    frame->linesize[1] = stride;
    frame->linesize[2] = stride;
    return true;
}

void CRendalaHue::setAngle(int hue)
{
    const double angle = double(hue - Neutral) * M_PI / Neutral;
    m_cos = int16_t(std::lround(std::cos(angle) * 128));
    m_sin = int16_t(std::lround(std::sin(angle) * 128));
    m_angleHue = hue;
}

uint8_t *CRendalaHue::plane(int index, int stride, int rows)
{
    const int size = stride * rows + Alignment;
    if (m_storageSize[index] < size) {
        m_storage[index] = std::make_unique<uint8_t[]>(size_t(size) + Alignment);
        m_storageSize[index] = size;
    }
    const auto address = reinterpret_cast<uintptr_t>(m_storage[index].get());
    return m_storage[index].get() + (Alignment - address % Alignment) % Alignment;
}

} // namespace rendala
