#pragma once

#include "CRendalaRunQueue.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace rendala {

// When the decode threads take which turn (CRendalaDecodePool): turns by
// number, each queued at most once with the time it is due.
//
// One thread, the pacer, takes the turns as they fall due, as a single
// thread would decode the streams in turn; the others help only when a turn
// has waited for the busy threads longer than MaxLateness (the streams need
// more than they give, or a callback holds one of them). Lateness is looked
// at whenever a turn is queued or taken, and by one sleeping helper, the
// guard, which wakes when the earliest turn is far behind.
//
// Only the schedule: the threads are the caller's (the decode pool's, or a
// benchmark's that decodes on the player's schedule without a player).
class CRendalaTurnSchedule
{
public:
    using Clock = std::chrono::steady_clock;
    static constexpr int Closed = -1;

    void schedule(int turn, Clock::time_point due);
    // False when the turn was not queued (a thread has taken it, or it was
    // never queued).
    bool unschedule(int turn);
    // The first turn that is due, waiting as long as none is; Closed once
    // close() was called.
    int takeDue(bool pacer);
    // Every waiting thread, and every later takeDue, gets Closed.
    void close();

private:
    void wakeHelperIfLate(Clock::time_point now);

    std::mutex m_mutex;
    std::condition_variable m_pacer;   // the pacer: sleeps until the earliest turn
    std::condition_variable m_helpers; // the others: sleep until turns are late
    CRendalaRunQueue m_queue;
    bool m_pacerSleeps = false;
    Clock::time_point m_pacerAlarm;
    bool m_guarded = false; // a helper waits on m_helpers until the earliest turn is late
    int m_idle = 0;         // helpers waiting on m_helpers until they are woken
    bool m_closed = false;
};

} // namespace rendala
