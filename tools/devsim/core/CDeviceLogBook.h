#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace devsim {

struct LogEntry
{
    int type = 1;      // HexalonLogType
    int subType = 0;   // the kind within the type; alarms: event * 15 + alarm kind
    int64_t time = 0;
    int channel = -1;
    std::string user;
    std::string detail;
};

// The device's own log, as the maker's devices keep it: a type, a sub-kind
// code and a short detail (a configuration key, a channel number, a word).
// Each recorded day is seeded with a few entries, or with perDay entries
// spread evenly over the day; then comes what happens while the simulator
// runs (logins, alarms, reboots, saves).
class CDeviceLogBook
{
public:
    // An alarm entry's sub-kind packs the event (start, stop) and the kind.
    static constexpr int AlarmKinds = 15;

    CDeviceLogBook(int days, int64_t now, int perDay = 0, int channels = 4);

    void add(int type, int subType, int64_t time, int channel, const std::string &user, const std::string &detail);
    // An alarm event of the channel with the state the device sends for it.
    void addAlarm(int event, int state, int64_t time, int channel);
    // Entries of the type (0 all) in [begin, end], oldest first, at most max.
    std::vector<LogEntry> query(int type, int64_t begin, int64_t end, int max) const;
    void clear();

private:
    void seedFewADay(int64_t dayStart, int64_t now);
    void seedSpread(int64_t dayStart, int64_t now, int perDay, int channels);

    mutable std::mutex m_lock;
    std::vector<LogEntry> m_entries;
};

} // namespace devsim
