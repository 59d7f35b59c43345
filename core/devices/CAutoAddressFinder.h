#pragma once

#include "TavrinTypes.h"

#include <atomic>

namespace tavrin {

// Proposes an address for a device in this computer's subnet: the first
// address above this computer's own (last number up to 254) that does not
// answer a ping within a second, with this computer's mask, the gateway
// ending in 1 and this computer's hardware address.
class CAutoAddressFinder
{
public:
    static constexpr int ProbeTimeoutMs = 1000;
    static constexpr int LastHost = 254;

    // 1 a free address was found; 0 none (the entry then holds this
    // computer's address plus 1 in the last number); -1 no usable interface.
    static int propose(Tavrin_LanDeviceInfo *entry, const std::atomic<bool> &stopping);
};

} // namespace tavrin
