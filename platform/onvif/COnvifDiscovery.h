#pragma once

#include "OnvifReplies.h"

#include <QHostAddress>
#include <QList>
#include <QString>

namespace onvif {

// WS-Discovery client: sends Probes for network video transmitters and for
// ONVIF devices (some cameras declare only one of the two types, and a
// probe matches a device only when it declares every type it names), and
// gathers the ProbeMatches that arrive within the wait.
class COnvifDiscovery
{
public:
    // The standard multicast group and port of WS-Discovery.
    static QHostAddress multicastGroup() { return QHostAddress(QStringLiteral("239.255.255.250")); }
    static constexpr quint16 DiscoveryPort = 3702;

    // A network interface as the probe sees it.
    struct Interface
    {
        QString name;
        bool up = false;
        bool loopback = false;
        bool multicast = false;
        QList<QHostAddress> addresses;
    };

    static QList<Interface> systemInterfaces();
    // Those to probe from, each with its IPv4 addresses only: up, able to
    // multicast, not loopback, with an IPv4 address. A PC with a card of its
    // own for the cameras finds them there, not only on the default route.
    static QList<Interface> probeInterfaces(const QList<Interface> &all);

    // Probes target:port (a unicast responder); matches are unique by endpoint.
    static QList<ProbeMatch> probe(const QHostAddress &target, quint16 port, int waitMs, QString *error);
    // Probes the multicast group from every interface of probeInterfaces().
    static QList<ProbeMatch> probeEveryInterface(int waitMs, QString *error);
};

} // namespace onvif
