// Plenwick: started by Bastrel's backup page as
//   Plenwick <backup folder> <user folder> <application name>
// It waits until the application has ended (it takes the application's
// single-instance lock), copies the backup into the user's folder, lets the
// lock go and starts the application from the application folder again.
// The application is named, never given as a path: a name with a separator
// is refused.
#include "AppPaths.h"
#include "ArgumentRecord.h"
#include "CRestoreCopy.h"
#include "CSingleInstance.h"
#include "SafeFileName.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <cstdio>

namespace {
const int kArguments = 3;
// How long the application may take to end before the restore gives up.
const int kWaitForEndMs = 120000;
const int kLockPollMs = 100;

enum ExitCode { Restored = 0, CopyFailed = 1, Usage = 2, StillRunning = 3, NotStarted = 4 };

void report(const QString &text)
{
    std::fprintf(stderr, "Plenwick: %s\n", text.toLocal8Bit().constData());
}

bool waitForEnd(CSingleInstance &lock)
{
    QElapsedTimer waited;
    waited.start();
    while (!lock.acquire()) {
        if (waited.hasExpired(kWaitForEndMs))
            return false;
        QThread::msleep(kLockPollMs);
    }
    return true;
}
} // namespace

int main(int argc, char *argv[])
{
    const QStringList arguments = ArgumentRecord::arguments(argc, argv);
    if (ArgumentRecord::recordIfAsked(arguments))
        return Restored;
    QCoreApplication app(argc, argv);
    if (arguments.size() != kArguments || !SafeFileName::isSafe(arguments.at(2))) {
        report(QStringLiteral("usage: Plenwick <backup folder> <user folder> <application name>"));
        return Usage;
    }
    const QString appName = arguments.at(2);
    int result = Restored;
    {
        CSingleInstance lock(appName);
        if (!waitForEnd(lock)) {
            report(QStringLiteral("%1 is still running; nothing was restored").arg(appName));
            return StillRunning;
        }
        CRestoreCopy copy(arguments.at(0), arguments.at(1));
        if (!copy.run()) {
            report(QStringLiteral("not restored: %1").arg(copy.failures().join(QStringLiteral(", "))));
            result = CopyFailed;
        }
    } // the lock goes before the application starts, or it would refuse to run
    if (!QProcess::startDetached(AppPaths::appDir() + QLatin1Char('/') + appName, {})) {
        report(QStringLiteral("%1 could not be started").arg(appName));
        return NotStarted;
    }
    return result;
}
