#pragma once

#include <cstdint>

namespace devsim {

// A device keeps its records and its log by the days of its own clock, the
// machine's local time: the start of the local day daysBack days before t
// (seconds since the epoch), with daylight-saving days as long as they are.
int64_t localMidnight(int64_t t, int daysBack);

} // namespace devsim
