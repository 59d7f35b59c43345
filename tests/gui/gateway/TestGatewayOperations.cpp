#include "CGlobalData.h"
#include "CGlobalLogic.h"
#include "CSqlLogManager.h"
#include "PasswordCipher.h"
#include "SqliteTool.h"
#include "TestAppDir.h"
#include "TextField.h"

#include <QProcess>
#include <QtTest>

namespace {
QString run(const QString &program, const QStringList &args)
{
    QProcess process;
    process.start(program, args);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

QString sqlite(const QString &sql)
{
    return run(QStringLiteral("sqlite3"), sqliteArguments(CSqlLogManager::databasePath(), {sql}));
}
} // namespace

// The gateway's device, group and user operations against the real core
// library, logged in as the built-in administrator.
class TestGatewayOperations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void loadLocalDeviceListOrder();
    void removeGroupRemovesItsDevices();
    void addDeviceResults();
    void deviceStateReadsTheRecord();
    void usersAndNullRecords();
    void deviceListExportOfRegisteredDevices();

private:
    long addByIp(const char *address, const char *name, int group);

    TestAppDir m_appDir;
    CGlobalLogic *m_gateway = nullptr;
};

void TestGatewayOperations::initTestCase()
{
    m_gateway = CGlobalLogic::Instance();
    QCOMPARE(m_gateway->userLogin(QStringLiteral("admin"), QString(""), 0, QString()), 1);
    Tavrin_UserInfo user;
    QCOMPARE(m_gateway->getLoginedUser(&user), 1);
    QCOMPARE(QByteArray(user.Name), QByteArray("admin"));
    // The library announces the loaded user data; the gateway logs the login.
    QVERIFY(QTest::qWaitFor([] { return sqlite("select count(*) from operateLogInfo where SubLogType = 1") == "1"; },
                            30000));
    QCOMPARE(sqlite("select DeviceID, ChannelID from operateLogInfo where SubLogType = 1"), QStringLiteral("-1|-1"));
    QCOMPARE(CSqlLogManager::instance()->logSavingDays(), 30);
}

void TestGatewayOperations::cleanupTestCase() { CGlobalLogic::UnInstance(); }

long TestGatewayOperations::addByIp(const char *address, const char *name, int group)
{
    return m_gateway->addDevice(group, 0, QString::fromLatin1(address), 34567, QString(), QStringLiteral("admin"),
                                QStringLiteral("pw"), QString::fromLatin1(name), 0, 1, 0, 1);
}

void TestGatewayOperations::loadLocalDeviceListOrder()
{
    const int yard = m_gateway->addGroup(QStringLiteral("Yard"));
    QVERIFY(yard > 0);
    QVERIFY(addByIp("127.1.0.1", "front", 0) > 0);
    QVERIFY(addByIp("127.1.0.2", "gate", yard) > 0);
    QVERIFY(addByIp("127.1.0.3", "shed", yard) > 0);

    QStringList order;
    QObject receiver;
    connect(m_gateway, &CGlobalLogic::clearAddedDevice, &receiver, [&] { order << "clear"; });
    connect(m_gateway, &CGlobalLogic::groupAdded, &receiver,
            [&](Tavrin_DeviceGroupInfo g) { order << "group:" + fieldText(g.Name); });
    connect(m_gateway, &CGlobalLogic::deviceAdded, &receiver,
            [&](Tavrin_DeviceInfo d) { order << "device:" + fieldText(d.Name); });
    QCOMPARE(m_gateway->loadLocalDeviceList(), 0);
    QCOMPARE(order.first(), QStringLiteral("clear"));
    QVERIFY(order.contains("device:front"));
    // Each group comes before its own devices, which keep the list order.
    const qsizetype yardAt = order.indexOf("group:Yard");
    QVERIFY(yardAt > 0);
    QCOMPARE(order.mid(yardAt, 3), (QStringList{"group:Yard", "device:gate", "device:shed"}));
    QVERIFY(order.indexOf("device:front") < yardAt);
    QVERIFY(order.indexOf("device:front") > 1);
}

void TestGatewayOperations::removeGroupRemovesItsDevices()
{
    const int group = m_gateway->addGroup(QStringLiteral("Big"));
    QVERIFY(group > 0);
    // More devices than one read of the group's list once held.
    const int count = 520;
    for (int i = 0; i < count; ++i) {
        const QByteArray address = "127.2." + QByteArray::number(i / 250) + "." + QByteArray::number(i % 250 + 1);
        const QByteArray name = "big" + QByteArray::number(i);
        QVERIFY(addByIp(address.constData(), name.constData(), group) > 0);
    }
    QCOMPARE(CGlobalLogic::devicesOfGroup(group).size(), count);
    Tavrin_DeviceInfo byAddress;
    QCOMPARE(m_gateway->getDeviceByIP("127.2.2.20", &byAddress), 1);
    QCOMPARE(QByteArray(byAddress.Name), QByteArray("big519"));
    QSignalSpy removed(m_gateway, &CGlobalLogic::deviceRemoved);
    QSignalSpy groupGone(m_gateway, &CGlobalLogic::groupRemoved);
    QVERIFY(m_gateway->removeGroup(group) > 0);
    QCOMPARE(removed.size(), count);
    QCOMPARE(groupGone.size(), 1);
    Tavrin_DeviceInfo device;
    Tavrin_DeviceGroupInfo info;
    QVERIFY(m_gateway->getGroupInfo(group, &info) <= 0);
    const auto last = removed.last().at(0).value<Tavrin_DeviceInfo>();
    QVERIFY(m_gateway->getDeviceInfo(last.ID, &device) <= 0);
}

void TestGatewayOperations::addDeviceResults()
{
    QSignalSpy added(m_gateway, &CGlobalLogic::deviceAdded);
    const long id = addByIp("127.3.0.1", "porch", 0);
    QVERIFY(id > 0);
    QCOMPARE(added.size(), 1);
    QCOMPARE(added.at(0).at(0).value<Tavrin_DeviceInfo>().ID, int(id));
    QCOMPARE(addByIp("127.3.0.2", "porch", 0), -12L);           // name exists
    QCOMPARE(addByIp("127.3.0.1", "porch2", 0), -13L);          // address exists
    QCOMPARE(addByIp("127.3.0.3", "porch3", 9999), -6L);        // no such group
    QCOMPARE(added.size(), 1);
    // Login type 2 goes by cloud ID, which needs "serial_rest".
    QCOMPARE(m_gateway->addDevice(0, 2, QString(), 0, QStringLiteral("noseparator"), QStringLiteral("admin"),
                                  QString(), QStringLiteral("cloudcam"), 0, 1, 0, 1),
             -1);
    QSignalSpy removed(m_gateway, &CGlobalLogic::deviceRemoved);
    QVERIFY(m_gateway->removeDevice(int(id)) >= 0);
    QCOMPARE(removed.size(), 1);
    QVERIFY(m_gateway->removeDevice(int(id)) <= 0);
    QCOMPARE(removed.size(), 1);
}

void TestGatewayOperations::deviceStateReadsTheRecord()
{
    const long id = addByIp("127.4.0.1", "attic", 0);
    QVERIFY(id > 0);
    QSignalSpy info(m_gateway, &CGlobalLogic::updateDeviceInfo);
    QSignalSpy status(m_gateway, &CGlobalLogic::updateDeviceStatus);
    CGlobalLogic::clientCallback(1, 3, int(id), 0, 1, 0, 0, 0, m_gateway);
    // The library's own login attempt at the address may report beside ours.
    QVERIFY(!status.isEmpty());
    QVERIFY(!info.isEmpty());
    for (const QList<QVariant> &record : info)
        QCOMPARE(QByteArray(record.at(0).value<Tavrin_DeviceInfo>().Name), QByteArray("attic"));
    CGlobalLogic::clientCallback(1, 1, 987654, 0, 0, 0, 0, 0, m_gateway);   // unknown device
    for (const QList<QVariant> &record : info)
        QCOMPARE(record.at(0).value<Tavrin_DeviceInfo>().ID, int(id));
}

void TestGatewayOperations::usersAndNullRecords()
{
    QSignalSpy users(m_gateway, &CGlobalLogic::userAdded);
    const int id = m_gateway->addUser(QStringLiteral("night"), QStringLiteral("pw"), 3);
    QVERIFY(id > 0);
    QCOMPARE(users.size(), 1);
    QCOMPARE(users.at(0).at(0).value<Tavrin_UserInfo>().Type, 1);
    QCOMPARE(m_gateway->addUser(QStringLiteral("night"), QStringLiteral("pw"), 3), -38);
    QCOMPARE(users.size(), 1);
    QCOMPARE(m_gateway->checkUserExist(QStringLiteral("night")), 1);
    users.clear();
    QCOMPARE(m_gateway->loadUserList(), 1);
    QVERIFY(users.size() >= 2);
    QCOMPARE(m_gateway->removeUser(QStringLiteral("night")), 1);
    QCOMPARE(m_gateway->getDeviceInfo(1, nullptr), -1);
    QCOMPARE(m_gateway->getGroupInfo(0, nullptr), -1);
    QCOMPARE(m_gateway->getGroupInfoByName(QStringLiteral("x"), nullptr), -1);
    int count = 1;
    QCOMPARE(m_gateway->getGroupList(nullptr, &count), -1);
    Tavrin_DeviceInfo device;
    QCOMPARE(m_gateway->getDeviceByID(nullptr, &device), -1);
    QCOMPARE(m_gateway->getDeviceByIP(nullptr, &device), -1);
    QCOMPARE(m_gateway->getDeviceByCloudID(nullptr, &device), -1);
}

void TestGatewayOperations::deviceListExportOfRegisteredDevices()
{
    const int group = m_gateway->addGroup(QStringLiteral("Export"));
    const long id = m_gateway->addDevice(group, 0, QStringLiteral("127.5.0.1"), 34567, QString(),
                                         QStringLiteral("admin"), QStringLiteral("Cam&Pass<1>"),
                                         QStringLiteral("exported"), 0, 1, 0, 1);
    QVERIFY(id > 0);
    auto item = std::make_unique<DeviceItemInfo>();
    item->deviceId = int(id);
    QVERIFY(CGlobalData::Instance()->addDeviceItem(std::move(item)));
    auto gone = std::make_unique<DeviceItemInfo>();
    gone->deviceId = 999999;                                 // not known to the library: skipped
    QVERIFY(CGlobalData::Instance()->addDeviceItem(std::move(gone)));

    const QString path = m_appDir.file(QStringLiteral("admin_Device.xml"));
    QCOMPARE(CGlobalData::Instance()->exportDevices(path), 1);
    QCOMPARE(run("xmllint", {"--xpath", "count(/DeviceManager/Device)", path}), QStringLiteral("1"));
    QCOMPARE(run("xmllint", {"--xpath", "string(/DeviceManager/Device/@GroupName)", path}), QStringLiteral("Export"));
    const QString hex = run("xmllint", {"--xpath", "string(/DeviceManager/Device/@Password)", path});
    char clear[kPasswordBufferSize] = {};
    QVERIFY(decryptPassword(hex.toLatin1().constData(), clear));
    QCOMPARE(QByteArray(clear), QByteArray("Cam&Pass<1>"));
    QCOMPARE(CGlobalData::Instance()->exportDevices(m_appDir.file(QStringLiteral("missing/x.xml"))), 0);
}

QTEST_MAIN(TestGatewayOperations)
#include "TestGatewayOperations.moc"
