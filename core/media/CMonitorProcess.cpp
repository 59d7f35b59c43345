#include "CMonitorProcess.h"

#include "CMonitorHandle.h"
#include "CoreLogging.h"
#include "CPlayWindowManager.h"
#include "CTourInfoManager.h"
#include "Clock.h"

namespace tavrin {

CMonitorProcess::~CMonitorProcess()
{
    stop();
}

void CMonitorProcess::start()
{
    m_running = true;
    CThread::start(QThread::InheritPriority);
}

void CMonitorProcess::stop()
{
    m_running = false;
    wait();
}

int64_t CMonitorProcess::nowSeconds()
{
    return Clock::instance().now().toSecsSinceEpoch();
}

void CMonitorProcess::logTimes(const char *what, int64_t switchTime)
{
    qCDebug(lcTour).noquote() << what << switchTime << "currentDateTime" << nowSeconds();
}

void CMonitorProcess::run()
{
    m_switchTime = nowSeconds();
    while (m_running) {
        step();
        Clock::instance().sleepMs(PassSleepMs);
    }
}

void CMonitorProcess::step()
{
    logTimes("$$$$$$$$$changeTime", m_switchTime);
    // A snapshot of its own, so the host's walk over the projects is not disturbed.
    const QVector<Tavrin_ProjectInfo> projects = CTourInfoManager::Instance()->allProjects();
    for (int i = 0; i < projects.size() && m_running;) {
        const Tavrin_ProjectInfo &project = projects[i];
        const int group = m_group;
        if (group != -1 && project.GroupID != group) {
            ++i;
            continue;
        }
        if (nowSeconds() <= m_switchTime) {
            Clock::instance().sleepMs(PassSleepMs);
            continue;
        }
        logTimes("$$$$$$$$$changeTime", m_switchTime);
        show(project);
        m_switchTime = nowSeconds() + project.StayTime;
        logTimes("$$$$$$$$$changeTime", m_switchTime);
        ++i;
        Clock::instance().sleepMs(PassSleepMs);
    }
    qCDebug(lcTour).noquote() << "$$$$$$$$$$$$$$$$$$$$$$$$$$CMonitorProcess Thread Exit$$$$$$$$$$$$$$$$$$$$$$$$";
}

void CMonitorProcess::show(const Tavrin_ProjectInfo &project)
{
    CMonitorHandle *handle = m_handle;
    const int first = m_firstWindow;
    for (int i = 0; i < BlockWindows; ++i)
        handle->CloseVideoByWndNo(first + i, false);
    CPlayWindowManager::Instance()->notifyHost(3, 17, 0, 0, project.WindowMode);
    for (int i = 0; i < BlockWindows; ++i) {
        const Tavrin_ProjectWindowInfo &entry = project.Windows[i];
        if (!entry.isValid)
            continue;
        qCDebug(lcTour).noquote() << "$$$$$$$$$$$$$$$$$$$$$$$$$$CMonitorProcess OpenVideo$$$$$$$$$$$$$$$$$$$$$$$$";
        handle->OpenVideo(entry.DeviceID, entry.Channel, first + i, entry.Stream, 1, 1, 1, true);
    }
}

} // namespace tavrin
