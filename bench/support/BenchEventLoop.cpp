#include "BenchEventLoop.h"

#include <QEventLoop>
#include <QTimer>

void spin(int ms)
{
    QEventLoop loop;
    // A coarse timer may end up to 5% early or late, and every figure is
    // taken over this time.
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

double measure(int seconds)
{
    return measureUsage(seconds).cpu;
}

Usage measureUsage(int seconds)
{
    const Usage before = usageNow(RUSAGE_SELF);
    spin(seconds * 1000);
    return usageNow(RUSAGE_SELF) - before;
}
