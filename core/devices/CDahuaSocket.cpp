#include "CDahuaSocket.h"

#include "CErrorLog.h"
#include "COrderedTask.h"
#include "DhNet.h"
#include "TextField.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace tavrin {

namespace {

const std::unordered_map<int, int> &dhErrorTable()
{
    static const std::unordered_map<int, int> table = {
        {DHNET_ERR_PASSWORD, TAVRIN_ERR_WRONG_PASSWORD},
        {DHNET_ERR_NO_SUCH_USER, TAVRIN_ERR_NO_SUCH_USER},
        {DHNET_ERR_USER_LOCKED, TAVRIN_ERR_USER_LOCKED},
        {DHNET_ERR_BLACKLISTED, TAVRIN_ERR_BLACKLISTED},
        {DHNET_ERR_TOO_MANY_LOGINS, TAVRIN_ERR_SERVER_CONNECT},
        {DHNET_ERR_NOT_INITIALIZED, TAVRIN_ERR_UNKNOWN},
        {DHNET_ERR_CONNECT, TAVRIN_ERR_OFFLINE},
        {DHNET_ERR_TIMEOUT, TAVRIN_ERR_TIMEOUT},
        {DHNET_ERR_DISCONNECTED, TAVRIN_ERR_OFFLINE},
        {DHNET_ERR_INVALID_PARAM, TAVRIN_ERR_BAD_ARGUMENT},
        {DHNET_ERR_INVALID_HANDLE, TAVRIN_ERR_OFFLINE},
        {DHNET_ERR_DEVICE_FAILED, TAVRIN_ERR_UNKNOWN},
        {DHNET_ERR_NOT_SUPPORTED, TAVRIN_ERR_NOT_SUPPORTED},
        {DHNET_ERR_NO_RIGHT, TAVRIN_ERR_NO_RIGHT},
        {DHNET_ERR_DEVICE_BUSY, TAVRIN_ERR_OFFLINE},
        {DHNET_ERR_NO_RECORD, TAVRIN_ERR_NOT_FOUND},
    };
    return table;
}

void onDhDisconnect(long login, const char *, int, void *)
{
    CDahuaSocket::Instance()->notifyLost(login);
}

void onDhAlarm(long login, int event, int channel, int state, long long time, void *)
{
    const int record[3] = {channel, event, state};
    CDahuaSocket::Instance()->notifyAlarm(login, event, record, QDateTime::fromSecsSinceEpoch(time));
}

DhNet_Time dhTimeOf(int64_t seconds)
{
    const QDateTime when = QDateTime::fromSecsSinceEpoch(seconds);
    return DhNet_Time{when.date().year(), when.date().month(), when.date().day(),
                      when.time().hour(), when.time().minute(), when.time().second()};
}

void copyDhTime(const DhNet_Time &t, int32_t out[6])
{
    const int32_t values[6] = {t.year, t.month, t.day, t.hour, t.minute, t.second};
    std::memcpy(out, values, sizeof values);
}

// The library's record types (0 all, 1 I/O alarm, 2 motion, 3 regular, 4 manual) and the SDK's.
int dhRecordType(int type)
{
    switch (type) {
    case 1: return DHNET_RECORD_ALARM;
    case 2: return DHNET_RECORD_MOTION;
    case 3: return DHNET_RECORD_REGULAR;
    case 4: return DHNET_RECORD_MANUAL;
    default: return DHNET_RECORD_ALL;
    }
}

int libraryTypeOfDhRecord(int sdkType)
{
    switch (sdkType) {
    case DHNET_RECORD_ALARM: return 1;
    case DHNET_RECORD_MOTION: return 2;
    case DHNET_RECORD_MANUAL: return 4;
    default: return 3;
    }
}

DhNet_RecordFile dhFileOf(int channel, const PlaybackFileEntry &entry)
{
    DhNet_RecordFile file{};
    file.channel = channel;
    std::memcpy(file.fileName, entry.fileName, std::min(sizeof file.fileName - 1, sizeof entry.fileName));
    file.fileName[sizeof file.fileName - 1] = 0;
    file.start = dhTimeOf(entry.beginTime);
    file.end = dhTimeOf(entry.endTime);
    file.sizeKB = uint32_t(qMax(0, entry.fileSize));
    file.recordType = dhRecordType(entry.recordType);
    return file;
}

// The name of a download by time, built from numbers only so nothing
// outside steers the path; a second download of a range keeps the first.
QString downloadPath(const QString &folder, int channel, int64_t begin, int64_t end, const QString &extension)
{
    const QString stamp = QStringLiteral("%1_%2").arg(QDateTime::fromSecsSinceEpoch(begin).toString("yyyyMMddhhmmss"),
                                                      QDateTime::fromSecsSinceEpoch(end).toString("yyyyMMddhhmmss"));
    const QString base = QDir(folder).filePath(QStringLiteral("ch%1_%2").arg(channel + 1).arg(stamp));
    QString path = base + extension;
    for (int n = 1; QFile::exists(path); ++n)
        path = base + QStringLiteral("_%1").arg(n) + extension;
    return path;
}

} // namespace

CDahuaSocket::CDahuaSocket()
{
    m_searchPool.setMaxThreadCount(SearchWorkers);
}

CDahuaSocket *CDahuaSocket::Instance()
{
    static CDahuaSocket socket;
    return &socket;
}

void CDahuaSocket::init(ISocketEventSink *sink)
{
    m_events.attach(sink);
    DhNet_Init(&onDhDisconnect, nullptr);
    DhNet_SetAlarmCallback(&onDhAlarm, nullptr);
}

void CDahuaSocket::detachSink(ISocketEventSink *sink)
{
    m_events.detach(sink);
}

void CDahuaSocket::cleanup()
{
    m_events.detachAll();
    m_searchPool.waitForDone();
    DhNet_Cleanup();
}

void CDahuaSocket::notifyLost(long login)
{
    m_events.disconnected(login);
}

void CDahuaSocket::notifyAlarm(long login, int alarmType, const int record[3], const QDateTime &when)
{
    m_events.alarm(login, alarmType, record, when);
}

bool CDahuaSocket::hasMapping(int sdkCode)
{
    return dhErrorTable().count(sdkCode) != 0;
}

int CDahuaSocket::mapError(int sdkCode) const
{
    if (sdkCode == DHNET_NOERROR)
        return TAVRIN_OK;
    const auto it = dhErrorTable().find(sdkCode);
    if (it != dhErrorTable().end())
        return it->second;
    CErrorLog::Instance()->write(QStringLiteral("Dahua connector: no result code for SDK code %1").arg(sdkCode));
    return TAVRIN_ERR_UNKNOWN;
}

int CDahuaSocket::result(int sdkResult)
{
    return sdkResult ? TAVRIN_OK : fail(mapError(DhNet_GetLastError()));
}

long CDahuaSocket::ConnectDevice(const Tavrin_DeviceInfo &record, Tavrin_DeviceInfo *out)
{
    const QByteArray address = fieldText(record.Address).toUtf8();
    const QByteArray user = fieldText(record.UserName).toUtf8();
    const QByteArray password = TextField::readBytes(record.Password, sizeof record.Password);
    DhNet_DeviceInfo info{};
    int error = 0;
    const long login = DhNet_Login(address.constData(), record.Port, user.constData(), password.constData(), &info,
                                   &error);
    if (login == 0)
        return fail(mapError(error));
    DhNet_StartListen(login);
    if (out) {
        out->LoginHandle = int(login);
        out->AnalogChannels = info.channels;
        out->DigitalChannels = 0;
        out->AlarmIn = info.alarmInputs;
        out->AlarmOut = info.alarmOutputs;
        out->DeviceType = info.deviceType;
        if (!out->CloudID[0])
            setField(out->CloudID, QString::fromUtf8(info.serial, int(strnlen(info.serial, sizeof info.serial))));
        if (!out->MAC[0])
            setField(out->MAC, QString::fromUtf8(info.mac, int(strnlen(info.mac, sizeof info.mac))));
    }
    return login;
}

bool CDahuaSocket::DisconnectDevice(long login)
{
    return DhNet_Logout(login) == 1;
}

long CDahuaSocket::ConnectChanel(long login, int channel, int streamType, uintptr_t, SocketDataCallback onData,
                                 void *user)
{
    const long stream = DhNet_RealPlay(login, channel, streamType, onData, user);
    return stream ? stream : fail(mapError(DhNet_GetLastError()));
}

int CDahuaSocket::DisconnectChanel(long stream, long, int)
{
    return result(DhNet_StopRealPlay(stream));
}

int CDahuaSocket::MakeKeyFrame(long login, int channel, int streamType)
{
    return result(DhNet_MakeKeyFrame(login, channel, streamType));
}

int CDahuaSocket::PTZControl(long login, int channel, int command, int param1, int param2, int param3, int stop)
{
    return result(DhNet_PTZControl(login, channel, command, param1, param2, param3, stop));
}

int CDahuaSocket::Reboot(long login)
{
    return result(DhNet_Reboot(login));
}

long CDahuaSocket::handleOrFail(long handle)
{
    return handle ? handle : (fail(mapError(DhNet_GetLastError())), 0);
}

long CDahuaSocket::PlaybackByRecordFile(long login, int channel, const PlaybackFileEntry &entry,
                                        SocketProgressCallback onProgress, SocketDataCallback onData, void *user,
                                        uintptr_t)
{
    const DhNet_RecordFile file = dhFileOf(channel, entry);
    return handleOrFail(DhNet_PlayBackByFile(login, &file, onProgress, onData, user));
}

long CDahuaSocket::PlaybackByTime(long login, int channel, int64_t begin, int64_t end,
                                  SocketProgressCallback onProgress, SocketDataCallback onData, void *user, int,
                                  uintptr_t)
{
    const DhNet_Time from = dhTimeOf(begin);
    const DhNet_Time to = dhTimeOf(end);
    return handleOrFail(DhNet_PlayBackByTime(login, channel, &from, &to, onProgress, onData, user));
}

bool CDahuaSocket::StopPlayback(long handle)
{
    return result(DhNet_StopPlayBack(handle)) == TAVRIN_OK;
}

bool CDahuaSocket::PausePlayback(long handle, bool pause)
{
    return result(DhNet_PausePlayBack(handle, pause ? 1 : 0)) == TAVRIN_OK;
}

bool CDahuaSocket::SeekPlayback(long handle, int64_t offsetSeconds, int64_t bytePosition)
{
    return result(DhNet_SeekPlayBack(handle, offsetSeconds, bytePosition)) == TAVRIN_OK;
}

// The SDK steps its speed one doubling at a time: back to normal, then the steps.
bool CDahuaSocket::setSpeed(long handle, int level)
{
    if (level < -3 || level > 3) {
        fail(TAVRIN_ERR_BAD_ARGUMENT);
        return false;
    }
    if (result(DhNet_NormalPlayBack(handle)) != TAVRIN_OK)
        return false;
    for (int i = 0; i < std::abs(level); ++i)
        if (result(level > 0 ? DhNet_FastPlayBack(handle) : DhNet_SlowPlayBack(handle)) != TAVRIN_OK)
            return false;
    return true;
}

bool CDahuaSocket::FastPlayback(long handle, int, int steps)
{
    return setSpeed(handle, steps);
}

bool CDahuaSocket::SlowPlayback(long handle, int, int steps)
{
    return setSpeed(handle, -steps);
}

long CDahuaSocket::DownloadByRecordFile(long login, int channel, const PlaybackFileEntry &entry,
                                        const QString &localPath, SocketProgressCallback onProgress, void *user)
{
    const DhNet_RecordFile file = dhFileOf(channel, entry);
    return handleOrFail(DhNet_DownloadByFile(login, &file, QFile::encodeName(localPath).constData(), onProgress, user));
}

long CDahuaSocket::DownloadByTime(long login, int channel, int64_t begin, int64_t end, char *pathOut,
                                  const QString &folder, SocketProgressCallback onProgress, int, void *user)
{
    if (!pathOut || folder.isEmpty()) {
        fail(TAVRIN_ERR_BAD_ARGUMENT);
        return 0;
    }
    // The range's first file tells the extension (".h265" channels).
    const DhNet_Time from = dhTimeOf(begin);
    const DhNet_Time to = dhTimeOf(end);
    DhNet_RecordFile first{};
    int count = 0;
    DhNet_QueryRecordFile(login, channel, DHNET_RECORD_ALL, &from, &to, &first, 1, &count, SearchTimeoutMs);
    const QString extension = count > 0 && QByteArray(first.fileName).endsWith(".h265") ? QStringLiteral(".h265")
                                                                                        : QStringLiteral(".h264");
    const QByteArray path = QFile::encodeName(downloadPath(folder, channel, begin, end, extension));
    if (path.size() >= 256) {
        fail(TAVRIN_ERR_BAD_ARGUMENT);
        return 0;
    }
    const long handle = handleOrFail(DhNet_DownloadByTime(login, channel, &from, &to, path.constData(), onProgress,
                                                          user));
    if (handle)
        std::memcpy(pathOut, path.constData(), size_t(path.size()) + 1);
    return handle;
}

bool CDahuaSocket::StopDownload(long handle)
{
    return result(DhNet_StopDownload(handle)) == TAVRIN_OK;
}

int CDahuaSocket::SyncTime(long login, const QDateTime &localTime)
{
    const DhNet_Time time = dhTimeOf(localTime.toSecsSinceEpoch());
    return result(DhNet_SetDeviceTime(login, &time));
}

int CDahuaSocket::SearchDevice(int timeoutMs, std::vector<Tavrin_LanDeviceInfo> *out, bool ipv6)
{
    // The Dahua search answers IPv4 devices only.
    if (ipv6)
        return 0;
    constexpr int MaxFound = 256;
    std::vector<DhNet_LanDevice> found(MaxFound);
    const int count = DhNet_SearchDevices(found.data(), MaxFound, timeoutMs);
    for (int i = 0; i < count; ++i) {
        const DhNet_LanDevice &d = found[size_t(i)];
        Tavrin_LanDeviceInfo record;
        setField(record.Name, QString::fromUtf8(d.name));
        setField(record.IPAddress, QString::fromUtf8(d.ipv4));
        setField(record.SubMask, QString::fromUtf8(d.mask));
        setField(record.Gateway, QString::fromUtf8(d.gateway));
        setField(record.SerialNo, QString::fromUtf8(d.serial));
        setField(record.MAC, QString::fromUtf8(d.mac));
        record.TCPPort = d.tcpPort;
        record.HttpPort = d.httpPort;
        record.DeviceType = d.deviceType;
        record.Vendor = DEVICE_VENDOR_DAHUA;
        out->push_back(record);
    }
    return count;
}

int CDahuaSocket::FindRecordFile(RecordSearchCondition condition, RecordSearchCallback callback, void *user)
{
    if (!callback)
        return fail(TAVRIN_ERR_BAD_ARGUMENT);
    m_searchPool.start(new COrderedTask([this, condition, callback, user] {
        const DhNet_Time from = dhTimeOf(condition.begin);
        const DhNet_Time to = dhTimeOf(condition.end);
        const int maxCount = qBound(1, condition.maxCount, 4096);
        std::vector<DhNet_RecordFile> files(static_cast<size_t>(maxCount));
        int count = 0;
        int code = 0;
        if (condition.picture)
            code = TAVRIN_ERR_NOT_SUPPORTED;
        else if (!DhNet_QueryRecordFile(condition.loginHandle, condition.channel, dhRecordType(condition.recordType),
                                        &from, &to, files.data(), maxCount, &count, SearchTimeoutMs))
            code = mapError(DhNet_GetLastError());
        if (code < 0 || count <= 0) {
            RecordFileEntry channelOnly;
            channelOnly.channel = condition.channel;
            callback(condition.deviceId, &channelOnly, code < 0 ? code : 0, user);
            return;
        }
        std::vector<RecordFileEntry> entries(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            const DhNet_RecordFile &f = files[size_t(i)];
            RecordFileEntry &e = entries[size_t(i)];
            e.channel = f.channel;
            e.fileSize = int32_t(f.sizeKB);
            e.recordType = libraryTypeOfDhRecord(f.recordType);
            std::memcpy(e.fileName, f.fileName, sizeof e.fileName - 1);
            copyDhTime(f.start, e.begin);
            copyDhTime(f.end, e.end);
        }
        callback(condition.deviceId, entries.data(), count, user);
    }));
    return 0;
}

} // namespace tavrin
