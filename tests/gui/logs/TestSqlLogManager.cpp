#include "AppPaths.h"
#include "CMainIni.h"
#include "CSqlLogManager.h"
#include "ManualClock.h"
#include "TestAppDir.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QtTest>
#include <cstring>
#include <thread>
#include <vector>

namespace {
QString sqlite(const QString &database, const QString &sql)
{
    QProcess process;
    process.start(QStringLiteral("sqlite3"), {database, sql});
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
    QCOMPARE(sqlite(db, ".schema operateLogInfo"),
             QStringLiteral("CREATE TABLE operateLogInfo(id INTEGER primary key AUTOINCREMENT,time DateTime,"
                            "DeviceID int,ChannelID int,LogType int,SubLogType int, DeviceName varchar(64),"
                            "Info varchar(256),Status int);"));
    QCOMPARE(sqlite(db, ".schema alarmLogInfo"),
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
    QTRY_COMPARE_WITH_TIMEOUT(sqlite(db, channels), QStringLiteral("20,40"), 10000);

    // A row 40 days later: the next purge is due only a day from now.
    manager->addLogInfo(makeRecord(0, 1, kDay.addDays(80), -1, 80));
    QVERIFY(waitForRows(QStringLiteral("operateLogInfo"), 3));
    QTest::qWait(1000);
    QCOMPARE(sqlite(db, channels), QStringLiteral("20,40,80"));
    clock.advanceMs(CSqlLogManager::kPurgeIntervalMs);
    QTRY_COMPARE_WITH_TIMEOUT(sqlite(db, channels), QStringLiteral("80"), 10000);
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
    QVERIFY(QTest::qWaitFor([&] { return locker.readAllStandardOutput().contains("locked"); }, 10000));

    for (int i = 1; i <= 5; ++i)
        manager->addLogInfo(makeRecord(0, 1, kDay, 7, i, "typed by the operator"));
    QTest::qWait(500); // the writer takes the first and blocks on the lock
    QElapsedTimer exit;
    exit.start();
    CSqlLogManager::unInstance();
    const qint64 took = exit.elapsed();
    QVERIFY2(took < 4500, qPrintable(QStringLiteral("exit took %1 ms").arg(took)));

    QStringList lines;
    for (const QFileInfo &file : QDir(AppPaths::errorLogDir()).entryInfoList({QStringLiteral("*.log")})) {
        QFile log(file.absoluteFilePath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        for (const QByteArray &line : log.readAll().split('\n')) {
            if (line.contains("log record not written at exit"))
                lines << QString::fromUtf8(line);
        }
    }
    QCOMPARE(lines.size(), 4);
    for (int i = 0; i < 4; ++i) {
        QVERIFY2(lines.at(i).contains(QStringLiteral("device 7 channel %1 ").arg(i + 2)), qPrintable(lines.at(i)));
        QVERIFY(!lines.at(i).contains(QStringLiteral("typed by the operator")));
    }

    locker.write("COMMIT;\n.quit\n");
    locker.closeWriteChannel();
    QVERIFY(locker.waitForFinished(10000));
    // The writer ends by itself once its statement returns.
    QTRY_VERIFY_WITH_TIMEOUT(!QSqlDatabase::contains(QStringLiteral("logs")), 15000);
}

QTEST_MAIN(TestSqlLogManager)
#include "TestSqlLogManager.moc"
