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

    // An empty path changes nothing: the picture and the polygon stay. The
    // slots past the loaded corner count keep what an earlier polygon left
    // there; they decide whether the outline closes.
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
    // The square starts at the corner's whole pixel.
    QRectF handleFor(const QPointF &point) const override;
    // The outline closes unless its last corner lies on the slot after it
    // (an empty slot holds (0, 0)); eight corners always close.
    bool drawsClosingEdge() const override;
    bool movesAnchorOnPaint() const override { return true; }

private:
    GoodsPolygon m_polygon{};
    bool m_holdsShape = false;
};
