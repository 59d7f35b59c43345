#include "CSqlLogManager.h"

#include "AppPaths.h"
#include "CGlobalLogic.h"
#include "CMainIni.h"
#include "Clock.h"
#include "SafeFileName.h"
#include "TextField.h"
#include "ThreadSerial.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSqlError>
#include <QSqlQuery>
#include <utility>

CSqlLogManager *CSqlLogManager::s_instance = nullptr;
QMutex CSqlLogManager::s_instanceMutex;

namespace {
const char *const kTimeFormat = "yyyy-MM-ddThh:mm:ss";
const int kIdleMs = 200;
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

QString selectAll(int logType)
{
    return logType == 0 ? QStringLiteral("select * from operateLogInfo order by id")
                        : QStringLiteral("select * from alarmLogInfo order by id");
}

Tavrin_LogInfo recordFromRow(const QSqlQuery &query)
{
    Tavrin_LogInfo record;
    const QDateTime time = QDateTime::fromString(query.value(QStringLiteral("time")).toString(),
                                                 QString::fromLatin1(kTimeFormat));
    record.year = time.date().year();
    record.month = time.date().month();
    record.day = time.date().day();
    record.hour = time.time().hour();
    record.minute = time.time().minute();
    record.second = time.time().second();
    record.id = query.value(QStringLiteral("id")).toInt();
    record.deviceID = static_cast<int32_t>(query.value(QStringLiteral("DeviceID")).toLongLong());
    record.channel = query.value(QStringLiteral("ChannelID")).toInt();
    record.logType = query.value(QStringLiteral("LogType")).toInt();
    record.subLogType = query.value(QStringLiteral("SubLogType")).toInt();
    record.status = query.value(QStringLiteral("Status")).toInt();
    // The page shows at most 64 bytes of the detail text.
    TextField::copy(record.info, kInfoReadBytes + 1, query.value(QStringLiteral("Info")).toString());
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
            QSqlDatabase::removeDatabase(name);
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

void CSqlLogManager::run()
{
    const bool opened = openDatabase() > 0;
    m_openState = opened ? OpenState::Opened : OpenState::Failed;
    if (opened) {
        Tavrin_LogInfo record;
        // The stop flag is honoured only once the queue is empty, so nothing
        // offered before the exit is lost.
        for (;;) {
            if (takeRecord(record)) {
                insertRecord(record);
                continue;
            }
            if (m_stop.load())
                break;
            purgeWhenDue();
            msleep(kIdleMs);
        }
    }
    {
        QSqlDatabase db = QSqlDatabase::database(m_writerConnection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_writerConnection);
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

bool CSqlLogManager::stopWriter()
{
    m_stop = true;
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

bool CSqlLogManager::rowMatches(const Tavrin_LogInfo &record, const QDateTime &begin,
                                const QDateTime &end, int logType, int subType) const
{
    const QDateTime time = recordTime(record);
    const QDateTime from = begin.addMSecs(-begin.time().msec());
    const QDateTime to = end.addMSecs(-end.time().msec());
    if (time < from || time > to || record.logType != logType)
        return false;
    if (subType == 0)
        return true;
    // Alarm queries name AlarmType t as t + 1, so that 0 can mean "all".
    const int wanted = logType == 1 ? subType - 1 : subType;
    return record.subLogType == wanted;
}

void CSqlLogManager::queryLogInfo(int pageSize, const QDateTime &begin, const QDateTime &end,
                                  int logType, int subType, int kind)
{
    QMutexLocker lock(&m_pagingMutex);
    preparePaging(logType, kind);
    const int page = m_pageIndex;
    int counter = 1;
    QSqlQuery query(threadConnection());
    if (query.exec(selectAll(logType))) {
        while (query.next()) {
            if (counter > pageSize) {
                ++counter;
                break;
            }
            const int id = query.value(QStringLiteral("id")).toInt();
            if ((kind == 2 && id <= m_lastIds[page]) || (kind == 1 && id < m_firstIds[page]))
                continue;
            const Tavrin_LogInfo record = recordFromRow(query);
            if (!rowMatches(record, begin, end, logType, subType))
                continue;
            if (counter == 1)
                m_firstIds[page] = id;
            m_lastIds[page] = id;
            emit queryLogInfoResult(record);
            ++counter;
        }
    }
    emit getQueryLogInfoNumResult(page, counter - 1, m_firstIds[page], m_lastIds[page]);
}

void CSqlLogManager::queryBackupLogInfo(const QDateTime &begin, const QDateTime &end, int logType,
                                        int subType)
{
    QSqlQuery query(threadConnection());
    if (query.exec(selectAll(logType))) {
        emit emitCreateExcel();
        int index = 0;
        while (query.next()) {
            const Tavrin_LogInfo record = recordFromRow(query);
            if (rowMatches(record, begin, end, logType, subType))
                emit emitGetBackupLogInfo(record, ++index);
        }
    }
    emit emitCloseExcel();
}

void CSqlLogManager::deleteExpiredLogs()
{
    const int retention = m_savingDays.load();
    const QString tables[] = {QStringLiteral("operateLogInfo"), QStringLiteral("alarmLogInfo")};
    for (const QString &table : tables) {
        QSqlQuery query(threadConnection());
        if (!query.exec(QStringLiteral("select time from %1 order by id").arg(table)) || !query.next())
            return;
        const QDateTime first = QDateTime::fromString(query.value(0).toString(), QString::fromLatin1(kTimeFormat));
        QDateTime last = first;
        while (query.next())
            last = QDateTime::fromString(query.value(0).toString(), QString::fromLatin1(kTimeFormat));
        if (!first.isValid() || !last.isValid())
            return;
        const qint64 days = first.date().daysTo(last.date());
        if (days <= retention)
            continue;
        const QDateTime cutOff = first.addDays(days - retention);
        QSqlQuery remove(threadConnection());
        remove.prepare(QStringLiteral("DELETE FROM %1 WHERE time < :time").arg(table));
        remove.bindValue(QStringLiteral(":time"), cutOff.toString(QString::fromLatin1(kTimeFormat)));
        qDebug() << "delete operate log result = " << remove.exec();
    }
}
