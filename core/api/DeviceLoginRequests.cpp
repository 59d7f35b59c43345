#include "DeviceLoginRequests.h"

#include "CAppThread.h"
#include "CDataCenter.h"
#include "CErrorLog.h"
#include "CLogicMdl.h"
#include "CMonitorHandle.h"
#include "TavrinTypes.h"

#include <QElapsedTimer>
#include <QThread>

namespace tavrin {
namespace DeviceLoginRequests {

namespace {
constexpr int PollMs = 10;

bool loginModuleRunning()
{
    CAppThread *app = CAppThread::instance();
    return app && app->logic() && app->logic()->module(ModuleLogin);
}

void post(int code, int deviceId)
{
    ClientMessage request = makeMessage(code, KindRequest);
    request.setParam(7, deviceId);
    CAppThread::instance()->post(request);
}

bool isLoggedIn(int deviceId)
{
    CDataCenter *context = CDataCenter::Instance();
    const int state = context->getDeviceLoginState(deviceId);
    if (state == DEVICE_LOGIN_STATE_ONLINE || state == DEVICE_LOGIN_STATE_LOGGING_IN)
        return true;
    const Tavrin_DeviceInfo *device = context->getDeviceById(deviceId);
    return device && device->LoginHandle > 0;
}
} // namespace

void requestLogin(int deviceId)
{
    if (!loginModuleRunning()) {
        CErrorLog::Instance()->write(
            QStringLiteral("device %1: login requested, no device-login module to serve it").arg(deviceId));
        return;
    }
    post(LoginRequestCode, deviceId);
}

void requestLoginOfAll(const QList<int> &deviceIds)
{
    if (deviceIds.isEmpty())
        return;
    if (!loginModuleRunning()) {
        CErrorLog::Instance()->write(
            QStringLiteral("login of %1 devices requested, no device-login module to serve it").arg(deviceIds.size()));
        return;
    }
    for (int id : deviceIds)
        post(LoginRequestCode, id);
}

bool waitForLogout(int deviceId, int boundMs)
{
    if (!isLoggedIn(deviceId))
        return true;
    const Tavrin_DeviceInfo *device = CDataCenter::Instance()->getDeviceById(deviceId);
    if (loginModuleRunning() && device && device->LoginHandle > 0)
        CMonitorHandle::Instance()->ReleaseDevice(deviceId); // its windows close, then it logs out
    else if (loginModuleRunning())
        post(LogoutRequestCode, deviceId);
    QElapsedTimer waited;
    waited.start();
    while (isLoggedIn(deviceId)) {
        if (waited.elapsed() >= boundMs) {
            CErrorLog::Instance()->write(
                QStringLiteral("device %1: no logout within %2 ms, removing it anyway").arg(deviceId).arg(boundMs));
            return false;
        }
        QThread::msleep(PollMs);
    }
    return true;
}

} // namespace DeviceLoginRequests
} // namespace tavrin
