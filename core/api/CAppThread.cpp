#include "CAppThread.h"

#include "CAlarmHandle.h"
#include "CConfigureHandle.h"
#include "CConfigureMdl.h"
#include "CDataCenter.h"
#include "CDevControlHandle.h"
#include "CDevControlMdl.h"
#include "CDecodeChannelManager.h"
#include "CErrorLog.h"
#include "CDahuaSocket.h"
#include "CHexalonSocket.h"
#include "CHikSocket.h"
#include "COnvifSocket.h"
#include "CLoginDeviceMdl.h"
#include "CLogicMdl.h"
#include "CMonitorHandle.h"
#include "CMonitorMdl.h"
#include "CPlayWindowManager.h"
#include "CRecordMdl.h"
// Playback
#include "CPlayBackMdl.h"
#include "CPlaybackHandle.h"

#include <QDeadlineTimer>
#include <atomic>

namespace tavrin {

namespace {
std::atomic<CAppThread *> g_current{nullptr};
}

CAppThread::CAppThread() : m_logic(new CLogicMdl)
{
    CDecodeChannelManager::Instance()->SetChannelCount(CDecodeChannelManager::MaxChannels);
    m_logic->setReceiver(&CAppThread::appThreadCallback, this);
    registerHostEvents();
    createDeviceModules();
    createRecordModule();
    createPlaybackModule();
    g_current = this;
}

// The device modules, and the maker SDK whose lost logins and alarms go to
// the device-login module.
void CAppThread::createDeviceModules()
{
    auto *login = new CLoginDeviceMdl(m_logic);
    m_logic->setModule(ModuleLogin, login);
    CHexalonSocket::Instance()->init(login);
    CHikSocket::Instance()->init(login);
    CDahuaSocket::Instance()->init(login);
    COnvifSocket::Instance()->init(login);
    m_logic->setModule(ModuleConfigure, new CConfigureMdl(m_logic));
    m_logic->setModule(ModuleDevControl, new CDevControlMdl(m_logic));
    CDevControlHandle::registerWith(this);
    for (int code : {CConfigureMdl::CodeGetConfig, CConfigureMdl::CodeSetConfig, CConfigureMdl::CodeBitRate,
                     CConfigureMdl::CodeBitRateByFrame, CConfigureMdl::CodeGetByFunction,
                     CConfigureMdl::CodeSetByFunction})
        setReplyHandler(code, [](const ClientMessage &request, const ClientMessage &reply) {
            CConfigureHandle::Instance()->OnReply(request, reply);
        });
    for (int code = CConfigureMdl::CodePtzFirst; code <= CConfigureMdl::CodePtzLast; ++code)
        setReplyHandler(code, &CConfigureHandle::OnPtzReply);
    createLiveViewModule();
}

// Live view
void CAppThread::createLiveViewModule()
{
    m_logic->setModule(ModuleLiveView, new CMonitorMdl(m_logic));
    CMonitorHandle::registerWith(this);
}

// Scheduled recording (its disk-full event 12 goes to the live-view handle).
void CAppThread::createRecordModule()
{
    m_logic->setRecordModule(new CRecordMdl(m_logic));
}

// Playback: the module, and the playback handle's share of the replies and events.
void CAppThread::createPlaybackModule()
{
    m_logic->setModule(ModulePlayback, new CPlayBackMdl(m_logic));
    for (int code : {402, 403, 404, 406, 407, 415})
        setReplyHandler(code, [](const ClientMessage &request, const ClientMessage &reply) {
            CPlaybackHandle::Instance()->onReply(request, reply);
            CPlaybackHandle::Instance()->releaseWait();
        });
    setEventHandler(CPlayBackMdl::EventSession, [](const ClientMessage &event) {
        CPlaybackHandle::Instance()->dispatchEvent(event);
    });
}

CAppThread::~CAppThread()
{
    CErrorLog::Instance()->write(QStringLiteral("dispatch thread: shutting down"));
    finishRecordings();
    endUpgrades();
    drainToHost();
    stopAll();
    if (g_current == this)
        g_current = nullptr;
    // The handles are released first by their own issues' code; then the
    // modules (each stopped with its 5000 ms wait) and the client context.
    CErrorLog::Instance()->write(QStringLiteral("dispatch thread: stopping modules"));
    CMonitorHandle::UnInstance();
    CAlarmHandle::UnInstance();
    CConfigureHandle::UnInstance();
    CPlaybackHandle::UnInstance();
    delete m_logic;
    m_logic = nullptr;
    CHexalonSocket::Instance()->cleanup();
    CHikSocket::Instance()->cleanup();
    CDahuaSocket::Instance()->cleanup();
    COnvifSocket::Instance()->cleanup();
    CErrorLog::Instance()->write(QStringLiteral("dispatch thread: releasing the client context"));
    CDataCenter::UnInstance();
}

void CAppThread::finishRecordings()
{
    // The plan walker starts no recording after this.
    if (CRecordMdl *recording = m_logic->recordModule())
        recording->stop();
    if (auto *live = dynamic_cast<CMonitorMdl *>(m_logic->module(ModuleLiveView)))
        live->finishAllRecordings();
}

// The SDK's upgrade threads call the device-control module: they end while
// every module is there, and no step comes after the drain that follows.
void CAppThread::endUpgrades()
{
    if (auto *control = dynamic_cast<CDevControlMdl *>(m_logic->module(ModuleDevControl)))
        control->endUpgrades();
}

// What the recordings and upgrades told last reaches the host before the
// dispatch thread stops: it is all in the queue before this marker.
void CAppThread::drainToHost()
{
    if (!isRunning())
        return;
    m_drained = false;
    setEventHandler(EventDrained, [this](const ClientMessage &) { m_drained = true; });
    CPlayWindowManager::Instance()->pushIncoming(makeMessage(EventDrained, KindEvent));
    QDeadlineTimer deadline(DrainWaitMs);
    while (!m_drained && !deadline.hasExpired())
        QThread::msleep(IdleSleepMs);
}

CAppThread *CAppThread::instance()
{
    return g_current.load();
}

void CAppThread::appThreadCallback(const ClientMessage &message, void *)
{
    CPlayWindowManager::Instance()->pushIncoming(message);
}

void CAppThread::startAll()
{
    m_logic->startAll();
    if (!isRunning())
        start();
}

void CAppThread::stopAll()
{
    m_stopping = true;
    CPlayWindowManager::Instance()->wakeIncoming();
    if (isRunning())
        wait();
    m_logic->stopAll();
}

int CAppThread::post(const ClientMessage &message)
{
    ClientMessage out = message;
    if (out.kind == KindRequest) {
        out.sequence = CPlayWindowManager::Instance()->nextRequestSequence();
        QMutexLocker lock(&m_pendingMutex);
        m_pending.insert(out.sequence, out);
    }
    m_logic->routeFromHost(out);
    return 0;
}

int CAppThread::pendingCount() const
{
    QMutexLocker lock(&m_pendingMutex);
    return m_pending.size();
}

void CAppThread::setReplyHandler(int code, ReplyHandler handler)
{
    QMutexLocker lock(&m_handlerMutex);
    m_replyHandlers.insert(code, std::move(handler));
}

void CAppThread::setEventHandler(int code, EventHandler handler)
{
    QMutexLocker lock(&m_handlerMutex);
    m_eventHandlers.insert(code, std::move(handler));
}

// Events that go straight to the host callback.
void CAppThread::registerHostEvents()
{
    auto *host = CPlayWindowManager::Instance();
    setEventHandler(5, [host](const ClientMessage &e) { // device alarm notice
        host->notifyHost(8, e.paramInt(2), e.paramInt(7), e.paramInt(1), e.paramInt(8), e.param(9), 0, 0);
    });
    setEventHandler(30, [host](const ClientMessage &e) {
        host->notifyHost(3, 19, e.paramInt(7), e.paramInt(1), e.paramInt(2), e.param(9), 0, 0);
    });
    setEventHandler(31, [host](const ClientMessage &e) {
        host->notifyHost(3, 20, e.paramInt(7), e.paramInt(1), e.paramInt(2), 0, 0, 0);
    });
    setEventHandler(402, [host](const ClientMessage &e) { // one record-search entry
        // A search that found nothing carries no record.
        host->notifyHost(1, 12, e.paramInt(7), e.paramInt(8), e.result,
                         e.result < 0 ? 0 : reinterpret_cast<intptr_t>(e.payload), 0, 0);
    });
    setEventHandler(13, [](const ClientMessage &) {}); // decode status: reaches no host call
    // Alarms
    setEventHandler(2, [](const ClientMessage &e) { CAlarmHandle::Instance()->PushAlarm(e); });
}

void CAppThread::run()
{
    ClientMessage message;
    CPlayWindowManager *incoming = CPlayWindowManager::Instance();
    while (!m_stopping.load()) {
        if (incoming->takeIncoming(&message, QDeadlineTimer(QDeadlineTimer::Forever)))
            dispatch(message);
    }
}

void CAppThread::dispatch(const ClientMessage &message)
{
    if (message.kind == KindReply)
        dispatchReply(message);
    else if (message.kind == KindEvent)
        dispatchEvent(message);
    else
        CErrorLog::Instance()->write(
            QStringLiteral("dispatch: request %1 reached the host side").arg(message.code));
}

void CAppThread::dispatchReply(const ClientMessage &reply)
{
    ClientMessage request;
    {
        QMutexLocker lock(&m_pendingMutex);
        auto it = m_pending.find(reply.sequence);
        if (it == m_pending.end()) {
            CErrorLog::Instance()->write(QStringLiteral("dispatch: reply %1 with unknown sequence %2")
                                             .arg(reply.code).arg(reply.sequence));
            return;
        }
        request = it.value();
        m_pending.erase(it);
    }
    ReplyHandler handler;
    {
        QMutexLocker lock(&m_handlerMutex);
        handler = m_replyHandlers.value(reply.code);
    }
    if (handler)
        handler(request, reply);
}

void CAppThread::dispatchEvent(const ClientMessage &event)
{
    EventHandler handler;
    {
        QMutexLocker lock(&m_handlerMutex);
        handler = m_eventHandlers.value(event.code);
    }
    if (handler)
        handler(event);
    else
        CErrorLog::Instance()->write(QStringLiteral("dispatch: no handler for event %1").arg(event.code));
}

} // namespace tavrin
