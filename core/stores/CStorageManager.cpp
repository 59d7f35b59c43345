#include "CStorageManager.h"

#include "CDataCenter.h"
#include "CErrorLog.h"
#include "CLocalRecordSettings.h"
#include "TextField.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QStorageInfo>

namespace tavrin {

namespace {
QMutex g_storageManagerMutex;
CStorageManager *g_storageManager = nullptr;

QStringList storageSchema()
{
    return {
        QStringLiteral("CREATE TABLE IF NOT EXISTS Records(ID INTEGER PRIMARY KEY AUTOINCREMENT,"
                       " DeviceID INTEGER, Type INTEGER, Channel INTEGER, Wnd INTEGER, StartTime INTEGER,"
                       " StopTime INTEGER, FilePath TEXT, FileSize INTEGER, Vendor INTEGER, Date TEXT, Drive TEXT)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS RecordsByChannel ON Records(DeviceID, Channel, StartTime)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS RecordsByDate ON Records(Date)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS Plan(Wnd INTEGER PRIMARY KEY, Enable INTEGER, DaysOfWeek INTEGER,"
                       " Begin INTEGER, End INTEGER, bDaysWeek INTEGER, bMon INTEGER, bTue INTEGER,"
                       " bWedn INTEGER, bThur INTEGER, bFri INTEGER, bSat INTEGER, bSun INTEGER)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS OpenRecords(FilePath TEXT PRIMARY KEY, Owner TEXT,"
                       " DeviceID INTEGER, Type INTEGER, Channel INTEGER, Wnd INTEGER, StartTime INTEGER,"
                       " Vendor INTEGER)"),
        QStringLiteral("PRAGMA user_version = 1"),
    };
}

// True when path lies inside folder (after resolving "." and "..").
bool isInside(const QString &path, const QString &folder)
{
    const QString f = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    const QString p = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    return !f.isEmpty() && (p.startsWith(f.endsWith(QLatin1Char('/')) ? f : f + QLatin1Char('/')));
}

// bDaysWeek, then Monday to Sunday: the Plan table's column order.
constexpr uint8_t Tavrin_WindowPlanInfo::*DayFlags[8] = {
    &Tavrin_WindowPlanInfo::bDaysWeek, &Tavrin_WindowPlanInfo::bMon, &Tavrin_WindowPlanInfo::bTue,
    &Tavrin_WindowPlanInfo::bWedn, &Tavrin_WindowPlanInfo::bThur, &Tavrin_WindowPlanInfo::bFri,
    &Tavrin_WindowPlanInfo::bSat, &Tavrin_WindowPlanInfo::bSun};

bool isOnDisks(const QString &path, const QStringList &disks)
{
    for (const QString &disk : disks)
        if (isInside(path, disk))
            return true;
    return false;
}
} // namespace

CStorageManager *CStorageManager::Instance()
{
    QMutexLocker lock(&g_storageManagerMutex);
    if (!g_storageManager)
        g_storageManager = new CStorageManager;
    return g_storageManager;
}

void CStorageManager::UnInstance()
{
    QMutexLocker lock(&g_storageManagerMutex);
    delete g_storageManager;
    g_storageManager = nullptr;
}

CStorageManager::CStorageManager() : CSqliteStore(QStringLiteral("storage"), storageSchema())
{
}

bool CStorageManager::open(const QString &userDir)
{
    return CSqliteStore::open(userDir + QStringLiteral("/storage.db"));
}

bool CStorageManager::insertRecordFile(const LocalRecordEntry &e)
{
    const QString date = QDateTime::fromSecsSinceEpoch(e.startTime).toString(QStringLiteral("yyyy-MM-dd"));
    const QString drive = QStorageInfo(QFileInfo(e.filePath).absolutePath()).rootPath();
    return exec(QStringLiteral("INSERT INTO Records(DeviceID, Type, Channel, Wnd, StartTime, StopTime, FilePath,"
                               " FileSize, Vendor, Date, Drive) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {e.deviceId, e.type, e.channel, e.window, e.startTime, e.stopTime, e.filePath, e.fileSizeKB,
                 e.vendor, date, drive});
}

bool CStorageManager::hasRecordFile(const QString &filePath)
{
    QSqlQuery q;
    return exec(QStringLiteral("SELECT 1 FROM Records WHERE FilePath = ? LIMIT 1"), {filePath}, &q) && q.next();
}

bool CStorageManager::noteOpenRecordFile(const LocalRecordEntry &e, const QString &owner)
{
    return exec(QStringLiteral("INSERT OR REPLACE INTO OpenRecords(FilePath, Owner, DeviceID, Type, Channel, Wnd,"
                               " StartTime, Vendor) VALUES(?, ?, ?, ?, ?, ?, ?, ?)"),
                {e.filePath, owner, e.deviceId, e.type, e.channel, e.window, e.startTime, e.vendor});
}

bool CStorageManager::forgetOpenRecordFile(const QString &filePath)
{
    return exec(QStringLiteral("DELETE FROM OpenRecords WHERE FilePath = ?"), {filePath});
}

QVector<CStorageManager::OpenRecordFile> CStorageManager::openRecordFiles()
{
    QVector<OpenRecordFile> files;
    QSqlQuery q;
    if (!exec(QStringLiteral("SELECT FilePath, Owner, DeviceID, Type, Channel, Wnd, StartTime, Vendor"
                             " FROM OpenRecords ORDER BY StartTime"),
              {}, &q))
        return files;
    while (q.next()) {
        OpenRecordFile f;
        f.entry.filePath = q.value(0).toString();
        f.owner = q.value(1).toString();
        f.entry.deviceId = q.value(2).toInt();
        f.entry.type = q.value(3).toInt();
        f.entry.channel = q.value(4).toInt();
        f.entry.window = q.value(5).toInt();
        f.entry.startTime = q.value(6).toLongLong();
        f.entry.vendor = q.value(7).toInt();
        files << f;
    }
    return files;
}

QVector<Tavrin_RecordInfo> CStorageManager::queryRecords(int deviceId, int channel, qint64 begin, qint64 end,
                                                         int type)
{
    QVector<Tavrin_RecordInfo> found;
    QSqlQuery q;
    QString sql = QStringLiteral("SELECT DeviceID, Channel, Wnd, Type, FileSize, Vendor, FilePath, StartTime, StopTime"
                                 " FROM Records WHERE DeviceID = ? AND Channel = ? AND StartTime <= ? AND StopTime >= ?");
    QVariantList values{deviceId, channel, end, begin};
    if (type != 0) {
        sql += QStringLiteral(" AND Type = ?");
        values << type;
    }
    sql += QStringLiteral(" ORDER BY StartTime, ID");
    if (!exec(sql, values, &q))
        return found;
    while (q.next()) {
        const QByteArray path = q.value(6).toString().toUtf8();
        if (path.size() > MaxPathBytes)
            continue; // a cut path would name another file
        Tavrin_RecordInfo r;
        r.DeviceID = q.value(0).toInt();
        r.Channel = q.value(1).toInt();
        r.Window = q.value(2).toInt();
        r.Source = 0;
        r.RecordType = q.value(3).toInt();
        r.FileSize = q.value(4).toInt();
        r.DecoderKind = q.value(5).toInt();
        setField(r.FileName, path);
        r.Begin = q.value(7).toLongLong();
        r.End = q.value(8).toLongLong();
        found << r;
    }
    return found;
}

bool CStorageManager::getManualRecordSpan(int deviceId, int channel, qint64 startStamp, qint64 *begin, qint64 *end)
{
    QSqlQuery q;
    if (!exec(QStringLiteral("SELECT StartTime, StopTime FROM Records WHERE DeviceID = ? AND Channel = ?"
                             " AND StartTime = ? AND StopTime > ? ORDER BY ID LIMIT 1"),
              {deviceId, channel, startStamp, startStamp}, &q)
        || !q.next())
        return false;
    if (begin)
        *begin = q.value(0).toLongLong();
    if (end)
        *end = q.value(1).toLongLong();
    return true;
}

int CStorageManager::RemoveFile()
{
    CLocalRecordSettings *settings = CLocalRecordSettings::Instance();
    const bool chronotab = CDataCenter::Instance()->clientKind() == CDataCenter::ClientChronotab;
    return removeOldestDay(chronotab ? settings->chronotabDisks() : settings->recordDisks());
}

int CStorageManager::removeOldestDay(const QStringList &disks)
{
    QSqlQuery q;
    if (disks.isEmpty() || !exec(QStringLiteral("SELECT ID, FilePath, Date FROM Records ORDER BY Date, StartTime"), {}, &q))
        return 0;
    QString oldest;
    QList<QPair<qint64, QString>> doomed;
    while (q.next()) {
        const QString path = q.value(1).toString();
        const QString date = q.value(2).toString();
        if (!isOnDisks(path, disks))
            continue; // the index never makes us delete outside the record disks
        if (oldest.isEmpty())
            oldest = date;
        if (date != oldest)
            break;
        doomed << qMakePair(q.value(0).toLongLong(), path);
    }
    q.finish();
    int removed = 0;
    for (const auto &[id, path] : doomed) {
        if (QFile::exists(path) && !QFile::remove(path)) {
            CErrorLog::Instance()->write(QStringLiteral("storage: cannot delete %1").arg(path));
            continue; // keep the row so the file is not forgotten
        }
        ++removed;
        exec(QStringLiteral("DELETE FROM Records WHERE ID = ?"), {id});
    }
    return removed;
}

QMap<int, Tavrin_WindowPlanInfo> CStorageManager::loadPlans()
{
    QMap<int, Tavrin_WindowPlanInfo> plans;
    QSqlQuery q;
    if (!exec(QStringLiteral("SELECT Wnd, Enable, DaysOfWeek, Begin, End, bDaysWeek, bMon, bTue, bWedn, bThur,"
                             " bFri, bSat, bSun FROM Plan ORDER BY Wnd"),
              {}, &q))
        return plans;
    while (q.next()) {
        Tavrin_WindowPlanInfo p;
        p.Wnd = q.value(0).toInt();
        p.Enable = uint8_t(q.value(1).toInt());
        p.DaysOfWeek = int16_t(q.value(2).toInt());
        p.Begin = q.value(3).toInt();
        p.End = q.value(4).toInt();
        for (int i = 0; i < 8; ++i)
            p.*DayFlags[i] = uint8_t(q.value(5 + i).toInt());
        plans.insert(p.Wnd, p);
    }
    return plans;
}

bool CStorageManager::savePlan(const Tavrin_WindowPlanInfo &p)
{
    return exec(QStringLiteral("INSERT OR REPLACE INTO Plan(Wnd, Enable, DaysOfWeek, Begin, End, bDaysWeek, bMon,"
                               " bTue, bWedn, bThur, bFri, bSat, bSun) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {p.Wnd, int(p.Enable), int(p.DaysOfWeek), p.Begin, p.End, int(p.bDaysWeek), int(p.bMon),
                 int(p.bTue), int(p.bWedn), int(p.bThur), int(p.bFri), int(p.bSat), int(p.bSun)});
}

} // namespace tavrin
