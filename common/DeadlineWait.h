#pragma once

#include <QDeadlineTimer>
#include <condition_variable>
#include <mutex>

// Waits on a standard condition variable until woken or until a Qt deadline
// passes. The core's queues wait on the standard types because
// ThreadSanitizer follows them and not Qt's own (Debian's Qt is not built
// for it), so their races stay checkable.
inline void waitUntil(std::condition_variable &condition, std::unique_lock<std::mutex> &lock,
                      const QDeadlineTimer &deadline)
{
    if (deadline.isForever())
        condition.wait(lock);
    else
        condition.wait_for(lock, deadline.remainingTimeAsDuration());
}

// The same until ready() holds; false when the deadline passed first.
template <typename Predicate>
bool waitUntil(std::condition_variable &condition, std::unique_lock<std::mutex> &lock,
               const QDeadlineTimer &deadline, Predicate ready)
{
    if (deadline.isForever()) {
        condition.wait(lock, ready);
        return true;
    }
    return condition.wait_for(lock, deadline.remainingTimeAsDuration(), ready);
}
