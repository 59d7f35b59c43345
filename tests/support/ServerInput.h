#pragma once

// Pointer and keys as the X server moves them (XTest): every event goes
// through the server, and through the window manager when one runs, to
// whichever window is under the pointer or grabs it or has the focus, as a
// hand's would. Events posted to a widget skip all of that. Also what the
// screen shows, read back from the server, and whether a window manager
// manages it. The X headers stay in ServerInput.cpp: their macros (None,
// Bool, Status...) clash with Qt's names.
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>

struct _XDisplay;

class ServerInput
{
public:
    enum Key { Escape, Return };

    // One X window as the server has it: its parent, where it lies on the
    // screen and whether it is mapped (it and all of its ancestors).
    struct ServerWindow
    {
        quint64 id = 0;
        quint64 parent = 0;
        QRect global;
        bool viewable = false;
    };

    ServerInput();
    ~ServerInput();
    ServerInput(const ServerInput &) = delete;
    ServerInput &operator=(const ServerInput &) = delete;

    bool usable() const;
    // openbox (or any manager) names itself on the root window.
    bool windowManagerRuns() const;
    // The window manager's view: the top-level windows from the bottom of the
    // stack to its top, and the window it made active.
    QList<quint64> stackingOrder() const;
    quint64 activeWindow() const;

    void moveTo(const QPoint &global);
    void press();
    void release();
    void send();
    void click(const QPoint &at);
    void doubleClick(const QPoint &at);
    // A press, a move in steps past the drag distance and a release over
    // the target: all queued at once, since a drag runs its own loop.
    void drag(const QPoint &from, const QPoint &to);
    void key(Key key);

    // The windows below a window, at every depth, in the server's tree.
    QList<ServerWindow> windowsBelow(quint64 window) const;

    // What the screen shows in a rectangle of screen coordinates.
    static QImage shownIn(const QRect &global);

private:
    _XDisplay *m_display;
};
