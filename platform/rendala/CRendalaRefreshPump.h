#pragma once

#include <QMutex>
#include <QObject>
#include <vector>

class QTimer;

namespace rendala {

class CRendalaWindowBinder;

// Refreshes the windows that have a new picture together, a tick at a time
// while pictures come, on the GUI thread. Many small streams deliver about a
// thousand pictures a second between them: refreshed one by one, each woke
// the GUI thread and repainted and flushed its top-level window once. A tick
// wakes the GUI thread once and repaints each top-level window once for every
// picture that came within it. A tick is shorter than a frame of the display,
// so no picture is shown later than the display would show it anyway.
class CRendalaRefreshPump : public QObject
{
public:
    static constexpr int TickMs = 10;

    // Made on first use, on the GUI thread's side (the first caller may be a
    // decode thread).
    static CRendalaRefreshPump *instance();

    // Any thread: the binder is refreshed at the next tick.
    void request(CRendalaWindowBinder *binder);
    // GUI thread: the binder goes away; no tick refreshes it any more.
    void forget(CRendalaWindowBinder *binder);

private:
    CRendalaRefreshPump() = default;
    void startTicking();
    void tick();

    QMutex m_mutex;
    std::vector<CRendalaWindowBinder *> m_waiting; // guarded by m_mutex
    // GUI thread: the binders of the tick under way. The two lists trade
    // places at every tick and keep their room, so that the decode threads'
    // requests allocate nothing and the GUI thread frees nothing of theirs.
    std::vector<CRendalaWindowBinder *> m_due;
    bool m_ticking = false;                        // guarded by m_mutex
    QTimer *m_timer = nullptr;                     // GUI thread
};

} // namespace rendala
