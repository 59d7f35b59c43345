#include "CLocalRecordSettings.h"

#include "CDataCenter.h"
#include "CIniFile.h"
#include "CMonitorHandle.h"
#include "CPlayWindowManager.h"
#include "Clock.h"
#include "CStorageManager.h"
#include "CStoreFailure.h"

#include <cstring>

namespace tavrin {

namespace {
QMutex g_localRecordSettingsMutex;
CLocalRecordSettings *g_localRecordSettings = nullptr;

const char *folderKey(CLocalRecordSettings::Folder which)
{
    switch (which) {
    case CLocalRecordSettings::CaptureFolder: return "Path/CapturePath";
    case CLocalRecordSettings::DownloadFolder: return "Path/DownloadPath";
    case CLocalRecordSettings::AlarmRecordFolder: return "Path/AlarmRecordPath";
    case CLocalRecordSettings::RecordFolder: return "Path/RecordPath";
    }
    return "";
}

QStringList toStringList(const std::vector<std::string> &texts)
{
    QStringList out;
    for (const std::string &t : texts)
        out << QString::fromStdString(t);
    return out;
}
} // namespace

CLocalRecordSettings *CLocalRecordSettings::Instance()
{
    QMutexLocker lock(&g_localRecordSettingsMutex);
    if (!g_localRecordSettings)
        g_localRecordSettings = new CLocalRecordSettings;
    return g_localRecordSettings;
}

void CLocalRecordSettings::UnInstance()
{
    QMutexLocker lock(&g_localRecordSettingsMutex);
    delete g_localRecordSettings;
    g_localRecordSettings = nullptr;
}

void CLocalRecordSettings::open(const QString &userDir)
{
    const QMap<int, Tavrin_WindowPlanInfo> plans = CStorageManager::Instance()->loadPlans();
    {
        QMutexLocker lock(&m_mutex);
        m_configPath = userDir + QStringLiteral("/config.ini");
        m_plans = plans;
        m_ready = false;
        m_recordRoot.clear();
        m_planWindowsStarted.clear();
        m_planChannelsStarted.clear();
    }
    readRecordKeys();
    readChronotabKeys();
}

void CLocalRecordSettings::close()
{
    QMutexLocker lock(&m_mutex);
    m_configPath.clear();
    m_plans.clear();
    m_ready = false;
    m_recordRoot.clear();
}

QString CLocalRecordSettings::userConfigPath() const
{
    QMutexLocker lock(&m_mutex);
    return m_configPath;
}

void CLocalRecordSettings::load()
{
    readChronotabKeys();
}

void CLocalRecordSettings::readRecordKeys()
{
    QMutexLocker lock(&m_mutex);
    if (m_configPath.isEmpty())
        return;
    const CIniFile ini(m_configPath);
    m_leaveSpace = ini.intValue(QStringLiteral("Record/LeaveSpace"), 0);
    m_packageTime = ini.intValue(QStringLiteral("Record/PackageTime"), 30);
    m_isCover = ini.boolValue(QStringLiteral("Record/IsCover"), false);
    m_disks = ini.listValue(QStringLiteral("Record/Disks"));
}

void CLocalRecordSettings::readChronotabKeys()
{
    QMutexLocker lock(&m_mutex);
    if (m_configPath.isEmpty())
        return;
    const CIniFile ini(m_configPath);
    m_chronotabReserve = ini.intValue(QStringLiteral("Chronotab/DiskReserveSpace"), 5);
    m_chronotabPacketTime = ini.intValue(QStringLiteral("Chronotab/FilePacketTime"), 60);
    m_chronotabOverwrite = ini.boolValue(QStringLiteral("Chronotab/OverWrite"), true);
    m_chronotabAlarmDelay = ini.intValue(QStringLiteral("Chronotab/AlarmRecordDelayTime"), 10);
    m_chronotabDisks = ini.listValue(QStringLiteral("Chronotab/DiskNo"));
}

bool CLocalRecordSettings::saveFolder(Folder which, const QString &folder)
{
    CDataCenter *context = CDataCenter::Instance();
    switch (which) {
    case CaptureFolder: context->setCaptureFolder(folder); break;
    case DownloadFolder: context->setDownloadFolder(folder); break;
    case AlarmRecordFolder: context->setAlarmRecordFolder(folder); break;
    case RecordFolder: context->setRecordFolder(folder); break;
    }
    const QString path = userConfigPath();
    if (path.isEmpty())
        return false;
    CIniFile ini(path);
    return ini.writeValue(folderKey(which), folder);
}

void CLocalRecordSettings::getRecordSettings(RecordSettingsInfo *out) const
{
    QMutexLocker lock(&m_mutex);
    out->LeaveSpace = m_leaveSpace;
    out->PackageTime = m_packageTime;
    out->IsCover = m_isCover;
    out->Disks.clear();
    for (const QString &disk : m_disks)
        out->Disks.push_back(disk.toStdString());
}

// False when the user's config.ini could not be written.
bool CLocalRecordSettings::setRecordSettings(const RecordSettingsInfo &in)
{
    QMutexLocker lock(&m_mutex);
    m_isCover = in.IsCover;
    m_disks = toStringList(in.Disks);
    m_leaveSpace = in.LeaveSpace;
    m_packageTime = in.PackageTime;
    if (m_configPath.isEmpty())
        return true;
    CIniFile ini(m_configPath);
    ini.setBool(QStringLiteral("Record/IsCover"), m_isCover);
    ini.setValue(QStringLiteral("Record/LeaveSpace"), m_leaveSpace);
    ini.setValue(QStringLiteral("Record/PackageTime"), m_packageTime);
    ini.setList(QStringLiteral("Record/Disks"), m_disks);
    if (ini.sync())
        return true;
    CStoreFailure::note(m_configPath, ini.errorString());
    return false;
}

QStringList CLocalRecordSettings::recordDisks() const
{
    QMutexLocker lock(&m_mutex);
    return m_disks;
}

#define TAVRIN_SETTING(type, getter, member) \
    type CLocalRecordSettings::getter() const { QMutexLocker lock(&m_mutex); return member; }
TAVRIN_SETTING(int, chronotabReserveGB, m_chronotabReserve)
TAVRIN_SETTING(int, chronotabPacketMinutes, m_chronotabPacketTime)
TAVRIN_SETTING(bool, chronotabOverwrite, m_chronotabOverwrite)
TAVRIN_SETTING(int, chronotabAlarmDelaySeconds, m_chronotabAlarmDelay)
TAVRIN_SETTING(QStringList, chronotabDisks, m_chronotabDisks)
TAVRIN_SETTING(bool, isReady, m_ready)
TAVRIN_SETTING(QString, recordRoot, m_recordRoot)
#undef TAVRIN_SETTING

void CLocalRecordSettings::setReady(bool ready)
{
    QMutexLocker lock(&m_mutex);
    m_ready = ready;
}

void CLocalRecordSettings::setRecordRoot(const QString &root)
{
    QMutexLocker lock(&m_mutex);
    m_recordRoot = root;
}

int CLocalRecordSettings::getChronotab(int window, Tavrin_WindowPlanInfo *out) const
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_plans.constFind(window);
    if (it == m_plans.constEnd())
        return -1;
    Tavrin_WindowPlanInfo blank;
    blank.Wnd = it->Wnd;
    if (std::memcmp(&blank, &*it, sizeof blank) == 0)
        return -2;
    if (out)
        *out = *it;
    return 1;
}

bool CLocalRecordSettings::samePlanIgnoringWindow(const Tavrin_WindowPlanInfo &a, const Tavrin_WindowPlanInfo &b)
{
    Tavrin_WindowPlanInfo x = a;
    Tavrin_WindowPlanInfo y = b;
    x.Wnd = y.Wnd = 0;
    x.Padding5 = y.Padding5 = 0;
    return std::memcmp(&x, &y, sizeof x) == 0;
}

int CLocalRecordSettings::setChronotab(const Tavrin_WindowPlanInfo &plan)
{
    if (plan.Wnd < 0)
        return 1; // the page's "All" entry before it holds a window number
    Tavrin_WindowPlanInfo stored = plan;
    stored.Padding5 = 0;
    {
        QMutexLocker lock(&m_mutex);
        const auto it = m_plans.find(plan.Wnd);
        // Every field counts, the day flags included: an edit of the days alone
        // must reach the store.
        if (it != m_plans.end() && samePlanIgnoringWindow(*it, stored))
            return 1;
        // A plan the store refused is not taken either: the caller hears of it
        // and the held plan keeps agreeing with storage.db.
        if (!CStorageManager::Instance()->savePlan(stored))
            return 0;
        m_plans.insert(plan.Wnd, stored);
    }
    // A plan switched off (the live page's record button) stops its
    // recording now: the plan walker's next pass came seconds later, and
    // the file went on growing until then.
    if (!windowPlanAllows(stored, Clock::instance().now()))
        stopStartedPlan(stored.Wnd);
    return 1;
}

QMap<int, Tavrin_WindowPlanInfo> CLocalRecordSettings::windowPlans() const
{
    QMutexLocker lock(&m_mutex);
    return m_plans;
}

bool CLocalRecordSettings::windowPlanAllows(const Tavrin_WindowPlanInfo &plan, const QDateTime &when)
{
    if (!plan.Enable)
        return false;
    // Qt counts Monday 1 to Sunday 7, the flags run Monday to Sunday.
    const uint8_t dayFlags[7] = {plan.bMon, plan.bTue, plan.bWedn, plan.bThur, plan.bFri, plan.bSat, plan.bSun};
    if (!plan.bDaysWeek && !dayFlags[when.date().dayOfWeek() - 1])
        return false;
    if (plan.Begin == 0 && plan.End == 0)
        return true;
    const int t = when.time().msecsSinceStartOfDay() / 1000;
    return plan.Begin <= t && t <= plan.End;
}

bool CLocalRecordSettings::weekPlanAllows(const Tavrin_ChronotabTimeInfo &plan, const QDateTime &when,
                                          int recordTypeBit)
{
    const int day = when.date().dayOfWeek() % 7; // Sunday 0
    const int t = when.time().msecsSinceStartOfDay() / 1000;
    // All six periods count, whatever PeriodNum says.
    for (const Tavrin_ChronotabPeriod &p : plan.Days[day].Periods)
        if ((p.RecordType & recordTypeBit) && p.StartTime <= t && t < p.EndTime)
            return true;
    return false;
}

void CLocalRecordSettings::checkWindowPlan(const Tavrin_WindowPlanInfo &plan, const QDateTime &when)
{
    const QString root = recordRoot();
    if (windowPlanAllows(plan, when)) {
        if (root.isEmpty())
            return; // no disk chosen just now: what records goes on, nothing new starts
        {
            QMutexLocker lock(&m_mutex);
            m_planWindowsStarted.insert(plan.Wnd);
        }
        // Posted on every pass: the rotation closes plan files and this starts the next.
        CMonitorHandle::Instance()->StartPlanRecordByWnd(plan.Wnd, root);
        return;
    }
    stopStartedPlan(plan.Wnd);
}

void CLocalRecordSettings::stopStartedPlan(int window)
{
    bool started;
    {
        QMutexLocker lock(&m_mutex);
        started = m_planWindowsStarted.remove(window);
    }
    if (started)
        CMonitorHandle::Instance()->StopPlanRecordByWnd(window);
}

bool CLocalRecordSettings::startSwitchedOnPlan(int window)
{
    Tavrin_WindowPlanInfo plan;
    {
        QMutexLocker lock(&m_mutex);
        const auto it = m_plans.find(window);
        if (it == m_plans.end() || !it->Enable)
            return false;
        plan = *it;
    }
    if (!windowPlanAllows(plan, Clock::instance().now()))
        return true; // the plan's own time starts it
    const QString root = recordRoot();
    if (!isReady() || root.isEmpty()) {
        refuseSwitchedOnPlan(window, TAVRIN_ERR_NO_RECORD_DISK);
        return true;
    }
    {
        QMutexLocker lock(&m_mutex);
        m_planWindowsStarted.insert(window);
    }
    CMonitorHandle::Instance()->StartPlanRecordByWnd(window, root, true);
    return true;
}

bool CLocalRecordSettings::isPlanSwitchedOn(int window) const
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_plans.find(window);
    return it != m_plans.end() && it->Enable;
}

void CLocalRecordSettings::refuseSwitchedOnPlan(int window, int reason)
{
    Tavrin_WindowPlanInfo stored;
    {
        QMutexLocker lock(&m_mutex);
        const auto it = m_plans.find(window);
        if (it == m_plans.end() || !it->Enable)
            return;
        it->Enable = 0;
        stored = *it;
        m_planWindowsStarted.remove(window);
    }
    CStorageManager::Instance()->savePlan(stored);
    CPlayWindowManager *windows = CPlayWindowManager::Instance();
    const CPlayWindow *w = windows->getWindow(window);
    windows->notifyHost(3, SubtypeRecordRefused, w ? w->getDeviceId() : 0, w ? w->getChannel() : 0, window, 0, 0,
                        reason);
}

void CLocalRecordSettings::applyWeekPlan(const Tavrin_ChronotabTimeInfo &plan, const QDateTime &when, int)
{
    const QString root = recordRoot();
    const QString key = QStringLiteral("%1:%2").arg(plan.DeviceID).arg(plan.Channel);
    CMonitorHandle *handle = CMonitorHandle::Instance();
    if (weekPlanAllows(plan, when, CHRONOTAB_RECORD_NORMAL)) {
        if (root.isEmpty())
            return;
        {
            QMutexLocker lock(&m_mutex);
            m_planChannelsStarted.insert(key);
        }
        handle->StartPlanRecordByChannel(plan.DeviceID, plan.Channel, root);
        return;
    }
    bool started;
    {
        QMutexLocker lock(&m_mutex);
        started = m_planChannelsStarted.remove(key);
    }
    if (started)
        handle->StopPlanRecordByChannel(plan.DeviceID, plan.Channel);
}

} // namespace tavrin
