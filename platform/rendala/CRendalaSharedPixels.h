#pragma once

#include <QImage>
#include <QSize>
#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <vector>

struct xcb_connection_t;

namespace rendala {

// Picture images whose pixels lie in blocks of memory shared with the X
// server (System V shared memory, MIT-SHM), so that a window's painter puts
// the picture the port scaled without copying it first: the port scales
// straight into the block the server reads.
//
// The images are made on the decode threads, once the first window painter
// has found a server that shares memory with this process; the GUI thread
// attaches a block to the server the first time it puts from it. An image
// let go on any thread leaves its block; the server's attachment is undone
// by the GUI thread at its next flush, after every put from the block.
class CRendalaSharedPixels
{
public:
    // Any thread: an image of that size on a block of its own, or a null
    // image while no painter has found a sharing server (or blocks cannot
    // be made).
    static QImage image(QSize size);

    // GUI thread. Sharing is on once a painter found the server able to
    // share memory.
    static void enable();
    // The server's name for the block the pixels start, attached on first
    // use; 0 for pixels not in a block (or when the server refuses it, which
    // turns sharing off: a server on another machine).
    static uint32_t segmentOf(xcb_connection_t *connection, const uchar *pixels);
    // Undoes the server's attachments of the blocks let go since the last call.
    static void detachReleased(xcb_connection_t *connection);

private:
    struct Block
    {
        int id = -1;          // the system's name for the block
        uint32_t segment = 0; // the server's, once attached
    };

    static CRendalaSharedPixels &instance();
    static void release(void *pixels);
    static void *attachFresh(int id, size_t bytes);

    std::mutex m_mutex;
    bool m_enabled = false;
    std::unordered_map<const uchar *, Block> m_blocks;
    std::vector<uint32_t> m_released; // segments the server still has attached
};

} // namespace rendala
