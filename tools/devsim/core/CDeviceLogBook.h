#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace devsim {

struct LogEntry
{
    int type = 1;      // HexalonLogType
    int subType = 0;
    int64_t time = 0;
    int channel = -1;
    std::string user;
    std::string detail;
};

// The device's own log: a few entries per recorded day, then what happens
// while the simulator runs (logins, alarms, reboots, saves).
class CDeviceLogBook
{
public:
    CDeviceLogBook(int days, int64_t now);

    void add(int type, int subType, int64_t time, int channel, const std::string &user, const std::string &detail);
    // Entries of the type (0 all) in [begin, end], oldest first, at most max.
    std::vector<LogEntry> query(int type, int64_t begin, int64_t end, int max) const;
    void clear();

private:
    mutable std::mutex m_lock;
    std::vector<LogEntry> m_entries;
};

} // namespace devsim
