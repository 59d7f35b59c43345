#include "CCloudTransport.h"

#include "CloudWire.h"

#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <fcntl.h>
#include <sys/time.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace nimbalink {

namespace {

// Closes the socket on every path out of an exchange.
class SocketGuard
{
public:
    explicit SocketGuard(int fd) : m_fd(fd) {}
    ~SocketGuard()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    SocketGuard(const SocketGuard &) = delete;
    SocketGuard &operator=(const SocketGuard &) = delete;

private:
    int m_fd;
};

// poll() that resumes after a signal with the time that is left.
int pollFor(int fd, short events, int timeoutMs)
{
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        pollfd p{fd, events, 0};
        const int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count());
        const int r = ::poll(&p, 1, left > 0 ? left : 0);
        if (r >= 0 || errno != EINTR)
            return r;
    }
}

constexpr size_t MinimumRoom = 1024;

bool systemResolve(const std::string &host, uint32_t &address)
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found)
        return false;
    address = reinterpret_cast<const sockaddr_in *>(found->ai_addr)->sin_addr.s_addr;
    ::freeaddrinfo(found);
    return true;
}

std::atomic<CCloudTransport::Resolver> g_resolver{nullptr};

// One lookup's answer, shared with the thread that does it.
struct Lookup
{
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    bool found = false;
    uint32_t address = 0;
};

} // namespace

// Looks the server up and connects within the connect bound; the socket is
// left non-blocking, and flags gets its flags from before.
int CCloudTransport::connectTo(int fd, const CloudServer &server, const CloudTiming &timing, int &flags)
{
    uint32_t address = 0;
    if (!resolve(server.host, address, timing.connectMs))
        return ResultNoSuchHost;
    flags = ::fcntl(fd, F_GETFL, 0);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0)
        return ResultNoConnection;
    if (!connectWithin(fd, address, server.port, timing.connectMs))
        return ResultNoConnection;
    return 0;
}

int CCloudTransport::exchange(const CloudServer &server, const CloudTiming &timing,
                              const unsigned char *request, size_t length, unsigned char *reply,
                              int quietLimit)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return ResultNoSocket;
    SocketGuard guard(fd);

    int flags = 0;
    if (const int result = connectTo(fd, server, timing, flags); result != 0)
        return result;
    if (!sendAll(fd, request, length))
        return ResultSendFailed;
    return receiveReply(fd, timing, reply, quietLimit);
}

// The connection is made within the connect bound and then used blocking,
// with the same bound on the send: a server that takes nothing cannot hold
// the caller.
int CCloudTransport::sendOnly(const CloudServer &server, const CloudTiming &timing, const unsigned char *data,
                              size_t length)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return ResultNoSocket;
    SocketGuard guard(fd);

    int flags = 0;
    if (const int result = connectTo(fd, server, timing, flags); result != 0)
        return result;
    timeval bound{};
    bound.tv_sec = timing.connectMs / 1000;
    bound.tv_usec = (timing.connectMs % 1000) * 1000;
    if (::fcntl(fd, F_SETFL, flags) < 0 || ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &bound, sizeof bound) != 0)
        return ResultSendFailed;
    ssize_t sent;
    do
        sent = ::send(fd, data, length, MSG_NOSIGNAL);
    while (sent < 0 && errno == EINTR);
    return sent >= 0 && size_t(sent) == length ? 0 : ResultSendFailed;
}

void CCloudTransport::setResolver(Resolver resolver)
{
    g_resolver = resolver;
}

// A dotted IPv4 address is used as it is; anything else is looked up each
// time. The system's lookup has no time bound of its own, so it runs on a
// thread of its own: a lookup that outlasts the bound is left to end there
// and counts as failed.
bool CCloudTransport::resolve(const std::string &host, uint32_t &address, int timeoutMs)
{
    in_addr parsed{};
    if (::inet_pton(AF_INET, host.c_str(), &parsed) == 1) {
        address = parsed.s_addr;
        return true;
    }
    if (host.empty())
        return false;
    Resolver resolver = g_resolver.load();
    if (!resolver)
        resolver = systemResolve;
    auto lookup = std::make_shared<Lookup>();
    try {
        std::thread([lookup, host, resolver] {
            uint32_t found = 0;
            const bool ok = resolver(host, found);
            std::lock_guard lock(lookup->mutex);
            lookup->finished = true;
            lookup->found = ok;
            lookup->address = found;
            lookup->done.notify_all();
        }).detach();
    } catch (const std::system_error &) {
        return false; // no thread to be had
    }
    std::unique_lock lock(lookup->mutex);
    if (!lookup->done.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return lookup->finished; }))
        return false;
    if (!lookup->found)
        return false;
    address = lookup->address;
    return true;
}

bool CCloudTransport::connectWithin(int fd, uint32_t address, int32_t port, int timeoutMs)
{
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(uint16_t(port & 0xFFFF));
    to.sin_addr.s_addr = address;
    // An immediate refusal must count as a failure too: the pending error it
    // leaves is already consumed, so the check after the wait would miss it.
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&to), sizeof to) != 0 && errno != EINPROGRESS)
        return false;
    if (pollFor(fd, POLLOUT, timeoutMs) <= 0)
        return false;
    int error = -1;
    socklen_t size = sizeof error;
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0)
        return false;
    return error == 0;
}

// The socket stays non-blocking: a send that would block counts as a failure.
bool CCloudTransport::sendAll(int fd, const unsigned char *data, size_t length)
{
    size_t sent = 0;
    while (sent < length) {
        const ssize_t n = ::send(fd, data + sent, length - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        sent += size_t(n);
    }
    return true;
}

// A reply ends when the server closes, when quietLimit quiet waits have passed
// in all after data began, when less than MinimumRoom bytes of room remain, or
// when the receive limit is reached (a server dripping bytes cannot hold the
// caller). Nothing at all within quietWaits quiet waits gives -12.
int CCloudTransport::receiveReply(int fd, const CloudTiming &timing, unsigned char *reply, int quietLimit)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timing.receiveLimitMs);
    size_t received = 0;
    int quiet = 0;
    for (;;) {
        const int ready = pollFor(fd, POLLIN, timing.waitMs);
        if (ready > 0) {
            const ssize_t n = ::recv(fd, reply + received, ReplyBufferSize - 1 - received, 0);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return 0;
            received += size_t(n);
        } else if (ready == 0) {
            ++quiet;
            if (received > 0 && quiet >= quietLimit)
                return 0;
            if (quiet >= timing.quietWaits)
                return ResultNoReply;
        } else {
            return received > 0 ? 0 : ResultNoReply;
        }
        if (ReplyBufferSize - received < MinimumRoom)
            return 0;
        if (Clock::now() >= deadline)
            return received > 0 ? 0 : ResultNoReply;
    }
}

} // namespace nimbalink
