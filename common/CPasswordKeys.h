#pragma once

#include <QByteArray>
#include <QString>

// The 8-byte Blowfish keys of stored passwords. They are settings of the
// installation, kept in the global config.ini as 16 hexadecimal digits; a
// missing or malformed setting gives the built-in default. Bastrel, Chronotab
// and the core library all read them here, so one installation uses one set.
class CPasswordKeys
{
public:
    static constexpr int kKeyLength = 8;

    // Remembered login password, local users' passwords, device-list export,
    // the scheduled-recording program's saved password.
    static QByteArray passwordKey();
    // The device store's pair; the store's flag picks index 0 or 1.
    static QByteArray deviceKey(int index);

    static const QString kPasswordKeySetting;
    static const QString kDeviceKeyASetting;
    static const QString kDeviceKeyBSetting;
    // Which of the pair a new device store uses (0 or 1); the store keeps its choice.
    static const QString kDeviceKeySelectSetting;

    // 16 hex digits to 8 bytes; fallback when the text is not that.
    static QByteArray parseKey(const QString &hexText, const QByteArray &fallback);

private:
    static QByteArray readKey(const QString &setting, const QByteArray &fallback);
};
