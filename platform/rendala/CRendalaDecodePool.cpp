#include "CRendalaDecodePool.h"

#include "AlternateSignalStack.h"
#include "CRendalaPort.h"
#include "CRendalaPorts.h"
#include "ThreadOrder.h"

#include <QThread>
#include <algorithm>

namespace rendala {

namespace {

// Beyond this many threads the streams gain nothing (each picture is
// decoded on one thread) and the threads only take turns on the cores.
constexpr int MaxThreads = 16;
// How long a due turn may wait for a busy thread before a sleeping one is
// woken for it: a few milliseconds late is nothing to a picture, and a
// thread woken per picture costs more than the picture's decoding gains.
constexpr auto MaxLateness = std::chrono::milliseconds(4);
// One sleeping helper wakes once the earliest turn is this late, however
// the threads sleep: when the pacer is held in a callback and no block
// arrives to queue a turn, the other streams still go on.
constexpr auto GuardLateness = std::chrono::milliseconds(50);

thread_local int t_currentPort = CRendalaDecodePool::NoPort;

} // namespace

CRendalaDecodePool &CRendalaDecodePool::instance()
{
    // Never destroyed: ports stopped while the process ends still ask it.
    static CRendalaDecodePool *pool = new CRendalaDecodePool;
    return *pool;
}

// One thread per core the process may run on (the affinity mask, not the
// machine's count).
CRendalaDecodePool::CRendalaDecodePool()
{
    const int count = std::clamp(QThread::idealThreadCount(), 1, MaxThreads);
    for (int i = 0; i < count; ++i)
        m_threads.emplace_back(&CRendalaDecodePool::run, this, i == 0);
}

void CRendalaDecodePool::schedule(int port, Clock::time_point due)
{
    std::lock_guard lock(m_mutex);
    m_queue.push(due, port);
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
void CRendalaDecodePool::wakeHelperIfLate(Clock::time_point now)
{
    if (!m_queue.empty() && m_queue.earliestDue() + MaxLateness < now && (m_idle > 0 || m_guarded))
        m_helpers.notify_one();
}

bool CRendalaDecodePool::unschedule(int port)
{
    std::lock_guard lock(m_mutex);
    return m_queue.remove(port);
}

int CRendalaDecodePool::currentPort()
{
    return t_currentPort;
}

void CRendalaDecodePool::run(bool pacer)
{
    AlternateSignalStack::installForThisThread();
    std::unique_lock lock(m_mutex);
    for (;;) {
        const int number = takeDuePort(lock, pacer);
        lock.unlock();
        // Found through the port table, as every call of the player finds
        // its port. The port's making, and what its caller did before it
        // queued this turn, happen before the turn: stated here as the port
        // stated it when it queued itself (CRendalaPort::queueOnDecodePool).
        CRendalaPort *port = CRendalaPorts::port(number);
        ThreadOrder::observe(port);
        t_currentPort = number;
        port->decodeTurn();
        t_currentPort = NoPort;
        lock.lock();
    }
}

// The first port whose turn is due, waiting as long as none is: the pacer
// until the earliest turn, one helper (the guard) until that turn is
// GuardLateness late, the others until they are woken.
int CRendalaDecodePool::takeDuePort(std::unique_lock<std::mutex> &lock, bool pacer)
{
    for (;;) {
        const auto now = Clock::now();
        if (!m_queue.empty() && m_queue.earliestDue() <= now) {
            const int port = m_queue.popEarliest();
            wakeHelperIfLate(now);
            return port;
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
}

} // namespace rendala
