#include "StorePassword.h"

#include "PasswordCipher.h"

#include <QByteArray>

namespace tavrin::StorePassword {

// The stored form is that of the local users' passwords: Blowfish with the
// password key of the installation, as upper-case hex.
QString encipher(const QString &clear)
{
    char hex[kPasswordBufferSize] = {};
    if (!encryptPassword(clear.toUtf8().constData(), hex, sizeof hex))
        return {};
    return QString::fromLatin1(hex);
}

QString decipher(const QString &stored)
{
    if (stored.isEmpty())
        return {};
    char clear[kPasswordBufferSize] = {};
    if (!decryptPassword(stored.toLatin1().constData(), clear, sizeof clear))
        return {};
    return QString::fromUtf8(clear);
}

} // namespace tavrin::StorePassword
