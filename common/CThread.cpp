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
    // Both are emitted on this thread: started() once its event dispatcher
    // exists and before run(), finished() once run() has returned.
    connect(this, &QThread::started, this, [this] { announceStart(); }, Qt::DirectConnection);
    connect(this, &QThread::finished, this, [this] { ThreadOrder::publish(this); }, Qt::DirectConnection);
}

CThread *CThread::create(std::function<void()> work)
{
    return new CFunctionThread(std::move(work));
}

void CThread::announceStart()
{
    {
        std::lock_guard lock(m_startMutex);
        m_started = true;
    }
    m_startedCondition.notify_all();
}

void CThread::start(Priority priority)
{
    if (QThread::isRunning())
        return;
    {
        std::lock_guard lock(m_startMutex);
        m_started = false;
    }
    QThread::start(priority);
    // A thread that could not be created is not running, and never announces.
    std::unique_lock lock(m_startMutex);
    m_startedCondition.wait(lock, [this] { return m_started || !QThread::isRunning(); });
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

// QThread stops counting a thread as running when its finishing steps begin,
// before finished() is emitted; what follows may free what run() used.
void CThread::awaitFinishSteps() const
{
    if (QThread::currentThread() != this)
        const_cast<CThread *>(this)->QThread::wait();
    ThreadOrder::observe(this);
}

bool CThread::isRunning() const
{
    if (QThread::isRunning())
        return true;
    awaitFinishSteps();
    return false;
}

bool CThread::isFinished() const
{
    if (!QThread::isFinished())
        return false;
    awaitFinishSteps();
    return true;
}
