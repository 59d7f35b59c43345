#include "CAlarmLinkProcess.h"

#include "AppPaths.h"
#include "CIniFile.h"
#include "CMonitorHandle.h"
#include "CoreLogging.h"
#include "CPlayWindowManager.h"
#include "CRealSession.h"
#include "Clock.h"
#include "Hexalon.h"
#include "AlarmLoginRecord.h"
#include "ISocketInterFace.h"
#include "TextField.h"

#include <QUrl>

namespace tavrin {

namespace {

constexpr int LinkHostClassWindowResult = 3;
constexpr int LinkSubtypeAlarmLayout = 17;

// The URL for the debug output: a user and password in AlarmAddress stay out.
QString loggableUrl(const QString &url)
{
    return QUrl(url).toDisplayString(QUrl::RemoveUserInfo);
}

} // namespace

CAlarmLinkProcess::CAlarmLinkProcess(CMonitorHandle *owner) : m_owner(owner), m_http(std::make_unique<HttpGet>())
{
    setObjectName(QStringLiteral("alarm-link"));
    m_http->moveToThread(nullptr); // used only by the thread's run(), which takes it over
}

CAlarmLinkProcess::~CAlarmLinkProcess()
{
    if (isRunning())
        stop();
}

void CAlarmLinkProcess::start()
{
    m_stop.lower();
    CThread::start();
}

void CAlarmLinkProcess::stop()
{
    m_stop.raise();
    wait();
}

int CAlarmLinkProcess::readWindowCount()
{
    const CIniFile ini(AppPaths::globalConfigPath());
    return qBound(0, ini.value(QStringLiteral("AlarmGlobal/AlarmWndNum")).toInt(), MaxWindows);
}

void CAlarmLinkProcess::run()
{
    m_http->moveToThread(QThread::currentThread());
    while (!m_stop.raised()) {
        poll();
        Clock::sleepUntil(Clock::instance().monotonicMs() + PollIntervalMs, m_stop);
    }
    closeAll();
    m_http->release();
    m_http->moveToThread(nullptr);
}

void CAlarmLinkProcess::poll()
{
    const CIniFile ini(AppPaths::globalConfigPath());
    const QString alarmId = ini.value(QStringLiteral("AlarmGlobal/AlarmID"));
    const QString address = ini.value(QStringLiteral("AlarmGlobal/AlarmAddress"));
    const QString alarmSet = ini.value(QStringLiteral("AlarmGlobal/AlarmSet"));
    m_windowCount = qBound(0, ini.value(QStringLiteral("AlarmGlobal/AlarmWndNum")).toInt(), MaxWindows);
    m_http->setTimeoutMs(ini.intValue(QStringLiteral("AlarmGlobal/RequestTimeoutMs"), HttpGet::DefaultTimeoutMs));
    const QString url = QStringLiteral("%1alarm/bastrelMnt/%2/%3").arg(address, alarmId, alarmSet);
    qCDebug(lcAlarmLink).noquote() << loggableUrl(url);
    m_lastRequestResult = m_http->get(url);
    applyLinks();
    ++m_polls;
}

void CAlarmLinkProcess::notifyLayout()
{
    CPlayWindowManager::Instance()->notifyHost(LinkHostClassWindowResult, LinkSubtypeAlarmLayout, 0, 0, m_windowCount.load());
}

void CAlarmLinkProcess::applyLinks()
{
    if (!m_http->isReady())
        return;
    m_http->clearReady();
    const int count = m_windowCount.load();
    for (int i = 0; i < count; ++i) {
        const AlarmServerEntry &entry = m_http->entry(i);
        const int windowNo = m_firstWindow + i;
        // Only live windows can be handed over.
        if (entry.state == AlarmServerEntry::StateNothing || windowNo < 0 ||
            windowNo >= CPlayWindowManager::LiveWindowCount)
            continue;
        if (entry.state == AlarmServerEntry::StateClose)
            closeWindow(i, windowNo);
        else
            openWindow(i, windowNo, entry);
    }
}

void CAlarmLinkProcess::closeWindow(int index, int windowNo)
{
    AlarmLinkWindowSlot &slot = m_slots[index];
    if (m_sessionCreated[index] && m_sessions[index]->isStreaming())
        m_sessions[index]->CloseVideoOnLogin(slot.login, windowNo);
    m_owner->CloseVideoByWndNo(windowNo, false);
    if (slot.login >= 1)
        notifyLayout();
    slot.serialKey.clear();
    slot.addressKey.clear();
    slot.login = 0;
    m_sessionCreated[index] = 0;
}

void CAlarmLinkProcess::openWindow(int index, int windowNo, const AlarmServerEntry &entry)
{
    AlarmLinkWindowSlot &slot = m_slots[index];
    const bool bySerial = entry.kind == 0;
    const QByteArray &key = bySerial ? entry.serial : entry.address;
    const QByteArray &slotKey = bySerial ? slot.serialKey : slot.addressKey;
    int lastOpened;
    {
        QMutexLocker lock(&m_loginMutex);
        lastOpened = m_lastOpenedLogin[index];
    }
    if (bySerial)
        qCDebug(lcAlarmLink).noquote()
            << QStringLiteral("chNo=%1,NewchNo=%2,orvantaId=%3,NeworvantaId=%4,oloLoginID=%5,i=%6")
                   .arg(slot.channel).arg(entry.channel)
                   .arg(QString::fromUtf8(slot.serialKey), QString::fromUtf8(entry.serial))
                   .arg(lastOpened).arg(index);
    if (slot.channel == entry.channel && slotKey == key && lastOpened >= 1)
        return;

    const int channelIndex = entry.channel - 1;
    if (!m_sessionCreated[index]) {
        m_sessions[index] = std::make_unique<CRealSession>(0, channelIndex, windowNo);
        m_sessionCreated[index] = 1;
    }
    m_sessions[index]->CloseVideoOnLogin(lastOpened, windowNo);
    notifyLayout();
    slot.channel = 0;
    slot.login = 0;

    const long login = loginFor(entry, key);
    if (login >= 1)
        slot.login = static_cast<int>(login);

    // One channel is never shown in two alarm windows.
    const int count = m_windowCount.load();
    for (int j = 0; j < count; ++j) {
        if (m_sessionCreated[j] && m_sessions[j]->isStreaming() && m_sessions[j]->streamLogin() == slot.login &&
            m_sessions[j]->channel() == channelIndex)
            m_sessions[j]->CloseVideoOnLogin(slot.login, m_firstWindow + j);
    }
    if (slot.login < 1)
        return;
    for (int attempt = 0; attempt < OpenAttempts && !m_stop.raised(); ++attempt) {
        if (m_sessions[index]->OpenVideoOnLogin(windowNo, channelIndex, slot.login, entry.streamType)) {
            slot.channel = entry.channel;
            (bySerial ? slot.serialKey : slot.addressKey) = key;
            QMutexLocker lock(&m_loginMutex);
            m_lastOpenedLogin[index] = slot.login;
            return;
        }
        QThread::msleep(OpenRetrySleepMs);
    }
}

long CAlarmLinkProcess::loginFor(const AlarmServerEntry &entry, const QByteArray &key)
{
    {
        QMutexLocker lock(&m_loginMutex);
        if (m_logins.contains(key))
            return m_logins.value(key);
    }
    ISocketInterFace *socket = GetSocketInterFace(DEVICE_KIND_IPC, DEVICE_VENDOR_MAKER);
    if (!socket)
        return 0;
    const Tavrin_DeviceInfo record = alarmLoginRecord(entry);
    const long login = entry.kind == 0 ? socket->ConnectDeviceDirect(record, nullptr)
                                       : socket->ConnectDevice(record, nullptr);
    if (login < 1)
        return 0;
    QMutexLocker lock(&m_loginMutex);
    m_logins.insert(key, login);
    return login;
}

// Every slot, not only those below the current count: a count lowered
// between polls must not leave videos open.
void CAlarmLinkProcess::closeAll()
{
    for (int i = 0; i < MaxWindows; ++i) {
        AlarmLinkWindowSlot &slot = m_slots[i];
        if (slot.login <= 0)
            continue;
        if (m_sessionCreated[i] && m_sessions[i]->isStreaming())
            m_sessions[i]->CloseVideoOnLogin(slot.login, m_firstWindow + i);
        slot = AlarmLinkWindowSlot();
    }
    QMap<QByteArray, long> logins;
    {
        QMutexLocker lock(&m_loginMutex);
        logins.swap(m_logins);
        m_lastOpenedLogin.fill(0);
    }
    if (ISocketInterFace *socket = GetSocketInterFace(DEVICE_KIND_IPC, DEVICE_VENDOR_MAKER))
        for (long login : logins)
            socket->DisconnectDevice(login);
    m_sessionCreated.fill(0);
    for (auto &session : m_sessions)
        session.reset();
}

// The lost handle leaves the login table whichever key it was kept under,
// so no later open uses it; windows that showed it open again at the next
// poll with a fresh login.
void CAlarmLinkProcess::onLoginLost(long login)
{
    Hexalon_Logout(login);
    QMutexLocker lock(&m_loginMutex);
    for (int &lastOpened : m_lastOpenedLogin)
        if (lastOpened == login)
            lastOpened = 0;
    for (auto it = m_logins.begin(); it != m_logins.end();) {
        if (it.value() == login)
            it = m_logins.erase(it);
        else
            ++it;
    }
}

AlarmLinkWindowSlot CAlarmLinkProcess::windowSlot(int index) const
{
    return index >= 0 && index < MaxWindows ? m_slots[index] : AlarmLinkWindowSlot();
}

int CAlarmLinkProcess::lastOpenedLogin(int index) const
{
    QMutexLocker lock(&m_loginMutex);
    return index >= 0 && index < MaxWindows ? m_lastOpenedLogin[index] : 0;
}

int CAlarmLinkProcess::loginTableSize() const
{
    QMutexLocker lock(&m_loginMutex);
    return m_logins.size();
}

} // namespace tavrin
