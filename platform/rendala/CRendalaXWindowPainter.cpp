#include "CRendalaXWindowPainter.h"

#include <QGuiApplication>
#include <cstdlib>
#include <limits>

#include <xcb/xcb.h>

namespace rendala {

namespace {

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

// A PutImage request's head, with the extra length word of a big request.
constexpr uint64_t PutImageHeadBytes = 28;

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

} // namespace

std::unique_ptr<CRendalaXWindowPainter> CRendalaXWindowPainter::create(uintptr_t window)
{
    xcb_connection_t *connection = qtConnection();
    if (!connection || window == 0 || window > std::numeric_limits<uint32_t>::max())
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
    return std::unique_ptr<CRendalaXWindowPainter>(new CRendalaXWindowPainter(xWindow, context, geometry->depth));
}

CRendalaXWindowPainter::CRendalaXWindowPainter(uint32_t window, uint32_t context, uint8_t depth)
    : m_window(window)
    , m_context(context)
    , m_depth(depth)
{
}

// After the application, no connection is left to free the context on.
CRendalaXWindowPainter::~CRendalaXWindowPainter()
{
    if (xcb_connection_t *connection = qtConnection())
        xcb_free_gc(connection, m_context);
}

// A picture larger than a request may be goes in bands of rows: a request
// past the server's limit would close the connection.
bool CRendalaXWindowPainter::put(const QImage &picture)
{
    xcb_connection_t *connection = qtConnection();
    const qsizetype rowBytes = picture.bytesPerLine();
    if (!connection || picture.format() != QImage::Format_RGB32 || picture.isNull()
        || rowBytes != qsizetype(picture.width()) * 4 || picture.width() > std::numeric_limits<uint16_t>::max()
        || picture.height() > std::numeric_limits<int16_t>::max())
        return false;
    const uint64_t maxBytes = uint64_t(xcb_get_maximum_request_length(connection)) * 4;
    if (maxBytes < PutImageHeadBytes + uint64_t(rowBytes))
        return false;
    const int bandRows = int(qMin<uint64_t>((maxBytes - PutImageHeadBytes) / uint64_t(rowBytes), picture.height()));
    for (int top = 0; top < picture.height(); top += bandRows) {
        const int rows = qMin(bandRows, picture.height() - top);
        xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_window, m_context, uint16_t(picture.width()),
                      uint16_t(rows), 0, int16_t(top), 0, m_depth, uint32_t(rows * rowBytes),
                      picture.constBits() + top * rowBytes);
    }
    return true;
}

void CRendalaXWindowPainter::flush()
{
    if (xcb_connection_t *connection = qtConnection())
        xcb_flush(connection);
}

} // namespace rendala
