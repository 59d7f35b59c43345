#include "CSimDevice.h"

#include "CDdnsService.h"
#include "CDeviceAccounts.h"
#include "CFisheyeCamera.h"
#include "DdnsRegistration.h"
#include "CRecordContent.h"
#include "CVideoLoopCache.h"
#include "OverlaySeeds.h"
#include "SetwrightRecordIds.h"
#include <algorithm>

#include <chrono>
#include <cstdio>
#include <utility>
#include <cstring>
#include <ctime>

using simwire::CWireConnection;
using simwire::Message;

namespace devsim {

namespace {

// Result codes shared with the network SDK stand-in (HexalonErrors.h).
constexpr int Ok = 0;
constexpr const char *FirmwareVersion = "V4.02.R11.devsim";
constexpr int DiskTotalMB = 1000000;
constexpr int DiskFreeMB = 250000;
constexpr size_t TalkHeadBytes = 16;
constexpr int ErrInvalidParam = -10002;
// The configuration route that deletes an account (HX_ROUTE_ACCOUNT_DELETE).
constexpr int AccountDeleteRoute = 4;
constexpr int ErrDeviceFailed = -10006;
constexpr int ErrNotSupported = -10007;
constexpr int ErrNotFound = -10012;
constexpr int ErrPassword = -11301;
constexpr int ErrNoSuchUser = -11302;
constexpr int ErrUserLocked = -11303;
constexpr size_t DownloadChunk = 256 * 1024;

using Clock = std::chrono::steady_clock;

Message alarmEvent(int channel, int event, int state, int64_t time)
{
    Message alarm;
    alarm.type = simwire::Event;
    alarm.json["op"] = "alarm";
    alarm.json["channel"] = channel;
    alarm.json["event"] = event;
    alarm.json["state"] = state;
    alarm.json["time"] = Json::Int64(time);
    return alarm;
}

Message dataMessage(std::string payload)
{
    Message m;
    m.type = simwire::Data;
    m.payload = std::move(payload);
    return m;
}

} // namespace

CSimDevice::CSimDevice(const DeviceSettings &settings, CVideoLoopCache *loops, CDdnsService *ddns)
    : m_settings(settings)
    , m_family(CSimFamily::create(settings.family))
    , m_loops(loops)
    , m_ddns(ddns)
    , m_index(settings.recordDays, settings.recordSeconds)
    , m_config(CConfigStore::Seed{settings.channels(), settings.digitalChannels, settings.alarmOutputs,
                                 settings.deviceType, settings.fisheye, FirmwareVersion, settings.noSourceChannels,
                                 settings.alarmInputs, settings.address, settings.mac, 0, settings.h265Channels,
                                 settings.mainRate, settings.subRate, settings.extendedSearch, settings.password,
                                 settings.timedSnapshots})
    , m_log(settings.recordDays, int64_t(std::time(nullptr)), settings.logPerDay, settings.channels())
{
    m_fisheyeKind = m_settings.fisheye;
    if (!m_settings.stateFile.empty())
        m_config.load(m_settings.stateFile);
}

CSimDevice::~CSimDevice()
{
    stop();
}

bool CSimDevice::start(std::string *error)
{
    if (!listenNow()) {
        *error = "cannot listen on " + m_settings.address + ":" + std::to_string(m_settings.port);
        return false;
    }
    m_acceptThread = std::thread([this] { acceptLoop(); });
    return true;
}

void CSimDevice::stop()
{
    m_stopping = true;
    m_flood.stop();
    m_holds.releaseAll();
    if (m_acceptThread.joinable())
        m_acceptThread.join();
    drop();
    reap(true);
}

bool CSimDevice::listenNow()
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (!m_listener.listen(m_settings.address, m_settings.port))
        return false;
    // A system-chosen port stays the device's port across reboots.
    m_settings.port = m_listener.port();
    m_config.setListenPort(m_settings.port);
    return true;
}

void CSimDevice::acceptLoop()
{
    while (!m_stopping) {
        bool offline = false;
        bool rebind = false;
        bool reboot = false;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            reboot = std::exchange(m_rebootPending, false);
            rebind = std::exchange(m_rebindPending, false);
        }
        if (reboot)
            takeOffline(m_settings.rebootSeconds, false);
        {
            std::lock_guard<std::mutex> lock(m_lock);
            offline = Clock::now() < m_offlineUntil;
            if ((offline || rebind) && m_listener.isListening())
                m_listener.close();
        }
        if (rebind)
            drop();
        if (!offline && !m_listener.isListening() && !listenNow()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            continue;
        }
        if (offline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            continue;
        }
        const int fd = m_listener.accept(100);
        if (fd >= 0) {
            auto connection = std::make_shared<Connection>();
            connection->wire = std::make_shared<CWireConnection>(fd);
            std::lock_guard<std::mutex> lock(m_lock);
            m_connections.push_back(connection);
            connection->thread = std::thread([this, connection] { serve(connection); });
        }
        reap(false);
    }
    std::lock_guard<std::mutex> lock(m_lock);
    m_listener.close();
}

void CSimDevice::reap(bool all)
{
    std::list<std::shared_ptr<Connection>> finished;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        for (auto it = m_connections.begin(); it != m_connections.end();) {
            if (all || (*it)->done) {
                finished.push_back(*it);
                it = m_connections.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto &c : finished)
        if (c->thread.joinable())
            c->thread.join();
}

void CSimDevice::drop()
{
    std::lock_guard<std::mutex> lock(m_lock);
    for (auto &c : m_connections)
        c->wire->shutdown();
    m_sessions.clear();
    ++m_counters.drops;
}

void CSimDevice::takeOffline(int seconds, bool waitUntilClosed)
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_offlineUntil = Clock::now() + std::chrono::seconds(seconds);
    }
    drop();
    // The accept thread owns the listener; the caller gets its answer once
    // the device no longer accepts connections.
    const auto deadline = Clock::now() + std::chrono::seconds(2);
    while (waitUntilClosed && Clock::now() < deadline) {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            if (!m_listener.isListening())
                return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void CSimDevice::setFisheyeKind(int kind)
{
    m_fisheyeKind = kind;
}

void CSimDevice::freeze(int seconds)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_frozenUntil = Clock::now() + std::chrono::seconds(seconds);
}

bool CSimDevice::frozen() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return Clock::now() < m_frozenUntil;
}

void CSimDevice::scheduleReboot()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_rebootPending = true;
    ++m_counters.reboots;
}

void CSimDevice::setPassword(const std::string &password)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_settings.password = password;
    m_wrongPasswords = 0;
    m_lockedUntil = {};
}

void CSimDevice::failNext(const std::string &call, int code)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_failNext[call] = code;
}

void CSimDevice::holdNext(const std::string &call, int route, int number)
{
    m_holds.holdNext(call, route, number);
}

void CSimDevice::releaseCalls()
{
    m_holds.releaseAll();
}

void CSimDevice::resizeNextConfigRead(int route, int number, int bytes)
{
    m_config.resizeNextRead(CConfigStore::Route(route), std::to_string(number), bytes);
}

int CSimDevice::takeFailure(const std::string &call)
{
    std::lock_guard<std::mutex> lock(m_lock);
    auto it = m_failNext.find(call);
    if (it == m_failNext.end())
        return Ok;
    const int code = it->second;
    m_failNext.erase(it);
    return code;
}

int CSimDevice::raiseAlarm(int channel, int event, int state)
{
    m_log.addAlarm(event, state, now(), channel);
    return sendAlarm(channel, event, state);
}

void CSimDevice::floodAlarms(int channel, int event, int count, int perSecond)
{
    m_flood.start(count, perSecond, [this, channel, event](int i) { sendAlarm(channel, event, 1 - i % 2); });
}

void CSimDevice::raiseAlarmOnListen(int channel, int event, int state)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_alarmsOnListen.push_back({channel, event, state});
}

int CSimDevice::sendAlarm(int channel, int event, int state)
{
    const Message alarm = alarmEvent(channel, event, state, now());
    std::vector<std::shared_ptr<CWireConnection>> listeners;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        for (auto &c : m_connections)
            if (c->alarmListener && !c->done)
                listeners.push_back(c->wire);
    }
    // Sent outside the lock: a client that reads slowly must not stall the device.
    int delivered = 0;
    for (auto &wire : listeners)
        if (wire->send(alarm))
            ++delivered;
    return delivered;
}

int CSimDevice::changeAddress(const std::string &user, const std::string &password, const std::string &address,
                              int port)
{
    if (!simwire::isLoopbackAddress(address) || address.find(':') != std::string::npos || port < 0 || port > 65535)
        return ErrInvalidParam;
    std::lock_guard<std::mutex> lock(m_lock);
    if (user != m_settings.user)
        return ErrNoSuchUser;
    if (password != m_settings.password)
        return ErrPassword;
    m_settings.address = address;
    if (port > 0)
        m_settings.port = port;
    m_rebindPending = true;
    return 1;
}

DeviceSettings CSimDevice::settings() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_settings;
}

std::string CSimDevice::address() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_settings.address;
}

int CSimDevice::port() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_settings.port;
}

Json::Value CSimDevice::describe() const
{
    const DeviceSettings s = settings();
    Json::Value d;
    d["id"] = s.id;
    d["name"] = s.name;
    d["family"] = s.family;
    d["address"] = s.address;
    d["port"] = s.port;
    d["serial"] = s.serial;
    d["mac"] = s.mac;
    d["deviceType"] = s.deviceType;
    d["analogChannels"] = s.analogChannels;
    d["digitalChannels"] = s.digitalChannels;
    d["alarmInputs"] = s.alarmInputs;
    d["alarmOutputs"] = s.alarmOutputs;
    std::lock_guard<std::mutex> lock(m_lock);
    d["online"] = Clock::now() >= m_offlineUntil && m_listener.isListening();
    return d;
}

Json::Value CSimDevice::counters() const
{
    Json::Value c;
    c["logins"] = m_counters.logins.load();
    c["failedLogins"] = m_counters.failedLogins.load();
    c["liveStreamsOpened"] = m_counters.liveOpened.load();
    c["liveStreamsActive"] = m_counters.liveActive.load();
    c["keyFrameRequests"] = m_counters.keyFrames.load();
    c["ptzCommands"] = m_counters.ptz.load();
    c["reboots"] = m_counters.reboots.load();
    c["upgrades"] = m_counters.upgrades.load();
    c["onlineUpgrades"] = m_counters.onlineUpgrades.load();
    c["uploads"] = m_counters.uploads.load();
    c["configSaves"] = m_counters.configSaves.load();
    c["playbacks"] = m_counters.playbacks.load();
    c["downloads"] = m_counters.downloads.load();
    c["talkBytes"] = m_counters.talkBytes.load();
    c["talksActive"] = m_counters.talksActive.load();
    c["drops"] = m_counters.drops.load();
    c["heldCalls"] = m_holds.waiting();
    c["floodSent"] = m_flood.sent();
    c["floodRunning"] = m_flood.running();
    m_decoderOutputs.addCounters(&c);
    std::lock_guard<std::mutex> lock(m_lock);
    c["unanswered"] = Json::Value(Json::objectValue);
    for (const auto &[op, count] : m_unanswered)
        c["unanswered"][op] = count;
    c["sessions"] = int(m_sessions.size());
    c["lastPtz"] = m_lastPtz;
    c["talkHead"] = m_talkHead;
    c["lastOnlineVersion"] = m_lastOnlineVersion;
    return c;
}

int64_t CSimDevice::now() const
{
    return int64_t(std::time(nullptr)) + m_timeOffset;
}

bool CSimDevice::validSession(const std::string &token) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_sessions.count(token) > 0;
}

bool CSimDevice::validChannel(int channel) const
{
    return channel >= 0 && channel < m_settings.channels();
}

std::shared_ptr<CVideoLoop> CSimDevice::loopOf(int channel, int stream)
{
    bool h265 = false;
    for (int c : m_settings.h265Channels)
        h265 = h265 || c == channel;
    const auto codec = h265 ? CVideoLoop::H265 : CVideoLoop::H264;
    const std::string &file = stream == 0 ? m_settings.mainFile : m_settings.subFile;
    if (!file.empty())
        return m_loops->getFile(file);
    if (m_settings.fisheye > 0 && stream == 0)
        return m_loops->getFisheye(codec, m_settings.mainWidth, m_settings.mainHeight, m_settings.mainRate,
                                   m_settings.fisheye);
    if (stream == 0)
        return m_loops->get(codec, m_settings.mainWidth, m_settings.mainHeight, m_settings.mainRate, channel + 1);
    return m_loops->get(codec, m_settings.subWidth, m_settings.subHeight, m_settings.subRate, channel + 1);
}

std::string CSimDevice::extensionOf(int channel) const
{
    for (int c : m_settings.h265Channels)
        if (c == channel)
            return "h265";
    return "h264";
}

int CSimDevice::checkLogin(const std::string &user, const std::string &password)
{
    if (const int failure = takeFailure("login"))
        return failure;
    std::lock_guard<std::mutex> lock(m_lock);
    if (Clock::now() < m_lockedUntil)
        return ErrUserLocked;
    if (user != m_settings.user)
        return ErrNoSuchUser;
    if (password != m_settings.password) {
        if (++m_wrongPasswords >= m_settings.maxWrongPasswords) {
            m_lockedUntil = Clock::now() + std::chrono::seconds(m_settings.lockSeconds);
            m_wrongPasswords = 0;
        }
        return ErrPassword;
    }
    m_wrongPasswords = 0;
    return Ok;
}

void CSimDevice::serve(const std::shared_ptr<Connection> &connection)
{
    CWireConnection &wire = *connection->wire;
    Message open;
    if (wire.receive(&open, 10000) == CWireConnection::Received && open.type == simwire::Request) {
        const std::string op = open.op();
        if (op == "login")
            serveControl(*connection, open);
        else if (op == "keepalive")
            wire.send(simwire::makeReply(open, Ok));
        else if (!m_family->serves(op))
            wire.send(simwire::makeReply(open, ErrNotSupported));
        else if (!validSession(open.json.get("session", "").asString()))
            wire.send(simwire::makeReply(open, ErrDeviceFailed));
        else if (op == "live") {
            // A held stream open waits here, on its own connection.
            m_holds.waitIfHeld(open);
            serveLive(wire, open);
        }
        else if (op == "playback")
            servePlayback(wire, open);
        else if (op == "download")
            serveDownload(wire, open);
        else if (op == "talk")
            serveTalk(wire, open);
        else if (op == "upgrade")
            serveUpgrade(wire, open);
        else if (op == "online-upgrade")
            serveOnlineUpgrade(wire, open);
        else
            wire.send(simwire::makeReply(open, ErrNotSupported));
    }
    wire.shutdown();
    connection->done = true;
}

void CSimDevice::serveControl(Connection &connection, const Message &login)
{
    CWireConnection &wire = *connection.wire;
    const std::string user = login.json.get("user", "").asString();
    const int status = checkLogin(user, login.json.get("password", "").asString());
    Message reply = simwire::makeReply(login, status);
    if (status != Ok) {
        ++m_counters.failedLogins;
        m_log.add(6, 0, now(), -1, user, "Log in failed");
        wire.send(reply);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_lock);
        connection.session = m_settings.id + "-" + std::to_string(m_nextSession++) + "-"
                             + std::to_string(std::time(nullptr) ^ reinterpret_cast<uintptr_t>(&connection));
        m_sessions.insert(connection.session);
    }
    ++m_counters.logins;
    m_log.add(6, 0, now(), -1, user, "Network");
    const DeviceSettings s = settings();
    reply.json["session"] = connection.session;
    reply.json["serial"] = s.serial;
    reply.json["mac"] = s.mac;
    reply.json["name"] = s.name;
    reply.json["version"] = FirmwareVersion;
    reply.json["deviceType"] = s.deviceType;
    reply.json["analogChannels"] = s.analogChannels;
    reply.json["digitalChannels"] = s.digitalChannels;
    reply.json["alarmInputs"] = s.alarmInputs;
    reply.json["alarmOutputs"] = s.alarmOutputs;
    reply.json["talkChannels"] = 1;
    if (!wire.send(reply))
        return;
    for (;;) {
        Message request;
        if (wire.receive(&request, -1) != CWireConnection::Received)
            break;
        if (request.type != simwire::Request)
            continue;
        if (frozen()) {
            // Counted, so a test knows its caller is waiting for the answer.
            std::lock_guard<std::mutex> lock(m_lock);
            ++m_unanswered[request.op()];
            continue;
        }
        if (request.op() == "logout") {
            wire.send(simwire::makeReply(request, Ok));
            break;
        }
        m_holds.waitIfHeld(request);
        Message answer = simwire::makeReply(request, Ok);
        answer.status = handleControl(connection, request, &answer);
        if (!wire.send(answer))
            break;
    }
    std::lock_guard<std::mutex> lock(m_lock);
    m_sessions.erase(connection.session);
}

// Sent before the answer to the listen request: the client has them while
// its login is still going on.
void CSimDevice::sendAlarmsOnListen(Connection &connection)
{
    std::vector<PendingAlarm> pending;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        pending.swap(m_alarmsOnListen);
    }
    for (const PendingAlarm &a : pending) {
        m_log.addAlarm(a.event, a.state, now(), a.channel);
        connection.wire->send(alarmEvent(a.channel, a.event, a.state, now()));
    }
}

int CSimDevice::handleControl(Connection &connection, const Message &request, Message *reply)
{
    const std::string op = request.op();
    const Json::Value &j = request.json;
    if (op == "keepalive")
        return Ok;
    if (!m_family->serves(op))
        return ErrNotSupported;
    if (op == "alarm-listen") {
        connection.alarmListener = j.get("on", true).asBool();
        if (connection.alarmListener)
            sendAlarmsOnListen(connection);
        return Ok;
    }
    if (op == "config-get" || op == "config-set" || op == "json-get" || op == "json-set")
        return handleConfig(request, reply);
    if (op == "find-files")
        return findFiles(request, reply);
    if (op == "log-query")
        return queryLog(request, reply);
    if (const int failure = takeFailure(op))
        return failure;
    if (op == "keyframe") {
        const int channel = j.get("channel", -1).asInt();
        if (!validChannel(channel))
            return ErrInvalidParam;
        std::lock_guard<std::mutex> lock(m_lock);
        ++m_keyFrameGeneration[channel * 2 + (j.get("stream", 0).asInt() ? 1 : 0)];
        ++m_counters.keyFrames;
        return Ok;
    }
    if (op == "ptz") {
        if (!validChannel(j.get("channel", -1).asInt()))
            return ErrInvalidParam;
        std::lock_guard<std::mutex> lock(m_lock);
        m_lastPtz = j;
        m_lastPtz.removeMember("op");
        ++m_counters.ptz;
        return Ok;
    }
    if (op == "reboot") {
        m_log.add(1, 6, now(), -1, "admin", "");
        scheduleReboot();
        return Ok;
    }
    if (op == "set-time") {
        m_timeOffset = j.get("time", Json::Int64(0)).asInt64() - int64_t(std::time(nullptr));
        m_log.add(1, 9, now(), -1, "admin", "");
        return Ok;
    }
    if (op == "get-time") {
        reply->json["time"] = Json::Int64(now());
        return Ok;
    }
    if (op == "log-clear") {
        m_log.clear();
        return Ok;
    }
    if (op == "channel-names") {
        // The names the overlay record holds, as the operator last saved them.
        std::string overlay;
        m_config.read(CConfigStore::Record, std::to_string(SW_OUTPUT_MODE_CONFIG_INFO), -1, &overlay);
        Json::Value names(Json::arrayValue);
        for (const std::string &name : OverlaySeeds::channelNames(overlay, settings().channels()))
            names.append(name);
        reply->json["names"] = names;
        return Ok;
    }
    if (op == "status-report") {
        statusReport(reply);
        return Ok;
    }
    if (op == "upload") {
        ++m_counters.uploads;
        m_log.add(7, 2, now(), -1, "admin", "Upload file of " + std::to_string(request.payload.size()) + " bytes");
        return request.payload.empty() ? ErrInvalidParam : Ok;
    }
    return ErrNotSupported;
}

int CSimDevice::handleConfig(const Message &request, Message *reply)
{
    const std::string op = request.op();
    const Json::Value &j = request.json;
    if (const int failure = takeFailure(op))
        return failure;
    const int channel = j.get("channel", -1).asInt();
    if (channel != -1 && !validChannel(channel))
        return ErrInvalidParam;
    if (op == "json-get" || op == "json-set") {
        const std::string name = j.get("name", "").asString();
        if (op == "json-get") {
            std::string text;
            if (!m_config.read(CConfigStore::Json, name, channel, &text))
                return ErrNotSupported;
            reply->json["value"] = text;
            return Ok;
        }
        Json::Value parsed;
        const std::string text = j.get("value", "").asString();
        if (!simwire::parseJson(text, &parsed) || !m_config.write(CConfigStore::Json, name, channel, text))
            return ErrInvalidParam;
        if (name == CDecoderOutputs::SplitSetting)
            m_decoderOutputs.noteSplit(text);
        ++m_counters.configSaves;
        saveState();
        return Ok;
    }
    const int route = j.get("route", 0).asInt();
    if (route == AccountDeleteRoute || isAccountChange(request))
        return changeAccounts(request);
    if (route < CConfigStore::Record || route > CConfigStore::DeviceCommand)
        return ErrInvalidParam;
    if (int status = Ok; answerDdns(request, reply, &status))
        return status;
    const int number = j.get("number", 0).asInt();
    const std::string key = std::to_string(number);
    const auto kind = CConfigStore::Route(route);
    const int entryChannel = kind == CConfigStore::Record
        ? CDecoderOutputs::recordChannel(m_settings.deviceType, number, channel)
        : channel;
    if (op == "config-get" && kind == CConfigStore::Record && answerChannelRecord(number, &reply->payload))
        return Ok;
    if (op == "config-get")
        return m_config.read(kind, key, entryChannel, &reply->payload) ? Ok : ErrNotSupported;
    if (!m_config.write(kind, key, entryChannel, request.payload))
        return ErrInvalidParam;
    ++m_counters.configSaves;
    m_log.add(2, 0, now(), channel, "admin", "Param");
    saveState();
    return Ok;
}

void CSimDevice::setNeighbours(std::function<std::vector<NeighbourDevice>()> neighbours)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_neighbours = std::move(neighbours);
}

NeighbourDevice CSimDevice::asNeighbour() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    NeighbourDevice device;
    device.name = m_settings.name.empty() ? m_settings.id : m_settings.name;
    device.address = m_settings.address;
    device.port = m_settings.port;
    device.mac = m_settings.mac;
    device.serial = m_settings.serial;
    device.kind = m_settings.family == "maker" ? 0 : 1;
    device.up = Clock::now() >= m_offlineUntil && m_listener.isListening();
    device.width = m_settings.mainWidth;
    device.height = m_settings.mainHeight;
    return device;
}

bool CSimDevice::answerChannelRecord(int number, std::string *payload)
{
    std::function<std::vector<NeighbourDevice>()> neighbours;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        neighbours = m_neighbours;
    }
    if (!neighbours)
        return false;
    const bool search = number == SW_SDK_CONFIG_NET_COMMON || number == SW_SDK_NetDevList;
    const bool status = number == SW_SDK_NetDecorderChnStatusAll && m_settings.deviceType != CDecoderOutputs::DecoderType
        && m_settings.digitalChannels > 0;
    if (!search && !status)
        return false;
    std::vector<NeighbourDevice> devices = neighbours();
    if (status) {
        std::string digital;
        m_config.read(CConfigStore::Record, std::to_string(SW_DIGIT_CHANNEL_CONFIG_INFO), -1, &digital);
        *payload = ChannelSeeds::channelStatus(digital, devices);
        return true;
    }
    // A device does not find itself.
    const std::string ownAddress = address();
    const int ownPort = port();
    devices.erase(std::remove_if(devices.begin(), devices.end(),
                                 [&](const NeighbourDevice &d) { return d.address == ownAddress && d.port == ownPort; }),
                  devices.end());
    *payload = number == SW_SDK_NetDevList ? ChannelSeeds::extendedSearch(devices) : ChannelSeeds::localSearch(devices);
    return true;
}

bool CSimDevice::isAccountChange(const Message &request)
{
    const Json::Value &j = request.json;
    return request.op() == "config-set" && j.get("route", 0).asInt() == CConfigStore::Record
        && CDeviceAccounts::changesAccounts(j.get("number", 0).asInt());
}

// Account changes and deletes: the device's answer is the model's, a
// refusal included.
int CSimDevice::changeAccounts(const Message &request)
{
    const Json::Value &j = request.json;
    const bool remove = j.get("route", 0).asInt() == AccountDeleteRoute;
    if (remove && request.op() != "config-set")
        return ErrInvalidParam;
    const int status = m_config.changeAccounts(j.get("number", 0).asInt(), remove, request.payload);
    if (status != Ok)
        return status;
    ++m_counters.configSaves;
    m_log.add(2, 0, now(), -1, "admin", "Account");
    saveState();
    return Ok;
}

bool CSimDevice::answerDdns(const Message &request, Message *reply, int *status)
{
    const Json::Value &j = request.json;
    const int number = j.get("number", 0).asInt();
    if (!m_ddns || j.get("route", 0).asInt() != CConfigStore::DeviceCommand)
        return false;
    const bool write = request.op() == "config-set";
    if (write && number == DdnsRegistration::kDeviceCommand) {
        *status = m_ddns->registerDomain(m_settings.serial, request.payload);
        return true;
    }
    if (!write && number == DdnsRegistration::kStatusDeviceCommand) {
        reply->payload = m_ddns->status(m_settings.serial, m_settings.address);
        *status = Ok;
        return true;
    }
    return false;
}

// Connections, one disk, the channels that record (all of them: the
// recordings are there every day) and the firmware version.
void CSimDevice::statusReport(simwire::Message *reply) const
{
    Json::Value disk;
    disk["totalMB"] = DiskTotalMB;
    disk["freeMB"] = DiskFreeMB;
    reply->json["disks"].append(disk);
    Json::Value recording(Json::arrayValue);
    for (int c = 0; c < settings().channels(); ++c)
        recording.append(1);
    reply->json["recording"] = recording;
    reply->json["version"] = FirmwareVersion;
    std::lock_guard<std::mutex> lock(m_lock);
    reply->json["connections"] = int(m_sessions.size());
}

// The first bytes of talk audio, as hex, so tests can see what was sent.
void CSimDevice::noteTalkHead(const std::string &payload)
{
    static const char Hex[] = "0123456789abcdef";
    std::lock_guard<std::mutex> lock(m_lock);
    for (size_t i = 0; i < payload.size() && m_talkHead.size() < TalkHeadBytes * 2; ++i) {
        m_talkHead += Hex[uint8_t(payload[i]) >> 4];
        m_talkHead += Hex[uint8_t(payload[i]) & 15];
    }
}

void CSimDevice::saveState()
{
    if (!m_settings.stateFile.empty())
        m_config.save(m_settings.stateFile);
}

int CSimDevice::findFiles(const Message &request, Message *reply)
{
    if (const int failure = takeFailure("find-files"))
        return failure;
    const Json::Value &j = request.json;
    const int channel = j.get("channel", -1).asInt();
    if (!validChannel(channel))
        return ErrInvalidParam;
    if (j.get("type", -1).asInt() == 7)
        return ErrNotFound; // this device keeps no pictures
    auto loop = loopOf(channel, 0);
    if (!loop)
        return ErrDeviceFailed;
    const auto files = m_index.find(channel, j.get("begin", 0).asInt64(), j.get("end", 0).asInt64(),
                                    j.get("type", -1).asInt(), *loop, now(), extensionOf(channel));
    Json::Value list(Json::arrayValue);
    for (const RecordFile &f : files) {
        Json::Value e;
        e["channel"] = f.channel;
        e["begin"] = Json::Int64(f.begin);
        e["end"] = Json::Int64(f.end);
        e["type"] = f.type;
        e["name"] = f.name;
        e["sizeKb"] = f.sizeKb;
        list.append(e);
    }
    reply->json["files"] = list;
    return files.empty() ? ErrNotFound : Ok;
}

int CSimDevice::queryLog(const Message &request, Message *reply)
{
    if (const int failure = takeFailure("log-query"))
        return failure;
    const Json::Value &j = request.json;
    const auto entries = m_log.query(j.get("type", 0).asInt(), j.get("begin", 0).asInt64(),
                                     j.get("end", Json::Int64(INT64_MAX)).asInt64(),
                                     std::min(j.get("max", 128).asInt(), 1024));
    Json::Value list(Json::arrayValue);
    for (const LogEntry &e : entries) {
        Json::Value v;
        v["type"] = e.type;
        v["subType"] = e.subType;
        v["time"] = Json::Int64(e.time);
        v["channel"] = e.channel;
        v["user"] = e.user;
        v["detail"] = e.detail;
        list.append(v);
    }
    reply->json["entries"] = list;
    return Ok;
}

void CSimDevice::serveLive(CWireConnection &wire, const Message &open)
{
    const int channel = open.json.get("channel", -1).asInt();
    const int stream = open.json.get("stream", 0).asInt() ? 1 : 0;
    int status = takeFailure("live");
    auto loop = status == Ok && validChannel(channel) ? loopOf(channel, stream) : nullptr;
    if (status == Ok && !loop)
        status = validChannel(channel) ? ErrDeviceFailed : ErrInvalidParam;
    Message reply = simwire::makeReply(open, status);
    if (loop) {
        reply.json["width"] = loop->width();
        reply.json["height"] = loop->height();
        reply.json["frameRate"] = loop->frameRate();
    }
    if (!wire.send(reply) || status != Ok)
        return;
    ++m_counters.liveOpened;
    ++m_counters.liveActive;
    const auto interval = std::chrono::microseconds(1000000 / loop->frameRate());
    const int generationKey = channel * 2 + stream;
    int generation = 0;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        generation = m_keyFrameGeneration[generationKey];
    }
    int64_t index = 0;
    if (const std::string head = m_family->streamHead(); !head.empty()) {
        Message headMessage = dataMessage(head);
        headMessage.json["kind"] = "header";
        if (!wire.send(headMessage)) {
            --m_counters.liveActive;
            return;
        }
    }
    auto next = Clock::now();
    int toldKind = 0;
    while (!m_stopping) {
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now()).count();
        Message incoming;
        const auto result = wire.receive(&incoming, int(std::max<int64_t>(0, wait)));
        if (result == CWireConnection::Closed)
            break;
        if (result == CWireConnection::Received) {
            if (incoming.op() == "stop")
                break;
            continue;
        }
        {
            std::lock_guard<std::mutex> lock(m_lock);
            const int current = m_keyFrameGeneration[generationKey];
            // A key-frame request restarts the loop at its key frame.
            if (current != generation && index % loop->frameCount() != 0)
                index += loop->frameCount() - index % loop->frameCount();
            generation = current;
        }
        next += interval;
        if (frozen())
            continue;
        // A fisheye camera tells its lens before every key frame; one whose
        // lens was switched off tells kind 0 once.
        const int kind = m_fisheyeKind;
        if ((kind > 0 || toldKind > 0) && stream == 0 && index % loop->frameCount() == 0) {
            if (!wire.send(dataMessage(CFisheyeCamera(loop->width(), loop->height(), kind).framedInfo())))
                break;
            toldKind = kind;
        }
        if (!wire.send(dataMessage(m_family->liveFrame(*loop, index, now()))))
            break;
        ++index;
    }
    --m_counters.liveActive;
}

std::unique_ptr<CRecordContent> CSimDevice::contentFor(const Message &open, int *status)
{
    const Json::Value &j = open.json;
    const int channel = j.get("channel", -1).asInt();
    if (!validChannel(channel)) {
        *status = ErrInvalidParam;
        return nullptr;
    }
    auto loop = loopOf(channel, 0);
    if (!loop) {
        *status = ErrDeviceFailed;
        return nullptr;
    }
    std::vector<CRecordContent::Span> spans;
    if (j.isMember("name")) {
        RecordFile file;
        if (m_index.findByName(channel, j["name"].asString(), *loop, now(), extensionOf(channel), &file))
            spans.push_back({file.begin, file.end});
    } else {
        const int64_t begin = j.get("begin", 0).asInt64();
        const int64_t end = j.get("end", 0).asInt64();
        for (const RecordFile &f : m_index.find(channel, begin, end, -1, *loop, now(), extensionOf(channel))) {
            const int64_t b = std::max(begin, f.begin);
            if (!spans.empty() && spans.back().end > b)
                spans.back().end = std::max(spans.back().end, std::min(end, f.end));
            else
                spans.push_back({b, std::min(end, f.end)});
        }
    }
    auto content = std::make_unique<CRecordContent>(loop, spans);
    if (content->frameCount() == 0) {
        *status = ErrNotFound;
        return nullptr;
    }
    *status = Ok;
    return content;
}

void CSimDevice::servePlayback(CWireConnection &wire, const Message &open)
{
    int status = takeFailure("playback");
    std::unique_ptr<CRecordContent> content = status == Ok ? contentFor(open, &status) : nullptr;
    Message reply = simwire::makeReply(open, status);
    if (content) {
        reply.json["total"] = Json::Int64(content->totalBytes());
        reply.json["begin"] = Json::Int64(content->frameTime(0));
        reply.json["duration"] = Json::Int64(content->durationSeconds());
    }
    if (!wire.send(reply) || status != Ok)
        return;
    ++m_counters.playbacks;
    const int rate = content->loop().frameRate();
    int64_t index = 0;
    int fast = 0, slow = 0;
    bool paused = false;
    auto next = Clock::now();
    while (!m_stopping && index < content->frameCount()) {
        int wait = -1;
        if (!paused)
            wait = int(std::max<int64_t>(
                0, std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now()).count()));
        Message in;
        const auto result = wire.receive(&in, wait);
        if (result == CWireConnection::Closed)
            break;
        if (result == CWireConnection::Received) {
            const std::string op = in.op();
            const int64_t value = in.json.get("value", 0).asInt64();
            Message answer = simwire::makeReply(in, Ok);
            if (op == "stop")
                break;
            if (op == "pause")
                paused = value != 0;
            else if (op == "fast" || op == "slow") {
                if (value < 0 || value > 3)
                    answer.status = ErrInvalidParam;
                else {
                    fast = op == "fast" ? int(value) : 0;
                    slow = op == "slow" ? int(value) : 0;
                }
            } else if (op == "seek-time")
                index = content->keyFrameAtSeconds(value);
            else if (op == "seek-byte")
                index = content->keyFrameAtByte(value);
            else if (op != "position")
                answer.status = ErrNotSupported;
            const int64_t shown = std::max<int64_t>(0, std::min(index, content->frameCount()) - 1);
            answer.json["time"] = Json::Int64(content->frameTime(shown));
            answer.json["bytes"] = Json::Int64(content->bytesBefore(index));
            wire.send(answer);
            next = Clock::now();
            continue;
        }
        Message data = dataMessage(content->frame(index));
        if (index % content->loop().frameCount() == 0 || index + 1 == content->frameCount())
            data.json["done"] = Json::Int64(content->bytesBefore(index + 1));
        if (!wire.send(data))
            return;
        ++index;
        const auto interval = std::chrono::microseconds((1000000LL << slow) / rate >> fast);
        next += interval;
    }
    Message end;
    end.type = simwire::End;
    end.json["done"] = Json::Int64(content->totalBytes());
    wire.send(end);
    Message ignored;
    wire.receive(&ignored, 2000);
}

void CSimDevice::serveDownload(CWireConnection &wire, const Message &open)
{
    int status = takeFailure("download");
    std::unique_ptr<CRecordContent> content = status == Ok ? contentFor(open, &status) : nullptr;
    Message reply = simwire::makeReply(open, status);
    if (content) {
        reply.json["total"] = Json::Int64(content->totalBytes());
        reply.json["extension"] = extensionOf(open.json.get("channel", 0).asInt());
    }
    if (!wire.send(reply) || status != Ok)
        return;
    ++m_counters.downloads;
    // A paced download sends a tenth of its rate every 100 ms; a frozen
    // device sends nothing while the connection stays open.
    const bool paced = m_settings.downloadKbps > 0;
    const size_t chunkLimit = paced ? std::max<size_t>(1024, size_t(m_settings.downloadKbps) * 1024 / 10)
                                    : DownloadChunk;
    std::string chunk;
    for (int64_t index = 0; index < content->frameCount() && !m_stopping; ++index) {
        while ((paced && chunk.empty()) || frozen()) {
            Message in;
            const auto result = wire.receive(&in, 100);
            if (result == CWireConnection::Closed || (result == CWireConnection::Received && in.op() == "stop"))
                return;
            if (!frozen() || m_stopping)
                break;
        }
        chunk += content->frame(index);
        if (chunk.size() >= chunkLimit || index + 1 == content->frameCount()) {
            Message data = dataMessage(std::move(chunk));
            data.json["done"] = Json::Int64(content->bytesBefore(index + 1));
            if (!wire.send(data))
                return;
            chunk.clear();
        }
    }
    Message end;
    end.type = simwire::End;
    end.json["done"] = Json::Int64(content->totalBytes());
    wire.send(end);
    Message ignored;
    wire.receive(&ignored, 2000);
}

void CSimDevice::serveTalk(CWireConnection &wire, const Message &open)
{
    const int status = takeFailure("talk");
    if (!wire.send(simwire::makeReply(open, status)) || status != Ok)
        return;
    ++m_counters.talksActive;
    for (;;) {
        Message in;
        if (wire.receive(&in, -1) != CWireConnection::Received || in.op() == "stop")
            break;
        if (in.type != simwire::Data)
            continue;
        m_counters.talkBytes += int(in.payload.size());
        noteTalkHead(in.payload);
        // The device plays what it hears back: an echo.
        if (!wire.send(dataMessage(std::move(in.payload))))
            break;
    }
    // Everything the client sent before it ended the talk is counted by now.
    --m_counters.talksActive;
}

} // namespace devsim
