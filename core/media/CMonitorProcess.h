#pragma once

#include "CThread.h"
#include "TavrinTypes.h"

#include <QVector>
#include <atomic>
#include <cstdint>

namespace tavrin {

// The tour thread: shows the tour projects one after another in a block of
// 64 live windows, each for its stay time, and starts again after the last.
// Time comes from the injectable Clock.
class CMonitorHandle;

class CMonitorProcess : public CThread
{
public:
    static constexpr int BlockWindows = 64;
    static constexpr int PassSleepMs = 100;

    explicit CMonitorProcess(CMonitorHandle *handle) : m_handle(handle) {}
    ~CMonitorProcess() override;

    // Sets the run flag and starts the thread.
    void start();
    // Clears the run flag and waits for the thread.
    void stop();

    void setFirstWindow(int window) { m_firstWindow = window; }
    int firstWindow() const { return m_firstWindow; }
    void setGroup(int group) { m_group = group; }
    int group() const { return m_group; }

protected:
    void run() override;

private:
    // One pass over the projects of the tour store.
    void step();
    void show(const Tavrin_ProjectInfo &project);
    static int64_t nowSeconds();
    static void logTimes(const char *what, int64_t switchTime);

    CMonitorHandle *const m_handle;
    std::atomic<bool> m_running{false};
    std::atomic<int> m_firstWindow{0};
    std::atomic<int> m_group{-1};
    // When the current project's stay ends; kept across stop and start.
    std::atomic<int64_t> m_switchTime{0};
};

} // namespace tavrin
