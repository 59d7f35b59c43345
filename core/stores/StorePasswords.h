#pragma once

#include <QByteArray>
#include <QString>

namespace tavrin {

// The one place where the stores encipher and decipher the passwords they
// keep. Stored form: upper-case hex of the cipher over the UTF-8 text padded
// with zero bytes to the next multiple of 8 (always at least one zero byte).
namespace StorePasswords {

// Which key a store uses: the password key (users, schedule) or one of the
// device store's pair, chosen by the store's own key flag.
enum class Key { Password, DeviceA, DeviceB };

Key deviceKeyForFlag(int flag);

QString encipher(Key key, const QString &clear);
// False (and out untouched) for text that is not a whole stored form:
// odd length, non upper-case hex digits, not whole blocks, or too long.
bool decipher(Key key, const QString &hex, QString *out);

// The key's bytes, for passes over many passwords (the key is read once).
QByteArray keyBytes(Key key);
QString encipherWith(const QByteArray &key, const QString &clear);
bool decipherWith(const QByteArray &key, const QString &hex, QString *out);

// Longest stored form accepted: a password field holds at most 63 bytes.
constexpr int MaxHexLength = 2 * 64;

} // namespace StorePasswords
} // namespace tavrin
