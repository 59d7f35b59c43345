#include "COnvifSocket.h"

#include "COnvifClient.h"
#include "COnvifDiscovery.h"
#include "COnvifLiveStream.h"
#include "CErrorLog.h"
#include "Clock.h"
#include "TextField.h"

#include <QHostAddress>
#include <QUrl>
#include <atomic>
#include <utility>
#include <vector>
#include <cstring>

namespace tavrin {

namespace {

// The client's failures as the library reports them.
constexpr int ClientUnreachable = onvif::COnvifClient::Unreachable;
constexpr int ClientNotAuthorized = onvif::COnvifClient::NotAuthorized;
constexpr int ClientBadReply = onvif::COnvifClient::BadReply;

constexpr int FisheyeRecordCommand = 145;
constexpr int SystemFunctionCommand = 9;

// PTZ commands of the connector interface.
enum PtzCommand {
    PtzUp = 0, PtzDown = 1, PtzLeft = 2, PtzRight = 3, PtzUpLeft = 4, PtzDownLeft = 5, PtzUpRight = 6,
    PtzDownRight = 7, PtzZoomOut = 8, PtzZoomIn = 9, PtzLastLens = 13,
    PtzSetPreset = 17, PtzClearPreset = 18, PtzGotoPreset = 19
};

QString addressKey(const QString &host, int port)
{
    return host + QLatin1Char(':') + QString::number(port);
}

// The first IPv4 service address: a LAN row holds no IPv6 text.
QUrl ipv4Service(const onvif::ProbeMatch &match)
{
    for (const QString &address : match.xaddrs) {
        const QUrl url(address);
        if (QHostAddress(url.host()).protocol() == QAbstractSocket::IPv4Protocol)
            return url;
    }
    return {};
}

void toOnvifLanRecord(const onvif::ProbeMatch &match, const QUrl &service, Tavrin_LanDeviceInfo *out)
{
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
    // The keep-alive's own client, used by the keep-alive thread alone: a
    // camera slow to tell the time holds up no PTZ or stream call.
    std::unique_ptr<onvif::COnvifClient> keepAliveClient;
    std::atomic<bool> lost{false}; // the loss is reported once, however many streams break
    int channelCount = 0;          // the video sources found at login; read without the lock
};

COnvifSocket *COnvifSocket::Instance()
{
    static COnvifSocket socket;
    return &socket;
}

COnvifSocket::~COnvifSocket()
{
    cleanup();
}

void COnvifSocket::init(ISocketEventSink *sink)
{
    m_events.attach(sink);
    if (m_keepAlive.joinable())
        return;
    m_keepAliveStop.lower();
    m_keepAlive = std::thread([this] { keepAliveLoop(); });
}

void COnvifSocket::detachSink(ISocketEventSink *sink)
{
    m_events.detach(sink);
}

void COnvifSocket::cleanup()
{
    m_events.detachAll();
    m_keepAliveStop.raise();
    if (m_keepAlive.joinable())
        m_keepAlive.join();
    QList<std::shared_ptr<COnvifLiveStream>> retiring;
    {
        QMutexLocker guard(&m_mutex);
        retiring.swap(m_retiring);
    }
    for (const auto &stream : retiring)
        stream->stop();
}

void COnvifSocket::retire(const std::shared_ptr<COnvifLiveStream> &stream)
{
    stream->requestStop();
    if (stream->opened()) {
        stream->stop();
        return;
    }
    // Still waiting on the camera: it is ended later, off the caller's thread.
    QMutexLocker guard(&m_mutex);
    m_retiring.append(stream);
}

void COnvifSocket::reapRetired()
{
    QList<std::shared_ptr<COnvifLiveStream>> done;
    {
        QMutexLocker guard(&m_mutex);
        for (auto it = m_retiring.begin(); it != m_retiring.end();) {
            if ((*it)->opened()) {
                done.append(*it);
                it = m_retiring.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (const auto &stream : done)
        stream->stop();
}

void COnvifSocket::keepAliveLoop()
{
    int64_t due = Clock::instance().monotonicMs() + KeepAliveMs;
    while (Clock::sleepUntil(due, m_keepAliveStop)) {
        due = Clock::instance().monotonicMs() + KeepAliveMs;
        keepAlivePass();
    }
}

void COnvifSocket::keepAlivePass()
{
    // A list of its own, not a shared copy of the table: a login that adds
    // to the table while this pass runs would otherwise write into storage
    // this thread still reads (Qt decides whether to copy the shared storage
    // from a count it reads without ordering).
    std::vector<std::pair<long, std::shared_ptr<Session>>> sessions;
    {
        QMutexLocker guard(&m_mutex);
        for (auto it = m_sessions.cbegin(); it != m_sessions.cend(); ++it)
            sessions.emplace_back(it.key(), it.value());
    }
    for (auto it = sessions.cbegin(); it != sessions.cend() && !m_keepAliveStop.raised(); ++it) {
        Session &s = *it->second;
        // A lost login waits for its relogin.
        if (s.lost)
            continue;
        onvif::COnvifClient &client = *s.keepAliveClient;
        QDateTime deviceTime;
        if (!client.readSystemTime(&deviceTime) && client.failure() == onvif::COnvifClient::Unreachable) {
            CErrorLog::Instance()->write(QStringLiteral("onvif connector: keep-alive: %1").arg(client.error()));
            reportLost(it->first);
        }
    }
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

// The device service at the record's address, on the path the device gave
// when it was found (most use the standard one).
QUrl COnvifSocket::deviceService(const Tavrin_DeviceInfo &record) const
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(fieldText(record.Address));
    url.setPort(record.Port);
    QMutexLocker guard(&m_mutex);
    url.setPath(m_servicePaths.value(addressKey(url.host(), record.Port), QStringLiteral("/onvif/device_service")));
    return url;
}

long COnvifSocket::ConnectDevice(const Tavrin_DeviceInfo &record, Tavrin_DeviceInfo *out)
{
    auto s = std::make_shared<Session>();
    const QUrl service = deviceService(record);
    const QString user = fieldText(record.UserName);
    const QString password = QString::fromUtf8(TextField::readBytes(record.Password, sizeof record.Password));
    s->client = std::make_unique<onvif::COnvifClient>(service, user, password, CallTimeoutMs);
    s->keepAliveClient = std::make_unique<onvif::COnvifClient>(service, user, password, CallTimeoutMs);
    if (!s->client->login())
        return failureCode(*s->client);
    s->channelCount = int(s->client->channels().size());
    // Asked before the session is listed: once listed, other calls may use
    // the client, which serves one call at a time.
    if (out) {
        // The video sources found set the channel count, whatever the device was added with.
        out->AnalogChannels = s->channelCount;
        out->DigitalChannels = 0;
        if (!out->CloudID[0])
            setField(out->CloudID, s->client->information().serialNumber);
        QString mac;
        if (!out->MAC[0] && s->client->readMac(&mac))
            setField(out->MAC, mac);
    }
    long handle;
    {
        QMutexLocker guard(&m_mutex);
        handle = m_nextLogin++;
        m_sessions.insert(handle, s);
    }
    if (out)
        out->LoginHandle = int(handle);
    return handle;
}

bool COnvifSocket::DisconnectDevice(long login)
{
    QList<std::shared_ptr<COnvifLiveStream>> ending;
    {
        QMutexLocker guard(&m_mutex);
        if (!m_sessions.remove(login))
            return false;
        for (auto it = m_streams.begin(); it != m_streams.end();) {
            if (it.value()->login() == login) {
                ending.append(it.value());
                it = m_streams.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (const auto &stream : ending)
        retire(stream);
    return true;
}

long COnvifSocket::ConnectChanel(long login, int channel, int streamType, uintptr_t, SocketDataCallback onData,
                                 void *user)
{
    reapRetired();
    const auto s = session(login);
    if (!s)
        return fail(TAVRIN_ERR_OFFLINE);
    if (channel < 0 || channel >= s->channelCount)
        return fail(TAVRIN_ERR_BAD_ARGUMENT);
    std::shared_ptr<COnvifLiveStream> stream;
    {
        QMutexLocker guard(&m_mutex);
        stream = std::make_shared<COnvifLiveStream>(m_nextStream++, login, onData, user);
        m_streams.insert(stream->handle(), stream);
    }
    const auto readUri = [s, channel, streamType](QString *uri, QString *error) {
        QMutexLocker guard(&s->lock);
        const onvif::VideoChannel &source = s->client->channels()[channel];
        if (s->client->readPlayableStreamUri(streamType == 0 ? source.main.token : source.sub.token, uri))
            return onvif::COnvifClient::NoFailure;
        *error = s->client->error();
        return s->client->failure();
    };
    stream->start(readUri,
                  [this, login, handle = stream->handle()](COnvifLiveStream::Ending ending, const QString &reason) {
                      streamEnded(login, handle, ending, reason);
                  },
                  CallTimeoutMs);
    return stream->handle();
}

// A stream that breaks while it runs is the only sign that the camera went
// away while it streamed, and one whose camera cannot be reached finds it
// gone: the login is lost and the relogin tries again. A camera that answers
// but refuses the stream (a wrong stream password, a stream address or
// content this client does not play) fails only that window's open.
void COnvifSocket::streamEnded(long login, long stream, COnvifLiveStream::Ending ending, const QString &reason)
{
    CErrorLog::Instance()->write(QStringLiteral("onvif connector: stream %1 ended: %2").arg(stream).arg(reason));
    switch (ending) {
    case COnvifLiveStream::Ending::Broke:
    case COnvifLiveStream::Ending::Unreachable:
        reportLost(login);
        break;
    case COnvifLiveStream::Ending::WrongPassword:
        m_events.streamRefused(login, stream, TAVRIN_ERR_WRONG_PASSWORD);
        break;
    case COnvifLiveStream::Ending::ConnectionRefused:
        m_events.streamRefused(login, stream, TAVRIN_ERR_SERVER_CONNECT);
        break;
    case COnvifLiveStream::Ending::NotPlayable:
        m_events.streamRefused(login, stream, TAVRIN_ERR_NOT_SUPPORTED);
        break;
    }
}

int COnvifSocket::DisconnectChanel(long stream, long, int)
{
    std::shared_ptr<COnvifLiveStream> ending;
    {
        QMutexLocker guard(&m_mutex);
        ending = m_streams.take(stream);
    }
    if (!ending)
        return fail(TAVRIN_ERR_NOT_FOUND);
    retire(ending);
    reapRetired();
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
    if (channel < 0 || channel >= client.channels().size())
        return fail(TAVRIN_ERR_BAD_ARGUMENT);
    const onvif::MediaProfile &profile = client.channels()[channel].main;
    const double speed = qBound(1, param1, TopSpeed) / double(TopSpeed);
    const bool zooms = command == PtzZoomOut || command == PtzZoomIn;
    int pan = 0, tilt = 0;
    if (zooms && !profile.hasZoom)
        return unsupported(); // the head has no zoom space to move in
    if (direction(command, &pan, &tilt) || zooms) {
        const double zoom = command == PtzZoomIn ? speed : command == PtzZoomOut ? -speed : 0;
        const bool done = stop ? client.stop(profile.token)
                               : client.continuousMove(profile, pan * speed, tilt * speed, zoom);
        return done ? 1 : failureCode(client);
    }
    if (command == PtzSetPreset || command == PtzClearPreset || command == PtzGotoPreset)
        return presetCommand(client, profile.token, command, param1);
    return unsupported(); // focus, iris and cruises have no counterpart in this subset
}

// Presets are named by their number: the device chooses the tokens, and
// GetPresets maps a number to its token again after any restart.
int COnvifSocket::presetCommand(onvif::COnvifClient &client, const QString &profile, int command, int number)
{
    const QString name = QString::number(number);
    QString token;
    if (!client.findPreset(profile, name, &token))
        return failureCode(client);
    bool done;
    if (command == PtzSetPreset)
        done = client.setPreset(profile, name, token);
    else if (token.isEmpty())
        return fail(TAVRIN_ERR_NOT_FOUND);
    else if (command == PtzClearPreset)
        done = client.removePreset(profile, token);
    else
        done = client.gotoPreset(profile, token);
    return done ? 1 : failureCode(client);
}

int COnvifSocket::SearchDevice(int timeoutMs, std::vector<Tavrin_LanDeviceInfo> *out, bool ipv6)
{
    if (ipv6)
        return 0;
    const QByteArray configured = qgetenv("ONVIF_PROBE_TARGET");
    const int waitMs = qBound(200, timeoutMs, DiscoveryWaitMs);
    QString error;
    QList<onvif::ProbeMatch> matches;
    if (configured.isEmpty()) {
        matches = onvif::COnvifDiscovery::probeEveryInterface(waitMs, &error);
    } else {
        const QUrl url(QStringLiteral("udp://") + QString::fromLatin1(configured));
        matches = onvif::COnvifDiscovery::probe(QHostAddress(url.host()),
                                                quint16(url.port(onvif::COnvifDiscovery::DiscoveryPort)), waitMs, &error);
    }
    if (!error.isEmpty())
        CErrorLog::Instance()->write(QStringLiteral("onvif connector: discovery: %1").arg(error));
    int count = 0;
    for (const onvif::ProbeMatch &match : matches) {
        const QUrl service = ipv4Service(match);
        if (service.isEmpty())
            continue;
        {
            QMutexLocker guard(&m_mutex);
            m_servicePaths.insert(addressKey(service.host(), service.port(80)), service.path());
        }
        Tavrin_LanDeviceInfo record;
        toOnvifLanRecord(match, service, &record);
        out->push_back(record);
        ++count;
    }
    return count;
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
