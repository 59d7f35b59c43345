#pragma once

#include <QObject>

// The alarm recording of one device channel and its hold timer: started
// through the gateway, stopped after the hold seconds. Its window number is
// fixed for its life; the handler hands an idle record on to other channels.
class CAlarmRecord : public QObject
{
    Q_OBJECT
public:
    CAlarmRecord(long deviceId, int channel, int alarmType, int holdSeconds, int window);
    // Sends the stop request of a recording still running.
    ~CAlarmRecord() override;

    // Prepares an idle record for a new recording; the window stays.
    void reset(long deviceId, int channel, int alarmType, int holdSeconds);
    // Starts the recording unless one runs: a new alarm neither restarts
    // nor lengthens it.
    void start();
    int timerId() const { return m_timerId; }
    bool isRunning() const { return m_timerId != -1; }

    long deviceId() const { return m_deviceId; }
    int channel() const { return m_channel; }
    int alarmType() const { return m_alarmType; }
    int holdSeconds() const { return m_holdSeconds; }
    int window() const { return m_window; }

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    void stop();

    long m_deviceId;
    int m_channel;
    int m_timerId = -1;
    int m_holdSeconds;
    int m_elapsedTicks = 0;
    int m_alarmType;
    int m_window;
};
