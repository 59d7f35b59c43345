#pragma once

#include "CThread.h"
#include "CStopFlag.h"
#include "HttpGet.h"

#include <QByteArray>
#include <QMap>
#include <QMutex>
#include <array>
#include <atomic>
#include <memory>

namespace tavrin {

class CMonitorHandle;
class CRealSession;

// What one alarm window shows for the alarm-link thread.
struct AlarmLinkWindowSlot
{
    int login = 0;          // the login the slot's video was asked on
    int channel = 0;        // 1-based, 0 none
    QByteArray serialKey;
    QByteArray addressKey;
};

// Alarm-link play mode: a block of live windows (the alarm windows, from
// the first window on) belongs to the central alarm server. Every 3.5 s the
// thread asks the server (HttpGet; settings "AlarmGlobal/AlarmAddress",
// "AlarmGlobal/AlarmID", "AlarmGlobal/AlarmSet", "AlarmGlobal/AlarmWndNum",
// and "AlarmGlobal/RequestTimeoutMs" for the time-out of each request) which
// device channel each alarm window should show, logs in to those devices by
// itself and opens or closes the channels.
class CAlarmLinkProcess : public CThread
{
    Q_OBJECT

public:
    static constexpr int MaxWindows = HttpGet::WindowCount;
    static constexpr int PollIntervalMs = 3500;
    static constexpr int OpenAttempts = 3;
    static constexpr int OpenRetrySleepMs = 500;

    // owner: the live-view handle whose windows the thread uses.
    explicit CAlarmLinkProcess(CMonitorHandle *owner);
    ~CAlarmLinkProcess() override;

    void start();
    // Ends the loop after its current poll, closes the windows, logs out; waits.
    void stop();

    void setFirstWindow(int window) { m_firstWindow = window; }
    int firstWindow() const { return m_firstWindow; }
    int windowCount() const { return m_windowCount.load(); }

    // "AlarmGlobal/AlarmWndNum" of the application's config.ini, kept to 0-64.
    static int readWindowCount();

    // Dispatch thread: the maker SDK lost a login that belongs to no listed device.
    void onLoginLost(long login);

    // For tests: what the thread holds (copies).
    AlarmLinkWindowSlot windowSlot(int index) const;
    int lastOpenedLogin(int index) const;
    int loginTableSize() const;
    int lastRequestResult() const { return m_lastRequestResult.load(); }
    int pollCount() const { return m_polls.load(); }

protected:
    void run() override;

private:
    void poll();
    void applyLinks();
    void closeWindow(int index, int windowNo);
    void openWindow(int index, int windowNo, const AlarmServerEntry &entry);
    long loginFor(const AlarmServerEntry &entry, const QByteArray &key);
    void closeAll();
    void notifyLayout();

    CMonitorHandle *const m_owner;
    CStopFlag m_stop;
    std::atomic<int> m_windowCount{4};
    int m_firstWindow = 0;
    std::unique_ptr<HttpGet> m_http;

    // Alarm-link thread only.
    std::array<std::unique_ptr<CRealSession>, MaxWindows> m_sessions;
    std::array<int, MaxWindows> m_sessionCreated{};
    std::array<AlarmLinkWindowSlot, MaxWindows> m_slots;

    // Shared with the dispatch thread (onLoginLost).
    mutable QMutex m_loginMutex;
    QMap<QByteArray, long> m_logins;
    std::array<int, MaxWindows> m_lastOpenedLogin{};

    std::atomic<int> m_lastRequestResult{0};
    std::atomic<int> m_polls{0};
};

} // namespace tavrin
