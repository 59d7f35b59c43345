#pragma once

#include <QObject>
#include <functional>

// Records one channel for a fixed number of seconds after an alarm: the
// start asks the library for an alarm recording, and a one-second timer
// stops it once the duration has passed. A start while it runs does
// nothing, so a repeated alarm neither restarts nor lengthens it.
class CAlarmRecord : public QObject
{
    Q_OBJECT

public:
    // The library calls a record makes (device, channel, alarm type); the
    // gateway's by default.
    using RecordCall = std::function<int(long, int, int)>;
    static void setRecordCalls(RecordCall start, RecordCall stop);

    CAlarmRecord(long device, int channel, int alarmType, int duration);

    void start();
    // -1 while no timer runs.
    int timerId() const { return m_timerId; }

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    long m_device;
    int m_channel;
    int m_timerId = -1;
    int m_duration;
    int m_ticks = 0;
    int m_alarmType;
};
