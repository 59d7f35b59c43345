#pragma once

#include <QDeadlineTimer>
#include <QThread>

#include <functional>

// A QThread whose end ThreadSanitizer can follow. QThread orders everything
// run() did before wait() returns (and before isRunning() answers false),
// through QtCore's own lock; this class states that order (ThreadOrder), so
// that what run() touched may be read or freed afterwards without a false
// report. The waits hide QThread's own, so every thread class of ours gets
// them by deriving from CThread instead of QThread.
class CThread : public QThread
{
public:
    explicit CThread(QObject *parent = nullptr);
    // A thread that runs work (not started), as QThread::create makes one.
    static CThread *create(std::function<void()> work);

    bool wait(QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever));
    bool wait(unsigned long milliseconds);
    bool isRunning() const;
    bool isFinished() const;
};
