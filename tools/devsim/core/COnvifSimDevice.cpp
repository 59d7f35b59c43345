#include "COnvifSimDevice.h"

#include "COnvifRtspServer.h"
#include "COnvifSoapReader.h"
#include "COnvifUsernameToken.h"
#include "CVideoLoopCache.h"
#include "OnvifSimNet.h"

#include <QCryptographicHash>
#include <QDateTime>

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

std::string md5Hex(const std::string &text)
{
    return QCryptographicHash::hash(QByteArray::fromStdString(text), QCryptographicHash::Md5).toHex().toStdString();
}

std::string digestField(const std::string &header, const std::string &name)
{
    size_t at = header.find(name + "=");
    while (at != std::string::npos && at > 0 && std::isalnum(static_cast<unsigned char>(header[at - 1])))
        at = header.find(name + "=", at + 1);
    if (at == std::string::npos)
        return {};
    size_t begin = at + name.size() + 1;
    if (header[begin] == '"')
        return header.substr(begin + 1, header.find('"', begin + 1) - begin - 1);
    return header.substr(begin, header.find_first_of(", ", begin) - begin);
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
    m_digestNonce = md5Hex(m_settings.serial + std::to_string(QDateTime::currentMSecsSinceEpoch()));
    const int width = m_settings.mainWidth, height = m_settings.mainHeight, rate = m_settings.mainRate;
    m_rtsp = std::make_unique<COnvifRtspServer>(
        [loops, width, height, rate](int channel) {
            return loops->get(CVideoLoop::H264, width, height, rate, channel + 1);
        },
        m_settings.channels());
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
    m_stopping = true;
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
    return "http://" + m_settings.address + ":" + std::to_string(m_port) + "/onvif/device_service";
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
    c["timeSets"] = m_counters.timeSets.load();
    c["httpDigestLogins"] = m_counters.httpDigestLogins.load();
    c["rtspSessions"] = m_rtsp->sessionsStarted();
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
        const Reply reply = answer(request.headers["authorization"], request.body);
        const char *reason = reply.status == 200 ? "OK" : reply.status == 401 ? "Unauthorized" : reply.status == 400 ? "Bad Request" : "Internal Server Error";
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
    if (name != "GetSystemDateAndTime" && !tokenOk && !digestOk) {
        ++m_counters.refused;
        if (tokenPresent && !m_httpDigestOnly) {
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
    if (authorization.rfind("Digest ", 0) != 0 || digestField(authorization, "username") != m_settings.user
        || digestField(authorization, "nonce") != m_digestNonce)
        return false;
    const std::string ha1 = md5Hex(m_settings.user + ":devsim-onvif:" + m_settings.password);
    const std::string ha2 = md5Hex("POST:" + digestField(authorization, "uri"));
    const std::string expected = md5Hex(ha1 + ":" + m_digestNonce + ":" + digestField(authorization, "nc") + ":"
                                        + digestField(authorization, "cnonce") + ":auth:" + ha2);
    return digestField(authorization, "response") == expected;
}

void COnvifSimDevice::dropStreams()
{
    m_rtsp->dropSessions();
}

void COnvifSimDevice::reboot()
{
    m_down = true;
    if (m_rebootThread.joinable())
        m_rebootThread.join();
    m_rebootThread = std::thread([this] {
        m_rtsp->stop();
        for (int i = 0; i < m_settings.rebootSeconds * 10 && !m_stopping; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!m_stopping)
            m_rtsp->start(m_settings.address, m_rtsp->port());
        m_down = false;
    });
}

std::string COnvifSimDevice::operate(const std::string &operation, const std::string &soap, bool *known)
{
    onvif::COnvifSoapReader request;
    QString error;
    request.parse(QByteArray::fromStdString(soap), &error);
    auto field = [&](const char *path) { return request.textOr(QString::fromStdString(operation) + "/" + path).toStdString(); };
    const std::string url = xmlText(serviceUrl());
    const std::string profile = field("ProfileToken");
    const int channel = std::atoi(profile.c_str() + std::min<size_t>(profile.size(), 8)) - 1; // "Profile_N"
    const bool profileKnown = profile.rfind("Profile_", 0) == 0 && channel >= 0 && channel < m_settings.channels();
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
                        + xmlText(m_settings.serial) + "</tds:SerialNumber><tds:HardwareId>devsim-onvif"
                        "</tds:HardwareId></tds:GetDeviceInformationResponse>");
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
        for (int ch = 0; ch < m_settings.channels(); ++ch) {
            const std::string n = std::to_string(ch + 1);
            profiles += "<trt:Profiles token=\"Profile_" + n + "\" fixed=\"true\"><tt:Name>MainStream" + n
                        + "</tt:Name><tt:VideoSourceConfiguration token=\"VideoSource_" + n + "\"><tt:Name>VideoSource"
                        + n + "</tt:Name><tt:UseCount>1</tt:UseCount><tt:SourceToken>VideoSource_" + n
                        + "</tt:SourceToken><tt:Bounds x=\"0\" y=\"0\" width=\"" + std::to_string(m_settings.mainWidth)
                        + "\" height=\"" + std::to_string(m_settings.mainHeight) + "\"/></tt:VideoSourceConfiguration>"
                        + "<tt:VideoEncoderConfiguration token=\"VideoEncoder_" + n + "\"><tt:Name>VideoEncoder" + n
                        + "</tt:Name><tt:UseCount>1</tt:UseCount><tt:Encoding>H264</tt:Encoding><tt:Resolution><tt:Width>"
                        + std::to_string(m_settings.mainWidth) + "</tt:Width><tt:Height>"
                        + std::to_string(m_settings.mainHeight) + "</tt:Height></tt:Resolution><tt:Quality>5"
                        "</tt:Quality><tt:RateControl><tt:FrameRateLimit>" + std::to_string(m_settings.mainRate)
                        + "</tt:FrameRateLimit><tt:EncodingInterval>1</tt:EncodingInterval><tt:BitrateLimit>1024"
                        "</tt:BitrateLimit></tt:RateControl><tt:SessionTimeout>PT60S</tt:SessionTimeout>"
                        "</tt:VideoEncoderConfiguration><tt:PTZConfiguration token=\"PTZ_" + n + "\"><tt:Name>PTZ" + n
                        + "</tt:Name><tt:UseCount>1</tt:UseCount><tt:NodeToken>PTZNode_" + n
                        + "</tt:NodeToken></tt:PTZConfiguration></trt:Profiles>";
        }
        return envelope("<trt:GetProfilesResponse>" + profiles + "</trt:GetProfilesResponse>");
    }
    if (!profileKnown && (operation == "GetStreamUri" || operation == "ContinuousMove" || operation == "Stop"
                          || operation == "GotoPreset" || operation == "SetPreset" || operation == "RemovePreset"))
        return fault("Sender", "NoProfile", "The requested profile token does not exist");
    if (operation == "GetStreamUri")
        return envelope("<trt:GetStreamUriResponse><trt:MediaUri><tt:Uri>rtsp://" + m_settings.address + ":"
                        + std::to_string(rtspPort()) + "/ch" + std::to_string(channel)
                        + "</tt:Uri><tt:InvalidAfterConnect>false</tt:InvalidAfterConnect><tt:InvalidAfterReboot>"
                        "false</tt:InvalidAfterReboot><tt:Timeout>PT0S</tt:Timeout></trt:MediaUri>"
                        "</trt:GetStreamUriResponse>");
    if (operation == "ContinuousMove") {
        ++m_counters.moves;
        return envelope("<tptz:ContinuousMoveResponse/>");
    }
    if (operation == "Stop") {
        ++m_counters.stops;
        return envelope("<tptz:StopResponse/>");
    }
    if (operation == "GotoPreset") {
        ++m_counters.presetGotos;
        return envelope("<tptz:GotoPresetResponse/>");
    }
    if (operation == "SetPreset") {
        ++m_counters.presetSets;
        const std::string token = field("PresetToken").empty() ? field("PresetName") : field("PresetToken");
        return envelope("<tptz:SetPresetResponse><tptz:PresetToken>" + xmlText(token)
                        + "</tptz:PresetToken></tptz:SetPresetResponse>");
    }
    if (operation == "RemovePreset") {
        ++m_counters.presetRemoves;
        return envelope("<tptz:RemovePresetResponse/>");
    }
    *known = false;
    return {};
}

} // namespace devsim
