#pragma once

#include "SimMessage.h"

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A device on loopback that speaks the simulator's wire format and answers
// from a script: a request whose op the script names gets the script's
// messages (the first as its reply), any other request an empty reply with
// status 0. LAN search probes on the UDP port are answered the same way.
// It counts the connections that the client closed, which is how a test
// sees a message refused as broken.
class CFakeWireDevice
{
public:
    using Script = std::map<std::string, std::vector<simwire::Message>>;

    explicit CFakeWireDevice(Script script);
    ~CFakeWireDevice();
    CFakeWireDevice(const CFakeWireDevice &) = delete;
    CFakeWireDevice &operator=(const CFakeWireDevice &) = delete;

    bool start();
    int tcpPort() const { return m_tcpPort; }
    int udpPort() const { return m_udpPort; }
    int closedConnections() const { return m_closed; }

private:
    void acceptLoop(int listenFd);
    void serve(int fd);
    void answerDatagrams();
    std::vector<simwire::Message> answersTo(const simwire::Message &request) const;

    Script m_script;
    int m_tcpPort = 0;
    int m_udpPort = 0;
    int m_udpFd = -1;
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_closed{0};
    std::mutex m_lock;
    std::vector<std::thread> m_threads;
};
