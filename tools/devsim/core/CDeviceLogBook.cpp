#include "CDeviceLogBook.h"

#include "LocalDays.h"

#include <algorithm>
#include <iterator>

namespace devsim {

namespace {

constexpr int64_t Day = 86400;
// Device-log alarm kinds of the alarm events the devices send, which are the
// client's alarm types: 0 video loss, 1 alarm input, 2 motion, 3 video
// analysis, 4 camera masking, 5 disk full, 6 disk error, 7 blur (the log has
// no kind for it), 8 human, 9 face.
constexpr int AlarmInputEvent = 1;
constexpr int AlarmKindOfEvent[] = {4, 0, 3, 12, 5, 8, 7, -1, 13, 14};
constexpr int LastChannelKind = 5;

// An alarm input reports its start as 1; every other kind reports it as 0.
bool alarmStarts(int event, int state)
{
    return event == AlarmInputEvent ? state == 1 : state == 0;
}

int alarmSubType(int kind, bool start)
{
    return (start ? 0 : 1) * CDeviceLogBook::AlarmKinds + kind;
}

// What a busy recorder's log holds, in turn; channel -2 marks an alarm of
// the next channel, with the channel number as its detail.
const LogEntry DayTemplates[] = {
    {1, 6, 0, -1, "System", "Start up"},
    {6, 0, 0, -1, "admin", "Network"},
    {2, 0, 0, -1, "admin", "General"},
    {4, alarmSubType(3, true), 0, -2, "System", ""},
    {4, alarmSubType(3, false), 0, -2, "System", ""},
    {5, 1, 0, -1, "System", "Regular"},
    {2, 0, 0, -1, "admin", "Encode"},
    {6, 1, 0, -1, "admin", ""},
    {3, 3, 0, -1, "System", "Disk 1"},
    {2, 0, 0, -1, "admin", "BlindDetect"},
    {1, 4, 0, -1, "System", "ServerError"},
    {4, alarmSubType(5, true), 0, -2, "System", ""},
    {6, 0, 0, -1, "guest", "Network"},
    {7, 1, 0, -1, "guest", "Record"},
    {1, 1, 0, -1, "System", "TimeChanged"},
    {2, 0, 0, -1, "admin", "NetCommon"},
    {5, 0, 0, -1, "admin", "Manual"},
    {6, 6, 0, -1, "admin", "guest"},
};

} // namespace

CDeviceLogBook::CDeviceLogBook(int days, int64_t now, int perDay, int channels)
{
    // Days of the device's own clock, as its recordings are kept: a search
    // for a local day finds that day's entries from its first.
    for (int back = days; back >= 0; --back) {
        const int64_t day = localMidnight(now, back);
        if (perDay > 0)
            seedSpread(day, now, perDay, std::max(channels, 1));
        else
            seedFewADay(day, now);
    }
}

void CDeviceLogBook::seedFewADay(int64_t dayStart, int64_t now)
{
    for (int hour = 0; hour < 24 && dayStart + hour * 3600 < now; ++hour) {
        const int64_t t = dayStart + hour * 3600;
        if (hour == 0)
            m_entries.push_back({1, 6, t + 5, -1, "System", "Start up"});
        if (hour == 8)
            m_entries.push_back({2, 0, t + 120, -1, "admin", "General"});
        if (hour % 6 == 3) {
            const int channel = hour / 6;
            m_entries.push_back({4, alarmSubType(3, true), t + 1800, channel, "System", std::to_string(channel + 1)});
        }
        if (hour == 12)
            m_entries.push_back({6, 0, t + 60, -1, "admin", "Network"});
    }
}

void CDeviceLogBook::seedSpread(int64_t dayStart, int64_t now, int perDay, int channels)
{
    int nextChannel = 0;
    for (int i = 0; i < perDay; ++i) {
        const int64_t t = dayStart + int64_t(i) * Day / perDay;
        if (t >= now)
            return;
        LogEntry entry = DayTemplates[size_t(i) % std::size(DayTemplates)];
        entry.time = t;
        if (entry.channel == -2) {
            entry.channel = nextChannel;
            entry.detail = std::to_string(nextChannel + 1);
            nextChannel = (nextChannel + 1) % channels;
        }
        m_entries.push_back(entry);
    }
}

void CDeviceLogBook::add(int type, int subType, int64_t time, int channel, const std::string &user,
                         const std::string &detail)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_entries.push_back({type, subType, time, channel, user, detail});
}

void CDeviceLogBook::addAlarm(int event, int state, int64_t time, int channel)
{
    if (event < 0 || event >= int(std::size(AlarmKindOfEvent)) || AlarmKindOfEvent[event] < 0)
        return;
    const int kind = AlarmKindOfEvent[event];
    add(4, alarmSubType(kind, alarmStarts(event, state)), time, channel, "System",
        kind <= LastChannelKind ? std::to_string(channel + 1) : "");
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
