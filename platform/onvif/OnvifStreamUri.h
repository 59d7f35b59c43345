#pragma once

#include <QString>
#include <QUrl>

// What the client makes of the addresses a device reports before it uses them.
namespace onvif {

// Only RTSP streams are opened: a device (or anyone on its plain-HTTP path)
// could otherwise name file:, concat:, tcp: or http: and have local files or
// other hosts read into the live view and the recordings.
bool isStreamScheme(const QUrl &uri);
QString refusedStreamSchemeText();

// Cameras behind NAT or port forwarding, or that report an internal or stale
// address, are reached only where they were added: a service address keeps
// its path on the added host and port.
QUrl onAddedService(const QUrl &reported, const QUrl &added);
// A stream URI keeps its own port (RTSP is a service of its own, usually
// 554) and moves to the added host.
QUrl onAddedHost(const QUrl &reported, const QUrl &added);

// The URI with the user and password, percent-encoded, as its user
// information: FFmpeg answers an RTSP challenge only from the URL. The
// result holds the password: it is never logged.
QString withCredentials(const QUrl &uri, const QString &user, const QString &password);

} // namespace onvif
