#include "CPacedTurns.h"

#include <ctime>
#include <thread>

namespace {

// As the player's decode pool waits (CRendalaDecodePool.cpp).
constexpr auto MaxLateness = std::chrono::milliseconds(4);
constexpr auto GuardLateness = std::chrono::milliseconds(50);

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

double CPacedTurns::run(int warmUp, int counted, const Turn &turn)
{
    if (m_streams <= 0 || m_threads <= 0 || counted <= 0)
        return 0;
    m_lastTurn = warmUp + counted - 1;
    const auto start = Clock::now();
    {
        std::lock_guard lock(m_mutex);
        m_running = m_streams;
        for (int i = 0; i < m_streams; ++i)
            m_queue.push({start + m_interval * i / m_streams, i, 0});
    }
    const auto countFrom = start + m_interval * warmUp;
    std::vector<double> cpu(size_t(m_threads), 0.0);
    std::vector<std::thread> threads;
    for (int t = 0; t < m_threads; ++t)
        threads.emplace_back(&CPacedTurns::work, this, t == 0, countFrom, std::cref(turn), &cpu[size_t(t)]);
    double total = 0;
    for (int t = 0; t < m_threads; ++t) {
        threads[size_t(t)].join();
        total += cpu[size_t(t)];
    }
    return total;
}

// A thread's CPU counts from the first time it finds the counted turns
// begun: before that, it was warming up or asleep.
void CPacedTurns::work(bool pacer, Clock::time_point countFrom, const Turn &turn, double *counted)
{
    double from = -1;
    std::unique_lock lock(m_mutex);
    for (;;) {
        Due due;
        const bool taken = takeDue(lock, pacer, &due);
        lock.unlock();
        if (from < 0 && Clock::now() >= countFrom)
            from = threadCpuSeconds();
        if (!taken)
            break;
        turn(due.stream, due.turn);
        lock.lock();
        if (due.turn < m_lastTurn) {
            queue({due.at + m_interval, due.stream, due.turn + 1});
        } else if (--m_running == 0) {
            m_pacer.notify_all();
            m_helpers.notify_all();
        }
    }
    *counted = from < 0 ? 0 : threadCpuSeconds() - from;
}

// Called with m_mutex held, as CRendalaDecodePool::schedule.
void CPacedTurns::queue(const Due &due)
{
    m_queue.push(due);
    if (m_pacerSleeps) {
        if (due.at < m_pacerAlarm)
            m_pacer.notify_one();
    } else {
        wakeHelperIfLate(Clock::now());
        if (!m_guarded && m_idle > 0)
            m_helpers.notify_one();
    }
}

void CPacedTurns::wakeHelperIfLate(Clock::time_point now)
{
    if (!m_queue.empty() && m_queue.top().at + MaxLateness < now && (m_idle > 0 || m_guarded))
        m_helpers.notify_one();
}

// As CRendalaDecodePool::takeDuePort; false once every stream has had its
// turns.
bool CPacedTurns::takeDue(std::unique_lock<std::mutex> &lock, bool pacer, Due *due)
{
    for (;;) {
        if (m_running == 0)
            return false;
        const auto now = Clock::now();
        if (!m_queue.empty() && m_queue.top().at <= now) {
            *due = m_queue.top();
            m_queue.pop();
            wakeHelperIfLate(now);
            return true;
        }
        if (pacer) {
            m_pacerSleeps = true;
            m_pacerAlarm = m_queue.empty() ? Clock::time_point::max() : m_queue.top().at;
            if (m_queue.empty())
                m_pacer.wait(lock);
            else
                m_pacer.wait_until(lock, m_pacerAlarm);
            m_pacerSleeps = false;
        } else if (!m_guarded && !m_queue.empty()) {
            m_guarded = true;
            m_helpers.wait_until(lock, m_queue.top().at + GuardLateness);
            m_guarded = false;
        } else {
            ++m_idle;
            m_helpers.wait(lock);
            --m_idle;
        }
    }
}
