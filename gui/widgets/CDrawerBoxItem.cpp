#include "CDrawerBoxItem.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

CDrawerBoxItem::CDrawerBoxItem(const QString &text, QWidget *content) : CMyToolButton(text, nullptr)
{
    setPartner(content);
    setAttribute(Qt::WA_Hover);
    setCheckable(true);
    setFixedHeight(25);
    setObjectName("DrawerBoxItem");
}

CDrawerBoxItem::CDrawerBoxItem(QWidget *parent) : CMyToolButton(QString(), parent)
{
}

void CDrawerBoxItem::mousePressEvent(QMouseEvent *event)
{
    // The box decides what opens; the header never toggles itself.
    if (event->button() == Qt::LeftButton)
        emit pressed(this);
}

void CDrawerBoxItem::paintEvent(QPaintEvent *)
{
    QColor base(230, 230, 230);
    const QBrush button = palette().button();
    if (!button.gradient() && button.textureImage().isNull())
        base = button.color();
    QPainter painter(this);
    QLinearGradient grad(rect().topLeft(), rect().bottomLeft());
    grad.setColorAt(0, base.lighter(102));
    grad.setColorAt(1, base.darker(106));
    painter.setPen(Qt::NoPen);
    painter.setBrush(grad);
    painter.drawRect(rect());
    painter.setPen(base.lighter(130));
    painter.drawLine(rect().topLeft(), rect().topRight());
    painter.setPen(base.darker(150));
    painter.drawLine(rect().bottomLeft(), rect().bottomRight());
    // The text takes the palette's button-text colour rather than the pen of
    // the last line, which on a dark skin would make it unreadable.
    painter.setPen(palette().color(QPalette::ButtonText));
    const QRect textRect(rect().left() + 18, rect().top(), rect().width() - 22, rect().height());
    style()->drawItemText(&painter, textRect, int(m_textAlignment), palette(), isEnabled(), text());
}
