#include "CAlarmCopyFilter.h"

#include <algorithm>

namespace tavrin {

namespace {

bool sameAlarm(const CAlarmCopyFilter::Alarm &a, const CAlarmCopyFilter::Alarm &b)
{
    return a.when == b.when && std::equal(a.record, a.record + 3, b.record);
}

} // namespace

bool CAlarmCopyFilter::isCopy(const Alarm &alarm, TimePoint now)
{
    sweep(now);
    QList<Posted> &recent = m_recent[Key{alarm.deviceId, alarm.type, alarm.record[0]}];
    recent.removeIf([&](const Posted &p) { return now - p.at > CopyWindow; });
    m_lastComparisons = int(recent.size());
    for (const Posted &p : std::as_const(recent))
        if (p.alarm.login != alarm.login && sameAlarm(p.alarm, alarm))
            return true;
    if (recent.size() >= MaxPerKey)
        recent.removeFirst();
    recent.append({alarm, now});
    return false;
}

int CAlarmCopyFilter::rememberedCount() const
{
    int count = 0;
    for (const QList<Posted> &recent : m_recent)
        count += int(recent.size());
    return count;
}

void CAlarmCopyFilter::sweep(TimePoint now)
{
    if (now - m_lastSweep < CopyWindow)
        return;
    m_lastSweep = now;
    m_recent.removeIf([&](QHash<Key, QList<Posted>>::iterator entry) {
        const QList<Posted> &recent = entry.value();
        return recent.isEmpty() || now - recent.last().at > CopyWindow;
    });
}

} // namespace tavrin
