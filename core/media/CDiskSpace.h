#pragma once

#include <QString>
#include <cstdint>

namespace tavrin {

// Free space of the record disks. The process uses the file system's
// answer; tests install a source of their own.
class CDiskSpace
{
public:
    virtual ~CDiskSpace() = default;

    // Free bytes of the file system that holds folder; -1 when it cannot be read.
    virtual int64_t freeBytes(const QString &folder) const;

    // Free space in MB (bytes / 1048576, rounded down); 0 when it cannot be read.
    int64_t freeMB(const QString &folder) const;

    static CDiskSpace &instance();
    // Replaces the process-wide source; nullptr restores the file system's.
    // The caller keeps ownership and must outlive every user.
    static void install(CDiskSpace *source);
};

} // namespace tavrin
