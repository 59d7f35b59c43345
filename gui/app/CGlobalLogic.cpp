#include "CGlobalLogic.h"
#include "GatewayEventData.h"

#include "AppPaths.h"
#include "CGlobalData.h"
#include "CIniFile.h"
#include "CIpv6Address.h"
#include "CMainIni.h"
#include "CModelManager.h"
#include "CResultTexts.h"
#include "CSqlLogManager.h"
#include "FancyMessageBox.h"
#include "SafeFileName.h"
#include "TextField.h"

#include <QDebug>
#include <QFile>
#include <QMutexLocker>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <cstring>

CGlobalLogic *CGlobalLogic::s_instance = nullptr;

using namespace GatewayEventData;

namespace {
// The gateway that the library may still call; cleared before it goes away.
std::atomic<CGlobalLogic *> s_liveGateway{nullptr};

const int kRemoveConvertedDelayMs = 2000;
const int kSetAlarmOutCommand = 343;
const int kOutputModeCommand = 42;
const int kMaxWindowResult = 27;
const int kLanSearchEntries = 1024;
const int kAlarmRecordSeconds = 15;
const int kDecoderSplitFunction = 13;
const int kDecoderSplitRecordSize = 16;
const int kPlateWindowScan = 448;
const int kAlarmSnapshotGapMs = 100;
const int kMaxAlarmSnapshots = 100;
const int kRecordSearchEntries = 1024;
const int kPathBufferSize = 512;
const int kLogInfoSize = 256;
const int kViewNameLogSize = 65;      // 64 bytes of text and the end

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

int channelCount(const Tavrin_DeviceInfo &device) { return device.AnalogChannels + device.DigitalChannels; }

// The bytes of a fixed text field up to its end or its first zero.
template <size_t N>
QByteArray fieldBytes(const char (&field)[N])
{
    return TextField::readBytes(field, N);
}

// "yyyy-MM-dd hh:mm:ss-hh:mm:ss" of a download, in local time.
QByteArray downloadLogText(int64_t begin, int64_t end)
{
    const QString text = QDateTime::fromSecsSinceEpoch(begin).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                         + QLatin1Char('-') + QDateTime::fromSecsSinceEpoch(end).toString(QStringLiteral("hh:mm:ss"));
    return text.toLocal8Bit();
}

// "View Name : name", cut to size - 1 bytes.
QByteArray viewLogText(const QString &name, int size)
{
    const QString text = QStringLiteral("%1 : %2").arg(CGlobalLogic::tr("View Name"), name);
    QByteArray buffer(size, '\0');
    TextField::copy(buffer.data(), static_cast<size_t>(size), text.toLocal8Bit().constData());
    return QByteArray(buffer.constData());
}

bool alarmFilterOn(int type)
{
    switch (type) {
    case ALARM_TYPE_VIDEO_LOSS: return CMainIni::getVideoLoss();
    case ALARM_TYPE_EXTERNAL: return CMainIni::getIOAlarm();
    case ALARM_TYPE_MOTION: return CMainIni::getMotionDetect();
    case ALARM_TYPE_VIDEO_ANALYSE: return CMainIni::getVAalarm();
    case ALARM_TYPE_CAMERA_MASKING: return CMainIni::getBlindDetect();
    case ALARM_TYPE_DISK_FULL: return CMainIni::getDiskFull();
    case ALARM_TYPE_DISK_ERROR: return CMainIni::getDiskError();
    case ALARM_TYPE_HUMAN_DETECT: return CMainIni::getHumanDetect();
    case ALARM_TYPE_FACE_DETECT: return CMainIni::getFaceDetect();
    default: return false;
    }
}

struct AlarmSound
{
    bool (*enabled)();
    const char *file;
};

// Indexed by AlarmType; slot 7 has no sound.
const AlarmSound kAlarmSounds[] = {
    {&CMainIni::getSoundVL, "lost.wav"},        {&CMainIni::getSoundIOAlarm, "outAlarm.wav"},
    {&CMainIni::getSoundMD, "motion.wav"},      {&CMainIni::getSoundVA, "analyze.wav"},
    {&CMainIni::getSoundBD, "cover.wav"},       {&CMainIni::getSoundDF, "diskfull.wav"},
    {&CMainIni::getSoundDE, "diskerror.wav"},   {nullptr, nullptr},
    {&CMainIni::getSoundHumanDetect, "humanDetect.wav"}, {&CMainIni::getSoundFD, "facedetect.wav"}};

// An external alarm sounds while it is on (status other than 0); every other
// kind while its status is not 1.
bool alarmSoundGateOpen(const Tavrin_LogInfo &record)
{
    if (record.subLogType == ALARM_TYPE_EXTERNAL)
        return record.status != 0;
    return record.status != 1;
}

void fillNow(Tavrin_LogInfo &record)
{
    const QDateTime now = QDateTime::currentDateTime();
    record.year = now.date().year();
    record.month = now.date().month();
    record.day = now.date().day();
    record.hour = now.time().hour();
    record.minute = now.time().minute();
    record.second = now.time().second();
}
} // namespace

// ---------------------------------------------------------------------------
// Life cycle

CGlobalLogic *CGlobalLogic::Instance()
{
    if (!s_instance)
        s_instance = new CGlobalLogic();
    return s_instance;
}

bool CGlobalLogic::exists() { return s_instance != nullptr; }

void CGlobalLogic::UnInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

CGlobalLogic::CGlobalLogic() : QObject(nullptr), m_configBuffer(kConfigBufferSize, '\0')
{
    s_liveGateway = this;
    Tavrin_Client_Init(0, &CGlobalLogic::clientCallback, this, TAVRIN_CLIENT_MAIN_PROGRAM);
    connectSelf();
}

void CGlobalLogic::connectSelf()
{
    qRegisterMetaType<Tavrin_LanDeviceInfo>("Tavrin_LanDeviceInfo");
    qRegisterMetaType<Tavrin_DeviceInfo>("Tavrin_DeviceInfo");
    qRegisterMetaType<Tavrin_DeviceGroupInfo>("Tavrin_DeviceGroupInfo");
    qRegisterMetaType<Tavrin_UserInfo>("Tavrin_UserInfo");
    qRegisterMetaType<Tavrin_TourGroupInfo>("Tavrin_TourGroupInfo");
    qRegisterMetaType<Tavrin_ProjectInfo>("Tavrin_ProjectInfo");
    connect(this, &CGlobalLogic::deviceSubDisconnect, this, &CGlobalLogic::onDevSubDisconnect);
    connect(this, &CGlobalLogic::updateDeviceStatus, this, &CGlobalLogic::onUpdateDeviceStatus);
    connect(this, &CGlobalLogic::updateRealPlayStatus, this, &CGlobalLogic::onUpdateRealPlayStatus);
    connect(this, &CGlobalLogic::closeVideoByDeviceDisConnect, this,
            &CGlobalLogic::onCloseVideoByDeviceDisConnect);
    qRegisterMetaType<Tavrin_LogInfo>("Tavrin_LogInfo");
    qRegisterMetaType<Tavrin_RecordInfo>("Tavrin_RecordInfo");
    connect(this, &CGlobalLogic::alarmInfo, this, &CGlobalLogic::onAlarmInfo);
    connect(this, &CGlobalLogic::notifyRebootResult, this, &CGlobalLogic::onNotifyRebootResult);
    connect(this, &CGlobalLogic::notifyClearLogResult, this, &CGlobalLogic::onNotifyClearLogResult);
    connect(this, &CGlobalLogic::devAlarmOutResult, this, &CGlobalLogic::onDevAlarmOutResult);
    connect(this, &CGlobalLogic::emitRemoveConverFile, this, &CGlobalLogic::onRemoveConverFile,
            Qt::QueuedConnection);
    connect(this, &CGlobalLogic::openTalkFail, this, &CGlobalLogic::onOpenTalkFail);
}

CGlobalLogic::~CGlobalLogic()
{
    s_liveGateway = nullptr;
    for (QSoundEffect *&sound : m_alarmSounds) {
        if (!sound)
            continue;
        sound->stop();
        delete sound;
        sound = nullptr;
    }
    // Waits for a callback in progress; none arrives after it returns.
    Tavrin_Client_UnInit();
    CSqlLogManager::unInstance();
}

// ---------------------------------------------------------------------------
// Exports

QString CGlobalLogic::getErrorString(int code) { return CResultTexts::getErrorString(code); }
QString CGlobalLogic::getUpgradeErrorString(int code) { return CResultTexts::getUpgradeErrorString(code); }

int CGlobalLogic::ipv6ToHexString(char *out, const char *address)
{
    return CIpv6Address::ipv6ToHexString(out, address);
}

int CGlobalLogic::parseIpv6Address(const char *address, unsigned char out[16])
{
    return CIpv6Address::parseIpv6Address(address, out);
}

int CGlobalLogic::getIpv6PrefixLength(const char *hexA, const char *hexB)
{
    return CIpv6Address::getIpv6PrefixLength(hexA, hexB);
}

int CGlobalLogic::registerAllCallback(int slot, TavrinDrawCallback callback, void *userData, int kind)
{
    return Tavrin_Client_RegisterAllCallback(slot, kind, callback, userData);
}

int CGlobalLogic::getVendorCap() { return Tavrin_Client_GetVendorCap(); }
int CGlobalLogic::getPlatformCap() { return Tavrin_Client_GetPlatformCap(); }

int CGlobalLogic::createPlayWindow(int window, uintptr_t windowHandle, int kind)
{
    return Tavrin_Client_CreatePlayWindow(window, windowHandle, kind);
}

// ---------------------------------------------------------------------------
// Users

int CGlobalLogic::userLogin(const QString &user, const QString &password, int loginType, const QString &server)
{
    return Tavrin_Client_UserLogin(user.toLocal8Bit().constData(), password.toLocal8Bit().constData(),
                                   loginType, server.toLocal8Bit().constData());
}

int CGlobalLogic::checkUserExist(const QString &name)
{
    return Tavrin_Client_CheckUserExist(name.toLocal8Bit().constData()) ? 1 : 0;
}

int CGlobalLogic::getLoginedUser(Tavrin_UserInfo *user) { return Tavrin_Client_GetLoginedUser(user); }

int CGlobalLogic::loadUserList()
{
    Tavrin_UserInfo user;
    if (Tavrin_Client_GetFirstUser(&user) < 1)
        return 0;
    do {
        emit userAdded(user);
    } while (Tavrin_Client_GetNextUser(&user) > 0);
    return 1;
}

int CGlobalLogic::addUser(const QString &name, const QString &password, int rights)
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

int CGlobalLogic::editUser(const QString &oldName, const QString &newName, const QString &password, int rights)
{
    return Tavrin_Client_EditUser(oldName.toLocal8Bit().constData(), newName.toLocal8Bit().constData(),
                                  password.toLocal8Bit().constData(), rights);
}

int CGlobalLogic::getUserPower(int right) { return Tavrin_Client_GetUserPower(right); }

int CGlobalLogic::removeUser(const QString &name)
{
    return Tavrin_Client_RemoveUser(name.toLocal8Bit().constData()) != 0 ? 1 : 0;
}

int CGlobalLogic::addDeviceToUser(const QString &name, int value)
{
    return Tavrin_Client_AddDeviceToUser(name.toLocal8Bit().constData(), value);
}

int CGlobalLogic::removeDeviceFromUser(const QString &name, int value)
{
    return Tavrin_Client_RemoveDeviceFromUser(name.toLocal8Bit().constData(), value);
}

// ---------------------------------------------------------------------------
// Devices and groups

int CGlobalLogic::exportDevicesDB(QString path) { return Tavrin_Client_ExportDevicesDB(path); }
int CGlobalLogic::importDevicesDB(QString path) { return Tavrin_Client_ImportDevicesDB(path); }

int CGlobalLogic::getGroupList(Tavrin_DeviceGroupInfo *groups, int *count)
{
    if (!groups || !count)
        return -1;
    return Tavrin_Client_GetGroupList(groups, count);
}

int CGlobalLogic::getGroupInfo(int group, Tavrin_DeviceGroupInfo *info)
{
    if (!info)
        return -1;
    return Tavrin_Client_GetGroupInfo(group, info);
}

int CGlobalLogic::getGroupInfoByName(const QString &name, Tavrin_DeviceGroupInfo *info)
{
    if (!info)
        return -1;
    return Tavrin_Client_GetGroupInfoByName(name.toLocal8Bit().constData(), info);
}

int CGlobalLogic::getDeviceInfo(int device, Tavrin_DeviceInfo *info)
{
    if (!info)
        return -1;
    return Tavrin_Client_GetDeviceInfo(device, info);
}

int CGlobalLogic::getFirstDevice(Tavrin_DeviceInfo *info, int value)
{
    return Tavrin_Client_GetFirstDevice(info, value);
}

int CGlobalLogic::getNextDevice(Tavrin_DeviceInfo *info, int value)
{
    return Tavrin_Client_GetNextDevice(info, value);
}

int CGlobalLogic::getDeviceByID(const char *idText, Tavrin_DeviceInfo *info)
{
    return idText ? Tavrin_Client_GetDeviceByID(idText, info) : -1;
}

int CGlobalLogic::getDeviceByIP(const char *address, Tavrin_DeviceInfo *info)
{
    return address ? Tavrin_Client_GetDeviceByIP(address, info) : -1;
}

int CGlobalLogic::getDeviceByCloudID(const char *serial, Tavrin_DeviceInfo *info)
{
    return serial ? Tavrin_Client_GetDeviceByCloudID(serial, info) : -1;
}

QList<Tavrin_DeviceGroupInfo> CGlobalLogic::allGroups()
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

QList<Tavrin_DeviceInfo> CGlobalLogic::devicesOfGroup(int group)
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

int CGlobalLogic::addGroup(const QString &name)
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

int CGlobalLogic::removeGroup(int group)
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

int CGlobalLogic::addDevice(int group, int loginType, const QString &address, int port, const QString &serial,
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

int CGlobalLogic::editDevice(int device, Tavrin_DeviceInfo *info)
{
    stopDevicePreview(device);
    return Tavrin_Client_EditDevice(device, info);
}

int CGlobalLogic::removeDevice(int device)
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

int CGlobalLogic::loadLocalDeviceList()
{
    emit clearAddedDevice();
    for (const Tavrin_DeviceGroupInfo &group : allGroups()) {
        emit groupAdded(group);
        for (const Tavrin_DeviceInfo &device : devicesOfGroup(group.ID))
            emit deviceAdded(device);
    }
    return 0;
}

int CGlobalLogic::checkAppUpdate(char *buffer)
{
    // -1 (no answer) must not read as "an update exists".
    return Tavrin_Client_CheckAppUpdate(buffer) > 0 ? 1 : 0;
}

int CGlobalLogic::checkTextCharacters(const QString &text, int kind)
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

int CGlobalLogic::setAiFaceInfo(int index, const QByteArray &faces, const QByteArray &picture, int width, int height)
{
    emit emitSetAiFaceInfo(index, faces, picture, width, height);
    return 0;
}

void CGlobalLogic::setTourPage(QObject *page) { m_tourPage = page; }
QObject *CGlobalLogic::tourPage() const { return m_tourPage; }

int CGlobalLogic::playbackKind() const
{
    QMutexLocker lock(&m_playbackMutex);
    return m_playbackKind;
}

// ---------------------------------------------------------------------------
// Devices: lists, LAN search, login, device control

int CGlobalLogic::getLocalDeviceList(int group, Tavrin_DeviceInfo *records, int *count)
{
    return Tavrin_Client_GetLocalDeviceList(group, records, count);
}

int CGlobalLogic::getLanDeviceInfo(QString key, Tavrin_LanDeviceInfo *info)
{
    if (!info)
        return -1;
    return Tavrin_Client_GetLanDeviceInfo(key, info);
}

void CGlobalLogic::searchDevice(int timeoutMs, bool includeAdded, int mode)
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

int CGlobalLogic::getOnlineChannelCount(int device)
{
    Tavrin_DeviceInfo info;
    if (getDeviceInfo(device, &info) <= 0)
        return 0;
    int online = 0;
    for (int channel = 0; channel < channelCount(info); ++channel) {
        if (CModelManager::Instance()->isChannelAvailable(device, channel))
            ++online;
    }
    return online;
}

int CGlobalLogic::loadViewProjects()
{
    emit clearViewProjects();
    Tavrin_ViewProjectInfo view;
    for (int result = Tavrin_Client_GetFirstViewProject(&view); result > 0;
         result = Tavrin_Client_GetNextViewProject(&view)) {
        emit viewProjectAdded(view.ID, fieldText(view.Name));
    }
    return 1;
}

int CGlobalLogic::deviceLogin(int device) { return Tavrin_Client_DeviceLoginOrLogout(device, 1) != 0 ? 1 : 0; }
int CGlobalLogic::deviceLogout(int device) { return Tavrin_Client_DeviceLoginOrLogout(device, 0) != 0 ? 1 : 0; }
int CGlobalLogic::rebootDevice(int device) { return Tavrin_Client_RebootDevice(device); }
int CGlobalLogic::sycDeviceTime(int device) { return Tavrin_Client_SycDeviceTime(device); }
int CGlobalLogic::clearDevLog(QString name) { return Tavrin_Client_ClearDevLog(name); }

int CGlobalLogic::queryDeviceLogInfo(QString name, int spare, int type, const QDateTime &begin,
                                     const QDateTime &end, int pageRequest)
{
    return Tavrin_Client_QueryDeviceLogInfo(name, spare, type, secondsOf(begin), secondsOf(end), pageRequest);
}

int CGlobalLogic::sendPTZCtrl(int device, int channel, int command, int value, int speed)
{
    return Tavrin_Client_SendPTZCtrl(device, channel, command, value, speed);
}

int CGlobalLogic::sendPTZCommand(int window, int command, int speed, int value)
{
    return Tavrin_Client_SendPTZCommand(window, command, speed, value);
}

int CGlobalLogic::startTalk(int device) { return Tavrin_Client_StartTalk(device); }
int CGlobalLogic::stopTalk(int device) { return Tavrin_Client_StopTalk(device); }

int CGlobalLogic::writeLocalLogInfo(int device)
{
    if (device <= 0)
        return 0;
    Tavrin_DeviceInfo info;
    const int result = Tavrin_Client_GetDeviceInfo(device, &info);
    if (result <= 0)
        return result;
    Tavrin_LogInfo record = operationRecord(OPERATE_LOG_DEVICE_ADDRESS_CHANGED, -1, -1, QByteArray());
    // The record names the device whose address changed.
    copyField(record.deviceName, info.Name);
    Tavrin_Client_WriteLocalLogInfo(record); // the library's copy comes first; its answer is not used
    queueLogRecord(record);
    return result;
}

// ---------------------------------------------------------------------------
// Tours

int CGlobalLogic::getTourGroupCount() { return Tavrin_Client_GetTourGroupCount(); }

int CGlobalLogic::getFirstTourGroup(Tavrin_TourGroupInfo *group)
{
    return Tavrin_Client_GetFirstTourGroup(group) > 0 ? 1 : 0;
}

int CGlobalLogic::getNextTourGroup(Tavrin_TourGroupInfo *group)
{
    return Tavrin_Client_GetNextTourGroup(group) > 0 ? 1 : 0;
}

int CGlobalLogic::getTourGroup(int id, Tavrin_TourGroupInfo *group) { return Tavrin_Client_GetTourGroup(id, group); }
int CGlobalLogic::editTourGroup(int id, Tavrin_TourGroupInfo *group) { return Tavrin_Client_EditTourGroup(id, group); }
int CGlobalLogic::getTourProjectsCount() { return Tavrin_Client_GetTourProjectsCount(); }

int CGlobalLogic::getTourProjectsCountByGroupID(int group)
{
    return Tavrin_Client_GetTourProjectsCountByGroupID(group);
}

int CGlobalLogic::getTourProject(int id, Tavrin_ProjectInfo *project) { return Tavrin_Client_GetTourProject(id, project); }

int CGlobalLogic::editTourProject(int id, Tavrin_ProjectInfo *project)
{
    return Tavrin_Client_EditTourProject(id, project);
}

int CGlobalLogic::loadTourGroups()
{
    Tavrin_TourGroupInfo group;
    for (int result = Tavrin_Client_GetFirstTourGroup(&group); result > 0;
         result = Tavrin_Client_GetNextTourGroup(&group)) {
        emit tourGroupAdd(group);
    }
    return 1;
}

int CGlobalLogic::isTourGroupNameExist(const QString &name)
{
    Tavrin_TourGroupInfo group;
    for (int result = Tavrin_Client_GetFirstTourGroup(&group); result > 0;
         result = Tavrin_Client_GetNextTourGroup(&group)) {
        if (QString::fromLocal8Bit(fieldBytes(group.Name)) == name)
            return 1;
    }
    return 0;
}

int CGlobalLogic::appendTourGroup(Tavrin_TourGroupInfo *group)
{
    const int result = Tavrin_Client_AppendTourGroup(group);
    if (result > 0)
        emit tourGroupAdd(*group);
    return result;
}

int CGlobalLogic::removeTourGroup(int id)
{
    const int result = Tavrin_Client_RemoveTourGroup(id);
    if (result > 0)
        emit tourGroupRemoved(id);
    return result;
}

int CGlobalLogic::loadTourProjects(int group)
{
    Tavrin_ProjectInfo project;
    for (int result = Tavrin_Client_GetFirstTourProject(&project); result > 0;
         result = Tavrin_Client_GetNextTourProject(&project)) {
        if (project.GroupID == group)
            emit projectAdded(project);
    }
    return 1;
}

int CGlobalLogic::isTourProjectNameExist(const QString &name, int group)
{
    Tavrin_ProjectInfo project;
    for (int result = Tavrin_Client_GetFirstTourProject(&project); result > 0;
         result = Tavrin_Client_GetNextTourProject(&project)) {
        if (project.GroupID == group && QString::fromLocal8Bit(fieldBytes(project.Name)) == name)
            return 1;
    }
    return 0;
}

int CGlobalLogic::appendTourProject(Tavrin_ProjectInfo *project)
{
    const int result = Tavrin_Client_AppendTourProject(project);
    if (result > 0)
        emit projectAdded(*project);
    return result;
}

int CGlobalLogic::removeTourProject(int id)
{
    const int result = Tavrin_Client_RemoveTourProject(id);
    if (result > 0)
        emit projectRemoved(id);
    return result;
}

// ---------------------------------------------------------------------------
// Saved views

int CGlobalLogic::createViewProject(const QString &name, int firstWindow, int windowCount)
{
    const QByteArray name8 = name.toLocal8Bit();
    const int result = Tavrin_Client_CreateViewProject(name8.constData(), firstWindow, windowCount);
    if (result <= 0)
        return result;
    emit viewProjectAdded(result, name);
    queueLogRecord(operationRecord(OPERATE_LOG_SAVE_VIEW, -1, -1, viewLogText(name, kLogInfoSize)));
    return result;
}

int CGlobalLogic::getViewProject(int id, Tavrin_ViewProjectInfo *view)
{
    const int result = Tavrin_Client_GetViewProject(id, view);
    if (result > 0)
        queueLogRecord(operationRecord(OPERATE_LOG_CALL_VIEW, -1, -1,
                                       viewLogText(fieldText(view->Name), kViewNameLogSize)));
    return result;
}

int CGlobalLogic::removeViewProject(int id) { return Tavrin_Client_RemoveViewProject(id); }

// ---------------------------------------------------------------------------
// Device configuration and network settings

int CGlobalLogic::getDeviceConfig(int device, int channel, int command, char *buffer, int length, int extra)
{
    return Tavrin_Client_GetDeviceConfig(device, channel, command, buffer, length, extra);
}

int CGlobalLogic::setDeviceConfig(int device, int channel, int command, const char *data, int length)
{
    emit deviceConnected(device);
    return Tavrin_Client_SetDeviceConfig(device, channel, command, data, length);
}

int CGlobalLogic::getDeviceConfig_V2(int device, int channel, int command, void *record, int length, int extra)
{
    return Tavrin_Client_GetDeviceConfig_V2(device, channel, command, record, length, extra);
}

int CGlobalLogic::setDeviceConfig_V2(int device, int channel, int command, const void *record, int length)
{
    return Tavrin_Client_SetDeviceConfig_V2(device, channel, command, record, length);
}

int CGlobalLogic::getDeviceAlarmSettingConfig(int device, int channel, Tavrin_ChannelAlarmSettings *settings)
{
    return Tavrin_Client_GetDeviceAlarmSettingConfig(device, channel, settings);
}

int CGlobalLogic::setDeviceAlarmSettingConfig(int device, int channel, Tavrin_ChannelAlarmSettings *settings)
{
    return Tavrin_Client_SetDeviceAlarmSettingConfig(device, channel, settings);
}

int CGlobalLogic::setAlarmSettings(int window, Tavrin_ChannelAlarmSettings *settings)
{
    return Tavrin_Client_SetAlarmSettings(window, settings);
}

int CGlobalLogic::getAlarmArmConfig(int a, int b, int c, int d) { return Tavrin_Client_GetAlarmArmConfig(a, b, c, d); }
int CGlobalLogic::setAlarmArmConfig(int a, int b, int c, int d) { return Tavrin_Client_SetAlarmArmConfig(a, b, c, d); }

int CGlobalLogic::searchWifiDevices(int device, int channel, char *buffer)
{
    return Tavrin_Client_SearchWifiDevices(device, channel, buffer);
}

int CGlobalLogic::startDeviceUpgrade(int device, const char *firmware, int mode, int spare)
{
    return Tavrin_Client_StartDeviceUpgrade(device, firmware, mode, spare);
}

int CGlobalLogic::setDeviceAlarmOut(int device, int value)
{
    // The request carries the value itself (fourth 32-bit word), never an
    // address: the library copies the request and reads it later.
    m_configBuffer.fill('\0');
    const int32_t word = value;
    std::memcpy(m_configBuffer.data() + 3 * sizeof(int32_t), &word, sizeof(word));
    return Tavrin_Client_SetDeviceConfig(device, -1, kSetAlarmOutCommand, m_configBuffer.constData(),
                                         kConfigBufferSize);
}

int CGlobalLogic::modifyIPWithoutLogin(const QString &key, const QString &address, int port, const QString &mask,
                                       const QString &gateway, const QString &user, const QString &password)
{
    return Tavrin_Client_ModifyIPWithoutLogin(key, address.toLocal8Bit().constData(), port,
                                              mask.toLocal8Bit().constData(), gateway.toLocal8Bit().constData(),
                                              user.toLocal8Bit().constData(), password.toLocal8Bit().constData());
}

int CGlobalLogic::modifyDeviceIP(int device, const Tavrin_ModifyIPInfo *request)
{
    return Tavrin_Client_ModifyDeviceIP(device, request);
}

// ---------------------------------------------------------------------------
// Folders

int CGlobalLogic::setCapturePath(const QString &folder)
{
    return Tavrin_Client_SetCapturePath(folder.toLocal8Bit().constData());
}

QString CGlobalLogic::getCapturePath()
{
    char buffer[kPathBufferSize] = {};
    Tavrin_Client_GetCapturePath(buffer, sizeof(buffer));
    return QString::fromLocal8Bit(fieldBytes(buffer));
}

int CGlobalLogic::setDownloadPath(const QString &folder)
{
    return Tavrin_Client_SetDownloadPath(folder.toLocal8Bit().constData());
}

QString CGlobalLogic::getDownloadPath()
{
    char buffer[kPathBufferSize] = {};
    Tavrin_Client_GetDownloadPath(buffer, sizeof(buffer));
    return QString::fromLocal8Bit(fieldBytes(buffer));
}

int CGlobalLogic::setAlarmRecordPath(const QString &folder)
{
    // The library reads the folder from a buffer of its own fixed size.
    char buffer[TAVRIN_ALARM_RECORD_PATH_SIZE] = {};
    TextField::copy(buffer, sizeof(buffer), folder.toLocal8Bit().constData());
    return Tavrin_Client_AlarmRecordPath(buffer, 1);
}

QString CGlobalLogic::getAlarmRecordPath()
{
    char buffer[TAVRIN_ALARM_RECORD_PATH_SIZE] = {};
    Tavrin_Client_AlarmRecordPath(buffer, 0);
    return QString::fromLocal8Bit(fieldBytes(buffer));
}

// ---------------------------------------------------------------------------
// Recording schedules, local recording, the local record index

Tavrin_WindowPlanInfo CGlobalLogic::initChronotabEntry()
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

int CGlobalLogic::getRecordSettings(RecordSettingsInfo *settings) { return Tavrin_Client_GetRecordSettings(settings); }

int CGlobalLogic::addChronotabDevice(Tavrin_ChronotabDeviceInfo record)
{
    return Tavrin_Client_AddChronotabDevice(record);
}

int CGlobalLogic::getAllChronotabDevices(Tavrin_ChronotabDeviceInfo *buffer, int maxCount)
{
    return Tavrin_Client_GetAllChronotabDevices(buffer, maxCount);
}

int CGlobalLogic::addChronotabTime(const Tavrin_ChronotabTimeInfo *plan) { return Tavrin_Client_AddChronotabTime(plan); }

int CGlobalLogic::removeChronotabTime(int device, int channel)
{
    return Tavrin_Client_RemoveChronotabTime(device, channel);
}

int CGlobalLogic::getChronotabTimeByIDandChannel(Tavrin_ChronotabTimeInfo *plan, int device, int channel)
{
    return Tavrin_Client_GetChronotabTimeByIDandChannel(plan, device, channel);
}

int CGlobalLogic::startRecord(int window) { return setWindowRecording(window, true); }
int CGlobalLogic::stopRecord(int window) { return setWindowRecording(window, false); }

int CGlobalLogic::setWindowRecording(int window, bool on)
{
    Tavrin_WindowPlanInfo entry = initChronotabEntry();
    // Without a held entry the default one is written with the new switch.
    if (Tavrin_Client_GetChronotab(window, &entry) <= 0)
        entry = initChronotabEntry();
    entry.Wnd = window;
    entry.Enable = on ? 1 : 0;
    return Tavrin_Client_SetChronotab(&entry);
}

int CGlobalLogic::qureyLocalRecordByChannel(int device, int channel, const QDateTime &begin, const QDateTime &end,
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

int CGlobalLogic::qureyLocalRecordByWnd(int window, const QDateTime &begin, const QDateTime &end, int recordType)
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

// ---------------------------------------------------------------------------
// Live view

int CGlobalLogic::getWndChannelInfo(int window, long *device, int *channel)
{
    return Tavrin_Client_GetWndChannelInfo(window, device, channel);
}

bool CGlobalLogic::isWindowPlaying(int window) { return Tavrin_Client_IsWindowPlaying(window); }

bool CGlobalLogic::displayRegion(int window, int x1, int y1, int x2, int y2, int valueA, int valueB, bool on)
{
    return Tavrin_Client_DisplayRegion(window, x1, y1, x2, y2, valueA, valueB, on ? 1 : 0);
}

bool CGlobalLogic::getVideoSize(int window, int *width, int *height)
{
    return Tavrin_Client_GetVideoSize(window, width, height);
}

int CGlobalLogic::openTalk(int port, bool open) { return Tavrin_Client_OpenTalk(port, open ? 1 : 0); }

int CGlobalLogic::openAudioRecord(AudioDataCallback callback, int bitsPerSample, int sampleRate, int bytesPerDelivery,
                                  int reserved, void *user, int decoderKind)
{
    return Tavrin_CLient_OpenAudioRecord(callback, bitsPerSample, sampleRate, bytesPerDelivery, reserved, user,
                                         decoderKind);
}

int CGlobalLogic::closeAudioRecord(int decoderKind) { return Tavrin_CLient_CloseAudioRecord(decoderKind); }

int CGlobalLogic::inputAudioData(int port, const char *data, int length)
{
    return Tavrin_CLient_InputAudioData(port, data, length);
}

int CGlobalLogic::setPlayRenderStatus(int firstWindow, int endWindow, int on)
{
    return Tavrin_Client_SetPlayRenderStatus(firstWindow, endWindow, on);
}

int CGlobalLogic::setFluencylevel(int level) { return Tavrin_Client_SetFluencylevel(level); }
int CGlobalLogic::isSupportOpenGL() { return Tavrin_Client_IsSupportOpenGL(); }

int CGlobalLogic::setFishEyeMode(int window, int mode)
{
    long device = 0;
    int channel = 0;
    getWndChannelInfo(window, &device, &channel);
    return Tavrin_Client_SetFishEyeMode(device, channel, mode);
}

int CGlobalLogic::startTour(int group, int startIndex) { return Tavrin_Client_StartTour(group, startIndex); }
int CGlobalLogic::stopTour() { return Tavrin_Client_StopTour(); }
int CGlobalLogic::isTouring() { return Tavrin_Client_IsTouring(); }

int CGlobalLogic::startPreview(int device, int channel, int window, int stream)
{
    CGlobalData *data = CGlobalData::Instance();
    data->removeWindowBindingByWnd(window);
    data->addWindowBinding(device, channel, window, stream, false, false);
    // 0: the library first closes whatever plays in the window.
    return Tavrin_Client_StartPreview(device, window, channel, stream, 0);
}

int CGlobalLogic::stopPreviewByWnd(int window)
{
    CGlobalData::Instance()->removeWindowBindingByWnd(window);
    return Tavrin_Client_StopPreviewByWnd(window);
}

int CGlobalLogic::stopPreview(int device, int channel)
{
    CGlobalData::Instance()->removeWindowBindingByChannel(device, channel);
    return Tavrin_Client_StopPreview(device, channel);
}

int CGlobalLogic::startDevicePreview(int device, int firstWindow, int pageFirstWindow, int maxCount, int stream,
                                     int pageWindowCount)
{
    Tavrin_DeviceInfo info;
    const int read = getDeviceInfo(device, &info);
    if (read <= 0)
        return read;
    const int channels = channelCount(info);
    const int end = pageFirstWindow + pageWindowCount;
    for (int j = 0; j < channels; ++j) {
        stopPreview(device, j);
        if (firstWindow + j >= end)
            break;
        stopPreviewByWnd(firstWindow + j);
    }
    int opened = 0;
    CGlobalData *data = CGlobalData::Instance();
    for (int k = 0; k < channels && opened < maxCount; ++k) {
        if (firstWindow + k >= end)
            break;
        if (!CModelManager::Instance()->isChannelAvailable(device, k))
            continue;
        const int window = firstWindow + opened;
        data->removeWindowBindingByWnd(window);
        data->addWindowBinding(device, k, window, stream, false, false);
        // 1: the windows were closed above.
        Tavrin_Client_StartPreview(device, window, k, stream, 1);
        ++opened;
    }
    return opened;
}

int CGlobalLogic::stopDevicePreview(int device)
{
    Tavrin_DeviceInfo info;
    const int read = getDeviceInfo(device, &info);
    if (read <= 0)
        return read;
    for (int channel = 0; channel < channelCount(info); ++channel)
        stopPreview(device, channel);
    return read;
}

void CGlobalLogic::reopenDeviceVideos(int device)
{
    Tavrin_DeviceInfo info;
    getDeviceInfo(device, &info);
    CGlobalData *data = CGlobalData::Instance();
    for (int channel = 0; channel < channelCount(info); ++channel) {
        if (!CModelManager::Instance()->isChannelAvailable(device, channel))
            continue;
        int window = -1;
        int stream = 0;
        if (data->isResumePreview() && data->takeResumeWindow(device, channel, window, stream)) {
            if (!isWindowPlaying(window))
                startPreview(device, channel, window, stream);
            continue;
        }
        const bool found = data->findDisconnectedWindow(device, channel, window, stream) != 0;
        qDebug() << "device " << device << "channel " << channel << "WndNo " << (found ? window : -1)
                 << "need reconnect real play = " << (found ? 1 : 0);
        if (!found)
            continue;
        data->removeDisconnectedWindow(device, channel);
        if (isWindowPlaying(window)) {
            qDebug() << "window playing " << window;
            continue;
        }
        startPreview(device, channel, window, stream);
        qDebug() << "start real play window no = " << window;
    }
}

int CGlobalLogic::captureByWnd(int window, int spare, const char *folder)
{
    return Tavrin_Client_CaptureByWnd(window, spare, folder);
}

int CGlobalLogic::captureByChannel(int device, int channel, int spare, int kind)
{
    return Tavrin_Client_CaptureByChannel(device, channel, spare, nullptr, kind);
}

int CGlobalLogic::openSound(int window) { return Tavrin_Client_OpenSound(window); }
int CGlobalLogic::closeSound(int window) { return Tavrin_Client_CloseSound(window); }

int CGlobalLogic::switchSound(int window)
{
    return Tavrin_Client_isSounding(window) ? closeSound(window) : openSound(window);
}

int CGlobalLogic::setColorInfo(int window, Tavrin_ColorInfo *color)
{
    return color ? Tavrin_Client_SetColorInfo(window, color) : -1;
}

int CGlobalLogic::getColorInfo(int window, Tavrin_ColorInfo *color)
{
    return color ? Tavrin_Client_GetColorInfo(window, color) : -1;
}

// ---------------------------------------------------------------------------
// Record search on devices, playback, downloads

int CGlobalLogic::queryDeviceRecord(int device, int channel, const QDateTime &begin, const QDateTime &end,
                                    int recordType, int value)
{
    const int64_t from = secondsOf(begin);
    const int64_t to = secondsOf(end);
    return Tavrin_Client_QueryDeviceRecord(device, channel, lowHalf(from), highHalf(from), lowHalf(to), highHalf(to),
                                           recordType, value);
}

int CGlobalLogic::playbackByFile(int window, const QList<Tavrin_RecordInfo> &files, const QDateTime &start)
{
    QList<Tavrin_RecordInfo> copies = files;
    const int64_t position = secondsOf(start);
    return Tavrin_Client_PlaybackByFile(window, copies.isEmpty() ? nullptr : copies.data(),
                                        static_cast<int>(copies.size()), lowHalf(position), highHalf(position),
                                        &CGlobalLogic::playbackCallback, this);
}

int CGlobalLogic::stopPlayback(int window) { return Tavrin_Client_StopPlayback(window); }
int CGlobalLogic::stopAllPlayback() { return Tavrin_Client_StopAllPlayback(); }

int CGlobalLogic::pausePlayback(int window)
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

int CGlobalLogic::fastPlayback(int window) { return Tavrin_Client_FastPlayback(window); }
int CGlobalLogic::slowPlayback(int window) { return Tavrin_Client_SlowPlayback(window); }
int CGlobalLogic::seekPlayback(int window, int position) { return Tavrin_Client_SeekPlayback(window, position); }
int CGlobalLogic::getPlaybackStatus(int window, int *mode) { return Tavrin_Client_GetPlaybackStatus(window, mode); }
int CGlobalLogic::playbackNextFrame(int window) { return Tavrin_Client_PlaybackNextFrame(window); }
int CGlobalLogic::playbackPreFrame(int window) { return Tavrin_Client_PlaybackPreFrame(window); }
int CGlobalLogic::getPlayStatus(int window, int *mode) { return Tavrin_Client_GetPlayStatus(window, mode); }
int CGlobalLogic::getPlaySpeed(int window) { return Tavrin_Client_GetPlaySpeed(window); }

int CGlobalLogic::startDownloadRecordFile(Tavrin_RecordInfo *record)
{
    if (!record)
        return -1;
    const int result = Tavrin_Client_StartDownloadRecordFile(record, &CGlobalLogic::playbackCallback, this);
    if (result > 0)
        queueLogRecord(operationRecord(OPERATE_LOG_DOWNLOAD_RECORD, record->DeviceID, record->Channel,
                                       downloadLogText(record->Begin, record->End)));
    return result;
}

int CGlobalLogic::downloadByTime(Tavrin_DownloadByTimeInfo *request)
{
    if (!request)
        return -1;
    const int result = Tavrin_Client_DownloadByTime(request, &CGlobalLogic::playbackCallback, this);
    if (result > 0)
        queueLogRecord(operationRecord(OPERATE_LOG_DOWNLOAD_RECORD, request->DeviceID, request->Channel,
                                       downloadLogText(request->Begin, request->End)));
    return result;
}

int CGlobalLogic::stopDownloadRecordFile(int key) { return Tavrin_Client_StopDownloadRecordFile(key); }
int CGlobalLogic::stopDownloadRecordByTime(int key) { return Tavrin_Client_StopDownloadRecordByTime(key); }

int CGlobalLogic::changedRecordFormatFromH264ToAVI(QString source, QString target, int flag)
{
    return Tavrin_Client_ChangedRecordFormatFromH264ToAVI(source, target, flag);
}

// ---------------------------------------------------------------------------
// Configuration by function, bit rates, status reads, upgrades, addresses

int CGlobalLogic::getDeviceConfigByFunction(int device, int channel, int function, void *record, int subCommand,
                                            int count, const char *text)
{
    return Tavrin_Client_GetDeviceConfigByFunction(device, channel, function, record, subCommand, count, text);
}

int CGlobalLogic::setDeviceConfigByFunction(int device, int channel, int function, void *record, int subCommand,
                                            int count, const char *text)
{
    return Tavrin_Client_SetDeviceConfigByFunction(device, channel, function, record, subCommand, count, text);
}

int CGlobalLogic::setDecoderSplitMode(int device, int windowCount, char *record, int window)
{
    if (!record)
        return -1;
    std::memset(record, 0, kDecoderSplitRecordSize);
    const int32_t fields[2] = {window >= 0 ? window : 0, window >= 0 ? 1 : decoderSplit(windowCount)};
    std::memcpy(record, fields, sizeof(fields));
    return Tavrin_Client_SetDeviceConfigByFunction(device, 0, kDecoderSplitFunction, record, 0,
                                                   kDecoderSplitRecordSize, "");
}

int CGlobalLogic::getDeviceEncodeConfigBitRateValue(int device, int ignored, char *record, int channel, int stream,
                                                    int *block)
{
    return Tavrin_Client_GetDeviceEncodeConfigBitRateValue(device, ignored, record, channel, stream, block);
}

int CGlobalLogic::getDeviceEncodeConfigBitRateValueByFrameChanged(int device, int ignored, char *record, int channel,
                                                                  char *reference, int stream, int *block)
{
    return Tavrin_Client_GetDeviceEncodeConfigBitRateValueByFrameChanged(device, ignored, record, channel, reference,
                                                                         stream, block);
}

int CGlobalLogic::getOemDeviceStatusInfo(int device) { return Tavrin_Client_GetOemDeviceStatusInfo(device); }
int CGlobalLogic::getDeviceStatusBlock(int device, Tavrin_DeviceStatusInfo *block)
{
    return Tavrin_Client_GetDeviceStatusBlock(device, block);
}

int CGlobalLogic::startDeviceBatchUpgrade(const char *firmware, int pathLength, int *deviceIds, int count)
{
    return Tavrin_Client_StartDeviceBatchUpgrade(firmware, pathLength, deviceIds, count);
}

int CGlobalLogic::getAutoGetAddress(int device, Tavrin_LanDeviceInfo *entry)
{
    return Tavrin_Client_GetAutoGetAddress(device, entry);
}

int CGlobalLogic::enableAutoModDeviceIP(bool enable) { return Tavrin_Client_EnableAutoModDeviceIP(enable); }
int CGlobalLogic::setAutoModifyIP(bool enable) { return Tavrin_Client_SetAutoModifyIP(enable); }
int CGlobalLogic::testIP(int value) { return Tavrin_Client_TestIP(value); }

void CGlobalLogic::onGetChannelName(long device, char *buffer) { Tavrin_Client_GetChannelName(device, buffer); }
void CGlobalLogic::onGetDecoderStatus(long device, char *buffer) { Tavrin_Client_GetDecoderStatus(device, buffer); }

// ---------------------------------------------------------------------------
// Recording state and alarm recordings

int CGlobalLogic::isRecording(int window) { return Tavrin_Client_isRecording(window); }

int CGlobalLogic::switchRecord(int window)
{
    return (isRecording(window) & 0xff) != 0 ? stopRecord(window) : startRecord(window);
}

int CGlobalLogic::stopAllRecord() { return Tavrin_Client_StopAllRecord(); }

int CGlobalLogic::startDevAlarmRecord(int device, int channel, int alarmType, int holdSeconds, int window)
{
    const time_t now = QDateTime::currentSecsSinceEpoch();
    return Tavrin_Client_StartDevAlarmRecord(device, channel, alarmType, now - CMainIni::getPreRecordTime(),
                                             now + holdSeconds, window);
}

int CGlobalLogic::stopDevAlarmRecord(int device, int channel, int alarmType, int window)
{
    return Tavrin_Client_StopDevAlarmRecord(device, channel, alarmType, window);
}

int CGlobalLogic::startAlarmRecord(int device, int channel, int value)
{
    const time_t now = QDateTime::currentSecsSinceEpoch();
    return Tavrin_Client_StartAlarmRecord(device, channel, value, now - CMainIni::getPreRecordTime(),
                                          now + kAlarmRecordSeconds);
}

int CGlobalLogic::stopAlarmRecord(int device, int channel, int value)
{
    return Tavrin_Client_StopAlarmRecord(device, channel, value, 0, 0);
}

void CGlobalLogic::closeAllVideo(int value) { emit closeAllVideoByClose(value); }

// ---------------------------------------------------------------------------
// Notifications

void CGlobalLogic::clientCallback(int msgClass, int subtype, int value1, int value2, int value3,
                                  intptr_t value4, intptr_t value5, intptr_t value6, void *userData)
{
    CGlobalLogic *gateway = static_cast<CGlobalLogic *>(userData);
    if (!gateway || gateway != s_liveGateway.load())
        return;
    gateway->handleEvent(msgClass, subtype, value1, value2, value3, value4, value5, value6);
}

void CGlobalLogic::handleEvent(int msgClass, int subtype, int value1, int value2, int value3,
                               intptr_t value4, intptr_t value5, intptr_t value6)
{
    switch (msgClass) {
    case 1: handleDeviceEvent(subtype, value1, value2, value3, value4); break;
    case 2: handleWindowVideoEvent(subtype, value1, value2, value3, value6); break;
    case 3: handleWindowResult(subtype, value1, value2, value3, value4, value5, value6); break;
    case 4: handleConfigResult(subtype, value1, value2, value3, value4, value5, value6); break;
    case 7:
        if (subtype == 1)
            FancyMessageBox::postMessage(QString::fromUtf8(textAt(value4)));
        break;
    case 8: handleDeviceAlarm(subtype, value1, value2, value3, value4); break;
    default: break;
    }
}

void CGlobalLogic::handleDeviceEvent(int subtype, int value1, int value2, int value3, intptr_t value4)
{
    switch (subtype) {
    case 1: emitDeviceInfo(value1); break;
    case 3:
        emit updateDeviceStatus(value1, value3 > 0 ? 1 : value3);
        emitDeviceInfo(value1);
        break;
    case 4: emit updateDeviceStatus(value1, 0); break;
    case 5:
        if (value2 >= 0)
            onUpdateTalkStatus(value1, 1);
        else
            emit openTalkFail(value1);
        break;
    case 6:
        if (value2 >= 0)
            onUpdateTalkStatus(value1, 0);
        break;
    case 7: emit notifyRebootResult(value1, value3); break;
    case 10: emit deviceLogInfoSearch(recordAt<Tavrin_LogInfo>(value4), value3); break;
    case 11: emit emitLoginfoDeviceBtnState(value1, value2, value3); break;
    case 12: emit recordSearched(value1, value2, recordAt<Tavrin_RecordInfo>(value4), value3); break;
    case 13: writeRecordLogInfo(value1, value2, true); break;
    case 14: writeRecordLogInfo(value1, value2, false); break;
    case 15: emit updateGetAutoGetAddressInfo(value1, value3, recordAt<Tavrin_LanDeviceInfo>(value4)); break;
    case 16:
        emit updateModifyDeviceIPResult(value1, value3);
        emit updateModifyDeviceIPResultOnTableView(value1, value3);
        break;
    case 17: emit notifyClearLogResult(value1, value3); break;
    default: break;
    }
}

void CGlobalLogic::emitDeviceInfo(int deviceId)
{
    Tavrin_DeviceInfo device;
    if (getDeviceInfo(deviceId, &device) > 0)
        emit updateDeviceInfo(device);
}

void CGlobalLogic::handleWindowVideoEvent(int subtype, int value1, int value2, int value3, intptr_t value6)
{
    switch (subtype) {
    case 0:
        emit updateRealPlayStatus(value1, value2, static_cast<int>(value6) < 0 ? -1 : value3);
        break;
    case 1: emit updateRealPlayStatus(value1, value2, 2); break;
    case 3: emit closeVideoByDeviceDisConnect(value1, value2, value3, static_cast<int>(value6)); break;
    case 4: emit deviceSubDisconnect(value1, value2); break;
    default: break;
    }
}

void CGlobalLogic::handleWindowResult(int subtype, int value1, int value2, int value3,
                                      intptr_t value4, intptr_t value5, intptr_t value6)
{
    if (static_cast<unsigned>(subtype) > kMaxWindowResult)
        return;
    switch (subtype) {
    case 0:
        emit showVideoRsp(value3, packDeviceChannel(value1, value2));
        emit showFishEyeEnable(value3, value1, value2);
        break;
    case 1:
        emit closeVideoRsp(value3);
        emit showFishEyeEnable(value3, value1, value2);
        break;
    case 2: {
        if (!value4) {
            FancyMessageBox::postMessage(tr("Capture Failed!"));
            break;
        }
        const QString file = QString::fromUtf8(textAt(value4));
        if (value3 >= 0)
            emit capturePicture(value1, value2, value3, file);
        else if (value6 == 0)
            emit capturePictureByDeviceConfig(value1, value2, value3, file);
        else
            emit capturePictureByPlateFunction(value1, value2, value3, file);
        break;
    }
    case 3: emit updateRecordStatus(value1, value2, value3, value4 != 0); break;
    case 4: emit updateRecordStatus(value1, value2, value3, value4 == 0); break;
    case 7: emit resolutionChanged(value1, value2, value3); break;
    case 8: emit openPlaybackRsp(value3, packDeviceChannel(value1, value2)); break;
    case 9: emit closePlayBackRsp(value3); break;
    case 10:
        notifyDownloadFilesPos(value1, value2, value3, reinterpret_cast<const char *>(value4),
                               reinterpret_cast<const char *>(value5), static_cast<long>(value6));
        break;
    case 11:
        notifyDownloadByTimePos(value1, value2, value3, reinterpret_cast<const char *>(value5),
                                reinterpret_cast<const char *>(value4), static_cast<long>(value6));
        break;
    case 12: emit updateDownloadFileState(value1, value2, textAt(value4), value3); break;
    case 13: emit downloadByTimeState(value1, value2, QString::fromUtf8(textAt(value4)), value3); break;
    case 14: updatePlaybackKind(value6); break;
    case 15:
        emit playbackStoped(value3 != 0, value1, value2, static_cast<int>(value5));
        emit emitChangedPausedStyle(value3 == 0);
        writePlaybackLogInfo(value1, value2, value3, static_cast<int>(value6));
        updatePlaybackKind(value6);
        break;
    case 16:
        emit playbackFastedSpeed(value3);
        emit playbackSlowedSpeed(value3);
        break;
    case 17:
        if (m_tourPage)
            emit tourChangeWindowMode(value3);
        if (m_alarmLinkPage)
            emit alarmLinkChangeWindowMode(value3);
        break;
    case 18: writePtzLogInfo(value1, value2); break;
    case 19: writeSoundLogInfo(value1, value2, value3); break;
    case 20: writeColorLogInfo(value1, value2); break;
    case 21: writeLoginLogInfo(); break;
    case 22:
        if (value4)
            writeViewLogInfo(recordAt<Tavrin_ViewProjectInfo>(value4));
        break;
    case 23:
        emit showVideoPicture(value1, bytesAt(value4, static_cast<qsizetype>(value6)),
                              static_cast<ulong>(value6), value2, static_cast<int>(value5), value3);
        break;
    case 24:
        emit showPlatePicture(value1, value2, plateWindow(value1, value2), QString::fromLocal8Bit(textAt(value4)),
                              textAt(value5), QString::fromLocal8Bit(textAt(value6)));
        break;
    case 26: {
        const QString path = QString::fromUtf8(textAt(value4));
        if (!path.isEmpty())
            emit emitRemoveConverFile(path);
        emit emitConverSuccess();
        break;
    }
    case 27:
        emit changeVideoProportion(value3, value2 != 0);
        emit resolutionChanged(value1, value2, value3);
        break;
    default: break;
    }
}

// The first window that shows the device channel, 0 when none does.
int CGlobalLogic::plateWindow(int device, int channel)
{
    for (int window = 0; window < kPlateWindowScan; ++window) {
        long shownDevice = 0;
        int shownChannel = 0;
        if (getWndChannelInfo(window, &shownDevice, &shownChannel) >= 0 && shownDevice == device
            && shownChannel == channel)
            return window;
    }
    return 0;
}

void CGlobalLogic::updatePlaybackKind(intptr_t source)
{
    QMutexLocker lock(&m_playbackMutex);
    if (m_playbackKind == 0)
        m_playbackKind = 1;
    if (source == 0)
        m_playbackKind = 2;
}

void CGlobalLogic::handleConfigResult(int subtype, int value1, int value2, int value3,
                                      intptr_t value4, intptr_t value5, intptr_t value6)
{
    switch (subtype) {
    case 0:
        emit deviceConfigUpdated(value1, value2, value3, bytesAt(value4, static_cast<qsizetype>(value5)),
                                 static_cast<int>(value5), static_cast<int>(value6));
        break;
    case 1: {
        const int result = static_cast<int>(value4);
        if (value3 == kOutputModeCommand)
            emit outputModeConfigChanged(value1, value2);
        if (value3 == kSetAlarmOutCommand)
            emit devAlarmOutResult(result);
        else
            emit deviceConfigSaved(value1, value2, value3, result);
        break;
    }
    // The rate answers are binary blocks whose length comes in value5.
    case 2:
        emit getQualifiedRate(value1, value2, static_cast<int>(value6),
                              bytesAt(value4, static_cast<qsizetype>(value5)));
        break;
    case 3:
        emit deviceConfigGetEncodeBitRateValue(value1, value2, value3, bytesAt(value4, static_cast<qsizetype>(value5)),
                                               static_cast<int>(value6));
        break;
    case 4: emit updateChannelNames(value1, bytesAt(value4, TAVRIN_CHANNEL_NAMES_SIZE), value3); break;
    case 5: emit updateDecoderStatus(value1, bytesAt(value4, TAVRIN_DECODER_STATUS_SIZE), value3); break;
    case 6: emit updateFishEyeEnable(value1, value6 != 0, value2, value3); break;
    case 7: emit updateOemDeviceStatusInfo(value1); break;
    case 8:
        handleLprGetResult(value1, value2, value3, static_cast<int>(value6),
                           bytesAt(value4, static_cast<qsizetype>(value5)));
        break;
    case 9: handleLprSetResult(value1, value2, value3, static_cast<int>(value6)); break;
    case 10:
        if (value2 == 2)
            emit updateDeviceBatchUpgradeProgress(value1, static_cast<long>(value6), value2, value3,
                                                  static_cast<int>(value4), static_cast<int>(value5));
        else
            emit updateDeviceUpgradeProgress(value1, static_cast<long>(value6), value2, value3,
                                             static_cast<int>(value4), static_cast<int>(value5));
        break;
    default: break;
    }
}

// A read by function carries the device's record (value4, length value5).
void CGlobalLogic::handleLprGetResult(int value1, int value2, int value3, int value6, const QByteArray &record)
{
    using Signal = void (CGlobalLogic::*)(long, int, int, int, QByteArray);
    Signal signal = nullptr;
    switch (value3) {
    case 0: signal = &CGlobalLogic::updateGetDeviceConfigByFunction_LPRLightControl; break;
    case 3: signal = &CGlobalLogic::updateGetDeviceConfigByFunction_LPRLedSetConfig; break;
    case 4: signal = &CGlobalLogic::updateGetDeviceConfigByFunction_LPRRecognizeMode; break;
    case 5: signal = &CGlobalLogic::updateGetDeviceConfigByFunction_LPRBlackWhiteListMode; break;
    case 6: signal = &CGlobalLogic::updateGetDeviceConfigByFunction_LPRAutoControlGateConfig; break;
    case 7: signal = &CGlobalLogic::updateGetDeviceConfigByFunction_LPRBlackWhiteImportExportConfig; break;
    case 8: signal = &CGlobalLogic::updateGetDeviceConfigByFunction_LPRLedShowConfig; break;
    case 10: signal = &CGlobalLogic::updateGetDeviceConfigByFunction_LPREntryExitSetConfig; break;
    case 12: signal = &CGlobalLogic::updateGetDeviceConfigByFunction_LPRAreaSetConfig; break;
    default: break;
    }
    if (signal)
        emit (this->*signal)(value1, value2, value3, value6, record);
}

void CGlobalLogic::handleLprSetResult(int value1, int value2, int value3, int value6)
{
    using Signal = void (CGlobalLogic::*)(long, int, int, int);
    Signal signal = nullptr;
    switch (value3) {
    case 0: signal = &CGlobalLogic::updateSetDeviceConfigByFunction_LPRLightControl; break;
    case 3: signal = &CGlobalLogic::updateSetDeviceConfigByFunction_LPRLedSetConfig; break;
    case 4: signal = &CGlobalLogic::updateSetDeviceConfigByFunction_LPRRecognizeMode; break;
    case 5: signal = &CGlobalLogic::updateSetDeviceConfigByFunction_LPRBlackWhiteListMode; break;
    case 6: signal = &CGlobalLogic::updateSetDeviceConfigByFunction_LPRAutoControlGateConfig; break;
    case 8: signal = &CGlobalLogic::updateSetDeviceConfigByFunction_LPRLedShowConfig; break;
    case 10: signal = &CGlobalLogic::updateSetDeviceConfigByFunction_LPREntryExitSetConfig; break;
    case 11: signal = &CGlobalLogic::updateSetDeviceConfigByFunction_LPROpenGateConfig; break;
    case 12: signal = &CGlobalLogic::updateSetDeviceConfigByFunction_LPRAreaSetConfig; break;
    default: break;
    }
    if (signal)
        emit (this->*signal)(value1, value2, value3, value6);
}

void CGlobalLogic::handleDeviceAlarm(int type, int value1, int value2, int value3, intptr_t value4)
{
    if (!alarmFilterOn(type))
        return;
    emit alarmInfo(alarmRecord(type, value1, value2, value3, value4));
}

void CGlobalLogic::playbackCallback(int window, int value, int64_t seconds, void *userData)
{
    CGlobalLogic *gateway = static_cast<CGlobalLogic *>(userData);
    if (!gateway || gateway != s_liveGateway.load())
        return;
    gateway->handlePlaybackEnd(window, value, seconds);
}

void CGlobalLogic::handlePlaybackEnd(int window, int value, int64_t seconds)
{
    notifyPlaybackTimePos(window, value, static_cast<long>(seconds));
    if (value != -1)
        return;
    int device = 0;
    int channel = 0;
    int source = -1;
    {
        QMutexLocker lock(&m_playbackMutex);
        device = m_lastPlaybackDevice;
        channel = m_lastPlaybackChannel;
        if (m_playbackKind == 2) {
            source = 0;
        } else if (m_playbackKind == 1) {
            source = 1;
            m_playbackKind = 0;
        }
    }
    if (source >= 0)
        writePlaybackLogInfo(device, channel, 1, source);
}

void CGlobalLogic::notifyPlaybackTimePos(long window, long position, long value)
{
    emit playbackTimePos(window, position, value);
}

void CGlobalLogic::notifyDownloadFilesPos(long device, int channel, int position, const char *file,
                                          const char *path, long value)
{
    // Each text is cut to 255 bytes, as the receivers' buffers expect.
    const auto copy = [](const char *text) {
        char buffer[256] = {};
        TextField::copy(buffer, sizeof(buffer), text ? text : "");
        return QByteArray(buffer);
    };
    emit updateDownloadFilesPos(device, channel, position, copy(file), copy(path), value);
}

void CGlobalLogic::notifyDownloadByTimePos(long device, int channel, int position, const char *first,
                                           const char *second, long value)
{
    emit downloadByTimePosChanged(device, channel, position, QString::fromUtf8(first ? first : ""),
                                  QString::fromUtf8(second ? second : ""), value);
}

// ---------------------------------------------------------------------------
// Operation-log records

Tavrin_LogInfo CGlobalLogic::operationRecord(int subtype, int device, int channel, const QByteArray &info)
{
    Tavrin_LogInfo record;
    record.logType = 0;
    record.subLogType = subtype;
    fillNow(record);
    record.id = -1;
    record.deviceID = device;
    record.channel = channel;
    setField(record.info, info);
    return record;
}

void CGlobalLogic::queueLogRecord(const Tavrin_LogInfo &record)
{
    CSqlLogManager::instance()->addLogInfo(record);
}

void CGlobalLogic::writeRecordLogInfo(int device, int channel, bool start)
{
    queueLogRecord(operationRecord(start ? OPERATE_LOG_START_RECORD : OPERATE_LOG_STOP_RECORD, device,
                                   channel, QByteArray()));
}

void CGlobalLogic::writePlaybackLogInfo(int device, int channel, int state, int source)
{
    if (device <= 0)
        return;
    {
        QMutexLocker lock(&m_playbackMutex);
        m_lastPlaybackDevice = device;
        m_lastPlaybackChannel = channel;
    }
    static const char *const kSources[] = {"Local Playback", "Device Playback", "Unknow"};
    const int subtype = state == 0 ? OPERATE_LOG_START_PLAYBACK
                        : state == 1 ? OPERATE_LOG_STOP_PLAYBACK : 0;
    const QByteArray info = (source >= 0 && source <= 2) ? QByteArray(kSources[source]) : QByteArray(kSources[2]);
    queueLogRecord(operationRecord(subtype, device, channel, info));
}

void CGlobalLogic::writePtzLogInfo(int device, int channel)
{
    queueLogRecord(operationRecord(OPERATE_LOG_PTZ_CONTROL, device, channel, QByteArray()));
}

void CGlobalLogic::writeSoundLogInfo(int device, int channel, int state)
{
    const int subtype = state == 0 ? OPERATE_LOG_CLOSE_SOUND : state == 1 ? OPERATE_LOG_OPEN_SOUND : 0;
    queueLogRecord(operationRecord(subtype, device, channel, QByteArray()));
}

void CGlobalLogic::writeColorLogInfo(int device, int channel)
{
    queueLogRecord(operationRecord(OPERATE_LOG_CHANGE_VIDEO_COLOR, device, channel, QByteArray()));
}

void CGlobalLogic::writeLoginLogInfo()
{
    queueLogRecord(operationRecord(OPERATE_LOG_LOGIN, -1, -1, QByteArray()));
    Tavrin_UserInfo user;
    getLoginedUser(&user);
    const QString folder = SafeFileName::make(fieldText(user.Name));
    const CIniFile userIni(AppPaths::usersDir() + QLatin1Char('/') + folder + QStringLiteral("/config.ini"));
    const int days = userIni.intValue(QStringLiteral("System/LogSavingdays"), 0);
    CSqlLogManager::instance()->setLogSavingDays(std::max(days, 30));
}

void CGlobalLogic::writeViewLogInfo(const Tavrin_ViewProjectInfo &view)
{
    const QString text = QStringLiteral("%1 : %2").arg(tr("View Name"), fieldText(view.Name));
    char info[65] = {};
    TextField::copy(info, sizeof(info), text);
    queueLogRecord(operationRecord(OPERATE_LOG_REMOVE_VIEW, -1, -1, QByteArray(info)));
}

// ---------------------------------------------------------------------------
// Slots

void CGlobalLogic::onDevSubDisconnect(long device, long channel)
{
    WindowBinding binding;
    if (!CGlobalData::Instance()->findWindowBinding(static_cast<int>(device), static_cast<int>(channel), binding))
        return;
    // The stream is reopened in the same window.
    startPreview(static_cast<int>(device), static_cast<int>(channel), binding.window, binding.stream);
    qDebug() << "start real play window no = " << binding.window;
}

void CGlobalLogic::onUpdateDeviceStatus(long device, int status)
{
    if (status == 1) {
        emit deviceConnected(device);
        reopenDeviceVideos(static_cast<int>(device));
    } else {
        emit deviceDisconected(device);
    }
    emit updateDeviceDisconnectStatus(device, status);
}

void CGlobalLogic::onUpdateRealPlayStatus(long device, int channel, int status)
{
    if (status == 0 || status == 1) {
        emit realPlayStarted(device, channel, status);
        const QByteArray info = QByteArray("Stream Type:") + (status == 0 ? "Main Stream" : "Sub Stream");
        queueLogRecord(operationRecord(OPERATE_LOG_START_PREVIEW, device, channel, info));
    } else if (status == 2) {
        emit realPlayStoped(device, channel);
        queueLogRecord(operationRecord(OPERATE_LOG_STOP_PREVIEW, device, channel, QByteArray()));
    }
}

void CGlobalLogic::onCloseVideoByDeviceDisConnect(long device, int channel, int window, int stream)
{
    stopPreviewByWnd(window);
    // Remembered so that the window reopens when the device comes back.
    WindowBinding binding;
    binding.deviceId = static_cast<int32_t>(device);
    binding.channel = channel;
    binding.window = window;
    binding.stream = stream;
    CGlobalData::Instance()->addDisconnectedWindow(binding);
}

void CGlobalLogic::onAlarmInfo(Tavrin_LogInfo record)
{
    if (record.subLogType != ALARM_TYPE_MOTION)
        queueLogRecord(record);
    playAlarmSound(record);
}

void CGlobalLogic::playAlarmSound(const Tavrin_LogInfo &record)
{
    if (!alarmSoundGateOpen(record))
        return;
    const int type = record.subLogType;
    if (type < 0 || type > ALARM_TYPE_FACE_DETECT || !kAlarmSounds[type].enabled)
        return;
    if (!kAlarmSounds[type].enabled())
        return;
    QSoundEffect *&sound = m_alarmSounds[type];
    if (!sound) {
        sound = new QSoundEffect();
        sound->setSource(QUrl::fromLocalFile(CGlobalData::Instance()->getSoundPath()
                                             + QLatin1String(kAlarmSounds[type].file)));
    }
    if (sound->isPlaying())
        return;
    if (type == ALARM_TYPE_MOTION)
        qDebug() << "****************************Alarm Sound Play************************";
    sound->play();
}

void CGlobalLogic::onAlarmCapture(Tavrin_LogInfo record)
{
    if (!alarmSoundGateOpen(record))
        return;
    Tavrin_ChannelAlarmSettings settings;
    getDeviceAlarmSettingConfig(record.deviceID, record.channel, &settings);
    if (record.subLogType < 0 || record.subLogType >= TAVRIN_ALARM_SETTING_COUNT)
        return;
    const Tavrin_AlarmSetting &entry = settings.Settings[record.subLogType];
    if (!entry.CatchPicEnable)
        return;
    // Spaced in time without blocking the GUI thread.
    for (int i = 0; i < entry.CatchPicNum && i < kMaxAlarmSnapshots; ++i) {
        QTimer::singleShot(i * kAlarmSnapshotGapMs, this, [this, record] {
            captureByChannel(record.deviceID, record.channel, 0, 0);
        });
    }
}

void CGlobalLogic::onNotifyRebootResult(long device, int result)
{
    Q_UNUSED(device);
    FancyMessageBox::showMessage(result >= 1 ? tr("Reboot device success")
                                             : tr("Reboot error") + QLatin1Char(',') + getErrorString(result));
}

void CGlobalLogic::onNotifyClearLogResult(long device, int result)
{
    Q_UNUSED(device);
    FancyMessageBox::showMessage(result >= 1 ? tr("Clear device log success")
                                             : tr("Clear device log error") + QLatin1Char(',') + getErrorString(result));
}

void CGlobalLogic::onDevAlarmOutResult(int result)
{
    FancyMessageBox::showMessage(result >= 1 ? tr("Manual alarm success")
                                             : tr("Manual alarm failed") + QLatin1Char(',') + getErrorString(result));
}

void CGlobalLogic::onUpdateTalkStatus(long device, int status)
{
    if (status == 1)
        queueLogRecord(operationRecord(OPERATE_LOG_START_TALK, static_cast<int>(device), 0, QByteArray()));
    else if (status == 0)
        queueLogRecord(operationRecord(OPERATE_LOG_STOP_TALK, static_cast<int>(device), 0, QByteArray()));
}

void CGlobalLogic::onOpenTalkFail(long device)
{
    DeviceItemInfo *item = CGlobalData::Instance()->getDeviceItem(static_cast<int>(device));
    if (!item)
        return;
    item->talking = 0;
    CGlobalData::Instance()->setCurrentTalkDevice(-1);
    FancyMessageBox::showMessage(tr("Open Talk Failed"));
}

void CGlobalLogic::onRemoveConverFile(QString path)
{
    // The converter may still hold the file for a moment; wait without
    // blocking the GUI thread.
    QTimer::singleShot(kRemoveConvertedDelayMs, this, [path] { QFile::remove(path); });
}
