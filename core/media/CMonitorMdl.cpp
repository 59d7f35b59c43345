#include "CMonitorMdl.h"

#include "CDataCenter.h"
#include "CPlayWindowManager.h"
#include "CRealSession.h"
#include "TavrinTypes.h"

#include <QDebug>
#include <QDeadlineTimer>
#include <QThread>
#include <cstring>

namespace tavrin {

namespace {

constexpr int CodeCloseByWindow = 152;
constexpr int CodeCloseByCamera = 153;
constexpr int CodeCloseByDevice = 154;
constexpr int CodeSessionCall166 = 166;
constexpr int CodeOpenVideo = 168;
constexpr int CodeCapture = 170;
constexpr int CodeSoundOn = 171;
constexpr int CodeSoundOff = 172;
constexpr int CodeSetColor = 173;
constexpr int CodeSetVolume = 174;
constexpr int CodeGetVolume = 175;
constexpr int CodeSessionCall176 = 176;
constexpr int CodeDisplayRegion = 177;
constexpr int CodeRenderStatus = 178;
constexpr int CodeFluency = 179;
constexpr int CodeOpenGLTest = 180;
constexpr int CodeCloseDeviceSessions = 181;
constexpr int CodeLogin = 202;
constexpr int EventLoginState = 1;
constexpr int EventOpenResult = 3;
constexpr int EventVolume = 13;
constexpr int EventSound = 30;
constexpr int EventColor = 31;
constexpr int CaptureExtraPort = 490;
// Parameter 9 of event 1 that makes the handle tell the host the device is online.
constexpr int ReasonOnlineWithoutHostRequest = 1;
// Replies to captures: 0 reported to the host, -1 failed, 1 done without a report.
constexpr int CaptureFailed = -1;
constexpr int CaptureSilent = 1;

void log(const char *text)
{
    qDebug().noquote() << text;
}

bool loginSucceeded(int result)
{
    return result == 0 || result == TAVRIN_OK;
}

} // namespace

CMonitorMdl::CMonitorMdl(IMessageRouter *router) : CProcessBase(ModuleLiveView, router) {}

CMonitorMdl::~CMonitorMdl()
{
    stop();
    QMutexLocker lock(&m_tableMutex);
    qDeleteAll(m_sessions);
    m_sessions.clear();
}

int CMonitorMdl::streamIndexOf(int windowNo)
{
    if (windowNo >= 320 && windowNo <= 383)
        return 1;
    if (windowNo >= 384 && windowNo <= 447)
        return 2;
    return 0;
}

QByteArray CMonitorMdl::sessionKey(int deviceId, int channel, int streamIndex)
{
    return QByteArray::number(deviceId) + ':' + QByteArray::number(channel) + ':' + QByteArray::number(streamIndex);
}

int CMonitorMdl::sessionCount() const
{
    QMutexLocker lock(&m_tableMutex);
    return int(m_sessions.size());
}

bool CMonitorMdl::sessionStreams(const QByteArray &key, int *port) const
{
    QMutexLocker lock(&m_tableMutex);
    const CRealSession *session = findSession(key);
    if (port)
        *port = session ? session->decodePort() : -1;
    return session && session->isStreaming();
}

CRealSession *CMonitorMdl::findSession(const QByteArray &key) const
{
    return m_sessions.value(key, nullptr);
}

CRealSession *CMonitorMdl::findOrAdd(const QByteArray &key, int deviceId, int channel, int windowNo)
{
    {
        QMutexLocker lock(&m_tableMutex);
        if (CRealSession *session = findSession(key))
            return session;
    }
    auto *session = new CRealSession(deviceId, channel, windowNo);
    QMutexLocker lock(&m_tableMutex);
    m_sessions.insert(key, session);
    return session;
}

void CMonitorMdl::removeSession(const QByteArray &key)
{
    CRealSession *session;
    {
        QMutexLocker lock(&m_tableMutex);
        session = m_sessions.take(key);
    }
    delete session;
}

void CMonitorMdl::stopRecordings(CRealSession *, bool)
{
    // Local recordings of live streams end here once they are recorded.
}

void CMonitorMdl::postToHost(const ClientMessage &event)
{
    post(event, ModuleHost);
}

void CMonitorMdl::reply(const ModuleMessage &request, int result)
{
    ModuleMessage answer;
    makeReply(request, &answer, result);
    router()->deliver(answer);
}

void CMonitorMdl::postOpenResult(const ClientMessage &open, int result)
{
    ClientMessage event = makeMessage(EventOpenResult, KindEvent);
    event.setParam(1, result);
    event.setParam(2, open.paramInt(2));
    event.setParam(3, open.paramInt(9));
    event.setParam(4, open.paramInt(1));
    event.setParam(7, 0);
    event.setParam(10, open.paramInt(7));
    postToHost(event);
}

// ---- Dispatch ------------------------------------------------------------------

int CMonitorMdl::onRequest(const ModuleMessage &message)
{
    switch (message.message.code) {
    case CodeCloseByWindow: return HandleCloseVideoByWndNo(message);
    case CodeCloseByCamera: return HandleCloseVideoByCamera(message);
    case CodeCloseByDevice: return HandleCloseVideoByDevID(message);
    case CodeSessionCall166: return HandleSessionCall166(message);
    case CodeCapture: return HandleCapture(message);
    default: return -1;
    }
}

void CMonitorMdl::onEvent(const ModuleMessage &message)
{
    const ClientMessage &m = message.message;
    switch (m.code) {
    case CodeOpenVideo: HandleOpenVideo(message); break;
    case CodeSoundOn:
    case CodeSoundOff: HandleSound(m); break;
    case CodeSetColor: HandleSetColor(m); break;
    case CodeSetVolume:
    case CodeGetVolume: HandleVolume(m); break;
    case CodeSessionCall176: HandleSessionCall176(m); break;
    case CodeDisplayRegion: HandleDisplayRegion(m); break;
    case CodeRenderStatus: HandleRenderStatus(m); break;
    case CodeFluency: HandleFluency(m); break;
    case CodeOpenGLTest: HandleOpenGLTest(m); break;
    case CodeCloseDeviceSessions: HandleCloseDeviceSessions(m); break;
    default: break;
    }
}

// Only the module's own logins come back here.
void CMonitorMdl::onReply(const ModuleMessage &message)
{
    const ClientMessage &m = message.message;
    if (m.code != CodeLogin)
        return;
    takePending(m.sequence, nullptr); // the copy of our login request
    ClientMessage parked;
    if (takePending(m.payloadTail(), &parked) != 0)
        return;
    const bool online = loginSucceeded(m.result);
    ClientMessage state = makeMessage(EventLoginState, KindEvent);
    state.setParam(7, parked.param(7));
    // The login was ours, so no reply tells the host the device is online.
    state.setParam(9, online ? ReasonOnlineWithoutHostRequest : 0);
    postToHost(state);
    if (parked.code == CodeCapture && online) {
        ModuleMessage capture;
        capture.message = parked;
        capture.source = ModuleHost;
        capture.target = ModuleLiveView;
        HandleCapture(capture);
    } else if (parked.code == CodeCapture) {
        ModuleMessage capture;
        capture.message = parked;
        capture.source = ModuleHost;
        capture.target = ModuleLiveView;
        reply(capture, CaptureFailed);
    } else if (parked.code == CodeOpenVideo && !online) {
        // The window would stay "opening" for ever: the host is told it failed.
        postOpenResult(parked, -1);
    }
    // A parked open of a device that is now online is dropped: the host reopens its windows.
}

void CMonitorMdl::loginFirst(const ClientMessage &request)
{
    const int key = enqueue(request);
    ClientMessage login = request;
    login.code = CodeLogin;
    login.kind = KindRequest;
    login.setPayloadTail(key);
    post(login, ModuleLogin);
}

// ---- Open ------------------------------------------------------------------------

int CMonitorMdl::HandleOpenVideo(const ModuleMessage &message)
{
    const ClientMessage &m = message.message;
    log("CMonitorMdl::HandleOpenVideo() before");
    const int deviceId = m.paramInt(7);
    const int channel = m.paramInt(1);
    const int windowNo = m.paramInt(9);
    const uintptr_t window = uintptr_t(m.param(5));
    const int streamType = m.paramInt(2);
    CDataCenter *context = CDataCenter::Instance();
    const int state = context->getDeviceLoginState(deviceId);
    if (!context->getDeviceById(deviceId) || (state != DEVICE_LOGIN_STATE_IDLE && state != DEVICE_LOGIN_STATE_ONLINE)) {
        // Nothing can open: the host resets the window it marked as opening.
        postOpenResult(m, -1);
        log("CMonitorMdl::HandleOpenVideo() after");
        return -1;
    }
    if (state == DEVICE_LOGIN_STATE_IDLE) {
        loginFirst(m);
        log("CMonitorMdl::HandleOpenVideo() after");
        return 0;
    }
    const QByteArray key = sessionKey(deviceId, channel, streamIndexOf(windowNo));
    CRealSession *session = findOrAdd(key, deviceId, channel, windowNo);
    const QByteArray snapshot = m.text();
    const bool captureAfter = m.paramInt(8) != 0 && !snapshot.isEmpty();
    QMutexLocker lock(&m_tableMutex);
    if (session->isStreaming() && session->getStreamType() == streamType && session->windowNo() == windowNo) {
        session->SetWindow(window);
        if (captureAfter)
            session->CapturePicture(snapshot);
        postOpenResult(m, 0);
        lock.unlock();
        log("CMonitorMdl::HandleOpenVideo() Mid after");
        return 0;
    }
    session->setStreamType(streamType);
    session->SetDisplayFlag(uint8_t(m.paramInt(4)));
    log("pRealsession->OpenVideo()");
    const bool opened = session->OpenVideo(window, windowNo);
    if (opened && captureAfter)
        session->CapturePicture(snapshot);
    postOpenResult(m, opened ? 0 : -1);
    lock.unlock();
    log("CMonitorMdl::HandleOpenVideo() after");
    return opened ? 0 : -1;
}

// ---- Capture -----------------------------------------------------------------------

int CMonitorMdl::HandleCapture(const ModuleMessage &message)
{
    const ClientMessage &m = message.message;
    const int deviceId = m.paramInt(7);
    const int channel = m.paramInt(1);
    const int windowNo = m.paramInt(2);
    if (CDataCenter::Instance()->getDeviceLoginState(deviceId) != DEVICE_LOGIN_STATE_ONLINE) {
        loginFirst(m);
        return 0;
    }
    const QByteArray key = sessionKey(deviceId, channel, windowNo < 0 ? 0 : streamIndexOf(windowNo));
    CRealSession *session = findOrAdd(key, deviceId, channel, CaptureExtraPort);
    QMutexLocker lock(&m_tableMutex);
    const bool wasStreaming = session->isStreaming();
    if (!wasStreaming) {
        session->OpenVideo(0, CaptureExtraPort);
        // Wait for the first picture of the stream, not holding the table.
        lock.unlock();
        QDeadlineTimer deadline(CaptureWaitMs);
        while (!session->hasPicture() && !deadline.hasExpired())
            QThread::msleep(CapturePollMs);
        lock.relock();
    }
    const bool captured = session->CapturePicture(m.text()) == 1;
    if (!wasStreaming) {
        session->CloseVideo(0);
        lock.unlock();
        removeSession(key);
    } else {
        lock.unlock();
    }
    if (!captured)
        reply(message, CaptureFailed);
    else
        reply(message, m.paramInt(4) == 0 ? 0 : CaptureSilent);
    return 0;
}

// ---- Close ---------------------------------------------------------------------------

int CMonitorMdl::HandleCloseVideoByWndNo(const ModuleMessage &message)
{
    const ClientMessage &m = message.message;
    log("CMonitorMdl::HandleCloseVideoByWndNo() before");
    const int deviceId = m.paramInt(7);
    const int windowNo = m.paramInt(2);
    int result = 0;
    if (CDataCenter::Instance()->getDeviceById(deviceId)) {
        const QByteArray key = sessionKey(deviceId, m.paramInt(1), streamIndexOf(windowNo));
        QMutexLocker lock(&m_tableMutex);
        CRealSession *session = findSession(key);
        // A session that moved on to another window is that window's now.
        if (session && session->isStreaming() && session->windowNo() != windowNo)
            session = nullptr;
        if (session) {
            stopRecordings(session, m.paramInt(3) != 0);
            session->CloseVideo(uintptr_t(m.param(5)));
            lock.unlock();
            removeSession(key);
        } else {
            result = -1;
        }
    }
    if (result == 0)
        reply(message, 0);
    log("CMonitorMdl::HandleCloseVideoByWndNo() after");
    return result;
}

int CMonitorMdl::HandleCloseVideoByCamera(const ModuleMessage &message)
{
    const ClientMessage &m = message.message;
    log("CMonitorMdl::HandleCloseVideoByCamera() before");
    const int deviceId = m.paramInt(7);
    int result = -1;
    if (CDataCenter::Instance()->getDeviceById(deviceId)) {
        const QByteArray key = sessionKey(deviceId, m.paramInt(1), 0);
        {
            QMutexLocker lock(&m_tableMutex);
            CRealSession *session = findSession(key);
            if (session && session->decodePort() != -1) {
                stopRecordings(session, true);
                session->CloseVideo(0);
            }
            if (session)
                result = 0;
        }
        removeSession(key);
    }
    if (result == 0)
        reply(message, 0);
    log("CMonitorMdl::HandleCloseVideoByCamera() after");
    return result;
}

int CMonitorMdl::closeDeviceSessions(int deviceId, bool notify)
{
    int result = -1;
    auto *host = CPlayWindowManager::Instance();
    for (auto it = m_sessions.begin(); it != m_sessions.end();) {
        CRealSession *session = it.value();
        if (session->deviceId() != deviceId || !session->isStreaming()) {
            ++it;
            continue;
        }
        stopRecordings(session, true);
        const int channel = session->channel();
        const int windowNo = session->windowNo();
        if (notify)
            qDebug().noquote() << "close channel " << ++m_closedChannels;
        result = session->CloseVideo(0);
        it = m_sessions.erase(it);
        delete session;
        if (notify) {
            host->notifyHost(2, 1, deviceId, channel, windowNo);
            host->notifyHost(3, 1, deviceId, channel, windowNo);
        }
    }
    return result;
}

int CMonitorMdl::HandleCloseVideoByDevID(const ModuleMessage &message)
{
    log("CMonitorMdl::HandleCloseVideoByDevID() before");
    const int deviceId = message.message.paramInt(7);
    QMutexLocker lock(&m_tableMutex);
    const int result = closeDeviceSessions(deviceId, true);
    reply(message, 0);
    lock.unlock();
    CRealSession::ReleaseExtraLogins(deviceId);
    log("CMonitorMdl::HandleCloseVideoByDevID() after");
    // A second reply with a failed close's result is harmless: the first ended the request.
    return result;
}

void CMonitorMdl::HandleCloseDeviceSessions(const ClientMessage &m)
{
    const int deviceId = m.paramInt(7);
    {
        QMutexLocker lock(&m_tableMutex);
        closeDeviceSessions(deviceId, false);
    }
    CRealSession::ReleaseExtraLogins(deviceId);
}

// ---- Sound, colour, region, rendering, fluency ------------------------------------------

void CMonitorMdl::HandleSound(const ClientMessage &m)
{
    const QByteArray key = sessionKey(m.paramInt(7), m.paramInt(1), 0);
    QMutexLocker lock(&m_tableMutex);
    CRealSession *session = findSession(key);
    if (!session)
        return;
    const bool on = m.code == CodeSoundOn;
    if (on)
        session->OpenSound();
    else
        session->CloseSound();
    ClientMessage event = makeMessage(EventSound, KindEvent);
    event.setParam(7, m.param(7));
    event.setParam(1, m.param(1));
    event.setParam(2, on ? 1 : 0);
    event.setParam(3, -1);
    postToHost(event);
}

void CMonitorMdl::HandleSetColor(const ClientMessage &m)
{
    const QByteArray key = sessionKey(m.paramInt(7), m.paramInt(1), 0);
    QMutexLocker lock(&m_tableMutex);
    CRealSession *session = findSession(key);
    if (!session)
        return;
    session->SetColor(m.paramInt(2), m.paramInt(3), m.payloadTail(), m.sequence);
    ClientMessage event = makeMessage(EventColor, KindEvent);
    event.setParam(7, m.param(7));
    event.setParam(1, m.param(1));
    event.setParam(2, -1);
    postToHost(event);
}

void CMonitorMdl::HandleVolume(const ClientMessage &m)
{
    const QByteArray key = sessionKey(m.paramInt(7), m.paramInt(1), 0);
    QMutexLocker lock(&m_tableMutex);
    CRealSession *session = findSession(key);
    if (m.code == CodeSetVolume) {
        if (session)
            session->SetVolume(m.paramInt(2));
        return;
    }
    int volume = 0;
    if (session)
        session->GetVolume(&volume);
    ClientMessage event = makeMessage(EventVolume, KindEvent);
    event.setParam(7, m.param(7));
    event.setParam(1, m.param(1));
    event.setParam(2, volume);
    postToHost(event);
}

int CMonitorMdl::HandleSessionCall166(const ModuleMessage &message)
{
    const ClientMessage &m = message.message;
    const QByteArray key = sessionKey(m.paramInt(7), m.paramInt(1), 0);
    QMutexLocker lock(&m_tableMutex);
    CRealSession *session = findSession(key);
    if (session && session->QueryUnsupported(m.paramInt(2), m.text(), m.paramInt(5), m.paramInt(6)))
        reply(message, 0);
    return -1;
}

namespace {
void pointsOf(const ClientMessage &m, int first[2], int second[2])
{
    std::memcpy(first, m.payload, 2 * sizeof(int));
    std::memcpy(second, m.payload + ClientMessage::SecondTextOffset, 2 * sizeof(int));
}
} // namespace

void CMonitorMdl::HandleSessionCall176(const ClientMessage &m)
{
    int first[2], second[2];
    pointsOf(m, first, second);
    const QByteArray key = sessionKey(m.paramInt(7), m.paramInt(1), 0);
    QMutexLocker lock(&m_tableMutex);
    if (CRealSession *session = findSession(key))
        session->SetZoomPoints(uintptr_t(m.param(5)), first[0], first[1], second[0], second[1]);
}

void CMonitorMdl::HandleDisplayRegion(const ClientMessage &m)
{
    int first[2], second[2];
    pointsOf(m, first, second);
    DecodeRegion region;
    region.windowHandle = uintptr_t(m.param(5));
    region.left = first[0];
    region.top = first[1];
    region.right = second[0];
    region.bottom = second[1];
    region.value1 = m.paramInt(2);
    region.value2 = m.paramInt(3);
    region.enable = m.paramInt(4);
    const QByteArray key = sessionKey(m.paramInt(7), m.paramInt(1), 0);
    QMutexLocker lock(&m_tableMutex);
    if (CRealSession *session = findSession(key))
        session->SetDisplayRegion(region);
}

void CMonitorMdl::HandleRenderStatus(const ClientMessage &m)
{
    const int first = m.paramInt(1);
    const int end = m.paramInt(2);
    const bool on = m.paramInt(3) != 0;
    const auto drawPort = [&](int port) {
        QMutexLocker lock(&m_tableMutex);
        for (CRealSession *session : std::as_const(m_sessions))
            if (session->decodePort() == port)
                session->SetPlayerDraw(on);
    };
    if (end == -1) {
        drawPort(first);
        return;
    }
    for (int port = first; port < end; ++port)
        drawPort(port);
}

void CMonitorMdl::HandleFluency(const ClientMessage &m)
{
    const int level = m.paramInt(1);
    CDataCenter::Instance()->setFluencyLevel(level);
    QMutexLocker lock(&m_tableMutex);
    for (CRealSession *session : std::as_const(m_sessions))
        session->SetFluency(level);
}

// OpenGL drawing is not built into this library's players: the test answers no.
void CMonitorMdl::HandleOpenGLTest(const ClientMessage &)
{
    CDataCenter *context = CDataCenter::Instance();
    if (context->openGLFlag() == -1)
        context->setOpenGLFlag(0);
}

} // namespace tavrin
