#pragma once

// HikNet: the stand-in of Hikvision's device network SDK. It reaches the
// simulated devices of the Hikvision family (devsim) over TCP: login, live
// stream, key frames, record search and reboot. Calls answer 1 (or a handle
// or user id of 0 and more) on success and 0 or -1 on failure, with the code
// kept for HikNet_GetLastError() on the calling thread.
//
// Live stream data arrives on the stream's own thread: first one block of
// kind HIKNET_DATA_HEADER (the 40-byte stream header), then blocks of kind
// HIKNET_DATA_STREAM.
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum HikNetError {
    HIKNET_NOERROR = 0,
    HIKNET_ERR_PASSWORD = 201,
    HIKNET_ERR_NO_SUCH_USER = 202,
    HIKNET_ERR_USER_LOCKED = 203,
    HIKNET_ERR_BLACKLISTED = 204,
    HIKNET_ERR_TOO_MANY_LOGINS = 205,
    HIKNET_ERR_NOT_INITIALIZED = 210,
    HIKNET_ERR_CONNECT = 211,
    HIKNET_ERR_TIMEOUT = 212,
    HIKNET_ERR_DISCONNECTED = 213,
    HIKNET_ERR_INVALID_PARAM = 214,
    HIKNET_ERR_INVALID_USER_ID = 215,
    HIKNET_ERR_INVALID_HANDLE = 216,
    HIKNET_ERR_DEVICE_FAILED = 217,
    HIKNET_ERR_NOT_SUPPORTED = 218,
    HIKNET_ERR_NO_RIGHT = 219,
    HIKNET_ERR_DEVICE_BUSY = 220,
    HIKNET_ERR_NO_FILE = 221
};

enum { HIKNET_DATA_HEADER = 1, HIKNET_DATA_STREAM = 2 };
enum { HIKNET_HEADER_SIZE = 40 };
// What the exception callback reports.
enum { HIKNET_EXCEPTION_LOGIN_LOST = 1 };
// HikNet_FindNextFile answers.
enum { HIKNET_FIND_FILE = 1, HIKNET_FIND_WAIT = 2, HIKNET_FIND_NO_MORE = 3, HIKNET_FIND_NONE = 4,
       HIKNET_FIND_FAILED = -1 };
// Record kinds of a search and of its files.
enum { HIKNET_RECORD_ALL = 0xff, HIKNET_RECORD_REGULAR = 0, HIKNET_RECORD_MOTION = 1, HIKNET_RECORD_ALARM = 2,
       HIKNET_RECORD_MANUAL = 3 };

typedef struct HikNet_Time
{
    int year, month, day, hour, minute, second;
} HikNet_Time;

typedef struct HikNet_DeviceInfo
{
    char serial[48];
    int analogChannels;
    int digitalChannels;
    int startChannel; // number of the first channel (channels are counted from it)
    int alarmInputs;
    int alarmOutputs;
    int deviceType;
} HikNet_DeviceInfo;

typedef struct HikNet_FindData
{
    char fileName[100];
    HikNet_Time start;
    HikNet_Time stop;
    uint32_t fileSize; // bytes
    int fileType;      // HIKNET_RECORD_*
} HikNet_FindData;

typedef void (*HikNet_ExceptionCallback)(int kind, int userId, void *user);
typedef void (*HikNet_RealDataCallback)(long playHandle, int dataKind, const unsigned char *data, int size, void *user);

int HikNet_Init(HikNet_ExceptionCallback onException, void *user);
int HikNet_Cleanup(void);
int HikNet_GetLastError(void);

// A user id (0 and more) or -1.
int HikNet_Login(const char *address, int port, const char *user, const char *password, HikNet_DeviceInfo *info);
int HikNet_Logout(int userId);

// channel counts from the device's start channel; streamType 0 main, 1 sub.
long HikNet_RealPlay(int userId, int channel, int streamType, HikNet_RealDataCallback onData, void *user);
int HikNet_StopRealPlay(long playHandle);
int HikNet_MakeKeyFrame(int userId, int channel, int streamType);

// A search handle (0 and more) or -1; then HikNet_FindNextFile until it
// answers HIKNET_FIND_NO_MORE, HIKNET_FIND_NONE or HIKNET_FIND_FAILED.
long HikNet_FindFile(int userId, int channel, int fileType, const HikNet_Time *from, const HikNet_Time *to);
int HikNet_FindNextFile(long findHandle, HikNet_FindData *out);
int HikNet_FindClose(long findHandle);

int HikNet_Reboot(int userId);

#ifdef __cplusplus
}

// Every declared error, so a mapping table can be checked for completeness.
inline constexpr int HikNetAllErrors[] = {
    HIKNET_ERR_PASSWORD, HIKNET_ERR_NO_SUCH_USER, HIKNET_ERR_USER_LOCKED, HIKNET_ERR_BLACKLISTED,
    HIKNET_ERR_TOO_MANY_LOGINS, HIKNET_ERR_NOT_INITIALIZED, HIKNET_ERR_CONNECT, HIKNET_ERR_TIMEOUT,
    HIKNET_ERR_DISCONNECTED, HIKNET_ERR_INVALID_PARAM, HIKNET_ERR_INVALID_USER_ID, HIKNET_ERR_INVALID_HANDLE,
    HIKNET_ERR_DEVICE_FAILED, HIKNET_ERR_NOT_SUPPORTED, HIKNET_ERR_NO_RIGHT, HIKNET_ERR_DEVICE_BUSY,
    HIKNET_ERR_NO_FILE};
#endif
