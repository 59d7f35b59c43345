#pragma once

#include <QList>
#include <QString>

// One drive that recording may use, sizes in GB (2^30 bytes, truncated).
struct DiskSpaceInfo
{
    // Marks the drive that holds the operating system; never set on Linux,
    // where the root file system is an ordinary candidate like any other.
    bool system = false;
    QString path;        // the folder recording writes below
    quint32 total = 0;
    quint32 used = 0;
    quint32 free = 0;
};

// The drives the recording pages offer: mounted, ready, local file systems,
// each file system once, through its own mount point (a bind mount of one of
// its folders is not another drive), each under a folder this user can write (the mount point, else the user's
// own folder on it; always the user's own folder on the root file system,
// which is offered only when that folder lies on it); pseudo and network
// file systems are left out. Free
// space is what this process may write, the rule the recorder's disk watch
// uses, so a page's check agrees with what recording will find. Tests
// install a source with volumes of their own.
class CVolumeSource
{
public:
    virtual ~CVolumeSource() = default;

    virtual QList<DiskSpaceInfo> volumes() const;
    // The same for a mount table in the form of /proc/self/mountinfo and
    // the user's own folder.
    static QList<DiskSpaceInfo> volumesOf(const QByteArray &mountTable, const QString &home);

    // Sizes of the file system holding path; false when it cannot report them.
    static bool diskSpace(const QString &path, DiskSpaceInfo *sizes);

    static CVolumeSource &instance();
    // nullptr restores the file systems; the caller keeps ownership.
    static void install(CVolumeSource *source);

private:
    static bool isLocalFileSystem(const QByteArray &type, const QByteArray &device);
    static bool canMakeFolderIn(const QString &folder);
};
