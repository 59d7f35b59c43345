#pragma once

#include "CConfigStore.h"

#include <string>

// What a simulated plate-recognition camera adds to its plate record
// (command 72): the plate line across the recognition area, the plate types
// it reads and the vehicle colours, sizes and brands it reports. The prefix,
// the area and the plate widths come with every device's plate record.
namespace devsim::PlateCameraSeeds {

// Adds to a record made with zeros; other records and devices stay as they are.
void seed(CConfigStore::Route route, int number, const CConfigStore::Seed &seed, std::string *bytes);

} // namespace devsim::PlateCameraSeeds
