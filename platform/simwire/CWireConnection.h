#pragma once

#include "SimMessage.h"

#include <mutex>
#include <string>

namespace simwire {

// One TCP connection carrying framed messages. Sending is safe from any
// thread; receiving belongs to one reader thread. shutdown() wakes a reader
// blocked in receive() from another thread.
class CWireConnection
{
public:
    enum Result { Received, TimedOut, Closed };

    explicit CWireConnection(int fd);
    ~CWireConnection();
    CWireConnection(const CWireConnection &) = delete;
    CWireConnection &operator=(const CWireConnection &) = delete;

    // Connects to address:port (IPv4 text); nullptr on failure.
    static CWireConnection *connectTo(const std::string &address, int port, int timeoutMs);

    bool send(const Message &message);
    // Waits up to timeoutMs (-1 = no limit) for the next whole message.
    Result receive(Message *message, int timeoutMs);
    void shutdown();
    bool isOpen() const;
    std::string peerAddress() const;

private:
    bool fillBuffer(size_t wanted, int timeoutMs, Result *result);

    int m_fd;
    std::mutex m_sendLock;
    std::string m_buffer;
    bool m_closed = false;
};

} // namespace simwire
