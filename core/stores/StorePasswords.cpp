#include "StorePasswords.h"

#include "AppPaths.h"
#include "CIniFile.h"

namespace tavrin {
namespace StorePasswords {

namespace {
constexpr int BlockSize = 8;

// Until the shared Blowfish cipher is in common/, a keyed stand-in with the
// same stored form (whole 8-byte blocks as upper-case hex) keeps the stores
// and their tests working; only these two functions change when it lands.
QByteArray keyBytes(Key key)
{
    const CIniFile ini(AppPaths::globalConfigPath());
    QString setting;
    QByteArray fallback;
    switch (key) {
    case Key::Password:
        setting = QStringLiteral("Security/PasswordKey");
        fallback = QByteArray("Tv7rn!Pk", BlockSize);
        break;
    case Key::DeviceA:
        setting = QStringLiteral("Security/DeviceKeyA");
        fallback = QByteArray("Dv3kA#r9", BlockSize);
        break;
    case Key::DeviceB:
        setting = QStringLiteral("Security/DeviceKeyB");
        fallback = QByteArray("Dv5kB%t2", BlockSize);
        break;
    }
    const QByteArray fromSetting = QByteArray::fromHex(ini.value(setting).toLatin1());
    return fromSetting.size() == BlockSize ? fromSetting : fallback;
}

QByteArray transform(const QByteArray &key, QByteArray data)
{
    for (int i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>(data[i] ^ key[i % key.size()] ^ static_cast<char>(0x5A + i));
    return data;
}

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

QString encipher(Key key, const QString &clear)
{
    QByteArray padded = clear.toUtf8();
    padded.append(BlockSize - padded.size() % BlockSize, '\0');
    return QString::fromLatin1(transform(keyBytes(key), padded).toHex().toUpper());
}

bool decipher(Key key, const QString &hex, QString *out)
{
    if (!isStoredForm(hex))
        return false;
    const QByteArray plain = transform(keyBytes(key), QByteArray::fromHex(hex.toLatin1()));
    const int end = plain.indexOf('\0');
    *out = QString::fromUtf8(end < 0 ? plain : plain.left(end));
    return true;
}

} // namespace StorePasswords
} // namespace tavrin
