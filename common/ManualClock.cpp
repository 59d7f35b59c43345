#include "ManualClock.h"

#include "CStopFlag.h"

#include <QThread>

ManualClock::ManualClock(const QDateTime &start) : m_start(start) {}

QDateTime ManualClock::now() const
{
    QMutexLocker lock(&m_mutex);
    return m_start.addMSecs(m_elapsedMs);
}

int64_t ManualClock::monotonicMs() const
{
    QMutexLocker lock(&m_mutex);
    return m_elapsedMs;
}

void ManualClock::sleepMs(int64_t ms)
{
    advanceMs(ms);
    QThread::usleep(200);
}

void ManualClock::advanceMs(int64_t ms)
{
    {
        QMutexLocker lock(&m_mutex);
        m_elapsedMs += ms > 0 ? ms : 0;
    }
    CStopFlag::wakeAll(); // sleepers on this clock look again
}

void ManualClock::setNow(const QDateTime &when)
{
    QMutexLocker lock(&m_mutex);
    const int64_t ahead = m_start.addMSecs(m_elapsedMs).msecsTo(when);
    if (ahead > 0) // monotonic time never goes back
        m_elapsedMs += ahead;
    lock.unlock();
    CStopFlag::wakeAll();
}
