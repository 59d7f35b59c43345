#include "CSqlLogManager.h"

#include "AppPaths.h"
#include "CGlobalLogic.h"
#include "CLogDayTable.h"
#include "CMainIni.h"
#include "Clock.h"
#include "GuiLogging.h"
#include "SafeFileName.h"
#include "SqlConnectionRemoval.h"
#include "TextField.h"
#include "ThreadSerial.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <limits>
#include <utility>

CSqlLogManager *CSqlLogManager::s_instance = nullptr;
QMutex CSqlLogManager::s_instanceMutex;

namespace {
const char *const kTimeFormat = "yyyy-MM-ddThh:mm:ss";
const int kIdleMs = 200;
// Records written under one commit.
const int kBatchRecords = 500;
const int kInfoReadBytes = 64;

const char *const kCreateOperate =
    "create table operateLogInfo(id INTEGER primary key AUTOINCREMENT,time DateTime,DeviceID int,"
    "ChannelID int,LogType int,SubLogType int, DeviceName varchar(64),Info varchar(256),Status int)";
const char *const kCreateAlarm =
    "create table alarmLogInfo(id INTEGER primary key AUTOINCREMENT, time DateTime,DeviceID int,"
    "ChannelID int,LogType int,SubLogType int, DeviceName varchar(64),Info varchar(256),Status int)";
const char *const kInsertOperate =
    "INSERT INTO operateLogInfo(time,DeviceID,ChannelID,LogType,SubLogType, DeviceName,Info,Status)"
    "VALUES (:time,:DeviceID,:ChannelID,:LogType,:SubLogType, :DeviceName,:Info,:Status)";
const char *const kInsertAlarm =
    "INSERT INTO alarmLogInfo(time,DeviceID,ChannelID,LogType,SubLogType, DeviceName,Info,Status)"
    "VALUES (:time,:DeviceID,:ChannelID,:LogType,:SubLogType,:DeviceName,:Info,:Status)";

QDateTime recordTime(const Tavrin_LogInfo &record)
{
    return QDateTime(QDate(record.year, record.month, record.day),
                     QTime(record.hour, record.minute, record.second));
}

QString tableOf(int logType)
{
    return logType == 0 ? QStringLiteral("operateLogInfo") : QStringLiteral("alarmLogInfo");
}

// Times are stored as local-time text of one fixed shape, so text order is
// time order: the range goes to SQLite and its index. Rows of another shape
// never matched when parsed, so they are left out here too.
const char *const kTimeShape = "[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]T[0-9][0-9]:[0-9][0-9]:[0-9][0-9]";

// The filter of a log query as SQL with bound values, in id order.
struct LogFilter
{
    QString where;
    QVariantList values;

    void add(const QString &condition, const QVariantList &conditionValues)
    {
        where += (where.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + condition;
        values << conditionValues;
    }

    void bindTo(QSqlQuery &query) const
    {
        for (int i = 0; i < values.size(); ++i)
            query.bindValue(i, values.at(i));
    }
};

// Written out in the statement (a constant), so that SQLite sees the
// condition of the partial time index and serves the range from it.
QString shapeCondition()
{
    return QStringLiteral("time GLOB '%1'").arg(QString::fromLatin1(kTimeShape));
}

// The index of each table: well-shaped times by log type with the columns a
// page filters on, so that a range is found from the index alone (rowid
// included) without looking at the entries of the other type.
const char *const kTimeIndexColumns = "(LogType, time, SubLogType)";

QString timeIndexStatement(const QString &table)
{
    return QStringLiteral("CREATE INDEX IF NOT EXISTS %1_time ON %1%2 WHERE %3")
        .arg(table, QString::fromLatin1(kTimeIndexColumns), shapeCondition());
}

QString secondText(const QDateTime &time)
{
    return time.toLocalTime().toString(QString::fromLatin1(kTimeFormat));
}

// Same rows as parsing each time and comparing it with [begin, end] cut to
// whole seconds, where an invalid time is earlier than any valid one: an
// invalid begin bounds nothing and lets unreadable times through, an invalid
// end matches no readable time.
LogFilter timeFilter(const QDateTime &begin, const QDateTime &end)
{
    const QString to = end.isValid() ? secondText(end) : QString();
    LogFilter filter;
    if (begin.isValid()) {
        filter.add(shapeCondition() + QStringLiteral(" AND time >= ? AND time <= ?"), {secondText(begin), to});
    } else {
        filter.add(QStringLiteral("(NOT ifnull(time GLOB ?, 0) OR time <= ?)"), {QString::fromLatin1(kTimeShape), to});
    }
    return filter;
}

LogFilter logFilter(const QDateTime &begin, const QDateTime &end, int logType, int subType)
{
    LogFilter filter = timeFilter(begin, end);
    filter.add(QStringLiteral("LogType = ?"), {logType});
    if (subType != 0) {
        // Alarm queries name AlarmType t as t + 1, so that 0 can mean "all".
        filter.add(QStringLiteral("SubLogType = ?"), {logType == 1 ? subType - 1 : subType});
    }
    return filter;
}

// Where each column is in a result: looked up once per query, as a lookup
// by name reads the result's whole description each time.
struct LogColumns
{
    explicit LogColumns(const QSqlQuery &query)
    {
        const QSqlRecord record = query.record();
        id = record.indexOf(QStringLiteral("id"));
        time = record.indexOf(QStringLiteral("time"));
        deviceId = record.indexOf(QStringLiteral("DeviceID"));
        channel = record.indexOf(QStringLiteral("ChannelID"));
        logType = record.indexOf(QStringLiteral("LogType"));
        subLogType = record.indexOf(QStringLiteral("SubLogType"));
        info = record.indexOf(QStringLiteral("Info"));
        status = record.indexOf(QStringLiteral("Status"));
    }
    int id, time, deviceId, channel, logType, subLogType, info, status;
};

Tavrin_LogInfo recordFromRow(const QSqlQuery &query, const LogColumns &columns)
{
    Tavrin_LogInfo record;
    const QDateTime time = QDateTime::fromString(query.value(columns.time).toString(),
                                                 QString::fromLatin1(kTimeFormat));
    record.year = time.date().year();
    record.month = time.date().month();
    record.day = time.date().day();
    record.hour = time.time().hour();
    record.minute = time.time().minute();
    record.second = time.time().second();
    record.id = query.value(columns.id).toInt();
    record.deviceID = static_cast<int32_t>(query.value(columns.deviceId).toLongLong());
    record.channel = query.value(columns.channel).toInt();
    record.logType = query.value(columns.logType).toInt();
    record.subLogType = query.value(columns.subLogType).toInt();
    record.status = query.value(columns.status).toInt();
    // The page shows at most 64 bytes of the detail text.
    TextField::copy(record.info, kInfoReadBytes + 1, query.value(columns.info).toString());
    return record;
}
} // namespace

CSqlLogManager *CSqlLogManager::instance()
{
    QMutexLocker lock(&s_instanceMutex);
    if (!s_instance)
        s_instance = new CSqlLogManager();
    return s_instance;
}

void CSqlLogManager::unInstance()
{
    QMutexLocker lock(&s_instanceMutex);
    CSqlLogManager *manager = std::exchange(s_instance, nullptr);
    if (!manager)
        return;
    if (manager->stopWriter()) {
        delete manager;
        return;
    }
    // The writer is stuck in one statement: deleting a running thread would
    // crash, so it deletes itself once the statement returns.
    qWarning() << "log writer still busy at exit; left to end by itself";
    connect(manager, &QThread::finished, manager, &QObject::deleteLater);
}

CSqlLogManager::CSqlLogManager() : m_databasePath(databasePath())
{
    m_writerConnection = QStringLiteral("logs");
    // The first record may come from a library thread; the manager still
    // belongs to the GUI thread, which deletes it at exit.
    if (QCoreApplication::instance())
        moveToThread(QCoreApplication::instance()->thread());
    start();
}

CSqlLogManager::~CSqlLogManager()
{
    stopWriter();
    const QString prefix = QStringLiteral("logs_q%1_").arg(quintptr(this));
    for (const QString &name : QSqlDatabase::connectionNames()) {
        if (name.startsWith(prefix))
            removeSqlConnection(name);
    }
}

QString CSqlLogManager::databasePath()
{
    // The logged-in user; before a login (or without the gateway) the
    // remembered login of the settings.
    const LoginInfo remembered = CMainIni::getLoginInfo();
    QString name = remembered.userName;
    int kind = remembered.type == 1 ? 1 : 0;
    Tavrin_UserInfo user;
    if (CGlobalLogic::exists() && CGlobalLogic::Instance()->getLoginedUser(&user) > 0) {
        name = fieldText(user.Name);
        kind = user.Kind;
    }
    const QString root = kind == 1 ? QStringLiteral("/data/cloudusers/") : QStringLiteral("/data/users/");
    return AppPaths::appDir() + root + SafeFileName::make(name) + QStringLiteral("/logs.db");
}

int CSqlLogManager::openDatabase()
{
    AppPaths::makeDirectories(QFileInfo(m_databasePath).absolutePath());
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_writerConnection);
    db.setDatabaseName(m_databasePath);
    if (!db.open()) {
        qWarning() << "log database cannot be opened:" << db.lastError().text();
        return -2;
    }
    QSqlQuery query(db);
    query.exec(QString::fromLatin1(kCreateOperate));     // fails harmlessly when it exists
    query.exec(QString::fromLatin1(kCreateAlarm));
    // Log pages are asked for by time; files of older versions gain the
    // indexes here (an index on the time alone is replaced), the tables stay
    // as they are.
    for (const QString &table : {QStringLiteral("operateLogInfo"), QStringLiteral("alarmLogInfo")}) {
        query.prepare(QStringLiteral("select sql from sqlite_master where type = 'index' and name = ?"));
        query.addBindValue(table + QStringLiteral("_time"));
        if (query.exec() && query.next() && !query.value(0).toString().contains(QString::fromLatin1(kTimeIndexColumns)))
            query.exec(QStringLiteral("DROP INDEX %1_time").arg(table));
        query.exec(timeIndexStatement(table));
        CLogDayTable::ensure(db, table, QString::fromLatin1(kTimeShape));
    }
    return 1;
}

int CSqlLogManager::addLogInfo(Tavrin_LogInfo record)
{
    // Records offered while the database is still opening are kept: the
    // writer drains them once it is open.
    if (m_openState.load() == OpenState::Failed)
        return -1;
    QMutexLocker lock(&m_queueMutex);
    m_queue.enqueue(record);
    return 1;
}

QList<Tavrin_LogInfo> CSqlLogManager::takeAll()
{
    QMutexLocker lock(&m_queueMutex);
    QList<Tavrin_LogInfo> records(m_queue.cbegin(), m_queue.cend());
    m_queue.clear();
    return records;
}

bool CSqlLogManager::takeRecord(Tavrin_LogInfo &record)
{
    QMutexLocker lock(&m_queueMutex);
    if (m_queue.isEmpty())
        return false;
    record = m_queue.dequeue();
    return true;
}

// Up to kBatchRecords records under one commit: each commit waits for the
// disk, so a commit a record drains a backlog at a few hundred records a
// second and keeps every reader of the file waiting behind the commits.
// Each record leaves the queue only as it is inserted, so a writer stuck on
// a locked database leaves the rest to the exit's report. A batch that
// cannot be committed is written record by record, so a bad record costs
// only itself. False when nothing was queued.
bool CSqlLogManager::writeQueued()
{
    Tavrin_LogInfo record;
    if (!takeRecord(record))
        return false;
    QSqlDatabase db = QSqlDatabase::database(m_writerConnection);
    if (!db.transaction()) {
        insertRecord(record);
        return true;
    }
    QList<Tavrin_LogInfo> batch;
    do {
        insertRecord(record);
        batch.append(record);
    } while (batch.size() < kBatchRecords && takeRecord(record));
    if (db.commit())
        return true;
    qWarning() << "log records not committed together, written one by one:" << db.lastError().text();
    db.rollback();
    for (const Tavrin_LogInfo &each : std::as_const(batch))
        insertRecord(each);
    return true;
}

void CSqlLogManager::run()
{
    const bool opened = openDatabase() > 0;
    m_openState = opened ? OpenState::Opened : OpenState::Failed;
    if (opened) {
        // The stop flag is honoured only once the queue is empty, so nothing
        // offered before the exit is lost.
        for (;;) {
            waitWhileHeld();
            if (writeQueued())
                continue;
            if (m_stop.load())
                break;
            purgeWhenDue();
            rest(kIdleMs);
        }
    }
    setWriting(false);
    {
        QSqlDatabase db = QSqlDatabase::database(m_writerConnection, false);
        db.close();
    }
    removeSqlConnection(m_writerConnection);
}

bool CSqlLogManager::insertRecord(const Tavrin_LogInfo &record)
{
    if (record.logType != 0 && record.logType != 1)
        return false;
    const bool operation = record.logType == 0;
    QSqlQuery query(QSqlDatabase::database(m_writerConnection));
    query.prepare(QString::fromLatin1(operation ? kInsertOperate : kInsertAlarm));
    query.bindValue(QStringLiteral(":time"), recordTime(record).toString(QString::fromLatin1(kTimeFormat)));
    query.bindValue(QStringLiteral(":DeviceID"), record.deviceID);
    query.bindValue(QStringLiteral(":ChannelID"), record.channel);
    query.bindValue(QStringLiteral(":LogType"), record.logType);
    query.bindValue(QStringLiteral(":SubLogType"), record.subLogType);
    query.bindValue(QStringLiteral(":DeviceName"), QVariant(QMetaType(QMetaType::QString)));
    query.bindValue(QStringLiteral(":Info"),
                    operation ? fieldText(record.info) : QString(QLatin1String("")));
    query.bindValue(QStringLiteral(":Status"), operation ? 0 : record.status);
    if (!query.exec()) {
        // One failed record does not end the log: later ones are still written.
        qWarning() << "log record not stored:" << query.lastError().text();
        return false;
    }
    return true;
}

void CSqlLogManager::setWriting(bool writing)
{
    std::lock_guard lock(m_holdMutex);
    m_writing = writing;
    m_holdChanged.notify_all();
}

// The stop outranks a hold: the queue is drained at exit whatever holds it.
void CSqlLogManager::waitWhileHeld()
{
    std::unique_lock lock(m_holdMutex);
    if (m_holds > 0 && !m_stop.load()) {
        m_writing = false;
        m_holdChanged.notify_all();
        m_holdChanged.wait(lock, [this] { return m_holds == 0 || m_stop.load(); });
    }
    m_writing = true;
}

void CSqlLogManager::rest(int ms)
{
    std::unique_lock lock(m_holdMutex);
    m_writing = false;
    m_holdChanged.notify_all();
    if (!m_stop.load())
        m_holdChanged.wait_for(lock, std::chrono::milliseconds(ms));
}

bool CSqlLogManager::holdWriter(int waitMs)
{
    std::unique_lock lock(m_holdMutex);
    ++m_holds;
    return m_holdChanged.wait_for(lock, std::chrono::milliseconds(waitMs), [this] { return !m_writing; });
}

void CSqlLogManager::releaseWriter()
{
    std::lock_guard lock(m_holdMutex);
    m_holds = std::max(m_holds - 1, 0);
    m_holdChanged.notify_all();
}

bool CSqlLogManager::isDrained()
{
    std::lock_guard holdLock(m_holdMutex);
    QMutexLocker queueLock(&m_queueMutex);
    return m_queue.isEmpty() && !m_writing;
}

// A statement that does not end in time (a database another program
// locks) still leaves the hold in force from the next batch on.
// The instance lock is not kept while waiting: threads that queue records
// take it too. The manager goes only with unInstance, on this same thread.
CSqlLogManager::WriterHold::WriterHold()
{
    {
        QMutexLocker lock(&s_instanceMutex);
        m_manager = s_instance;
    }
    if (m_manager && !m_manager->holdWriter(kStopWaitMs))
        qWarning() << "log writer still in a statement; holding it from its next batch";
}

CSqlLogManager::WriterHold::~WriterHold()
{
    if (m_manager)
        m_manager->releaseWriter();
}

bool CSqlLogManager::stopWriter()
{
    m_stop = true;
    {
        // A resting or held writer goes on at once.
        std::lock_guard lock(m_holdMutex);
        m_holdChanged.notify_all();
    }
    if (wait(QDeadlineTimer(kStopWaitMs)))
        return true;
    // The writer takes records under the same lock, so each record is either
    // written or reported here, never both.
    writeUnwrittenToErrorLog(takeAll());
    quit();
    return isFinished();
}

// One line per record: kind, device, channel and time, never the detail
// text, which may hold what the operator typed.
void CSqlLogManager::writeUnwrittenToErrorLog(const QList<Tavrin_LogInfo> &records)
{
    if (records.isEmpty() || !AppPaths::makeDirectories(AppPaths::errorLogDir()))
        return;
    const QDateTime now = Clock::instance().now();
    QFile file(AppPaths::errorLogDir() + QLatin1Char('/') + now.toString(QStringLiteral("yyyyMMdd"))
               + QStringLiteral(".log"));
    if (!file.open(QIODevice::Append | QIODevice::Text))
        return;
    const QString stamp = now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    for (const Tavrin_LogInfo &record : records) {
        const QString line = QStringLiteral("%1 log record not written at exit: type %2 subtype %3 device %4 "
                                            "channel %5 time %6")
                                 .arg(stamp)
                                 .arg(record.logType)
                                 .arg(record.subLogType)
                                 .arg(record.deviceID)
                                 .arg(record.channel)
                                 .arg(recordTime(record).toString(QString::fromLatin1(kTimeFormat)));
        file.write(line.toUtf8() + '\n');
    }
}

void CSqlLogManager::setLogSavingDays(int days)
{
    m_savingDays = days;
    m_purgeRequested = true;
}

// Writer thread: the first purge follows the retention being set, the next
// ones come a day of Clock time apart.
void CSqlLogManager::purgeWhenDue()
{
    const qint64 now = Clock::instance().monotonicMs();
    const bool requested = m_purgeRequested.exchange(false);
    if (!requested && !(m_purgeScheduled && now >= m_nextPurgeMs))
        return;
    deleteExpiredLogs();
    m_purgeScheduled = true;
    m_nextPurgeMs = now + kPurgeIntervalMs;
}
int CSqlLogManager::logSavingDays() const { return m_savingDays.load(); }

QSqlDatabase CSqlLogManager::threadConnection()
{
    if (QThread::currentThread() == this)
        return QSqlDatabase::database(m_writerConnection);
    const QString name = QStringLiteral("logs_q%1_%2").arg(quintptr(this)).arg(threadSerial());
    if (QSqlDatabase::contains(name))
        return QSqlDatabase::database(name);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(m_databasePath);
    db.open();
    return db;
}

void CSqlLogManager::preparePaging(int logType, int kind)
{
    auto clear = [this] {
        m_pageIndex = 0;
        std::fill(std::begin(m_firstIds), std::end(m_firstIds), 0);
        std::fill(std::begin(m_lastIds), std::end(m_lastIds), 0);
    };
    if (logType != m_lastLogType) {
        m_lastLogType = logType;
        clear();
    } else if (kind == 0) {
        clear();
    } else if (kind == 2) {
        // The arrays hold 128 pages: a further next page stays on the last one.
        if (m_pageIndex + 1 < kMaxPages) {
            ++m_pageIndex;
            m_firstIds[m_pageIndex] = m_firstIds[m_pageIndex - 1];
            m_lastIds[m_pageIndex] = m_lastIds[m_pageIndex - 1];
        }
    } else if (kind == 1) {
        if (m_pageIndex > 0) {
            m_firstIds[m_pageIndex] = 0;
            m_lastIds[m_pageIndex] = 0;
            --m_pageIndex;
        }
    }
}

void CSqlLogManager::queryLogInfo(int pageSize, const QDateTime &begin, const QDateTime &end,
                                  int logType, int subType, int kind)
{
    QMutexLocker lock(&m_pagingMutex);
    preparePaging(logType, kind);
    const int page = m_pageIndex;
    const int limit = std::max(pageSize, 0);
    LogFilter filter = logFilter(begin, end, logType, subType);
    // The rows of the range lie between the first and last id of its days:
    // read in id order from there, a page costs about its own rows. Rows
    // written far out of time order widen the window; past a few rows per
    // index entry of the range, the index is read instead. Without the day
    // table (its open not done yet) the plan is estimated from the table.
    const CLogDayTable::IdWindow window =
        CLogDayTable::idWindow(threadConnection(), tableOf(logType), logType,
                               begin.isValid() ? secondText(begin) : QString(),
                               end.isValid() ? secondText(end) : QString());
    bool idOrder = false;
    if (!window.known) {
        idOrder = readInIdOrder(logType, begin, end);
    } else if (window.empty) {
        filter.add(QStringLiteral("0"), {});
        idOrder = true;
    } else {
        filter.add(QStringLiteral("id >= ? AND id <= ?"), {window.first, window.last});
        idOrder = window.last - window.first + 1 <= kIdOrderRowCost * window.rows;
    }
    if (kind == 2)
        filter.add(QStringLiteral("id > ?"), {m_lastIds[page]});
    else if (kind == 1)
        filter.add(QStringLiteral("id >= ?"), {m_firstIds[page]});
    const QString table = tableOf(logType);
    const QString idOrderStatement = QStringLiteral("select * from %1 NOT INDEXED%2 order by id limit %3");
    // The time index holds the columns of the filter: the page's ids come
    // from it alone, and only the page's rows are read.
    const QString throughIndex = QStringLiteral("select * from %1 where id in (select id from %1 INDEXED BY %1_time"
                                                "%2 order by id limit %3) order by id");
    QSqlQuery query(threadConnection());
    query.prepare((idOrder ? idOrderStatement : throughIndex)
                      .arg(table, filter.where)
                      .arg(limit));
    filter.bindTo(query);
    int count = 0;
    if (!query.exec()) {
        emit getQueryLogInfoNumResult(page, 0, m_firstIds[page], m_lastIds[page]);
        return;
    }
    qint64 lastId = std::numeric_limits<qint64>::min();
    const LogColumns columns(query);
    while (query.next()) {
        const Tavrin_LogInfo record = recordFromRow(query, columns);
        if (count == 0)
            m_firstIds[page] = record.id;
        m_lastIds[page] = record.id;
        lastId = record.id;
        emit queryLogInfoResult(record);
        ++count;
    }
    // A full page counts one more when any row at all follows it: the page
    // offers "next" then.
    if (count == limit && rowFollows(logType, lastId))
        ++count;
    emit getQueryLogInfoNumResult(page, count, m_firstIds[page], m_lastIds[page]);
}

// Both plans give the same rows. The index reads every well-shaped row of
// the range; id order reads the rows before the range too, and fills a page
// after a few rows of the range. Rows come mostly in time order, so the ids
// of the range's first and last rows in time order tell both costs; a row
// read in id order (a table row, its time matched by GLOB) costs several
// index entries.
bool CSqlLogManager::readInIdOrder(int logType, const QDateTime &begin, const QDateTime &end)
{
    if (!begin.isValid())
        return true; // unreadable times are in the range, and only the table has them
    QSqlQuery query(threadConnection());
    query.prepare(QStringLiteral("select (select id from %1 where %2 and LogType = ? and time >= ? order by time limit 1), "
                                 "(select id from %1 where %2 and LogType = ? and time <= ? order by time desc limit 1), "
                                 "(select min(id) from %1)")
                      .arg(tableOf(logType), shapeCondition()));
    query.addBindValue(logType);
    query.addBindValue(secondText(begin));
    query.addBindValue(logType);
    query.addBindValue(end.isValid() ? secondText(end) : QString());
    if (!query.exec() || !query.next() || query.value(0).isNull() || query.value(1).isNull())
        return false; // no well-shaped row in the range: the index answers at once
    const qint64 first = query.value(0).toLongLong();
    const qint64 gap = first - query.value(2).toLongLong();
    const qint64 span = std::max<qint64>(query.value(1).toLongLong() - first, 0);
    return gap * kIdOrderRowCost <= span;
}

bool CSqlLogManager::rowFollows(int logType, qint64 id)
{
    QSqlQuery query(threadConnection());
    query.prepare(QStringLiteral("select exists(select 1 from %1 where id > ?)").arg(tableOf(logType)));
    query.bindValue(0, id);
    return query.exec() && query.next() && query.value(0).toBool();
}

void CSqlLogManager::queryBackupLogInfo(const QDateTime &begin, const QDateTime &end, int logType,
                                        int subType)
{
    const LogFilter filter = logFilter(begin, end, logType, subType);
    QSqlQuery query(threadConnection());
    query.prepare(QStringLiteral("select * from %1%2 order by id").arg(tableOf(logType), filter.where));
    filter.bindTo(query);
    if (query.exec()) {
        emit emitCreateExcel();
        int index = 0;
        const LogColumns columns(query);
        while (query.next())
            emit emitGetBackupLogInfo(recordFromRow(query, columns), ++index);
    }
    emit emitCloseExcel();
}

void CSqlLogManager::deleteExpiredLogs()
{
    const int retention = m_savingDays.load();
    const QString tables[] = {QStringLiteral("operateLogInfo"), QStringLiteral("alarmLogInfo")};
    for (const QString &table : tables) {
        QSqlQuery query(threadConnection());
        if (!query.exec(QStringLiteral("select time from %1 order by id limit 1").arg(table)) || !query.next())
            return;
        const QDateTime first = QDateTime::fromString(query.value(0).toString(), QString::fromLatin1(kTimeFormat));
        if (!query.exec(QStringLiteral("select time from %1 order by id desc limit 1").arg(table)) || !query.next())
            return;
        const QDateTime last = QDateTime::fromString(query.value(0).toString(), QString::fromLatin1(kTimeFormat));
        if (!first.isValid() || !last.isValid())
            return;
        const qint64 days = first.date().daysTo(last.date());
        if (days <= retention)
            continue;
        const QDateTime cutOff = first.addDays(days - retention);
        QSqlQuery remove(threadConnection());
        remove.prepare(QStringLiteral("DELETE FROM %1 WHERE time < :time").arg(table));
        remove.bindValue(QStringLiteral(":time"), cutOff.toString(QString::fromLatin1(kTimeFormat)));
        // Run outside the debug line: its arguments are not evaluated while the category is off.
        const bool removed = remove.exec();
        qCDebug(lcGateway) << "delete operate log result = " << removed;
        CLogDayTable::forgetDaysBefore(threadConnection(), table, cutOff.toString(QString::fromLatin1(kTimeFormat)));
    }
}
