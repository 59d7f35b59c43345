#include "Clock.h"

#include "CStopFlag.h"

#include <QElapsedTimer>
#include <QThread>
#include <atomic>

namespace {
SystemClock g_systemClock;
std::atomic<Clock *> g_clock{&g_systemClock};
}

Clock &Clock::instance()
{
    return *g_clock.load(std::memory_order_acquire);
}

void Clock::install(Clock *clock)
{
    g_clock.store(clock ? clock : &g_systemClock, std::memory_order_release);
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
