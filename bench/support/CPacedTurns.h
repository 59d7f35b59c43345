#pragma once

#include <chrono>
#include <functional>

// Work taken in turns on the player's own decode schedule
// (rendala::CRendalaTurnSchedule, as the decode pool uses it): each stream's
// turn falls due once a frame interval, the streams spread over the interval
// as live channels that started apart are; one thread, the pacer, takes each
// turn when it falls due and sleeps until the next, the others help with the
// turns it leaves late. A stream's next turn is queued at the end of its
// turn, as a port queues itself, so a stream is never on two threads at once.
//
// What the turns cost here (the threads' CPU, waking and sleeping
// included) is what decoding at the streams' pace costs on this machine
// when the player's own schedule takes the turns, before any player code.
class CPacedTurns
{
public:
    using Clock = std::chrono::steady_clock;
    // The turn of one stream: its picture number `turn`.
    using Turn = std::function<void(int stream, int turn)>;

    CPacedTurns(int streams, Clock::duration interval, int threads);

    // Runs `warmUp` + `counted` turns of every stream and returns the CPU
    // seconds the threads used from the first counted turn's time on.
    double run(int warmUp, int counted, const Turn &turn) const;

private:
    const int m_streams;
    const Clock::duration m_interval;
    const int m_threads;
};
