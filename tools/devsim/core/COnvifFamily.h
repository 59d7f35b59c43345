#pragma once

#include "CSimConfig.h"

#include <json/json.h>

#include <memory>
#include <string>
#include <vector>

namespace devsim {

class COnvifDiscoveryResponder;
class COnvifSimDevice;
class CVideoLoopCache;

// The simulator's ONVIF devices and their WS-Discovery responder.
class COnvifFamily
{
public:
    COnvifFamily();
    ~COnvifFamily();

    static bool isOnvif(const DeviceSettings &settings) { return settings.family == "onvif"; }

    bool start(const CSimConfig &config, CVideoLoopCache *loops, std::string *error);
    void stop();

    int discoveryPort() const;
    size_t deviceCount() const { return m_devices.size(); }
    // By id or serial; nullptr when none matches.
    COnvifSimDevice *device(const std::string &name) const;
    Json::Value describe() const;

private:
    std::vector<std::unique_ptr<COnvifSimDevice>> m_devices;
    std::unique_ptr<COnvifDiscoveryResponder> m_discovery;
};

} // namespace devsim
