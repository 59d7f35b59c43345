#include "StorePasswords.h"

#include "CPasswordKeys.h"
#include "PasswordCipher.h"

#include <vector>

namespace tavrin {
namespace StorePasswords {

namespace {
constexpr int BlockSize = 8;

} // namespace

QByteArray keyBytes(Key key)
{
    switch (key) {
    case Key::DeviceA:
        return CPasswordKeys::deviceKey(0);
    case Key::DeviceB:
        return CPasswordKeys::deviceKey(1);
    case Key::Password:
        break;
    }
    return CPasswordKeys::passwordKey();
}

namespace {

// Whole blocks of upper-case hex, no longer than a password field allows.
bool isStoredForm(const QString &hex)
{
    if (hex.isEmpty() || hex.size() % (2 * BlockSize) != 0 || hex.size() > MaxHexLength)
        return false;
    for (const QChar c : hex)
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F'))))
            return false;
    return true;
}
} // namespace

Key deviceKeyForFlag(int flag)
{
    return flag == 0 ? Key::DeviceA : Key::DeviceB;
}

QString encipherWith(const QByteArray &key, const QString &clear)
{
    const QByteArray text = clear.toUtf8();
    std::vector<char> hex(2 * (text.size() + BlockSize) + 1, '\0');
    if (!encryptPasswordWithKey(key, text.constData(), hex.data(), static_cast<int>(hex.size())))
        return QString();
    return QString::fromLatin1(hex.data());
}

bool decipherWith(const QByteArray &key, const QString &hex, QString *out)
{
    if (!isStoredForm(hex))
        return false;
    const QByteArray hexText = hex.toLatin1();
    std::vector<char> clear(hexText.size() / 2 + 1, '\0');
    if (!decryptPasswordWithKey(key, hexText.constData(), clear.data(), static_cast<int>(clear.size())))
        return false;
    *out = QString::fromUtf8(clear.data());
    return true;
}

QString encipher(Key key, const QString &clear)
{
    return encipherWith(keyBytes(key), clear);
}

bool decipher(Key key, const QString &hex, QString *out)
{
    return decipherWith(keyBytes(key), hex, out);
}

} // namespace StorePasswords
} // namespace tavrin
