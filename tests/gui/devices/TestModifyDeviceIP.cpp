#include "CGlobalLogic.h"
#include "CModelManager.h"
#include "CModifyDeviceIP.h"
#include "CMyIpAddrEdit.h"
#include "DevicePageStart.h"
#include "DeviceTestSupport.h"
#include "DevsimFixture.h"
#include "FancyMessageBox.h"
#include "KitTestSupport.h"
#include "TestAppDir.h"

#include <QLineEdit>
#include <QProcess>
#include <QRandomGenerator>
#include <QToolButton>
#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QtTest>

namespace {

// Python's reading of a mask and gateway: "mask" when ipaddress refuses the
// mask, "gateway" when the gateway lies outside the address's network, else
// "ok".
QString pythonVerdict(const QString &address, const QString &mask, const QString &gateway)
{
    const QString script = QStringLiteral(
        "import ipaddress,sys\n"
        "a,m,g=sys.argv[1:4]\n"
        "try:\n"
        "    n=ipaddress.IPv4Network(a+'/'+m,strict=False)\n"
        "except ValueError:\n"
        "    print('mask');sys.exit()\n"
        "print('ok' if ipaddress.IPv4Address(g) in n else 'gateway')\n");
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), script, address, mask, gateway});
    python.waitForFinished(30000);
    return QString::fromLatin1(python.readAllStandardOutput()).trimmed();
}

} // namespace

class TestModifyDeviceIP : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void maskAndGatewayRules_data();
    void maskAndGatewayRules();
    void answersToOtherRequestsAreIgnored();
    void changeMovesTheSimulatedDevice();

private:
    TestAppDir m_appDir;
    DevsimFixture m_sim{{"id=move,type=ipc,channels=1,password=secret,address=127.0.0.61"}};
    int m_device = 0;
};

void TestModifyDeviceIP::initTestCase()
{
    const QString failure = DeviceTest::startWithShippedSkin(m_sim, m_appDir);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(DeviceTest::loginAdmin());
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    gateway->loadLocalDeviceList();
    // Found by the LAN search first, the device keeps its serial and MAC when added.
    gateway->searchDevice(1500, true, 0);
    m_device = gateway->addDevice(0, 0, QStringLiteral("127.0.0.61"), m_sim.port("move"), QString(),
                                  QStringLiteral("admin"), QStringLiteral("secret"), QStringLiteral("Mover"), 0, 1,
                                  DEVICE_KIND_IPC, 1);
    QVERIFY(m_device > 0);
    QVERIFY(QTest::qWaitFor(
        [&] {
            Tavrin_DeviceInfo record;
            return gateway->getDeviceInfo(m_device, &record) > 0 && record.LoginHandle > 0 && record.MAC[0];
        },
        30000));
}

void TestModifyDeviceIP::cleanupTestCase()
{
    CModelManager::UnInstance();
    CGlobalLogic::UnInstance();
}

void TestModifyDeviceIP::maskAndGatewayRules_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("gateway");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<bool>("pythonAgrees");
    QTest::newRow("/24") << "10.1.2.3" << "255.255.255.0" << "10.1.2.1" << "ok" << true;
    QTest::newRow("/32") << "10.1.2.3" << "255.255.255.255" << "10.1.2.3" << "ok" << true;
    QTest::newRow("/1") << "10.1.2.3" << "128.0.0.0" << "99.0.0.1" << "ok" << true;
    QTest::newRow("/20") << "172.16.5.4" << "255.255.240.0" << "172.16.15.254" << "ok" << true;
    QTest::newRow("gateway outside") << "10.1.2.3" << "255.255.255.0" << "10.1.3.1" << "gateway" << true;
    QTest::newRow("/20 gateway outside") << "172.16.5.4" << "255.255.240.0" << "172.16.16.1" << "gateway" << true;
    QTest::newRow("holes") << "10.1.2.3" << "255.0.255.0" << "10.1.2.1" << "mask" << true;
    // Python reads 0.0.0.255 as a host mask (/24); to the dialog it is a broken mask.
    QTest::newRow("host mask") << "10.1.2.3" << "0.0.0.255" << "10.1.2.1" << "mask" << false;
    // Python reads 0.0.0.0 as /0; the dialog refuses an empty run of ones.
    QTest::newRow("mask 0.0.0.0") << "10.1.2.3" << "0.0.0.0" << "10.1.2.1" << "mask" << false;
    // The fields give "..." when empty; Python refuses it too.
    QTest::newRow("empty mask") << "10.1.2.3" << "..." << "10.1.2.1" << "mask" << true;
    // Octets are read as decimal numbers: leading zeros count for nothing,
    // where Python refuses them.
    QTest::newRow("leading zeros") << "10.1.2.3" << "255.255.255.000" << "10.1.2.01" << "ok" << false;
}

void TestModifyDeviceIP::maskAndGatewayRules()
{
    QFETCH(QString, address);
    QFETCH(QString, mask);
    QFETCH(QString, gateway);
    QFETCH(QString, verdict);
    QFETCH(bool, pythonAgrees);
    const QString refusal = CModifyDeviceIP::checkSettings(address, mask, gateway);
    const QString dialog = refusal.isEmpty() ? "ok" : refusal == "SetSubMarkFailed" ? "mask" : "gateway";
    QCOMPARE(dialog, verdict);
    if (pythonAgrees)
        QCOMPARE(pythonVerdict(address, mask, gateway), verdict);
    else
        QVERIFY(pythonVerdict(address, mask, gateway) != verdict);
}

// Only the answer for this dialog's device, while its request is open, counts.
void TestModifyDeviceIP::answersToOtherRequestsAreIgnored()
{
    Tavrin_DeviceInfo record;
    QVERIFY(CGlobalLogic::Instance()->getDeviceInfo(m_device, &record) > 0);
    CModifyDeviceIP dialog;
    QCOMPARE(dialog.setDevice(QString::fromLatin1(record.CloudID), QString::fromLatin1(record.MAC)), 1);
    dialog.show();
    const QString before = dialog.addressEdit()->text();
    Tavrin_LanDeviceInfo stray;
    qstrncpy(stray.IPAddress, "127.9.9.9", sizeof stray.IPAddress);
    dialog.onUpdateGetAutoGetAddressInfo(m_device, 1, stray);
    QCOMPARE(dialog.addressEdit()->text(), before);
    dialog.onUpdateModifyDeviceIPResult(m_device, 1);
    QVERIFY(dialog.isVisible());

    dialog.onbtnAutoGetAddress();
    QVERIFY(!dialog.autoGetAddressButton()->isEnabled());
    QVERIFY(!dialog.modifyButton()->isEnabled());
    dialog.onUpdateGetAutoGetAddressInfo(m_device + 1000, 1, stray);
    QCOMPARE(dialog.addressEdit()->text(), before);
    QVERIFY(!dialog.modifyButton()->isEnabled());
    // The library's own answer arrives and re-enables both buttons.
    QVERIFY(QTest::qWaitFor([&] { return dialog.modifyButton()->isEnabled(); }, 30000));
    QVERIFY(dialog.autoGetAddressButton()->isEnabled());
    QCOMPARE(KitTest::saveGalleryPicture(&dialog, KitTest::galleryFolder(), QStringLiteral("modify_device_ip_dialog")),
             QString());
}

void TestModifyDeviceIP::changeMovesTheSimulatedDevice()
{
    Tavrin_DeviceInfo record;
    QVERIFY(CGlobalLogic::Instance()->getDeviceInfo(m_device, &record) > 0);
    CModifyDeviceIP dialog;
    QCOMPARE(dialog.setDevice(QString::fromLatin1(record.CloudID), QString::fromLatin1(record.MAC)), 1);
    dialog.show();
    QCOMPARE(dialog.userEdit()->text(), QStringLiteral("admin"));
    const QString address = QStringLiteral("127.0.%1.%2")
                                .arg(QRandomGenerator::global()->bounded(1, 250))
                                .arg(QRandomGenerator::global()->bounded(2, 250));
    dialog.addressEdit()->setText(address);
    dialog.maskEdit()->setText(QStringLiteral("255.0.0.0"));
    dialog.gatewayEdit()->setText(QStringLiteral("127.0.0.1"));
    dialog.passwordEdit()->setText(QStringLiteral("secret"));
    QTest::mouseClick(dialog.modifyButton(), Qt::LeftButton);
    QVERIFY(!dialog.modifyButton()->isEnabled());
    QVERIFY(QTest::qWaitFor([&] { return !dialog.isVisible(); }, 30000));
    QCOMPARE(DeviceTest::toast(), QStringLiteral("Modify device's IP success!"));
    QCOMPARE(QString::fromStdString(m_sim.device("move")->settings().address), address);
    QVERIFY(CGlobalLogic::Instance()->getDeviceInfo(m_device, &record) > 0);
    QCOMPARE(QString::fromLatin1(record.Address), address);
}

QTEST_MAIN(TestModifyDeviceIP)
#include "TestModifyDeviceIP.moc"
