#pragma once

#include "SqliteTool.h"

#include <QApplication>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace ScheduleTest {

// What the sqlite3 program prints for one statement (rows on lines, fields
// split by "|"), trimmed.
inline QString sqlite(const QString &database, const QString &statement)
{
    QProcess tool;
    tool.start(QStringLiteral("sqlite3"), sqliteArguments(database, {statement}));
    if (!tool.waitForFinished(30000) || tool.exitCode() != 0)
        return QStringLiteral("sqlite3 failed: ") + QString::fromUtf8(tool.readAllStandardError());
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

} // namespace ScheduleTest
