#pragma once

#include "COnvifHttp.h"
#include "OnvifChannels.h"
#include "OnvifReplies.h"

#include <QDateTime>
#include <QString>
#include <QUrl>

#include <functional>

namespace onvif {

// One ONVIF device as the client sees it: the device service address, the
// credentials and the device clock's offset from this machine's clock.
// Calls block for at most the time-out; each answers false with error().
// The device is reached only at the address it was added with, whatever
// addresses it reports for its services and streams.
class COnvifClient
{
public:
    enum Failure { NoFailure, Unreachable, NotAuthorized, BadReply };
    // A ContinuousMove ends by itself after this long unless it is renewed or stopped.
    static constexpr int MoveTimeoutSeconds = 10;

    COnvifClient(QUrl deviceService, QString user, QString password, int timeoutMs = 5000);

    // Reads the device clock, then the device information, capabilities and
    // profiles with credentials. The video sources found become channels().
    bool login();

    bool readSystemTime(QDateTime *utc);
    bool setSystemTime(const QDateTime &utc);
    bool readDeviceInformation(DeviceInformation *out);
    bool readCapabilities(Capabilities *out);
    bool readMac(QString *mac);
    bool readProfiles(QList<MediaProfile> *out);
    // The URI as the device reported it.
    bool readStreamUri(const QString &profileToken, QString *uri);
    // The URI to open: RTSP only, on the added host, with the credentials.
    // It holds the password, so it is never logged.
    bool readPlayableStreamUri(const QString &profileToken, QString *uri);
    bool continuousMove(const MediaProfile &profile, double pan, double tilt, double zoom);
    bool stop(const QString &profileToken);
    bool readPresets(const QString &profileToken, QList<Preset> *out);
    // The token of the preset named name; empty when the device has none.
    bool findPreset(const QString &profileToken, const QString &name, QString *token);
    bool gotoPreset(const QString &profileToken, const QString &presetToken);
    // Stores the head's position under name; presetToken empty makes a new
    // preset and *storedToken receives the token the device chose.
    bool setPreset(const QString &profileToken, const QString &name, const QString &presetToken,
                   QString *storedToken = nullptr);
    bool removePreset(const QString &profileToken, const QString &presetToken);
    bool reboot();

    const DeviceInformation &information() const { return m_information; }
    const QList<MediaProfile> &profiles() const { return m_profiles; }
    const QList<VideoChannel> &channels() const { return m_channels; }
    qint64 clockOffsetSeconds() const { return m_clockOffset; }
    QString error() const { return m_error; }
    Failure failure() const { return m_failure; }

private:
    using Parser = std::function<bool(const QByteArray &reply, QString *error)>;

    // One request, retried once after reading the device clock again when
    // the device refused the token: a camera whose clock jumped (an NTP sync
    // after a reboot) refuses every token stamped with the old offset.
    bool ask(const QUrl &service, const QByteArray &body, const Parser &parse);
    bool askOnce(const QUrl &service, const QByteArray &body, const Parser &parse, bool anonymous);
    // Posts body to service, with a UsernameToken unless anonymous.
    bool call(const QUrl &service, const QByteArray &body, QByteArray *reply, bool anonymous);
    bool judged(bool parsed, const QString &parseError);
    bool refreshClock();
    QUrl mediaService() const { return m_media.isValid() ? m_media : m_device; }
    QUrl ptzService() const { return m_ptz.isValid() ? m_ptz : m_device; }

    QUrl m_device;
    QUrl m_media;
    QUrl m_ptz;
    QString m_user;
    QString m_password;
    COnvifHttp m_http;
    qint64 m_clockOffset = 0;
    DeviceInformation m_information;
    QList<MediaProfile> m_profiles;
    QList<VideoChannel> m_channels;
    QString m_error;
    Failure m_failure = NoFailure;
};

} // namespace onvif
