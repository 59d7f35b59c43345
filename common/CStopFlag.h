#pragma once

#include <QDeadlineTimer>
#include <atomic>

// A worker's stop request that its waits can sleep on: raising it wakes the
// worker at once, so periodic workers sleep until their next due time
// instead of polling. Every flag shares one wake-up, which also serves the
// clock: a clock that is replaced or moved on wakes every waiter to look again.
class CStopFlag
{
public:
    void raise();
    void lower() { m_raised = false; }
    bool raised() const { return m_raised.load(); }

    // Sleeps until the flag is raised, wakeAll() is called, or the deadline passes.
    void wait(QDeadlineTimer deadline) const;
    static void wakeAll();

private:
    std::atomic<bool> m_raised{false};
};
