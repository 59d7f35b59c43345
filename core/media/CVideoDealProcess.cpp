#include "CVideoDealProcess.h"

#include "AppPaths.h"
#include "CIniFile.h"
#include "CMonitorHandle.h"
#include "CPlayWindowManager.h"
#include "CRealSession.h"
#include "Clock.h"
#include "Hexalon.h"
#include "AlarmLoginRecord.h"
#include "ISocketInterFace.h"
#include "TextField.h"

namespace tavrin {

namespace {

constexpr int DealHostClassWindowResult = 3;
constexpr int DealSubtypeAlarmLayout = 17;

} // namespace

CVideoDealProcess::CVideoDealProcess()
{
    setObjectName(QStringLiteral("alarm-video"));
}

CVideoDealProcess::~CVideoDealProcess()
{
    if (isRunning())
        stop();
}

void CVideoDealProcess::start()
{
    m_stop.lower();
    CThread::start();
}

void CVideoDealProcess::stop()
{
    m_stop.raise();
    wait();
}

void CVideoDealProcess::setEntry(const AlarmVideoEntry &entry)
{
    QMutexLocker lock(&m_mutex);
    m_entry = entry;
}

AlarmVideoSlot CVideoDealProcess::slot() const
{
    QMutexLocker lock(&m_mutex);
    return m_slot;
}

void CVideoDealProcess::run()
{
    while (!m_stop.raised()) {
        poll();
        Clock::sleepUntil(Clock::instance().monotonicMs() + PollIntervalMs, m_stop);
    }
    closeLink();
}

void CVideoDealProcess::notifyLayout()
{
    CPlayWindowManager::Instance()->notifyHost(DealHostClassWindowResult, DealSubtypeAlarmLayout, 0, 0, m_windowCount.load());
}

void CVideoDealProcess::poll()
{
    const CIniFile ini(AppPaths::globalConfigPath());
    const int count = qBound(0, ini.value(QStringLiteral("AlarmGlobal/AlarmWndNum")).toInt(), MaxWindows);
    if (count != m_windowCount.exchange(count))
        notifyLayout();
    applyLink();
    ++m_polls;
}

void CVideoDealProcess::applyLink()
{
    AlarmVideoEntry entry;
    {
        QMutexLocker lock(&m_mutex);
        entry = m_entry;
    }
    if (entry.state == 0)
        return;
    if (entry.state != 2) {
        openLink(entry);
        return;
    }
    AlarmVideoSlot shown = slot();
    if (m_sessionCreated && m_session->isStreaming())
        m_session->CloseVideoOnLogin(shown.login, shown.windowNo);
    CMonitorHandle::Instance()->CloseVideoByWndNo(shown.windowNo, false);
    notifyLayout();
    QMutexLocker lock(&m_mutex);
    m_slot.serialKey.clear();
    m_slot.addressKey.clear();
    m_slot.login = 0;
    m_slot.windowNo = 0;
}

void CVideoDealProcess::openLink(const AlarmVideoEntry &entry)
{
    const bool bySerial = entry.kind == 0;
    const QByteArray &key = bySerial ? entry.serial : entry.address;
    AlarmVideoSlot shown = slot();
    if (shown.channel == entry.channel && (bySerial ? shown.serialKey : shown.addressKey) == key)
        return;
    ISocketInterFace *socket = GetSocketInterFace(DEVICE_KIND_IPC, DEVICE_VENDOR_MAKER);
    if (!socket)
        return;
    if (shown.login > 0)
        socket->DisconnectDevice(shown.login);
    const long login = socket->ConnectDevice(alarmLoginRecord(entry), nullptr);
    {
        QMutexLocker lock(&m_mutex);
        m_slot.login = login >= 1 ? static_cast<int>(login) : 0;
    }
    if (login < 1)
        return;
    const int channelIndex = entry.channel - 1;
    if (!m_sessionCreated) {
        m_session = std::make_unique<CRealSession>(0, channelIndex, entry.windowNo);
        m_sessionCreated = 1;
    }
    m_session->CloseVideoOnLogin(login, entry.windowNo);
    // Whatever stream the session still holds is stopped at the SDK itself.
    if (m_session->streamHandle() != 0)
        Hexalon_StopRealPlay(m_session->streamHandle());
    notifyLayout();
    if (!m_session->OpenVideoOnLogin(entry.windowNo, channelIndex, login, entry.streamType))
        return;
    QMutexLocker lock(&m_mutex);
    m_slot.channel = entry.channel;
    (bySerial ? m_slot.serialKey : m_slot.addressKey) = key;
    m_slot.windowNo = entry.windowNo;
}

// The window is closed and, unlike a plain stop of the video, its device
// login is logged out too, so no login is left behind.
void CVideoDealProcess::closeLink()
{
    AlarmVideoSlot shown = slot();
    if (shown.login > 0) {
        if (m_sessionCreated && m_session->isStreaming())
            m_session->CloseVideoOnLogin(shown.login, shown.windowNo);
        if (ISocketInterFace *socket = GetSocketInterFace(DEVICE_KIND_IPC, DEVICE_VENDOR_MAKER))
            socket->DisconnectDevice(shown.login);
        QMutexLocker lock(&m_mutex);
        m_slot = AlarmVideoSlot();
    }
    notifyLayout();
    m_session.reset();
    m_sessionCreated = 0;
}

} // namespace tavrin
