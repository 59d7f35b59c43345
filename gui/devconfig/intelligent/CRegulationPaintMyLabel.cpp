#include "CRegulationPaintMyLabel.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kArrowHalf = 15; // tail and tip from the segment's middle
constexpr double kBarbOut = 5;    // the barbs' line from the middle
constexpr double kBarbSpread = 10;
constexpr int kBothWaysLine = 1;
constexpr int kBothWaysArea = 0;
constexpr int kRightOfEdge = 1;
constexpr int kLeftOfEdge = 2;
// The drawing core's direction values.
constexpr int kOneArrow = 0;
constexpr int kTwoArrows = 2;

} // namespace

CRegulationPaintMyLabel::CRegulationPaintMyLabel(QWidget *parent) : CRuleDrawingLabel(parent) {}

void CRegulationPaintMyLabel::loadRule(const QString &picturePath, const QRect &labelRect, PerimeterRule *rule)
{
    m_holdsShape = false;
    if (!resetForLoad(picturePath, labelRect) || !rule) {
        update();
        return;
    }
    if (rule->area.direction < 0)
        rule->area.direction = kBothWaysArea;
    if (rule->cordonEnabled != 0) {
        m_cordon = rule->cordon;
        loadCordon(labelRect);
    } else {
        m_area = rule->area;
        loadArea();
    }
    m_holdsShape = true;
    update();
}

void CRegulationPaintMyLabel::loadCordon(const QRect &labelRect)
{
    setMode(LineMode);
    setPointCount(2);
    const int width = labelRect.width();
    const int height = labelRect.height();
    const QPointF first(RuleGeometry::toPixelExact(m_cordon.x0, width), RuleGeometry::toPixelExact(m_cordon.y0, height));
    const QPointF second(RuleGeometry::toPixelExact(m_cordon.x1, width),
                         RuleGeometry::toPixelExact(m_cordon.y1, height));
    setPoint(first, 0);
    setPoint(second, 1);
}

void CRegulationPaintMyLabel::loadArea()
{
    // A device may report more corners than the block holds; the label
    // draws and stores the eight it has.
    m_area.count = std::clamp(m_area.count, 0, int(ANALYSE_RULE_MAX_POINTS));
    setMode(PolygonMode);
    setWholePixelPoints(m_area.points, m_area.count);
}

void CRegulationPaintMyLabel::setPoint(const QPointF &point, int index)
{
    CRuleDrawingLabel::setPoint(point, index);
    updateArrows();
    if (mode() == LineMode)
        storeCordonPoints();
}

bool CRegulationPaintMyLabel::lineGrabbable() const
{
    for (int i = 0; i < PERIMETER_GRAB_WORDS; ++i)
        if (perimeterGrabWord(m_cordon, i) == 0)
            return true;
    return false;
}

bool CRegulationPaintMyLabel::drawsClosingEdge() const
{
    const QPointF &last = m_points[pointCount() - 1];
    return last.x() != 0 || last.y() != 0;
}

int CRegulationPaintMyLabel::direction() const
{
    if (mode() == LineMode)
        return m_cordon.bothWays == kBothWaysLine ? kTwoArrows : kOneArrow;
    return m_area.direction == kBothWaysArea ? kTwoArrows : kOneArrow;
}

// The arrows always belong to the segment point 0 - point 1: the line
// itself or the area's first edge.
void CRegulationPaintMyLabel::updateArrows()
{
    const QPointF &a = m_points[0];
    const QPointF &b = m_points[1];
    if (mode() == LineMode) {
        computeArrow(a, b, 0);
        if (m_cordon.bothWays == kBothWaysLine)
            computeArrow(b, a, 1);
        return;
    }
    switch (m_area.direction) {
    case kBothWaysArea:
        computeArrow(a, b, 0);
        computeArrow(b, a, 1);
        break;
    case kRightOfEdge: computeArrow(a, b, 0); break;
    case kLeftOfEdge: computeArrow(b, a, 0); break;
    default: break; // no arrow for an unknown direction
    }
}

void CRegulationPaintMyLabel::computeArrow(const QPointF &from, const QPointF &to, int index)
{
    const QPointF middle = (from + to) / 2;
    const QPointF travel = to - from;
    const double length = std::hypot(travel.x(), travel.y());
    const QPointF across = length > 0 ? QPointF(-travel.y(), travel.x()) / length : QPointF(-1, 0);
    const QPointF along(across.y(), -across.x());
    const QPointF barbBase = middle + kBarbOut * across;
    setArrow(index, middle + kArrowHalf * across, barbBase - kBarbSpread * along, barbBase + kBarbSpread * along,
             middle - kArrowHalf * across);
}

void CRegulationPaintMyLabel::storeCordonPoints()
{
    const int width = labelRect().width();
    const int height = labelRect().height();
    m_cordon.x0 = int16_t(RuleGeometry::toRule(m_points[0].x(), width));
    m_cordon.y0 = int16_t(RuleGeometry::toRule(m_points[0].y(), height));
    m_cordon.x1 = int16_t(RuleGeometry::toRule(m_points[1].x(), width));
    m_cordon.y1 = int16_t(RuleGeometry::toRule(m_points[1].y(), height));
}

const PerimeterCordonBlock &CRegulationPaintMyLabel::lineRule()
{
    if (mode() == LineMode)
        storeCordonPoints();
    return m_cordon;
}

const PerimeterAreaBlock &CRegulationPaintMyLabel::areaRule()
{
    if (mode() == PolygonMode)
        storePoints(m_area.points);
    return m_area;
}
