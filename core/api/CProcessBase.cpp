#include "CProcessBase.h"

#include "AlternateSignalStack.h"
#include "CErrorLog.h"
#include "CPlayWindowManager.h"
#include "DeadlineWait.h"

#include <QDeadlineTimer>

namespace tavrin {

CProcessBase::CProcessBase(int moduleNumber, IMessageRouter *router)
    : m_moduleNumber(moduleNumber), m_router(router)
{
}

CProcessBase::~CProcessBase()
{
    stop();
}

void CProcessBase::receive(const ModuleMessage &message)
{
    std::lock_guard<std::mutex> lock(m_queueMutex);
    m_queue.append(message);
    m_queueNotEmpty.notify_one();
}

void CProcessBase::post(const ClientMessage &message, int target)
{
    ModuleMessage out;
    out.message = message;
    out.source = m_moduleNumber;
    out.target = target;
    if (message.kind == KindRequest) {
        out.message.sequence = CPlayWindowManager::Instance()->nextRequestSequence();
        QMutexLocker lock(&m_pendingMutex);
        m_pending.insert(out.message.sequence, out.message);
    }
    if (m_router)
        m_router->deliver(out);
}

int CProcessBase::enqueue(const ClientMessage &message)
{
    // Keys come from the sequence counter, so a parked request never meets a posted one.
    const int key = CPlayWindowManager::Instance()->nextRequestSequence();
    QMutexLocker lock(&m_pendingMutex);
    m_pending.insert(key, message);
    return key;
}

int CProcessBase::takePending(int key, ClientMessage *out)
{
    QMutexLocker lock(&m_pendingMutex);
    auto it = m_pending.find(key);
    if (it == m_pending.end())
        return -1;
    if (out)
        *out = it.value();
    m_pending.erase(it);
    return 0;
}

void CProcessBase::makeReply(const ModuleMessage &request, ModuleMessage *reply, int result)
{
    *reply = request;
    reply->source = request.target;
    reply->target = request.source;
    reply->message.kind = KindReply;
    reply->message.result = result;
}

int CProcessBase::queuedCount() const
{
    std::lock_guard<std::mutex> lock(m_queueMutex);
    return m_queue.size();
}

bool CProcessBase::takeNext(ModuleMessage *out)
{
    std::unique_lock<std::mutex> lock(m_queueMutex);
    if (m_queue.isEmpty()) {
        const int waitMs = idleWaitMs();
        if (!m_stopping.load())
            waitUntil(m_queueNotEmpty, lock, waitMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever)
                                                        : QDeadlineTimer(waitMs));
        if (m_queue.isEmpty())
            return false;
    }
    *out = m_queue.takeFirst();
    return true;
}

void CProcessBase::handle(const ModuleMessage &message)
{
    switch (message.message.kind) {
    case KindRequest: {
        const int result = onRequest(message);
        if (result != 0 && m_router) {
            ModuleMessage reply;
            makeReply(message, &reply, result);
            m_router->deliver(reply);
        }
        break;
    }
    case KindReply:
        onReply(message);
        break;
    case KindEvent:
        onEvent(message);
        break;
    default:
        CErrorLog::Instance()->write(QStringLiteral("module %1: message %2 of unknown kind %3")
                                         .arg(m_moduleNumber).arg(message.message.code)
                                         .arg(message.message.kind));
    }
}

void CProcessBase::run()
{
    AlternateSignalStack::installForThisThread();
    while (!m_stopping.load()) {
        ModuleMessage message;
        if (takeNext(&message))
            handle(message);
        else
            onIdle();
    }
}

void CProcessBase::stop()
{
    m_stopping = true;
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        m_queueNotEmpty.notify_all();
    }
    if (isRunning() && !wait(StopWaitMs)) {
        // A handler hung in an SDK call; destroying a running thread would
        // abort the whole host program, so the thread is ended forcibly.
        CErrorLog::Instance()->write(QStringLiteral("module %1 did not stop within %2 ms")
                                         .arg(m_moduleNumber).arg(StopWaitMs));
        terminate();
        wait();
    }
}

} // namespace tavrin
