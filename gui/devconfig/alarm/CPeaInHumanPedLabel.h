#pragma once

#include "CRuleDrawingLabel.h"
#include "HumanDetectRules.h"

// The human-detection rule on the drawing surface: loads a cordon or an
// alert area of a HumanDetectRule, draws its forbidden-direction arrows and
// hands the drawn shape back as record blocks. A cordon's points keep their
// fractions (a load and store gives the same coordinates); an alert area's
// are cut to whole pixels.
class CPeaInHumanPedLabel : public CRuleDrawingLabel
{
public:
    explicit CPeaInHumanPedLabel(QWidget *parent);

    void loadRule(const QString &picturePath, const QRect &labelRect, HumanDetectRule *rule);
    void setPoint(const QPointF &point, int index) override;
    // The label's copies, brought up to date from the drawn points first.
    CordonRule *cordonData();
    AlertAreaRule *alertAreaData();
    // The arrow k across the middle of a-b, pointing right of the travel a -> b.
    void computeArrow(const QPointF &from, const QPointF &to, int index);

protected:
    int shapeCorners() const override { return m_area.count; }
    int direction() const override;

private:
    void updateArrows();
    void storeCordonPoints();

    CordonRule m_cordon{};
    AlertAreaRule m_area{};
};
