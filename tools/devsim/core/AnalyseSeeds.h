#pragma once

#include "CConfigStore.h"

#include <string>

// What a simulated device holds for the video analysis page: every channel
// offers the perimeter, goods-care (at the highest level) and diagnosis
// algorithms, the device offers the dome algorithm, and the record carries
// a perimeter cordon, a dome rule with a short cruise line and one shelter
// area per channel, a diagnosis rule and linkage delays a page can send back.
namespace devsim::AnalyseSeeds {

// Adds to a record made with zeros.
void seed(CConfigStore::Route route, int number, const CConfigStore::Seed &seed, std::string *bytes);

} // namespace devsim::AnalyseSeeds
