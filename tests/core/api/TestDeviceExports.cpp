#include "CAppThread.h"
#include "CDataCenter.h"
#include "CLogicMdl.h"
#include "CDeviceManager.h"
#include "CErrorLog.h"
#include "CIniFile.h"
#include "ClientSession.h"
#include "DeviceLoginRequests.h"
#include "StorePasswords.h"
#include "TextField.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {
// A device record as the host sees it, without the library's runtime-block
// address (which differs between two runs of the library).
QByteArray stored(Tavrin_DeviceInfo d)
{
    d.RuntimeBlock = nullptr;
    return QByteArray(reinterpret_cast<const char *>(&d), sizeof d);
}

QList<QByteArray> allDevices()
{
    QList<QByteArray> devices;
    Tavrin_DeviceInfo d;
    for (int r = Tavrin_Client_GetFirstDevice(&d, 0); r == 1; r = Tavrin_Client_GetNextDevice(&d, 0))
        devices << stored(d);
    return devices;
}

QList<QByteArray> allGroups()
{
    Tavrin_DeviceGroupInfo groups[128];
    int count = 128;
    QList<QByteArray> out;
    if (Tavrin_Client_GetGroupList(groups, &count) < 0)
        return out;
    for (int i = 0; i < count; ++i)
        out << QByteArray(reinterpret_cast<const char *>(&groups[i]), sizeof groups[i]);
    return out;
}

QStringList namesOfGroup(int group)
{
    Tavrin_DeviceInfo devices[16];
    int count = 16;
    QStringList names;
    const int n = Tavrin_Client_GetLocalDeviceList(group, devices, &count);
    for (int i = 0; i < n; ++i)
        names << fieldText(devices[i].Name);
    return names;
}

const char *ptr(const QByteArray &b)
{
    return b.isNull() ? nullptr : b.constData();
}
} // namespace

class TestDeviceExports : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void addByAddressResults_data();
    void addByAddressResults();
    void addByIdAndUuid();
    void editResults_data();
    void editResults();
    void removeAndLookups();
    void groups();
    void devicesAndGroupsSurviveRestart();
    void exportThenImportReproducesList();
    void importOfDamagedBackupChangesNothing();
    void deviceLimit();
    void passwordsAreEncipheredOnDisk();
    void databaseFailureReachesHostWithoutSecrets();
    void nothingBeforeLogin();
    void damagedStoreIsRebuiltFromBackup();
    void damagedStoreWithoutBackupIsLeftAlone();
    void removingLoggedInDeviceWaitsForLogout();
    void storeKeepsItsDeviceKey();
    void sameUserLoginKeepsLoadedDevices();
    void devicesAddedWhileTheListLoadsAreListed();
    void loginRequestsAreLoggedWithoutSecrets();
    void capabilitiesLearntAtLoginAreKept();

private:
    std::unique_ptr<ClientSession> s;
    int m_lobby = 0;
    long m_cam1 = 0;
};

void TestDeviceExports::init()
{
    s = std::make_unique<ClientSession>();
    QCOMPARE(s->login("admin", ""), 1);
    m_lobby = Tavrin_Client_AddGroup("Lobby");
    QVERIFY(m_lobby > 0);
    m_cam1 = Tavrin_Client_AddDeviceByIP("127.0.0.1", 34567, "admin", "pw1", 0, "cam1", 0, 1, 2, 0);
    QVERIFY(m_cam1 > 0);
}

void TestDeviceExports::cleanup()
{
    s.reset();
}

void TestDeviceExports::addByAddressResults_data()
{
    QTest::addColumn<QByteArray>("address");
    QTest::addColumn<int>("port");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("group");     // -2: the "Lobby" group
    QTest::addColumn<int>("expected");  // 2: a new device ID
    // Every row starts with "cam1" at 127.0.0.1:34567 in group 0.
    QTest::newRow("new device") << QByteArray("127.0.0.2") << 34567 << QByteArray("cam2") << 0 << 2;
    QTest::newRow("into a group") << QByteArray("127.0.0.2") << 34567 << QByteArray("cam2") << -2 << 2;
    QTest::newRow("name exists") << QByteArray("127.0.0.2") << 34567 << QByteArray("cam1") << 0 << -12;
    QTest::newRow("address and port exist") << QByteArray("127.0.0.1") << 34567 << QByteArray("cam2") << 0 << -13;
    QTest::newRow("same address, other port") << QByteArray("127.0.0.1") << 34568 << QByteArray("cam2") << 0 << 2;
    QTest::newRow("no such group") << QByteArray("127.0.0.2") << 34567 << QByteArray("cam2") << 77 << -6;
    QTest::newRow("name checked before address") << QByteArray("127.0.0.1") << 34567 << QByteArray("cam1") << 77 << -12;
    QTest::newRow("address checked before group") << QByteArray("127.0.0.1") << 34567 << QByteArray("cam2") << 77 << -13;
    QTest::newRow("no name: the address") << QByteArray("127.0.0.9") << 34567 << QByteArray() << 0 << 2;
    QTest::newRow("no address") << QByteArray() << 34567 << QByteArray("cam2") << 0 << -1;
    QTest::newRow("address too long") << QByteArray(64, '1') << 34567 << QByteArray("cam2") << 0 << -1;
    QTest::newRow("quote, apostrophe, semicolon") << QByteArray("127.0.0.2") << 34567
                                                  << QByteArray("Bob's \"cam\"; DROP TABLE Devices; --") << 0 << 2;
    QTest::newRow("long name is cut to the field") << QByteArray("127.0.0.2") << 34567 << QByteArray(80, 'n') << 0 << 2;
}

void TestDeviceExports::addByAddressResults()
{
    QFETCH(QByteArray, address);
    QFETCH(int, port);
    QFETCH(QByteArray, name);
    QFETCH(int, group);
    QFETCH(int, expected);
    const int groupId = group == -2 ? m_lobby : group;
    const QList<QByteArray> before = allDevices();
    const long id = Tavrin_Client_AddDeviceByIP(ptr(address), port, nullptr, "pw", 0, ptr(name), groupId, 4, 1, 0);
    if (expected != 2) {
        QCOMPARE(id, long(expected));
        QCOMPARE(allDevices(), before);
        return;
    }
    QVERIFY(id > m_cam1);
    Tavrin_DeviceInfo d;
    QCOMPARE(Tavrin_Client_GetDeviceInfo(id, &d), 1);
    const QString expectedName = name.isNull() ? QString(address) : QString(name).left(63);
    QCOMPARE(fieldText(d.Name), expectedName);
    QCOMPARE(fieldText(d.UserName), QString("admin"));
    QCOMPARE(fieldText(d.Password), QString("pw"));
    QCOMPARE(d.GroupID, groupId);
    QCOMPARE(d.Port, port);
    QCOMPARE(d.LoginType, 0);
    // Channel count and device type are kept for ONVIF devices only.
    QCOMPARE(d.AnalogChannels, 0);
    QCOMPARE(d.DeviceType, 2);
    QVERIFY(d.RuntimeBlock != nullptr);
    QVERIFY(namesOfGroup(groupId).contains(expectedName));
}

void TestDeviceExports::addByIdAndUuid()
{
    const long byId = Tavrin_Client_AddDeviceByID("SER123_00:11:22", nullptr, "pw", 0, nullptr, 0);
    QVERIFY(byId > 0);
    Tavrin_DeviceInfo d;
    QCOMPARE(Tavrin_Client_GetDeviceByID("SER123_00:11:22", &d), 1);
    QCOMPARE(d.ID, int(byId));
    QCOMPARE(fieldText(d.Name), QString("SER123"));
    QCOMPARE(fieldText(d.CloudID), QString("SER123"));
    QCOMPARE(d.LoginType, 2);
    QCOMPARE(Tavrin_Client_GetDeviceByCloudID("SER123", &d), 1);
    QCOMPARE(Tavrin_Client_GetDeviceByID("SER123_00:11", &d), 0);
    // Two cloud devices have no address to clash on.
    QVERIFY(Tavrin_Client_AddDeviceByID("SER124_AA", nullptr, "pw", 0, nullptr, 0) > 0);
    QCOMPARE(Tavrin_Client_AddDeviceByID("NOUNDERSCORE", nullptr, "pw", 0, nullptr, 0), -1L);
    QCOMPARE(Tavrin_Client_AddDeviceByID("_rest", nullptr, "pw", 0, nullptr, 0), -1L);
    QCOMPARE(Tavrin_Client_AddDeviceByID("SER123_FF", nullptr, "pw", 0, nullptr, 0), -12L);  // name "SER123" taken

    const long uuid = Tavrin_Client_AddDeviceByUUID("UUID-1", "root", "pw", 0, "door", m_lobby);
    QVERIFY(uuid > 0);
    QCOMPARE(Tavrin_Client_GetDeviceInfo(uuid, &d), 1);
    QCOMPARE(d.LoginType, 4);
    QCOMPARE(fieldText(d.UserName), QString("root"));

    const long v6 = Tavrin_Client_AddDeviceByIP("fe80::1", 34567, nullptr, "", 1, nullptr, 0, 8, 1, 0);
    QVERIFY(v6 > 0);
    QCOMPARE(Tavrin_Client_GetDeviceByIP("fe80::1", &d), 1);
    QCOMPARE(d.LoginType, 5);
    QCOMPARE(d.AnalogChannels, 8);  // ONVIF keeps channel count and type
    QCOMPARE(d.DeviceType, 1);
}

void TestDeviceExports::editResults_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("address");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("expected");
    // Rows edit "cam1"; "cam2" is at 127.0.0.2:34567.
    QTest::newRow("rename") << QByteArray("front door") << QByteArray("127.0.0.1") << 0 << 1;
    QTest::newRow("move to a group") << QByteArray("cam1") << QByteArray("127.0.0.1") << -2 << 1;
    QTest::newRow("other device's name") << QByteArray("cam2") << QByteArray("127.0.0.1") << 0 << -12;
    QTest::newRow("other device's address") << QByteArray("cam1") << QByteArray("127.0.0.2") << 0 << -13;
    QTest::newRow("no such group") << QByteArray("cam1") << QByteArray("127.0.0.1") << 55 << -6;
}

void TestDeviceExports::editResults()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, address);
    QFETCH(int, group);
    QFETCH(int, expected);
    QVERIFY(Tavrin_Client_AddDeviceByIP("127.0.0.2", 34567, nullptr, "pw", 0, "cam2", 0, 0, 2, 0) > 0);
    Tavrin_DeviceInfo original;
    QCOMPARE(Tavrin_Client_GetDeviceInfo(m_cam1, &original), 1);
    Tavrin_DeviceInfo edit = original;
    setField(edit.Name, name);
    setField(edit.Address, address);
    setField(edit.Password, "new pw");
    edit.GroupID = group == -2 ? m_lobby : group;
    edit.AnalogChannels = 99;   // not the host's to change
    QCOMPARE(Tavrin_Client_EditDevice(m_cam1, &edit), expected);
    Tavrin_DeviceInfo after;
    QCOMPARE(Tavrin_Client_GetDeviceInfo(m_cam1, &after), 1);
    if (expected != 1) {
        QCOMPARE(stored(after), stored(original));
        return;
    }
    QCOMPARE(fieldText(after.Name), QString(name));
    QCOMPARE(fieldText(after.Password), QString("new pw"));
    QCOMPARE(after.GroupID, edit.GroupID);
    QCOMPARE(after.AnalogChannels, original.AnalogChannels);
    QCOMPARE(after.RuntimeBlock, original.RuntimeBlock);
    s->restart();
    QCOMPARE(s->login("admin", ""), 1);
    QCOMPARE(Tavrin_Client_GetDeviceInfo(m_cam1, &after), 1);
    QCOMPARE(fieldText(after.Name), QString(name));
    QCOMPARE(fieldText(after.Password), QString("new pw"));
}

void TestDeviceExports::removeAndLookups()
{
    Tavrin_DeviceInfo d;
    QCOMPARE(Tavrin_Client_EditDevice(m_cam1, nullptr), -1);
    QCOMPARE(Tavrin_Client_EditDevice(999, &d), 0);
    QCOMPARE(Tavrin_Client_GetDeviceInfo(m_cam1, nullptr), -1);
    QCOMPARE(Tavrin_Client_GetDeviceByIP("127.0.0.1", &d), 1);
    QCOMPARE(d.ID, int(m_cam1));
    QCOMPARE(Tavrin_Client_RemoveDevice(m_cam1), 1);
    QCOMPARE(Tavrin_Client_RemoveDevice(m_cam1), -2);
    Tavrin_DeviceInfo untouched;
    setField(untouched.Name, "mine");
    const QByteArray before = stored(untouched);
    QCOMPARE(Tavrin_Client_GetDeviceInfo(m_cam1, &untouched), -2);
    QCOMPARE(stored(untouched), before);
    QCOMPARE(Tavrin_Client_GetDeviceByIP("127.0.0.1", &d), 0);
    QCOMPARE(Tavrin_Client_GetFirstDevice(&d, 0), 0);
    // The address is free again.
    QVERIFY(Tavrin_Client_AddDeviceByIP("127.0.0.1", 34567, nullptr, "", 0, "cam1", 0, 0, 2, 0) > m_cam1);

    int count = 0;
    QCOMPARE(Tavrin_Client_GetLocalDeviceList(0, &d, &count), -1);
    count = 1;
    QCOMPARE(Tavrin_Client_GetLocalDeviceList(0, nullptr, &count), -1);
    QVERIFY(Tavrin_Client_AddDeviceByIP("127.0.0.3", 34567, nullptr, "", 0, "cam3", 0, 0, 2, 0) > 0);
    QCOMPARE(Tavrin_Client_GetLocalDeviceList(0, &d, &count), 1);  // the array holds one
    QCOMPARE(count, 1);
    QCOMPARE(fieldText(d.Name), QString("cam1"));
    QCOMPARE(namesOfGroup(0), QStringList({"cam1", "cam3"}));
}

void TestDeviceExports::groups()
{
    QCOMPARE(Tavrin_Client_AddGroup("Lobby"), -14);
    QCOMPARE(Tavrin_Client_AddGroup(nullptr), -1);
    QCOMPARE(Tavrin_Client_AddGroup(""), -1);
    const QByteArray longName(100, 'g');
    const int longGroup = Tavrin_Client_AddGroup(longName.constData());
    QVERIFY(longGroup > m_lobby);
    Tavrin_DeviceGroupInfo g;
    QCOMPARE(Tavrin_Client_GetGroupInfo(longGroup, &g), 1);
    QCOMPARE(fieldText(g.Name), QString(longName.left(63)));
    QCOMPARE(Tavrin_Client_AddGroup(longName.constData()), -14);    // the cut name exists
    QCOMPARE(Tavrin_Client_GetGroupInfoByName("Lobby", &g), 1);
    QCOMPARE(g.ID, m_lobby);
    QCOMPARE(Tavrin_Client_GetGroupInfoByName("lobby", &g), 0);

    Tavrin_DeviceGroupInfo list[8];
    int count = 8;
    QCOMPARE(Tavrin_Client_GetGroupList(list, &count), 3);
    QCOMPARE(list[0].ID, 0);
    QCOMPARE(fieldText(list[0].Name), QString("Default Group"));
    count = 0;
    QCOMPARE(Tavrin_Client_GetGroupList(list, &count), -1);

    // Removing a group keeps its devices, with the group's ID.
    const long inLobby = Tavrin_Client_AddDeviceByIP("127.0.0.5", 34567, nullptr, "", 0, "lobby cam", m_lobby, 0, 2, 0);
    QVERIFY(inLobby > 0);
    QCOMPARE(Tavrin_Client_RemoveGroup(m_lobby), 1);
    QCOMPARE(Tavrin_Client_RemoveGroup(m_lobby), 0);
    QCOMPARE(Tavrin_Client_RemoveGroup(0), 0);
    QCOMPARE(Tavrin_Client_GetGroupInfo(m_lobby, &g), 0);
    Tavrin_DeviceInfo d;
    QCOMPARE(Tavrin_Client_GetDeviceInfo(inLobby, &d), 1);
    QCOMPARE(d.GroupID, m_lobby);
    QCOMPARE(namesOfGroup(m_lobby), QStringList({"lobby cam"}));
    s->restart();
    QCOMPARE(s->login("admin", ""), 1);
    QCOMPARE(Tavrin_Client_GetDeviceInfo(inLobby, &d), 1);
    QCOMPARE(Tavrin_Client_GetGroupInfo(m_lobby, &g), 0);
    QCOMPARE(Tavrin_Client_GetGroupInfo(0, &g), 1);
}

void TestDeviceExports::devicesAndGroupsSurviveRestart()
{
    QVERIFY(Tavrin_Client_AddDeviceByIP("fe80::2", 8000, "root", "p;'\"w", 1, "v6 cam", m_lobby, 16, 1, 0) > 0);
    QVERIFY(Tavrin_Client_AddDeviceByID("SER9_AB", nullptr, "", 0, nullptr, m_lobby) > 0);
    QVERIFY(Tavrin_Client_AddGroup("Car park") > 0);
    const long gone = Tavrin_Client_AddDeviceByIP("127.0.0.7", 34567, nullptr, "", 0, "gone", 0, 0, 2, 0);
    QCOMPARE(Tavrin_Client_RemoveDevice(gone), 1);
    const QList<QByteArray> devices = allDevices();
    const QList<QByteArray> groupList = allGroups();
    QCOMPARE(devices.size(), 3);
    QCOMPARE(groupList.size(), 3);

    s->restart();
    QCOMPARE(allDevices(), QList<QByteArray>());    // nothing before the login loads it
    QCOMPARE(s->login("admin", ""), 1);
    QCOMPARE(allDevices(), devices);
    QCOMPARE(allGroups(), groupList);
    QVERIFY(Tavrin_Client_AddDeviceByIP("127.0.0.7", 34567, nullptr, "", 0, "next", 0, 0, 2, 0) > gone);
}

void TestDeviceExports::exportThenImportReproducesList()
{
    QVERIFY(Tavrin_Client_AddDeviceByIP("127.0.0.2", 37777, "u\tser", "tab\there", 3, "line\nbreak \\ cam", m_lobby, 0, 2, 0) > 0);
    QVERIFY(Tavrin_Client_AddDeviceByID("SER5_MAC5", nullptr, "pw5", 0, nullptr, 0) > 0);
    const QList<QByteArray> devices = allDevices();
    const QList<QByteArray> groupList = allGroups();
    const QString backup = s->path("devices-export.backup");
    QCOMPARE(Tavrin_Client_ExportDevicesDB(backup), 1);

    // Change everything, then bring the backup back.
    QCOMPARE(Tavrin_Client_RemoveDevice(m_cam1), 1);
    QCOMPARE(Tavrin_Client_RemoveGroup(m_lobby), 1);
    QVERIFY(Tavrin_Client_AddDeviceByIP("127.9.9.9", 34567, nullptr, "", 0, "intruder", 0, 0, 2, 0) > 0);
    QVERIFY(Tavrin_Client_AddGroup("Other") > 0);
    QCOMPARE(Tavrin_Client_ImportDevicesDB(backup), 1);
    QCOMPARE(allDevices(), devices);
    QCOMPARE(allGroups(), groupList);
    s->restart();
    QCOMPARE(s->login("admin", ""), 1);
    QCOMPARE(allDevices(), devices);
    QCOMPARE(allGroups(), groupList);

    QFile file(backup);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY(!text.contains("pw1"));
    QVERIFY(!text.contains("pw5"));
    QVERIFY(text.startsWith("TavrinDevicesBackup\t1\n"));
}

void TestDeviceExports::importOfDamagedBackupChangesNothing()
{
    const QString backup = s->path("good.backup");
    QCOMPARE(Tavrin_Client_ExportDevicesDB(backup), 1);
    QFile file(backup);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray good = file.readAll();
    file.close();
    QVERIFY(Tavrin_Client_AddDeviceByIP("127.0.0.2", 34567, nullptr, "", 0, "cam2", 0, 0, 2, 0) > 0);
    const QList<QByteArray> devices = allDevices();

    const QList<QByteArray> damaged{
        good.left(good.size() - 10),                                    // truncated last line
        QByteArray("garbage\n"),
        QByteArray(good).replace("TavrinDevicesBackup\t1", "TavrinDevicesBackup\t9"),  // unknown version
        good + "D\t5\t0\tcam1\t10.0.0.8\t1\tadmin\tXYZ\t\t\t0\t0\t0\t0\t0\t2\t0\n",   // bad password text
        good + "D\t6\t0\tcam1\t10.0.0.8\t1\tadmin\t" + tavrin::StorePasswords::encipher(tavrin::StorePasswords::Key::Password, "").toLatin1()
            + "\t\t\t0\t0\t0\t0\t0\t2\t0\n",                            // a second "cam1"
    };
    for (const QByteArray &content : damaged) {
        QFile out(s->path("bad.backup"));
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(content);
        out.close();
        QVERIFY(Tavrin_Client_ImportDevicesDB(s->path("bad.backup")) < 1);
        QCOMPARE(allDevices(), devices);
    }
    QCOMPARE(Tavrin_Client_ImportDevicesDB(s->path("missing.backup")), -1);
    QCOMPARE(allDevices(), devices);
}

void TestDeviceExports::deviceLimit()
{
    // Fill the store to the limit in one transaction, as a long-used installation would be.
    s->stop();
    const QString empty = tavrin::StorePasswords::encipher(tavrin::StorePasswords::Key::DeviceA, "");
    const QString fill = QString(
        "WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
        "INSERT INTO Devices(ID, GroupID, Name, Address, Port, UserName, Password, MAC, CloudID, AnalogChannels, "
        "DigitalChannels, AlarmIn, AlarmOut, LoginType, DeviceType, Vendor) "
        "SELECT i, 0, 'dev' || i, '10.1.' || (i / 256) || '.' || (i % 256), 34567, 'admin', '%1', '', '', 0, 0, 0, 0, "
        "0, 2, 0 FROM n;").arg(empty);
    ClientSession::sqlite3(s->devicesDb(), fill);
    QCOMPARE(ClientSession::sqlite3(s->devicesDb(), "SELECT COUNT(*) FROM Devices"), QString("1000"));
    s->start();
    QCOMPARE(s->login("admin", ""), 1);
    QVERIFY(HostEvents::instance().errors().isEmpty());
    Tavrin_DeviceInfo d;
    QCOMPARE(Tavrin_Client_GetDeviceInfo(1000, &d), 1);
    QCOMPARE(fieldText(d.Name), QString("dev1000"));

    QCOMPARE(Tavrin_Client_AddDeviceByIP("127.0.0.2", 34567, nullptr, "", 0, "one more", 0, 0, 2, 0), -100L);
    QCOMPARE(Tavrin_Client_AddDeviceByIP("127.0.0.2", 34567, nullptr, "", 0, "cam1", 0, 0, 2, 0), -100L);
    QCOMPARE(Tavrin_Client_AddDeviceByID("S_M", nullptr, "", 0, nullptr, 0), -100L);
    QCOMPARE(Tavrin_Client_AddDeviceByUUID("U1", nullptr, "", 0, nullptr, 0), -100L);
    QCOMPARE(Tavrin_Client_RemoveDevice(500), 1);
    QVERIFY(Tavrin_Client_AddDeviceByIP("127.0.0.2", 34567, nullptr, "", 0, "one more", 0, 0, 2, 0) > 1000);
    QCOMPARE(Tavrin_Client_AddDeviceByIP("127.0.0.3", 34567, nullptr, "", 0, "two more", 0, 0, 2, 0), -100L);
}

void TestDeviceExports::passwordsAreEncipheredOnDisk()
{
    QVERIFY(Tavrin_Client_AddDeviceByIP("127.0.0.2", 34567, nullptr, "Hunter2-Camera", 0, "cam2", 0, 0, 2, 0) > 0);
    const QString schema = ClientSession::sqlite3(s->devicesDb(), ".schema");
    QVERIFY(schema.contains("CREATE TABLE Devices"));
    QVERIFY(schema.contains("CREATE TABLE Groups"));
    const QString rows = ClientSession::sqlite3(s->devicesDb(), "SELECT * FROM Devices");
    QVERIFY(!rows.contains("Hunter2"));
    QVERIFY(!rows.contains("pw1"));
    const QStringList passwords = ClientSession::sqlite3(s->devicesDb(), "SELECT Password FROM Devices ORDER BY ID").split('\n');
    QCOMPARE(passwords.size(), 2);
    const QRegularExpression hexBlocks("^([0-9A-F]{16})+$");
    for (const QString &p : passwords)
        QVERIFY2(hexBlocks.match(p).hasMatch(), qPrintable(p));
    QCOMPARE(passwords[1].size(), 32);
    QCOMPARE(ClientSession::sqlite3(s->devicesDb(), "SELECT Name FROM Groups WHERE ID = 0"), QString("Default Group"));
    // The store's passwords use the device key, not the users' key: a file
    // copied between stores is not read with the wrong one.
    QString clear;
    QVERIFY(tavrin::StorePasswords::decipher(tavrin::StorePasswords::Key::DeviceA, passwords[1], &clear));
    QCOMPARE(clear, QString("Hunter2-Camera"));
}

void TestDeviceExports::databaseFailureReachesHostWithoutSecrets()
{
    // Another program damages the store under the library.
    ClientSession::sqlite3(s->devicesDb(), "DROP TABLE Devices");
    const long id = Tavrin_Client_AddDeviceByIP("127.0.0.2", 34567, nullptr, "Hunter2-Camera", 0, "cam2", 0, 0, 2, 0);
    QVERIFY(id < 1);
    const QStringList errors = HostEvents::instance().errors();
    QVERIFY(!errors.isEmpty());
    for (const QString &e : errors) {
        QVERIFY(e.contains("devices"));
        QVERIFY(!e.contains("Hunter2"));
    }
    Tavrin_DeviceInfo d;
    QCOMPARE(Tavrin_Client_GetDeviceInfo(m_cam1, &d), 1);   // the list still answers
}

void TestDeviceExports::nothingBeforeLogin()
{
    s->restart();
    Tavrin_DeviceInfo d;
    QCOMPARE(Tavrin_Client_AddDeviceByIP("127.0.0.2", 34567, nullptr, "", 0, "cam2", 0, 0, 2, 0), -1L);
    QCOMPARE(Tavrin_Client_AddGroup("x"), -1);
    QCOMPARE(Tavrin_Client_GetFirstDevice(&d, 0), 0);
    QCOMPARE(Tavrin_Client_ExportDevicesDB(s->path("x.backup")), -1);
}

void TestDeviceExports::damagedStoreIsRebuiltFromBackup()
{
    QVERIFY(Tavrin_Client_AddDeviceByIP("127.0.0.2", 34567, nullptr, "pw2", 0, "cam2", m_lobby, 0, 2, 0) > 0);
    const QList<QByteArray> devices = allDevices();
    const QList<QByteArray> groupList = allGroups();
    s->stop();
    QFile db(s->devicesDb());
    QVERIFY(db.open(QIODevice::WriteOnly | QIODevice::Truncate));
    db.write(QByteArray(4096, 'x'));
    db.close();
    s->start();
    QCOMPARE(s->login("admin", ""), 1);
    QCOMPARE(allDevices(), devices);
    QCOMPARE(allGroups(), groupList);
    QVERIFY(!HostEvents::instance().errors().isEmpty());
    const QStringList kept = QDir(s->path("data/users/admin")).entryList({"devices.db.damaged-*"});
    QCOMPARE(kept.size(), 1);
    QFile damaged(s->path("data/users/admin/" + kept[0]));
    QVERIFY(damaged.open(QIODevice::ReadOnly));
    QCOMPARE(damaged.readAll(), QByteArray(4096, 'x'));
    QCOMPARE(ClientSession::sqlite3(s->devicesDb(), "SELECT COUNT(*) FROM Devices"), QString("2"));
}

void TestDeviceExports::damagedStoreWithoutBackupIsLeftAlone()
{
    s->stop();
    QVERIFY(QFile::remove(s->path("data/users/admin/devices.backup")));
    QFile db(s->devicesDb());
    QVERIFY(db.open(QIODevice::WriteOnly | QIODevice::Truncate));
    db.write(QByteArray(4096, 'x'));
    db.close();
    s->start();
    QCOMPARE(s->login("admin", ""), 1);
    QCOMPARE(allDevices(), QList<QByteArray>());
    QVERIFY(!HostEvents::instance().errors().isEmpty());
    QVERIFY(Tavrin_Client_AddDeviceByIP("127.0.0.2", 34567, nullptr, "", 0, "cam2", 0, 0, 2, 0) < 1);
    QVERIFY(db.open(QIODevice::ReadOnly));
    QCOMPARE(db.readAll(), QByteArray(4096, 'x'));
}

void TestDeviceExports::removingLoggedInDeviceWaitsForLogout()
{
    // This test plays the device-login module itself.
    tavrin::CAppThread::instance()->logic()->setModule(tavrin::ModuleLogin, nullptr);
    tavrin::CDataCenter *context = tavrin::CDataCenter::Instance();
    Tavrin_DeviceInfo *record = context->getDeviceById(m_cam1);
    QVERIFY(record);
    record->LoginHandle = 7;
    context->setDeviceLoginState(m_cam1, DEVICE_LOGIN_STATE_ONLINE);
    // No login module answers here: the wait gives up at its bound.
    QVERIFY(!tavrin::DeviceLoginRequests::waitForLogout(m_cam1, 50));

    // The logout arrives from another thread while the removal waits.
    std::atomic<bool> loggedOut{false};
    QThread *loginModule = QThread::create([&] {
        QThread::msleep(100);
        loggedOut = true;
        {
            // As the login module does: the list lock guards a record's fields.
            QMutexLocker lock(&context->deviceListMutex());
            record->LoginHandle = 0;
        }
        context->setDeviceLoginState(m_cam1, DEVICE_LOGIN_STATE_LOGGED_OUT);
    });
    loginModule->start();
    QCOMPARE(Tavrin_Client_RemoveDevice(m_cam1), 1);
    QVERIFY(loggedOut);
    loginModule->wait();
    delete loginModule;
    Tavrin_DeviceInfo d;
    QCOMPARE(Tavrin_Client_GetDeviceInfo(m_cam1, &d), -2);
    // A module that still holds the record reads it safely.
    QCOMPARE(record->ID, int(m_cam1));
}

void TestDeviceExports::storeKeepsItsDeviceKey()
{
    s.reset();
    s = std::make_unique<ClientSession>();
    CIniFile global(s->path("config.ini"));
    global.writeValue("security/devicekeyselect", "1");
    QCOMPARE(s->login("admin", ""), 1);
    QVERIFY(Tavrin_Client_AddDeviceByIP("127.0.0.2", 34567, nullptr, "second key", 0, "cam2", 0, 0, 2, 0) > 0);
    const QString hex = ClientSession::sqlite3(s->devicesDb(), "SELECT Password FROM Devices");
    QString clear;
    using tavrin::StorePasswords::Key;
    QVERIFY(tavrin::StorePasswords::decipher(Key::DeviceB, hex, &clear));
    QCOMPARE(clear, QString("second key"));
    QVERIFY(!tavrin::StorePasswords::decipher(Key::DeviceA, hex, &clear) || clear != "second key");

    // A later change of the setting applies to new stores, not to this one.
    global.writeValue("Security/DeviceKeySelect", "0");
    s->restart();
    QCOMPARE(s->login("admin", ""), 1);
    Tavrin_DeviceInfo d;
    QCOMPARE(Tavrin_Client_GetDeviceByIP("127.0.0.2", &d), 1);
    QCOMPARE(fieldText(d.Password), QString("second key"));
}

void TestDeviceExports::sameUserLoginKeepsLoadedDevices()
{
    // The states are set by hand here; the login module would change them.
    tavrin::CAppThread::instance()->logic()->setModule(tavrin::ModuleLogin, nullptr);
    tavrin::CDataCenter *context = tavrin::CDataCenter::Instance();
    Tavrin_DeviceInfo *record = context->getDeviceById(m_cam1);
    context->setDeviceLoginState(m_cam1, DEVICE_LOGIN_STATE_ONLINE);
    record->LoginHandle = 9;
    const int announced = HostEvents::instance().loaded;
    QCOMPARE(s->login("admin", ""), 1);
    QCOMPARE(HostEvents::instance().loaded.load(), announced + 1);
    QCOMPARE(context->getDeviceById(m_cam1), record);
    QCOMPARE(context->getDeviceLoginState(m_cam1), int(DEVICE_LOGIN_STATE_ONLINE));
    record->LoginHandle = 0;

    // Another user gets their own device list.
    QVERIFY(Tavrin_Client_AddUser("alice", "pw", 0xffff) > 0);
    QCOMPARE(s->login("alice", "pw"), 1);
    QCOMPARE(context->getDeviceCount(), 0);
    QCOMPARE(context->getDeviceLoginState(m_cam1), int(DEVICE_LOGIN_STATE_IDLE));
    QVERIFY(Tavrin_Client_AddDeviceByIP("127.0.0.1", 34567, nullptr, "", 0, "cam1", 0, 0, 2, 0) > 0);
    QVERIFY(QFile::exists(s->devicesDb("alice")));
    QCOMPARE(s->login("admin", ""), 1);
    QCOMPARE(context->getDeviceCount(), 1);
    QCOMPARE(allGroups().size(), 2);
}

// The login returns before the user's list is loaded, so the operator can add
// a device while the loader reads the store. Such a device must reach the
// list the host reads, not only devices.db: each round adds devices without
// pause until the load is announced, then compares the list with the file.
void TestDeviceExports::devicesAddedWhileTheListLoadsAreListed()
{
    QVERIFY(Tavrin_Client_AddUser("alice", "pw", 0xffff) > 0);
    tavrin::CDataCenter *context = tavrin::CDataCenter::Instance();
    int next = 0;
    for (int round = 0; round < 30; ++round) {
        QCOMPARE(s->login("alice", "pw"), 1);
        const int announced = HostEvents::instance().loaded;
        QCOMPARE(Tavrin_Client_UserLogin("admin", "", 0, nullptr), 1);
        int added = 0;
        for (int tries = 0; tries < 20 && HostEvents::instance().loaded == announced; ++tries) {
            const QByteArray name = "busy " + QByteArray::number(++next);
            if (Tavrin_Client_AddDeviceByIP("127.0.0.9", 10000 + next, nullptr, "", 0, name.constData(), 0, 0, 2, 0) > 0)
                ++added;
        }
        QVERIFY(QTest::qWaitFor([&] { return HostEvents::instance().loaded > announced; }, 30000));
        const QString inFile = ClientSession::sqlite3(s->devicesDb(), "SELECT count(*) FROM Devices");
        QVERIFY2(QString::number(context->getDeviceCount()) == inFile,
                 qPrintable(QStringLiteral("round %1: %2 listed, %3 in devices.db, %4 added during the load")
                                .arg(round)
                                .arg(context->getDeviceCount())
                                .arg(inFile)
                                .arg(added)));
    }
}

void TestDeviceExports::loginRequestsAreLoggedWithoutSecrets()
{
    // No device-login module runs in this test: the request is logged.
    tavrin::CAppThread::instance()->logic()->setModule(tavrin::ModuleLogin, nullptr);
    const long id = Tavrin_Client_AddDeviceByIP("127.0.0.2", 34567, nullptr, "Hunter2-Camera", 0, "cam2", 0, 0, 2, 0);
    QVERIFY(id > 0);
    QCOMPARE(Tavrin_Client_AddDeviceByIP("127.0.0.2", 34567, nullptr, "Hunter2-Camera", 0, "cam2", 0, 0, 2, 0), -12L);
    QCOMPARE(Tavrin_Client_ImportDevicesDB(s->path("missing.backup")), -1);
    QVERIFY(Tavrin_Client_AddUser("alice", "Alice-Secret", 1) > 0);
    QCOMPARE(s->login("alice", "Alice-Wrong"), -7);
    s->stop();  // flushes the error log
    QString text;
    for (const QFileInfo &file : QDir(s->path("ErrorLog")).entryInfoList(QDir::Files)) {
        QFile log(file.filePath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        text += QString::fromUtf8(log.readAll());
    }
    QVERIFY2(text.contains(QString("device %1: login requested").arg(id)), qPrintable(text));
    for (const char *secret : {"Hunter2", "pw1", "Alice-Secret", "Alice-Wrong"})
        QVERIFY2(!text.contains(secret), secret);
}

void TestDeviceExports::capabilitiesLearntAtLoginAreKept()
{
    tavrin::CDeviceManager *store = tavrin::CDeviceManager::Instance();
    QCOMPARE(store->storeCapabilities(m_cam1, 8, 4, 2, 1, DEVICE_KIND_NVR), 1);
    QCOMPARE(store->storeCapabilities(999, 8, 4, 2, 1, DEVICE_KIND_NVR), -2);
    // An edit from the host does not undo them.
    Tavrin_DeviceInfo d;
    QCOMPARE(Tavrin_Client_GetDeviceInfo(m_cam1, &d), 1);
    d.AnalogChannels = 0;
    d.DeviceType = DEVICE_KIND_IPC;
    setField(d.Name, "renamed");
    QCOMPARE(Tavrin_Client_EditDevice(m_cam1, &d), 1);
    s->restart();
    QCOMPARE(s->login("admin", ""), 1);
    QCOMPARE(Tavrin_Client_GetDeviceInfo(m_cam1, &d), 1);
    QCOMPARE(fieldText(d.Name), QString("renamed"));
    QCOMPARE(d.AnalogChannels, 8);
    QCOMPARE(d.DigitalChannels, 4);
    QCOMPARE(d.AlarmIn, 2);
    QCOMPARE(d.AlarmOut, 1);
    QCOMPARE(d.DeviceType, int(DEVICE_KIND_NVR));
}

QTEST_GUILESS_MAIN(TestDeviceExports)
#include "TestDeviceExports.moc"
