#include "COnvifSocket.h"

#include "COnvifClient.h"
#include "COnvifDiscovery.h"
#include "COnvifStream.h"
#include "CErrorLog.h"
#include "PrivateFrameHead.h"
#include "TextField.h"

#include <QUrl>
#include <atomic>
#include <cstring>

namespace tavrin {

namespace {

// The client's failures as the library reports them.
constexpr int ClientUnreachable = onvif::COnvifClient::Unreachable;
constexpr int ClientNotAuthorized = onvif::COnvifClient::NotAuthorized;
constexpr int ClientBadReply = onvif::COnvifClient::BadReply;

constexpr int DataKindStream = 0; // frames led by the private frame head, as the maker SDK delivers them
constexpr int FisheyeRecordCommand = 145;
constexpr int SystemFunctionCommand = 9;

// PTZ commands of the connector interface.
enum PtzCommand {
    PtzUp = 0, PtzDown = 1, PtzLeft = 2, PtzRight = 3, PtzUpLeft = 4, PtzDownLeft = 5, PtzUpRight = 6,
    PtzDownRight = 7, PtzZoomOut = 8, PtzZoomIn = 9, PtzLastLens = 13,
    PtzSetPreset = 17, PtzClearPreset = 18, PtzGotoPreset = 19
};

QUrl deviceService(const Tavrin_DeviceInfo &record)
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(fieldText(record.Address));
    url.setPort(record.Port);
    url.setPath(QStringLiteral("/onvif/device_service"));
    return url;
}

void toLanRecord(const onvif::ProbeMatch &match, Tavrin_LanDeviceInfo *out)
{
    const QUrl service(match.xaddrs.value(0));
    setField(out->Name, match.name.isEmpty() ? match.hardware : match.name);
    setField(out->IPAddress, service.host());
    setField(out->SubMask, QStringLiteral("255.255.255.0"));
    setField(out->SerialNo, match.uuid);
    out->TCPPort = service.port(80);
    out->HttpPort = service.port(80);
    out->Vendor = DEVICE_VENDOR_ONVIF;
    out->DeviceType = DEVICE_KIND_IPC;
}

// Pan and tilt signs of the direction commands 0-7.
bool direction(int command, int *pan, int *tilt)
{
    static const int table[8][2] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}, {-1, 1}, {-1, -1}, {1, 1}, {1, -1}};
    if (command < PtzUp || command > PtzDownRight)
        return false;
    *pan = table[command][0];
    *tilt = table[command][1];
    return true;
}

} // namespace

struct COnvifSocket::Session
{
    QMutex lock; // the client is used by one call at a time
    std::unique_ptr<onvif::COnvifClient> client;
    std::atomic<bool> lost{false}; // the loss is reported once, however many streams break
};

struct COnvifSocket::Stream
{
    onvif::COnvifStream source;
    SocketDataCallback onData = nullptr;
    void *user = nullptr;
    long handle = 0;
    long login = 0;
    QByteArray framed;
};

COnvifSocket *COnvifSocket::Instance()
{
    static COnvifSocket socket;
    return &socket;
}

COnvifSocket::~COnvifSocket() = default;

void COnvifSocket::init(ISocketEventSink *sink)
{
    m_events.attach(sink);
}

void COnvifSocket::detachSink(ISocketEventSink *sink)
{
    m_events.detach(sink);
}

void COnvifSocket::cleanup()
{
    m_events.detachAll();
}

void COnvifSocket::reportLost(long login)
{
    const auto s = session(login);
    if (s && !s->lost.exchange(true))
        m_events.disconnected(login);
}

int COnvifSocket::mapError(int sdkCode) const
{
    switch (sdkCode) {
    case ClientUnreachable:
        return TAVRIN_ERR_OFFLINE;
    case ClientNotAuthorized:
        return TAVRIN_ERR_WRONG_PASSWORD;
    case ClientBadReply:
        return TAVRIN_ERR_UNKNOWN;
    default:
        CErrorLog::Instance()->write(QStringLiteral("onvif connector: unmapped failure %1").arg(sdkCode));
        return TAVRIN_ERR_UNKNOWN;
    }
}

int COnvifSocket::failureCode(const onvif::COnvifClient &client) const
{
    CErrorLog::Instance()->write(QStringLiteral("onvif connector: %1").arg(client.error()));
    return fail(mapError(client.failure()));
}

std::shared_ptr<COnvifSocket::Session> COnvifSocket::session(long login) const
{
    QMutexLocker guard(&m_mutex);
    return m_sessions.value(login);
}

long COnvifSocket::ConnectDevice(const Tavrin_DeviceInfo &record, Tavrin_DeviceInfo *out)
{
    auto s = std::make_shared<Session>();
    s->client = std::make_unique<onvif::COnvifClient>(
        deviceService(record), fieldText(record.UserName),
        QString::fromUtf8(TextField::readBytes(record.Password, sizeof record.Password)), CallTimeoutMs);
    if (!s->client->login())
        return failureCode(*s->client);
    long handle;
    {
        QMutexLocker guard(&m_mutex);
        handle = m_nextLogin++;
        m_sessions.insert(handle, s);
    }
    if (out) {
        out->LoginHandle = int(handle);
        out->AnalogChannels = int(s->client->profiles().size());
        out->DigitalChannels = 0;
        if (!out->CloudID[0])
            setField(out->CloudID, s->client->information().serialNumber);
        QString mac;
        if (!out->MAC[0] && s->client->readMac(&mac))
            setField(out->MAC, mac);
    }
    return handle;
}

bool COnvifSocket::DisconnectDevice(long login)
{
    QList<std::shared_ptr<Stream>> ending;
    {
        QMutexLocker guard(&m_mutex);
        if (!m_sessions.remove(login))
            return false;
        for (auto it = m_streams.begin(); it != m_streams.end();) {
            if (it.value()->login == login) {
                ending.append(it.value());
                it = m_streams.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (const auto &stream : ending)
        stream->source.close();
    return true;
}

long COnvifSocket::ConnectChanel(long login, int channel, int, uintptr_t, SocketDataCallback onData, void *user)
{
    const auto s = session(login);
    if (!s)
        return fail(TAVRIN_ERR_OFFLINE);
    QString uri;
    {
        QMutexLocker guard(&s->lock);
        if (channel < 0 || channel >= s->client->profiles().size())
            return fail(TAVRIN_ERR_BAD_ARGUMENT);
        if (!s->client->readStreamUri(s->client->profiles()[channel].token, &uri))
            return failureCode(*s->client);
    }
    auto stream = std::make_shared<Stream>();
    QString error;
    if (!stream->source.open(uri, CallTimeoutMs, &error)) {
        CErrorLog::Instance()->write(QStringLiteral("onvif connector: %1").arg(error));
        return fail(TAVRIN_ERR_OFFLINE);
    }
    stream->onData = onData;
    stream->user = user;
    stream->login = login;
    {
        QMutexLocker guard(&m_mutex);
        stream->handle = m_nextStream++;
        m_streams.insert(stream->handle, stream);
    }
    Stream *raw = stream.get();
    raw->source.start(
        [raw](const onvif::COnvifStream::AccessUnit &unit) {
            PrivateFrameHead::Head head;
            head.kind = unit.key ? PrivateFrameHead::KeyFrame : PrivateFrameHead::VideoFrame;
            head.dataLength = uint32_t(unit.size);
            if (unit.key) {
                const QDateTime now = QDateTime::currentDateTime();
                head.encoding = raw->source.codec() == onvif::COnvifStream::H265 ? PrivateFrameHead::EncodingH265
                                                                                 : PrivateFrameHead::EncodingH264;
                head.frameRate = raw->source.frameRate();
                head.width = raw->source.width() / 8 * 8;
                head.height = raw->source.height() / 8 * 8;
                head.year = now.date().year(), head.month = now.date().month(), head.day = now.date().day();
                head.hour = now.time().hour(), head.minute = now.time().minute(), head.second = now.time().second();
            }
            raw->framed = PrivateFrameHead::make(head);
            raw->framed.append(reinterpret_cast<const char *>(unit.data), unit.size);
            if (raw->onData)
                raw->onData(raw->handle, DataKindStream, reinterpret_cast<const unsigned char *>(raw->framed.constData()),
                            int(raw->framed.size()), raw->user);
        },
        [this, login](const QString &reason) {
            CErrorLog::Instance()->write(QStringLiteral("onvif connector: stream ended: %1").arg(reason));
            reportLost(login);
        });
    return stream->handle;
}

int COnvifSocket::DisconnectChanel(long stream, long, int)
{
    std::shared_ptr<Stream> ending;
    {
        QMutexLocker guard(&m_mutex);
        ending = m_streams.take(stream);
    }
    if (!ending)
        return fail(TAVRIN_ERR_NOT_FOUND);
    ending->source.close();
    return 1;
}

int COnvifSocket::GetDevConfig(long login, int, int command, int, void *buffer, int size, int *outLength, int)
{
    // The live path's fisheye probe: an ONVIF camera here is never a fisheye
    // lens, so the system-function block says "no fisheye" (byte 172 zero).
    if (!session(login))
        return fail(TAVRIN_ERR_OFFLINE);
    if ((command != SystemFunctionCommand && command != FisheyeRecordCommand) || !buffer || size <= 0)
        return unsupported();
    std::memset(buffer, 0, size_t(size));
    if (outLength)
        *outLength = size;
    return 1;
}

int COnvifSocket::PTZControl(long login, int channel, int command, int param1, int, int, int stop)
{
    const auto s = session(login);
    if (!s)
        return fail(TAVRIN_ERR_OFFLINE);
    QMutexLocker guard(&s->lock);
    onvif::COnvifClient &client = *s->client;
    if (channel < 0 || channel >= client.profiles().size())
        return fail(TAVRIN_ERR_BAD_ARGUMENT);
    const QString profile = client.profiles()[channel].token;
    const double speed = qBound(1, param1, TopSpeed) / double(TopSpeed);
    int pan = 0, tilt = 0;
    bool done;
    if (direction(command, &pan, &tilt) || command == PtzZoomOut || command == PtzZoomIn) {
        const double zoom = command == PtzZoomIn ? speed : command == PtzZoomOut ? -speed : 0;
        done = stop ? client.stop(profile) : client.continuousMove(profile, pan * speed, tilt * speed, zoom);
    } else if (command == PtzSetPreset) {
        done = client.setPreset(profile, QString::number(param1));
    } else if (command == PtzClearPreset) {
        done = client.removePreset(profile, QString::number(param1));
    } else if (command == PtzGotoPreset) {
        done = client.gotoPreset(profile, QString::number(param1));
    } else {
        return unsupported(); // focus, iris and cruises have no counterpart in this subset
    }
    return done ? 1 : failureCode(client);
}

int COnvifSocket::SearchDevice(int timeoutMs, std::vector<Tavrin_LanDeviceInfo> *out, bool ipv6)
{
    if (ipv6)
        return 0;
    QHostAddress target = onvif::COnvifDiscovery::multicastGroup();
    quint16 port = onvif::COnvifDiscovery::DiscoveryPort;
    const QByteArray configured = qgetenv("ONVIF_PROBE_TARGET");
    if (!configured.isEmpty()) {
        const QUrl url(QStringLiteral("udp://") + QString::fromLatin1(configured));
        target = QHostAddress(url.host());
        port = quint16(url.port(onvif::COnvifDiscovery::DiscoveryPort));
    }
    QString error;
    const QList<onvif::ProbeMatch> matches =
        onvif::COnvifDiscovery::probe(target, port, qBound(200, timeoutMs, DiscoveryWaitMs), &error);
    if (!error.isEmpty())
        CErrorLog::Instance()->write(QStringLiteral("onvif connector: discovery: %1").arg(error));
    for (const onvif::ProbeMatch &match : matches) {
        Tavrin_LanDeviceInfo record;
        toLanRecord(match, &record);
        out->push_back(record);
    }
    return int(matches.size());
}

int COnvifSocket::Reboot(long login)
{
    const auto s = session(login);
    if (!s)
        return fail(TAVRIN_ERR_OFFLINE);
    QMutexLocker guard(&s->lock);
    if (!s->client->reboot())
        return failureCode(*s->client);
    guard.unlock();
    reportLost(login); // the device goes away now; the relogin brings it back
    return 1;
}

int COnvifSocket::SyncTime(long login, const QDateTime &localTime)
{
    const auto s = session(login);
    if (!s)
        return fail(TAVRIN_ERR_OFFLINE);
    QMutexLocker guard(&s->lock);
    return s->client->setSystemTime(localTime.toUTC()) ? 1 : failureCode(*s->client);
}

} // namespace tavrin
