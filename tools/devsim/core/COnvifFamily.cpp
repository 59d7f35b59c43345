#include "COnvifFamily.h"

#include "COnvifDiscoveryResponder.h"
#include "COnvifSimDevice.h"

namespace devsim {

COnvifFamily::COnvifFamily() = default;

COnvifFamily::~COnvifFamily()
{
    stop();
}

bool COnvifFamily::start(const CSimConfig &config, CVideoLoopCache *loops, std::string *error)
{
    std::vector<COnvifSimDevice *> started;
    for (const DeviceSettings &settings : config.devices) {
        if (!isOnvif(settings))
            continue;
        auto device = std::make_unique<COnvifSimDevice>(settings, loops);
        if (!device->start(error))
            return false;
        started.push_back(device.get());
        m_devices.push_back(std::move(device));
    }
    if (m_devices.empty())
        return true;
    // The standard port 3702 when the maker search uses its fixed port, else one chosen by the system.
    m_discovery = std::make_unique<COnvifDiscoveryResponder>(started);
    if (!m_discovery->start(config.searchAddress, config.searchPort == 0 ? 0 : 3702)) {
        *error = "cannot answer WS-Discovery probes on " + config.searchAddress;
        return false;
    }
    return true;
}

void COnvifFamily::stop()
{
    if (m_discovery)
        m_discovery->stop();
    for (auto &device : m_devices)
        device->stop();
    m_discovery.reset();
    m_devices.clear();
}

int COnvifFamily::discoveryPort() const
{
    return m_discovery ? m_discovery->port() : 0;
}

COnvifSimDevice *COnvifFamily::device(const std::string &name) const
{
    for (const auto &device : m_devices)
        if (device->settings().id == name || device->settings().serial == name)
            return device.get();
    return nullptr;
}

Json::Value COnvifFamily::describe() const
{
    Json::Value list(Json::arrayValue);
    for (const auto &device : m_devices) {
        Json::Value d;
        d["id"] = device->settings().id;
        d["family"] = "onvif";
        d["service"] = device->serviceUrl();
        d["rtspPort"] = device->rtspPort();
        d["uuid"] = device->endpointUuid();
        d["counters"] = device->counters();
        list.append(d);
    }
    return list;
}

} // namespace devsim
