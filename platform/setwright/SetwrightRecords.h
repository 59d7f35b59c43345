#pragma once

#include "SetwrightRecordIds.h"

#include <stddef.h>
#include <string.h>

// Configuration records of the maker's configuration module. Each is copied
// whole between a caller's buffer and the device; the bytes no caller reads are
// kept opaque here and the pages that read a field name it in their own code.

#ifdef __cplusplus
extern "C" {
#endif

// One stream's video format: the first 28 bytes of a stream format entry.
typedef struct SDK_VIDEO_FORMAT
{
    int compression;    // 0..8, 8 H.265
    int resolution;     // 0..31
    int bitRateControl; // 0 CBR, 1 VBR
    int quality;        // 1..6
    int frameRate;
    int bitRate;        // kbit/s
    int iFrameInterval;
} SDK_VIDEO_FORMAT;

// ability block
typedef struct SDK_SystemFunction { unsigned char bytes[208]; } SDK_SystemFunction;
// version texts
typedef struct SYSTEM_VIRSION_INFO { unsigned char bytes[1076]; } SYSTEM_VIRSION_INFO;
// network settings
typedef struct NET_CONFIG_INFO { unsigned char bytes[3024]; } NET_CONFIG_INFO;
// Wi-Fi search answer
typedef struct SDK_NetWifiDeviceAll { unsigned char bytes[4484]; } SDK_NetWifiDeviceAll;
// disks (read) and disk control (write)
typedef struct STORAGEDEVICEINFO_CONFIG { unsigned char bytes[5224]; } STORAGEDEVICEINFO_CONFIG;
// recording settings
typedef struct RECORDSETTING_CONFIG { unsigned char bytes[1372]; } RECORDSETTING_CONFIG;
// snapshot settings
typedef struct SDK_SnapshotConfig { unsigned char bytes[1356]; } SDK_SnapshotConfig;
// general settings
typedef struct GENERAL_CONFIG_INFO { unsigned char bytes[8812]; } GENERAL_CONFIG_INFO;
// default-set state (read), restore defaults (write)
typedef struct RESUME_DEFAULT_INFO { unsigned char bytes[14]; } RESUME_DEFAULT_INFO;
// encoding of every channel
typedef struct ENCODE_CONFIG_INFO { unsigned char bytes[3917152]; } ENCODE_CONFIG_INFO;
// output mode
typedef struct OUTPUT_MODE_CONFIG_INFO { unsigned char bytes[1376640]; } OUTPUT_MODE_CONFIG_INFO;
// PTZ settings
typedef struct PTZ_CONFIG_INFO { unsigned char bytes[17172]; } PTZ_CONFIG_INFO;
// camera parameters
typedef struct CAMERA_PARAM_INFO { unsigned char bytes[90872]; } CAMERA_PARAM_INFO;
// exception handling
typedef struct ABNORMAL_ALARM_CONFIG_INFO { unsigned char bytes[12848]; } ABNORMAL_ALARM_CONFIG_INFO;
// motion detection
typedef struct MOTION_ALARM_CONFIG_INFO { unsigned char bytes[88220]; } MOTION_ALARM_CONFIG_INFO;
// blind detection
typedef struct SHELTER_ALARM_CONFIG_INFO { unsigned char bytes[2584]; } SHELTER_ALARM_CONFIG_INFO;
// video loss
typedef struct VIDEO_LOSS_ALARM_CONFIG_INFO { unsigned char bytes[2580]; } VIDEO_LOSS_ALARM_CONFIG_INFO;
// alarm inputs
typedef struct ALARM_IN_CONFIG_INFO { unsigned char bytes[166692]; } ALARM_IN_CONFIG_INFO;
// alarm outputs
typedef struct ALARM_OUT_CONFIG_INFO { unsigned char bytes[528]; } ALARM_OUT_CONFIG_INFO;
// users and groups
typedef struct _USER_MANAGE_INFO { unsigned char bytes[721972]; } _USER_MANAGE_INFO;
// one user (also the delete-user name)
typedef struct _USER_INFO { unsigned char bytes[6536]; } _USER_INFO;
// one group (also the delete-group name)
typedef struct _USER_GROUP_INFO { unsigned char bytes[6468]; } _USER_GROUP_INFO;
// user change: the old name, then the whole _USER_INFO
typedef struct _CONF_MODIFYUSER { unsigned char bytes[6568]; } _CONF_MODIFYUSER;
// group change
typedef struct _CONF_MODIFYGROUP { unsigned char bytes[6500]; } _CONF_MODIFYGROUP;
// password change
typedef struct _CONF_MODIFY_PSW { unsigned char bytes[96]; } _CONF_MODIFY_PSW;
// digital channels
typedef struct DIGIT_CHANNEL_CONFIG_INFO { unsigned char bytes[1239336]; } DIGIT_CHANNEL_CONFIG_INFO;
// remote device of a digital channel
typedef struct DIGITAL_CHANNAEL_REMOTE_CHANNEL_INFO { unsigned char bytes[216]; } DIGITAL_CHANNAEL_REMOTE_CHANNEL_INFO;
// list of devices found by the device's local search
typedef struct SDK_CONFIG_NET_COMMON { unsigned char bytes[72000]; } SDK_CONFIG_NET_COMMON;
// devices found by a search protocol
typedef struct SDK_NetDevList { unsigned char bytes[143364]; } SDK_NetDevList;
// address change of a found device
typedef struct SDK_IPSetCfg { unsigned char bytes[220]; } SDK_IPSetCfg;
// serial ports
typedef struct UART_CONFIG_INFO { unsigned char bytes[3308]; } UART_CONFIG_INFO;
// automatic maintenance
typedef struct AUTOMAINTAIN_CONFIG { unsigned char bytes[96]; } AUTOMAINTAIN_CONFIG;
// upgrade settings
typedef struct UPGRADE_CONFIG { unsigned char bytes[2988]; } UPGRADE_CONFIG;
// configuration export and import
typedef struct DEVICEIMPORTANDEXPORT_CONFIG { unsigned char bytes[65604]; } DEVICEIMPORTANDEXPORT_CONFIG;
// digital channel status
typedef struct SDK_NetDecorderChnStatusAll { unsigned char bytes[13696]; } SDK_NetDecorderChnStatusAll;
// channel mode
typedef struct CHANNEL_MODE_CONFIG { unsigned char bytes[4696]; } CHANNEL_MODE_CONFIG;
// plate detection
typedef struct PLATE_CHECK_ALARM_CONFIG_INFO { unsigned char bytes[2736]; } PLATE_CHECK_ALARM_CONFIG_INFO;
// blur detection
typedef struct BLUR_CHECK_ALARM_CONFIG_INFO { unsigned char bytes[2588]; } BLUR_CHECK_ALARM_CONFIG_INFO;
// face detection
typedef struct FACE_CHECK_ALARM_CONFIG_INFO { unsigned char bytes[2596]; } FACE_CHECK_ALARM_CONFIG_INFO;
// safety questions
typedef struct SAFE_QUESTION_INFO { unsigned char bytes[4016]; } SAFE_QUESTION_INFO;
// video analysis
typedef struct VIDEO_ANALYSE_ALARM_CONFIG_INFO { unsigned char bytes[14176]; } VIDEO_ANALYSE_ALARM_CONFIG_INFO;
// snapshot schedule
typedef struct SNAPSCHDULE_CONFIG { unsigned char bytes[591112]; } SNAPSCHDULE_CONFIG;
// face motion detection
typedef struct FACEMOTION_CHECK_ALARM_CONFIG_INFO { unsigned char bytes[2596]; } FACEMOTION_CHECK_ALARM_CONFIG_INFO;

// One section of an alarm period: on or off, begin and end as hour and
// minute. The two fields the period dialog does not show travel unchanged.
typedef struct TimeSection
{
    int enable;      // 0 off, else on
    int beginHour;   // 0..24
    int beginMinute; // 0..59
    int reserved12;
    int endHour;     // 0..24
    int endMinute;   // 0..59
    int reserved24;
} TimeSection;

// The weekly alarm period every alarm record holds: six sections a day,
// day 0 Sunday; section k of day d at d * 168 + k * 28.
enum { WEEK_DAYS = 7, WEEK_SECTIONS_PER_DAY = 6 };
typedef struct WeekSchedule
{
    TimeSection sections[WEEK_DAYS][WEEK_SECTIONS_PER_DAY];
} WeekSchedule;

// The plate area block of PLATE_CHECK_ALARM_CONFIG_INFO, at byte 24: the
// default plate prefix as two indices into the province table, what a plate
// camera reports (plate types, vehicle colours, sizes and brands), the plate
// line, the area in which the device looks for plates and the plate widths.
// Area and line values are in 1/8192 of the picture's width (x, width) or
// height (y, height); a rectangle dragged towards the upper left has
// negative extents. The bytes no page reads travel unchanged.
enum { PLATE_AREA_CONFIG_OFFSET = 24 };
typedef struct PlateAreaConfig
{
    int city;     // letter index 0..23 into "ABCDEFGHJKLMNPQRSTUVWXYZ"
    int province; // 0..30
    // Masks, bit n = entry n of the list: a byte holds plate types 0..7 only.
    unsigned char plateTypes;
    unsigned char vehicleColors;
    unsigned char vehicleSizes;
    unsigned char reserved11;
    int vehicleBrands;
    // The plate line's two ends.
    int lineX1;
    int lineY1;
    int lineX2;
    int lineY2;
    int areaLeft;
    int areaTop;
    int areaWidth;
    int areaHeight;
    unsigned char reserved48[96];
    int maxPlateWidth; // 50..250
    int minPlateWidth; // 50..250, not above the maximum
    unsigned char reserved152[4];
} PlateAreaConfig;

// Records of the plate camera's live panel and LED show editor (LprFunction
// in gui/plate), exchanged whole; bytes marked reserved travel as read.
struct LPRLightControl // function 0
{
    unsigned char lightMode;  // 0 Close, 1 Open, 2 Auto Adjust
    unsigned char lightLevel; // 1..10
    unsigned char reserved2[2];
};
struct LPRRecognizeTrigger // function 1
{
    unsigned char trigger; // 1 recognise now
};
struct LPRRecognizeMode // function 4
{
    unsigned char mode; // 0 Video, 1 Group Coil, 2 Auto
    unsigned char reserved1[3];
};
struct LPRLedShowConfig // function 8: one value on the LED screen
{
    signed char showType;   // 0 free parking spaces, 1 amount
    signed char line;       // 1 first, 2 second
    unsigned char interval; // seconds
    unsigned char reserved3;
    int data; // the free spaces or the amount
};
struct LPROpenGateConfig // function 11
{
    unsigned char open; // 1 open
    unsigned char reserved1[3];
    int value;
};

// One rectangle in 1/8192 of the picture's width (x, width) or height (y,
// height), relative to its top-left corner.
typedef struct AreaRect8192
{
    int x;
    int y;
    int width;
    int height;
} AreaRect8192;

// The face-detection area of FACE_CHECK_ALARM_CONFIG_INFO, at byte 24; not
// normalised, so a rectangle dragged towards the upper left has negative
// extents and one dragged past the picture reaches beyond 0..8192.
enum { FACE_DETECT_AREA_OFFSET = 24 };
typedef AreaRect8192 FaceDetectArea;

// The parking-lot detection parameters of one channel: the plate prefix as
// province and city indices, up to seven parking spaces and the plate limits.
enum { PARKING_SPACES = 7 };
typedef struct Tavrin_PgsDetectParam
{
    int city;     // 0..25 for "A".."Z"
    int province; // 0 nationwide, 1..35 the plate prefixes
    int reserved8;
    AreaRect8192 spaces[PARKING_SPACES];
    int maxPlate;
    int minPlate;
    int spaceCount; // spaces in use
} Tavrin_PgsDetectParam;

// The parking-lot record of configuration command 345 (the device's direct
// command 328): one entry per channel, 64 channels.
enum { PARKING_LOT_CHANNELS = 64 };
typedef struct ParkingLotChannelEntry
{
    unsigned char enabled; // 0/1
    unsigned char saveLog; // 0/1
    unsigned char reserved2[2];
    Tavrin_PgsDetectParam params;
    unsigned char reserved140[4];
} ParkingLotChannelEntry;
typedef struct ParkingLotDetectRecord
{
    ParkingLotChannelEntry channels[PARKING_LOT_CHANNELS];
} ParkingLotDetectRecord;
// A daylight-saving begin or end of the general settings (at 8764 and 8788):
// by week (weekOfMonth 1..5, 5 the last; day the weekday, 0 Sunday) or, with
// weekOfMonth 0, by date (day of the month).
typedef struct DSTPoint
{
    int year;
    int month;       // 1..12
    int weekOfMonth; // 0 by date
    int day;
    int hour;
    int minute;
} DSTPoint;

#ifdef __cplusplus
}

// The device's accounts: _USER_MANAGE_INFO (commands 54 and 62) and the
// records of the commands that change it. Texts are 32-byte fields holding
// at most 31 bytes and a NUL; a count read from a device is used only up to
// its capacity.
namespace AccountRecord {

constexpr int kTextSize = 32;
constexpr int kMaxAuthorities = 200;
constexpr int kMaxGroups = 50;
constexpr int kMaxUsers = 60;

// _USER_MANAGE_INFO
constexpr int kManageSize = 721972;
constexpr int kAuthorityCount = 0;
constexpr int kAuthorityList = 4;
constexpr int kGroupCount = 6404;
constexpr int kGroups = 6408;
constexpr int kUserCount = 329808;
constexpr int kUsers = 329812;

// _USER_GROUP_INFO (commands 56 and 61): memo before name, authorities last.
constexpr int kGroupSize = 6468;
constexpr int kGroupAuthorityCount = 0;
constexpr int kGroupMemo = 4;
constexpr int kGroupName = 36;
constexpr int kGroupAuthorities = 68;

// _USER_INFO (commands 55 and 60): authorities first.
constexpr int kUserSize = 6536;
constexpr int kUserAuthorityCount = 0;
constexpr int kUserAuthorities = 4;
constexpr int kUserGroupName = 6404;
constexpr int kUserMemo = 6436;
constexpr int kUserName = 6468;
constexpr int kUserPassword = 6500;
constexpr int kUserReserved = 6532; // set by the device for its own accounts
constexpr int kUserSharable = 6533;

// _CONF_MODIFYUSER (57) and _CONF_MODIFYGROUP (58): the old name, then the record.
constexpr int kOldName = 0;
constexpr int kChangedRecord = 32;
constexpr int kModifyUserSize = 6568;
constexpr int kModifyGroupSize = 6500;

// _CONF_MODIFY_PSW (59)
constexpr int kPasswordChangeSize = 96;
constexpr int kChangeUserName = 0;
constexpr int kChangeOldPassword = 32;
constexpr int kChangeNewPassword = 64;

constexpr int groupAt(int index) { return kGroups + index * kGroupSize; }
constexpr int userAt(int index) { return kUsers + index * kUserSize; }

static_assert(groupAt(kMaxGroups) == kUserCount);
static_assert(userAt(kMaxUsers) == kManageSize);
static_assert(kAuthorityList + kMaxAuthorities * kTextSize == kGroupCount);
static_assert(kGroupAuthorities + kMaxAuthorities * kTextSize == kGroupSize);
static_assert(kUserAuthorities + kMaxAuthorities * kTextSize == kUserGroupName);
static_assert(kChangedRecord + kUserSize == kModifyUserSize);
static_assert(kChangedRecord + kUserReserved == 6564);
static_assert(kChangedRecord + kGroupSize == kModifyGroupSize);

} // namespace AccountRecord

// VIDEO_ANALYSE_ALARM_CONFIG_INFO (command 76): one channel's rule-based
// video analysis. Three ability blocks say which channels offer the
// perimeter, goods-care and diagnosis algorithms; the dome algorithm is an
// ability byte of the device. The linkage area is the analysis form of the
// alarm linkage; each algorithm has its rule block, and the dome rule's
// shelter areas are kept per channel.
namespace VideoAnalyseRecord {
constexpr int kSize = 14176;
constexpr int kPhoneReportSupported = 0; // bytes
constexpr int kSnapshotSupported = 1;
constexpr int kFtpSupported = 2;
constexpr int kPtzSupported = 3;
constexpr int kWriteLogSupported = 4;
constexpr int kChannelsA = 8;
constexpr int kChannelsB = 12;
constexpr int kAlarmOutputs = 16;
// AnalyseAbility: one byte per channel, then the ability level.
constexpr int kPerimeterAbility = 20;
constexpr int kGoodsAbility = 152;
constexpr int kDiagnosisAbility = 284;
constexpr int kAbilityChannels = 128;
constexpr int kAbilityLevel = 128;       // in an ability block
constexpr int kAbilityBytes = 132;
constexpr int kEnable = 696;             // byte
constexpr int kAlgorithm = 700;          // 0 perimeter, 1 goods care, 2 diagnosis, 4 dome (3 read as 4)
constexpr int kLinkage = 704;
constexpr int kPerimeterRule = 3260;
constexpr int kPerimeterRuleBytes = 268;
constexpr int kGoodsRule = 3528;
constexpr int kGoodsRuleBytes = 2244;
constexpr int kShowTraces = 0;           // in the perimeter, goods-care and dome rules
constexpr int kDisplayRule = 4;          // in the perimeter and goods-care rules
constexpr int kDiagnosisRule = 5772;
constexpr int kDiagnosisRuleBytes = 40;
constexpr int kDomeRule = 5852;
constexpr int kDomeRuleBytes = 388;
constexpr int kPresetShelters = 6240;
constexpr int kShelterBlockBytes = 124;
constexpr int kShelterChannels = 64;
// The device's ability byte that offers the dome algorithm.
constexpr int kDomeAbility = 181;
constexpr int shelterOffset(int channel) { return kPresetShelters + channel * kShelterBlockBytes; }
static_assert(kGoodsAbility + kAbilityBytes == kDiagnosisAbility);
static_assert(kLinkage + 2556 == kPerimeterRule);
static_assert(kPerimeterRule + kPerimeterRuleBytes == kGoodsRule);
static_assert(kGoodsRule + kGoodsRuleBytes == kDiagnosisRule);
static_assert(kDomeRule + kDomeRuleBytes == kPresetShelters);
static_assert(shelterOffset(kShelterChannels) <= kSize);
} // namespace VideoAnalyseRecord

// AvdRule: the diagnosis rule, ten int32 flags and the sensitivity.
namespace DiagnosisRule {
constexpr int kSize = 40;
constexpr int kLevel = 0;                // 5 high, 4 middle, 3 low
constexpr int kIntensity = 4;
constexpr int kSharpness = 8;
constexpr int kNoise = 12;
constexpr int kScreenFreeze = 20;
constexpr int kSignalLack = 24;
constexpr int kSceneChange = 28;
constexpr int kHumanDisturbance = 32;
constexpr int kPtzTest = 36;
} // namespace DiagnosisRule

// RuleBCT: the dome tracking rule. Six cruise lines of 20 points, each
// point a preset number (0: empty) and a dwell time in minutes, one byte each.
namespace DomeRule {
constexpr int kSize = 388;
constexpr int kEnable = 4;
constexpr int kType = 8;                 // 0 preset-point tracking, 1 cruise tracking
constexpr int kTrackSpeed = 12;
constexpr int kTargetSize = 16;
constexpr int kChangedLimit = 20;        // 1..18
constexpr int kKeepWatchPreset = 24;     // 1..32
constexpr int kPresetOverTime = 28;      // 10..29
constexpr int kCruiseOverTime = 56;      // 10..29
constexpr int kCruiseLine = 64;          // 0..5
constexpr int kCruiseLines = 68;
constexpr int kLineCount = 6;
constexpr int kLineBytes = 40;
constexpr int kPointsPerLine = 20;
constexpr int kPointBytes = 2;
// What the page copies back: enable to the cruise points.
constexpr int kEditedFirst = 4;
constexpr int kEditedEnd = 324;
constexpr int pointOffset(int line, int point) { return kCruiseLines + line * kLineBytes + point * kPointBytes; }
static_assert(pointOffset(kLineCount, 0) == 308);
} // namespace DomeRule

// PresetShelterBlock: up to six shelter rectangles of a dome preset, in
// 1/8192 of the picture.
namespace PresetShelter {
constexpr int kSize = 124;
constexpr int kEnable = 0;               // 1 on, 2 (or 0) off
constexpr int kAreaStates = 4;           // 6 int32: 1 set, 2 (or 0) not set
constexpr int kAreas = 28;               // 6 x (x, y, width, height)
constexpr int kAreaCount = 6;
constexpr int kAreaBytes = 16;
constexpr int kOn = 1, kOff = 2;
static_assert(kAreas + kAreaCount * kAreaBytes == kSize);
} // namespace PresetShelter

// SAFE_QUESTION_INFO (command 75): the device's questions and the two chosen
// with their answers, the way a reset code is delivered and the contact.
namespace SafeQuestionRecord {

constexpr int kSize = 4016;
constexpr int kQuestionCount = 0;
constexpr int kQuestions = 4;
constexpr int kMaxQuestions = 7;
constexpr int kTextSize = 256;
constexpr int kVerifyMode = 1800;
constexpr int kQuestion1 = 1804;
constexpr int kAnswer1 = 1808;
constexpr int kQuestion2 = 2320;
constexpr int kAnswer2 = 2324;
constexpr int kEmail = 3868;
constexpr int kPhone = 3932;
constexpr int kContactSize = 64;

static_assert(kQuestions + kMaxQuestions * kTextSize == 1796);
static_assert(kPhone + kContactSize + 20 == kSize);

} // namespace SafeQuestionRecord

// ENCODE_CONFIG_INFO, field by field: byte offsets of what the client reads
// or writes; every other byte travels unchanged. Integers are 32-bit
// little-endian, flags single bytes. One channel's formats (396 bytes) hold
// three 44-byte stream formats per kind: main, extra, snapshot; only the
// first of each kind is used.
namespace EncodeRecord {

constexpr int kSize = 3917152;
constexpr int kMaxChannels = 64;
constexpr int kResolutionCodes = 32;
constexpr int kCompressionCodes = 9;

constexpr int kProfileListSupported = 6;
constexpr int kShareCountsExtraStreams = 7;
constexpr int kAltBitRateTable1 = 8;
constexpr int kAltBitRateTable2 = 9;
constexpr int kMainIsH265 = 10;
constexpr int kExtraIsH265 = 11;
constexpr int kSingleSmartEncode = 13;
constexpr int kPerStreamSmartEncode = 14;
constexpr int kRemotePreviewSupported = 15;
constexpr int kLocalChannelCount = 16;
constexpr int kHasDigitalChannels = 20;
constexpr int kMainMaxFrameRate = 28;
constexpr int kExtraMaxFrameRate = 32;
constexpr int kMaxEncodePower = 1252644;             // uint
constexpr int kSharePowerPerChannel = 1252648;
constexpr int kChannelPowerLimit = 1252652;          // 64 uint
constexpr int kSnapshotResolutionMask = 1252908;     // 64 int
constexpr int kDefaultSnapshotResolutionMask = 1254200;
constexpr int kExtraResolutionMask = 1254352;        // 64 rows of 32 int
constexpr int kExtraResolutionMaskRow = kResolutionCodes * 4;
constexpr int kChannelStandardBlocks = 1262544;      // 64 blocks
constexpr int kChannelStandardBlockBytes = 9932;
constexpr int kChannelStandard = 12;                 // in its block
constexpr int kDigitalFormats = 2258640;             // 64 blocks of 64 channel formats
constexpr int kLocalFormats = 3880656;               // 64 channel formats
constexpr int kChannelFormatsBytes = 396;
constexpr int kDigitalBlockBytes = kMaxChannels * kChannelFormatsBytes;
constexpr int kVideoStandard = 3906116;              // 0 PAL, else NTSC
constexpr int kChannelProfiles = 3914352;            // 64 entries
constexpr int kChannelProfileBytes = 24;
constexpr int kProfileIndex = 0;                     // in its entry, 1-based
constexpr int kProfileCode = 4;
constexpr int kProfileMask = 3915888;
constexpr int kProfile = 3915892;
constexpr int kSmartEncodeOn = 3915912;              // 64 bytes
constexpr int kSmartEncode = 3915976;                // 64 entries
constexpr int kSmartEncodeBytes = 12;
constexpr int kMainSmart = 0, kExtraSmart = 1, kMainSmartPlus = 4, kExtraSmartPlus = 8; // in its entry
constexpr int kRemotePreviewConfig = 3916760;
constexpr int kRemotePreviewAbility = 3916792;
constexpr int kPreviewBlockBytes = 32;
constexpr int kMainResolutionSupported = 3916824;    // 32 int
constexpr int kExtraResolutionSupported = 3916952;   // 32 int
constexpr int kMainCompressionSupported = 3917080;   // 9 int
constexpr int kExtraCompressionSupported = 3917116;  // 9 int

// In one channel's formats.
constexpr int kMainFormat = 0;
constexpr int kExtraFormat = 132;
constexpr int kSnapshotFormat = 264;
constexpr int kStreamFormatBytes = 44;
// In one stream format; the first 28 bytes are an SDK_VIDEO_FORMAT.
constexpr int kCompression = 0;
constexpr int kResolution = 4;
constexpr int kBitRateControl = 8;
constexpr int kQuality = 12;
constexpr int kFrameRate = 16;
constexpr int kBitRate = 20;
constexpr int kIFrameInterval = 24;
constexpr int kVideoEnable = 40;
constexpr int kAudioEnable = 41;
// In the remote preview blocks.
constexpr int kPreviewCompression = 0;
constexpr int kPreviewResolution = 4;
constexpr int kPreviewQuality = 12;
constexpr int kPreviewFrameRate = 16;
constexpr int kPreviewBitRate = 20;
constexpr int kPreviewIFrameInterval = 24;
constexpr int kPreviewEnable = 28;
constexpr int kPreviewCompressionMask = 0;
constexpr int kPreviewEncodePower = 8;
constexpr int kPreviewResolutionMask = 16;

inline int readInt(const char *record, int offset)
{
    int value;
    memcpy(&value, record + offset, 4);
    return value;
}

// Channels are local first, then digital: channel c is digital when
// c + 1 - L > 0 (L local channels) and the record says it has digital ones.
inline bool isDigitalChannel(const char *record, int channel)
{
    return channel + 1LL - readInt(record, kLocalChannelCount) > 0 && readInt(record, kHasDigitalChannels) != 0;
}

// The formats entry of a digital channel c for its own index c.
inline int ownDigitalFormatsOffset(int channel)
{
    return kDigitalFormats + channel * kDigitalBlockBytes + channel * kChannelFormatsBytes;
}

// The one rule that finds a channel's formats, used by the encode page and
// by the core's bit-rate queries, so that both work on the same entry: a
// local channel c has local entry c; a digital channel block c - L, and in
// it entry c when the main stream of its own entry is enabled with exactly
// 1, else entry 0. -1 for a channel outside the record.
inline int channelFormatsOffset(const char *record, int channel)
{
    if (!record || channel < 0 || channel >= kMaxChannels)
        return -1;
    if (!isDigitalChannel(record, channel))
        return kLocalFormats + channel * kChannelFormatsBytes;
    const long long block = channel - (long long)readInt(record, kLocalChannelCount);
    if (block < 0 || block >= kMaxChannels)
        return -1;
    const int entry = record[ownDigitalFormatsOffset(channel) + kMainFormat + kVideoEnable] == 1 ? channel : 0;
    return kDigitalFormats + int(block) * kDigitalBlockBytes + entry * kChannelFormatsBytes;
}

static_assert(kDigitalFormats + kMaxChannels * kDigitalBlockBytes == kLocalFormats);
static_assert(kLocalFormats + kMaxChannels * kChannelFormatsBytes <= kVideoStandard);
static_assert(kExtraResolutionMask + kMaxChannels * kExtraResolutionMaskRow == kChannelStandardBlocks);
static_assert(kChannelStandardBlocks + kMaxChannels * kChannelStandardBlockBytes <= kDigitalFormats);
static_assert(kChannelPowerLimit + kMaxChannels * 4 == kSnapshotResolutionMask);
static_assert(kChannelProfiles + kMaxChannels * kChannelProfileBytes == kProfileMask);
static_assert(kSmartEncodeOn + kMaxChannels == kSmartEncode);
static_assert(kSmartEncode + kMaxChannels * kSmartEncodeBytes <= kRemotePreviewConfig);
static_assert(kRemotePreviewConfig + kPreviewBlockBytes == kRemotePreviewAbility);
static_assert(kRemotePreviewAbility + kPreviewBlockBytes == kMainResolutionSupported);
static_assert(kMainResolutionSupported + kResolutionCodes * 4 == kExtraResolutionSupported);
static_assert(kExtraResolutionSupported + kResolutionCodes * 4 == kMainCompressionSupported);
static_assert(kMainCompressionSupported + kCompressionCodes * 4 == kExtraCompressionSupported);
static_assert(kExtraCompressionSupported + kCompressionCodes * 4 == kSize);
static_assert(kSnapshotFormat + 3 * kStreamFormatBytes == kChannelFormatsBytes);
static_assert(kIFrameInterval + 4 == int(sizeof(SDK_VIDEO_FORMAT)));

} // namespace EncodeRecord

static_assert(sizeof(SDK_VIDEO_FORMAT) == 28);
static_assert(sizeof(TimeSection) == 28);
static_assert(offsetof(TimeSection, beginHour) == 4);
static_assert(offsetof(TimeSection, beginMinute) == 8);
static_assert(offsetof(TimeSection, endHour) == 16);
static_assert(offsetof(TimeSection, endMinute) == 20);
static_assert(sizeof(WeekSchedule) == 1176);
static_assert(sizeof(DSTPoint) == 24);
static_assert(offsetof(DSTPoint, hour) == 16);
static_assert(offsetof(WeekSchedule, sections[1][0]) == 168);
static_assert(offsetof(WeekSchedule, sections[0][1]) == 28);
static_assert(sizeof(SDK_SystemFunction) == 208);
static_assert(sizeof(SYSTEM_VIRSION_INFO) == 1076);
static_assert(sizeof(NET_CONFIG_INFO) == 3024);
static_assert(sizeof(SDK_NetWifiDeviceAll) == 4484);
static_assert(sizeof(STORAGEDEVICEINFO_CONFIG) == 5224);
static_assert(sizeof(RECORDSETTING_CONFIG) == 1372);
static_assert(sizeof(SDK_SnapshotConfig) == 1356);
static_assert(sizeof(GENERAL_CONFIG_INFO) == 8812);
static_assert(sizeof(RESUME_DEFAULT_INFO) == 14);
static_assert(sizeof(ENCODE_CONFIG_INFO) == 3917152);
static_assert(sizeof(OUTPUT_MODE_CONFIG_INFO) == 1376640);
static_assert(sizeof(PTZ_CONFIG_INFO) == 17172);
static_assert(sizeof(CAMERA_PARAM_INFO) == 90872);
static_assert(sizeof(ABNORMAL_ALARM_CONFIG_INFO) == 12848);
static_assert(sizeof(MOTION_ALARM_CONFIG_INFO) == 88220);
static_assert(sizeof(SHELTER_ALARM_CONFIG_INFO) == 2584);
static_assert(sizeof(VIDEO_LOSS_ALARM_CONFIG_INFO) == 2580);
static_assert(sizeof(ALARM_IN_CONFIG_INFO) == 166692);
static_assert(sizeof(ALARM_OUT_CONFIG_INFO) == 528);
static_assert(sizeof(_USER_MANAGE_INFO) == 721972);
static_assert(sizeof(_USER_INFO) == 6536);
static_assert(sizeof(_USER_GROUP_INFO) == 6468);
static_assert(sizeof(_CONF_MODIFYUSER) == 6568);
static_assert(sizeof(_CONF_MODIFYGROUP) == 6500);
static_assert(sizeof(_CONF_MODIFY_PSW) == 96);
static_assert(sizeof(DIGIT_CHANNEL_CONFIG_INFO) == 1239336);
static_assert(sizeof(DIGITAL_CHANNAEL_REMOTE_CHANNEL_INFO) == 216);
static_assert(sizeof(SDK_CONFIG_NET_COMMON) == 72000);
static_assert(sizeof(SDK_NetDevList) == 143364);
static_assert(sizeof(SDK_IPSetCfg) == 220);
static_assert(sizeof(UART_CONFIG_INFO) == 3308);
static_assert(sizeof(AUTOMAINTAIN_CONFIG) == 96);
static_assert(sizeof(UPGRADE_CONFIG) == 2988);
static_assert(sizeof(DEVICEIMPORTANDEXPORT_CONFIG) == 65604);
static_assert(sizeof(SDK_NetDecorderChnStatusAll) == 13696);
static_assert(sizeof(CHANNEL_MODE_CONFIG) == 4696);
static_assert(sizeof(PLATE_CHECK_ALARM_CONFIG_INFO) == 2736);
static_assert(sizeof(BLUR_CHECK_ALARM_CONFIG_INFO) == 2588);
static_assert(sizeof(FACE_CHECK_ALARM_CONFIG_INFO) == 2596);
static_assert(sizeof(SAFE_QUESTION_INFO) == 4016);
static_assert(sizeof(VIDEO_ANALYSE_ALARM_CONFIG_INFO) == 14176);
static_assert(sizeof(SNAPSCHDULE_CONFIG) == 591112);
static_assert(sizeof(FACEMOTION_CHECK_ALARM_CONFIG_INFO) == 2596);
static_assert(sizeof(PlateAreaConfig) == 156);
static_assert(offsetof(PlateAreaConfig, province) == 4);
static_assert(offsetof(PlateAreaConfig, plateTypes) == 8);
static_assert(offsetof(PlateAreaConfig, vehicleColors) == 9);
static_assert(offsetof(PlateAreaConfig, vehicleSizes) == 10);
static_assert(offsetof(PlateAreaConfig, vehicleBrands) == 12);
static_assert(offsetof(PlateAreaConfig, lineX1) == 16);
static_assert(offsetof(PlateAreaConfig, lineY2) == 28);
static_assert(offsetof(PlateAreaConfig, areaLeft) == 32);
static_assert(offsetof(PlateAreaConfig, areaHeight) == 44);
static_assert(offsetof(PlateAreaConfig, maxPlateWidth) == 144);
static_assert(offsetof(PlateAreaConfig, minPlateWidth) == 148);
static_assert(PLATE_AREA_CONFIG_OFFSET + sizeof(PlateAreaConfig) == 180);
static_assert(sizeof(LPRLightControl) == 4);
static_assert(sizeof(LPRRecognizeTrigger) == 1);
static_assert(sizeof(LPRRecognizeMode) == 4);
static_assert(sizeof(LPRLedShowConfig) == 8);
static_assert(offsetof(LPRLedShowConfig, interval) == 2);
static_assert(offsetof(LPRLedShowConfig, data) == 4);
static_assert(sizeof(LPROpenGateConfig) == 8);
static_assert(offsetof(LPROpenGateConfig, value) == 4);
static_assert(sizeof(AreaRect8192) == 16);
static_assert(sizeof(Tavrin_PgsDetectParam) == 136);
static_assert(offsetof(Tavrin_PgsDetectParam, spaces) == 12);
static_assert(offsetof(Tavrin_PgsDetectParam, maxPlate) == 124);
static_assert(offsetof(Tavrin_PgsDetectParam, minPlate) == 128);
static_assert(offsetof(Tavrin_PgsDetectParam, spaceCount) == 132);
static_assert(sizeof(ParkingLotChannelEntry) == 144);
static_assert(offsetof(ParkingLotChannelEntry, params) == 4);
static_assert(sizeof(ParkingLotDetectRecord) == 9216);
static_assert(sizeof(ENCODE_CONFIG_INFO) == EncodeRecord::kSize);

// OUTPUT_MODE_CONFIG_INFO (command 42): what the device lays over its video.
// Positions are on a 0-8192 scale of the picture; the page changes only the
// fields named here and sends every other byte back as it came.
namespace OverlayRecord {

constexpr int kSize = 1376640;
constexpr int kMaxChannels = 64;
constexpr int kAllControls = 6;                 // u8
constexpr int kAnalogChannels = 8;
constexpr int kDigitalChannels = 12;
constexpr int kChannelBlocks = 16;              // 64 blocks
constexpr int kChannelBlockBytes = 360;
constexpr int kChannelNames = 23056;            // 64 texts
constexpr int kNameBytes = 64;
constexpr int kTransparency = 27152;
constexpr int kAlarmStatus = 27158;             // u8
constexpr int kRecordStatus = 27159;            // u8
constexpr int kAntiShake = 27166;               // u8
constexpr int kResolutionCount = 27168;
constexpr int kResolutions = 27172;             // 32 texts
constexpr int kResolutionBytes = 10;
constexpr int kMaxResolutions = 32;
constexpr int kOutputHeight = 27492;
constexpr int kOutputWidth = 27496;
constexpr int kTitleBitmapWidth = 78472;
constexpr int kTitleBitmapHeight = 78476;
constexpr int kTitleBitmap = 78480;
constexpr int kTitleBitmapBytes = 36864;
constexpr int kGeneral = 1367824;               // an embedded GENERAL_CONFIG_INFO
constexpr int kGeneralBytes = 8812;
// In a channel's block: covers 0-7, then the title and time areas.
constexpr int kCovers = 0;
constexpr int kAreaBytes = 28;
constexpr int kShownCovers = 4;                 // the page edits covers 0-3
constexpr int kTitleArea = 224;
constexpr int kTimeArea = 252;
constexpr int kTitleText = 280;
constexpr int kTitleTextBytes = 64;
// In an area.
constexpr int kLeft = 8, kTop = 12, kRight = 16, kBottom = 20;
constexpr int kEnabled = 25;                    // u8
constexpr int kScale = 8192;
// In the embedded general record.
constexpr int kYear = 8620, kMonth = 8624, kDay = 8628, kHour = 8636, kMinute = 8640, kSecond = 8644;
constexpr int kDateFormat = 8744;               // 0 y-m-d, 1 m-d-y, 2 d-m-y
constexpr int kDateSeparator = 8748;            // 0 ".", 1 "-", 2 "/"
constexpr int kTimeFormat = 8752;               // 0 24-hour, 1 12-hour

constexpr int channelBlock(int channel) { return kChannelBlocks + channel * kChannelBlockBytes; }
constexpr int channelName(int channel) { return kChannelNames + channel * kNameBytes; }

static_assert(kChannelBlocks + kMaxChannels * kChannelBlockBytes == kChannelNames);
static_assert(kChannelNames + kMaxChannels * kNameBytes == kTransparency);
static_assert(kResolutions + kMaxResolutions * kResolutionBytes == kOutputHeight);
static_assert(kTitleBitmap + kTitleBitmapBytes + 1238784 + 13696 == kGeneral);
static_assert(kGeneral + kGeneralBytes + 4 == kSize);

} // namespace OverlayRecord
// STORAGEDEVICEINFO_CONFIG: the disks as read, and the one disk operation a
// write carries in the control block at its end (every field an operation
// does not name is 0).
namespace StorageRecord {
constexpr int kSize = 5224;
constexpr int kSnapshotSupported = 0; // byte
constexpr int kOperationsAllowed = 1; // byte
constexpr int kDiskCount = 4;
constexpr int kDisks = 8;
constexpr int kMaxDisks = 8;
constexpr int kDiskBytes = 648;
constexpr int kDiskNumber = 0; // in a disk entry
constexpr int kPartitionCount = 4;
constexpr int kPartitions = 8;
constexpr int kMaxPartitions = 4;
constexpr int kPartitionBytes = 160;
constexpr int kPartitionType = 0; // in a partition entry
constexpr int kTotalMB = 8;
constexpr int kFreeMB = 12;
constexpr int kStatus = 16;
constexpr int kRecordStart = 24; // DeviceDateTime
constexpr int kRecordEnd = 56;
// DeviceDateTime: eight ints, year, month, day, -, hour, minute, second, -.
constexpr int kDateTimeBytes = 32;
constexpr int kYear = 0, kMonth = 4, kDay = 8, kHour = 16, kMinute = 20, kSecond = 24;
constexpr int kControl = 5192;
constexpr int kControlBytes = 32;
constexpr int kOperation = 0; // in the control block
constexpr int kDiskIndex = 4;
constexpr int kPartitionIndex = 8;
constexpr int kNewType = 12;
constexpr int kRecordPartitionMB = 16;
constexpr int kPicturePartitionMB = 20;
enum Operation { SetType = 0, Recover = 1, Partition = 2, Format = 3 };
enum PartitionType { ReadWrite = 0, ReadOnly = 1, Redundant = 3, Snapshot = 4 };

constexpr int diskAt(int disk) { return kDisks + disk * kDiskBytes; }
constexpr int partitionAt(int disk, int partition) { return diskAt(disk) + kPartitions + partition * kPartitionBytes; }
static_assert(kPartitions + kMaxPartitions * kPartitionBytes == kDiskBytes);
static_assert(diskAt(kMaxDisks) == kControl);
static_assert(kControl + kControlBytes == kSize);
static_assert(kRecordEnd + kDateTimeBytes + 72 == kPartitionBytes);
} // namespace StorageRecord

// The weekly plan of the record and snapshot plan records: a WeekSchedule
// (seven days of six TimeSections) and then a kind mask per section.
namespace WeekPlan {
constexpr int kDayBytes = WEEK_SECTIONS_PER_DAY * 28;
constexpr int kDayMaskBytes = WEEK_SECTIONS_PER_DAY * 4;
enum Kind { General = 1, Alarm = 2, Detect = 4 };
} // namespace WeekPlan

// RECORDSETTING_CONFIG (command 37): one channel's record plan.
namespace RecordPlanRecord {
constexpr int kSize = 1372;
constexpr int kShowsAlarm = 0, kShowsSd = 1, kShowsUsb = 2; // bytes
constexpr int kPreRecord = 8;
constexpr int kRedundancy = 12; // byte
constexpr int kPacketLength = 16;
constexpr int kMode = 20;
constexpr int kSchedule = 24; // WeekSchedule
constexpr int kMasks = 1200;
constexpr int kUsb = 1369, kSd = 1370; // bytes
static_assert(kSchedule + WEEK_DAYS * WeekPlan::kDayBytes == kMasks);
static_assert(kMasks + WEEK_DAYS * WeekPlan::kDayMaskBytes == 1368);
} // namespace RecordPlanRecord

// SDK_SnapshotConfig (command 38): one channel's snapshot plan.
namespace SnapPlanRecord {
constexpr int kSize = 1356;
constexpr int kPreSnap = 0;
constexpr int kMode = 8;
constexpr int kSchedule = 12;
constexpr int kMasks = 1188;
static_assert(kSchedule + WEEK_DAYS * WeekPlan::kDayBytes == kMasks);
static_assert(kMasks + WEEK_DAYS * WeekPlan::kDayMaskBytes == kSize);
} // namespace SnapPlanRecord

// SNAPSCHDULE_CONFIG (command 252): a block per channel, then one flag.
namespace SnapScheduleRecord {
constexpr int kSize = 591112;
constexpr int kChannels = 64;
constexpr int kBlockBytes = 9236;
constexpr int kMode = 0; // in a block
constexpr int kPointCount = 4;
constexpr int kFtpInterval = 8, kEmailInterval = 12, kStorageInterval = 16;
constexpr int kPoints = 20;
constexpr int kMaxPoints = 256;
constexpr int kPointBytes = 36;
constexpr int kHour = 16, kMinute = 20, kSecond = 24; // in a point
constexpr int kFtp = 32, kEmail = 33, kStorage = 34;  // bytes in a point
constexpr int kBreviary = 591104;                     // byte
enum Mode { Interval = 0, TimePoints = 1, Close = 2 };

constexpr int blockAt(int channel) { return channel * kBlockBytes; }
constexpr int pointAt(int channel, int point) { return blockAt(channel) + kPoints + point * kPointBytes; }
static_assert(kPoints + kMaxPoints * kPointBytes == kBlockBytes);
static_assert(blockAt(kChannels) == kBreviary);
} // namespace SnapScheduleRecord

static_assert(sizeof(STORAGEDEVICEINFO_CONFIG) == StorageRecord::kSize);
static_assert(sizeof(RECORDSETTING_CONFIG) == RecordPlanRecord::kSize);
static_assert(sizeof(SDK_SnapshotConfig) == SnapPlanRecord::kSize);
static_assert(sizeof(SNAPSCHDULE_CONFIG) == SnapScheduleRecord::kSize);
static_assert(sizeof(WeekSchedule) == WEEK_DAYS * WeekPlan::kDayBytes);
// DIGIT_CHANNEL_CONFIG_INFO (configuration command 63): per digital channel
// a connection mode and up to 32 remote sources. The digital channel page and
// the decoder pages read and write it whole; every byte not named here
// travels unchanged.
namespace DigitalChannelRecord {
constexpr int kSize = 1239336;
constexpr int kMaxChannels = 64;
constexpr int kMaxSources = 32;
constexpr int kSyncCheckLocked = 0;      // byte
constexpr int kHasTimeSyncMode = 1;      // byte
constexpr int kShowTimeSyncBox = 2;      // byte
constexpr int kHasDecodePolicy = 3;      // byte
constexpr int kChannelCount = 4;
constexpr int kFirstChannel = 8;
constexpr int kDecodePolicyValues = 12;  // 7 unsigned
constexpr int kDecodePolicyChoices = 7;
constexpr int kDecodePolicy = 40;        // 64 unsigned
constexpr int kChannelBlocks = 296;
constexpr int kChannelBlockBytes = 19356;
constexpr int kTimeSyncMode = 1239080;   // 64 int
// In a channel block.
constexpr int kEnable = 0;               // byte
constexpr int kConnectMode = 4;          // 0 single link, 1 tour
constexpr int kTourTime = 8;
constexpr int kCurrentSource = 12;       // 1-based, 0 none
constexpr int kSyncTime = 16;            // byte
constexpr int kSources = 20;
constexpr int kSourceBytes = 604;
// In a source (RemoteDeviceConfig).
constexpr int kSourceEnable = 0;         // byte
constexpr int kUserName = 1, kUserNameBytes = 64;
constexpr int kPassword = 65, kPasswordBytes = 64;
constexpr int kAddress = 129, kAddressBytes = 131;
constexpr int kProtocol = 260;           // 0 NETIP, 1 ONVIF, 2 MAC, 3 NAT
constexpr int kPort = 264;
constexpr int kRemoteChannel = 268;      // 0-based
constexpr int kConfigName = 276, kConfigNameBytes = 64;
constexpr int kDeviceType = 340;
constexpr int kStreamType = 344;

constexpr int blockOffset(int channel) { return kChannelBlocks + channel * kChannelBlockBytes; }
constexpr int sourceOffset(int channel, int source)
{
    return blockOffset(channel) + kSources + source * kSourceBytes;
}
static_assert(sourceOffset(63, 31) + kSourceBytes == 1239072);
static_assert(blockOffset(64) == kTimeSyncMode);
static_assert(kTimeSyncMode + kMaxChannels * 4 == kSize);
} // namespace DigitalChannelRecord

// The recorder services of the remote channel dialog: the recorder's
// remote-channel information (command 64), its LAN search in the local and
// the extended form (command 65) and the address change of a found device
// (command 66). IPv4 addresses are 4 bytes in network order.
namespace RemoteSearchRecord {
// DIGITAL_CHANNAEL_REMOTE_CHANNEL_INFO
constexpr int kInfoSize = 216;
constexpr int kDeviceText = 0, kDeviceTextBytes = 64;
constexpr int kProtocolSelectable = 64;
constexpr int kMacProtocol = 65;
constexpr int kNatProtocol = 66;
constexpr int kExtendedSearch = 67;
constexpr int kAddressChange = 68;
constexpr int kHideStreamChoice = 69;
constexpr int kRecorderAddress = 136;
constexpr int kRecorderNetmask = 140;
constexpr int kRecorderGateway = 144;
// SDK_CONFIG_NET_COMMON: one device's network settings.
constexpr int kNetCommonBytes = 144;
constexpr int kLanDeviceName = 0, kLanDeviceNameBytes = 64;
constexpr int kLanAddress = 64;
constexpr int kLanNetmask = 68;
constexpr int kLanGateway = 72;
constexpr int kLanWebPort = 76;
constexpr int kLanDevicePort = 80;
constexpr int kLanSecurePort = 84;
constexpr int kLanExtraPort = 88;
constexpr int kLanPortInts = 8;          // the eight integers from kLanWebPort
constexpr int kLanDeviceKind = 96;
constexpr int kLanCarriedByte = 108;
constexpr int kLanMacText = 109, kLanMacTextBytes = 35;
// The local search answer: 500 records back to back.
constexpr int kLocalEntries = 500;
constexpr int kLocalSize = kLocalEntries * kNetCommonBytes;
// SDK_NetDevList: the extended search answer.
constexpr int kExtendedSize = 143364;
constexpr int kDeviceCount = 0;
constexpr int kMaxExtendedEntries = 256;
constexpr int kExtendedEntries = 4;
constexpr int kExtendedEntryBytes = 560;
constexpr int kEntryPortInts = 236;
constexpr int kEntryCarriedByte = 268;
constexpr int kEntryMacText = 269, kEntryMacTextBytes = 32;
constexpr int kEntrySerialText = 301;
constexpr int extendedEntry(int j) { return kExtendedEntries + j * kExtendedEntryBytes; }
// SDK_IPSetCfg: the address change request.
constexpr int kIpSetSize = 220;
constexpr int kRecorderChannel = 0;
constexpr int kDeviceTypeCode = 4;
constexpr int kDeviceRecord = 8;
constexpr int kLoginName = 152, kLoginNameBytes = 32;
constexpr int kLoginPassword = 184, kLoginPasswordBytes = 32;
constexpr int kIpSetLast = 216;
static_assert(kLocalSize == 72000);
static_assert(extendedEntry(kMaxExtendedEntries) == kExtendedSize);
static_assert(kDeviceRecord + kNetCommonBytes == kLoginName);
static_assert(kIpSetLast + 4 == kIpSetSize);
} // namespace RemoteSearchRecord

// SDK_NetDecorderChnStatusAll (command 70): 64 entries of texts, the list
// ending at the first empty channel name.
namespace ChannelStatusRecord {
constexpr int kSize = 13696;
constexpr int kEntries = 64;
constexpr int kEntryBytes = 214;
constexpr int kChannelName = 0, kChannelNameBytes = 64;
constexpr int kMaxResolution = 64, kResolutionBytes = 50;
constexpr int kCurrentResolution = 114;
constexpr int kStatus = 164, kStatusBytes = 50;
static_assert(kEntries * kEntryBytes == kSize);
static_assert(kStatus + kStatusBytes == kEntryBytes);
} // namespace ChannelStatusRecord

// CHANNEL_MODE_CONFIG (command 71): the channel modes a hybrid recorder
// offers and its custom module.
namespace ChannelModeRecord {
constexpr int kSize = 4696;
constexpr int kPlaybackInfoValid = 0;    // byte
constexpr int kModeCount = 132;
constexpr int kModes = 136;
constexpr int kMaxModes = 32;
constexpr int kModeBytes = 64;
constexpr int kNetCounts = 0;            // 32 bytes in a mode
constexpr int kAnalogCounts = 32;        // 32 bytes in a mode
constexpr int kPlaybackKind = 6;         // max (network half), default (analog half)
constexpr int kCurrentMode = 2184;
constexpr int kCustomEnabled = 2188;     // byte
constexpr int kCustomLayout = 2192;
constexpr int kChannelKinds = 2196;      // 64 bytes, 1 analog
constexpr int kMaxChannels = 64;
constexpr int kCustomRowLimit = 2260;
constexpr int kCustomRows = 2264;
constexpr int kCustomRowBytes = 76;
constexpr int kLayoutSupported = 0;      // 64 bytes in a custom row
constexpr int kMaxDigital = 64;
constexpr int kMaxAnalog = 68;
constexpr int kChannelTotal = 72;
constexpr int modeOffset(int mode) { return kModes + mode * kModeBytes; }
constexpr int customRowOffset(int mode) { return kCustomRows + mode * kCustomRowBytes; }
static_assert(modeOffset(kMaxModes) == kCurrentMode - 0);
static_assert(customRowOffset(kMaxModes) == kSize);
} // namespace ChannelModeRecord

// Records of the plate-recognition camera's device functions (LprFunction in
// gui/plate), exchanged whole. Every field is 8-bit; texts are NUL-terminated
// local 8-bit text (UTF-8).
struct LPREntryExitSetConfig // function 10
{
    signed char cameraMode; // 0 entrance, 1 exit
    char cameraName[24];
};
struct LPRAutoControlGateConfig // function 6: the gate opens by itself, 1 yes 0 no
{
    unsigned char entryAutoOpen;
    unsigned char exitAutoOpen;
};
// One list's use: listKind 0 black, 1 white (the list operations number them
// the other way round).
struct LPRBlackWhiteListEntry
{
    unsigned char listKind;
    unsigned char workMode;               // 0 Close, 1 OffLine Work, 2 Always Work
    unsigned char matchFlags;             // bit 0 Exact, 1 Ignore Chinese, 2 Similar Char, 3 Plain Char
    unsigned char misunderstandingLength; // 1..3
};
struct LPRBlackWhiteListMode // function 5
{
    LPRBlackWhiteListEntry black;
    LPRBlackWhiteListEntry white;
};
// One item of an LED screen line.
struct LPRLedItemEntry
{
    signed char enable; // not 0: in use
    unsigned char reserved1;
    signed char line;   // 1 first, 2 second
    signed char item;   // LedItem kind 0..7
    char text[120];     // the free text of the kind Custom
};
enum { LPR_LED_DIRECTIONS = 2, LPR_LED_STATES = 2, LPR_LED_ENTRIES = 8 };
struct LPRLedSetConfig // function 3
{
    unsigned char audio; // 1 on
    unsigned char reserved1[3];
    // [direction: 0 entrance, 1 exit][state: 0 idle, 1 busy][entry]
    LPRLedItemEntry entries[LPR_LED_DIRECTIONS][LPR_LED_STATES][LPR_LED_ENTRIES];
};
// The first entry of the list editor's search block (function 7, seek).
struct LPRPlateListEntry
{
    char plate[20];
    char beginTime[24]; // "yyyy-MM-dd"
    char endTime[24];
};
enum { LPR_PLATE_LIST_CAPACITY = 512, LPR_PLATE_LIST_BLOCK_SIZE = 34820 };

static_assert(sizeof(LPREntryExitSetConfig) == 25);
static_assert(offsetof(LPREntryExitSetConfig, cameraName) == 1);
static_assert(sizeof(LPRAutoControlGateConfig) == 2);
static_assert(sizeof(LPRBlackWhiteListMode) == 8);
static_assert(offsetof(LPRBlackWhiteListMode, white) == 4);
static_assert(sizeof(LPRLedItemEntry) == 124);
static_assert(offsetof(LPRLedItemEntry, line) == 2);
static_assert(offsetof(LPRLedItemEntry, text) == 4);
static_assert(sizeof(LPRLedSetConfig) == 3972);
static_assert(offsetof(LPRLedSetConfig, entries[0][1]) == 996);
static_assert(offsetof(LPRLedSetConfig, entries[1][0]) == 1988);
static_assert(offsetof(LPRLedSetConfig, entries[1][1][1]) == 2980 + 124);
static_assert(sizeof(LPRPlateListEntry) == 68);
static_assert(offsetof(LPRPlateListEntry, beginTime) == 20);
static_assert(offsetof(LPRPlateListEntry, endTime) == 44);
static_assert(LPR_PLATE_LIST_CAPACITY * sizeof(LPRPlateListEntry) + 4 == LPR_PLATE_LIST_BLOCK_SIZE);

#endif
