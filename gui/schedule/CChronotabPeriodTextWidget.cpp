#include "CChronotabPeriodTextWidget.h"

#include "PeriodGeometry.h"
#include "SkinColor.h"

#include <QPainter>

CChronotabPeriodTextWidget::CChronotabPeriodTextWidget(QWidget *parent) : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CChronotabPeriodTextWidget"));
}

void CChronotabPeriodTextWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // The skin's text colour: the scale stands on the page's dark background.
    painter.setPen(getSkinColor(SkinColor_StaticText));
    QFont font;
    font.setPointSize(9);
    font.setWeight(QFont::Light);
    font.setItalic(false);
    painter.setFont(font);
    const int usable = width() - 2 * m_margin;
    const int tickBottom = m_labelHeight + m_tickLength;
    for (int i = 0; i <= 48; ++i) {
        const int x = PeriodGeometry::xOf(width(), i, 48);
        if (i % 2 == 1) {
            painter.drawLine(x, m_labelHeight + m_tickLength / 2, x, tickBottom);
            continue;
        }
        // The label box starts half its width left of the mark.
        const QRect label(usable * i / 48, 0, m_labelWidth, m_labelHeight);
        painter.drawText(label, Qt::AlignCenter, QString::number(i / 2));
        painter.drawLine(x, m_labelHeight, x, tickBottom);
    }
    painter.end();
    QWidget::paintEvent(event);
}
