// Reboot, upgrade with progress, talk, device log clearing and address change against devsim.
#include "DeviceAccessSession.h"
#include "DevsimFixture.h"
#include "Hexalon.h"
#include "TextField.h"

#include <QRandomGenerator>
#include <QTemporaryDir>

using namespace tavrin;

namespace {
constexpr const char *Password = "secret";
// Upgrade modes and sizes of Tavrin_Client_StartDeviceUpgrade.
constexpr int UpgradeFromFile = 0;
constexpr int UpgradeOnline = 1;
constexpr int OnlineVersionSize = 144;
constexpr int MaxFirmwarePath = 4096;
}

class TestDeviceControl : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void rebootIsReportedAndDeviceComesBack();
    void upgradeReportsItsSteps();
    void refusedUpgradesKeepTheSdkCodes_data();
    void refusedUpgradesKeepTheSdkCodes();
    void upgradeArgumentsAreChecked_data();
    void upgradeArgumentsAreChecked();
    void onlineUpgradeFetchesTheOfferedVersion();
    void talkStartsAndStops();
    void clearingTheDeviceLog();
    void addressChangeMovesDeviceAndRecordFollows();

private:
    long addOnline(const std::string &id, int lanFlag = 0);
    QString writeFile(const QString &name, const QByteArray &bytes);
    QList<HostNote> upgradeSteps(long device);
    // True once a step ends the device's upgrade (done or failed).
    bool upgradeEnded(long device);

    DevsimFixture m_sim{{"id=reboot,channels=1,password=secret,reboot-seconds=1",
                         "id=upg,channels=1,password=secret,reboot-seconds=1",
                         "id=onl,channels=1,password=secret,reboot-seconds=1",
                         "id=talk,channels=1,password=secret",
                         "id=move,channels=1,password=secret"}};
    std::unique_ptr<DeviceAccessSession> m_session;
    QTemporaryDir m_dir;
};

long TestDeviceControl::addOnline(const std::string &id, int lanFlag)
{
    const long device = Tavrin_Client_AddDeviceByIP("127.0.0.1", m_sim.port(id), "admin", Password, 0, id.c_str(), 0, 0,
                                                    0, lanFlag);
    if (device <= 0 || !HostNotes::instance().waitFor(1, 3, device))
        return 0;
    return HostNotes::instance().of(1, 3, device).first().v3 == 1 ? device : 0;
}

QString TestDeviceControl::writeFile(const QString &name, const QByteArray &bytes)
{
    QFile file(m_dir.filePath(name));
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return file.fileName();
}

QList<HostNote> TestDeviceControl::upgradeSteps(long device)
{
    return HostNotes::instance().of(4, 10, device);
}

bool TestDeviceControl::upgradeEnded(long device)
{
    return QTest::qWaitFor([&] {
        const auto steps = upgradeSteps(device);
        return !steps.isEmpty() && (steps.last().v4 == 1 || steps.last().v4 == 0);
    }, 30000);
}

void TestDeviceControl::initTestCase()
{
    qputenv("HEXALON_KEEPALIVE_MS", "200");
    QVERIFY2(m_sim.start(), m_sim.error().c_str());
    m_session = std::make_unique<DeviceAccessSession>();
    QCOMPARE(Hexalon_SetSearchTargets(m_sim.searchTarget().c_str()), int(HX_SUCCESS));
    QVERIFY(m_session->loginOperator());
}

void TestDeviceControl::init()
{
    HostNotes::instance().clear();
}

void TestDeviceControl::cleanupTestCase()
{
    m_session.reset();
}

void TestDeviceControl::rebootIsReportedAndDeviceComesBack()
{
    const long device = addOnline("reboot");
    QVERIFY(device > 0);
    QCOMPARE(Tavrin_Client_RebootDevice(device), 1);
    QVERIFY(HostNotes::instance().waitFor(1, 7, device));
    QCOMPARE(HostNotes::instance().of(1, 7, device).first().v3, 1);
    QCOMPARE(m_sim.control("counters", "reboot")["reboots"].asInt(), 1);
    // The reboot drops the login; the relogin passes bring the device back
    // once it listens again.
    QVERIFY(HostNotes::instance().waitFor(1, 4, device));
    QVERIFY(m_session->advanceUntil([&] { return HostNotes::instance().of(1, 3, device).size() >= 2; }));
    QCOMPARE(HostNotes::instance().of(1, 3, device).at(1).v3, 1);
}

void TestDeviceControl::upgradeReportsItsSteps()
{
    const long device = addOnline("upg");
    QVERIFY(device > 0);
    const QString image = writeFile("good.bin", QByteArray("HXFW") + QByteArray(200000, 'x'));
    const QByteArray path = image.toUtf8();
    QCOMPARE(Tavrin_Client_StartDeviceUpgrade(device, path.constData(), int(path.size()), UpgradeFromFile),
             1);
    QVERIFY(upgradeEnded(device));
    const QList<HostNote> steps = upgradeSteps(device);
    QCOMPARE(steps.first().v4, 2); // started
    QCOMPARE(steps.last().v4, 1);  // done
    QCOMPARE(steps.last().v3, 100);
    int lastPercent = -1;
    int lastStep = 2;
    bool sawSending = false;
    for (const HostNote &n : steps) {
        QCOMPARE(n.v2, 1); // a single-device upgrade
        QVERIFY(n.v4 >= lastStep || n.v4 == 1);
        if (n.v4 != lastStep)
            lastPercent = -1;
        if (n.v4 == 4 || n.v4 == 5) {
            QVERIFY(n.v3 >= lastPercent);
            lastPercent = n.v3;
        }
        sawSending = sawSending || n.v4 == 4;
        lastStep = n.v4;
    }
    QVERIFY(sawSending);
    QVERIFY(steps.last().v6 > 0); // the upgrade handle
    QCOMPARE(m_sim.control("counters", "upg")["upgrades"].asInt(), 1);
}

void TestDeviceControl::refusedUpgradesKeepTheSdkCodes_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("code");
    QTest::newRow("not an image") << writeFile("bad.bin", QByteArray(5000, 'z')) << int(HX_UPGRADE_INVALID_FORMAT);
    QTest::newRow("missing file") << m_dir.filePath("missing.bin") << int(HX_ERR_OPEN_FILE);
}

void TestDeviceControl::refusedUpgradesKeepTheSdkCodes()
{
    QFETCH(QString, file);
    QFETCH(int, code);
    Tavrin_DeviceInfo upg;
    QVERIFY(tavrin::CDataCenter::Instance()->findDevice(
        [](const Tavrin_DeviceInfo &d) { return fieldText(d.Name) == QLatin1String("upg"); }, &upg));
    if (DeviceAccessSession::state(upg.ID) != DEVICE_LOGIN_STATE_ONLINE) {
        // The good image rebooted the device: let the relogin bring it back.
        QVERIFY(m_session->advanceUntil(
            [&] { return DeviceAccessSession::state(upg.ID) == DEVICE_LOGIN_STATE_ONLINE; }));
    }
    HostNotes::instance().clear();
    const QByteArray path = file.toUtf8();
    QCOMPARE(Tavrin_Client_StartDeviceUpgrade(upg.ID, path.constData(), int(path.size()), UpgradeFromFile),
             1);
    QVERIFY(QTest::qWaitFor([&] {
        const auto steps = upgradeSteps(upg.ID);
        return !steps.isEmpty() && steps.last().v4 == 0;
    }, 30000));
    QCOMPARE(upgradeSteps(upg.ID).last().v5, code);
}

void TestDeviceControl::upgradeArgumentsAreChecked_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("mode");
    const QByteArray block(OnlineVersionSize, 'v');
    QTest::newRow("no data") << QByteArray() << 10 << UpgradeFromFile;
    QTest::newRow("no length") << QByteArray("/tmp/fw.bin") << 0 << UpgradeFromFile;
    QTest::newRow("a NUL inside the path") << QByteArray("/tmp/a\0b.bin", 12) << 12 << UpgradeFromFile;
    QTest::newRow("path too long") << QByteArray(MaxFirmwarePath + 1, 'p') << MaxFirmwarePath + 1
                                   << UpgradeFromFile;
    QTest::newRow("short online block") << block << OnlineVersionSize - 1 << UpgradeOnline;
    QTest::newRow("unknown mode") << block << OnlineVersionSize << 2;
}

// Refused at once, and nothing starts on any device.
void TestDeviceControl::upgradeArgumentsAreChecked()
{
    QFETCH(QByteArray, data);
    QFETCH(int, length);
    QFETCH(int, mode);
    const long device = 424242; // checked before any device is looked up
    QCOMPARE(Tavrin_Client_StartDeviceUpgrade(device, data.isNull() ? nullptr : data.constData(), length, mode),
             TAVRIN_ERR_BAD_ARGUMENT);
    QVERIFY(upgradeSteps(device).isEmpty());
}

// The block names the version the device offers; another name fails with
// the SDK's code; the offered one is fetched, written and reported.
void TestDeviceControl::onlineUpgradeFetchesTheOfferedVersion()
{
    const long device = addOnline("onl");
    QVERIFY(device > 0);
    const auto blockNaming = [](const QByteArray &name) {
        QByteArray block(OnlineVersionSize, '\0');
        block.replace(0, name.size(), name);
        block.replace(128, 10, "2026-12-10");
        return block;
    };
    const QByteArray other = blockNaming("HXFW_NVR_V9.9.bin");
    QCOMPARE(Tavrin_Client_StartDeviceUpgrade(device, other.constData(), int(other.size()), UpgradeOnline), 1);
    QVERIFY(upgradeEnded(device));
    QCOMPARE(upgradeSteps(device).last().v4, 0);
    QCOMPARE(upgradeSteps(device).last().v5, int(HX_UPGRADE_INVALID_VERSION));

    HostNotes::instance().clear();
    const QByteArray offered = blockNaming("HXFW_NVR_V4.03.R12.devsim.bin");
    QCOMPARE(Tavrin_Client_StartDeviceUpgrade(device, offered.constData(), int(offered.size()), UpgradeOnline),
             1);
    QVERIFY(upgradeEnded(device));
    const QList<HostNote> steps = upgradeSteps(device);
    QCOMPARE(steps.first().v4, 2); // started
    QCOMPARE(steps.last().v4, 1);
    QList<int> downloaded;
    for (const HostNote &n : steps)
        if (n.v4 == 3)
            downloaded << n.v3;
    QCOMPARE(downloaded, (QList<int>{0, 25, 50, 75, 100}));
    const Json::Value counters = m_sim.control("counters", "onl");
    QCOMPARE(counters["onlineUpgrades"].asInt(), 1);
    QCOMPARE(counters["lastOnlineVersion"].asString(), std::string("HXFW_NVR_V4.03.R12.devsim.bin"));
}

void TestDeviceControl::talkStartsAndStops()
{
    const long device = addOnline("talk");
    QVERIFY(device > 0);
    QCOMPARE(Tavrin_Client_StartTalk(device), 1);
    QVERIFY(HostNotes::instance().waitFor(1, 5, device));
    QVERIFY(HostNotes::instance().of(1, 5, device).first().v2 > 0);
    QCOMPARE(Tavrin_Client_StopTalk(device), 1);
    QVERIFY(HostNotes::instance().waitFor(1, 6, device));
    QVERIFY(HostNotes::instance().of(1, 6, device).first().v2 > 0);
    // A device that is not logged in cannot talk.
    Tavrin_Client_StartTalk(4242);
    QVERIFY(HostNotes::instance().waitFor(1, 5, 4242));
    QVERIFY(HostNotes::instance().of(1, 5, 4242).first().v2 < 0);
}

void TestDeviceControl::clearingTheDeviceLog()
{
    QCOMPARE(Tavrin_Client_ClearDevLog(QStringLiteral("nobody")), 0);
    QCOMPARE(Tavrin_Client_ClearDevLog(QStringLiteral("talk")), 1);
    Tavrin_DeviceInfo talk;
    QVERIFY(tavrin::CDataCenter::Instance()->findDevice(
        [](const Tavrin_DeviceInfo &d) { return fieldText(d.Name) == QLatin1String("talk"); }, &talk));
    QVERIFY(HostNotes::instance().waitFor(1, 17, talk.ID));
    QCOMPARE(HostNotes::instance().of(1, 17, talk.ID).first().v3, 1);
}

void TestDeviceControl::addressChangeMovesDeviceAndRecordFollows()
{
    // Added from the LAN search, the device keeps the serial and MAC from
    // which the address-change dialog builds its request.
    Tavrin_LanDeviceInfo found[16];
    int count = 16;
    Tavrin_Client_SearchDevice(found, &count, 1, 1500, 0);
    const long device = addOnline("move", 1);
    QVERIFY(device > 0);
    const Tavrin_DeviceInfo added = DeviceAccessSession::device(device);
    const QString key = fieldText(added.CloudID) + "_" + fieldText(added.MAC);
    QCOMPARE(key, QString::fromStdString(m_sim.serial("move") + "_" + m_sim.device("move")->settings().mac));
    Tavrin_ModifyIPInfo change;
    QCOMPARE(Tavrin_Client_GetLanDeviceInfo(key, &change.LanInfo), 1);
    const QString address = QStringLiteral("127.0.%1.%2")
                                .arg(QRandomGenerator::global()->bounded(1, 250))
                                .arg(QRandomGenerator::global()->bounded(2, 250));
    setField(change.LanInfo.IPAddress, address);
    setField(change.UserName, "admin");
    setField(change.Password, Password);
    QCOMPARE(Tavrin_Client_ModifyDeviceIP(device, &change), 1);
    QVERIFY(HostNotes::instance().waitFor(1, 16, device));
    QCOMPARE(HostNotes::instance().of(1, 16, device).first().v3, 1);
    QCOMPARE(QString::fromStdString(m_sim.device("move")->settings().address), address);
    QCOMPARE(fieldText(DeviceAccessSession::device(device).Address), address);
    // Logged in again at the new address (the device may still be moving its
    // listener at the first attempt; the relogin passes retry).
    QVERIFY(HostNotes::instance().waitFor(1, 3, device, 2));
    QVERIFY(m_session->advanceUntil(
        [&] { return DeviceAccessSession::state(device) == DEVICE_LOGIN_STATE_ONLINE; }));
    QVERIFY(QTest::qWaitFor([&] { return HostNotes::instance().of(1, 3, device).last().v3 == 1; }, 30000));
    QCOMPARE(DeviceAccessSession::state(device), int(DEVICE_LOGIN_STATE_ONLINE));
    QVERIFY(DeviceAccessSession::device(device).LoginHandle > 0);
}

QTEST_MAIN(TestDeviceControl)
#include "TestDeviceControl.moc"
