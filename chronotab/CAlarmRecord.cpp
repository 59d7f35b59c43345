#include "CAlarmRecord.h"

#include "CGlobalLogic.h"

#include <QTimerEvent>

namespace {

constexpr int kTickMs = 1000;

CAlarmRecord::RecordCall &startCall()
{
    static CAlarmRecord::RecordCall call;
    return call;
}

CAlarmRecord::RecordCall &stopCall()
{
    static CAlarmRecord::RecordCall call;
    return call;
}

} // namespace

void CAlarmRecord::setRecordCalls(RecordCall start, RecordCall stop)
{
    startCall() = std::move(start);
    stopCall() = std::move(stop);
}

CAlarmRecord::CAlarmRecord(long device, int channel, int alarmType, int duration)
    : m_device(device), m_channel(channel), m_duration(duration), m_alarmType(alarmType)
{
}

void CAlarmRecord::start()
{
    if (m_timerId >= 0)
        return;
    m_ticks = 0;
    if (startCall())
        startCall()(m_device, m_channel, m_alarmType);
    else
        CGlobalLogic::Instance()->startAlarmRecord(int(m_device), m_channel, m_alarmType);
    m_timerId = startTimer(kTickMs);
}

// The stop comes on the tick after the duration's last: with 15 seconds,
// on the 16th.
void CAlarmRecord::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timerId)
        return;
    const int count = m_ticks++;
    if (count < m_duration)
        return;
    if (stopCall())
        stopCall()(m_device, m_channel, m_alarmType);
    else
        CGlobalLogic::Instance()->stopAlarmRecord(int(m_device), m_channel, m_alarmType);
    killTimer(m_timerId);
    m_timerId = -1;
}
