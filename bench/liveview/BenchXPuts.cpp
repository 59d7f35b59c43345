#include "BenchXPuts.h"

#include <QHash>
#include <cstring>
#include <dlfcn.h>
#include <xcb/shm.h>

namespace {

QSet<WId> s_watched;
long s_counted = 0;

using ShmPutImage = xcb_void_cookie_t (*)(xcb_connection_t *, xcb_drawable_t, xcb_gcontext_t, uint16_t, uint16_t,
                                          uint16_t, uint16_t, uint16_t, uint16_t, int16_t, int16_t, uint8_t, uint8_t,
                                          uint8_t, xcb_shm_seg_t, uint32_t);

// Qt's backing store puts its pictures the same way: only the core
// library's puts are the player's.
bool calledFromCoreLibrary(const void *caller)
{
    Dl_info info;
    return dladdr(caller, &info) && info.dli_fname && std::strstr(info.dli_fname, "libTavrinClient");
}

// The verdict for each caller is looked up once: dladdr() for every put is
// this benchmark's own cost, not the page's.
bool calledFromCoreLibraryCached(const void *caller)
{
    static QHash<const void *, bool> verdicts;
    const auto known = verdicts.constFind(caller);
    if (known != verdicts.constEnd())
        return *known;
    return verdicts[caller] = calledFromCoreLibrary(caller);
}

void countPut(xcb_drawable_t drawable, const void *caller)
{
    if (s_watched.contains(WId(drawable)) && calledFromCoreLibraryCached(caller))
        ++s_counted;
}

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

extern "C" xcb_void_cookie_t xcb_shm_put_image(xcb_connection_t *c, xcb_drawable_t drawable, xcb_gcontext_t gc,
                                               uint16_t totalWidth, uint16_t totalHeight, uint16_t srcX,
                                               uint16_t srcY, uint16_t srcWidth, uint16_t srcHeight, int16_t dstX,
                                               int16_t dstY, uint8_t depth, uint8_t format, uint8_t sendEvent,
                                               xcb_shm_seg_t segment, uint32_t offset)
{
    static const auto libxcbShmPutImage = reinterpret_cast<ShmPutImage>(dlsym(RTLD_NEXT, "xcb_shm_put_image"));
    countPut(drawable, __builtin_return_address(0));
    return libxcbShmPutImage(c, drawable, gc, totalWidth, totalHeight, srcX, srcY, srcWidth, srcHeight, dstX, dstY,
                             depth, format, sendEvent, segment, offset);
}

// The player asks for the put's error, to know when the X server has taken it.
extern "C" xcb_void_cookie_t xcb_shm_put_image_checked(xcb_connection_t *c, xcb_drawable_t drawable, xcb_gcontext_t gc,
                                                       uint16_t totalWidth, uint16_t totalHeight, uint16_t srcX,
                                                       uint16_t srcY, uint16_t srcWidth, uint16_t srcHeight,
                                                       int16_t dstX, int16_t dstY, uint8_t depth, uint8_t format,
                                                       uint8_t sendEvent, xcb_shm_seg_t segment, uint32_t offset)
{
    static const auto libxcbShmPutImageChecked =
        reinterpret_cast<ShmPutImage>(dlsym(RTLD_NEXT, "xcb_shm_put_image_checked"));
    countPut(drawable, __builtin_return_address(0));
    return libxcbShmPutImageChecked(c, drawable, gc, totalWidth, totalHeight, srcX, srcY, srcWidth, srcHeight, dstX,
                                    dstY, depth, format, sendEvent, segment, offset);
}
