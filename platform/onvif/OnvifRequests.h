#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// Body elements of the ONVIF requests this client sends, one function each.
// Every operation element carries its service namespace; typed children use
// the tt schema namespace declared on the envelope.
namespace onvif::request {

QByteArray getSystemDateAndTime();
QByteArray setSystemDateAndTime(const QDateTime &utc);
QByteArray getDeviceInformation();
QByteArray getCapabilities();
QByteArray getNetworkInterfaces();
QByteArray systemReboot();
QByteArray getProfiles();
QByteArray getStreamUri(const QString &profileToken);
// Velocities in [-1, 1] of the generic velocity spaces; Zoom only for a
// profile with a zoom space. The device stops by itself after timeoutSeconds,
// so a lost Stop does not leave the head moving.
QByteArray continuousMove(const QString &profileToken, double pan, double tilt, double zoom, bool withZoom,
                          int timeoutSeconds);
QByteArray stop(const QString &profileToken);
QByteArray gotoPreset(const QString &profileToken, const QString &presetToken);
// A new preset (empty token) is named only; the device answers its token.
QByteArray setPreset(const QString &profileToken, const QString &presetName, const QString &presetToken);
QByteArray getPresets(const QString &profileToken);
QByteArray removePreset(const QString &profileToken, const QString &presetToken);
// The device types a WS-Discovery Probe names.
constexpr const char *NetworkVideoTransmitterType = "dn:NetworkVideoTransmitter";
constexpr const char *DeviceType = "tds:Device";
// A WS-Discovery Probe for devices of type, as a whole envelope.
QByteArray probe(const QString &messageId, const char *type);

} // namespace onvif::request
