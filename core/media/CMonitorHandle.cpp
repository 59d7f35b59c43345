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

} // namespace tavrin
