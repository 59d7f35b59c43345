#include "BenchEventLoop.h"

#include "BenchCpu.h"

#include <QEventLoop>
#include <QTimer>

void spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

double measure(int seconds)
{
    const double before = cpuSeconds(RUSAGE_SELF);
    spin(seconds * 1000);
    return cpuSeconds(RUSAGE_SELF) - before;
}
