#include "CSearchResponder.h"

#include "CWireListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace devsim {

CSearchResponder::CSearchResponder(Handler handler)
    : m_handler(std::move(handler))
{
}

CSearchResponder::~CSearchResponder()
{
    stop();
}

bool CSearchResponder::start(const std::string &address, int port)
{
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(uint16_t(port));
    if (!simwire::isLoopbackAddress(address) || ::inet_pton(AF_INET, address.c_str(), &addr.sin_addr) != 1)
        return false;
    m_fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr *>(&addr), sizeof(addr)) != 0) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
        return false;
    }
    socklen_t len = sizeof(addr);
    ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&addr), &len);
    m_port = ntohs(addr.sin_port);
    m_thread = std::thread([this] { loop(); });
    return true;
}

void CSearchResponder::stop()
{
    m_stopping = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

void CSearchResponder::loop()
{
    std::string buffer(65536, '\0');
    while (!m_stopping) {
        pollfd p{m_fd, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0)
            continue;
        sockaddr_in from{};
        socklen_t fromLength = sizeof(from);
        const ssize_t n = ::recvfrom(m_fd, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr *>(&from),
                                     &fromLength);
        if (n <= 0)
            continue;
        char text[INET_ADDRSTRLEN] = {0};
        ::inet_ntop(AF_INET, &from.sin_addr, text, sizeof(text));
        simwire::Message request;
        if (!simwire::isLoopbackAddress(text) || !simwire::decodeDatagram(buffer.data(), size_t(n), &request)) {
            ++m_ignored;
            continue;
        }
        simwire::Message reply = simwire::makeReply(request, 0);
        m_handler(request, &reply);
        const std::string bytes = simwire::encode(reply);
        ::sendto(m_fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr *>(&from), fromLength);
    }
}

} // namespace devsim
