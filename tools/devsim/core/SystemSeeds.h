#pragma once

#include "CConfigStore.h"

#include <string>

namespace devsim {

// What a device reports in its general and system records before anything
// was saved: the serial port's functions, the PTZ protocols, the languages,
// video standards and clock of the general settings, the camera's offers
// and manual shutter times, and the version record's counts, build time and
// NAT state. Other records are left as they are.
void seedSystemRecord(int record, const CConfigStore::Seed &seed, std::string *bytes);

} // namespace devsim
