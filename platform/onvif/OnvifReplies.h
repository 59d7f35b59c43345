#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The fields this client reads from ONVIF replies. Each parser answers false
// with *error naming what is missing or refused; nothing is read past it.
namespace onvif {

struct DeviceInformation
{
    QString manufacturer;
    QString model;
    QString firmwareVersion;
    QString serialNumber;
    QString hardwareId;
};

struct Capabilities
{
    QString deviceXAddr;
    QString mediaXAddr;
    QString ptzXAddr;
};

struct MediaProfile
{
    QString token;
    QString name;
    QString sourceToken; // the video source the profile encodes; empty for a profile without video
    QString encoding;    // H264, H265, JPEG, ...; empty without a video encoder
    int width = 0;
    int height = 0;
    bool hasPtz = false;
    bool hasZoom = false; // the PTZ configuration names a continuous zoom space
};

struct Preset
{
    QString token;
    QString name;
};

struct ProbeMatch
{
    QString endpoint;   // urn:uuid:... of the device
    QString uuid;       // the endpoint without its urn:uuid: prefix
    QStringList xaddrs;
    QStringList scopes;
    QString name;       // from the onvif://www.onvif.org/name/ scope
    QString hardware;   // from the onvif://www.onvif.org/hardware/ scope
};

bool parseSystemDateAndTime(const QByteArray &reply, QDateTime *utc, QString *error);
// Fields the device leaves out stay empty: many firmwares omit HardwareId.
bool parseDeviceInformation(const QByteArray &reply, DeviceInformation *out, QString *error);
bool parseCapabilities(const QByteArray &reply, Capabilities *out, QString *error);
bool parseNetworkMac(const QByteArray &reply, QString *mac, QString *error);
bool parseProfiles(const QByteArray &reply, QList<MediaProfile> *out, QString *error);
bool parseStreamUri(const QByteArray &reply, QString *uri, QString *error);
bool parsePresets(const QByteArray &reply, QList<Preset> *out, QString *error);
bool parseSetPreset(const QByteArray &reply, QString *token, QString *error);
// Any reply that is a well-formed envelope without a fault.
bool parseEmptyReply(const QByteArray &reply, QString *error);
bool parseProbeMatches(const QByteArray &reply, QList<ProbeMatch> *out, QString *error);

} // namespace onvif
