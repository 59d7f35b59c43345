#pragma once

#include "CThread.h"
#include "ClientMessage.h"

#include <QHash>
#include <QMap>
#include <QMutex>
#include <atomic>
#include <functional>

namespace tavrin {

class CLogicMdl;

// The dispatch thread: requests from the exports go out through post();
// replies and events from the modules come back through the incoming table
// and are handed, in arrival order, to the waiting handle or to the host.
class CAppThread : public CThread
{
public:
    using ReplyHandler = std::function<void(const ClientMessage &request, const ClientMessage &reply)>;
    using EventHandler = std::function<void(const ClientMessage &event)>;
    static constexpr int IdleSleepMs = 10;
    // Internal event that marks the end of the incoming queue at shut-down.
    static constexpr int EventDrained = 999;
    static constexpr int DrainWaitMs = 10000;

    CAppThread();
    ~CAppThread() override;

    // The dispatch thread of this library instance, or none before Init.
    static CAppThread *instance();

    CLogicMdl *logic() const { return m_logic; }

    // Routes a message to its module; requests are kept pending until their reply.
    int post(const ClientMessage &message);
    int pendingCount() const;

    // Handles register for the codes they answer.
    void setReplyHandler(int code, ReplyHandler handler);
    void setEventHandler(int code, EventHandler handler);

    void startAll();
    void stopAll();

protected:
    void run() override;

private:
    // Recordings still running end, and their files are indexed by this
    // thread before it stops.
    void finishRecordings();
    void endUpgrades();
    void drainToHost();
    static void appThreadCallback(const ClientMessage &message, void *self);
    void registerHostEvents();
    void createDeviceModules();
    // Live view
    void createLiveViewModule();
    // Local recording
    void createRecordModule();
    void createPlaybackModule();
    void dispatch(const ClientMessage &message);
    void dispatchReply(const ClientMessage &reply);
    void dispatchEvent(const ClientMessage &event);

    CLogicMdl *m_logic = nullptr;
    mutable QMutex m_pendingMutex;
    QMap<int, ClientMessage> m_pending;
    QMutex m_handlerMutex;
    QHash<int, ReplyHandler> m_replyHandlers;
    QHash<int, EventHandler> m_eventHandlers;
    std::atomic<bool> m_stopping{false};
    std::atomic<bool> m_drained{false};
};

} // namespace tavrin
