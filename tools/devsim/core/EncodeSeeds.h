#pragma once

#include "CConfigStore.h"

#include <string>

namespace devsim {

// The encode record (ENCODE_CONFIG_INFO) a simulated device starts with: the
// streams it really sends, what its encoder offers and its encode power.
void seedEncodeRecord(const CConfigStore::Seed &seed, std::string *bytes);

} // namespace devsim
