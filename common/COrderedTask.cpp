#include "COrderedTask.h"

#include "ThreadOrder.h"

COrderedTask::COrderedTask(std::function<void()> work) : m_work(std::move(work))
{
    setAutoDelete(true);
    ThreadOrder::publish(this);
}

void COrderedTask::run()
{
    ThreadOrder::observe(this);
    m_work();
}
