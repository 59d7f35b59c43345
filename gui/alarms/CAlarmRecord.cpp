#include "CAlarmRecord.h"

#include "CGlobalLogic.h"

#include <QTimerEvent>

namespace {
constexpr int RecordClockTickMs = 1000;
}

CAlarmRecord::CAlarmRecord(long deviceId, int channel, int alarmType, int holdSeconds, int window)
    : m_deviceId(deviceId), m_channel(channel), m_holdSeconds(holdSeconds), m_alarmType(alarmType), m_window(window)
{
}

CAlarmRecord::~CAlarmRecord()
{
    // Left running, the library would go on writing the file with nobody to
    // end it.
    if (isRunning() && CGlobalLogic::exists())
        stop();
}

void CAlarmRecord::reset(long deviceId, int channel, int alarmType, int holdSeconds)
{
    m_deviceId = deviceId;
    m_channel = channel;
    m_alarmType = alarmType;
    m_holdSeconds = holdSeconds;
    m_timerId = -1;
    m_elapsedTicks = 0;
}

void CAlarmRecord::start()
{
    if (isRunning())
        return;
    m_elapsedTicks = 0;
    CGlobalLogic::Instance()->startDevAlarmRecord(int(m_deviceId), m_channel, m_alarmType, m_holdSeconds, m_window);
    m_timerId = startTimer(RecordClockTickMs);
}

void CAlarmRecord::timerEvent(QTimerEvent *event)
{
    if (!isRunning() || event->timerId() != m_timerId)
        return;
    // The stop goes out on tick hold + 1.
    if (m_elapsedTicks++ < m_holdSeconds)
        return;
    stop();
}

void CAlarmRecord::stop()
{
    CGlobalLogic::Instance()->stopDevAlarmRecord(int(m_deviceId), m_channel, m_alarmType, m_window);
    killTimer(m_timerId);
    m_timerId = -1;
}
