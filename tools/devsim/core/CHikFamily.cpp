#include "CHikFamily.h"

#include <set>

namespace devsim {

std::string CHikFamily::streamHead() const
{
    static const unsigned char head[StreamHeadSize] = {
        0x34, 0x48, 0x4B, 0x48, 0xFE, 0xB3, 0xD0, 0xD6, 0x08, 0x03, 0x04, 0x20, 0x00, 0x00, 0x00, 0x00,
        0x03, 0x10, 0x01, 0x10, 0x01, 0x10, 0x10, 0x00, 0x80, 0x3E, 0x00, 0x00, 0x60, 0x01, 0x20, 0x01,
        0x11, 0x10, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00};
    return std::string(reinterpret_cast<const char *>(head), sizeof head);
}

std::string CHikFamily::liveFrame(const CVideoLoop &loop, int64_t index, int64_t) const
{
    return loop.frame(index).data;
}

bool CHikFamily::serves(const std::string &op) const
{
    static const std::set<std::string> ops = {"login", "logout", "keepalive", "live", "keyframe", "find-files",
                                              "reboot"};
    return ops.count(op) != 0;
}

} // namespace devsim
