#pragma once

#include <QList>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>

// The arithmetic of the rule drawings (human detection here, perimeter and
// goods care on the analysis pages): rule coordinates 0..8192 over the
// picture against label pixels, the grab handles, the cursor clamp, the
// inside test, the distance to a segment and the preset polygons. The
// devices were programmed against these exact roundings, so each function
// keeps its own rule rather than a common "nicer" one.
namespace RuleGeometry {

constexpr int kRuleExtent = 8192;
constexpr int kHandleSize = 30;
// The label the rules are drawn on is 800 x 450 whatever the picture; the
// cursor is clamped to it with these fixed values.
constexpr int kClampLow = 4;
constexpr int kClampRight = 796;
constexpr int kClampBottom = 446;
constexpr int kLabelWidth = 800;
constexpr int kLabelHeight = 450;
// The inside test compares label positions with the label's rectangle in
// the dialog: these offsets stand for the label's place there.
constexpr int kInsideOffsetX = 12;
constexpr int kInsideOffsetY = 48;
constexpr int kMinSides = 3;
constexpr int kMaxSides = 8;

// Pixels to rule coordinates: truncated toward zero.
int toRule(double pixel, int extent);
// Rule coordinates to pixels, keeping the fraction (a line's points come
// back unchanged from a load and store).
float toPixelExact(int value, int extent);
// Rule coordinates to whole pixels (a polygon's points can drop by a few
// units on a load and store).
int toPixelWhole(int value, int extent);

// The 30 x 30 grab square centred on a point.
QRectF handle(const QPointF &point);
// The cursor held inside the 800 x 450 label.
QPointF clampCursor(const QPointF &cursor);
// Whether a point, moved by the label's fixed offsets, lies in rect.
bool isInside(const QPointF &point, const QRect &rect);
// Whole-pixel distance from p to the segment a-b, as the devices' tools compute it.
int distanceToSegment(const QPointF &p, const QPointF &a, const QPointF &b);
// Odd-even rule over the polygon's corners.
bool insidePolygon(const QPointF &p, const QPointF *corners, int count);
// The default polygon of sides corners (3..8) around the centre of label,
// in rule coordinates (x * 10, y * 15 of the pixel corners); empty for
// another count. The first corner lies half an inner angle before
// baseAngle (degrees, y downwards): 270 puts the first edge along the top,
// 180 along the left side.
constexpr int kPresetTopEdge = 270;
constexpr int kPresetLeftEdge = 180;
QList<QPoint> presetPolygon(int sides, const QRect &label, int baseAngle = kPresetTopEdge);

} // namespace RuleGeometry
