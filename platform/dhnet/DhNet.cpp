#include "DhNet.h"

#include "CSimLogin.h"
#include "CSimStream.h"
#include "DatagramExchange.h"
#include "WireStatus.h"

#include <QDate>
#include <QDateTime>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

namespace {

thread_local int t_lastError = DHNET_NOERROR;

// Handles of this SDK are large numbers, as the vendor's are.
constexpr long FirstHandle = 0x30000001;

struct Login
{
    simwire::CSimLogin wire;
};

class Library
{
public:
    std::mutex lock;
    bool initialized = false;
    DhNet_DisconnectCallback onDisconnect = nullptr;
    void *disconnectUser = nullptr;
    std::map<long, std::shared_ptr<Login>> logins;
    std::map<long, std::shared_ptr<simwire::CSimStream>> streams;
    long nextHandle = FirstHandle;
    int keepAliveMs = 2000;
    std::string searchTargets = "127.0.0.1:34569";

    std::shared_ptr<Login> login(long handle)
    {
        std::lock_guard<std::mutex> guard(lock);
        auto it = logins.find(handle);
        return it == logins.end() ? nullptr : it->second;
    }
    long reserve()
    {
        std::lock_guard<std::mutex> guard(lock);
        return nextHandle++;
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
    return 0;
}

int fromWire(int status)
{
    namespace s = simwire::status;
    switch (status) {
    case s::Password: return DHNET_ERR_PASSWORD;
    case s::NoSuchUser: return DHNET_ERR_NO_SUCH_USER;
    case s::UserLocked: return DHNET_ERR_USER_LOCKED;
    case s::Blacklisted: return DHNET_ERR_BLACKLISTED;
    case s::TooManyLogins: return DHNET_ERR_TOO_MANY_LOGINS;
    case s::Connect: return DHNET_ERR_CONNECT;
    case s::Timeout: return DHNET_ERR_TIMEOUT;
    case s::Disconnected: return DHNET_ERR_DISCONNECTED;
    case s::InvalidParam: return DHNET_ERR_INVALID_PARAM;
    case s::NotSupported: return DHNET_ERR_NOT_SUPPORTED;
    case s::NoRight: return DHNET_ERR_NO_RIGHT;
    case s::DeviceBusy: return DHNET_ERR_DEVICE_BUSY;
    case s::NotFound: return DHNET_ERR_NO_RECORD;
    default: return DHNET_ERR_DEVICE_FAILED;
    }
}

int64_t secondsOf(const DhNet_Time &t)
{
    const QDateTime when(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second));
    return when.isValid() ? when.toSecsSinceEpoch() : 0;
}

DhNet_Time timeOf(int64_t seconds)
{
    const QDateTime when = QDateTime::fromSecsSinceEpoch(seconds);
    const QDate d = when.date();
    const QTime t = when.time();
    return DhNet_Time{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()};
}

// The device's record kinds on the wire (0 regular, 1 alarm, 2 motion,
// 3 manual, -1 all) and the SDK's.
int wireRecordType(int recordType)
{
    switch (recordType) {
    case DHNET_RECORD_REGULAR: return 0;
    case DHNET_RECORD_ALARM: return 1;
    case DHNET_RECORD_MOTION: return 2;
    case DHNET_RECORD_MANUAL: return 3;
    default: return -1;
    }
}

int sdkRecordType(int wireType)
{
    switch (wireType) {
    case 1: return DHNET_RECORD_ALARM;
    case 2: return DHNET_RECORD_MOTION;
    case 3: return DHNET_RECORD_MANUAL;
    default: return DHNET_RECORD_REGULAR;
    }
}

template <size_t N>
void copyText(char (&out)[N], const std::string &text)
{
    std::memset(out, 0, N);
    std::memcpy(out, text.data(), std::min(N - 1, text.size()));
}

int call(long handle, simwire::Message request, simwire::Message *reply = nullptr, int timeoutMs = 0)
{
    auto login = library().login(handle);
    if (!login)
        return fail(DHNET_ERR_INVALID_HANDLE);
    simwire::Message answer;
    const int status = login->wire.call(std::move(request), &answer, timeoutMs);
    if (reply)
        *reply = answer;
    return status == simwire::status::Ok ? 1 : fail(fromWire(status));
}

void reportLost(long handle, const std::string &address, int port)
{
    Library &lib = library();
    DhNet_DisconnectCallback callback = nullptr;
    void *user = nullptr;
    {
        std::lock_guard<std::mutex> guard(lib.lock);
        callback = lib.onDisconnect;
        user = lib.disconnectUser;
    }
    if (callback)
        callback(handle, address.c_str(), port, user);
}

} // namespace

int DhNet_Init(DhNet_DisconnectCallback onDisconnect, void *user)
{
    Library &lib = library();
    std::lock_guard<std::mutex> guard(lib.lock);
    lib.initialized = true;
    lib.onDisconnect = onDisconnect;
    lib.disconnectUser = user;
    if (const char *keepAlive = std::getenv("DHNET_KEEPALIVE_MS"))
        lib.keepAliveMs = std::max(50, std::atoi(keepAlive));
    if (const char *targets = std::getenv("DHNET_SEARCH_TARGETS"))
        lib.searchTargets = targets;
    return 1;
}

void DhNet_Cleanup(void)
{
    Library &lib = library();
    std::map<long, std::shared_ptr<Login>> logins;
    std::map<long, std::shared_ptr<simwire::CSimStream>> streams;
    {
        std::lock_guard<std::mutex> guard(lib.lock);
        lib.initialized = false;
        lib.onDisconnect = nullptr;
        logins.swap(lib.logins);
        streams.swap(lib.streams);
    }
    for (auto &s : streams)
        s.second->stop();
    for (auto &l : logins)
        l.second->wire.close();
}

int DhNet_GetLastError(void)
{
    return t_lastError;
}

long DhNet_Login(const char *address, int port, const char *user, const char *password, DhNet_DeviceInfo *info,
                 int *error)
{
    Library &lib = library();
    int code = DHNET_NOERROR;
    int keepAliveMs = 0;
    {
        std::lock_guard<std::mutex> guard(lib.lock);
        keepAliveMs = lib.keepAliveMs;
        if (!lib.initialized)
            code = DHNET_ERR_NOT_INITIALIZED;
    }
    if (code == DHNET_NOERROR && (!address || !user || port <= 0 || port > 65535))
        code = DHNET_ERR_INVALID_PARAM;
    const long handle = code == DHNET_NOERROR ? lib.reserve() : 0;
    auto login = std::make_shared<Login>();
    Json::Value reply;
    if (code == DHNET_NOERROR) {
        const std::string host = address;
        const int status = login->wire.open(address, port, user, password ? password : "", keepAliveMs,
                                            [handle, host, port] { reportLost(handle, host, port); }, nullptr,
                                            &reply);
        if (status != simwire::status::Ok)
            code = fromWire(status);
    }
    if (error)
        *error = code;
    if (code != DHNET_NOERROR)
        return fail(code);
    if (info) {
        std::memset(info, 0, sizeof *info);
        copyText(info->serial, reply.get("serial", "").asString());
        copyText(info->mac, reply.get("mac", "").asString());
        info->channels = reply.get("analogChannels", 0).asInt() + reply.get("digitalChannels", 0).asInt();
        info->alarmInputs = reply.get("alarmInputs", 0).asInt();
        info->alarmOutputs = reply.get("alarmOutputs", 0).asInt();
        info->deviceType = reply.get("deviceType", 0).asInt();
    }
    std::lock_guard<std::mutex> guard(lib.lock);
    lib.logins[handle] = login;
    return handle;
}

int DhNet_Logout(long handle)
{
    std::shared_ptr<Login> login;
    {
        Library &lib = library();
        std::lock_guard<std::mutex> guard(lib.lock);
        auto it = lib.logins.find(handle);
        if (it == lib.logins.end())
            return fail(DHNET_ERR_INVALID_HANDLE);
        login = it->second;
        lib.logins.erase(it);
    }
    login->wire.close();
    return 1;
}

long DhNet_RealPlay(long handle, int channel, int streamType, DhNet_DataCallback onData, void *user)
{
    Library &lib = library();
    auto login = lib.login(handle);
    if (!login)
        return fail(DHNET_ERR_INVALID_HANDLE);
    if (!onData || channel < 0)
        return fail(DHNET_ERR_INVALID_PARAM);
    const long streamHandle = lib.reserve();
    auto stream = std::make_shared<simwire::CSimStream>();
    simwire::Message request = simwire::makeRequest("live");
    request.json["channel"] = channel;
    request.json["stream"] = streamType ? 1 : 0;
    const int status = stream->open(login->wire.address(), login->wire.port(), login->wire.session(), request,
                                    [streamHandle, onData, user](const simwire::Message &m) {
                                        if (m.type == simwire::Data && !m.payload.empty())
                                            onData(streamHandle, DHNET_DATA_STREAM,
                                                   reinterpret_cast<const unsigned char *>(m.payload.data()),
                                                   int(m.payload.size()), user);
                                    });
    if (status != simwire::status::Ok)
        return fail(fromWire(status));
    std::lock_guard<std::mutex> guard(lib.lock);
    lib.streams[streamHandle] = stream;
    return streamHandle;
}

int DhNet_StopRealPlay(long handle)
{
    std::shared_ptr<simwire::CSimStream> stream;
    {
        Library &lib = library();
        std::lock_guard<std::mutex> guard(lib.lock);
        auto it = lib.streams.find(handle);
        if (it == lib.streams.end())
            return fail(DHNET_ERR_INVALID_HANDLE);
        stream = it->second;
        lib.streams.erase(it);
    }
    stream->stop();
    return 1;
}

int DhNet_MakeKeyFrame(long login, int channel, int streamType)
{
    simwire::Message request = simwire::makeRequest("keyframe");
    request.json["channel"] = channel;
    request.json["stream"] = streamType ? 1 : 0;
    return call(login, request);
}

int DhNet_QueryRecordFile(long login, int channel, int recordType, const DhNet_Time *from, const DhNet_Time *to,
                          DhNet_RecordFile *out, int maxCount, int *count, int timeoutMs)
{
    if (!from || !to || !out || !count || maxCount <= 0)
        return fail(DHNET_ERR_INVALID_PARAM);
    *count = 0;
    simwire::Message request = simwire::makeRequest("find-files");
    request.json["channel"] = channel;
    request.json["type"] = wireRecordType(recordType);
    request.json["begin"] = Json::Int64(secondsOf(*from));
    request.json["end"] = Json::Int64(secondsOf(*to));
    simwire::Message reply;
    if (!call(login, request, &reply, timeoutMs))
        return DhNet_GetLastError() == DHNET_ERR_NO_RECORD ? 1 : 0;
    for (const Json::Value &f : reply.json["files"]) {
        if (*count >= maxCount)
            break;
        DhNet_RecordFile &file = out[(*count)++];
        std::memset(&file, 0, sizeof file);
        file.channel = f.get("channel", channel).asInt();
        copyText(file.fileName, f.get("name", "").asString());
        file.start = timeOf(f.get("begin", 0).asInt64());
        file.end = timeOf(f.get("end", 0).asInt64());
        file.sizeKB = uint32_t(f.get("sizeKb", 0).asInt64());
        file.recordType = sdkRecordType(f.get("type", 0).asInt());
    }
    return 1;
}

int DhNet_PTZControl(long login, int channel, int command, int param1, int param2, int param3, int stop)
{
    simwire::Message request = simwire::makeRequest("ptz");
    request.json["channel"] = channel;
    request.json["command"] = command;
    request.json["param1"] = param1;
    request.json["param2"] = param2;
    request.json["param3"] = param3;
    request.json["stop"] = stop;
    return call(login, request);
}

int DhNet_SearchDevices(DhNet_LanDevice *out, int maxCount, int timeoutMs)
{
    if (!out || maxCount <= 0)
        return fail(DHNET_ERR_INVALID_PARAM);
    std::string targets;
    {
        Library &lib = library();
        std::lock_guard<std::mutex> guard(lib.lock);
        targets = lib.searchTargets;
    }
    simwire::Message request = simwire::makeRequest("search");
    request.json["family"] = "dahua";
    int found = 0;
    std::set<std::string> seen;
    for (const simwire::Message &answer : simwire::exchangeDatagrams(targets, request, timeoutMs, false)) {
        for (const Json::Value &d : answer.json["devices"]) {
            const std::string mac = d.get("mac", "").asString();
            if (found >= maxCount || !seen.insert(mac).second)
                continue;
            DhNet_LanDevice &device = out[found++];
            std::memset(&device, 0, sizeof device);
            copyText(device.name, d.get("name", "").asString());
            copyText(device.ipv4, d.get("ipv4", "").asString());
            copyText(device.mask, d.get("mask", "").asString());
            copyText(device.gateway, d.get("gateway", "").asString());
            copyText(device.serial, d.get("serial", "").asString());
            copyText(device.mac, mac);
            device.tcpPort = d.get("tcpPort", 0).asInt();
            device.httpPort = d.get("httpPort", 0).asInt();
            device.deviceType = d.get("deviceType", 0).asInt();
            device.channels = d.get("channels", 0).asInt();
        }
    }
    return found;
}

int DhNet_Reboot(long login)
{
    return call(login, simwire::makeRequest("reboot"));
}

int DhNet_SetDeviceTime(long login, const DhNet_Time *localTime)
{
    if (!localTime)
        return fail(DHNET_ERR_INVALID_PARAM);
    simwire::Message request = simwire::makeRequest("set-time");
    request.json["time"] = Json::Int64(secondsOf(*localTime));
    return call(login, request);
}
