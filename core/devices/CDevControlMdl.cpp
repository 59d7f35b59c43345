#include "CDevControlMdl.h"

#include "CDataCenter.h"
#include "CDecodeChannelManager.h"
#include "CDeviceManager.h"
#include "CErrorLog.h"
#include "CLanDeviceTable.h"
#include "CMonitorHandle.h"
#include "Clock.h"
#include "Hexalon.h"
#include "TextField.h"

#include <cstring>
#include <memory>

namespace tavrin {

namespace {

bool loggedIn(int deviceId, Tavrin_DeviceInfo *device)
{
    return CDataCenter::Instance()->copyDevice(deviceId, device) && device->LoginHandle > 0;
}

ISocketInterFace *connectorOf(const Tavrin_DeviceInfo &device)
{
    return GetSocketInterFace(device.DeviceType, device.Vendor);
}

// The maker SDK's upgrade steps in the library's numbering.
int toUpgradeStep(int sdkStep)
{
    switch (sdkStep) {
    case HX_UPGRADE_FAILED: return CDevControlMdl::StepFailed;
    case HX_UPGRADE_DONE: return CDevControlMdl::StepDone;
    case HX_UPGRADE_STARTED: return CDevControlMdl::StepStarted;
    case HX_UPGRADE_SENDING: return CDevControlMdl::StepSending;
    case HX_UPGRADE_WRITING: return CDevControlMdl::StepUpgrading;
    default: return CDevControlMdl::StepDownloading;
    }
}

} // namespace

CDevControlMdl::CDevControlMdl(IMessageRouter *router) : CProcessBase(ModuleDevControl, router) {}

CDevControlMdl::~CDevControlMdl()
{
    stop();
    for (int deviceId : m_talks.keys())
        stopTalk(deviceId);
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

void CDevControlMdl::onDeviceAudio(long, int, const unsigned char *data, int length, void *user)
{
    auto *talk = static_cast<Talk *>(user);
    if (talk && talk->player)
        CDecodeChannelManager::Instance()->InputTalkData(TalkPlayerPort, talk->vendor, data, length);
}

void CDevControlMdl::onMicrophone(const char *data, int length, void *user)
{
    auto *talk = static_cast<Talk *>(user);
    const long handle = talk ? talk->handle.load() : 0;
    if (handle > 0)
        talk->socket->SendTalkData(handle, reinterpret_cast<const unsigned char *>(data), length);
}

int CDevControlMdl::startTalk(int deviceId)
{
    Tavrin_DeviceInfo device;
    if (!loggedIn(deviceId, &device))
        return TAVRIN_ERR_OFFLINE;
    ISocketInterFace *socket = connectorOf(device);
    if (!socket)
        return TAVRIN_ERR_NOT_SUPPORTED;
    stopTalk(deviceId);
    auto talk = std::make_shared<Talk>();
    talk->socket = socket;
    talk->vendor = device.Vendor;
    // Without a speaker or a microphone the talk still runs, only silent.
    CDecodeChannelManager *pool = CDecodeChannelManager::Instance();
    talk->player = pool->OpenTalkPlayer(TalkPlayerPort, device.Vendor);
    const long handle = socket->StartTalk(device.LoginHandle, &CDevControlMdl::onDeviceAudio, talk.get());
    if (handle < 1) {
        if (talk->player)
            pool->CloseTalkPlayer(TalkPlayerPort, device.Vendor);
        return int(handle);
    }
    talk->handle = handle;
    // One microphone: the newest talk takes it.
    for (const auto &other : std::as_const(m_talks))
        if (other->microphone) {
            pool->StopAudioCapture(other->vendor);
            other->microphone = false;
        }
    talk->microphone = pool->StartAudioCapture(&CDevControlMdl::onMicrophone, MicBits, MicRate, MicBlockBytes, 0,
                                               talk.get(), device.Vendor);
    m_talks.insert(deviceId, talk);
    return TAVRIN_OK;
}

int CDevControlMdl::stopTalk(int deviceId)
{
    const std::shared_ptr<Talk> talk = m_talks.take(deviceId);
    if (!talk)
        return TAVRIN_OK;
    CDecodeChannelManager *pool = CDecodeChannelManager::Instance();
    if (talk->microphone)
        pool->StopAudioCapture(talk->vendor);
    const long handle = talk->handle.exchange(0);
    // No device audio arrives once the talk is stopped, so the player can close after it.
    const int result = talk->socket->StopTalk(handle);
    if (talk->player)
        pool->CloseTalkPlayer(TalkPlayerPort, talk->vendor);
    return result;
}

int CDevControlMdl::reboot(int deviceId)
{
    Tavrin_DeviceInfo device;
    if (!loggedIn(deviceId, &device))
        return TAVRIN_ERR_OFFLINE;
    ISocketInterFace *socket = connectorOf(device);
    return socket ? socket->Reboot(device.LoginHandle) : TAVRIN_ERR_NOT_SUPPORTED;
}

int CDevControlMdl::syncTime(int deviceId)
{
    Tavrin_DeviceInfo device;
    if (!loggedIn(deviceId, &device))
        return TAVRIN_ERR_OFFLINE;
    ISocketInterFace *socket = connectorOf(device);
    return socket ? socket->SyncTime(device.LoginHandle, Clock::instance().now()) : TAVRIN_ERR_NOT_SUPPORTED;
}

int CDevControlMdl::clearLog(int deviceId)
{
    Tavrin_DeviceInfo device;
    if (!loggedIn(deviceId, &device))
        return TAVRIN_ERR_OFFLINE;
    ISocketInterFace *socket = connectorOf(device);
    return socket ? socket->ClearDeviceLog(device.LoginHandle) : TAVRIN_ERR_NOT_SUPPORTED;
}

// 361: parameter 7 device, payload text the firmware file.
int CDevControlMdl::upgrade(const ModuleMessage &message)
{
    const int deviceId = message.message.paramInt(7);
    Tavrin_DeviceInfo device;
    if (!loggedIn(deviceId, &device)) {
        postUpgradeStep(deviceId, 1, 0, StepFailed, TAVRIN_ERR_OFFLINE, 0);
        return TAVRIN_ERR_OFFLINE;
    }
    ISocketInterFace *socket = connectorOf(device);
    if (!socket)
        return TAVRIN_ERR_NOT_SUPPORTED;
    auto *context = new UpgradeContext{this, deviceId, 1};
    const QString path = QString::fromUtf8(message.message.text());
    const long handle = socket->StartUpgrade(device.LoginHandle, path, &onUpgradeStep, context);
    if (handle < 1) {
        delete context;
        postUpgradeStep(deviceId, 1, 0, StepFailed, int(handle), 0);
        return int(handle);
    }
    return TAVRIN_OK;
}

void CDevControlMdl::onUpgradeStep(long, long handle, int step, int value, void *user)
{
    auto *context = static_cast<UpgradeContext *>(user);
    const int ours = toUpgradeStep(step);
    const bool percentStep = ours == StepSending || ours == StepUpgrading;
    const int percent = percentStep ? value : (ours == StepDone ? 100 : 0);
    const int error = ours == StepFailed ? value : 0;
    context->module->postUpgradeStep(context->deviceId, context->kind, percent, ours, error, handle);
    if (ours == StepFailed || ours == StepDone)
        delete context;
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

} // namespace tavrin
