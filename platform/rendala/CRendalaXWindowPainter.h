#pragma once

#include <QImage>
#include <cstdint>
#include <memory>

struct xcb_connection_t;

namespace rendala {

// Puts a window's pictures straight into its X window, as a player draws
// into the window handle it is given. Through Qt, every picture was a paint
// of the backing store of the window's top-level window, a flush and, before
// that window's next paint, a round trip to the X server: for many small
// top-level windows, about a tenth of what decoding and scaling a picture
// cost, in two thread switches a picture. Here a picture is one request,
// and a refresh tick sends all of its pictures at once.
//
// Only for windows whose pixels the X server lays out as
// QImage::Format_RGB32 does (32 bits a pixel, least significant byte first).
// GUI thread only: it uses Qt's own connection to the X server, so that its
// requests keep their order with Qt's.
class CRendalaXWindowPainter
{
public:
    // None off X11, for a window the server does not know, or for another
    // pixel layout.
    static std::unique_ptr<CRendalaXWindowPainter> create(uintptr_t window);
    ~CRendalaXWindowPainter();
    CRendalaXWindowPainter(const CRendalaXWindowPainter &) = delete;
    CRendalaXWindowPainter &operator=(const CRendalaXWindowPainter &) = delete;

    // The picture at the window's top left. False, with nothing sent, for a
    // picture of another format.
    bool put(const QImage &picture);
    // Sends what was put. Once a refresh tick: Qt flushes only when its event
    // loop next waits.
    static void flush();

private:
    CRendalaXWindowPainter(uint32_t window, uint32_t context, uint8_t depth);

    const uint32_t m_window;
    const uint32_t m_context; // graphics context for the window's depth
    const uint8_t m_depth;
};

} // namespace rendala
