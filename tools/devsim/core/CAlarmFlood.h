#pragma once

#include <atomic>
#include <functional>
#include <thread>

namespace devsim {

// A device that sends alarms as fast as a faulty sensor would: count alarms
// at a steady rate on a thread of its own, so the control call that starts
// it answers at once. Starting a new flood ends the one before; a flood of
// none only ends it.
class CAlarmFlood
{
public:
    using SendOne = std::function<void(int index)>;

    ~CAlarmFlood();
    void start(int count, int perSecond, SendOne send);
    void stop();
    int sent() const { return m_sent; }
    bool running() const { return m_running; }

private:
    void run(int count, int perSecond, const SendOne &send);

    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_running{false};
    std::atomic<int> m_sent{0};
};

} // namespace devsim
