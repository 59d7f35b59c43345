#pragma once

#include <QSqlDatabase>
#include <QString>

// Removes (and so closes) the QtSql connection of this name; every removal of
// ours goes through here. QtSql keeps its connections in a list under a
// QReadWriteLock of its own: contended, the lock is taken inside QtCore, out
// of ThreadSanitizer's sight, and the unlock that ends removeDatabase reaches
// pthread_mutex_unlock through tail calls, so ThreadSanitizer takes it for a
// call from this function, the unlock of a mutex it never saw locked. Its
// suppression (scripts/tsan.supp) names this function alone; kept out of line
// so that its frame is there to name.
[[gnu::noinline]] inline void removeSqlConnection(const QString &name)
{
    QSqlDatabase::removeDatabase(name);
}
