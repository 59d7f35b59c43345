#include "CUnfinishedRecordings.h"

#include "AviWriter.h"
#include "CErrorLog.h"
#include "CMonitorHandle.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace tavrin {

namespace {

// A raw H.265 recording turns its ".avi" name into ".h265" at its first frame.
QString h265Name(const QString &avi)
{
    return avi.endsWith(QLatin1String(".avi"), Qt::CaseInsensitive) ? avi.left(avi.size() - 3) + QLatin1String("h265")
                                                                    : QString();
}

} // namespace

void CUnfinishedRecordings::noteOpened(const LocalRecordEntry &entry)
{
    CStorageManager::Instance()->noteOpenRecordFile(entry, thisProcess());
}

void CUnfinishedRecordings::noteClosed(const QString &filePath)
{
    CStorageManager *storage = CStorageManager::Instance();
    storage->forgetOpenRecordFile(filePath);
    if (filePath.endsWith(QLatin1String(".h265"), Qt::CaseInsensitive))
        storage->forgetOpenRecordFile(filePath.left(filePath.size() - 4) + QLatin1String("avi"));
}

int CUnfinishedRecordings::indexLeftBehind()
{
    CStorageManager *storage = CStorageManager::Instance();
    int indexed = 0;
    for (const CStorageManager::OpenRecordFile &file : storage->openRecordFiles()) {
        if (isRunning(file.owner))
            continue; // still being written (the other program of this user, or this one)
        if (indexFile(file.entry))
            ++indexed;
        storage->forgetOpenRecordFile(file.entry.filePath);
    }
    return indexed;
}

bool CUnfinishedRecordings::indexFile(LocalRecordEntry entry)
{
    QString path = entry.filePath;
    const QString h265 = h265Name(path);
    if (!QFile::exists(path) && !h265.isEmpty() && QFile::exists(h265))
        path = h265;
    // An AVI index spilled to its side file belongs to the unfinished writer only.
    QFile::remove(path + QLatin1String(".idx"));
    const QFileInfo info(path);
    // Indexed already when the process ended between the index and forgetting the file.
    if (!info.exists() || CStorageManager::Instance()->hasRecordFile(path))
        return false;
    if (info.size() <= CMonitorHandle::SmallestKeptFile) {
        QFile::remove(path);
        return false;
    }
    const int64_t durationMs = AviWriter_DurationMs(QFile::encodeName(path).constData());
    const qint64 lastWrite = info.lastModified().toSecsSinceEpoch();
    entry.stopTime = durationMs >= 0 ? entry.startTime + (durationMs + 999) / 1000 : qMax(entry.startTime, lastWrite);
    entry.filePath = path;
    entry.fileSizeKB = int(info.size() / 1024);
    CErrorLog::Instance()->write(QStringLiteral("record file left unfinished by a stopped process indexed: %1").arg(path));
    return CStorageManager::Instance()->insertRecordFile(entry);
}

QString CUnfinishedRecordings::thisProcess()
{
    static const QString self = [] {
        const QString pid = QString::number(QCoreApplication::applicationPid());
        return pid + QLatin1Char(':') + startTicksOf(pid);
    }();
    return self;
}

bool CUnfinishedRecordings::isRunning(const QString &owner)
{
    const QString pid = owner.section(QLatin1Char(':'), 0, 0);
    const QString start = startTicksOf(pid);
    return !pid.isEmpty() && !start.isEmpty() && owner == pid + QLatin1Char(':') + start;
}

// Field 22 of /proc/<pid>/stat, counted after the command name's closing
// parenthesis (the name may hold spaces); empty when there is no such process.
QString CUnfinishedRecordings::startTicksOf(const QString &pid)
{
    bool number = false;
    pid.toLongLong(&number);
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!number || !stat.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray text = stat.readAll();
    const int close = text.lastIndexOf(')');
    if (close < 0)
        return QString();
    const QList<QByteArray> fields = text.mid(close + 2).split(' ');
    // After the name, field 3 (state) comes first: field 22 is at index 19.
    return fields.size() > 19 ? QString::fromLatin1(fields[19]) : QString();
}

} // namespace tavrin
