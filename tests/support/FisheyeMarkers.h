#pragma once

// Finds the coloured markers of devsim's fisheye circle (CFisheyeCamera) in a
// dewarped picture.
#include <QImage>
#include <QRect>
#include <cmath>

namespace fisheyetest {

constexpr int MarkerCount = 4; // red 0, green 90, blue 180, yellow 270 degrees

inline int markerOf(QRgb pixel)
{
    const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
    const bool hiR = r > 150, hiG = g > 150, hiB = b > 150, loR = r < 100, loG = g < 100, loB = b < 100;
    if (hiR && loG && loB)
        return 0;
    if (hiG && loR && loB)
        return 1;
    if (hiB && loR && loG)
        return 2;
    if (hiR && hiG && loB)
        return 3;
    return -1;
}

struct Spot
{
    int pixels = 0;
    double x = 0, y = 0; // share of the area's width and height
};

// Where a marker's pixels lie in an area; x as a circular mean when wrap is
// set (a panorama's 0-degree marker straddles its left and right edges).
inline Spot findMarker(const QImage &image, int marker, QRect area = QRect(), bool wrap = false)
{
    if (area.isNull())
        area = image.rect();
    double sx = 0, cx = 0, sumY = 0, sumX = 0;
    Spot spot;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (markerOf(image.pixel(x, y)) != marker)
                continue;
            const double u = (x - area.left() + 0.5) / area.width();
            sx += std::sin(2 * M_PI * u);
            cx += std::cos(2 * M_PI * u);
            sumX += u;
            sumY += (y - area.top() + 0.5) / area.height();
            ++spot.pixels;
        }
    }
    if (!spot.pixels)
        return spot;
    if (wrap) {
        spot.x = std::atan2(sx, cx) / (2 * M_PI);
        if (spot.x < 0)
            spot.x += 1;
    } else {
        spot.x = sumX / spot.pixels;
    }
    spot.y = sumY / spot.pixels;
    return spot;
}

// Distance of two shares of a circle (0.98 and 0.01 are 0.03 apart).
inline double circularDistance(double a, double b)
{
    const double d = std::fabs(a - b);
    return std::fmin(d, 1 - d);
}

// Width in pixels of a marker's run along one row.
inline int runWidth(const QImage &image, int marker, int row)
{
    int count = 0;
    for (int x = 0; x < image.width(); ++x)
        count += markerOf(image.pixel(x, row)) == marker;
    return count;
}

} // namespace fisheyetest
