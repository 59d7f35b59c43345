#include "COnvifUsernameToken.h"

#include "OnvifNamespaces.h"
#include "OnvifXml.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace onvif {

COnvifUsernameToken::COnvifUsernameToken(QString user, QString password, QByteArray nonce, QDateTime created)
    : m_user(std::move(user)), m_password(std::move(password)), m_nonce(std::move(nonce)),
      m_created(std::move(created))
{
}

COnvifUsernameToken COnvifUsernameToken::fresh(const QString &user, const QString &password,
                                               const QDateTime &deviceTime)
{
    QByteArray nonce(16, '\0');
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(nonce.data()), 4);
    return COnvifUsernameToken(user, password, nonce, deviceTime);
}

QByteArray COnvifUsernameToken::digest(const QByteArray &nonce, const QByteArray &created,
                                       const QByteArray &password)
{
    return QCryptographicHash::hash(nonce + created + password, QCryptographicHash::Sha1).toBase64();
}

QByteArray COnvifUsernameToken::createdText() const
{
    return m_created.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ")).toLatin1();
}

QByteArray COnvifUsernameToken::securityHeader() const
{
    const QByteArray created = createdText();
    const QByteArray passwordDigest = digest(m_nonce, created, m_password.toUtf8());
    return QByteArray("<wsse:Security s:mustUnderstand=\"1\" xmlns:wsse=\"") + ns::Wsse + "\" xmlns:wsu=\"" + ns::Wsu
           + "\"><wsse:UsernameToken><wsse:Username>" + xmlEscape(m_user) + "</wsse:Username>"
           + "<wsse:Password Type=\"" + ns::PasswordDigest + "\">" + passwordDigest + "</wsse:Password>"
           + "<wsse:Nonce EncodingType=\"" + ns::Base64Binary + "\">" + m_nonce.toBase64() + "</wsse:Nonce>"
           + "<wsu:Created>" + created + "</wsu:Created></wsse:UsernameToken></wsse:Security>";
}

} // namespace onvif
