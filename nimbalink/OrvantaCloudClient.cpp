#include "OrvantaCloudClient.h"

#include "CCloudClient.h"

using nimbalink::CCloudClient;

ORVANTA_API int32_t OrvantaCloudClient_Init(const char *host, int32_t port, int32_t value)
{
    return CCloudClient::instance().init(host, port, value);
}

ORVANTA_API int32_t OrvantaCloudClient_GetDeviceByUserName(char *out, const char *user,
                                                           const char *password)
{
    return CCloudClient::instance().getDeviceByUserName(out, user, password);
}

ORVANTA_API int32_t OrvantaCloudClient_GetDevicesState(const char *const *ids, int32_t count,
                                                       char *states, int32_t, int32_t)
{
    return CCloudClient::instance().getDevicesState(ids, count, states);
}

ORVANTA_API int32_t OrvantaCloudClient_GetDeviceState(const char *deviceId, int32_t, int32_t)
{
    return CCloudClient::instance().getDeviceState(deviceId);
}

ORVANTA_API int32_t OrvantaCloudClient_UserRegister(const char *user, const char *password,
                                                    const char *email)
{
    return CCloudClient::instance().userRegister(user, password, email);
}

ORVANTA_API int32_t OrvantaCloudClient_UserCheckValid(const char *user)
{
    return CCloudClient::instance().userCheckValid(user);
}

ORVANTA_API int32_t OrvantaCloudClient_ChangePsw(const char *user, const char *oldPassword,
                                                 const char *newPassword)
{
    return CCloudClient::instance().changePsw(user, oldPassword, newPassword);
}

ORVANTA_API int32_t OrvantaCloudClient_AddDevice(OrvantaCloudDeviceRecord device, const char *user,
                                                 const char *password)
{
    return CCloudClient::instance().addDevice(device, user, password);
}

ORVANTA_API int32_t OrvantaCloudClient_ChangeDevInfo(const OrvantaCloudDeviceEntry *device,
                                                     const char *user, const char *password)
{
    return CCloudClient::instance().changeDevInfo(device, user, password);
}

ORVANTA_API int32_t OrvantaCloudClient_DeleteDevice(const char *deviceSerial, const char *user,
                                                    const char *password)
{
    return CCloudClient::instance().deleteDevice(deviceSerial, user, password);
}

ORVANTA_API int32_t OrvantaCloudClient_TestUpdate(OrvantaUpdateTestRecord *record,
                                                  OrvantaUpdatePictureEntry *pictures, int32_t count)
{
    return CCloudClient::instance().testUpdate(record, pictures, count);
}

ORVANTA_API int32_t OrvantaCloudClient_RestorePsw(const char *user, const char *newPassword)
{
    return CCloudClient::instance().restorePsw(user, newPassword);
}

ORVANTA_API int32_t OrvantaCloudClient_CopyDeviceInfo(const char *deviceSerial, const char *sourceUser,
                                                      const char *destinationUser,
                                                      const char *deviceName)
{
    return CCloudClient::instance().copyDeviceInfo(deviceSerial, sourceUser, destinationUser,
                                                   deviceName);
}
