#include "CFileChooser.h"
#include "CGlobalLogic.h"
#include "ComboTexts.h"
#include "ConfigPageHarness.h"
#include "DeviceTestSupport.h"
#include "FancyMessageBox.h"
#include "KitTestSupport.h"
#include "ManualClock.h"
#include "RecordField.h"
#include "TestAppDir.h"
#include "system/COtherToolFunctionConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

constexpr long kDevice = 8;
constexpr int kMoreFunction = 38;
constexpr int kExportCommand = COtherToolFunctionConfig::kExportCommand;
constexpr int kExportSize = COtherToolFunctionConfig::kExportRecordSize;

using ComboTexts::selection;

// A maintenance record over a background pattern: automatic reboot, hour and
// deletion, the automatic-upgrade flags, the firmware's identity and build
// date, and no online upgrade offered.
RecordBuilder maintenanceRecord(int day, int hour, int deleteDays)
{
    RecordBuilder record = RecordBuilder(COtherToolFunctionConfig::kRecordSize).pattern();
    record.int32(4, day).int32(8, hour).int32(12, deleteDays).byte(0, 0).byte(16, 0).byte(84, 0);
    record.text(96, 64, "HX3521-NVR").int32(160, 2016).int32(164, 5).int32(168, 1);
    record.int32(192, 1).byte(196, 0).int32(200, 1);
    return record;
}

// An export answer: the length field, the device's name, and data bytes
// that hold every byte value.
QByteArray exportAnswer(qint32 lengthField, const QByteArray &name, int dataBytes)
{
    RecordBuilder record(kExportSize);
    record.int32(0, lengthField).text(4, 64, name);
    QByteArray answer = record;
    for (int i = 0; i < dataBytes; ++i)
        answer[68 + i] = char((i * 13 + 5) & 0xff);
    return answer;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
}

bool isShown(const QWidget *widget, const QWidget *page)
{
    return widget->isVisibleTo(page);
}

} // namespace

// The maintenance page in the real container over fixture records: the
// automatic maintenance fields, the upgrade rows, both upgrades as they
// reach the transport, and the configuration export and import with files.
class TestOtherToolPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void maintenanceFields_data();
    void maintenanceFields();
    void maintenanceChanges();
    void onlineUpgradeRow_data();
    void onlineUpgradeRow();
    void specialBoardHasNoLocalUpgrade_data();
    void specialBoardHasNoLocalUpgrade();
    void localUpgradeReachesTheTransport_data();
    void localUpgradeReachesTheTransport();
    void localUpgradeRefusals();
    void onlineUpgradeHandsOnTheBlock();
    void refusedUpgradeIsShownOnThePanel();
    void exportWritesTheDataBytes_data();
    void exportWritesTheDataBytes();
    void exportKeepsAnExistingFile();
    void exportFailuresAreShown_data();
    void exportFailuresAreShown();
    void importSendsTheFile_data();
    void importSendsTheFile();
    void importOfAnUnreadableFileSendsNothing();
    void importResults_data();
    void importResults();
    void gallery();

private:
    COtherToolFunctionConfig *openPage(const QByteArray &record);
    // Answers the next chooser with path, and notes the request.
    void choose(const QString &path);
    QString runExport(const QByteArray &answer, int result = 1);

    TestAppDir m_appDir;
    FixtureConfigTransport m_transport;
    ConfigPageHarness::Device m_device;
    QTemporaryDir m_files;
    ManualClock m_clock{QDateTime(QDate(2016, 3, 2), QTime(14, 5, 30))};
    QList<CFileChooser::Request> m_requests;
};

void TestOtherToolPage::initTestCase()
{
    QVERIFY(KitTest::loadShippedSkin(m_appDir));
    QVERIFY(KitTest::applyShippedStyleSheet());
    QVERIFY(ConfigPageHarness::showContainer(m_transport));
    m_device.id = kDevice;
    QVERIFY(ConfigPageHarness::bind(m_transport, m_device, -1));
}

void TestOtherToolPage::cleanupTestCase()
{
    CFileChooser::setHook({});
    ConfigPageHarness::closeContainer();
}

void TestOtherToolPage::init()
{
    m_transport.saves.clear();
    m_transport.reads.clear();
    m_transport.reboots.clear();
    m_transport.upgrades.clear();
    m_requests.clear();
    FancyMessageBox::Instance()->setText(QString());
    Clock::install(&m_clock);
}

void TestOtherToolPage::cleanup()
{
    Clock::install(nullptr);
    CFileChooser::setHook({});
}

COtherToolFunctionConfig *TestOtherToolPage::openPage(const QByteArray &record)
{
    DeviceConfigHarness::container()->onReturnMainPanel();
    m_transport.setRecord(kDevice, -1, COtherToolFunctionConfig::kCommand, record);
    return ConfigPageHarness::open<COtherToolFunctionConfig>(kMoreFunction);
}

void TestOtherToolPage::choose(const QString &path)
{
    CFileChooser::setHook([this, path](QWidget *, const CFileChooser::Request &request) {
        m_requests.append(request);
        return path;
    });
}

void TestOtherToolPage::maintenanceFields_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("deleteDays");
    QTest::addColumn<QString>("dayShown");
    QTest::addColumn<bool>("hourShown");
    QTest::addColumn<QString>("deleteShown");
    QTest::addColumn<QString>("daysText");
    QTest::addColumn<int>("savedDays");
    QTest::newRow("never, no deletion") << 0 << 5 << 0 << "Never" << false << "DeleteNever" << "1" << 0;
    QTest::newRow("every day at 23:00") << 1 << 23 << 7 << "Everyday" << true << "DeleteCustom" << "7" << 7;
    QTest::newRow("Saturday, deletion past the field") << 8 << 0 << 300 << "Saturday" << true << "DeleteCustom"
                                                       << "255" << 255;
}

// Each record's fields in the controls, and a save that sends them back with
// every other byte as the device sent it.
void TestOtherToolPage::maintenanceFields()
{
    QFETCH(int, day);
    QFETCH(int, hour);
    QFETCH(int, deleteDays);
    QFETCH(QString, dayShown);
    QFETCH(bool, hourShown);
    QFETCH(QString, deleteShown);
    QFETCH(QString, daysText);
    QFETCH(int, savedDays);
    const QByteArray record = maintenanceRecord(day, hour, deleteDays);
    COtherToolFunctionConfig *page = openPage(record);
    QVERIFY(page);
    QCOMPARE(selection(page->comboBoxAutoReboot), dayShown);
    QCOMPARE(selection(page->comboBoxAtTime), QString("%1:00").arg(hour, 2, 10, QChar('0')));
    QCOMPARE(isShown(page->comboBoxAtTime, page), hourShown);
    QCOMPARE(isShown(page->labelAt, page), hourShown);
    QCOMPARE(selection(page->comboBoxAutoDelete), deleteShown);
    QCOMPARE(page->lineEditDaysAgo->text(), daysText);
    QCOMPARE(isShown(page->lineEditDaysAgo, page), deleteDays > 0);
    QVERIFY(!isShown(page->checkBoxAutoUpgrade, page));
    QVERIFY(!isShown(page->toolButtonApply, page));
    QTest::mouseClick(page->toolButtonOK, Qt::LeftButton);
    QCOMPARE(m_transport.saves.size(), 1);
    QByteArray expected = record;
    RecordField::setInt32At(expected, 12, savedDays);
    QCOMPARE(m_transport.saves.first().command, COtherToolFunctionConfig::kCommand);
    QCOMPARE(m_transport.saves.first().bytes, expected);
    QCOMPARE(DeviceConfigHarness::container()->currentPage(),
             static_cast<QWidget *>(DeviceConfigHarness::container()->panel()));
}

// Edits as the operator makes them, and the automatic upgrade switch of a
// device that offers it.
void TestOtherToolPage::maintenanceChanges()
{
    RecordBuilder record = maintenanceRecord(0, 2, 0);
    record.byte(0, 1).byte(16, 1).byte(84, 0);
    COtherToolFunctionConfig *page = openPage(record);
    QVERIFY(page);
    QVERIFY(!isShown(page->comboBoxAtTime, page));
    page->comboBoxAutoReboot->setCurrentIndex(1);
    QVERIFY(isShown(page->comboBoxAtTime, page));
    page->comboBoxAutoDelete->setCurrentIndex(1);
    QVERIFY(isShown(page->lineEditDaysAgo, page));
    page->lineEditDaysAgo->clear();
    QCOMPARE(page->lineEditDaysAgo->text(), QString("1"));
    page->lineEditDaysAgo->setText("45");
    QVERIFY(isShown(page->checkBoxAutoUpgrade, page));
    QVERIFY(!page->checkBoxAutoUpgrade->isChecked());
    page->checkBoxAutoUpgrade->setChecked(true);
    page->comboBoxAtTime->setCurrentIndex(4);
    page->onSaveConfig();
    QCOMPARE(m_transport.saves.size(), 1);
    const QByteArray saved = m_transport.saves.first().bytes;
    QCOMPARE(RecordField::int32At(saved, 4), 1);
    QCOMPARE(RecordField::int32At(saved, 8), 4);
    QCOMPARE(RecordField::int32At(saved, 12), 45);
    QCOMPARE(RecordField::byteAt(saved, 84), quint8(1));
}

void TestOtherToolPage::onlineUpgradeRow_data()
{
    QTest::addColumn<int>("offered");
    QTest::addColumn<int>("checked");
    QTest::addColumn<int>("listed");
    QTest::addColumn<QByteArray>("onlineDate");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("button");
    QTest::newRow("not offered") << 0 << 1 << 1 << QByteArray("2016-06-01") << QByteArray("fw_V1.2.3.bin")
                                 << "" << false;
    QTest::newRow("check failed") << 1 << 0 << 1 << QByteArray("2016-06-01") << QByteArray("fw_V1.2.3.bin")
                                  << "Online Failed" << false;
    QTest::newRow("nothing listed") << 1 << 1 << 0 << QByteArray("2016-06-01") << QByteArray("fw_V1.2.3.bin")
                                    << "Online Version New" << false;
    QTest::newRow("same date") << 1 << 1 << 1 << QByteArray("2016-05-01") << QByteArray("fw_V1.2.3.bin")
                               << "Online Version New" << false;
    QTest::newRow("older") << 1 << 1 << 1 << QByteArray("2015-12-31") << QByteArray("fw_V1.2.3.bin")
                           << "Online Version New" << false;
    QTest::newRow("newer") << 1 << 1 << 1 << QByteArray("2016-06-01") << QByteArray("fw_V1.2.3.bin")
                           << "V1.2.3.bin" << true;
    QTest::newRow("newer, name without _V") << 1 << 1 << 1 << QByteArray("2016-05-02") << QByteArray("fw-2.0.bin")
                                            << "fw-2.0.bin" << true;
}

// Firmware built 2016-05-01 against what the device offers online.
void TestOtherToolPage::onlineUpgradeRow()
{
    QFETCH(int, offered);
    QFETCH(int, checked);
    QFETCH(int, listed);
    QFETCH(QByteArray, onlineDate);
    QFETCH(QByteArray, name);
    QFETCH(QString, shown);
    QFETCH(bool, button);
    RecordBuilder record = maintenanceRecord(1, 0, 0);
    record.byte(196, offered).int32(192, checked).int32(200, listed).text(204, 128, name).text(332, 16, onlineDate);
    COtherToolFunctionConfig *page = openPage(record);
    QVERIFY(page);
    QCOMPARE(isShown(page->labelOnlineUpgradeVersion, page), offered != 0);
    QCOMPARE(isShown(page->labelUpgradeOnlineUpgrade, page), offered != 0);
    if (offered)
        QCOMPARE(page->labelOnlineUpgradeVersion->text(), shown);
    QCOMPARE(isShown(page->toolButtonOnlineUpgrade, page), button);
    QVERIFY(isShown(page->groupBoxUpgrade, page)); // the local row stays
}

void TestOtherToolPage::specialBoardHasNoLocalUpgrade_data()
{
    QTest::addColumn<QByteArray>("setting");
    QTest::addColumn<QByteArray>("hardware");
    QTest::addColumn<QDate>("built");
    QTest::addColumn<bool>("local");
    const QDate special(2014, 9, 26);
    QTest::newRow("default board, its date") << QByteArray() << QByteArray("HX3520D-V1-S") << special << false;
    QTest::newRow("default board, another date") << QByteArray() << QByteArray("HX3520D-V1") << QDate(2014, 9, 27)
                                                 << true;
    QTest::newRow("other board, the date") << QByteArray() << QByteArray("HX3521-NVR") << special << true;
    QTest::newRow("board from config.ini") << QByteArray("BOARD-X") << QByteArray("a BOARD-X b") << special << false;
    QTest::newRow("letter case counts") << QByteArray("BOARD-X") << QByteArray("board-x") << special << true;
}

// The no-local-upgrade rule; a record without an online row then hides the
// whole group, and the next record of another device brings both back.
void TestOtherToolPage::specialBoardHasNoLocalUpgrade()
{
    QFETCH(QByteArray, setting);
    QFETCH(QByteArray, hardware);
    QFETCH(QDate, built);
    QFETCH(bool, local);
    KitTest::writeConfig(m_appDir, setting.isEmpty() ? QByteArray() : "[Device]\nNoLocalUpgradeBoard=" + setting + "\n");
    RecordBuilder record = maintenanceRecord(0, 0, 0);
    record.text(96, 64, hardware).int32(160, built.year()).int32(164, built.month()).int32(168, built.day());
    COtherToolFunctionConfig *page = openPage(record);
    QVERIFY(page);
    for (QWidget *row : QList<QWidget *>{page->labelLocalUpgrade, page->labelFileName, page->lineEditFilePath,
                                         page->toolButtonBrowse, page->toolButtonLocalUpgrade})
        QCOMPARE(isShown(row, page), local);
    QCOMPARE(isShown(page->groupBoxUpgrade, page), local);
    page = openPage(maintenanceRecord(0, 0, 0));
    QVERIFY(page);
    QVERIFY(isShown(page->groupBoxUpgrade, page));
    QVERIFY(isShown(page->toolButtonLocalUpgrade, page));
    KitTest::writeConfig(m_appDir, QByteArray());
}

void TestOtherToolPage::localUpgradeReachesTheTransport_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("plain") << "/tmp/firmware/fw_V1.2.bin";
    QTest::newRow("non-ASCII folder") << QString::fromUtf8("/tmp/固件/升级.bin");
    QTest::newRow("256 characters") << "/" + QString(251, 'f') + ".bin";
}

// The chosen path reaches the transport with its byte length and mode 0 for
// the bound device, and the container shows the panel for the progress.
void TestOtherToolPage::localUpgradeReachesTheTransport()
{
    QFETCH(QString, path);
    COtherToolFunctionConfig *page = openPage(maintenanceRecord(0, 0, 0));
    QVERIFY(page);
    choose(path);
    QTest::mouseClick(page->toolButtonBrowse, Qt::LeftButton);
    QCOMPARE(m_requests.size(), 1);
    QCOMPARE(m_requests.first().caption, QString("Upgrade File"));
    QCOMPARE(m_requests.first().filter, QString("*zip *.bin"));
    QCOMPARE(page->lineEditFilePath->text(), path);
    QTest::mouseClick(page->toolButtonLocalUpgrade, Qt::LeftButton);
    QCOMPARE(m_transport.upgrades.size(), 1);
    QCOMPARE(m_transport.upgrades.first().device, kDevice);
    QCOMPARE(m_transport.upgrades.first().data, path.toUtf8());
    QCOMPARE(m_transport.upgrades.first().mode, 0);
    QCOMPARE(DeviceConfigHarness::container()->currentPage(),
             static_cast<QWidget *>(DeviceConfigHarness::container()->panel()));
}

void TestOtherToolPage::localUpgradeRefusals()
{
    COtherToolFunctionConfig *page = openPage(maintenanceRecord(0, 0, 0));
    QVERIFY(page);
    QTest::mouseClick(page->toolButtonLocalUpgrade, Qt::LeftButton);
    QCOMPARE(DeviceTest::toast(), QString("Please select a upgrade file!"));
    choose("/" + QString(252, 'f') + ".bin");
    QTest::mouseClick(page->toolButtonBrowse, Qt::LeftButton);
    QCOMPARE(DeviceTest::toast(), QString("The upgrade filepath is too long!"));
    QCOMPARE(page->lineEditFilePath->text(), QString());
    choose(QString());
    QTest::mouseClick(page->toolButtonBrowse, Qt::LeftButton);
    QCOMPARE(page->lineEditFilePath->text(), QString());
    QVERIFY(m_transport.upgrades.isEmpty());
    QCOMPARE(DeviceConfigHarness::container()->currentPage(), static_cast<QWidget *>(page));
}

// The block of record bytes 204-347, mode 1: never a path.
void TestOtherToolPage::onlineUpgradeHandsOnTheBlock()
{
    RecordBuilder record = maintenanceRecord(0, 0, 0);
    record.byte(196, 1).text(204, 128, "nvr_V2.0.1.bin").text(332, 16, "2016-07-01");
    COtherToolFunctionConfig *page = openPage(record);
    QVERIFY(page);
    QVERIFY(isShown(page->toolButtonOnlineUpgrade, page));
    QTest::mouseClick(page->toolButtonOnlineUpgrade, Qt::LeftButton);
    QCOMPARE(m_transport.upgrades.size(), 1);
    QCOMPARE(m_transport.upgrades.first().mode, 1);
    QCOMPARE(m_transport.upgrades.first().data, record.bytes().mid(204, 144));
    QCOMPARE(DeviceConfigHarness::container()->currentPage(),
             static_cast<QWidget *>(DeviceConfigHarness::container()->panel()));
}

// A request the library refuses at once sends no step: the panel tells it.
void TestOtherToolPage::refusedUpgradeIsShownOnThePanel()
{
    COtherToolFunctionConfig *page = openPage(maintenanceRecord(0, 0, 0));
    QVERIFY(page);
    m_transport.upgradeResult = -2;
    choose("/tmp/fw.bin");
    QTest::mouseClick(page->toolButtonBrowse, Qt::LeftButton);
    QTest::mouseClick(page->toolButtonLocalUpgrade, Qt::LeftButton);
    m_transport.upgradeResult = 1;
    QCOMPARE(m_transport.upgrades.size(), 1);
    QVERIFY2(DeviceTest::toast().endsWith("Upgrade Failed"), qPrintable(DeviceTest::toast()));
}

// Export: the chosen folder, the read of command 69, and the answer written.
QString TestOtherToolPage::runExport(const QByteArray &answer, int result)
{
    const QString folder = m_files.filePath(QString("export-%1").arg(QDateTime::currentMSecsSinceEpoch()));
    QDir().mkpath(folder);
    m_transport.setRecord(kDevice, -1, kExportCommand, answer, result);
    choose(folder);
    COtherToolFunctionConfig *page = openPage(maintenanceRecord(0, 0, 0));
    if (!page)
        return QString();
    QTest::mouseClick(page->toolButtonExportConfig, Qt::LeftButton);
    return folder;
}

void TestOtherToolPage::exportWritesTheDataBytes_data()
{
    QTest::addColumn<qint32>("lengthField");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("dataBytes");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("written");
    QTest::newRow("NVR1") << 1000 << QByteArray("NVR1") << 1000 << "Cfg_NVR1_201603021405_.cfg" << 1000;
    QTest::newRow("climbing out") << 10 << QByteArray("../x") << 10 << "Cfg___x_201603021405_.cfg" << 10;
    QTest::newRow("into a folder") << 10 << QByteArray("a/b") << 10 << "Cfg_a_b_201603021405_.cfg" << 10;
    QTest::newRow("length beyond the data") << 70000 << QByteArray("big") << 65536 << "Cfg_big_201603021405_.cfg"
                                            << 65536;
    QTest::newRow("no name, nothing valid") << 0 << QByteArray() << 100 << "Cfg__201603021405_.cfg" << 0;
}

// The one file in the folder holds exactly the valid data bytes.
void TestOtherToolPage::exportWritesTheDataBytes()
{
    QFETCH(qint32, lengthField);
    QFETCH(QByteArray, name);
    QFETCH(int, dataBytes);
    QFETCH(QString, fileName);
    QFETCH(int, written);
    const QByteArray answer = exportAnswer(lengthField, name, dataBytes);
    const QString folder = runExport(answer);
    QVERIFY(!folder.isEmpty());
    QCOMPARE(m_requests.first().caption, QString("Export Config File"));
    QCOMPARE(m_requests.first().kind, CFileChooser::Kind::Folder);
    QTRY_COMPARE_WITH_TIMEOUT(DeviceTest::toast(), QString("Export Config Success!"), 30000);
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{fileName});
    QCOMPARE(fileBytes(folder + "/" + fileName), answer.mid(68, written));
    QCOMPARE(m_transport.reads.last().command, kExportCommand);
}

// A second export in the same minute: the first file stays, the second gets a number.
void TestOtherToolPage::exportKeepsAnExistingFile()
{
    const QString folder = runExport(exportAnswer(5, "NVR1", 5));
    QTRY_COMPARE_WITH_TIMEOUT(DeviceTest::toast(), QString("Export Config Success!"), 30000);
    QFile old(folder + "/Cfg_NVR1_201603021405_.cfg");
    QVERIFY(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
    old.write("kept");
    old.close();
    FancyMessageBox::Instance()->setText(QString());
    const QByteArray second = exportAnswer(7, "NVR1", 7);
    m_transport.setRecord(kDevice, -1, kExportCommand, second);
    choose(folder);
    auto *page = qobject_cast<COtherToolFunctionConfig *>(DeviceConfigHarness::container()->currentPage());
    QVERIFY(page);
    QTest::mouseClick(page->toolButtonExportConfig, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(DeviceTest::toast(), QString("Export Config Success!"), 30000);
    QCOMPARE(fileBytes(folder + "/Cfg_NVR1_201603021405_.cfg"), QByteArray("kept"));
    QCOMPARE(fileBytes(folder + "/Cfg_NVR1_201603021405_1.cfg"), second.mid(68, 7));
}

void TestOtherToolPage::exportFailuresAreShown_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("folderGone");
    QTest::newRow("failed read") << QByteArray() << -3 << false;
    QTest::newRow("negative length") << exportAnswer(-1, "NVR1", 10) << 1 << false;
    QTest::newRow("folder gone") << exportAnswer(10, "NVR1", 10) << 1 << true;
}

void TestOtherToolPage::exportFailuresAreShown()
{
    QFETCH(QByteArray, answer);
    QFETCH(int, result);
    QFETCH(bool, folderGone);
    const QString folder = m_files.filePath("failing");
    QDir().mkpath(folder);
    m_transport.setRecord(kDevice, -1, kExportCommand, answer, result);
    choose(folderGone ? folder + "/gone" : folder);
    COtherToolFunctionConfig *page = openPage(maintenanceRecord(0, 0, 0));
    QVERIFY(page);
    QTest::mouseClick(page->toolButtonExportConfig, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(DeviceTest::toast(), QString("Export Config Failed!"), 30000);
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList());
    QVERIFY(!QFileInfo::exists(folder + "/gone"));
}

void TestOtherToolPage::importSendsTheFile_data()
{
    QTest::addColumn<int>("fileBytes");
    QTest::addColumn<int>("sent");
    QTest::newRow("small") << 10 << 10;
    QTest::newRow("the limit") << 65536 << 65536;
    QTest::newRow("past the limit") << 70000 << 65536;
    QTest::newRow("empty") << 0 << 0;
}

// The first 65536 bytes of the file with their count, nothing else.
void TestOtherToolPage::importSendsTheFile()
{
    QFETCH(int, fileBytes);
    QFETCH(int, sent);
    QByteArray content(fileBytes, '\0');
    for (int i = 0; i < fileBytes; ++i)
        content[i] = char((i * 7 + 1) & 0xff);
    const QString path = m_files.filePath(QString("import-%1.cfg").arg(fileBytes));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    COtherToolFunctionConfig *page = openPage(maintenanceRecord(0, 0, 0));
    QVERIFY(page);
    choose(path);
    QTest::mouseClick(page->toolButtonImportConfig, Qt::LeftButton);
    QCOMPARE(m_requests.first().caption, QString("Import Config File"));
    QCOMPARE(m_requests.first().filter, QString("Cfg (*.cfg)"));
    QCOMPARE(m_transport.saves.size(), 1);
    const FixtureConfigTransport::Request save = m_transport.saves.first();
    QCOMPARE(save.command, kExportCommand);
    QCOMPARE(save.bytes.size(), kExportSize);
    QCOMPARE(RecordField::int32At(save.bytes, 0), sent);
    QCOMPARE(save.bytes.mid(4, 64), QByteArray(64, '\0'));
    QCOMPARE(save.bytes.mid(68, sent), content.left(sent));
    QCOMPARE(save.bytes.mid(68 + sent), QByteArray(kExportSize - 68 - sent, '\0'));
    QTRY_COMPARE_WITH_TIMEOUT(DeviceTest::toast(), QString("Import Config Success!"), 30000);
}

void TestOtherToolPage::importOfAnUnreadableFileSendsNothing()
{
    COtherToolFunctionConfig *page = openPage(maintenanceRecord(0, 0, 0));
    QVERIFY(page);
    for (const QString &path : {m_files.filePath("missing.cfg"), m_files.path()}) {
        FancyMessageBox::Instance()->setText(QString());
        choose(path);
        QTest::mouseClick(page->toolButtonImportConfig, Qt::LeftButton);
        QCOMPARE(DeviceTest::toast(), QString("Import Config Failed!"));
    }
    choose(QString());
    QTest::mouseClick(page->toolButtonImportConfig, Qt::LeftButton);
    QVERIFY(m_transport.saves.isEmpty());
}

void TestOtherToolPage::importResults_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<bool>("reboot");
    QTest::newRow("saved") << 1 << "Import Config Success!" << false;
    QTest::newRow("saved, after a reboot") << -100 << "Import Config Success!" << true;
    QTest::newRow("refused") << -25 << "Import Config Failed!" << false;
    QTest::newRow("nothing") << 0 << "Import Config Failed!" << false;
}

// -100 reboots the device without a question and goes back to the panel.
void TestOtherToolPage::importResults()
{
    QFETCH(int, result);
    QFETCH(QString, toast);
    QFETCH(bool, reboot);
    const QString path = m_files.filePath("result.cfg");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("config");
    file.close();
    COtherToolFunctionConfig *page = openPage(maintenanceRecord(0, 0, 0));
    QVERIFY(page);
    m_transport.setSaveResult(kExportCommand, result);
    choose(path);
    QTest::mouseClick(page->toolButtonImportConfig, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(DeviceTest::toast(), toast, 30000);
    m_transport.setSaveResult(kExportCommand, 1);
    QCOMPARE(m_transport.reboots, reboot ? QList<long>{kDevice} : QList<long>{});
    QWidget *shown = DeviceConfigHarness::container()->currentPage();
    QCOMPARE(shown == DeviceConfigHarness::container()->panel(), reboot);
    QCOMPARE(shown == page, !reboot);
}

// The page with the online row and the automatic upgrade switch shown.
void TestOtherToolPage::gallery()
{
    RecordBuilder record = maintenanceRecord(4, 3, 30);
    record.byte(0, 1).byte(16, 1).byte(84, 1).byte(196, 1).text(204, 128, "HXFW_NVR_V4.03.R12.bin");
    record.text(332, 16, "2016-12-10");
    COtherToolFunctionConfig *page = openPage(record);
    QVERIFY(page);
    const QString folder = KitTest::galleryFolder() + "/config";
    QVERIFY(QDir().mkpath(folder));
    QCOMPARE(KitTest::saveGalleryPicture(DeviceConfigHarness::container(), folder, "COtherToolFunctionConfig_online"),
             QString());
}

QTEST_MAIN(TestOtherToolPage)
#include "TestOtherToolPage.moc"
