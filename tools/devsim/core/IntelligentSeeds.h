#pragma once

#include "CConfigStore.h"

#include <string>

// What a simulated recorder holds for the intelligent analysis pages: the
// abilities that offer them, the heads of their alarm records (what the
// device supports, its channel and alarm-output counts) with delays a page
// can send back, a face area, a plate prefix, area and widths, and one
// filled parking-lot entry.
namespace devsim::IntelligentSeeds {

// Adds to a record or device command made with zeros.
void seed(CConfigStore::Route route, int number, const CConfigStore::Seed &seed, std::string *bytes);

// The parking-lot record of device command 328 holds every channel's entry:
// the device keeps one, whatever channel a read or write names.
int storedChannel(CConfigStore::Route route, const std::string &key, int channel);

} // namespace devsim::IntelligentSeeds
