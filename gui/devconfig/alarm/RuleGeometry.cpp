#include "RuleGeometry.h"

#include <QPolygonF>
#include <cmath>
#include <cstdlib>

namespace RuleGeometry {

namespace {

// The preset polygons were laid out with pi taken as 3.14 and these fixed
// scale factors (not 8192 / width and 8192 / height); devices expect them.
constexpr double kRoughPi = 3.14;
constexpr int kPresetRadius = 150;
constexpr int kPresetScaleX = 10;
constexpr int kPresetScaleY = 15;

double length(double dx, double dy)
{
    return std::sqrt(dx * dx + dy * dy);
}

int perpendicularDistance(const QPointF &p, const QPointF &a, const QPointF &b)
{
    if (a.y() == b.y())
        return int(std::fabs(p.y() - a.y()));
    if (a.x() == b.x())
        return int(std::fabs(p.x() - a.x()));
    const double m = (b.y() - a.y()) / (b.x() - a.x());
    const double h = std::fabs(a.x() + (p.y() - a.y()) / m - p.x());
    return int(h * std::sin(std::fabs(std::atan(m))));
}

} // namespace

int toRule(double pixel, int extent)
{
    return extent > 0 ? int(std::trunc(pixel * kRuleExtent / extent)) : 0;
}

float toPixelExact(int value, int extent)
{
    return float(value) * float(extent) / float(kRuleExtent);
}

int toPixelWhole(int value, int extent)
{
    return int(std::trunc(double(value) * extent / kRuleExtent));
}

QRectF handle(const QPointF &point)
{
    const double half = kHandleSize / 2.0;
    return QRectF(point.x() - half, point.y() - half, kHandleSize, kHandleSize);
}

QPointF clampCursor(const QPointF &cursor)
{
    QPointF held = cursor;
    if (held.x() < 0)
        held.setX(kClampLow);
    else if (held.x() > kLabelWidth)
        held.setX(kClampRight);
    if (held.y() < 0)
        held.setY(kClampLow);
    else if (held.y() > kLabelHeight)
        held.setY(kClampBottom);
    return held;
}

bool isInside(const QPointF &point, const QRect &rect)
{
    const double x = point.x() + kInsideOffsetX;
    const double y = point.y() + kInsideOffsetY;
    return rect.x() <= x && x <= rect.x() + rect.width() && rect.y() <= y && y <= rect.y() + rect.height();
}

// The components are cut to whole pixels first, as the devices' tools did.
int distanceToSegment(const QPointF &p, const QPointF &a, const QPointF &b)
{
    const double d1 = length(int(p.x() - a.x()), int(p.y() - a.y()));
    const double d2 = length(int(p.x() - b.x()), int(p.y() - b.y()));
    const double d3 = length(int(a.x() - b.x()), int(a.y() - b.y()));
    if (d2 < d1)
        return d2 * d2 + d3 * d3 < d1 * d1 ? int(d2) : perpendicularDistance(p, a, b);
    return d1 * d1 + d3 * d3 < d2 * d2 ? int(d1) : perpendicularDistance(p, a, b);
}

bool insidePolygon(const QPointF &p, const QPointF *corners, int count)
{
    if (count < 3)
        return false;
    QPolygonF polygon;
    for (int i = 0; i < count; ++i)
        polygon << corners[i];
    return polygon.containsPoint(p, Qt::OddEvenFill);
}

QList<QPoint> presetPolygon(int sides, const QRect &label, int baseAngle)
{
    QList<QPoint> corners;
    if (sides < kMinSides || sides > kMaxSides)
        return corners;
    const int step = 360 / sides;
    const int start = baseAngle - ((sides - 2) * 180 / sides) / 2;
    const int cx = label.width() / 2;
    const int cy = label.height() / 2;
    for (int i = 0; i < sides; ++i) {
        const double angle = (step * i + start) * kRoughPi / 180;
        const int x = int(std::cos(angle) * kPresetRadius + cx);
        const int y = int(std::sin(angle) * kPresetRadius + cy);
        corners << QPoint(x * kPresetScaleX, y * kPresetScaleY);
    }
    return corners;
}

} // namespace RuleGeometry
