#include "CHostNetwork.h"

#include <QMutex>
#include <QNetworkInterface>
#include <QTcpSocket>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>

namespace tavrin {

namespace {

QMutex g_hostNetworkMutex;
CHostNetwork::InterfaceSource g_source;
CHostNetwork::Probe g_probe;

uint16_t checksum(const uint8_t *data, size_t length)
{
    uint32_t sum = 0;
    for (size_t i = 0; i + 1 < length; i += 2)
        sum += uint32_t(data[i]) << 8 | data[i + 1];
    if (length % 2)
        sum += uint32_t(data[length - 1]) << 8;
    while (sum >> 16)
        sum = (sum & 0xffff) + (sum >> 16);
    return uint16_t(~sum);
}

// One echo request over an ICMP socket: the unprivileged datagram form when
// the system allows it, else the raw form. -1 when neither can be opened.
int icmpEcho(const QHostAddress &address, int timeoutMs)
{
    bool raw = false;
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (fd < 0) {
        fd = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
        raw = true;
    }
    if (fd < 0)
        return -1;
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_addr.s_addr = htonl(address.toIPv4Address());
    static std::atomic<uint16_t> sequence{1};
    const uint16_t id = uint16_t(::getpid());
    const uint16_t seq = sequence++;
    uint8_t packet[16] = {ICMP_ECHO, 0, 0, 0, uint8_t(id >> 8), uint8_t(id), uint8_t(seq >> 8), uint8_t(seq)};
    const uint16_t sum = checksum(packet, sizeof packet);
    packet[2] = uint8_t(sum >> 8);
    packet[3] = uint8_t(sum);
    int answered = 0;
    if (::sendto(fd, packet, sizeof packet, 0, reinterpret_cast<sockaddr *>(&target), sizeof target) > 0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd p{fd, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&p, 1, int(left.count())) <= 0)
                break;
            uint8_t reply[1500];
            sockaddr_in from{};
            socklen_t fromLength = sizeof from;
            const ssize_t got = ::recvfrom(fd, reply, sizeof reply, 0, reinterpret_cast<sockaddr *>(&from), &fromLength);
            if (got <= 0 || from.sin_addr.s_addr != target.sin_addr.s_addr)
                continue;
            const size_t skip = raw ? size_t(reply[0] & 0x0f) * 4 : 0;
            if (size_t(got) < skip + 8 || reply[skip] != ICMP_ECHOREPLY)
                continue;
            // The datagram form rewrites the id; the sequence tells our echo.
            const uint16_t replySeq = uint16_t(reply[skip + 6] << 8 | reply[skip + 7]);
            if (replySeq == seq) {
                answered = 1;
                break;
            }
        }
    }
    ::close(fd);
    return answered;
}

} // namespace

QList<CHostNetwork::Interface> CHostNetwork::systemInterfaces()
{
    QList<Interface> found;
    for (const QNetworkInterface &nic : QNetworkInterface::allInterfaces()) {
        const auto flags = nic.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) || flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry &entry : nic.addressEntries())
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
                found.append({entry.ip(), entry.netmask(), nic.hardwareAddress()});
    }
    return found;
}

bool CHostNetwork::ping(const QHostAddress &address, int timeoutMs, quint16 tcpPort)
{
    const int echo = address.protocol() == QAbstractSocket::IPv4Protocol ? icmpEcho(address, timeoutMs) : -1;
    if (echo >= 0)
        return echo == 1;
    // Without ICMP sockets: a host that accepts or refuses a connection is there.
    QTcpSocket socket;
    socket.connectToHost(address, tcpPort);
    if (socket.waitForConnected(timeoutMs))
        return true;
    return socket.error() == QAbstractSocket::ConnectionRefusedError;
}

QList<CHostNetwork::Interface> CHostNetwork::interfaces()
{
    InterfaceSource source;
    {
        QMutexLocker lock(&g_hostNetworkMutex);
        source = g_source;
    }
    return source ? source() : systemInterfaces();
}

bool CHostNetwork::answers(const QHostAddress &address, int timeoutMs, quint16 tcpPort)
{
    Probe probe;
    {
        QMutexLocker lock(&g_hostNetworkMutex);
        probe = g_probe;
    }
    return probe ? probe(address, timeoutMs) : ping(address, timeoutMs, tcpPort);
}

void CHostNetwork::setInterfaceSource(InterfaceSource source)
{
    QMutexLocker lock(&g_hostNetworkMutex);
    g_source = std::move(source);
}

void CHostNetwork::setProbe(Probe probe)
{
    QMutexLocker lock(&g_hostNetworkMutex);
    g_probe = std::move(probe);
}

} // namespace tavrin
