#pragma once

#include "ThreadOrder.h"

#include <QMetaObject>
#include <QObject>

#include <utility>

// A call queued to the thread of a receiver, whose hand-over ThreadSanitizer
// can follow. Qt moves the work into the call it posts and runs it on the
// receiver's thread; the queue that orders the two is QtCore's own, out of
// ThreadSanitizer's sight. Each copy of the work states the order itself: it
// publishes once it is built (after everything the caller prepared, captures
// included) and observes before it runs or is destroyed. Every queued call of
// ours that carries data to another thread goes through queueOrderedCall.
template<typename Work>
class OrderedCall
{
public:
    explicit OrderedCall(Work work) : m_work(std::move(work)) { ThreadOrder::publish(this); }
    OrderedCall(OrderedCall &&other) : m_work(std::move(other.m_work)) { ThreadOrder::publish(this); }
    OrderedCall(const OrderedCall &other) : m_work(other.m_work) { ThreadOrder::publish(this); }
    OrderedCall &operator=(const OrderedCall &) = delete;
    // A call dropped unrun (its receiver went away) is destroyed on its thread too.
    ~OrderedCall() { ThreadOrder::observe(this); }

    void operator()()
    {
        ThreadOrder::observe(this);
        m_work();
        // The caller's thread may drop the last reference to the posted call
        // after it has run here (QtCore counts those references out of
        // ThreadSanitizer's sight): what the work read comes before that.
        ThreadOrder::publish(this);
    }

private:
    Work m_work;
};

template<typename Work>
bool queueOrderedCall(QObject *receiver, Work work)
{
    return QMetaObject::invokeMethod(receiver, OrderedCall<Work>(std::move(work)), Qt::QueuedConnection);
}
