#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The kernel's table of this process's mounts (/proc/self/mountinfo): which
// file system is mounted where, and which folder of it the mount shows. A
// bind mount shows a folder inside a file system that is mounted elsewhere
// too (`ip netns` leaves /run/netns so), and one file system may be mounted
// whole at several places.
class CMountTable
{
public:
    struct Mount
    {
        QByteArray fileSystem; // the device number, "major:minor": the same for every mount of one file system
        QByteArray root;       // the folder of the file system the mount shows; "/" for the whole of it
        QString mountPoint;
        QByteArray type;
        QByteArray source;
        bool readOnly = false;
    };

    static QByteArray read(); // this process's table; empty when it cannot be read
    static QList<Mount> parse(const QByteArray &mountInfo);
    // Each file system once, through the first mount that shows the whole of
    // it; a mount that another mount on the same folder hides is left out.
    static QList<Mount> ownMounts(const QList<Mount> &mounts);
    // The mount point of the mount that holds path: the longest that leads to it.
    static QString mountPointOf(const QList<Mount> &mounts, const QString &path);

private:
    static QList<QByteArray> fieldsOf(const QByteArray &line);
    static QByteArray unescaped(const QByteArray &field);
};
