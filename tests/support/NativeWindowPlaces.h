#pragma once

// Where the program's native child windows are on the X server, against
// where their widgets are. Qt places a native child's X window only when
// the widget's own geometry is set; one left behind shows over other
// controls and takes their clicks, and one still in another top-level
// window shows there. Reads the server's tree, so it needs the xcb platform.
#include "ServerInput.h"

#include <QApplication>
#include <QHash>
#include <QStringList>
#include <QWidget>

namespace NativeWindowPlaces {

inline QString describe(const QWidget *widget)
{
    QString path;
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        path.prepend(QString::fromLatin1(w->metaObject()->className()));
        if (w->isWindow())
            break;
        path.prepend(QLatin1Char('/'));
    }
    return path;
}

inline QString rectText(const QRect &r)
{
    return QStringLiteral("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

// Every X window below the program's shown top-level windows: a viewable
// one must belong to a shown widget of that very top-level window and lie
// where the widget lies; a shown native widget's window must be viewable
// there. Answers what is wrong, one line each; empty when all is right.
inline QString faults(const ServerInput &server)
{
    QHash<quint64, QWidget *> nativeChildren;
    for (QWidget *widget : QApplication::allWidgets())
        if (!widget->isWindow() && widget->internalWinId())
            nativeChildren.insert(quint64(widget->internalWinId()), widget);
    QStringList found;
    QHash<QWidget *, bool> seenViewable;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (!top->isVisible() || !top->internalWinId())
            continue;
        for (const ServerInput::ServerWindow &window : server.windowsBelow(quint64(top->internalWinId()))) {
            QWidget *widget = nativeChildren.value(window.id);
            if (!widget) {
                if (window.viewable)
                    found << QStringLiteral("window 0x%1 %2 in %3 belongs to no widget")
                                 .arg(window.id, 0, 16)
                                 .arg(rectText(window.global), describe(top));
                continue;
            }
            if (!window.viewable)
                continue;
            seenViewable.insert(widget, true);
            const QRect place(widget->mapToGlobal(QPoint(0, 0)), widget->size());
            if (!widget->isVisible())
                found << QStringLiteral("%1 is hidden, its window shows at %2").arg(describe(widget), rectText(window.global));
            else if (widget->window() != top)
                found << QStringLiteral("%1 of %2 has its window in %3").arg(describe(widget), describe(widget->window()),
                                                                              describe(top));
            else if (window.global != place)
                found << QStringLiteral("%1 at %2, its window at %3")
                             .arg(describe(widget), rectText(place), rectText(window.global));
        }
    }
    for (QWidget *widget : std::as_const(nativeChildren))
        if (widget->isVisible() && !widget->size().isEmpty() && !seenViewable.contains(widget))
            found << QStringLiteral("%1 is shown, its window shows nowhere in its top-level window").arg(describe(widget));
    return found.join(QLatin1Char('\n'));
}

} // namespace NativeWindowPlaces
