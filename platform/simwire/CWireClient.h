#pragma once

#include "CWireConnection.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace simwire {

// The client side of one connection: a reader thread that matches replies to
// waiting requests and hands every other message to a handler, optional
// keep-alive, and a closed handler called once when the peer goes away (not
// when close() ends the connection).
class CWireClient
{
public:
    enum RequestResult { Ok = 0, TimedOut = -1, ConnectionClosed = -2 };
    using MessageHandler = std::function<void(Message &)>;
    using ClosedHandler = std::function<void()>;

    CWireClient() = default;
    ~CWireClient();
    CWireClient(const CWireClient &) = delete;
    CWireClient &operator=(const CWireClient &) = delete;

    bool connect(const std::string &address, int port, int timeoutMs);
    // Starts the reader thread. keepAliveMs > 0 sends a keep-alive after that
    // much silence and gives up after three silent periods.
    void start(MessageHandler onMessage, ClosedHandler onClosed, int keepAliveMs = 0);
    // Sends request and waits for its reply (request.sequence is assigned).
    RequestResult request(Message request, Message *reply, int timeoutMs);
    bool send(const Message &message);
    void close();
    bool isOpen() const { return m_open; }
    bool isReaderThread() const { return std::this_thread::get_id() == m_reader.get_id(); }

private:
    struct Pending
    {
        bool done = false;
        Message reply;
    };

    void readLoop(int keepAliveMs);
    void failPending();

    std::unique_ptr<CWireConnection> m_connection;
    std::thread m_reader;
    MessageHandler m_onMessage;
    ClosedHandler m_onClosed;
    std::mutex m_lock;
    std::condition_variable m_replied;
    std::map<uint32_t, std::shared_ptr<Pending>> m_pending;
    uint32_t m_nextSequence = 1;
    std::atomic<bool> m_open{false};
    std::atomic<bool> m_closing{false};
};

} // namespace simwire
