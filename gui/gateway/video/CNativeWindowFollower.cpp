#include "CNativeWindowFollower.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

WId CNativeWindowFollower::makeNative(QWidget *widget)
{
    // Native ancestors would be X windows of their own, and the X server
    // destroys a window's children with it: the grid turned into a top-level
    // window (full screen) and back took the frames' windows with its old
    // one. Native siblings are Qt's default (every child of the parent made
    // native then, and later ones too), and a native sibling without this
    // attribute made the whole chain above it native after all.
    widget->setAttribute(Qt::WA_DontCreateNativeAncestors);
    const bool siblingsStayAlien = QCoreApplication::testAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings, true);
    const WId id = widget->winId();
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings, siblingsStayAlien);
    new CNativeWindowFollower(widget);
    return id;
}

CNativeWindowFollower::CNativeWindowFollower(QWidget *native)
    : QObject(native)
    , m_native(native)
{
    native->installEventFilter(this);
    watchAncestors();
}

// The chain ends at the first ancestor that is a window or has one: moving
// that one moves its X window, and the native widget's with it.
void CNativeWindowFollower::watchAncestors()
{
    for (const QPointer<QWidget> &ancestor : std::as_const(m_watched))
        if (ancestor)
            ancestor->removeEventFilter(this);
    m_watched.clear();
    for (QWidget *ancestor = m_native->parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        ancestor->installEventFilter(this);
        m_watched.append(ancestor);
        if (ancestor->isWindow() || ancestor->internalWinId())
            break;
    }
}

bool CNativeWindowFollower::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ParentChange:
        // A new chain of ancestors, and perhaps another window holding it.
        watchAncestors();
        placeWindow();
        break;
    case QEvent::Move:
        // The widget's own moves Qt follows itself.
        if (watched != m_native)
            placeWindow();
        break;
    case QEvent::Show:
        placeWindow();
        break;
    default:
        break;
    }
    return false;
}

void CNativeWindowFollower::placeWindow()
{
    QWindow *own = m_native->windowHandle();
    if (!own)
        return;
    QWidget *holder = m_native->nativeParentWidget();
    QWindow *holderWindow = holder ? holder->windowHandle() : nullptr;
    if (!holderWindow) {
        // Taken out of every window (a page kept while the window that held
        // it is deleted): a window deletes its child windows with it, and
        // the widget would be left with a window that is gone.
        if (own->parent())
            own->setParent(nullptr);
        return;
    }
    if (own->parent() != holderWindow)
        own->setParent(holderWindow);
    const QRect place(m_native->mapTo(holder, QPoint(0, 0)), m_native->size());
    if (own->geometry() != place)
        own->setGeometry(place);
}
