#pragma once

// sqlite3 on a database the program may be writing at the same moment: the
// tool waits for the writer's lock (".timeout") instead of failing at once
// with "database is locked", which a test would read as an empty answer.
#include <QStringList>

inline constexpr int SqliteBusyWaitMs = 30000;

// sqlite3's arguments: the wait, the database, then the statement or others.
inline QStringList sqliteArguments(const QString &database, const QStringList &more)
{
    return QStringList{QStringLiteral("-cmd"), QStringLiteral(".timeout %1").arg(SqliteBusyWaitMs), database} + more;
}
