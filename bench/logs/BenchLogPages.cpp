// Prints how long the client log takes for a page of the first and of the
// last day of 1,000,000 records, beside the sqlite3 tool answering the same
// query on the same file, and how long opening an older file (no index) takes.
#include "CBenchEnvironment.h"
#include "CMainIni.h"
#include "CSqlLogManager.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
const int kRecords = 1000000;
const int kPageSize = 100;
const int kRuns = 7;

QString loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).section(QLatin1Char(' '), 0, 2)
                                          : QStringLiteral("?");
}

QString runSqlite(const QString &db, const QString &script)
{
    QProcess process;
    process.start(QStringLiteral("sqlite3"), {db});
    process.waitForStarted();
    process.write(script.toUtf8());
    process.closeWriteChannel();
    process.waitForFinished(-1);
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

// 1,000,000 operation records 26 s apart (about 3,300 a day, 301 days) in a
// file as an older version left it: no index.
void makeOldFile(const QString &db)
{
    runSqlite(db, QStringLiteral(
                      "create table operateLogInfo(id INTEGER primary key AUTOINCREMENT,time DateTime,DeviceID int,"
                      "ChannelID int,LogType int,SubLogType int, DeviceName varchar(64),Info varchar(256),Status int);"
                      "create table alarmLogInfo(id INTEGER primary key AUTOINCREMENT, time DateTime,DeviceID int,"
                      "ChannelID int,LogType int,SubLogType int, DeviceName varchar(64),Info varchar(256),Status int);"
                      "with recursive c(i) as (select 1 union all select i + 1 from c where i < %1) "
                      "insert into operateLogInfo(time,DeviceID,ChannelID,LogType,SubLogType,Info,Status) "
                      "select strftime('%Y-%m-%dT%H:%M:%S', 1700000000 + i * 26, 'unixepoch'), i % 1000, i % 16, 0,"
                      " i % 20, 'operation record ' || i, 0 from c;\n")
                      .arg(kRecords));
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double pageMs(CSqlLogManager *manager, const QDateTime &begin, const QDateTime &end, int *rows)
{
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        int count = 0;
        auto connection = QObject::connect(manager, &CSqlLogManager::queryLogInfoResult, [&count] { ++count; });
        QElapsedTimer timer;
        timer.start();
        manager->queryLogInfo(kPageSize, begin, end, 0, 0, 0);
        times.push_back(timer.nsecsElapsed() / 1e6);
        QObject::disconnect(connection);
        *rows = count;
    }
    return median(times);
}

// sqlite3's own timer for the statement the page runs.
QString sqliteToolMs(const QString &db, const QDateTime &begin, const QDateTime &end)
{
    // The page's filter: well-shaped times in the range, of the log type.
    const QString sql = QStringLiteral("select * from operateLogInfo where time GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-"
                                       "[0-9][0-9]T[0-9][0-9]:[0-9][0-9]:[0-9][0-9]' and time >= '%1' and time <= '%2' "
                                       "and LogType = 0 order by id limit %3;")
                            .arg(begin.toString(QStringLiteral("yyyy-MM-ddThh:mm:ss")),
                                 end.toString(QStringLiteral("yyyy-MM-ddThh:mm:ss")))
                            .arg(kPageSize);
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        const QString out = runSqlite(db, QStringLiteral(".output /dev/null\n.timer on\n") + sql + QLatin1Char('\n'));
        const int at = out.indexOf(QStringLiteral("real "));
        if (at >= 0)
            times.push_back(out.mid(at + 5).section(QLatin1Char(' '), 0, 0).toDouble() * 1000);
    }
    return times.empty() ? QStringLiteral("?") : QString::number(median(times), 'f', 2);
}
} // namespace

int main(int argc, char **argv)
{
    const CBenchEnvironment environment;
    QApplication app(argc, argv);
    CMainIni::setLoginInfo(QStringLiteral("bench"), QString(), 0);
    const QString db = CSqlLogManager::databasePath();
    QDir().mkpath(QFileInfo(db).absolutePath());
    std::printf("load average at start: %s\n", qPrintable(loadAverage()));
    QElapsedTimer fill;
    fill.start();
    makeOldFile(db);
    std::printf("%d records written by sqlite3 in %.1f s\n", kRecords, fill.elapsed() / 1000.0);

    QElapsedTimer open;
    open.start();
    CSqlLogManager *manager = CSqlLogManager::instance();
    {
        QSqlDatabase check = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
        check.setDatabaseName(db);
        check.open();
        for (;;) {
            QSqlQuery query(check);
            // Both time indexes and both day tables' triggers.
            if (query.exec(QStringLiteral("select count(*) from sqlite_master where type in ('index', 'trigger')"))
                && query.next() && query.value(0).toInt() == 4)
                break;
            QThread::msleep(5);
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    std::printf("first open of the older file (indexes and day tables built): %.0f ms\n", double(open.elapsed()));

    const QDateTime first = QDateTime::fromSecsSinceEpoch(1700000000 + 26, Qt::UTC);
    const QDateTime last = QDateTime::fromSecsSinceEpoch(1700000000 + qint64(kRecords) * 26, Qt::UTC);
    struct Range
    {
        const char *name;
        QDateTime begin;
        QDateTime end;
    };
    // Stored times are local-time text: the pages ask for that text.
    const Range ranges[] = {
        {"first day", QDateTime(first.date(), QTime(0, 0)), QDateTime(first.date(), QTime(23, 59, 59))},
        {"last day", QDateTime(last.date(), QTime(0, 0)), QDateTime(last.date(), QTime(23, 59, 59))},
        {"all days", QDateTime(first.date(), QTime(0, 0)), QDateTime(last.date(), QTime(23, 59, 59))},
        {"last 30 days", QDateTime(last.date().addDays(-29), QTime(0, 0)), QDateTime(last.date(), QTime(23, 59, 59))},
        {"last 100 days", QDateTime(last.date().addDays(-99), QTime(0, 0)), QDateTime(last.date(), QTime(23, 59, 59))},
        {"last 200 days", QDateTime(last.date().addDays(-199), QTime(0, 0)), QDateTime(last.date(), QTime(23, 59, 59))},
        {"last 250 days", QDateTime(last.date().addDays(-249), QTime(0, 0)), QDateTime(last.date(), QTime(23, 59, 59))},
        {"100 middle days", QDateTime(first.date().addDays(100), QTime(0, 0)), QDateTime(first.date().addDays(199), QTime(23, 59, 59))},
    };
    for (const Range &range : ranges) {
        int rows = 0;
        const double ms = pageMs(manager, range.begin, range.end, &rows);
        std::printf("%s (%s): client page of %d rows %.2f ms (median of %d); sqlite3 tool, same query: %s ms\n",
                    range.name, qPrintable(range.begin.date().toString(Qt::ISODate)), rows, ms, kRuns,
                    qPrintable(sqliteToolMs(db, range.begin, range.end)));
    }
    std::printf("load average at end: %s\n", qPrintable(loadAverage()));
    CSqlLogManager::unInstance();
    return 0;
}
