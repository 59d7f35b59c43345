#include "CAlarmHandle.h"

#include "AlarmLinkSettings.h"
#include "CAlarmLinkConfig.h"
#include "CDataCenter.h"
#include "CErrorLog.h"
#include "CPlayWindowManager.h"

namespace tavrin {

namespace {
QMutex g_alarmHandleMutex;
CAlarmHandle *g_alarmHandle = nullptr;
}

CAlarmHandle::CAlarmHandle()
{
    setObjectName(QStringLiteral("alarm"));
}

CAlarmHandle::~CAlarmHandle()
{
    stop(-1);
    std::unique_lock<std::mutex> lock(m_queueMutex);
    m_queue.clear();
}

CAlarmHandle *CAlarmHandle::Instance()
{
    QMutexLocker lock(&g_alarmHandleMutex);
    if (!g_alarmHandle) {
        g_alarmHandle = new CAlarmHandle;
        g_alarmHandle->start();
    }
    return g_alarmHandle;
}

void CAlarmHandle::UnInstance()
{
    QMutexLocker lock(&g_alarmHandleMutex);
    delete g_alarmHandle;
    g_alarmHandle = nullptr;
}

void CAlarmHandle::PushAlarm(const ClientMessage &event)
{
    std::unique_lock<std::mutex> lock(m_queueMutex);
    if (m_queue.size() >= MaxQueued) {
        if (m_dropped.fetch_add(1) % 1000 == 0)
            CErrorLog::Instance()->write(
                QStringLiteral("alarm thread: queue full, device alarms dropped (%1 so far)").arg(m_dropped.load()));
        return;
    }
    m_queue.enqueue(event);
    m_queued.notify_one();
}

void CAlarmHandle::start(QThread::Priority priority)
{
    m_stop = false;
    CThread::start(priority);
}

bool CAlarmHandle::stop(int timeoutMs)
{
    {
        std::unique_lock<std::mutex> lock(m_queueMutex);
        m_queue.clear();
        m_stop = true;
        m_queued.notify_all();
    }
    return timeoutMs < 0 ? wait() : wait(QDeadlineTimer(timeoutMs));
}

void CAlarmHandle::run()
{
    while (!m_stop.load()) {
        if (processOne() >= 0)
            continue;
        std::unique_lock<std::mutex> lock(m_queueMutex);
        if (m_queue.isEmpty() && !m_stop.load())
            m_queued.wait(lock);
    }
}

int CAlarmHandle::processOne()
{
    ClientMessage event;
    {
        std::unique_lock<std::mutex> lock(m_queueMutex);
        if (m_queue.isEmpty())
            return -1;
        event = m_queue.dequeue();
    }
    if (event.code == CodeDeviceAlarm)
        postAlarmNotice(event.paramInt(7), event.paramInt(1), event.paramInt(2), event.paramInt(3), event.param(8));
    return 0;
}

void CAlarmHandle::postAlarmNotice(int deviceId, int channel, int alarmType, int state, int64_t time)
{
    ClientMessage notice = makeMessage(CodeAlarmNotice, KindEvent);
    notice.setParam(1, channel);
    notice.setParam(2, alarmType);
    notice.setParam(7, deviceId);
    notice.setParam(8, time);
    notice.setParam(9, state);
    CPlayWindowManager::Instance()->pushIncoming(notice);
}

void CAlarmHandle::releaseLinkSettings(intptr_t linkSettings)
{
    delete reinterpret_cast<AlarmLinkSettings *>(linkSettings);
}

void CAlarmHandle::dispatchAlarmLink(int deviceId, int channel, int alarmType, int state, int64_t time)
{
    CDataCenter *context = CDataCenter::Instance();
    if (!context->getDeviceById(deviceId))
        return;
    std::unique_ptr<AlarmLinkSettings> copy;
    {
        QMutexLocker lock(&context->alarmLinkMutex());
        const AlarmLinkDevice *entry = context->alarmLinkConfig().getEntry(deviceId, static_cast<int16_t>(channel), 0);
        const AlarmLinkSettings *settings = entry ? entry->getSettings(static_cast<int16_t>(alarmType)) : nullptr;
        if (settings && !settings->isEmpty())
            copy = settings->clone();
    }
    if (copy) {
        AlarmEntry alarm;
        alarm.deviceId = deviceId;
        alarm.channel = channel;
        alarm.alarmType = alarmType;
        // The live-view handle takes the entry and releases the copy.
        alarm.linkSettings = reinterpret_cast<intptr_t>(copy.release());
        ClientMessage linkEvent = makeMessage(CodeAlarmLinkEntry, KindEvent);
        linkEvent.setParam(1, CPlayWindowManager::Instance()->addAlarmEntry(alarm));
        linkEvent.setParam(3, state);
        CPlayWindowManager::Instance()->pushIncoming(linkEvent);
    }
    if (state == 1)
        postAlarmNotice(deviceId, channel, alarmType, 1, time);
}

} // namespace tavrin
