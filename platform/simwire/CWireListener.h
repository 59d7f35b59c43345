#pragma once

#include <string>

namespace simwire {

// A listening TCP socket on one IPv4 address; port 0 lets the system choose.
class CWireListener
{
public:
    CWireListener() = default;
    ~CWireListener();
    CWireListener(const CWireListener &) = delete;
    CWireListener &operator=(const CWireListener &) = delete;

    bool listen(const std::string &address, int port);
    // Waits up to timeoutMs for a connection; the new socket, or -1.
    int accept(int timeoutMs);
    void close();
    bool isListening() const { return m_fd >= 0; }
    int port() const { return m_port; }

private:
    int m_fd = -1;
    int m_port = 0;
};

// True for 127.0.0.0/8 addresses given as dotted text.
bool isLoopbackAddress(const std::string &address);

} // namespace simwire
