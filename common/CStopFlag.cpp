#include "CStopFlag.h"

#include <QMutex>
#include <QWaitCondition>

namespace {
struct SharedWake
{
    QMutex mutex;
    QWaitCondition woken;
};

// Never destroyed: a worker nobody stopped may still sleep on it at exit,
// and destroying a condition with a sleeper blocks the exit.
SharedWake &shared()
{
    static SharedWake *wake = new SharedWake;
    return *wake;
}
} // namespace

void CStopFlag::raise()
{
    QMutexLocker lock(&shared().mutex);
    m_raised = true;
    shared().woken.wakeAll();
}

void CStopFlag::wait(QDeadlineTimer deadline) const
{
    QMutexLocker lock(&shared().mutex);
    if (!m_raised.load())
        shared().woken.wait(&shared().mutex, deadline);
}

void CStopFlag::wakeAll()
{
    QMutexLocker lock(&shared().mutex);
    shared().woken.wakeAll();
}
