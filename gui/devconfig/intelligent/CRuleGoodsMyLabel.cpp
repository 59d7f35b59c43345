#include "CRuleGoodsMyLabel.h"

#include <algorithm>

CRuleGoodsMyLabel::CRuleGoodsMyLabel(QWidget *parent) : CRuleDrawingLabel(parent)
{
    setMouseTracking(false);
}

void CRuleGoodsMyLabel::loadRule(const QString &picturePath, const QRect &labelRect, const GoodsCareItem *item)
{
    if (picturePath.isEmpty())
        return;
    resetForLoad(picturePath, labelRect);
    if (item) {
        m_polygon = item->polygon;
        // A device may report more corners than the block holds; the label
        // draws and stores the eight it has.
        m_polygon.count = std::clamp(m_polygon.count, 0, int(ANALYSE_RULE_MAX_POINTS));
        setMode(PolygonMode);
        setPointCount(m_polygon.count);
        for (int i = 0; i < m_polygon.count; ++i)
            setPoint(QPointF(RuleGeometry::toPixelWhole(m_polygon.points[i].x, labelRect.width()),
                             RuleGeometry::toPixelWhole(m_polygon.points[i].y, labelRect.height())),
                     i);
        m_holdsShape = true;
    }
    update();
}

const GoodsPolygon &CRuleGoodsMyLabel::polygonRule()
{
    const int width = labelRect().width();
    const int height = labelRect().height();
    for (int i = 0; i < pointCount(); ++i) {
        m_polygon.points[i].x = int16_t(RuleGeometry::toRule(m_points[i].x(), width));
        m_polygon.points[i].y = int16_t(RuleGeometry::toRule(m_points[i].y(), height));
    }
    return m_polygon;
}
