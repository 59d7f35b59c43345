#include "CLogDayTable.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>

namespace {
// "yyyy-MM-dd" of a stored time.
constexpr int kDayLength = 10;
} // namespace

QString CLogDayTable::name(const QString &table)
{
    return table + QStringLiteral("_days");
}

bool CLogDayTable::ensure(QSqlDatabase db, const QString &table, const QString &timeShape)
{
    const QString days = name(table);
    const QString trigger = days + QStringLiteral("_insert");
    QSqlQuery query(db);
    query.prepare(QStringLiteral("select count(*) from sqlite_master where type = 'trigger' and name = ?"));
    query.addBindValue(trigger);
    if (query.exec() && query.next() && query.value(0).toInt() == 1)
        return true;
    // The shape is a constant of ours, written into the statements because a
    // trigger cannot take bound values.
    const QString shape = QStringLiteral("'%1'").arg(timeShape);
    const QStringList steps = {
        QStringLiteral("BEGIN IMMEDIATE"),
        QStringLiteral("DROP TABLE IF EXISTS %1").arg(days),
        QStringLiteral("CREATE TABLE %1(LogType int, day text, firstId int, lastId int, rows int, "
                       "PRIMARY KEY(LogType, day)) WITHOUT ROWID")
            .arg(days),
        QStringLiteral("INSERT INTO %1 SELECT LogType, substr(time, 1, %3), min(id), max(id), count(*) FROM %2 "
                       "WHERE time GLOB %4 GROUP BY 1, 2")
            .arg(days, table)
            .arg(kDayLength)
            .arg(shape),
        QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 WHEN new.time GLOB %3 BEGIN "
                       "INSERT INTO %4 VALUES(new.LogType, substr(new.time, 1, %5), new.id, new.id, 1) "
                       "ON CONFLICT(LogType, day) DO UPDATE SET firstId = min(firstId, excluded.firstId), "
                       "lastId = max(lastId, excluded.lastId), rows = rows + 1; END")
            .arg(trigger, table, shape, days)
            .arg(kDayLength),
        QStringLiteral("COMMIT"),
    };
    for (const QString &step : steps) {
        if (!query.exec(step)) {
            qWarning() << "log day table not made:" << query.lastError().text();
            query.exec(QStringLiteral("ROLLBACK"));
            return false;
        }
    }
    return true;
}

CLogDayTable::IdWindow CLogDayTable::idWindow(QSqlDatabase db, const QString &table, int logType,
                                             const QString &begin, const QString &end)
{
    IdWindow window;
    if (begin.isEmpty())
        return window;
    QSqlQuery query(db);
    query.prepare(QStringLiteral("select min(firstId), max(lastId), sum(rows) from %1 "
                                 "where LogType = ? and day >= ? and day <= ?")
                      .arg(name(table)));
    query.addBindValue(logType);
    query.addBindValue(begin.left(kDayLength));
    // No end matches no readable time; a null bound matches no day either.
    query.addBindValue(end.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(end.left(kDayLength)));
    if (!query.exec() || !query.next())
        return window;
    window.known = true;
    window.empty = query.value(0).isNull();
    window.first = query.value(0).toLongLong();
    window.last = query.value(1).toLongLong();
    window.rows = query.value(2).toLongLong();
    return window;
}

void CLogDayTable::forgetDaysBefore(QSqlDatabase db, const QString &table, const QString &cutOff)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("DELETE FROM %1 WHERE day < ?").arg(name(table)));
    query.addBindValue(cutOff.left(kDayLength));
    query.exec();
}
