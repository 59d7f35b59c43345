#include "CRequestServer.h"

namespace devsim {

CRequestServer::CRequestServer(Handler handler)
    : m_handler(std::move(handler))
{
}

CRequestServer::~CRequestServer()
{
    stop();
}

bool CRequestServer::start(const std::string &address, int port)
{
    if (!m_listener.listen(address, port))
        return false;
    m_thread = std::thread([this] { acceptLoop(); });
    return true;
}

void CRequestServer::stop()
{
    m_stopping = true;
    if (m_thread.joinable())
        m_thread.join();
    std::lock_guard<std::mutex> lock(m_lock);
    for (auto &c : m_clients)
        c->wire->shutdown();
    for (auto &c : m_clients)
        if (c->thread.joinable())
            c->thread.join();
    m_clients.clear();
}

void CRequestServer::acceptLoop()
{
    while (!m_stopping) {
        const int fd = m_listener.accept(100);
        std::lock_guard<std::mutex> lock(m_lock);
        for (auto it = m_clients.begin(); it != m_clients.end();) {
            if ((*it)->done) {
                (*it)->thread.join();
                it = m_clients.erase(it);
            } else {
                ++it;
            }
        }
        if (fd < 0)
            continue;
        auto client = std::make_shared<Client>();
        client->wire = std::make_shared<simwire::CWireConnection>(fd);
        client->thread = std::thread([this, client] { serve(*client); });
        m_clients.push_back(client);
    }
    m_listener.close();
}

void CRequestServer::serve(Client &client)
{
    for (;;) {
        simwire::Message request;
        if (client.wire->receive(&request, -1) != simwire::CWireConnection::Received)
            break;
        simwire::Message reply = simwire::makeReply(request, 0);
        m_handler(request, &reply);
        if (!client.wire->send(reply))
            break;
    }
    client.done = true;
}

} // namespace devsim
