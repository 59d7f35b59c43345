#include "CDropWidget.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

CDropWidget::CDropWidget(QWidget *parent) : QWidget(parent)
{
    setAcceptDrops(true);
}

bool CDropWidget::acceptsDrag(const QObject *source, const QMimeData *mime) const
{
    if (qobject_cast<const CDropWidget *>(source) == this)
        return false;
    if (!mime)
        return false;
    return QString::fromLocal8Bit(mime->data("id")).isEmpty()
           && !mime->hasFormat("application/x-qabstractitemmodeldatalist")
           && !mime->hasFormat("realplayChannel_id");
}

void CDropWidget::enterEvent(QEnterEvent *)
{
    QCursor current = cursor();
    current.setShape(Qt::ArrowCursor);
    setCursor(current);
}

void CDropWidget::dragEnterEvent(QDragEnterEvent *event)
{
    if (acceptsDrag(event->source(), event->mimeData()))
        event->accept();
}

void CDropWidget::dragMoveEvent(QDragMoveEvent *event)
{
    if (acceptsDrag(event->source(), event->mimeData()))
        event->accept();
}

void CDropWidget::dropEvent(QDropEvent *event)
{
    if (acceptsDrag(event->source(), event->mimeData())) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    }
}
