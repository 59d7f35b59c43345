#pragma once

#include "CVideoFrame.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QSet>
#include <QWidget>

// Helpers shared by the live-view tests.
namespace LiveViewTest {

// Sends a mouse event straight to a widget (pos in its coordinates).
inline void sendMouse(QWidget *widget, QEvent::Type type, const QPoint &pos, Qt::MouseButton button,
                      Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(pos), QPointF(widget->mapToGlobal(pos)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

inline void press(QWidget *w, const QPoint &p, Qt::MouseButton b = Qt::LeftButton)
{
    sendMouse(w, QEvent::MouseButtonPress, p, b, b);
}

inline void move(QWidget *w, const QPoint &p, Qt::MouseButtons held = Qt::LeftButton)
{
    sendMouse(w, QEvent::MouseMove, p, Qt::NoButton, held);
}

inline void release(QWidget *w, const QPoint &p, Qt::MouseButton b = Qt::LeftButton)
{
    sendMouse(w, QEvent::MouseButtonRelease, p, b, Qt::NoButton);
}

// Drops data of the given format on a widget, as a drag from the device tree
// would; returns whether the widget accepted the drag when it entered.
inline bool dropOn(QWidget *target, const QString &format, const QByteArray &data)
{
    QMimeData mime;
    mime.setData(format, data);
    const QPoint pos(target->width() / 2, target->height() / 2);
    QDragEnterEvent enter(pos, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(pos), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return enter.isAccepted();
}

// Distinct colours among every third pixel: a picture has many, an idle or
// flat area few.
inline int colourCount(const QImage &image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            colours.insert(image.pixel(x, y));
    return int(colours.size());
}

inline bool dropChannel(QWidget *target, const QByteArray &text)
{
    return dropOn(target, QString::fromLatin1(CVideoFrame::ChannelMimeType), text);
}

} // namespace LiveViewTest
