#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace devsim {

class CVideoLoop;

struct RecordFile
{
    int channel = 0;
    int64_t begin = 0; // seconds since 1970
    int64_t end = 0;
    int type = 0;      // 0 regular, 1 alarm, 2 motion
    std::string name;
    int64_t bytes = 0;
    int sizeKb = 0;    // what the index reports: kilobytes, rounded up
};

// The recordings of a simulated device: the same schedule every day, so a
// search answers the same files on every run. Each hour has a regular file
// from :00 to :10 (or of the configured length), every third hour (shifted by channel) a motion file from
// :30 to :32, and noon an alarm file from :45 to :46. Files end before now.
class CRecordIndex
{
public:
    explicit CRecordIndex(int recordDays, int regularSeconds = 600);

    std::vector<RecordFile> find(int channel, int64_t begin, int64_t end, int type, const CVideoLoop &loop,
                                 int64_t now, const std::string &extension) const;
    bool findByName(int channel, const std::string &name, const CVideoLoop &loop, int64_t now,
                    const std::string &extension, RecordFile *out) const;

private:
    void addDay(int channel, int64_t midnight, std::vector<RecordFile> *files, const std::string &extension) const;

    int m_recordDays;
    int m_regularSeconds;
};

} // namespace devsim
