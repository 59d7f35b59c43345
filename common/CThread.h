#pragma once

#include <QDeadlineTimer>
#include <QThread>

#include <condition_variable>
#include <functional>
#include <mutex>

// A QThread whose start and end ThreadSanitizer can follow. QThread orders
// everything run() did before wait() returns (and before isRunning() answers
// false), through QtCore's own lock; this class states that order
// (ThreadOrder), so that what run() touched may be read or freed afterwards
// without a false report. The waits hide QThread's own, so every thread class
// of ours gets them by deriving from CThread instead of QThread.
class CThread : public QThread
{
public:
    explicit CThread(QObject *parent = nullptr);
    // A thread that runs work (not started), as QThread::create makes one.
    static CThread *create(std::function<void()> work);

    // Returns once the new thread has its event dispatcher: a call queued to
    // it, or quit(), wakes a dispatcher that exists, not one that QtCore is
    // still handing over out of ThreadSanitizer's sight.
    void start(Priority priority = InheritPriority);
    bool wait(QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever));
    bool wait(unsigned long milliseconds);
    // False, and finished as false, only once the thread has left QtCore's
    // finishing steps too (QThread answers so as soon as they begin).
    bool isRunning() const;
    bool isFinished() const;

private:
    void announceStart();
    void awaitFinishSteps() const;

    std::mutex m_startMutex;
    std::condition_variable m_startedCondition;
    bool m_started = false;
};
