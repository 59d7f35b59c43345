#include "CDataCenter.h"

#include "CAlarmLinkConfig.h"
#include "CAppThread.h"
#include "CChronotabManager.h"
#include "CCloudAccount.h"
#include "CDeviceManager.h"
#include "CErrorLog.h"
#include "CIniFile.h"
#include "CLogicMdl.h"
#include "CPlayWindowManager.h"
#include "CUnfinishedRecordings.h"
#include "CUserManager.h"
#include "CUserStores.h"
#include "DeviceLoginRequests.h"
#include "TextField.h"

#include <QDir>
#include <QThread>

namespace tavrin {

namespace {
constexpr int HostClassWindowResult = 3;
constexpr int SubtypeUserDataLoaded = 21;

QMutex g_dataCenterMutex;
CDataCenter *g_dataCenter = nullptr;
}

CDataCenter::CDataCenter() : m_alarmLink(std::make_unique<CAlarmLinkConfig>())
{
}

CDataCenter *CDataCenter::Instance()
{
    QMutexLocker lock(&g_dataCenterMutex);
    if (!g_dataCenter)
        g_dataCenter = new CDataCenter;
    return g_dataCenter;
}

void CDataCenter::UnInstance()
{
    CDataCenter *context;
    {
        QMutexLocker lock(&g_dataCenterMutex);
        context = g_dataCenter;
        g_dataCenter = nullptr;
    }
    // Outside the lock: the destructor waits for a loader that may still be
    // reporting to the host.
    delete context;
}

int CDataCenter::clientKind() const
{
    QMutexLocker lock(&m_mutex);
    return m_clientKind;
}

void CDataCenter::setClientKind(int kind)
{
    QMutexLocker lock(&m_mutex);
    m_clientKind = kind;
}

int CDataCenter::registerDrawCallback(int slot, int kind, DrawCallback callback, void *userData)
{
    if (slot < 0 || slot >= DrawSlotCount || kind < 0 || kind > 2)
        return -1;
    QMutexLocker lock(&m_mutex);
    m_drawSlots[slot].callback = callback;
    if (kind == 0)
        m_drawSlots[slot].userData = userData;
    else
        m_drawKindUserData[kind] = userData;
    return 1;
}

CDataCenter::DrawTarget CDataCenter::drawCallbackForPort(int port) const
{
    const int slot = port / PortsPerDrawSlot;
    if (port < 0 || slot >= DrawSlotCount)
        return {};
    QMutexLocker lock(&m_mutex);
    return m_drawSlots[slot];
}

bool CDataCenter::isChannelRecording(const QString &key) const
{
    QMutexLocker lock(&m_mutex);
    return m_channelRecording.value(key, false);
}

void CDataCenter::setChannelRecording(const QString &key, bool recording)
{
    QMutexLocker lock(&m_mutex);
    m_channelRecording.insert(key, recording);
}

#define TAVRIN_CONTEXT_VALUE(type, argType, getter, setter, member)                  \
    type CDataCenter::getter() const { QMutexLocker lock(&m_mutex); return member; } \
    void CDataCenter::setter(argType value) { QMutexLocker lock(&m_mutex); member = value; }

#define TAVRIN_CONTEXT_SETTER(argType, setter, member) \
    void CDataCenter::setter(argType value) { QMutexLocker lock(&m_mutex); member = value; }

TAVRIN_CONTEXT_SETTER(const QString &, setCaptureFolder, m_captureFolder)
TAVRIN_CONTEXT_SETTER(const QString &, setRecordFolder, m_recordFolder)
TAVRIN_CONTEXT_SETTER(const QString &, setAlarmRecordFolder, m_alarmRecordFolder)
TAVRIN_CONTEXT_SETTER(const QString &, setDownloadFolder, m_downloadFolder)
TAVRIN_CONTEXT_VALUE(int, int, fluencyLevel, setFluencyLevel, m_fluencyLevel)
TAVRIN_CONTEXT_VALUE(int, int, openGLFlag, setOpenGLFlag, m_openGLFlag)

void CDataCenter::keepLateOpenGLAnswer(int answer)
{
    // Under the instance lock: the context cannot go away meanwhile.
    QMutexLocker lock(&g_dataCenterMutex);
    if (!g_dataCenter)
        return;
    QMutexLocker values(&g_dataCenter->m_mutex);
    if (g_dataCenter->m_openGLFlag == -1)
        g_dataCenter->m_openGLFlag = answer;
}

#undef TAVRIN_CONTEXT_VALUE
#undef TAVRIN_CONTEXT_SETTER

// A new user has no folder settings: files go under the user's own folder,
// never to the root of the file system. Nothing is written to config.ini.
QString CDataCenter::folderInUse(const QString CDataCenter::*stored, const char *defaultName) const
{
    QMutexLocker lock(&m_mutex);
    const QString &folder = this->*stored;
    if (!folder.isEmpty() || m_userDataFolder.isEmpty())
        return folder;
    return m_userDataFolder + QLatin1String(defaultName);
}

QString CDataCenter::madeFolder(const QString &folder)
{
    if (!folder.isEmpty())
        QDir().mkpath(folder);
    return folder;
}

QString CDataCenter::captureFolder() const
{
    return folderInUse(&CDataCenter::m_captureFolder, "/pictures");
}

QString CDataCenter::recordFolder() const
{
    return folderInUse(&CDataCenter::m_recordFolder, "/records");
}

QString CDataCenter::alarmRecordFolder() const
{
    return folderInUse(&CDataCenter::m_alarmRecordFolder, "/AlarmRecord");
}

QString CDataCenter::downloadFolder() const
{
    return folderInUse(&CDataCenter::m_downloadFolder, "/downloads");
}

// ---------------------------------------------------------------------------
// Logged-in user and loader

CDataCenter::~CDataCenter()
{
    waitForLoader();
    CUserStores::release();
    CDeviceManager::UnInstance();
    CUserManager::UnInstance();
}

std::optional<Tavrin_UserInfo> CDataCenter::loggedInUser() const
{
    QMutexLocker lock(&m_mutex);
    return m_user;
}

QString CDataCenter::userDataFolder() const
{
    QMutexLocker lock(&m_mutex);
    return m_userDataFolder;
}

void CDataCenter::loginUser(const Tavrin_UserInfo &user, const QString &dataFolder)
{
    waitForLoader();
    bool sameUser;
    {
        QMutexLocker lock(&m_mutex);
        sameUser = m_user && m_user->ID == user.ID && m_userDataFolder == dataFolder;
    }
    if (!sameUser)
        unloadUserData();
    {
        QMutexLocker lock(&m_mutex);
        m_user = user;
        m_userDataFolder = dataFolder;
    }
    startLoader();
}

void CDataCenter::updateLoggedInUser(const Tavrin_UserInfo &user)
{
    QMutexLocker lock(&m_mutex);
    if (m_user && m_user->ID == user.ID) {
        const int kind = m_user->Kind;
        m_user = user;
        m_user->Kind = kind;
    }
}

void CDataCenter::unloadUserData()
{
    QMutexLocker loadLock(&m_loadMutex);
    CDeviceManager::Instance()->close();
    CUserStores::close();
    m_userDataLoaded = false;
    QMutexLocker lock(&m_deviceMutex);
    m_devices.clear();
    m_loginStates.clear();
    m_groups.clear();
    m_deviceIterator = 0;
}

void CDataCenter::startLoader()
{
    QMutexLocker lock(&m_loaderMutex);
    m_loader = CThread::create([this] { loadAll(); });
    m_loader->setObjectName(QStringLiteral("loader"));
    m_loader->start();
}

void CDataCenter::waitForLoader()
{
    QMutexLocker lock(&m_loaderMutex);
    if (!m_loader)
        return;
    m_loader->wait();
    delete m_loader;
    m_loader = nullptr;
}

// Each step opens one of the user's stores and fills its cache; a failed
// step is already in the error log and reported to the host, and the others
// still load so the operator keeps what can be read. A second login of the
// same user keeps what is loaded (and the devices' login states) unless a
// step failed before.
void CDataCenter::loadAll()
{
    QMutexLocker lock(&m_loadMutex);
    const bool freshLoad = !m_userDataLoaded;
    if (freshLoad) {
        bool loaded = loadFolders();
        loaded = loadDevicesAndGroups() && loaded;
        loaded = mergeCloudDevices() && loaded;
        loaded = CUserStores::open(userDataFolder()) && loaded;
        CUnfinishedRecordings::indexLeftBehind();
        m_userDataLoaded = loaded;
    }
    loadAlarmLink(); // read at every login; a missing or bad file leaves the linkage as it was
    CPlayWindowManager::Instance()->notifyHost(HostClassWindowResult, SubtypeUserDataLoaded);
    startScheduledRecording();
    if (freshLoad)
        handDevicesToLoginModule();
}

bool CDataCenter::loadFolders()
{
    const QString folder = userDataFolder();
    const CIniFile ini(folder + QStringLiteral("/config.ini"));
    QMutexLocker lock(&m_mutex);
    m_captureFolder = ini.value(QStringLiteral("Path/CapturePath"));
    m_recordFolder = ini.value(QStringLiteral("Path/RecordPath"));
    m_alarmRecordFolder = ini.value(QStringLiteral("Path/AlarmRecordPath"));
    m_downloadFolder = ini.value(QStringLiteral("Path/DownloadPath"));
    return true;
}

bool CDataCenter::loadDevicesAndGroups()
{
    CDeviceManager *store = CDeviceManager::Instance();
    const QString folder = userDataFolder();
    bool loaded = store->openForUser(folder) && store->publishLists();
    if (!loaded)
        loaded = store->rebuildFromBackup(folder) && store->publishLists();
    if (!loaded)
        return false;
    store->ensureBackup();
    return true;
}

// A cloud account's device list lives on the cloud: devices added there
// since the last login join the account's store.
bool CDataCenter::mergeCloudDevices()
{
    const auto user = loggedInUser();
    if (!user || user->Kind != 1)
        return true;
    for (const CCloudAccount::CloudDevice &cloud : CCloudAccount::Instance()->takeLoginDevices()) {
        Tavrin_DeviceInfo known;
        const bool listed = findDevice(
            [&](const Tavrin_DeviceInfo &d) { return TextField::readBytes(d.CloudID, sizeof d.CloudID) == cloud.serial; },
            &known);
        if (listed || cloud.serial.isEmpty())
            continue;
        Tavrin_DeviceInfo device;
        setField(device.CloudID, cloud.serial);
        setField(device.Name, cloud.alias.isEmpty() ? cloud.serial : cloud.alias);
        setField(device.UserName, cloud.loginName);
        setField(device.Password, cloud.loginPassword);
        device.LoginType = DEVICE_LOGIN_BY_CLOUD_SERIAL;
        const int result = CDeviceManager::Instance()->addDevice(device);
        if (result <= 0)
            CErrorLog::Instance()->write(QStringLiteral("cloud device %1 not added: %2")
                                             .arg(QString::fromUtf8(cloud.serial)).arg(result));
    }
    return true;
}

void CDataCenter::startScheduledRecording()
{
    if (CAppThread *app = CAppThread::instance())
        app->logic()->startRecordModule();
}

void CDataCenter::handDevicesToLoginModule()
{
    DeviceLoginRequests::requestLoginOfAll(deviceIds());
}

// ---------------------------------------------------------------------------
// Device list

Tavrin_DeviceInfo *CDataCenter::listedDevice(int deviceId) const
{
    for (Tavrin_DeviceInfo *device : m_devices)
        if (device->ID == deviceId)
            return device;
    return nullptr;
}

Tavrin_DeviceInfo *CDataCenter::keepRecord(const Tavrin_DeviceInfo &device)
{
    m_deviceRecords.push_back(std::make_unique<Tavrin_DeviceInfo>(device));
    Tavrin_DeviceInfo *record = m_deviceRecords.back().get();
    std::shared_ptr<Tavrin_DeviceStatusInfo> &block = m_runtimeBlocks[device.ID];
    if (!block)
        block = std::make_shared<Tavrin_DeviceStatusInfo>();
    record->RuntimeBlock = block.get();
    record->LoginHandle = 0;
    record->LoginHandle2 = 0;
    record->LoginHandle3 = 0;
    return record;
}

Tavrin_DeviceInfo *CDataCenter::getDeviceById(int deviceId)
{
    QMutexLocker lock(&m_deviceMutex);
    return listedDevice(deviceId);
}

int CDataCenter::getDeviceCount() const
{
    QMutexLocker lock(&m_deviceMutex);
    return static_cast<int>(m_devices.size());
}

Tavrin_DeviceInfo *CDataCenter::getDeviceLoginInfo(int position)
{
    QMutexLocker lock(&m_deviceMutex);
    return position >= 0 && position < m_devices.size() ? m_devices[position] : nullptr;
}

int CDataCenter::getDeviceLoginState(int deviceId) const
{
    QMutexLocker lock(&m_deviceMutex);
    return m_loginStates.value(deviceId, DEVICE_LOGIN_STATE_IDLE);
}

void CDataCenter::setDeviceLoginState(int deviceId, int state)
{
    QMutexLocker lock(&m_deviceMutex);
    if (listedDevice(deviceId))
        m_loginStates.insert(deviceId, state);
}

bool CDataCenter::copyDevice(int deviceId, Tavrin_DeviceInfo *out) const
{
    QMutexLocker lock(&m_deviceMutex);
    const Tavrin_DeviceInfo *device = listedDevice(deviceId);
    if (!device)
        return false;
    *out = *device;
    return true;
}

bool CDataCenter::copyDeviceAt(int position, Tavrin_DeviceInfo *out) const
{
    QMutexLocker lock(&m_deviceMutex);
    if (position < 0 || position >= m_devices.size())
        return false;
    *out = *m_devices[position];
    return true;
}

bool CDataCenter::findDevice(const std::function<bool(const Tavrin_DeviceInfo &)> &match, Tavrin_DeviceInfo *out) const
{
    QMutexLocker lock(&m_deviceMutex);
    for (const Tavrin_DeviceInfo *device : m_devices) {
        if (match(*device)) {
            *out = *device;
            return true;
        }
    }
    return false;
}

int CDataCenter::copyDevicesOfGroup(int groupId, Tavrin_DeviceInfo *out, int max) const
{
    QMutexLocker lock(&m_deviceMutex);
    int copied = 0;
    for (const Tavrin_DeviceInfo *device : m_devices)
        if (copied < max && device->GroupID == groupId)
            out[copied++] = *device;
    return copied;
}

QList<int> CDataCenter::deviceIds() const
{
    QMutexLocker lock(&m_deviceMutex);
    QList<int> ids;
    for (const Tavrin_DeviceInfo *device : m_devices)
        ids << device->ID;
    return ids;
}

bool CDataCenter::firstDevice(Tavrin_DeviceInfo *out)
{
    QMutexLocker lock(&m_deviceMutex);
    m_deviceIterator = 0;
    if (m_devices.isEmpty())
        return false;
    *out = *m_devices[m_deviceIterator++];
    return true;
}

bool CDataCenter::nextDevice(Tavrin_DeviceInfo *out)
{
    QMutexLocker lock(&m_deviceMutex);
    if (m_deviceIterator <= 0 || m_deviceIterator >= m_devices.size())
        return false;
    *out = *m_devices[m_deviceIterator++];
    return true;
}

void CDataCenter::setDeviceList(const QList<Tavrin_DeviceInfo> &devices)
{
    QMutexLocker lock(&m_deviceMutex);
    m_devices.clear();
    m_loginStates.clear();
    m_deviceIterator = 0;
    for (const Tavrin_DeviceInfo &device : devices)
        m_devices.append(keepRecord(device));
}

void CDataCenter::appendDevice(const Tavrin_DeviceInfo &device)
{
    QMutexLocker lock(&m_deviceMutex);
    m_devices.append(keepRecord(device));
}

void CDataCenter::updateDevice(const Tavrin_DeviceInfo &device)
{
    QMutexLocker lock(&m_deviceMutex);
    Tavrin_DeviceInfo *record = listedDevice(device.ID);
    if (!record)
        return;
    Tavrin_DeviceInfo updated = device;
    updated.LoginHandle = record->LoginHandle;
    updated.LoginHandle2 = record->LoginHandle2;
    updated.LoginHandle3 = record->LoginHandle3;
    updated.RefCount = record->RefCount;
    updated.RuntimeBlock = record->RuntimeBlock;
    *record = updated;
}

void CDataCenter::removeDevice(int deviceId)
{
    QMutexLocker lock(&m_deviceMutex);
    for (int i = 0; i < m_devices.size(); ++i) {
        if (m_devices[i]->ID == deviceId) {
            m_devices.removeAt(i);
            if (m_deviceIterator > i)
                --m_deviceIterator;
            break;
        }
    }
    m_loginStates.remove(deviceId);
}

Tavrin_DeviceStatusInfo *CDataCenter::runtimeBlock(int deviceId)
{
    QMutexLocker lock(&m_deviceMutex);
    auto it = m_runtimeBlocks.constFind(deviceId);
    return it == m_runtimeBlocks.constEnd() ? nullptr : it.value().get();
}

// ---------------------------------------------------------------------------
// Groups

void CDataCenter::setGroupList(const QList<Tavrin_DeviceGroupInfo> &groups)
{
    QMutexLocker lock(&m_deviceMutex);
    m_groups = groups;
}

void CDataCenter::appendGroup(const Tavrin_DeviceGroupInfo &group)
{
    QMutexLocker lock(&m_deviceMutex);
    m_groups.append(group);
}

void CDataCenter::removeGroup(int groupId)
{
    QMutexLocker lock(&m_deviceMutex);
    m_groups.removeIf([groupId](const Tavrin_DeviceGroupInfo &g) { return g.ID == groupId; });
}

bool CDataCenter::copyGroup(int groupId, Tavrin_DeviceGroupInfo *out) const
{
    QMutexLocker lock(&m_deviceMutex);
    for (const Tavrin_DeviceGroupInfo &group : m_groups) {
        if (group.ID == groupId) {
            *out = group;
            return true;
        }
    }
    return false;
}

bool CDataCenter::copyGroupByName(const QString &name, Tavrin_DeviceGroupInfo *out) const
{
    QMutexLocker lock(&m_deviceMutex);
    for (const Tavrin_DeviceGroupInfo &group : m_groups) {
        if (fieldText(group.Name) == name) {
            *out = group;
            return true;
        }
    }
    return false;
}

int CDataCenter::copyGroups(Tavrin_DeviceGroupInfo *out, int max) const
{
    QMutexLocker lock(&m_deviceMutex);
    int copied = 0;
    for (const Tavrin_DeviceGroupInfo &group : m_groups)
        if (copied < max)
            out[copied++] = group;
    return copied;
}

int CDataCenter::isChannelScheduled(int deviceId, int channel, int) const
{
    return CChronotabManager::Instance()->isChannelScheduled(deviceId, channel);
}

int CDataCenter::getScheduleTime(Tavrin_ChronotabTimeInfo *out, int deviceId, int channel, int) const
{
    return CChronotabManager::Instance()->getTime(deviceId, channel, out) ? 1 : 0;
}

int CDataCenter::isChannelPlanActive(int deviceId, int channel) const
{
    return CChronotabManager::Instance()->isChannelPlanActive(deviceId, channel) ? 1 : 0;
}

// Alarm linkage

QString CDataCenter::alarmLinkFile() const
{
    const QString folder = userDataFolder();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/alarmlink.xml");
}

int CDataCenter::loadAlarmLink()
{
    const QString file = alarmLinkFile();
    QMutexLocker lock(&m_alarmLinkMutex);
    return m_alarmLink->Load(file);
}

int CDataCenter::saveAlarmLink()
{
    const QString file = alarmLinkFile();
    QMutexLocker lock(&m_alarmLinkMutex);
    return m_alarmLink->Save(file);
}

} // namespace tavrin
