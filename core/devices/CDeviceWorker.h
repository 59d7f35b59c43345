#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace tavrin {

// A thread of its own for long device jobs (batch upgrades, address
// probes), so the module thread keeps answering. Jobs run one after the
// other; a job should return soon once stopping() is true.
class CDeviceWorker
{
public:
    using Job = std::function<void(const std::atomic<bool> &stopping)>;

    CDeviceWorker() = default;
    ~CDeviceWorker();
    CDeviceWorker(const CDeviceWorker &) = delete;
    CDeviceWorker &operator=(const CDeviceWorker &) = delete;

    void add(Job job);
    // Drops queued jobs, tells the running one to stop and waits for it.
    void stop();

private:
    void run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};

} // namespace tavrin
