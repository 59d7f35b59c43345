#include "COnvifDiscovery.h"

#include "OnvifRequests.h"

#include <QDeadlineTimer>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QUdpSocket>
#include <QUuid>

#include <algorithm>
#include <memory>
#include <vector>

namespace onvif {

namespace {

constexpr int ReadSliceMs = 20; // each socket is looked at in turn: module threads have no event loop

using Sockets = std::vector<std::unique_ptr<QUdpSocket>>;

QString newMessageId()
{
    return QStringLiteral("urn:uuid:") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Sends one probe per type from every socket; the message IDs sent.
QList<QByteArray> sendProbes(const Sockets &sockets, const QHostAddress &target, quint16 port, QString *error)
{
    QList<QByteArray> ids;
    for (const char *type : {request::NetworkVideoTransmitterType, request::DeviceType}) {
        for (const auto &socket : sockets) {
            const QString id = newMessageId();
            if (socket->writeDatagram(request::probe(id, type), target, port) < 0)
                *error = socket->errorString();
            else
                ids.append(id.toUtf8());
        }
    }
    return ids;
}

void addMatches(const QByteArray &datagram, const QList<QByteArray> &ids, QList<ProbeMatch> *found)
{
    const bool ours = std::any_of(ids.begin(), ids.end(), [&](const QByteArray &id) { return datagram.contains(id); });
    QList<ProbeMatch> matches;
    QString ignored; // an answer that is not a ProbeMatches is not ours to judge
    if (!ours || !parseProbeMatches(datagram, &matches, &ignored))
        return;
    for (const ProbeMatch &m : matches) {
        const bool known = std::any_of(found->begin(), found->end(),
                                       [&](const ProbeMatch &f) { return f.endpoint == m.endpoint; });
        if (!known)
            found->append(m);
    }
}

QList<ProbeMatch> gather(const Sockets &sockets, const QList<QByteArray> &ids, int waitMs)
{
    QList<ProbeMatch> found;
    const QDeadlineTimer deadline(waitMs);
    while (!deadline.hasExpired()) {
        for (const auto &socket : sockets) {
            if (!socket->hasPendingDatagrams()
                && !socket->waitForReadyRead(int(qBound<qint64>(1, deadline.remainingTime(), qint64(ReadSliceMs)))))
                continue;
            while (socket->hasPendingDatagrams())
                addMatches(socket->receiveDatagram().data(), ids, &found);
        }
    }
    return found;
}

} // namespace

QList<COnvifDiscovery::Interface> COnvifDiscovery::systemInterfaces()
{
    QList<Interface> out;
    for (const QNetworkInterface &i : QNetworkInterface::allInterfaces()) {
        Interface each;
        each.name = i.name();
        each.up = i.flags().testFlag(QNetworkInterface::IsUp) && i.flags().testFlag(QNetworkInterface::IsRunning);
        each.loopback = i.flags().testFlag(QNetworkInterface::IsLoopBack);
        each.multicast = i.flags().testFlag(QNetworkInterface::CanMulticast);
        for (const QNetworkAddressEntry &entry : i.addressEntries())
            each.addresses.append(entry.ip());
        out.append(each);
    }
    return out;
}

QList<COnvifDiscovery::Interface> COnvifDiscovery::probeInterfaces(const QList<Interface> &all)
{
    QList<Interface> chosen;
    for (Interface each : all) {
        if (!each.up || each.loopback || !each.multicast)
            continue;
        each.addresses.removeIf([](const QHostAddress &a) { return a.protocol() != QAbstractSocket::IPv4Protocol; });
        if (!each.addresses.isEmpty())
            chosen.append(each);
    }
    return chosen;
}

QList<ProbeMatch> COnvifDiscovery::probe(const QHostAddress &target, quint16 port, int waitMs, QString *error)
{
    Sockets sockets;
    sockets.push_back(std::make_unique<QUdpSocket>());
    const QHostAddress local = target.isLoopback() ? QHostAddress(QHostAddress::LocalHost)
                                                   : QHostAddress(QHostAddress::AnyIPv4);
    if (!sockets.front()->bind(local, 0)) {
        *error = sockets.front()->errorString();
        return {};
    }
    const QList<QByteArray> ids = sendProbes(sockets, target, port, error);
    return ids.isEmpty() ? QList<ProbeMatch>() : gather(sockets, ids, waitMs);
}

QList<ProbeMatch> COnvifDiscovery::probeEveryInterface(int waitMs, QString *error)
{
    Sockets sockets;
    for (const Interface &each : probeInterfaces(systemInterfaces())) {
        auto socket = std::make_unique<QUdpSocket>();
        if (!socket->bind(each.addresses.first(), 0)) {
            *error = socket->errorString();
            continue;
        }
        socket->setMulticastInterface(QNetworkInterface::interfaceFromName(each.name));
        sockets.push_back(std::move(socket));
    }
    if (sockets.empty()) {
        if (error->isEmpty())
            *error = QStringLiteral("no network interface that is up and can multicast has an IPv4 address");
        return {};
    }
    const QList<QByteArray> ids = sendProbes(sockets, multicastGroup(), DiscoveryPort, error);
    return ids.isEmpty() ? QList<ProbeMatch>() : gather(sockets, ids, waitMs);
}

} // namespace onvif
