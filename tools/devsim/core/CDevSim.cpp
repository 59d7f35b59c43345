#include "CDevSim.h"

#include "CDdnsService.h"
#include "COnvifFamily.h"
#include "COnvifSimDevice.h"
#include "CRequestServer.h"
#include "CSearchResponder.h"
#include "CSimDevice.h"
#include "CVideoLoopCache.h"
#include "ConfigCommandTable.h"

namespace devsim {

namespace {
constexpr int ErrInvalidParam = -10002;
constexpr int ErrNotFound = -10012;

// The first route part that a read of the configuration command "command"
// takes; false for a command read as JSON text or by the client itself.
bool firstReadPart(const Json::Value &j, CConfigStore::Route *route, int *number)
{
    const configtable::ConfigCommand *command = configtable::findConfigCommand(j.get("command", -1).asInt());
    if (!command)
        return false;
    const configtable::RoutePart &part = command->read[0];
    switch (part.kind) {
    case configtable::RouteKind::Record: *route = CConfigStore::Record; break;
    case configtable::RouteKind::NetService: *route = CConfigStore::NetService; break;
    case configtable::RouteKind::DeviceCommand: *route = CConfigStore::DeviceCommand; break;
    default: return false;
    }
    *number = part.number;
    return true;
}

// "answer-length": the next read of the command's first route part answers
// `bytes` bytes. Commands read as JSON text or by the client itself have no
// record to shorten.
int resizeNextRead(CSimDevice *device, const Json::Value &j)
{
    CConfigStore::Route route;
    int number = 0;
    const int bytes = j.get("bytes", -1).asInt();
    if (!firstReadPart(j, &route, &number) || bytes < 0)
        return ErrInvalidParam;
    device->resizeNextConfigRead(route, number, bytes);
    return 0;
}

// "hold-next": the next call of the kind waits until "release"; with a
// "command", only a call of that configuration command's first route part.
int holdNext(CSimDevice *device, const Json::Value &j)
{
    const std::string call = j.get("call", "").asString();
    if (call.empty())
        return ErrInvalidParam;
    CConfigStore::Route route{};
    int number = -1;
    if (j.isMember("command") && !firstReadPart(j, &route, &number))
        return ErrInvalidParam;
    device->holdNext(call, number < 0 ? -1 : int(route), number);
    return 0;
}
} // namespace

CDevSim::CDevSim(CSimConfig config)
    : m_config(std::move(config))
    , m_loops(std::make_unique<CVideoLoopCache>())
    , m_ddns(std::make_unique<CDdnsService>())
    , m_onvif(std::make_unique<COnvifFamily>())
{
    m_config.complete();
}

CDevSim::~CDevSim()
{
    stop();
}

bool CDevSim::start(std::string *error)
{
    for (const DeviceSettings &settings : m_config.devices) {
        if (COnvifFamily::isOnvif(settings))
            continue;
        auto device = std::make_unique<CSimDevice>(settings, m_loops.get(), m_ddns.get());
        if (!device->start(error)) {
            stop();
            return false;
        }
        m_devices.push_back(std::move(device));
    }
    for (const auto &device : m_devices)
        device->setNeighbours([this] {
            std::vector<NeighbourDevice> devices;
            for (const auto &other : m_devices)
                devices.push_back(other->asNeighbour());
            return devices;
        });
    if (!m_onvif->start(m_config, m_loops.get(), error)) {
        stop();
        return false;
    }
    m_control = std::make_unique<CRequestServer>(
        [this](const simwire::Message &request, simwire::Message *reply) { control(request, reply); });
    if (!m_control->start(m_config.controlAddress, m_config.controlPort)) {
        *error = "cannot listen for control on " + m_config.controlAddress + ":" + std::to_string(m_config.controlPort);
        stop();
        return false;
    }
    m_search = std::make_unique<CSearchResponder>(
        [this](const simwire::Message &request, simwire::Message *reply) { answerSearch(request, reply); });
    if (!m_search->start(m_config.searchAddress, m_config.searchPort)) {
        *error = "cannot answer searches on " + m_config.searchAddress + ":" + std::to_string(m_config.searchPort);
        stop();
        return false;
    }
    return true;
}

void CDevSim::stop()
{
    if (m_search)
        m_search->stop();
    if (m_control)
        m_control->stop();
    for (auto &device : m_devices)
        device->stop();
    m_devices.clear();
    m_onvif->stop();
}

int CDevSim::controlPort() const
{
    return m_control ? m_control->port() : 0;
}

int CDevSim::searchPort() const
{
    return m_search ? m_search->port() : 0;
}

CSimDevice *CDevSim::findDevice(const std::string &name) const
{
    for (const auto &device : m_devices) {
        const DeviceSettings s = device->settings();
        if (s.id == name || s.serial == name || s.address + ":" + std::to_string(s.port) == name)
            return device.get();
    }
    return nullptr;
}

Json::Value CDevSim::describe() const
{
    Json::Value out;
    out["control"] = m_config.controlAddress + ":" + std::to_string(controlPort());
    out["search"] = m_config.searchAddress + ":" + std::to_string(searchPort());
    Json::Value list(Json::arrayValue);
    for (const auto &device : m_devices)
        list.append(device->describe());
    out["devices"] = list;
    out["onvif"] = m_onvif->describe();
    return out;
}

void CDevSim::control(const simwire::Message &request, simwire::Message *reply)
{
    const std::string op = request.op();
    const Json::Value &j = request.json;
    if (op == "list") {
        reply->json = describe();
        return;
    }
    if (op == "cloud-resolve") {
        CSimDevice *device = findDevice(j.get("serial", "").asString());
        if (!device || device->settings().serial != j.get("serial", "").asString()) {
            reply->status = ErrNotFound;
            return;
        }
        reply->json["address"] = device->address();
        reply->json["port"] = device->port();
        return;
    }
    CSimDevice *device = findDevice(j.get("device", "").asString());
    if (!device) {
        controlOnvif(request, reply);
        return;
    }
    if (op == "drop")
        device->drop();
    else if (op == "offline")
        device->takeOffline(j.get("seconds", 5).asInt());
    else if (op == "freeze")
        device->freeze(j.get("seconds", 5).asInt());
    else if (op == "set-fisheye")
        device->setFisheyeKind(j.get("kind", 0).asInt());
    else if (op == "set-password")
        device->setPassword(j.get("password", "").asString());
    else if (op == "raise-alarm")
        reply->json["delivered"] = device->raiseAlarm(j.get("channel", 0).asInt(), j.get("event", 1).asInt(),
                                                      j.get("state", 1).asInt());
    else if (op == "alarm-on-listen")
        device->raiseAlarmOnListen(j.get("channel", 0).asInt(), j.get("event", 1).asInt(), j.get("state", 1).asInt());
    else if (op == "alarm-flood")
        device->floodAlarms(j.get("channel", 0).asInt(), j.get("event", 1).asInt(), j.get("count", 1000).asInt(),
                            j.get("rate", 1000).asInt());
    else if (op == "fail-next")
        device->failNext(j.get("call", "").asString(), j.get("code", -10006).asInt());
    else if (op == "counters")
        reply->json = device->counters();
    else if (op == "answer-length")
        reply->status = resizeNextRead(device, j);
    else if (op == "hold-next")
        reply->status = holdNext(device, j);
    else if (op == "release")
        device->releaseCalls();
    else
        reply->status = ErrInvalidParam;
}

// The ONVIF family's devices: taken offline, or their streams broken.
void CDevSim::controlOnvif(const simwire::Message &request, simwire::Message *reply)
{
    const std::string op = request.op();
    COnvifSimDevice *device = m_onvif->device(request.json.get("device", "").asString());
    if (!device)
        reply->status = ErrNotFound;
    else if (op == "offline")
        device->takeOffline(request.json.get("seconds", 5).asInt());
    else if (op == "drop")
        device->dropStreams();
    else if (op == "counters")
        reply->json = device->counters();
    else
        reply->status = ErrInvalidParam;
}

void CDevSim::answerSearch(const simwire::Message &request, simwire::Message *reply)
{
    const std::string op = request.op();
    const Json::Value &j = request.json;
    if (op == "search") {
        Json::Value list(Json::arrayValue);
        for (const auto &device : m_devices) {
            const DeviceSettings s = device->settings();
            if (s.family != j.get("family", "maker").asString())
                continue;
            Json::Value d;
            d["name"] = s.name;
            d["ipv4"] = s.address;
            d["mask"] = "255.0.0.0";
            d["gateway"] = "127.0.0.1";
            d["serial"] = s.serial;
            d["mac"] = s.mac;
            d["tcpPort"] = s.port;
            d["httpPort"] = 80;
            d["deviceType"] = s.deviceType;
            d["channels"] = s.channels();
            list.append(d);
        }
        reply->json["devices"] = list;
        return;
    }
    if (op == "modify-ip") {
        for (const auto &device : m_devices)
            if (device->settings().mac == j.get("mac", "").asString()) {
                const int result = device->changeAddress(j.get("user", "").asString(),
                                                         j.get("password", "").asString(),
                                                         j.get("ipv4", "").asString(), j.get("port", 0).asInt());
                reply->status = result == 1 ? 0 : result;
                return;
            }
        reply->status = ErrNotFound;
        return;
    }
    reply->status = ErrInvalidParam;
}

} // namespace devsim
