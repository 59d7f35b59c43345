#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

namespace rendala {

// The decode pool's turns by the time they are due, earliest first, and in
// the order they were queued when due at the same time. A heap in one
// block: a turn queued and taken for every picture allocates nothing, and
// the few dozen turns of a live page share a couple of cache lines.
class CRendalaRunQueue
{
public:
    using Clock = std::chrono::steady_clock;

    bool empty() const { return m_turns.empty(); }
    void push(Clock::time_point due, int port);
    // Only when not empty.
    Clock::time_point earliestDue() const { return m_turns.front().due; }
    int popEarliest();
    // False when the port has no turn queued.
    bool remove(int port);

private:
    struct Turn
    {
        Clock::time_point due;
        uint64_t order; // queued before turns due at the same time with a higher one
        int port;
    };
    static bool later(const Turn &a, const Turn &b);

    std::vector<Turn> m_turns;
    uint64_t m_queued = 0;
};

} // namespace rendala
