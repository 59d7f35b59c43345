#include "CRendalaSharedPixels.h"

#include <cstdlib>

#include <sys/ipc.h>
#include <sys/mman.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

namespace rendala {

CRendalaSharedPixels &CRendalaSharedPixels::instance()
{
    // Never destroyed: images let go while the process ends still find it.
    static auto *pixels = new CRendalaSharedPixels;
    return *pixels;
}

void CRendalaSharedPixels::enable()
{
    CRendalaSharedPixels &self = instance();
    std::lock_guard lock(self.m_mutex);
    self.m_enabled = true;
}

// The block goes where an anonymous mapping made room for it. The kernel
// may give a block the addresses of memory freed just before (a thread's
// stack that ended); ThreadSanitizer does not see an attach, so it kept what
// it knew of the old memory and took the first picture's writes for races
// with the ended thread. A mapping it does see makes the range new to it.
void *CRendalaSharedPixels::attachFresh(int id, size_t bytes)
{
    void *room = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (room == MAP_FAILED)
        return nullptr;
    void *pixels = shmat(id, room, SHM_REMAP);
    if (pixels == reinterpret_cast<void *>(-1)) {
        munmap(room, bytes);
        return nullptr;
    }
    return pixels;
}

// The block is marked for removal at once: it goes with the last of this
// process and the server to detach it, also when this process ends. Linux
// lets the server attach a block so marked.
QImage CRendalaSharedPixels::image(QSize size)
{
    CRendalaSharedPixels &self = instance();
    {
        std::lock_guard lock(self.m_mutex);
        if (!self.m_enabled)
            return {};
    }
    const size_t bytes = size_t(qMax(0, size.width())) * size_t(qMax(0, size.height())) * 4;
    const int id = bytes > 0 ? shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600) : -1;
    if (id < 0)
        return {};
    void *pixels = attachFresh(id, bytes);
    shmctl(id, IPC_RMID, nullptr);
    if (!pixels)
        return {};
    {
        std::lock_guard lock(self.m_mutex);
        self.m_blocks[static_cast<const uchar *>(pixels)] = Block {id, 0};
    }
    QImage image(static_cast<uchar *>(pixels), size.width(), size.height(), qsizetype(size.width()) * 4,
                 QImage::Format_RGB32, &CRendalaSharedPixels::release, pixels);
    if (image.isNull()) // refused: the pixels were not taken
        release(pixels);
    return image;
}

// The last holder of the image let it go, on whichever thread.
void CRendalaSharedPixels::release(void *pixels)
{
    CRendalaSharedPixels &self = instance();
    {
        std::lock_guard lock(self.m_mutex);
        const auto found = self.m_blocks.find(static_cast<const uchar *>(pixels));
        if (found != self.m_blocks.end()) {
            if (found->second.segment != 0)
                self.m_released.push_back(found->second.segment);
            self.m_blocks.erase(found);
        }
    }
    shmdt(pixels);
}

uint32_t CRendalaSharedPixels::segmentOf(xcb_connection_t *connection, const uchar *pixels)
{
    CRendalaSharedPixels &self = instance();
    int id;
    {
        std::lock_guard lock(self.m_mutex);
        const auto found = self.m_blocks.find(pixels);
        if (!self.m_enabled || found == self.m_blocks.end())
            return 0;
        if (found->second.segment != 0)
            return found->second.segment;
        id = found->second.id;
    }
    // Only the GUI thread attaches, and the image is held by the caller: the
    // block stays while it is attached here.
    const xcb_shm_seg_t segment = xcb_generate_id(connection);
    xcb_generic_error_t *error =
        xcb_request_check(connection, xcb_shm_attach_checked(connection, segment, uint32_t(id), 1));
    std::lock_guard lock(self.m_mutex);
    if (error) {
        std::free(error);
        self.m_enabled = false;
        return 0;
    }
    self.m_blocks[pixels].segment = segment;
    return segment;
}

void CRendalaSharedPixels::detachReleased(xcb_connection_t *connection)
{
    CRendalaSharedPixels &self = instance();
    std::vector<uint32_t> released;
    {
        std::lock_guard lock(self.m_mutex);
        released.swap(self.m_released);
    }
    for (const uint32_t segment : released)
        xcb_shm_detach(connection, segment);
}

} // namespace rendala
