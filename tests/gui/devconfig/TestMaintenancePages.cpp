#include "CGlobalLogic.h"
#include "ComboTexts.h"
#include "ConfigPageHarness.h"
#include "DeviceTestSupport.h"
#include "KitTestSupport.h"
#include "RecordField.h"
#include "TestAppDir.h"
#include "storage/CUserManagerConfig.h"
#include "system/COtherToolFunctionConfig.h"
#include "system/CRebootDevcie.h"
#include "system/CRebootDialog.h"
#include "system/CResumeDefaultConfig.h"
#include "system/CSystemVersion.h"
#include "system/CToolManagerConfig.h"

#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

constexpr long kDevice = 6;
constexpr int kVersionFunction = 34;

using DeviceTest::decodeQr;

// A version record: build time 2015-01-04 10:20:30, the run-time count,
// channel counts 3 + 5, alarms 2 and 1, extra channels 7, NAT state and text.
RecordBuilder versionRecord(int runTime, int natState, const QByteArray &natText)
{
    RecordBuilder record(CSystemVersion::kRecordSize);
    record.text(0, 64, "V4.02.R11.T2").int32(64, 3).int32(68, 5).int32(72, 7).int32(76, 2).int32(80, 1);
    record.int32(84, runTime).int32(92, 2015).int32(96, 1).int32(100, 4).int32(108, 10).int32(112, 20);
    record.int32(116, 30).int32(124, natState).text(128, 256, natText);
    return record;
}

} // namespace

// The device information page, the tool tab container and the reboot page,
// over fixture records in the real container.
class TestMaintenancePages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void versionOfAnAddressedDevice_data();
    void versionOfAnAddressedDevice();
    void versionOfAUuidDevice();
    void uuidCode_data();
    void uuidCode();
    void secondVersion_data();
    void secondVersion();
    void failedVersionReadLeavesOK();
    void toolTabsStartOnTheFirstAndRelay();
    void rebootPageRunsItsDialog();

private:
    CSystemVersion *openVersion(const QByteArray &record, int loginKind);

    TestAppDir m_appDir;
    FixtureConfigTransport m_transport;
    QString m_folder;
};

void TestMaintenancePages::initTestCase()
{
    QVERIFY(KitTest::loadShippedSkin(m_appDir));
    QVERIFY(KitTest::applyShippedStyleSheet());
    QVERIFY(ConfigPageHarness::showContainer(m_transport));
    m_folder = KitTest::galleryFolder() + "/config";
    QVERIFY(QDir().mkpath(m_folder));
}

void TestMaintenancePages::cleanupTestCase()
{
    ConfigPageHarness::closeContainer();
}

CSystemVersion *TestMaintenancePages::openVersion(const QByteArray &record, int loginKind)
{
    ConfigPageHarness::Device device;
    device.id = kDevice;
    if (!ConfigPageHarness::bind(m_transport, device, -1))
        return nullptr;
    Tavrin_DeviceInfo info = DeviceConfigHarness::deviceRecord(int(kDevice), 0, 4, 4);
    info.LoginType = loginKind;
    std::strcpy(info.CloudID, "SERIAL0001");
    m_transport.addDevice(info);
    std::strcpy(g_configDeviceContext.serialNumber, "SERIAL0001");
    DeviceConfigHarness::container()->onReturnMainPanel();
    m_transport.setRecord(kDevice, -1, CSystemVersion::kCommand, record);
    return ConfigPageHarness::open<CSystemVersion>(kVersionFunction);
}

void TestMaintenancePages::versionOfAnAddressedDevice_data()
{
    QTest::addColumn<int>("runTime");
    QTest::addColumn<int>("natState");
    QTest::addColumn<bool>("ownCloudId");
    QTest::addColumn<QString>("run");
    QTest::addColumn<QString>("nat");
    QTest::addColumn<QString>("cloudId");
    QTest::newRow("just under two") << 119 << 3 << true << "1" << "nat.example/Connected" << "DEV-CLOUD-ID";
    QTest::newRow("two") << 120 << 0 << true << "2" << "nat.example/Disabled" << "DEV-CLOUD-ID";
    QTest::newRow("state outside the list") << 0 << 5 << true << "0" << "nat.example/" << "DEV-CLOUD-ID";
    QTest::newRow("no cloud ID of its own") << 60 << 1 << false << "1" << "nat.example/Detecting DNS" << "SERIAL0001";
}

void TestMaintenancePages::versionOfAnAddressedDevice()
{
    QFETCH(int, runTime);
    QFETCH(int, natState);
    QFETCH(bool, ownCloudId);
    QFETCH(QString, run);
    QFETCH(QString, nat);
    QFETCH(QString, cloudId);
    RecordBuilder record = versionRecord(runTime, natState, "nat.example");
    // The device's own ID counts only with byte 88 set and the text at 512.
    record.text(384, 128, "DEV-CLOUD-ID").byte(88, 1).text(512, 128, ownCloudId ? "x" : "");
    CSystemVersion *page = openVersion(record, 0);
    QVERIFY(page);
    QCOMPARE(page->label->text(), QString("Version"));
    QCOMPARE(page->labelVersionInfo->text(), QString("V4.02.R11.T2"));
    QCOMPARE(page->labelBuilTimeInfo->text(), QString("2015-01-04 10:20:30"));
    QCOMPARE(page->labelRunStatusInfo->text(), run);
    QCOMPARE(page->labelRecordChansInfo->text(), QString("8"));
    QCOMPARE(page->labelAlarmInChannels->text(), QString("2"));
    QCOMPARE(page->labelAlarmOutChannels->text(), QString("1"));
    QCOMPARE(page->labelExtraChannel->text(), QString("7"));
    QCOMPARE(page->labelNatStatus->text(), nat);
    QCOMPARE(page->labelCloudID->text(), cloudId);
    QVERIFY(page->labelCloudID->isVisible());
    QVERIFY(!page->labelUUID_2->isVisible());
    QVERIFY(!page->labelSnQRCode->isVisible());
}

void TestMaintenancePages::versionOfAUuidDevice()
{
    RecordBuilder record = versionRecord(0, 2, "relay");
    record.int32(640, 1).text(644, 32, "ABC").int32(676, 0x01020304);
    CSystemVersion *page = openVersion(record, CSystemVersion::kUuidLoginKind);
    QVERIFY(page);
    QCOMPARE(page->label->text(), QString("Hardware Version"));
    QCOMPARE(page->labelFirmwareVersion_2->text(), QString("ABC_20150104"));
    QCOMPARE(page->labelDeviceName_2->text(), QString("ABCB-8"));
    QCOMPARE(page->labelModel_2->text(), QString("ABCB-8"));
    QCOMPARE(page->labelTUTKVersion_2->text(), QString("V1.2.3.4"));
    QCOMPARE(page->labelNatStatus->text(), QString("relay/Connecting"));
    QVERIFY(!page->labelCloudID->isVisible());
    QVERIFY(!page->labelSnQRCode->isVisible()); // no UUID
    // No hardware identity: those values are emptied; the second version stays.
    record.int32(640, 0).int32(676, 0x02140905);
    page = openVersion(record, CSystemVersion::kUuidLoginKind);
    QVERIFY(page);
    QCOMPARE(page->labelFirmwareVersion_2->text(), QString());
    QCOMPARE(page->labelDeviceName_2->text(), QString());
    QCOMPARE(page->labelTUTKVersion_2->text(), QString("V1.2.3.4"));
}

// The UUID's code decodes to the UUID; a code the picture buffer cannot
// hold is not drawn and the label is hidden.
void TestMaintenancePages::uuidCode_data()
{
    QTest::addColumn<QByteArray>("uuid");
    QTest::addColumn<int>("modules");
    QTest::newRow("20 capitals and digits") << QByteArray("ABCDEFGHJK0123456789") << 21;
    QTest::newRow("mixed case") << QByteArray("uuid-7f3a9c2e-41d8-4b6e-9a0c") << 29;
    QTest::newRow("too large for the buffer") << QByteArray(300, 'x') << 0;
}

void TestMaintenancePages::uuidCode()
{
    QFETCH(QByteArray, uuid);
    QFETCH(int, modules);
    RecordBuilder record = versionRecord(0, 3, "n");
    record.int32(680, 1).text(756, 320, uuid);
    CSystemVersion *page = openVersion(record, CSystemVersion::kUuidLoginKind);
    QVERIFY(page);
    QCOMPARE(page->labelUUID_2->text(), QString::fromLatin1(uuid.left(319)));
    if (modules == 0) {
        QVERIFY(!page->labelSnQRCode->isVisible());
        return;
    }
    QVERIFY(page->labelSnQRCode->isVisible());
    QCOMPARE(page->labelSnQRCode->size(), QSize(115, 115));
    QCOMPARE(page->codeModules(), modules);
    const QImage picture = page->codePicture();
    QCOMPARE(picture.width(), 5 * modules + 11);
    QCOMPARE(decodeQr(picture, 5), QString::fromLatin1(uuid));
    // What the operator sees, the 115-pixel label, decodes as well.
    if (modules == 21)
        QCOMPARE(decodeQr(page->labelSnQRCode->pixmap().toImage(), 5), QString::fromLatin1(uuid));
}

void TestMaintenancePages::secondVersion_data()
{
    QTest::addColumn<quint32>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << quint32(0x01020304) << "V1.2.3.4";
    QTest::newRow("hex digits read as decimal") << quint32(0x02140905) << "V2.14.9.5";
    QTest::newRow("a letter digit") << quint32(0x0A1F0099) << "V0.0.0.99";
}

void TestMaintenancePages::secondVersion()
{
    QFETCH(quint32, value);
    QFETCH(QString, shown);
    QCOMPARE(CSystemVersion::secondVersion(value), shown);
}

void TestMaintenancePages::failedVersionReadLeavesOK()
{
    ConfigPageHarness::Device device;
    device.id = kDevice;
    QVERIFY(ConfigPageHarness::bind(m_transport, device, -1));
    DeviceConfigHarness::container()->onReturnMainPanel();
    m_transport.setRecord(kDevice, -1, CSystemVersion::kCommand, QByteArray(), -3);
    DeviceConfigHarness::container()->onFunctionSelected(kVersionFunction);
    auto *page = qobject_cast<CSystemVersion *>(DeviceConfigHarness::container()->currentPage());
    QVERIFY(page);
    QTRY_VERIFY_WITH_TIMEOUT(page->isEnabled(), 30000);
    QVERIFY(page->toolButtonOK->isEnabled());
    QVERIFY(!page->labelVersionInfo->isEnabled());
    QTest::mouseClick(page->toolButtonOK, Qt::LeftButton);
    QCOMPARE(DeviceConfigHarness::container()->currentPage(),
             static_cast<QWidget *>(DeviceConfigHarness::container()->panel()));
}

// Every show starts on "Resume Default"; Apply saves the current tab's
// page once it holds its read, Cancel only asks to go back; the replies and
// the upgrade request pass through.
void TestMaintenancePages::toolTabsStartOnTheFirstAndRelay()
{
    ConfigPageHarness::Device device;
    device.id = kDevice;
    QVERIFY(ConfigPageHarness::bind(m_transport, device, -1));
    m_transport.setRecord(kDevice, -1, CResumeDefaultConfig::kCommand, QByteArray(CResumeDefaultConfig::kRecordSize, 1));
    CToolManagerConfig tools(nullptr);
    tools.resize(900, 700);
    QCOMPARE(tools.objectName(), QString("DeviceConfigWidget_CToolManagerConfig"));
    QCOMPARE(tools.tabWidget()->count(), 3);
    QCOMPARE(tools.tabWidget()->tabText(2), QString("Other Function"));
    tools.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tools));
    tools.tabWidget()->setCurrentIndex(2);
    tools.hide();
    tools.show();
    QCOMPARE(tools.tabWidget()->currentIndex(), 0);
    // One button row: the container's, never a page's under it.
    for (CConfigPageBase *page : {static_cast<CConfigPageBase *>(tools.resumeDefault()),
                                  static_cast<CConfigPageBase *>(tools.userManager()),
                                  static_cast<CConfigPageBase *>(tools.otherTool())})
        for (QToolButton *button : {page->toolButtonApply, page->toolButtonOK, page->toolButtonCancel})
            QVERIFY(!button || !button->isVisibleTo(&tools));
    for (QToolButton *button : {tools.toolButtonApply, tools.toolButtonOK, tools.toolButtonCancel})
        QVERIFY(button->isVisible());
    QCOMPARE(KitTest::saveGalleryPicture(&tools, m_folder, "CToolManagerConfig"), QString());

    QSignalSpy saved(tools.resumeDefault(), &CConfigPageBase::saveConfig);
    QSignalSpy back(&tools, &CToolManagerConfig::returnToMainPanel);
    QTest::mouseClick(tools.toolButtonCancel, Qt::LeftButton);
    QCOMPARE(back.size(), 1);
    QCOMPARE(saved.size(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(tools.toolButtonOK->isEnabled(), 30000);
    QTest::mouseClick(tools.toolButtonOK, Qt::LeftButton);
    QCOMPARE(saved.size(), 1);
    QCOMPARE(saved.first().at(0).toInt(), tools.resumeDefault()->command());
    QCOMPARE(back.size(), 2);

    QSignalSpy upgrade(&tools, &CToolManagerConfig::startUpgrade);
    emit tools.otherTool()->startUpgrade(QByteArray("/tmp/firmware.bin"), 17, 0);
    QCOMPARE(upgrade.size(), 1);
    QCOMPARE(upgrade.first().at(0).toByteArray(), QByteArray("/tmp/firmware.bin"));
    QCOMPARE(upgrade.first().at(1).toInt(), 17);
    emit tools.otherTool()->returnToMainPanel();
    QCOMPARE(back.size(), 3);
}

void TestMaintenancePages::rebootPageRunsItsDialog()
{
    CRebootDevcie page(nullptr);
    QCOMPARE(page.command(), 0);
    QVERIFY(!page.buffer());
    bool seen = false;
    DeviceTest::whenModal<CRebootDialog>([&](CRebootDialog *dialog) {
        seen = true;
        // A plain dialog: its picture is one colour, so the blank check of
        // the gallery helper does not apply.
        dialog->grab().save(m_folder + "/CRebootDialog.png");
        dialog->reject();
    });
    page.show();
    QVERIFY(seen);
    QVERIFY(QFile::exists(m_folder + "/CRebootDialog.png"));
}

QTEST_MAIN(TestMaintenancePages)
#include "TestMaintenancePages.moc"
