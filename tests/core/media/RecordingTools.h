#pragma once

// What the recording tests share: a free-space source of their own, the
// files a recording left, and the outside oracles (ffprobe, sqlite3).
#include "CDiskSpace.h"
#include "SqliteTool.h"
#include "TavrinTypes.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <atomic>

class FakeDiskSpace : public tavrin::CDiskSpace
{
public:
    std::atomic<qint64> freeMB{100000};
    int64_t freeBytes(const QString &) const override { return freeMB.load() * 1048576; }
};

inline QStringList filesUnder(const QString &folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << it.next();
    out.sort();
    return out;
}

// Whether the first file under the folder is larger than minBytes. The
// folder is listed once: a recorder may rename or drop its file between two
// listings, and a second listing could then be empty.
inline bool firstFileLargerThan(const QString &folder, qint64 minBytes)
{
    const QStringList files = filesUnder(folder);
    return !files.isEmpty() && QFileInfo(files.first()).size() > minBytes;
}

// Whether a file not listed before has grown past minBytes under the folder.
// Neither a count nor a new name alone would do: a file of an earlier
// recording may still be closed and dropped (too small) while the new one
// starts, and a recording of an H.265 stream opens as ".avi" and goes on as
// ".h265" of the same name, so a new name can come and go.
inline bool newFileLargerThan(const QString &folder, const QStringList &before, qint64 minBytes)
{
    for (const QString &file : filesUnder(folder))
        if (!before.contains(file) && QFileInfo(file).size() > minBytes)
            return true;
    return false;
}

// Whether the folder holds count files and the last of them by name has
// grown past minBytes. Listed once, as above: between two listings an H.265
// recording's ".avi" may have gone and its ".h265" not yet come, and the
// second listing would have no file to look at.
inline bool filesWithLastLargerThan(const QString &folder, int count, qint64 minBytes)
{
    const QStringList files = filesUnder(folder);
    return !files.isEmpty() && files.size() == count && QFileInfo(files.last()).size() > minBytes;
}

// The bytes of the files under the folder so far (a file still being written
// counts as far as it got).
inline qint64 bytesUnder(const QString &folder)
{
    qint64 bytes = 0;
    for (const QString &file : filesUnder(folder))
        bytes += QFileInfo(file).size();
    return bytes;
}

// What the tool wrote: its errors, then its output.
inline QString runTool(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.start(program, arguments);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardError()) + QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// "codec,width,height" of the first video stream, after any error ffprobe reports.
inline QString probe(const QString &avi)
{
    return runTool("ffprobe", {"-v", "error", "-select_streams", "v:0", "-show_entries",
                               "stream=codec_name,width,height", "-of", "csv=p=0", avi});
}

inline QString sqlite3(const QString &file, const QString &sql)
{
    return runTool("sqlite3", sqliteArguments(file, {sql}));
}

// A window plan that records all day on every day.
inline Tavrin_WindowPlanInfo allDayPlan(int window, bool enable)
{
    Tavrin_WindowPlanInfo plan;
    plan.Wnd = window;
    plan.Enable = enable ? 1 : 0;
    plan.DaysOfWeek = 1;
    plan.Begin = 0;
    plan.End = 86399;
    plan.bDaysWeek = 1;
    plan.bMon = plan.bTue = plan.bWedn = plan.bThur = plan.bFri = plan.bSat = plan.bSun = 1;
    return plan;
}
