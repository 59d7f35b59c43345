#pragma once

#include "Hexalon.h"
#include "SimMessage.h"

#include <string>
#include <vector>

namespace hexalon {

// LAN search and address change by datagrams to the configured loopback
// targets; answers are collected until the time-out.
class CLanSearch
{
public:
    explicit CLanSearch(std::string targets);

    // Devices found, one per MAC address.
    std::vector<HexalonLanDevice> search(int timeoutMs, bool ipv6);
    // The first answer's status (0 success), or an error code.
    int modifyAddress(const HexalonModifyIp &request, int timeoutMs);

private:
    std::vector<simwire::Message> exchange(const simwire::Message &request, int timeoutMs, bool firstOnly);

    std::string m_targets;
};

} // namespace hexalon
