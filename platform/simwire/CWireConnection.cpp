#include "CWireConnection.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace simwire {

namespace {

bool waitConnected(int fd, int timeoutMs)
{
    pollfd p{fd, POLLOUT, 0};
    if (::poll(&p, 1, timeoutMs) <= 0)
        return false;
    int error = 0;
    socklen_t len = sizeof(error);
    return ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len) == 0 && error == 0;
}

} // namespace

CWireConnection::CWireConnection(int fd)
    : m_fd(fd)
{
    int one = 1;
    ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
}

CWireConnection::~CWireConnection()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

CWireConnection *CWireConnection::connectTo(const std::string &address, int port, int timeoutMs)
{
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(uint16_t(port));
    if (port <= 0 || port > 65535 || ::inet_pton(AF_INET, address.c_str(), &addr.sin_addr) != 1)
        return nullptr;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return nullptr;
    int rc = ::connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof(addr));
    if (rc != 0 && (errno != EINPROGRESS || !waitConnected(fd, timeoutMs))) {
        ::close(fd);
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return new CWireConnection(fd);
}

bool CWireConnection::send(const Message &message)
{
    const std::string bytes = encode(message);
    std::lock_guard<std::mutex> lock(m_sendLock);
    size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(m_fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        sent += size_t(n);
    }
    return true;
}

bool CWireConnection::fillBuffer(size_t wanted, int timeoutMs, Result *result)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    char chunk[65536];
    while (m_buffer.size() < wanted) {
        int wait = -1;
        if (timeoutMs >= 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            wait = left.count() > 0 ? int(left.count()) : 0;
        }
        pollfd p{m_fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, wait);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready == 0) {
            *result = TimedOut;
            return false;
        }
        const ssize_t n = ::recv(m_fd, chunk, sizeof(chunk), 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            m_closed = true;
            *result = Closed;
            return false;
        }
        m_buffer.append(chunk, size_t(n));
    }
    return true;
}

CWireConnection::Result CWireConnection::receive(Message *message, int timeoutMs)
{
    if (m_closed)
        return Closed;
    Result result = Received;
    if (!fillBuffer(HeadSize, timeoutMs, &result))
        return result;
    uint32_t jsonLength = 0;
    uint32_t payloadLength = 0;
    if (!decodeHead(reinterpret_cast<const uint8_t *>(m_buffer.data()), message, &jsonLength, &payloadLength)) {
        // A peer that breaks the framing cannot be resynchronised.
        m_closed = true;
        shutdown();
        return Closed;
    }
    const size_t total = HeadSize + jsonLength + payloadLength;
    // A message that started arriving is read to its end.
    if (!fillBuffer(total, timeoutMs < 0 ? -1 : std::max(timeoutMs, 10000), &result))
        return result == TimedOut ? Closed : result;
    message->json = Json::Value(Json::objectValue);
    if (jsonLength > 0 && !parseMessageJson(m_buffer.substr(HeadSize, jsonLength), &message->json)) {
        m_closed = true;
        shutdown();
        return Closed;
    }
    message->payload.assign(m_buffer, HeadSize + jsonLength, payloadLength);
    m_buffer.erase(0, total);
    return Received;
}

void CWireConnection::shutdown()
{
    ::shutdown(m_fd, SHUT_RDWR);
}

bool CWireConnection::isOpen() const
{
    return !m_closed;
}

std::string CWireConnection::peerAddress() const
{
    sockaddr_in addr{};
    socklen_t len = sizeof(addr);
    char text[INET_ADDRSTRLEN] = {0};
    if (::getpeername(m_fd, reinterpret_cast<sockaddr *>(&addr), &len) == 0)
        ::inet_ntop(AF_INET, &addr.sin_addr, text, sizeof(text));
    return text;
}

} // namespace simwire
