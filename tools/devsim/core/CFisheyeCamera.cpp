#include "CFisheyeCamera.h"

#include "PrivateFrameHead.h"

#include <cmath>
#include <cstring>

namespace devsim {

namespace {

constexpr uint8_t GreyY = 128, GreyUV = 128;
constexpr uint8_t BlackY = 16;

void putInt16(std::string *bytes, size_t offset, int value)
{
    const auto v = uint16_t(int16_t(value));
    (*bytes)[offset] = char(v & 0xFF);
    (*bytes)[offset + 1] = char(v >> 8);
}

std::string framed(const std::string &payload)
{
    PrivateFrameHead::Head head;
    head.kind = PrivateFrameHead::InfoFrame;
    head.dataLength = uint32_t(payload.size());
    const QByteArray bytes = PrivateFrameHead::make(head);
    return std::string(bytes.constData(), size_t(bytes.size())) + payload;
}

} // namespace

CFisheyeCamera::CFisheyeCamera(int width, int height, int kind)
    : m_width(width)
    , m_height(height)
    , m_kind(kind)
{
}

int CFisheyeCamera::radius() const
{
    return (m_width < m_height ? m_width : m_height) / 2 - EdgeMargin;
}

const CFisheyeCamera::Marker *CFisheyeCamera::markerAt(double dx, double dy) const
{
    double angle = std::atan2(dy, dx) * 180.0 / M_PI;
    for (const Marker &marker : Markers) {
        double off = std::fmod(angle - marker.azimuth + 540.0, 360.0) - 180.0;
        if (std::fabs(off) <= MarkerHalfWidth)
            return &marker;
    }
    return nullptr;
}

void CFisheyeCamera::draw(uint8_t *y, int yStride, uint8_t *u, int uStride, uint8_t *v, int vStride) const
{
    const double r = radius();
    for (int row = 0; row < m_height; ++row) {
        for (int column = 0; column < m_width; ++column) {
            const double dx = column + 0.5 - centreX(), dy = row + 0.5 - centreY();
            const bool inside = dx * dx + dy * dy <= r * r;
            const Marker *marker = inside ? markerAt(dx, dy) : nullptr;
            y[row * yStride + column] = marker ? marker->y : (inside ? GreyY : BlackY);
            if ((row & 1) || (column & 1))
                continue;
            const int at = row / 2, col = column / 2;
            u[at * uStride + col] = marker ? marker->u : GreyUV;
            v[at * vStride + col] = marker ? marker->v : GreyUV;
        }
    }
}

std::string CFisheyeCamera::fisheyeInfo() const
{
    std::string info(FisheyeInfoSize, '\0');
    info[0] = char(InfoFisheye);
    info[1] = char(m_kind);
    putInt16(&info, 2, centreX());
    putInt16(&info, 4, centreY());
    putInt16(&info, 6, radius());
    putInt16(&info, 8, FieldOfView);
    putInt16(&info, 10, 0); // azimuth of the picture's x axis
    return info;
}

std::string CFisheyeCamera::displayRectInfo() const
{
    std::string info(RectInfoSize, '\0');
    info[0] = char(InfoDisplayRects);
    info[1] = 1; // one rectangle: the whole window
    putInt16(&info, 4, 0);
    putInt16(&info, 6, 0);
    putInt16(&info, 8, RectSpace);
    putInt16(&info, 10, RectSpace);
    return info;
}

std::string CFisheyeCamera::framedInfo() const
{
    return framed(fisheyeInfo()) + framed(displayRectInfo());
}

} // namespace devsim
