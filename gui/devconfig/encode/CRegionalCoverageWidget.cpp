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
    const QColor fill = closable ? QColor(255, 255, 255) : QColor(0, 255, 0, kGreenAlpha);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, fill);
    setPalette(colours);
    // The skin gives every widget its background; a cover keeps its own.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("#CoverageWidget { background-color: rgba(%1, %2, %3, %4); }")
                      .arg(fill.red()).arg(fill.green()).arg(fill.blue()).arg(fill.alpha()));
    if (!closable)
        setWindowOpacity(kTranslucent);
}
