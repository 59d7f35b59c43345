#include "DhNet.h"

#include "CSimLogin.h"
#include "CSimStream.h"
#include "DatagramExchange.h"
#include "JsonFields.h"
#include "WireStatus.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <atomic>
#include <cstdio>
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

// A playback or download: its connection, speed level and download file.
// Its end or failure is told once; nothing is told after either.
struct Transfer
{
    simwire::CSimStream stream;
    bool download = false;
    int speed = 0; // -3 (1/8) .. 3 (8 times)
    long handle = 0;
    // The device's answer to the open: the stream fills it before it hands on any message.
    Json::Value opened;
    DhNet_ProgressCallback onProgress = nullptr;
    DhNet_DataCallback onData = nullptr;
    void *user = nullptr;
    std::atomic<bool> told{false};
    std::mutex fileLock;
    FILE *file = nullptr;

    void closeFile()
    {
        std::lock_guard<std::mutex> guard(fileLock);
        if (file)
            std::fclose(file);
        file = nullptr;
    }

    void onMessage(const simwire::Message &m);
    // The device went away before the end: told at once, not left to a stall.
    void onClosed()
    {
        closeFile(); // what came stays as it is
        finish(DHNET_TRANSFER_FAILED);
    }

private:
    bool write(const std::string &bytes);
    bool flushAndClose();
    void finish(long long done)
    {
        if (!told.exchange(true) && onProgress)
            onProgress(handle, total(), done, user);
    }
    long long total() const { return simwire::int64Field(opened, "total"); }
};

void Transfer::onMessage(const simwire::Message &m)
{
    if (told)
        return;
    if (m.type == simwire::End) {
        finish(!download || flushAndClose() ? DHNET_TRANSFER_ENDED : DHNET_TRANSFER_FAILED);
        return;
    }
    if (m.type != simwire::Data)
        return;
    if (download && !write(m.payload)) {
        finish(DHNET_TRANSFER_FAILED);
        return;
    }
    if (!download && onData && !m.payload.empty())
        onData(handle, DHNET_DATA_STREAM, reinterpret_cast<const unsigned char *>(m.payload.data()),
               int(m.payload.size()), user);
    if (m.json.isMember("done") && onProgress)
        onProgress(handle, total(), simwire::int64Field(m.json, "done"), user);
}

bool Transfer::write(const std::string &bytes)
{
    std::lock_guard<std::mutex> guard(fileLock);
    if (file && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size())
        return true;
    if (file)
        std::fclose(file);
    file = nullptr;
    return false;
}

bool Transfer::flushAndClose()
{
    std::lock_guard<std::mutex> guard(fileLock);
    if (!file)
        return false; // a write failed before
    const bool flushed = std::fflush(file) == 0;
    const bool closed = std::fclose(file) == 0;
    file = nullptr;
    return flushed && closed;
}

class Library
{
public:
    std::mutex lock;
    bool initialized = false;
    DhNet_DisconnectCallback onDisconnect = nullptr;
    void *disconnectUser = nullptr;
    DhNet_AlarmCallback onAlarm = nullptr;
    void *alarmUser = nullptr;
    std::map<long, std::shared_ptr<Login>> logins;
    std::map<long, std::shared_ptr<simwire::CSimStream>> streams;
    std::map<long, std::shared_ptr<Transfer>> transfers;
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

void reportAlarm(long handle, const simwire::Message &message)
{
    if (message.op() != "alarm")
        return;
    Library &lib = library();
    DhNet_AlarmCallback callback = nullptr;
    void *user = nullptr;
    {
        std::lock_guard<std::mutex> guard(lib.lock);
        callback = lib.onAlarm;
        user = lib.alarmUser;
    }
    const Json::Value &j = message.json;
    if (callback)
        callback(handle, simwire::intField(j, "event"), simwire::intField(j, "channel"),
                 simwire::intField(j, "state"), simwire::int64Field(j, "time"), user);
}

} // namespace

void DhNet_SetAlarmCallback(DhNet_AlarmCallback onAlarm, void *user)
{
    Library &lib = library();
    std::lock_guard<std::mutex> guard(lib.lock);
    lib.onAlarm = onAlarm;
    lib.alarmUser = user;
}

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
    std::map<long, std::shared_ptr<Transfer>> transfers;
    {
        std::lock_guard<std::mutex> guard(lib.lock);
        lib.initialized = false;
        lib.onDisconnect = nullptr;
        lib.onAlarm = nullptr;
        logins.swap(lib.logins);
        streams.swap(lib.streams);
        transfers.swap(lib.transfers);
    }
    for (auto &s : streams)
        s.second->stop();
    for (auto &t : transfers) {
        t.second->stream.stop();
        t.second->closeFile();
    }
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
                                            [handle, host, port] { reportLost(handle, host, port); },
                                            [handle](const simwire::Message &m) { reportAlarm(handle, m); }, &reply);
        if (status != simwire::status::Ok)
            code = fromWire(status);
    }
    if (error)
        *error = code;
    if (code != DHNET_NOERROR)
        return fail(code);
    if (info) {
        std::memset(info, 0, sizeof *info);
        copyText(info->serial, simwire::textField(reply, "serial"));
        copyText(info->mac, simwire::textField(reply, "mac"));
        info->channels = simwire::loginChannels(reply);
        info->alarmInputs = simwire::intField(reply, "alarmInputs");
        info->alarmOutputs = simwire::intField(reply, "alarmOutputs");
        info->deviceType = simwire::intField(reply, "deviceType");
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

int DhNet_StartListen(long login)
{
    simwire::Message request = simwire::makeRequest("alarm-listen");
    request.json["on"] = true;
    return call(login, request);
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
    for (const Json::Value *entry : simwire::objectEntries(reply.json, "files")) {
        const Json::Value &f = *entry;
        if (*count >= maxCount)
            break;
        DhNet_RecordFile &file = out[(*count)++];
        std::memset(&file, 0, sizeof file);
        file.channel = simwire::intField(f, "channel", channel);
        copyText(file.fileName, simwire::textField(f, "name"));
        file.start = timeOf(simwire::int64Field(f, "begin"));
        file.end = timeOf(simwire::int64Field(f, "end"));
        file.sizeKB = simwire::clampedSize(simwire::uint64Field(f, "sizeKb"));
        file.recordType = sdkRecordType(simwire::intField(f, "type"));
    }
    return 1;
}

namespace {

simwire::Message transferRequest(const char *op, int channel, const DhNet_RecordFile *file, const DhNet_Time *from,
                                 const DhNet_Time *to)
{
    simwire::Message request = simwire::makeRequest(op);
    request.json["channel"] = file ? file->channel : channel;
    if (file) {
        request.json["name"] = std::string(file->fileName, strnlen(file->fileName, sizeof file->fileName));
    } else {
        request.json["begin"] = Json::Int64(secondsOf(*from));
        request.json["end"] = Json::Int64(secondsOf(*to));
    }
    return request;
}

// Opens a playback (onData set) or a download (path set) on the device.
long startTransfer(long loginHandle, const simwire::Message &request, DhNet_ProgressCallback onProgress,
                   DhNet_DataCallback onData, const char *path, void *user)
{
    Library &lib = library();
    auto login = lib.login(loginHandle);
    if (!login)
        return fail(DHNET_ERR_INVALID_HANDLE);
    auto transfer = std::make_shared<Transfer>();
    transfer->download = path != nullptr;
    if (path && !(transfer->file = std::fopen(path, "wb")))
        return fail(DHNET_ERR_INVALID_PARAM);
    transfer->handle = lib.reserve();
    transfer->onProgress = onProgress;
    transfer->onData = onData;
    transfer->user = user;
    Transfer *raw = transfer.get();
    const int status = transfer->stream.open(
        login->wire.address(), login->wire.port(), login->wire.session(), request,
        [raw](const simwire::Message &m) { raw->onMessage(m); }, &raw->opened, [raw] { raw->onClosed(); });
    if (status != simwire::status::Ok) {
        transfer->closeFile();
        if (path)
            std::remove(path);
        return fail(fromWire(status));
    }
    const long handle = transfer->handle;
    std::lock_guard<std::mutex> guard(lib.lock);
    lib.transfers[handle] = transfer;
    return handle;
}

std::shared_ptr<Transfer> transferOf(long handle, bool download)
{
    Library &lib = library();
    std::lock_guard<std::mutex> guard(lib.lock);
    auto it = lib.transfers.find(handle);
    return it != lib.transfers.end() && it->second->download == download ? it->second : nullptr;
}

int stopTransfer(long handle, bool download)
{
    std::shared_ptr<Transfer> transfer = transferOf(handle, download);
    if (!transfer)
        return fail(DHNET_ERR_INVALID_HANDLE);
    {
        Library &lib = library();
        std::lock_guard<std::mutex> guard(lib.lock);
        lib.transfers.erase(handle);
    }
    transfer->stream.stop();
    transfer->closeFile();
    return 1;
}

int playControl(long handle, const char *op, long long value)
{
    std::shared_ptr<Transfer> transfer = transferOf(handle, false);
    if (!transfer)
        return fail(DHNET_ERR_INVALID_HANDLE);
    const int status = transfer->stream.control(op, value);
    return status == simwire::status::Ok ? 1 : fail(fromWire(status));
}

int setSpeed(long handle, int change)
{
    std::shared_ptr<Transfer> transfer = transferOf(handle, false);
    if (!transfer)
        return fail(DHNET_ERR_INVALID_HANDLE);
    const int level = change == 0 ? 0 : std::clamp(transfer->speed + change, -3, 3);
    if (change != 0 && level == transfer->speed)
        return fail(DHNET_ERR_INVALID_PARAM);
    const int status = level >= 0 ? transfer->stream.control("fast", level) : transfer->stream.control("slow", -level);
    if (status != simwire::status::Ok)
        return fail(fromWire(status));
    transfer->speed = level;
    return 1;
}

} // namespace

long DhNet_PlayBackByFile(long login, const DhNet_RecordFile *file, DhNet_ProgressCallback onProgress,
                          DhNet_DataCallback onData, void *user)
{
    if (!file || !onData)
        return fail(DHNET_ERR_INVALID_PARAM);
    return startTransfer(login, transferRequest("playback", 0, file, nullptr, nullptr), onProgress, onData, nullptr,
                         user);
}

long DhNet_PlayBackByTime(long login, int channel, const DhNet_Time *from, const DhNet_Time *to,
                          DhNet_ProgressCallback onProgress, DhNet_DataCallback onData, void *user)
{
    if (!from || !to || !onData)
        return fail(DHNET_ERR_INVALID_PARAM);
    return startTransfer(login, transferRequest("playback", channel, nullptr, from, to), onProgress, onData, nullptr,
                         user);
}

int DhNet_PausePlayBack(long handle, int pause)
{
    return playControl(handle, "pause", pause ? 1 : 0);
}

int DhNet_SeekPlayBack(long handle, long long offsetSeconds, long long offsetBytes)
{
    return offsetSeconds >= 0 ? playControl(handle, "seek-time", offsetSeconds)
                              : playControl(handle, "seek-byte", offsetBytes);
}

int DhNet_FastPlayBack(long handle)
{
    return setSpeed(handle, 1);
}

int DhNet_SlowPlayBack(long handle)
{
    return setSpeed(handle, -1);
}

int DhNet_NormalPlayBack(long handle)
{
    return setSpeed(handle, 0);
}

int DhNet_StopPlayBack(long handle)
{
    return stopTransfer(handle, false);
}

long DhNet_DownloadByFile(long login, const DhNet_RecordFile *file, const char *path,
                          DhNet_ProgressCallback onProgress, void *user)
{
    if (!file || !path || !*path)
        return fail(DHNET_ERR_INVALID_PARAM);
    return startTransfer(login, transferRequest("download", 0, file, nullptr, nullptr), onProgress, nullptr, path,
                         user);
}

long DhNet_DownloadByTime(long login, int channel, const DhNet_Time *from, const DhNet_Time *to, const char *path,
                          DhNet_ProgressCallback onProgress, void *user)
{
    if (!from || !to || !path || !*path)
        return fail(DHNET_ERR_INVALID_PARAM);
    return startTransfer(login, transferRequest("download", channel, nullptr, from, to), onProgress, nullptr, path,
                         user);
}

int DhNet_StopDownload(long handle)
{
    return stopTransfer(handle, true);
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
        for (const Json::Value *entry : simwire::objectEntries(answer.json, "devices")) {
            const Json::Value &d = *entry;
            const std::string mac = simwire::textField(d, "mac");
            if (found >= maxCount || !seen.insert(mac).second)
                continue;
            DhNet_LanDevice &device = out[found++];
            std::memset(&device, 0, sizeof device);
            copyText(device.name, simwire::textField(d, "name"));
            copyText(device.ipv4, simwire::textField(d, "ipv4"));
            copyText(device.mask, simwire::textField(d, "mask"));
            copyText(device.gateway, simwire::textField(d, "gateway"));
            copyText(device.serial, simwire::textField(d, "serial"));
            copyText(device.mac, mac);
            device.tcpPort = simwire::intField(d, "tcpPort");
            device.httpPort = simwire::intField(d, "httpPort");
            device.deviceType = simwire::intField(d, "deviceType");
            device.channels = simwire::intField(d, "channels");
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
