#pragma once

#include "CThread.h"
#include "ClientMessage.h"
#include "IMessageRouter.h"

#include <QAtomicInt>
#include <QList>
#include <QMap>
#include <QMutex>
#include <atomic>
#include <condition_variable>
#include <mutex>

namespace tavrin {

// Base of every module thread: a queue of module messages handled in order on
// the module's own thread. Requests get a reply whenever their handler returns
// a result other than 0; replies and events go to their own handlers.
class CProcessBase : public CThread
{
public:
    static constexpr int IdleSleepMs = 10;
    static constexpr int StopWaitMs = 5000;

    CProcessBase(int moduleNumber, IMessageRouter *router);
    ~CProcessBase() override;

    int moduleNumber() const { return m_moduleNumber; }

    // Appends a message to this module's queue (any thread).
    void receive(const ModuleMessage &message);

    // Sends a message from this module to target (ModuleLogic when 0). A
    // request first gets a sequence number and a pending copy here.
    void post(const ClientMessage &message, int target = ModuleLogic);

    // Keeps a copy of a request under a new key and answers the key.
    int enqueue(const ClientMessage &message);
    // Takes the message with that key out of the pending table: 0, or -1 when gone.
    int takePending(int key, ClientMessage *out);

    static void makeReply(const ModuleMessage &request, ModuleMessage *reply, int result);

    void stop();
    int queuedCount() const;

protected:
    // Handlers run on the module thread. A request handler's result other than
    // 0 is sent back as a reply.
    virtual int onRequest(const ModuleMessage &message) { return 0; }
    virtual void onReply(const ModuleMessage &message) {}
    virtual void onEvent(const ModuleMessage &message) {}
    // Called once per idle pass; modules with periodic work override it.
    virtual void onIdle() {}
    // How long an idle module waits for a message before onIdle; -1 until one comes.
    virtual int idleWaitMs() const { return -1; }

    void run() override;
    IMessageRouter *router() const { return m_router; }

private:
    bool takeNext(ModuleMessage *out);
    void handle(const ModuleMessage &message);

    const int m_moduleNumber;
    IMessageRouter *const m_router;
    // The message queue waits on the standard mutex and condition, which
    // ThreadSanitizer follows (Debian's Qt is not built for it).
    mutable std::mutex m_queueMutex;
    std::condition_variable m_queueNotEmpty;
    QList<ModuleMessage> m_queue;
    QMutex m_pendingMutex;
    QMap<int, ClientMessage> m_pending;
    std::atomic<bool> m_stopping{false};
};

} // namespace tavrin
