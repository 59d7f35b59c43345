#pragma once

#include "BenchCpu.h"

#include <QElapsedTimer>

// Waiting in the benchmarks keeps the event loop running, as the client's
// work (painting, host messages) happens on it.

// Runs the event loop for that long.
void spin(int ms);

// CPU seconds of this process over a stretch of wall time, with the GUI running.
double measure(int seconds);
// The same with the page faults and context switches of the stretch.
Usage measureUsage(int seconds);

// Runs the event loop until done() holds; false when `ms` pass first.
template <typename F>
bool waitFor(F done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        spin(20);
    }
    return true;
}
