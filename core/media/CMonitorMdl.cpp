#include "CMonitorMdl.h"

#include "CDataCenter.h"
#include "COpenGLThread.h"
#include "CDiskSpace.h"
#include "CLocalRecordSettings.h"
#include "CMonitorHandle.h"
#include "CoreLogging.h"
#include "CPlayWindowManager.h"
#include "CRealSession.h"
#include "TavrinTypes.h"
#include "Clock.h"

#include <QCoreApplication>
#include <QFile>
#include <QDeadlineTimer>
#include <QThread>
#include <cstring>
#include <malloc.h>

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
constexpr int CodeCloseSessionsOfDevice = 181;
constexpr int CodeLogin = 202;
constexpr int EventLoginState = 1;
constexpr int EventOpenResult = 3;
constexpr int EventVolume = 13;
constexpr int EventSound = 30;
constexpr int EventColor = 31;
constexpr int CaptureExtraPort = 490;
constexpr int CodeStartManualRecord = 157;
constexpr int CodeStopManualRecord = 158;
constexpr int CodeStartPlanRecord = 159;
constexpr int CodeStopPlanRecord = 160;
constexpr int CodeStopAllRecord = 161;
constexpr int CodeStartAlarmRecord = 162;
constexpr int CodeStopAlarmRecord = 163;
constexpr int CodeStartDevAlarmRecord = 164;
constexpr int CodeStopDevAlarmRecord = 165;
constexpr int EventRecordFileClosed = 10;
// Parameter 9 of event 1 that makes the handle tell the host the device is online.
constexpr int ReasonOnlineWithoutHostRequest = 1;
constexpr int CaptureFailed = CMonitorHandle::CaptureFailed;
constexpr int CaptureSilent = CMonitorHandle::CaptureSilent;

void log(const char *text)
{
    qCDebug(lcLive).noquote() << text;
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
    stopRecordTimer();
    QMutexLocker lock(&m_tableMutex);
    for (CRealSession *session : std::as_const(m_sessions)) {
        session->StopPlanRecord();
        session->StopMotionRecord();
        session->StopAlarmRecord();
    }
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
        publishRecordState();
    }
    delete session;
}

// Readers of the recording state (the record button) must not wait for the
// table mutex, which an open of a slow device holds for many seconds.
void CMonitorMdl::publishRecordState()
{
    QSet<QByteArray> planRecording;
    for (auto it = m_sessions.cbegin(); it != m_sessions.cend(); ++it)
        if (it.value()->recording(CLiveRecordings::Plan).active && it.key().endsWith(":0"))
            planRecording.insert(channelKeyOf(it.value()->deviceId(), it.value()->channel()));
    QMutexLocker lock(&m_recordStateMutex);
    m_planRecording = planRecording;
}

QByteArray CMonitorMdl::channelKeyOf(int deviceId, int channel)
{
    return QByteArray::number(deviceId) + ':' + QByteArray::number(channel);
}

// A closed stream ends every recording on it; each closed file is reported
// (and so indexed), also those of motion, alarm and device alarm.
void CMonitorMdl::stopRecordings(CRealSession *session)
{
    using K = CLiveRecordings;
    if (session->recording(K::Manual).active && (session->StopWindowRecord(), true))
        postRecordClosed(session, K::Manual, 0, 4);
    if (session->recording(K::Plan).active && session->StopPlanRecord())
        postRecordClosed(session, K::Plan, 0, planRecordType());
    if (session->recording(K::Motion).active && session->StopMotionRecord())
        postRecordClosed(session, K::Motion, 1, 2);
    if (session->recording(K::Alarm).active && session->StopAlarmRecord())
        postRecordClosed(session, K::Alarm, 1, 1);
    if (session->recording(K::DevAlarm).active && (session->StopNamedRecord(), true))
        postRecordClosed(session, K::DevAlarm, 1, 1);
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
    event.setParam(6, open.param(6)); // the serial of the window's open it answers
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
    case CodeStartManualRecord: return HandleStartManualRecord(message);
    case CodeStopManualRecord: return HandleStopManualRecord(message);
    case CodeStartPlanRecord: return HandleStartPlanRecord(message);
    case CodeStopPlanRecord: return HandleStopPlanRecord(message);
    case CodeStopAllRecord: return HandleStopAllRecord(message);
    case CodeStartAlarmRecord: return HandleStartAlarmRecord(message);
    case CodeStopAlarmRecord: return HandleStopAlarmRecord(message);
    case CodeStartDevAlarmRecord: return HandleStartDevAlarmRecord(message);
    case CodeStopDevAlarmRecord: return HandleStopDevAlarmRecord(message);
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
    case CodeCloseSessionsOfDevice: HandleCloseDeviceSessions(m); break;
    case CodeStreamRefused: HandleStreamRefused(m); break;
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
    ModuleMessage request;
    request.message = parked;
    request.source = ModuleHost;
    request.target = ModuleLiveView;
    if (parked.code == CodeCapture && online)
        HandleCapture(request);
    else if (parked.code == CodeCapture)
        replyCapture(request, false);
    else if (parked.code == CodeOpenVideo && online)
        // The host's window shows "opening" until this open answers.
        HandleOpenVideo(request);
    else if (parked.code == CodeOpenVideo)
        // The window would stay "opening" for ever: the host is told it failed.
        postOpenResult(parked, TAVRIN_ERR_OFFLINE);
}

// Parameter 4 set: the caller ignores the result, so nothing is reported.
void CMonitorMdl::replyCapture(const ModuleMessage &capture, bool captured)
{
    if (capture.message.paramInt(4) != 0)
        reply(capture, CaptureSilent);
    else
        reply(capture, captured ? 0 : CaptureFailed);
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
        // Nothing can open: the host resets the window it marked as opening
        // and tells the operator why.
        postOpenResult(m, context->getDeviceById(deviceId) ? TAVRIN_ERR_OFFLINE : TAVRIN_ERR_NOT_FOUND);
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
    session->setOpenSerial(m.param(6));
    if (session->isStreaming() && session->getStreamType() == streamType && session->windowNo() == windowNo) {
        session->SetWindow(window);
        if (captureAfter)
            session->CapturePicture(snapshot);
        postOpenResult(m, 0);
        lock.unlock();
        log("CMonitorMdl::HandleOpenVideo() Mid after");
        return 0;
    }
    // The recordings of a stream that moves to another window are files of
    // the old window's port: they end (and are indexed) before it moves.
    if (session->isStreaming() && session->decodePort() != windowNo) {
        stopRecordings(session);
        publishRecordState();
    }
    session->setStreamType(streamType);
    session->SetDisplayFlag(uint8_t(m.paramInt(4)));
    log("pRealsession->OpenVideo()");
    const bool opened = session->OpenVideo(window, windowNo);
    if (opened && captureAfter)
        session->CapturePicture(snapshot);
    postOpenResult(m, opened ? 0 : session->lastOpenError());
    lock.unlock();
    log("CMonitorMdl::HandleOpenVideo() after");
    return opened ? 0 : -1;
}

// The connector (ONVIF) opens the stream in the background: its open was
// answered, and now the device refused the stream. The window's open failed
// after all, with the connector's reason; the session ends as a close of its
// window would end it.
void CMonitorMdl::HandleStreamRefused(const ClientMessage &m)
{
    const auto *connector = reinterpret_cast<const ISocketInterFace *>(intptr_t(m.param(9)));
    const long stream = long(m.param(8));
    QMutexLocker lock(&m_tableMutex);
    for (auto it = m_sessions.cbegin(); it != m_sessions.cend(); ++it) {
        CRealSession *session = it.value();
        if (session->deviceId() != m.paramInt(7) || !session->carriesStream(connector, stream))
            continue;
        ClientMessage open = makeMessage(CodeOpenVideo, KindEvent);
        open.setParam(1, session->channel());
        open.setParam(2, session->getStreamType());
        open.setParam(6, session->openSerial());
        open.setParam(7, session->deviceId());
        open.setParam(9, session->decodePort());
        const QByteArray key = it.key();
        stopRecordings(session);
        session->CloseVideo(0);
        lock.unlock();
        removeSession(key);
        postOpenResult(open, m.paramInt(1));
        return;
    }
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
    if (!wasStreaming)
        session->OpenVideo(0, CaptureExtraPort);
    if (!session->hasPicture()) {
        // A stream just opened (here or by a preview clicked a moment ago)
        // has no picture yet: wait for its first one, not holding the table.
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
    replyCapture(message, captured);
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
        // A session that moved on to another window is that window's now. The
        // decode port is the window that shows the stream; the session's window
        // number can name another window whose plan recording it took over.
        if (session && session->isStreaming() && session->decodePort() != windowNo)
            session = nullptr;
        if (session) {
            stopRecordings(session);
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
                stopRecordings(session);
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
        stopRecordings(session);
        const int channel = session->channel();
        const int windowNo = session->windowNo();
        if (notify) {
            // Counted outside the debug line, whose arguments wait for its category.
            const int closed = ++m_closedChannels;
            qCDebug(lcLive).noquote() << "close channel " << closed;
        }
        result = session->CloseVideo(0);
        it = m_sessions.erase(it);
        delete session;
        if (notify) {
            host->notifyHost(2, 1, deviceId, channel, windowNo);
            host->notifyHost(3, 1, deviceId, channel, windowNo);
        }
    }
    publishRecordState();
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
    releaseFreedMemory();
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
    releaseFreedMemory();
}

// The stream and decode threads of closed sessions freed their buffers into
// their own allocator arenas, which keep them: every relogin (new threads)
// would add its share until the arenas run out. They go back to the system
// with the sessions.
void CMonitorMdl::releaseFreedMemory()
{
    malloc_trim(0);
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

// The test runs once. A GUI thread too busy to answer within the bound
// answers later, and that answer is kept (COpenGLThread::TestOpenGL).
void CMonitorMdl::HandleOpenGLTest(const ClientMessage &m)
{
    CDataCenter *context = CDataCenter::Instance();
    if (context->openGLFlag() != -1)
        return;
    const int answer = COpenGLThread::TestOpenGL(uintptr_t(m.param(5)));
    if (answer >= 0)
        context->setOpenGLFlag(answer);
}

// ---- Local recording -----------------------------------------------------------

namespace {

bool isMotionType(int alarmType)
{
    return alarmType == 2 || alarmType == 3 || alarmType == 4 || alarmType == 7 || alarmType == 8
           || alarmType == 9;
}

bool runsInChronotab()
{
    return CDataCenter::Instance()->clientKind() == CDataCenter::ClientChronotab;
}

QString channelKey(int deviceId, int channel)
{
    return QStringLiteral("%1:%2").arg(deviceId).arg(channel);
}

} // namespace

QString CMonitorMdl::alarmTypeName(int alarmType)
{
    // Type 9 (face detection) has a name too, and any other type gets one
    // made from its number, so no type reads past the table.
    static const char *const names[] = {"Video Loss", "Exteranl",   "Motion Detect", "VideoAnalyse", "Video Blind",
                                        "Disk  Full", "Disk Error", "Blur Check",    "Human Detect", "Face Detect"};
    static const QStringList translated = [] {
        QStringList out;
        for (const char *name : names)
            out << QCoreApplication::translate("CMonitorMdl", name);
        return out;
    }();
    if (alarmType >= 0 && alarmType < translated.size())
        return translated.at(alarmType);
    return QStringLiteral("Alarm%1").arg(alarmType);
}

int CMonitorMdl::planAllows(const Tavrin_ChronotabTimeInfo &plan, const QDateTime &when, int kind)
{
    const int bit = kind == 2 ? CHRONOTAB_RECORD_MOTION : kind == 1 ? CHRONOTAB_RECORD_ALARM : CHRONOTAB_RECORD_NORMAL;
    return CLocalRecordSettings::weekPlanAllows(plan, when, bit) ? 0 : 1;
}

int CMonitorMdl::planRecordType()
{
    return CLiveRecordings::indexType(CLiveRecordings::Plan);
}

bool CMonitorMdl::isPlanRecording(int deviceId, int channel) const
{
    QMutexLocker lock(&m_recordStateMutex);
    return m_planRecording.contains(channelKeyOf(deviceId, channel));
}

// 0 when a listed record disk has more free space than its reserve.
bool CMonitorMdl::recordDiskHasRoom()
{
    CLocalRecordSettings *settings = CLocalRecordSettings::Instance();
    QStringList disks;
    qint64 reserveMB;
    if (runsInChronotab()) {
        settings->load();
        disks = settings->chronotabDisks();
        reserveMB = qint64(settings->chronotabReserveGB()) * 1024;
    } else {
        RecordSettingsInfo info;
        settings->getRecordSettings(&info);
        for (const std::string &disk : info.Disks)
            disks << QString::fromStdString(disk);
        reserveMB = info.LeaveSpace;
    }
    for (const QString &disk : disks)
        if (CDiskSpace::instance().freeMB(disk) > reserveMB)
            return true;
    return false;
}

// Files split off at their size limit are reported first, so every file is indexed.
void CMonitorMdl::postRecordClosed(CRealSession *session, CLiveRecordings::Kind kind, int state, int type)
{
    postSplitFiles(session, kind, type);
    postRecordFile(session, session->recording(kind), kind == CLiveRecordings::Manual, state, type);
}

void CMonitorMdl::postSplitFiles(CRealSession *session, CLiveRecordings::Kind kind, int type)
{
    for (const CLiveRecordings::Recording &file : session->takeSplitFiles(kind))
        postRecordFile(session, file, false, 1, type);
}

void CMonitorMdl::postRecordFile(CRealSession *session, const CLiveRecordings::Recording &r, bool manual, int state,
                                 int type)
{
    ClientMessage closed = makeMessage(EventRecordFileClosed, KindEvent);
    closed.setParam(3, session->windowNo());
    closed.setParam(7, session->deviceId());
    closed.setParam(1, session->channel());
    closed.setParam(2, state);
    closed.setParam(8, r.start);
    closed.setParam(9, r.stop);
    closed.setParam(4, type);
    // Only a manual recording's files change the manual-recording flags.
    closed.setParam(CMonitorHandle::ManualFileParam, manual ? 1 : 0);
    closed.setText(r.fileName);
    // The folder the file is really in, so the handle finds every kind's file.
    closed.setSecondText(QFile::encodeName(r.directory));
    postToHost(closed);
}

void CMonitorMdl::startRecordTimer()
{
    if (m_recordTimer.isRunning())
        return;
    m_recordTimerStop.lower();
    m_recordTimer.setCallback(&CMonitorMdl::timerLoop, reinterpret_cast<intptr_t>(this));
    m_recordTimer.start(QThread::InheritPriority);
}

void CMonitorMdl::stopRecordTimer()
{
    m_recordTimerStop.raise();
    m_recordTimer.wait();
}

void CMonitorMdl::timerLoop(intptr_t self)
{
    auto *module = reinterpret_cast<CMonitorMdl *>(self);
    while (!module->m_recordTimerStop.raised()) {
        module->RotateRecordFiles();
        // The process clock decides when a second has passed.
        Clock::sleepUntil(Clock::instance().monotonicMs() + RotationIntervalMs, module->m_recordTimerStop);
    }
}

int CMonitorMdl::HandleStartManualRecord(const ModuleMessage &message)
{
    const ClientMessage &m = message.message;
    QMutexLocker lock(&m_tableMutex);
    CRealSession *session = findSession(sessionKey(m.paramInt(7), m.paramInt(1), 0));
    if (!session)
        return -1;
    // A start that finds the recording already running (a second click
    // before the first answer) answers success: the reply marks the window
    // with its real state, and the window does record.
    if (session->recording(CLiveRecordings::Manual).active) {
        reply(message, 0);
        return 0;
    }
    const bool started = session->StartWindowRecord(0, QFile::decodeName(m.text()));
    CDataCenter::Instance()->setChannelRecording(channelKey(m.paramInt(7), m.paramInt(1)), started);
    if (!started)
        return -1;
    startRecordTimer();
    reply(message, 0);
    return 0;
}

int CMonitorMdl::HandleStopManualRecord(const ModuleMessage &message)
{
    const ClientMessage &m = message.message;
    QMutexLocker lock(&m_tableMutex);
    CRealSession *session = findSession(sessionKey(m.paramInt(7), m.paramInt(1), 0));
    if (!session || !session->recording(CLiveRecordings::Manual).active)
        return -1;
    session->StopWindowRecord();
    reply(message, 0);
    postRecordClosed(session, CLiveRecordings::Manual, 0, 4);
    return 0;
}

int CMonitorMdl::HandleStartPlanRecord(const ModuleMessage &message)
{
    const ClientMessage &m = message.message;
    const int windowNo = m.paramInt(2);
    // Parameter 3: the operator waits for this start; a refusal reaches him.
    const auto refuse = [&](int reason) {
        if (m.paramInt(3) != 0)
            CLocalRecordSettings::Instance()->refuseSwitchedOnPlan(windowNo, reason);
        return -1;
    };
    // A start the operator cancelled while it was on its way does not happen.
    if (m.paramInt(3) != 0 && !CLocalRecordSettings::Instance()->isPlanSwitchedOn(windowNo))
        return -1;
    if (!recordDiskHasRoom())
        return refuse(TAVRIN_ERR_NO_RECORD_DISK);
    const int deviceId = m.paramInt(7);
    const int channel = m.paramInt(1);
    QMutexLocker lock(&m_tableMutex);
    CRealSession *session = findSession(sessionKey(deviceId, channel, streamIndexOf(windowNo)));
    if (!session)
        return refuse(TAVRIN_ERR_NOTHING_PLAYING);
    if (session->recording(CLiveRecordings::Plan).active) {
        if (session->windowNo() == windowNo) {
            // The plan walker was first: the operator still hears that it records.
            if (m.paramInt(3) != 0)
                CPlayWindowManager::Instance()->notifyHost(3, CLocalRecordSettings::SubtypeRecordStarted, deviceId,
                                                           channel, windowNo, 1);
            return -1;
        }
        // The file closed for the other window is reported, so it is indexed.
        if (session->StopPlanRecord())
            postRecordClosed(session, CLiveRecordings::Plan, 1, planRecordType());
        session->setWindowNo(windowNo);
    }
    CPlayWindowManager::Instance()->notifyHost(1, 13, deviceId, channel, windowNo, 0, 0, 0);
    const bool started = session->StartPlanRecord(0, QFile::decodeName(m.text()));
    publishRecordState();
    if (!started) {
        lock.unlock();
        return refuse(TAVRIN_ERR_RECORD_FOLDER);
    }
    startRecordTimer();
    reply(message, 0);
    return 0;
}

int CMonitorMdl::HandleStopPlanRecord(const ModuleMessage &message)
{
    const ClientMessage &m = message.message;
    const int deviceId = m.paramInt(7);
    const int channel = m.paramInt(1);
    QMutexLocker lock(&m_tableMutex);
    // The same key as the start: the window number's stream index.
    CRealSession *session = findSession(sessionKey(deviceId, channel, streamIndexOf(m.paramInt(2))));
    if (!session || !session->recording(CLiveRecordings::Plan).active)
        return -1;
    session->StopPlanRecord();
    publishRecordState();
    CPlayWindowManager::Instance()->notifyHost(1, 14, deviceId, channel, -1, 0, 0, 0);
    reply(message, 0);
    postRecordClosed(session, CLiveRecordings::Plan, 0, planRecordType());
    return 0;
}

int CMonitorMdl::HandleStopAllRecord(const ModuleMessage &)
{
    const int type = planRecordType();
    const bool chronotab = runsInChronotab();
    QMutexLocker lock(&m_tableMutex);
    for (CRealSession *session : std::as_const(m_sessions)) {
        if (session->recording(CLiveRecordings::Plan).active && session->StopPlanRecord())
            postRecordClosed(session, CLiveRecordings::Plan, 0, type);
        if (!chronotab)
            continue;
        if (session->recording(CLiveRecordings::Motion).active && session->StopMotionRecord())
            postRecordClosed(session, CLiveRecordings::Motion, 1, 2);
        if (session->recording(CLiveRecordings::Alarm).active && session->StopAlarmRecord())
            postRecordClosed(session, CLiveRecordings::Alarm, 1, 1);
    }
    publishRecordState();
    return 1;
}

int CMonitorMdl::HandleStartAlarmRecord(const ModuleMessage &message)
{
    const ClientMessage &m = message.message;
    const int deviceId = m.paramInt(7);
    const int channel = m.paramInt(1);
    const int alarmType = m.paramInt(2);
    QMutexLocker lock(&m_tableMutex);
    CRealSession *session = findSession(sessionKey(deviceId, channel, 0));
    Tavrin_ChronotabTimeInfo plan;
    if (!session || !CDataCenter::Instance()->getScheduleTime(&plan, deviceId, channel, 1))
        return 0;
    CLiveRecordings::Kind kind;
    int planKind;
    if (isMotionType(alarmType)) {
        kind = CLiveRecordings::Motion;
        planKind = 2;
    } else if (alarmType == 1) {
        kind = CLiveRecordings::Alarm;
        planKind = 1;
    } else {
        return 0;
    }
    if (planAllows(plan, Clock::instance().now(), planKind) != 0)
        return 0;
    CLiveRecordings::Recording &r = session->recording(kind);
    if (r.active) {
        ++r.alarmCount;
        return 0;
    }
    r.alarmCount = 1;
    const QString root = CLocalRecordSettings::Instance()->recordRoot();
    if (root.isEmpty())
        return 0;
    const bool started = kind == CLiveRecordings::Motion ? session->StartMotionRecord(0, root)
                                                         : session->StartAlarmRecord(0, root);
    if (started) {
        startRecordTimer();
        reply(message, 0);
    }
    return 0;
}

int CMonitorMdl::HandleStopAlarmRecord(const ModuleMessage &message)
{
    const ClientMessage &m = message.message;
    const int alarmType = m.paramInt(2);
    QMutexLocker lock(&m_tableMutex);
    CRealSession *session = findSession(sessionKey(m.paramInt(7), m.paramInt(1), 0));
    if (!session)
        return 0;
    CLiveRecordings::Recording *r = nullptr;
    if (isMotionType(alarmType))
        r = &session->recording(CLiveRecordings::Motion);
    else if (alarmType == 1)
        r = &session->recording(CLiveRecordings::Alarm);
    if (r) {
        r->alarmCount = qMax(0, r->alarmCount - 1);
        r->stop = m.param(9); // the file stays open; the rotation closes it
    }
    return 0;
}

int CMonitorMdl::HandleStartDevAlarmRecord(const ModuleMessage &message)
{
    const ClientMessage &m = message.message;
    const int deviceId = m.paramInt(7);
    const int channel = m.paramInt(1);
    const int port = m.paramInt(3);
    int64_t start = m.param(8);
    int64_t stop = m.param(9);
    const QByteArray key = sessionKey(deviceId, channel, port);
    CRealSession *session = findOrAdd(key, deviceId, channel, port);
    bool streaming;
    {
        QMutexLocker lock(&m_tableMutex);
        streaming = session->isStreaming();
        if (!streaming)
            session->OpenVideo(0, port);
    }
    if (!streaming) {
        // Give the stream its first second without holding up the other requests.
        QThread::msleep(DevAlarmOpenWaitMs);
        start += 1;
        stop += 1;
    }
    QMutexLocker lock(&m_tableMutex);
    if (session->recording(CLiveRecordings::DevAlarm).active)
        return -1;
    const QString name = QStringLiteral("%1_%2.avi")
                             .arg(alarmTypeName(m.paramInt(2)),
                                  QDateTime::fromSecsSinceEpoch(start).toString(QStringLiteral("yyyyMMddhhmmsszzz")));
    const bool started = session->StartNamedRecord(0, CDataCenter::Instance()->alarmRecordFolder(),
                                                   QFile::encodeName(name), start, stop);
    return started ? 1 : -1;
}

int CMonitorMdl::HandleStopDevAlarmRecord(const ModuleMessage &message)
{
    const ClientMessage &m = message.message;
    const QByteArray key = sessionKey(m.paramInt(7), m.paramInt(1), m.paramInt(3));
    QMutexLocker lock(&m_tableMutex);
    CRealSession *session = findSession(key);
    if (!session || !session->recording(CLiveRecordings::DevAlarm).active)
        return -1;
    session->StopNamedRecord();
    postRecordClosed(session, CLiveRecordings::DevAlarm, 1, 1);
    session->CloseVideo(0);
    lock.unlock();
    removeSession(key);
    return 0;
}

void CMonitorMdl::finishAllRecordings()
{
    stopRecordTimer();
    QMutexLocker lock(&m_tableMutex);
    for (CRealSession *session : std::as_const(m_sessions))
        stopRecordings(session);
    publishRecordState();
}

void CMonitorMdl::RotateRecordFiles()
{
    const int64_t now = Clock::instance().now().toSecsSinceEpoch();
    QMutexLocker lock(&m_tableMutex);
    for (CRealSession *session : std::as_const(m_sessions))
        rotateSession(session, now);
    publishRecordState();
}

void CMonitorMdl::rotateSession(CRealSession *session, int64_t now)
{
    using K = CLiveRecordings;
    K::Recording &manual = session->recording(K::Manual);
    if (manual.active && now - manual.start >= ManualPacketSeconds) {
        const QString folder = manual.folder;
        session->StopWindowRecord();
        postRecordClosed(session, K::Manual, 1, 4);
        session->StartWindowRecord(0, folder);
    }
    CLocalRecordSettings *settings = CLocalRecordSettings::Instance();
    const bool chronotab = runsInChronotab();
    RecordSettingsInfo info;
    settings->getRecordSettings(&info);
    int packetMinutes = chronotab ? settings->chronotabPacketMinutes() : info.PackageTime;
    if (packetMinutes <= 0)
        packetMinutes = chronotab ? 60 : 30; // a packet time of 0 would close every file at once
    const int64_t packet = int64_t(packetMinutes) * 60;
    // Manual and device-alarm recordings share the player: its splits belong to the one running.
    if (session->recording(K::Manual).active)
        postSplitFiles(session, K::Manual, 4);
    else if (session->recording(K::DevAlarm).active)
        postSplitFiles(session, K::DevAlarm, 1);
    postSplitFiles(session, K::Plan, planRecordType());
    postSplitFiles(session, K::Motion, 2);
    postSplitFiles(session, K::Alarm, 1);
    K::Recording &plan = session->recording(K::Plan);
    if (plan.active && now - plan.start >= packet && session->StopPlanRecord())
        postRecordClosed(session, K::Plan, 1, planRecordType());
    if (!chronotab)
        return;
    Tavrin_ChronotabTimeInfo weekPlan;
    const bool havePlan =
        CDataCenter::Instance()->getScheduleTime(&weekPlan, session->deviceId(), session->channel(), 1) != 0;
    const QDateTime when = QDateTime::fromSecsSinceEpoch(now);
    const int delay = settings->chronotabAlarmDelaySeconds();
    for (K::Kind kind : {K::Motion, K::Alarm}) {
        K::Recording &r = session->recording(kind);
        if (!r.active)
            continue;
        const int planKind = kind == K::Motion ? 2 : 1;
        const int type = kind == K::Motion ? 2 : 1;
        const int outside = havePlan ? planAllows(weekPlan, when, planKind) : 1;
        const QString folder = r.folder.left(r.folder.lastIndexOf(QLatin1Char('/')));
        auto stop = [&] { return kind == K::Motion ? session->StopMotionRecord() : session->StopAlarmRecord(); };
        if (outside == 1) {
            // Outside the plan the recording ends; restarting it would make a new file every second.
            if (stop())
                postRecordClosed(session, kind, 1, type);
        } else if (now - r.start >= packet) {
            if (stop())
                postRecordClosed(session, kind, 1, type);
            if (kind == K::Motion)
                session->StartMotionRecord(0, folder);
            else
                session->StartAlarmRecord(0, folder);
        } else if (r.alarmCount == 0 && now - r.start >= delay) {
            if (stop())
                postRecordClosed(session, kind, 1, type);
        }
    }
}

} // namespace tavrin
