#pragma once

#include <cstdlib>
#include <sys/resource.h>

// What the kernel counted for this process (RUSAGE_SELF), its children that
// have ended (RUSAGE_CHILDREN) or the calling thread (RUSAGE_THREAD): CPU
// seconds, user and system, page faults and context switches. A fault that
// comes with every picture is a block allocated and cleared for it; a switch
// that comes with every picture is a thread woken to hand it on.
struct Usage
{
    double cpu = 0;
    double minorFaults = 0;
    double majorFaults = 0;
    double voluntarySwitches = 0;   // a thread waited (a hand-off, a lock, a poll)
    double involuntarySwitches = 0; // a thread was pre-empted (the machine is busy)

    double faults() const { return minorFaults + majorFaults; }
    double switches() const { return voluntarySwitches + involuntarySwitches; }

    Usage operator-(const Usage &o) const
    {
        return {cpu - o.cpu, minorFaults - o.minorFaults, majorFaults - o.majorFaults,
                voluntarySwitches - o.voluntarySwitches, involuntarySwitches - o.involuntarySwitches};
    }
    Usage operator+(const Usage &o) const
    {
        return {cpu + o.cpu, minorFaults + o.minorFaults, majorFaults + o.majorFaults,
                voluntarySwitches + o.voluntarySwitches, involuntarySwitches + o.involuntarySwitches};
    }
    Usage operator*(double f) const
    {
        return {cpu * f, minorFaults * f, majorFaults * f, voluntarySwitches * f, involuntarySwitches * f};
    }
};

inline Usage usageNow(int who = RUSAGE_SELF)
{
    rusage usage {};
    getrusage(who, &usage);
    Usage u;
    u.cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
            + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    u.minorFaults = double(usage.ru_minflt);
    u.majorFaults = double(usage.ru_majflt);
    u.voluntarySwitches = double(usage.ru_nvcsw);
    u.involuntarySwitches = double(usage.ru_nivcsw);
    return u;
}

inline double cpuSeconds(int who = RUSAGE_SELF)
{
    return usageNow(who).cpu;
}

// The machine's load average over the last minute (-1 when unknown): figures
// taken on a shared machine say what else was running.
inline double loadAverage()
{
    double load[1] = {-1};
    return getloadavg(load, 1) == 1 ? load[0] : -1;
}
