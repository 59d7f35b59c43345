#include "CPacedTurns.h"

#include "CRendalaTurnSchedule.h"

#include <atomic>
#include <ctime>
#include <thread>
#include <vector>

namespace {

double threadCpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

} // namespace

CPacedTurns::CPacedTurns(int streams, Clock::duration interval, int threads)
    : m_streams(streams)
    , m_interval(interval)
    , m_threads(threads)
{
}

// A thread's CPU counts from the first time it finds the counted turns
// begun: before that, it was warming up or asleep. A stream's due time and
// turn number are written only by the thread in its turn; the schedule's
// lock orders one turn after the other.
double CPacedTurns::run(int warmUp, int counted, const Turn &turn) const
{
    if (m_streams <= 0 || m_threads <= 0 || counted <= 0)
        return 0;
    const int lastTurn = warmUp + counted - 1;
    const auto start = Clock::now();
    const auto countFrom = start + m_interval * warmUp;
    rendala::CRendalaTurnSchedule schedule;
    std::vector<Clock::time_point> due(static_cast<size_t>(m_streams));
    std::vector<int> next(size_t(m_streams), 0);
    for (int i = 0; i < m_streams; ++i) {
        due[size_t(i)] = start + m_interval * i / m_streams;
        schedule.schedule(i, due[size_t(i)]);
    }
    std::atomic<int> running {m_streams};
    std::vector<double> cpu(size_t(m_threads), 0.0);
    std::vector<std::thread> threads;
    for (int t = 0; t < m_threads; ++t) {
        threads.emplace_back([&, t] {
            double from = -1;
            for (int stream; (stream = schedule.takeDue(t == 0)) != rendala::CRendalaTurnSchedule::Closed;) {
                if (from < 0 && Clock::now() >= countFrom)
                    from = threadCpuSeconds();
                const auto i = size_t(stream);
                turn(stream, next[i]);
                if (next[i]++ < lastTurn) {
                    due[i] += m_interval;
                    schedule.schedule(stream, due[i]);
                } else if (--running == 0) {
                    schedule.close();
                }
            }
            cpu[size_t(t)] = from < 0 ? 0 : threadCpuSeconds() - from;
        });
    }
    double total = 0;
    for (int t = 0; t < m_threads; ++t) {
        threads[size_t(t)].join();
        total += cpu[size_t(t)];
    }
    return total;
}
