#pragma once

#include "AnalyseRuleBlocks.h"
#include "CRuleDrawingLabel.h"

// The perimeter rule on the drawing surface: loads the cordon (when the
// rule's cordon flag is set) or the alert area of a PerimeterRule, draws
// the forbidden-direction arrows across the line or the area's first edge
// and hands the drawn shape back as record blocks. The line's ends keep
// their fractions (a load and store gives the same coordinates); the
// area's corners are cut to whole pixels.
class CRegulationPaintMyLabel : public CRuleDrawingLabel
{
public:
    explicit CRegulationPaintMyLabel(QWidget *parent);

    // An empty path clears the shape; a negative area direction in the rule
    // is set to 0 there (the only write into the rule).
    void loadRule(const QString &picturePath, const QRect &labelRect, PerimeterRule *rule);
    void setPoint(const QPointF &point, int index) override;
    // Whether the last load took a shape from a rule: without a picture the
    // label holds none, and its copies are not the rule's.
    bool holdsShape() const { return m_holdsShape; }
    // The label's copies, brought up to date from the drawn points first.
    const PerimeterCordonBlock &lineRule();
    const PerimeterAreaBlock &areaRule();
    // The arrow across the middle of a-b on the clockwise side of the travel
    // a -> b (y grows downwards).
    void computeArrow(const QPointF &from, const QPointF &to, int index);

protected:
    // A dragged corner stays at its last place inside the picture.
    bool drawsPointOutside() const override { return false; }
    int shapeCorners() const override { return pointCount(); }
    bool lineGrabbable() const override;
    int direction() const override;
    // The line carries no end dots; its direction is in the arrows.
    bool drawsEndMarks() const override { return false; }
    // A last corner at the picture's top-left corner (0, 0) is taken for an
    // unset one and leaves the area's outline open.
    bool drawsClosingEdge() const override;
    bool movesAnchorOnPaint() const override { return true; }

private:
    void loadCordon(const QRect &labelRect);
    void loadArea();
    void updateArrows();
    void storeCordonPoints();

    PerimeterCordonBlock m_cordon{};
    PerimeterAreaBlock m_area{};
    bool m_holdsShape = false;
};
