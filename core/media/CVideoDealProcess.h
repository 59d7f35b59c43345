#pragma once

#include "CThread.h"
#include "CStopFlag.h"

#include <QByteArray>
#include <QMutex>
#include <atomic>
#include <memory>

namespace tavrin {

class CRealSession;

// What the alarm video window should show.
struct AlarmVideoEntry
{
    int state = 0;          // 0 nothing, 2 close, other values open
    int kind = 0;           // 0 by cloud serial, other values by address
    int streamType = 0;
    int channel = 0;        // 1-based
    int windowNo = 0;
    QByteArray serial;
    QByteArray address;     // "host" or "host:port"
    QByteArray userName;
    QByteArray password;
};

// What the window shows now.
struct AlarmVideoSlot
{
    int login = 0;
    int channel = 0;
    int windowNo = 0;
    QByteArray serialKey;
    QByteArray addressKey;
};

// A one-window variant of the alarm-link thread: once a second it reads the
// alarm window count ("AlarmGlobal/AlarmWndNum", kept to 0-64) and applies
// its entry to one window, closing it or logging in to a device and opening
// a channel there. Nothing in the library starts it; whoever does gives it
// its entry with setEntry().
class CVideoDealProcess : public CThread
{
    Q_OBJECT

public:
    static constexpr int PollIntervalMs = 1000;
    static constexpr int MaxWindows = 64;

    CVideoDealProcess();
    ~CVideoDealProcess() override;

    void start();
    void stop();

    void setEntry(const AlarmVideoEntry &entry);
    int windowCount() const { return m_windowCount.load(); }
    // For tests: a copy of what the window shows, and the polls made.
    AlarmVideoSlot slot() const;
    int pollCount() const { return m_polls.load(); }

protected:
    void run() override;

private:
    void poll();
    void applyLink();
    void openLink(const AlarmVideoEntry &entry);
    void closeLink();
    void notifyLayout();

    CStopFlag m_stop;
    std::atomic<int> m_windowCount{4};
    std::atomic<int> m_polls{0};
    mutable QMutex m_mutex; // the entry, and the slot for readers outside the thread
    AlarmVideoEntry m_entry;
    AlarmVideoSlot m_slot;
    std::unique_ptr<CRealSession> m_session;
    int m_sessionCreated = 0;
};

} // namespace tavrin
