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

} // namespace

bool CRendalaHue::apply(AVFrame *frame, int hue)
{
    const AVPixFmtDescriptor *desc = av_pix_fmt_desc_get(AVPixelFormat(frame->format));
    if (!hasByteChromaPlanes(desc))
        return false;
    if (hue != m_tableHue)
        buildTables(hue);
    const int width = AV_CEIL_RSHIFT(frame->width, desc->log2_chroma_w);
    const int rows = AV_CEIL_RSHIFT(frame->height, desc->log2_chroma_h);
    const int stride = (width + Alignment - 1) / Alignment * Alignment;
    uint8_t *u = plane(0, stride, rows);
    uint8_t *v = plane(1, stride, rows);
    for (int row = 0; row < rows; ++row) {
        const uint8_t *inU = frame->data[1] + row * frame->linesize[1];
        const uint8_t *inV = frame->data[2] + row * frame->linesize[2];
        uint8_t *outU = u + row * stride;
        uint8_t *outV = v + row * stride;
        for (int col = 0; col < width; ++col) {
            const uint8_t cb = inU[col], cr = inV[col];
            outU[col] = clampByte(128 + ((m_cos[cb] - m_sin[cr] + 128) >> 8));
            outV[col] = clampByte(128 + ((m_sin[cb] + m_cos[cr] + 128) >> 8));
        }
    }
    frame->data[1] = u;
    frame->data[2] = v;
    frame->linesize[1] = stride;
    frame->linesize[2] = stride;
    return true;
}

void CRendalaHue::buildTables(int hue)
{
    const double angle = double(hue - Neutral) * M_PI / Neutral;
    for (int x = 0; x < 256; ++x) {
        m_cos[x] = int32_t(std::lround(std::cos(angle) * (x - 128) * 256));
        m_sin[x] = int32_t(std::lround(std::sin(angle) * (x - 128) * 256));
    }
    m_tableHue = hue;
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
