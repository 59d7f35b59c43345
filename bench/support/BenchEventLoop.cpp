#include "BenchEventLoop.h"

#include "BenchCpu.h"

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
    const double before = cpuSeconds(RUSAGE_SELF);
    spin(seconds * 1000);
    return cpuSeconds(RUSAGE_SELF) - before;
}
