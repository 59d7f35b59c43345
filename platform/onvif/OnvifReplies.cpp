#include "OnvifReplies.h"

#include "COnvifSoapReader.h"

#include <QTimeZone>
#include <QUrl>
#include <tinyxml2.h>

namespace onvif {

namespace {

int intOf(const tinyxml2::XMLElement *parent, const char *name, bool *ok)
{
    bool thisOk = false;
    const int value = COnvifSoapReader::elementText(COnvifSoapReader::child(parent, QString::fromLatin1(name)))
                          .toInt(&thisOk);
    *ok = *ok && thisOk;
    return value;
}

// The text at path, which must be there and not empty.
bool parseFilledText(const QByteArray &reply, const QString &path, QString *out, QString *error)
{
    COnvifSoapReader reader;
    if (!reader.parse(reply, error) || !reader.text(path, out, error))
        return false;
    if (out->isEmpty()) {
        *error = QStringLiteral("reply has an empty %1").arg(path.section(QLatin1Char('/'), 1));
        return false;
    }
    return true;
}

QString scopeValue(const QStringList &scopes, const QString &prefix)
{
    for (const QString &scope : scopes) {
        if (scope.startsWith(prefix))
            return QUrl::fromPercentEncoding(scope.mid(prefix.size()).toUtf8());
    }
    return {};
}

} // namespace

bool parseSystemDateAndTime(const QByteArray &reply, QDateTime *utc, QString *error)
{
    COnvifSoapReader reader;
    if (!reader.parse(reply, error))
        return false;
    const auto *when = reader.find(QStringLiteral("GetSystemDateAndTimeResponse/SystemDateAndTime/UTCDateTime"));
    const auto *date = COnvifSoapReader::child(when, QStringLiteral("Date"));
    const auto *time = COnvifSoapReader::child(when, QStringLiteral("Time"));
    bool ok = date && time;
    if (ok) {
        *utc = QDateTime(QDate(intOf(date, "Year", &ok), intOf(date, "Month", &ok), intOf(date, "Day", &ok)),
                         QTime(intOf(time, "Hour", &ok), intOf(time, "Minute", &ok), intOf(time, "Second", &ok)),
                         Qt::UTC);
    }
    if (!ok || !utc->isValid()) {
        *error = QStringLiteral("reply lacks a valid SystemDateAndTime/UTCDateTime");
        return false;
    }
    return true;
}

bool parseDeviceInformation(const QByteArray &reply, DeviceInformation *out, QString *error)
{
    COnvifSoapReader reader;
    if (!reader.parse(reply, error))
        return false;
    const QString base = QStringLiteral("GetDeviceInformationResponse/");
    if (!reader.find(QStringLiteral("GetDeviceInformationResponse"))) {
        *error = QStringLiteral("reply lacks GetDeviceInformationResponse");
        return false;
    }
    out->manufacturer = reader.textOr(base + QStringLiteral("Manufacturer"));
    out->model = reader.textOr(base + QStringLiteral("Model"));
    out->firmwareVersion = reader.textOr(base + QStringLiteral("FirmwareVersion"));
    out->serialNumber = reader.textOr(base + QStringLiteral("SerialNumber"));
    out->hardwareId = reader.textOr(base + QStringLiteral("HardwareId"));
    return true;
}

bool parseCapabilities(const QByteArray &reply, Capabilities *out, QString *error)
{
    COnvifSoapReader reader;
    if (!reader.parse(reply, error))
        return false;
    const QString base = QStringLiteral("GetCapabilitiesResponse/Capabilities/");
    out->ptzXAddr = reader.textOr(base + QStringLiteral("PTZ/XAddr"));
    out->deviceXAddr = reader.textOr(base + QStringLiteral("Device/XAddr"));
    return reader.text(base + QStringLiteral("Media/XAddr"), &out->mediaXAddr, error);
}

bool parseNetworkMac(const QByteArray &reply, QString *mac, QString *error)
{
    COnvifSoapReader reader;
    return reader.parse(reply, error)
           && reader.text(QStringLiteral("GetNetworkInterfacesResponse/NetworkInterfaces/Info/HwAddress"), mac, error);
}

bool parseProfiles(const QByteArray &reply, QList<MediaProfile> *out, QString *error)
{
    COnvifSoapReader reader;
    if (!reader.parse(reply, error))
        return false;
    out->clear();
    for (const auto *p : reader.findAll(QStringLiteral("GetProfilesResponse/Profiles"))) {
        MediaProfile profile;
        profile.token = QString::fromUtf8(p->Attribute("token"));
        profile.name = COnvifSoapReader::elementText(COnvifSoapReader::child(p, QStringLiteral("Name")));
        profile.sourceToken = COnvifSoapReader::elementText(COnvifSoapReader::child(
            COnvifSoapReader::child(p, QStringLiteral("VideoSourceConfiguration")), QStringLiteral("SourceToken")));
        const auto *encoder = COnvifSoapReader::child(p, QStringLiteral("VideoEncoderConfiguration"));
        profile.encoding = COnvifSoapReader::elementText(COnvifSoapReader::child(encoder, QStringLiteral("Encoding")));
        const auto *resolution = COnvifSoapReader::child(encoder, QStringLiteral("Resolution"));
        bool ok = true;
        profile.width = resolution ? intOf(resolution, "Width", &ok) : 0;
        profile.height = resolution ? intOf(resolution, "Height", &ok) : 0;
        const auto *ptz = COnvifSoapReader::child(p, QStringLiteral("PTZConfiguration"));
        profile.hasPtz = ptz != nullptr;
        profile.hasZoom = COnvifSoapReader::child(ptz, QStringLiteral("DefaultContinuousZoomVelocitySpace")) != nullptr;
        if (profile.token.isEmpty()) {
            *error = QStringLiteral("reply has a profile without a token");
            return false;
        }
        out->append(profile);
    }
    if (out->isEmpty()) {
        *error = QStringLiteral("reply lacks GetProfilesResponse/Profiles");
        return false;
    }
    return true;
}

bool parseStreamUri(const QByteArray &reply, QString *uri, QString *error)
{
    return parseFilledText(reply, QStringLiteral("GetStreamUriResponse/MediaUri/Uri"), uri, error);
}

bool parsePresets(const QByteArray &reply, QList<Preset> *out, QString *error)
{
    COnvifSoapReader reader;
    if (!reader.parse(reply, error))
        return false;
    if (!reader.find(QStringLiteral("GetPresetsResponse"))) {
        *error = QStringLiteral("reply lacks GetPresetsResponse");
        return false;
    }
    out->clear();
    for (const auto *p : reader.findAll(QStringLiteral("GetPresetsResponse/Preset"))) {
        const Preset preset{QString::fromUtf8(p->Attribute("token")),
                            COnvifSoapReader::elementText(COnvifSoapReader::child(p, QStringLiteral("Name")))};
        if (!preset.token.isEmpty())
            out->append(preset);
    }
    return true;
}

bool parseSetPreset(const QByteArray &reply, QString *token, QString *error)
{
    return parseFilledText(reply, QStringLiteral("SetPresetResponse/PresetToken"), token, error);
}

bool parseEmptyReply(const QByteArray &reply, QString *error)
{
    COnvifSoapReader reader;
    return reader.parse(reply, error);
}

bool parseProbeMatches(const QByteArray &reply, QList<ProbeMatch> *out, QString *error)
{
    COnvifSoapReader reader;
    if (!reader.parse(reply, error))
        return false;
    for (const auto *m : reader.findAll(QStringLiteral("ProbeMatches/ProbeMatch"))) {
        ProbeMatch match;
        match.endpoint = COnvifSoapReader::elementText(
            COnvifSoapReader::child(COnvifSoapReader::child(m, QStringLiteral("EndpointReference")), QStringLiteral("Address")));
        match.xaddrs = COnvifSoapReader::elementText(COnvifSoapReader::child(m, QStringLiteral("XAddrs")))
                           .split(QLatin1Char(' '), Qt::SkipEmptyParts);
        match.scopes = COnvifSoapReader::elementText(COnvifSoapReader::child(m, QStringLiteral("Scopes")))
                           .split(QLatin1Char(' '), Qt::SkipEmptyParts);
        match.uuid = match.endpoint.startsWith(QLatin1String("urn:uuid:")) ? match.endpoint.mid(9) : match.endpoint;
        match.name = scopeValue(match.scopes, QStringLiteral("onvif://www.onvif.org/name/"));
        match.hardware = scopeValue(match.scopes, QStringLiteral("onvif://www.onvif.org/hardware/"));
        if (match.uuid.isEmpty() || match.xaddrs.isEmpty()) {
            *error = QStringLiteral("probe match lacks EndpointReference/Address or XAddrs");
            return false;
        }
        out->append(match);
    }
    if (out->isEmpty()) {
        *error = QStringLiteral("reply lacks ProbeMatches/ProbeMatch");
        return false;
    }
    return true;
}

} // namespace onvif
