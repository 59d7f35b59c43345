#include "CStopFlag.h"

#include "DeadlineWait.h"

namespace {
struct SharedWake
{
    std::mutex mutex;
    std::condition_variable woken;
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
    std::lock_guard<std::mutex> lock(shared().mutex);
    m_raised = true;
    shared().woken.notify_all();
}

void CStopFlag::wait(QDeadlineTimer deadline) const
{
    std::unique_lock<std::mutex> lock(shared().mutex);
    if (!m_raised.load())
        waitUntil(shared().woken, lock, deadline);
}

void CStopFlag::wakeAll()
{
    std::lock_guard<std::mutex> lock(shared().mutex);
    shared().woken.notify_all();
}
