#include "ServerInput.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

ServerInput::ServerInput() : m_display(XOpenDisplay(nullptr)) {}

ServerInput::~ServerInput()
{
    if (m_display)
        XCloseDisplay(m_display);
}

bool ServerInput::usable() const
{
    int event = 0, error = 0, major = 0, minor = 0;
    return m_display && XTestQueryExtension(m_display, &event, &error, &major, &minor);
}

bool ServerInput::windowManagerRuns() const
{
    if (!m_display)
        return false;
    const Atom check = XInternAtom(m_display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    const int read = XGetWindowProperty(m_display, DefaultRootWindow(m_display), check, 0, 1, False, AnyPropertyType,
                                        &type, &format, &items, &after, &data);
    if (data)
        XFree(data);
    return read == Success && items == 1;
}

namespace {

QList<quint64> windowsOf(_XDisplay *display, const char *property)
{
    QList<quint64> windows;
    if (!display)
        return windows;
    const Atom name = XInternAtom(display, property, False);
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(display, DefaultRootWindow(display), name, 0, 1024, False, XA_WINDOW, &type, &format,
                           &items, &after, &data) == Success && data && format == 32) {
        const auto *ids = reinterpret_cast<const unsigned long *>(data);
        for (unsigned long i = 0; i < items; ++i)
            windows << quint64(ids[i]);
    }
    if (data)
        XFree(data);
    return windows;
}

} // namespace

QList<quint64> ServerInput::stackingOrder() const
{
    return windowsOf(m_display, "_NET_CLIENT_LIST_STACKING");
}

quint64 ServerInput::activeWindow() const
{
    const QList<quint64> active = windowsOf(m_display, "_NET_ACTIVE_WINDOW");
    return active.isEmpty() ? 0 : active.first();
}

void ServerInput::moveTo(const QPoint &global)
{
    XTestFakeMotionEvent(m_display, -1, global.x(), global.y(), CurrentTime);
}

void ServerInput::press() { XTestFakeButtonEvent(m_display, Button1, True, CurrentTime); }

void ServerInput::release() { XTestFakeButtonEvent(m_display, Button1, False, CurrentTime); }

void ServerInput::send() { XSync(m_display, False); }

void ServerInput::click(const QPoint &at)
{
    moveTo(at);
    press();
    release();
    send();
}

void ServerInput::doubleClick(const QPoint &at)
{
    moveTo(at);
    for (int click = 0; click < 2; ++click) {
        press();
        release();
    }
    send();
}

void ServerInput::drag(const QPoint &from, const QPoint &to)
{
    moveTo(from);
    press();
    constexpr int steps = 12;
    for (int step = 1; step <= steps; ++step)
        moveTo(from + (to - from) * step / steps);
    release();
    send();
}

void ServerInput::key(Key key)
{
    const KeyCode code = XKeysymToKeycode(m_display, key == Escape ? XK_Escape : XK_Return);
    XTestFakeKeyEvent(m_display, code, True, CurrentTime);
    XTestFakeKeyEvent(m_display, code, False, CurrentTime);
    send();
}

namespace {

void collectWindowsBelow(_XDisplay *display, Window window, QList<ServerInput::ServerWindow> &found)
{
    Window root = 0;
    Window parent = 0;
    Window *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, children[i], &attributes))
            continue;
        int x = 0;
        int y = 0;
        Window under = 0;
        XTranslateCoordinates(display, children[i], root, 0, 0, &x, &y, &under);
        found.append({quint64(children[i]), quint64(window), QRect(x, y, attributes.width, attributes.height),
                      attributes.map_state == IsViewable});
        collectWindowsBelow(display, children[i], found);
    }
    if (children)
        XFree(children);
}

} // namespace

QList<ServerInput::ServerWindow> ServerInput::windowsBelow(quint64 window) const
{
    QList<ServerWindow> found;
    if (m_display && window)
        collectWindowsBelow(m_display, Window(window), found);
    return found;
}

QImage ServerInput::shownIn(const QRect &global)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QImage();
    return screen->grabWindow(0, global.x(), global.y(), global.width(), global.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}
