#pragma once

// Records of the alarm pages' tests: a background in which every byte is
// non-zero (so a byte written at the wrong place, or one a page should send
// back as read, shows), and the linkage area's fields set to values a page
// can show and send back.
#include "AlarmLinkageBlock.h"
#include "FixtureConfigTransport.h"
#include "SetwrightRecords.h"

#include <QList>
#include <cstring>

namespace AlarmTestRecords {

using Block = AlarmLinkageBlock;

inline RecordBuilder nonZero(int size)
{
    RecordBuilder record(size);
    for (int i = 0; i < size; ++i)
        record.byte(i, (i * 7 + 3) % 255 + 1);
    return record;
}

// A week in which every section is on from 1:10 to 2:20 (the check passes);
// the unshown fields keep their background.
inline void validSchedule(RecordBuilder &record, int area)
{
    for (int day = 0; day < WEEK_DAYS; ++day)
        for (int k = 0; k < WEEK_SECTIONS_PER_DAY; ++k) {
            const int at = area + Block::kSchedule + day * 168 + k * 28;
            record.int32(at, 1).int32(at + 4, 1).int32(at + 8, 10).int32(at + 16, 2).int32(at + 20, 20);
        }
}

// The linkage area at area with delays in range, a valid week, switches of
// each kind (off, on, a value the switch does not know) and PTZ entries.
inline void linkageArea(RecordBuilder &record, int area, int recordDelay = 200, int alarmOutDelay = 2000)
{
    record.int32(area + Block::kRecordDelay, recordDelay).int32(area + Block::kAlarmOutDelay, alarmOutDelay);
    validSchedule(record, area);
    record.byte(area + Block::kShowMessage, 0).byte(area + Block::kSendEmail, 1);
    record.byte(area + Block::kPhoneReport, 1).byte(area + Block::kBuzzer, 0);
    // FTP and write log keep background values above 1.
}

// Byte offsets where two records differ.
inline QList<int> differences(const QByteArray &a, const QByteArray &b)
{
    QList<int> at;
    for (int i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i])
            at << i;
    return at;
}

// What a save without edits sends for an area filled with `channels`
// channels and `outputs` alarm outputs: flag arrays as 0/1 within the lists
// and cleared beyond them, the on-bytes, the saved mark, the switches as
// 0/1. keepHiddenAlarmOut: the analysis form leaves a hidden alarm output alone.
inline QByteArray savedWithoutEdits(QByteArray record, int area, int channels, int outputs,
                                    bool keepHiddenAlarmOut = false)
{
    const auto flags = [&](int offset, int count, int onByte) {
        bool any = false;
        for (int i = 0; i < Block::kMaxChannels; ++i) {
            const bool set = i < count && record[area + offset + i] != 0;
            record[area + offset + i] = set ? 1 : 0;
            any = any || set;
        }
        record[area + onByte] = any ? 1 : 0;
    };
    if (outputs > 0 || !keepHiddenAlarmOut)
        flags(Block::kAlarmOutFlags, outputs, Block::kAlarmOutOn);
    flags(Block::kRecordFlags, channels, Block::kRecordOn);
    flags(Block::kSnapshotFlags, channels, Block::kSnapshotOn);
    flags(Block::kTourFlags, channels, Block::kTourOn);
    record[area + Block::kPtzOn] = 1;
    for (int offset : {Block::kShowMessage, Block::kSendEmail, Block::kPhoneReport, Block::kBuzzer, Block::kFtp,
                       Block::kWriteLog})
        record[area + offset] = record[area + offset] == 0 ? 0 : 1;
    return record;
}

} // namespace AlarmTestRecords
