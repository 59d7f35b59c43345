#include "CDeviceLogBook.h"

#include <algorithm>

namespace devsim {

CDeviceLogBook::CDeviceLogBook(int days, int64_t now)
{
    const int64_t start = now - int64_t(days) * 86400;
    for (int64_t t = start - start % 86400; t < now; t += 3600) {
        const int hour = int((t / 3600) % 24);
        if (hour == 0)
            m_entries.push_back({1, 0, t + 5, -1, "System", "Start up"});
        if (hour == 8)
            m_entries.push_back({2, 1, t + 120, -1, "admin", "Save configuration"});
        if (hour % 6 == 3)
            m_entries.push_back({4, 1, t + 1800, int(hour / 6), "System", "Motion detect"});
        if (hour == 12)
            m_entries.push_back({6, 0, t + 60, -1, "admin", "Log in"});
    }
}

void CDeviceLogBook::add(int type, int subType, int64_t time, int channel, const std::string &user,
                         const std::string &detail)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_entries.push_back({type, subType, time, channel, user, detail});
}

std::vector<LogEntry> CDeviceLogBook::query(int type, int64_t begin, int64_t end, int max) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    std::vector<LogEntry> out;
    for (const LogEntry &e : m_entries) {
        if (int(out.size()) >= max)
            break;
        if ((type == 0 || e.type == type) && e.time >= begin && e.time <= end)
            out.push_back(e);
    }
    return out;
}

void CDeviceLogBook::clear()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_entries.clear();
}

} // namespace devsim
