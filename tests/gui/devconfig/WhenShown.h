#pragma once

// Acting on a modal dialog from a test: exec() blocks the test until the
// dialog closes, so the test hands over what to do before it presses the
// button that runs the dialog.
#include <QApplication>
#include <QTimer>
#include <functional>

namespace WhenShown {

// Runs act on the modal dialog of type T once an exec() shows it; gives up
// after timeoutMs without one.
template <typename T>
void run(std::function<void(T *)> act, int timeoutMs = 10000)
{
    auto *timer = new QTimer;
    auto *elapsed = new int(0);
    QObject::connect(timer, &QTimer::timeout, [timer, elapsed, act, timeoutMs] {
        T *modal = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!modal && (*elapsed += 20) < timeoutMs)
            return;
        timer->stop();
        timer->deleteLater();
        delete elapsed;
        if (modal)
            act(modal);
    });
    timer->start(20);
}

} // namespace WhenShown
