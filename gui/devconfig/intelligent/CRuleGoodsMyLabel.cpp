#include "CRuleGoodsMyLabel.h"

#include <algorithm>
#include <cmath>

CRuleGoodsMyLabel::CRuleGoodsMyLabel(QWidget *parent) : CRuleDrawingLabel(parent)
{
    setMouseTracking(false);
}

void CRuleGoodsMyLabel::loadRule(const QString &picturePath, const QRect &labelRect, const GoodsCareItem *item)
{
    if (picturePath.isEmpty())
        return;
    takePicture(picturePath, labelRect);
    if (item) {
        m_polygon = item->polygon;
        // A device may report more corners than the block holds; the label
        // draws and stores the eight it has.
        m_polygon.count = std::clamp(m_polygon.count, 0, int(ANALYSE_RULE_MAX_POINTS));
        setMode(PolygonMode);
        setWholePixelPoints(m_polygon.points, m_polygon.count);
        m_holdsShape = true;
    }
    update();
}

QRectF CRuleGoodsMyLabel::handleFor(const QPointF &point) const
{
    return RuleGeometry::handle(QPointF(std::trunc(point.x()), std::trunc(point.y())));
}

bool CRuleGoodsMyLabel::drawsClosingEdge() const
{
    const int count = pointCount();
    return count == kMaxPoints || !coincide(m_points[count - 1], m_points[count]);
}

const GoodsPolygon &CRuleGoodsMyLabel::polygonRule()
{
    storePoints(m_polygon.points);
    return m_polygon;
}
