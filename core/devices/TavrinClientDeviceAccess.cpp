// Device login and LAN exports of the core library.
#include "CAppThread.h"
#include "CDataCenter.h"
#include "CLanDeviceTable.h"
#include "CLoginDeviceMdl.h"
#include "ISocketInterFace.h"
#include "TavrinClient.h"
#include "TextField.h"

#include <QNetworkInterface>
#include <cstring>
#include <thread>

using namespace tavrin;

namespace {

int postToModule(int code, long deviceId)
{
    CAppThread *app = CAppThread::instance();
    if (!app)
        return 0;
    ClientMessage request = makeMessage(code, KindRequest);
    request.setParam(7, deviceId);
    app->post(request);
    return 1;
}

bool isListed(const Tavrin_LanDeviceInfo &entry)
{
    const QString address = fieldText(entry.IPAddress);
    const QString mac = fieldText(entry.MAC);
    Tavrin_DeviceInfo found;
    return CDataCenter::Instance()->findDevice(
        [&](const Tavrin_DeviceInfo &d) {
            const bool sameMac = !mac.isEmpty() && fieldText(d.MAC).compare(mac, Qt::CaseInsensitive) == 0;
            const bool sameAddress = !address.isEmpty() && fieldText(d.Address) == address && d.Port == entry.TCPPort;
            return sameMac || sameAddress;
        },
        &found);
}

QString hostHardwareAddress()
{
    for (const QNetworkInterface &nic : QNetworkInterface::allInterfaces()) {
        const auto flags = nic.flags();
        if (flags.testFlag(QNetworkInterface::IsUp) && !flags.testFlag(QNetworkInterface::IsLoopBack)
            && !nic.hardwareAddress().isEmpty())
            return nic.hardwareAddress();
    }
    return {};
}

} // namespace

TAVRIN_API int Tavrin_Client_DeviceLoginOrLogout(long deviceId, int flag)
{
    postToModule(flag ? CLoginDeviceMdl::CodeLogin : CLoginDeviceMdl::CodeLogout, deviceId);
    return 1;
}

TAVRIN_API int Tavrin_Client_SearchDevice(Tavrin_LanDeviceInfo *entries, int *count, unsigned char includeAdded,
                                          int timeoutMs, int mode)
{
    const bool ipv6 = mode != 0;
    // The families search side by side, so the search takes one time-out.
    auto searchFamily = [&](int vendor, std::vector<Tavrin_LanDeviceInfo> *into) {
        return std::thread([=] {
            if (ISocketInterFace *family = GetSocketInterFace(DEVICE_KIND_IPC, vendor))
                family->SearchDevice(timeoutMs, into, ipv6);
        });
    };
    std::vector<Tavrin_LanDeviceInfo> dahuaFound;
    std::vector<Tavrin_LanDeviceInfo> onvifFound;
    std::thread dahuaSearch = searchFamily(DEVICE_VENDOR_DAHUA, &dahuaFound);
    std::thread onvifSearch = searchFamily(DEVICE_VENDOR_ONVIF, &onvifFound);
    std::vector<Tavrin_LanDeviceInfo> found;
    if (ISocketInterFace *maker = GetSocketInterFace(DEVICE_KIND_IPC, DEVICE_VENDOR_MAKER))
        maker->SearchDevice(timeoutMs, &found, ipv6);
    dahuaSearch.join();
    onvifSearch.join();
    found.insert(found.end(), dahuaFound.begin(), dahuaFound.end());
    found.insert(found.end(), onvifFound.begin(), onvifFound.end());
    CLanDeviceTable::Instance()->store(QList<Tavrin_LanDeviceInfo>(found.begin(), found.end()), ipv6);
    if (!count)
        return 0;
    const int capacity = entries ? *count : 0;
    int copied = 0;
    for (const Tavrin_LanDeviceInfo &entry : found) {
        if (copied >= capacity)
            break;
        if (!includeAdded && isListed(entry))
            continue;
        entries[copied++] = entry;
    }
    *count = copied;
    return 0;
}

TAVRIN_API int Tavrin_Client_GetLanDeviceInfo(QString key, Tavrin_LanDeviceInfo *out)
{
    if (!out)
        return 0;
    return CLanDeviceTable::Instance()->find(key, out) ? 1 : 0;
}

TAVRIN_API int Tavrin_Client_ModifyIPWithoutLogin(QString key, const char *address, int port, const char *mask,
                                                  const char *gateway, const char *user, const char *password)
{
    Tavrin_ModifyIPInfo change;
    if (!CLanDeviceTable::Instance()->find(key, &change.LanInfo))
        return 0;
    ISocketInterFace *socket = GetSocketInterFace(change.LanInfo.DeviceType, change.LanInfo.Vendor);
    if (!socket)
        return TAVRIN_ERR_NOT_SUPPORTED;
    setField(change.LanInfo.IPAddress, address ? address : "");
    setField(change.LanInfo.SubMask, mask ? mask : "");
    setField(change.LanInfo.Gateway, gateway ? gateway : "");
    change.LanInfo.TCPPort = port;
    setField(change.UserName, user ? user : "admin");
    setField(change.Password, password ? password : "");
    setField(change.HostMAC, hostHardwareAddress());
    change.Flag = 1;
    const int result = socket->ModifyIPOverLan(change);
    std::memset(change.Password, 0, sizeof change.Password);
    if (result > 0)
        CLanDeviceTable::Instance()->update(key, change.LanInfo);
    return result;
}
