#pragma once

#include "CConfigStore.h"

#include <string>
#include <vector>

namespace devsim {

// A simulated device as another device's LAN search and channel states see it.
struct NeighbourDevice
{
    std::string name;
    std::string address;
    int port = 0;
    std::string mac;
    std::string serial;
    int kind = 0;     // 0 the maker's protocol, 1 ONVIF
    bool up = true;
    int width = 0, height = 0;
};

// The channel records of a recorder: its digital channels (each not listed
// as without source shows the recorder's own first channel), its
// remote-channel information, the channel modes of a hybrid recorder, and
// the answers computed from the other simulated devices: the LAN search in
// its local and extended form and the state of each digital channel.
namespace ChannelSeeds {

void seed(int route, int number, const CConfigStore::Seed &seed, std::string *bytes);
std::string localSearch(const std::vector<NeighbourDevice> &devices);
std::string extendedSearch(const std::vector<NeighbourDevice> &devices);
// Follows the digital-channel record: "NoConfig" for a channel without a
// source, "Connected" when its source is a simulated device that is up,
// "NoConnect" otherwise.
std::string channelStatus(const std::string &digitalRecord, const std::vector<NeighbourDevice> &devices);

} // namespace ChannelSeeds

} // namespace devsim
