#include "CCloudSim.h"
#include "ClientSession.h"
#include "TextField.h"

#include <QDir>

namespace {
QList<Tavrin_DeviceInfo> listedDevices()
{
    QList<Tavrin_DeviceInfo> devices;
    Tavrin_DeviceInfo device;
    for (int more = Tavrin_Client_GetFirstDevice(&device, 0); more == 1; more = Tavrin_Client_GetNextDevice(&device, 0))
        devices << device;
    return devices;
}

std::optional<cloudsim::CloudSimDevice> serverDevice(cloudsim::CCloudSim &server, const std::string &id)
{
    const auto account = server.accounts().account("alice");
    for (const auto &device : account->devices)
        if (device.id == id)
            return device;
    return std::nullopt;
}
}

class TestCloudAccount : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void loginLoadsTheCloudDeviceList();
    void loginFailures_data();
    void loginFailures();
    void unreachableServerIsNotAWrongPassword();
    void deviceChangesReachTheCloudFirst();
    void cloudRefusalLeavesLocalListAlone();

private:
    QByteArray serverText() const { return "127.0.0.1:" + QByteArray::number(m_server->port()); }
    int loginAlice();

    std::unique_ptr<ClientSession> m_session;
    std::unique_ptr<cloudsim::CCloudSim> m_server;
};

void TestCloudAccount::init()
{
    m_session = std::make_unique<ClientSession>();
    m_server = std::make_unique<cloudsim::CCloudSim>();
    QVERIFY(m_server->start(0));
    m_server->accounts().addAccount("alice", "s3cret");
    m_server->accounts().addDevice("alice", {"SN0001", "Front door", "", "", "admin", "pw1"});
    m_server->accounts().addDevice("alice", {"SN0002", "", "", "", "admin", "pw2"});
}

void TestCloudAccount::cleanup()
{
    m_session.reset();
    m_server.reset();
}

int TestCloudAccount::loginAlice()
{
    const int before = HostEvents::instance().loaded;
    const int result = Tavrin_Client_UserLogin("alice", "s3cret", 1, serverText().constData());
    if (result == 1 && !QTest::qWaitFor([&] { return HostEvents::instance().loaded > before; }, 30000))
        return 0;
    return result;
}

void TestCloudAccount::loginLoadsTheCloudDeviceList()
{
    QCOMPARE(loginAlice(), 1);
    QVERIFY(QDir(m_session->path("data/cloudusers/alice")).exists());
    const QList<Tavrin_DeviceInfo> devices = listedDevices();
    QCOMPARE(devices.size(), 2);
    QCOMPARE(fieldText(devices[0].CloudID), QString("SN0001"));
    QCOMPARE(fieldText(devices[0].Name), QString("Front door"));
    QCOMPARE(fieldText(devices[1].Name), QString("SN0002")); // no alias: named by its serial
    QCOMPARE(devices[1].LoginType, int(DEVICE_LOGIN_BY_CLOUD_SERIAL));
    QCOMPARE(fieldText(devices[1].Password), QString("pw2"));
    Tavrin_UserInfo user;
    QCOMPARE(Tavrin_Client_GetLoginedUser(&user), 1);
    QCOMPARE(user.Kind, 1);
    // A second login does not list the devices twice.
    QCOMPARE(loginAlice(), 1);
    QCOMPARE(listedDevices().size(), 2);
}

void TestCloudAccount::loginFailures_data()
{
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<QByteArray>("server");
    QTest::addColumn<int>("expected");
    QTest::newRow("wrong password") << QByteArray("alice") << QByteArray("nope") << QByteArray() << -7;
    QTest::newRow("no account") << QByteArray("bob") << QByteArray("x") << QByteArray() << -8;
    QTest::newRow("no server") << QByteArray("alice") << QByteArray("s3cret") << QByteArray("") << -1;
    QTest::newRow("unsafe name") << QByteArray("../alice") << QByteArray("s3cret") << QByteArray() << -1;
    QTest::newRow("bad port") << QByteArray("alice") << QByteArray("s3cret") << QByteArray("127.0.0.1:99999") << -1;
}

void TestCloudAccount::loginFailures()
{
    QFETCH(QByteArray, user);
    QFETCH(QByteArray, password);
    QFETCH(QByteArray, server);
    QFETCH(int, expected);
    const QByteArray target = server.isNull() ? serverText() : server;
    QCOMPARE(Tavrin_Client_UserLogin(user.constData(), password.constData(), 1, target.constData()), expected);
    QVERIFY(!QDir(m_session->path("data/cloudusers")).exists());
}

void TestCloudAccount::unreachableServerIsNotAWrongPassword()
{
    const QByteArray target = serverText();
    m_server->stop();
    QCOMPARE(Tavrin_Client_UserLogin("alice", "s3cret", 1, target.constData()), -5);
}

void TestCloudAccount::deviceChangesReachTheCloudFirst()
{
    QCOMPARE(loginAlice(), 1);
    const long id = Tavrin_Client_AddDeviceByID("SN0003_001122334455", "admin", "pw3", 0, "Yard", 0);
    QVERIFY(id > 0);
    const auto added = serverDevice(*m_server, "SN0003");
    QVERIFY(added.has_value());
    QCOMPARE(added->alias, std::string("Yard"));
    QCOMPARE(added->loginPsw, std::string("pw3"));

    Tavrin_DeviceInfo record;
    QCOMPARE(Tavrin_Client_GetDeviceInfo(id, &record), 1);
    setField(record.Name, "Back yard");
    QVERIFY(Tavrin_Client_EditDevice(id, &record) > 0);
    QCOMPARE(serverDevice(*m_server, "SN0003")->alias, std::string("Back yard"));

    QVERIFY(Tavrin_Client_RemoveDevice(id) >= 0);
    QVERIFY(!serverDevice(*m_server, "SN0003").has_value());
    QCOMPARE(Tavrin_Client_GetDeviceInfo(id, &record), -2);
}

void TestCloudAccount::cloudRefusalLeavesLocalListAlone()
{
    QCOMPARE(loginAlice(), 1);
    // The server already holds SN0001 under another local name: it refuses.
    const long result = Tavrin_Client_AddDeviceByID("SN0001_aa", "admin", "pw", 0, "Twin", 0);
    QVERIFY(result < 0);
    QCOMPARE(listedDevices().size(), 2);
    m_server->stop();
    Tavrin_DeviceInfo record;
    QCOMPARE(Tavrin_Client_GetDeviceInfo(listedDevices()[0].ID, &record), 1);
    QCOMPARE(Tavrin_Client_RemoveDevice(record.ID), -5); // the cloud could not be asked
    QCOMPARE(listedDevices().size(), 2);
}

QTEST_GUILESS_MAIN(TestCloudAccount)
#include "TestCloudAccount.moc"
