#include "CVolumeSource.h"

#include "CMountTable.h"

#include <QDir>
#include <QSet>
#include <QStorageInfo>
#include <atomic>

namespace {
constexpr qint64 kBytesPerGB = qint64(1) << 30;
// Made and removed again to learn whether this user may write a folder.
const QString kProbeFolder = QStringLiteral("snvrtest");

CVolumeSource g_fileSystems;
std::atomic<CVolumeSource *> g_installed{nullptr};
} // namespace

bool CVolumeSource::isLocalFileSystem(const QByteArray &type, const QByteArray &device)
{
    static const QSet<QByteArray> pseudo = {
        "proc", "sysfs", "devtmpfs", "devpts", "tmpfs", "ramfs", "cgroup", "cgroup2", "securityfs", "debugfs",
        "tracefs", "pstore", "bpf", "mqueue", "hugetlbfs", "configfs", "fusectl", "autofs", "binfmt_misc",
        "efivarfs", "nsfs", "rpc_pipefs", "selinuxfs", "squashfs", "iso9660", "udf"};
    static const QSet<QByteArray> network = {"nfs", "nfs4", "cifs", "smb3", "smbfs", "9p", "ceph", "fuse.sshfs",
                                             "afs", "glusterfs"};
    if (pseudo.contains(type) || network.contains(type))
        return false;
    return !device.isEmpty() && device != "none";
}

bool CVolumeSource::canMakeFolderIn(const QString &folder)
{
    QDir dir(folder);
    if (!dir.mkdir(kProbeFolder))
        return false;
    dir.rmdir(kProbeFolder);
    return true;
}

bool CVolumeSource::diskSpace(const QString &path, DiskSpaceInfo *sizes)
{
    const QStorageInfo storage(path);
    if (!storage.isValid() || !storage.isReady())
        return false;
    // Blocks kept for the superuser count as used: recording cannot have them.
    const qint64 total = storage.bytesTotal();
    const qint64 available = storage.bytesAvailable();
    sizes->total = quint32(total / kBytesPerGB);
    sizes->used = quint32((total - available) / kBytesPerGB);
    sizes->free = quint32(available / kBytesPerGB);
    return true;
}

QList<DiskSpaceInfo> CVolumeSource::volumes() const
{
    return volumesOf(CMountTable::read(), QDir::homePath());
}

// A file system is offered once, through its own mount point: not through
// a bind mount of one of its folders (which would show the same space
// again under another name), nor through a second mount of the whole of it.
// A folder is listed once, also when two mounts lead to it.
QList<DiskSpaceInfo> CVolumeSource::volumesOf(const QByteArray &mountTable, const QString &home)
{
    const QList<CMountTable::Mount> mounts = CMountTable::parse(mountTable);
    const QString homeMount = CMountTable::mountPointOf(mounts, home);
    QList<DiskSpaceInfo> list;
    QSet<QString> listed;
    for (const CMountTable::Mount &mount : CMountTable::ownMounts(mounts)) {
        if (mount.readOnly || !isLocalFileSystem(mount.type, mount.source))
            continue;
        DiskSpaceInfo entry;
        // Never the system's own root folder, even where this user may write
        // it: recordings went to /Records beside the system's folders. The
        // user's own folder on that file system serves instead.
        const bool isRoot = mount.mountPoint == QLatin1String("/");
        if (!isRoot && canMakeFolderIn(mount.mountPoint))
            entry.path = mount.mountPoint;
        else if (mount.mountPoint == homeMount && canMakeFolderIn(home))
            entry.path = home;
        else
            continue;
        if (listed.contains(entry.path) || !diskSpace(entry.path, &entry))
            continue;
        listed.insert(entry.path);
        list << entry;
    }
    return list;
}

CVolumeSource &CVolumeSource::instance()
{
    CVolumeSource *installed = g_installed.load();
    return installed ? *installed : g_fileSystems;
}

void CVolumeSource::install(CVolumeSource *source)
{
    g_installed = source;
}
