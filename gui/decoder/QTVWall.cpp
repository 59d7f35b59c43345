#include "QTVWall.h"

QTVWall::QTVWall(QWidget *parent) : QGraphicsView(parent) {}

void QTVWall::dropEvent(QDropEvent *event)
{
    QGraphicsView::dropEvent(event);
}
