#pragma once

#include "CAlarmCopyFilter.h"
#include "CProcessBase.h"
#include "ISocketInterFace.h"

#include <QDateTime>
#include <QHash>
#include <QQueue>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace tavrin {

// The device-login module: logs devices in and out, keeps them logged in
// (relogin passes with a reachability check before each attempt), reports
// every change of a device's login state as event 1 and turns the
// connectors' alarms into events 2 for the host side.
class CLoginDeviceMdl : public CProcessBase, public ISocketEventSink
{
public:
    static constexpr int CodeLogin = 202;
    static constexpr int CodeLogout = 203;
    static constexpr int CodeCloseAndLogout = 204;
    static constexpr int CodeBlockingLogin = 205;
    static constexpr int EventStateChanged = 1;
    static constexpr int EventAlarm = 2;
    static constexpr int EventUnknownLoginLost = 35;
    static constexpr int ReloginPassMs = 100;
    static constexpr int FirstRetryMs = 5000;
    static constexpr int LongestRetryMs = 60000;
    // Parameter 9 of event 1 when a relogin (no request 202) brought the device back.
    static constexpr int ReasonRelogin = 1;
    // Alarms waiting for the alarm worker; a device that sends more while
    // the worker is behind loses the newest (counted and logged).
    static constexpr int MaxQueuedAlarms = 1024;

    explicit CLoginDeviceMdl(IMessageRouter *router);
    ~CLoginDeviceMdl() override;

    void onDisconnect(ISocketInterFace *connector, long login) override;
    void onAlarm(ISocketInterFace *connector, long login, int alarmType, const int record[3],
                 const QDateTime &when) override;
    void onStreamRefused(ISocketInterFace *connector, long login, long stream, int resultCode) override;

    // Logs every logged-in device out (shut-down).
    void logoutAll();

    // Alarms waiting now, and those dropped so far because the queue was full.
    int queuedAlarms() const;
    int droppedAlarms() const;

protected:
    int onRequest(const ModuleMessage &message) override;
    void onEvent(const ModuleMessage &message) override;
    void onIdle() override;
    int idleWaitMs() const override;

private:
    struct Retry
    {
        int64_t dueMs = 0;
        int delayMs = FirstRetryMs;
    };
    struct Alarm
    {
        ISocketInterFace *connector = nullptr;
        long login = 0;
        int type = 0;
        int record[3] = {};
        QDateTime when;
    };

    int login(int deviceId, bool relogin);
    void storeCapabilities(int deviceId, const Tavrin_DeviceInfo &before, const Tavrin_DeviceInfo &learnt);
    int logout(int deviceId);
    void handleLoss(ISocketInterFace *connector, long login);
    static void updateRecord(int deviceId, const std::function<void(Tavrin_DeviceInfo &)> &change);
    void setState(int deviceId, int state, int reason, int extra = 0);
    void scheduleRetry(int deviceId);
    void reloginPass();
    // The device that holds login on connector; 0 when none does.
    int deviceOfLogin(ISocketInterFace *connector, long login) const;
    bool isCopyFromAnotherLogin(int deviceId, const Alarm &alarm);
    void alarmWorker();
    // Writes how many alarms the full queue turned away since the last time.
    void logDroppedAlarms();
    void postAlarm(const Alarm &alarm);
    // The device of the alarm's login, once no login of it is going on: an
    // alarm a device sends as soon as its login listens may come before the
    // login's handle is stored and before the device is online.
    int deviceOfSettledLogin(const Alarm &alarm);
    void postToHost(const ClientMessage &event);

    static constexpr int CodeConnectorLost = 249; // private: a connector reported a lost login

    QHash<int, Retry> m_retries;        // module thread only
    int64_t m_lastPassMs = 0;
    // Standard library waits: ThreadSanitizer follows them, not Qt's.
    mutable std::mutex m_alarmMutex;
    QQueue<Alarm> m_alarms;
    int m_droppedAlarms = 0;          // all told
    int m_droppedSinceLogged = 0;
    CAlarmCopyFilter m_copyFilter; // touched by the alarm worker only
    std::condition_variable m_alarmQueued;
    std::atomic<bool> m_alarmStop{false};
    // Held by a login from its connector call until its state is posted;
    // the device it logs in, 0 when none.
    std::mutex m_loginMutex;
    std::atomic<int> m_loggingIn{0};
    std::thread m_alarmThread;
};

} // namespace tavrin
