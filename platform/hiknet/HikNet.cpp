#include "HikNet.h"

#include "CSimLogin.h"
#include "CSimStream.h"
#include "JsonFields.h"
#include "WireStatus.h"

#include <QDate>
#include <QDateTime>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <vector>


namespace {

thread_local int t_lastError = HIKNET_NOERROR;

struct Login
{
    int userId = -1;
    int startChannel = 1;
    int channels = 0;
    simwire::CSimLogin wire;
};

struct Search
{
    std::vector<HikNet_FindData> files;
    size_t next = 0;
    int status = HIKNET_FIND_FILE;
};

class Library
{
public:
    std::mutex lock;
    bool initialized = false;
    HikNet_ExceptionCallback onException = nullptr;
    void *exceptionUser = nullptr;
    std::map<int, std::shared_ptr<Login>> logins;
    std::map<long, std::shared_ptr<simwire::CSimStream>> streams;
    std::map<long, std::shared_ptr<Search>> searches;
    int nextUserId = 0;
    long nextHandle = 0;
    int keepAliveMs = 2000;

    std::shared_ptr<Login> login(int userId)
    {
        std::lock_guard<std::mutex> guard(lock);
        auto it = logins.find(userId);
        return it == logins.end() ? nullptr : it->second;
    }
};

Library &library()
{
    static Library instance;
    return instance;
}

int fail(int code)
{
    t_lastError = code;
    return -1;
}

int falseWith(int code)
{
    t_lastError = code;
    return 0;
}

// The simulated device answers with the maker family's statuses.
int fromWire(int status)
{
    namespace s = simwire::status;
    switch (status) {
    case s::Password: return HIKNET_ERR_PASSWORD;
    case s::NoSuchUser: return HIKNET_ERR_NO_SUCH_USER;
    case s::UserLocked: return HIKNET_ERR_USER_LOCKED;
    case s::Blacklisted: return HIKNET_ERR_BLACKLISTED;
    case s::TooManyLogins: return HIKNET_ERR_TOO_MANY_LOGINS;
    case s::Connect: return HIKNET_ERR_CONNECT;
    case s::Timeout: return HIKNET_ERR_TIMEOUT;
    case s::Disconnected: return HIKNET_ERR_DISCONNECTED;
    case s::InvalidParam: return HIKNET_ERR_INVALID_PARAM;
    case s::NotSupported: return HIKNET_ERR_NOT_SUPPORTED;
    case s::NoRight: return HIKNET_ERR_NO_RIGHT;
    case s::DeviceBusy: return HIKNET_ERR_DEVICE_BUSY;
    case s::NotFound: return HIKNET_ERR_NO_FILE;
    default: return HIKNET_ERR_DEVICE_FAILED;
    }
}

int64_t secondsOf(const HikNet_Time &t)
{
    const QDateTime when(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second));
    return when.isValid() ? when.toSecsSinceEpoch() : 0;
}

HikNet_Time timeOf(int64_t seconds)
{
    const QDateTime when = QDateTime::fromSecsSinceEpoch(seconds);
    const QDate d = when.date();
    const QTime t = when.time();
    return HikNet_Time{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()};
}

// The device's record kinds (maker numbering on the wire) and the SDK's.
int wireRecordType(int fileType)
{
    switch (fileType) {
    case HIKNET_RECORD_REGULAR: return 0;
    case HIKNET_RECORD_ALARM: return 1;
    case HIKNET_RECORD_MOTION: return 2;
    case HIKNET_RECORD_MANUAL: return 3;
    default: return -1;
    }
}

int sdkRecordType(int wireType)
{
    switch (wireType) {
    case 1: return HIKNET_RECORD_ALARM;
    case 2: return HIKNET_RECORD_MOTION;
    case 3: return HIKNET_RECORD_MANUAL;
    default: return HIKNET_RECORD_REGULAR;
    }
}

int simpleCall(int userId, const char *op, int channel = -1, int stream = -1)
{
    auto login = library().login(userId);
    if (!login)
        return falseWith(HIKNET_ERR_INVALID_USER_ID);
    simwire::Message request = simwire::makeRequest(op);
    if (channel >= 0)
        request.json["channel"] = channel - login->startChannel;
    if (stream >= 0)
        request.json["stream"] = stream;
    simwire::Message reply;
    const int status = login->wire.call(request, &reply);
    return status == simwire::status::Ok ? 1 : falseWith(fromWire(status));
}

void reportLost(int userId)
{
    Library &lib = library();
    HikNet_ExceptionCallback callback = nullptr;
    void *user = nullptr;
    {
        std::lock_guard<std::mutex> guard(lib.lock);
        callback = lib.onException;
        user = lib.exceptionUser;
    }
    if (callback)
        callback(HIKNET_EXCEPTION_LOGIN_LOST, userId, user);
}

} // namespace

int HikNet_Init(HikNet_ExceptionCallback onException, void *user)
{
    Library &lib = library();
    std::lock_guard<std::mutex> guard(lib.lock);
    lib.initialized = true;
    lib.onException = onException;
    lib.exceptionUser = user;
    if (const char *keepAlive = std::getenv("HIKNET_KEEPALIVE_MS"))
        lib.keepAliveMs = std::max(50, std::atoi(keepAlive));
    return 1;
}

int HikNet_Cleanup(void)
{
    Library &lib = library();
    std::map<int, std::shared_ptr<Login>> logins;
    std::map<long, std::shared_ptr<simwire::CSimStream>> streams;
    {
        std::lock_guard<std::mutex> guard(lib.lock);
        lib.initialized = false;
        lib.onException = nullptr;
        logins.swap(lib.logins);
        streams.swap(lib.streams);
        lib.searches.clear();
    }
    for (auto &s : streams)
        s.second->stop();
    for (auto &l : logins)
        l.second->wire.close();
    return 1;
}

int HikNet_GetLastError(void)
{
    return t_lastError;
}

int HikNet_Login(const char *address, int port, const char *user, const char *password,
                            HikNet_DeviceInfo *info)
{
    Library &lib = library();
    int keepAliveMs = 0;
    auto login = std::make_shared<Login>();
    {
        std::lock_guard<std::mutex> guard(lib.lock);
        if (!lib.initialized)
            return fail(HIKNET_ERR_NOT_INITIALIZED);
        login->userId = lib.nextUserId++;
        keepAliveMs = lib.keepAliveMs;
    }
    if (!address || !user || port <= 0 || port > 65535)
        return fail(HIKNET_ERR_INVALID_PARAM);
    const int userId = login->userId;
    Json::Value reply;
    const int status = login->wire.open(address, port, user, password ? password : "", keepAliveMs,
                                        [userId] { reportLost(userId); }, nullptr, &reply);
    if (status != simwire::status::Ok)
        return fail(fromWire(status));
    login->channels = simwire::loginChannels(reply);
    if (info) {
        std::memset(info, 0, sizeof *info);
        const std::string serial = simwire::textField(reply, "serial");
        std::memcpy(info->serial, serial.data(), std::min(serial.size(), sizeof info->serial - 1));
        info->analogChannels = simwire::intField(reply, "analogChannels");
        info->digitalChannels = simwire::intField(reply, "digitalChannels");
        info->startChannel = login->startChannel;
        info->alarmInputs = simwire::intField(reply, "alarmInputs");
        info->alarmOutputs = simwire::intField(reply, "alarmOutputs");
        info->deviceType = simwire::intField(reply, "deviceType");
    }
    std::lock_guard<std::mutex> guard(lib.lock);
    lib.logins[userId] = login;
    return userId;
}

int HikNet_Logout(int userId)
{
    std::shared_ptr<Login> login;
    {
        Library &lib = library();
        std::lock_guard<std::mutex> guard(lib.lock);
        auto it = lib.logins.find(userId);
        if (it == lib.logins.end())
            return falseWith(HIKNET_ERR_INVALID_USER_ID);
        login = it->second;
        lib.logins.erase(it);
    }
    login->wire.close();
    return 1;
}

long HikNet_RealPlay(int userId, int channel, int streamType, HikNet_RealDataCallback onData, void *user)
{
    Library &lib = library();
    auto login = lib.login(userId);
    if (!login)
        return fail(HIKNET_ERR_INVALID_USER_ID);
    if (!onData || channel < login->startChannel)
        return fail(HIKNET_ERR_INVALID_PARAM);
    long handle = 0;
    {
        std::lock_guard<std::mutex> guard(lib.lock);
        handle = lib.nextHandle++;
    }
    auto stream = std::make_shared<simwire::CSimStream>();
    simwire::Message request = simwire::makeRequest("live");
    request.json["channel"] = channel - login->startChannel;
    request.json["stream"] = streamType ? 1 : 0;
    const int status = stream->open(
        login->wire.address(), login->wire.port(), login->wire.session(), request,
        [handle, onData, user](const simwire::Message &m) {
            if (m.type != simwire::Data || m.payload.empty())
                return;
            const int kind = simwire::textField(m.json, "kind") == "header" ? HIKNET_DATA_HEADER : HIKNET_DATA_STREAM;
            onData(handle, kind, reinterpret_cast<const unsigned char *>(m.payload.data()), int(m.payload.size()),
                   user);
        });
    if (status != simwire::status::Ok)
        return fail(fromWire(status));
    std::lock_guard<std::mutex> guard(lib.lock);
    lib.streams[handle] = stream;
    return handle;
}

int HikNet_StopRealPlay(long playHandle)
{
    std::shared_ptr<simwire::CSimStream> stream;
    {
        Library &lib = library();
        std::lock_guard<std::mutex> guard(lib.lock);
        auto it = lib.streams.find(playHandle);
        if (it == lib.streams.end())
            return falseWith(HIKNET_ERR_INVALID_HANDLE);
        stream = it->second;
        lib.streams.erase(it);
    }
    stream->stop();
    return 1;
}

int HikNet_MakeKeyFrame(int userId, int channel, int streamType)
{
    return simpleCall(userId, "keyframe", channel, streamType ? 1 : 0);
}

long HikNet_FindFile(int userId, int channel, int fileType, const HikNet_Time *from, const HikNet_Time *to)
{
    Library &lib = library();
    auto login = lib.login(userId);
    if (!login)
        return fail(HIKNET_ERR_INVALID_USER_ID);
    if (!from || !to || channel < login->startChannel)
        return fail(HIKNET_ERR_INVALID_PARAM);
    simwire::Message request = simwire::makeRequest("find-files");
    request.json["channel"] = channel - login->startChannel;
    request.json["type"] = wireRecordType(fileType);
    request.json["begin"] = Json::Int64(secondsOf(*from));
    request.json["end"] = Json::Int64(secondsOf(*to));
    simwire::Message reply;
    const int status = login->wire.call(request, &reply);
    auto search = std::make_shared<Search>();
    if (status == simwire::status::NotFound) {
        search->status = HIKNET_FIND_NONE;
    } else if (status != simwire::status::Ok) {
        return fail(fromWire(status));
    }
    for (const Json::Value *entry : simwire::objectEntries(reply.json, "files")) {
        const Json::Value &f = *entry;
        HikNet_FindData data{};
        const std::string name = simwire::textField(f, "name");
        std::memcpy(data.fileName, name.data(), std::min(name.size(), sizeof data.fileName - 1));
        data.start = timeOf(simwire::int64Field(f, "begin"));
        data.stop = timeOf(simwire::int64Field(f, "end"));
        data.fileSize = simwire::kilobytesAsBytes(simwire::uint64Field(f, "sizeKb"));
        data.fileType = sdkRecordType(simwire::intField(f, "type"));
        search->files.push_back(data);
    }
    std::lock_guard<std::mutex> guard(lib.lock);
    const long handle = lib.nextHandle++;
    lib.searches[handle] = search;
    return handle;
}

int HikNet_FindNextFile(long findHandle, HikNet_FindData *out)
{
    Library &lib = library();
    std::lock_guard<std::mutex> guard(lib.lock);
    auto it = lib.searches.find(findHandle);
    if (it == lib.searches.end() || !out) {
        t_lastError = it == lib.searches.end() ? HIKNET_ERR_INVALID_HANDLE : HIKNET_ERR_INVALID_PARAM;
        return HIKNET_FIND_FAILED;
    }
    Search &search = *it->second;
    if (search.status == HIKNET_FIND_NONE)
        return HIKNET_FIND_NONE;
    if (search.next >= search.files.size())
        return HIKNET_FIND_NO_MORE;
    *out = search.files[search.next++];
    return HIKNET_FIND_FILE;
}

int HikNet_FindClose(long findHandle)
{
    Library &lib = library();
    std::lock_guard<std::mutex> guard(lib.lock);
    return lib.searches.erase(findHandle) ? 1 : falseWith(HIKNET_ERR_INVALID_HANDLE);
}

int HikNet_Reboot(int userId)
{
    return simpleCall(userId, "reboot");
}
