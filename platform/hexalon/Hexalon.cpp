// The C interface of the network SDK stand-in.
#include "Hexalon.h"

#include "CHexalonLibrary.h"
#include "CLanSearch.h"
#include "CLoginSession.h"
#include "CTransfer.h"
#include "CWireClient.h"
#include "FixedText.h"
#include "HexalonTime.h"
#include "JsonFields.h"

#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

using hexalon::CHexalonLibrary;
using hexalon::CLoginSession;
using hexalon::CTransfer;
using hexalon::copyText;

namespace {

constexpr size_t MaxUploadBytes = 16u << 20;
constexpr size_t MaxFirmwareBytes = 64u << 20;

CHexalonLibrary &library()
{
    return CHexalonLibrary::instance();
}

int fail(int code)
{
    return CHexalonLibrary::fail(code);
}

// The outcome of a device call: 1 on success, else the recorded error.
int outcome(int status)
{
    return status == 0 ? HX_SUCCESS : fail(status);
}

std::shared_ptr<CLoginSession> loginOf(long handle, int *error)
{
    if (!library().initialized()) {
        *error = HX_ERR_NOT_INITIALIZED;
        return nullptr;
    }
    auto login = library().login(handle);
    *error = login ? 0 : HX_ERR_INVALID_HANDLE;
    return login;
}

int simpleCall(long loginHandle, simwire::Message request, simwire::Message *reply = nullptr, int timeoutMs = 0)
{
    int error = 0;
    auto login = loginOf(loginHandle, &error);
    if (!login)
        return fail(error);
    simwire::Message answer;
    const int status = login->call(request, &answer, timeoutMs);
    if (reply)
        *reply = answer;
    return outcome(status);
}

bool readFile(const char *path, size_t limit, std::string *bytes)
{
    std::ifstream in(path ? path : "", std::ios::binary);
    if (!in)
        return false;
    std::stringstream data;
    data << in.rdbuf();
    *bytes = data.str();
    return bytes->size() <= limit;
}

long startTransfer(CTransfer::Kind kind, long loginHandle, simwire::Message request,
                   const CTransfer::Callbacks &callbacks, const std::string &localPath = {},
                   const std::string &firmware = {})
{
    int error = 0;
    auto login = loginOf(loginHandle, &error);
    if (!login)
        return fail(error);
    const long handle = library().reserveHandle();
    auto transfer = std::make_shared<CTransfer>(kind, handle, loginHandle, callbacks);
    request.json["session"] = login->session();
    const int status = transfer->open(login->address(), login->port(), request, localPath, firmware);
    if (status != 0)
        return fail(status);
    library().addTransfer(handle, transfer);
    return handle;
}

std::shared_ptr<CTransfer> transferOf(long handle, CTransfer::Kind kind)
{
    auto transfer = library().transfer(handle);
    return transfer && transfer->kind() == kind ? transfer : nullptr;
}

int stopTransfer(long handle, CTransfer::Kind kind)
{
    if (!transferOf(handle, kind))
        return fail(HX_ERR_INVALID_HANDLE);
    auto transfer = library().takeTransfer(handle);
    transfer->stop();
    return HX_SUCCESS;
}

std::string timeText(int64_t seconds)
{
    const HexalonTime t = hexalon::toHexalonTime(seconds);
    char text[32];
    std::snprintf(text, sizeof(text), "%04d%02d%02d%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return text;
}

// "h265" when the device records the channel in H.265, else "h264".
std::string recordExtension(long login, int channel, const HexalonTime &begin, const HexalonTime &end)
{
    HexalonFindCondition condition{channel, HX_RECORD_ALL, begin, end};
    HexalonRecordFile file{};
    int count = 0;
    if (Hexalon_FindFiles(login, &condition, &file, 1, &count, 0) == HX_SUCCESS && count == 1) {
        const std::string name(file.fileName, strnlen(file.fileName, sizeof(file.fileName)));
        if (name.size() > 5 && name.compare(name.size() - 5, 5, ".h265") == 0)
            return "h265";
    }
    return "h264";
}

} // namespace

int Hexalon_Init(HexalonDisconnectCallback onDisconnect, void *user)
{
    return library().init(onDisconnect, user);
}

void Hexalon_Cleanup(void)
{
    library().cleanup();
}

int Hexalon_GetLastError(void)
{
    return CHexalonLibrary::lastError();
}

void Hexalon_SetAlarmCallback(HexalonAlarmCallback onAlarm, void *user)
{
    library().setAlarmCallback(onAlarm, user);
}

int Hexalon_SetSearchTargets(const char *targets)
{
    return targets && library().setSearchTargets(targets) ? HX_SUCCESS : fail(HX_ERR_INVALID_PARAM);
}

int Hexalon_SetCloudServer(const char *address, int port)
{
    if (!address || port <= 0 || port > 65535)
        return fail(HX_ERR_INVALID_PARAM);
    library().setCloudServer(address, port);
    return HX_SUCCESS;
}

long Hexalon_Login(const char *address, int port, const char *user, const char *password, HexalonDeviceInfo *info,
                   int *error)
{
    int code = 0;
    if (!library().initialized())
        code = HX_ERR_NOT_INITIALIZED;
    else if (!address || !user || port <= 0 || port > 65535)
        code = HX_ERR_INVALID_PARAM;
    long handle = 0;
    if (code == 0) {
        auto login = std::make_shared<CLoginSession>(library().reserveHandle());
        code = login->open(address, port, user, password ? password : "", info);
        if (code == 0)
            handle = library().addLogin(login);
    }
    if (error)
        *error = code;
    return code == 0 ? handle : fail(code);
}

long Hexalon_LoginByCloudSerial(const char *serial, const char *user, const char *password, HexalonDeviceInfo *info,
                                int *error)
{
    if (!serial || !*serial) {
        if (error)
            *error = HX_ERR_INVALID_PARAM;
        return fail(HX_ERR_INVALID_PARAM);
    }
    const auto [cloudAddress, cloudPort] = library().cloudServer();
    simwire::CWireClient cloud;
    simwire::Message reply;
    int code = HX_ERR_CONNECT;
    if (cloud.connect(cloudAddress, cloudPort, hexalon::ConnectTimeoutMs)) {
        cloud.start(nullptr, nullptr);
        simwire::Message request = simwire::makeRequest("cloud-resolve");
        request.json["serial"] = serial;
        const auto result = cloud.request(request, &reply, hexalon::DefaultTimeoutMs);
        code = result != simwire::CWireClient::Ok ? hexalon::wireError(result)
               : reply.status != 0               ? HX_ERR_NOT_FOUND
                                                 : 0;
        cloud.close();
    }
    if (code != 0) {
        if (error)
            *error = code;
        return fail(code);
    }
    return Hexalon_Login(simwire::textField(reply.json, "address").c_str(), simwire::intField(reply.json, "port"), user,
                         password, info, error);
}

int Hexalon_Logout(long login)
{
    auto session = library().takeLogin(login);
    if (!session)
        return fail(HX_ERR_INVALID_HANDLE);
    session->close();
    return HX_SUCCESS;
}

int Hexalon_StartAlarmListen(long login)
{
    int error = 0;
    auto session = loginOf(login, &error);
    if (!session)
        return fail(error);
    simwire::Message request = simwire::makeRequest("alarm-listen");
    request.json["on"] = true;
    simwire::Message reply;
    session->setAlarmListening(true);
    return outcome(session->call(request, &reply, 0));
}

int Hexalon_StopAlarmListen(long login)
{
    int error = 0;
    auto session = loginOf(login, &error);
    if (!session)
        return fail(error);
    session->setAlarmListening(false);
    simwire::Message request = simwire::makeRequest("alarm-listen");
    request.json["on"] = false;
    simwire::Message reply;
    return outcome(session->call(request, &reply, 0));
}

long Hexalon_RealPlay(long login, int channel, int streamType, HexalonDataCallback onData, void *user)
{
    if (!onData)
        return fail(HX_ERR_INVALID_PARAM);
    simwire::Message request = simwire::makeRequest("live");
    request.json["channel"] = channel;
    request.json["stream"] = streamType;
    CTransfer::Callbacks callbacks;
    callbacks.onData = onData;
    callbacks.user = user;
    return startTransfer(CTransfer::Live, login, request, callbacks);
}

int Hexalon_StopRealPlay(long stream)
{
    return stopTransfer(stream, CTransfer::Live);
}

int Hexalon_MakeKeyFrame(long login, int channel, int streamType)
{
    simwire::Message request = simwire::makeRequest("keyframe");
    request.json["channel"] = channel;
    request.json["stream"] = streamType;
    return simpleCall(login, request);
}

int Hexalon_FindFiles(long login, const HexalonFindCondition *condition, HexalonRecordFile *out, int maxCount,
                      int *count, int timeoutMs)
{
    if (count)
        *count = 0;
    if (!condition || !out || maxCount <= 0)
        return fail(HX_ERR_INVALID_PARAM);
    simwire::Message request = simwire::makeRequest("find-files");
    request.json["channel"] = condition->channel;
    request.json["type"] = condition->recordType;
    request.json["begin"] = Json::Int64(hexalon::toSeconds(condition->begin));
    request.json["end"] = Json::Int64(hexalon::toSeconds(condition->end));
    simwire::Message reply;
    const int result = simpleCall(login, request, &reply, timeoutMs);
    if (result != HX_SUCCESS)
        return result;
    int n = 0;
    for (const Json::Value *item : simwire::objectEntries(reply.json, "files")) {
        const Json::Value &f = *item;
        if (n >= maxCount)
            break;
        HexalonRecordFile &entry = out[n++];
        std::memset(&entry, 0, sizeof(entry));
        entry.channel = simwire::intField(f, "channel");
        entry.fileSize = int(std::min<uint64_t>(simwire::uint64Field(f, "sizeKb"), INT_MAX));
        entry.recordType = simwire::intField(f, "type");
        copyText(entry.fileName, sizeof(entry.fileName), simwire::textField(f, "name"));
        entry.begin = hexalon::toHexalonTime(simwire::int64Field(f, "begin"));
        entry.end = hexalon::toHexalonTime(simwire::int64Field(f, "end"));
    }
    if (count)
        *count = n;
    return HX_SUCCESS;
}

long Hexalon_PlayByFile(long login, const HexalonRecordFile *file, HexalonProgressCallback onProgress,
                        HexalonDataCallback onData, void *user)
{
    if (!file || !onData)
        return fail(HX_ERR_INVALID_PARAM);
    simwire::Message request = simwire::makeRequest("playback");
    request.json["channel"] = file->channel;
    request.json["name"] = std::string(file->fileName, strnlen(file->fileName, sizeof(file->fileName)));
    return startTransfer(CTransfer::Playback, login, request, {onData, onProgress, nullptr, user});
}

long Hexalon_PlayByTime(long login, int channel, const HexalonTime *begin, const HexalonTime *end,
                        HexalonProgressCallback onProgress, HexalonDataCallback onData, void *user)
{
    if (!begin || !end || !onData)
        return fail(HX_ERR_INVALID_PARAM);
    simwire::Message request = simwire::makeRequest("playback");
    request.json["channel"] = channel;
    request.json["begin"] = Json::Int64(hexalon::toSeconds(*begin));
    request.json["end"] = Json::Int64(hexalon::toSeconds(*end));
    return startTransfer(CTransfer::Playback, login, request, {onData, onProgress, nullptr, user});
}

int Hexalon_PlayControl(long playback, int action, long long value)
{
    auto transfer = transferOf(playback, CTransfer::Playback);
    if (!transfer)
        return fail(HX_ERR_INVALID_HANDLE);
    const char *op = nullptr;
    switch (action) {
    case HX_PLAY_PAUSE: op = "pause"; break;
    case HX_PLAY_FAST: op = "fast"; break;
    case HX_PLAY_SLOW: op = "slow"; break;
    case HX_PLAY_SEEK_TIME: op = "seek-time"; break;
    case HX_PLAY_SEEK_BYTE: op = "seek-byte"; break;
    default: return fail(HX_ERR_INVALID_PARAM);
    }
    return outcome(transfer->control(op, value));
}

int Hexalon_GetPlayPosition(long playback, HexalonTime *time, long long *bytes)
{
    auto transfer = transferOf(playback, CTransfer::Playback);
    if (!transfer)
        return fail(HX_ERR_INVALID_HANDLE);
    simwire::Message reply;
    const int status = transfer->control("position", 0, &reply);
    if (status != 0)
        return fail(status);
    if (time)
        *time = hexalon::toHexalonTime(simwire::int64Field(reply.json, "time"));
    if (bytes)
        *bytes = simwire::int64Field(reply.json, "bytes");
    return HX_SUCCESS;
}

int Hexalon_StopPlay(long playback)
{
    return stopTransfer(playback, CTransfer::Playback);
}

long Hexalon_DownloadByFile(long login, const HexalonRecordFile *file, const char *localPath,
                            HexalonProgressCallback onProgress, void *user)
{
    if (!file || !localPath || !*localPath)
        return fail(HX_ERR_INVALID_PARAM);
    simwire::Message request = simwire::makeRequest("download");
    request.json["channel"] = file->channel;
    request.json["name"] = std::string(file->fileName, strnlen(file->fileName, sizeof(file->fileName)));
    return startTransfer(CTransfer::Download, login, request, {nullptr, onProgress, nullptr, user}, localPath);
}

long Hexalon_DownloadByTime(long login, int channel, const HexalonTime *begin, const HexalonTime *end,
                            const char *folder, char *pathOut, int pathSize, HexalonProgressCallback onProgress,
                            void *user)
{
    if (!begin || !end || !folder || !*folder || !pathOut || pathSize <= 0)
        return fail(HX_ERR_INVALID_PARAM);
    const int64_t from = hexalon::toSeconds(*begin);
    const int64_t to = hexalon::toSeconds(*end);
    // The file name is built from numbers only, so nothing outside can steer the path.
    std::string path = folder;
    if (path.back() != '/')
        path += '/';
    path += "ch" + std::to_string(channel + 1) + "_" + timeText(from) + "_" + timeText(to);
    const std::string extension = "." + recordExtension(login, channel, *begin, *end);
    // A second download of the same range keeps the first file.
    const std::string base = path;
    path += extension;
    for (int n = 1; std::filesystem::exists(path); ++n)
        path = base + "_" + std::to_string(n) + extension;
    if (int(path.size()) >= pathSize)
        return fail(HX_ERR_BUFFER_TOO_SMALL);
    simwire::Message request = simwire::makeRequest("download");
    request.json["channel"] = channel;
    request.json["begin"] = Json::Int64(from);
    request.json["end"] = Json::Int64(to);
    const long handle =
        startTransfer(CTransfer::Download, login, request, {nullptr, onProgress, nullptr, user}, path);
    if (handle > 0)
        copyText(pathOut, size_t(pathSize), path);
    return handle;
}

int Hexalon_StopDownload(long download)
{
    return stopTransfer(download, CTransfer::Download);
}

int Hexalon_PTZ(long login, int channel, int command, int param1, int param2, int param3, int stop)
{
    simwire::Message request = simwire::makeRequest("ptz");
    request.json["channel"] = channel;
    request.json["command"] = command;
    request.json["param1"] = param1;
    request.json["param2"] = param2;
    request.json["param3"] = param3;
    request.json["stop"] = stop;
    return simpleCall(login, request);
}

int Hexalon_ConfigTransfer(long login, int route, int number, int channel, void *buffer, int size, int *outLength,
                           int write, int timeoutMs)
{
    if (outLength)
        *outLength = 0;
    if (!buffer || size < 0 || route < HX_ROUTE_RECORD || route > HX_ROUTE_ACCOUNT_DELETE
        || (route == HX_ROUTE_ACCOUNT_DELETE && !write))
        return fail(HX_ERR_INVALID_PARAM);
    simwire::Message request = simwire::makeRequest(write ? "config-set" : "config-get");
    request.json["route"] = route;
    request.json["number"] = number;
    request.json["channel"] = channel;
    if (write)
        request.payload.assign(static_cast<const char *>(buffer), size_t(size));
    simwire::Message reply;
    const int result = simpleCall(login, request, &reply, timeoutMs);
    if (result != HX_SUCCESS || write) {
        if (result == HX_SUCCESS && outLength)
            *outLength = size;
        return result;
    }
    if (reply.payload.size() > size_t(size))
        return fail(HX_ERR_BUFFER_TOO_SMALL);
    std::memcpy(buffer, reply.payload.data(), reply.payload.size());
    if (outLength)
        *outLength = int(reply.payload.size());
    return HX_SUCCESS;
}

int Hexalon_GetConfig(long login, int command, int channel, void *buffer, int size, int *outLength, int timeoutMs)
{
    return Hexalon_ConfigTransfer(login, HX_ROUTE_DEVICE_COMMAND, command, channel, buffer, size, outLength, 0,
                                  timeoutMs);
}

int Hexalon_SetConfig(long login, int command, int channel, const void *buffer, int length, int timeoutMs)
{
    int written = 0;
    return Hexalon_ConfigTransfer(login, HX_ROUTE_DEVICE_COMMAND, command, channel, const_cast<void *>(buffer),
                                  length, &written, 1, timeoutMs);
}

int Hexalon_GetJson(long login, const char *name, int channel, char *out, int size, int timeoutMs)
{
    if (!name || !out || size <= 0)
        return fail(HX_ERR_INVALID_PARAM);
    simwire::Message request = simwire::makeRequest("json-get");
    request.json["name"] = name;
    request.json["channel"] = channel;
    simwire::Message reply;
    const int result = simpleCall(login, request, &reply, timeoutMs);
    if (result != HX_SUCCESS)
        return result;
    const std::string text = simwire::textField(reply.json, "value");
    if (text.size() >= size_t(size))
        return fail(HX_ERR_BUFFER_TOO_SMALL);
    copyText(out, size_t(size), text);
    return HX_SUCCESS;
}

int Hexalon_SetJson(long login, const char *name, int channel, const char *json, int timeoutMs)
{
    if (!name || !json)
        return fail(HX_ERR_INVALID_PARAM);
    simwire::Message request = simwire::makeRequest("json-set");
    request.json["name"] = name;
    request.json["channel"] = channel;
    request.json["value"] = json;
    return simpleCall(login, request, nullptr, timeoutMs);
}

int Hexalon_SearchLan(HexalonLanDevice *out, int maxCount, int timeoutMs, int ipv6)
{
    if (!out || maxCount <= 0)
        return fail(HX_ERR_INVALID_PARAM);
    hexalon::CLanSearch search(library().searchTargets());
    const auto devices = search.search(timeoutMs > 0 ? timeoutMs : 1000, ipv6 != 0);
    const int n = std::min(maxCount, int(devices.size()));
    std::copy(devices.begin(), devices.begin() + n, out);
    return n;
}

int Hexalon_ModifyIPOverLan(const HexalonModifyIp *request, int timeoutMs)
{
    if (!request)
        return fail(HX_ERR_INVALID_PARAM);
    hexalon::CLanSearch search(library().searchTargets());
    return outcome(search.modifyAddress(*request, timeoutMs > 0 ? timeoutMs : 2000));
}

int Hexalon_Reboot(long login)
{
    return simpleCall(login, simwire::makeRequest("reboot"));
}

int Hexalon_SetTime(long login, const HexalonTime *time)
{
    if (!time)
        return fail(HX_ERR_INVALID_PARAM);
    simwire::Message request = simwire::makeRequest("set-time");
    request.json["time"] = Json::Int64(hexalon::toSeconds(*time));
    return simpleCall(login, request);
}

int Hexalon_GetTime(long login, HexalonTime *time)
{
    if (!time)
        return fail(HX_ERR_INVALID_PARAM);
    simwire::Message reply;
    const int result = simpleCall(login, simwire::makeRequest("get-time"), &reply);
    if (result == HX_SUCCESS)
        *time = hexalon::toHexalonTime(simwire::int64Field(reply.json, "time"));
    return result;
}

int Hexalon_QueryLog(long login, int type, const HexalonTime *begin, const HexalonTime *end, HexalonLogEntry *out,
                     int maxCount, int *count, int timeoutMs)
{
    if (count)
        *count = 0;
    if (!begin || !end || !out || maxCount <= 0)
        return fail(HX_ERR_INVALID_PARAM);
    simwire::Message request = simwire::makeRequest("log-query");
    request.json["type"] = type;
    request.json["begin"] = Json::Int64(hexalon::toSeconds(*begin));
    request.json["end"] = Json::Int64(hexalon::toSeconds(*end));
    request.json["max"] = maxCount;
    simwire::Message reply;
    const int result = simpleCall(login, request, &reply, timeoutMs);
    if (result != HX_SUCCESS)
        return result;
    int n = 0;
    for (const Json::Value *item : simwire::objectEntries(reply.json, "entries")) {
        const Json::Value &e = *item;
        if (n >= maxCount)
            break;
        HexalonLogEntry &entry = out[n++];
        std::memset(&entry, 0, sizeof(entry));
        entry.type = simwire::intField(e, "type");
        entry.subType = simwire::intField(e, "subType");
        entry.time = hexalon::toHexalonTime(simwire::int64Field(e, "time"));
        entry.channel = simwire::intField(e, "channel", -1);
        copyText(entry.user, sizeof(entry.user), simwire::textField(e, "user"));
        copyText(entry.detail, sizeof(entry.detail), simwire::textField(e, "detail"));
    }
    if (count)
        *count = n;
    return HX_SUCCESS;
}

int Hexalon_ClearLog(long login)
{
    return simpleCall(login, simwire::makeRequest("log-clear"));
}

long Hexalon_StartTalk(long login, HexalonDataCallback onData, void *user)
{
    CTransfer::Callbacks callbacks;
    callbacks.onData = onData;
    callbacks.user = user;
    return startTransfer(CTransfer::Talk, login, simwire::makeRequest("talk"), callbacks);
}

int Hexalon_SendTalk(long talk, const unsigned char *data, int length)
{
    auto transfer = transferOf(talk, CTransfer::Talk);
    if (!transfer)
        return fail(HX_ERR_INVALID_HANDLE);
    if (!data || length <= 0)
        return fail(HX_ERR_INVALID_PARAM);
    return transfer->sendData(data, length) ? HX_SUCCESS : fail(HX_ERR_DISCONNECTED);
}

int Hexalon_StopTalk(long talk)
{
    return stopTransfer(talk, CTransfer::Talk);
}

long Hexalon_StartUpgrade(long login, const char *firmwarePath, HexalonUpgradeCallback onStep, void *user)
{
    std::string firmware;
    if (!readFile(firmwarePath, MaxFirmwareBytes, &firmware))
        return fail(HX_ERR_OPEN_FILE);
    if (firmware.empty())
        return fail(HX_UPGRADE_INVALID_FORMAT);
    CTransfer::Callbacks callbacks;
    callbacks.onStep = onStep;
    callbacks.user = user;
    return startTransfer(CTransfer::Upgrade, login, simwire::makeRequest("upgrade"), callbacks, {}, firmware);
}

long Hexalon_StartOnlineUpgrade(long login, const void *versionBlock, int length, HexalonUpgradeCallback onStep,
                                void *user)
{
    if (!versionBlock || length != HX_ONLINE_VERSION_SIZE)
        return fail(HX_ERR_INVALID_PARAM);
    CTransfer::Callbacks callbacks;
    callbacks.onStep = onStep;
    callbacks.user = user;
    simwire::Message request = simwire::makeRequest("online-upgrade");
    request.payload.assign(static_cast<const char *>(versionBlock), size_t(length));
    return startTransfer(CTransfer::OnlineUpgrade, login, request, callbacks);
}

int Hexalon_StopUpgrade(long upgrade)
{
    const auto running = library().transfer(upgrade);
    if (!running || !running->upgrades())
        return fail(HX_ERR_INVALID_HANDLE);
    if (auto transfer = library().takeTransfer(upgrade))
        transfer->stop();
    return HX_SUCCESS;
}

int Hexalon_UploadFile(long login, int kind, const char *path, const char *channels, int timeoutMs)
{
    std::string bytes;
    if (!readFile(path, MaxUploadBytes, &bytes) || bytes.empty())
        return fail(HX_ERR_OPEN_FILE);
    simwire::Message request = simwire::makeRequest("upload");
    request.json["kind"] = kind;
    request.json["channels"] = channels ? channels : "";
    request.payload = std::move(bytes);
    return simpleCall(login, request, nullptr, timeoutMs);
}

int Hexalon_GetChannelNames(long login, char *names, int slotSize, int maxCount, int *count, int timeoutMs)
{
    if (count)
        *count = 0;
    if (!names || slotSize <= 1 || maxCount <= 0)
        return fail(HX_ERR_INVALID_PARAM);
    simwire::Message reply;
    const int result = simpleCall(login, simwire::makeRequest("channel-names"), &reply, timeoutMs);
    if (result != HX_SUCCESS)
        return result;
    const Json::Value &list = reply.json["names"];
    int named = 0;
    for (Json::ArrayIndex i = 0; list.isArray() && i < list.size() && named < maxCount; ++i, ++named)
        copyText(names + size_t(named) * size_t(slotSize), size_t(slotSize), simwire::textOf(list[i]));
    if (count)
        *count = named;
    return HX_SUCCESS;
}

int Hexalon_GetStatusReport(long login, HexalonStatusReport *report, int timeoutMs)
{
    if (!report)
        return fail(HX_ERR_INVALID_PARAM);
    simwire::Message reply;
    const int result = simpleCall(login, simwire::makeRequest("status-report"), &reply, timeoutMs);
    if (result != HX_SUCCESS)
        return result;
    *report = HexalonStatusReport{};
    report->connections = simwire::intField(reply.json, "connections");
    const Json::Value &disks = reply.json["disks"];
    for (Json::ArrayIndex i = 0; disks.isArray() && i < disks.size() && i < 8; ++i) {
        report->disks[i].present = 1;
        report->disks[i].totalMB = simwire::intField(disks[i], "totalMB");
        report->disks[i].freeMB = simwire::intField(disks[i], "freeMB");
        report->diskCount = int(i) + 1;
    }
    const Json::Value &recording = reply.json["recording"];
    for (Json::ArrayIndex i = 0; recording.isArray() && i < recording.size() && i < 64; ++i)
        report->recording[i] = static_cast<signed char>(simwire::intOf(recording[i]) > 0 ? 1 : 0);
    copyText(report->version, sizeof report->version, simwire::textField(reply.json, "version"));
    return HX_SUCCESS;
}
