#pragma once

#include "GatewayMetaTypes.h"
#include "TavrinTypes.h"

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QStringList>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

class CMyThread;
class CSearchDeviceThread;
class QStandardItem;
class QStandardItemModel;

// The shared item models, one per id; every device view shows one of them.
enum Model_Type : int {
    Model_DeviceTree = 0,       // groups, devices, channels of connected devices
    Model_CheckDeviceTree = 1,  // the same with check boxes; channels from the start
    Model_DecoderTree = 2,      // connected decoders with digital channels
    Model_VideoSourceTree = 3,  // connected cameras and analogue channels
    Model_FifthTree = 4,        // groups and devices, never channels
    Model_LanDevices = 5,       // LAN search results
    Model_AddedDevices = 6,
    Model_ViewProjects = 7,
    Model_AlarmList = 8,
    Model_EmapTree = 9,         // filled by the e-map page
    Model_PlanList = 10,        // headers only
    Model_UpgradeDevices = 11,
    Model_Count = 12
};

// Item-data roles, in the order of Qt 4's absolute numbers 33-67 (user role 32).
enum DeviceTree_Role : int {
    Role_ViewProjectId = Qt::UserRole + 1,  // 33; also the alarm row's processed flag
    Role_AlarmProcessed = Qt::UserRole + 1,
    Role_Name = Qt::UserRole + 2,           // 34; tables: the device key
    Role_Id = Qt::UserRole + 3,             // 35; channel number on channel items
    Role_ItemKind = Qt::UserRole + 4,       // 36: 0 group, 1 device, 2 channel
    Role_Camera = Qt::UserRole + 5,         // 37
    Role_Connected = Qt::UserRole + 6,      // 38; owning device ID on channel items
    Role_DeviceType = Qt::UserRole + 7,     // 39
    Role_ModelId = Qt::UserRole + 8,        // 40: the model that holds the tree item
    Role_DeviceName = Qt::UserRole + 9,     // 41
    Role_Address = Qt::UserRole + 10,       // 42
    Role_Port = Qt::UserRole + 11,          // 43
    Role_Serial = Qt::UserRole + 12,        // 44
    Role_Mac = Qt::UserRole + 13,           // 45
    Role_Vendor = Qt::UserRole + 14,        // 46
    Role_TableDeviceType = Qt::UserRole + 15, // 47
    Role_Status = Qt::UserRole + 16,        // 48
    Role_UserName = Qt::UserRole + 18,      // 50
    Role_Password = Qt::UserRole + 19,      // 51, clear text, memory only
    Role_GroupId = Qt::UserRole + 20,       // 52
    Role_Playing = Qt::UserRole + 21,       // 53
    Role_Usable = Qt::UserRole + 25,        // 57: 1 usable, 0 no source
    Role_Stream = Qt::UserRole + 31,        // 63: 0 main, 1 sub, 2 none
    Role_Mask = Qt::UserRole + 34,          // 66
    Role_Gateway = Qt::UserRole + 35        // 67
};

enum DeviceTree_ItemKind : int { ItemKind_Group = 0, ItemKind_Device = 1, ItemKind_Channel = 2 };

// The one owner of the shared item models. It keeps them in step with the
// gateway's notices, answers lookups, counts devices and unprocessed alarms,
// keeps a copy of each device's status block and runs the device-status
// poller. Models and items are touched in the GUI thread only.
class CModelManager : public QObject
{
    Q_OBJECT
public:
    static constexpr int kChannelNameBufferSize = 4096;
    static constexpr int kDecoderStatusBufferSize = 13696;
    static constexpr int kPollIntervalMs = 30000;

    // The requests one poller pass makes for one device record.
    struct StatusRequests
    {
        bool decoderStatus = false;
        bool channelNames = false;
        bool statusReport = false;
    };

    static CModelManager *Instance();
    static void UnInstance();
    static bool exists() { return s_instance != nullptr; }

    QStandardItemModel *getModel(int type) const;
    QStandardItem *findGroupItem(int type, int groupId) const;
    QStandardItem *findDeviceItem(int type, long deviceId) const;
    // A camera without channel rows answers with its device item.
    QStandardItem *findChannelItem(int type, long deviceId, int channel, int kind) const;
    QString channelDisplayName(long deviceId, int channel) const;
    // Analogue channels and cameras always; digital channels while their source is there.
    int isChannelAvailable(long deviceId, int channel) const;
    int requestDecoderStatus(long deviceId);

    // The LAN-search thread, made (child of the models it fills) on first use.
    CSearchDeviceThread *getSearchDeviceThread();
    // ipv6: 0 IPv4, 1 IPv6. A search that still runs is left to finish.
    void startSearchDevice(int searchTimeMs, int ipv6);
    // Waits for a running search: it calls the gateway until it ends.
    void waitForSearch();

    void startStatusThread();
    // Ends a pass or the wait between passes at once and joins the thread.
    void stopStatusThread();
    static StatusRequests statusRequestsFor(const Tavrin_DeviceInfo &device);

    // kind 0 searched, 1 added, 2 online; delta 0 resets.
    void changeDeviceCount(int kind, int delta);
    static int searchedDeviceCount();
    static int addedDeviceCount();
    static int onlineDeviceCount();
    int unprocessedAlarmCount() const;

    // The copy of the device's status block shown in the tables (zero when
    // none has come, or after the device went offline).
    Tavrin_DeviceStatusInfo deviceStatusBlock(long deviceId) const;

    static QString vendorCaption(int vendor);
    static QString deviceTypeText(int deviceType);

public slots:
    void onProcessSatusChanged(int row, bool processed);
    void onClearList();
    void onStartSearchDevice();
    void onDeviceSearched(Tavrin_LanDeviceInfo record, int mode);

    void onGroupAdded(Tavrin_DeviceGroupInfo group);
    void onGroupRemoved(long groupId);
    void onDeviceAdded(Tavrin_DeviceInfo record);
    void onDeviceRemoved(Tavrin_DeviceInfo record);
    void onUpdateDeviceInfo(Tavrin_DeviceInfo record);
    void onDeviceConnected(long deviceId);
    void onDeviceDisconnected(long deviceId);
    void onRealPlayStarted(long deviceId, int channel, int stream);
    void onRealPlayStoped(long deviceId, int channel);
    void onUpdateChannelName(long deviceId, QByteArray names, int length);
    void onUpdateDecoderStatus(long deviceId, QByteArray states, int length);
    void onOutputModeConfigChanged(long deviceId, int mode);
    void onTreeItemChanged(QStandardItem *item);
    void onDeviceStatusChanged(long deviceId, int status);
    void onUpdateOemDeviceStatusInfo(long deviceId);
    void onViewProjectAdded(int id, const QString &name);
    void onAlarmInfo(Tavrin_LogInfo record);

signals:
    void updateUnprocessedAlarmNum(int rows, int unprocessed);
    // No buffer travels: the gateway's answer carries the library's copy.
    void getChannelName(long device, char *buffer);
    void getDecoderStatus(long device, char *buffer);
    void removeDevice(long device);
    void updateOemDeviceStatusInfo(long device);
    void updateAllDevicesNum();

private:
    CModelManager();
    ~CModelManager() override;
    void createModels();
    void setHeaders();
    void connectGateway();

    static void removeModelRows(QStandardItemModel *model, int row);
    static void removeChildRows(QStandardItem *item, int row);
    void onTreeCheckChildChanged(QStandardItem *item);

    // Device trees.
    void addDeviceToTrees(const Tavrin_DeviceInfo &record);
    void addToDecoderPanel(int type, const Tavrin_DeviceInfo &record, const char *icon);
    void connectTreeDevice(int type, QStandardItem *device, const Tavrin_DeviceInfo &record);
    void moveToGroup(int type, QStandardItem *device, int groupId);
    void setPlaying(long deviceId, int channel, bool playing, int stream);

    // Tables.
    void addDeviceRows(const Tavrin_DeviceInfo &record);
    void updateDeviceRows(const Tavrin_DeviceInfo &record);
    void removeDeviceRows(const Tavrin_DeviceInfo &record);
    QList<QStandardItem *> addedDeviceRow(long deviceId) const;
    void showDeviceStatusBlock(long deviceId);
    void refreshDeviceStatusBlock(long deviceId);
    QString deviceToolTip(long deviceId, const QString &name) const;
    void showDeviceToolTips(long deviceId);
    QString groupText(int groupId, bool requireFound) const;
    void checkAlarmListLimit();
    void setProcessed(int row, bool processed);

    // Poller.
    static void statusThreadProc(intptr_t self);
    void checkDeviceStatus();
    void pollDevice(const Tavrin_DeviceInfo &device);
    void waitForNextPass();

    static CModelManager *s_instance;
    CSearchDeviceThread *m_searchThread = nullptr;
    static std::atomic<int> s_counts[3];

    QStandardItemModel *m_models[Model_Count] = {};
    bool m_hasVendorColumn = false;   // fixed with the LAN table's headers
    bool m_lanSearchShowsAdded = false;   // the running LAN search also lists added devices
    int m_unprocessedAlarms = 0;
    QStringList m_alarmTypeNames;
    QHash<long, Tavrin_DeviceStatusInfo> m_statusBlocks;
    // The last refused login of each device that has not logged in since.
    QHash<long, int> m_loginRefusals;

    std::unique_ptr<CMyThread> m_statusThread;
    std::atomic<bool> m_stopStatusThread{false};
    // On the standard mutex and condition, which ThreadSanitizer follows.
    std::mutex m_wakeMutex;
    std::condition_variable m_wake;
};
