#include "AnalyseSeeds.h"

#include "AnalyseRuleBlocks.h"
#include "LinkageSeed.h"
#include "SeedFields.h"
#include "SetwrightRecordIds.h"
#include "SetwrightRecords.h"

#include <algorithm>
#include <cstring>

namespace devsim::AnalyseSeeds {

namespace {

using namespace SeedFields;

namespace VR = VideoAnalyseRecord;

// Goods care at level 4 offers its third kind, illegal parking.
constexpr int GoodsLevel = 4;

void seedHead(std::string *bytes, const CConfigStore::Seed &seed)
{
    for (int flag : {VR::kPhoneReportSupported, VR::kSnapshotSupported, VR::kFtpSupported, VR::kPtzSupported,
                     VR::kWriteLogSupported})
        (*bytes)[size_t(flag)] = 1;
    const int digital = seed.digitalChannels;
    putInt(bytes, VR::kChannelsA, std::max(0, seed.channels - digital));
    putInt(bytes, VR::kChannelsB, digital);
    putInt(bytes, VR::kAlarmOutputs, std::clamp(seed.alarmOutputs, 0, 128));
    const int channels = std::clamp(seed.channels, 0, VR::kAbilityChannels);
    for (int ability : {VR::kPerimeterAbility, VR::kGoodsAbility, VR::kDiagnosisAbility})
        std::fill_n(bytes->begin() + ability, channels, char(1));
    putInt(bytes, VR::kGoodsAbility + VR::kAbilityLevel, GoodsLevel);
    LinkageSeed::putTimes(bytes, VR::kLinkage);
}

// A cordon across the picture's upper left, forbidden both ways.
void seedPerimeterRule(std::string *bytes)
{
    PerimeterRule rule{};
    std::memcpy(&rule, bytes->data() + VR::kPerimeterRule, sizeof rule);
    rule.cordonEnabled = 1;
    rule.cordon.bothWays = 1;
    rule.cordon.x0 = 2048;
    rule.cordon.y0 = 1024;
    rule.cordon.x1 = 6144;
    rule.cordon.y1 = 4096;
    std::memcpy(&(*bytes)[VR::kPerimeterRule], &rule, sizeof rule);
}

// Preset-point tracking of preset 3 at mid speed; cruise line 1 holds
// presets 1, 2 and 5.
void seedDomeRule(std::string *bytes)
{
    const int rule = VR::kDomeRule;
    putInts(bytes, rule + DomeRule::kEnable, {1, 0, 1, 1, 5, 3, 15});
    putInt(bytes, rule + DomeRule::kCruiseOverTime, 20);
    const char points[] = {1, 10, 2, 15, 5, 30};
    std::memcpy(&(*bytes)[size_t(rule + DomeRule::pointOffset(0, 0))], points, sizeof points);
}

// Each channel's preset shelters: on, one area over the picture's right half.
void seedShelters(std::string *bytes, int channels)
{
    for (int c = 0; c < std::min(channels, VR::kShelterChannels); ++c) {
        const int block = VR::shelterOffset(c);
        putInts(bytes, block + PresetShelter::kEnable, {PresetShelter::kOn, 1});
        putInts(bytes, block + PresetShelter::kAreas, {4096, 0, 2048, 8192});
    }
}

} // namespace

void seed(CConfigStore::Route route, int number, const CConfigStore::Seed &seed, std::string *bytes)
{
    if (route != CConfigStore::Record)
        return;
    if (number == SW_SDK_SystemFunction) {
        (*bytes)[size_t(VR::kDomeAbility)] = 1;
        return;
    }
    if (number != SW_VIDEO_ANALYSE_ALARM_CONFIG_INFO || bytes->size() != size_t(VR::kSize))
        return;
    seedHead(bytes, seed);
    (*bytes)[VR::kEnable] = 1;
    putInt(bytes, VR::kAlgorithm, 0);
    putInts(bytes, VR::kDiagnosisRule, {4});
    putInt(bytes, VR::kDiagnosisRule + DiagnosisRule::kSceneChange, 1);
    seedPerimeterRule(bytes);
    seedDomeRule(bytes);
    seedShelters(bytes, seed.channels);
}

} // namespace devsim::AnalyseSeeds
