#include "CloudSimSocket.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace cloudsim::CloudSimSocket {

namespace {

constexpr int SliceMs = 50;

// Waits for input in short slices so a stopping server is noticed quickly.
// 1: readable, 0: timed out, -1: stop or error.
int waitReadable(int fd, int timeoutMs, const std::atomic<bool> &stop)
{
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!stop.load()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        if (left <= 0)
            return 0;
        pollfd p{fd, POLLIN, 0};
        const int r = ::poll(&p, 1, int(std::min<long long>(left, SliceMs)));
        if (r > 0)
            return 1;
        if (r < 0 && errno != EINTR)
            return -1;
    }
    return -1;
}

} // namespace

int listenOn(const std::string &address, uint16_t port, uint16_t &boundPort)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    const int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(port);
    if (::inet_pton(AF_INET, address.c_str(), &at.sin_addr) != 1
        || ::bind(fd, reinterpret_cast<sockaddr *>(&at), sizeof at) != 0 || ::listen(fd, 64) != 0) {
        ::close(fd);
        return -1;
    }
    socklen_t size = sizeof at;
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&at), &size);
    boundPort = ntohs(at.sin_port);
    return fd;
}

bool readExact(int fd, char *out, size_t size, int timeoutMs, const std::atomic<bool> &stop)
{
    size_t got = 0;
    while (got < size) {
        if (waitReadable(fd, timeoutMs, stop) != 1)
            return false;
        const ssize_t n = ::recv(fd, out + got, size - got, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        got += size_t(n);
    }
    return true;
}

std::string readUntilIdle(int fd, int idleMs, size_t max, const std::atomic<bool> &stop)
{
    std::string data;
    char chunk[4096];
    while (data.size() < max && waitReadable(fd, idleMs, stop) == 1) {
        const ssize_t n = ::recv(fd, chunk, std::min(sizeof chunk, max - data.size()), 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        data.append(chunk, size_t(n));
    }
    return data;
}

bool sendAll(int fd, const std::string &data)
{
    size_t sent = 0;
    while (sent < data.size()) {
        const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        sent += size_t(n);
    }
    return true;
}

void stall(int fd, const std::atomic<bool> &stop)
{
    char sink[1024];
    for (;;) {
        const int r = waitReadable(fd, 1000, stop);
        if (r < 0)
            return;
        if (r == 1 && ::recv(fd, sink, sizeof sink, 0) <= 0)
            return; // the client gave up and closed
    }
}

} // namespace cloudsim::CloudSimSocket
