#include "CModelManager.h"

#include "CGlobalLogic.h"
#include "CMainIni.h"
#include "CMyThread.h"
#include "CSearchDeviceThread.h"

#include <QStandardItemModel>

CModelManager *CModelManager::s_instance = nullptr;
std::atomic<int> CModelManager::s_counts[3] = {};

CModelManager *CModelManager::Instance()
{
    if (!s_instance)
        s_instance = new CModelManager();
    return s_instance;
}

void CModelManager::UnInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

CModelManager::CModelManager() : m_statusThread(std::make_unique<CMyThread>())
{
    createModels();
    setHeaders();
    m_stopStatusThread = false;
    m_statusThread->setCallback(&CModelManager::statusThreadProc, reinterpret_cast<intptr_t>(this));
    connect(m_models[Model_CheckDeviceTree], &QStandardItemModel::itemChanged, this,
            &CModelManager::onTreeItemChanged);
    connectGateway();
}

CModelManager::~CModelManager()
{
    waitForSearch();
    // The poller reads this object; it must be over before anything goes.
    stopStatusThread();
    m_statusThread.reset();
}

CSearchDeviceThread *CModelManager::getSearchDeviceThread()
{
    if (!m_searchThread)
        m_searchThread = new CSearchDeviceThread(this);
    return m_searchThread;
}

void CModelManager::startSearchDevice(int searchTimeMs, int ipv6)
{
    CSearchDeviceThread *thread = getSearchDeviceThread();
    thread->exit(0);
    thread->setSearchTime(searchTimeMs);
    thread->setSearchMode(ipv6);
    thread->start(QThread::InheritPriority);
}

void CModelManager::waitForSearch()
{
    if (m_searchThread)
        m_searchThread->wait();
}

void CModelManager::createModels()
{
    for (QStandardItemModel *&model : m_models)
        model = new QStandardItemModel(this);
}

void CModelManager::setHeaders()
{
    const QString cloudName = CMainIni::getCloudName();
    QStringList lan{QString(), tr("Name"), cloudName, tr("IP/Port")};
    m_hasVendorColumn = static_cast<unsigned>(CGlobalLogic::Instance()->getVendorCap()) > 1;
    if (m_hasVendorColumn)
        lan << tr("Vendor");
    lan << tr("Group");
    m_models[Model_LanDevices]->setHorizontalHeaderLabels(lan);
    m_models[Model_AddedDevices]->setHorizontalHeaderLabels(
        {QString(), tr("Name"), cloudName, tr("IP/Port"), tr("Version"), tr("Group"), tr("Connect"),
         tr("Disk Status"), tr("Record Status"), tr("Connections"), tr("Operation")});
    m_models[Model_AlarmList]->setHorizontalHeaderLabels(
        {tr("No."), tr("Processing Status"), tr("Alarm Type"), tr("Time"), tr("Device"), tr("Channel")});
    m_models[Model_PlanList]->setHorizontalHeaderLabels({tr("Plan Name"), tr("Plan Description"), tr("Operation")});
    m_models[Model_UpgradeDevices]->setHorizontalHeaderLabels(
        {QString(), tr("Device Name"), tr("Device Status"), tr("Device Type"), tr("Group"), tr("Upgrade Progress"),
         tr("Result")});
}

void CModelManager::connectGateway()
{
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    connect(this, &CModelManager::getChannelName, gateway, &CGlobalLogic::onGetChannelName);
    connect(this, &CModelManager::getDecoderStatus, gateway, &CGlobalLogic::onGetDecoderStatus);
    connect(gateway, &CGlobalLogic::groupAdded, this, &CModelManager::onGroupAdded);
    connect(gateway, &CGlobalLogic::groupRemoved, this, &CModelManager::onGroupRemoved);
    connect(gateway, &CGlobalLogic::deviceAdded, this, &CModelManager::onDeviceAdded);
    connect(gateway, &CGlobalLogic::deviceRemoved, this, &CModelManager::onDeviceRemoved);
    connect(gateway, &CGlobalLogic::updateDeviceInfo, this, &CModelManager::onUpdateDeviceInfo);
    connect(gateway, &CGlobalLogic::deviceConnected, this, &CModelManager::onDeviceConnected);
    connect(gateway, &CGlobalLogic::deviceDisconected, this, &CModelManager::onDeviceDisconnected);
    connect(gateway, &CGlobalLogic::realPlayStarted, this, &CModelManager::onRealPlayStarted);
    connect(gateway, &CGlobalLogic::realPlayStoped, this, &CModelManager::onRealPlayStoped);
    connect(gateway, &CGlobalLogic::updateChannelNames, this, &CModelManager::onUpdateChannelName);
    connect(gateway, &CGlobalLogic::updateDecoderStatus, this, &CModelManager::onUpdateDecoderStatus);
    connect(gateway, &CGlobalLogic::outputModeConfigChanged, this, &CModelManager::onOutputModeConfigChanged);
    connect(gateway, &CGlobalLogic::updateDeviceStatus, this, &CModelManager::onDeviceStatusChanged);
    connect(gateway, &CGlobalLogic::updateOemDeviceStatusInfo, this, &CModelManager::onUpdateOemDeviceStatusInfo);
    connect(gateway, &CGlobalLogic::searchedOneDevice, this, &CModelManager::onDeviceSearched);
    connect(gateway, &CGlobalLogic::viewProjectAdded, this, &CModelManager::onViewProjectAdded);
    qRegisterMetaType<Tavrin_LogInfo>("Tavrin_LogInfo");
    connect(gateway, &CGlobalLogic::alarmInfo, this, &CModelManager::onAlarmInfo);
}

// ---------------------------------------------------------------------------
// Queries

QStandardItemModel *CModelManager::getModel(int type) const
{
    return type >= 0 && type < Model_Count ? m_models[type] : nullptr;
}

QStandardItem *CModelManager::findGroupItem(int type, int groupId) const
{
    if (type < Model_DeviceTree || type > Model_FifthTree)
        return nullptr;
    QStandardItemModel *model = m_models[type];
    for (int row = 0; row < model->rowCount(); ++row) {
        QStandardItem *item = model->item(row);
        if (item->data(Role_ItemKind).toInt() == ItemKind_Group && item->data(Role_Id).toInt() == groupId)
            return item;
    }
    return nullptr;
}

QStandardItem *CModelManager::findDeviceItem(int type, long deviceId) const
{
    if (type == Model_AddedDevices || type == Model_UpgradeDevices) {
        QStandardItemModel *model = m_models[type];
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->item(row)->data(Role_Id).toLongLong() == deviceId)
                return model->item(row);
        return nullptr;
    }
    if (type < Model_DeviceTree || type > Model_FifthTree)
        return nullptr;
    QStandardItemModel *model = m_models[type];
    for (int row = 0; row < model->rowCount(); ++row) {
        QStandardItem *group = model->item(row);
        if (group->data(Role_ItemKind).toInt() != ItemKind_Group)
            continue;
        for (int child = 0; child < group->rowCount(); ++child) {
            QStandardItem *item = group->child(child);
            if (item->data(Role_ItemKind).toInt() == ItemKind_Device && item->data(Role_Id).toLongLong() == deviceId)
                return item;
        }
    }
    return nullptr;
}

QStandardItem *CModelManager::findChannelItem(int type, long deviceId, int channel, int kind) const
{
    QStandardItem *device = findDeviceItem(type, deviceId);
    if (!device)
        return nullptr;
    if (device->rowCount() == 0 && device->data(Role_Camera).toInt() == 1)
        return device;
    for (int row = 0; row < device->rowCount(); ++row) {
        QStandardItem *item = device->child(row);
        if (item->data(Role_ItemKind).toInt() == kind && item->data(Role_Id).toInt() == channel)
            return item;
    }
    return nullptr;
}

QString CModelManager::channelDisplayName(long deviceId, int channel) const
{
    const QString fallback = tr("Channel") + QString::number(channel + 1);
    Tavrin_DeviceInfo record;
    if (CGlobalLogic::Instance()->getDeviceInfo(deviceId, &record) <= 0 || record.DeviceType == DEVICE_KIND_IPC)
        return fallback;
    QStandardItem *device = findDeviceItem(Model_CheckDeviceTree, deviceId);
    if (!device || channel < 0 || channel >= record.AnalogChannels + record.DigitalChannels)
        return fallback;
    QStandardItem *item = device->child(channel);
    return item ? item->text() : fallback;
}

int CModelManager::isChannelAvailable(long deviceId, int channel) const
{
    Tavrin_DeviceInfo record;
    if (CGlobalLogic::Instance()->getDeviceInfo(deviceId, &record) <= 0)
        return 0;
    if (record.DeviceType == DEVICE_KIND_IPC)
        return 1;
    if (channel >= 0 && channel < record.AnalogChannels)
        return 1;
    QStandardItem *device = findDeviceItem(Model_CheckDeviceTree, deviceId);
    if (!device || channel < 0 || channel >= record.AnalogChannels + record.DigitalChannels)
        return 0;
    QStandardItem *item = device->child(channel);
    return item ? item->data(Role_Usable).toInt() : 0;
}

int CModelManager::requestDecoderStatus(long deviceId)
{
    emit getDecoderStatus(deviceId, nullptr);
    return 1;
}

// ---------------------------------------------------------------------------
// Counters

void CModelManager::changeDeviceCount(int kind, int delta)
{
    if (kind >= 0 && kind < 3) {
        if (delta == 0)
            s_counts[kind] = 0;
        else
            s_counts[kind] += delta;
    }
    emit updateAllDevicesNum();
}

int CModelManager::searchedDeviceCount() { return s_counts[0]; }
int CModelManager::addedDeviceCount() { return s_counts[1]; }
int CModelManager::onlineDeviceCount() { return s_counts[2]; }
int CModelManager::unprocessedAlarmCount() const { return m_unprocessedAlarms; }

Tavrin_DeviceStatusInfo CModelManager::deviceStatusBlock(long deviceId) const
{
    return m_statusBlocks.value(deviceId);
}

QString CModelManager::vendorCaption(int vendor)
{
    switch (vendor) {
    case DEVICE_VENDOR_MAKER: return CMainIni::getDefaultVendor();
    case DEVICE_VENDOR_ONVIF: return tr("Onvif");
    case DEVICE_VENDOR_DAHUA: return tr("DH");
    case DEVICE_VENDOR_OTHER_5: return tr("Zorvik");
    case DEVICE_VENDOR_MAKER_8: return tr("Temoria");
    case DEVICE_VENDOR_MAKER_9: return tr("Brovane");
    case DEVICE_VENDOR_MAKER_10: return tr("Quillox");
    default: return QString();
    }
}

QString CModelManager::deviceTypeText(int deviceType)
{
    static const char *const kTexts[] = {"DVR", "NVR", "IPC", "DVR", "DVR", "DVR"};
    if (deviceType < 0 || deviceType >= int(std::size(kTexts)))
        return QString();
    return QString::fromLatin1(kTexts[deviceType]);
}

// ---------------------------------------------------------------------------
// Rows

void CModelManager::removeModelRows(QStandardItemModel *model, int row)
{
    if (model)
        removeChildRows(model->invisibleRootItem(), row);
}

void CModelManager::removeChildRows(QStandardItem *item, int row)
{
    if (!item)
        return;
    if (row >= 0) {
        if (row < item->rowCount())
            qDeleteAll(item->takeRow(row));
        return;
    }
    // One call: taking the first row until none is left moves the rest each
    // time, which a full alarm list (30000 rows) cannot afford.
    if (item->rowCount() > 0)
        item->removeRows(0, item->rowCount());
}
