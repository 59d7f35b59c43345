#include "CScrollArea.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

CScrollArea::CScrollArea(QWidget *parent) : QScrollArea(parent)
{
    setAcceptDrops(true);
}

void CScrollArea::dragEnterEvent(QDragEnterEvent *event)
{
    if (!event->mimeData()->hasFormat(QLatin1String(kMimeType))) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void CScrollArea::dragMoveEvent(QDragMoveEvent *event)
{
    if (!event->mimeData()->hasFormat(QLatin1String(kMimeType))) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

// A text without its "_<channel>" part names no channel and is dropped.
void CScrollArea::dropEvent(QDropEvent *event)
{
    if (!event->mimeData()->hasFormat(QLatin1String(kMimeType))) {
        event->ignore();
        return;
    }
    const QList<QByteArray> parts = event->mimeData()->data(QLatin1String(kMimeType)).split('_');
    bool deviceOk = false;
    bool channelOk = false;
    const long device = parts.value(0).toLong(&deviceOk);
    const int channel = parts.value(1).toInt(&channelOk);
    if (parts.size() == 2 && deviceOk && channelOk)
        emit addDevicePlanByDrag(device, channel);
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
}
