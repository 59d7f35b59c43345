#include "CSimConfig.h"

#include "SimMessage.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace devsim {

namespace {

int deviceTypeOf(const std::string &text)
{
    if (text == "nvr")
        return 1;
    if (text == "ipc" || text == "camera")
        return 2;
    if (text == "decoder")
        return 3;
    return 0;
}

std::vector<int> parseChannelList(const std::string &text)
{
    std::vector<int> list;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, '+'))
        if (!item.empty())
            list.push_back(std::atoi(item.c_str()));
    return list;
}

bool applySetting(DeviceSettings *d, const std::string &key, const std::string &value)
{
    const int number = std::atoi(value.c_str());
    if (key == "id") d->id = value;
    else if (key == "name") d->name = value;
    else if (key == "family") d->family = value;
    else if (key == "type") {
        d->deviceType = deviceTypeOf(value);
        if (d->deviceType == 1) {
            d->digitalChannels = d->analogChannels ? d->analogChannels : 8;
            d->analogChannels = 0;
        }
    } else if (key == "channels") {
        if (d->deviceType == 1)
            d->digitalChannels = number;
        else
            d->analogChannels = number;
    } else if (key == "digital") d->digitalChannels = number;
    else if (key == "address") d->address = value;
    else if (key == "port") d->port = number;
    else if (key == "user") d->user = value;
    else if (key == "password") d->password = value;
    else if (key == "serial") d->serial = value;
    else if (key == "mac") d->mac = value;
    else if (key == "h265") d->h265Channels = parseChannelList(value);
    else if (key == "no-source") d->noSourceChannels = parseChannelList(value);
    else if (key == "search") d->extendedSearch = value == "extended";
    else if (key == "snapshots") d->timedSnapshots = value == "timed";
    else if (key == "fisheye") d->fisheye = number;
    else if (key == "days") d->recordDays = number;
    else if (key == "log-per-day") d->logPerDay = std::clamp(number, 0, 1000);
    else if (key == "alarm-in") d->alarmInputs = number;
    else if (key == "alarm-out") d->alarmOutputs = number;
    else if (key == "state") d->stateFile = value;
    else if (key == "reboot-seconds") d->rebootSeconds = number;
    else if (key == "record-seconds") d->recordSeconds = std::clamp(number, 1, 1800);
    else if (key == "download-kbps") d->downloadKbps = std::max(0, number);
    else if (key == "main-file") d->mainFile = value;
    else if (key == "sub-file") d->subFile = value;
    else if (key == "rtsp-auth") d->rtspDigest = number != 0;
    else if (key == "profiles") d->fullProfiles = value == "full";
    else if (key == "reported-address") d->reportedAddress = value;
    else if (key == "no-hardware-id") d->omitHardwareId = number != 0;
    else if (key == "stream-uri") d->streamUri = value;
    else if (key == "anonymous-time") d->refuseAnonymousTime = value == "refuse";
    else if (key == "zoom") d->zoom = number != 0;
    else if (key == "service-path") d->servicePath = value;
    else if (key == "probe-type") d->declaresDeviceOnly = value == "device";
    else if (key == "ipv6-xaddr") d->ipv6ServiceFirst = number != 0;
    else return false;
    return true;
}

} // namespace

int CSimConfig::defaultPort(const std::string &family)
{
    if (family == "hik")
        return 8000;
    if (family == "dahua")
        return 37777;
    if (family == "onvif")
        return 80;
    return 34567;
}

CSimConfig CSimConfig::demo()
{
    CSimConfig config;
    std::string error;
    config.addDeviceDescription("id=dvr1,name=Demo DVR,type=dvr,channels=4,address=127.0.0.11", &error);
    config.addDeviceDescription("id=nvr1,name=Demo NVR,type=nvr,channels=8,h265=7,snapshots=timed,address=127.0.0.12",
                                &error);
    config.addDeviceDescription("id=ipc1,name=Demo camera,type=ipc,channels=1,alarm-in=1,address=127.0.0.13", &error);
    config.controlPort = 34580;
    config.searchPort = 34569;
    config.complete();
    return config;
}

bool CSimConfig::addDeviceDescription(const std::string &description, std::string *error)
{
    DeviceSettings d;
    std::stringstream in(description);
    std::string item;
    while (std::getline(in, item, ',')) {
        const size_t eq = item.find('=');
        const std::string key = item.substr(0, eq);
        const std::string value = eq == std::string::npos ? "1" : item.substr(eq + 1);
        if (!applySetting(&d, key, value)) {
            *error = "unknown device setting \"" + key + "\"";
            return false;
        }
    }
    if (d.channels() <= 0 || d.channels() > 256) {
        *error = "a device needs 1 to 256 channels";
        return false;
    }
    devices.push_back(d);
    return true;
}

bool CSimConfig::loadJson(const std::string &path, std::string *error)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    Json::Value root;
    if (!in || !simwire::parseJson(text.str(), &root) || !root.isObject()) {
        *error = "cannot read " + path;
        return false;
    }
    controlAddress = root.get("controlAddress", controlAddress).asString();
    controlPort = root.get("controlPort", controlPort).asInt();
    searchAddress = root.get("searchAddress", searchAddress).asString();
    searchPort = root.get("searchPort", searchPort).asInt();
    for (const Json::Value &device : root["devices"]) {
        std::string description;
        for (const std::string &key : device.getMemberNames()) {
            const Json::Value &v = device[key];
            description += (description.empty() ? "" : ",") + key + "=" + (v.isString() ? v.asString() : simwire::toJsonText(v));
        }
        if (!addDeviceDescription(description, error))
            return false;
    }
    return true;
}

void CSimConfig::complete()
{
    for (size_t i = 0; i < devices.size(); ++i) {
        DeviceSettings &d = devices[i];
        char text[64];
        if (d.id.empty())
            d.id = "dev" + std::to_string(i + 1);
        if (d.name.empty())
            d.name = d.id;
        if (d.serial.empty()) {
            std::snprintf(text, sizeof(text), "SIM%04zu%08X", i + 1, unsigned(0x5EED0000u + i * 7919u));
            d.serial = text;
        }
        if (d.mac.empty()) {
            std::snprintf(text, sizeof(text), "00:12:31:5a:%02zx:%02zx", (i >> 8) & 0xff, i & 0xff);
            d.mac = text;
        }
        if (d.port < 0)
            d.port = defaultPort(d.family);
    }
}

} // namespace devsim
