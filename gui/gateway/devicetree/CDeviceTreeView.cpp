#include "CDeviceTreeView.h"

#include "CModelManager.h"
#include "GuiLogging.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStandardItemModel>

namespace {
const int kCheckAreaWidth = 25;
}

CDeviceTreeView::CDeviceTreeView(QWidget *parent, int mode) : QTreeView(parent), m_mode(mode)
{
    verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));
    horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));
}

QPair<long, int> CDeviceTreeView::sourceOf(const QModelIndex &index)
{
    if (!index.isValid())
        return {0, -1};
    const int kind = index.data(Role_ItemKind).toInt();
    if (kind == ItemKind_Channel)
        return {index.data(Role_Connected).toLongLong(), index.data(Role_Id).toInt()};
    if (kind == ItemKind_Device) {
        const int channel = index.data(Role_Camera).toInt() == 1 ? 0 : -1;
        const long device = index.data(Role_Connected).toInt() > 0 ? index.data(Role_Id).toLongLong() : 0;
        return {device, channel};
    }
    return {0, -1};
}

void CDeviceTreeView::selectIndex(const QModelIndex &index)
{
    setCurrentIndex(index);
    emit leftClicked(index);
}

void CDeviceTreeView::selectDevice(long device)
{
    QStandardItem *item = CModelManager::Instance()->findDeviceItem(Model_DeviceTree, device);
    selectIndex(item ? item->index() : QModelIndex());
}

void CDeviceTreeView::mousePressEvent(QMouseEvent *event)
{
    QTreeView::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        m_pressPosition = event->position().toPoint();
    const QModelIndex current = currentIndex();
    const QPair<long, int> source = sourceOf(current);
    m_dragDevice = source.first;
    m_dragChannel = source.second;
    if (!current.isValid())
        return;
    if (event->buttons() == Qt::RightButton)
        emit rightClicked(current);
    else if (event->buttons() == Qt::LeftButton)
        emit leftClicked(current);
}

bool CDeviceTreeView::toggleCheck(const QModelIndex &index, const QPoint &position)
{
    const QVariant state = index.data(Qt::CheckStateRole);
    if (!state.isValid())
        return false;
    const QRect rect = visualRect(index);
    if (position.x() < rect.left() || position.x() > rect.left() + kCheckAreaWidth)
        return false;
    const int next = state.toInt() == Qt::Unchecked ? Qt::Checked : Qt::Unchecked;
    model()->setData(index, next, Qt::CheckStateRole);
    emit checkChanged(index);
    return true;
}

void CDeviceTreeView::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint position = event->position().toPoint();
    const QModelIndex index = indexAt(position);
    if (index.isValid() && toggleCheck(index, position))
        return;
    if (!index.isValid() && event->button() == Qt::RightButton)
        emit triggerBackContext();
    QTreeView::mouseReleaseEvent(event);
}

void CDeviceTreeView::mouseMoveEvent(QMouseEvent *event)
{
    const bool dragging = (event->buttons() & Qt::LeftButton)
        && (event->position().toPoint() - m_pressPosition).manhattanLength() >= QApplication::startDragDistance();
    if (dragging) {
        qCDebug(lcGateway) << "startDrag:" << m_dragDevice << m_dragChannel;
        if (m_dragDevice > 0 && (m_mode == 0 || m_mode == 9)) {
            emit dragStart(m_dragDevice, m_dragChannel, m_mode);
            // A drag started from the signal ran its own loop, which took the
            // button's release: the view's press ends here. Moved on with the
            // stale event, the view stayed in its drag-selecting state, and
            // the next double click reached it as two single presses.
            if (!(QGuiApplication::mouseButtons() & Qt::LeftButton)) {
                setState(NoState);
                return;
            }
        }
    }
    QTreeView::mouseMoveEvent(event);
}

void CDeviceTreeView::paintEvent(QPaintEvent *event)
{
    QTreeView::paintEvent(event);
}
