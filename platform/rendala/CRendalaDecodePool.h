#pragma once

#include "CRendalaTurnSchedule.h"

#include <chrono>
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
// The threads take the turns on the player's schedule
// (CRendalaTurnSchedule): one of them, the pacer, as they fall due, the
// others only for turns it leaves late.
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

    CRendalaTurnSchedule m_schedule; // port numbers
    std::vector<std::thread> m_threads;
};

} // namespace rendala
