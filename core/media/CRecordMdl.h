#pragma once

#include "CMyThread.h"
#include "CProcessBase.h"
#include "CStopFlag.h"

#include <QString>
#include <QStringList>
#include <atomic>

namespace tavrin {

// Keeps scheduled local recording going: chooses the record disk and root,
// stops all recording when no disk has room (event 12), starts the removal of
// the oldest recordings when space runs low, and every five seconds has the
// live-view handle start or stop the scheduled recordings. Handles no requests.
class CRecordMdl : public CProcessBase
{
public:
    // Not routed: the module only sends.
    static constexpr int ModuleNumber = 8;
    static constexpr int EventDisksFull = 12;
    static constexpr int LowSpaceMB = 1024;
    static constexpr int WatchIntervalMs = 1000;
    static constexpr int FullDiskIntervalMs = 2000;
    static constexpr int NoDiskIntervalMs = 5000;
    static constexpr int PlanIntervalMs = 5000;

    explicit CRecordMdl(IMessageRouter *logic);
    ~CRecordMdl() override;

    // Starts the disk watcher (once; a second start while it runs does nothing).
    void start();
    // Ends the watcher, the plan walker and a running remover, and waits for them.
    void stop();
    bool isWatching() const { return m_diskWatcher.isRunning(); }

    // The root under a record disk: "Records/Local Records" for the main
    // program, "Records/Record Plan" for the scheduled-recording program.
    static QString recordRootOf(const QString &disk, bool chronotab);

    // One pass of each worker; answers the time to wait before the next.
    int watchDisksOnce();
    int walkPlansOnce();

protected:
    // What the watcher does when no disk has room (tests watch these).
    virtual void stopAllRecording();
    virtual void postDisksFull();

private:
    struct DiskChoice
    {
        QString chosen;       // the last disk with more than LowSpaceMB beyond the reserve
        qint64 last = 0;      // the value of the last disk in the list
        qint64 best = 0;      // the highest value of any disk
    };

    static void diskWatcherEntry(intptr_t self);
    static void planWalkerEntry(intptr_t self);
    static void removerEntry(intptr_t self);
    static DiskChoice chooseDisk(const QStringList &disks, qint64 reserveMB);
    // Sleeps on the process clock in short steps until ms have passed or the module stops.
    void pause(int ms) const;
    void noDiskRoom();
    void startWorker(CMyThread &worker);

    CStopFlag m_stop;
    bool m_disksSeen = false;   // disk watcher thread only
    CMyThread m_diskWatcher;
    CMyThread m_planWalker;
    CMyThread m_remover;
};

} // namespace tavrin
