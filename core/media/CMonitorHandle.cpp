#include "CMonitorHandle.h"

#include "CAlarmUpload.h"
#include "CAppThread.h"
#include "CDataCenter.h"
#include "CErrorLog.h"
#include "CPlayWindowManager.h"
#include "TavrinTypes.h"

#include <QMutex>

namespace tavrin {

namespace {
QMutex g_instanceMutex;
CMonitorHandle *g_instance = nullptr;
constexpr int ReloginReason = 1; // parameter 9 of event 1: online again without a login request
}

CMonitorHandle *CMonitorHandle::Instance()
{
    QMutexLocker lock(&g_instanceMutex);
    if (!g_instance)
        g_instance = new CMonitorHandle;
    return g_instance;
}

void CMonitorHandle::UnInstance()
{
    QMutexLocker lock(&g_instanceMutex);
    delete g_instance;
    g_instance = nullptr;
}

void CMonitorHandle::post(const ClientMessage &message)
{
    if (CAppThread *app = CAppThread::instance())
        app->post(message);
}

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

void CMonitorHandle::CloseVideoByDevID(int deviceId, bool logoutAfter)
{
    ClientMessage close = makeMessage(CodeCloseByDevice, KindRequest);
    close.setParam(7, deviceId);
    close.setParam(1, logoutAfter ? 1 : 0);
    post(close);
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

void CMonitorHandle::OnReply(const ClientMessage &request, const ClientMessage &reply)
{
    auto *host = CPlayWindowManager::Instance();
    switch (request.code) {
    case CodeLogin:
        host->notifyHost(1, 3, request.paramInt(7), 0, reply.result, 0, 0, 0);
        break;
    case CodeCloseByDevice:
        if (reply.result == 0 && request.paramInt(1) != 0)
            PostLoginDeviceEvent(request.paramInt(7), 0);
        break;
    default:
        break;
    }
}

void CMonitorHandle::OnEvent(const ClientMessage &event)
{
    switch (event.code) {
    case EventLoginState:
        onDeviceState(event);
        break;
    case EventUnknownLoginLost:
        // Belongs to the alarm-link thread, which keeps its own logins.
        CErrorLog::Instance()->write(QStringLiteral("lost login %1 of no listed device").arg(event.param(8)));
        break;
    default:
        break;
    }
}

void CMonitorHandle::onDeviceState(const ClientMessage &event)
{
    const int deviceId = event.paramInt(7);
    const int reason = event.paramInt(8);
    CDataCenter *context = CDataCenter::Instance();
    const int state = context->getDeviceLoginState(deviceId);
    auto *host = CPlayWindowManager::Instance();
    if (state == DEVICE_LOGIN_STATE_ONLINE) {
        // A relogin has no login request whose reply would tell the host.
        if (event.paramInt(9) == ReloginReason)
            host->notifyHost(1, 3, deviceId, 0, TAVRIN_OK, 0, 0, 0);
        return;
    }
    if (state == DEVICE_LOGIN_STATE_LOGGED_OUT) {
        host->notifyHost(1, 4, deviceId, 0, 0, 0, 0, 0);
        return;
    }
    Tavrin_DeviceInfo device;
    if (reason <= 0 || !context->copyDevice(deviceId, &device))
        return;
    if (context->clientKind() != CDataCenter::ClientChronotab)
        host->notifyHost(1, 4, deviceId, 0, 0, 0, 0, 0);
    PostLoginDeviceEvent(deviceId, reason);
    ClientMessage lost = makeMessage(CodeDeviceLost, KindEvent);
    lost.setParam(7, deviceId);
    post(lost);
}

// Alarms

int CMonitorHandle::UploadAlarm(int windowNo, int alarm)
{
    return CAlarmUpload::start(windowNo, alarm);
}

// ---- Local recording -------------------------------------------------------

void CMonitorHandle::StartPlanRecordByWnd(int windowNo, const QString &folder)
{
    const CPlayWindow *window = CPlayWindowManager::Instance()->getWindow(windowNo);
    if (!window || window->getPlayState() != 1 || folder.isEmpty())
        return;
    ClientMessage start = makeMessage(CodeStartPlanRecord, KindRequest);
    start.setParam(7, window->getDeviceId());
    start.setParam(1, window->getChannel());
    start.setParam(2, windowNo);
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
    ClientMessage message = makeMessage(CodeStartAlarmRecord, KindRequest);
    message.setParam(7, deviceId);
    message.setParam(1, channel);
    message.setParam(2, alarmType);
    message.setParam(8, start);
    message.setParam(9, stop);
    post(message);
}

void CMonitorHandle::StopAlarmRecord(int deviceId, int channel, int alarmType, int64_t start, int64_t stop)
{
    ClientMessage message = makeMessage(CodeStopAlarmRecord, KindRequest);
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

} // namespace tavrin
