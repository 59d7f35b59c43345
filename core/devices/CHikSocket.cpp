#include "CHikSocket.h"

#include "CErrorLog.h"
#include "COrderedTask.h"
#include "HikNet.h"
#include "TextField.h"

#include <QDateTime>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace tavrin {

namespace {

const std::unordered_map<int, int> &hikErrorTable()
{
    static const std::unordered_map<int, int> table = {
        {HIKNET_ERR_PASSWORD, TAVRIN_ERR_WRONG_PASSWORD},
        {HIKNET_ERR_NO_SUCH_USER, TAVRIN_ERR_NO_SUCH_USER},
        {HIKNET_ERR_USER_LOCKED, TAVRIN_ERR_USER_LOCKED},
        {HIKNET_ERR_BLACKLISTED, TAVRIN_ERR_BLACKLISTED},
        {HIKNET_ERR_TOO_MANY_LOGINS, TAVRIN_ERR_SERVER_CONNECT},
        {HIKNET_ERR_NOT_INITIALIZED, TAVRIN_ERR_UNKNOWN},
        {HIKNET_ERR_CONNECT, TAVRIN_ERR_OFFLINE},
        {HIKNET_ERR_TIMEOUT, TAVRIN_ERR_TIMEOUT},
        {HIKNET_ERR_DISCONNECTED, TAVRIN_ERR_OFFLINE},
        {HIKNET_ERR_INVALID_PARAM, TAVRIN_ERR_BAD_ARGUMENT},
        {HIKNET_ERR_INVALID_USER_ID, TAVRIN_ERR_OFFLINE},
        {HIKNET_ERR_INVALID_HANDLE, TAVRIN_ERR_BAD_ARGUMENT},
        {HIKNET_ERR_DEVICE_FAILED, TAVRIN_ERR_UNKNOWN},
        {HIKNET_ERR_NOT_SUPPORTED, TAVRIN_ERR_NOT_SUPPORTED},
        {HIKNET_ERR_NO_RIGHT, TAVRIN_ERR_NO_RIGHT},
        {HIKNET_ERR_DEVICE_BUSY, TAVRIN_ERR_OFFLINE},
        {HIKNET_ERR_NO_FILE, TAVRIN_ERR_NOT_FOUND},
    };
    return table;
}

void onSdkException(int kind, int userId, void *)
{
    if (kind == HIKNET_EXCEPTION_LOGIN_LOST)
        CHikSocket::Instance()->notifyLost(userId);
}

int userIdOf(long login)
{
    return int(login - CHikSocket::LoginHandleBase);
}

HikNet_Time hikTimeOf(int64_t seconds)
{
    const QDateTime when = QDateTime::fromSecsSinceEpoch(seconds);
    return HikNet_Time{when.date().year(), when.date().month(), when.date().day(),
                       when.time().hour(), when.time().minute(), when.time().second()};
}

void copyHikTime(const HikNet_Time &t, int32_t out[6])
{
    const int32_t values[6] = {t.year, t.month, t.day, t.hour, t.minute, t.second};
    std::memcpy(out, values, sizeof values);
}

// The library's record types (0 all, 1 I/O alarm, 2 motion, 3 regular, 4 manual) and the SDK's.
int hikRecordType(int type)
{
    switch (type) {
    case 1: return HIKNET_RECORD_ALARM;
    case 2: return HIKNET_RECORD_MOTION;
    case 3: return HIKNET_RECORD_REGULAR;
    case 4: return HIKNET_RECORD_MANUAL;
    default: return HIKNET_RECORD_ALL;
    }
}

int libraryTypeOfHikRecord(int sdkType)
{
    switch (sdkType) {
    case HIKNET_RECORD_ALARM: return 1;
    case HIKNET_RECORD_MOTION: return 2;
    case HIKNET_RECORD_MANUAL: return 4;
    default: return 3;
    }
}

} // namespace

CHikSocket::CHikSocket()
{
    m_searchPool.setMaxThreadCount(SearchWorkers);
}

CHikSocket *CHikSocket::Instance()
{
    static CHikSocket socket;
    return &socket;
}

void CHikSocket::init(ISocketEventSink *sink)
{
    m_events.attach(sink);
    HikNet_Init(&onSdkException, nullptr);
}

void CHikSocket::detachSink(ISocketEventSink *sink)
{
    m_events.detach(sink);
}

void CHikSocket::cleanup()
{
    m_events.detachAll();
    m_searchPool.waitForDone();
    HikNet_Cleanup();
}

void CHikSocket::notifyLost(int userId)
{
    m_events.disconnected(userId + LoginHandleBase);
}

bool CHikSocket::hasMapping(int sdkCode)
{
    return hikErrorTable().count(sdkCode) != 0;
}

int CHikSocket::mapError(int sdkCode) const
{
    if (sdkCode == HIKNET_NOERROR)
        return TAVRIN_OK;
    const auto it = hikErrorTable().find(sdkCode);
    if (it != hikErrorTable().end())
        return it->second;
    CErrorLog::Instance()->write(QStringLiteral("Hikvision connector: no result code for SDK code %1").arg(sdkCode));
    return TAVRIN_ERR_UNKNOWN;
}

int CHikSocket::failWithLastError()
{
    return fail(mapError(HikNet_GetLastError()));
}

int CHikSocket::startChannel(long login) const
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_startChannels.find(login);
    return it == m_startChannels.end() ? 1 : it->second;
}

long CHikSocket::ConnectDevice(const Tavrin_DeviceInfo &record, Tavrin_DeviceInfo *out)
{
    const QByteArray address = fieldText(record.Address).toUtf8();
    const QByteArray user = fieldText(record.UserName).toUtf8();
    const QByteArray password = TextField::readBytes(record.Password, sizeof record.Password);
    HikNet_DeviceInfo info{};
    const int userId = HikNet_Login(address.constData(), record.Port, user.constData(), password.constData(), &info);
    if (userId < 0)
        return failWithLastError();
    const long login = userId + LoginHandleBase;
    {
        QMutexLocker lock(&m_mutex);
        m_startChannels[login] = info.startChannel;
    }
    if (out) {
        out->LoginHandle = int(login);
        out->AnalogChannels = info.analogChannels;
        out->DigitalChannels = info.digitalChannels;
        out->AlarmIn = info.alarmInputs;
        out->AlarmOut = info.alarmOutputs;
        out->DeviceType = info.deviceType;
        if (!out->CloudID[0])
            setField(out->CloudID, QString::fromUtf8(info.serial, int(strnlen(info.serial, sizeof info.serial))));
    }
    return login;
}

bool CHikSocket::DisconnectDevice(long login)
{
    {
        QMutexLocker lock(&m_mutex);
        m_startChannels.erase(login);
    }
    return HikNet_Logout(userIdOf(login)) == 1;
}

long CHikSocket::ConnectChanel(long login, int channel, int streamType, uintptr_t, SocketDataCallback onData,
                               void *user)
{
    // The SDK's data callback has the connector's shape: header blocks
    // (kind 1) and stream blocks (kind 2) go to the decode channel alike.
    const long stream = HikNet_RealPlay(userIdOf(login), channel + startChannel(login), streamType, onData, user);
    // Stream handles start at 0 in the SDK; the connector's are 1 and more.
    return stream >= 0 ? stream + 1 : failWithLastError();
}

int CHikSocket::DisconnectChanel(long stream, long, int)
{
    return HikNet_StopRealPlay(stream - 1) == 1 ? TAVRIN_OK : failWithLastError();
}

int CHikSocket::MakeKeyFrame(long login, int channel, int streamType)
{
    return HikNet_MakeKeyFrame(userIdOf(login), channel + startChannel(login), streamType) == 1 ? TAVRIN_OK
                                                                                               : failWithLastError();
}

int CHikSocket::Reboot(long login)
{
    return HikNet_Reboot(userIdOf(login)) == 1 ? TAVRIN_OK : failWithLastError();
}

int CHikSocket::FindRecordFile(RecordSearchCondition condition, RecordSearchCallback callback, void *user)
{
    if (!callback)
        return fail(TAVRIN_ERR_BAD_ARGUMENT);
    const int first = startChannel(condition.loginHandle);
    m_searchPool.start(new COrderedTask([this, condition, callback, user, first] {
        const HikNet_Time from = hikTimeOf(condition.begin);
        const HikNet_Time to = hikTimeOf(condition.end);
        std::vector<RecordFileEntry> entries;
        int code = 0;
        const long find = condition.picture ? -1
                                            : HikNet_FindFile(userIdOf(condition.loginHandle), condition.channel + first,
                                                              hikRecordType(condition.recordType), &from, &to);
        if (condition.picture)
            code = TAVRIN_ERR_NOT_SUPPORTED;
        else if (find < 0)
            code = mapError(HikNet_GetLastError());
        const int maxCount = qBound(1, condition.maxCount, 4096);
        HikNet_FindData data{};
        while (find >= 0 && int(entries.size()) < maxCount) {
            const int next = HikNet_FindNextFile(find, &data);
            if (next != HIKNET_FIND_FILE) {
                if (next == HIKNET_FIND_FAILED)
                    code = mapError(HikNet_GetLastError());
                break;
            }
            RecordFileEntry e;
            e.channel = condition.channel;
            e.fileSize = int32_t(data.fileSize / 1024);
            e.recordType = libraryTypeOfHikRecord(data.fileType);
            std::memcpy(e.fileName, data.fileName, std::min(sizeof e.fileName - 1, sizeof data.fileName));
            copyHikTime(data.start, e.begin);
            copyHikTime(data.stop, e.end);
            entries.push_back(e);
        }
        if (find >= 0)
            HikNet_FindClose(find);
        if (entries.empty()) {
            RecordFileEntry channelOnly;
            channelOnly.channel = condition.channel;
            callback(condition.deviceId, &channelOnly, code < 0 ? code : 0, user);
            return;
        }
        callback(condition.deviceId, entries.data(), int(entries.size()), user);
    }));
    return 0;
}

} // namespace tavrin
