#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace onvif {

// WS-Security UsernameToken with PasswordDigest =
// Base64(SHA-1(nonce + created + password)). Created is the device's clock
// (this machine's time plus the offset read with GetSystemDateAndTime), so a
// device whose clock differs does not refuse the token as stale.
class COnvifUsernameToken
{
public:
    COnvifUsernameToken(QString user, QString password, QByteArray nonce, QDateTime created);
    // A fresh 16-byte random nonce and the given device time.
    static COnvifUsernameToken fresh(const QString &user, const QString &password, const QDateTime &deviceTime);

    static QByteArray digest(const QByteArray &nonce, const QByteArray &created, const QByteArray &password);
    QByteArray createdText() const;
    // The wsse:Security header element, ready for the SOAP header.
    QByteArray securityHeader() const;

private:
    QString m_user;
    QString m_password;
    QByteArray m_nonce;
    QDateTime m_created;
};

} // namespace onvif
