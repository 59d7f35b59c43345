#pragma once

#include "SeedFields.h"

#include <string>

// The alarm linkage block that the alarm and analysis records embed: the
// seeded devices record for 30 s after an alarm, hold their alarm outputs as
// long, and report an alarm again after 5 s.
namespace devsim::LinkageSeed {

constexpr size_t RecordDelay = 128;
constexpr size_t Interval = 644;
constexpr size_t AlarmOutDelay = 648;
constexpr int SeededDelay = 30;
constexpr int SeededInterval = 5;

inline void putTimes(std::string *bytes, size_t linkage)
{
    SeedFields::putInt(bytes, linkage + RecordDelay, SeededDelay);
    SeedFields::putInt(bytes, linkage + AlarmOutDelay, SeededDelay);
    SeedFields::putInt(bytes, linkage + Interval, SeededInterval);
}

} // namespace devsim::LinkageSeed
