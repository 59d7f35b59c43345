#pragma once

#include "CStorageManager.h"

#include <QString>

namespace tavrin {

// Record files while they are written: each is noted in storage.db with the
// process that writes it, and forgotten once its closing event has indexed
// (or deleted) it. A file still noted for a process that is gone was cut by
// a crash or a kill: at the next start it is indexed as it stands (its end
// from the AVI header, which stays valid while the file grows, or from its
// last write), so the operator finds and plays it.
class CUnfinishedRecordings
{
public:
    // entry: device, type, channel, window, start, path and vendor.
    static void noteOpened(const LocalRecordEntry &entry);
    // The file of a closing event (an ".h265" file was noted under its ".avi" name).
    static void noteClosed(const QString &filePath);
    // Indexes the files that processes no longer running left open; answers how many.
    static int indexLeftBehind();

    // "pid:start" of this process (its start in clock ticks since boot).
    static QString thisProcess();
    static bool isRunning(const QString &owner);

private:
    static QString startTicksOf(const QString &pid);
    static bool indexFile(LocalRecordEntry entry);
};

} // namespace tavrin
