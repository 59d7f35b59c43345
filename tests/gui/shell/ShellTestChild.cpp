// shell_test_child crash            installs the crash handler and crashes
// shell_test_child overflow-thread  installs it and overflows a worker's stack
// shell_test_child hold-lock F N    holds the single-instance lock of N in F
// shell_test_child take-lock F N    exits 0 when it could take that lock, else 1
// shell_test_child log-lines        writes a debug and a warning line as a program's main would
#include "CSingleInstance.h"
#include "CMyThread.h"
#include "CrashHandler.h"
#include "LoggingRules.h"

#include <QCoreApplication>
#include <QDebug>
#include <QThread>
#include <csignal>
#include <cstdio>

namespace {
volatile bool g_bottomReached = false; // never set: the recursion has no end the compiler could see

// Each call keeps a page of its own on the stack until the stack runs out.
int recurse(intptr_t depth)
{
    volatile char page[4096];
    page[0] = char(depth);
    if (g_bottomReached)
        return page[0];
    return recurse(depth + 1) + page[0];
}
} // namespace

int main(int argc, char *argv[])
{
    if (argc >= 2 && qstrcmp(argv[1], "log-lines") == 0) {
        LoggingRules::quietDebugLines();
        QCoreApplication app(argc, argv);
        qDebug() << "COpenGLThread::Reset" << "before";
        qWarning() << "a warning line";
        return 0;
    }
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 2 && args.at(1) == QLatin1String("crash")) {
        installCrashHandler(crashReportCallback);
        // A real segmentation fault's signal; a store to address 0 would be
        // stopped by the undefined-behaviour sanitizer before any signal.
        std::raise(SIGSEGV);
        return 0;
    }
    if (args.size() >= 2 && args.at(1) == QLatin1String("overflow-thread")) {
        installCrashHandler(crashReportCallback);
        CMyThread worker;
        worker.setCallback([](intptr_t depth) { recurse(depth); }, 0);
        worker.start();
        worker.wait();
        return 0;
    }
    if (args.size() >= 4 && args.at(1) == QLatin1String("take-lock")) {
        CSingleInstance guard(args.at(3), args.at(2));
        return guard.acquire() ? 0 : 1;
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
