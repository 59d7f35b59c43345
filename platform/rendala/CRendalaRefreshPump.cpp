#include "CRendalaRefreshPump.h"

#include "CRendalaWindowBinder.h"
#include "CRendalaXWindowPainter.h"
#include "OrderedCall.h"

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace rendala {

CRendalaRefreshPump *CRendalaRefreshPump::instance()
{
    static CRendalaRefreshPump *const pump = [] {
        auto *made = new CRendalaRefreshPump;
        made->moveToThread(QCoreApplication::instance()->thread());
        return made;
    }();
    return pump;
}

void CRendalaRefreshPump::request(CRendalaWindowBinder *binder)
{
    bool start;
    {
        QMutexLocker lock(&m_mutex);
        m_waiting.push_back(binder);
        start = !std::exchange(m_ticking, true);
    }
    // Only the first picture after a quiet tick wakes the GUI thread itself.
    if (start)
        queueOrderedCall(this, [this] { startTicking(); });
}

void CRendalaRefreshPump::forget(CRendalaWindowBinder *binder)
{
    QMutexLocker lock(&m_mutex);
    m_waiting.erase(std::remove(m_waiting.begin(), m_waiting.end(), binder), m_waiting.end());
}

void CRendalaRefreshPump::startTicking()
{
    if (!m_timer) {
        m_timer = new QTimer(this);
        m_timer->setTimerType(Qt::PreciseTimer);
        m_timer->setInterval(TickMs);
        connect(m_timer, &QTimer::timeout, this, [this] { tick(); });
    }
    if (!m_timer->isActive())
        m_timer->start();
}

// A tick that finds nothing waiting stops the timer: an idle client does not
// wake for it.
void CRendalaRefreshPump::tick()
{
    m_due.clear();
    {
        QMutexLocker lock(&m_mutex);
        m_due.swap(m_waiting);
        if (m_due.empty()) {
            m_ticking = false;
            m_timer->stop();
            return;
        }
    }
    for (CRendalaWindowBinder *binder : m_due)
        binder->refresh();
    // The pictures put straight into X windows go out together.
    CRendalaXWindowPainter::flush();
}

} // namespace rendala
