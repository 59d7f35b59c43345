#pragma once

#include "HexalonErrors.h"

// Stand-in for the maker's device network SDK. It speaks to devices (here:
// the devsim simulator) over TCP. Environment: HEXALON_SEARCH_TARGETS (LAN
// search targets), HEXALON_CLOUD_SERVER ("address:port" of the serial
// resolver), HEXALON_KEEPALIVE_MS (keep-alive period; a login is lost after
// three silent periods, 2000 by default). Handles are long values of 1 or more; calls
// answer 1 or more on success and a HexalonError code on failure. Callbacks
// run on the SDK's own threads; a callback must not call Hexalon_Logout,
// Hexalon_StopRealPlay and the other stop calls for its own handle.

#ifdef __cplusplus
extern "C" {
#endif

// Linked statically into the core library, whose only exports are its own.
#define HEXALON_API

typedef struct HexalonTime
{
    int year, month, day, hour, minute, second; // local time of the device
} HexalonTime;

enum HexalonDeviceType { HX_DEVICE_DVR = 0, HX_DEVICE_NVR = 1, HX_DEVICE_IPC = 2 };

typedef struct HexalonDeviceInfo
{
    char serial[64];
    char mac[32];
    char deviceName[64];
    char softwareVersion[64];
    int deviceType;      // HexalonDeviceType
    int analogChannels;
    int digitalChannels;
    int alarmInputs;
    int alarmOutputs;
    int talkChannels;
    int reserved[10];
} HexalonDeviceInfo;

// The alarm kinds as the devices number them, which the client takes over as
// its own alarm types unchanged.
enum HexalonAlarmEvent {
    HX_ALARM_VIDEO_LOSS = 0,
    HX_ALARM_INPUT = 1,
    HX_ALARM_MOTION = 2,
    HX_ALARM_VIDEO_ANALYSE = 3,
    HX_ALARM_BLIND = 4,
    HX_ALARM_DISK_FULL = 5,
    HX_ALARM_DISK_ERROR = 6,
    HX_ALARM_BLUR = 7,
    HX_ALARM_HUMAN = 8,
    HX_ALARM_FACE = 9
};

// The alarm state a device sends: an alarm input reports 1 when it starts
// and 0 when it ends; every other kind reports 0 when it starts and 1 when
// it ends.
enum HexalonAlarmState {
    HX_ALARM_INPUT_ENDED = 0,
    HX_ALARM_INPUT_STARTED = 1,
    HX_ALARM_STARTED = 0,
    HX_ALARM_ENDED = 1
};

// Delivered with the alarm callback; channel first, state third.
typedef struct HexalonAlarmRecord
{
    int channel;
    int event;  // HexalonAlarmEvent
    int state;  // HexalonAlarmState
    HexalonTime time;
} HexalonAlarmRecord;

enum HexalonRecordType {
    HX_RECORD_ALL = -1,
    HX_RECORD_REGULAR = 0,
    HX_RECORD_ALARM = 1,
    HX_RECORD_MOTION = 2,
    HX_RECORD_MANUAL = 3,
    HX_RECORD_PICTURE = 7
};

typedef struct HexalonFindCondition
{
    int channel;
    int recordType; // HexalonRecordType
    HexalonTime begin;
    HexalonTime end;
} HexalonFindCondition;

typedef struct HexalonRecordFile
{
    int channel;
    int fileSize;      // kilobytes
    int recordType;
    char fileName[108];
    HexalonTime begin;
    HexalonTime end;
    int diskNo;
    int clusterNo;
} HexalonRecordFile;

typedef struct HexalonLanDevice
{
    char name[64];
    char ipv4[16];
    char mask[16];
    char gateway[16];
    char serial[64];
    char mac[32];
    int tcpPort;
    int httpPort;
    int deviceType;
    int channels;
    char ipv6Mask[64];
    char ipv6Address[64];
    char ipv6Gateway[64];
} HexalonLanDevice;

// Address change of a device found by the LAN search; the device is named by
// its MAC address and checks the user and password.
typedef struct HexalonModifyIp
{
    HexalonLanDevice device; // new address, mask, gateway and TCP port
    char user[64];
    char password[64];
} HexalonModifyIp;

enum HexalonLogType {
    HX_LOG_ALL = 0,
    HX_LOG_SYSTEM = 1,
    HX_LOG_CONFIG = 2,
    HX_LOG_STORAGE = 3,
    HX_LOG_ALARM = 4,
    HX_LOG_RECORD = 5,
    HX_LOG_ACCOUNT = 6,
    HX_LOG_FILE = 7
};

typedef struct HexalonLogEntry
{
    int type;          // HexalonLogType
    int subType;
    HexalonTime time;
    int channel;
    char user[32];
    char detail[256];
} HexalonLogEntry;

// Data kinds of the data callback.
enum HexalonDataKind {
    HX_DATA_STREAM = 0,     // frames each led by the private frame head
    HX_DATA_TALK_AUDIO = 3  // talk audio from the device
};

enum HexalonPlayAction {
    HX_PLAY_PAUSE = 1,      // value 1 pause, 0 resume
    HX_PLAY_FAST = 2,       // value: steps 0-3 (0 normal speed)
    HX_PLAY_SLOW = 3,       // value: steps 0-3
    HX_PLAY_SEEK_TIME = 4,  // value: seconds from the start of the playback
    HX_PLAY_SEEK_BYTE = 5   // value: byte position in the played data
};

enum HexalonUpgradeStep {
    HX_UPGRADE_FAILED = 0,  // value: the upgrade result code
    HX_UPGRADE_DONE = 1,
    HX_UPGRADE_STARTED = 2,
    HX_UPGRADE_DOWNLOADING = 3, // value: percent of an online version the device has fetched
    HX_UPGRADE_SENDING = 4, // value: percent sent
    HX_UPGRADE_WRITING = 5  // value: percent written by the device
};

// Routes of the configuration channel (Hexalon_ConfigTransfer).
enum HexalonConfigRoute {
    HX_ROUTE_RECORD = 1,         // configuration-module record id
    HX_ROUTE_NET_SERVICE = 2,    // network service number
    HX_ROUTE_DEVICE_COMMAND = 3, // direct device command number
    HX_ROUTE_ACCOUNT_DELETE = 4  // write only: deletes the user or group the record (id) names
};

typedef void (*HexalonDisconnectCallback)(long login, const char *address, int port, void *user);
typedef void (*HexalonAlarmCallback)(long login, int alarmEvent, const HexalonAlarmRecord *record, void *user);
typedef void (*HexalonDataCallback)(long handle, int dataKind, const unsigned char *data, int length, void *user);
// Bytes in total and bytes done; done is -1 once the transfer finished and
// -2 when the device closed the connection before the end.
typedef void (*HexalonProgressCallback)(long handle, long long total, long long done, void *user);
typedef void (*HexalonUpgradeCallback)(long login, long handle, int step, int value, void *user);

HEXALON_API int Hexalon_Init(HexalonDisconnectCallback onDisconnect, void *user);
HEXALON_API void Hexalon_Cleanup(void);
HEXALON_API int Hexalon_GetLastError(void);
HEXALON_API void Hexalon_SetAlarmCallback(HexalonAlarmCallback onAlarm, void *user);
// Where the LAN search sends its probe: "address:port" entries separated by
// ';'. Defaults to HEXALON_SEARCH_TARGETS or 127.0.0.1:34569; only loopback
// targets are accepted.
HEXALON_API int Hexalon_SetSearchTargets(const char *targets);
// The cloud server that resolves serial numbers for Hexalon_LoginByCloudSerial.
HEXALON_API int Hexalon_SetCloudServer(const char *address, int port);

HEXALON_API long Hexalon_Login(const char *address, int port, const char *user, const char *password,
                               HexalonDeviceInfo *info, int *error);
HEXALON_API long Hexalon_LoginByCloudSerial(const char *serial, const char *user, const char *password,
                                            HexalonDeviceInfo *info, int *error);
HEXALON_API int Hexalon_Logout(long login);
HEXALON_API int Hexalon_StartAlarmListen(long login);
HEXALON_API int Hexalon_StopAlarmListen(long login);

HEXALON_API long Hexalon_RealPlay(long login, int channel, int streamType, HexalonDataCallback onData, void *user);
HEXALON_API int Hexalon_StopRealPlay(long stream);
HEXALON_API int Hexalon_MakeKeyFrame(long login, int channel, int streamType);

// Fills up to maxCount entries in time order; *count gets the number found.
HEXALON_API int Hexalon_FindFiles(long login, const HexalonFindCondition *condition, HexalonRecordFile *out,
                                  int maxCount, int *count, int timeoutMs);
HEXALON_API long Hexalon_PlayByFile(long login, const HexalonRecordFile *file, HexalonProgressCallback onProgress,
                                    HexalonDataCallback onData, void *user);
HEXALON_API long Hexalon_PlayByTime(long login, int channel, const HexalonTime *begin, const HexalonTime *end,
                                    HexalonProgressCallback onProgress, HexalonDataCallback onData, void *user);
HEXALON_API int Hexalon_PlayControl(long playback, int action, long long value);
// Time of the last frame sent and bytes sent so far.
HEXALON_API int Hexalon_GetPlayPosition(long playback, HexalonTime *time, long long *bytes);
HEXALON_API int Hexalon_StopPlay(long playback);

HEXALON_API long Hexalon_DownloadByFile(long login, const HexalonRecordFile *file, const char *localPath,
                                        HexalonProgressCallback onProgress, void *user);
// Writes into folder a file named after channel and times, and puts its path
// into pathOut (pathSize bytes).
HEXALON_API long Hexalon_DownloadByTime(long login, int channel, const HexalonTime *begin, const HexalonTime *end,
                                        const char *folder, char *pathOut, int pathSize,
                                        HexalonProgressCallback onProgress, void *user);
HEXALON_API int Hexalon_StopDownload(long download);

HEXALON_API int Hexalon_PTZ(long login, int channel, int command, int param1, int param2, int param3, int stop);

// Direct device commands.
HEXALON_API int Hexalon_GetConfig(long login, int command, int channel, void *buffer, int size, int *outLength,
                                  int timeoutMs);
HEXALON_API int Hexalon_SetConfig(long login, int command, int channel, const void *buffer, int length,
                                  int timeoutMs);
// The configuration channel by route; the configuration module calls this.
HEXALON_API int Hexalon_ConfigTransfer(long login, int route, int number, int channel, void *buffer, int size,
                                       int *outLength, int write, int timeoutMs);
// JSON settings by name, e.g. "fVideo.Volume"; the text is a JSON document.
HEXALON_API int Hexalon_GetJson(long login, const char *name, int channel, char *out, int size, int timeoutMs);
HEXALON_API int Hexalon_SetJson(long login, const char *name, int channel, const char *json, int timeoutMs);

// Number of devices found (0 or more), or an error code.
HEXALON_API int Hexalon_SearchLan(HexalonLanDevice *out, int maxCount, int timeoutMs, int ipv6);
HEXALON_API int Hexalon_ModifyIPOverLan(const HexalonModifyIp *request, int timeoutMs);

HEXALON_API int Hexalon_Reboot(long login);
HEXALON_API int Hexalon_SetTime(long login, const HexalonTime *time);
HEXALON_API int Hexalon_GetTime(long login, HexalonTime *time);
HEXALON_API int Hexalon_QueryLog(long login, int type, const HexalonTime *begin, const HexalonTime *end,
                                 HexalonLogEntry *out, int maxCount, int *count, int timeoutMs);
HEXALON_API int Hexalon_ClearLog(long login);

// Talk: audio sent is G.711 A-law; the device's audio arrives at onData as
// HX_DATA_TALK_AUDIO.
HEXALON_API long Hexalon_StartTalk(long login, HexalonDataCallback onData, void *user);
HEXALON_API int Hexalon_SendTalk(long talk, const unsigned char *data, int length);
HEXALON_API int Hexalon_StopTalk(long talk);

HEXALON_API long Hexalon_StartUpgrade(long login, const char *firmwarePath, HexalonUpgradeCallback onStep,
                                      void *user);
// The device upgrades itself to the online version it offered: versionBlock
// is that version's block of its upgrade record (HX_ONLINE_VERSION_SIZE
// bytes, the file name text first). Steps arrive as for a file upgrade,
// HX_UPGRADE_DOWNLOADING while the device fetches the version.
#define HX_ONLINE_VERSION_SIZE 144
HEXALON_API long Hexalon_StartOnlineUpgrade(long login, const void *versionBlock, int length,
                                            HexalonUpgradeCallback onStep, void *user);
// Ends an upgrade (from a file or online), also one that has ended, and
// waits for its threads: no step arrives after it returns. Not to be called
// from the upgrade's own step callback.
HEXALON_API int Hexalon_StopUpgrade(long upgrade);
// Sends a file to the device, e.g. a custom alarm voice; channels is a text
// such as "[0,2]" or empty.
HEXALON_API int Hexalon_UploadFile(long login, int kind, const char *path, const char *channels, int timeoutMs);

// Channel names: up to maxCount zero-terminated names in slots of slotSize
// bytes, one per channel in channel order; *count gets the number named.
HEXALON_API int Hexalon_GetChannelNames(long login, char *names, int slotSize, int maxCount, int *count,
                                        int timeoutMs);

typedef struct HexalonDiskStatus
{
    int present;
    int totalMB;
    int freeMB;
} HexalonDiskStatus;

// The device's status report.
typedef struct HexalonStatusReport
{
    int connections;          // logins the device serves
    int diskCount;
    HexalonDiskStatus disks[8];
    signed char recording[64]; // per channel, 1 while it records
    char version[64];
} HexalonStatusReport;

HEXALON_API int Hexalon_GetStatusReport(long login, HexalonStatusReport *report, int timeoutMs);

#ifdef __cplusplus
}
static_assert(sizeof(HexalonTime) == 24);
static_assert(sizeof(HexalonRecordFile) == 176);
static_assert(sizeof(HexalonLanDevice) == 416);
#endif
