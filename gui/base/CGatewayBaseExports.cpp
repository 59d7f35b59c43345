// The wrappers of the exports both programs' gateways have: each passes its
// arguments on and returns the library's result, unless its comment says more.
#include "CGatewayBase.h"

#include "CIpv6Address.h"
#include "CMainIni.h"
#include "CResultTexts.h"
#include "CWindowBindings.h"
#include "TextField.h"

#include <algorithm>
#include <cstring>

namespace {
const int kLanSearchEntries = 1024;
const int kAlarmRecordSeconds = 15;
const int kDecoderSplitFunction = 13;
const int kDecoderSplitRecordSize = 16;
const int kRecordSearchEntries = 1024;
const int kPathBufferSize = 512;

// The decoder's split that shows windowCount windows.
int32_t decoderSplit(int windowCount)
{
    if (windowCount > 36)
        return 64;
    if (windowCount > 25)
        return 36;
    if (windowCount > 16)
        return 25;
    if (windowCount > 9)
        return 16;
    if (windowCount == 9)
        return 9;
    if (windowCount > 4)
        return 8;
    if (windowCount > 1)
        return 4;
    return 1;
}

// An invalid time counts as 0.
int64_t secondsOf(const QDateTime &time) { return time.isValid() ? time.toSecsSinceEpoch() : 0; }
int lowHalf(int64_t value) { return static_cast<int>(static_cast<uint32_t>(value)); }
int highHalf(int64_t value) { return static_cast<int>(static_cast<uint64_t>(value) >> 32); }

// The bytes of a fixed text field up to its end or its first zero.
template <size_t N>
QByteArray fieldBytes(const char (&field)[N])
{
    return TextField::readBytes(field, N);
}
} // namespace

QString CGatewayBase::getErrorString(int code) { return CResultTexts::getErrorString(code); }

QString CGatewayBase::getUpgradeErrorString(int code) { return CResultTexts::getUpgradeErrorString(code); }

int CGatewayBase::ipv6ToHexString(char *out, const char *address)
{
    return CIpv6Address::ipv6ToHexString(out, address);
}

int CGatewayBase::parseIpv6Address(const char *address, unsigned char out[16])
{
    return CIpv6Address::parseIpv6Address(address, out);
}

int CGatewayBase::getIpv6PrefixLength(const char *hexA, const char *hexB)
{
    return CIpv6Address::getIpv6PrefixLength(hexA, hexB);
}

int CGatewayBase::registerAllCallback(int slot, TavrinDrawCallback callback, void *userData, int kind)
{
    return Tavrin_Client_RegisterAllCallback(slot, kind, callback, userData);
}

int CGatewayBase::getVendorCap() { return Tavrin_Client_GetVendorCap(); }

int CGatewayBase::getPlatformCap() { return Tavrin_Client_GetPlatformCap(); }

int CGatewayBase::createPlayWindow(int window, uintptr_t windowHandle, int kind)
{
    return Tavrin_Client_CreatePlayWindow(window, windowHandle, kind);
}

int CGatewayBase::userLogin(const QString &user, const QString &password, int loginType, const QString &server)
{
    return Tavrin_Client_UserLogin(user.toLocal8Bit().constData(), password.toLocal8Bit().constData(),
                                   loginType, server.toLocal8Bit().constData());
}

int CGatewayBase::checkUserExist(const QString &name)
{
    return Tavrin_Client_CheckUserExist(name.toLocal8Bit().constData()) ? 1 : 0;
}

int CGatewayBase::getLoginedUser(Tavrin_UserInfo *user) { return Tavrin_Client_GetLoginedUser(user); }

int CGatewayBase::loadUserList()
{
    Tavrin_UserInfo user;
    if (Tavrin_Client_GetFirstUser(&user) < 1)
        return 0;
    do {
        emit userAdded(user);
    } while (Tavrin_Client_GetNextUser(&user) > 0);
    return 1;
}

int CGatewayBase::addUser(const QString &name, const QString &password, int rights)
{
    const QByteArray name8 = name.toLocal8Bit();
    const QByteArray password8 = password.toLocal8Bit();
    const int result = Tavrin_Client_AddUser(name8.constData(), password8.constData(), rights);
    if (result <= 0)
        return result;
    Tavrin_UserInfo user;
    user.ID = result;
    setField(user.Name, name8);
    setField(user.Password, password8);
    user.Type = 1;
    user.Right = rights;
    emit userAdded(user);
    return result;
}

int CGatewayBase::editUser(const QString &oldName, const QString &newName, const QString &password, int rights)
{
    return Tavrin_Client_EditUser(oldName.toLocal8Bit().constData(), newName.toLocal8Bit().constData(),
                                  password.toLocal8Bit().constData(), rights);
}

int CGatewayBase::getUserPower(int right) { return Tavrin_Client_GetUserPower(right); }

int CGatewayBase::removeUser(const QString &name)
{
    return Tavrin_Client_RemoveUser(name.toLocal8Bit().constData());
}

int CGatewayBase::addDeviceToUser(const QString &name, int value)
{
    return Tavrin_Client_AddDeviceToUser(name.toLocal8Bit().constData(), value);
}

int CGatewayBase::removeDeviceFromUser(const QString &name, int value)
{
    return Tavrin_Client_RemoveDeviceFromUser(name.toLocal8Bit().constData(), value);
}

int CGatewayBase::exportDevicesDB(QString path) { return Tavrin_Client_ExportDevicesDB(path); }

int CGatewayBase::importDevicesDB(QString path) { return Tavrin_Client_ImportDevicesDB(path); }

int CGatewayBase::getGroupList(Tavrin_DeviceGroupInfo *groups, int *count)
{
    if (!groups || !count)
        return -1;
    return Tavrin_Client_GetGroupList(groups, count);
}

int CGatewayBase::getGroupInfo(int group, Tavrin_DeviceGroupInfo *info)
{
    if (!info)
        return -1;
    return Tavrin_Client_GetGroupInfo(group, info);
}

int CGatewayBase::getDeviceInfo(int device, Tavrin_DeviceInfo *info)
{
    if (!info)
        return -1;
    return Tavrin_Client_GetDeviceInfo(device, info);
}

int CGatewayBase::getFirstDevice(Tavrin_DeviceInfo *info, int value)
{
    return Tavrin_Client_GetFirstDevice(info, value);
}

int CGatewayBase::getNextDevice(Tavrin_DeviceInfo *info, int value)
{
    return Tavrin_Client_GetNextDevice(info, value);
}

int CGatewayBase::getDeviceByID(const char *idText, Tavrin_DeviceInfo *info)
{
    return idText ? Tavrin_Client_GetDeviceByID(idText, info) : -1;
}

int CGatewayBase::getDeviceByIP(const char *address, Tavrin_DeviceInfo *info)
{
    return address ? Tavrin_Client_GetDeviceByIP(address, info) : -1;
}

int CGatewayBase::getDeviceByCloudID(const char *serial, Tavrin_DeviceInfo *info)
{
    return serial ? Tavrin_Client_GetDeviceByCloudID(serial, info) : -1;
}

QList<Tavrin_DeviceGroupInfo> CGatewayBase::allGroups()
{
    // The list is read again with a larger array while it fills the array.
    for (int capacity = 128;; capacity *= 2) {
        QList<Tavrin_DeviceGroupInfo> groups(capacity);
        int count = capacity;
        const int result = Tavrin_Client_GetGroupList(groups.data(), &count);
        if (result <= 0)
            return {};
        if (count < capacity) {
            groups.resize(count);
            return groups;
        }
    }
}

QList<Tavrin_DeviceInfo> CGatewayBase::devicesOfGroup(int group)
{
    for (int capacity = 512;; capacity *= 2) {
        QList<Tavrin_DeviceInfo> devices(capacity);
        int count = capacity;
        const int result = Tavrin_Client_GetLocalDeviceList(group, devices.data(), &count);
        if (result <= 0)
            return {};
        if (count < capacity) {
            devices.resize(count);
            return devices;
        }
    }
}

int CGatewayBase::addGroup(const QString &name)
{
    const QByteArray name8 = name.toLocal8Bit();
    const int result = Tavrin_Client_AddGroup(name8.constData());
    if (result <= 0)
        return result;
    Tavrin_DeviceGroupInfo group;
    group.ID = result;
    setField(group.Name, name8);
    emit groupAdded(group);
    return result;
}

int CGatewayBase::removeGroup(int group)
{
    const int result = Tavrin_Client_RemoveGroup(group);
    if (result <= 0)
        return result;
    // Every device of the group goes with it, however many it holds.
    for (const Tavrin_DeviceInfo &device : devicesOfGroup(group))
        removeDevice(device.ID);
    emit groupRemoved(group);
    return result;
}

int CGatewayBase::addDevice(int group, int loginType, const QString &address, int port, const QString &serial,
                            const QString &user, const QString &password, const QString &name, int vendor,
                            int channelCount, int deviceType, int flag)
{
    const QByteArray address8 = address.toLocal8Bit();
    const QByteArray serial8 = serial.toLocal8Bit();
    const QByteArray user8 = user.toLocal8Bit();
    const QByteArray password8 = password.toLocal8Bit();
    const QByteArray name8 = name.toLocal8Bit();
    long result = 0;
    if (loginType == 0 || loginType == 5 || loginType == -1)
        result = Tavrin_Client_AddDeviceByIP(address8.constData(), port, user8.constData(), password8.constData(),
                                             vendor, name8.constData(), group, channelCount, deviceType, flag);
    else if (loginType == 4)
        result = Tavrin_Client_AddDeviceByUUID(serial8.constData(), user8.constData(), password8.constData(),
                                               vendor, name8.constData(), group);
    else
        result = Tavrin_Client_AddDeviceByID(serial8.constData(), user8.constData(), password8.constData(),
                                             vendor, name8.constData(), group);
    if (result <= 0)
        return static_cast<int>(result);
    Tavrin_DeviceInfo device;
    const int read = getDeviceInfo(static_cast<int>(result), &device);
    if (read < 1)
        return read;
    emit deviceAdded(device);
    return static_cast<int>(result);
}

int CGatewayBase::editDevice(int device, Tavrin_DeviceInfo *info)
{
    // The library logs an edited device out and in again. Its windows are
    // remembered as after a drop, so that the new login's connect notice
    // reopens them; a refused edit logs nothing in, so they open again at once.
    CWindowBindings &bindings = windowBindings();
    const QList<WindowBinding> shown = bindings.bindingsOfDevice(device);
    stopDevicePreview(device);
    for (const WindowBinding &binding : shown)
        bindings.addDisconnectedWindow(binding);
    const int result = Tavrin_Client_EditDevice(device, info);
    if (result > 0)
        return result;
    for (const WindowBinding &binding : shown) {
        bindings.removeDisconnectedWindow(device, binding.channel);
        startPreview(device, binding.channel, binding.window, binding.stream);
    }
    return result;
}

int CGatewayBase::removeDevice(int device)
{
    Tavrin_DeviceInfo record;
    const int read = Tavrin_Client_GetDeviceInfo(device, &record);
    if (read <= 0)
        return read;
    const int result = Tavrin_Client_RemoveDevice(device);
    if (result >= 0)
        emit deviceRemoved(record);
    return result;
}

int CGatewayBase::loadLocalDeviceList()
{
    emit clearAddedDevice();
    for (const Tavrin_DeviceGroupInfo &group : allGroups()) {
        emit groupAdded(group);
        for (const Tavrin_DeviceInfo &device : devicesOfGroup(group.ID))
            emit deviceAdded(device);
    }
    return 0;
}

int CGatewayBase::checkAppUpdate(char *buffer)
{
    // -1 (no answer) must not read as "an update exists".
    return Tavrin_Client_CheckAppUpdate(buffer) > 0 ? 1 : 0;
}

int CGatewayBase::checkTextCharacters(const QString &text, int kind)
{
    static const QByteArray kSpecial = QByteArrayLiteral("!@#$%^&*(){}|:<>~_+\"[]\\;,./`-=");
    const QByteArray bytes = text.toLocal8Bit();
    const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const auto isSpecial = [](char c) { return c != '\0' && kSpecial.contains(c); };
    switch (kind) {
    case 0:
        return std::all_of(bytes.begin(), bytes.end(),
                           [&](char c) { return isLetter(c) || isDigit(c) || isSpecial(c); }) ? 1 : 0;
    case 1: return std::any_of(bytes.begin(), bytes.end(), isLetter) ? 1 : 0;
    case 2: return std::any_of(bytes.begin(), bytes.end(), isSpecial) ? 1 : 0;
    case 3: return std::any_of(bytes.begin(), bytes.end(), isDigit) ? 1 : 0;
    default: return 0;
    }
}

int CGatewayBase::setAiFaceInfo(int index, const QByteArray &faces, const QByteArray &picture, int width, int height)
{
    emit emitSetAiFaceInfo(index, faces, picture, width, height);
    return 0;
}

int CGatewayBase::getLocalDeviceList(int group, Tavrin_DeviceInfo *records, int *count)
{
    return Tavrin_Client_GetLocalDeviceList(group, records, count);
}

int CGatewayBase::getLanDeviceInfo(QString key, Tavrin_LanDeviceInfo *info)
{
    if (!info)
        return -1;
    return Tavrin_Client_GetLanDeviceInfo(key, info);
}

void CGatewayBase::searchDevice(int timeoutMs, bool includeAdded, int mode)
{
    QList<Tavrin_LanDeviceInfo> entries(kLanSearchEntries);
    std::memset(static_cast<void *>(entries.data()), 0, sizeof(Tavrin_LanDeviceInfo) * entries.size());
    int count = static_cast<int>(entries.size());
    Tavrin_Client_SearchDevice(entries.data(), &count, includeAdded ? 1 : 0, timeoutMs, mode);
    count = std::clamp(count, 0, static_cast<int>(entries.size()));
    emit searchDeviceStarted();
    for (int i = 0; i < count; ++i)
        emit searchedOneDevice(entries.at(i), mode);
    emit searchDeviceEnded();
}

int CGatewayBase::loadViewProjects()
{
    emit clearViewProjects();
    Tavrin_ViewProjectInfo view;
    for (int result = Tavrin_Client_GetFirstViewProject(&view); result > 0;
         result = Tavrin_Client_GetNextViewProject(&view)) {
        emit viewProjectAdded(view.ID, fieldText(view.Name));
    }
    return 1;
}

int CGatewayBase::rebootDevice(int device) { return Tavrin_Client_RebootDevice(device); }

int CGatewayBase::sycDeviceTime(int device) { return Tavrin_Client_SycDeviceTime(device); }

int CGatewayBase::queryDeviceLogInfo(QString name, int spare, int type, const QDateTime &begin,
                                     const QDateTime &end, int pageRequest)
{
    return Tavrin_Client_QueryDeviceLogInfo(name, spare, type, secondsOf(begin), secondsOf(end), pageRequest);
}

int CGatewayBase::sendPTZCommand(int window, int command, int speed, int value)
{
    return Tavrin_Client_SendPTZCommand(window, command, speed, value);
}

int CGatewayBase::startTalk(int device) { return Tavrin_Client_StartTalk(device); }

int CGatewayBase::stopTalk(int device) { return Tavrin_Client_StopTalk(device); }

int CGatewayBase::getTourProjectsCount() { return Tavrin_Client_GetTourProjectsCount(); }

int CGatewayBase::getTourProject(int id, Tavrin_ProjectInfo *project) { return Tavrin_Client_GetTourProject(id, project); }

int CGatewayBase::editTourProject(int id, Tavrin_ProjectInfo *project)
{
    return Tavrin_Client_EditTourProject(id, project);
}

int CGatewayBase::appendTourProject(Tavrin_ProjectInfo *project)
{
    const int result = Tavrin_Client_AppendTourProject(project);
    if (result > 0)
        emit projectAdded(*project);
    return result;
}

int CGatewayBase::removeTourProject(int id)
{
    const int result = Tavrin_Client_RemoveTourProject(id);
    if (result > 0)
        emit projectRemoved(id);
    return result;
}

int CGatewayBase::removeViewProject(int id) { return Tavrin_Client_RemoveViewProject(id); }

int CGatewayBase::getDeviceConfig(int device, int channel, int command, char *buffer, int length, int extra)
{
    return Tavrin_Client_GetDeviceConfig(device, channel, command, buffer, length, extra);
}

int CGatewayBase::setDeviceConfig(int device, int channel, int command, const char *data, int length)
{
    emit deviceConnected(device);
    return Tavrin_Client_SetDeviceConfig(device, channel, command, data, length);
}

int CGatewayBase::getDeviceConfig_V2(int device, int channel, int command, void *record, int length, int extra)
{
    return Tavrin_Client_GetDeviceConfig_V2(device, channel, command, record, length, extra);
}

int CGatewayBase::setDeviceConfig_V2(int device, int channel, int command, const void *record, int length)
{
    return Tavrin_Client_SetDeviceConfig_V2(device, channel, command, record, length);
}

int CGatewayBase::setAlarmSettings(int window, Tavrin_ChannelAlarmSettings *settings)
{
    return Tavrin_Client_SetAlarmSettings(window, settings);
}

int CGatewayBase::getAlarmArmConfig(int a, int b, int c, int d) { return Tavrin_Client_GetAlarmArmConfig(a, b, c, d); }

int CGatewayBase::setAlarmArmConfig(int a, int b, int c, int d) { return Tavrin_Client_SetAlarmArmConfig(a, b, c, d); }

int CGatewayBase::searchWifiDevices(int device, int channel, char *buffer)
{
    return Tavrin_Client_SearchWifiDevices(device, channel, buffer);
}

int CGatewayBase::startDeviceUpgrade(int device, const char *data, int length, int mode)
{
    return Tavrin_Client_StartDeviceUpgrade(device, data, length, mode);
}

int CGatewayBase::modifyIPWithoutLogin(const QString &key, const QString &address, int port, const QString &mask,
                                       const QString &gateway, const QString &user, const QString &password)
{
    return Tavrin_Client_ModifyIPWithoutLogin(key, address.toLocal8Bit().constData(), port,
                                              mask.toLocal8Bit().constData(), gateway.toLocal8Bit().constData(),
                                              user.toLocal8Bit().constData(), password.toLocal8Bit().constData());
}

int CGatewayBase::modifyDeviceIP(int device, const Tavrin_ModifyIPInfo *request)
{
    return Tavrin_Client_ModifyDeviceIP(device, request);
}

int CGatewayBase::setCapturePath(const QString &folder)
{
    return Tavrin_Client_SetCapturePath(folder.toLocal8Bit().constData());
}

QString CGatewayBase::getCapturePath()
{
    char buffer[kPathBufferSize] = {};
    Tavrin_Client_GetCapturePath(buffer, sizeof(buffer));
    return QString::fromLocal8Bit(fieldBytes(buffer));
}

int CGatewayBase::setDownloadPath(const QString &folder)
{
    return Tavrin_Client_SetDownloadPath(folder.toLocal8Bit().constData());
}

QString CGatewayBase::getDownloadPath()
{
    char buffer[kPathBufferSize] = {};
    Tavrin_Client_GetDownloadPath(buffer, sizeof(buffer));
    return QString::fromLocal8Bit(fieldBytes(buffer));
}

Tavrin_WindowPlanInfo CGatewayBase::initChronotabEntry()
{
    Tavrin_WindowPlanInfo entry;
    entry.Wnd = 0;
    entry.Enable = 0;
    entry.DaysOfWeek = 1;
    entry.Begin = 0;
    entry.End = 86399;
    entry.bDaysWeek = entry.bMon = entry.bTue = entry.bWedn = 1;
    entry.bThur = entry.bFri = entry.bSat = entry.bSun = 1;
    return entry;
}

int CGatewayBase::getRecordSettings(RecordSettingsInfo *settings) { return Tavrin_Client_GetRecordSettings(settings); }

int CGatewayBase::addChronotabDevice(Tavrin_ChronotabDeviceInfo record)
{
    return Tavrin_Client_AddChronotabDevice(record);
}

int CGatewayBase::getAllChronotabDevices(Tavrin_ChronotabDeviceInfo *buffer, int maxCount)
{
    return Tavrin_Client_GetAllChronotabDevices(buffer, maxCount);
}

int CGatewayBase::addChronotabTime(const Tavrin_ChronotabTimeInfo *plan) { return Tavrin_Client_AddChronotabTime(plan); }

int CGatewayBase::removeChronotabTime(int device, int channel)
{
    return Tavrin_Client_RemoveChronotabTime(device, channel);
}

int CGatewayBase::getChronotabTimeByIDandChannel(Tavrin_ChronotabTimeInfo *plan, int device, int channel)
{
    return Tavrin_Client_GetChronotabTimeByIDandChannel(plan, device, channel);
}

int CGatewayBase::startRecord(int window)
{
    const int stored = setWindowRecording(window, true);
    if (stored <= 0)
        return stored;
    return Tavrin_Client_StartWindowPlanRecord(window);
}

bool CGatewayBase::isRecordSwitchedOn(int window)
{
    Tavrin_WindowPlanInfo entry;
    return Tavrin_Client_GetChronotab(window, &entry) > 0 && entry.Enable != 0;
}

int CGatewayBase::stopRecord(int window) { return setWindowRecording(window, false); }

int CGatewayBase::setWindowRecording(int window, bool on)
{
    Tavrin_WindowPlanInfo entry = initChronotabEntry();
    // Without a held entry the default one is written with the new switch.
    if (Tavrin_Client_GetChronotab(window, &entry) <= 0)
        entry = initChronotabEntry();
    entry.Wnd = window;
    entry.Enable = on ? 1 : 0;
    return Tavrin_Client_SetChronotab(&entry);
}

int CGatewayBase::qureyLocalRecordByChannel(int device, int channel, const QDateTime &begin, const QDateTime &end,
                                            int recordType)
{
    QList<Tavrin_RecordInfo> entries(kRecordSearchEntries);
    int count = static_cast<int>(entries.size());
    const int64_t from = secondsOf(begin);
    const int64_t to = secondsOf(end);
    const int result = Tavrin_Client_QureyLocalRecordByChannel(device, channel, lowHalf(from), highHalf(from),
                                                               lowHalf(to), highHalf(to), recordType,
                                                               entries.data(), &count);
    if (result <= 0) {
        emit recordSearched(device, channel, Tavrin_RecordInfo(), -1);
        return result;
    }
    count = std::clamp(count, 0, static_cast<int>(entries.size()));
    for (int i = 0; i < count; ++i)
        emit recordSearched(device, channel, entries.at(i), 0);
    return result;
}

int CGatewayBase::qureyLocalRecordByWnd(int window, const QDateTime &begin, const QDateTime &end, int recordType)
{
    QList<Tavrin_RecordInfo> entries(kRecordSearchEntries);
    int count = static_cast<int>(entries.size());
    const int64_t from = secondsOf(begin);
    const int64_t to = secondsOf(end);
    const int result = Tavrin_Client_QureyLocalRecordByWnd(window, lowHalf(from), highHalf(from), lowHalf(to),
                                                           highHalf(to), recordType, entries.data(), &count);
    if (result <= 0)
        return result;
    count = std::clamp(count, 0, static_cast<int>(entries.size()));
    for (int i = 0; i < count; ++i)
        emit recordSearched(entries.at(i).DeviceID, entries.at(i).Channel, entries.at(i), 0);
    return result;
}

int CGatewayBase::getWndChannelInfo(int window, long *device, int *channel)
{
    return Tavrin_Client_GetWndChannelInfo(window, device, channel);
}

bool CGatewayBase::isWindowPlaying(int window) { return Tavrin_Client_IsWindowPlaying(window); }

bool CGatewayBase::displayRegion(int window, int x1, int y1, int x2, int y2, int valueA, int valueB, bool on)
{
    return Tavrin_Client_DisplayRegion(window, x1, y1, x2, y2, valueA, valueB, on ? 1 : 0);
}

bool CGatewayBase::getVideoSize(int window, int *width, int *height)
{
    return Tavrin_Client_GetVideoSize(window, width, height);
}

int CGatewayBase::setPlayRenderStatus(int firstWindow, int endWindow, int on)
{
    return Tavrin_Client_SetPlayRenderStatus(firstWindow, endWindow, on);
}

int CGatewayBase::setFluencylevel(int level) { return Tavrin_Client_SetFluencylevel(level); }

int CGatewayBase::isSupportOpenGL() { return Tavrin_Client_IsSupportOpenGL(); }

int CGatewayBase::setFishEyeMode(int window, int mode)
{
    long device = 0;
    int channel = 0;
    getWndChannelInfo(window, &device, &channel);
    return Tavrin_Client_SetFishEyeMode(device, channel, mode);
}

int CGatewayBase::stopTour() { return Tavrin_Client_StopTour(); }

int CGatewayBase::isTouring() { return Tavrin_Client_IsTouring(); }

int CGatewayBase::startPreview(int device, int channel, int window, int stream)
{
    CWindowBindings &data = windowBindings();
    data.removeWindowBindingByWnd(window);
    data.addWindowBinding(device, channel, window, stream, false, false);
    // 0: the library first closes whatever plays in the window.
    return Tavrin_Client_StartPreview(device, window, channel, stream, 0);
}

int CGatewayBase::stopPreviewByWnd(int window)
{
    windowBindings().removeWindowBindingByWnd(window);
    return Tavrin_Client_StopPreviewByWnd(window);
}

int CGatewayBase::stopPreview(int device, int channel)
{
    windowBindings().removeWindowBindingByChannel(device, channel);
    return Tavrin_Client_StopPreview(device, channel);
}

int CGatewayBase::stopDevicePreview(int device)
{
    Tavrin_DeviceInfo info;
    const int read = getDeviceInfo(device, &info);
    if (read <= 0)
        return read;
    for (int channel = 0; channel < channelCount(info); ++channel)
        stopPreview(device, channel);
    return read;
}

int CGatewayBase::captureByWnd(int window, int spare, const char *folder)
{
    return Tavrin_Client_CaptureByWnd(window, spare, folder);
}

int CGatewayBase::captureByChannel(int device, int channel, int spare, int kind, const QString &folder)
{
    const QByteArray folderText = folder.toLocal8Bit();
    return Tavrin_Client_CaptureByChannel(device, channel, spare, folder.isEmpty() ? nullptr : folderText.constData(),
                                          kind);
}

int CGatewayBase::openSound(int window) { return Tavrin_Client_OpenSound(window); }

int CGatewayBase::closeSound(int window) { return Tavrin_Client_CloseSound(window); }

int CGatewayBase::switchSound(int window)
{
    return Tavrin_Client_isSounding(window) ? closeSound(window) : openSound(window);
}

int CGatewayBase::setColorInfo(int window, Tavrin_ColorInfo *color)
{
    return color ? Tavrin_Client_SetColorInfo(window, color) : -1;
}

int CGatewayBase::getColorInfo(int window, Tavrin_ColorInfo *color)
{
    return color ? Tavrin_Client_GetColorInfo(window, color) : -1;
}

int CGatewayBase::queryDeviceRecord(int device, int channel, const QDateTime &begin, const QDateTime &end,
                                    int recordType, int value)
{
    const int64_t from = secondsOf(begin);
    const int64_t to = secondsOf(end);
    return Tavrin_Client_QueryDeviceRecord(device, channel, lowHalf(from), highHalf(from), lowHalf(to), highHalf(to),
                                           recordType, value);
}

int CGatewayBase::playbackByFile(int window, const QList<Tavrin_RecordInfo> &files, const QDateTime &start)
{
    QList<Tavrin_RecordInfo> copies = files;
    const int64_t position = secondsOf(start);
    return Tavrin_Client_PlaybackByFile(window, copies.isEmpty() ? nullptr : copies.data(),
                                        static_cast<int>(copies.size()), lowHalf(position), highHalf(position),
                                        &CGatewayBase::playbackCallback, this);
}

int CGatewayBase::stopPlayback(int window) { return Tavrin_Client_StopPlayback(window); }

int CGatewayBase::pausePlayback(int window)
{
    const int result = Tavrin_Client_PasuePlayback(window);
    if (result <= 0) {
        emit emitChangedStopedStyle(true);
        return result;
    }
    int mode = 0;
    emit emitChangedPausedStyle(Tavrin_Client_GetPlaybackStatus(window, &mode) == 1);
    return result;
}

int CGatewayBase::fastPlayback(int window) { return Tavrin_Client_FastPlayback(window); }

int CGatewayBase::slowPlayback(int window) { return Tavrin_Client_SlowPlayback(window); }

int CGatewayBase::seekPlayback(int window, int position) { return Tavrin_Client_SeekPlayback(window, position); }

int CGatewayBase::getPlaybackStatus(int window, int *mode) { return Tavrin_Client_GetPlaybackStatus(window, mode); }

int CGatewayBase::playbackNextFrame(int window) { return Tavrin_Client_PlaybackNextFrame(window); }

int CGatewayBase::playbackPreFrame(int window) { return Tavrin_Client_PlaybackPreFrame(window); }

int CGatewayBase::getPlayStatus(int window, int *mode) { return Tavrin_Client_GetPlayStatus(window, mode); }

int CGatewayBase::getPlaySpeed(int window) { return Tavrin_Client_GetPlaySpeed(window); }

int CGatewayBase::stopDownloadRecordFile(int key) { return Tavrin_Client_StopDownloadRecordFile(key); }

int CGatewayBase::changedRecordFormatFromH264ToAVI(QString source, QString target, int flag)
{
    return Tavrin_Client_ChangedRecordFormatFromH264ToAVI(source, target, flag);
}

int CGatewayBase::getDeviceConfigByFunction(int device, int channel, int function, void *record, int subCommand,
                                            int count, const char *text)
{
    return Tavrin_Client_GetDeviceConfigByFunction(device, channel, function, record, subCommand, count, text);
}

int CGatewayBase::setDeviceConfigByFunction(int device, int channel, int function, void *record, int subCommand,
                                            int count, const char *text)
{
    return Tavrin_Client_SetDeviceConfigByFunction(device, channel, function, record, subCommand, count, text);
}

int CGatewayBase::setDecoderSplitMode(int device, int windowCount, char *record, int window)
{
    if (!record)
        return -1;
    std::memset(record, 0, kDecoderSplitRecordSize);
    const int32_t fields[2] = {window >= 0 ? window : 0, window >= 0 ? 1 : decoderSplit(windowCount)};
    std::memcpy(record, fields, sizeof(fields));
    return Tavrin_Client_SetDeviceConfigByFunction(device, 0, kDecoderSplitFunction, record, 0,
                                                   kDecoderSplitRecordSize, "");
}

int CGatewayBase::getDeviceEncodeConfigBitRateValue(int device, int ignored, char *record, int channel, int stream,
                                                    int *block)
{
    return Tavrin_Client_GetDeviceEncodeConfigBitRateValue(device, ignored, record, channel, stream, block);
}

int CGatewayBase::getDeviceEncodeConfigBitRateValueByFrameChanged(int device, int ignored, char *record, int channel,
                                                                  char *reference, int stream, int *block)
{
    return Tavrin_Client_GetDeviceEncodeConfigBitRateValueByFrameChanged(device, ignored, record, channel, reference,
                                                                         stream, block);
}

int CGatewayBase::getOemDeviceStatusInfo(int device) { return Tavrin_Client_GetOemDeviceStatusInfo(device); }

int CGatewayBase::startDeviceBatchUpgrade(const char *firmware, int pathLength, int *deviceIds, int count)
{
    return Tavrin_Client_StartDeviceBatchUpgrade(firmware, pathLength, deviceIds, count);
}

int CGatewayBase::getAutoGetAddress(int device, Tavrin_LanDeviceInfo *entry)
{
    return Tavrin_Client_GetAutoGetAddress(device, entry);
}

int CGatewayBase::enableAutoModDeviceIP(bool enable) { return Tavrin_Client_EnableAutoModDeviceIP(enable); }

int CGatewayBase::setAutoModifyIP(bool enable) { return Tavrin_Client_SetAutoModifyIP(enable); }

int CGatewayBase::testIP(int value) { return Tavrin_Client_TestIP(value); }

int CGatewayBase::isRecording(int window) { return Tavrin_Client_isRecording(window); }

int CGatewayBase::switchRecord(int window)
{
    return isRecordSwitchedOn(window) ? stopRecord(window) : startRecord(window);
}

int CGatewayBase::stopAllRecord() { return Tavrin_Client_StopAllRecord(); }

int CGatewayBase::startAlarmRecord(int device, int channel, int value)
{
    const time_t now = QDateTime::currentSecsSinceEpoch();
    return Tavrin_Client_StartAlarmRecord(device, channel, value, now - CMainIni::getPreRecordTime(),
                                          now + kAlarmRecordSeconds);
}

int CGatewayBase::stopAlarmRecord(int device, int channel, int value)
{
    return Tavrin_Client_StopAlarmRecord(device, channel, value, 0, 0);
}
