#include "CRendalaXWindowPainter.h"

#include "CRendalaSharedPixels.h"
#include "ThreadOrder.h"

#include <QGuiApplication>
#include <cstdlib>
#include <cstring>
#include <limits>

#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

namespace rendala {

namespace {

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

// The refresh ticks, counted from 1 on the GUI thread: the puts of a tick
// and the fence sent behind them. Everything put up to readTick the server
// has read.
struct Ticks
{
    uint64_t current = 1;
    bool putInCurrent = false;
    bool fencePending = false;
    xcb_get_input_focus_cookie_t fence {};
    uint64_t fenceTick = 0;
    uint64_t readTick = 0;
};

Ticks s_ticks;

xcb_connection_t *qtConnection()
{
    auto *app = qGuiApp;
    auto *x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

const xcb_visualtype_t *findVisual(const xcb_setup_t *setup, xcb_visualid_t id)
{
    for (auto screen = xcb_setup_roots_iterator(setup); screen.rem; xcb_screen_next(&screen))
        for (auto depth = xcb_screen_allowed_depths_iterator(screen.data); depth.rem; xcb_depth_next(&depth))
            for (auto visual = xcb_depth_visuals_iterator(depth.data); visual.rem; xcb_visualtype_next(&visual))
                if (visual.data->visual_id == id)
                    return visual.data;
    return nullptr;
}

bool hasRgb32Pixmaps(const xcb_setup_t *setup, uint8_t depth)
{
    for (auto format = xcb_setup_pixmap_formats_iterator(setup); format.rem; xcb_format_next(&format))
        if (format.data->depth == depth)
            return format.data->bits_per_pixel == 32 && format.data->scanline_pad == 32;
    return false;
}

// QImage::Format_RGB32 in memory: blue, green, red, unused; a pixel is one
// 32-bit word, least significant byte first.
bool storesRgb32(xcb_connection_t *connection, uint8_t depth, xcb_visualid_t visualId)
{
    const xcb_setup_t *setup = xcb_get_setup(connection);
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST || (depth != 24 && depth != 32)
        || !hasRgb32Pixmaps(setup, depth))
        return false;
    const xcb_visualtype_t *visual = findVisual(setup, visualId);
    return visual && visual->_class == XCB_VISUAL_CLASS_TRUE_COLOR && visual->red_mask == 0xff0000
        && visual->green_mask == 0x00ff00 && visual->blue_mask == 0x0000ff;
}

bool serverSharesMemory(xcb_connection_t *connection)
{
    const xcb_query_extension_reply_t *shm = xcb_get_extension_data(connection, &xcb_shm_id);
    return shm && shm->present;
}

} // namespace

std::unique_ptr<CRendalaXWindowPainter> CRendalaXWindowPainter::create(uintptr_t window)
{
    xcb_connection_t *connection = qtConnection();
    if (!connection || window == 0 || window > std::numeric_limits<uint32_t>::max()
        || !serverSharesMemory(connection))
        return {};
    const auto xWindow = xcb_window_t(window);
    const auto geometryAsked = xcb_get_geometry(connection, xWindow);
    const auto attributesAsked = xcb_get_window_attributes(connection, xWindow);
    // Errors are taken here, so that a window gone meanwhile is no warning of Qt's.
    xcb_generic_error_t *geometryError = nullptr;
    xcb_generic_error_t *attributesError = nullptr;
    const ReplyPtr<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, geometryAsked, &geometryError), &std::free);
    const ReplyPtr<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, attributesAsked, &attributesError), &std::free);
    std::free(geometryError);
    std::free(attributesError);
    if (!geometry || !attributes || !storesRgb32(connection, geometry->depth, attributes->visual))
        return {};
    const xcb_gcontext_t context = xcb_generate_id(connection);
    const uint32_t noExposures = 0;
    xcb_create_gc(connection, context, xWindow, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    // The ports may scale their pictures into blocks the server reads.
    CRendalaSharedPixels::enable();
    return std::unique_ptr<CRendalaXWindowPainter>(new CRendalaXWindowPainter(xWindow, context, geometry->depth));
}

CRendalaXWindowPainter::CRendalaXWindowPainter(uint32_t window, uint32_t context, uint8_t depth)
    : m_window(window)
    , m_context(context)
    , m_depth(depth)
{
}

// The server detaches the block after the puts before it, so nothing waits
// here. After the application, no connection is left to tell.
CRendalaXWindowPainter::~CRendalaXWindowPainter()
{
    if (!m_inFlight.isNull()) {
        waitUntilServerHasRead();
        releaseInFlight();
    }
    releaseSharedBlock();
    if (xcb_connection_t *connection = qtConnection()) {
        if (m_lastPut != 0)
            xcb_discard_reply(connection, m_lastPut);
        xcb_free_gc(connection, m_context);
    }
}

bool CRendalaXWindowPainter::put(const QImage &picture)
{
    xcb_connection_t *connection = qtConnection();
    if (!connection || m_sharingFailed || picture.isNull() || picture.format() != QImage::Format_RGB32
        || picture.bytesPerLine() != qsizetype(picture.width()) * 4
        || picture.width() > std::numeric_limits<uint16_t>::max()
        || picture.height() > std::numeric_limits<uint16_t>::max())
        return false;
    waitUntilServerHasRead();
    releaseInFlight();
    if (lastPutRefused(connection))
        return false;
    // A picture the port scaled into a shared block is put from there, and
    // held until the server has read it: the port writes into an image only
    // once nobody else holds it. Any other is copied into this window's block.
    uint32_t segment = CRendalaSharedPixels::segmentOf(connection, picture.constBits());
    if (segment != 0) {
        m_inFlight = picture;
    } else {
        if (!ensureSharedBlock(picture.sizeInBytes()))
            return false;
        std::memcpy(m_pixels, picture.constBits(), size_t(m_bytes));
        segment = m_segment;
    }
    const auto width = uint16_t(picture.width());
    const auto height = uint16_t(picture.height());
    m_lastPut = xcb_shm_put_image_checked(connection, m_window, m_context, width, height, 0, 0, width, height, 0, 0,
                                          m_depth, XCB_IMAGE_FORMAT_Z_PIXMAP, 0, segment, 0)
                    .sequence;
    m_putTick = s_ticks.current;
    s_ticks.putInCurrent = true;
    return true;
}

// The server has read the picture put last (waitUntilServerHasRead): the
// port may write into its image again. That the server's reads came first
// is stated as the GUI thread's own reads are (CRendalaWindowBinder::readDone).
void CRendalaXWindowPainter::releaseInFlight()
{
    if (m_inFlight.isNull())
        return;
    ThreadOrder::publish(m_inFlight.constBits());
    m_inFlight = QImage();
}

// A window destroyed behind Qt's back (the X server takes a window's
// children with it) refuses the puts into it, and a picture put there would
// never show. The server has read the last put once the fence behind it has
// answered, so its error, if any, is in: the check waits for nothing.
bool CRendalaXWindowPainter::lastPutRefused(xcb_connection_t *connection)
{
    if (m_windowGone)
        return true;
    if (m_lastPut == 0)
        return false;
    xcb_generic_error_t *error = xcb_request_check(connection, xcb_void_cookie_t {m_lastPut});
    m_lastPut = 0;
    if (!error)
        return false;
    std::free(error);
    m_windowGone = true;
    return true;
}

// Usually the fence's answer is in already: the window's last picture went a
// tick or more ago. A put of this very tick is sent with its fence first.
void CRendalaXWindowPainter::waitUntilServerHasRead() const
{
    if (m_putTick <= s_ticks.readTick)
        return;
    if (m_putTick >= s_ticks.current)
        flush();
    xcb_connection_t *connection = qtConnection();
    if (!connection || !s_ticks.fencePending)
        return;
    std::free(xcb_get_input_focus_reply(connection, s_ticks.fence, nullptr));
    s_ticks.fencePending = false;
    s_ticks.readTick = s_ticks.fenceTick;
}

// A block the size of the window's pictures, attached by the server
// read-only and marked for removal at once, so that it goes with the last of
// the two that detach it (also when this process ends).
bool CRendalaXWindowPainter::ensureSharedBlock(qsizetype bytes)
{
    if (m_pixels && m_bytes == bytes)
        return true;
    releaseSharedBlock();
    xcb_connection_t *connection = qtConnection();
    const int id = shmget(IPC_PRIVATE, size_t(bytes), IPC_CREAT | 0600);
    void *pixels = id >= 0 ? shmat(id, nullptr, 0) : reinterpret_cast<void *>(-1);
    if (pixels == reinterpret_cast<void *>(-1)) {
        if (id >= 0)
            shmctl(id, IPC_RMID, nullptr);
        m_sharingFailed = true;
        return false;
    }
    const xcb_shm_seg_t segment = xcb_generate_id(connection);
    xcb_generic_error_t *error =
        xcb_request_check(connection, xcb_shm_attach_checked(connection, segment, uint32_t(id), 1));
    shmctl(id, IPC_RMID, nullptr);
    if (error) {
        std::free(error);
        shmdt(pixels);
        m_sharingFailed = true; // a server on another machine
        return false;
    }
    m_segment = segment;
    m_pixels = static_cast<uint8_t *>(pixels);
    m_bytes = bytes;
    return true;
}

void CRendalaXWindowPainter::releaseSharedBlock()
{
    if (!m_pixels)
        return;
    if (xcb_connection_t *connection = qtConnection())
        xcb_shm_detach(connection, m_segment);
    shmdt(m_pixels);
    m_pixels = nullptr;
    m_segment = 0;
    m_bytes = 0;
}

// One fence covers every put before it: an older one still unanswered is
// dropped for it.
void CRendalaXWindowPainter::flush()
{
    xcb_connection_t *connection = qtConnection();
    if (!connection)
        return;
    if (s_ticks.putInCurrent) {
        if (s_ticks.fencePending)
            xcb_discard_reply(connection, s_ticks.fence.sequence);
        s_ticks.fence = xcb_get_input_focus(connection);
        s_ticks.fencePending = true;
        s_ticks.fenceTick = s_ticks.current;
        ++s_ticks.current;
        s_ticks.putInCurrent = false;
    }
    CRendalaSharedPixels::detachReleased(connection);
    xcb_flush(connection);
}

} // namespace rendala
