#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Starts a program that outlives its starter: fork and exec with an argument
// vector (never a shell), in a new session, with standardInput
// waiting in a pipe on its standard input, which is closed after it. The
// starter never waits for the program; an intermediate child ends at once, so
// no zombie is left behind.
namespace ProcessLauncher {

struct Started
{
    qint64 pid = -1;   // the program's process id, -1 when it did not start
    int error = 0;     // errno of the step that failed
    bool ok() const { return pid > 0; }
};

// standardInput must fit a pipe's buffer (it is written before the fork, so
// the starter never blocks on a program that does not read).
Started startDetached(const QString &program, const QStringList &arguments, const QByteArray &standardInput);

} // namespace ProcessLauncher
