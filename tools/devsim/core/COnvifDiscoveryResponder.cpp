#include "COnvifDiscoveryResponder.h"

#include "COnvifSimDevice.h"
#include "COnvifSoapReader.h"

#include <QStringList>
#include <QUrl>
#include <QUuid>

#include <algorithm>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace devsim {

namespace {

std::string declaredTypes(const DeviceSettings &s)
{
    return s.declaresDeviceOnly ? "tds:Device" : "dn:NetworkVideoTransmitter tds:Device";
}

// A probe matches a device that declares every type it names (by local name).
bool matchesTypes(const DeviceSettings &s, const QString &probeTypes)
{
    const QStringList declared = QString::fromStdString(declaredTypes(s)).split(QLatin1Char(' '));
    for (const QString &type : probeTypes.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString local = type.mid(type.indexOf(QLatin1Char(':')) + 1);
        const bool known = std::any_of(declared.begin(), declared.end(),
                                       [&](const QString &d) { return d.endsWith(QLatin1Char(':') + local); });
        if (!known)
            return false;
    }
    return true;
}

constexpr size_t MaxDatagram = 65535;

bool isLoopback(const sockaddr_in &from)
{
    return (ntohl(from.sin_addr.s_addr) >> 24) == 127;
}

} // namespace

COnvifDiscoveryResponder::COnvifDiscoveryResponder(std::vector<COnvifSimDevice *> devices)
    : m_devices(std::move(devices))
{
}

COnvifDiscoveryResponder::~COnvifDiscoveryResponder()
{
    stop();
}

bool COnvifDiscoveryResponder::start(const std::string &address, int port)
{
    m_fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(uint16_t(port));
    if (m_fd < 0 || inet_pton(AF_INET, address.c_str(), &a.sin_addr) != 1 || !isLoopback(a)
        || bind(m_fd, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0) {
        stop();
        return false;
    }
    socklen_t length = sizeof a;
    getsockname(m_fd, reinterpret_cast<sockaddr *>(&a), &length);
    m_port = ntohs(a.sin_port);
    m_stopping = false;
    m_thread = std::thread([this] { loop(); });
    return true;
}

void COnvifDiscoveryResponder::stop()
{
    m_stopping = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_fd >= 0)
        close(m_fd);
    m_fd = -1;
}

void COnvifDiscoveryResponder::loop()
{
    std::string datagram(MaxDatagram, '\0');
    while (!m_stopping) {
        pollfd p{m_fd, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0)
            continue;
        sockaddr_in from{};
        socklen_t length = sizeof from;
        const ssize_t n = recvfrom(m_fd, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr *>(&from), &length);
        if (n <= 0 || !isLoopback(from))
            continue;
        onvif::COnvifSoapReader reader;
        QString error;
        const QByteArray text = QByteArray::fromStdString(datagram.substr(0, size_t(n)));
        if (!reader.parse(text, &error) || !reader.find(QStringLiteral("Probe")))
            continue;
        const QString types = reader.textOr(QStringLiteral("Probe/Types"));
        // MessageID sits in the header, outside the body the reader walks.
        const qsizetype idAt = text.indexOf("MessageID>");
        const QByteArray messageId = idAt < 0 ? QByteArray()
                                              : text.mid(idAt + 10, text.indexOf('<', idAt + 10) - idAt - 10).trimmed();
        for (const COnvifSimDevice *device : m_devices) {
            if (!matchesTypes(device->settings(), types))
                continue;
            const std::string reply = probeMatches(*device, messageId.toStdString());
            sendto(m_fd, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr *>(&from), length);
        }
        ++m_answered;
    }
}

std::string COnvifDiscoveryResponder::probeMatches(const COnvifSimDevice &device, const std::string &relatesTo) const
{
    const DeviceSettings &s = device.settings();
    const std::string name = QString::fromUtf8(QUrl::toPercentEncoding(QString::fromStdString(s.name))).toStdString();
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<s:Envelope xmlns:s=\"http://www.w3.org/2003/05/soap-envelope\" "
           "xmlns:a=\"http://schemas.xmlsoap.org/ws/2004/08/addressing\" "
           "xmlns:d=\"http://schemas.xmlsoap.org/ws/2005/04/discovery\" "
           "xmlns:dn=\"http://www.onvif.org/ver10/network/wsdl\" xmlns:tds=\"http://www.onvif.org/ver10/device/wsdl\"><s:Header>"
           "<a:Action>http://schemas.xmlsoap.org/ws/2005/04/discovery/ProbeMatches</a:Action><a:MessageID>"
           + QUuid::createUuid().toString(QUuid::WithoutBraces).prepend(QStringLiteral("urn:uuid:")).toStdString()
           + "</a:MessageID><a:RelatesTo>" + QString::fromStdString(relatesTo).toHtmlEscaped().toStdString()
           + "</a:RelatesTo><a:To>http://schemas.xmlsoap.org/ws/2004/08/addressing/role/anonymous</a:To></s:Header>"
           "<s:Body><d:ProbeMatches><d:ProbeMatch><a:EndpointReference><a:Address>urn:uuid:" + device.endpointUuid()
           + "</a:Address></a:EndpointReference><d:Types>" + declaredTypes(s) + "</d:Types><d:Scopes>"
           "onvif://www.onvif.org/type/video_encoder onvif://www.onvif.org/type/ptz onvif://www.onvif.org/name/" + name
           + " onvif://www.onvif.org/hardware/" + (s.deviceType == 2 ? "ONVIF-IPC" : "ONVIF-NVR")
           + "</d:Scopes><d:XAddrs>" + (s.ipv6ServiceFirst ? "http://[fe80::212:31ff:fe5a:1]:80" + s.servicePath + " " : "")
           + device.serviceUrl() + "</d:XAddrs><d:MetadataVersion>1</d:MetadataVersion>"
           "</d:ProbeMatch></d:ProbeMatches></s:Body></s:Envelope>";
}

} // namespace devsim
