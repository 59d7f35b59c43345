#pragma once

#include <QByteArray>
#include <QString>

// Files that hold passwords (enciphered with a key the program carries, so
// anyone who can read them can read the passwords): the settings files and
// the device-list export. Only their owner may read them.
namespace OwnerOnlyFile {
// Creates or replaces path with bytes in one rename, with the permissions
// 0600 whatever the file had before; false when it cannot be written, with
// the reason in error when one is given.
bool write(const QString &path, const QByteArray &bytes, QString *error = nullptr);
}
