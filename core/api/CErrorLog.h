#pragma once

#include "CThread.h"
#include <QStringList>
#include <atomic>
#include <condition_variable>
#include <mutex>

namespace tavrin {

// The library's error log: lines are queued by any thread and appended by a
// writer thread to <app>/ErrorLog/<yyyyMMdd>.log with a time stamp. Lines
// never carry secrets; anything that looks like a password value is masked.
class CErrorLog : public CThread
{
public:
    static constexpr qint64 MaxFileBytes = 8 * 1024 * 1024;

    static CErrorLog *Instance();
    static void UnInstance();

    void write(const QString &line);
    // Waits until every queued line is in the file (tests, shut-down).
    void flush();

    static QString maskSecrets(const QString &line);

protected:
    void run() override;

private:
    CErrorLog();
    ~CErrorLog() override;
    void writeLines(const QStringList &lines);
    QString currentFilePath() const;

    // Standard types: ThreadSanitizer follows them, not Qt's.
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_drained;
    QStringList m_queue;
    bool m_writing = false;
    std::atomic<bool> m_stopping{false};
};

} // namespace tavrin
