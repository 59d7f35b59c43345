#include "CCellLink.h"

#include "COpenGLThread.h"
#include "OrderedCall.h"

#include <QApplication>
#include <QThread>
#include <QWidget>

namespace tavrin {

namespace {

bool onGuiThread(const QCoreApplication *app) { return QThread::currentThread() == app->thread(); }

} // namespace

CCellLink::CCellLink(QWidget *cell, std::shared_ptr<Shared> shared) : QObject(cell), m_shared(std::move(shared)) {}

std::shared_ptr<CCellLink::Shared> CCellLink::link(COpenGLThread *thread, uintptr_t window)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!qobject_cast<QApplication *>(app))
        return nullptr;
    auto shared = std::make_shared<Shared>();
    shared->thread = thread;
    // Made before the thread runs and ended when it is deleted, both on its
    // owner's thread: this connection never meets the cell.
    QObject::connect(thread, &COpenGLThread::setVRFishType, [shared, app](int kind, int mount, int shape) {
        queueOrderedCall(app, [shared, kind, mount, shape] { showFisheyeType(shared, kind, mount, shape); });
    });
    if (onGuiThread(app))
        join(shared, window);
    else
        queueOrderedCall(app, [shared, window] { join(shared, window); });
    return shared;
}

void CCellLink::forgetThread(const std::shared_ptr<Shared> &shared)
{
    if (!shared)
        return;
    std::lock_guard lock(shared->mutex);
    shared->thread = nullptr;
}

void CCellLink::release(const std::shared_ptr<Shared> &shared)
{
    if (!shared)
        return;
    // Queued, on the GUI thread too: behind the reports the thread sent
    // before it was deleted.
    queueOrderedCall(QCoreApplication::instance(), [shared] { delete shared->cellEnd.data(); });
}

void CCellLink::join(const std::shared_ptr<Shared> &shared, uintptr_t window)
{
    QWidget *cell = QWidget::find(WId(window));
    if (!cell)
        return;
    auto *end = new CCellLink(cell, shared);
    shared->cellEnd = end;
    const QMetaObject *meta = cell->metaObject();
    if (meta->indexOfSignal("sig_setVRMountAndShapeType(int,int)") >= 0)
        connect(cell, SIGNAL(sig_setVRMountAndShapeType(int,int)), end, SLOT(onSetVRMountAndShapeType(int,int)));
    if (meta->indexOfSignal("sig_vrMouseEventType(int,int,int,int)") >= 0)
        connect(cell, SIGNAL(sig_vrMouseEventType(int,int,int,int)), end, SLOT(onVRMouseEventType(int,int,int,int)));
}

void CCellLink::showFisheyeType(const std::shared_ptr<Shared> &shared, int kind, int mount, int shape)
{
    CCellLink *end = shared->cellEnd.data();
    if (!end)
        return;
    QObject *cell = end->parent();
    if (cell->metaObject()->indexOfSignal("sig_setVRFishType(int,int,int)") >= 0)
        QMetaObject::invokeMethod(cell, "sig_setVRFishType", Qt::DirectConnection, Q_ARG(int, kind), Q_ARG(int, mount),
                                  Q_ARG(int, shape));
}

// The cell's controls reach the thread on the GUI thread, as the cell emits them.
void CCellLink::onSetVRMountAndShapeType(int mount, int shape)
{
    std::lock_guard lock(m_shared->mutex);
    if (m_shared->thread)
        m_shared->thread->onSetVRMountAndShapeType(mount, shape);
}

void CCellLink::onVRMouseEventType(int type, int x, int y, int value)
{
    std::lock_guard lock(m_shared->mutex);
    if (m_shared->thread)
        m_shared->thread->onVRMouseEventType(type, x, y, value);
}

} // namespace tavrin
