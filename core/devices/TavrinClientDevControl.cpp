// Device-control exports of the core library: talk, reboot, time, device
// log, upgrade and address change.
#include "CAppThread.h"
#include "CDataCenter.h"
#include "CLogicMdl.h"
#include "CDevControlHandle.h"
#include "CDevControlMdl.h"
#include "CPlayWindowManager.h"
#include "TavrinClient.h"
#include "TextField.h"

#include <QNetworkInterface>
#include <cstring>
#include <atomic>

using namespace tavrin;

namespace {

QString controllingHostAddress()
{
    for (const QNetworkInterface &nic : QNetworkInterface::allInterfaces()) {
        const auto flags = nic.flags();
        if (flags.testFlag(QNetworkInterface::IsUp) && !flags.testFlag(QNetworkInterface::IsLoopBack)
            && !nic.hardwareAddress().isEmpty())
            return nic.hardwareAddress();
    }
    return {};
}

std::atomic<bool> g_autoModifyIp{false};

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

TAVRIN_API int Tavrin_Client_StartDeviceUpgrade(long deviceId, const char *data, int length, int mode)
{
    if (!data || length <= 0)
        return TAVRIN_ERR_BAD_ARGUMENT;
    const bool fromFile = mode == CDevControlMdl::UpgradeFromFile;
    const bool online = mode == CDevControlMdl::UpgradeOnline;
    if (!(fromFile && length <= CDevControlMdl::MaxFirmwarePath)
        && !(online && length == CDevControlMdl::OnlineVersionSize))
        return TAVRIN_ERR_BAD_ARGUMENT;
    // A path with a NUL inside would name another file than the caller's.
    if (fromFile && std::memchr(data, 0, size_t(length)))
        return TAVRIN_ERR_BAD_ARGUMENT;
    // The module owns this copy; the caller's bytes may go as soon as we return.
    auto *copy = new QByteArray(data, length);
    if (CDevControlHandle::post(CDevControlMdl::CodeUpgrade, int(deviceId), {}, reinterpret_cast<intptr_t>(copy),
                                mode) == 0) {
        delete copy;
        return 0;
    }
    return 1;
}

TAVRIN_API int Tavrin_Client_ModifyDeviceIP(long deviceId, const Tavrin_ModifyIPInfo *request)
{
    if (!request)
        return TAVRIN_ERR_BAD_ARGUMENT;
    // The module owns this copy; the caller's record may go as soon as we return.
    auto *change = new Tavrin_ModifyIPInfo(*request);
    setField(change->HostMAC, controllingHostAddress());
    change->Flag = 1;
    if (CDevControlHandle::post(CDevControlMdl::CodeModifyIp, int(deviceId), {}, reinterpret_cast<intptr_t>(change)) == 0) {
        delete change;
        return 0;
    }
    return 1;
}

TAVRIN_API int Tavrin_Client_GetChannelName(long deviceId, char *)
{
    CDevControlHandle::postWithBuffer(CDevControlMdl::CodeChannelNames, int(deviceId), TAVRIN_CHANNEL_NAMES_SIZE);
    return 1;
}

TAVRIN_API int Tavrin_Client_GetDecoderStatus(long deviceId, char *)
{
    CDevControlHandle::postWithBuffer(CDevControlMdl::CodeDecoderStatus, int(deviceId), TAVRIN_DECODER_STATUS_SIZE);
    return 1;
}

TAVRIN_API int Tavrin_Client_GetOemDeviceStatusInfo(long deviceId)
{
    return CDevControlHandle::post(CDevControlMdl::CodeOemStatus, int(deviceId));
}

TAVRIN_API int Tavrin_Client_GetDeviceStatusBlock(long deviceId, Tavrin_DeviceStatusInfo *block)
{
    if (!block)
        return TAVRIN_ERR_BAD_ARGUMENT;
    CDataCenter *context = CDataCenter::Instance();
    // Blocks live until UnInit; the report thread writes them under this lock.
    const Tavrin_DeviceStatusInfo *source = context->runtimeBlock(int(deviceId));
    if (!source)
        return TAVRIN_ERR_NOT_FOUND;
    QMutexLocker lock(&context->deviceListMutex());
    *block = *source;
    return 1;
}

TAVRIN_API int Tavrin_Client_StartDeviceBatchUpgrade(const char *firmwarePath, int pathLength, int *deviceIds,
                                                    int count)
{
    if (!firmwarePath || pathLength <= 0 || !deviceIds || count <= 0 || count > TAVRIN_MAX_DEVICES)
        return TAVRIN_ERR_BAD_ARGUMENT;
    // The module owns this copy; path and list may go as soon as we return.
    auto *job = new CDevControlMdl::BatchUpgradeJob;
    job->firmware = QString::fromUtf8(firmwarePath, int(::strnlen(firmwarePath, size_t(pathLength))));
    for (int i = 0; i < count; ++i)
        job->devices.append(deviceIds[i]);
    if (CDevControlHandle::post(CDevControlMdl::CodeBatchUpgrade, 0, {}, reinterpret_cast<intptr_t>(job)) == 0) {
        delete job;
        return 0;
    }
    return 1;
}

TAVRIN_API int Tavrin_Client_GetAutoGetAddress(long deviceId, Tavrin_LanDeviceInfo *entry)
{
    // The proposal comes back as a copy with the answer; the caller's entry
    // is read now and never written later.
    auto *copy = entry ? new Tavrin_LanDeviceInfo(*entry) : new Tavrin_LanDeviceInfo;
    if (CDevControlHandle::post(CDevControlMdl::CodeAutoAddress, int(deviceId), {}, reinterpret_cast<intptr_t>(copy))
        == 0) {
        delete copy;
        return 0;
    }
    return 1;
}

TAVRIN_API int Tavrin_Client_EnableAutoModDeviceIP(bool enable)
{
    CAppThread *app = CAppThread::instance();
    CLogicMdl *logic = app ? app->logic() : nullptr;
    if (!logic)
        return 0;
    logic->setAutoModifyDeviceIp(enable);
    return 1;
}

TAVRIN_API int Tavrin_Client_SetAutoModifyIP(bool enable)
{
    g_autoModifyIp = enable;
    return 1;
}

TAVRIN_API int Tavrin_Client_TestIP(int)
{
    return 0;
}
