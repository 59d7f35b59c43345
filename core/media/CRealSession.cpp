#include "CRealSession.h"

#include "CDataCenter.h"
#include "CDecodeChannelManager.h"
#include "CMonitorHandle.h"
#include "CoreLogging.h"
#include "CPlayWindowManager.h"
#include "CoreUtils.h"
#include "ISocketInterFace.h"

#include <QFile>
#include <QThread>
#include <cstring>

namespace tavrin {

namespace {

constexpr int AbilityCommand = 9;
constexpr int AbilityBlockSize = 208;
constexpr int AbilityFisheyeByte = 172;
constexpr int FisheyeCommand = 145;
constexpr int FisheyeBlockSize = 264;
constexpr int FisheyeTypeOffset = 32;
constexpr int SessionWindowLookups = 5;
constexpr int SessionWindowLookupSleepMs = 5;

bool probesFisheye(int vendor)
{
    return vendor == 0 || vendor == 1 || vendor == 8 || vendor == 9 || vendor == 10;
}

CDecodeChannel *channelOf(int port)
{
    return port < 0 ? nullptr : CDecodeChannelManager::Instance()->GetChannel(port);
}

bool inChronotab()
{
    return CDataCenter::Instance()->clientKind() == CDataCenter::ClientChronotab;
}

// Writes a login handle into the context's record of the device.
void storeLogin(int deviceId, int32_t Tavrin_DeviceInfo::*field, long handle)
{
    CDataCenter *context = CDataCenter::Instance();
    Tavrin_DeviceInfo *record = context->getDeviceById(deviceId);
    if (!record)
        return;
    QMutexLocker lock(&context->deviceListMutex());
    record->*field = int32_t(handle);
}

} // namespace

CRealSession::CRealSession() = default;

CRealSession::CRealSession(int deviceId, int channel, int windowNo)
    : m_deviceId(deviceId), m_channel(channel), m_windowNo(windowNo)
{
}

CRealSession::~CRealSession()
{
    if (m_streamHandle != 0)
        CloseVideo(0);
}

void CRealSession::streamEntry(long stream, int dataKind, const unsigned char *data, int length, void *user)
{
    if (user)
        static_cast<CRealSession *>(user)->OnStreamData(stream, dataKind, data, length);
}

bool CRealSession::OpenVideo(uintptr_t window, int port)
{
    // A stream that moves to another port leaves nothing behind on the old one.
    const int oldPort = m_decodePort.load();
    stopStream();
    if (oldPort >= 0 && oldPort != port)
        closeChannel(channelOf(oldPort), 0);
    // The decode port is the window number: the session now serves that window.
    m_decodePort = port;
    m_windowNo = port;
    m_openError = TAVRIN_ERR_BAD_ARGUMENT;
    Tavrin_DeviceInfo device;
    if (!CDataCenter::Instance()->copyDevice(m_deviceId, &device))
        return false;
    ISocketInterFace *socket = GetSocketInterFace(device.DeviceType, device.Vendor);
    CDecodeChannel *channel = channelOf(port);
    if (!socket || !channel)
        return false;
    m_socket = socket;
    if (inChronotab())
        return openForRecording(device, channel, window, loginForPort(device, port));
    if (!openLive(device, channel, window, device.Vendor))
        return false;
    if (!connectStream(channel, window, loginForPort(device, port), true))
        return false;
    probeFisheye(device, channel, true);
    return true;
}

// The scheduled-recording program uses no window: the stream only feeds the
// channel's record files.
bool CRealSession::openForRecording(const Tavrin_DeviceInfo &device, CDecodeChannel *channel, uintptr_t window,
                                    long login)
{
    if (m_streamHandle != 0)
        channel->ReleaseFrameReader(0);
    channel->CreateFrameReader(0);
    channel->SetVendor(device.Vendor);
    m_streamLogin = login;
    const long stream = m_socket->ConnectChanel(login, m_channel, m_streamType, window, &CRealSession::streamEntry,
                                                this);
    qCDebug(lcLive).noquote() << "FUN_CHRONOTAB pSocket->ConnectChanel() result = " << stream << "pChannel type "
                              << channel->vendor();
    if (stream < 1) {
        DecodeRegion cleared;
        cleared.streamHandle = stream;
        channel->SetDisplayRegion(cleared);
        CDecodeChannelManager::Instance()->ReleaseChannel(m_decodePort);
        return false;
    }
    m_streamHandle = stream;
    probeFisheye(device, channel, false);
    return true;
}

bool CRealSession::openLive(const Tavrin_DeviceInfo &, CDecodeChannel *channel, uintptr_t window, int vendor)
{
    channel->SetWindow(window);
    channel->SetPlayMode(m_displayFlag);
    const bool opened = channel->OpenStream(0, vendor, true);
    qCDebug(lcLive).noquote() << "pChannel->open() result = " << opened;
    if (!opened)
        return false;
    const bool played = channel->Play(0);
    qCDebug(lcLive).noquote() << "pChannel->StartPreview() result = " << played;
    return played;
}

bool CRealSession::connectStream(CDecodeChannel *channel, uintptr_t window, long login, bool live)
{
    channel->SetFluency(0, CDataCenter::Instance()->fluencyLevel());
    m_streamLogin = login;
    const long stream = m_socket->ConnectChanel(login, m_channel, m_streamType, window, &CRealSession::streamEntry,
                                                this);
    if (live)
        qCDebug(lcLive).noquote() << "pSocket->ConnectChanel() result = " << stream;
    else
        qCDebug(lcLive).noquote() << "FUN_CHRONOTAB pSocket->ConnectChanel() result = " << stream << "pChannel type "
                                  << channel->vendor();
    // The connector answers a handle of 1 or more, or a result code.
    if (stream >= 1) {
        m_streamHandle = stream;
        return true;
    }
    if (stream < 0)
        m_openError = int(stream);
    if (live) {
        closeChannel(channel, window);
    } else {
        // As a refused recording open: the region goes before the port.
        DecodeRegion cleared;
        cleared.streamHandle = stream;
        channel->SetDisplayRegion(cleared);
        CDecodeChannelManager::Instance()->ReleaseChannel(m_decodePort);
    }
    return false;
}

long CRealSession::loginForPort(const Tavrin_DeviceInfo &device, int port)
{
    int32_t Tavrin_DeviceInfo::*field = &Tavrin_DeviceInfo::LoginHandle;
    if (port >= FirstSecondLoginPort && port <= LastSecondLoginPort)
        field = &Tavrin_DeviceInfo::LoginHandle2;
    else if (port >= FirstThirdLoginPort && port <= LastThirdLoginPort)
        field = &Tavrin_DeviceInfo::LoginHandle3;
    if (field == &Tavrin_DeviceInfo::LoginHandle || device.*field > 0)
        return device.*field;
    // Made on first use; a failure is kept as it is and tried again next time.
    Tavrin_DeviceInfo out;
    const long handle = m_socket->ConnectDevice(device, &out);
    storeLogin(m_deviceId, field, handle);
    return handle;
}

void CRealSession::probeFisheye(const Tavrin_DeviceInfo &device, CDecodeChannel *channel, bool report)
{
    if (!probesFisheye(device.Vendor))
        return;
    bool fisheye = false;
    char ability[AbilityBlockSize] = {};
    int length = 0;
    if (m_socket->GetDevConfig(m_streamLogin, 0, AbilityCommand, -1, ability, sizeof ability, &length, 0) >= 1
        && ability[AbilityFisheyeByte] != 0) {
        char block[FisheyeBlockSize] = {};
        if (m_socket->GetDevConfig(m_streamLogin, 0, FisheyeCommand, 0, block, sizeof block, &length, 0) >= 1) {
            int type = 0;
            std::memcpy(&type, block + FisheyeTypeOffset, sizeof type);
            channel->SetFisheyeType(type);
            fisheye = type != 0;
        }
    }
    if (report)
        CPlayWindowManager::Instance()->notifyHost(3, 27, m_deviceId, fisheye ? 1 : 0, m_windowNo);
}

// Stops the connector's stream; no stream data arrives after it returns.
void CRealSession::stopStream()
{
    if (m_streamHandle == 0 || !m_socket)
        return;
    m_socket->DisconnectChanel(m_streamHandle, m_streamLogin, m_channel);
    m_streamHandle = 0;
}

void CRealSession::closeChannel(CDecodeChannel *channel, uintptr_t window)
{
    if (!channel)
        return;
    DecodeRegion cleared;
    cleared.windowHandle = window;
    cleared.streamHandle = m_streamHandle;
    channel->SetDisplayRegion(cleared);
    channel->Stop(0, 0);
    channel->CloseStream(0);
    channel->ReleaseFrameReader(0);
}

int CRealSession::CloseVideo(uintptr_t window)
{
    int result = 0;
    if (m_streamHandle != 0 && m_socket
        && m_socket->DisconnectChanel(m_streamHandle, m_streamLogin, m_channel) < 1)
        result = StopRefused;
    CDecodeChannel *channel = channelOf(m_decodePort);
    closeChannel(channel, window);
    resetStream();
    return result;
}

void CRealSession::resetStream()
{
    m_streamHandle = 0;
    m_streamType = 0;
    m_decodePort = -1;
    m_displayFlag = 0;
    m_soundOn = false;
}

bool CRealSession::OpenVideoOnLogin(int port, int channel, long login, int streamType)
{
    CPlayWindowManager *windows = CPlayWindowManager::Instance();
    CPlayWindow *window = nullptr;
    for (int i = 0; i < SessionWindowLookups && !window; ++i) {
        window = windows->getWindow(port);
        if (!window)
            QThread::msleep(SessionWindowLookupSleepMs);
    }
    if (!window)
        return false;
    if (window->getPlayMode() == CPlayWindow::ModeLive)
        CMonitorHandle::Instance()->CloseVideoByWndNo(port, false);
    const int oldPort = m_decodePort.load();
    stopStream();
    if (oldPort >= 0 && oldPort != port)
        closeChannel(channelOf(oldPort), 0);
    m_decodePort = port;
    const uintptr_t handle = window->getWindowHandle();
    m_socket = GetSocketInterFace(DEVICE_KIND_IPC, DEVICE_VENDOR_MAKER);
    CDecodeChannel *decode = channelOf(port);
    if (!m_socket || !decode)
        return false;
    const int keptChannel = m_channel;
    m_channel = channel;
    m_streamType = streamType;
    if (inChronotab()) {
        // No player in this mode: the frame reader turns the stream into the record files' frames.
        decode->CreateFrameReader(0);
        if (connectStream(decode, handle, login, false))
            return true;
        m_channel = keptChannel;
        return false;
    }
    Tavrin_DeviceInfo maker;
    maker.Vendor = DEVICE_VENDOR_MAKER;
    if (!openLive(maker, decode, handle, DEVICE_VENDOR_MAKER) || !connectStream(decode, handle, login, true)) {
        m_channel = keptChannel;
        return false;
    }
    return true;
}

bool CRealSession::CloseVideoOnLogin(long login, int port)
{
    m_decodePort = port;
    CPlayWindow *window = CPlayWindowManager::Instance()->getWindow(port);
    const uintptr_t handle = window ? window->getWindowHandle() : 0;
    ISocketInterFace *socket = m_socket ? m_socket : GetSocketInterFace(DEVICE_KIND_IPC, DEVICE_VENDOR_MAKER);
    bool stopped = false;
    if (socket && m_streamHandle != 0)
        stopped = socket->DisconnectChanel(m_streamHandle, login, m_channel) >= 1;
    closeChannel(channelOf(port), handle);
    resetStream();
    return stopped;
}

void CRealSession::SetWindow(uintptr_t window)
{
    CDecodeChannel *channel = channelOf(m_decodePort);
    if (channel && channel->isOpened())
        channel->SetWindow(window);
}

int CRealSession::CapturePicture(const QByteArray &path)
{
    CDecodeChannel *channel = channelOf(m_decodePort);
    if (!channel || path.isEmpty())
        return 0;
    const qsizetype cut = qMax(path.lastIndexOf('\\'), path.lastIndexOf('/'));
    if (cut > 0)
        makeDirectories(QFile::decodeName(path.left(cut)));
    return channel->Snapshot(0, path.constData()) ? 1 : 0;
}

bool CRealSession::hasPicture()
{
    CDecodeChannel *channel = channelOf(m_decodePort);
    int width = 0, height = 0;
    return channel && channel->GetPictureSize(0, &width, &height);
}

bool CRealSession::OpenSound()
{
    CDecodeChannel *channel = channelOf(m_decodePort);
    if (!channel)
        return false;
    m_soundOn = channel->SoundOn(0);
    return m_soundOn;
}

bool CRealSession::CloseSound()
{
    CDecodeChannel *channel = channelOf(m_decodePort);
    if (!channel)
        return false;
    const bool closed = channel->SoundOff(0);
    m_soundOn = !closed;
    return closed;
}

bool CRealSession::SetColor(int brightness, int contrast, int saturation, int hue)
{
    CDecodeChannel *channel = channelOf(m_decodePort);
    return channel && channel->isOpened() && channel->SetColor(0, brightness, contrast, saturation, hue);
}

void CRealSession::SetDisplayRegion(const DecodeRegion &region)
{
    CDecodeChannel *channel = channelOf(m_decodePort);
    if (!channel || !channel->isOpened())
        return;
    DecodeRegion withStream = region;
    withStream.streamHandle = m_streamHandle;
    channel->SetDisplayRegion(withStream);
}

void CRealSession::SetVolume(int level)
{
    if (CDecodeChannel *channel = channelOf(m_decodePort))
        channel->SetVolume(0, level * 65535 / 10);
}

bool CRealSession::GetVolume(int *level)
{
    CDecodeChannel *channel = channelOf(m_decodePort);
    if (!channel)
        return false;
    int value = channel->GetVolume(0) * 10 / 65535;
    if (value <= 9)
        ++value;
    if (level)
        *level = value;
    return true;
}

void CRealSession::SetFluency(int level)
{
    if (CDecodeChannel *channel = channelOf(m_decodePort))
        channel->SetFluency(0, level);
}

void CRealSession::SetPlayerDraw(bool flag)
{
    if (CDecodeChannel *channel = channelOf(m_decodePort))
        channel->SetPlayerDraw(flag);
}

void CRealSession::SetZoomPoints(uintptr_t window, int x1, int y1, int x2, int y2)
{
    CDecodeChannel *channel = channelOf(m_decodePort);
    if (channel && channel->isOpened())
        channel->SetZoomPoints(window, x1, y1, x2, y2);
}

void CRealSession::OnStreamData(long, int dataKind, const unsigned char *data, int length)
{
    CDecodeChannel *channel = channelOf(m_decodePort);
    if (!channel)
        return;
    channel->InputData(0, data, length, dataKind, 0, 0, 0);
    int width = 0, height = 0;
    if (!channel->GetPictureSize(0, &width, &height))
        return;
    if (width == m_reportedWidth && height == m_reportedHeight)
        return;
    m_reportedWidth = width;
    m_reportedHeight = height;
    CPlayWindowManager::Instance()->notifyHost(3, 7, m_windowNo, width, height);
}

void CRealSession::ReleaseExtraLogins(int deviceId)
{
    Tavrin_DeviceInfo device;
    if (!CDataCenter::Instance()->copyDevice(deviceId, &device))
        return;
    ISocketInterFace *socket = GetSocketInterFace(device.DeviceType, device.Vendor);
    for (int32_t Tavrin_DeviceInfo::*field : {&Tavrin_DeviceInfo::LoginHandle2, &Tavrin_DeviceInfo::LoginHandle3}) {
        if (device.*field > 0 && socket)
            socket->DisconnectDevice(device.*field);
        if (device.*field != 0)
            storeLogin(deviceId, field, 0);
    }
}

// ---- Local recording -----------------------------------------------------------

CLiveRecordings::Target CRealSession::recordTarget() const
{
    CLiveRecordings::Target target;
    target.deviceId = m_deviceId;
    target.channel = m_channel;
    target.windowNo = m_windowNo;
    target.port = m_decodePort.load();
    target.streamHandle = intptr_t(m_streamHandle);
    return target;
}

// A file starts at the stream's first key frame: the device is asked for
// one at once, so the file covers the time from its start.
bool CRealSession::withKeyFrame(bool started)
{
    if (started && m_socket && m_streamHandle != 0)
        m_socket->MakeKeyFrame(m_streamLogin, m_channel, m_streamType);
    return started;
}

bool CRealSession::StartWindowRecord(int fileType, const QString &folder)
{
    return withKeyFrame(m_recordings.startWindowRecord(recordTarget(), fileType, folder));
}

bool CRealSession::StopWindowRecord()
{
    return m_recordings.stopWindowRecord(recordTarget());
}

bool CRealSession::StartNamedRecord(int fileType, const QString &folder, const QByteArray &fileName, int64_t start,
                                    int64_t stop)
{
    return withKeyFrame(m_recordings.startNamedRecord(recordTarget(), fileType, folder, fileName, start, stop));
}

bool CRealSession::StopNamedRecord()
{
    return m_recordings.stopNamedRecord(recordTarget());
}

bool CRealSession::StartPlanRecord(int fileType, const QString &folder)
{
    return withKeyFrame(m_recordings.startPlanRecord(recordTarget(), fileType, folder));
}

bool CRealSession::StopPlanRecord()
{
    return m_recordings.stopPlanRecord(recordTarget());
}

bool CRealSession::IsPlanRecording()
{
    return m_recordings.isRecording(recordTarget(), CLiveRecordings::Plan);
}

bool CRealSession::StartMotionRecord(int, const QString &folder)
{
    return withKeyFrame(m_recordings.startMotionRecord(recordTarget(), folder));
}

bool CRealSession::StopMotionRecord()
{
    return m_recordings.stopMotionRecord(recordTarget());
}

bool CRealSession::IsMotionRecording()
{
    return m_recordings.isRecording(recordTarget(), CLiveRecordings::Motion);
}

bool CRealSession::StartAlarmRecord(int, const QString &folder)
{
    return withKeyFrame(m_recordings.startAlarmRecord(recordTarget(), folder));
}

bool CRealSession::StopAlarmRecord()
{
    return m_recordings.stopAlarmRecord(recordTarget());
}

bool CRealSession::IsAlarmRecording()
{
    return m_recordings.isRecording(recordTarget(), CLiveRecordings::Alarm);
}

QByteArray CRealSession::GetRecordPath() const
{
    return m_recordings.planRecordPath(recordTarget());
}

} // namespace tavrin
