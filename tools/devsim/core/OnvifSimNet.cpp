#include "OnvifSimNet.h"

#include <QCryptographicHash>

#include <arpa/inet.h>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

namespace devsim::onvifnet {

namespace {

constexpr size_t MaxRequestBytes = 1 << 20;

ReadResult readMore(int fd, std::string *pending, int timeoutMs)
{
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) == 0)
        return Idle;
    char buffer[8192];
    const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0)
        return Closed;
    pending->append(buffer, size_t(n));
    return pending->size() < MaxRequestBytes ? Got : Closed;
}

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

std::string trimmed(const std::string &text)
{
    const size_t b = text.find_first_not_of(" \t");
    const size_t e = text.find_last_not_of(" \t\r");
    return b == std::string::npos ? std::string() : text.substr(b, e - b + 1);
}

} // namespace

int listenTcp(const std::string &address, int port, int *boundPort)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(uint16_t(port));
    if (fd < 0 || inet_pton(AF_INET, address.c_str(), &a.sin_addr) != 1
        || bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 || listen(fd, 16) != 0) {
        if (fd >= 0)
            close(fd);
        return -1;
    }
    socklen_t length = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr *>(&a), &length);
    *boundPort = ntohs(a.sin_port);
    return fd;
}

int acceptWithin(int listenFd, int timeoutMs)
{
    pollfd p{listenFd, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) <= 0)
        return -1;
    return accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
}

bool writeAll(int fd, const std::string &data)
{
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

ReadResult readRequest(int fd, std::string *pending, Request *out, int timeoutMs)
{
    size_t end;
    ReadResult r;
    for (;;) {
        while (!pending->empty() && (*pending)[0] == '$') {
            if (pending->size() < 4 && (r = readMore(fd, pending, timeoutMs)) != Got)
                return r;
            const size_t length = 4 + ((size_t(uint8_t((*pending)[2])) << 8) | uint8_t((*pending)[3]));
            while (pending->size() < length)
                if ((r = readMore(fd, pending, timeoutMs)) != Got)
                    return r;
            pending->erase(0, length);
        }
        if ((end = pending->find("\r\n\r\n")) != std::string::npos)
            break;
        if ((r = readMore(fd, pending, timeoutMs)) != Got)
            return r;
    }
    const std::string head = pending->substr(0, end);
    pending->erase(0, end + 4);
    size_t lineEnd = head.find("\r\n");
    const std::string first = head.substr(0, lineEnd);
    const size_t s1 = first.find(' '), s2 = first.find(' ', s1 + 1);
    if (s1 == std::string::npos)
        return Closed;
    out->method = first.substr(0, s1);
    out->target = first.substr(s1 + 1, s2 == std::string::npos ? std::string::npos : s2 - s1 - 1);
    out->headers.clear();
    while (lineEnd != std::string::npos) {
        const size_t next = head.find("\r\n", lineEnd + 2);
        const std::string line = head.substr(lineEnd + 2, next == std::string::npos ? std::string::npos : next - lineEnd - 2);
        const size_t colon = line.find(':');
        if (colon != std::string::npos)
            out->headers[lower(trimmed(line.substr(0, colon)))] = trimmed(line.substr(colon + 1));
        lineEnd = next;
    }
    const size_t length = out->headers.count("content-length") ? std::strtoul(out->headers["content-length"].c_str(), nullptr, 10) : 0;
    if (length > MaxRequestBytes)
        return Closed;
    while (pending->size() < length)
        if (readMore(fd, pending, timeoutMs) != Got)
            return Closed;
    out->body = pending->substr(0, length);
    pending->erase(0, length);
    return Got;
}

std::string md5Hex(const std::string &text)
{
    return QCryptographicHash::hash(QByteArray::fromStdString(text), QCryptographicHash::Md5).toHex().toStdString();
}

std::string digestField(const std::string &header, const std::string &name)
{
    size_t at = header.find(name + "=");
    while (at != std::string::npos && at > 0 && std::isalnum(static_cast<unsigned char>(header[at - 1])))
        at = header.find(name + "=", at + 1);
    if (at == std::string::npos)
        return {};
    size_t begin = at + name.size() + 1;
    if (header[begin] == '"')
        return header.substr(begin + 1, header.find('"', begin + 1) - begin - 1);
    return header.substr(begin, header.find_first_of(", ", begin) - begin);
}

bool digestValid(const std::string &authorization, const std::string &method, const std::string &realm,
                 const std::string &nonce, const std::string &user, const std::string &password)
{
    if (authorization.rfind("Digest ", 0) != 0 || digestField(authorization, "username") != user
        || digestField(authorization, "nonce") != nonce)
        return false;
    const std::string ha1 = md5Hex(user + ":" + realm + ":" + password);
    const std::string ha2 = md5Hex(method + ":" + digestField(authorization, "uri"));
    const std::string qop = digestField(authorization, "qop");
    const std::string expected =
        qop.empty() ? md5Hex(ha1 + ":" + nonce + ":" + ha2)
                    : md5Hex(ha1 + ":" + nonce + ":" + digestField(authorization, "nc") + ":"
                             + digestField(authorization, "cnonce") + ":" + qop + ":" + ha2);
    return digestField(authorization, "response") == expected;
}

} // namespace devsim::onvifnet
