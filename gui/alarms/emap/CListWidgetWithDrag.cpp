#include "CListWidgetWithDrag.h"

#include "MyMimeData.h"

#include <QApplication>
#include <QDrag>
#include <QMouseEvent>

namespace {
const QSize kDragPictureSize(25, 25);
} // namespace

CListWidgetWithDrag::CListWidgetWithDrag(QWidget *parent) : QListWidget(parent) {}

void CListWidgetWithDrag::mousePressEvent(QMouseEvent *event)
{
    QListWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        m_pressPoint = event->position().toPoint();
    else if (event->button() == Qt::RightButton && currentItem())
        emit itemRclicked(currentItem());
}

void CListWidgetWithDrag::mouseMoveEvent(QMouseEvent *event)
{
    if ((event->buttons() & Qt::LeftButton)
        && (event->position().toPoint() - m_pressPoint).manhattanLength() >= QApplication::startDragDistance())
        performDrag();
    QListWidget::mouseMoveEvent(event);
}

// The drag carries no channel id: a map takes no drop from this list.
void CListWidgetWithDrag::performDrag()
{
    QListWidgetItem *item = currentItem();
    if (!item)
        return;
    auto *mime = new MyMimeData;
    mime->setText(item->text());
    mime->setDragItem(item);
    auto *drag = new QDrag(this);
    drag->setMimeData(mime);
    if (!item->icon().isNull())
        drag->setPixmap(item->icon().pixmap(kDragPictureSize, QIcon::Normal, QIcon::Off));
    drag->exec(Qt::MoveAction);
}
