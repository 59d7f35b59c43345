// Device and group exports of the core library.
#include "CCloudAccount.h"
#include "CDataCenter.h"
#include "CDeviceManager.h"
#include "CErrorLog.h"
#include "CLanDeviceTable.h"
#include "CPlaybackHandle.h"
#include "CReachabilityCheck.h"
#include "DeviceLoginRequests.h"
#include "TavrinClient.h"
#include "TextField.h"

#include <cstring>

using namespace tavrin;

namespace {
constexpr int OnvifVendor = DEVICE_VENDOR_ONVIF;

bool fits(const char *text, size_t fieldSize)
{
    return std::strlen(text) < fieldSize;
}

bool hasText(const char *text)
{
    return text && *text;
}

// The common part of the three ways of adding a device; fills in the
// defaults of a missing user name and device name.
// Devices of a cloud account live on the cloud too; its side is changed first.
bool cloudAccountLoggedIn()
{
    const auto user = CDataCenter::Instance()->loggedInUser();
    return user && user->Kind == 1 && CCloudAccount::Instance()->hasSession();
}

long addDevice(Tavrin_DeviceInfo &device, const char *user, const char *password, const char *name,
               const char *defaultName, bool registerOnCloud = false)
{
    if (CDataCenter::Instance()->getDeviceCount() >= TAVRIN_MAX_DEVICES)
        return TAVRIN_ERR_DEVICE_LIMIT;
    setField(device.UserName, user ? user : "admin");
    setField(device.Password, password ? password : "");
    setField(device.Name, hasText(name) ? name : defaultName);
    if (registerOnCloud && cloudAccountLoggedIn()) {
        const int cloud = CCloudAccount::Instance()->addDevice(device);
        if (cloud != TAVRIN_OK)
            return cloud;
    }
    const int result = CDeviceManager::Instance()->addDevice(device);
    if (result <= 0)
        return result;
    if (hasText(device.Address))
        CReachabilityCheck::start(result, fieldText(device.Address), device.Port);
    DeviceLoginRequests::requestLogin(result);
    return result;
}

// Serial number and MAC of the LAN-search entry at the device's address,
// from the table of the address's family.
void takeLanIdentity(Tavrin_DeviceInfo &device)
{
    const QString address = fieldText(device.Address);
    const bool ipv6 = address.contains(QLatin1Char(':'));
    Tavrin_LanDeviceInfo entry;
    if (!CLanDeviceTable::Instance()->findByAddress(address, device.Port, ipv6, &entry))
        return;
    copyField(device.CloudID, entry.SerialNo);
    copyField(device.MAC, entry.MAC);
}
} // namespace

TAVRIN_API long Tavrin_Client_AddDeviceByIP(const char *address, int port, const char *user, const char *password,
                                            int vendor, const char *name, int group, int chanCount, int devType,
                                            int lanFlag)
{
    if (!hasText(address) || !fits(address, sizeof Tavrin_DeviceInfo::Address))
        return TAVRIN_ERR_BAD_ARGUMENT;
    Tavrin_DeviceInfo device;
    setField(device.Address, address);
    device.Port = port;
    device.Vendor = vendor;
    device.GroupID = group;
    device.LoginType = std::strchr(address, ':') ? DEVICE_LOGIN_BY_IPV6 : DEVICE_LOGIN_BY_ADDRESS;
    if (vendor == OnvifVendor) {
        device.AnalogChannels = chanCount;
        device.DeviceType = devType;
    }
    if (lanFlag != 0)
        takeLanIdentity(device);
    return addDevice(device, user, password, name, address);
}

TAVRIN_API long Tavrin_Client_AddDeviceByID(const char *cloudId, const char *user, const char *password, int vendor,
                                            const char *name, int group)
{
    if (!cloudId)
        return TAVRIN_ERR_BAD_ARGUMENT;
    if (CDataCenter::Instance()->getDeviceCount() >= TAVRIN_MAX_DEVICES)
        return TAVRIN_ERR_DEVICE_LIMIT;
    const QByteArray idText(cloudId);
    const int split = idText.indexOf('_');
    if (split <= 0 || split + 1 >= idText.size())
        return TAVRIN_ERR_BAD_ARGUMENT;
    const QByteArray serial = idText.left(split);
    const QByteArray rest = idText.mid(split + 1);
    if (!fits(serial.constData(), sizeof Tavrin_DeviceInfo::CloudID) || !fits(rest.constData(), sizeof Tavrin_DeviceInfo::MAC))
        return TAVRIN_ERR_BAD_ARGUMENT;
    Tavrin_DeviceInfo device;
    setField(device.CloudID, serial);
    setField(device.MAC, rest);
    device.Vendor = vendor;
    device.GroupID = group;
    device.LoginType = DEVICE_LOGIN_BY_CLOUD_SERIAL;
    return addDevice(device, user, password, name, serial.constData(), true);
}

TAVRIN_API long Tavrin_Client_AddDeviceByUUID(const char *serial, const char *user, const char *password, int vendor,
                                              const char *name, int group)
{
    if (!hasText(serial) || !fits(serial, sizeof Tavrin_DeviceInfo::CloudID))
        return TAVRIN_ERR_BAD_ARGUMENT;
    Tavrin_DeviceInfo device;
    setField(device.CloudID, serial);
    device.Vendor = vendor;
    device.GroupID = group;
    device.LoginType = DEVICE_LOGIN_BY_UUID;
    return addDevice(device, user, password, name, serial);
}

TAVRIN_API int Tavrin_Client_EditDevice(long deviceId, Tavrin_DeviceInfo *record)
{
    if (!record)
        return TAVRIN_ERR_BAD_ARGUMENT;
    if (!CDataCenter::Instance()->getDeviceById(static_cast<int>(deviceId)))
        return 0;
    if (cloudAccountLoggedIn() && record->LoginType != DEVICE_LOGIN_BY_UUID) {
        const int cloud = CCloudAccount::Instance()->changeDevice(*record);
        if (cloud != TAVRIN_OK)
            return cloud;
    }
    const int result = CDeviceManager::Instance()->editDevice(static_cast<int>(deviceId), *record);
    if (result > 0) {
        // The device is logged in again with what was changed (also after a refused password).
        Tavrin_Client_DeviceLoginOrLogout(deviceId, 0);
        Tavrin_Client_DeviceLoginOrLogout(deviceId, 1);
    }
    return result;
}

TAVRIN_API int Tavrin_Client_RemoveDevice(long deviceId)
{
    const int id = static_cast<int>(deviceId);
    Tavrin_DeviceInfo device;
    if (!CDataCenter::Instance()->copyDevice(id, &device))
        return TAVRIN_ERR_NOT_FOUND;
    if (cloudAccountLoggedIn()) {
        const int cloud = CCloudAccount::Instance()->removeDevice(fieldText(device.CloudID).toUtf8());
        if (cloud != TAVRIN_OK)
            return cloud;
    }
    CPlaybackHandle::Instance()->ReleaseDevice(id); // its playbacks and downloads stop with it
    DeviceLoginRequests::waitForLogout(id);
    return CDeviceManager::Instance()->removeDevice(id);
}

TAVRIN_API int Tavrin_Client_GetDeviceInfo(long deviceId, Tavrin_DeviceInfo *out)
{
    if (!out)
        return TAVRIN_ERR_BAD_ARGUMENT;
    return CDataCenter::Instance()->copyDevice(static_cast<int>(deviceId), out) ? TAVRIN_OK : TAVRIN_ERR_NOT_FOUND;
}

TAVRIN_API int Tavrin_Client_GetFirstDevice(Tavrin_DeviceInfo *out, int)
{
    return out && CDataCenter::Instance()->firstDevice(out) ? 1 : 0;
}

TAVRIN_API int Tavrin_Client_GetNextDevice(Tavrin_DeviceInfo *out, int)
{
    return out && CDataCenter::Instance()->nextDevice(out) ? 1 : 0;
}

TAVRIN_API int Tavrin_Client_GetLocalDeviceList(int group, Tavrin_DeviceInfo *records, int *count)
{
    if (!records || !count || *count < 1) {
        CErrorLog::Instance()->write(QStringLiteral("GetLocalDeviceList: no buffer or an empty one"));
        return TAVRIN_ERR_BAD_ARGUMENT;
    }
    *count = CDataCenter::Instance()->copyDevicesOfGroup(group, records, *count);
    return *count;
}

TAVRIN_API int Tavrin_Client_GetDeviceByID(const char *idText, Tavrin_DeviceInfo *out)
{
    if (!idText || !out)
        return 0;
    const QString wanted = QString::fromUtf8(idText);
    return CDataCenter::Instance()->findDevice(
               [&](const Tavrin_DeviceInfo &d) {
                   return !fieldText(d.CloudID).isEmpty()
                       && fieldText(d.CloudID) + QLatin1Char('_') + fieldText(d.MAC) == wanted;
               },
               out)
        ? 1
        : 0;
}

TAVRIN_API int Tavrin_Client_GetDeviceByIP(const char *address, Tavrin_DeviceInfo *out)
{
    if (!hasText(address) || !out)
        return 0;
    const QString wanted = QString::fromUtf8(address);
    return CDataCenter::Instance()->findDevice([&](const Tavrin_DeviceInfo &d) { return fieldText(d.Address) == wanted; },
                                               out)
        ? 1
        : 0;
}

TAVRIN_API int Tavrin_Client_GetDeviceByCloudID(const char *serial, Tavrin_DeviceInfo *out)
{
    if (!hasText(serial) || !out)
        return 0;
    const QString wanted = QString::fromUtf8(serial);
    return CDataCenter::Instance()->findDevice([&](const Tavrin_DeviceInfo &d) { return fieldText(d.CloudID) == wanted; },
                                               out)
        ? 1
        : 0;
}

TAVRIN_API int Tavrin_Client_AddGroup(const char *name)
{
    if (!hasText(name))
        return TAVRIN_ERR_BAD_ARGUMENT;
    Tavrin_DeviceGroupInfo group;
    setField(group.Name, name);    // cut to the record's field, as stored
    return CDeviceManager::Instance()->addGroup(fieldText(group.Name));
}

TAVRIN_API int Tavrin_Client_RemoveGroup(int group)
{
    return CDeviceManager::Instance()->removeGroup(group);
}

TAVRIN_API int Tavrin_Client_GetGroupInfo(int group, Tavrin_DeviceGroupInfo *out)
{
    return out && CDataCenter::Instance()->copyGroup(group, out) ? 1 : 0;
}

TAVRIN_API int Tavrin_Client_GetGroupInfoByName(const char *name, Tavrin_DeviceGroupInfo *out)
{
    return name && out && CDataCenter::Instance()->copyGroupByName(QString::fromUtf8(name), out) ? 1 : 0;
}

TAVRIN_API int Tavrin_Client_GetGroupList(Tavrin_DeviceGroupInfo *records, int *count)
{
    if (!records || !count || *count < 1)
        return TAVRIN_ERR_BAD_ARGUMENT;
    *count = CDataCenter::Instance()->copyGroups(records, *count);
    return *count;
}

TAVRIN_API int Tavrin_Client_ExportDevicesDB(QString path)
{
    return CDeviceManager::Instance()->exportTo(path);
}

TAVRIN_API int Tavrin_Client_ImportDevicesDB(QString path)
{
    return CDeviceManager::Instance()->importFrom(path);
}
