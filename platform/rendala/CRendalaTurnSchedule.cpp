#include "CRendalaTurnSchedule.h"

namespace rendala {

namespace {

// How long a due turn may wait for a busy thread before a sleeping one is
// woken for it: a few milliseconds late is nothing to a picture, and a
// thread woken per picture costs more than the picture's decoding gains.
constexpr auto MaxLateness = std::chrono::milliseconds(4);
// One sleeping helper wakes once the earliest turn is this late, however
// the threads sleep: when the pacer is held in a callback and no block
// arrives to queue a turn, the other streams still go on.
constexpr auto GuardLateness = std::chrono::milliseconds(50);

} // namespace

void CRendalaTurnSchedule::schedule(int turn, Clock::time_point due)
{
    std::lock_guard lock(m_mutex);
    m_queue.push(due, turn);
    if (m_pacerSleeps) {
        if (due < m_pacerAlarm)
            m_pacer.notify_one();
    } else {
        wakeHelperIfLate(Clock::now());
        if (!m_guarded && m_idle > 0)
            m_helpers.notify_one(); // it guards the queue while the pacer is busy
    }
}

// Called with m_mutex held: the busy threads let the earliest turn wait
// too long.
void CRendalaTurnSchedule::wakeHelperIfLate(Clock::time_point now)
{
    if (!m_queue.empty() && m_queue.earliestDue() + MaxLateness < now && (m_idle > 0 || m_guarded))
        m_helpers.notify_one();
}

bool CRendalaTurnSchedule::unschedule(int turn)
{
    std::lock_guard lock(m_mutex);
    return m_queue.remove(turn);
}

void CRendalaTurnSchedule::close()
{
    std::lock_guard lock(m_mutex);
    m_closed = true;
    m_pacer.notify_all();
    m_helpers.notify_all();
}

// The pacer waits until the earliest turn, one helper (the guard) until that
// turn is GuardLateness late, the others until they are woken.
int CRendalaTurnSchedule::takeDue(bool pacer)
{
    std::unique_lock lock(m_mutex);
    while (!m_closed) {
        const auto now = Clock::now();
        if (!m_queue.empty() && m_queue.earliestDue() <= now) {
            const int turn = m_queue.popEarliest();
            wakeHelperIfLate(now);
            return turn;
        }
        if (pacer) {
            m_pacerSleeps = true;
            m_pacerAlarm = m_queue.empty() ? Clock::time_point::max() : m_queue.earliestDue();
            if (m_queue.empty())
                m_pacer.wait(lock);
            else
                m_pacer.wait_until(lock, m_pacerAlarm);
            m_pacerSleeps = false;
        } else if (!m_guarded && !m_queue.empty()) {
            m_guarded = true;
            m_helpers.wait_until(lock, m_queue.earliestDue() + GuardLateness);
            m_guarded = false;
        } else {
            ++m_idle;
            m_helpers.wait(lock);
            --m_idle;
        }
    }
    return Closed;
}

} // namespace rendala
