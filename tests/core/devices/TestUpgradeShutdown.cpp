// The library shut down while a firmware upgrade runs, against devsim: the
// upgrade ends with the library, no step reaches a host afterwards, and the
// SDK's threads call nothing that the shutdown freed (the sanitizer build
// stops at the first such call).
#include "DeviceAccessSession.h"
#include "DevsimFixture.h"

#include <QTemporaryDir>

#include <algorithm>

namespace {
constexpr const char *Password = "secret";
constexpr int UpgradeFromFile = 0;
constexpr int UpgradeOnline = 1;
constexpr int BatchFromFile = -1; // this test's own mark for a batch of one device
constexpr int OnlineVersionSize = 144;
// Long enough that the shutdown meets the upgrade while it sends.
constexpr int FirmwareBytes = 48 * 1024 * 1024;
// Upgrade steps as the host sees them.
constexpr int StepStarted = 2;
constexpr int StepDownloading = 3;
constexpr int StepSending = 4;
constexpr int StepUpgrading = 5;
constexpr int HostClassConfig = 4;
constexpr int SubtypeUpgradeStep = 10;
}

class TestUpgradeShutdown : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void shutdownEndsARunningUpgrade_data();
    void shutdownEndsARunningUpgrade();

private:
    long addOnline(const std::string &id);
    static QList<HostNote> upgradeSteps();
    // True once the host has seen the step at or above the percent.
    static bool stepArrived(int step, int percent);

    DevsimFixture m_sim{{"id=upg,channels=1,password=secret", "id=mark,channels=1,password=secret"}};
    QTemporaryDir m_dir;
    QString m_firmware;
};

// The device's ID once a login result says it is logged in; 0 otherwise.
long TestUpgradeShutdown::addOnline(const std::string &id)
{
    const long device = Tavrin_Client_AddDeviceByIP("127.0.0.1", m_sim.port(id), "admin", Password, 0, id.c_str(), 0,
                                                    0, 0, 0);
    const auto loggedIn = [&] {
        const QList<HostNote> states = HostNotes::instance().of(1, 3, device);
        return std::any_of(states.cbegin(), states.cend(), [](const HostNote &n) { return n.v3 == 1; });
    };
    return device > 0 && QTest::qWaitFor(loggedIn, 15000) ? device : 0;
}

QList<HostNote> TestUpgradeShutdown::upgradeSteps()
{
    QList<HostNote> steps;
    for (const HostNote &n : HostNotes::instance().all())
        if (n.msgClass == HostClassConfig && n.subtype == SubtypeUpgradeStep)
            steps.append(n);
    return steps;
}

bool TestUpgradeShutdown::stepArrived(int step, int percent)
{
    return QTest::qWaitFor([&] {
        for (const HostNote &n : upgradeSteps())
            if (n.v4 == step && n.v3 >= percent)
                return true;
        return false;
    }, 60000);
}

void TestUpgradeShutdown::initTestCase()
{
    QVERIFY2(m_sim.start(), m_sim.error().c_str());
    QFile file(m_dir.filePath("big.bin"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write(QByteArray("HXFW") + QByteArray(FirmwareBytes - 4, 'x')) == FirmwareBytes);
    m_firmware = file.fileName();
}

// The shutdown comes right after the host has seen a step: the start, while
// the firmware is being sent (the SDK's sender thread steps), while the
// device writes it or fetches an online version (its reader thread steps).
void TestUpgradeShutdown::shutdownEndsARunningUpgrade_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("percent");
    QTest::newRow("file, at its start") << UpgradeFromFile << StepStarted << 0;
    QTest::newRow("file, 1% sent") << UpgradeFromFile << StepSending << 1;
    QTest::newRow("file, half sent") << UpgradeFromFile << StepSending << 50;
    QTest::newRow("file, the device writes") << UpgradeFromFile << StepUpgrading << 0;
    QTest::newRow("online, the device fetches") << UpgradeOnline << StepDownloading << 0;
    QTest::newRow("batch, 1% sent") << BatchFromFile << StepSending << 1;
}

void TestUpgradeShutdown::shutdownEndsARunningUpgrade()
{
    QFETCH(int, mode);
    QFETCH(int, step);
    QFETCH(int, percent);
    HostNotes::instance().clear();
    auto session = std::make_unique<DeviceAccessSession>();
    QVERIFY(session->loginOperator());
    const long device = addOnline("upg");
    QVERIFY(device > 0);
    QByteArray data = m_firmware.toUtf8();
    if (mode == UpgradeOnline) {
        data = QByteArray(OnlineVersionSize, '\0');
        data.replace(0, 29, "HXFW_NVR_V4.03.R12.devsim.bin");
    }
    if (mode == BatchFromFile) {
        int devices[] = {int(device)};
        QVERIFY(Tavrin_Client_StartDeviceBatchUpgrade(data.constData(), int(data.size()), devices, 1) > 0);
    } else {
        QCOMPARE(Tavrin_Client_StartDeviceUpgrade(device, data.constData(), int(data.size()), mode), 1);
    }
    QVERIFY(stepArrived(step, percent));

    session.reset(); // Tavrin_Client_UnInit
    // From here on every note is one that came after UnInit returned.
    HostNotes::instance().takeAll();

    // A library started again delivers what its dispatch thread finds waiting
    // in arrival order: a step left behind would come before this login's result.
    session = std::make_unique<DeviceAccessSession>();
    QVERIFY(session->loginOperator());
    QVERIFY(addOnline("mark") > 0);
    QCOMPARE(upgradeSteps().size(), 0);
    session.reset();
}

QTEST_MAIN(TestUpgradeShutdown)
#include "TestUpgradeShutdown.moc"
