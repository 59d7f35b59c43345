#pragma once

// Records of the storage page tests: a disk record built partition by
// partition, and week plans written day by day at a record's offsets.
#include "FixtureConfigTransport.h"
#include "SetwrightRecords.h"

namespace StorageTestRecords {

struct Partition
{
    int type = StorageRecord::ReadWrite;
    int totalMB = 0;
    int freeMB = 0;
    int status = 0;
};

inline void setPartition(RecordBuilder &record, int disk, int partition, const Partition &entry)
{
    namespace sr = StorageRecord;
    const int at = sr::partitionAt(disk, partition);
    record.int32(at + sr::kPartitionType, entry.type)
        .int32(at + sr::kTotalMB, entry.totalMB)
        .int32(at + sr::kFreeMB, entry.freeMB)
        .int32(at + sr::kStatus, entry.status);
}

inline void setDisk(RecordBuilder &record, int disk, int number, const QList<Partition> &partitions)
{
    namespace sr = StorageRecord;
    record.int32(sr::diskAt(disk) + sr::kDiskNumber, number)
        .int32(sr::diskAt(disk) + sr::kPartitionCount, int(partitions.size()));
    for (int p = 0; p < partitions.size(); ++p)
        setPartition(record, disk, p, partitions[p]);
}

inline void setDateTime(RecordBuilder &record, int offset, QList<int> fields)
{
    namespace sr = StorageRecord;
    const int at[] = {sr::kYear, sr::kMonth, sr::kDay, sr::kHour, sr::kMinute, sr::kSecond};
    for (int i = 0; i < 6; ++i)
        record.int32(offset + at[i], fields.value(i));
}

// A section of a week plan: hours and minutes, and its kind mask.
struct Section
{
    int beginHour, beginMinute, endHour, endMinute, mask;
};

constexpr int kSectionBytes = 28;

inline int sectionAt(int schedule, int day, int row)
{
    return schedule + day * WeekPlan::kDayBytes + row * kSectionBytes;
}

inline int maskAt(int masks, int day, int row)
{
    return masks + day * WeekPlan::kDayMaskBytes + row * 4;
}

inline void setSection(RecordBuilder &record, int schedule, int masks, int day, int row, const Section &section)
{
    const int at = sectionAt(schedule, day, row);
    record.int32(at + 4, section.beginHour)
        .int32(at + 8, section.beginMinute)
        .int32(at + 16, section.endHour)
        .int32(at + 20, section.endMinute)
        .int32(maskAt(masks, day, row), section.mask);
}

// The same sections every day; the untouched ints of each section carry
// marks that must come back.
inline void setEveryDay(RecordBuilder &record, int schedule, int masks, const QList<Section> &sections)
{
    for (int day = 0; day < 7; ++day)
        for (int row = 0; row < 6; ++row) {
            const int at = sectionAt(schedule, day, row);
            record.int32(at, 1).int32(at + 12, 0x5151).int32(at + 24, 0x7373);
            setSection(record, schedule, masks, day, row, sections.value(row, Section{0, 0, 0, 0, 0}));
        }
}

} // namespace StorageTestRecords
