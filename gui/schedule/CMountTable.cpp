#include "CMountTable.h"

#include <QFile>
#include <QSet>

#include <algorithm>

QByteArray CMountTable::read()
{
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    // A file of the proc file system tells no size: read to its end.
    return table.open(QIODevice::ReadOnly) ? table.readAll() : QByteArray();
}

// Blanks, tabs, line ends and backslashes in a path, the type or the source
// come as three octal digits.
QByteArray CMountTable::unescaped(const QByteArray &field)
{
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const QByteArray digits = field.mid(i + 1, 3);
        const bool octal = field[i] == '\\' && digits.size() == 3
                           && std::all_of(digits.cbegin(), digits.cend(), [](char c) { return c >= '0' && c <= '7'; });
        if (octal) {
            out += char(digits.toInt(nullptr, 8));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

// The fields of one line, which blanks alone separate: a carriage return,
// vertical tab or form feed is part of a name, the kernel escapes none of them.
QList<QByteArray> CMountTable::fieldsOf(const QByteArray &line)
{
    QList<QByteArray> fields = line.split(' ');
    fields.removeAll(QByteArray());
    return fields;
}

// One line: id, parent id, major:minor, root, mount point, mount options,
// optional fields up to "-", file system type, source, file system options.
QList<CMountTable::Mount> CMountTable::parse(const QByteArray &mountInfo)
{
    QList<Mount> mounts;
    for (const QByteArray &line : mountInfo.split('\n')) {
        const QList<QByteArray> fields = fieldsOf(line);
        const qsizetype separator = fields.indexOf("-");
        if (fields.size() < 6 || separator < 6 || separator + 2 >= fields.size())
            continue;
        Mount mount;
        mount.fileSystem = fields[2];
        mount.root = unescaped(fields[3]);
        mount.mountPoint = QString::fromUtf8(unescaped(fields[4]));
        mount.readOnly = fields[5].split(',').contains("ro");
        mount.type = unescaped(fields[separator + 1]);
        mount.source = unescaped(fields[separator + 2]);
        mounts << mount;
    }
    return mounts;
}

QList<CMountTable::Mount> CMountTable::ownMounts(const QList<Mount> &mounts)
{
    QList<Mount> own;
    QSet<QByteArray> listed;
    for (qsizetype i = 0; i < mounts.size(); ++i) {
        const Mount &mount = mounts[i];
        const bool hidden = std::any_of(mounts.cbegin() + i + 1, mounts.cend(),
                                        [&](const Mount &later) { return later.mountPoint == mount.mountPoint; });
        if (hidden || mount.root != "/" || listed.contains(mount.fileSystem))
            continue;
        listed.insert(mount.fileSystem);
        own << mount;
    }
    return own;
}

QString CMountTable::mountPointOf(const QList<Mount> &mounts, const QString &path)
{
    QString best;
    for (const Mount &mount : mounts) {
        const QString folder = mount.mountPoint.endsWith('/') ? mount.mountPoint : mount.mountPoint + '/';
        if ((path + '/').startsWith(folder) && mount.mountPoint.size() > best.size())
            best = mount.mountPoint;
    }
    return best;
}
