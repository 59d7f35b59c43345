#include "Clock.h"

#include "CStopFlag.h"

#include <QElapsedTimer>
#include <QThread>
#include <atomic>

namespace {
// Never destroyed, like the stop flags' shared wait: a worker nobody stopped
// may still sleep on the clock while static destruction runs at exit.
SystemClock &systemClock()
{
    static SystemClock *clock = new SystemClock;
    return *clock;
}

std::atomic<Clock *> g_clock{nullptr}; // nullptr: the system clock
} // namespace

Clock &Clock::instance()
{
    Clock *installed = g_clock.load(std::memory_order_acquire);
    return installed ? *installed : systemClock();
}

void Clock::install(Clock *clock)
{
    g_clock.store(clock, std::memory_order_release);
    CStopFlag::wakeAll();
}

bool Clock::sleepUntil(int64_t dueMs, const CStopFlag &stop)
{
    for (;;) {
        if (stop.raised())
            return false;
        const int64_t left = dueMs - instance().monotonicMs();
        if (left <= 0)
            return true;
        stop.wait(QDeadlineTimer(left));
    }
}

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

int64_t SystemClock::monotonicMs() const
{
    static QElapsedTimer started = [] { QElapsedTimer t; t.start(); return t; }();
    return started.elapsed();
}

void SystemClock::sleepMs(int64_t ms)
{
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
}
