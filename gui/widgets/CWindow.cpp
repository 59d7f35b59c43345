#include "CWindow.h"

#include "CEmptyAreaDragger.h"
#include "SkinColor.h"

#include <QLinearGradient>
#include <QPainter>

CWindow::CWindow(QWidget *parent)
    : QFrame(parent, Qt::Window | Qt::FramelessWindowHint), m_dragger(new CEmptyAreaDragger(this))
{
    setContentsMargins(6, 38, 6, 6);
}

void CWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int w = width();
    const int h = height();
    QLinearGradient band(0, 0, 0, 55);
    band.setColorAt(0, getSkinColor(SkinColor_TitleBackBegin));
    band.setColorAt(1, getSkinColor(SkinColor_TitleBackEnd));
    painter.fillRect(QRect(0, 0, w, 55), band);
    painter.fillRect(QRect(0, 56, w, h - 56), getSkinColor(SkinColor_LoginBack));
    painter.setOpacity(0.6);
    painter.fillRect(QRect(1, 55, w, 3), getSkinColor(SkinColor_Border));
    painter.setOpacity(1);
    QFont font;
    font.setBold(true);
    font.setPointSize(15);
    painter.setFont(font);
    painter.setPen(QColor(57, 57, 57));
    painter.drawText(QRect(0, 0, w, 55), Qt::AlignCenter, windowTitle());
}
