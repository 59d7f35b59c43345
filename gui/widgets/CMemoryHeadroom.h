#pragma once

#include <QtGlobal>

#include <functional>

// How much more memory this process may take, for the live page's guards:
// the lower of the machine's available memory and the room left under the
// process's own limits (its control group's memory limit, its address-space
// limit), where such a limit is set.
class CMemoryHeadroom
{
public:
    // Figures in bytes; negative: not known or no limit set.
    struct Figures
    {
        qint64 available = -1;     // MemAvailable of /proc/meminfo
        qint64 groupLimit = -1;    // memory.max of the process's control group
        qint64 groupUsage = -1;    // memory.current of that group
        qint64 addressLimit = -1;  // RLIMIT_AS
        qint64 addressUsed = -1;   // VmSize of /proc/self/status
    };

    // The headroom in whole megabytes, 0 when nothing is left; -1 when no
    // figure is known.
    static int headroomMB(const Figures &figures);
    static Figures readFigures();
    // headroomMB of this process now, or the figure of the installed source.
    static int availableMB();
    // Replaces the process's figure for the whole process (tests); an empty
    // source restores it.
    using Source = std::function<int()>;
    static void setSource(Source source);
};
