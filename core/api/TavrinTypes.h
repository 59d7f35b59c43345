#pragma once

// Records, result codes and enumerations of the core library's C interface.
//
// Every record here is copied whole (memcpy, by value in Qt signals) between
// the core library, Bastrel and Chronotab, and several are stored byte for
// byte, so sizes and offsets are fixed: each is checked below. Integers are
// 32-bit little-endian unless said otherwise; texts are UTF-8 (the local 8-bit
// encoding), NUL-terminated inside their fixed fields (common/TextField.h).
//
// Every field has a zero default, so a record declared without an initialiser
// is all zero except for the stated defaults of the device and LAN records.

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

// Host callback: message class, subtype, three integers, three pointer-sized
// values (integers, or pointers to text or a record, valid during the call)
// and the host's user data. Called on the library's threads.
typedef void (*ClientEventCallback)(int msgClass, int subtype, int value1, int value2, int value3,
                                    intptr_t value4, intptr_t value5, intptr_t value6, void *userData);

// Playback position callback: window number, progress in thousandths (-1 when
// a file has ended or the window stopped), current time in seconds since 1970
// (0 with -1), user data. Called on library threads.
typedef void (*PlaybackProgressCallback)(int window, int value, int64_t seconds, void *userData);

// ---------------------------------------------------------------------------
// Result codes: 1 or a positive count is success, 0 or negative is failure.

enum TavrinResult : int {
    TAVRIN_OK = 1,
    TAVRIN_ERR_UNKNOWN = 0,
    TAVRIN_ERR_BAD_ARGUMENT = -1,
    TAVRIN_ERR_NOT_FOUND = -2,          // also: iteration has no (further) entry
    TAVRIN_ERR_OFFLINE = -3,            // not logged in or offline
    TAVRIN_ERR_TIMEOUT = -4,
    TAVRIN_ERR_SERVER_CONNECT = -5,
    TAVRIN_ERR_GROUP_MISSING = -6,
    TAVRIN_ERR_WRONG_PASSWORD = -7,
    TAVRIN_ERR_NO_SUCH_USER = -8,
    TAVRIN_ERR_NAME_EXISTS = -12,
    TAVRIN_ERR_ADDRESS_EXISTS = -13,
    TAVRIN_ERR_GROUP_EXISTS = -14,
    TAVRIN_ERR_NO_RIGHT = -15,
    TAVRIN_ERR_NOTHING_PLAYING = -23,
    TAVRIN_ERR_NOT_SUPPORTED = -25,
    TAVRIN_ERR_USER_LOCKED = -27,
    TAVRIN_ERR_BLACKLISTED = -28,
    TAVRIN_ERR_VIEW_NAME_EXISTS = -33,
    TAVRIN_ERR_NO_SUCH_WINDOW = -37,
    TAVRIN_ERR_USER_EXISTS = -38,
    TAVRIN_ERR_FUNCTION_NOT_SUPPORTED = -41,
    TAVRIN_ERR_NO_RECORD_DISK = -60,    // no record disk has been taken, or none has room
    TAVRIN_ERR_RECORD_FOLDER = -61,     // the record file could not be made in the record folder
    // -100 means two things, told apart by the call that returns it.
    TAVRIN_OK_AFTER_REBOOT = -100,      // saved; takes effect after the device reboots
    TAVRIN_ERR_DEVICE_LIMIT = -100,     // adding a device: TAVRIN_MAX_DEVICES reached
};

// ---------------------------------------------------------------------------
// Enumerations. Records keep these values in plain int32 fields.

// Vendor code of a device: selects its connector and player.
enum DeviceVendor : int {
    DEVICE_VENDOR_MAKER = 0,            // the maker's own protocol (also 8, 9, 10)
    DEVICE_VENDOR_ONVIF = 1,
    DEVICE_VENDOR_HIKVISION = 2,
    DEVICE_VENDOR_DAHUA = 3,
    DEVICE_VENDOR_OTHER_4 = 4,          // 4-7: no connector; the decode channel knows them
    DEVICE_VENDOR_OTHER_5 = 5,          // records by plain file append
    DEVICE_VENDOR_OTHER_6 = 6,
    DEVICE_VENDOR_OTHER_7 = 7,          // plays without a player, cannot record, default port 80
    DEVICE_VENDOR_MAKER_8 = 8,
    DEVICE_VENDOR_MAKER_9 = 9,
    DEVICE_VENDOR_MAKER_10 = 10,
};

constexpr bool isMakerProtocolVendor(int vendor)
{
    return vendor == DEVICE_VENDOR_MAKER || vendor == DEVICE_VENDOR_MAKER_8 || vendor == DEVICE_VENDOR_MAKER_9
        || vendor == DEVICE_VENDOR_MAKER_10;
}

enum DeviceLoginState : int {
    DEVICE_LOGIN_STATE_IDLE = 0,
    DEVICE_LOGIN_STATE_LOGGING_IN = 1,
    DEVICE_LOGIN_STATE_ONLINE = 2,
    DEVICE_LOGIN_STATE_LOST = 3,
    DEVICE_LOGIN_STATE_LOGGED_OUT = 4,
};

// Tavrin_DeviceInfo::LoginType: how the device is reached.
enum DeviceLoginType : int {
    DEVICE_LOGIN_BY_ADDRESS_OLD = -1,   // -1, 0 and 6 are all address logins
    DEVICE_LOGIN_BY_ADDRESS = 0,
    DEVICE_LOGIN_BY_CLOUD_SERIAL = 2,
    DEVICE_LOGIN_BY_UUID = 4,
    DEVICE_LOGIN_BY_IPV6 = 5,
    DEVICE_LOGIN_BY_ADDRESS_6 = 6,
};

// Tavrin_DeviceInfo::DeviceType.
enum DeviceKind : int {
    DEVICE_KIND_DVR = 0,
    DEVICE_KIND_NVR = 1,
    DEVICE_KIND_IPC = 2,
    DEVICE_KIND_DECODER = 3,
};

// clientKind of Tavrin_Client_Init.
enum TavrinClientKind : int {
    TAVRIN_CLIENT_MAIN_PROGRAM = 0,
    TAVRIN_CLIENT_CHRONOTAB = 1,
};

enum AlarmType : int {
    ALARM_TYPE_VIDEO_LOSS = 0,
    ALARM_TYPE_EXTERNAL = 1,
    ALARM_TYPE_MOTION = 2,
    ALARM_TYPE_VIDEO_ANALYSE = 3,
    ALARM_TYPE_CAMERA_MASKING = 4,
    ALARM_TYPE_DISK_FULL = 5,
    ALARM_TYPE_DISK_ERROR = 6,
    ALARM_TYPE_BLUR_CHECK = 7,
    ALARM_TYPE_HUMAN_DETECT = 8,
    ALARM_TYPE_FACE_DETECT = 9,
};

// The alarm state as the devices report it and the core library passes it
// on unchanged: an alarm input (the external alarm) reports 1 when it starts
// and 0 when it ends; every other kind reports 0 when it starts and 1 when it
// ends.
constexpr bool alarmStateBegins(int alarmType, int state)
{
    return alarmType == ALARM_TYPE_EXTERNAL ? state == 1 : state == 0;
}

// Tavrin_LogInfo::subLogType of operation records (3 and 4 are unused).
enum OperateLogType : int {
    OPERATE_LOG_LOGIN = 1,
    OPERATE_LOG_LOGOUT = 2,
    OPERATE_LOG_START_PREVIEW = 5,
    OPERATE_LOG_STOP_PREVIEW = 6,
    OPERATE_LOG_START_RECORD = 7,
    OPERATE_LOG_STOP_RECORD = 8,
    OPERATE_LOG_START_PLAYBACK = 9,
    OPERATE_LOG_STOP_PLAYBACK = 10,
    OPERATE_LOG_DOWNLOAD_RECORD = 11,
    OPERATE_LOG_OPEN_SOUND = 12,
    OPERATE_LOG_CLOSE_SOUND = 13,
    OPERATE_LOG_START_TALK = 14,
    OPERATE_LOG_STOP_TALK = 15,
    OPERATE_LOG_PTZ_CONTROL = 16,
    OPERATE_LOG_CHANGE_VIDEO_COLOR = 17,
    OPERATE_LOG_SAVE_VIEW = 18,
    OPERATE_LOG_REMOVE_VIEW = 19,
    OPERATE_LOG_CALL_VIEW = 20,
    OPERATE_LOG_SAVE_TOUR_NODE = 21,
    OPERATE_LOG_REMOVE_TOUR_NODE = 22,
    OPERATE_LOG_CALL_TOUR = 23,
    OPERATE_LOG_DEVICE_ADDRESS_CHANGED = 26,    // no page text
};

// Command ID of a device configuration read or write; each ID names one
// fixed-size binary record of the device configuration module.
typedef int DeviceConfigCommand;

// ---------------------------------------------------------------------------
// Limits and fixed buffer contracts of the interface.

constexpr int TAVRIN_MAX_DEVICES = 1000;
constexpr int TAVRIN_CHRONOTAB_SLOTS = 36;
constexpr int TAVRIN_PROJECT_WINDOWS = 64;
constexpr int TAVRIN_ALARM_SETTING_COUNT = 11;      // entries 0-9 follow AlarmType
constexpr int TAVRIN_CHANNEL_NAMES_SIZE = 4096;     // 64 names of 64 bytes
constexpr int TAVRIN_CHANNEL_NAME_SLOT = 64;
constexpr int TAVRIN_DECODER_STATUS_SIZE = 13696;   // 64 entries of 214 bytes
constexpr int TAVRIN_ALARM_RECORD_PATH_SIZE = 512;
constexpr int TAVRIN_NARROW_PATH_SIZE = 256;

// ---------------------------------------------------------------------------
// Devices and groups

// One disk of a device's status report.
struct Tavrin_DeviceDiskStatus
{
    uint8_t Present = 0;                // non-zero when the disk exists
    uint8_t Reserved1[3] = {};
    int32_t TotalMB = 0;
    int32_t FreeMB = 0;
};

// The device's status report, filled by the library when the device answers
// a status request. Owned by the library and reached through
// Tavrin_DeviceInfo::RuntimeBlock; it lives until Tavrin_Client_UnInit.
struct Tavrin_DeviceStatusInfo
{
    int32_t ConnectionCount = 0;
    int32_t Reserved4 = 0;
    Tavrin_DeviceDiskStatus Disks[8] = {};
    int8_t RecordState[64] = {};        // per channel, above 0 while it records
    char Version[64] = {};              // empty until the device has answered
};

// Device access: the volume of a live channel, from the device's
// "fVideo.Volume" setting (configuration commands 504-507).
struct DeviceVolumeRecord
{
    uint8_t Valid = 0;                  // 1 when read from the device
    uint8_t Fill[3] = {};
    char AudioMode[32] = {};
    int32_t LeftVolume = 0;             // 0-100
    int32_t RightVolume = 0;            // 0-100
    uint8_t Reserved44[2520] = {};
};

// One device of the client's device list.
struct Tavrin_DeviceInfo
{
    int32_t ID = 0;
    int32_t GroupID = 0;
    char Name[64] = {};
    char Address[64] = {};              // IPv4 or IPv6 address or host name
    char UserName[64] = "admin";
    char Password[64] = {};             // clear in memory, enciphered in the store
    char MAC[32] = {};                  // empty until matched with a LAN-search entry
    char CloudID[64] = {};              // cloud serial
    int32_t Port = 34567;
    int32_t AnalogChannels = 0;
    int32_t DigitalChannels = 0;
    int32_t AlarmIn = 0;
    int32_t AlarmOut = 0;
    int32_t Reserved380 = 0;
    int32_t LoginType = DEVICE_LOGIN_BY_ADDRESS;    // DeviceLoginType
    int32_t LoginHandle = 0;                        // above 0 while logged in
    int32_t DeviceType = DEVICE_KIND_IPC;           // DeviceKind
    int32_t Vendor = DEVICE_VENDOR_MAKER;           // DeviceVendor
    // The bytes from 400 on hold the library's own fields. The runtime-block
    // reference, a 32-bit pointer once, is a full pointer at the 8-aligned
    // offset 416 inside them; the record keeps its 496 bytes.
    int32_t LoginHandle2 = 0;           // second login handle (decode ports 394-447)
    int32_t LoginHandle3 = 0;           // third login handle (decode ports 384-393)
    int32_t RefCount = 1;
    int32_t Reserved412 = 0;
    Tavrin_DeviceStatusInfo *RuntimeBlock = nullptr;
    uint8_t Reserved424[72] = {};
};

struct Tavrin_DeviceGroupInfo
{
    int32_t ID = 0;                     // 0 is the built-in "Default Group"
    char Name[64] = {};
};

// One device found by the LAN search. A search over IPv6 fills the IPv6 texts
// in place of the IPv4 ones.
struct Tavrin_LanDeviceInfo
{
    char Name[64] = {};
    char IPAddress[16] = {};
    char SubMask[16] = {};
    char Gateway[16] = {};
    char SerialNo[64] = {};
    char MAC[32] = {};
    int32_t TCPPort = 34567;
    int32_t Reserved212 = 0;
    int32_t HttpPort = 0;
    int32_t Vendor = 0;                 // DeviceVendor
    int32_t DeviceType = 0;             // DeviceKind
    char IPv6Mask[64] = {};
    char IPv6Address[64] = {};
    char IPv6Gateway[64] = {};
    int32_t Reserved420 = 0;
};

// Address-change request: the LAN entry carries the new address, mask,
// gateway and port.
struct Tavrin_ModifyIPInfo
{
    Tavrin_LanDeviceInfo LanInfo;
    char UserName[64] = {};
    char Password[64] = {};
    char HostMAC[32] = {};              // this computer's hardware address, set by the library
    int32_t Flag = 0;                   // set to 1 by the library
};

// ---------------------------------------------------------------------------
// Users and logs

struct Tavrin_UserInfo
{
    int32_t ID = 0;
    char Name[64] = {};
    char Password[64] = {};             // clear in memory, enciphered in the store
    int32_t Kind = 0;                   // 0 local account, 1 cloud account
    int32_t Type = 0;                   // 0 administrator, other values operator
    int32_t Right = 0;                  // rights bit mask
};

// One operation or alarm log entry; also one entry of a device-log query.
struct Tavrin_LogInfo
{
    int32_t logType = 0;                // 0 operation, 1 alarm
    int32_t subLogType = 0;             // OperateLogType or AlarmType
    int32_t year = 0;
    int32_t month = 0;
    int32_t day = 0;
    int32_t reserved20 = 0;
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;
    int32_t reserved36 = 0;
    int32_t deviceID = 0;               // -1 for none
    int32_t channel = 0;                // -1 for none
    char deviceName[64] = {};
    int32_t id = 0;                     // row id when read from the log database
    char info[256] = {};
    int32_t status = 0;                 // alarm state
};

// ---------------------------------------------------------------------------
// Recordings

// One recorded file, on a device or on this computer.
struct Tavrin_RecordInfo
{
    int32_t DeviceID = 0;
    int32_t Channel = 0;
    int32_t Window = 0;                 // carried through unchanged
    int32_t Source = 0;                 // 0 local file, non-zero a file on the device
    int32_t TempFlag = 0;               // a downloaded picture is named "Temp.jpg"
    int32_t RecordType = 0;             // 0-6 video kinds, 7-14 picture kinds
    int32_t SearchWord = 0;             // from the device's search entry, not read
    int32_t FileSize = 0;               // KB
    int32_t DecoderKind = 0;            // DeviceVendor whose player decodes the file
    char FileName[108] = {};            // device file name or local path
    int64_t Begin = 0;                  // seconds since 1970
    int64_t End = 0;
};

// Request of a download by time. Its 64-bit times sit at 4-aligned offsets in
// a 140-byte record, hence the packing.
#pragma pack(push, 4)
struct Tavrin_DownloadByTimeInfo
{
    int32_t DeviceID = 0;
    int32_t Channel = 0;
    int32_t RecordType = 0;
    int32_t Reserved12 = 0;
    int64_t Begin = 0;                  // seconds since 1970
    int64_t End = 0;
    char FileName[108] = {};
};
#pragma pack(pop)

// Local recording settings of the main program, exchanged by pointer with
// Tavrin_Client_GetRecordSettings / Tavrin_Client_SetRecordSettings. Not a
// fixed record: both sides are C++.
struct RecordSettingsInfo
{
    int32_t LeaveSpace = 5000;          // MB kept free
    int32_t PackageTime = 0;            // minutes per file
    bool IsCover = false;               // overwrite the oldest recordings when full
    std::vector<std::string> Disks;     // record roots, UTF-8
};

// ---------------------------------------------------------------------------
// Tours and saved views

// One window binding of a tour project or saved view; all zero when unbound.
struct Tavrin_ProjectWindowInfo
{
    uint8_t isValid = 0;
    uint8_t Fill[3] = {};
    int32_t DeviceID = 0;
    int32_t Channel = 0;
    int32_t Stream = 0;                 // 0 main, 1 sub
};

struct Tavrin_TourGroupInfo
{
    int32_t ID = 0;
    char Name[64] = {};
};

struct Tavrin_ProjectInfo
{
    int32_t TourIndex = 0;
    int32_t GroupID = 0;
    char Name[64] = {};
    int32_t StayTime = 0;               // seconds
    Tavrin_ProjectWindowInfo Windows[TAVRIN_PROJECT_WINDOWS] = {};
    int32_t WindowMode = 0;             // number of windows shown
};

struct Tavrin_ViewProjectInfo
{
    int32_t ID = 0;
    char Name[64] = {};
    int32_t Reserved68 = 0;
    int32_t WindowMode = 0;             // number of windows of the view
    Tavrin_ProjectWindowInfo Windows[TAVRIN_PROJECT_WINDOWS] = {};
};

// ---------------------------------------------------------------------------
// Recording schedules

// One channel of Chronotab's schedule. An empty slot holds its slot number in
// ID, DeviceID -1 and RecordChannel -1, all else zero.
struct Tavrin_ChronotabDeviceInfo
{
    int32_t ID = 0;                     // slot 1-36
    int32_t DeviceID = 0;
    char Name[64] = {};
    char Address[64] = {};
    int32_t Port = 0;
    char CloudID[64] = {};
    char MAC[32] = {};
    char UserName[64] = {};
    char Password[64] = {};             // clear in memory, enciphered in the store
    int32_t RecordChannel = 0;
    char ChannelName[64] = {};
    int32_t StreamType = 0;             // 0 main, 1 sub
    int32_t DeviceType = 0;
    int32_t LoginType = 0;
    int32_t VendorType = 0;             // DeviceVendor
    int32_t RecordLen = 0;
    int32_t AlarmRecordLen = 0;
};

// RecordType bits of a schedule period.
enum ChronotabRecordType : int {
    CHRONOTAB_RECORD_ALARM = 1,
    CHRONOTAB_RECORD_MOTION = 2,
    CHRONOTAB_RECORD_NORMAL = 4,
};

struct Tavrin_ChronotabPeriod
{
    int32_t RecordType = 0;             // ChronotabRecordType bits; 0 = off
    int32_t StartTime = 0;              // seconds after midnight
    int32_t EndTime = 0;                // exclusive
};

struct Tavrin_ChronotabDay
{
    int32_t PeriodNum = 0;              // kept by the store, limits nothing
    Tavrin_ChronotabPeriod Periods[6] = {};
};

// Week plan of one schedule channel; day 0 is Sunday.
struct Tavrin_ChronotabTimeInfo
{
    int32_t DeviceID = 0;
    int32_t Channel = 0;
    Tavrin_ChronotabDay Days[7] = {};
};

// Local recording plan of one live-view window.
struct Tavrin_WindowPlanInfo
{
    int32_t Wnd = 0;
    uint8_t Enable = 0;
    uint8_t Padding5 = 0;
    int16_t DaysOfWeek = 0;             // stored and returned, never decides anything
    int32_t Begin = 0;                  // seconds since midnight
    int32_t End = 0;                    // inclusive
    uint8_t bDaysWeek = 0;              // every day
    uint8_t bMon = 0;
    uint8_t bTue = 0;
    uint8_t bWedn = 0;
    uint8_t bThur = 0;
    uint8_t bFri = 0;
    uint8_t bSat = 0;
    uint8_t bSun = 0;
};

// ---------------------------------------------------------------------------
// Alarm reactions

// Reaction to one alarm type of a channel; the names are the Alarm table's
// columns.
struct Tavrin_AlarmSetting
{
    int32_t Type = 0;                   // entry index; 0-9 follow AlarmType
    uint8_t Enable = 0;
    uint8_t Sound = 0;
    uint8_t MaxWnd = 0;
    uint8_t WndAlarmTip = 0;
    uint8_t CatchPicEnable = 0;
    uint8_t RecordEnable = 0;
    uint8_t ShowVideo = 0;
    uint8_t Reserved11 = 0;
    int32_t ShowTime = 0;               // seconds
    int32_t RecordTime = 0;             // seconds
    int32_t CatchPicNum = 0;
    int32_t IgnoredSecond = 0;
    int32_t _nBeginTime = 0;            // seconds of the day
    int32_t _nEndTime = 0;
    int32_t Reserved36 = 0;             // not stored
    int32_t PTZType = 0;                // 0 none, 1 preset, 2 cruise
    int32_t PTZParam = 0;               // preset or cruise number
    char SoundFile[256] = {};
};

struct Tavrin_ChannelAlarmSettings
{
    int32_t DeviceID = 0;
    int32_t Channel = 0;
    Tavrin_AlarmSetting Settings[TAVRIN_ALARM_SETTING_COUNT] = {};   // entry i for type i
};

// ---------------------------------------------------------------------------
// Faces, colour, update check, frame heads

// One detected face; arrays of faces are contiguous.
struct Tavrin_AIFaceInfo_CV_Face
{
    int32_t CV_Rect_left = 0;           // rectangle in picture pixels
    int32_t CV_Rect_top = 0;
    int32_t CV_Rect_right = 0;
    int32_t CV_Rect_bottom = 0;
    float CV_Score = 0;
    float CV_Pose_yaw = 0;
    float CV_Pose_pitch = 0;
    float CV_Pose_roll = 0;
    float CV_EyeDistance = 0;
    int32_t CV_FaceID = 0;
    int32_t CV_Reserved40 = 0;
    int32_t CV_Attribute_glasses = 0;   // attributes: present when above 0
    int32_t CV_Attribute_male = 0;
    int32_t CV_Attribute_smiling = 0;
    int32_t CV_Attribute_hat = 0;
    int32_t CV_Attribute_age = 0;
    uint8_t CV_Reserved64[4700] = {};
};

// Brightness, contrast, saturation and hue of a window, 0-128 (64 neutral).
struct Tavrin_ColorInfo
{
    int32_t Brightness = 0;
    int32_t Contrast = 0;
    int32_t Saturation = 0;
    int32_t Hue = 0;
};

// Buffer of Tavrin_Client_CheckAppUpdate.
struct Tavrin_AppUpdateInfo
{
    char Version[32] = {};              // in: installed version; out: the server's
    char Address[128] = {};
    char Description[1024] = {};
};

// Frame description given to AddPrivateHead / AddPrivateHead1.
struct Tavrin_FrameInfo
{
    const uint8_t *Data = nullptr;
    int32_t Year = 0;
    int32_t Month = 0;
    int32_t Day = 0;
    int32_t Hour = 0;
    int32_t Minute = 0;
    int32_t Second = 0;
    int32_t FrameRate = 0;
    int16_t Width = 0;
    int16_t Height = 0;
};

// ---------------------------------------------------------------------------
// Layout checks. Offsets marked "ours" are not fixed by any caller but follow
// from the field order; all others are relied on by callers or stores.

#define TAVRIN_RECORD(T, size)                                                                   \
    static_assert(sizeof(T) == (size), #T " size");                                             \
    static_assert(std::is_trivially_copyable_v<T>, #T " must be copyable with memcpy");         \
    static_assert(std::is_standard_layout_v<T>, #T " must keep a plain layout")
#define TAVRIN_AT(T, field, offset) static_assert(offsetof(T, field) == (offset), #T "::" #field)
// No hidden padding: equal records are equal byte for byte.
#define TAVRIN_NO_PADDING(T) static_assert(std::has_unique_object_representations_v<T>, #T " padding")

TAVRIN_RECORD(Tavrin_DeviceDiskStatus, 12);
TAVRIN_NO_PADDING(Tavrin_DeviceDiskStatus);
TAVRIN_AT(Tavrin_DeviceDiskStatus, Present, 0);
TAVRIN_AT(Tavrin_DeviceDiskStatus, TotalMB, 4);
TAVRIN_AT(Tavrin_DeviceDiskStatus, FreeMB, 8);

TAVRIN_RECORD(Tavrin_DeviceStatusInfo, 232);
TAVRIN_NO_PADDING(Tavrin_DeviceStatusInfo);
TAVRIN_AT(Tavrin_DeviceStatusInfo, ConnectionCount, 0);
TAVRIN_AT(Tavrin_DeviceStatusInfo, Reserved4, 4);
TAVRIN_AT(Tavrin_DeviceStatusInfo, Disks, 8);
TAVRIN_AT(Tavrin_DeviceStatusInfo, RecordState, 104);
TAVRIN_AT(Tavrin_DeviceStatusInfo, Version, 168);

TAVRIN_RECORD(Tavrin_DeviceInfo, 496);
TAVRIN_NO_PADDING(Tavrin_DeviceInfo);
TAVRIN_AT(Tavrin_DeviceInfo, ID, 0);
TAVRIN_AT(Tavrin_DeviceInfo, GroupID, 4);
TAVRIN_AT(Tavrin_DeviceInfo, Name, 8);
TAVRIN_AT(Tavrin_DeviceInfo, Address, 72);
TAVRIN_AT(Tavrin_DeviceInfo, UserName, 136);
TAVRIN_AT(Tavrin_DeviceInfo, Password, 200);
TAVRIN_AT(Tavrin_DeviceInfo, MAC, 264);
TAVRIN_AT(Tavrin_DeviceInfo, CloudID, 296);
TAVRIN_AT(Tavrin_DeviceInfo, Port, 360);
TAVRIN_AT(Tavrin_DeviceInfo, AnalogChannels, 364);
TAVRIN_AT(Tavrin_DeviceInfo, DigitalChannels, 368);
TAVRIN_AT(Tavrin_DeviceInfo, AlarmIn, 372);
TAVRIN_AT(Tavrin_DeviceInfo, AlarmOut, 376);
TAVRIN_AT(Tavrin_DeviceInfo, Reserved380, 380);
TAVRIN_AT(Tavrin_DeviceInfo, LoginType, 384);
TAVRIN_AT(Tavrin_DeviceInfo, LoginHandle, 388);
TAVRIN_AT(Tavrin_DeviceInfo, DeviceType, 392);
TAVRIN_AT(Tavrin_DeviceInfo, Vendor, 396);
TAVRIN_AT(Tavrin_DeviceInfo, LoginHandle2, 400);    // ours
TAVRIN_AT(Tavrin_DeviceInfo, LoginHandle3, 404);    // ours
TAVRIN_AT(Tavrin_DeviceInfo, RefCount, 408);        // ours
TAVRIN_AT(Tavrin_DeviceInfo, RuntimeBlock, 416);    // ours, 8-aligned pointer
TAVRIN_AT(Tavrin_DeviceInfo, Reserved424, 424);
static_assert(offsetof(Tavrin_DeviceInfo, RuntimeBlock) % alignof(void *) == 0, "runtime block alignment");

TAVRIN_RECORD(Tavrin_DeviceGroupInfo, 68);
TAVRIN_NO_PADDING(Tavrin_DeviceGroupInfo);
TAVRIN_AT(Tavrin_DeviceGroupInfo, ID, 0);
TAVRIN_AT(Tavrin_DeviceGroupInfo, Name, 4);

TAVRIN_RECORD(Tavrin_LanDeviceInfo, 424);
TAVRIN_NO_PADDING(Tavrin_LanDeviceInfo);
TAVRIN_AT(Tavrin_LanDeviceInfo, Name, 0);
TAVRIN_AT(Tavrin_LanDeviceInfo, IPAddress, 64);
TAVRIN_AT(Tavrin_LanDeviceInfo, SubMask, 80);
TAVRIN_AT(Tavrin_LanDeviceInfo, Gateway, 96);
TAVRIN_AT(Tavrin_LanDeviceInfo, SerialNo, 112);
TAVRIN_AT(Tavrin_LanDeviceInfo, MAC, 176);
TAVRIN_AT(Tavrin_LanDeviceInfo, TCPPort, 208);
TAVRIN_AT(Tavrin_LanDeviceInfo, HttpPort, 216);
TAVRIN_AT(Tavrin_LanDeviceInfo, Vendor, 220);       // ours
TAVRIN_AT(Tavrin_LanDeviceInfo, DeviceType, 224);   // ours
TAVRIN_AT(Tavrin_LanDeviceInfo, IPv6Mask, 228);     // ours
TAVRIN_AT(Tavrin_LanDeviceInfo, IPv6Address, 292);  // ours
TAVRIN_AT(Tavrin_LanDeviceInfo, IPv6Gateway, 356);  // ours

TAVRIN_RECORD(Tavrin_ModifyIPInfo, 588);
TAVRIN_NO_PADDING(Tavrin_ModifyIPInfo);
TAVRIN_AT(Tavrin_ModifyIPInfo, LanInfo, 0);
TAVRIN_AT(Tavrin_ModifyIPInfo, UserName, 424);
TAVRIN_AT(Tavrin_ModifyIPInfo, Password, 488);
TAVRIN_AT(Tavrin_ModifyIPInfo, HostMAC, 552);
TAVRIN_AT(Tavrin_ModifyIPInfo, Flag, 584);

TAVRIN_RECORD(Tavrin_UserInfo, 144);
TAVRIN_NO_PADDING(Tavrin_UserInfo);
TAVRIN_AT(Tavrin_UserInfo, ID, 0);
TAVRIN_AT(Tavrin_UserInfo, Name, 4);
TAVRIN_AT(Tavrin_UserInfo, Password, 68);
TAVRIN_AT(Tavrin_UserInfo, Kind, 132);
TAVRIN_AT(Tavrin_UserInfo, Type, 136);
TAVRIN_AT(Tavrin_UserInfo, Right, 140);

TAVRIN_RECORD(Tavrin_LogInfo, 376);
TAVRIN_NO_PADDING(Tavrin_LogInfo);
TAVRIN_AT(Tavrin_LogInfo, logType, 0);
TAVRIN_AT(Tavrin_LogInfo, subLogType, 4);
TAVRIN_AT(Tavrin_LogInfo, year, 8);
TAVRIN_AT(Tavrin_LogInfo, month, 12);
TAVRIN_AT(Tavrin_LogInfo, day, 16);
TAVRIN_AT(Tavrin_LogInfo, hour, 24);
TAVRIN_AT(Tavrin_LogInfo, minute, 28);
TAVRIN_AT(Tavrin_LogInfo, second, 32);
TAVRIN_AT(Tavrin_LogInfo, deviceID, 40);
TAVRIN_AT(Tavrin_LogInfo, channel, 44);
TAVRIN_AT(Tavrin_LogInfo, deviceName, 48);
TAVRIN_AT(Tavrin_LogInfo, id, 112);
TAVRIN_AT(Tavrin_LogInfo, info, 116);
TAVRIN_AT(Tavrin_LogInfo, status, 372);

TAVRIN_RECORD(Tavrin_RecordInfo, 160);
TAVRIN_NO_PADDING(Tavrin_RecordInfo);
TAVRIN_AT(Tavrin_RecordInfo, DeviceID, 0);
TAVRIN_AT(Tavrin_RecordInfo, Channel, 4);
TAVRIN_AT(Tavrin_RecordInfo, Window, 8);
TAVRIN_AT(Tavrin_RecordInfo, Source, 12);
TAVRIN_AT(Tavrin_RecordInfo, TempFlag, 16);
TAVRIN_AT(Tavrin_RecordInfo, RecordType, 20);
TAVRIN_AT(Tavrin_RecordInfo, SearchWord, 24);
TAVRIN_AT(Tavrin_RecordInfo, FileSize, 28);
TAVRIN_AT(Tavrin_RecordInfo, DecoderKind, 32);
TAVRIN_AT(Tavrin_RecordInfo, FileName, 36);
TAVRIN_AT(Tavrin_RecordInfo, Begin, 144);
TAVRIN_AT(Tavrin_RecordInfo, End, 152);

TAVRIN_RECORD(Tavrin_DownloadByTimeInfo, 140);
TAVRIN_NO_PADDING(Tavrin_DownloadByTimeInfo);
TAVRIN_AT(Tavrin_DownloadByTimeInfo, DeviceID, 0);
TAVRIN_AT(Tavrin_DownloadByTimeInfo, Channel, 4);
TAVRIN_AT(Tavrin_DownloadByTimeInfo, RecordType, 8);
TAVRIN_AT(Tavrin_DownloadByTimeInfo, Reserved12, 12);
TAVRIN_AT(Tavrin_DownloadByTimeInfo, Begin, 16);
TAVRIN_AT(Tavrin_DownloadByTimeInfo, End, 24);
TAVRIN_AT(Tavrin_DownloadByTimeInfo, FileName, 32);

TAVRIN_RECORD(Tavrin_ProjectWindowInfo, 16);
TAVRIN_NO_PADDING(Tavrin_ProjectWindowInfo);
TAVRIN_AT(Tavrin_ProjectWindowInfo, isValid, 0);
TAVRIN_AT(Tavrin_ProjectWindowInfo, DeviceID, 4);
TAVRIN_AT(Tavrin_ProjectWindowInfo, Channel, 8);
TAVRIN_AT(Tavrin_ProjectWindowInfo, Stream, 12);

TAVRIN_RECORD(Tavrin_TourGroupInfo, 68);
TAVRIN_NO_PADDING(Tavrin_TourGroupInfo);
TAVRIN_AT(Tavrin_TourGroupInfo, ID, 0);
TAVRIN_AT(Tavrin_TourGroupInfo, Name, 4);

TAVRIN_RECORD(Tavrin_ProjectInfo, 1104);
TAVRIN_NO_PADDING(Tavrin_ProjectInfo);
TAVRIN_AT(Tavrin_ProjectInfo, TourIndex, 0);
TAVRIN_AT(Tavrin_ProjectInfo, GroupID, 4);
TAVRIN_AT(Tavrin_ProjectInfo, Name, 8);
TAVRIN_AT(Tavrin_ProjectInfo, StayTime, 72);
TAVRIN_AT(Tavrin_ProjectInfo, Windows, 76);
TAVRIN_AT(Tavrin_ProjectInfo, WindowMode, 1100);

TAVRIN_RECORD(Tavrin_ViewProjectInfo, 1100);
TAVRIN_NO_PADDING(Tavrin_ViewProjectInfo);
TAVRIN_AT(Tavrin_ViewProjectInfo, ID, 0);
TAVRIN_AT(Tavrin_ViewProjectInfo, Name, 4);
TAVRIN_AT(Tavrin_ViewProjectInfo, Reserved68, 68);
TAVRIN_AT(Tavrin_ViewProjectInfo, WindowMode, 72);
TAVRIN_AT(Tavrin_ViewProjectInfo, Windows, 76);

TAVRIN_RECORD(Tavrin_ChronotabDeviceInfo, 456);
TAVRIN_NO_PADDING(Tavrin_ChronotabDeviceInfo);
TAVRIN_AT(Tavrin_ChronotabDeviceInfo, ID, 0);
TAVRIN_AT(Tavrin_ChronotabDeviceInfo, DeviceID, 4);
TAVRIN_AT(Tavrin_ChronotabDeviceInfo, Name, 8);
TAVRIN_AT(Tavrin_ChronotabDeviceInfo, Address, 72);
TAVRIN_AT(Tavrin_ChronotabDeviceInfo, Port, 136);
TAVRIN_AT(Tavrin_ChronotabDeviceInfo, CloudID, 140);
TAVRIN_AT(Tavrin_ChronotabDeviceInfo, MAC, 204);
TAVRIN_AT(Tavrin_ChronotabDeviceInfo, UserName, 236);
TAVRIN_AT(Tavrin_ChronotabDeviceInfo, Password, 300);
TAVRIN_AT(Tavrin_ChronotabDeviceInfo, RecordChannel, 364);
TAVRIN_AT(Tavrin_ChronotabDeviceInfo, ChannelName, 368);
TAVRIN_AT(Tavrin_ChronotabDeviceInfo, StreamType, 432);
TAVRIN_AT(Tavrin_ChronotabDeviceInfo, DeviceType, 436);
TAVRIN_AT(Tavrin_ChronotabDeviceInfo, LoginType, 440);
TAVRIN_AT(Tavrin_ChronotabDeviceInfo, VendorType, 444);
TAVRIN_AT(Tavrin_ChronotabDeviceInfo, RecordLen, 448);
TAVRIN_AT(Tavrin_ChronotabDeviceInfo, AlarmRecordLen, 452);

TAVRIN_RECORD(Tavrin_ChronotabPeriod, 12);
TAVRIN_RECORD(Tavrin_ChronotabDay, 76);
TAVRIN_AT(Tavrin_ChronotabDay, PeriodNum, 0);
TAVRIN_AT(Tavrin_ChronotabDay, Periods, 4);
TAVRIN_AT(Tavrin_ChronotabDay, Periods[1].StartTime, 4 + 12 + 4);
TAVRIN_AT(Tavrin_ChronotabDay, Periods[5].EndTime, 12 + 12 * 5);
TAVRIN_RECORD(Tavrin_ChronotabTimeInfo, 540);
TAVRIN_NO_PADDING(Tavrin_ChronotabTimeInfo);
TAVRIN_AT(Tavrin_ChronotabTimeInfo, DeviceID, 0);
TAVRIN_AT(Tavrin_ChronotabTimeInfo, Channel, 4);
TAVRIN_AT(Tavrin_ChronotabTimeInfo, Days, 8);
TAVRIN_AT(Tavrin_ChronotabTimeInfo, Days[6], 8 + 76 * 6);

TAVRIN_RECORD(Tavrin_WindowPlanInfo, 24);
TAVRIN_NO_PADDING(Tavrin_WindowPlanInfo);
TAVRIN_AT(Tavrin_WindowPlanInfo, Wnd, 0);
TAVRIN_AT(Tavrin_WindowPlanInfo, Enable, 4);
TAVRIN_AT(Tavrin_WindowPlanInfo, DaysOfWeek, 6);
TAVRIN_AT(Tavrin_WindowPlanInfo, Begin, 8);
TAVRIN_AT(Tavrin_WindowPlanInfo, End, 12);
TAVRIN_AT(Tavrin_WindowPlanInfo, bDaysWeek, 16);
TAVRIN_AT(Tavrin_WindowPlanInfo, bMon, 17);
TAVRIN_AT(Tavrin_WindowPlanInfo, bTue, 18);
TAVRIN_AT(Tavrin_WindowPlanInfo, bWedn, 19);
TAVRIN_AT(Tavrin_WindowPlanInfo, bThur, 20);
TAVRIN_AT(Tavrin_WindowPlanInfo, bFri, 21);
TAVRIN_AT(Tavrin_WindowPlanInfo, bSat, 22);
TAVRIN_AT(Tavrin_WindowPlanInfo, bSun, 23);

TAVRIN_RECORD(Tavrin_AlarmSetting, 304);
TAVRIN_NO_PADDING(Tavrin_AlarmSetting);
TAVRIN_AT(Tavrin_AlarmSetting, Type, 0);
TAVRIN_AT(Tavrin_AlarmSetting, Enable, 4);
TAVRIN_AT(Tavrin_AlarmSetting, Sound, 5);
TAVRIN_AT(Tavrin_AlarmSetting, MaxWnd, 6);
TAVRIN_AT(Tavrin_AlarmSetting, WndAlarmTip, 7);
TAVRIN_AT(Tavrin_AlarmSetting, CatchPicEnable, 8);
TAVRIN_AT(Tavrin_AlarmSetting, RecordEnable, 9);
TAVRIN_AT(Tavrin_AlarmSetting, ShowVideo, 10);
TAVRIN_AT(Tavrin_AlarmSetting, ShowTime, 12);
TAVRIN_AT(Tavrin_AlarmSetting, RecordTime, 16);
TAVRIN_AT(Tavrin_AlarmSetting, CatchPicNum, 20);
TAVRIN_AT(Tavrin_AlarmSetting, IgnoredSecond, 24);
TAVRIN_AT(Tavrin_AlarmSetting, _nBeginTime, 28);
TAVRIN_AT(Tavrin_AlarmSetting, _nEndTime, 32);
TAVRIN_AT(Tavrin_AlarmSetting, Reserved36, 36);
TAVRIN_AT(Tavrin_AlarmSetting, PTZType, 40);
TAVRIN_AT(Tavrin_AlarmSetting, PTZParam, 44);
TAVRIN_AT(Tavrin_AlarmSetting, SoundFile, 48);

TAVRIN_RECORD(Tavrin_ChannelAlarmSettings, 3352);
TAVRIN_NO_PADDING(Tavrin_ChannelAlarmSettings);
TAVRIN_AT(Tavrin_ChannelAlarmSettings, DeviceID, 0);
TAVRIN_AT(Tavrin_ChannelAlarmSettings, Channel, 4);
TAVRIN_AT(Tavrin_ChannelAlarmSettings, Settings, 8);
TAVRIN_AT(Tavrin_ChannelAlarmSettings, Settings[10], 8 + 304 * 10);

TAVRIN_RECORD(Tavrin_AIFaceInfo_CV_Face, 4764);
TAVRIN_AT(Tavrin_AIFaceInfo_CV_Face, CV_Rect_left, 0);
TAVRIN_AT(Tavrin_AIFaceInfo_CV_Face, CV_Rect_top, 4);
TAVRIN_AT(Tavrin_AIFaceInfo_CV_Face, CV_Rect_right, 8);
TAVRIN_AT(Tavrin_AIFaceInfo_CV_Face, CV_Rect_bottom, 12);
TAVRIN_AT(Tavrin_AIFaceInfo_CV_Face, CV_Score, 16);         // ours, 16-43
TAVRIN_AT(Tavrin_AIFaceInfo_CV_Face, CV_FaceID, 36);        // ours
TAVRIN_AT(Tavrin_AIFaceInfo_CV_Face, CV_Attribute_glasses, 44);
TAVRIN_AT(Tavrin_AIFaceInfo_CV_Face, CV_Attribute_male, 48);
TAVRIN_AT(Tavrin_AIFaceInfo_CV_Face, CV_Attribute_smiling, 52);
TAVRIN_AT(Tavrin_AIFaceInfo_CV_Face, CV_Attribute_hat, 56);
TAVRIN_AT(Tavrin_AIFaceInfo_CV_Face, CV_Attribute_age, 60);
TAVRIN_AT(Tavrin_AIFaceInfo_CV_Face, CV_Reserved64, 64);

TAVRIN_RECORD(Tavrin_ColorInfo, 16);
TAVRIN_NO_PADDING(Tavrin_ColorInfo);
TAVRIN_AT(Tavrin_ColorInfo, Brightness, 0);
TAVRIN_AT(Tavrin_ColorInfo, Contrast, 4);
TAVRIN_AT(Tavrin_ColorInfo, Saturation, 8);
TAVRIN_AT(Tavrin_ColorInfo, Hue, 12);

TAVRIN_RECORD(Tavrin_AppUpdateInfo, 1184);
TAVRIN_AT(Tavrin_AppUpdateInfo, Version, 0);
TAVRIN_AT(Tavrin_AppUpdateInfo, Address, 32);
TAVRIN_AT(Tavrin_AppUpdateInfo, Description, 160);

static_assert(std::is_trivially_copyable_v<Tavrin_FrameInfo>, "Tavrin_FrameInfo must be copyable with memcpy");
static_assert(TAVRIN_CHANNEL_NAMES_SIZE == 64 * TAVRIN_CHANNEL_NAME_SLOT, "channel-name buffer");
static_assert(TAVRIN_DECODER_STATUS_SIZE == 64 * 214, "decoder-status buffer");

// Device access
TAVRIN_RECORD(DeviceVolumeRecord, 2564);
TAVRIN_AT(DeviceVolumeRecord, AudioMode, 4);
TAVRIN_AT(DeviceVolumeRecord, LeftVolume, 36);
TAVRIN_AT(DeviceVolumeRecord, RightVolume, 40);

#undef TAVRIN_RECORD
#undef TAVRIN_AT
#undef TAVRIN_NO_PADDING
