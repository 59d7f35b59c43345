#pragma once

#include <QHostAddress>
#include <QList>
#include <QString>
#include <functional>

namespace tavrin {

// This computer's network as the device-access layer sees it: its IPv4
// interfaces that are up (loopback left out), and whether an address answers
// a ping. Tests give interfaces and a probe of their own.
class CHostNetwork
{
public:
    struct Interface
    {
        QHostAddress address;
        QHostAddress netmask;
        QString hardwareAddress;
    };
    using InterfaceSource = std::function<QList<Interface>()>;
    using Probe = std::function<bool(const QHostAddress &address, int timeoutMs)>;

    static QList<Interface> interfaces();
    // true when the address answers an ICMP echo within the time. Where no
    // ICMP socket can be opened (no raw sockets, pings not allowed to this
    // group) and for IPv6, a TCP connection to tcpPort that is accepted or
    // refused counts as an answer.
    static bool answers(const QHostAddress &address, int timeoutMs, quint16 tcpPort = 80);

    // Empty functions bring back the system's own.
    static void setInterfaceSource(InterfaceSource source);
    static void setProbe(Probe probe);

    static QList<Interface> systemInterfaces();
    static bool ping(const QHostAddress &address, int timeoutMs, quint16 tcpPort = 80);
};

} // namespace tavrin
