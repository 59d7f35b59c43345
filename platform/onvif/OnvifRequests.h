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
// Velocities in [-1, 1] of the generic velocity space.
QByteArray continuousMove(const QString &profileToken, double pan, double tilt, double zoom);
QByteArray stop(const QString &profileToken);
QByteArray gotoPreset(const QString &profileToken, const QString &presetToken);
QByteArray setPreset(const QString &profileToken, const QString &presetToken);
QByteArray removePreset(const QString &profileToken, const QString &presetToken);
// A WS-Discovery Probe for network video transmitters, as a whole envelope.
QByteArray probe(const QString &messageId);

} // namespace onvif::request
