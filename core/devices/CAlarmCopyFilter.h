#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>

#include <chrono>

namespace tavrin {

// Every login a connector makes listens for alarms, and live windows of the
// upper ranges open logins of their own: a device then sends each alarm once
// per login. The first copy is posted, whichever login it came on (the main
// login may be reconnecting); the same alarm from another login of the device
// within CopyWindow is that copy again. A repeat on the same login is the
// device's own and is posted.
//
// Alarms are remembered by device, type and channel, so a check compares a
// new alarm only with the recent ones of its own key, and a key keeps at
// most MaxPerKey of them: a device that floods alarms costs each check the
// same, however many it sends.
class CAlarmCopyFilter
{
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    static constexpr std::chrono::seconds CopyWindow{5};
    // Far more than the copies one alarm has (one per login of the device).
    static constexpr int MaxPerKey = 32;

    struct Alarm
    {
        int deviceId = 0;
        long login = 0;
        int type = 0;
        int record[3] = {}; // channel, the device's event number, state
        QDateTime when;
    };

    // True when alarm is a copy of one posted lately from another login;
    // otherwise it is remembered as posted at now.
    bool isCopy(const Alarm &alarm, TimePoint now);

    // Remembered alarms the last check compared the new one with.
    int lastComparisons() const { return m_lastComparisons; }
    int rememberedCount() const;

private:
    struct Key
    {
        int deviceId;
        int type;
        int channel;
        bool operator==(const Key &other) const = default;
    };
    struct Posted
    {
        Alarm alarm;
        TimePoint at;
    };
    friend size_t qHash(const Key &key, size_t seed) { return qHashMulti(seed, key.deviceId, key.type, key.channel); }

    // Forgets the keys whose alarms are all older than the window, once per window.
    void sweep(TimePoint now);

    QHash<Key, QList<Posted>> m_recent;
    TimePoint m_lastSweep{};
    int m_lastComparisons = 0;
};

} // namespace tavrin
