#pragma once

#include "CSimConfig.h"
#include "SimMessage.h"

#include <memory>
#include <vector>

namespace devsim {

class CDdnsService;
class COnvifFamily;
class CRequestServer;
class CSearchResponder;
class CSimDevice;
class CVideoLoopCache;

// The whole simulator: its devices, the control interface and the LAN-search
// responder. Tests embed it (start, use, stop); the devsim program wraps it.
class CDevSim
{
public:
    explicit CDevSim(CSimConfig config);
    ~CDevSim();
    CDevSim(const CDevSim &) = delete;
    CDevSim &operator=(const CDevSim &) = delete;

    bool start(std::string *error);
    void stop();

    int controlPort() const;
    int searchPort() const;
    size_t deviceCount() const { return m_devices.size(); }
    CSimDevice *device(size_t index) const { return m_devices[index].get(); }
    // By id, serial or "address:port"; nullptr when none matches.
    CSimDevice *findDevice(const std::string &name) const;
    COnvifFamily &onvif() const { return *m_onvif; }
    // Ports and addresses of everything started, as printed by --print-ports.
    Json::Value describe() const;

    // The control command set: list, drop, offline, set-password,
    // raise-alarm, fail-next, counters, answer-length, cloud-resolve. Fills reply->json and
    // reply->status. ONVIF devices take offline, drop and counters.
    void control(const simwire::Message &request, simwire::Message *reply);

private:
    void controlOnvif(const simwire::Message &request, simwire::Message *reply);
    void answerSearch(const simwire::Message &request, simwire::Message *reply);

    CSimConfig m_config;
    std::unique_ptr<CVideoLoopCache> m_loops;
    std::unique_ptr<CDdnsService> m_ddns; // the DDNS service the devices share; outlives them
    std::vector<std::unique_ptr<CSimDevice>> m_devices;
    std::unique_ptr<CRequestServer> m_control;
    std::unique_ptr<CSearchResponder> m_search;
    std::unique_ptr<COnvifFamily> m_onvif;
};

} // namespace devsim
