#pragma once

#include "COnvifHttp.h"
#include "OnvifReplies.h"

#include <QDateTime>
#include <QString>
#include <QUrl>

namespace onvif {

// One ONVIF device as the client sees it: the device service address, the
// credentials and the device clock's offset from this machine's clock.
// Calls block for at most the time-out; each answers false with error().
class COnvifClient
{
public:
    enum Failure { NoFailure, Unreachable, NotAuthorized, BadReply };

    COnvifClient(QUrl deviceService, QString user, QString password, int timeoutMs = 5000);

    // Reads the device clock (no credentials needed), then the device
    // information, capabilities and profiles with credentials.
    bool login();

    bool readSystemTime(QDateTime *utc);
    bool setSystemTime(const QDateTime &utc);
    bool readDeviceInformation(DeviceInformation *out);
    bool readCapabilities(Capabilities *out);
    bool readMac(QString *mac);
    bool readProfiles(QList<MediaProfile> *out);
    bool readStreamUri(const QString &profileToken, QString *uri);
    bool continuousMove(const QString &profileToken, double pan, double tilt, double zoom);
    bool stop(const QString &profileToken);
    bool gotoPreset(const QString &profileToken, const QString &presetToken);
    bool setPreset(const QString &profileToken, const QString &presetToken);
    bool removePreset(const QString &profileToken, const QString &presetToken);
    bool reboot();

    const DeviceInformation &information() const { return m_information; }
    const QList<MediaProfile> &profiles() const { return m_profiles; }
    qint64 clockOffsetSeconds() const { return m_clockOffset; }
    QString error() const { return m_error; }
    Failure failure() const { return m_failure; }

private:
    // Posts body to service, with a UsernameToken unless anonymous.
    bool call(const QUrl &service, const QByteArray &body, QByteArray *reply, bool anonymous = false);
    bool emptyCall(const QUrl &service, const QByteArray &body);
    bool judged(bool parsed, const QString &parseError);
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
    QString m_error;
    Failure m_failure = NoFailure;
};

} // namespace onvif
