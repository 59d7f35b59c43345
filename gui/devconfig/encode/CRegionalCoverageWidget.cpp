#include "CRegionalCoverageWidget.h"

#include <QPalette>

namespace {

constexpr double kTranslucent = 0.5;
// A child widget ignores its window opacity: the fill itself is half transparent.
constexpr int kGreenAlpha = 128;

} // namespace

CRegionalCoverageWidget::CRegionalCoverageWidget(QRect bounds, QWidget *parent, bool closable)
    : CFramelessWidget(bounds, parent, closable)
{
    setObjectName(QStringLiteral("CoverageWidget"));
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, closable ? QColor(255, 255, 255) : QColor(0, 255, 0, kGreenAlpha));
    setPalette(colours);
    if (!closable)
        setWindowOpacity(kTranslucent);
}
