#pragma once

#include "CConfigStore.h"

#include <string>
#include <vector>

// What a device lays over its video before anything was saved, and the
// names its channels answer with: one overlay record for the whole device.
namespace devsim::OverlaySeeds {

// OUTPUT_MODE_CONFIG_INFO: the channel counts, the names "CH01" ... as names
// and titles, title and time shown at the top of the picture, the device's
// marks and resolutions, and its general record. Other records stay as
// they are.
void seed(int record, const CConfigStore::Seed &seed, std::string *bytes);

// The overlay and the general record belong to the device, not to a
// channel: every channel reads and saves the one record.
int storedChannel(CConfigStore::Route route, const std::string &key, int channel);

// The names of the first `channels` channels as an overlay record holds
// them; an empty entry answers with its default name.
std::vector<std::string> channelNames(const std::string &overlayRecord, int channels);
std::string defaultName(int channel);

} // namespace devsim::OverlaySeeds
