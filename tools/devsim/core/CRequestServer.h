#pragma once

#include "CWireConnection.h"
#include "CWireListener.h"

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

namespace devsim {

// A loopback TCP server that answers each request message with the reply the
// handler builds; one thread per client connection.
class CRequestServer
{
public:
    using Handler = std::function<void(const simwire::Message &request, simwire::Message *reply)>;

    explicit CRequestServer(Handler handler);
    ~CRequestServer();

    bool start(const std::string &address, int port);
    void stop();
    int port() const { return m_listener.port(); }

private:
    struct Client
    {
        std::shared_ptr<simwire::CWireConnection> wire;
        std::thread thread;
        std::atomic<bool> done{false};
    };
    void acceptLoop();
    void serve(Client &client);

    Handler m_handler;
    simwire::CWireListener m_listener;
    std::thread m_thread;
    std::atomic<bool> m_stopping{false};
    std::mutex m_lock;
    std::list<std::shared_ptr<Client>> m_clients;
};

} // namespace devsim
