#pragma once

// A loopback port whose connections never complete: a listener with no room
// in its queue (backlog 0, filled by one connection of its own), so the
// kernel drops further connection attempts, as with a server that is gone
// from the network.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

class StalledListener
{
public:
    StalledListener()
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_listener = socket(AF_INET, SOCK_STREAM, 0);
        socklen_t length = sizeof address;
        if (m_listener < 0 || bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
            listen(m_listener, 0) != 0 || getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
        m_filler = socket(AF_INET, SOCK_STREAM, 0);
        fcntl(m_filler, F_SETFL, O_NONBLOCK);
        connect(m_filler, reinterpret_cast<sockaddr *>(&address), sizeof address);
        usleep(50000); // the filler's handshake takes the one place in the queue
    }
    ~StalledListener()
    {
        if (m_filler >= 0)
            close(m_filler);
        if (m_listener >= 0)
            close(m_listener);
    }
    int port() const { return m_port; }

private:
    int m_listener = -1;
    int m_filler = -1;
    int m_port = 0;
};
