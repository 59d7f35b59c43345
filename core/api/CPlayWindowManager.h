#pragma once

#include "ClientMessage.h"
#include "CPlayWindow.h"
#include "ReadPreferringLock.h"
#include "TavrinTypes.h"

#include <QAtomicInt>
#include <QMap>
#include <QDeadlineTimer>
#include <QMutex>
#include <QQueue>
#include <array>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace tavrin {

// One alarm waiting for its linkage; the fifth value points to a copy of the
// link settings (pointer-sized here).
struct AlarmEntry
{
    int key = 0;
    int deviceId = 0;
    int channel = 0;
    int alarmType = 0;
    intptr_t linkSettings = 0;
};

// Registry of play windows, the host callback and the dispatch thread's
// incoming table.
class CPlayWindowManager
{
public:
    static constexpr int LiveWindowCount = 256;
    static constexpr int FirstPlaybackWindow = 256;
    static constexpr int LastPlaybackWindow = 319;
    // Windows the host binds itself: the decoder display's 320-383, then the
    // pop-up and preview windows from 384.
    static constexpr int FirstHostWindow = 320;
    static constexpr int ExtraWindowCount = 9;

    enum PlayModeKind { PlayModeNone = 0, PlayModeTouring = 1, PlayModeAlarmLinking = 2 };

    static CPlayWindowManager *Instance();
    static void UnInstance();

    // Windows
    CPlayWindow *getWindow(int windowNo) const;          // live (0-255) and host windows (320+)
    CPlayWindow *getPlaybackWindow(int windowNo) const;  // 256-319
    CPlayWindow *getExtraWindow(int index) const;        // 0-8
    CPlayWindow *findLiveWindow(int deviceId, int channel) const;
    CPlayWindow *firstWindow();
    CPlayWindow *nextWindow();
    // Binds a window handle: kind 0 live (or host window), kind 1 playback.
    int bindWindow(int windowNo, uintptr_t handle, int kind);

    int playMode() const { return m_playMode.load(); }
    void setPlayMode(int mode) { m_playMode = mode; }
    int talkDevice() const { return m_talkDevice.load(); }
    void setTalkDevice(int deviceId) { m_talkDevice = deviceId; }

    // Host callback
    void setHostCallback(ClientEventCallback callback, void *userData);
    // Calls the host on this thread; nothing when no callback is set. After
    // clearHostCallback() returns, no call is in progress or will start.
    void notifyHost(int msgClass, int subtype, int v1 = 0, int v2 = 0, int v3 = 0,
                    intptr_t v4 = 0, intptr_t v5 = 0, intptr_t v6 = 0);
    void clearHostCallback();
    bool hasHostCallback() const;

    // Device alarms (event 2) and alarm notices (event 5) waiting for the
    // dispatch thread; a flood beyond this is dropped and counted.
    static constexpr int MaxWaitingAlarms = 1024;

    // Dispatch thread's incoming table, in arrival order. Alarms wait in a
    // bounded lane of their own (pushIncoming answers 0 for one dropped),
    // and the dispatch thread takes the two lanes in turn, so however many
    // alarms wait for a slow host, an answer waits behind one at most.
    int pushIncoming(const ClientMessage &message);
    bool takeIncoming(ClientMessage *out);
    // The same, waiting for a message until the deadline or wakeIncoming().
    bool takeIncoming(ClientMessage *out, QDeadlineTimer deadline);
    void wakeIncoming();
    int waitingAlarms() const;
    qint64 droppedAlarms() const;
    int nextRequestSequence();

    // Alarm entries
    int addAlarmEntry(AlarmEntry entry);
    int takeAlarmEntry(int key, AlarmEntry *out);

private:
    CPlayWindowManager();

    mutable QMutex m_windowMutex;
    std::array<std::unique_ptr<CPlayWindow>, LiveWindowCount> m_liveWindows;
    QMap<int, CPlayWindow *> m_playbackWindows;   // owned
    QMap<int, CPlayWindow *> m_hostWindows;       // owned
    std::array<std::unique_ptr<CPlayWindow>, ExtraWindowCount> m_extraWindows;
    int m_iterator = 0;

    std::atomic<int> m_playMode{PlayModeNone};
    std::atomic<int> m_talkDevice{0};

    // A host callback may call back into the library, which may notify
    // again on the same thread: the nested read must not wait for a writer.
    mutable ReadPreferringLock m_callbackLock;
    ClientEventCallback m_callback = nullptr;
    void *m_userData = nullptr;

    static bool isAlarmTraffic(const ClientMessage &message);
    bool takeNextLocked(ClientMessage *out);
    void logDroppedAlarms();

    mutable std::mutex m_incomingMutex; // standard types: ThreadSanitizer follows them
    QMap<qint64, ClientMessage> m_incoming;
    QQueue<ClientMessage> m_incomingAlarms; // at most MaxWaitingAlarms
    bool m_alarmTakenLast = false;
    qint64 m_droppedAlarms = 0;          // all told
    qint64 m_droppedSinceLogged = 0;
    std::condition_variable m_incomingArrived;
    bool m_incomingWoken = false; // a wake that came while nobody waited
    std::atomic<qint64> m_incomingKeys{0};
    QAtomicInt m_sequence;

    QMutex m_alarmMutex;
    QMap<int, AlarmEntry> m_alarmEntries;
    QAtomicInt m_alarmKeys;

public:
    ~CPlayWindowManager();
};

} // namespace tavrin
