#pragma once

#include "TavrinTypes.h"

#include <QList>
#include <QString>

namespace tavrin {

// The text backup of the device and group tables (devices.backup): a header
// line with the format version, then one tab-separated line per group and
// per device. Texts escape backslash, tab and line breaks; passwords are
// written enciphered with the password key, never in clear.
class CDeviceBackup
{
public:
    static constexpr int FormatVersion = 1;

    QList<Tavrin_DeviceGroupInfo> groups;
    QList<Tavrin_DeviceInfo> devices;       // passwords clear in memory

    bool write(const QString &path) const;
    // Reads a whole file; on any malformed line it fails with error set and
    // leaves the lists empty.
    bool read(const QString &path, QString *error);

private:
    static QString escape(const QString &text);
    static bool unescape(const QString &text, QString *out);
    bool parseLine(const QString &line, QString *error);

    QByteArray m_key;
};

} // namespace tavrin
