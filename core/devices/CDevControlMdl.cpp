#include "CDevControlMdl.h"

#include "CDataCenter.h"
#include "CDecodeChannelManager.h"
#include "CDeviceManager.h"
#include "CErrorLog.h"
#include "CLanDeviceTable.h"
#include "CMonitorHandle.h"
#include "CAutoAddressFinder.h"
#include "CBatchUpgrade.h"
#include "CTalkSession.h"
#include "CUpgradeRun.h"
#include "Clock.h"
#include "Hexalon.h"
#include "SetwrightRecords.h"
#include "TextField.h"

#include <cstring>
#include <memory>

namespace tavrin {

namespace {

bool loggedInDevice(int deviceId, Tavrin_DeviceInfo *device)
{
    return CDataCenter::Instance()->copyDevice(deviceId, device) && device->LoginHandle > 0;
}

} // namespace

int CDevControlMdl::toUpgradeStep(int sdkStep)
{
    switch (sdkStep) {
    case HX_UPGRADE_FAILED: return CDevControlMdl::StepFailed;
    case HX_UPGRADE_DONE: return CDevControlMdl::StepDone;
    case HX_UPGRADE_STARTED: return CDevControlMdl::StepStarted;
    case HX_UPGRADE_DOWNLOADING: return CDevControlMdl::StepDownloading;
    case HX_UPGRADE_SENDING: return CDevControlMdl::StepSending;
    case HX_UPGRADE_WRITING: return CDevControlMdl::StepUpgrading;
    default: return CDevControlMdl::StepDownloading;
    }
}

CDevControlMdl::CDevControlMdl(IMessageRouter *router) : CProcessBase(ModuleDevControl, router) {}

CDevControlMdl::~CDevControlMdl()
{
    endUpgrades();
    m_addressWorker.stop();
    for (int deviceId : m_talks.keys())
        stopTalk(deviceId);
}

void CDevControlMdl::endUpgrades()
{
    stop();
    m_upgradeWorker.stop(); // the batch's running upgrade ends with its job
    m_upgrades.clear();
}

int CDevControlMdl::onRequest(const ModuleMessage &message)
{
    const int deviceId = message.message.paramInt(7);
    int result = TAVRIN_ERR_FUNCTION_NOT_SUPPORTED;
    switch (message.message.code) {
    case CodeStartTalk: result = startTalk(deviceId); break;
    case CodeStopTalk:
    case CodeReleaseDevice: result = stopTalk(deviceId); break;
    case CodeReboot: result = reboot(deviceId); break;
    case CodeSyncTime: result = syncTime(deviceId); break;
    case CodeClearLog: result = clearLog(deviceId); break;
    case CodeUpgrade: result = upgrade(message); break;
    case CodeModifyIp: result = modifyIp(message); break;
    case CodeChannelNames: result = channelNames(message.message); break;
    case CodeDecoderStatus: result = decoderStatus(message.message); break;
    case CodeOemStatus: result = oemStatus(deviceId); break;
    case CodeBatchUpgrade: result = batchUpgrade(message); break;
    case CodeAutoAddress: result = autoAddress(message); break;
    default:
        CErrorLog::Instance()->write(
            QStringLiteral("device-control module: unknown request %1").arg(message.message.code));
    }
    // Every request is answered, results of 0 too.
    ModuleMessage reply;
    makeReply(message, &reply, result);
    router()->deliver(reply);
    return 0;
}

int CDevControlMdl::startTalk(int deviceId)
{
    Tavrin_DeviceInfo device;
    if (!loggedInDevice(deviceId, &device))
        return TAVRIN_ERR_OFFLINE;
    ISocketInterFace *socket = connectorOf(device);
    if (!socket)
        return TAVRIN_ERR_NOT_SUPPORTED;
    stopTalk(deviceId);
    // One microphone: a talk with another device ends first.
    for (int other : m_talks.keys())
        stopTalk(other);
    auto session = std::make_shared<CTalkSession>(socket, device.Vendor, QByteArray::number(deviceId));
    const long talk = session->start(device.LoginHandle);
    if (talk < 1)
        return int(talk);
    m_talks.insert(deviceId, session);
    return TAVRIN_OK;
}

int CDevControlMdl::stopTalk(int deviceId)
{
    const std::shared_ptr<CTalkSession> session = m_talks.take(deviceId);
    if (session)
        session->stop();
    return TAVRIN_OK;
}

int CDevControlMdl::reboot(int deviceId)
{
    Tavrin_DeviceInfo device;
    if (!loggedInDevice(deviceId, &device))
        return TAVRIN_ERR_OFFLINE;
    ISocketInterFace *socket = connectorOf(device);
    return socket ? socket->Reboot(device.LoginHandle) : TAVRIN_ERR_NOT_SUPPORTED;
}

int CDevControlMdl::syncTime(int deviceId)
{
    Tavrin_DeviceInfo device;
    if (!loggedInDevice(deviceId, &device))
        return TAVRIN_ERR_OFFLINE;
    ISocketInterFace *socket = connectorOf(device);
    return socket ? socket->SyncTime(device.LoginHandle, Clock::instance().now()) : TAVRIN_ERR_NOT_SUPPORTED;
}

int CDevControlMdl::clearLog(int deviceId)
{
    Tavrin_DeviceInfo device;
    if (!loggedInDevice(deviceId, &device))
        return TAVRIN_ERR_OFFLINE;
    ISocketInterFace *socket = connectorOf(device);
    return socket ? socket->ClearDeviceLog(device.LoginHandle) : TAVRIN_ERR_NOT_SUPPORTED;
}

// 361: parameter 7 device, parameter 3 the mode, parameter 4 the library's
// copy of the firmware path or online version block, owned from here on.
int CDevControlMdl::upgrade(const ModuleMessage &message)
{
    const int deviceId = message.message.paramInt(7);
    const int mode = message.message.paramInt(3);
    std::unique_ptr<QByteArray> data(reinterpret_cast<QByteArray *>(message.message.param(4)));
    Tavrin_DeviceInfo device;
    if (!data || !loggedInDevice(deviceId, &device)) {
        const int failure = data ? TAVRIN_ERR_OFFLINE : TAVRIN_ERR_BAD_ARGUMENT;
        postUpgradeStep(deviceId, SingleUpgradeKind, 0, StepFailed, failure, 0);
        return failure;
    }
    ISocketInterFace *socket = connectorOf(device);
    if (!socket)
        return TAVRIN_ERR_NOT_SUPPORTED;
    auto run = std::make_unique<CUpgradeRun>(
        deviceId, SingleUpgradeKind, [this](int device, int kind, int percent, int step, int error, long handle) {
            postUpgradeStep(device, kind, percent, step, error, handle);
        });
    // The online block is handed on as it is: it names a version, never a file.
    const long handle = mode == UpgradeOnline
        ? run->startOnline(socket, device.LoginHandle, *data)
        : run->startFromFile(socket, device.LoginHandle, QString::fromUtf8(*data));
    if (handle < 1) {
        postUpgradeStep(deviceId, SingleUpgradeKind, 0, StepFailed, int(handle), 0);
        return int(handle);
    }
    m_upgrades.push_back(std::move(run));
    return TAVRIN_OK;
}

void CDevControlMdl::postUpgradeStep(int deviceId, int kind, int percent, int step, int error, long handle)
{
    ClientMessage event = makeMessage(EventUpgradeStep, KindEvent);
    event.setParam(7, deviceId);
    event.setParam(1, kind);
    event.setParam(2, percent);
    event.setParam(3, step);
    event.setParam(4, error);
    event.setParam(5, handle);
    post(event, ModuleHost);
}

// 364: parameter 7 device; parameter 4 the library's copy of the change request.
int CDevControlMdl::modifyIp(const ModuleMessage &message)
{
    const int deviceId = message.message.paramInt(7);
    std::unique_ptr<Tavrin_ModifyIPInfo> change(reinterpret_cast<Tavrin_ModifyIPInfo *>(message.message.param(4)));
    Tavrin_DeviceInfo device;
    if (!change || !CDataCenter::Instance()->copyDevice(deviceId, &device))
        return 0;
    ISocketInterFace *socket = connectorOf(device);
    if (!socket)
        return TAVRIN_ERR_NOT_SUPPORTED;
    const int result = socket->ModifyIPOverLan(*change);
    std::memset(change->Password, 0, sizeof change->Password);
    if (result <= 0)
        return result;
    CLanDeviceTable::Instance()->update(CLanDeviceTable::keyOf(change->LanInfo), change->LanInfo);
    // The device record follows the device, then the device is logged in again there.
    Tavrin_DeviceInfo edited = device;
    const QString oldAddress = fieldText(device.Address);
    setField(edited.Address, fieldText(change->LanInfo.IPAddress));
    if (fieldText(device.Name) == oldAddress)
        setField(edited.Name, fieldText(change->LanInfo.IPAddress));
    if (change->LanInfo.TCPPort > 0)
        edited.Port = change->LanInfo.TCPPort;
    CDeviceManager::Instance()->editDevice(deviceId, edited);
    ClientMessage logout = makeMessage(CodeLogout, KindRequest);
    logout.setParam(7, deviceId);
    post(logout, ModuleLogin);
    // Through the host side, so that the login result reaches the host.
    CMonitorHandle::Instance()->LoginDevice(deviceId);
    return TAVRIN_OK;
}

// 358: parameter 4 the library's buffer of parameter 3 bytes (64-byte name slots).
int CDevControlMdl::channelNames(const ClientMessage &m)
{
    Tavrin_DeviceInfo device;
    if (!loggedInDevice(m.paramInt(7), &device))
        return TAVRIN_ERR_OFFLINE;
    ISocketInterFace *socket = connectorOf(device);
    char *buffer = reinterpret_cast<char *>(m.param(4));
    if (!socket)
        return TAVRIN_ERR_NOT_SUPPORTED;
    if (!buffer || m.paramInt(3) < TAVRIN_CHANNEL_NAMES_SIZE)
        return TAVRIN_ERR_BAD_ARGUMENT;
    int count = 0;
    const int result = socket->GetChannelNames(device.LoginHandle, buffer, &count);
    return result > 0 ? TAVRIN_OK : result;
}

// 359: the digital channels' states into the library's buffer.
int CDevControlMdl::decoderStatus(const ClientMessage &m)
{
    Tavrin_DeviceInfo device;
    if (!loggedInDevice(m.paramInt(7), &device))
        return TAVRIN_ERR_OFFLINE;
    ISocketInterFace *socket = connectorOf(device);
    char *buffer = reinterpret_cast<char *>(m.param(4));
    if (!socket)
        return TAVRIN_ERR_NOT_SUPPORTED;
    if (!buffer || m.paramInt(3) < TAVRIN_DECODER_STATUS_SIZE)
        return TAVRIN_ERR_BAD_ARGUMENT;
    int got = 0;
    return socket->GetRecord(device.LoginHandle, SW_SDK_NetDecorderChnStatusAll, -1, buffer,
                             TAVRIN_DECODER_STATUS_SIZE, &got);
}

// 360: the status report into the device's status block, under the device-list lock.
int CDevControlMdl::oemStatus(int deviceId)
{
    Tavrin_DeviceInfo device;
    if (!loggedInDevice(deviceId, &device))
        return TAVRIN_ERR_OFFLINE;
    ISocketInterFace *socket = connectorOf(device);
    if (!socket)
        return TAVRIN_ERR_NOT_SUPPORTED;
    Tavrin_DeviceStatusInfo report;
    const int result = socket->GetStatusReport(device.LoginHandle, &report);
    if (result <= 0)
        return result;
    CDataCenter *context = CDataCenter::Instance();
    Tavrin_DeviceStatusInfo *block = context->runtimeBlock(deviceId);
    if (!block)
        return TAVRIN_ERR_NOT_FOUND;
    QMutexLocker lock(&context->deviceListMutex());
    *block = report;
    return TAVRIN_OK;
}

// 362: parameter 4 the library's BatchUpgradeJob, owned from here on.
int CDevControlMdl::batchUpgrade(const ModuleMessage &message)
{
    std::shared_ptr<BatchUpgradeJob> job(reinterpret_cast<BatchUpgradeJob *>(message.message.param(4)));
    if (!job || job->devices.isEmpty())
        return TAVRIN_ERR_BAD_ARGUMENT;
    m_upgradeWorker.add([this, job](const std::atomic<bool> &stopping) {
        CBatchUpgrade::run(job->firmware, job->devices,
                           [this](int device, int kind, int percent, int step, int error, long value) {
                               postUpgradeStep(device, kind, percent, step, error, value);
                           },
                           stopping);
    });
    return TAVRIN_OK;
}

// 363: parameter 4 the library's copy of the caller's entry, owned from here
// on; the proposal goes to the host side with the entry (event 363).
int CDevControlMdl::autoAddress(const ModuleMessage &message)
{
    std::shared_ptr<Tavrin_LanDeviceInfo> entry(
        reinterpret_cast<Tavrin_LanDeviceInfo *>(message.message.param(4)));
    if (!entry)
        return TAVRIN_ERR_BAD_ARGUMENT;
    const int deviceId = message.message.paramInt(7);
    m_addressWorker.add([this, entry, deviceId](const std::atomic<bool> &stopping) {
        const int result = CAutoAddressFinder::propose(entry.get(), stopping);
        if (stopping)
            return;
        ClientMessage event = makeMessage(EventAutoAddress, KindEvent);
        event.setParam(7, deviceId);
        event.setParam(3, result);
        event.setParam(4, reinterpret_cast<intptr_t>(new Tavrin_LanDeviceInfo(*entry)));
        post(event, ModuleHost);
    });
    return TAVRIN_OK;
}

} // namespace tavrin
