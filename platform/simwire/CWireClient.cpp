#include "CWireClient.h"

#include <chrono>

namespace simwire {

CWireClient::~CWireClient()
{
    close();
}

bool CWireClient::connect(const std::string &address, int port, int timeoutMs)
{
    m_connection.reset(CWireConnection::connectTo(address, port, timeoutMs));
    m_open = m_connection != nullptr;
    return m_open;
}

void CWireClient::start(MessageHandler onMessage, ClosedHandler onClosed, int keepAliveMs)
{
    m_onMessage = std::move(onMessage);
    m_onClosed = std::move(onClosed);
    m_reader = std::thread([this, keepAliveMs] { readLoop(keepAliveMs); });
}

CWireClient::RequestResult CWireClient::request(Message request, Message *reply, int timeoutMs)
{
    auto pending = std::make_shared<Pending>();
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (!m_open)
            return ConnectionClosed;
        request.sequence = m_nextSequence++;
        m_pending[request.sequence] = pending;
    }
    if (!m_connection->send(request)) {
        std::lock_guard<std::mutex> lock(m_lock);
        m_pending.erase(request.sequence);
        return ConnectionClosed;
    }
    std::unique_lock<std::mutex> lock(m_lock);
    const bool answered = m_replied.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                             [&] { return pending->done || !m_open; });
    m_pending.erase(request.sequence);
    if (pending->done) {
        *reply = std::move(pending->reply);
        return Ok;
    }
    return answered ? ConnectionClosed : TimedOut;
}

bool CWireClient::send(const Message &message)
{
    return m_open && m_connection->send(message);
}

void CWireClient::readLoop(int keepAliveMs)
{
    int silentPeriods = 0;
    for (;;) {
        Message message;
        const auto result = m_connection->receive(&message, keepAliveMs > 0 ? keepAliveMs : -1);
        if (result == CWireConnection::Closed)
            break;
        if (result == CWireConnection::TimedOut) {
            if (++silentPeriods >= 3)
                break;
            Message ping = makeRequest("keepalive");
            m_connection->send(ping);
            continue;
        }
        silentPeriods = 0;
        if (message.type == Reply) {
            std::lock_guard<std::mutex> lock(m_lock);
            auto it = m_pending.find(message.sequence);
            if (it != m_pending.end()) {
                it->second->reply = std::move(message);
                it->second->done = true;
                m_replied.notify_all();
            }
            continue;
        }
        if (m_onMessage)
            m_onMessage(message);
    }
    failPending();
    if (!m_closing && m_onClosed)
        m_onClosed();
}

void CWireClient::failPending()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_open = false;
    m_replied.notify_all();
}

void CWireClient::close()
{
    m_closing = true;
    if (m_connection)
        m_connection->shutdown();
    if (m_reader.joinable()) {
        if (isReaderThread())
            m_reader.detach();
        else
            m_reader.join();
    }
    failPending();
}

} // namespace simwire
