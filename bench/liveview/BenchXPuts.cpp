#include "BenchXPuts.h"

#include <dlfcn.h>
#include <xcb/xcb.h>

namespace {

QSet<WId> s_watched;
long s_counted = 0;

using PutImage = xcb_void_cookie_t (*)(xcb_connection_t *, uint8_t, xcb_drawable_t, xcb_gcontext_t, uint16_t,
                                       uint16_t, int16_t, int16_t, uint8_t, uint8_t, uint32_t, const uint8_t *);

} // namespace

void BenchXPuts::watch(const QSet<WId> &windows)
{
    s_watched = windows;
    s_counted = 0;
}

long BenchXPuts::counted()
{
    return s_counted;
}

// A large picture goes in bands of rows: its first band counts it.
extern "C" xcb_void_cookie_t xcb_put_image(xcb_connection_t *c, uint8_t format, xcb_drawable_t drawable,
                                           xcb_gcontext_t gc, uint16_t width, uint16_t height, int16_t dstX,
                                           int16_t dstY, uint8_t leftPad, uint8_t depth, uint32_t length,
                                           const uint8_t *data)
{
    static const auto libxcbPutImage = reinterpret_cast<PutImage>(dlsym(RTLD_NEXT, "xcb_put_image"));
    if (dstY == 0 && s_watched.contains(WId(drawable)))
        ++s_counted;
    return libxcbPutImage(c, format, drawable, gc, width, height, dstX, dstY, leftPad, depth, length, data);
}
