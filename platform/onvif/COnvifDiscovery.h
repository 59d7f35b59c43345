#pragma once

#include "OnvifReplies.h"

#include <QHostAddress>
#include <QList>
#include <QString>

namespace onvif {

// WS-Discovery client: sends one Probe for network video transmitters and
// gathers the ProbeMatches that arrive within the wait.
class COnvifDiscovery
{
public:
    // The standard multicast group and port of WS-Discovery.
    static QHostAddress multicastGroup() { return QHostAddress(QStringLiteral("239.255.255.250")); }
    static constexpr quint16 DiscoveryPort = 3702;

    // Probes target:port (the multicast group, or a unicast responder);
    // matches are unique by endpoint.
    static QList<ProbeMatch> probe(const QHostAddress &target, quint16 port, int waitMs, QString *error);
};

} // namespace onvif
