#include "CGlobalLogic.h"
#include "CLogInfoDevice.h"
#include "CLogStorage.h"
#include "CMainIni.h"
#include "CModelManager.h"
#include "DeviceTestSupport.h"
#include "FileSizeLimit.h"
#include "KitTestSupport.h"
#include "TestAppDir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTimer>
#include <QDateTimeEdit>
#include <QDir>
#include <QStandardItemModel>
#include <QToolButton>
#include <QtTest>
#include <cstring>

// One entry of the device combo.
struct Device
{
    QString name;
    int id;
};
Q_DECLARE_METATYPE(QList<Device>)

namespace {

// Refills the combo as the log page does: each item first without its
// device, which is set right after it was added.
void refill(CLogInfoDevice *page, const QList<Device> &devices)
{
    page->onUpdateDevicesInfo(0);
    QComboBox *combo = page->deviceCombo();
    combo->clear();
    for (const Device &device : devices) {
        combo->addItem(device.name, QVariant());
        combo->setItemData(combo->count() - 1, device.id, Qt::UserRole);
    }
    page->onUpdateDevicesInfo(1);
}

QByteArray abilityBlock(bool logStorage)
{
    QByteArray block(CLogInfoDevice::kAbilitySize, '\0');
    block[CLogInfoDevice::kLogStorageByte] = logStorage ? 1 : 0;
    return block;
}

Tavrin_LogInfo entry(int type, int subKind, const char *user, const char *detail)
{
    Tavrin_LogInfo record;
    record.subLogType = type;
    record.status = subKind;
    record.year = 2026;
    record.month = 12;
    record.day = 16;
    record.hour = 9;
    record.minute = 8;
    record.second = 7;
    std::strcpy(record.deviceName, user);
    std::strcpy(record.info, detail);
    return record;
}

} // namespace

// The device log page fed by the gateway's own signals, as the library
// would answer, and the log storage dialog.
class TestLogInfoDevice : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void deviceLogTexts_data();
    void deviceLogTexts();
    void pagingOnlyForTheSearchedFilter_data();
    void pagingOnlyForTheSearchedFilter();
    void newSearchDropsTheEarlierPaging();
    void deviceKeptAcrossARefill_data();
    void deviceKeptAcrossARefill();
    void setFollowsTheChosenDevicesAbility_data();
    void setFollowsTheChosenDevicesAbility();
    void exportNamesTheSearchedDevice();
    void emptyDeviceListAndEmptyAnswer();
    void storageSwitches_data();
    void storageSwitches();
    void secondStorageAnswerKeepsTheOpenDialog();
    void failedStorageReadSaysWhy_data();
    void failedStorageReadSaysWhy();

private:
    void searchOn(const QString &device);

    TestAppDir m_appDir;
    CLogInfoDevice *m_page = nullptr;
};

void TestLogInfoDevice::initTestCase()
{
    QVERIFY(KitTest::loadShippedSkin(m_appDir));
    QVERIFY(KitTest::applyShippedStyleSheet());
    CMainIni::setLoginInfo(QStringLiteral("operator"), QString(), 0);
    CGlobalLogic::Instance();
    m_page = new CLogInfoDevice;
    m_page->resize(1100, 600);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
}

void TestLogInfoDevice::cleanupTestCase()
{
    delete m_page;
    CGlobalLogic::UnInstance();
}

void TestLogInfoDevice::init()
{
    refill(m_page, {{"Gate", 5}, {"Yard", 7}});
    m_page->deviceCombo()->setCurrentIndex(0);
    FancyMessageBox::Instance()->setText(QString());
}

void TestLogInfoDevice::searchOn(const QString &device)
{
    m_page->deviceCombo()->setCurrentIndex(m_page->deviceCombo()->findText(device));
    QTest::mouseClick(m_page->searchButton(), Qt::LeftButton);
}

void TestLogInfoDevice::deviceLogTexts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("subKind");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QString>("typeText");
    QTest::addColumn<QString>("remark");
    QTest::newRow("shut down") << 1 << 0 << "Power" << "SystemManager" << "[Shut Down]Power";
    QTest::newRow("time changed, checked") << 1 << 1 << "TimeChanged" << "SystemManager" << "[Time Changed]Check Time";
    QTest::newRow("time changed, other") << 1 << 1 << "Manual" << "SystemManager" << "[Time Changed]Manual";
    QTest::newRow("recover time: title only") << 1 << 3 << "x" << "SystemManager" << "Recover Time";
    QTest::newRow("ntp server error") << 1 << 4 << "ServerError" << "SystemManager" << "[NTP]Server Error";
    QTest::newRow("reboot: title only") << 1 << 6 << "Start up" << "SystemManager" << "Reboot";
    QTest::newRow("save system state") << 1 << 11 << "ok" << "SystemManager" << "[Save System State]ok";
    QTest::newRow("unlisted system kind") << 1 << 12 << "x" << "SystemManager" << "";
    QTest::newRow("config key") << 2 << 0 << "General" << "ConfigOperation" << "[Save Config]General";
    QTest::newRow("config display text") << 2 << 0 << "BlindDetect" << "ConfigOperation"
                                         << "[Save Config]Camera Masking";
    QTest::newRow("config keys are case-sensitive") << 2 << 0 << "general" << "ConfigOperation"
                                                    << "[Save Config]general";
    QTest::newRow("config unlisted key") << 2 << 0 << "Fancy" << "ConfigOperation" << "[Save Config]Fancy";
    QTest::newRow("config other kind") << 2 << 1 << "General" << "ConfigOperation" << "";
    QTest::newRow("disk over: title only") << 3 << 2 << "d" << "StorageManager" << "Disk Over";
    QTest::newRow("disk error") << 3 << 4 << "Disk 2" << "StorageManager" << "[Disk Error]Disk 2";
    QTest::newRow("motion start") << 4 << 3 << "1" << "AlarmEvent" << "[Event Start]Motion Detect1 Channel";
    QTest::newRow("motion stop") << 4 << 18 << "2" << "AlarmEvent" << "[Event Stop]Motion Detect2 Channel";
    QTest::newRow("latched masking") << 4 << 35 << "3" << "AlarmEvent" << "[Event Latch]Camera Masking3 Channel";
    QTest::newRow("unknown event") << 4 << 45 << "4" << "AlarmEvent" << "[]Local Alarm4 Channel";
    QTest::newRow("no channel for disks") << 4 << 22 << "" << "AlarmEvent" << "[Event Stop]Storage Failure";
    QTest::newRow("face detection") << 4 << 14 << "" << "AlarmEvent" << "[Event Start]Face Detection";
    QTest::newRow("negative alarm kind") << 4 << -1 << "1" << "AlarmEvent" << "";
    QTest::newRow("record hides the detail") << 5 << 1 << "Regular" << "RecordOperation" << "[Record]Timing Record";
    QTest::newRow("record unknown") << 5 << 3 << "" << "RecordOperation" << "[Record]Unknow";
    QTest::newRow("login") << 6 << 0 << "Network" << "UserManager" << "[Login]Network";
    QTest::newRow("logout: title only") << 6 << 1 << "Network" << "UserManager" << "Logout";
    QTest::newRow("modify group") << 6 << 9 << "ops" << "UserManager" << "[Modify Group]ops";
    QTest::newRow("file search") << 7 << 1 << "Record" << "FileAccess" << "[File Search]Record";
    QTest::newRow("unknown type word") << 8 << 0 << "x" << "" << "";
    QTest::newRow("type zero") << 0 << 0 << "x" << "" << "";
}

void TestLogInfoDevice::deviceLogTexts()
{
    QFETCH(int, type);
    QFETCH(int, subKind);
    QFETCH(QString, detail);
    QFETCH(QString, typeText);
    QFETCH(QString, remark);
    // The entry before leaves texts behind that must not show through.
    m_page->translateLogInfo(1, 0, QStringLiteral("left over"));
    m_page->translateLogInfo(type, subKind, detail);
    QCOMPARE(m_page->typeText(), typeText);
    QCOMPARE(m_page->remarkText(), remark);
}

// After a search the library reports the paging; any filter that differs
// from the searched one disables both buttons, and going back to it brings
// the reported states back.
void TestLogInfoDevice::pagingOnlyForTheSearchedFilter_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("previous");
    QTest::addColumn<bool>("next");
    for (const char *change : {"type", "begin", "end", "device"}) {
        QTest::newRow(qPrintable(QString(change) + ", next only")) << change << false << true;
        QTest::newRow(qPrintable(QString(change) + ", both")) << change << true << true;
    }
}

void TestLogInfoDevice::pagingOnlyForTheSearchedFilter()
{
    QFETCH(QString, change);
    QFETCH(bool, previous);
    QFETCH(bool, next);
    searchOn("Gate");
    emit CGlobalLogic::Instance()->emitLoginfoDeviceBtnState(5, previous, next);
    QCOMPARE(m_page->previousButton()->isEnabled(), previous);
    QCOMPARE(m_page->nextButton()->isEnabled(), next);

    QDateTimeEdit *begin = m_page->beginEdit();
    QDateTimeEdit *end = m_page->endEdit();
    const QDateTime searchedBegin = begin->dateTime();
    const QDateTime searchedEnd = end->dateTime();
    auto set = [&](bool searched) {
        if (change == "type")
            m_page->typeCombo()->setCurrentIndex(searched ? 0 : 4);
        else if (change == "begin")
            begin->setDateTime(searched ? searchedBegin : searchedBegin.addSecs(60));
        else if (change == "end")
            end->setDateTime(searched ? searchedEnd : searchedEnd.addSecs(-60));
        else
            m_page->deviceCombo()->setCurrentIndex(searched ? 0 : 1);
    };
    set(false);
    QVERIFY(!m_page->previousButton()->isEnabled());
    QVERIFY(!m_page->nextButton()->isEnabled());
    set(true);
    QCOMPARE(m_page->previousButton()->isEnabled(), previous);
    QCOMPARE(m_page->nextButton()->isEnabled(), next);
    // The paging buttons show their whole texts on the skin.
    for (QToolButton *button : {m_page->previousButton(), m_page->nextButton()})
        QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
}

// The library reports no paging for a result of one page: the pages of the
// search before must not stay offered.
void TestLogInfoDevice::newSearchDropsTheEarlierPaging()
{
    searchOn("Gate");
    emit CGlobalLogic::Instance()->emitLoginfoDeviceBtnState(5, 1, 1);
    QVERIFY(m_page->previousButton()->isEnabled() && m_page->nextButton()->isEnabled());
    QTest::mouseClick(m_page->searchButton(), Qt::LeftButton);
    emit CGlobalLogic::Instance()->deviceLogInfoSearch(entry(6, 0, "admin", "Network"), 1);
    QVERIFY(!m_page->previousButton()->isEnabled());
    QVERIFY(!m_page->nextButton()->isEnabled());
    m_page->typeCombo()->setCurrentIndex(2);
    m_page->typeCombo()->setCurrentIndex(0);
    QVERIFY(!m_page->previousButton()->isEnabled());
    QVERIFY(!m_page->nextButton()->isEnabled());
}

// The chosen device stays chosen across a refill of the list, wherever it
// moved; when it is gone the first device is taken and the table emptied.
void TestLogInfoDevice::deviceKeptAcrossARefill_data()
{
    QTest::addColumn<QList<Device>>("devices");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<int>("deviceId");
    QTest::addColumn<int>("rows");
    QTest::newRow("same list") << QList<Device>{{"Gate", 5}, {"Yard", 7}} << "Yard" << 7 << 1;
    QTest::newRow("a device before it") << QList<Device>{{"Dock", 3}, {"Gate", 5}, {"Yard", 7}} << "Yard" << 7 << 1;
    QTest::newRow("same name twice") << QList<Device>{{"Yard", 6}, {"Yard", 7}} << "Yard" << 7 << 1;
    QTest::newRow("device gone") << QList<Device>{{"Dock", 3}, {"Gate", 5}} << "Dock" << 3 << 0;
}

void TestLogInfoDevice::deviceKeptAcrossARefill()
{
    QFETCH(QList<Device>, devices);
    QFETCH(QString, chosen);
    QFETCH(int, deviceId);
    QFETCH(int, rows);
    searchOn("Yard");
    emit CGlobalLogic::Instance()->deviceLogInfoSearch(entry(6, 0, "admin", "Network"), 1);
    QCOMPARE(m_page->deviceId(), 7);
    QCOMPARE(m_page->model()->rowCount(), 1);
    refill(m_page, devices);
    QCOMPARE(m_page->deviceCombo()->currentText(), chosen);
    QCOMPARE(m_page->deviceCombo()->currentData().toInt(), deviceId);
    QCOMPARE(m_page->deviceId(), deviceId);
    QCOMPARE(m_page->model()->rowCount(), rows);
}

// "Set" shows exactly when the chosen device's ability block has byte 197;
// another device's answer (the configuration pages read them too) and a
// failed read change nothing.
void TestLogInfoDevice::setFollowsTheChosenDevicesAbility_data()
{
    QTest::addColumn<int>("answeringDevice");
    QTest::addColumn<bool>("logStorage");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("shownBefore");
    QTest::addColumn<bool>("shown");
    QTest::newRow("chosen device has it") << 7 << true << 1 << false << true;
    QTest::newRow("chosen device lacks it") << 7 << false << 1 << true << false;
    QTest::newRow("other device has it") << 5 << true << 1 << false << false;
    QTest::newRow("other device lacks it") << 5 << false << 1 << true << true;
    QTest::newRow("failed read") << 7 << true << -1 << false << false;
}

void TestLogInfoDevice::setFollowsTheChosenDevicesAbility()
{
    QFETCH(int, answeringDevice);
    QFETCH(bool, logStorage);
    QFETCH(int, result);
    QFETCH(bool, shownBefore);
    QFETCH(bool, shown);
    m_page->deviceCombo()->setCurrentIndex(1);
    QCOMPARE(m_page->deviceId(), 7);
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    emit gateway->deviceConfigUpdated(7, -1, 0, abilityBlock(shownBefore), CLogInfoDevice::kAbilitySize, 1);
    QCOMPARE(m_page->setButton()->isVisible(), shownBefore);
    emit gateway->deviceConfigUpdated(answeringDevice, -1, 0, abilityBlock(logStorage), CLogInfoDevice::kAbilitySize,
                                      result);
    QCOMPARE(m_page->setButton()->isVisible(), shown);
}

void TestLogInfoDevice::exportNamesTheSearchedDevice()
{
    QDir exports(CMainIni::getLogExportPath());
    for (const QString &file : exports.entryList(QDir::Files))
        exports.remove(file);
    searchOn("Gate");
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    emit gateway->deviceLogInfoSearch(entry(2, 0, "admin", "General"), 2);
    emit gateway->deviceLogInfoSearch(entry(4, 18, "System", "2"), 2);
    m_page->deviceCombo()->setCurrentIndex(1); // the operator picks another device
    QTest::mouseClick(m_page->exportButton(), Qt::LeftButton);
    QCOMPARE(DeviceTest::toast(), QString("Device log info export success"));
    const QStringList files = exports.entryList(QDir::Files);
    QCOMPARE(files.size(), 1);
    QVERIFY2(files.first().startsWith("Device Log-") && files.first().endsWith(".txt"), qPrintable(files.first()));
    QFile file(exports.filePath(files.first()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(file.readAll()),
             QString("No:1\t DevName:Gate\t Time:2026-12-16 09:08:07\t User Name:admin\t Type:ConfigOperation\t "
                     "Remark:[Save Config]General\t\n"
                     "No:2\t DevName:Gate\t Time:2026-12-16 09:08:07\t User Name:System\t Type:AlarmEvent\t "
                     "Remark:[Event Stop]Motion Detect2 Channel\t\n\n"));

    // A full disk: the failure is reported and no cut-off file stays.
    QVERIFY(file.remove());
    {
        FileSizeLimit fullDisk(64);
        QTest::mouseClick(m_page->exportButton(), Qt::LeftButton);
    }
    QCOMPARE(DeviceTest::toast(), QString("Can not creat DeviceLog.txt!"));
    QVERIFY(exports.entryList(QDir::Files).isEmpty());
}

void TestLogInfoDevice::emptyDeviceListAndEmptyAnswer()
{
    searchOn("Gate");
    emit CGlobalLogic::Instance()->deviceLogInfoSearch(Tavrin_LogInfo(), 0);
    QCOMPARE(DeviceTest::toast(), QString("No logs"));
    QCOMPARE(m_page->model()->rowCount(), 0);

    refill(m_page, {});
    for (QToolButton *button : {m_page->searchButton(), m_page->clearButton()}) {
        FancyMessageBox::Instance()->setText(QString());
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(DeviceTest::toast(), QString("There is no device!"));
    }
    for (auto page : {&CLogInfoDevice::onSearchPreviousLogInfo, &CLogInfoDevice::onSearchNextLogInfo}) {
        FancyMessageBox::Instance()->setText(QString());
        (m_page->*page)();
        QCOMPARE(DeviceTest::toast(), QString("There is no device!"));
    }
}

// Flash can be changed only while Memory is on; Save writes both as 0 or 1.
void TestLogInfoDevice::storageSwitches_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<bool>("flashEnabled");
    QTest::addColumn<QString>("clicks");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("both on, unchanged") << QByteArray("\x05\x09", 2) << true << "" << QByteArray("\x01\x01", 2);
    QTest::newRow("flash alone kept as read") << QByteArray("\x00\x01", 2) << false << ""
                                              << QByteArray("\x00\x01", 2);
    QTest::newRow("memory off clears flash") << QByteArray("\x01\x01", 2) << true << "m"
                                             << QByteArray("\x00\x00", 2);
    QTest::newRow("memory back on, flash off") << QByteArray("\x01\x01", 2) << true << "mm"
                                               << QByteArray("\x01\x00", 2);
    QTest::newRow("flash on") << QByteArray("\x01\x00", 2) << true << "f" << QByteArray("\x01\x01", 2);
    QTest::newRow("flash stays off without memory") << QByteArray("\x00\x00", 2) << false << "f"
                                                    << QByteArray("\x00\x00", 2);
}

void TestLogInfoDevice::storageSwitches()
{
    QFETCH(QByteArray, record);
    QFETCH(bool, flashEnabled);
    QFETCH(QString, clicks);
    QFETCH(QByteArray, written);
    CLogStorage *dialog = m_page->storageDialog();
    dialog->setStorageConfig(7, record.constData());
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QCOMPARE(dialog->windowTitle(), QString("Log Storage Ctrl"));
    QCOMPARE(dialog->objectName(), QString("BoxDialog_LogStorageDlg"));
    QCOMPARE(dialog->flashBox()->isEnabled(), flashEnabled);
    for (QChar click : clicks)
        QTest::mouseClick(click == 'm' ? dialog->memoryBox() : dialog->flashBox(), Qt::LeftButton, {}, QPoint(8, 8));
    if (QTest::currentDataTag() == QByteArray("both on, unchanged"))
        QCOMPARE(KitTest::saveGalleryPicture(dialog, KitTest::galleryFolder(), "CLogStorage"), QString());
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->writtenRecord(), written);
}

// "Set" pressed twice sends two reads: the second answer neither runs a
// second modal loop over the first nor replaces what the open dialog shows.
void TestLogInfoDevice::secondStorageAnswerKeepsTheOpenDialog()
{
    m_page->deviceCombo()->setCurrentIndex(1);
    QCOMPARE(m_page->deviceId(), 7);
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    CLogStorage *dialog = m_page->storageDialog();
    const auto answer = [gateway](const QByteArray &record) {
        emit gateway->deviceConfigUpdated(7, -1, CLogInfoDevice::kStorageCommand, record, CLogInfoDevice::kStorageSize,
                                          1);
    };
    bool secondAnswered = false;
    bool firstKept = false;
    QTimer::singleShot(0, dialog, [&] {
        answer(QByteArray("\x00\x00", 2));
        firstKept = dialog->isVisible() && dialog->memoryBox()->isChecked() && dialog->flashBox()->isChecked();
        secondAnswered = true;
        dialog->cancelButton()->click();
    });
    answer(QByteArray("\x01\x01", 2));
    QTRY_VERIFY_WITH_TIMEOUT(secondAnswered, 30000);
    QVERIFY(firstKept);
    QVERIFY(!dialog->isVisible());
}

void TestLogInfoDevice::failedStorageReadSaysWhy_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("reason");
    QTest::newRow("offline") << -3 << 0 << CGlobalLogic::getErrorString(-3);
    QTest::newRow("time-out") << -4 << 0 << CGlobalLogic::getErrorString(-4);
    QTest::newRow("record of the wrong length") << 1 << CLogInfoDevice::kStorageSize + 1
                                                << CGlobalLogic::getErrorString(0);
}

// "Set" whose read brings no settings opens nothing and says why.
void TestLogInfoDevice::failedStorageReadSaysWhy()
{
    QFETCH(int, result);
    QFETCH(int, length);
    QFETCH(QString, reason);
    m_page->deviceCombo()->setCurrentIndex(1);
    emit CGlobalLogic::Instance()->deviceConfigUpdated(7, -1, CLogInfoDevice::kStorageCommand,
                                                       QByteArray(length, '\1'), length, result);
    QCOMPARE(FancyMessageBox::Instance()->text(), "The log storage settings could not be read: " + reason);
    QVERIFY(!m_page->storageDialog()->isVisible());
}

QTEST_MAIN(TestLogInfoDevice)
#include "TestLogInfoDevice.moc"
