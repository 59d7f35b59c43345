#pragma once

#include "CVideoLoop.h"

#include <memory>
#include <string>

namespace devsim {

// What sets one vendor family's devices apart on the wire: how live
// streams are packed and which operations they answer. The maker family is
// this base; other families live in their own classes.
class CSimFamily
{
public:
    virtual ~CSimFamily() = default;

    // The family named in a device's settings (maker for an unknown name).
    static std::unique_ptr<CSimFamily> create(const std::string &family);

    // Bytes a live stream starts with, before its first frame (none here).
    virtual std::string streamHead() const { return {}; }
    // Frame index of an endless live stream as the family sends it.
    virtual std::string liveFrame(const CVideoLoop &loop, int64_t index, int64_t epochSeconds) const
    {
        return loop.framed(index, epochSeconds);
    }
    // Whether the family's devices answer an operation (control request or
    // connection kind); others are refused as not supported.
    virtual bool serves(const std::string &) const { return true; }
};

} // namespace devsim
