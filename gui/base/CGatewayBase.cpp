#include "CGatewayBase.h"

#include "CAppVersionInfo.h"
#include "CWindowBindings.h"
#include "GatewayEventData.h"
#include "GuiLogging.h"
#include "TextField.h"

#include <QCoreApplication>
#include <atomic>

using namespace GatewayEventData;

namespace {
// The gateway that the library may still call; cleared before it goes away.
std::atomic<CGatewayBase *> s_liveGateway{nullptr};

const int kOutputModeCommand = 42;
const int kPlateWindowScan = 448;

// Texts keep the translation context both programs' gateways have always used.
QString gatewayText(const char *text) { return QCoreApplication::translate("CGlobalLogic", text); }

} // namespace

// ---------------------------------------------------------------------------
// Life cycle

CGatewayBase::CGatewayBase() : QObject(nullptr)
{
    qRegisterMetaType<Tavrin_LanDeviceInfo>("Tavrin_LanDeviceInfo");
    qRegisterMetaType<Tavrin_DeviceInfo>("Tavrin_DeviceInfo");
    qRegisterMetaType<Tavrin_DeviceGroupInfo>("Tavrin_DeviceGroupInfo");
    qRegisterMetaType<Tavrin_UserInfo>("Tavrin_UserInfo");
    qRegisterMetaType<Tavrin_TourGroupInfo>("Tavrin_TourGroupInfo");
    qRegisterMetaType<Tavrin_ProjectInfo>("Tavrin_ProjectInfo");
    qRegisterMetaType<Tavrin_LogInfo>("Tavrin_LogInfo");
    qRegisterMetaType<Tavrin_RecordInfo>("Tavrin_RecordInfo");
    // Automatic connections: a signal emitted on a library thread runs its
    // slot queued in the gateway's (the GUI) thread.
    connect(this, &CGatewayBase::updateDeviceStatus, this, &CGatewayBase::onUpdateDeviceStatus);
    connect(this, &CGatewayBase::updateRealPlayStatus, this, &CGatewayBase::onUpdateRealPlayStatus);
    connect(this, &CGatewayBase::closeVideoByDeviceDisConnect, this, &CGatewayBase::onCloseVideoByDeviceDisConnect);
    connect(this, &CGatewayBase::alarmInfo, this, &CGatewayBase::onAlarmInfo);
    connect(this, &CGatewayBase::notifyRebootResult, this, &CGatewayBase::onNotifyRebootResult);
}

CGatewayBase::~CGatewayBase() = default;

void CGatewayBase::startLibrary(int clientKind)
{
    s_liveGateway = this;
    Tavrin_Client_Init(0, &CGatewayBase::clientCallback, this, clientKind);
    CAppVersionInfo::setUpdateCheck([this](char *buffer) { return checkAppUpdate(buffer) > 0; });
}

void CGatewayBase::stopLibrary()
{
    CAppVersionInfo::setUpdateCheck({});
    s_liveGateway = nullptr;
    // Waits for a callback in progress; none arrives after it returns.
    Tavrin_Client_UnInit();
}

// ---------------------------------------------------------------------------
// Notifications, on library threads: everything a signal carries is copied
// here, and the gateway's own slots run queued in the GUI thread.

void CGatewayBase::clientCallback(int msgClass, int subtype, int value1, int value2, int value3,
                                  intptr_t value4, intptr_t value5, intptr_t value6, void *userData)
{
    CGatewayBase *gateway = static_cast<CGatewayBase *>(userData);
    if (!gateway || gateway != s_liveGateway.load())
        return;
    const ClientEvent event{msgClass, subtype, value1, value2, value3, value4, value5, value6};
    if (!gateway->mapProgramEvent(event))
        gateway->mapCommonEvent(event);
}

bool CGatewayBase::mapProgramEvent(const ClientEvent &) { return false; }
bool CGatewayBase::acceptsAlarm(int) const { return true; }

void CGatewayBase::mapCommonEvent(const ClientEvent &event)
{
    switch (event.msgClass) {
    case 1: mapDeviceEvent(event); break;
    case 2: mapWindowVideoEvent(event); break;
    case 3: mapWindowResult(event); break;
    case 4: mapConfigResult(event); break;
    case 7:
        if (event.subtype == 1)
            emit message(QString::fromUtf8(textAt(event.value4)));
        break;
    case 8:
        // The library decides which kinds it records; a program may show fewer.
        if (acceptsAlarm(event.subtype))
            emitRecord(&CGatewayBase::alarmInfo,
                       alarmRecord(event.subtype, event.value1, event.value2, event.value3, event.value4));
        break;
    default: break;
    }
}

void CGatewayBase::mapDeviceEvent(const ClientEvent &e)
{
    switch (e.subtype) {
    case 1: emitDeviceInfo(e.value1); break;
    case 3:
        emit updateDeviceStatus(e.value1, e.value3 > 0 ? 1 : e.value3);
        emitDeviceInfo(e.value1);
        break;
    case 4: emit updateDeviceStatus(e.value1, 0); break;
    case 5: onUpdateTalkStatus(e.value1, 1); break;
    case 6: onUpdateTalkStatus(e.value1, 0); break;
    case 7: emit notifyRebootResult(e.value1, e.value3); break;
    case 10: emitRecord(&CGatewayBase::deviceLogInfoSearch, recordAt<Tavrin_LogInfo>(e.value4), e.value3); break;
    case 11: emit emitLoginfoDeviceBtnState(e.value1, e.value2, e.value3); break;
    case 12:
        emitRecord(&CGatewayBase::recordSearched, e.value1, e.value2, recordAt<Tavrin_RecordInfo>(e.value4), e.value3);
        break;
    case 15:
        emitRecord(&CGatewayBase::updateGetAutoGetAddressInfo, e.value1, e.value3,
                   recordAt<Tavrin_LanDeviceInfo>(e.value4));
        break;
    case 16:
        emit updateModifyDeviceIPResult(e.value1, e.value3);
        emit updateModifyDeviceIPResultOnTableView(e.value1, e.value3);
        break;
    default: break;
    }
}

void CGatewayBase::mapWindowVideoEvent(const ClientEvent &e)
{
    switch (e.subtype) {
    case 0: {
        const int result = static_cast<int>(e.value6);
        emit updateRealPlayStatus(e.value1, e.value2, result < 0 ? -1 : e.value3, result);
        break;
    }
    case 1: emit updateRealPlayStatus(e.value1, e.value2, 2, 0); break;
    case 3: emit closeVideoByDeviceDisConnect(e.value1, e.value2, e.value3, static_cast<int>(e.value6)); break;
    default: break;
    }
}

void CGatewayBase::mapWindowResult(const ClientEvent &e)
{
    switch (e.subtype) {
    case 0:
        emit showVideoRsp(e.value3, packDeviceChannel(e.value1, e.value2));
        emit showFishEyeEnable(e.value3, e.value1, e.value2);
        break;
    case 1:
        emit closeVideoRsp(e.value3);
        emit showFishEyeEnable(e.value3, e.value1, e.value2);
        break;
    case 2: {
        if (!e.value4) {
            emit message(gatewayText("Capture Failed!"));
            break;
        }
        const QString file = QString::fromLocal8Bit(textAt(e.value4));
        if (e.value3 >= 0)
            emit capturePicture(e.value1, e.value2, e.value3, file);
        else if (e.value6 == 0)
            emit capturePictureByDeviceConfig(e.value1, e.value2, e.value3, file);
        else
            emit capturePictureByPlateFunction(e.value1, e.value2, e.value3, file);
        break;
    }
    case 3: emit updateRecordStatus(e.value1, e.value2, e.value3, e.value4 != 0); break;
    case 4: emit updateRecordStatus(e.value1, e.value2, e.value3, e.value4 == 0); break;
    case 5: emit recordStartRefused(e.value1, e.value2, e.value3, static_cast<int>(e.value6)); break;
    case 7: emit resolutionChanged(e.value1, e.value2, e.value3); break;
    case 8: emit openPlaybackRsp(e.value3, packDeviceChannel(e.value1, e.value2)); break;
    case 9: emit closePlayBackRsp(e.value3); break;
    case 10:
        notifyDownloadFilesPos(e.value1, e.value2, e.value3, reinterpret_cast<const char *>(e.value4),
                               reinterpret_cast<const char *>(e.value5), static_cast<long>(e.value6));
        break;
    case 11:
        // The second text comes before the first.
        notifyDownloadByTimePos(e.value1, e.value2, e.value3, reinterpret_cast<const char *>(e.value5),
                                reinterpret_cast<const char *>(e.value4), static_cast<long>(e.value6));
        break;
    case 12: emit updateDownloadFileState(e.value1, e.value2, textAt(e.value4), e.value3); break;
    case 13: emit downloadByTimeState(e.value1, e.value2, QString::fromUtf8(textAt(e.value4)), e.value3); break;
    case 15:
        emit playbackStoped(e.value3 != 0, e.value1, e.value2, static_cast<int>(e.value5));
        emit emitChangedPausedStyle(e.value3 == 0);
        break;
    case 16:
        emit playbackFastedSpeed(e.value3);
        emit playbackSlowedSpeed(e.value3);
        break;
    case 23:
        emit showVideoPicture(e.value1, bytesAt(e.value4, static_cast<qsizetype>(e.value6)),
                              static_cast<ulong>(e.value6), e.value2, static_cast<int>(e.value5), e.value3);
        break;
    case 24:
        emit showPlatePicture(e.value1, e.value2, plateWindow(e.value1, e.value2),
                              QString::fromLocal8Bit(textAt(e.value4)), textAt(e.value5),
                              QString::fromLocal8Bit(textAt(e.value6)));
        break;
    default: break;
    }
}

void CGatewayBase::mapConfigResult(const ClientEvent &e)
{
    switch (e.subtype) {
    case 0:
        emit deviceConfigUpdated(e.value1, e.value2, e.value3, bytesAt(e.value4, static_cast<qsizetype>(e.value5)),
                                 static_cast<int>(e.value5), static_cast<int>(e.value6));
        break;
    case 1:
        if (e.value3 == kOutputModeCommand)
            emit outputModeConfigChanged(e.value1, e.value2);
        emit deviceConfigSaved(e.value1, e.value2, e.value3, static_cast<int>(e.value4));
        break;
    // The rate answers are binary blocks whose length comes in value5.
    case 2:
        emit getQualifiedRate(e.value1, e.value2, static_cast<int>(e.value6),
                              bytesAt(e.value4, static_cast<qsizetype>(e.value5)));
        break;
    case 3:
        emit deviceConfigGetEncodeBitRateValue(e.value1, e.value2, e.value3,
                                               bytesAt(e.value4, static_cast<qsizetype>(e.value5)),
                                               static_cast<int>(e.value6));
        break;
    case 4: emit updateChannelNames(e.value1, bytesAt(e.value4, TAVRIN_CHANNEL_NAMES_SIZE), e.value3); break;
    case 5: emit updateDecoderStatus(e.value1, bytesAt(e.value4, TAVRIN_DECODER_STATUS_SIZE), e.value3); break;
    case 6: emit updateFishEyeEnable(e.value1, e.value6 != 0, e.value2, e.value3); break;
    case 7: emit updateOemDeviceStatusInfo(e.value1); break;
    case 8:
        mapLprGetResult(e.value1, e.value2, e.value3, static_cast<int>(e.value6),
                        bytesAt(e.value4, static_cast<qsizetype>(e.value5)));
        break;
    case 9: mapLprSetResult(e.value1, e.value2, e.value3, static_cast<int>(e.value6)); break;
    case 11: emit ptzResult(e.value1, e.value2, static_cast<int>(e.value4), static_cast<int>(e.value6)); break;
    case 10:
        if (e.value2 == 2)
            emit updateDeviceBatchUpgradeProgress(e.value1, static_cast<long>(e.value6), e.value2, e.value3,
                                                  static_cast<int>(e.value4), static_cast<int>(e.value5));
        else
            emit updateDeviceUpgradeProgress(e.value1, static_cast<long>(e.value6), e.value2, e.value3,
                                             static_cast<int>(e.value4), static_cast<int>(e.value5));
        break;
    default: break;
    }
}

void CGatewayBase::playbackCallback(int window, int value, int64_t seconds, void *userData)
{
    CGatewayBase *gateway = static_cast<CGatewayBase *>(userData);
    if (!gateway || gateway != s_liveGateway.load())
        return;
    gateway->handlePlaybackProgress(window, value, seconds);
}

void CGatewayBase::handlePlaybackProgress(int window, int value, int64_t seconds)
{
    notifyPlaybackTimePos(window, value, static_cast<long>(seconds));
}

int CGatewayBase::channelCount(const Tavrin_DeviceInfo &device)
{
    return device.AnalogChannels + device.DigitalChannels;
}

// ---------------------------------------------------------------------------
// Slots

void CGatewayBase::onUpdateDeviceStatus(long device, int status)
{
    if (status == 1) {
        emit deviceConnected(device);
        reopenDeviceWindows(static_cast<int>(device));
    } else {
        emit deviceDisconected(device);
    }
    emit updateDeviceDisconnectStatus(device, status);
}

void CGatewayBase::onUpdateRealPlayStatus(long, int, int, int) {}
void CGatewayBase::onAlarmInfo(Tavrin_LogInfo) {}
void CGatewayBase::onUpdateTalkStatus(long, int) {}

void CGatewayBase::reopenDeviceWindows(int device)
{
    Tavrin_DeviceInfo info;
    getDeviceInfo(device, &info);
    for (int channel = 0; channel < channelCount(info); ++channel)
        reopenClosedWindow(device, channel);
}

bool CGatewayBase::reopenClosedWindow(int device, int channel)
{
    int window = -1;
    int stream = -1;
    CWindowBindings &bindings = windowBindings();
    const bool found = bindings.findDisconnectedWindow(device, channel, window, stream) != 0;
    qCDebug(lcBase) << "device " << device << "channel " << channel << "WndNo " << window
                    << "need reconnect real play = " << (found ? 1 : 0);
    if (!found)
        return false;
    bindings.removeDisconnectedWindow(device, channel);
    if (isWindowPlaying(window)) {
        qCDebug(lcBase) << "window playing " << window;
        return true;
    }
    startPreview(device, channel, window, stream);
    qCDebug(lcBase) << "start real play window no = " << window;
    return true;
}

void CGatewayBase::onGetChannelName(long device, char *buffer) { Tavrin_Client_GetChannelName(device, buffer); }

void CGatewayBase::onGetDecoderStatus(long device, char *buffer) { Tavrin_Client_GetDecoderStatus(device, buffer); }

void CGatewayBase::emitDeviceInfo(int deviceId)
{
    Tavrin_DeviceInfo device;
    if (getDeviceInfo(deviceId, &device) > 0)
        emitRecord(&CGatewayBase::updateDeviceInfo, device);
}

// The first window that shows the device channel, 0 when none does.
int CGatewayBase::plateWindow(int device, int channel)
{
    for (int window = 0; window < kPlateWindowScan; ++window) {
        long shownDevice = 0;
        int shownChannel = 0;
        if (getWndChannelInfo(window, &shownDevice, &shownChannel) >= 0 && shownDevice == device
            && shownChannel == channel)
            return window;
    }
    return 0;
}

// A read by function carries the device's record (value4, length value5).
void CGatewayBase::mapLprGetResult(int value1, int value2, int value3, int value6, const QByteArray &record)
{
    using Signal = void (CGatewayBase::*)(long, int, int, int, QByteArray);
    Signal signal = nullptr;
    switch (value3) {
    case 0: signal = &CGatewayBase::updateGetDeviceConfigByFunction_LPRLightControl; break;
    case 3: signal = &CGatewayBase::updateGetDeviceConfigByFunction_LPRLedSetConfig; break;
    case 4: signal = &CGatewayBase::updateGetDeviceConfigByFunction_LPRRecognizeMode; break;
    case 5: signal = &CGatewayBase::updateGetDeviceConfigByFunction_LPRBlackWhiteListMode; break;
    case 6: signal = &CGatewayBase::updateGetDeviceConfigByFunction_LPRAutoControlGateConfig; break;
    case 7: signal = &CGatewayBase::updateGetDeviceConfigByFunction_LPRBlackWhiteImportExportConfig; break;
    case 8: signal = &CGatewayBase::updateGetDeviceConfigByFunction_LPRLedShowConfig; break;
    case 10: signal = &CGatewayBase::updateGetDeviceConfigByFunction_LPREntryExitSetConfig; break;
    case 12: signal = &CGatewayBase::updateGetDeviceConfigByFunction_LPRAreaSetConfig; break;
    default: break;
    }
    if (signal)
        emit (this->*signal)(value1, value2, value3, value6, record);
}

void CGatewayBase::mapLprSetResult(int value1, int value2, int value3, int value6)
{
    using Signal = void (CGatewayBase::*)(long, int, int, int);
    Signal signal = nullptr;
    switch (value3) {
    case 0: signal = &CGatewayBase::updateSetDeviceConfigByFunction_LPRLightControl; break;
    case 3: signal = &CGatewayBase::updateSetDeviceConfigByFunction_LPRLedSetConfig; break;
    case 4: signal = &CGatewayBase::updateSetDeviceConfigByFunction_LPRRecognizeMode; break;
    case 5: signal = &CGatewayBase::updateSetDeviceConfigByFunction_LPRBlackWhiteListMode; break;
    case 6: signal = &CGatewayBase::updateSetDeviceConfigByFunction_LPRAutoControlGateConfig; break;
    case 8: signal = &CGatewayBase::updateSetDeviceConfigByFunction_LPRLedShowConfig; break;
    case 10: signal = &CGatewayBase::updateSetDeviceConfigByFunction_LPREntryExitSetConfig; break;
    case 11: signal = &CGatewayBase::updateSetDeviceConfigByFunction_LPROpenGateConfig; break;
    case 12: signal = &CGatewayBase::updateSetDeviceConfigByFunction_LPRAreaSetConfig; break;
    default: break;
    }
    if (signal)
        emit (this->*signal)(value1, value2, value3, value6);
}

void CGatewayBase::notifyPlaybackTimePos(long window, long position, long value)
{
    emit playbackTimePos(window, position, value);
}

void CGatewayBase::notifyDownloadFilesPos(long device, int channel, int position, const char *file,
                                          const char *path, long value)
{
    // Each text is cut to 255 bytes, as the receivers' buffers expect.
    const auto copy = [](const char *text) {
        char buffer[256] = {};
        TextField::copy(buffer, sizeof(buffer), text ? text : "");
        return QByteArray(buffer);
    };
    emit updateDownloadFilesPos(device, channel, position, copy(file), copy(path), value);
}

void CGatewayBase::notifyDownloadByTimePos(long device, int channel, int position, const char *first,
                                           const char *second, long value)
{
    emit downloadByTimePosChanged(device, channel, position, QString::fromUtf8(first ? first : ""),
                                  QString::fromUtf8(second ? second : ""), value);
}

void CGatewayBase::onCloseVideoByDeviceDisConnect(long device, int channel, int window, int stream)
{
    stopPreviewByWnd(window);
    // Remembered so that the window reopens when the device comes back.
    WindowBinding binding;
    binding.deviceId = static_cast<int32_t>(device);
    binding.channel = channel;
    binding.window = window;
    binding.stream = stream;
    windowBindings().addDisconnectedWindow(binding);
}

void CGatewayBase::onNotifyRebootResult(long device, int result)
{
    Q_UNUSED(device);
    emit message(result >= 1 ? gatewayText("Reboot device success")
                             : gatewayText("Reboot error") + QLatin1Char(',') + resultText(result));
}

QString CGatewayBase::resultText(int code) const { return getErrorString(code); }
