#include "CDiskSpace.h"

#include <QStorageInfo>
#include <atomic>

namespace tavrin {

namespace {
CDiskSpace g_fileSystem;
std::atomic<CDiskSpace *> g_installed{nullptr};
}

int64_t CDiskSpace::freeBytes(const QString &folder) const
{
    // A record disk that is not there (an unmounted drive) has no room.
    if (folder.isEmpty())
        return -1;
    const QStorageInfo storage(folder);
    if (!storage.isValid() || !storage.isReady())
        return -1;
    // What this process can write: blocks kept for the superuser do not count.
    return storage.bytesAvailable();
}

int64_t CDiskSpace::freeMB(const QString &folder) const
{
    const int64_t bytes = freeBytes(folder);
    return bytes < 0 ? 0 : bytes / 1048576;
}

CDiskSpace &CDiskSpace::instance()
{
    CDiskSpace *installed = g_installed.load();
    return installed ? *installed : g_fileSystem;
}

void CDiskSpace::install(CDiskSpace *source)
{
    g_installed = source;
}

} // namespace tavrin
