#pragma once

#include "CThread.h"
#include "TavrinClient.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>


namespace tavrin {

class CAlarmLinkConfig;

using DrawCallback = TavrinDrawCallback;

// The client context: what the library knows about the logged-in operator's
// world: the user, the device list and groups, the folders and the settings
// the media engine reads. The user's stores are opened by loadAll on a loader
// thread after each login.
class CDataCenter
{
public:
    ~CDataCenter();

    static constexpr int DrawSlotCount = 4;
    static constexpr int PortsPerDrawSlot = 64;
    enum ClientKind { ClientMain = 0, ClientChronotab = 1 };

    static CDataCenter *Instance();
    static void UnInstance();

    int clientKind() const;
    void setClientKind(int kind);

    // Draw callbacks: kind 0 sets the slot's function and user data; kinds 1
    // and 2 set the slot's function and one user-data field per kind.
    int registerDrawCallback(int slot, int kind, DrawCallback callback, void *userData);
    struct DrawTarget
    {
        DrawCallback callback = nullptr;
        void *userData = nullptr;
    };
    // The callback that serves a decode port (slot n serves ports 64n..64n+63).
    DrawTarget drawCallbackForPort(int port) const;

    // Recording flags per "%1:%2" (device ID, channel).
    bool isChannelRecording(const QString &key) const;
    void setChannelRecording(const QString &key, bool recording);

    // The folders in use: a setting left empty is the folder that the settings
    // page's "Default" gives under the user's folder (records: "/records").
    static constexpr int DownloadFolderChars = 170; // the longest download folder the host's field holds
    QString captureFolder() const;
    void setCaptureFolder(const QString &folder);
    // The folder, made when it is missing (a new user's default folders are); unchanged when it can't be.
    static QString madeFolder(const QString &folder);
    QString recordFolder() const;
    void setRecordFolder(const QString &folder);
    QString alarmRecordFolder() const;
    void setAlarmRecordFolder(const QString &folder);
    QString downloadFolder() const;
    void setDownloadFolder(const QString &folder);

    // Recording schedule (chronotab.db): the channel's slot number (0 when
    // it has none), its week plan (1 found, 0 not), whether its slot's state
    // value is positive. The last argument of the first two is not used.
    int isChannelScheduled(int deviceId, int channel, int unused = 1) const;
    int getScheduleTime(Tavrin_ChronotabTimeInfo *out, int deviceId, int channel, int unused = 1) const;
    int isChannelPlanActive(int deviceId, int channel) const;

    int fluencyLevel() const;
    void setFluencyLevel(int level);
    int openGLFlag() const; // -1 not tested, 0 no, 1 yes
    void setOpenGLFlag(int flag);
    // An OpenGL test's answer that came after its caller stopped waiting:
    // kept when the flag is still untested and the context still exists.
    static void keepLateOpenGLAnswer(int answer);

    // --- Logged-in user -----------------------------------------------------
    std::optional<Tavrin_UserInfo> loggedInUser() const;
    // The user's data folder <app>/data/users/<name>, empty before a login.
    QString userDataFolder() const;
    // Makes user the logged-in user; a different user first closes the
    // previous user's stores and caches. Then starts the loader thread.
    void loginUser(const Tavrin_UserInfo &user, const QString &dataFolder);
    // Keeps the logged-in record in step with an edit of that account.
    void updateLoggedInUser(const Tavrin_UserInfo &user);
    // Waits for a running loader (tests, shut-down).
    void waitForLoader();

    // --- Device list (the cache of devices.db) -----------------------------
    // Records stay owned by the context and at the same address until the
    // context is released, also after the device is removed, so a pointer
    // that a module holds never dangles. The media engine writes login
    // handles into them.
    Tavrin_DeviceInfo *getDeviceById(int deviceId);
    int getDeviceCount() const;
    Tavrin_DeviceInfo *getDeviceLoginInfo(int position);
    int getDeviceLoginState(int deviceId) const;
    void setDeviceLoginState(int deviceId, int state);
    QMutex &deviceListMutex() { return m_deviceMutex; }

    bool copyDevice(int deviceId, Tavrin_DeviceInfo *out) const;
    // The record at a list position, copied under the list lock: the login
    // module writes handles and channel counts into it while others read.
    bool copyDeviceAt(int position, Tavrin_DeviceInfo *out) const;
    bool findDevice(const std::function<bool(const Tavrin_DeviceInfo &)> &match, Tavrin_DeviceInfo *out) const;
    // Devices of a group in list order, at most max; the number copied.
    int copyDevicesOfGroup(int groupId, Tavrin_DeviceInfo *out, int max) const;
    QList<int> deviceIds() const;
    // The library-held iteration of the exports GetFirstDevice/GetNextDevice.
    bool firstDevice(Tavrin_DeviceInfo *out);
    bool nextDevice(Tavrin_DeviceInfo *out);

    void setDeviceList(const QList<Tavrin_DeviceInfo> &devices);
    void appendDevice(const Tavrin_DeviceInfo &device);
    // Takes the stored fields of device; login handles and the runtime block stay.
    void updateDevice(const Tavrin_DeviceInfo &device);
    void removeDevice(int deviceId);

    // The device's status block; lives until the context is released.
    Tavrin_DeviceStatusInfo *runtimeBlock(int deviceId);

    // --- Groups -------------------------------------------------------------
    void setGroupList(const QList<Tavrin_DeviceGroupInfo> &groups);
    void appendGroup(const Tavrin_DeviceGroupInfo &group);
    void removeGroup(int groupId);
    bool copyGroup(int groupId, Tavrin_DeviceGroupInfo *out) const;
    bool copyGroupByName(const QString &name, Tavrin_DeviceGroupInfo *out) const;
    int copyGroups(Tavrin_DeviceGroupInfo *out, int max) const;

    // Loader: opens the logged-in user's stores, fills the caches and tells
    // the host (class 3 subtype 21). Runs on the loader thread.
    void loadAll();

    // --- Alarm linkage --------------------------------------------------------
    // The logged-in user's alarm-link configuration; lookups and changes hold
    // alarmLinkMutex().
    CAlarmLinkConfig &alarmLinkConfig() { return *m_alarmLink; }
    QMutex &alarmLinkMutex() { return m_alarmLinkMutex; }
    // <user data folder>/alarmlink.xml, empty before a login.
    QString alarmLinkFile() const;
    // Load and save that file under the alarm-link mutex; the configuration's result codes.
    int loadAlarmLink();
    int saveAlarmLink();

private:
    CDataCenter();
    void unloadUserData();
    void startLoader();
    bool loadFolders();
    bool loadDevicesAndGroups();
    bool mergeCloudDevices();
    void handDevicesToLoginModule();
    void startScheduledRecording();
    Tavrin_DeviceInfo *listedDevice(int deviceId) const; // m_deviceMutex held
    Tavrin_DeviceInfo *keepRecord(const Tavrin_DeviceInfo &device); // m_deviceMutex held

    QString folderInUse(const QString CDataCenter::*stored, const char *defaultName) const;
    mutable QMutex m_mutex;
    int m_clientKind = ClientMain;
    std::array<DrawTarget, DrawSlotCount> m_drawSlots{};
    std::array<void *, 3> m_drawKindUserData{};
    QHash<QString, bool> m_channelRecording;
    QString m_captureFolder;
    QString m_recordFolder;
    QString m_alarmRecordFolder;
    QString m_downloadFolder;
    int m_fluencyLevel = 4;
    int m_openGLFlag = -1;

    std::optional<Tavrin_UserInfo> m_user;
    QString m_userDataFolder;
    QMutex m_loadMutex;                 // one loader at a time, and no unload during a load
    bool m_userDataLoaded = false;      // every load step succeeded; guarded by m_loadMutex
    QMutex m_loaderMutex;
    CThread *m_loader = nullptr;

    mutable QMutex m_deviceMutex;       // device list, groups, states, runtime blocks
    QList<Tavrin_DeviceInfo *> m_devices;   // list order
    std::vector<std::unique_ptr<Tavrin_DeviceInfo>> m_deviceRecords;    // every record ever listed
    QHash<int, int> m_loginStates;
    QHash<int, std::shared_ptr<Tavrin_DeviceStatusInfo>> m_runtimeBlocks;
    int m_deviceIterator = 0;
    QList<Tavrin_DeviceGroupInfo> m_groups;

    // Alarm linkage
    QMutex m_alarmLinkMutex;
    std::unique_ptr<CAlarmLinkConfig> m_alarmLink;
};

} // namespace tavrin
