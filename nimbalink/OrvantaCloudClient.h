#pragma once

// Public C interface of the cloud-account client library.
//
// Every call except OrvantaCloudClient_Init talks to the server set last by
// OrvantaCloudClient_Init over two short-lived TCP connections (peer check,
// then the request) and blocks its caller for at most a few seconds. Records
// live in caller-owned memory; nothing of them is kept after a call returns.
//
// Results (the cloud client error codes):
//    1  success of a mapped call and of Init
//    0  success of GetDevicesState and TestUpdate; a count or a state of 0
//   -1  a reply the call cannot use (or a request too long to send)
//   -3  no socket could be created
//   -5  sending failed
//   -6  the reply's id is not one of the mapped reply ids
//   -9  no connection (refused, or not completed within 5 seconds)
//  -11  the host name does not resolve
//  -12  no reply arrived in time
//  -21  the account does not exist          (server result -1 or -9)
//  -22  wrong password                       (server result -2)
//  -23, -25, -27, -28, -29, -31              (server results -3, -5, -7, -8, -10, -101)
//  -26  any other server refusal
//  -30  the peer check failed; the request was not sent
// -100  Init without a host (or a host over 255 bytes)

#include <cstdint>

#if defined(__GNUC__)
#define ORVANTA_API extern "C" __attribute__((visibility("default")))
#else
#define ORVANTA_API extern "C"
#endif

// One device of a cloud account's device list (180 bytes; NUL-terminated texts).
struct OrvantaCloudDeviceEntry
{
    char DeviceID[20];
    char Alias[128];
    char LoginName[16];
    char LoginPsw[16];
};
static_assert(sizeof(OrvantaCloudDeviceEntry) == 180);

// A device to add to a cloud account (256 bytes, passed by value).
struct OrvantaCloudDeviceRecord
{
    char Devmac[32];
    char Devname[128];
    char Devip[32];
    char devPort[32];
    char loginName[16];
    char loginPsw[16];
};
static_assert(sizeof(OrvantaCloudDeviceRecord) == 256);

// Application update test: the installed version goes in, the offer comes back.
struct OrvantaUpdateTestRecord
{
    int32_t updateFlag;
    char AppVision[32];
    char AppDownPath[128];
    char AppUpdateTip[1024];
};
static_assert(sizeof(OrvantaUpdateTestRecord) == 1188);

struct OrvantaUpdatePictureEntry
{
    int32_t flag;
    char PicName[64];
    char PicTime[32];
    char PicDownPath[1024];
};
static_assert(sizeof(OrvantaUpdatePictureEntry) == 1124);

enum : int32_t {
    OrvantaMaxCloudDevices = 100
};

ORVANTA_API int32_t OrvantaCloudClient_Init(const char *host, int32_t port, int32_t value);
ORVANTA_API int32_t OrvantaCloudClient_GetDeviceByUserName(char *out, const char *user,
                                                           const char *password);
ORVANTA_API int32_t OrvantaCloudClient_GetDevicesState(const char *const *ids, int32_t count,
                                                       char *states, int32_t unused1,
                                                       int32_t unused2);
ORVANTA_API int32_t OrvantaCloudClient_GetDeviceState(const char *deviceId, int32_t unused1,
                                                      int32_t unused2);
ORVANTA_API int32_t OrvantaCloudClient_UserRegister(const char *user, const char *password,
                                                    const char *email);
ORVANTA_API int32_t OrvantaCloudClient_UserCheckValid(const char *user);
ORVANTA_API int32_t OrvantaCloudClient_ChangePsw(const char *user, const char *oldPassword,
                                                 const char *newPassword);
ORVANTA_API int32_t OrvantaCloudClient_AddDevice(OrvantaCloudDeviceRecord device, const char *user,
                                                 const char *password);
ORVANTA_API int32_t OrvantaCloudClient_ChangeDevInfo(const OrvantaCloudDeviceEntry *device,
                                                     const char *user, const char *password);
ORVANTA_API int32_t OrvantaCloudClient_DeleteDevice(const char *deviceSerial, const char *user,
                                                    const char *password);
ORVANTA_API int32_t OrvantaCloudClient_TestUpdate(OrvantaUpdateTestRecord *record,
                                                  OrvantaUpdatePictureEntry *pictures,
                                                  int32_t count);
ORVANTA_API int32_t OrvantaCloudClient_RestorePsw(const char *user, const char *newPassword);
ORVANTA_API int32_t OrvantaCloudClient_CopyDeviceInfo(const char *deviceSerial,
                                                      const char *sourceUser,
                                                      const char *destinationUser,
                                                      const char *deviceName);
