#pragma once

#include "AnalyseRuleBlocks.h"
#include "CRuleDrawingLabel.h"

// The goods-care polygon on the drawing surface: loads the watched area of
// one GoodsCareItem and hands it back as the item's polygon block. It has
// no line and no direction arrows, and follows the pointer only while a
// button is held.
class CRuleGoodsMyLabel : public CRuleDrawingLabel
{
public:
    explicit CRuleGoodsMyLabel(QWidget *parent);

    // An empty path changes nothing: the picture and the polygon stay.
    void loadRule(const QString &picturePath, const QRect &labelRect, const GoodsCareItem *item);
    // The label's copy with the drawn corners in rule coordinates; the
    // corner count is the loaded one.
    const GoodsPolygon &polygonRule();
    // Whether a polygon was loaded with a picture since the label was made.
    bool holdsShape() const { return m_holdsShape; }

protected:
    // A dragged corner stays at its last place inside the picture.
    bool drawsPointOutside() const override { return false; }
    bool drawsArrows() const override { return false; }
    int direction() const override { return -1; }

private:
    GoodsPolygon m_polygon{};
    bool m_holdsShape = false;
};
