#include "Clock.h"

#include "CStopFlag.h"
#include "DeadlineWait.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHash>
#include <QSet>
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

// The threads sleeping on a replaced clock with the time each waits for,
// and the threads it woke that have not come back to sleep yet. Kept only
// while a replaced clock is installed. On the standard mutex and condition,
// which ThreadSanitizer follows, like the core's other waits.
struct SleeperBook
{
    std::mutex mutex;
    std::condition_variable changed;
    QHash<const void *, int64_t> sleeping;
    QSet<const void *> running;

    void set(const void *thread, bool asleep, int64_t dueMs, bool woke)
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (asleep) {
            running.remove(thread);
            sleeping.insert(thread, dueMs);
        } else {
            sleeping.remove(thread);
            if (woke)
                running.insert(thread);
            else
                running.remove(thread);
        }
        changed.notify_all();
    }
};

// Never destroyed: worker threads may still end while static destruction runs.
SleeperBook &sleeperBook()
{
    static SleeperBook *book = new SleeperBook;
    return *book;
}

// A thread that ends is no longer waited for.
struct SleeperToken
{
    bool booked = false;
    ~SleeperToken()
    {
        if (booked)
            sleeperBook().set(this, false, 0, false);
    }
};
thread_local SleeperToken t_sleeper;

// Books the calling thread as asleep for its sleepUntil, and as running or
// gone when it returns.
class SleepBooking
{
public:
    explicit SleepBooking(int64_t dueMs) : m_booked(g_clock.load(std::memory_order_acquire) != nullptr)
    {
        if (!m_booked)
            return;
        t_sleeper.booked = true;
        sleeperBook().set(&t_sleeper, true, dueMs, false);
    }
    ~SleepBooking()
    {
        if (m_booked)
            sleeperBook().set(&t_sleeper, false, 0, m_woke);
    }
    void woke() { m_woke = true; }

private:
    bool m_booked;
    bool m_woke = false;
};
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
    SleepBooking booking(dueMs);
    for (;;) {
        if (stop.raised())
            return false;
        const int64_t left = dueMs - instance().monotonicMs();
        if (left <= 0) {
            booking.woke();
            return true;
        }
        stop.wait(QDeadlineTimer(left));
    }
}

bool Clock::waitForDueSleepers(int timeoutMs)
{
    SleeperBook &book = sleeperBook();
    const QDeadlineTimer deadline(timeoutMs);
    std::unique_lock<std::mutex> lock(book.mutex);
    const auto settled = [&book] {
        if (!book.running.isEmpty())
            return false;
        const int64_t now = instance().monotonicMs();
        for (auto it = book.sleeping.cbegin(); it != book.sleeping.cend(); ++it) {
            if (it.value() <= now)
                return false;
        }
        return true;
    };
    return waitUntil(book.changed, lock, deadline, settled);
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
