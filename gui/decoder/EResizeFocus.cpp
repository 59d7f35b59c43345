#include "EResizeFocus.h"

#include <QBrush>
#include <QCursor>

EResizeFocus::EResizeFocus(int position, double side, QGraphicsItem *parent)
    : QGraphicsRectItem(0, 0, side, side, parent), m_position(position), m_side(side)
{
    setBrush(QBrush(Qt::black, Qt::SolidPattern));
    setAcceptHoverEvents(true);
    hide();
}

EResizeFocus::EResizeFocus(int position, QGraphicsItem *parent) : EResizeFocus(position, 6.0, parent) {}

void EResizeFocus::updatePosition(double w, double h)
{
    const double s = m_side;
    const double left = s + 1;
    const double right = w - 2 * s - 1;
    const double top = s + 1;
    const double bottom = h - 2 * s - 1;
    const double middleX = w / 2 - s / 2 - 1;
    const double middleY = h / 2 - s / 2 - 1;
    switch (m_position) {
    case TopMiddle: setPos(middleX, top); break;
    case TopRight: setPos(right, top); break;
    case RightMiddle: setPos(right, middleY); break;
    case BottomRight: setPos(right, bottom); break;
    case BottomMiddle: setPos(middleX, bottom); break;
    case BottomLeft: setPos(left, bottom); break;
    case LeftMiddle: setPos(left, middleY); break;
    default: setPos(left, top); break;
    }
}

Qt::CursorShape EResizeFocus::cursorShape() const
{
    switch (m_position) {
    case TopMiddle:
    case BottomMiddle: return Qt::SizeVerCursor;
    case RightMiddle:
    case LeftMiddle: return Qt::SizeHorCursor;
    case TopRight:
    case BottomLeft: return Qt::SizeBDiagCursor;
    default: return Qt::SizeFDiagCursor;
    }
}

void EResizeFocus::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    setCursor(cursorShape());
    QGraphicsRectItem::hoverEnterEvent(event);
}
