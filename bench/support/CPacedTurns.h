#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <queue>
#include <vector>

// Work taken in turns on the schedule of the player's decode threads
// (platform/rendala/CRendalaDecodePool): each stream's turn falls due once
// a frame interval, the streams spread over the interval as live channels
// that started apart are; one thread, the pacer, takes each turn when it
// falls due and sleeps until the next; the others take a turn only once it
// has waited MaxLateness for the busy ones, and one of them, the guard,
// wakes when the earliest turn is GuardLateness late. A stream's next turn
// is queued at the end of its turn, as a port queues itself, so a stream is
// never on two threads at once.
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
    double run(int warmUp, int counted, const Turn &turn);

private:
    struct Due
    {
        Clock::time_point at;
        int stream;
        int turn;
        bool operator>(const Due &o) const { return at > o.at; }
    };

    void work(bool pacer, Clock::time_point countFrom, const Turn &turn, double *counted);
    bool takeDue(std::unique_lock<std::mutex> &lock, bool pacer, Due *due);
    void queue(const Due &due);
    void wakeHelperIfLate(Clock::time_point now);

    const int m_streams;
    const Clock::duration m_interval;
    const int m_threads;
    int m_lastTurn = 0;
    std::mutex m_mutex;
    std::condition_variable m_pacer;
    std::condition_variable m_helpers;
    std::priority_queue<Due, std::vector<Due>, std::greater<Due>> m_queue;
    int m_running = 0; // streams with turns left
    bool m_pacerSleeps = false;
    Clock::time_point m_pacerAlarm;
    bool m_guarded = false;
    int m_idle = 0;
};
