#include "CDeviceConfigTransport.h"
#include "CFileChooser.h"
#include "CModelManager.h"
#include "ComboTexts.h"
#include "DevsimConfigSession.h"
#include "FancyMessageBox.h"
#include "MaintenanceSeeds.h"
#include "RecordField.h"
#include "system/COtherToolFunctionConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

constexpr int kMoreFunction = 38;
constexpr int kNeedsRebootCode = -11401; // the SDK's "saved; takes effect after a reboot"
constexpr int kInvalidFormat = -11805;

using ComboTexts::selection;
using devsim::MaintenanceRecord::OfferedVersion;

// One report of an upgrade as the panel's overlay showed it.
struct UpgradeStep
{
    int step;
    int progress;
    int result;
    QString stepText;
    int bar;
};

} // namespace

// The maintenance page with the real gateway, core library and simulated
// devices: the seeded maintenance record shown and saved, an export that
// holds the device's data, an import the device takes after a reboot, and
// local and online firmware upgrades with their steps on the panel. Each
// step that reboots a device has a device of its own.
class TestOtherToolDevsim : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void seededMaintenanceIsShownAndSaved();
    void exportHoldsTheDeviceData();
    void importNeedingARebootRebootsTheDevice();
    void localUpgradeOfAFileWithoutTheHeaderFails();
    void localUpgradeStepsToSuccess();
    void onlineUpgradeStepsOnTheDevice();

private:
    COtherToolFunctionConfig *openPage(long device);
    void choose(const QString &path);
    // A file of the bytes among the test's files; its path, empty when unwritten.
    QString writeFile(const QString &name, const QByteArray &bytes);
    // The upgrade reports until one ends the upgrade; false when none does.
    bool waitForUpgradeEnd();

    TestAppDir m_appDir;
    DevsimFixture m_sim{{"id=dvr,type=dvr,channels=4,password=secret,address=127.0.0.151",
                         "id=imp,type=dvr,channels=4,password=secret,address=127.0.0.152,reboot-seconds=1",
                         "id=upg,type=dvr,channels=4,password=secret,address=127.0.0.153,reboot-seconds=1",
                         "id=onl,type=dvr,channels=4,password=secret,address=127.0.0.154,reboot-seconds=1"}};
    CDeviceConfigWidget *m_container = nullptr;
    QMap<QString, int> m_devices;
    QTemporaryDir m_files;
    QList<UpgradeStep> m_steps;
};

void TestOtherToolDevsim::initTestCase()
{
    QVERIFY2(m_sim.start(), m_sim.error().c_str());
    QVERIFY(KitTest::loadShippedSkin(m_appDir));
    QVERIFY(KitTest::applyShippedStyleSheet());
    QVERIFY(DeviceTest::loginAdmin());
    for (const char *id : {"dvr", "imp", "upg", "onl"}) {
        const int device = DevsimConfigSession::addDevice(m_sim, id, 4, DEVICE_KIND_DVR);
        QVERIFY(device > 0);
        m_devices.insert(id, device);
    }
    for (int device : m_devices)
        QVERIFY(DevsimConfigSession::waitForLogin(device));
    m_container = DevsimConfigSession::showContainer(QSize(1280, 800));
    QVERIFY(m_container);
    // After the container's own link: the panel has shown each report.
    connect(CDeviceConfigTransport::instance(), &CDeviceConfigTransport::updateDeviceUpgradeProgress, this,
            [this](long, long, int, int progress, int step, int result) {
                CDeviceConfigPanel *panel = m_container->panel();
                m_steps.append({step, progress, result, panel->stepLabel()->text(), panel->progressBar()->value()});
            });
}

void TestOtherToolDevsim::cleanupTestCase()
{
    CFileChooser::setHook({});
    DeviceConfigHarness::releaseContainer();
    CModelManager::UnInstance();
    CGlobalLogic::UnInstance();
}

void TestOtherToolDevsim::init()
{
    m_steps.clear();
    FancyMessageBox::Instance()->setText(QString());
}

COtherToolFunctionConfig *TestOtherToolDevsim::openPage(long device)
{
    m_container->onReturnMainPanel();
    if (!DevsimConfigSession::openDevice(m_container, device, -1) || !m_container->panel()->isFunctionShown(kMoreFunction))
        return nullptr;
    m_container->onFunctionSelected(kMoreFunction);
    auto *page = qobject_cast<COtherToolFunctionConfig *>(m_container->currentPage());
    if (!page || !QTest::qWaitFor([&] { return page->isEnabled() && page->toolButtonOK->isEnabled(); }, 30000))
        return nullptr;
    return page;
}

void TestOtherToolDevsim::choose(const QString &path)
{
    CFileChooser::setHook([path](QWidget *, const CFileChooser::Request &) { return path; });
}

QString TestOtherToolDevsim::writeFile(const QString &name, const QByteArray &bytes)
{
    QFile file(m_files.filePath(name));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() ? file.fileName() : QString();
}

bool TestOtherToolDevsim::waitForUpgradeEnd()
{
    return QTest::qWaitFor(
        [&] { return !m_steps.isEmpty() && (m_steps.last().step == 0 || m_steps.last().step == 1); }, 30000);
}

// The seeded record: reboot on Tuesday at 03:00, deletion after 30 days,
// automatic upgrade on, and a later version offered online. Edits saved
// through the page read back from the device.
void TestOtherToolDevsim::seededMaintenanceIsShownAndSaved()
{
    const long dvr = m_devices.value("dvr");
    COtherToolFunctionConfig *page = openPage(dvr);
    QVERIFY(page);
    QCOMPARE(selection(page->comboBoxAutoReboot), QString("Tuesday"));
    QCOMPARE(selection(page->comboBoxAtTime), QString("03:00"));
    QCOMPARE(selection(page->comboBoxAutoDelete), QString("DeleteCustom"));
    QCOMPARE(page->lineEditDaysAgo->text(), QString("30"));
    QVERIFY(page->checkBoxAutoUpgrade->isVisible());
    QVERIFY(page->checkBoxAutoUpgrade->isChecked());
    QCOMPARE(page->labelOnlineUpgradeVersion->text(), QString("V4.03.R12.devsim.bin"));
    QVERIFY(page->toolButtonOnlineUpgrade->isVisible());
    QVERIFY(page->toolButtonLocalUpgrade->isVisible());
    QCOMPARE(KitTest::saveGalleryPicture(m_container, KitTest::galleryFolder() + "/config",
                                         "COtherToolFunctionConfig_devsim"),
             QString());

    page->comboBoxAutoReboot->setCurrentIndex(7);
    page->comboBoxAtTime->setCurrentIndex(22);
    page->lineEditDaysAgo->setText("12");
    page->checkBoxAutoUpgrade->setChecked(false);
    QTest::mouseClick(page->toolButtonOK, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(DeviceTest::toast().startsWith("Auto Maintain Save Config"), 30000);
    const QByteArray saved = DevsimConfigSession::readRecord(dvr, -1, COtherToolFunctionConfig::kCommand,
                                                             COtherToolFunctionConfig::kRecordSize);
    QCOMPARE(saved.size(), COtherToolFunctionConfig::kRecordSize);
    QCOMPARE(RecordField::int32At(saved, 4), 7);
    QCOMPARE(RecordField::int32At(saved, 8), 22);
    QCOMPARE(RecordField::int32At(saved, 12), 12);
    QCOMPARE(RecordField::byteAt(saved, 84), quint8(0));
    QCOMPARE(RecordField::textAt(saved, 204, 128), QString(OfferedVersion)); // the upgrade part is the device's
}

// The file holds exactly the device's data bytes, under the device's name.
void TestOtherToolDevsim::exportHoldsTheDeviceData()
{
    COtherToolFunctionConfig *page = openPage(m_devices.value("dvr"));
    QVERIFY(page);
    const QString folder = m_files.filePath("export");
    QVERIFY(QDir().mkpath(folder));
    choose(folder);
    QTest::mouseClick(page->toolButtonExportConfig, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(DeviceTest::toast(), QString("Export Config Success!"), 30000);
    const QStringList files = QDir(folder).entryList(QDir::Files);
    QCOMPARE(files.size(), 1);
    QVERIFY2(QRegularExpression("^Cfg_NVR-SIM_\\d{12}_\\.cfg$").match(files.first()).hasMatch(),
             qPrintable(files.first()));
    QFile file(folder + "/" + files.first());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray::fromStdString(devsim::MaintenanceRecord::exportData()));
}

// The device says the import takes effect after a reboot: success, and the
// device is rebooted without a question.
void TestOtherToolDevsim::importNeedingARebootRebootsTheDevice()
{
    COtherToolFunctionConfig *page = openPage(m_devices.value("imp"));
    QVERIFY(page);
    const QString path = writeFile("import.cfg", QByteArray(2000, 'c'));
    QVERIFY(!path.isEmpty());
    Json::Value failure;
    failure["call"] = "config-set";
    failure["code"] = kNeedsRebootCode;
    QCOMPARE(m_sim.control("fail-next", "imp", failure)["status"].asInt(), 0);
    choose(path);
    // The reboot's own toast soon follows: what showed as the page went back.
    QString shownWhenBack;
    const QMetaObject::Connection back = connect(page, &CConfigPageBase::returnToMainPanel, this,
                                                 [&] { shownWhenBack = DeviceTest::toast(); });
    QTest::mouseClick(page->toolButtonImportConfig, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(shownWhenBack, QString("Import Config Success!"), 30000);
    disconnect(back);
    QTRY_COMPARE_WITH_TIMEOUT(m_sim.control("counters", "imp")["reboots"].asInt(), 1, 30000);
    QCOMPARE(m_container->currentPage(), static_cast<QWidget *>(m_container->panel()));
}

// The device refuses an image without its header with the SDK's code, and
// the panel ends the upgrade with the failure.
void TestOtherToolDevsim::localUpgradeOfAFileWithoutTheHeaderFails()
{
    COtherToolFunctionConfig *page = openPage(m_devices.value("upg"));
    QVERIFY(page);
    const QString path = writeFile("plain.bin", QByteArray(100000, 'p'));
    QVERIFY(!path.isEmpty());
    choose(path);
    QTest::mouseClick(page->toolButtonBrowse, Qt::LeftButton);
    QTest::mouseClick(page->toolButtonLocalUpgrade, Qt::LeftButton);
    QVERIFY(waitForUpgradeEnd());
    QCOMPARE(m_steps.last().step, 0);
    QCOMPARE(m_steps.last().result, kInvalidFormat);
    QCOMPARE(CGlobalLogic::getUpgradeErrorString(m_steps.last().result), QString("Invalid Format"));
    QVERIFY2(DeviceTest::toast().endsWith("Upgrade Failed"), qPrintable(DeviceTest::toast()));
    QVERIFY(!m_container->panel()->progressBar()->isVisible());
    QCOMPARE(m_sim.control("counters", "upg")["upgrades"].asInt(), 0);
}

// An image with the header: data sent, then written by the device, each
// shown on the panel's overlay with its percentage, then success.
void TestOtherToolDevsim::localUpgradeStepsToSuccess()
{
    COtherToolFunctionConfig *page = openPage(m_devices.value("upg"));
    QVERIFY(page);
    const QString path = writeFile("firmware.bin", QByteArray("HXFW") + QByteArray(300000, 'f'));
    QVERIFY(!path.isEmpty());
    choose(path);
    QTest::mouseClick(page->toolButtonBrowse, Qt::LeftButton);
    QTest::mouseClick(page->toolButtonLocalUpgrade, Qt::LeftButton);
    QCOMPARE(m_container->currentPage(), static_cast<QWidget *>(m_container->panel()));
    QVERIFY(waitForUpgradeEnd());
    QCOMPARE(m_steps.last().step, 1);
    QVERIFY2(DeviceTest::toast().endsWith("Upgrade Success"), qPrintable(DeviceTest::toast()));
    QStringList shown;
    for (const UpgradeStep &step : m_steps)
        if (step.step == 4 || step.step == 5) {
            // The writing step's bar runs from 1 to 99 and keeps its value outside that.
            if (step.step == 4 || (step.progress >= 1 && step.progress <= 99))
                QCOMPARE(step.bar, step.progress);
            if (shown.isEmpty() || shown.last() != step.stepText)
                shown << step.stepText;
        }
    QCOMPARE(shown, (QStringList{"SendData", "Upgrading"}));
    QCOMPARE(m_sim.control("counters", "upg")["upgrades"].asInt(), 1);
}

// The offered version's block reaches the device, which fetches and writes
// it with steps as a file upgrade has.
void TestOtherToolDevsim::onlineUpgradeStepsOnTheDevice()
{
    COtherToolFunctionConfig *page = openPage(m_devices.value("onl"));
    QVERIFY(page);
    QVERIFY(page->toolButtonOnlineUpgrade->isVisible());
    QTest::mouseClick(page->toolButtonOnlineUpgrade, Qt::LeftButton);
    QVERIFY(waitForUpgradeEnd());
    QCOMPARE(m_steps.last().step, 1);
    QVERIFY2(DeviceTest::toast().endsWith("Upgrade Success"), qPrintable(DeviceTest::toast()));
    QStringList shown;
    for (const UpgradeStep &step : m_steps)
        if ((step.step == 3 || step.step == 5) && (shown.isEmpty() || shown.last() != step.stepText))
            shown << step.stepText;
    QCOMPARE(shown, (QStringList{"Downloading", "Upgrading"}));
    const Json::Value counters = m_sim.control("counters", "onl");
    QCOMPARE(counters["onlineUpgrades"].asInt(), 1);
    QCOMPARE(QString::fromStdString(counters["lastOnlineVersion"].asString()), QString(OfferedVersion));
    QCOMPARE(counters["upgrades"].asInt(), 0);
}

QTEST_MAIN(TestOtherToolDevsim)
#include "TestOtherToolDevsim.moc"
