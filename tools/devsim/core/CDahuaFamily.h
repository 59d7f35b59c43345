#pragma once

#include "CSimFamily.h"

namespace devsim {

// Dahua devices: live streams are plain Annex-B access units; recordings
// keep the devices' own framing. They answer everything but the maker's
// configuration channel, logs, talk and upgrade.
class CDahuaFamily : public CSimFamily
{
public:
    std::string liveFrame(const CVideoLoop &loop, int64_t index, int64_t epochSeconds) const override;
    bool serves(const std::string &op) const override;
};

} // namespace devsim
