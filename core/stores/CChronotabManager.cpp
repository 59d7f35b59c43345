#include "CChronotabManager.h"

#include "AppPaths.h"
#include "CIniFile.h"
#include "Clock.h"
#include "StorePasswords.h"
#include "TextField.h"

#include <QCoreApplication>
#include <QSqlQuery>

namespace tavrin {

namespace {
QMutex g_chronotabManagerMutex;
CChronotabManager *g_chronotabManager = nullptr;
std::atomic<int> g_instanceSerial{0};

const QString KeyChangeFlag = QStringLiteral("Chronotab/ChronotabType");
const QString KeyChangeWriter = QStringLiteral("Chronotab/ChronotabTypeWriter");

QString timeColumns()
{
    QStringList columns{QStringLiteral("PeriodNum")};
    for (int p = 0; p < 6; ++p)
        columns << QStringLiteral("RecordType_%1").arg(p) << QStringLiteral("StartTime_%1").arg(p)
                << QStringLiteral("EndTime_%1").arg(p);
    return columns.join(QStringLiteral(", "));
}

QStringList chronotabSchema()
{
    QStringList timeDefs;
    for (const QString &c : timeColumns().split(QStringLiteral(", ")))
        timeDefs << c + QStringLiteral(" INTEGER NOT NULL DEFAULT 0");
    return {
        QStringLiteral("CREATE TABLE IF NOT EXISTS Devices("
                       "ID INTEGER PRIMARY KEY AUTOINCREMENT, DeviceID INTEGER, Name TEXT, Address TEXT,"
                       " Port INTEGER, CloudID TEXT, MAC TEXT, UserName TEXT, Password TEXT,"
                       " RecordChannel INTEGER, ChannelName TEXT, StreamType INTEGER, DeviceType INTEGER,"
                       " LoginType INTEGER, VendorType INTEGER, RecordLen INTEGER, AlarmRecordLen INTEGER)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS Time(DeviceID INTEGER NOT NULL, Channel INTEGER NOT NULL,"
                       " WeekDay INTEGER NOT NULL, %1, PRIMARY KEY(DeviceID, Channel, WeekDay))")
            .arg(timeDefs.join(QStringLiteral(", "))),
        QStringLiteral("PRAGMA user_version = 1"),
    };
}
} // namespace

CChronotabManager *CChronotabManager::Instance()
{
    QMutexLocker lock(&g_chronotabManagerMutex);
    if (!g_chronotabManager)
        g_chronotabManager = new CChronotabManager;
    return g_chronotabManager;
}

void CChronotabManager::UnInstance()
{
    QMutexLocker lock(&g_chronotabManagerMutex);
    delete g_chronotabManager;
    g_chronotabManager = nullptr;
}

namespace {
// Connections are named after the store, so a second instance in one process
// (the tests run two) needs a name of its own.
QString storeName(int serial)
{
    return serial == 1 ? QStringLiteral("chronotab") : QStringLiteral("chronotab-%1").arg(serial);
}
}

CChronotabManager::CChronotabManager() : CChronotabManager(++g_instanceSerial)
{
}

CChronotabManager::CChronotabManager(int serial)
    : CSqliteStore(storeName(serial), chronotabSchema()),
      m_writerTag(QStringLiteral("%1:%2").arg(QCoreApplication::applicationPid()).arg(serial))
{
    for (int i = 0; i < SlotCount; ++i)
        m_slots[i] = emptySlot(i + 1);
}

CChronotabManager::~CChronotabManager()
{
    stopWatcher();
}

Tavrin_ChronotabDeviceInfo CChronotabManager::emptySlot(int id)
{
    Tavrin_ChronotabDeviceInfo empty;
    empty.ID = id;
    empty.DeviceID = -1;
    empty.RecordChannel = -1;
    return empty;
}

bool CChronotabManager::open(const QString &userDir)
{
    if (!CSqliteStore::open(userDir + QStringLiteral("/chronotab.db")))
        return false;
    return reload();
}

void CChronotabManager::close()
{
    stopWatcher(); // its connection goes with the others
    CSqliteStore::close();
    QMutexLocker lock(&m_cacheMutex);
    for (int i = 0; i < SlotCount; ++i)
        m_slots[i] = emptySlot(i + 1);
    m_plans.clear();
}

bool CChronotabManager::reload()
{
    std::array<Tavrin_ChronotabDeviceInfo, SlotCount> slotTable;
    QHash<ChannelKey, StoredPlan> plans;
    if (!loadDevices(&slotTable) || !loadTimes(&plans))
        return false;
    QMutexLocker lock(&m_cacheMutex);
    m_slots = slotTable;
    m_plans = plans;
    return true;
}

bool CChronotabManager::loadDevices(std::array<Tavrin_ChronotabDeviceInfo, SlotCount> *slotTable)
{
    for (int i = 0; i < SlotCount; ++i)
        (*slotTable)[i] = emptySlot(i + 1);
    QSqlQuery q;
    if (!exec(QStringLiteral("SELECT ID, DeviceID, Name, Address, Port, CloudID, MAC, UserName, Password,"
                             " RecordChannel, ChannelName, StreamType, DeviceType, LoginType, VendorType,"
                             " RecordLen, AlarmRecordLen FROM Devices ORDER BY ID"),
              {}, &q))
        return false;
    while (q.next()) {
        const int id = q.value(0).toInt();
        if (id < 1 || id > SlotCount)
            continue; // a row outside the 36 slotTable is no schedule entry
        Tavrin_ChronotabDeviceInfo &r = (*slotTable)[id - 1];
        r.ID = id;
        r.DeviceID = q.value(1).toInt();
        setField(r.Name, q.value(2).toString());
        setField(r.Address, q.value(3).toString());
        r.Port = q.value(4).toInt();
        setField(r.CloudID, q.value(5).toString());
        setField(r.MAC, q.value(6).toString());
        setField(r.UserName, q.value(7).toString());
        QString password;
        // A stored form that does not decipher leaves the field empty.
        if (StorePasswords::decipher(StorePasswords::Key::Password, q.value(8).toString(), &password))
            setField(r.Password, password);
        r.RecordChannel = q.value(9).toInt();
        setField(r.ChannelName, q.value(10).toString());
        r.StreamType = q.value(11).toInt();
        r.DeviceType = q.value(12).toInt();
        r.LoginType = q.value(13).toInt();
        r.VendorType = q.value(14).toInt();
        r.RecordLen = q.value(15).toInt();
        r.AlarmRecordLen = q.value(16).toInt();
    }
    return true;
}

bool CChronotabManager::loadTimes(QHash<ChannelKey, StoredPlan> *plans)
{
    QSqlQuery q;
    if (!exec(QStringLiteral("SELECT DeviceID, Channel, WeekDay, %1 FROM Time").arg(timeColumns()), {}, &q))
        return false;
    while (q.next()) {
        const int deviceId = q.value(0).toInt();
        const int channel = q.value(1).toInt();
        const int day = q.value(2).toInt();
        if (day < 0 || day >= DayCount)
            continue;
        StoredPlan &stored = (*plans)[ChannelKey(deviceId, channel)];
        stored.plan.DeviceID = deviceId;
        stored.plan.Channel = channel;
        stored.storedDays |= quint8(1u << day);
        Tavrin_ChronotabDay &d = stored.plan.Days[day];
        d.PeriodNum = q.value(3).toInt();
        for (int p = 0; p < 6; ++p) {
            d.Periods[p].RecordType = q.value(4 + 3 * p).toInt();
            d.Periods[p].StartTime = q.value(5 + 3 * p).toInt();
            d.Periods[p].EndTime = q.value(6 + 3 * p).toInt();
        }
    }
    return true;
}

bool CChronotabManager::writeDeviceRow(const Tavrin_ChronotabDeviceInfo &r)
{
    // The row of the slot gets every column, DeviceID and RecordChannel included.
    return exec(QStringLiteral("INSERT OR REPLACE INTO Devices(ID, DeviceID, Name, Address, Port, CloudID, MAC,"
                               " UserName, Password, RecordChannel, ChannelName, StreamType, DeviceType,"
                               " LoginType, VendorType, RecordLen, AlarmRecordLen)"
                               " VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {r.ID, r.DeviceID, fieldText(r.Name), fieldText(r.Address), r.Port, fieldText(r.CloudID),
                 fieldText(r.MAC), fieldText(r.UserName), StorePasswords::encipher(StorePasswords::Key::Password, fieldText(r.Password)),
                 r.RecordChannel, fieldText(r.ChannelName), r.StreamType, r.DeviceType, r.LoginType,
                 r.VendorType, r.RecordLen, r.AlarmRecordLen});
}

int CChronotabManager::addDevice(const Tavrin_ChronotabDeviceInfo &record)
{
    if (record.ID < 1 || record.ID > SlotCount)
        return 0; // only the 36 slotTable exist
    if (!writeDeviceRow(record))
        return 0;
    {
        QMutexLocker lock(&m_cacheMutex);
        m_slots[record.ID - 1] = record;
    }
    raiseChangeFlag(FlagDevices);
    return 1;
}

int CChronotabManager::getAllDevices(Tavrin_ChronotabDeviceInfo *out, int maxCount) const
{
    if (!out)
        return 0;
    const int limit = maxCount > 0 ? std::min(maxCount, int(SlotCount)) : int(SlotCount);
    QMutexLocker lock(&m_cacheMutex);
    int copied = 0;
    for (const Tavrin_ChronotabDeviceInfo &s : m_slots) {
        if (copied >= limit)
            break;
        if (s.DeviceID > 0)
            out[copied++] = s;
    }
    return copied;
}

Tavrin_ChronotabDeviceInfo CChronotabManager::slot(int id) const
{
    if (id < 1 || id > SlotCount)
        return emptySlot(id);
    QMutexLocker lock(&m_cacheMutex);
    return m_slots[id - 1];
}

bool CChronotabManager::writeDayRow(const Tavrin_ChronotabTimeInfo &plan, int day)
{
    const Tavrin_ChronotabDay &d = plan.Days[day];
    QVariantList values{plan.DeviceID, plan.Channel, day, d.PeriodNum};
    QStringList marks(4, QStringLiteral("?"));
    for (const Tavrin_ChronotabPeriod &p : d.Periods) {
        values << p.RecordType << p.StartTime << p.EndTime;
        marks << QStringLiteral("?") << QStringLiteral("?") << QStringLiteral("?");
    }
    return exec(QStringLiteral("INSERT OR REPLACE INTO Time(DeviceID, Channel, WeekDay, %1) VALUES(%2)")
                    .arg(timeColumns(), marks.join(QStringLiteral(", "))),
                values);
}

int CChronotabManager::addTime(const Tavrin_ChronotabTimeInfo &plan)
{
    // The seven rows go in together; a failure is in the error log and the
    // call still answers 1, as callers expect.
    if (!isOpen()) {
        reportError(QStringLiteral("week plan"), QStringLiteral("no user's schedule is open"));
        return 1;
    }
    transaction([&] {
        for (int day = 0; day < DayCount; ++day)
            if (!writeDayRow(plan, day))
                return false;
        return true;
    });
    {
        QMutexLocker lock(&m_cacheMutex);
        StoredPlan &stored = m_plans[ChannelKey(plan.DeviceID, plan.Channel)];
        stored.plan = plan;
        stored.storedDays = 0x7F;
    }
    raiseChangeFlag(FlagTimes);
    return 1;
}

int CChronotabManager::removeTime(int deviceId, int channel)
{
    if (!isOpen())
        return 1;
    exec(QStringLiteral("DELETE FROM Time WHERE DeviceID = ? AND Channel = ?"), {deviceId, channel});
    {
        QMutexLocker lock(&m_cacheMutex);
        m_plans.remove(ChannelKey(deviceId, channel));
    }
    // The other instance must drop the plan too.
    raiseChangeFlag(FlagTimes);
    return 1;
}

bool CChronotabManager::getTime(int deviceId, int channel, Tavrin_ChronotabTimeInfo *out) const
{
    if (!out)
        return false;
    QMutexLocker lock(&m_cacheMutex);
    const auto it = m_plans.constFind(ChannelKey(deviceId, channel));
    if (it == m_plans.constEnd() || it->storedDays == 0)
        return false;
    out->DeviceID = deviceId;
    out->Channel = channel;
    for (int day = 0; day < DayCount; ++day)
        if (it->storedDays & (1u << day))
            out->Days[day] = it->plan.Days[day];
    return true;
}

int CChronotabManager::isChannelScheduled(int deviceId, int channel) const
{
    QMutexLocker lock(&m_cacheMutex);
    for (const Tavrin_ChronotabDeviceInfo &s : m_slots)
        if (s.DeviceID > 0 && s.DeviceID == deviceId && s.RecordChannel == channel)
            return s.ID;
    return 0;
}

bool CChronotabManager::isChannelPlanActive(int deviceId, int channel) const
{
    QMutexLocker lock(&m_cacheMutex);
    for (const Tavrin_ChronotabDeviceInfo &s : m_slots)
        if (s.DeviceID > 0 && s.DeviceID == deviceId && s.RecordChannel == channel)
            return s.StreamType > 0;
    return false;
}

void CChronotabManager::setConfigPath(const QString &path)
{
    QMutexLocker lock(&m_flagMutex);
    m_configPath = path;
}

QString CChronotabManager::configPath() const
{
    QMutexLocker lock(&m_flagMutex);
    return m_configPath.isEmpty() ? AppPaths::globalConfigPath() : m_configPath;
}

void CChronotabManager::raiseChangeFlag(int flag)
{
    CIniFile ini(configPath());
    const int current = ini.intValue(KeyChangeFlag, FlagNone);
    // A notice of the other instance that nobody has taken yet would be
    // overwritten by ours: take its change here, after writing our own.
    const bool foreignPending = (current == FlagDevices || current == FlagTimes)
        && ini.value(KeyChangeWriter) != m_writerTag;
    ini.setValue(KeyChangeFlag, flag);
    ini.setValue(KeyChangeWriter, m_writerTag);
    ini.sync();
    if (foreignPending)
        reload();
}

bool CChronotabManager::pollChangeFlag()
{
    if (!isOpen())
        return false;
    const QString path = configPath();
    CIniFile ini(path);
    const int flag = ini.intValue(KeyChangeFlag, FlagNone);
    if (flag != FlagDevices && flag != FlagTimes)
        return false;
    if (ini.value(KeyChangeWriter) == m_writerTag)
        return false; // our own notice is for the other instance
    // 4 before reading: a change the other instance makes meanwhile raises
    // the flag again and is not lost.
    ini.setValue(KeyChangeFlag, FlagReloading);
    ini.sync();
    reload();
    CIniFile after(path);
    if (after.intValue(KeyChangeFlag, FlagNone) == FlagReloading) {
        after.setValue(KeyChangeFlag, FlagNone);
        after.sync();
    }
    return true;
}

void CChronotabManager::startWatcher()
{
    if (m_watcher)
        return;
    m_stopWatcher.lower();
    m_watcher = CThread::create([this] { watcherLoop(); });
    m_watcher->start();
}

void CChronotabManager::stopWatcher()
{
    if (!m_watcher)
        return;
    m_stopWatcher.raise();
    m_watcher->wait();
    delete m_watcher;
    m_watcher = nullptr;
}

void CChronotabManager::watcherLoop()
{
    // Time comes from the injectable clock.
    while (!m_stopWatcher.raised()) {
        pollChangeFlag();
        Clock::sleepUntil(Clock::instance().monotonicMs() + PollIntervalMs, m_stopWatcher);
    }
}

} // namespace tavrin
