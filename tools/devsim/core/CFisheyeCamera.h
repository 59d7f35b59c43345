#pragma once

#include <cstdint>
#include <string>

namespace devsim {

// The picture and info frames of a simulated fisheye camera. The picture is
// the lens circle on black: mid grey with four coloured sectors (markers) at
// azimuths 0, 90, 180 and 270 degrees, an azimuth a pointing (cos a, sin a)
// from the centre in picture coordinates (x right, y down). The stream
// carries the fisheye kind and lens (info type 4) and the display rectangle
// (info type 8) before every key frame.
class CFisheyeCamera
{
public:
    struct Marker
    {
        int azimuth;        // degrees
        uint8_t y, u, v;    // BT.601 limited range
    };
    static constexpr int MarkerCount = 4;
    static constexpr Marker Markers[MarkerCount] = {
        {0, 81, 90, 240},    // red
        {90, 145, 54, 34},   // green
        {180, 41, 240, 110}, // blue
        {270, 210, 16, 146}, // yellow
    };
    static constexpr int MarkerHalfWidth = 12; // degrees either side of a marker
    static constexpr int EdgeMargin = 8;       // pixels between the circle and the picture's edge
    static constexpr int FieldOfView = 180;
    static constexpr int InfoFisheye = 4;
    static constexpr int InfoDisplayRects = 8;
    static constexpr int FisheyeInfoSize = 40;
    static constexpr int RectInfoSize = 64;
    static constexpr int RectSpace = 8192;

    CFisheyeCamera(int width, int height, int kind);

    int centreX() const { return m_width / 2; }
    int centreY() const { return m_height / 2; }
    int radius() const;

    // Fills planar YUV 4:2:0 planes (the same picture for every index).
    void draw(uint8_t *y, int yStride, uint8_t *u, int uStride, uint8_t *v, int vStride) const;
    // The two info payloads (first byte the info type).
    std::string fisheyeInfo() const;
    std::string displayRectInfo() const;
    // Both, each led by its private frame head, as the stream sends them.
    std::string framedInfo() const;

private:
    const Marker *markerAt(double dx, double dy) const;

    int m_width;
    int m_height;
    int m_kind;
};

} // namespace devsim
