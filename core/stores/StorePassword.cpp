#include "StorePassword.h"

#include <QByteArray>

namespace tavrin::StorePassword {

// Interim form until the shared Blowfish cipher is in common/: upper-case hex
// of the UTF-8 bytes, so the stored column already has its final shape.
QString encipher(const QString &clear)
{
    return QString::fromLatin1(clear.toUtf8().toHex().toUpper());
}

QString decipher(const QString &stored)
{
    const QByteArray hex = stored.toLatin1();
    for (char c : hex)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')))
            return {};
    if (hex.size() % 2 != 0)
        return {};
    return QString::fromUtf8(QByteArray::fromHex(hex));
}

} // namespace tavrin::StorePassword
