#pragma once

#include "CSimFamily.h"

namespace devsim {

// Hikvision devices: a live stream is the 40-byte stream header followed by
// Annex-B access units; they log in, stream, make key frames, search
// records and reboot.
class CHikFamily : public CSimFamily
{
public:
    static constexpr size_t StreamHeadSize = 40;

    std::string streamHead() const override;
    std::string liveFrame(const CVideoLoop &loop, int64_t index, int64_t epochSeconds) const override;
    bool serves(const std::string &op) const override;
};

} // namespace devsim
