#pragma once

#include "CRendalaRunQueue.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace rendala {

// Decode threads shared by the stream ports. Sixty-four small streams on a
// thread each cost a wake-up and a cold cache per picture; a few threads
// that take port after port stay busy and warm.
//
// A port with work is on the run queue at most once, by its number, with the time its turn
// is due (now, or its next picture's time when it is paced to its frame
// rate); a thread takes it when due and lets it decode a bounded turn
// (CRendalaPort::decodeTurn), after which the port puts itself back if it
// has more to do. So a port is never on two threads at once and its
// pictures stay in order.
//
// One thread, the pacer, takes the turns as they fall due, as a single
// thread would decode the streams in turn; the others help only when a turn
// has waited for the busy threads longer than MaxLateness (the streams need
// more than they give, or a callback holds one of them). Lateness is looked
// at whenever a turn is queued or taken, and by one sleeping helper, the
// guard, which wakes when the earliest turn is far behind.
class CRendalaDecodePool
{
public:
    using Clock = std::chrono::steady_clock;

    // Made, with its threads, on first use and kept for the life of the
    // process, as the ports are.
    static CRendalaDecodePool &instance();

    // The caller (the port, under its own lock) makes sure the port is
    // queued at most once: by a block while it is off the queue, or by the
    // thread in its turn at the turn's end.
    void schedule(int port, Clock::time_point due);
    // Takes the port off the run queue; false when it was not on it (a
    // thread has taken it, or it was never queued).
    bool unschedule(int port);
    // The number of the port whose turn the calling thread runs, or NoPort.
    static int currentPort();
    static constexpr int NoPort = -1;

private:
    CRendalaDecodePool();
    void run(bool pacer);
    int takeDuePort(std::unique_lock<std::mutex> &lock, bool pacer);
    void wakeHelperIfLate(Clock::time_point now);

    std::mutex m_mutex;
    std::condition_variable m_pacer;   // the pacer: sleeps until the earliest turn
    std::condition_variable m_helpers; // the others: sleep until turns are late
    CRendalaRunQueue m_queue; // port numbers
    bool m_pacerSleeps = false;
    Clock::time_point m_pacerAlarm;
    bool m_guarded = false; // a helper waits on m_helpers until the earliest turn is late
    int m_idle = 0;         // helpers waiting on m_helpers until they are woken
    std::vector<std::thread> m_threads;
};

} // namespace rendala
