#include "VideoDetectSeeds.h"

#include "SetwrightRecordIds.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <iterator>

namespace devsim {

namespace {

// Motion record.
constexpr size_t MotionChannelsA = 12, MotionChannelsB = 16, MotionOutputs = 20, MotionRows = 24,
                 MotionColumns = 28, MotionEnable = 32, MotionSensitivity = 36, MotionLinkage = 168,
                 MotionAlarmSound = 2517, MotionSoundType = 2716, MotionGridFlag = 2724, MotionAbilities = 70312,
                 MotionSoundCount = 72616, MotionSounds = 72620;
constexpr int GridRows = 18, GridColumns = 22;
constexpr int AbilitySize = 36, SoundEntrySize = 156, SoundTextWidth = 152;
// Each channel's human-detection abilities: both check boxes, alert area
// and cordon, 3 to 8 sides, all three directions of each.
constexpr size_t RuleChannels = 64;
constexpr int AllSideCounts = 0xFC, AllDirections = 0x7;
struct Sound
{
    int value;
    const char *name;
};
constexpr Sound Sounds[] = {{1, "Alarm"}, {2, "Siren"}, {550, "Custom voice"}};
constexpr int CustomVoice = 550;
// Camera-masking record.
constexpr size_t MaskingChannelsA = 8, MaskingChannelsB = 12, MaskingOutputs = 16, MaskingSensitivity = 24,
                 MaskingLinkage = 28;
constexpr int MiddleSensitivity = 3;
// Linkage delays a page can send back unchanged.
constexpr size_t LinkageRecordDelay = 128, LinkageAlarmOutDelay = 648;
constexpr int SeededDelay = 30;
constexpr size_t AlarmSoundAbility = 186, AlarmLightsAbility = 187;

void put(std::string *bytes, size_t offset, int32_t value)
{
    if (offset + 4 <= bytes->size())
        std::memcpy(&(*bytes)[offset], &value, 4);
}

void flags(std::string *bytes, std::initializer_list<size_t> offsets)
{
    for (size_t offset : offsets)
        if (offset < bytes->size())
            (*bytes)[offset] = 1;
}

void head(std::string *bytes, const CConfigStore::Seed &seed, size_t channelsA, size_t channelsB, size_t outputs)
{
    flags(bytes, {0, 1, 2, 3, 4, 5});
    put(bytes, channelsA, std::max(0, seed.channels - seed.digitalChannels));
    put(bytes, channelsB, seed.digitalChannels);
    put(bytes, outputs, std::clamp(seed.alarmOutputs, 0, 128));
}

void linkageDelays(std::string *bytes, size_t linkage)
{
    put(bytes, linkage + LinkageRecordDelay, SeededDelay);
    put(bytes, linkage + LinkageAlarmOutDelay, SeededDelay);
}

void seedMotion(const CConfigStore::Seed &seed, std::string *bytes)
{
    head(bytes, seed, MotionChannelsA, MotionChannelsB, MotionOutputs);
    flags(bytes, {6, 7, 8, 9, MotionEnable, MotionAlarmSound, MotionGridFlag});
    put(bytes, MotionRows, GridRows);
    put(bytes, MotionColumns, GridColumns);
    put(bytes, MotionSensitivity, MiddleSensitivity);
    linkageDelays(bytes, MotionLinkage);
    for (size_t channel = 0; channel < RuleChannels; ++channel) {
        const size_t ability = MotionAbilities + channel * AbilitySize;
        flags(bytes, {ability, ability + 1, ability + 3, ability + 4});
        put(bytes, ability + 16, AllSideCounts);
        put(bytes, ability + 24, AllDirections);
        put(bytes, ability + 32, AllDirections);
    }
    put(bytes, MotionSoundCount, int32_t(std::size(Sounds)));
    for (size_t i = 0; i < std::size(Sounds); ++i) {
        const size_t entry = MotionSounds + i * SoundEntrySize;
        put(bytes, entry, Sounds[i].value);
        if (entry + 4 + SoundTextWidth <= bytes->size())
            bytes->replace(entry + 4, std::strlen(Sounds[i].name), Sounds[i].name);
    }
    put(bytes, MotionSoundType, CustomVoice);
}

void seedMasking(const CConfigStore::Seed &seed, std::string *bytes)
{
    head(bytes, seed, MaskingChannelsA, MaskingChannelsB, MaskingOutputs);
    put(bytes, MaskingSensitivity, MiddleSensitivity);
    linkageDelays(bytes, MaskingLinkage);
}

} // namespace

void seedVideoDetectRecord(const CConfigStore::Seed &seed, int recordId, std::string *bytes)
{
    if (recordId == SW_MOTION_ALARM_CONFIG_INFO)
        seedMotion(seed, bytes);
    else if (recordId == SW_SHELTER_ALARM_CONFIG_INFO)
        seedMasking(seed, bytes);
    else if (recordId == SW_SDK_SystemFunction)
        flags(bytes, {AlarmSoundAbility, AlarmLightsAbility});
}

} // namespace devsim
