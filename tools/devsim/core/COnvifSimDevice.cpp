#include "COnvifSimDevice.h"

#include "COnvifRtspServer.h"
#include "COnvifSoapReader.h"
#include "COnvifUsernameToken.h"
#include "CVideoLoopCache.h"
#include "OnvifSimNet.h"

#include <QCryptographicHash>
#include <QDateTime>

#include <poll.h>
#include <sys/socket.h>
#include <tinyxml2.h>
#include <unistd.h>

namespace devsim {

namespace {

constexpr long long TokenFreshnessSeconds = 60; // Created further from the device clock is refused
constexpr const char *Namespaces =
    " xmlns:tds=\"http://www.onvif.org/ver10/device/wsdl\" xmlns:trt=\"http://www.onvif.org/ver10/media/wsdl\""
    " xmlns:tptz=\"http://www.onvif.org/ver20/ptz/wsdl\" xmlns:tt=\"http://www.onvif.org/ver10/schema\""
    " xmlns:ter=\"http://www.onvif.org/ver10/error\"";

std::string envelope(const std::string &body)
{
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<s:Envelope "
                       "xmlns:s=\"http://www.w3.org/2003/05/soap-envelope\"")
           + Namespaces + "><s:Body>" + body + "</s:Body></s:Envelope>";
}

std::string fault(const std::string &code, const std::string &subcode, const std::string &reason)
{
    return envelope("<s:Fault><s:Code><s:Value>s:" + code + "</s:Value><s:Subcode><s:Value>ter:" + subcode
                    + "</s:Value></s:Subcode></s:Code><s:Reason><s:Text xml:lang=\"en\">" + reason
                    + "</s:Text></s:Reason></s:Fault>");
}

std::string dateTime(long long epochSeconds)
{
    const QDateTime t = QDateTime::fromSecsSinceEpoch(epochSeconds, Qt::UTC);
    auto n = [](int v) { return std::to_string(v); };
    return "<tt:UTCDateTime><tt:Time><tt:Hour>" + n(t.time().hour()) + "</tt:Hour><tt:Minute>" + n(t.time().minute())
           + "</tt:Minute><tt:Second>" + n(t.time().second()) + "</tt:Second></tt:Time><tt:Date><tt:Year>"
           + n(t.date().year()) + "</tt:Year><tt:Month>" + n(t.date().month()) + "</tt:Month><tt:Day>"
           + n(t.date().day()) + "</tt:Day></tt:Date></tt:UTCDateTime>";
}

std::string xmlText(const std::string &text)
{
    return QString::fromStdString(text).toHtmlEscaped().toStdString();
}

} // namespace

COnvifSimDevice::COnvifSimDevice(const DeviceSettings &settings, CVideoLoopCache *loops)
    : m_settings(settings), m_loops(loops)
{
    m_digestNonce = onvifnet::md5Hex(m_settings.serial + std::to_string(QDateTime::currentMSecsSinceEpoch()));
    const DeviceSettings &d = m_settings;
    m_rtsp = std::make_unique<COnvifRtspServer>(
        [loops, d](int channel, bool sub) {
            return sub ? loops->get(CVideoLoop::H264, d.subWidth, d.subHeight, d.subRate, channel + 1)
                       : loops->get(CVideoLoop::H264, d.mainWidth, d.mainHeight, d.mainRate, channel + 1);
        },
        m_settings.channels());
    if (m_settings.rtspDigest)
        m_rtsp->requireDigest(m_settings.user, m_settings.password);
    m_streamUri = m_settings.streamUri;
}

COnvifSimDevice::~COnvifSimDevice()
{
    stop();
}

bool COnvifSimDevice::start(std::string *error)
{
    m_stopping = false;
    m_fd = onvifnet::listenTcp(m_settings.address, m_settings.port, &m_port);
    if (m_fd < 0 || !m_rtsp->start(m_settings.address, 0)) {
        *error = "onvif device " + m_settings.id + " cannot listen on " + m_settings.address;
        return false;
    }
    m_settings.port = m_port;
    m_acceptThread = std::thread([this] { acceptLoop(); });
    return true;
}

void COnvifSimDevice::stop()
{
    {
        std::lock_guard<std::mutex> guard(m_stateLock);
        m_stopping = true;
    }
    m_holdChanged.notify_all();
    if (m_rebootThread.joinable())
        m_rebootThread.join();
    if (m_acceptThread.joinable())
        m_acceptThread.join();
    std::list<std::thread> connections;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        connections.swap(m_connections);
    }
    for (auto &t : connections)
        t.join();
    m_rtsp->stop();
    if (m_fd >= 0)
        close(m_fd);
    m_fd = -1;
}

int COnvifSimDevice::rtspPort() const
{
    return m_rtsp->port();
}

std::string COnvifSimDevice::endpointUuid() const
{
    // A stable UUID per serial (name-based, version 5 layout).
    const std::string h = QCryptographicHash::hash(QByteArray::fromStdString("devsim-onvif:" + m_settings.serial),
                                                   QCryptographicHash::Sha1).toHex().toStdString();
    return h.substr(0, 8) + "-" + h.substr(8, 4) + "-5" + h.substr(13, 3) + "-a" + h.substr(17, 3) + "-"
           + h.substr(20, 12);
}

std::string COnvifSimDevice::serviceUrl() const
{
    return "http://" + m_settings.address + ":" + std::to_string(m_port) + m_settings.servicePath;
}

Json::Value COnvifSimDevice::counters() const
{
    Json::Value c;
    c["requests"] = m_counters.requests.load();
    c["refused"] = m_counters.refused.load();
    c["moves"] = m_counters.moves.load();
    c["stops"] = m_counters.stops.load();
    c["presetGotos"] = m_counters.presetGotos.load();
    c["presetSets"] = m_counters.presetSets.load();
    c["presetRemoves"] = m_counters.presetRemoves.load();
    c["reboots"] = m_counters.reboots.load();
    c["returns"] = m_counters.returns.load(); // back after a reboot or an offline spell
    c["timeSets"] = m_counters.timeSets.load();
    c["httpDigestLogins"] = m_counters.httpDigestLogins.load();
    c["rtspSessions"] = m_rtsp->sessionsStarted();
    c["rtspRefused"] = m_rtsp->refusedRequests();
    c["rtspSubSessions"] = m_rtsp->subSessionsStarted();
    c["rtspPlaying"] = m_rtsp->sessionsPlaying();
    c["rtspTeardowns"] = m_rtsp->teardowns();
    c["zoomMoves"] = m_counters.zoomMoves.load();
    c["streamUriHeld"] = m_counters.streamUriHeld.load();
    c["timeHeld"] = m_counters.timeHeld.load();
    c["movesWhileTimeHeld"] = m_counters.movesWhileTimeHeld.load();
    std::lock_guard<std::mutex> guard(m_stateLock);
    c["lastMoveTimeout"] = m_lastMoveTimeout;
    c["presets"] = Json::Value(Json::objectValue);
    for (const auto &[token, name] : m_presets)
        c["presets"][token] = name;
    return c;
}

long long COnvifSimDevice::deviceNow() const
{
    return QDateTime::currentSecsSinceEpoch() + m_clockOffset;
}

void COnvifSimDevice::acceptLoop()
{
    while (!m_stopping) {
        const int fd = onvifnet::acceptWithin(m_fd, 100);
        if (fd < 0)
            continue;
        if (m_down) {
            close(fd);
            continue;
        }
        std::lock_guard<std::mutex> guard(m_lock);
        m_connections.emplace_back([this, fd] { serve(fd); });
    }
}

void COnvifSimDevice::serve(int fd)
{
    std::string pending;
    onvifnet::Request request;
    if (onvifnet::readRequest(fd, &pending, &request, 5000) == onvifnet::Got && request.method == "POST") {
        Reply reply;
        if (request.body.find("GetSystemDateAndTime") != std::string::npos)
            waitWhileTimeHeld(fd);
        if (request.target == m_settings.servicePath) {
            reply = answer(request.headers["authorization"], request.body);
        } else {
            reply.status = 404;
            reply.body = fault("Sender", "NotFound", "No service at " + xmlText(request.target));
        }
        const char *reason = reply.status == 200 ? "OK" : reply.status == 401 ? "Unauthorized" : reply.status == 400 ? "Bad Request" : reply.status == 404 ? "Not Found" : "Internal Server Error";
        onvifnet::writeAll(fd, "HTTP/1.1 " + std::to_string(reply.status) + " " + reason
                                   + "\r\nContent-Type: application/soap+xml; charset=utf-8\r\nContent-Length: "
                                   + std::to_string(reply.body.size()) + "\r\nConnection: close\r\n"
                                   + reply.extraHeaders + "\r\n" + reply.body);
    }
    close(fd);
}

COnvifSimDevice::Reply COnvifSimDevice::answer(const std::string &httpAuthorization, const std::string &soap)
{
    ++m_counters.requests;
    onvif::COnvifSoapReader reader;
    QString error;
    Reply reply;
    if (!reader.parse(QByteArray::fromStdString(soap), &error)) {
        reply.status = 400;
        reply.body = fault("Sender", "WellFormed", xmlText(error.toStdString()));
        return reply;
    }
    const auto *body = reader.find(QString());
    const auto *operation = body ? body->FirstChildElement() : nullptr;
    const std::string name = operation ? onvif::COnvifSoapReader::localName(operation).toStdString() : "";
    bool tokenPresent = false;
    const bool tokenOk = !m_httpDigestOnly && tokenValid(soap, &tokenPresent);
    const bool digestOk = !tokenOk && httpDigestValid(httpAuthorization);
    const bool open = name == "GetSystemDateAndTime" && !m_settings.refuseAnonymousTime;
    if (!open && !tokenOk && !digestOk) {
        ++m_counters.refused;
        // Firmwares that keep even the clock from anonymous callers answer
        // with a fault, not with an HTTP challenge.
        if ((tokenPresent && !m_httpDigestOnly) || name == "GetSystemDateAndTime") {
            reply.status = 400;
            reply.body = fault("Sender", "NotAuthorized", "Sender not authorized");
        } else {
            reply.status = 401;
            reply.extraHeaders = "WWW-Authenticate: Digest realm=\"devsim-onvif\", qop=\"auth\", nonce=\""
                                 + m_digestNonce + "\", algorithm=MD5\r\n";
            reply.body = fault("Sender", "NotAuthorized", "Sender not authorized");
        }
        return reply;
    }
    if (digestOk)
        ++m_counters.httpDigestLogins;
    bool known = false;
    reply.body = operate(name, soap, &known);
    if (!known) {
        reply.status = 400;
        reply.body = fault("Sender", "ActionNotSupported", "Optional action not implemented: " + xmlText(name));
    } else if (reply.body.find("<s:Fault>") != std::string::npos) {
        reply.status = 400;
    }
    return reply;
}

bool COnvifSimDevice::tokenValid(const std::string &soap, bool *present) const
{
    tinyxml2::XMLDocument doc;
    if (doc.Parse(soap.data(), soap.size()) != tinyxml2::XML_SUCCESS || !doc.RootElement())
        return false;
    using R = onvif::COnvifSoapReader;
    const auto *token = R::child(R::child(R::child(doc.RootElement(), QStringLiteral("Header")),
                                          QStringLiteral("Security")), QStringLiteral("UsernameToken"));
    *present = token != nullptr;
    if (!token)
        return false;
    const QString user = R::elementText(R::child(token, QStringLiteral("Username")));
    const QByteArray digest = R::elementText(R::child(token, QStringLiteral("Password"))).toLatin1();
    const QByteArray nonce = QByteArray::fromBase64(R::elementText(R::child(token, QStringLiteral("Nonce"))).toLatin1());
    const QString created = R::elementText(R::child(token, QStringLiteral("Created")));
    const QDateTime when = QDateTime::fromString(created, Qt::ISODateWithMs);
    return user.toStdString() == m_settings.user && when.isValid()
           && std::llabs(when.toSecsSinceEpoch() - deviceNow()) <= TokenFreshnessSeconds
           && digest == onvif::COnvifUsernameToken::digest(nonce, created.toLatin1(),
                                                           QByteArray::fromStdString(m_settings.password));
}

bool COnvifSimDevice::httpDigestValid(const std::string &authorization) const
{
    return onvifnet::digestValid(authorization, "POST", "devsim-onvif", m_digestNonce, m_settings.user,
                                 m_settings.password);
}

void COnvifSimDevice::dropStreams()
{
    m_rtsp->dropSessions();
}

void COnvifSimDevice::reboot()
{
    goDown(m_settings.rebootSeconds);
}

void COnvifSimDevice::takeOffline(int seconds)
{
    m_rtsp->dropSessions();
    goDown(seconds);
}

// A spell that starts while the device is down replaces the running one's
// end, so a test can keep a device away for long and bring it back at once.
void COnvifSimDevice::goDown(int seconds)
{
    {
        std::lock_guard<std::mutex> guard(m_downLock);
        m_upAt = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        if (m_down)
            return;
        m_down = true;
    }
    if (m_rebootThread.joinable())
        m_rebootThread.join();
    m_rebootThread = std::thread([this] {
        m_rtsp->stop();
        for (;;) {
            {
                std::lock_guard<std::mutex> guard(m_downLock);
                if (m_stopping || std::chrono::steady_clock::now() >= m_upAt) {
                    if (!m_stopping)
                        m_rtsp->start(m_settings.address, m_rtsp->port());
                    m_down = false;
                    break;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        ++m_counters.returns;
    });
}

void COnvifSimDevice::holdStreamUri(bool hold)
{
    {
        std::lock_guard<std::mutex> guard(m_stateLock);
        m_holdStreamUri = hold;
    }
    m_holdChanged.notify_all();
}

void COnvifSimDevice::holdSystemTime(bool hold)
{
    {
        std::lock_guard<std::mutex> guard(m_stateLock);
        m_holdSystemTime = hold;
    }
    m_holdChanged.notify_all();
}

void COnvifSimDevice::waitWhileTimeHeld(int fd)
{
    std::unique_lock<std::mutex> guard(m_stateLock);
    if (!m_holdSystemTime)
        return;
    ++m_counters.timeHeld;
    m_heldTimeConnections.insert(fd);
    m_holdChanged.wait_for(guard, std::chrono::seconds(30), [this] { return !m_holdSystemTime || m_stopping; });
    m_heldTimeConnections.erase(fd);
}

// A client that gave up has closed its end: the connection reads as ended.
bool COnvifSimDevice::timeHeldOnOpenConnection() const
{
    for (const int fd : m_heldTimeConnections) {
        pollfd p{fd, POLLIN | POLLRDHUP, 0};
        if (::poll(&p, 1, 0) < 0 || (p.revents & (POLLRDHUP | POLLHUP | POLLERR)))
            continue;
        char c;
        if ((p.revents & POLLIN) && ::recv(fd, &c, 1, MSG_PEEK | MSG_DONTWAIT) == 0)
            continue;
        return true;
    }
    return false;
}

void COnvifSimDevice::setStreamUri(const std::string &uri)
{
    std::lock_guard<std::mutex> guard(m_stateLock);
    m_streamUri = uri;
}

void COnvifSimDevice::setStreamPassword(const std::string &password)
{
    m_rtsp->changePassword(password);
}

void COnvifSimDevice::waitWhileHeld()
{
    std::unique_lock<std::mutex> guard(m_stateLock);
    if (m_holdStreamUri)
        ++m_counters.streamUriHeld;
    m_holdChanged.wait_for(guard, std::chrono::seconds(30), [this] { return !m_holdStreamUri || m_stopping; });
}

std::string COnvifSimDevice::reportedHost() const
{
    return m_settings.reportedAddress.empty() ? m_settings.address : m_settings.reportedAddress;
}

std::string COnvifSimDevice::reportedServiceUrl() const
{
    return "http://" + reportedHost() + ":" + std::to_string(m_port) + m_settings.servicePath;
}

std::string COnvifSimDevice::profileXml(const ProfileShape &shape) const
{
    const std::string n = std::to_string(shape.source + 1);
    std::string xml = "<trt:Profiles token=\"" + shape.token + "\" fixed=\"true\"><tt:Name>" + shape.token
                      + "</tt:Name><tt:VideoSourceConfiguration token=\"VideoSource_" + n + "\"><tt:Name>VideoSource"
                      + n + "</tt:Name><tt:UseCount>1</tt:UseCount><tt:SourceToken>VideoSource_" + n
                      + "</tt:SourceToken><tt:Bounds x=\"0\" y=\"0\" width=\"" + std::to_string(m_settings.mainWidth)
                      + "\" height=\"" + std::to_string(m_settings.mainHeight) + "\"/></tt:VideoSourceConfiguration>";
    if (!shape.encoding.empty())
        xml += "<tt:VideoEncoderConfiguration token=\"Encoder_" + shape.token + "\"><tt:Name>Encoder</tt:Name>"
               "<tt:UseCount>1</tt:UseCount><tt:Encoding>" + shape.encoding + "</tt:Encoding><tt:Resolution><tt:Width>"
               + std::to_string(shape.width) + "</tt:Width><tt:Height>" + std::to_string(shape.height)
               + "</tt:Height></tt:Resolution><tt:Quality>5</tt:Quality><tt:RateControl><tt:FrameRateLimit>"
               + std::to_string(shape.rate) + "</tt:FrameRateLimit><tt:EncodingInterval>1</tt:EncodingInterval>"
               "<tt:BitrateLimit>1024</tt:BitrateLimit></tt:RateControl><tt:SessionTimeout>PT60S</tt:SessionTimeout>"
               "</tt:VideoEncoderConfiguration>";
    else
        xml += "<tt:MetadataConfiguration token=\"Metadata_1\"><tt:Name>Metadata</tt:Name><tt:UseCount>1</tt:UseCount>"
               "<tt:Analytics>true</tt:Analytics><tt:SessionTimeout>PT60S</tt:SessionTimeout></tt:MetadataConfiguration>";
    if (shape.ptz) {
        const std::string zoomSpace = m_settings.zoom
            ? "<tt:DefaultContinuousZoomVelocitySpace>http://www.onvif.org/ver10/tptz/ZoomSpaces/VelocityGenericSpace"
              "</tt:DefaultContinuousZoomVelocitySpace>"
            : "";
        xml += "<tt:PTZConfiguration token=\"PTZ_" + n + "\"><tt:Name>PTZ" + n + "</tt:Name><tt:UseCount>1</tt:UseCount>"
               "<tt:NodeToken>PTZNode_" + n + "</tt:NodeToken><tt:DefaultContinuousPanTiltVelocitySpace>"
               "http://www.onvif.org/ver10/tptz/PanTiltSpaces/VelocityGenericSpace"
               "</tt:DefaultContinuousPanTiltVelocitySpace>" + zoomSpace + "</tt:PTZConfiguration>";
    }
    return xml + "</trt:Profiles>";
}

// The plain device has one profile per channel ("Profile_N"); the full one
// what cameras offer: per source a main and a sub profile, and one MJPEG and
// one metadata-only profile of the first source, the MJPEG one larger than
// every H.264 profile.
std::vector<COnvifSimDevice::ProfileShape> COnvifSimDevice::profileShapes() const
{
    const DeviceSettings &d = m_settings;
    std::vector<ProfileShape> shapes;
    if (d.fullProfiles)
        shapes.push_back({"Profile_1_jpeg", 0, "JPEG", d.mainWidth * 2, d.mainHeight * 2, d.mainRate, false, "/jpeg"});
    for (int ch = 0; ch < d.channels(); ++ch) {
        const std::string n = std::to_string(ch + 1);
        shapes.push_back({d.fullProfiles ? "Profile_" + n + "_main" : "Profile_" + n, ch, "H264", d.mainWidth,
                          d.mainHeight, d.mainRate, true, ""});
        if (d.fullProfiles)
            shapes.push_back({"Profile_" + n + "_sub", ch, "H264", d.subWidth, d.subHeight, d.subRate, true, "/sub"});
    }
    if (d.fullProfiles)
        shapes.push_back({"Profile_1_meta", 0, "", 0, 0, 0, false, "/meta"});
    return shapes;
}

const COnvifSimDevice::ProfileShape *COnvifSimDevice::findShape(const std::vector<ProfileShape> &shapes,
                                                               const std::string &token)
{
    for (const ProfileShape &shape : shapes)
        if (shape.token == token)
            return &shape;
    return nullptr;
}

std::string COnvifSimDevice::streamUri(const ProfileShape &shape)
{
    waitWhileHeld();
    std::string configured;
    {
        std::lock_guard<std::mutex> guard(m_stateLock);
        configured = m_streamUri;
    }
    const std::string uri = !configured.empty()
        ? configured
        : "rtsp://" + reportedHost() + ":" + std::to_string(rtspPort()) + "/ch" + std::to_string(shape.source)
              + shape.pathSuffix;
    return envelope("<trt:GetStreamUriResponse><trt:MediaUri><tt:Uri>" + xmlText(uri)
                    + "</tt:Uri><tt:InvalidAfterConnect>false</tt:InvalidAfterConnect><tt:InvalidAfterReboot>"
                      "false</tt:InvalidAfterReboot><tt:Timeout>PT0S</tt:Timeout></trt:MediaUri>"
                      "</trt:GetStreamUriResponse>");
}

// Presets as conformant devices keep them: the device chooses the token of
// a new preset, and a token it does not know is refused.
std::string COnvifSimDevice::presetOperation(const std::string &operation, const std::string &name,
                                             const std::string &token)
{
    std::lock_guard<std::mutex> guard(m_stateLock);
    const bool knownToken = m_presets.count(token) != 0;
    if (operation == "GetPresets") {
        std::string list;
        for (const auto &[t, n] : m_presets)
            list += "<tptz:Preset token=\"" + xmlText(t) + "\"><tt:Name>" + xmlText(n) + "</tt:Name></tptz:Preset>";
        return envelope("<tptz:GetPresetsResponse>" + list + "</tptz:GetPresetsResponse>");
    }
    if (operation == "SetPreset") {
        if (!token.empty() && !knownToken)
            return fault("Sender", "NoToken", "The requested preset token does not exist");
        ++m_counters.presetSets;
        const std::string stored = token.empty() ? "Preset_" + std::to_string(++m_lastPreset) : token;
        m_presets[stored] = name.empty() ? stored : name;
        return envelope("<tptz:SetPresetResponse><tptz:PresetToken>" + xmlText(stored)
                        + "</tptz:PresetToken></tptz:SetPresetResponse>");
    }
    if (!knownToken)
        return fault("Sender", "NoToken", "The requested preset token does not exist");
    if (operation == "GotoPreset") {
        ++m_counters.presetGotos;
        return envelope("<tptz:GotoPresetResponse/>");
    }
    ++m_counters.presetRemoves;
    m_presets.erase(token);
    return envelope("<tptz:RemovePresetResponse/>");
}

std::string COnvifSimDevice::continuousMove(const onvif::COnvifSoapReader &request)
{
    const bool zooms = request.find(QStringLiteral("ContinuousMove/Velocity/Zoom")) != nullptr;
    if (zooms && !m_settings.zoom)
        return fault("Sender", "InvalidArgVal", "The PTZ node has no zoom axis");
    ++m_counters.moves;
    if (zooms)
        ++m_counters.zoomMoves;
    std::lock_guard<std::mutex> guard(m_stateLock);
    if (timeHeldOnOpenConnection())
        ++m_counters.movesWhileTimeHeld;
    m_lastMoveTimeout = request.textOr(QStringLiteral("ContinuousMove/Timeout")).toStdString();
    return envelope("<tptz:ContinuousMoveResponse/>");
}

std::string COnvifSimDevice::operate(const std::string &operation, const std::string &soap, bool *known)
{
    onvif::COnvifSoapReader request;
    QString error;
    request.parse(QByteArray::fromStdString(soap), &error);
    auto field = [&](const char *path) { return request.textOr(QString::fromStdString(operation) + "/" + path).toStdString(); };
    const std::string url = xmlText(reportedServiceUrl());
    const std::vector<ProfileShape> shapes = profileShapes();
    const ProfileShape *shape = findShape(shapes, field("ProfileToken"));
    *known = true;
    if (operation == "GetSystemDateAndTime")
        return envelope("<tds:GetSystemDateAndTimeResponse><tds:SystemDateAndTime><tt:DateTimeType>Manual"
                        "</tt:DateTimeType><tt:DaylightSavings>false</tt:DaylightSavings>"
                        + dateTime(deviceNow()) + "</tds:SystemDateAndTime></tds:GetSystemDateAndTimeResponse>");
    if (operation == "SetSystemDateAndTime") {
        const auto *utc = request.find(QStringLiteral("SetSystemDateAndTime/UTCDateTime"));
        using R = onvif::COnvifSoapReader;
        auto part = [&](const char *group, const char *name) {
            return R::elementText(R::child(R::child(utc, QString::fromLatin1(group)), QString::fromLatin1(name))).toInt();
        };
        const QDateTime when(QDate(part("Date", "Year"), part("Date", "Month"), part("Date", "Day")),
                             QTime(part("Time", "Hour"), part("Time", "Minute"), part("Time", "Second")), Qt::UTC);
        if (!utc || !when.isValid())
            return fault("Sender", "InvalidDateTime", "The date or time is out of range");
        m_clockOffset = when.toSecsSinceEpoch() - QDateTime::currentSecsSinceEpoch();
        ++m_counters.timeSets;
        return envelope("<tds:SetSystemDateAndTimeResponse/>");
    }
    if (operation == "GetDeviceInformation")
        return envelope("<tds:GetDeviceInformationResponse><tds:Manufacturer>Devsim</tds:Manufacturer><tds:Model>"
                        + std::string(m_settings.deviceType == 2 ? "ONVIF-IPC" : "ONVIF-NVR")
                        + "</tds:Model><tds:FirmwareVersion>1.0.0</tds:FirmwareVersion><tds:SerialNumber>"
                        + xmlText(m_settings.serial) + "</tds:SerialNumber>"
                        + (m_settings.omitHardwareId ? "" : "<tds:HardwareId>devsim-onvif</tds:HardwareId>")
                        + "</tds:GetDeviceInformationResponse>");
    if (operation == "GetCapabilities")
        return envelope("<tds:GetCapabilitiesResponse><tds:Capabilities><tt:Device><tt:XAddr>" + url
                        + "</tt:XAddr></tt:Device><tt:Media><tt:XAddr>" + url
                        + "</tt:XAddr></tt:Media><tt:PTZ><tt:XAddr>" + url
                        + "</tt:XAddr></tt:PTZ></tds:Capabilities></tds:GetCapabilitiesResponse>");
    if (operation == "GetNetworkInterfaces")
        return envelope("<tds:GetNetworkInterfacesResponse><tds:NetworkInterfaces token=\"eth0\"><tt:Enabled>true"
                        "</tt:Enabled><tt:Info><tt:Name>eth0</tt:Name><tt:HwAddress>" + xmlText(m_settings.mac)
                        + "</tt:HwAddress><tt:MTU>1500</tt:MTU></tt:Info></tds:NetworkInterfaces>"
                        "</tds:GetNetworkInterfacesResponse>");
    if (operation == "SystemReboot") {
        ++m_counters.reboots;
        reboot();
        return envelope("<tds:SystemRebootResponse><tds:Message>Rebooting</tds:Message></tds:SystemRebootResponse>");
    }
    if (operation == "GetProfiles") {
        std::string profiles;
        for (const ProfileShape &each : shapes)
            profiles += profileXml(each);
        return envelope("<trt:GetProfilesResponse>" + profiles + "</trt:GetProfilesResponse>");
    }
    const bool profileCall = operation == "GetStreamUri" || operation == "ContinuousMove" || operation == "Stop"
                             || operation == "GotoPreset" || operation == "SetPreset" || operation == "RemovePreset"
                             || operation == "GetPresets";
    if (profileCall && !shape)
        return fault("Sender", "NoProfile", "The requested profile token does not exist");
    if (operation == "GetStreamUri")
        return streamUri(*shape);
    if (operation == "ContinuousMove")
        return continuousMove(request);
    if (operation == "Stop") {
        ++m_counters.stops;
        return envelope("<tptz:StopResponse/>");
    }
    if (operation == "GotoPreset" || operation == "SetPreset" || operation == "RemovePreset"
        || operation == "GetPresets")
        return presetOperation(operation, field("PresetName"), field("PresetToken"));
    *known = false;
    return {};
}

} // namespace devsim
