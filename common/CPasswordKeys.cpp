#include "CPasswordKeys.h"

#include "AppPaths.h"
#include "CIniFile.h"

#include <QDebug>

namespace {
// Built-in defaults of this installation family; sites may set their own.
const QByteArray kDefaultPasswordKey("Tv7rn!Pk", CPasswordKeys::kKeyLength);
const QByteArray kDefaultDeviceKeyA("Dv3kA#r9", CPasswordKeys::kKeyLength);
const QByteArray kDefaultDeviceKeyB("Dv5kB%t2", CPasswordKeys::kKeyLength);
}

const QString CPasswordKeys::kPasswordKeySetting = QStringLiteral("Security/PasswordKey");
const QString CPasswordKeys::kDeviceKeyASetting = QStringLiteral("Security/DeviceKeyA");
const QString CPasswordKeys::kDeviceKeyBSetting = QStringLiteral("Security/DeviceKeyB");
const QString CPasswordKeys::kDeviceKeySelectSetting = QStringLiteral("Security/DeviceKeySelect");

QByteArray CPasswordKeys::passwordKey()
{
    return readKey(kPasswordKeySetting, kDefaultPasswordKey);
}

QByteArray CPasswordKeys::deviceKey(int index)
{
    return index == 0 ? readKey(kDeviceKeyASetting, kDefaultDeviceKeyA)
                      : readKey(kDeviceKeyBSetting, kDefaultDeviceKeyB);
}

QByteArray CPasswordKeys::parseKey(const QString &hexText, const QByteArray &fallback)
{
    const QString text = hexText.trimmed();
    if (text.size() != 2 * kKeyLength)
        return fallback;
    for (const QChar c : text)
        if (!c.isDigit() && !QStringLiteral("abcdefABCDEF").contains(c))
            return fallback;
    return QByteArray::fromHex(text.toLatin1());
}

QByteArray CPasswordKeys::readKey(const QString &setting, const QByteArray &fallback)
{
    const CIniFile ini(AppPaths::globalConfigPath());
    if (!ini.contains(setting))
        return fallback;
    const QByteArray key = parseKey(ini.value(setting), QByteArray());
    if (key.isEmpty()) {
        // The value itself is a secret: name only the setting.
        qWarning() << "Malformed cipher key setting" << setting << "- using the built-in key";
        return fallback;
    }
    return key;
}
