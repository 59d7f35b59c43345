// Device-control exports of the core library: talk, reboot, time, device
// log, upgrade and address change.
#include "CDataCenter.h"
#include "CDevControlHandle.h"
#include "CDevControlMdl.h"
#include "CPlayWindowManager.h"
#include "TavrinClient.h"
#include "TextField.h"

#include <QNetworkInterface>

using namespace tavrin;

namespace {

QString hostHardwareAddress()
{
    for (const QNetworkInterface &nic : QNetworkInterface::allInterfaces()) {
        const auto flags = nic.flags();
        if (flags.testFlag(QNetworkInterface::IsUp) && !flags.testFlag(QNetworkInterface::IsLoopBack)
            && !nic.hardwareAddress().isEmpty())
            return nic.hardwareAddress();
    }
    return {};
}

} // namespace

TAVRIN_API int Tavrin_Client_StartTalk(long deviceId)
{
    CPlayWindowManager::Instance()->setTalkDevice(int(deviceId));
    CDevControlHandle::post(CDevControlMdl::CodeStartTalk, int(deviceId));
    return 1;
}

TAVRIN_API int Tavrin_Client_StopTalk(long deviceId)
{
    CDevControlHandle::post(CDevControlMdl::CodeStopTalk, int(deviceId));
    CPlayWindowManager::Instance()->setTalkDevice(0);
    return 1;
}

TAVRIN_API int Tavrin_Client_RebootDevice(long deviceId)
{
    CDevControlHandle::post(CDevControlMdl::CodeReboot, int(deviceId));
    return 1;
}

TAVRIN_API int Tavrin_Client_SycDeviceTime(long deviceId)
{
    CDevControlHandle::post(CDevControlMdl::CodeSyncTime, int(deviceId));
    return 1;
}

TAVRIN_API int Tavrin_Client_ClearDevLog(QString name)
{
    Tavrin_DeviceInfo device;
    if (!CDataCenter::Instance()->findDevice([&](const Tavrin_DeviceInfo &d) { return fieldText(d.Name) == name; },
                                             &device))
        return 0;
    CDevControlHandle::post(CDevControlMdl::CodeClearLog, device.ID);
    return 1;
}

TAVRIN_API int Tavrin_Client_StartDeviceUpgrade(long deviceId, const char *firmwarePath, int, int)
{
    const QByteArray path(firmwarePath ? firmwarePath : "");
    // The path travels in the request's first text.
    if (path.isEmpty() || path.size() >= ClientMessage::SecondTextOffset)
        return TAVRIN_ERR_BAD_ARGUMENT;
    return CDevControlHandle::post(CDevControlMdl::CodeUpgrade, int(deviceId), path);
}

TAVRIN_API int Tavrin_Client_ModifyDeviceIP(long deviceId, const Tavrin_ModifyIPInfo *request)
{
    if (!request)
        return TAVRIN_ERR_BAD_ARGUMENT;
    // The module owns this copy; the caller's record may go as soon as we return.
    auto *change = new Tavrin_ModifyIPInfo(*request);
    setField(change->HostMAC, hostHardwareAddress());
    change->Flag = 1;
    if (CDevControlHandle::post(CDevControlMdl::CodeModifyIp, int(deviceId), {}, reinterpret_cast<intptr_t>(change)) == 0) {
        delete change;
        return 0;
    }
    return 1;
}
