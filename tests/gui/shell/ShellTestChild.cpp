// shell_test_child crash            installs the crash handler and crashes
// shell_test_child hold-lock F N    holds the single-instance lock of N in F
#include "CSingleInstance.h"
#include "CrashHandler.h"

#include <QCoreApplication>
#include <QThread>
#include <csignal>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 2 && args.at(1) == QLatin1String("crash")) {
        installCrashHandler(crashReportCallback);
        // A real segmentation fault's signal; a store to address 0 would be
        // stopped by the undefined-behaviour sanitizer before any signal.
        std::raise(SIGSEGV);
        return 0;
    }
    if (args.size() >= 4 && args.at(1) == QLatin1String("hold-lock")) {
        CSingleInstance guard(args.at(3), args.at(2));
        if (!guard.acquire())
            return 1;
        std::printf("locked\n");
        std::fflush(stdout);
        for (;;)
            QThread::sleep(1);
    }
    return 2;
}
