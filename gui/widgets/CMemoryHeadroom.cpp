#include "CMemoryHeadroom.h"

#include <QFile>
#include <QList>
#include <QMutex>
#include <QMutexLocker>

#include <sys/resource.h>

#include <algorithm>
#include <climits>

namespace {

// A limit this large is the kernel's "no limit" of the first control-group
// version (it rounds 2^63 - 1 down to whole pages).
constexpr qint64 kNoLimitFrom = qint64(1) << 60;

QMutex g_sourceMutex;
CMemoryHeadroom::Source g_source;

QByteArray readWhole(const QString &path)
{
    QFile file(path);
    // /proc and /sys files report no size: read them whole.
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
}

// A number of bytes; -1 when missing, "max" or too large to be a limit.
qint64 bytesIn(const QString &path)
{
    bool ok = false;
    const qint64 value = readWhole(path).toLongLong(&ok);
    return ok && value >= 0 && value < kNoLimitFrom ? value : -1;
}

// The value of a "Name:   N kB" line of a /proc file, in bytes.
qint64 kilobyteField(const QString &path, const QByteArray &name)
{
    for (const QByteArray &line : readWhole(path).split('\n')) {
        if (!line.startsWith(name))
            continue;
        const QList<QByteArray> parts = line.mid(name.size()).simplified().split(' ');
        bool ok = false;
        const qint64 kilobytes = parts.value(0).toLongLong(&ok);
        return ok ? kilobytes * 1024 : -1;
    }
    return -1;
}

// The control group's limit and usage: version 2 ("0::/path") or the memory
// controller of version 1 ("N:memory:/path").
void readGroup(CMemoryHeadroom::Figures &figures)
{
    for (const QByteArray &line : readWhole(QStringLiteral("/proc/self/cgroup")).split('\n')) {
        const QList<QByteArray> parts = line.split(':');
        if (parts.size() < 3)
            continue;
        const QString path = QString::fromUtf8(parts.at(2));
        if (parts.at(0) == "0" && parts.at(1).isEmpty()) {
            const QString folder = QStringLiteral("/sys/fs/cgroup") + path;
            if (QFile::exists(folder + QStringLiteral("/memory.max"))) {
                figures.groupLimit = bytesIn(folder + QStringLiteral("/memory.max"));
                figures.groupUsage = bytesIn(folder + QStringLiteral("/memory.current"));
                return;
            }
        } else if (parts.at(1) == "memory") {
            // Inside a container the group's own folder is often the root of the mount.
            for (const QString &folder : {QStringLiteral("/sys/fs/cgroup/memory") + path,
                                          QStringLiteral("/sys/fs/cgroup/memory")}) {
                if (QFile::exists(folder + QStringLiteral("/memory.limit_in_bytes"))) {
                    figures.groupLimit = bytesIn(folder + QStringLiteral("/memory.limit_in_bytes"));
                    figures.groupUsage = bytesIn(folder + QStringLiteral("/memory.usage_in_bytes"));
                    return;
                }
            }
        }
    }
}

} // namespace

int CMemoryHeadroom::headroomMB(const Figures &figures)
{
    qint64 room = -1;
    const auto lower = [&room](qint64 candidate) {
        candidate = std::max<qint64>(candidate, 0);
        room = room < 0 ? candidate : std::min(room, candidate);
    };
    if (figures.available >= 0)
        lower(figures.available);
    if (figures.groupLimit >= 0 && figures.groupUsage >= 0)
        lower(figures.groupLimit - figures.groupUsage);
    if (figures.addressLimit >= 0 && figures.addressUsed >= 0)
        lower(figures.addressLimit - figures.addressUsed);
    return room < 0 ? -1 : int(std::min<qint64>(room >> 20, INT_MAX));
}

CMemoryHeadroom::Figures CMemoryHeadroom::readFigures()
{
    Figures figures;
    figures.available = kilobyteField(QStringLiteral("/proc/meminfo"), "MemAvailable:");
    readGroup(figures);
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY
        && limit.rlim_cur < rlim_t(kNoLimitFrom)) {
        figures.addressLimit = qint64(limit.rlim_cur);
        figures.addressUsed = kilobyteField(QStringLiteral("/proc/self/status"), "VmSize:");
    }
    return figures;
}

int CMemoryHeadroom::availableMB()
{
    {
        QMutexLocker lock(&g_sourceMutex);
        if (g_source)
            return g_source();
    }
    return headroomMB(readFigures());
}

void CMemoryHeadroom::setSource(Source source)
{
    QMutexLocker lock(&g_sourceMutex);
    g_source = std::move(source);
}
