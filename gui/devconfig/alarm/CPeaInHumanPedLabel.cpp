#include "CPeaInHumanPedLabel.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kArrowLength = 30;
constexpr double kBarbBase = 20;  // from the middle to the barbs' line
constexpr double kBarbSpread = 10;
constexpr int kBothWays = 2;

} // namespace

CPeaInHumanPedLabel::CPeaInHumanPedLabel(QWidget *parent) : CRuleDrawingLabel(parent) {}

int CPeaInHumanPedLabel::direction() const
{
    return mode() == LineMode ? m_cordon.direction : m_area.direction;
}

void CPeaInHumanPedLabel::loadRule(const QString &picturePath, const QRect &labelRect, HumanDetectRule *rule)
{
    if (!resetForLoad(picturePath, labelRect) || !rule) {
        update();
        return;
    }
    const int width = labelRect.width();
    const int height = labelRect.height();
    if (rule->cordon.direction < 0)
        rule->cordon.direction = kBothWays;
    if (rule->kind == 0) {
        m_cordon = rule->cordon;
        setMode(LineMode);
        setPointCount(2);
        const QPointF first(RuleGeometry::toPixelExact(m_cordon.x1, width),
                            RuleGeometry::toPixelExact(m_cordon.y1, height));
        const QPointF second(RuleGeometry::toPixelExact(m_cordon.x2, width),
                             RuleGeometry::toPixelExact(m_cordon.y2, height));
        setPoint(first, 0);
        setPoint(second, 1);
    } else if (rule->kind == 1) {
        m_area = rule->area;
        // A device may report more corners than the record holds; the label
        // draws and stores the eight it has.
        m_area.count = std::clamp(m_area.count, 0, int(HUMAN_RULE_MAX_POINTS));
        setMode(PolygonMode);
        setWholePixelPoints(m_area.points, m_area.count);
    }
    update();
}

void CPeaInHumanPedLabel::setPoint(const QPointF &point, int index)
{
    CRuleDrawingLabel::setPoint(point, index);
    updateArrows();
    if (mode() == LineMode)
        storeCordonPoints();
}

void CPeaInHumanPedLabel::updateArrows()
{
    switch (direction()) {
    case 0: computeArrow(m_points[0], m_points[1], 0); break;
    case 1: computeArrow(m_points[1], m_points[0], 0); break;
    case kBothWays:
        computeArrow(m_points[0], m_points[1], 0);
        computeArrow(m_points[1], m_points[0], 1);
        break;
    default: break;
    }
}

void CPeaInHumanPedLabel::storeCordonPoints()
{
    const int width = labelRect().width();
    const int height = labelRect().height();
    m_cordon.x1 = int16_t(RuleGeometry::toRule(m_points[0].x(), width));
    m_cordon.y1 = int16_t(RuleGeometry::toRule(m_points[0].y(), height));
    m_cordon.x2 = int16_t(RuleGeometry::toRule(m_points[1].x(), width));
    m_cordon.y2 = int16_t(RuleGeometry::toRule(m_points[1].y(), height));
}

CordonRule *CPeaInHumanPedLabel::cordonData()
{
    if (mode() == LineMode)
        storeCordonPoints();
    return &m_cordon;
}

AlertAreaRule *CPeaInHumanPedLabel::alertAreaData()
{
    if (mode() == PolygonMode)
        storePoints(m_area.points);
    return &m_area;
}

// The tip lies on the travel a -> b turned by (x, y) -> (-y, x), 30 pixels
// out; the arrow is then centred on the segment's middle.
void CPeaInHumanPedLabel::computeArrow(const QPointF &a, const QPointF &b, int index)
{
    const QPointF middle = (a + b) / 2;
    QPointF tip, left, right;
    if (a.x() == b.x()) {
        const double s = a.y() > b.y() ? 1 : -1;
        tip = middle + QPointF(kArrowLength * s, 0);
        left = middle + QPointF(kBarbBase * s, -kBarbSpread);
        right = middle + QPointF(kBarbBase * s, kBarbSpread);
    } else if (a.y() == b.y()) {
        const double s = a.x() < b.x() ? 1 : -1;
        tip = middle + QPointF(0, kArrowLength * s);
        left = middle + QPointF(-kBarbSpread, kBarbBase * s);
        right = middle + QPointF(kBarbSpread, kBarbBase * s);
    } else {
        const double sx = a.x() < b.x() ? 1 : -1;
        const double sy = a.y() > b.y() ? 1 : -1;
        const double m = (a.y() - b.y()) / (a.x() - b.x());
        const double r = std::sqrt(1 + 1 / (m * m));
        const double u = sy * kArrowLength / r;
        const double w = sx * std::fabs(u / m);
        const double u2 = sy * kBarbBase / r;
        const double w2 = sx * std::fabs(u2 / m);
        const double q = std::sqrt(kBarbSpread * kBarbSpread / (m * m + 1));
        tip = middle + QPointF(u, w);
        left = middle + QPointF(u2 + q, w2 + q * m);
        right = middle + QPointF(u2 - q, w2 - q * m);
    }
    const QPointF centredTip = (tip + middle) / 2;
    const QPointF shift = middle - centredTip;
    setArrow(index, centredTip, left + shift, right + shift, 2 * middle - centredTip);
}
