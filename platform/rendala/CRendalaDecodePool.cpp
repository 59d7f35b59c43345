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
    m_schedule.schedule(port, due);
}

bool CRendalaDecodePool::unschedule(int port)
{
    return m_schedule.unschedule(port);
}

int CRendalaDecodePool::currentPort()
{
    return t_currentPort;
}

void CRendalaDecodePool::run(bool pacer)
{
    AlternateSignalStack::installForThisThread();
    for (;;) {
        const int number = m_schedule.takeDue(pacer);
        // Found through the port table, as every call of the player finds
        // its port. The port's making, and what its caller did before it
        // queued this turn, happen before the turn: stated here as the port
        // stated it when it queued itself (CRendalaPort::queueOnDecodePool).
        CRendalaPort *port = CRendalaPorts::port(number);
        ThreadOrder::observe(port);
        t_currentPort = number;
        port->decodeTurn();
        t_currentPort = NoPort;
    }
}

} // namespace rendala
