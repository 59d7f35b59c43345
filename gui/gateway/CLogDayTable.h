#pragma once

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

// A small table beside each log table: per log type and day, the first and
// last id and the number of rows with a readable time, kept up to date by a
// trigger on insert. Log records are written mostly in time order, so a
// range of days maps to a short id window, and a page of the range is read
// in id order from the window's start instead of sorting every index entry
// of the range by id. Deletions only leave the bounds wider, never wrong.
class CLogDayTable
{
public:
    // The id window that holds every row of a time range.
    struct IdWindow
    {
        bool known = false;   // false: no day table (yet), or no readable begin
        bool empty = false;   // no row with a readable time in the range's days
        qint64 first = 0;
        qint64 last = 0;
        qint64 rows = 0;      // rows of the range's days, a bound of the range's rows
    };

    // Creates the table and its trigger once, filled from the rows the file
    // already holds, all in one transaction. `timeShape` is the GLOB pattern
    // of a readable time.
    static bool ensure(QSqlDatabase db, const QString &table, const QString &timeShape);
    // begin and end are local-time texts of the stored form.
    static IdWindow idWindow(QSqlDatabase db, const QString &table, int logType, const QString &begin,
                             const QString &end);
    // After a purge of every row older than cutOff: the days before its day.
    static void forgetDaysBefore(QSqlDatabase db, const QString &table, const QString &cutOff);

private:
    static QString name(const QString &table);
};
