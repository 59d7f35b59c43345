#pragma once

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace devsim {

class COnvifSimDevice;

// WS-Discovery target service for the ONVIF devices: answers Probe messages
// for network video transmitters with one ProbeMatches per device. It binds a
// loopback address and answers loopback senders only.
class COnvifDiscoveryResponder
{
public:
    explicit COnvifDiscoveryResponder(std::vector<COnvifSimDevice *> devices);
    ~COnvifDiscoveryResponder();

    bool start(const std::string &address, int port);
    void stop();
    int port() const { return m_port; }
    int probesAnswered() const { return m_answered; }

private:
    void loop();
    std::string probeMatches(const COnvifSimDevice &device, const std::string &relatesTo) const;

    std::vector<COnvifSimDevice *> m_devices;
    int m_fd = -1;
    int m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_answered{0};
};

} // namespace devsim
