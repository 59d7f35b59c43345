#pragma once

#include "CThread.h"
#include "GatewayMetaTypes.h"

#include <QDateTime>
#include <QMutex>
#include <QQueue>
#include <QSqlDatabase>
#include <atomic>
#include <condition_variable>
#include <mutex>

// The local log of operations and device alarms, logs.db in the logged-in
// user's folder. Records are queued by any thread and inserted by this
// thread; queries run in the caller's thread on a connection of its own.
// The writer also applies the retention: once it has been set (the Login
// record sets it) and then once a day of Clock time.
class CSqlLogManager : public CThread
{
    Q_OBJECT
public:
    static constexpr int kMaxPages = 128;
    static constexpr int kStopWaitMs = 2000;
    // Index entries a row read in id order costs about as much as.
    static constexpr int kIdOrderRowCost = 4;
    static constexpr qint64 kPurgeIntervalMs = 24LL * 3600 * 1000;

    static CSqlLogManager *instance();
    // Stops the writer within kStopWaitMs; a writer that is still busy then
    // is left to end by itself.
    static void unInstance();

    // Queues a copy; 1 when queued, -1 when the database could not be opened.
    int addLogInfo(Tavrin_LogInfo record);
    // kind: 0 first page of a new search, 1 previous page, 2 next page.
    void queryLogInfo(int pageSize, const QDateTime &begin, const QDateTime &end, int logType,
                      int subType, int kind);
    void queryBackupLogInfo(const QDateTime &begin, const QDateTime &end, int logType, int subType);
    // Runs in the calling thread; the writer runs it itself (see above).
    void deleteExpiredLogs();
    // Sets the retention; the writer applies it at its next pass.
    void setLogSavingDays(int days);
    int logSavingDays() const;
    // Lets the writer drain the queue for up to kStopWaitMs; records still
    // queued then go to the error log, one line each. True when the writer
    // has ended.
    bool stopWriter();
    // The logs.db of the user the settings name as logged in.
    static QString databasePath();

    // Keeps the writer between two batches while it lives, so that a reader
    // that needs the whole file (a backup's copy) does not wait behind its
    // commits; records offered meanwhile stay queued. Holds the manager that
    // exists, creates none. GUI thread, like unInstance.
    class WriterHold
    {
    public:
        WriterHold();
        ~WriterHold();
        WriterHold(const WriterHold &) = delete;
        WriterHold &operator=(const WriterHold &) = delete;

    private:
        CSqlLogManager *m_manager = nullptr;
    };
    // Waits up to waitMs for the writer to finish its statement; true when
    // it stands between batches (or has ended). Each call needs its release.
    bool holdWriter(int waitMs);
    void releaseWriter();
    // Nothing queued and the writer between batches.
    bool isDrained();

signals:
    void queryLogInfoResult(Tavrin_LogInfo record);
    void getQueryLogInfoNumResult(int pageIndex, int count, int firstId, int lastId);
    void emitCreateExcel();
    void emitGetBackupLogInfo(Tavrin_LogInfo record, int index);
    void emitCloseExcel();

protected:
    void run() override;

private:
    enum class OpenState { Pending, Opened, Failed };

    CSqlLogManager();
    ~CSqlLogManager() override;
    int openDatabase();
    bool takeRecord(Tavrin_LogInfo &record);
    bool writeQueued();
    // Writer thread: stands still while a hold is in force, then goes on
    // with its next statement.
    void waitWhileHeld();
    // Writer thread: between records for up to ms, or until a hold or the
    // stop changes.
    void rest(int ms);
    void setWriting(bool writing);
    QList<Tavrin_LogInfo> takeAll();
    void purgeWhenDue();
    static void writeUnwrittenToErrorLog(const QList<Tavrin_LogInfo> &records);
    bool insertRecord(const Tavrin_LogInfo &record);
    // The connection of the calling thread (QtSql connections are thread-bound).
    QSqlDatabase threadConnection();
    void preparePaging(int logType, int kind);
    // Whether a page of the range is found faster in id order than through
    // the time index, estimated from the table.
    bool readInIdOrder(int logType, const QDateTime &begin, const QDateTime &end);
    // Whether the table holds a row after id, whatever it is.
    bool rowFollows(int logType, qint64 id);

    static CSqlLogManager *s_instance;
    static QMutex s_instanceMutex;

    QMutex m_queueMutex;
    QQueue<Tavrin_LogInfo> m_queue;
    std::atomic<OpenState> m_openState{OpenState::Pending};
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_savingDays{30};
    std::atomic<bool> m_purgeRequested{false};
    bool m_purgeScheduled = false;              // writer thread only
    qint64 m_nextPurgeMs = 0;                   // Clock::monotonicMs, writer thread only
    // Standard types, not Qt's: ThreadSanitizer cannot see the unlock inside
    // QWaitCondition::wait, and took the writer's wait for a lock held.
    std::mutex m_holdMutex;
    std::condition_variable m_holdChanged;
    int m_holds = 0;                            // guarded by m_holdMutex
    bool m_writing = true;                      // in a statement (opening too); guarded by m_holdMutex
    QString m_databasePath;
    QString m_writerConnection;

    QMutex m_pagingMutex;                       // paging state is shared by every caller
    int m_lastLogType = -1;
    int m_pageIndex = 0;
    int m_firstIds[kMaxPages] = {};
    int m_lastIds[kMaxPages] = {};
};
