#include "CRendalaWindowBinder.h"

#include "CRendalaRefreshPump.h"
#include "CRendalaXWindowPainter.h"
#include "OrderedCall.h"
#include "ThreadOrder.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QWindow>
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

CRendalaWindowBinder::~CRendalaWindowBinder() = default;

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
    // A widget whose native window was made anew is no longer found by the
    // handle it was bound with: its pictures follow the widget.
    if (!widget && m_widget)
        widget = m_widget;
    if (widget == m_widget) {
        rememberVisibility();
        followNativeWindow();
        return;
    }
    unbindWidget();
    m_widget = widget;
    rememberVisibility();
    if (!widget)
        return;
    widget->installEventFilter(this);
    rememberSize(widget);
    followNativeWindow();
}

// Pictures go into the widget's X window as it is now; a widget without one
// (or off X11) is painted through Qt.
void CRendalaWindowBinder::followNativeWindow()
{
    const uintptr_t current = m_widget ? uintptr_t(m_widget->internalWinId()) : 0;
    if (current == m_xWindow && (!m_xPainter || m_exposedWindow == m_widget->windowHandle()))
        return;
    m_xWindow = current;
    m_xPainter = current ? CRendalaXWindowPainter::create(current) : nullptr;
    if (m_exposedWindow)
        m_exposedWindow->removeEventFilter(this);
    m_exposedWindow = nullptr;
    if (m_xPainter)
        watchExposes(m_widget);
}

// A picture put into the X window is not in Qt's backing store, and an
// expose that finds nothing dirty is served from the backing store: marked
// dirty first, the widget is painted anew, with the newest picture.
void CRendalaWindowBinder::watchExposes(QWidget *widget)
{
    m_exposedWindow = widget->windowHandle();
    if (m_exposedWindow)
        m_exposedWindow->installEventFilter(this);
}

void CRendalaWindowBinder::refresh()
{
    m_refreshQueued = false;
    bindWidget();
    if (!m_widget)
        return;
    makeOpaqueOncePictured();
    if (!putIntoXWindow())
        m_widget->update();
}

// The picture is taken as a paint takes it, and put without holding the
// lock that the decode thread hands the next one over with. The pump sends
// what the tick put (CRendalaXWindowPainter::flush).
bool CRendalaWindowBinder::putIntoXWindow()
{
    if (!m_xPainter || !nothingCoversPicture())
        return false;
    QImage picture;
    {
        QMutexLocker lock(&m_mutex);
        if (m_picture.isNull() || m_picture.size() != targetSize())
            return false;
        picture = m_picture;
        m_unpainted = false;
    }
    const bool put = m_xPainter->put(picture);
    readDone(picture);
    return put;
}

// Put into the X window, the picture would cover whatever Qt paints into the
// widget's window besides it: child widgets, an effect, a widget smaller or
// larger than the picture. Those go through Qt's paint.
bool CRendalaWindowBinder::nothingCoversPicture() const
{
    if (!m_widget->isVisible() || !m_widget->updatesEnabled() || m_widget->graphicsEffect()
        || !m_exposedWindow || !m_exposedWindow->isExposed())
        return false;
    for (const QObject *child : m_widget->children()) {
        const auto *childWidget = qobject_cast<const QWidget *>(child);
        if (childWidget && childWidget->isVisible())
            return false;
    }
    return true;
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
    m_xPainter.reset();
    m_xWindow = 0;
    if (m_exposedWindow)
        m_exposedWindow->removeEventFilter(this);
    m_exposedWindow = nullptr;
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
    if (watched == m_exposedWindow && event->type() == QEvent::Expose && m_widget) {
        m_widget->update();
        return false;
    }
    if (watched != m_widget)
        return false;
    if (event->type() == QEvent::Resize)
        rememberSize(m_widget);
    else if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
        rememberVisibility();
    else if (event->type() == QEvent::Paint)
        return paintPicture();
    return false;
}

// True when the picture was painted; without one the widget paints itself.
bool CRendalaWindowBinder::paintPicture()
{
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
    readDone(picture);
    return true;
}

// The port scales its next pictures into this image again once no copy of
// it is left (CRendalaPicture::targetImage). That the reads here come first
// rests on the order of QImage's own reference count, which ThreadSanitizer
// cannot see in Debian's Qt: it is stated here.
void CRendalaWindowBinder::readDone(const QImage &picture)
{
    ThreadOrder::publish(picture.constBits());
}

} // namespace rendala
