#include "COnvifDiscovery.h"

#include "OnvifRequests.h"

#include <QDeadlineTimer>
#include <QNetworkDatagram>
#include <QUdpSocket>
#include <QUuid>

#include <algorithm>

namespace onvif {

QList<ProbeMatch> COnvifDiscovery::probe(const QHostAddress &target, quint16 port, int waitMs, QString *error)
{
    QList<ProbeMatch> found;
    QUdpSocket socket;
    const bool loopback = target.isLoopback();
    if (!socket.bind(loopback ? QHostAddress(QHostAddress::LocalHost) : QHostAddress(QHostAddress::AnyIPv4), 0)) {
        *error = socket.errorString();
        return found;
    }
    const QString messageId = QStringLiteral("urn:uuid:") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (socket.writeDatagram(request::probe(messageId), target, port) < 0) {
        *error = socket.errorString();
        return found;
    }
    const QDeadlineTimer deadline(waitMs);
    while (!deadline.hasExpired()) {
        if (!socket.hasPendingDatagrams() && !socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
            continue;
        while (socket.hasPendingDatagrams()) {
            const QNetworkDatagram datagram = socket.receiveDatagram();
            QList<ProbeMatch> matches;
            QString ignored; // an answer that is not a ProbeMatches is not ours to judge
            if (!datagram.data().contains(messageId.toUtf8()) || !parseProbeMatches(datagram.data(), &matches, &ignored))
                continue;
            for (const ProbeMatch &m : matches) {
                const bool known = std::any_of(found.begin(), found.end(),
                                               [&](const ProbeMatch &f) { return f.endpoint == m.endpoint; });
                if (!known)
                    found.append(m);
            }
        }
    }
    return found;
}

} // namespace onvif
