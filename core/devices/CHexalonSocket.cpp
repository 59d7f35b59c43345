#include "CHexalonSocket.h"

#include "CErrorLog.h"
#include "COrderedTask.h"
#include "DdnsRegistration.h"
#include "Hexalon.h"
#include "Setwright.h"
#include "TextField.h"

#include <QFile>
#include <QHostAddress>
#include <QHostInfo>
#include <QTcpSocket>
#include <cstring>
#include <unordered_map>

namespace tavrin {

namespace {

// The maker SDK's codes and what the library reports for them. Upgrade
// results and the refusals of the account commands pass unchanged: the
// upgrade page and the account dialogs key their texts by them.
const std::unordered_map<int, int> &errorTable()
{
    static const std::unordered_map<int, int> table = {
        {HX_ERR_NOT_INITIALIZED, TAVRIN_ERR_UNKNOWN},
        {HX_ERR_INVALID_PARAM, TAVRIN_ERR_BAD_ARGUMENT},
        {HX_ERR_CONNECT, TAVRIN_ERR_OFFLINE},
        {HX_ERR_TIMEOUT, TAVRIN_ERR_TIMEOUT},
        {HX_ERR_INVALID_HANDLE, TAVRIN_ERR_OFFLINE},
        {HX_ERR_DEVICE_FAILED, TAVRIN_ERR_UNKNOWN},
        {HX_ERR_NOT_SUPPORTED, TAVRIN_ERR_NOT_SUPPORTED},
        {HX_ERR_OPEN_FILE, HX_ERR_OPEN_FILE},
        {HX_ERR_NO_RIGHT, TAVRIN_ERR_NO_RIGHT},
        {HX_ERR_DISCONNECTED, TAVRIN_ERR_OFFLINE},
        {HX_ERR_BUFFER_TOO_SMALL, TAVRIN_ERR_BAD_ARGUMENT},
        {HX_ERR_NOT_FOUND, TAVRIN_ERR_NOT_FOUND},
        {HX_ERR_DEVICE_BUSY, TAVRIN_ERR_OFFLINE},
        {HX_ERR_WRITE_FILE, TAVRIN_ERR_UNKNOWN},
        {HX_ERR_PASSWORD, TAVRIN_ERR_WRONG_PASSWORD},
        {HX_ERR_NO_SUCH_USER, TAVRIN_ERR_NO_SUCH_USER},
        {HX_ERR_USER_LOCKED, TAVRIN_ERR_USER_LOCKED},
        {HX_ERR_BLACKLISTED, TAVRIN_ERR_BLACKLISTED},
        {HX_ERR_TOO_MANY_LOGINS, TAVRIN_ERR_SERVER_CONNECT},
        {HX_ERR_NEEDS_REBOOT, TAVRIN_OK_AFTER_REBOOT},
        {HX_ACCOUNT_USER_EXISTS, HX_ACCOUNT_USER_EXISTS},
        {HX_ACCOUNT_GROUP_EXISTS, HX_ACCOUNT_GROUP_EXISTS},
        {HX_ACCOUNT_NO_SUCH_USER, HX_ACCOUNT_NO_SUCH_USER},
        {HX_ACCOUNT_WRONG_PASSWORD, HX_ACCOUNT_WRONG_PASSWORD},
        {HX_ACCOUNT_NO_SUCH_GROUP, HX_ACCOUNT_NO_SUCH_GROUP},
        {HX_ACCOUNT_USER_RESERVED, HX_ACCOUNT_USER_RESERVED},
        {HX_ACCOUNT_GROUP_IN_USE, HX_ACCOUNT_GROUP_IN_USE},
        {HX_UPGRADE_NO_MEMORY, HX_UPGRADE_NO_MEMORY},
        {HX_UPGRADE_INVALID_FORMAT, HX_UPGRADE_INVALID_FORMAT},
        {HX_UPGRADE_PART_FAILED, HX_UPGRADE_PART_FAILED},
        {HX_UPGRADE_INVALID_HARDWARE, HX_UPGRADE_INVALID_HARDWARE},
        {HX_UPGRADE_INVALID_VENDOR, HX_UPGRADE_INVALID_VENDOR},
        {HX_UPGRADE_INVALID_COMPATIBLE, HX_UPGRADE_INVALID_COMPATIBLE},
        {HX_UPGRADE_INVALID_VERSION, HX_UPGRADE_INVALID_VERSION},
        {HX_UPGRADE_INVALID_WIFI_DRIVER, HX_UPGRADE_INVALID_WIFI_DRIVER},
    };
    return table;
}

bool isUpgradeCode(int code)
{
    return code == HX_ERR_OPEN_FILE || (code <= HX_UPGRADE_NO_MEMORY && code >= HX_UPGRADE_INVALID_WIFI_DRIVER);
}

void onSdkDisconnect(long login, const char *, int, void *)
{
    CHexalonSocket::Instance()->notifyDisconnect(login);
}

QDateTime toDateTime(const HexalonTime &t)
{
    return QDateTime(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second));
}

HexalonTime toHexalonTime(const QDateTime &when)
{
    const QDate d = when.date();
    const QTime t = when.time();
    return HexalonTime{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()};
}

void onSdkAlarm(long login, int alarmEvent, const HexalonAlarmRecord *record, void *)
{
    if (!record)
        return;
    const int fields[3] = {record->channel, record->event, record->state};
    CHexalonSocket::Instance()->notifyAlarm(login, alarmEvent, fields, toDateTime(record->time));
}

// A TCP connect to the device's port: an unreachable device fails fast here
// instead of inside a full login.
bool isReachable(const QString &address, int port, int timeoutMs)
{
    QTcpSocket probe;
    probe.connectToHost(address, quint16(port));
    const bool reached = probe.waitForConnected(timeoutMs);
    probe.abort();
    return reached;
}

QString resolve(const QString &name)
{
    QHostAddress literal;
    if (literal.setAddress(name))
        return name;
    const QHostInfo info = QHostInfo::fromName(name);
    for (const QHostAddress &address : info.addresses())
        if (address.protocol() == QAbstractSocket::IPv4Protocol)
            return address.toString();
    return info.addresses().isEmpty() ? QString() : info.addresses().first().toString();
}

void fillLoginResult(const HexalonDeviceInfo &info, long handle, Tavrin_DeviceInfo *out)
{
    out->LoginHandle = int(handle);
    out->AnalogChannels = info.analogChannels;
    out->DigitalChannels = info.digitalChannels;
    out->AlarmIn = info.alarmInputs;
    out->AlarmOut = info.alarmOutputs;
    out->DeviceType = info.deviceType;
    if (!out->CloudID[0])
        setField(out->CloudID, info.serial);
    if (!out->MAC[0])
        setField(out->MAC, info.mac);
}

void toLanRecord(const HexalonLanDevice &in, bool ipv6, Tavrin_LanDeviceInfo *out)
{
    setField(out->Name, in.name);
    setField(out->SerialNo, in.serial);
    setField(out->MAC, in.mac);
    out->TCPPort = in.tcpPort;
    out->HttpPort = in.httpPort;
    out->DeviceType = in.deviceType;
    out->Vendor = DEVICE_VENDOR_MAKER;
    if (ipv6) {
        setField(out->IPv6Address, in.ipv6Address);
        setField(out->IPv6Mask, in.ipv6Mask);
        setField(out->IPv6Gateway, in.ipv6Gateway);
    } else {
        setField(out->IPAddress, in.ipv4);
        setField(out->SubMask, in.mask);
        setField(out->Gateway, in.gateway);
    }
}

} // namespace

CHexalonSocket::CHexalonSocket()
{
    m_searchPool.setMaxThreadCount(SearchWorkers);
}

CHexalonSocket *CHexalonSocket::Instance()
{
    static CHexalonSocket socket;
    return &socket;
}

void CHexalonSocket::init(ISocketEventSink *sink)
{
    m_events.attach(sink);
    Hexalon_Init(&onSdkDisconnect, nullptr);
    Hexalon_SetAlarmCallback(&onSdkAlarm, nullptr);
}

void CHexalonSocket::detachSink(ISocketEventSink *sink)
{
    m_events.detach(sink);
}

void CHexalonSocket::cleanup()
{
    m_events.detachAll();
    // Searches still running end before the SDK does.
    m_searchPool.waitForDone();
    Hexalon_Cleanup();
}

void CHexalonSocket::notifyDisconnect(long login)
{
    m_events.disconnected(login);
}

void CHexalonSocket::notifyAlarm(long login, int alarmType, const int record[3], const QDateTime &when)
{
    m_events.alarm(login, alarmType, record, when);
}

bool CHexalonSocket::hasMapping(int sdkCode)
{
    return errorTable().count(sdkCode) != 0;
}

int CHexalonSocket::mapError(int sdkCode) const
{
    if (sdkCode >= HX_SUCCESS)
        return TAVRIN_OK;
    const auto &table = errorTable();
    const auto it = table.find(sdkCode);
    if (it != table.end())
        return it->second;
    CErrorLog::Instance()->write(QStringLiteral("maker connector: no result code for SDK code %1").arg(sdkCode));
    return TAVRIN_ERR_UNKNOWN;
}

int CHexalonSocket::result(int sdkResult) const
{
    if (sdkResult >= HX_SUCCESS)
        return TAVRIN_OK;
    return fail(mapError(sdkResult));
}

long CHexalonSocket::login(const Tavrin_DeviceInfo &record, Tavrin_DeviceInfo *out, bool direct)
{
    const QByteArray user = fieldText(record.UserName).toUtf8();
    const QByteArray password = TextField::readBytes(record.Password, sizeof record.Password);
    HexalonDeviceInfo info{};
    int error = 0;
    long handle = 0;
    const bool byCloud = record.LoginType == DEVICE_LOGIN_BY_CLOUD_SERIAL || record.LoginType == DEVICE_LOGIN_BY_UUID;
    if (byCloud) {
        const QByteArray serial = TextField::readBytes(record.CloudID, sizeof record.CloudID);
        handle = Hexalon_LoginByCloudSerial(serial.constData(), user.constData(), password.constData(), &info, &error);
    } else {
        QString address = fieldText(record.Address);
        if (!direct) {
            address = resolve(address);
            if (address.isEmpty() || !isReachable(address, record.Port, ReachabilityTimeoutMs))
                return fail(TAVRIN_ERR_OFFLINE);
        }
        handle = Hexalon_Login(address.toUtf8().constData(), record.Port, user.constData(), password.constData(),
                               &info, &error);
    }
    if (handle < 1)
        return fail(mapError(error ? error : int(handle)));
    Hexalon_StartAlarmListen(handle);
    if (out)
        fillLoginResult(info, handle, out);
    return handle;
}

long CHexalonSocket::ConnectDevice(const Tavrin_DeviceInfo &record, Tavrin_DeviceInfo *out)
{
    return login(record, out, false);
}

long CHexalonSocket::ConnectDeviceDirect(const Tavrin_DeviceInfo &record, Tavrin_DeviceInfo *out)
{
    return login(record, out, true);
}

bool CHexalonSocket::DisconnectDevice(long login)
{
    Hexalon_StopAlarmListen(login);
    return Hexalon_Logout(login) >= HX_SUCCESS;
}

long CHexalonSocket::ConnectChanel(long login, int channel, int streamType, uintptr_t, SocketDataCallback onData,
                                   void *user)
{
    const long stream = Hexalon_RealPlay(login, channel, streamType, onData, user);
    return stream >= 1 ? stream : fail(mapError(int(stream)));
}

int CHexalonSocket::DisconnectChanel(long stream, long, int)
{
    return result(Hexalon_StopRealPlay(stream));
}

int CHexalonSocket::MakeKeyFrame(long login, int channel, int streamType)
{
    return result(Hexalon_MakeKeyFrame(login, channel, streamType));
}

int CHexalonSocket::GetDevConfig(long login, int, int command, int channel, void *buffer, int size, int *outLength,
                                 int)
{
    return result(Hexalon_GetConfig(login, command, channel, buffer, size, outLength, CallTimeoutMs));
}

// The DDNS registration's answer is the service's status code, which the
// pages show as it came; it is no SDK error to map.
int CHexalonSocket::SetDevConfig(long login, int, int command, int channel, const void *buffer, int length, int)
{
    const int sdkResult = Hexalon_SetConfig(login, command, channel, buffer, length, CallTimeoutMs);
    if (command == DdnsRegistration::kDeviceCommand && DdnsRegistration::isServiceAnswer(sdkResult))
        return sdkResult;
    return result(sdkResult);
}

int CHexalonSocket::GetRecord(long login, int recordId, int channel, void *buffer, int size, int *outLength)
{
    return result(Setwright_GetRecord(login, recordId, channel, buffer, size, outLength, CallTimeoutMs));
}

int CHexalonSocket::SaveRecord(long login, int recordId, int channel, const void *buffer, int length)
{
    return result(Setwright_SaveRecord(login, recordId, channel, buffer, length, CallTimeoutMs));
}

int CHexalonSocket::DeleteAccount(long login, int recordId, int channel, const void *buffer, int length)
{
    return result(Setwright_DeleteAccount(login, recordId, channel, buffer, length, CallTimeoutMs));
}

int CHexalonSocket::GetNetService(long login, int service, int channel, void *buffer, int size, int *outLength)
{
    return result(Setwright_GetNetService(login, service, channel, buffer, size, outLength, CallTimeoutMs));
}

int CHexalonSocket::SaveNetService(long login, int service, int channel, const void *buffer, int length)
{
    return result(Setwright_SaveNetService(login, service, channel, buffer, length, CallTimeoutMs));
}

int CHexalonSocket::GetJson(long login, const char *name, int channel, QByteArray *json)
{
    QByteArray text(64 * 1024, '\0');
    const int sdk = Hexalon_GetJson(login, name, channel, text.data(), int(text.size()), CallTimeoutMs);
    if (sdk < HX_SUCCESS)
        return result(sdk);
    *json = QByteArray(text.constData());
    return TAVRIN_OK;
}

int CHexalonSocket::SetJson(long login, const char *name, int channel, const QByteArray &json)
{
    return result(Hexalon_SetJson(login, name, channel, json.constData(), CallTimeoutMs));
}

int CHexalonSocket::UploadFile(long login, int kind, const QString &path, const QByteArray &channels)
{
    return result(Hexalon_UploadFile(login, kind, path.toUtf8().constData(), channels.constData(), CallTimeoutMs));
}

int CHexalonSocket::PTZControl(long login, int channel, int command, int param1, int param2, int param3, int stop)
{
    return result(Hexalon_PTZ(login, channel, command, param1, param2, param3, stop));
}

int CHexalonSocket::SearchDevice(int timeoutMs, std::vector<Tavrin_LanDeviceInfo> *out, bool ipv6)
{
    constexpr int MaxFound = 256;
    std::vector<HexalonLanDevice> found(MaxFound);
    const int count = Hexalon_SearchLan(found.data(), MaxFound, timeoutMs, ipv6 ? 1 : 0);
    if (count < 0)
        return fail(mapError(count));
    for (int i = 0; i < count; ++i) {
        Tavrin_LanDeviceInfo record;
        toLanRecord(found[size_t(i)], ipv6, &record);
        out->push_back(record);
    }
    return count;
}

int CHexalonSocket::ModifyIPOverLan(const Tavrin_ModifyIPInfo &request)
{
    HexalonModifyIp change{};
    const Tavrin_LanDeviceInfo &lan = request.LanInfo;
    setField(change.device.name, fieldText(lan.Name));
    setField(change.device.ipv4, fieldText(lan.IPAddress));
    setField(change.device.mask, fieldText(lan.SubMask));
    setField(change.device.gateway, fieldText(lan.Gateway));
    setField(change.device.serial, fieldText(lan.SerialNo));
    setField(change.device.mac, fieldText(lan.MAC));
    change.device.tcpPort = lan.TCPPort;
    change.device.httpPort = lan.HttpPort;
    change.device.deviceType = lan.DeviceType;
    setField(change.user, fieldText(request.UserName));
    setField(change.password, TextField::readBytes(request.Password, sizeof request.Password));
    const int sdk = Hexalon_ModifyIPOverLan(&change, 0);
    std::memset(change.password, 0, sizeof change.password);
    return result(sdk);
}

int CHexalonSocket::Reboot(long login)
{
    return result(Hexalon_Reboot(login));
}

int CHexalonSocket::SyncTime(long login, const QDateTime &localTime)
{
    const HexalonTime time = toHexalonTime(localTime);
    return result(Hexalon_SetTime(login, &time));
}

int CHexalonSocket::QueryDeviceLog(long login, int type, const QDateTime &begin, const QDateTime &end,
                                   std::vector<DeviceLogEntry> *out)
{
    constexpr int MaxEntries = 1024;
    std::vector<HexalonLogEntry> entries(MaxEntries);
    const HexalonTime from = toHexalonTime(begin);
    const HexalonTime to = toHexalonTime(end);
    int count = 0;
    const int sdk = Hexalon_QueryLog(login, type, &from, &to, entries.data(), MaxEntries, &count, CallTimeoutMs);
    if (sdk < HX_SUCCESS)
        return result(sdk);
    for (int i = 0; i < count && i < MaxEntries; ++i) {
        const HexalonLogEntry &e = entries[size_t(i)];
        DeviceLogEntry entry;
        entry.type = e.type;
        entry.subType = e.subType;
        entry.time = toDateTime(e.time);
        entry.channel = e.channel;
        entry.user = TextField::readBytes(e.user, sizeof e.user);
        entry.detail = TextField::readBytes(e.detail, sizeof e.detail);
        out->push_back(entry);
    }
    return TAVRIN_OK;
}

int CHexalonSocket::ClearDeviceLog(long login)
{
    return result(Hexalon_ClearLog(login));
}

long CHexalonSocket::StartUpgrade(long login, const QString &firmwarePath, SocketUpgradeCallback onStep, void *user)
{
    return upgradeStarted(Hexalon_StartUpgrade(login, firmwarePath.toUtf8().constData(), onStep, user));
}

long CHexalonSocket::StartOnlineUpgrade(long login, const QByteArray &versionBlock, SocketUpgradeCallback onStep,
                                        void *user)
{
    return upgradeStarted(Hexalon_StartOnlineUpgrade(login, versionBlock.constData(), int(versionBlock.size()),
                                                     onStep, user));
}

int CHexalonSocket::StopUpgrade(long upgrade)
{
    return result(Hexalon_StopUpgrade(upgrade));
}

long CHexalonSocket::upgradeStarted(long handle)
{
    if (handle >= 1)
        return handle;
    // The upgrade page shows the SDK's own upgrade texts.
    const int code = int(handle);
    return fail(isUpgradeCode(code) ? code : mapError(code));
}

int CHexalonSocket::GetChannelNames(long login, char *buffer, int *count)
{
    std::memset(buffer, 0, TAVRIN_CHANNEL_NAMES_SIZE);
    return result(Hexalon_GetChannelNames(login, buffer, TAVRIN_CHANNEL_NAME_SLOT,
                                          TAVRIN_CHANNEL_NAMES_SIZE / TAVRIN_CHANNEL_NAME_SLOT, count, CallTimeoutMs));
}

int CHexalonSocket::GetStatusReport(long login, Tavrin_DeviceStatusInfo *out)
{
    HexalonStatusReport report{};
    const int sdk = Hexalon_GetStatusReport(login, &report, CallTimeoutMs);
    if (sdk < HX_SUCCESS)
        return result(sdk);
    *out = Tavrin_DeviceStatusInfo{};
    out->ConnectionCount = report.connections;
    for (int i = 0; i < report.diskCount && i < 8; ++i) {
        out->Disks[i].Present = report.disks[i].present ? 1 : 0;
        out->Disks[i].TotalMB = report.disks[i].totalMB;
        out->Disks[i].FreeMB = report.disks[i].freeMB;
    }
    std::memcpy(out->RecordState, report.recording, sizeof out->RecordState);
    copyField(out->Version, report.version);
    return TAVRIN_OK;
}

long CHexalonSocket::StartTalk(long login, SocketDataCallback onAudio, void *user)
{
    const long talk = Hexalon_StartTalk(login, onAudio, user);
    return talk >= 1 ? talk : fail(mapError(int(talk)));
}

int CHexalonSocket::SendTalkData(long talk, const unsigned char *data, int length)
{
    return result(Hexalon_SendTalk(talk, data, length));
}

int CHexalonSocket::StopTalk(long talk)
{
    return result(Hexalon_StopTalk(talk));
}

// ---- Record search, playback and download -----------------------------------

namespace {

HexalonTime hexalonTimeOf(int64_t seconds)
{
    return toHexalonTime(QDateTime::fromSecsSinceEpoch(seconds));
}

// The library's record types (0 all, 1 I/O alarm, 2 motion, 3 regular,
// 4 manual, 5-6 kinds the SDK does not tell apart, 7 and above pictures)
// and the SDK's.
int sdkRecordType(int type, bool picture)
{
    if (picture || type >= 7)
        return HX_RECORD_PICTURE;
    switch (type) {
    case 1: return HX_RECORD_ALARM;
    case 2: return HX_RECORD_MOTION;
    case 3: return HX_RECORD_REGULAR;
    case 4: return HX_RECORD_MANUAL;
    default: return HX_RECORD_ALL;
    }
}

int libraryRecordType(int sdkType)
{
    switch (sdkType) {
    case HX_RECORD_REGULAR: return 3;
    case HX_RECORD_ALARM: return 1;
    case HX_RECORD_MOTION: return 2;
    case HX_RECORD_MANUAL: return 4;
    case HX_RECORD_PICTURE: return 7;
    default: return 0;
    }
}

void copyTime(const HexalonTime &t, int32_t out[6])
{
    const int32_t values[6] = {t.year, t.month, t.day, t.hour, t.minute, t.second};
    std::memcpy(out, values, sizeof values);
}

HexalonRecordFile sdkFileOf(int channel, const PlaybackFileEntry &entry)
{
    HexalonRecordFile file{};
    file.channel = channel;
    file.fileSize = entry.fileSize;
    file.recordType = sdkRecordType(entry.recordType, entry.isPicture);
    std::memcpy(file.fileName, entry.fileName, sizeof file.fileName);
    file.fileName[sizeof file.fileName - 1] = 0;
    file.begin = hexalonTimeOf(entry.beginTime);
    file.end = hexalonTimeOf(entry.endTime);
    return file;
}

} // namespace

int CHexalonSocket::FindRecordFile(RecordSearchCondition condition, RecordSearchCallback callback, void *user)
{
    if (!callback)
        return fail(TAVRIN_ERR_BAD_ARGUMENT);
    m_searchPool.start(new COrderedTask([this, condition, callback, user] {
        HexalonFindCondition find{};
        find.channel = condition.channel;
        find.recordType = sdkRecordType(condition.recordType, condition.picture);
        find.begin = hexalonTimeOf(condition.begin);
        find.end = hexalonTimeOf(condition.end);
        const int maxCount = qBound(1, condition.maxCount, 4096);
        std::vector<HexalonRecordFile> files(static_cast<size_t>(maxCount));
        int count = 0;
        const int sdk = Hexalon_FindFiles(condition.loginHandle, &find, files.data(), maxCount, &count,
                                          SearchTimeoutMs);
        if (sdk < HX_SUCCESS || count <= 0) {
            RecordFileEntry channelOnly;
            channelOnly.channel = condition.channel;
            const int code = sdk == HX_ERR_NOT_FOUND || sdk >= HX_SUCCESS ? 0 : mapError(sdk);
            callback(condition.deviceId, &channelOnly, code < 0 ? code : 0, user);
            return;
        }
        std::vector<RecordFileEntry> entries(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            const HexalonRecordFile &f = files[size_t(i)];
            RecordFileEntry &e = entries[size_t(i)];
            e.channel = f.channel;
            e.fileSize = f.fileSize;
            e.recordType = libraryRecordType(f.recordType);
            std::memcpy(e.fileName, f.fileName, sizeof e.fileName);
            e.fileName[sizeof e.fileName - 1] = 0;
            copyTime(f.begin, e.begin);
            copyTime(f.end, e.end);
            e.value1 = f.diskNo;
            e.value2 = f.clusterNo;
        }
        callback(condition.deviceId, entries.data(), count, user);
    }));
    return 0;
}

long CHexalonSocket::PlaybackByRecordFile(long login, int channel, const PlaybackFileEntry &entry,
                                          SocketProgressCallback onProgress, SocketDataCallback onData, void *user,
                                          uintptr_t)
{
    const HexalonRecordFile file = sdkFileOf(channel, entry);
    const long handle = Hexalon_PlayByFile(login, &file, onProgress, onData, user);
    return handle >= 1 ? handle : (fail(mapError(int(handle))), 0);
}

long CHexalonSocket::PlaybackByTime(long login, int channel, int64_t begin, int64_t end,
                                    SocketProgressCallback onProgress, SocketDataCallback onData, void *user, int,
                                    uintptr_t)
{
    const HexalonTime from = hexalonTimeOf(begin);
    const HexalonTime to = hexalonTimeOf(end);
    const long handle = Hexalon_PlayByTime(login, channel, &from, &to, onProgress, onData, user);
    return handle >= 1 ? handle : (fail(mapError(int(handle))), 0);
}

bool CHexalonSocket::StopPlayback(long handle)
{
    return result(Hexalon_StopPlay(handle)) == TAVRIN_OK;
}

bool CHexalonSocket::PausePlayback(long handle, bool pause)
{
    return result(Hexalon_PlayControl(handle, HX_PLAY_PAUSE, pause ? 1 : 0)) == TAVRIN_OK;
}

bool CHexalonSocket::SeekPlayback(long handle, int64_t offsetSeconds, int64_t bytePosition)
{
    if (offsetSeconds >= 0)
        return result(Hexalon_PlayControl(handle, HX_PLAY_SEEK_TIME, offsetSeconds)) == TAVRIN_OK;
    return result(Hexalon_PlayControl(handle, HX_PLAY_SEEK_BYTE, bytePosition)) == TAVRIN_OK;
}

bool CHexalonSocket::FastPlayback(long handle, int, int steps)
{
    return result(Hexalon_PlayControl(handle, HX_PLAY_FAST, steps)) == TAVRIN_OK;
}

bool CHexalonSocket::SlowPlayback(long handle, int, int steps)
{
    return result(Hexalon_PlayControl(handle, HX_PLAY_SLOW, steps)) == TAVRIN_OK;
}

long CHexalonSocket::DownloadByRecordFile(long login, int channel, const PlaybackFileEntry &entry,
                                          const QString &localPath, SocketProgressCallback onProgress, void *user)
{
    const HexalonRecordFile file = sdkFileOf(channel, entry);
    const long handle = Hexalon_DownloadByFile(login, &file, QFile::encodeName(localPath).constData(), onProgress,
                                               user);
    return handle >= 1 ? handle : (fail(mapError(int(handle))), 0);
}

long CHexalonSocket::DownloadByTime(long login, int channel, int64_t begin, int64_t end, char *pathOut,
                                    const QString &folder, SocketProgressCallback onProgress, int, void *user)
{
    const HexalonTime from = hexalonTimeOf(begin);
    const HexalonTime to = hexalonTimeOf(end);
    const long handle = Hexalon_DownloadByTime(login, channel, &from, &to, QFile::encodeName(folder).constData(),
                                               pathOut, 256, onProgress, user);
    return handle >= 1 ? handle : (fail(mapError(int(handle))), 0);
}

bool CHexalonSocket::StopDownload(long handle)
{
    return result(Hexalon_StopDownload(handle)) == TAVRIN_OK;
}

} // namespace tavrin
