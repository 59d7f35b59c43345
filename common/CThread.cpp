#include "CThread.h"

#include "ThreadOrder.h"

#include <climits>

namespace {

class CFunctionThread : public CThread
{
public:
    explicit CFunctionThread(std::function<void()> work) : m_work(std::move(work)) {}

protected:
    void run() override { m_work(); }

private:
    std::function<void()> m_work;
};

} // namespace

CThread::CThread(QObject *parent) : QThread(parent)
{
    // finished() is emitted on this thread once run() has returned.
    connect(this, &QThread::finished, this, [this] { ThreadOrder::publish(this); }, Qt::DirectConnection);
}

CThread *CThread::create(std::function<void()> work)
{
    return new CFunctionThread(std::move(work));
}

bool CThread::wait(QDeadlineTimer deadline)
{
    const bool ended = QThread::wait(deadline);
    if (ended)
        ThreadOrder::observe(this);
    return ended;
}

bool CThread::wait(unsigned long milliseconds)
{
    return wait(milliseconds == ULONG_MAX ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(milliseconds));
}

bool CThread::isRunning() const
{
    const bool running = QThread::isRunning();
    if (!running)
        ThreadOrder::observe(this);
    return running;
}

bool CThread::isFinished() const
{
    const bool finished = QThread::isFinished();
    if (finished)
        ThreadOrder::observe(this);
    return finished;
}
