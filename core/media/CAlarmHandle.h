#pragma once

#include "CThread.h"
#include "ClientMessage.h"

#include <QMutex>
#include <QQueue>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace tavrin {

// The alarm thread: takes the devices' alarm events (code 2) in arrival
// order and posts for each an alarm notice (event 5) into the dispatch
// thread's incoming queue, which hands it to the host as class 8. It never
// calls the host itself, so notices keep their place among other events.
class CAlarmHandle : public CThread
{
public:
    static constexpr int CodeDeviceAlarm = 2;
    static constexpr int CodeAlarmLinkEntry = 4;
    static constexpr int CodeAlarmNotice = 5;
    // A device flooding alarms must not eat the memory; beyond this many
    // waiting events new ones are dropped and counted in the error log.
    static constexpr int MaxQueued = 10000;

    // Created (and started) on first use by the dispatch thread.
    static CAlarmHandle *Instance();
    static void UnInstance();

    void PushAlarm(const ClientMessage &event);

    virtual void start(QThread::Priority priority = QThread::InheritPriority);
    // Drops what is queued, ends the loop and waits (-1: without limit).
    virtual bool stop(int timeoutMs);

    // Joins an alarm with the alarm-link configuration: stores a copy of the
    // kind's link settings for the live-view handle (event 4) and, when the
    // alarm begins, posts the notice.
    void dispatchAlarmLink(int deviceId, int channel, int alarmType, int state, int64_t time);

    int droppedCount() const { return m_dropped.load(); }
    // Releases the link-settings copy of an alarm entry (its fifth value).
    static void releaseLinkSettings(intptr_t linkSettings);

protected:
    void run() override;

private:
    CAlarmHandle();
    ~CAlarmHandle() override;

    int processOne();
    static void postAlarmNotice(int deviceId, int channel, int alarmType, int state, int64_t time);

    // On the standard mutex and condition, which ThreadSanitizer follows
    // (Debian's Qt is not built for it).
    std::mutex m_queueMutex;
    QQueue<ClientMessage> m_queue;
    std::condition_variable m_queued;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_dropped{0};
};

} // namespace tavrin
