#include "StorageSeeds.h"

#include "Setwright.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace devsim::StorageSeeds {

namespace {

namespace sr = StorageRecord;
namespace ss = SnapScheduleRecord;

constexpr int kBreviaryAbility = 177;
constexpr int kRecordPartitionMB = 953869; // a 1 TB disk less its picture partition
constexpr int kRecordFreeMB = 412160;
constexpr int kPicturePartitionMB = 20480;
constexpr int kPictureFreeMB = 19000;

int32_t getInt(const std::string &bytes, size_t offset)
{
    int32_t value = 0;
    if (offset + 4 <= bytes.size())
        std::memcpy(&value, &bytes[offset], 4);
    return value;
}

void putInt(std::string *bytes, size_t offset, int32_t value)
{
    if (offset + 4 <= bytes->size())
        std::memcpy(&(*bytes)[offset], &value, 4);
}

void putDateTime(std::string *bytes, size_t offset, int year, int month, int day, int hour, int minute, int second)
{
    const int fields[][2] = {{sr::kYear, year},  {sr::kMonth, month},   {sr::kDay, day},
                             {sr::kHour, hour}, {sr::kMinute, minute}, {sr::kSecond, second}};
    for (const auto &[field, value] : fields)
        putInt(bytes, offset + size_t(field), value);
}

void putPartition(std::string *bytes, int disk, int partition, int type, int totalMB, int freeMB)
{
    const size_t at = size_t(sr::partitionAt(disk, partition));
    std::fill_n(bytes->begin() + long(at), sr::kPartitionBytes, '\0');
    putInt(bytes, at + sr::kPartitionType, type);
    putInt(bytes, at + sr::kTotalMB, totalMB);
    putInt(bytes, at + sr::kFreeMB, freeMB);
}

// One disk, number 0: recordings from the first of December on its
// read/write partition, an empty snapshot partition.
void seedDisks(std::string *bytes)
{
    (*bytes)[sr::kSnapshotSupported] = 1;
    (*bytes)[sr::kOperationsAllowed] = 1;
    putInt(bytes, sr::kDiskCount, 1);
    putInt(bytes, size_t(sr::diskAt(0) + sr::kPartitionCount), 2);
    putPartition(bytes, 0, 0, sr::ReadWrite, kRecordPartitionMB, kRecordFreeMB);
    const size_t recording = size_t(sr::partitionAt(0, 0));
    putDateTime(bytes, recording + sr::kRecordStart, 2026, 12, 1, 0, 0, 0);
    putDateTime(bytes, recording + sr::kRecordEnd, 2026, 12, 17, 23, 59, 59);
    putPartition(bytes, 0, 1, sr::Snapshot, kPicturePartitionMB, kPictureFreeMB);
}

struct Section
{
    int beginHour, beginMinute, endHour, endMinute, kinds;
};

// Working days and weekends differ; a day's last section ends at 24:00.
void putWeek(std::string *bytes, int schedule, int masks, const Section (&workday)[2], const Section (&weekend)[2])
{
    constexpr int kSectionBytes = 28;
    for (int day = 0; day < WEEK_DAYS; ++day) {
        const bool weekendDay = day == 0 || day == 6;
        const Section(&sections)[2] = weekendDay ? weekend : workday;
        for (int s = 0; s < 2; ++s) {
            const size_t at = size_t(schedule + day * WeekPlan::kDayBytes + s * kSectionBytes);
            putInt(bytes, at, 1);
            putInt(bytes, at + 4, sections[s].beginHour);
            putInt(bytes, at + 8, sections[s].beginMinute);
            putInt(bytes, at + 16, sections[s].endHour);
            putInt(bytes, at + 20, sections[s].endMinute);
            putInt(bytes, size_t(masks + day * WeekPlan::kDayMaskBytes + s * 4), sections[s].kinds);
        }
    }
}

void seedRecordPlan(std::string *bytes)
{
    namespace rp = RecordPlanRecord;
    (*bytes)[rp::kShowsAlarm] = 1;
    (*bytes)[rp::kShowsSd] = 1;
    (*bytes)[rp::kShowsUsb] = 0;
    putInt(bytes, rp::kPreRecord, 5);
    putInt(bytes, rp::kPacketLength, 60);
    putInt(bytes, rp::kMode, 2);
    (*bytes)[rp::kSd] = 1;
    putWeek(bytes, rp::kSchedule, rp::kMasks,
            {{8, 0, 18, 0, WeekPlan::General | WeekPlan::Detect}, {18, 0, 24, 0, WeekPlan::Detect}},
            {{0, 0, 24, 0, WeekPlan::General | WeekPlan::Alarm}, {0, 0, 0, 0, 0}});
}

void seedSnapPlan(std::string *bytes)
{
    namespace sp = SnapPlanRecord;
    putInt(bytes, sp::kPreSnap, 2);
    putInt(bytes, sp::kMode, 2);
    putWeek(bytes, sp::kSchedule, sp::kMasks,
            {{9, 30, 17, 30, WeekPlan::Detect | WeekPlan::Alarm}, {20, 0, 24, 0, WeekPlan::Alarm}},
            {{10, 0, 16, 0, WeekPlan::General}, {0, 0, 0, 0, 0}});
}

// Every channel snaps at three time points; e-mail and FTP intervals are set.
void seedSnapSchedule(std::string *bytes)
{
    struct Point
    {
        int hour, minute, second;
        bool ftp, email, storage;
    };
    const Point points[] = {{8, 0, 0, false, true, true}, {12, 30, 0, true, false, false}, {18, 45, 30, true, true, true}};
    for (int channel = 0; channel < ss::kChannels; ++channel) {
        const size_t block = size_t(ss::blockAt(channel));
        putInt(bytes, block + ss::kMode, ss::TimePoints);
        putInt(bytes, block + ss::kEmailInterval, 600);
        putInt(bytes, block + ss::kFtpInterval, 3600);
        putInt(bytes, block + ss::kPointCount, int(std::size(points)));
        for (size_t i = 0; i < std::size(points); ++i) {
            const size_t at = size_t(ss::pointAt(channel, int(i)));
            putInt(bytes, at + ss::kHour, points[i].hour);
            putInt(bytes, at + ss::kMinute, points[i].minute);
            putInt(bytes, at + ss::kSecond, points[i].second);
            (*bytes)[at + ss::kFtp] = points[i].ftp;
            (*bytes)[at + ss::kEmail] = points[i].email;
            (*bytes)[at + ss::kStorage] = points[i].storage;
        }
    }
    (*bytes)[ss::kBreviary] = 1;
}

} // namespace

void seed(CConfigStore::Route route, int number, std::string *bytes)
{
    if (route != CConfigStore::Record)
        return;
    switch (number) {
    case SW_STORAGEDEVICEINFO_CONFIG: seedDisks(bytes); break;
    case SW_RECORDSETTING_CONFIG: seedRecordPlan(bytes); break;
    case SW_SDK_SnapshotConfig: seedSnapPlan(bytes); break;
    case SW_SNAPSCHDULE_CONFIG: seedSnapSchedule(bytes); break;
    case SW_SDK_SystemFunction: (*bytes)[kBreviaryAbility] = 1; break;
    default: break;
    }
}

bool isDiskRecord(CConfigStore::Route route, const std::string &key)
{
    return route == CConfigStore::Record && std::atoi(key.c_str()) == SW_STORAGEDEVICEINFO_CONFIG;
}

void applyDiskControl(const std::string &written, std::string *stored)
{
    if (written.size() != size_t(sr::kSize) || stored->size() != size_t(sr::kSize))
        return;
    const auto control = [&](int field) { return getInt(written, size_t(sr::kControl + field)); };
    const int disk = control(sr::kDiskIndex);
    const int partition = control(sr::kPartitionIndex);
    if (disk < 0 || disk >= std::min(getInt(*stored, sr::kDiskCount), int32_t(sr::kMaxDisks)))
        return;
    const size_t count = size_t(sr::diskAt(disk) + sr::kPartitionCount);
    const bool partitionKnown = partition >= 0 && partition < std::min(getInt(*stored, count), int32_t(sr::kMaxPartitions));
    const size_t at = size_t(sr::partitionAt(disk, partition));
    switch (control(sr::kOperation)) {
    case sr::SetType:
        if (partitionKnown)
            putInt(stored, at + sr::kPartitionType, control(sr::kNewType));
        break;
    case sr::Recover:
        if (partitionKnown)
            putInt(stored, at + sr::kStatus, 0);
        break;
    case sr::Format:
        if (partitionKnown) {
            putInt(stored, at + sr::kFreeMB, getInt(*stored, at + sr::kTotalMB));
            std::fill_n(stored->begin() + long(at + sr::kRecordStart), 2 * sr::kDateTimeBytes, '\0');
        }
        break;
    case sr::Partition:
        putInt(stored, count, 2);
        putPartition(stored, disk, 0, sr::ReadWrite, control(sr::kRecordPartitionMB), control(sr::kRecordPartitionMB));
        putPartition(stored, disk, 1, sr::Snapshot, control(sr::kPicturePartitionMB), control(sr::kPicturePartitionMB));
        break;
    default:
        break;
    }
}

} // namespace devsim::StorageSeeds
