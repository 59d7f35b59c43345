#include "COnvifClient.h"

#include "COnvifUsernameToken.h"
#include "OnvifRequests.h"
#include "OnvifStreamUri.h"
#include "OnvifXml.h"

namespace onvif {

COnvifClient::COnvifClient(QUrl deviceService, QString user, QString password, int timeoutMs)
    : m_device(std::move(deviceService)), m_user(std::move(user)), m_password(std::move(password)), m_http(timeoutMs)
{
    m_http.setCredentials(m_user, m_password);
}

bool COnvifClient::call(const QUrl &service, const QByteArray &body, QByteArray *reply, bool anonymous)
{
    m_error.clear();
    m_failure = NoFailure;
    QByteArray header;
    if (!anonymous) {
        const QDateTime deviceNow = QDateTime::currentDateTimeUtc().addSecs(m_clockOffset);
        header = COnvifUsernameToken::fresh(m_user, m_password, deviceNow).securityHeader();
    }
    const COnvifHttp::Reply answer = m_http.post(service, soapEnvelope(header, body));
    if (answer.status == 0) {
        m_failure = answer.answered ? BadReply : Unreachable;
        m_error = answer.error;
        return false;
    }
    if (answer.status == 401) {
        m_failure = NotAuthorized;
        m_error = QStringLiteral("the device refused the user name or password");
        return false;
    }
    *reply = answer.body;
    return true;
}

bool COnvifClient::judged(bool parsed, const QString &parseError)
{
    if (parsed)
        return true;
    m_error = parseError;
    if (m_failure == NoFailure)
        m_failure = BadReply;
    if (parseError.contains(QLatin1String("NotAuthorized")) || parseError.contains(QLatin1String("FailedAuthentication")))
        m_failure = NotAuthorized;
    return false;
}

bool COnvifClient::askOnce(const QUrl &service, const QByteArray &body, const Parser &parse, bool anonymous)
{
    QByteArray reply;
    QString error;
    return call(service, body, &reply, anonymous) && judged(parse(reply, &error), error);
}

bool COnvifClient::ask(const QUrl &service, const QByteArray &body, const Parser &parse)
{
    if (askOnce(service, body, parse, false) || m_failure != NotAuthorized)
        return m_failure == NoFailure;
    const QString refusal = m_error;
    if (!refreshClock()) {
        m_failure = NotAuthorized;
        m_error = refusal;
        return false;
    }
    return askOnce(service, body, parse, false);
}

bool COnvifClient::refreshClock()
{
    QDateTime deviceTime;
    if (!readSystemTime(&deviceTime))
        return false;
    m_clockOffset = QDateTime::currentDateTimeUtc().secsTo(deviceTime);
    return true;
}

bool COnvifClient::login()
{
    if (!refreshClock())
        return false;
    Capabilities capabilities;
    if (!readDeviceInformation(&m_information) || !readCapabilities(&capabilities))
        return false;
    m_media = onAddedService(QUrl(capabilities.mediaXAddr), m_device);
    m_ptz = capabilities.ptzXAddr.isEmpty() ? QUrl() : onAddedService(QUrl(capabilities.ptzXAddr), m_device);
    if (!readProfiles(&m_profiles))
        return false;
    m_channels = videoChannels(m_profiles);
    if (m_channels.isEmpty()) {
        m_failure = BadReply;
        m_error = QStringLiteral("the device offers no H.264 or H.265 video profile");
        return false;
    }
    return true;
}

bool COnvifClient::readSystemTime(QDateTime *utc)
{
    const Parser parse = [utc](const QByteArray &reply, QString *error) {
        return parseSystemDateAndTime(reply, utc, error);
    };
    if (askOnce(m_device, request::getSystemDateAndTime(), parse, true))
        return true;
    // Some firmwares refuse the clock to anonymous callers: ask with credentials.
    return m_failure == NotAuthorized && askOnce(m_device, request::getSystemDateAndTime(), parse, false);
}

bool COnvifClient::setSystemTime(const QDateTime &utc)
{
    if (!ask(m_device, request::setSystemDateAndTime(utc), parseEmptyReply))
        return false;
    m_clockOffset = QDateTime::currentDateTimeUtc().secsTo(utc);
    return true;
}

bool COnvifClient::readDeviceInformation(DeviceInformation *out)
{
    return ask(m_device, request::getDeviceInformation(),
               [out](const QByteArray &reply, QString *error) { return parseDeviceInformation(reply, out, error); });
}

bool COnvifClient::readCapabilities(Capabilities *out)
{
    return ask(m_device, request::getCapabilities(),
               [out](const QByteArray &reply, QString *error) { return parseCapabilities(reply, out, error); });
}

bool COnvifClient::readMac(QString *mac)
{
    return ask(m_device, request::getNetworkInterfaces(),
               [mac](const QByteArray &reply, QString *error) { return parseNetworkMac(reply, mac, error); });
}

bool COnvifClient::readProfiles(QList<MediaProfile> *out)
{
    return ask(mediaService(), request::getProfiles(),
               [out](const QByteArray &reply, QString *error) { return parseProfiles(reply, out, error); });
}

bool COnvifClient::readStreamUri(const QString &profileToken, QString *uri)
{
    return ask(mediaService(), request::getStreamUri(profileToken),
               [uri](const QByteArray &reply, QString *error) { return parseStreamUri(reply, uri, error); });
}

bool COnvifClient::readPlayableStreamUri(const QString &profileToken, QString *uri)
{
    QString reported;
    if (!readStreamUri(profileToken, &reported))
        return false;
    const QUrl url(reported);
    if (!isStreamScheme(url)) {
        m_failure = BadReply;
        m_error = refusedStreamSchemeText();
        return false;
    }
    *uri = withCredentials(onAddedHost(url, m_device), m_user, m_password);
    return true;
}

bool COnvifClient::continuousMove(const MediaProfile &profile, double pan, double tilt, double zoom)
{
    return ask(ptzService(),
               request::continuousMove(profile.token, pan, tilt, zoom, profile.hasZoom, MoveTimeoutSeconds),
               parseEmptyReply);
}

bool COnvifClient::stop(const QString &profileToken)
{
    return ask(ptzService(), request::stop(profileToken), parseEmptyReply);
}

bool COnvifClient::readPresets(const QString &profileToken, QList<Preset> *out)
{
    return ask(ptzService(), request::getPresets(profileToken),
               [out](const QByteArray &reply, QString *error) { return parsePresets(reply, out, error); });
}

bool COnvifClient::findPreset(const QString &profileToken, const QString &name, QString *token)
{
    QList<Preset> presets;
    if (!readPresets(profileToken, &presets))
        return false;
    token->clear();
    for (const Preset &preset : presets)
        if (preset.name == name)
            *token = preset.token;
    return true;
}

bool COnvifClient::gotoPreset(const QString &profileToken, const QString &presetToken)
{
    return ask(ptzService(), request::gotoPreset(profileToken, presetToken), parseEmptyReply);
}

bool COnvifClient::setPreset(const QString &profileToken, const QString &name, const QString &presetToken,
                             QString *storedToken)
{
    QString token;
    if (!ask(ptzService(), request::setPreset(profileToken, name, presetToken),
             [&token](const QByteArray &reply, QString *error) { return parseSetPreset(reply, &token, error); }))
        return false;
    if (storedToken)
        *storedToken = token;
    return true;
}

bool COnvifClient::removePreset(const QString &profileToken, const QString &presetToken)
{
    return ask(ptzService(), request::removePreset(profileToken, presetToken), parseEmptyReply);
}

bool COnvifClient::reboot()
{
    return ask(m_device, request::systemReboot(), parseEmptyReply);
}

} // namespace onvif
