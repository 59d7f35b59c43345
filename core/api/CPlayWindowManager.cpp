#include "CPlayWindowManager.h"

#include "CErrorLog.h"
#include "DeadlineWait.h"

#include <shared_mutex>
#include <utility>

namespace tavrin {

namespace {
QMutex g_playWindowManagerMutex;
CPlayWindowManager *g_playWindowManager = nullptr;
}

CPlayWindowManager *CPlayWindowManager::Instance()
{
    QMutexLocker lock(&g_playWindowManagerMutex);
    if (!g_playWindowManager)
        g_playWindowManager = new CPlayWindowManager;
    return g_playWindowManager;
}

void CPlayWindowManager::UnInstance()
{
    QMutexLocker lock(&g_playWindowManagerMutex);
    delete g_playWindowManager;
    g_playWindowManager = nullptr;
}

CPlayWindowManager::CPlayWindowManager()
{
    for (int i = 0; i < LiveWindowCount; ++i)
        m_liveWindows[i] = std::make_unique<CPlayWindow>(i);
    for (int i = 0; i < ExtraWindowCount; ++i)
        m_extraWindows[i] = std::make_unique<CPlayWindow>(i);
}

CPlayWindowManager::~CPlayWindowManager()
{
    qDeleteAll(m_playbackWindows);
    qDeleteAll(m_hostWindows);
}

CPlayWindow *CPlayWindowManager::getWindow(int windowNo) const
{
    QMutexLocker lock(&m_windowMutex);
    if (windowNo >= 0 && windowNo < LiveWindowCount)
        return m_liveWindows[windowNo].get();
    return m_hostWindows.value(windowNo, nullptr);
}

CPlayWindow *CPlayWindowManager::getPlaybackWindow(int windowNo) const
{
    QMutexLocker lock(&m_windowMutex);
    return windowNo < 0 ? nullptr : m_playbackWindows.value(windowNo, nullptr);
}

CPlayWindow *CPlayWindowManager::getExtraWindow(int index) const
{
    if (index < 0 || index >= ExtraWindowCount)
        return nullptr;
    return m_extraWindows[index].get();
}

CPlayWindow *CPlayWindowManager::findLiveWindow(int deviceId, int channel) const
{
    QMutexLocker lock(&m_windowMutex);
    for (const auto &window : m_liveWindows)
        if (window->getPlayMode() == CPlayWindow::ModeLive && window->getDeviceId() == deviceId
            && window->getChannel() == channel)
            return window.get();
    for (CPlayWindow *window : m_hostWindows)
        if (window->getPlayMode() == CPlayWindow::ModeLive && window->getDeviceId() == deviceId
            && window->getChannel() == channel)
            return window;
    return nullptr;
}

CPlayWindow *CPlayWindowManager::firstWindow()
{
    QMutexLocker lock(&m_windowMutex);
    m_iterator = 0;
    return m_liveWindows[m_iterator++].get();
}

CPlayWindow *CPlayWindowManager::nextWindow()
{
    QMutexLocker lock(&m_windowMutex);
    if (m_iterator >= LiveWindowCount)
        return nullptr;
    return m_liveWindows[m_iterator++].get();
}

int CPlayWindowManager::bindWindow(int windowNo, uintptr_t handle, int kind)
{
    QMutexLocker lock(&m_windowMutex);
    if (kind == 1) {
        if (windowNo < FirstPlaybackWindow || windowNo > LastPlaybackWindow)
            return -1;
        CPlayWindow *&window = m_playbackWindows[windowNo];
        if (!window)
            window = new CPlayWindow(windowNo);
        window->setWindowHandle(handle);
        return 0;
    }
    if (windowNo >= 0 && windowNo < LiveWindowCount) {
        m_liveWindows[windowNo]->setWindowHandle(handle);
        return 0;
    }
    if (windowNo >= FirstHostWindow) {
        CPlayWindow *&window = m_hostWindows[windowNo];
        if (!window)
            window = new CPlayWindow(windowNo);
        window->setWindowHandle(handle);
        return 0;
    }
    return -1;
}

void CPlayWindowManager::setHostCallback(ClientEventCallback callback, void *userData)
{
    std::unique_lock lock(m_callbackLock);
    m_callback = callback;
    m_userData = userData;
}

void CPlayWindowManager::clearHostCallback()
{
    setHostCallback(nullptr, nullptr);
}

bool CPlayWindowManager::hasHostCallback() const
{
    std::shared_lock lock(m_callbackLock);
    return m_callback != nullptr;
}

void CPlayWindowManager::notifyHost(int msgClass, int subtype, int v1, int v2, int v3,
                                    intptr_t v4, intptr_t v5, intptr_t v6)
{
    std::shared_lock lock(m_callbackLock);
    if (m_callback)
        m_callback(msgClass, subtype, v1, v2, v3, v4, v5, v6, m_userData);
}

bool CPlayWindowManager::isAlarmTraffic(const ClientMessage &message)
{
    return message.kind == KindEvent && (message.code == 2 || message.code == 5);
}

int CPlayWindowManager::pushIncoming(const ClientMessage &message)
{
    std::lock_guard<std::mutex> lock(m_incomingMutex);
    const qint64 key = ++m_incomingKeys;
    if (isAlarmTraffic(message)) {
        // Nothing upstream waits for the host: a device that sends faster
        // than the host takes alarms would otherwise grow this without end.
        if (m_incomingAlarms.size() >= MaxWaitingAlarms) {
            ++m_droppedAlarms;
            ++m_droppedSinceLogged;
            return 0;
        }
        m_incomingAlarms.enqueue(message);
    } else {
        m_incoming.insert(key, message);
    }
    m_incomingArrived.notify_all();
    return static_cast<int>(key);
}

bool CPlayWindowManager::takeIncoming(ClientMessage *out)
{
    return takeIncoming(out, QDeadlineTimer(0));
}

bool CPlayWindowManager::takeIncoming(ClientMessage *out, QDeadlineTimer deadline)
{
    bool taken;
    {
        std::unique_lock<std::mutex> lock(m_incomingMutex);
        waitUntil(m_incomingArrived, lock, deadline,
                  [this] { return !m_incoming.isEmpty() || !m_incomingAlarms.isEmpty() || m_incomingWoken; });
        m_incomingWoken = false;
        taken = takeNextLocked(out);
    }
    logDroppedAlarms();
    return taken;
}

// The lanes in turn while both hold messages; each in its arrival order.
bool CPlayWindowManager::takeNextLocked(ClientMessage *out)
{
    const bool alarm = !m_incomingAlarms.isEmpty() && (m_incoming.isEmpty() || !m_alarmTakenLast);
    if (alarm) {
        *out = m_incomingAlarms.dequeue();
    } else if (!m_incoming.isEmpty()) {
        *out = m_incoming.first();
        m_incoming.erase(m_incoming.begin());
    } else {
        return false;
    }
    m_alarmTakenLast = alarm;
    return true;
}

// Written on the taking side, outside the lock: a flood costs its producer
// no file write.
void CPlayWindowManager::logDroppedAlarms()
{
    qint64 dropped;
    {
        std::lock_guard<std::mutex> lock(m_incomingMutex);
        dropped = std::exchange(m_droppedSinceLogged, 0);
    }
    if (dropped > 0)
        CErrorLog::Instance()->write(QStringLiteral("dispatch thread: alarm backlog full (%1 waiting), %2 alarms dropped")
                                         .arg(MaxWaitingAlarms).arg(dropped));
}

int CPlayWindowManager::waitingAlarms() const
{
    std::lock_guard<std::mutex> lock(m_incomingMutex);
    return int(m_incomingAlarms.size());
}

qint64 CPlayWindowManager::droppedAlarms() const
{
    std::lock_guard<std::mutex> lock(m_incomingMutex);
    return m_droppedAlarms;
}

void CPlayWindowManager::wakeIncoming()
{
    std::lock_guard<std::mutex> lock(m_incomingMutex);
    m_incomingWoken = true;
    m_incomingArrived.notify_all();
}

int CPlayWindowManager::nextRequestSequence()
{
    int next = m_sequence.fetchAndAddOrdered(1) + 1;
    // Sequence 0 means "none"; skip it when the counter wraps.
    if (next == 0)
        next = m_sequence.fetchAndAddOrdered(1) + 1;
    return next;
}

int CPlayWindowManager::addAlarmEntry(AlarmEntry entry)
{
    entry.key = m_alarmKeys.fetchAndAddOrdered(1) + 1;
    QMutexLocker lock(&m_alarmMutex);
    m_alarmEntries.insert(entry.key, entry);
    return entry.key;
}

int CPlayWindowManager::takeAlarmEntry(int key, AlarmEntry *out)
{
    QMutexLocker lock(&m_alarmMutex);
    auto it = m_alarmEntries.find(key);
    if (it == m_alarmEntries.end())
        return -1;
    if (out)
        *out = it.value();
    m_alarmEntries.erase(it);
    return 0;
}

} // namespace tavrin
