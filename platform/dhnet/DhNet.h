#pragma once

// DhNet: the stand-in of Dahua's device network SDK. It reaches the
// simulated devices of the Dahua family (devsim) over TCP: login, live
// stream, key frames, record search, PTZ, reboot and LAN search. Calls
// answer 1 (or a handle) on success and 0 on failure, with the code kept for
// DhNet_GetLastError() on the calling thread. Stream data (Annex-B) and the
// disconnect callback run on the SDK's own threads.
//
// Environment: DHNET_SEARCH_TARGETS (LAN search datagram targets, "addr:port"
// separated by ';', loopback only; default 127.0.0.1:34569) and
// DHNET_KEEPALIVE_MS.
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum DhNetError {
    DHNET_NOERROR = 0,
    DHNET_ERR_PASSWORD = 0x0301,
    DHNET_ERR_NO_SUCH_USER = 0x0302,
    DHNET_ERR_USER_LOCKED = 0x0303,
    DHNET_ERR_BLACKLISTED = 0x0304,
    DHNET_ERR_TOO_MANY_LOGINS = 0x0305,
    DHNET_ERR_NOT_INITIALIZED = 0x0310,
    DHNET_ERR_CONNECT = 0x0311,
    DHNET_ERR_TIMEOUT = 0x0312,
    DHNET_ERR_DISCONNECTED = 0x0313,
    DHNET_ERR_INVALID_PARAM = 0x0314,
    DHNET_ERR_INVALID_HANDLE = 0x0315,
    DHNET_ERR_DEVICE_FAILED = 0x0316,
    DHNET_ERR_NOT_SUPPORTED = 0x0317,
    DHNET_ERR_NO_RIGHT = 0x0318,
    DHNET_ERR_DEVICE_BUSY = 0x0319,
    DHNET_ERR_NO_RECORD = 0x031A
};

enum { DHNET_DATA_STREAM = 0 };
// Record kinds of a query and of its files.
enum { DHNET_RECORD_ALL = 0, DHNET_RECORD_REGULAR = 1, DHNET_RECORD_ALARM = 2, DHNET_RECORD_MOTION = 3,
       DHNET_RECORD_MANUAL = 4 };

typedef struct DhNet_Time
{
    int year, month, day, hour, minute, second;
} DhNet_Time;

typedef struct DhNet_DeviceInfo
{
    char serial[48];
    char mac[32];
    int channels;
    int alarmInputs;
    int alarmOutputs;
    int deviceType;
} DhNet_DeviceInfo;

typedef struct DhNet_RecordFile
{
    int channel;
    char fileName[128];
    DhNet_Time start;
    DhNet_Time end;
    uint32_t sizeKB;
    int recordType; // DHNET_RECORD_*
} DhNet_RecordFile;

typedef struct DhNet_LanDevice
{
    char name[64];
    char ipv4[16];
    char mask[16];
    char gateway[16];
    char serial[48];
    char mac[32];
    int tcpPort;
    int httpPort;
    int deviceType;
    int channels;
} DhNet_LanDevice;

// Bytes of a playback or download in total and done; done is -1 once it
// ended (a download's file is then complete), -2 when it failed before the
// end (the connection closed, or the download's file could not be written).
enum { DHNET_TRANSFER_ENDED = -1, DHNET_TRANSFER_FAILED = -2 };
typedef void (*DhNet_ProgressCallback)(long handle, long long total, long long done, void *user);
// A device alarm: its event number, channel, state (1 start, 0 end) and
// time (seconds since 1970), on the login's own thread.
typedef void (*DhNet_AlarmCallback)(long login, int event, int channel, int state, long long time, void *user);
typedef void (*DhNet_DisconnectCallback)(long login, const char *address, int port, void *user);
typedef void (*DhNet_DataCallback)(long handle, int dataKind, const unsigned char *data, int size, void *user);

int DhNet_Init(DhNet_DisconnectCallback onDisconnect, void *user);
void DhNet_Cleanup(void);
int DhNet_GetLastError(void);
void DhNet_SetAlarmCallback(DhNet_AlarmCallback onAlarm, void *user);

// A login handle, or 0 with *error set.
long DhNet_Login(const char *address, int port, const char *user, const char *password, DhNet_DeviceInfo *info,
                 int *error);
int DhNet_Logout(long login);
// Alarms of the login reach the alarm callback from now on.
int DhNet_StartListen(long login);

// channel from 0; streamType 0 main, 1 sub. A handle or 0.
long DhNet_RealPlay(long login, int channel, int streamType, DhNet_DataCallback onData, void *user);
int DhNet_StopRealPlay(long handle);
int DhNet_MakeKeyFrame(long login, int channel, int streamType);

// Up to maxCount files into out, their number into *count; no file found
// answers 1 with *count 0.
int DhNet_QueryRecordFile(long login, int channel, int recordType, const DhNet_Time *from, const DhNet_Time *to,
                          DhNet_RecordFile *out, int maxCount, int *count, int timeoutMs);

// Playback of a recorded file or time range: the recorded frames reach
// onData, the progress onProgress. A handle or 0.
long DhNet_PlayBackByFile(long login, const DhNet_RecordFile *file, DhNet_ProgressCallback onProgress,
                          DhNet_DataCallback onData, void *user);
long DhNet_PlayBackByTime(long login, int channel, const DhNet_Time *from, const DhNet_Time *to,
                          DhNet_ProgressCallback onProgress, DhNet_DataCallback onData, void *user);
int DhNet_PausePlayBack(long handle, int pause);
// To offsetSeconds from the start, or (offsetSeconds below 0) to offsetBytes.
int DhNet_SeekPlayBack(long handle, long long offsetSeconds, long long offsetBytes);
// Each call doubles (fast) or halves (slow) the speed, up to 8 times; normal resets it.
int DhNet_FastPlayBack(long handle);
int DhNet_SlowPlayBack(long handle);
int DhNet_NormalPlayBack(long handle);
int DhNet_StopPlayBack(long handle);

// Downloads into path (created anew; removed when the device refuses).
long DhNet_DownloadByFile(long login, const DhNet_RecordFile *file, const char *path,
                          DhNet_ProgressCallback onProgress, void *user);
long DhNet_DownloadByTime(long login, int channel, const DhNet_Time *from, const DhNet_Time *to, const char *path,
                          DhNet_ProgressCallback onProgress, void *user);
int DhNet_StopDownload(long handle);

int DhNet_PTZControl(long login, int channel, int command, int param1, int param2, int param3, int stop);

// Devices that answer on the LAN within timeoutMs: their number.
int DhNet_SearchDevices(DhNet_LanDevice *out, int maxCount, int timeoutMs);

int DhNet_Reboot(long login);
int DhNet_SetDeviceTime(long login, const DhNet_Time *localTime);

#ifdef __cplusplus
}

// Every declared error, so a mapping table can be checked for completeness.
inline constexpr int DhNetAllErrors[] = {
    DHNET_ERR_PASSWORD, DHNET_ERR_NO_SUCH_USER, DHNET_ERR_USER_LOCKED, DHNET_ERR_BLACKLISTED,
    DHNET_ERR_TOO_MANY_LOGINS, DHNET_ERR_NOT_INITIALIZED, DHNET_ERR_CONNECT, DHNET_ERR_TIMEOUT,
    DHNET_ERR_DISCONNECTED, DHNET_ERR_INVALID_PARAM, DHNET_ERR_INVALID_HANDLE, DHNET_ERR_DEVICE_FAILED,
    DHNET_ERR_NOT_SUPPORTED, DHNET_ERR_NO_RIGHT, DHNET_ERR_DEVICE_BUSY, DHNET_ERR_NO_RECORD};
#endif
