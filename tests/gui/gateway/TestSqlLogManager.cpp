#include "AppPaths.h"
#include "CMainIni.h"
#include "CSqlLogManager.h"
#include "ManualClock.h"
#include "SqliteTool.h"
#include "TestAppDir.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QtTest>
#include <array>
#include <cstring>
#include <thread>
#include <vector>

namespace {
QString sqlite(const QString &database, const QString &sql)
{
    QProcess process;
    process.start(QStringLiteral("sqlite3"), sqliteArguments(database, {sql}));
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

Tavrin_LogInfo makeRecord(int logType, int subType, const QDateTime &time, int device, int channel,
                          const char *info = "", int status = 0)
{
    Tavrin_LogInfo record;
    record.logType = logType;
    record.subLogType = subType;
    record.year = time.date().year();
    record.month = time.date().month();
    record.day = time.date().day();
    record.hour = time.time().hour();
    record.minute = time.time().minute();
    record.second = time.time().second();
    record.deviceID = device;
    record.channel = channel;
    record.id = -1;
    std::strncpy(record.info, info, sizeof(record.info) - 1);
    record.status = status;
    return record;
}

const QDateTime kDay(QDate(2024, 3, 5), QTime(6, 7, 8));

struct StoredRow
{
    int id;
    QDateTime time;   // invalid for a time text of another shape
    int logType;
    int subType;
};

// The log query as it was first written: every row in id order, each time
// parsed and compared in C++. Pages of the indexed query must equal it.
class RowByRowPager
{
public:
    explicit RowByRowPager(QList<StoredRow> rows) : m_rows(std::move(rows)) {}

    // The ids of the page, then page index, count, first and last id.
    QList<int> query(int pageSize, const QDateTime &begin, const QDateTime &end, int logType, int subType,
                     int kind)
    {
        if (kind == 0) {
            m_page = 0;
            m_first.fill(0);
            m_last.fill(0);
        } else if (kind == 2 && m_page + 1 < 128) {
            ++m_page;
            m_first[m_page] = m_first[m_page - 1];
            m_last[m_page] = m_last[m_page - 1];
        } else if (kind == 1 && m_page > 0) {
            m_first[m_page] = m_last[m_page] = 0;
            --m_page;
        }
        const QDateTime from = begin.addMSecs(-begin.time().msec());
        const QDateTime to = end.addMSecs(-end.time().msec());
        QList<int> ids;
        int counter = 1;
        for (const StoredRow &row : m_rows) {
            if (counter > pageSize) {
                ++counter;
                break;
            }
            if ((kind == 2 && row.id <= m_last[m_page]) || (kind == 1 && row.id < m_first[m_page]))
                continue;
            if (row.time < from || row.time > to || row.logType != logType)
                continue;
            if (subType != 0 && row.subType != (logType == 1 ? subType - 1 : subType))
                continue;
            if (counter == 1)
                m_first[m_page] = row.id;
            m_last[m_page] = row.id;
            ids << row.id;
            ++counter;
        }
        return ids << m_page << counter - 1 << m_first[m_page] << m_last[m_page];
    }

private:
    QList<StoredRow> m_rows;
    int m_page = 0;
    std::array<int, 128> m_first{};
    std::array<int, 128> m_last{};
};
} // namespace

class TestSqlLogManager : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void threeWritersNothingLost();
    void columnsAsStored();
    void paging();
    void backupQueryAndFilters();
    void pagesMatchTheRowByRowFilter();
    void purgeKeepsTheRetention();
    void writerAppliesTheRetentionDaily();
    void exitIsBoundedWhenTheWriterIsStuck();

private:
    // Waits until the writer has stored count rows of the table.
    bool waitForRows(const QString &table, int count);

    std::unique_ptr<TestAppDir> m_appDir;
};

void TestSqlLogManager::init()
{
    m_appDir = std::make_unique<TestAppDir>();
    CMainIni::setLoginInfo(QStringLiteral("operator"), QString(), 0);
}

void TestSqlLogManager::cleanup()
{
    CSqlLogManager::unInstance();
    m_appDir.reset();
}

bool TestSqlLogManager::waitForRows(const QString &table, int count)
{
    // One insert per record with a disk sync each: a loaded machine needs time.
    const QString db = CSqlLogManager::databasePath();
    QDeadlineTimer deadline(180000);
    while (!deadline.hasExpired()) {
        if (sqlite(db, QStringLiteral("select count(*) from %1").arg(table)).toInt() >= count)
            return true;
        QTest::qWait(100);
    }
    return false;
}

void TestSqlLogManager::threeWritersNothingLost()
{
    const int perThread = 400;
    CSqlLogManager *manager = CSqlLogManager::instance();
    std::vector<std::thread> writers;
    for (int t = 0; t < 3; ++t) {
        writers.emplace_back([manager, t] {
            for (int i = 0; i < perThread; ++i)
                manager->addLogInfo(makeRecord(t == 2 ? 1 : 0, 5, kDay, t, i));
        });
    }
    for (auto &writer : writers)
        writer.join();
    // The exit gives the writer a bounded time only: wait for the rows here.
    QVERIFY(waitForRows(QStringLiteral("operateLogInfo"), 2 * perThread));
    QVERIFY(waitForRows(QStringLiteral("alarmLogInfo"), perThread));
    CSqlLogManager::unInstance();

    const QString db = m_appDir->file(QStringLiteral("data/users/operator/logs.db"));
    QVERIFY(QFile::exists(db));
    QCOMPARE(sqlite(db, "select count(*) from operateLogInfo"), QString::number(2 * perThread));
    QCOMPARE(sqlite(db, "select count(*) from alarmLogInfo"), QString::number(perThread));
    // Each writer's records are stored in the order it queued them.
    QCOMPARE(sqlite(db, "select count(*) from operateLogInfo a join operateLogInfo b on a.DeviceID = b.DeviceID "
                        "and a.id < b.id and a.ChannelID > b.ChannelID"),
             QStringLiteral("0"));
    // The tables are as older versions made them; the indexes are an addition.
    QCOMPARE(sqlite(db, "select sql || ';' from sqlite_master where name = 'operateLogInfo'"),
             QStringLiteral("CREATE TABLE operateLogInfo(id INTEGER primary key AUTOINCREMENT,time DateTime,"
                            "DeviceID int,ChannelID int,LogType int,SubLogType int, DeviceName varchar(64),"
                            "Info varchar(256),Status int);"));
    QCOMPARE(sqlite(db, "select sql || ';' from sqlite_master where name = 'alarmLogInfo'"),
             QStringLiteral("CREATE TABLE alarmLogInfo(id INTEGER primary key AUTOINCREMENT, time DateTime,"
                            "DeviceID int,ChannelID int,LogType int,SubLogType int, DeviceName varchar(64),"
                            "Info varchar(256),Status int);"));
}

void TestSqlLogManager::columnsAsStored()
{
    CSqlLogManager *manager = CSqlLogManager::instance();
    QCOMPARE(manager->addLogInfo(makeRecord(0, 9, kDay, 3, 1, "Device Playback", 7)), 1);
    QCOMPARE(manager->addLogInfo(makeRecord(1, 4, kDay, 3, 2, "not stored", 1)), 1);
    manager->addLogInfo(makeRecord(5, 1, kDay, 3, 2, "dropped"));
    manager->addLogInfo(makeRecord(0, 1, kDay, -1, -1, "O'Brien\"; drop table operateLogInfo; --"));
    CSqlLogManager::unInstance();
    const QString db = m_appDir->file(QStringLiteral("data/users/operator/logs.db"));
    QCOMPARE(sqlite(db, "select time, DeviceID, ChannelID, LogType, SubLogType, Info, Status from operateLogInfo"),
             QStringLiteral("2024-03-05T06:07:08|3|1|0|9|Device Playback|0\n"
                            "2024-03-05T06:07:08|-1|-1|0|1|O'Brien\"; drop table operateLogInfo; --|0"));
    QCOMPARE(sqlite(db, "select LogType, SubLogType, quote(Info), Status from alarmLogInfo"),
             QStringLiteral("1|4|''|1"));
    QCOMPARE(sqlite(db, "select count(*) from operateLogInfo where DeviceName is null"), QStringLiteral("2"));
}

void TestSqlLogManager::paging()
{
    CSqlLogManager *manager = CSqlLogManager::instance();
    const QByteArray longInfo(100, 'i');
    for (int i = 0; i < 130; ++i)
        manager->addLogInfo(makeRecord(0, 5, kDay.addSecs(i), 1, i, longInfo.constData()));
    QVERIFY(waitForRows(QStringLiteral("operateLogInfo"), 130));

    QSignalSpy rows(manager, &CSqlLogManager::queryLogInfoResult);
    QSignalSpy counts(manager, &CSqlLogManager::getQueryLogInfoNumResult);
    const QDateTime end = kDay.addSecs(129);
    manager->queryLogInfo(128, kDay, end, 0, 0, 0);
    QCOMPARE(rows.size(), 128);
    QCOMPARE(counts.last().at(1).toInt(), 129);     // a further row follows
    const auto first = rows.first().at(0).value<Tavrin_LogInfo>();
    QCOMPARE(first.channel, 0);
    QCOMPARE(qstrlen(first.info), size_t(64));       // detail texts come back cut to 64 bytes
    const int lastId = counts.last().at(3).toInt();

    rows.clear();
    manager->queryLogInfo(128, kDay, end, 0, 0, 2);  // next page
    QCOMPARE(rows.size(), 2);
    QVERIFY(rows.first().at(0).value<Tavrin_LogInfo>().id > lastId);
    QCOMPARE(rows.last().at(0).value<Tavrin_LogInfo>().channel, 129);  // end time inclusive
    QCOMPARE(counts.last().at(0).toInt(), 1);
    QCOMPARE(counts.last().at(1).toInt(), 2);

    rows.clear();
    manager->queryLogInfo(128, kDay, end, 0, 0, 1);  // previous page
    QCOMPARE(counts.last().at(0).toInt(), 0);
    QCOMPARE(rows.first().at(0).value<Tavrin_LogInfo>().channel, 0);

    rows.clear();
    manager->queryLogInfo(128, kDay.addDays(1), kDay.addDays(2), 0, 0, 0);
    QCOMPARE(rows.size(), 0);
    QCOMPARE(counts.last().at(1).toInt(), 0);

    // Exactly one page of matches and no further row: 128.
    rows.clear();
    manager->queryLogInfo(128, kDay.addSecs(2), end, 0, 0, 0);
    QCOMPARE(rows.size(), 128);
    QCOMPARE(counts.last().at(1).toInt(), 128);
}

void TestSqlLogManager::backupQueryAndFilters()
{
    CSqlLogManager *manager = CSqlLogManager::instance();
    for (int type = 0; type < 4; ++type)
        manager->addLogInfo(makeRecord(1, type, kDay, 2, type, "", type % 2));
    QVERIFY(waitForRows(QStringLiteral("alarmLogInfo"), 4));

    QSignalSpy created(manager, &CSqlLogManager::emitCreateExcel);
    QSignalSpy rows(manager, &CSqlLogManager::emitGetBackupLogInfo);
    QSignalSpy closed(manager, &CSqlLogManager::emitCloseExcel);
    // Alarm type t is asked for as t + 1.
    manager->queryBackupLogInfo(kDay, kDay, 1, 3);
    QCOMPARE(created.size(), 1);
    QCOMPARE(closed.size(), 1);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().at(0).value<Tavrin_LogInfo>().subLogType, 2);
    QCOMPARE(rows.first().at(1).toInt(), 1);
    rows.clear();
    manager->queryBackupLogInfo(kDay, kDay, 1, 0);
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows.last().at(0).value<Tavrin_LogInfo>().status, 1);
}

// A logs.db of an older version (no index) with rows around midnight, out of
// time order, of the other log type and with malformed times, then a day of
// rows in time order with a few written after the clock was set back: every
// page the operator can ask for holds the rows the row-by-row filter gave,
// for ranges read through the index and for long ones read in id order.
void TestSqlLogManager::pagesMatchTheRowByRowFilter()
{
    const QString db = CSqlLogManager::databasePath();
    QVERIFY(QDir().mkpath(QFileInfo(db).absolutePath()));
    QString script = QStringLiteral(
        "create table operateLogInfo(id INTEGER primary key AUTOINCREMENT,time DateTime,DeviceID int,"
        "ChannelID int,LogType int,SubLogType int, DeviceName varchar(64),Info varchar(256),Status int);"
        "create table alarmLogInfo(id INTEGER primary key AUTOINCREMENT, time DateTime,DeviceID int,"
        "ChannelID int,LogType int,SubLogType int, DeviceName varchar(64),Info varchar(256),Status int);begin;");
    const QDateTime midnight(QDate(2024, 3, 6), QTime(0, 0));
    const int offsets[] = {-86400, -86401, -1, 0, 1, 3599, 86399, 86400, -43200, 7, -7200};
    QList<StoredRow> stored[2];
    quint32 seed = 12345;
    auto next = [&seed](quint32 range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % range;
    };
    for (int i = 1; i <= 36000; ++i) {
        const int table = next(3) == 0 ? 1 : 0;
        const int logType = next(10) == 0 ? 1 - table : table;   // a few rows of the other type
        const int subType = int(next(4));
        QDateTime time = midnight.addSecs(offsets[next(std::size(offsets))]);
        QString text = time.toString(QStringLiteral("yyyy-MM-ddThh:mm:ss"));
        if (next(40) == 0) {
            text = next(2) ? QStringLiteral("2024-03-06 00:00:00") : QStringLiteral("noon");
            time = QDateTime();
        }
        stored[table] << StoredRow{int(stored[table].size()) + 1, time, logType, subType};
        script += QStringLiteral("insert into %1(time,DeviceID,ChannelID,LogType,SubLogType,Info,Status) "
                                 "values('%2',1,%3,%4,%5,'row',0);")
                      .arg(table ? QStringLiteral("alarmLogInfo") : QStringLiteral("operateLogInfo"), text)
                      .arg(i)
                      .arg(logType)
                      .arg(subType);
    }
    const QDateTime tailDay(QDate(2024, 3, 9), QTime(0, 0));
    for (int i = 0; i < 3000; ++i) {
        const int table = i % 3 == 0 ? 1 : 0;
        QDateTime time = tailDay.addSecs(i * 20 - (i % 97 == 0 ? 7200 : 0));
        QString text = time.toString(QStringLiteral("yyyy-MM-ddThh:mm:ss"));
        if (i % 211 == 0) {
            text = QStringLiteral("2024-03-09 01:00:00");
            time = QDateTime();
        }
        stored[table] << StoredRow{int(stored[table].size()) + 1, time, table, i % 4};
        script += QStringLiteral("insert into %1(time,DeviceID,ChannelID,LogType,SubLogType,Info,Status) "
                                 "values('%2',1,%3,%4,%5,'row',0);")
                      .arg(table ? QStringLiteral("alarmLogInfo") : QStringLiteral("operateLogInfo"), text)
                      .arg(i)
                      .arg(table)
                      .arg(i % 4);
    }
    QProcess sqlite3;
    sqlite3.start(QStringLiteral("sqlite3"), {db});
    QVERIFY(sqlite3.waitForStarted());
    sqlite3.write((script + QStringLiteral("commit;\n")).toUtf8());
    sqlite3.closeWriteChannel();
    QVERIFY(sqlite3.waitForFinished(120000));
    QVERIFY(sqlite(db, "select count(*) from operateLogInfo where time >= '2024-03-04'").toInt()
            >= 20000);
    QCOMPARE(sqlite(db, "select count(*) from sqlite_master where type = 'index'"), QStringLiteral("0"));

    CSqlLogManager *manager = CSqlLogManager::instance();
    QTRY_COMPARE_WITH_TIMEOUT(sqlite(db, "select group_concat(name) from sqlite_master where type = 'index'"),
                              QStringLiteral("operateLogInfo_time,alarmLogInfo_time"), 30000);
    // and the day tables with their triggers.
    QTRY_COMPARE_WITH_TIMEOUT(sqlite(db, "select count(*) from sqlite_master where type = 'trigger'"),
                              QStringLiteral("2"), 30000);
    QSignalSpy rows(manager, &CSqlLogManager::queryLogInfoResult);
    QSignalSpy counts(manager, &CSqlLogManager::getQueryLogInfoNumResult);
    struct Range
    {
        QDateTime begin;
        QDateTime end;
    };
    const Range ranges[] = {
        {midnight.addDays(-1), midnight.addSecs(-1)},               // the day before, whole
        {midnight, midnight.addDays(1).addSecs(-1)},                // the day after midnight
        {midnight.addMSecs(-500), midnight.addMSecs(999)},          // milliseconds are cut off
        {midnight.addSecs(-1), midnight},                           // across midnight
        {midnight.addDays(-2), midnight.addDays(2)},                // everything
        {midnight.toUTC().addSecs(1), midnight.addSecs(3599)},      // begin given in UTC
        {midnight, midnight.addSecs(-1)},                           // end before begin
        {QDateTime(), midnight},                                    // no begin
        {tailDay.addSecs(7200), tailDay.addSecs(10800)},            // an hour of the day in time order
        {tailDay, tailDay.addDays(1).addSecs(-1)},                  // that whole day
        {midnight.addDays(-4), tailDay.addDays(1)},                 // all of it
    };
    const int kinds[] = {0, 2, 2, 1, 2, 2, 2, 1, 1, 1, 1};
    const auto checkEveryPage = [&] {
        for (int logType : {0, 1}) {
            RowByRowPager oracle(stored[logType]);
            for (const Range &range : ranges) {
                for (int subType : {0, 2}) {
                    for (int pageSize : {25, 7, 0}) {
                        for (int kind : kinds) {
                            rows.clear();
                            manager->queryLogInfo(pageSize, range.begin, range.end, logType, subType, kind);
                            QList<int> got;
                            for (const QList<QVariant> &row : rows)
                                got << row.at(0).value<Tavrin_LogInfo>().id;
                            for (int i = 0; i < 4; ++i)
                                got << counts.last().at(i).toInt();
                            const QList<int> expected =
                                oracle.query(pageSize, range.begin, range.end, logType, subType, kind);
                            QVERIFY2(got == expected,
                                     qPrintable(QStringLiteral("type %1 %2..%3 sub %4 size %5 kind %6")
                                                    .arg(logType)
                                                    .arg(range.begin.toString(Qt::ISODateWithMs),
                                                         range.end.toString(Qt::ISODateWithMs))
                                                    .arg(subType)
                                                    .arg(pageSize)
                                                    .arg(kind)));
                        }
                    }
                }
            }
        }
    };
    checkEveryPage();
    QVERIFY(!QTest::currentTestFailed());

    // Rows written once the file is open, out of time order: a few on the
    // tail day, and the last one days before everything else.
    QString more = QStringLiteral("begin;");
    for (int i = 0; i < 300; ++i) {
        const int table = i % 2;
        const QDateTime time = i >= 298 ? midnight.addDays(-3) : tailDay.addSecs((i * 7919) % 86400);
        stored[table] << StoredRow{int(stored[table].size()) + 1, time, table, i % 4};
        more += QStringLiteral("insert into %1(time,DeviceID,ChannelID,LogType,SubLogType,Info,Status) "
                               "values('%2',1,%3,%4,%5,'row',0);")
                    .arg(table ? QStringLiteral("alarmLogInfo") : QStringLiteral("operateLogInfo"),
                         time.toString(QStringLiteral("yyyy-MM-ddThh:mm:ss")))
                    .arg(i)
                    .arg(table)
                    .arg(i % 4);
    }
    sqlite3.start(QStringLiteral("sqlite3"), {db});
    QVERIFY(sqlite3.waitForStarted());
    sqlite3.write((more + QStringLiteral("commit;\n")).toUtf8());
    sqlite3.closeWriteChannel();
    QVERIFY(sqlite3.waitForFinished(60000));
    checkEveryPage();

    // The backup lists every matching row, in id order.
    QSignalSpy backup(manager, &CSqlLogManager::emitGetBackupLogInfo);
    manager->queryBackupLogInfo(midnight, midnight.addDays(1), 0, 3);
    QList<int> backupIds;
    for (const QList<QVariant> &row : backup)
        backupIds << row.at(0).value<Tavrin_LogInfo>().id;
    QList<int> expectedIds;
    for (const StoredRow &row : stored[0]) {
        if (row.time.isValid() && row.time >= midnight && row.time <= midnight.addDays(1) && row.logType == 0
            && row.subType == 3)
            expectedIds << row.id;
    }
    QVERIFY(!expectedIds.isEmpty());
    QCOMPARE(backupIds, expectedIds);
}

void TestSqlLogManager::purgeKeepsTheRetention()
{
    // The retention is 30 days until someone sets it (setting it would let the
    // writer purge by itself).
    CSqlLogManager *manager = CSqlLogManager::instance();
    QCOMPARE(manager->logSavingDays(), 30);
    // Operation rows exactly 30 days apart: nothing goes.
    manager->addLogInfo(makeRecord(0, 1, kDay, -1, 0));
    manager->addLogInfo(makeRecord(0, 1, kDay.addDays(30), -1, 1));
    // Alarm rows 31 days apart: everything before the first row's time plus one day goes.
    manager->addLogInfo(makeRecord(1, 1, kDay, 1, 0));
    manager->addLogInfo(makeRecord(1, 1, kDay.addSecs(3600), 1, 1));
    manager->addLogInfo(makeRecord(1, 1, kDay.addDays(1), 1, 2));
    manager->addLogInfo(makeRecord(1, 1, kDay.addDays(31), 1, 3));
    QVERIFY(waitForRows(QStringLiteral("alarmLogInfo"), 4));
    manager->deleteExpiredLogs();
    const QString db = CSqlLogManager::databasePath();
    QCOMPARE(sqlite(db, "select count(*) from operateLogInfo"), QStringLiteral("2"));
    QCOMPARE(sqlite(db, "select group_concat(ChannelID) from alarmLogInfo"), QStringLiteral("2,3"));
}

// Nobody calls the purge: the writer runs it once the retention is set (the
// Login record sets it) and then once a day of Clock time.
void TestSqlLogManager::writerAppliesTheRetentionDaily()
{
    ManualClock clock;
    Clock::install(&clock);
    CSqlLogManager *manager = CSqlLogManager::instance();
    const QString db = CSqlLogManager::databasePath();
    const QString channels = QStringLiteral("select group_concat(ChannelID) from operateLogInfo");
    for (int day : {0, 20, 40})
        manager->addLogInfo(makeRecord(0, 1, kDay.addDays(day), -1, day));
    QVERIFY(waitForRows(QStringLiteral("operateLogInfo"), 3));
    QCOMPARE(sqlite(db, channels), QStringLiteral("0,20,40"));

    manager->setLogSavingDays(30);
    QTRY_COMPARE_WITH_TIMEOUT(sqlite(db, channels), QStringLiteral("20,40"), 30000);

    // A row 40 days later: the next purge is due only a day from now.
    manager->addLogInfo(makeRecord(0, 1, kDay.addDays(80), -1, 80));
    QVERIFY(waitForRows(QStringLiteral("operateLogInfo"), 3));
    QTest::qWait(1000);
    QCOMPARE(sqlite(db, channels), QStringLiteral("20,40,80"));
    clock.advanceMs(CSqlLogManager::kPurgeIntervalMs);
    QTRY_COMPARE_WITH_TIMEOUT(sqlite(db, channels), QStringLiteral("80"), 30000);
    CSqlLogManager::unInstance();
    Clock::install(nullptr);
}

// A writer stuck on a locked database must not hold the exit: after the
// bound the queued records go to the error log, one line each.
void TestSqlLogManager::exitIsBoundedWhenTheWriterIsStuck()
{
    CSqlLogManager *manager = CSqlLogManager::instance();
    manager->addLogInfo(makeRecord(0, 1, kDay, -1, 0));
    QVERIFY(waitForRows(QStringLiteral("operateLogInfo"), 1));

    QProcess locker;
    locker.start(QStringLiteral("sqlite3"), {CSqlLogManager::databasePath()});
    QVERIFY(locker.waitForStarted());
    locker.write("BEGIN EXCLUSIVE;\nselect 'locked';\n");
    QVERIFY(QTest::qWaitFor([&] { return locker.readAllStandardOutput().contains("locked"); }, 30000));

    for (int i = 1; i <= 5; ++i)
        manager->addLogInfo(makeRecord(0, 1, kDay, 7, i, "typed by the operator"));
    // Returns while the lock is still held, so the exit did not wait for the
    // writer: a writer that was waited for could not end before the commit.
    CSqlLogManager::unInstance();

    QStringList lines;
    for (const QFileInfo &file : QDir(AppPaths::errorLogDir()).entryInfoList({QStringLiteral("*.log")})) {
        QFile log(file.absoluteFilePath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        for (const QByteArray &line : log.readAll().split('\n')) {
            if (line.contains("log record not written at exit"))
                lines << QString::fromUtf8(line);
        }
    }
    // The writer holds at most the record it is stuck on (the first, if it
    // got to it before the exit); each one still queued has its line, in order.
    QVERIFY2(lines.size() == 4 || lines.size() == 5, qPrintable(lines.join('\n')));
    const int firstReported = 5 - int(lines.size()) + 1;
    for (int i = 0; i < lines.size(); ++i) {
        QVERIFY2(lines.at(i).contains(QStringLiteral("device 7 channel %1 ").arg(firstReported + i)),
                 qPrintable(lines.at(i)));
        QVERIFY(!lines.at(i).contains(QStringLiteral("typed by the operator")));
    }

    locker.write("COMMIT;\n.quit\n");
    locker.closeWriteChannel();
    QVERIFY(locker.waitForFinished(10000));
    // The writer ends by itself once its statement returns.
    QTRY_VERIFY_WITH_TIMEOUT(!QSqlDatabase::contains(QStringLiteral("logs")), 30000);
}

QTEST_MAIN(TestSqlLogManager)
#include "TestSqlLogManager.moc"
