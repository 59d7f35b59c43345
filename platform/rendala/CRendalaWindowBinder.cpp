#include "CRendalaWindowBinder.h"

#include "CRendalaRefreshPump.h"
#include "OrderedCall.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <utility>

namespace rendala {

CRendalaWindowBinder *CRendalaWindowBinder::create(uintptr_t window)
{
    if (!window || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return nullptr;
    auto *binder = new CRendalaWindowBinder(window);
    binder->moveToThread(QCoreApplication::instance()->thread());
    // Made on the decode thread, used on the GUI thread from here on.
    queueOrderedCall(binder, [binder] { binder->bindWidget(); });
    return binder;
}

CRendalaWindowBinder::CRendalaWindowBinder(uintptr_t window)
    : m_window(window)
{
}

QSize CRendalaWindowBinder::targetSize() const
{
    return QSize(m_targetWidth.load(), m_targetHeight.load());
}

bool CRendalaWindowBinder::showPicture(const QImage &picture)
{
    bool dropped;
    {
        QMutexLocker lock(&m_mutex);
        m_picture = picture;
        dropped = m_unpainted;
        m_unpainted = true;
    }
    repaint();
    return dropped;
}

void CRendalaWindowBinder::repaint()
{
    // One waiting refresh at a time: a slow GUI sees only the newest picture.
    if (!m_refreshQueued.exchange(true))
        CRendalaRefreshPump::instance()->request(this);
}

void CRendalaWindowBinder::release()
{
    queueOrderedCall(this, [this] { unbindAndDelete(); });
}

void CRendalaWindowBinder::rememberSize(const QWidget *widget)
{
    const qreal ratio = widget->devicePixelRatioF();
    m_targetWidth = qMax(1, qRound(widget->width() * ratio));
    m_targetHeight = qMax(1, qRound(widget->height() * ratio));
}

void CRendalaWindowBinder::rememberVisibility()
{
    m_visibility = m_widget && m_widget->isVisible() ? Shown : Hidden;
}

void CRendalaWindowBinder::bindWidget()
{
    QWidget *widget = QWidget::find(WId(m_window));
    if (widget == m_widget) {
        rememberVisibility();
        return;
    }
    unbindWidget();
    m_widget = widget;
    rememberVisibility();
    if (!widget)
        return;
    widget->installEventFilter(this);
    rememberSize(widget);
}

void CRendalaWindowBinder::refresh()
{
    m_refreshQueued = false;
    bindWidget();
    if (!m_widget)
        return;
    makeOpaqueOncePictured();
    m_widget->update();
}

// A picture covers the whole widget: clearing its background first, for
// every picture, would be painted over at once. Until the first picture the
// widget paints itself as it would.
void CRendalaWindowBinder::makeOpaqueOncePictured()
{
    if (m_madeOpaque || m_widget->testAttribute(Qt::WA_OpaquePaintEvent))
        return;
    {
        QMutexLocker lock(&m_mutex);
        if (m_picture.isNull())
            return;
    }
    m_widget->setAttribute(Qt::WA_OpaquePaintEvent);
    m_madeOpaque = true;
}

void CRendalaWindowBinder::unbindWidget()
{
    const bool madeOpaque = std::exchange(m_madeOpaque, false);
    if (!m_widget)
        return;
    m_widget->removeEventFilter(this);
    if (madeOpaque)
        m_widget->setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void CRendalaWindowBinder::unbindAndDelete()
{
    CRendalaRefreshPump::instance()->forget(this);
    unbindWidget();
    if (m_widget)
        m_widget->update();
    deleteLater();
}

bool CRendalaWindowBinder::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_widget)
        return false;
    if (event->type() == QEvent::Resize) {
        rememberSize(m_widget);
    } else if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
        rememberVisibility();
    } else if (event->type() == QEvent::Paint) {
        QImage picture;
        {
            QMutexLocker lock(&m_mutex);
            picture = m_picture;
            m_unpainted = false;
        }
        if (picture.isNull())
            return false;
        QPainter painter(m_widget);
        painter.drawImage(m_widget->rect(), picture);
        return true;
    }
    return false;
}

} // namespace rendala
