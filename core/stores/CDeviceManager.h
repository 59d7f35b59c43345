#pragma once

#include "CSqliteStore.h"
#include "TavrinTypes.h"

#include <QList>
#include <QMutex>

namespace tavrin {

// The device and group store: devices.db in the logged-in user's data
// folder. Every change goes to the file first and then to the client
// context's device list, under one write lock, so the limits and the
// uniqueness checks hold across callers.
class CDeviceManager : public CSqliteStore
{
public:
    static constexpr int DefaultGroupId = 0;
    static constexpr const char *DefaultGroupName = "Default Group";

    static CDeviceManager *Instance();
    static void UnInstance();

    // Opens <folder>/devices.db, creating tables, the default group and the
    // store's password-key flag when they are missing.
    bool openForUser(const QString &userFolder);
    bool readDevices(QList<Tavrin_DeviceInfo> *devices);
    bool readGroups(QList<Tavrin_DeviceGroupInfo> *groups);
    // Reads both tables and gives the client context the lists, in one hold
    // of the write lock: a change made meanwhile waits and then joins the
    // lists, instead of being in the file but written over in the context.
    bool publishLists();

    // New ID (also written into device.ID); -100 limit, -12 name, -13
    // address and port, -6 no such group, -1 not open, 0 store failure.
    int addDevice(Tavrin_DeviceInfo &device);
    // 1; 0 no such device, -12 name or -13 address held by another device,
    // -6 no such group, -1 not open or store failure.
    int editDevice(int deviceId, const Tavrin_DeviceInfo &changes);
    // 1; -2 no such device, 0 store failure.
    int removeDevice(int deviceId);
    // What a login learnt of the device: channel and alarm counts and its
    // type. 1; -2 no such device, 0 store failure.
    int storeCapabilities(int deviceId, int analogChannels, int digitalChannels, int alarmIn, int alarmOut,
                          int deviceType);

    // New ID; -14 exists, -1 not open, 0 store failure.
    int addGroup(const QString &name);
    // 1 removed; 0 otherwise (the default group stays). Devices keep their group ID.
    int removeGroup(int groupId);

    // The text backup of the device and group tables; 1 or a failure code.
    int exportTo(const QString &path);
    // Replaces both tables with a backup's content, all or nothing, and
    // gives the context the new lists.
    int importFrom(const QString &path);

    // devices.backup next to devices.db: rewritten after every change, so a
    // damaged devices.db can be rebuilt from it.
    QString backupPath() const;
    // Keeps the damaged file aside, starts a fresh devices.db in userFolder
    // and fills it from devices.backup; false when there is no usable backup.
    bool rebuildFromBackup(const QString &userFolder);
    // Writes devices.backup when the store has none yet.
    void ensureBackup();

    int passwordKeyFlag() const;

private:
    CDeviceManager();
    bool readKeyFlag();
    QString encipherPassword(const char *clear, size_t size) const;
    int countWhere(const QString &condition, const QVariantList &values);
    int checkUniqueness(const Tavrin_DeviceInfo &device, int exceptId);
    bool groupExists(int groupId);
    bool insertDevice(const Tavrin_DeviceInfo &device, bool withId, int *newId);
    bool insertGroup(int id, const QString &name);
    int replaceTablesFrom(const QString &path);
    void refreshBackup();
    bool publishListsLocked();

    QMutex m_writeMutex;
    int m_keyFlag = 0;
};

} // namespace tavrin
