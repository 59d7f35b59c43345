#include "CMonitorHandle.h"

#include "CAlarmHandle.h"
#include "CAlarmUpload.h"
#include "CAppThread.h"
#include "CConfigureHandle.h"
#include "CDataCenter.h"
#include "CDecodeChannel.h"
#include "CDecodeChannelManager.h"
#include "CErrorLog.h"
#include "CLocalRecordSettings.h"
#include "CMonitorProcess.h"
#include "CoreLogging.h"
#include "CPlayWindowManager.h"
#include "CStorageManager.h"
#include "CUnfinishedRecordings.h"
#include "Clock.h"
#include "TextField.h"
#include "TavrinTypes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <cstring>

namespace tavrin {

namespace {
QMutex g_monitorHandleMutex;
CMonitorHandle *g_monitorHandle = nullptr;
constexpr int ReloginReason = 1; // parameter 9 of event 1: online again without a login request
constexpr int WindowLookups = 5;
constexpr int WindowLookupSleepMs = 5;
constexpr int DefaultColor = 64;
// Opens, their results and window closes carry the window's open serial here.
constexpr int OpenSerialParam = 6;

bool isLive(const CPlayWindow *window)
{
    return window && window->getPlayMode() == CPlayWindow::ModeLive;
}

bool shows(const CPlayWindow *window, int deviceId, int channel)
{
    return window->getDeviceId() == deviceId && window->getChannel() == channel;
}

void fillWindowOfDevice(ClientMessage &m, const CPlayWindow *window)
{
    m.setParam(7, window->getDeviceId());
    m.setParam(1, window->getChannel());
}

} // namespace

CMonitorHandle *CMonitorHandle::Instance()
{
    QMutexLocker lock(&g_monitorHandleMutex);
    if (!g_monitorHandle)
        g_monitorHandle = new CMonitorHandle;
    return g_monitorHandle;
}

void CMonitorHandle::UnInstance()
{
    CMonitorHandle *handle;
    {
        QMutexLocker lock(&g_monitorHandleMutex);
        handle = g_monitorHandle;
        g_monitorHandle = nullptr;
    }
    delete handle;
}

CMonitorHandle::CMonitorHandle()
    : m_tour(std::make_unique<CMonitorProcess>(this)), m_alarmLink(std::make_unique<CAlarmLinkProcess>(this))
{
}

CMonitorHandle::~CMonitorHandle()
{
    m_alarmLink.reset(); // its windows close while the live view is still here
    m_tour->stop();
}

void CMonitorHandle::registerWith(CAppThread *app)
{
    const auto reply = [](const ClientMessage &request, const ClientMessage &r) {
        if (CMonitorHandle *handle = CMonitorHandle::Instance())
            handle->OnReply(request, r);
    };
    for (int code : {CodeCloseByWindow, CodeCloseByCamera, CodeCloseByDevice, CodeStartManualRecord,
                     CodeStopManualRecord, CodeSessionCall166, CodeCapture, CodeLogin, CodeReopenParked})
        app->setReplyHandler(code, reply);
    for (int code : {EventLoginState, EventOpenResult, EventAlarmDone, 6, 10, 11, 12, EventUnknownLoginLost})
        app->setEventHandler(code, [](const ClientMessage &event) { CMonitorHandle::Instance()->OnEvent(event); });
}

void CMonitorHandle::post(const ClientMessage &message)
{
    if (CAppThread *app = CAppThread::instance())
        app->post(message);
}

// ---- Device login ------------------------------------------------------------

void CMonitorHandle::LoginDevice(int deviceId)
{
    ClientMessage login = makeMessage(CodeLogin, KindRequest);
    login.setParam(7, deviceId);
    post(login);
}

void CMonitorHandle::ReleaseDevice(int deviceId)
{
    Tavrin_DeviceInfo device;
    if (CDataCenter::Instance()->copyDevice(deviceId, &device) && device.LoginHandle > 0)
        CloseVideoByDevID(deviceId, true);
    ClientMessage stopTalk = makeMessage(CodeStopTalk, KindRequest);
    stopTalk.setParam(7, deviceId);
    post(stopTalk);
    CPlayWindowManager::Instance()->setTalkDevice(0);
}

void CMonitorHandle::CloseVideosAndLogout(int deviceId)
{
    ReleaseDevice(deviceId);
    PostLoginDeviceEvent(deviceId, -1);
}

void CMonitorHandle::PostLoginDeviceEvent(int valueA, int valueB)
{
    ClientMessage event = makeMessage(CodeCloseAndLogout, KindEvent);
    event.setParam(7, valueA);
    event.setParam(8, valueB);
    post(event);
}

void CMonitorHandle::PostBlockingLogin(int deviceId, int valueB, int valueC, int valueD)
{
    ClientMessage event = makeMessage(CodeBlockingLogin, KindEvent);
    event.setParam(7, deviceId);
    event.setParam(8, valueB);
    event.setParam(1, valueC);
    event.setParam(2, valueD);
    post(event);
}

// ---- Live video --------------------------------------------------------------

void CMonitorHandle::OpenVideo(int deviceId, int channel, int windowNo, int streamType, int opening, int,
                               int displayFlag, bool closeFirst)
{
    CPlayWindowManager *windows = CPlayWindowManager::Instance();
    CPlayWindow *window = windows->getWindow(windowNo);
    for (int lookup = 1; lookup < WindowLookups && !window; ++lookup) {
        QThread::msleep(WindowLookupSleepMs);
        window = windows->getWindow(windowNo);
    }
    if (!window)
        return;
    if (closeFirst && isLive(window))
        CloseVideoByWndNo(windowNo, false);
    ClientMessage open = makeMessage(CodeOpenVideo, KindEvent);
    open.setParam(7, deviceId);
    open.setParam(1, channel);
    open.setParam(9, windowNo);
    open.setParam(5, int64_t(window->getWindowHandle()));
    open.setParam(2, streamType);
    open.setParam(3, opening);
    open.setParam(4, displayFlag & 0xff);
    open.setParam(OpenSerialParam, window->nextOpenSerial());
    window->setDeviceId(deviceId);
    window->setChannel(channel);
    window->setStreamType(streamType);
    window->setPlayState(CPlayWindow::StatePlaying);
    window->setPlayMode(CPlayWindow::ModeLive);
    window->setOpening(opening);
    post(open);
}

void CMonitorHandle::CloseVideoByWndNo(int windowNo, bool keep)
{
    CPlayWindow *window = CPlayWindowManager::Instance()->getWindow(windowNo);
    if (!isLive(window))
        return;
    ClientMessage close = makeMessage(CodeCloseByWindow, KindRequest);
    fillWindowOfDevice(close, window);
    close.setParam(2, windowNo);
    close.setParam(3, window->isManualRecording() ? 1 : 0);
    close.setParam(5, int64_t(window->getWindowHandle()));
    close.setParam(9, window->getStreamHandle());
    close.setParam(10, keep ? 1 : 0);
    close.setParam(OpenSerialParam, window->getOpenSerial());
    post(close);
    window->reset();
}

void CMonitorHandle::CloseAllVideo()
{
    CPlayWindowManager *windows = CPlayWindowManager::Instance();
    for (int windowNo = 0; windowNo <= LastLiveWindow; ++windowNo) {
        CPlayWindow *window = windows->getWindow(windowNo);
        if (!isLive(window))
            continue;
        ClientMessage close = makeMessage(CodeCloseByWindow, KindRequest);
        fillWindowOfDevice(close, window);
        close.setParam(2, windowNo);
        close.setParam(5, int64_t(window->getWindowHandle()));
        close.setParam(9, window->getStreamHandle());
        close.setParam(OpenSerialParam, window->getOpenSerial());
        post(close);
        window->reset();
    }
}

void CMonitorHandle::CloseVideoByCamera(int deviceId, int channel)
{
    CPlayWindowManager *windows = CPlayWindowManager::Instance();
    const CPlayWindow *last = nullptr;
    for (int windowNo = 0; windowNo <= LastLiveWindow; ++windowNo) {
        const CPlayWindow *window = windows->getWindow(windowNo);
        if (window && shows(window, deviceId, channel))
            last = window;
    }
    for (int index = 0; index < CPlayWindowManager::ExtraWindowCount; ++index) {
        const CPlayWindow *window = windows->getExtraWindow(index);
        if (window && shows(window, deviceId, channel))
            last = window;
    }
    if (!last)
        return;
    ClientMessage close = makeMessage(CodeCloseByCamera, KindRequest);
    close.setParam(7, deviceId);
    close.setParam(1, channel);
    close.setParam(9, last->getStreamHandle());
    post(close);
}

void CMonitorHandle::CloseVideoByDevID(int deviceId, bool logoutAfter)
{
    CPlayWindowManager *windows = CPlayWindowManager::Instance();
    for (int windowNo = 0; windowNo <= LastLiveWindow; ++windowNo) {
        CPlayWindow *window = windows->getWindow(windowNo);
        if (window && window->getDeviceId() == deviceId)
            window->reset();
    }
    for (int index = 0; index < CPlayWindowManager::ExtraWindowCount; ++index) {
        CPlayWindow *window = windows->getExtraWindow(index);
        if (window && window->getDeviceId() == deviceId)
            window->reset();
    }
    ClientMessage close = makeMessage(CodeCloseByDevice, KindRequest);
    close.setParam(7, deviceId);
    close.setParam(1, logoutAfter ? 1 : 0);
    post(close);
}

QByteArray CMonitorHandle::snapshotPath()
{
    const QString stamp = Clock::instance().now().toString(QStringLiteral("yyyyMMddhhmmsszzz"));
    const QString folder = CDataCenter::madeFolder(CDataCenter::Instance()->captureFolder());
    return QStringLiteral("%1/%2.bmp").arg(folder, stamp).toLocal8Bit();
}

namespace {
// A caller's ".bmp" path is the snapshot itself; anything else is a folder for a snapshot named by the time.
QByteArray callerSnapshotPath(const QByteArray &folderOrPath)
{
    const QString given = QFile::decodeName(folderOrPath);
    if (given.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive))
        return folderOrPath;
    const QString stamp = Clock::instance().now().toString(QStringLiteral("yyyyMMddhhmmsszzz"));
    return QFile::encodeName(QDir(given).filePath(stamp + QStringLiteral(".bmp")));
}
} // namespace

bool CMonitorHandle::CaptureByWnd(int windowNo, const QByteArray &folderOrPath)
{
    CPlayWindow *window = CPlayWindowManager::Instance()->getWindow(windowNo);
    if (!window || window->getPlayState() != CPlayWindow::StatePlaying)
        return false;
    ClientMessage capture = makeMessage(CodeCapture, KindRequest);
    fillWindowOfDevice(capture, window);
    capture.setParam(2, windowNo);
    capture.setParam(3, window->getOpening());
    if (!folderOrPath.isEmpty()) {
        capture.setParam(4, 1);
        capture.setText(callerSnapshotPath(folderOrPath));
    } else {
        capture.setText(snapshotPath());
    }
    post(capture);
    return true;
}

int CMonitorHandle::CaptureByChannel(int deviceId, int channel, const QByteArray &folderOrPath, int value)
{
    ClientMessage capture = makeMessage(CodeCapture, KindRequest);
    capture.setParam(7, deviceId);
    capture.setParam(1, channel);
    capture.setParam(2, -1);
    capture.setParam(8, value);
    capture.setText(folderOrPath.isEmpty() ? snapshotPath() : callerSnapshotPath(folderOrPath));
    post(capture);
    return 1;
}

bool CMonitorHandle::OpenSound(int windowNo)
{
    CPlayWindow *window = CPlayWindowManager::Instance()->getWindow(windowNo);
    if (!window || window->getPlayState() != CPlayWindow::StatePlaying)
        return false;
    ClientMessage sound = makeMessage(CodeSoundOn, KindEvent);
    fillWindowOfDevice(sound, window);
    post(sound);
    return true;
}

bool CMonitorHandle::CloseSound(int windowNo)
{
    CPlayWindow *window = CPlayWindowManager::Instance()->getWindow(windowNo);
    if (!window || window->getPlayState() != CPlayWindow::StatePlaying)
        return false;
    ClientMessage sound = makeMessage(CodeSoundOff, KindEvent);
    fillWindowOfDevice(sound, window);
    post(sound);
    return true;
}

bool CMonitorHandle::SetColorInfo(int windowNo, int brightness, int contrast, int saturation, int hue)
{
    CPlayWindow *window = CPlayWindowManager::Instance()->getWindow(windowNo);
    if (!window || window->getPlayState() == CPlayWindow::StateIdle)
        return false;
    ClientMessage color = makeMessage(CodeSetColor, KindEvent);
    fillWindowOfDevice(color, window);
    color.setParam(2, brightness);
    color.setParam(3, contrast);
    color.setPayloadTail(saturation);
    color.sequence = hue;
    post(color);
    return true;
}

bool CMonitorHandle::GetColorInfo(int windowNo, int *brightness, int *contrast, int *saturation, int *hue)
{
    CPlayWindow *window = CPlayWindowManager::Instance()->getWindow(windowNo);
    if (!window)
        return true;
    if (window->getPlayState() == CPlayWindow::StateIdle)
        return false;
    CDecodeChannel *channel = CDecodeChannelManager::Instance()->GetChannel(windowNo);
    if (!channel)
        return true;
    int values[4] = {DefaultColor, DefaultColor, DefaultColor, DefaultColor};
    channel->GetColor(0, &values[0], &values[1], &values[2], &values[3]);
    if (brightness)
        *brightness = values[0];
    if (contrast)
        *contrast = values[1];
    if (saturation)
        *saturation = values[2];
    if (hue)
        *hue = values[3];
    return true;
}

bool CMonitorHandle::DisplayRegion(int windowNo, const int firstPoint[2], const int secondPoint[2], int valueA,
                                   int valueB, uint8_t flag)
{
    CPlayWindow *window = CPlayWindowManager::Instance()->getWindow(windowNo);
    if (!window)
        return false;
    ClientMessage region = makeMessage(CodeDisplayRegion, KindEvent);
    region.setParam(5, int64_t(window->getWindowHandle()));
    fillWindowOfDevice(region, window);
    std::memcpy(region.payload, firstPoint, 2 * sizeof(int));
    std::memcpy(region.payload + ClientMessage::SecondTextOffset, secondPoint, 2 * sizeof(int));
    region.setParam(2, valueA);
    region.setParam(3, valueB);
    region.setParam(4, flag);
    post(region);
    return true;
}

int CMonitorHandle::SetPlayRenderStatus(int firstPort, int endPort, uint8_t on)
{
    ClientMessage render = makeMessage(CodeRenderStatus, KindEvent);
    render.setParam(1, firstPort);
    render.setParam(2, endPort);
    render.setParam(3, on);
    post(render);
    return 1;
}

int CMonitorHandle::SetFluencyLevel(int level)
{
    ClientMessage fluency = makeMessage(CodeFluency, KindEvent);
    fluency.setParam(1, level);
    post(fluency);
    return 1;
}

int CMonitorHandle::IsSupportOpenGL()
{
    CPlayWindow *window = CPlayWindowManager::Instance()->getWindow(0);
    if (!window)
        return 0;
    ClientMessage test = makeMessage(CodeOpenGLTest, KindEvent);
    test.setParam(1, 0);
    test.setParam(5, int64_t(window->getWindowHandle()));
    post(test);
    return 1;
}

bool CMonitorHandle::GetVideoSize(int windowNo, int *width, int *height)
{
    CPlayWindow *window = CPlayWindowManager::Instance()->getWindow(windowNo);
    if (!window)
        return false;
    const int state = window->getPlayState();
    if (state == CPlayWindow::StateIdle || state == 3)
        return false;
    if (CDecodeChannel *channel = CDecodeChannelManager::Instance()->GetChannel(windowNo))
        channel->GetPictureSize(0, width, height);
    return true;
}

void CMonitorHandle::SendPTZCommand(int windowNo, int command, int speed, int value)
{
    CPlayWindow *window = windowNo >= 0 ? CPlayWindowManager::Instance()->getWindow(windowNo) : nullptr;
    if (!isLive(window))
        return;
    const int code = CConfigureHandle::ptzRequestCode(command);
    if (code != 0)
        CConfigureHandle::Instance()->postPtz(code, window->getDeviceId(), window->getChannel(), command, speed,
                                              value);
}

int CMonitorHandle::SetFishEyeMode(int deviceId, int channel, int mode)
{
    CPlayWindow *window = CPlayWindowManager::Instance()->findLiveWindow(deviceId, channel);
    if (!window)
        return 0;
    CDecodeChannel *decode = CDecodeChannelManager::Instance()->GetChannel(window->getWindowNo());
    return decode && decode->isOpened() && decode->SetFisheyeType(mode) ? 1 : 0;
}

// ---- Tours ---------------------------------------------------------------------

bool CMonitorHandle::StartTour(int firstWindow, int group)
{
    // A tour and the alarm linkage share the live windows: one ends the other.
    if (CPlayWindowManager::Instance()->playMode() == CPlayWindowManager::PlayModeAlarmLinking)
        StopAlarmLink();
    StopTour();
    m_tour->setFirstWindow(firstWindow);
    m_tour->setGroup(group);
    m_tour->start();
    CPlayWindowManager::Instance()->setPlayMode(CPlayWindowManager::PlayModeTouring);
    return true;
}

bool CMonitorHandle::StopTour()
{
    m_tour->stop();
    m_tour->setFirstWindow(0);
    m_tour->setGroup(-1);
    CloseAllVideo();
    CPlayWindowManager::Instance()->setPlayMode(CPlayWindowManager::PlayModeNone);
    return true;
}

int CMonitorHandle::GetPlayMode() const
{
    return CPlayWindowManager::Instance()->playMode();
}

// ---- Replies and events ----------------------------------------------------------

void CMonitorHandle::OnReply(const ClientMessage &request, const ClientMessage &reply)
{
    auto *host = CPlayWindowManager::Instance();
    switch (request.code) {
    case CodeLogin:
        host->notifyHost(1, 3, request.paramInt(7), 0, reply.result, 0, 0, 0);
        break;
    case CodeCloseByWindow:
        onCloseByWindowReply(request);
        break;
    case CodeCloseByCamera:
        onCloseByCameraReply(request);
        break;
    case CodeCloseByDevice:
        if (reply.result == 0 && request.paramInt(1) != 0)
            PostLoginDeviceEvent(request.paramInt(7), 0);
        break;
    case CodeStartManualRecord:
    case CodeStopManualRecord:
        // The module's answer is the window's real state: started, or not
        // recording. A stop by channel names no window: the window in the
        // tail is changed only when it shows that channel.
        if (CPlayWindow *window = host->getWindow(request.payloadTail());
            window && shows(window, request.paramInt(7), request.paramInt(1)))
            window->setManualRecording(request.code == CodeStartManualRecord && reply.result == 0);
        break;
    case CodeCapture:
        // A written snapshot is reported with its file, a failed one without
        // (the host's "failed" notice); a silent capture is not reported.
        if (reply.result == 0 || reply.result == CaptureFailed)
            host->notifyHost(3, 2, request.paramInt(7), request.paramInt(1), request.paramInt(2),
                             reply.result == 0 ? reinterpret_cast<intptr_t>(request.payload) : 0, 0,
                             request.param(8));
        break;
    case CodeReopenParked:
        reopenParked(request);
        break;
    default:
        break;
    }
}

void CMonitorHandle::onCloseByWindowReply(const ClientMessage &request)
{
    const int deviceId = request.paramInt(7);
    const int channel = request.paramInt(1);
    const int windowNo = request.paramInt(2);
    auto *host = CPlayWindowManager::Instance();
    CPlayWindow *window = host->getWindow(windowNo);
    // The window was reset when the close was posted; a reset now would undo an open posted since.
    if (window && shows(window, deviceId, channel) && window->getStreamHandle() == request.param(9)
        && window->getOpenSerial() == request.paramInt(OpenSerialParam))
        window->reset();
    if (windowNo >= FirstPopupNoticeWindow) {
        host->notifyHost(3, 1, deviceId, channel, windowNo);
    } else if (windowNo < FirstSilentWindow) {
        host->notifyHost(2, 1, deviceId, channel, windowNo);
        host->notifyHost(3, 1, deviceId, channel, windowNo);
    }
}

void CMonitorHandle::onCloseByCameraReply(const ClientMessage &request)
{
    const int deviceId = request.paramInt(7);
    const int channel = request.paramInt(1);
    if (!CDataCenter::Instance()->getDeviceById(deviceId))
        return;
    auto *host = CPlayWindowManager::Instance();
    for (int windowNo = 0; windowNo <= LastLiveWindow; ++windowNo) {
        CPlayWindow *window = host->getWindow(windowNo);
        if (!window || !shows(window, deviceId, channel))
            continue;
        host->notifyHost(3, 1, deviceId, channel, windowNo);
        host->notifyHost(2, 1, deviceId, channel, windowNo);
        window->reset();
    }
    for (int index = 0; index < CPlayWindowManager::ExtraWindowCount; ++index) {
        CPlayWindow *window = host->getExtraWindow(index);
        if (!window || !shows(window, deviceId, channel))
            continue;
        if (window->getWindowNo() < FirstSilentWindow) {
            host->notifyHost(3, 1, deviceId, channel, index);
            host->notifyHost(2, 1, deviceId, channel, index);
        }
        window->reset();
    }
}

void CMonitorHandle::reopenParked(const ClientMessage &request)
{
    ClientMessage parked;
    {
        QMutexLocker lock(&m_parkedMutex);
        auto it = m_parked.find(request.payloadTail());
        if (it == m_parked.end())
            return;
        parked = it.value();
        m_parked.erase(it);
    }
    OpenVideo(parked.paramInt(7), parked.paramInt(1), parked.paramInt(2), parked.paramInt(9), parked.paramInt(3), 0,
              0, true);
}

void CMonitorHandle::OnEvent(const ClientMessage &event)
{
    switch (event.code) {
    case EventLoginState:
        onDeviceState(event);
        break;
    case EventOpenResult:
        onOpenVideoResult(event);
        break;
    case EventAlarmDone: {
        // The alarm thread's entry carries a copy of the link settings made for us.
        AlarmEntry entry;
        if (CPlayWindowManager::Instance()->takeAlarmEntry(event.paramInt(1), &entry) == 0)
            CAlarmHandle::releaseLinkSettings(entry.linkSettings);
        break;
    }
    case EventRecordFileClosed:
        OnRecordFileClosed(event);
        break;
    case EventUnknownLoginLost:
        // Belongs to the alarm-link thread, which keeps its own logins.
        CErrorLog::Instance()->write(QStringLiteral("lost login %1 of no listed device").arg(event.param(8)));
        m_alarmLink->onLoginLost(static_cast<long>(event.param(8)));
        break;
    default:
        break;
    }
}

void CMonitorHandle::onOpenVideoResult(const ClientMessage &event)
{
    const int result = event.paramInt(1);
    const int streamType = event.paramInt(2);
    const int windowNo = event.paramInt(3);
    const int channel = event.paramInt(4);
    const bool extra = event.paramInt(7) != 0;
    const int deviceId = event.paramInt(10);
    auto *host = CPlayWindowManager::Instance();
    CPlayWindow *window = extra ? host->getExtraWindow(windowNo) : host->getWindow(windowNo);
    qCDebug(lcLive).noquote() << QStringLiteral("OnOpenVideoResult %1:%2").arg(windowNo).arg(result);
    if (!window)
        return;
    // The result of an open that a later open of the window replaced changes nothing.
    if (!extra && event.paramInt(OpenSerialParam) != window->getOpenSerial())
        return;
    if (result != 0) {
        if (shows(window, deviceId, channel))
            window->reset();
    } else {
        window->setReservedForDevice(false);
        window->setPlayState(CPlayWindow::StatePlaying);
        window->setPlayMode(CPlayWindow::ModeLive);
        window->setDeviceId(deviceId);
        window->setChannel(channel);
        if (extra)
            window->setOpenTime(Clock::instance().now().toSecsSinceEpoch());
    }
    if (window->getWindowNo() >= FirstSilentWindow || windowNo >= FirstSilentWindow)
        return;
    host->notifyHost(2, 0, deviceId, channel, streamType, 0, 0, result);
    if (result >= 0)
        host->notifyHost(3, 0, window->getDeviceId(), window->getChannel(), window->getWindowNo(), 0, 0, result);
    else
        host->notifyHost(3, 1, deviceId, channel, windowNo, 0, 0, result);
}

void CMonitorHandle::onDeviceState(const ClientMessage &event)
{
    const int deviceId = event.paramInt(7);
    const int reason = event.paramInt(8);
    CDataCenter *context = CDataCenter::Instance();
    const int state = context->getDeviceLoginState(deviceId);
    auto *host = CPlayWindowManager::Instance();
    const bool chronotab = context->clientKind() == CDataCenter::ClientChronotab;
    if (state == DEVICE_LOGIN_STATE_ONLINE) {
        if (chronotab) {
            openPlannedChannels(deviceId);
            return;
        }
        // A relogin has no login request whose reply would tell the host.
        if (event.paramInt(9) == ReloginReason)
            host->notifyHost(1, 3, deviceId, 0, TAVRIN_OK, 0, 0, 0);
        return;
    }
    if (state == DEVICE_LOGIN_STATE_LOGGED_OUT) {
        host->notifyHost(1, 4, deviceId, 0, 0, 0, 0, 0);
        // A refused relogin is told as a login's result, like a relogin that succeeded.
        if (event.paramInt(9) < 0)
            host->notifyHost(1, 3, deviceId, 0, event.paramInt(9), 0, 0, 0);
        // Streams and further logins of a logged-out device must not outlive its login.
        postDeviceLost(deviceId);
        return;
    }
    if (reason <= 0 || !context->getDeviceById(deviceId))
        return;
    reserveWindowsOf(deviceId, !chronotab);
    if (!chronotab)
        host->notifyHost(1, 4, deviceId, 0, 0, 0, 0, 0);
    PostLoginDeviceEvent(deviceId, reason);
    postDeviceLost(deviceId);
}

// The logic module answers with 181 (close the device's streams) and 354 (stop its talk).
void CMonitorHandle::postDeviceLost(int deviceId)
{
    ClientMessage lost = makeMessage(CodeDeviceLost, KindEvent);
    lost.setParam(7, deviceId);
    post(lost);
}

// Alarms

int CMonitorHandle::StartAlarmLink(int firstWindow)
{
    CloseAllVideo();
    const int count = CAlarmLinkProcess::readWindowCount();
    CPlayWindowManager::Instance()->notifyHost(3, 17, 0, 0, count);
    m_alarmLink->setFirstWindow(firstWindow);
    m_alarmLink->start();
    CPlayWindowManager::Instance()->setPlayMode(CPlayWindowManager::PlayModeAlarmLinking);
    return 1;
}

int CMonitorHandle::StopAlarmLink()
{
    m_alarmLink->stop();
    m_alarmLink->setFirstWindow(0);
    CloseAllVideo();
    CPlayWindowManager::Instance()->setPlayMode(CPlayWindowManager::PlayModeNone);
    CPlayWindowManager::Instance()->notifyHost(3, 17, 0, 0, m_alarmLink->windowCount());
    return 1;
}

int CMonitorHandle::UploadAlarm(int windowNo, int alarm)
{
    return CAlarmUpload::start(windowNo, alarm);
}

// The windows the host opened for a device that went away keep it, so that
// they can be opened again when it is back.
void CMonitorHandle::reserveWindowsOf(int deviceId, bool notify)
{
    auto *host = CPlayWindowManager::Instance();
    for (int windowNo = 0; windowNo <= LastLiveWindow; ++windowNo) {
        CPlayWindow *window = host->getWindow(windowNo);
        if (!window || window->getOpening() != 1 || window->getDeviceId() != deviceId)
            continue;
        window->setReservedForDevice(true);
        if (!notify)
            continue;
        host->notifyHost(2, 3, deviceId, window->getChannel(), windowNo, 0, 0, window->getStreamType());
        host->notifyHost(3, 1, deviceId, window->getChannel(), windowNo);
    }
}

// The scheduled-recording program opens the channels of its plan when their device is online.
void CMonitorHandle::openPlannedChannels(int deviceId)
{
    CDataCenter *context = CDataCenter::Instance();
    Tavrin_DeviceInfo device;
    if (!context->copyDevice(deviceId, &device))
        return;
    for (int channel = 0; channel < device.AnalogChannels + device.DigitalChannels; ++channel) {
        const int entry = context->isChannelScheduled(deviceId, channel, 1);
        if (entry == 0)
            continue;
        const int active = context->isChannelPlanActive(deviceId, channel) ? 1 : 0;
        OpenVideo(deviceId, channel, entry - 1, active, 1, 1, 0, true);
        qCDebug(lcLive).noquote() << "Record Plan " << deviceId << channel << entry - 1;
    }
}

// ---- Local recording -------------------------------------------------------

void CMonitorHandle::StartPlanRecordByWnd(int windowNo, const QString &folder, bool answer)
{
    const CPlayWindow *window = CPlayWindowManager::Instance()->getWindow(windowNo);
    if (!window || window->getPlayState() != 1 || folder.isEmpty()) {
        if (answer)
            CLocalRecordSettings::Instance()->refuseSwitchedOnPlan(windowNo, folder.isEmpty()
                                                                                 ? TAVRIN_ERR_NO_RECORD_DISK
                                                                                 : TAVRIN_ERR_NOTHING_PLAYING);
        return;
    }
    ClientMessage start = makeMessage(CodeStartPlanRecord, KindRequest);
    start.setParam(7, window->getDeviceId());
    start.setParam(1, window->getChannel());
    start.setParam(2, windowNo);
    start.setParam(3, answer ? 1 : 0);
    start.setPayloadTail(0);
    start.setText(folder.toLocal8Bit());
    post(start);
}

// The window number goes with the stop so that the module finds the session
// by the same key as the start did (windows of 320 and above included).
void CMonitorHandle::StopPlanRecordByWnd(int windowNo)
{
    const CPlayWindow *window = CPlayWindowManager::Instance()->getWindow(windowNo);
    if (!window || window->getPlayState() != 1)
        return;
    ClientMessage stop = makeMessage(CodeStopPlanRecord, KindRequest);
    stop.setParam(7, window->getDeviceId());
    stop.setParam(1, window->getChannel());
    stop.setParam(2, windowNo);
    post(stop);
}

int CMonitorHandle::planWindowOf(int deviceId, int channel) const
{
    auto *windows = CPlayWindowManager::Instance();
    for (int windowNo = 0; windowNo < PlanWindowSearchCount; ++windowNo) {
        const CPlayWindow *window = windows->getWindow(windowNo);
        if (window && window->getPlayState() == 1 && window->getDeviceId() == deviceId
            && window->getChannel() == channel)
            return windowNo;
    }
    return -1;
}

void CMonitorHandle::StartPlanRecordByChannel(int deviceId, int channel, const QString &folder)
{
    const int windowNo = planWindowOf(deviceId, channel);
    if (windowNo >= 0)
        StartPlanRecordByWnd(windowNo, folder);
}

void CMonitorHandle::StopPlanRecordByChannel(int deviceId, int channel)
{
    const int windowNo = planWindowOf(deviceId, channel);
    if (windowNo >= 0)
        StopPlanRecordByWnd(windowNo);
}

void CMonitorHandle::StopAllRecord()
{
    post(makeMessage(CodeStopAllRecord, KindRequest));
}

void CMonitorHandle::StartAlarmRecord(int deviceId, int channel, int alarmType, int64_t start, int64_t stop)
{
    postAlarmRecord(CodeStartAlarmRecord, deviceId, channel, alarmType, start, stop);
}

void CMonitorHandle::StopAlarmRecord(int deviceId, int channel, int alarmType, int64_t start, int64_t stop)
{
    postAlarmRecord(CodeStopAlarmRecord, deviceId, channel, alarmType, start, stop);
}

// 162 and 163 carry the same fields.
void CMonitorHandle::postAlarmRecord(int code, int deviceId, int channel, int alarmType, int64_t start, int64_t stop)
{
    ClientMessage message = makeMessage(code, KindRequest);
    message.setParam(7, deviceId);
    message.setParam(1, channel);
    message.setParam(2, alarmType);
    message.setParam(8, start);
    message.setParam(9, stop);
    post(message);
}

void CMonitorHandle::StartDevAlarmRecord(int deviceId, int channel, int alarmType, int64_t start, int64_t stop,
                                         int port)
{
    ClientMessage message = makeMessage(CodeStartDevAlarmRecord, KindRequest);
    message.setParam(7, deviceId);
    message.setParam(1, channel);
    message.setParam(2, alarmType);
    message.setParam(3, port);
    message.setParam(8, start);
    message.setParam(9, stop);
    post(message);
}

void CMonitorHandle::StopDevAlarmRecord(int deviceId, int channel, int alarmType, int port)
{
    ClientMessage message = makeMessage(CodeStopDevAlarmRecord, KindRequest);
    message.setParam(7, deviceId);
    message.setParam(1, channel);
    message.setParam(2, alarmType);
    message.setParam(3, port);
    post(message);
}

void CMonitorHandle::StartManualRecord(int windowNo, const QString &folder)
{
    const CPlayWindow *window = CPlayWindowManager::Instance()->getWindow(windowNo);
    if (!window)
        return;
    ClientMessage start = makeMessage(CodeStartManualRecord, KindRequest);
    start.setParam(7, window->getDeviceId());
    start.setParam(1, window->getChannel());
    start.setPayloadTail(windowNo);
    start.setText(QFile::encodeName(folder.isEmpty() ? CDataCenter::Instance()->recordFolder() : folder));
    post(start);
}

void CMonitorHandle::StopManualRecord(int windowNo)
{
    const CPlayWindow *window = CPlayWindowManager::Instance()->getWindow(windowNo);
    if (!window)
        return;
    ClientMessage stop = makeMessage(CodeStopManualRecord, KindRequest);
    stop.setParam(7, window->getDeviceId());
    stop.setParam(1, window->getChannel());
    stop.setPayloadTail(windowNo);
    post(stop);
}

// A manual file that closed while its recording goes on (rotation, state 1)
// keeps the flags set; a stop clears them. Other kinds' files leave them alone.
void CMonitorHandle::noteManualRecording(const ClientMessage &event)
{
    const int deviceId = event.paramInt(7);
    const int channel = event.paramInt(1);
    const int state = event.paramInt(2);
    const bool recording = state != 0 && state != 2;
    CDataCenter::Instance()->setChannelRecording(QStringLiteral("%1:%2").arg(deviceId).arg(channel), recording);
    auto *windows = CPlayWindowManager::Instance();
    CPlayWindow *window = windows->getWindow(event.paramInt(3));
    if (!window || !shows(window, deviceId, channel))
        window = windows->findLiveWindow(deviceId, channel);
    if (window)
        window->setManualRecording(recording);
}

void CMonitorHandle::OnRecordFileClosed(const ClientMessage &event)
{
    // The event names the folder the file is in (for every kind of recording).
    const QString path = QFile::decodeName(event.secondText()) + QLatin1Char('/') + QFile::decodeName(event.text());
    indexClosedFile(event, path);
    if (!event.text().isEmpty())
        CUnfinishedRecordings::noteClosed(path);
}

void CMonitorHandle::indexClosedFile(const ClientMessage &event, const QString &path)
{
    const int deviceId = event.paramInt(7);
    const int channel = event.paramInt(1);
    CDataCenter *context = CDataCenter::Instance();
    Tavrin_DeviceInfo device;
    if (!context->copyDevice(deviceId, &device))
        return;
    if (event.paramInt(ManualFileParam) == 1)
        noteManualRecording(event);

    const QFileInfo file(path);
    if (event.text().isEmpty() || !file.exists())
        return;
    if (file.size() <= SmallestKeptFile) {
        QFile::remove(path);
        return;
    }
    LocalRecordEntry entry;
    entry.deviceId = deviceId;
    entry.type = event.paramInt(4);
    entry.channel = channel;
    entry.window = event.paramInt(3);
    entry.startTime = event.param(8);
    entry.stopTime = event.param(9);
    entry.filePath = path;
    entry.fileSizeKB = int(file.size() / 1024);
    entry.address = TextField::read(device.Address, sizeof device.Address);
    entry.vendor = device.Vendor;
    if (QFile::encodeName(path).size() > CStorageManager::MaxPathBytes)
        CErrorLog::Instance()->write(
            QStringLiteral("record file path longer than a record entry holds; indexed for removal only: %1").arg(path));
    CStorageManager::Instance()->insertRecordFile(entry);
}

} // namespace tavrin
