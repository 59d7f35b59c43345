#include "CLanSearch.h"

#include "DatagramExchange.h"
#include "FixedText.h"
#include "JsonFields.h"

#include <cstring>
#include <set>

namespace hexalon {

namespace {

std::string fieldText(const char *field, size_t size)
{
    return std::string(field, strnlen(field, size));
}

} // namespace

CLanSearch::CLanSearch(std::string targets)
    : m_targets(std::move(targets))
{
}

std::vector<simwire::Message> CLanSearch::exchange(const simwire::Message &request, int timeoutMs, bool firstOnly)
{
    return simwire::exchangeDatagrams(m_targets, request, timeoutMs, firstOnly);
}

std::vector<HexalonLanDevice> CLanSearch::search(int timeoutMs, bool ipv6)
{
    std::vector<HexalonLanDevice> devices;
    std::set<std::string> seen;
    for (const simwire::Message &answer : exchange(simwire::makeRequest("search"), timeoutMs, false)) {
        for (const Json::Value *entry : simwire::objectEntries(answer.json, "devices")) {
            const Json::Value &d = *entry;
            const std::string mac = simwire::textField(d, "mac");
            if (!seen.insert(mac).second)
                continue;
            HexalonLanDevice device{};
            copyText(device.name, sizeof(device.name), simwire::textField(d, "name"));
            copyText(device.serial, sizeof(device.serial), simwire::textField(d, "serial"));
            copyText(device.mac, sizeof(device.mac), mac);
            const std::string address = simwire::textField(d, "ipv4");
            if (ipv6) {
                // The simulated LAN is IPv4 only; its devices show their mapped addresses.
                copyText(device.ipv6Address, sizeof(device.ipv6Address), "::ffff:" + address);
                copyText(device.ipv6Mask, sizeof(device.ipv6Mask), "ffff:ffff:ffff:ffff:ffff:ffff:ff00:0");
                copyText(device.ipv6Gateway, sizeof(device.ipv6Gateway), "::ffff:127.0.0.1");
            } else {
                copyText(device.ipv4, sizeof(device.ipv4), address);
                copyText(device.mask, sizeof(device.mask), simwire::textField(d, "mask"));
                copyText(device.gateway, sizeof(device.gateway), simwire::textField(d, "gateway"));
            }
            device.tcpPort = simwire::intField(d, "tcpPort");
            device.httpPort = simwire::intField(d, "httpPort");
            device.deviceType = simwire::intField(d, "deviceType");
            device.channels = simwire::intField(d, "channels");
            devices.push_back(device);
        }
    }
    return devices;
}

int CLanSearch::modifyAddress(const HexalonModifyIp &request, int timeoutMs)
{
    simwire::Message message = simwire::makeRequest("modify-ip");
    message.json["mac"] = fieldText(request.device.mac, sizeof(request.device.mac));
    message.json["ipv4"] = fieldText(request.device.ipv4, sizeof(request.device.ipv4));
    message.json["mask"] = fieldText(request.device.mask, sizeof(request.device.mask));
    message.json["gateway"] = fieldText(request.device.gateway, sizeof(request.device.gateway));
    message.json["port"] = request.device.tcpPort;
    message.json["user"] = fieldText(request.user, sizeof(request.user));
    message.json["password"] = fieldText(request.password, sizeof(request.password));
    const auto answers = exchange(message, timeoutMs, true);
    if (answers.empty())
        return HX_ERR_TIMEOUT;
    return answers.front().status;
}

} // namespace hexalon
