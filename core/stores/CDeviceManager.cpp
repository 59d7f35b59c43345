#include "CDeviceManager.h"

#include "CPasswordKeys.h"

#include "AppPaths.h"
#include "CDataCenter.h"
#include "CDeviceBackup.h"
#include "CErrorLog.h"
#include "CIniFile.h"
#include "StorePasswords.h"
#include "TextField.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

namespace tavrin {

namespace {
QMutex g_deviceManagerMutex;
CDeviceManager *g_deviceManager = nullptr;

const QStringList kDeviceSchema = {
    QStringLiteral("CREATE TABLE IF NOT EXISTS Groups(ID INTEGER PRIMARY KEY, Name TEXT UNIQUE NOT NULL)"),
    QStringLiteral("CREATE TABLE IF NOT EXISTS Devices(ID INTEGER PRIMARY KEY AUTOINCREMENT, GroupID INT, "
                   "Name TEXT UNIQUE NOT NULL, Address TEXT, Port INT, UserName TEXT, Password TEXT, MAC TEXT, "
                   "CloudID TEXT, AnalogChannels INT, DigitalChannels INT, AlarmIn INT, AlarmOut INT, "
                   "LoginType INT, DeviceType INT, Vendor INT)"),
    // Store-wide values; PasswordKeyFlag picks the key of the Password column.
    QStringLiteral("CREATE TABLE IF NOT EXISTS StoreInfo(Name TEXT PRIMARY KEY, Value TEXT)"),
    QStringLiteral("INSERT OR IGNORE INTO Groups(ID, Name) VALUES(0, 'Default Group')"),
    QStringLiteral("PRAGMA user_version = 1"),
};

const QString kDeviceColumns = QStringLiteral(
    "GroupID, Name, Address, Port, UserName, Password, MAC, CloudID, AnalogChannels, DigitalChannels, "
    "AlarmIn, AlarmOut, LoginType, DeviceType, Vendor");
const QString kKeyFlagName = QStringLiteral("PasswordKeyFlag");
} // namespace

CDeviceManager *CDeviceManager::Instance()
{
    QMutexLocker lock(&g_deviceManagerMutex);
    if (!g_deviceManager)
        g_deviceManager = new CDeviceManager;
    return g_deviceManager;
}

void CDeviceManager::UnInstance()
{
    QMutexLocker lock(&g_deviceManagerMutex);
    delete g_deviceManager;
    g_deviceManager = nullptr;
}

CDeviceManager::CDeviceManager() : CSqliteStore(QStringLiteral("devices"), kDeviceSchema) {}

bool CDeviceManager::openForUser(const QString &userFolder)
{
    QMutexLocker lock(&m_writeMutex);
    return open(userFolder + QStringLiteral("/devices.db")) && readKeyFlag();
}

// A new store takes the installation's choice of key; an existing one keeps
// the key its passwords were written with.
bool CDeviceManager::readKeyFlag()
{
    QSqlQuery query;
    if (!exec(QStringLiteral("SELECT Value FROM StoreInfo WHERE Name = ?"), {kKeyFlagName}, &query))
        return false;
    if (query.next()) {
        m_keyFlag = query.value(0).toInt() == 0 ? 0 : 1;
        return true;
    }
    const CIniFile ini(AppPaths::globalConfigPath());
    m_keyFlag = ini.intValue(CPasswordKeys::kDeviceKeySelectSetting, 0) == 0 ? 0 : 1;
    return exec(QStringLiteral("INSERT INTO StoreInfo(Name, Value) VALUES(?, ?)"), {kKeyFlagName, m_keyFlag});
}

int CDeviceManager::passwordKeyFlag() const
{
    return m_keyFlag;
}

QString CDeviceManager::encipherPassword(const char *clear, size_t size) const
{
    return StorePasswords::encipher(StorePasswords::deviceKeyForFlag(m_keyFlag), TextField::read(clear, size));
}

QString CDeviceManager::backupPath() const
{
    const QString db = filePath();
    return db.isEmpty() ? QString() : QFileInfo(db).absolutePath() + QStringLiteral("/devices.backup");
}

void CDeviceManager::refreshBackup()
{
    CDeviceBackup backup;
    if (!readGroups(&backup.groups) || !readDevices(&backup.devices) || !backup.write(backupPath()))
        CErrorLog::Instance()->write(QStringLiteral("devices: cannot refresh devices.backup"));
}

void CDeviceManager::ensureBackup()
{
    QMutexLocker lock(&m_writeMutex);
    if (isOpen() && !QFileInfo::exists(backupPath()))
        refreshBackup();
}

bool CDeviceManager::rebuildFromBackup(const QString &userFolder)
{
    QMutexLocker lock(&m_writeMutex);
    const QString db = userFolder + QStringLiteral("/devices.db");
    const QString backup = userFolder + QStringLiteral("/devices.backup");
    if (!QFileInfo::exists(backup))
        return false;
    close();
    const QString damaged = db + QStringLiteral(".damaged-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
    if (QFileInfo::exists(db) && !QFile::rename(db, damaged))
        return false;
    if (!open(db) || !readKeyFlag() || replaceTablesFrom(backup) != TAVRIN_OK)
        return false;
    CErrorLog::Instance()->write(
        QStringLiteral("devices: devices.db could not be read; rebuilt from devices.backup, damaged file kept as %1")
            .arg(QFileInfo(damaged).fileName()));
    return true;
}

bool CDeviceManager::readDevices(QList<Tavrin_DeviceInfo> *devices)
{
    QSqlQuery q;
    if (!exec(QStringLiteral("SELECT ID, ") + kDeviceColumns + QStringLiteral(" FROM Devices ORDER BY ID"), {}, &q))
        return false;
    const QByteArray key = StorePasswords::keyBytes(StorePasswords::deviceKeyForFlag(m_keyFlag));
    devices->clear();
    while (q.next()) {
        Tavrin_DeviceInfo d;
        d.ID = q.value(0).toInt();
        d.GroupID = q.value(1).toInt();
        setField(d.Name, q.value(2).toString());
        setField(d.Address, q.value(3).toString());
        d.Port = q.value(4).toInt();
        setField(d.UserName, q.value(5).toString());
        QString password;
        if (!StorePasswords::decipherWith(key, q.value(6).toString(), &password))
            reportError(QStringLiteral("read device %1").arg(d.ID), QStringLiteral("stored password is not readable"));
        setField(d.Password, password);
        setField(d.MAC, q.value(7).toString());
        setField(d.CloudID, q.value(8).toString());
        d.AnalogChannels = q.value(9).toInt();
        d.DigitalChannels = q.value(10).toInt();
        d.AlarmIn = q.value(11).toInt();
        d.AlarmOut = q.value(12).toInt();
        d.LoginType = q.value(13).toInt();
        d.DeviceType = q.value(14).toInt();
        d.Vendor = q.value(15).toInt();
        devices->append(d);
    }
    return true;
}

bool CDeviceManager::readGroups(QList<Tavrin_DeviceGroupInfo> *groups)
{
    QSqlQuery q;
    if (!exec(QStringLiteral("SELECT ID, Name FROM Groups ORDER BY ID"), {}, &q))
        return false;
    groups->clear();
    while (q.next()) {
        Tavrin_DeviceGroupInfo g;
        g.ID = q.value(0).toInt();
        setField(g.Name, q.value(1).toString());
        groups->append(g);
    }
    return true;
}

int CDeviceManager::countWhere(const QString &condition, const QVariantList &values)
{
    QSqlQuery q;
    if (!exec(QStringLiteral("SELECT COUNT(*) FROM ") + condition, values, &q) || !q.next())
        return -1;
    return q.value(0).toInt();
}

bool CDeviceManager::groupExists(int groupId)
{
    return countWhere(QStringLiteral("Groups WHERE ID = ?"), {groupId}) > 0;
}

// Name first, then address and port (a device reached by its cloud serial
// has no address and is not compared by it).
int CDeviceManager::checkUniqueness(const Tavrin_DeviceInfo &device, int exceptId)
{
    if (countWhere(QStringLiteral("Devices WHERE Name = ? AND ID <> ?"), {fieldText(device.Name), exceptId}) != 0)
        return TAVRIN_ERR_NAME_EXISTS;
    const QString address = fieldText(device.Address);
    if (!address.isEmpty()
        && countWhere(QStringLiteral("Devices WHERE Address = ? AND Port = ? AND ID <> ?"),
                      {address, device.Port, exceptId})
            != 0)
        return TAVRIN_ERR_ADDRESS_EXISTS;
    return TAVRIN_OK;
}

bool CDeviceManager::insertDevice(const Tavrin_DeviceInfo &d, bool withId, int *newId)
{
    QVariantList values{d.GroupID, fieldText(d.Name), fieldText(d.Address), d.Port, fieldText(d.UserName),
                        encipherPassword(d.Password, sizeof d.Password), fieldText(d.MAC), fieldText(d.CloudID),
                        d.AnalogChannels, d.DigitalChannels, d.AlarmIn, d.AlarmOut, d.LoginType, d.DeviceType,
                        d.Vendor};
    QString sql = QStringLiteral("INSERT INTO Devices(") + kDeviceColumns
        + QStringLiteral(") VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    if (withId) {
        sql = QStringLiteral("INSERT INTO Devices(ID, ") + kDeviceColumns
            + QStringLiteral(") VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        values.prepend(d.ID);
    }
    QSqlQuery q;
    if (!exec(sql, values, &q))
        return false;
    if (newId)
        *newId = q.lastInsertId().toInt();
    return true;
}

int CDeviceManager::addDevice(Tavrin_DeviceInfo &device)
{
    QMutexLocker lock(&m_writeMutex);
    if (!isOpen())
        return TAVRIN_ERR_BAD_ARGUMENT;
    const int count = countWhere(QStringLiteral("Devices"), {});
    if (count < 0)
        return TAVRIN_ERR_UNKNOWN;
    if (count >= TAVRIN_MAX_DEVICES)
        return TAVRIN_ERR_DEVICE_LIMIT;
    const int unique = checkUniqueness(device, 0);
    if (unique != TAVRIN_OK)
        return unique;
    if (!groupExists(device.GroupID))
        return TAVRIN_ERR_GROUP_MISSING;
    int id = 0;
    if (!insertDevice(device, false, &id) || id <= 0)
        return TAVRIN_ERR_UNKNOWN;
    device.ID = id;
    CDataCenter::Instance()->appendDevice(device);
    refreshBackup();
    return id;
}

int CDeviceManager::editDevice(int deviceId, const Tavrin_DeviceInfo &changes)
{
    QMutexLocker lock(&m_writeMutex);
    Tavrin_DeviceInfo device;
    if (!isOpen() || !CDataCenter::Instance()->copyDevice(deviceId, &device))
        return isOpen() ? TAVRIN_ERR_UNKNOWN : TAVRIN_ERR_BAD_ARGUMENT;
    // What an edit may change; channel counts, alarms, type and MAC come
    // from the device itself.
    setField(device.Name, fieldText(changes.Name));
    setField(device.Address, fieldText(changes.Address));
    setField(device.UserName, fieldText(changes.UserName));
    setField(device.Password, fieldText(changes.Password));
    setField(device.CloudID, fieldText(changes.CloudID));
    device.Port = changes.Port;
    device.LoginType = changes.LoginType;
    device.GroupID = changes.GroupID;
    device.Vendor = changes.Vendor;
    const int unique = checkUniqueness(device, deviceId);
    if (unique != TAVRIN_OK)
        return unique;
    if (!groupExists(device.GroupID))
        return TAVRIN_ERR_GROUP_MISSING;
    if (!exec(QStringLiteral("UPDATE Devices SET GroupID = ?, Name = ?, Address = ?, Port = ?, UserName = ?, "
                             "Password = ?, CloudID = ?, LoginType = ?, Vendor = ? WHERE ID = ?"),
              {device.GroupID, fieldText(device.Name), fieldText(device.Address), device.Port,
               fieldText(device.UserName), encipherPassword(device.Password, sizeof device.Password),
               fieldText(device.CloudID), device.LoginType, device.Vendor, deviceId}))
        return TAVRIN_ERR_BAD_ARGUMENT;
    CDataCenter::Instance()->updateDevice(device);
    refreshBackup();
    return TAVRIN_OK;
}

int CDeviceManager::removeDevice(int deviceId)
{
    QMutexLocker lock(&m_writeMutex);
    if (!CDataCenter::Instance()->getDeviceById(deviceId))
        return TAVRIN_ERR_NOT_FOUND;
    if (!exec(QStringLiteral("DELETE FROM Devices WHERE ID = ?"), {deviceId}))
        return TAVRIN_ERR_UNKNOWN;
    CDataCenter::Instance()->removeDevice(deviceId);
    refreshBackup();
    return TAVRIN_OK;
}

int CDeviceManager::storeCapabilities(int deviceId, int analogChannels, int digitalChannels, int alarmIn,
                                      int alarmOut, int deviceType)
{
    QMutexLocker lock(&m_writeMutex);
    Tavrin_DeviceInfo device;
    if (!CDataCenter::Instance()->copyDevice(deviceId, &device))
        return TAVRIN_ERR_NOT_FOUND;
    if (!exec(QStringLiteral("UPDATE Devices SET AnalogChannels = ?, DigitalChannels = ?, AlarmIn = ?, AlarmOut = ?, "
                             "DeviceType = ? WHERE ID = ?"),
              {analogChannels, digitalChannels, alarmIn, alarmOut, deviceType, deviceId}))
        return TAVRIN_ERR_UNKNOWN;
    device.AnalogChannels = analogChannels;
    device.DigitalChannels = digitalChannels;
    device.AlarmIn = alarmIn;
    device.AlarmOut = alarmOut;
    device.DeviceType = deviceType;
    CDataCenter::Instance()->updateDevice(device);
    refreshBackup();
    return TAVRIN_OK;
}

bool CDeviceManager::insertGroup(int id, const QString &name)
{
    return id < 0 ? exec(QStringLiteral("INSERT INTO Groups(Name) VALUES(?)"), {name})
                  : exec(QStringLiteral("INSERT INTO Groups(ID, Name) VALUES(?, ?)"), {id, name});
}

int CDeviceManager::addGroup(const QString &name)
{
    QMutexLocker lock(&m_writeMutex);
    if (!isOpen())
        return TAVRIN_ERR_BAD_ARGUMENT;
    if (countWhere(QStringLiteral("Groups WHERE Name = ?"), {name}) != 0)
        return TAVRIN_ERR_GROUP_EXISTS;
    QSqlQuery q;
    if (!exec(QStringLiteral("INSERT INTO Groups(Name) VALUES(?)"), {name}, &q))
        return TAVRIN_ERR_UNKNOWN;
    Tavrin_DeviceGroupInfo group;
    group.ID = q.lastInsertId().toInt();
    setField(group.Name, name);
    CDataCenter::Instance()->appendGroup(group);
    refreshBackup();
    return group.ID;
}

int CDeviceManager::removeGroup(int groupId)
{
    QMutexLocker lock(&m_writeMutex);
    if (!isOpen() || groupId == DefaultGroupId || !groupExists(groupId))
        return 0;
    if (!exec(QStringLiteral("DELETE FROM Groups WHERE ID = ?"), {groupId}))
        return 0;
    CDataCenter::Instance()->removeGroup(groupId);
    refreshBackup();
    return 1;
}

int CDeviceManager::exportTo(const QString &path)
{
    QMutexLocker lock(&m_writeMutex);
    if (!isOpen() || path.isEmpty())
        return TAVRIN_ERR_BAD_ARGUMENT;
    CDeviceBackup backup;
    if (!readGroups(&backup.groups) || !readDevices(&backup.devices))
        return TAVRIN_ERR_UNKNOWN;
    if (!backup.write(path)) {
        CErrorLog::Instance()->write(QStringLiteral("device backup: cannot write %1").arg(path));
        return TAVRIN_ERR_BAD_ARGUMENT;
    }
    return TAVRIN_OK;
}

int CDeviceManager::importFrom(const QString &path)
{
    QMutexLocker lock(&m_writeMutex);
    if (!isOpen() || path.isEmpty())
        return TAVRIN_ERR_BAD_ARGUMENT;
    const int result = replaceTablesFrom(path);
    if (result != TAVRIN_OK)
        return result;
    if (!publishListsLocked())
        return TAVRIN_ERR_UNKNOWN;
    refreshBackup();
    return TAVRIN_OK;
}

bool CDeviceManager::publishLists()
{
    QMutexLocker lock(&m_writeMutex);
    return publishListsLocked();
}

bool CDeviceManager::publishListsLocked()
{
    QList<Tavrin_DeviceGroupInfo> groups;
    QList<Tavrin_DeviceInfo> devices;
    if (!readGroups(&groups) || !readDevices(&devices))
        return false;
    CDataCenter::Instance()->setGroupList(groups);
    CDataCenter::Instance()->setDeviceList(devices);
    return true;
}

int CDeviceManager::replaceTablesFrom(const QString &path)
{
    CDeviceBackup backup;
    QString error;
    if (!backup.read(path, &error)) {
        CErrorLog::Instance()->write(QStringLiteral("device backup %1: %2").arg(path, error));
        return TAVRIN_ERR_BAD_ARGUMENT;
    }
    if (backup.devices.size() > TAVRIN_MAX_DEVICES)
        return TAVRIN_ERR_DEVICE_LIMIT;
    // All or nothing: a backup that breaks a rule of the tables (two names
    // alike, say) leaves the store as it was.
    const bool replaced = transaction([&] {
        if (!exec(QStringLiteral("DELETE FROM Devices")) || !exec(QStringLiteral("DELETE FROM Groups"))
            || !insertGroup(DefaultGroupId, QString::fromLatin1(DefaultGroupName)))
            return false;
        for (const Tavrin_DeviceGroupInfo &g : backup.groups)
            if (g.ID != DefaultGroupId && !insertGroup(g.ID, fieldText(g.Name)))
                return false;
        for (const Tavrin_DeviceInfo &d : backup.devices)
            if (!insertDevice(d, true, nullptr))
                return false;
        return true;
    });
    return replaced ? TAVRIN_OK : TAVRIN_ERR_UNKNOWN;
}

} // namespace tavrin
