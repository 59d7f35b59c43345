#include "COnvifClient.h"

#include "COnvifUsernameToken.h"
#include "OnvifRequests.h"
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

bool COnvifClient::login()
{
    QDateTime deviceTime;
    if (!readSystemTime(&deviceTime))
        return false;
    m_clockOffset = QDateTime::currentDateTimeUtc().secsTo(deviceTime);
    Capabilities capabilities;
    if (!readDeviceInformation(&m_information) || !readCapabilities(&capabilities))
        return false;
    m_media = QUrl(capabilities.mediaXAddr);
    m_ptz = capabilities.ptzXAddr.isEmpty() ? QUrl() : QUrl(capabilities.ptzXAddr);
    return readProfiles(&m_profiles);
}

bool COnvifClient::readSystemTime(QDateTime *utc)
{
    QByteArray reply;
    QString error;
    return call(m_device, request::getSystemDateAndTime(), &reply, true)
           && judged(parseSystemDateAndTime(reply, utc, &error), error);
}

bool COnvifClient::setSystemTime(const QDateTime &utc)
{
    QByteArray reply;
    QString error;
    if (!call(m_device, request::setSystemDateAndTime(utc), &reply) || !judged(parseEmptyReply(reply, &error), error))
        return false;
    m_clockOffset = QDateTime::currentDateTimeUtc().secsTo(utc);
    return true;
}

bool COnvifClient::readDeviceInformation(DeviceInformation *out)
{
    QByteArray reply;
    QString error;
    return call(m_device, request::getDeviceInformation(), &reply)
           && judged(parseDeviceInformation(reply, out, &error), error);
}

bool COnvifClient::readCapabilities(Capabilities *out)
{
    QByteArray reply;
    QString error;
    return call(m_device, request::getCapabilities(), &reply) && judged(parseCapabilities(reply, out, &error), error);
}

bool COnvifClient::readMac(QString *mac)
{
    QByteArray reply;
    QString error;
    return call(m_device, request::getNetworkInterfaces(), &reply) && judged(parseNetworkMac(reply, mac, &error), error);
}

bool COnvifClient::readProfiles(QList<MediaProfile> *out)
{
    QByteArray reply;
    QString error;
    return call(mediaService(), request::getProfiles(), &reply) && judged(parseProfiles(reply, out, &error), error);
}

bool COnvifClient::readStreamUri(const QString &profileToken, QString *uri)
{
    QByteArray reply;
    QString error;
    return call(mediaService(), request::getStreamUri(profileToken), &reply)
           && judged(parseStreamUri(reply, uri, &error), error);
}

bool COnvifClient::emptyCall(const QUrl &service, const QByteArray &body)
{
    QByteArray reply;
    QString error;
    return call(service, body, &reply) && judged(parseEmptyReply(reply, &error), error);
}

bool COnvifClient::continuousMove(const QString &profileToken, double pan, double tilt, double zoom)
{
    return emptyCall(ptzService(), request::continuousMove(profileToken, pan, tilt, zoom));
}

bool COnvifClient::stop(const QString &profileToken)
{
    return emptyCall(ptzService(), request::stop(profileToken));
}

bool COnvifClient::gotoPreset(const QString &profileToken, const QString &presetToken)
{
    return emptyCall(ptzService(), request::gotoPreset(profileToken, presetToken));
}

bool COnvifClient::setPreset(const QString &profileToken, const QString &presetToken)
{
    return emptyCall(ptzService(), request::setPreset(profileToken, presetToken));
}

bool COnvifClient::removePreset(const QString &profileToken, const QString &presetToken)
{
    return emptyCall(ptzService(), request::removePreset(profileToken, presetToken));
}

bool COnvifClient::reboot()
{
    return emptyCall(m_device, request::systemReboot());
}

} // namespace onvif
