#pragma once

// Records of the video-detection tests: the motion record in its modes over
// a background in which every byte is non-zero, the camera-masking record,
// and what a save without edits sends back for them.
#include "AlarmTestRecords.h"
#include "alarm/CVDBlindDetect.h"
#include "alarm/CVDMotionDetect.h"

namespace VideoDetectTestRecords {

using Motion = CVDMotionDetect;
constexpr int kChannel = 1;
constexpr int kChannels = 4;
constexpr int kOutputs = 2;
constexpr int kGridRows = 18;
constexpr int kGridColumns = 22;

inline int ruleAt(int channel = kChannel)
{
    return Motion::kRules + Motion::kRuleSize * channel;
}

inline int abilityAt(int channel = kChannel)
{
    return Motion::kAbilities + Motion::kAbilitySize * channel;
}

struct Sound
{
    int value;
    QByteArray name;
};

inline void soundList(RecordBuilder &record, const QList<Sound> &sounds, int selected)
{
    record.int32(Motion::kSoundCount, int(sounds.size()));
    for (int i = 0; i < sounds.size(); ++i) {
        const int entry = Motion::kSounds + i * Motion::kSoundEntrySize;
        record.int32(entry, sounds[i].value).text(entry + 4, Motion::kSoundTextWidth, sounds[i].name);
    }
    record.int32(Motion::kSoundPlayType, selected);
}

// Human detection: off (bytes 6-8 clear), the humanoid region (6 set) or
// the drawn rule (6 and 8 set).
enum class Mode { Region, HumanoidRegion, Rule };

// A motion record of channel kChannel that a save sends back unchanged but
// for the bytes the page always writes.
inline RecordBuilder motionRecord(Mode mode, int ruleKind = 1)
{
    RecordBuilder record = AlarmTestRecords::nonZero(Motion::kRecordSize);
    for (int flag : {0, 1, 2, 3, 4, 5, 9})
        record.byte(flag, 1);
    record.byte(6, mode == Mode::Region ? 0 : 1).byte(7, 0).byte(8, mode == Mode::Rule ? 1 : 0);
    record.int32(12, kChannels).int32(16, 0).int32(20, kOutputs);
    record.int32(Motion::kRows, kGridRows).int32(Motion::kColumns, kGridColumns);
    record.byte(Motion::kEnable, 1).int32(Motion::kSensitivity, 3).int32(812, 45);
    AlarmTestRecords::linkageArea(record, Motion::kAreaOffset);
    record.byte(Motion::kAlarmSound, 1).byte(Motion::kGridSizeFlag, 1);
    soundList(record, {{1, "Alarm"}, {2, "Siren"}, {550, "Custom voice"}}, 550);
    const int rule = ruleAt();
    record.byte(rule, mode == Mode::Region ? 0 : 1).int32(rule + 24, ruleKind);
    record.int32(rule + 28 + 8, 0);        // cordon direction
    record.int32(rule + 104, 8);           // area corners: all eight carried
    record.int32(rule + 104 + 36, 1);      // area direction
    return record;
}

// The masks a save sends without the grid opened: the rows the grid has as
// read, the others cleared (the dialog keeps only the grid's rows).
inline void masksAsSaved(QByteArray &record, int rows)
{
    for (int word = rows; word < 32; ++word)
        RecordField::setInt32At(record, Motion::kMasks + 4 * word, 0);
}

inline QByteArray motionSavedWithoutEdits(const QByteArray &read, bool human)
{
    QByteArray expected =
        AlarmTestRecords::savedWithoutEdits(read, Motion::kAreaOffset, kChannels, kOutputs, true);
    masksAsSaved(expected, kGridRows);
    expected[ruleAt()] = human ? 1 : 0;
    return expected;
}

inline RecordBuilder maskingRecord(int sensitivity = 3)
{
    RecordBuilder record = AlarmTestRecords::nonZero(CVDBlindDetect::kRecordSize);
    for (int flag : {0, 1, 2, 3, 4, 5})
        record.byte(flag, 1);
    record.int32(8, kChannels).int32(12, 0).int32(16, kOutputs).byte(20, 1);
    record.int32(CVDBlindDetect::kSensitivity, sensitivity);
    AlarmTestRecords::linkageArea(record, CVDBlindDetect::kAreaOffset);
    return record;
}

} // namespace VideoDetectTestRecords
