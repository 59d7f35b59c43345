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
// cost, in two thread switches a picture. Here a picture is copied into a
// block of memory the X server shares (MIT-SHM), and one small request puts
// it into the window; a refresh tick sends all of its pictures at once. A
// picture the port scaled straight into a shared block of its own
// (CRendalaSharedPixels) is put from there, without the copy.
//
// The server reads the block while it works through the request, so the
// next picture is copied in only once the server has answered a request sent
// after it: each tick that put pictures ends with one such request (a
// fence), whose answer has long come when that window's next picture is due.
//
// Only for windows whose pixels the X server lays out as
// QImage::Format_RGB32 does (32 bits a pixel, least significant byte first),
// on a server that shares memory with this process (not a remote one). GUI
// thread only: it uses Qt's own connection to the X server, so that its
// requests keep their order with Qt's.
class CRendalaXWindowPainter
{
public:
    // None off X11, without shared memory, for a window the server does not
    // know, or for another pixel layout.
    static std::unique_ptr<CRendalaXWindowPainter> create(uintptr_t window);
    ~CRendalaXWindowPainter();
    CRendalaXWindowPainter(const CRendalaXWindowPainter &) = delete;
    CRendalaXWindowPainter &operator=(const CRendalaXWindowPainter &) = delete;

    uint32_t window() const { return m_window; }
    // The picture at the window's top left. False, with nothing sent, for a
    // picture of another format, when the server cannot share a block, or
    // once the server refused an earlier put (the window is gone).
    bool put(const QImage &picture);
    // Sends what was put, and the fence behind it. Once a refresh tick: Qt
    // flushes only when its event loop next waits.
    static void flush();

private:
    CRendalaXWindowPainter(uint32_t window, uint32_t context, uint8_t depth);
    bool ensureSharedBlock(qsizetype bytes);
    void releaseSharedBlock();
    void waitUntilServerHasRead() const;
    void releaseInFlight();
    bool lastPutRefused(xcb_connection_t *connection);

    const uint32_t m_window;
    const uint32_t m_context; // graphics context for the window's depth
    const uint8_t m_depth;
    uint32_t m_segment = 0; // the server's name for the shared block; 0 none
    uint8_t *m_pixels = nullptr;
    qsizetype m_bytes = 0;
    bool m_sharingFailed = false;
    uint64_t m_putTick = 0; // the refresh tick that last put from the block
    uint32_t m_lastPut = 0; // sequence of the last put, checked once the server has read it
    bool m_windowGone = false;
    QImage m_inFlight; // a picture put from its own shared block, until the server has read it
};

} // namespace rendala
