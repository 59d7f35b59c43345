#include "AlarmLinkageBlock.h"
#include "AlarmTestRecords.h"
#include "CAlarmPeriod.h"
#include "CGlobalLogic.h"
#include "ConfigPageHarness.h"
#include "FancyMessageBox.h"
#include "KitTestSupport.h"
#include "ManualClock.h"
#include "TestAppDir.h"
#include "alarm/CAlarmIOConfig.h"
#include "alarm/CAlarmInputConfig.h"
#include "alarm/CAlarmOutputConfig.h"
#include "alarm/CExceptionHandling.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>
#include <memory>

using namespace AlarmTestRecords;

namespace {

constexpr long kDevice = 11;
constexpr int kLocalBlock = CAlarmInputConfig::kLocalBlock;

int ipcBlock(int k)
{
    return 28 + 2564 * k;
}

// An alarm-input record with every block's linkage area ready to save.
RecordBuilder alarmInRecord(int localInputs, int digital, int analog, bool typeOffered)
{
    RecordBuilder record = nonZero(CAlarmInputConfig::kRecordSize);
    for (int flag : {0, 4, 5, 8, 9, 10, 11})
        record.byte(flag, 1);
    record.byte(2, typeOffered ? 1 : 0);
    record.int32(12, localInputs).int32(16, digital).int32(20, analog).int32(24, 2);
    for (int k = 0; k <= 64; ++k) {
        record.int32(ipcBlock(k) + 4, 0);
        linkageArea(record, ipcBlock(k) + 8);
    }
    return record;
}

QStringList items(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// An alarm-output record: count, then mode and status per output.
QByteArray alarmOutRecord(int count, const QList<int> &modes, const QList<int> &statuses = {})
{
    RecordBuilder record = nonZero(CAlarmOutputConfig::kRecordSize);
    record.int32(12, count);
    for (int k = 0; k < modes.size(); ++k)
        record.int32(16 + 8 * k, modes[k]).int32(20 + 8 * k, k < statuses.size() ? statuses[k] : 0);
    return record;
}

QString checkedModes(const CAlarmOutputConfig &page, int count)
{
    QString modes;
    for (int k = 0; k < count; ++k)
        modes += page.autoButtons[k]->isChecked()     ? 'A'
               : page.manualButtons[k]->isChecked() ? 'M'
               : page.closedButtons[k]->isChecked() ? 'C'
                                                      : '-';
    return modes;
}

QString allButtons(const CAlarmOutputConfig &page)
{
    return QString("%1%2%3")
        .arg(page.radioButton0_1->isChecked() ? 'A' : '-')
        .arg(page.radioButton0_2->isChecked() ? 'M' : '-')
        .arg(page.radioButton0_3->isChecked() ? 'C' : '-');
}

} // namespace

// The alarm input, exception and alarm output pages and the tab container
// of the first and last, over fixture records in the real container.
class TestAlarmPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void alarmInputChoice_data();
    void alarmInputChoice();
    void alarmInputEnableGreysTheSettings();
    void alarmInputShowMessageOnCameras();
    void exceptionEventOffsets_data();
    void exceptionEventOffsets();
    void exceptionEventList();
    void exceptionNetworkAbortRecordList();
    void alarmOutputModes_data();
    void alarmOutputModes();
    void alarmOutputAllColumn();
    void alarmOutputCountOutsideTheColumns_data();
    void alarmOutputCountOutsideTheColumns();
    void tabContainerSavesTheCurrentTab();
    void tabContainerReplacesItsPages();

private:
    CAlarmIOConfig *makeTabs();
    template <typename Page>
    Page *showOwn(int command, int channel, const QByteArray &record);

    TestAppDir m_appDir;
    ManualClock m_clock{QDateTime(QDate(2026, 12, 14), QTime(9, 0))}; // a Monday
    FixtureConfigTransport m_transport;
    std::unique_ptr<QWidget> m_own;
};

void TestAlarmPages::initTestCase()
{
    QVERIFY(KitTest::loadShippedSkin(m_appDir));
    Clock::install(&m_clock);
    QVERIFY(ConfigPageHarness::showContainer(m_transport, QSize(1200, 900)));
}

void TestAlarmPages::cleanupTestCase()
{
    m_own.reset();
    ConfigPageHarness::closeContainer();
    Clock::install(nullptr);
}

void TestAlarmPages::init()
{
    DeviceConfigHarness::container()->onReturnMainPanel();
    m_transport.saves.clear();
    m_transport.reads.clear();
    FancyMessageBox::Instance()->setText(QString());
}

void TestAlarmPages::cleanup()
{
    m_own.reset();
}

// A page of its own (not the container's), shown and read afresh.
template <typename Page>
Page *TestAlarmPages::showOwn(int command, int channel, const QByteArray &record)
{
    m_transport.setRecord(kDevice, channel, command, record);
    auto *page = new Page(nullptr);
    m_own.reset(page);
    page->resize(1000, 700);
    page->show();
    return QTest::qWaitFor([&] { return page->isEnabled(); }, 30000) ? page : nullptr;
}

void TestAlarmPages::alarmInputChoice_data()
{
    QTest::addColumn<int>("localInputs");
    QTest::addColumn<int>("digital");
    QTest::addColumn<int>("analog");
    QTest::addColumn<int>("channel");
    QTest::addColumn<bool>("typeOffered");
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<int>("choose"); // the "AlarmType" item chosen after the read; -1 none
    QTest::addColumn<int>("block");  // the block shown, saved and given the period; -1 none
    const QStringList local{"Local Alarm"}, ipc{"IPC Alarm"}, both{"Local Alarm", "IPC Alarm"};
    QTest::newRow("local input") << 4 << 0 << 4 << 1 << true << local << -1 << kLocalBlock;
    QTest::newRow("local channel of a hybrid recorder") << 4 << 4 << 4 << 1 << true << local << -1 << kLocalBlock;
    QTest::newRow("IP channel with a local input") << 8 << 4 << 4 << 5 << true << both << -1 << kLocalBlock;
    QTest::newRow("its IPC input chosen") << 8 << 4 << 4 << 5 << true << both << 1 << ipcBlock(1);
    QTest::newRow("IP channel only") << 2 << 4 << 4 << 6 << true << ipc << -1 << ipcBlock(2);
    QTest::newRow("choice not offered") << 8 << 4 << 4 << 7 << false << both << -1 << kLocalBlock;
    QTest::newRow("past the 64 IPC blocks") << 0 << 100 << 4 << 70 << true << QStringList{} << -1 << -1;
}

void TestAlarmPages::alarmInputChoice()
{
    QFETCH(int, localInputs);
    QFETCH(int, digital);
    QFETCH(int, analog);
    QFETCH(int, channel);
    QFETCH(bool, typeOffered);
    QFETCH(QStringList, offered);
    QFETCH(int, choose);
    QFETCH(int, block);
    ConfigPageHarness::Device device;
    device.id = kDevice;
    device.analogChannels = analog;
    device.digitalChannels = digital;
    device.alarmInputs = localInputs;
    QVERIFY(ConfigPageHarness::bind(m_transport, device, channel));
    const QByteArray read = alarmInRecord(localInputs, digital, analog, typeOffered);
    m_transport.setRecord(kDevice, channel, CAlarmInputConfig::kCommand, read);
    auto *page = ConfigPageHarness::open<CAlarmInputConfig>(27);
    QVERIFY(page);
    QCOMPARE(items(page->comboBoxAlarmType), offered);
    QCOMPARE(page->comboBoxAlarmType->isHidden(), !typeOffered);
    if (choose >= 0)
        page->comboBoxAlarmType->setCurrentIndex(choose);
    QCOMPARE(page->shownBlock(), block);
    if (block < 0) {
        // No input of its own: nothing to set and nothing sent, so no
        // "Success" for a write that never happened.
        for (QWidget *off : QList<QWidget *>{page->checkBoxEnable, page->toolButtoPeriodSetting,
                                             page->toolButtonApply, page->toolButtonOK})
            QVERIFY2(!off->isEnabled(), qPrintable(off->objectName()));
        QVERIFY(page->toolButtonCancel->isEnabled());
        QVERIFY(!page->checkBoxEnable->isChecked());
        page->onApply();
        QCOMPARE(m_transport.saves.size(), 0);
        return;
    }
    QCOMPARE(page->linkage()->areaOffset(), block + 8);

    // The period goes into the shown block, and a save writes that block only.
    QTest::mouseClick(page->toolButtoPeriodSetting, Qt::LeftButton);
    CAlarmPeriod *dialog = page->linkage()->periodDialog();
    QTRY_VERIFY_WITH_TIMEOUT(dialog->isVisible(), 30000);
    dialog->timeChecks[0]->setChecked(false);
    QTest::mouseClick(dialog->toolButtonOK, Qt::LeftButton);
    QTest::mouseClick(page->toolButtonApply, Qt::LeftButton);
    QCOMPARE(m_transport.saves.size(), 1);
    const QByteArray sent = m_transport.saves.first().bytes;
    const QList<int> changed = differences(read, sent);
    QVERIFY(!changed.isEmpty());
    for (int at : changed)
        QVERIFY2(at >= block && at < block + 2564, qPrintable(QString::number(at)));
    QCOMPARE(RecordField::int32At(sent, block + 8 + 1164 + 168), 0); // Monday's section 1 off
}

// Unticked, the input's settings are greyed; the input choice and the
// buttons stay usable.
void TestAlarmPages::alarmInputEnableGreysTheSettings()
{
    ConfigPageHarness::Device device;
    device.id = kDevice;
    device.digitalChannels = 4;
    QVERIFY(ConfigPageHarness::bind(m_transport, device, 5));
    RecordBuilder record(alarmInRecord(8, 4, 4, true));
    record.byte(ipcBlock(1), 1);
    record.byte(11, 0); // an IPC input's Enable cannot be changed
    m_transport.setRecord(kDevice, 5, CAlarmInputConfig::kCommand, record);
    auto *page = ConfigPageHarness::open<CAlarmInputConfig>(27);
    QVERIFY(page);
    page->checkBoxEnable->setChecked(false);
    AlarmLinkageBlock *block = page->linkage();
    for (QWidget *greyed : QList<QWidget *>{page->comboBoxType, page->labelType, page->toolButtoPeriodSetting,
                                            block->comboBoxRecordChannel, block->checkBoxEnableRecord,
                                            block->lineEditRecordDelay, block->lineEditInterval,
                                            block->comboBoxBuzzer, block->labelBuzzer})
        QVERIFY2(!greyed->isEnabled(), qPrintable(greyed->objectName()));
    for (QWidget *usable : QList<QWidget *>{page->comboBoxAlarmType, page->labelAlarmType, page->checkBoxEnable,
                                            page->toolButtonApply, page->toolButtonCancel})
        QVERIFY2(usable->isEnabled(), qPrintable(usable->objectName()));
    page->comboBoxAlarmType->setCurrentIndex(1);
    QVERIFY(page->checkBoxEnable->isChecked());
    QVERIFY(!page->checkBoxEnable->isEnabled());
    QVERIFY(block->comboBoxRecordChannel->isEnabled());
}

void TestAlarmPages::alarmInputShowMessageOnCameras()
{
    ConfigPageHarness::Device device;
    device.id = kDevice;
    device.type = 2;
    device.analogChannels = 1;
    QVERIFY(ConfigPageHarness::bind(m_transport, device, 0));
    m_transport.setRecord(kDevice, 0, CAlarmInputConfig::kCommand, alarmInRecord(1, 0, 1, false));
    auto *page = ConfigPageHarness::open<CAlarmInputConfig>(27);
    QVERIFY(page);
    QVERIFY(page->linkage()->comboBoxShowMessage->isHidden());
    QVERIFY(page->linkage()->comboBoxMobileMsg->isHidden());
    QVERIFY(page->linkage()->comboBoxMultiMedia->isHidden());
}

void TestAlarmPages::exceptionEventOffsets_data()
{
    QTest::addColumn<QString>("event");
    QTest::addColumn<int>("enable");
    QTest::addColumn<QList<int>>("switches"); // screen tip, e-mail, phone report, buzzer, write log
    QTest::addColumn<int>("further");         // a flag of the event's own, or -1
    QTest::newRow("not exist") << "Storage Device Not Exist" << 16 << QList<int>{2365, 2366, 2367, 2368, 2372} << -1;
    QTest::newRow("failure") << "Storage Failure" << 2576 << QList<int>{4925, 4926, 4927, 4928, 4932} << 5136;
    QTest::newRow("space lack") << "Storage Space Lack Alarm" << 5148 << QList<int>{7501, 7502, 7503, 7504, 7508}
                                << -1;
    QTest::newRow("network abort") << "Network Abort" << 7728 << QList<int>{10077, 10078, 10079, 10080, 10084} << -1;
    QTest::newRow("IP conflict") << "IP Conflict" << 10288 << QList<int>{12637, 12638, 12639, 12640, 12644} << -1;
}

// Each event's block at its own place: a save without edits writes its
// flags as 0/1, and clearing every box clears exactly those bytes.
void TestAlarmPages::exceptionEventOffsets()
{
    QFETCH(QString, event);
    QFETCH(int, enable);
    QFETCH(QList<int>, switches);
    QFETCH(int, further);
    ConfigPageHarness::Device device;
    device.id = kDevice + 1; // a device of its own: its abilities differ
    device.abilities = {166};
    QVERIFY(ConfigPageHarness::bind(m_transport, device, -1));
    RecordBuilder record = nonZero(CExceptionHandling::kRecordSize);
    for (int flag : {0, 1, 2, 3, 5, 6, 7, 8, 9})
        record.byte(flag, 1);
    record.byte(10, 0).byte(11, 0);
    record.int32(5152, 40);
    const QByteArray read = record;
    m_transport.setRecord(device.id, -1, CExceptionHandling::kCommand, read);
    auto *page = ConfigPageHarness::open<CExceptionHandling>(22);
    QVERIFY(page);
    page->comboBoxExceptionHandlingEvent->setCurrentIndex(page->comboBoxExceptionHandlingEvent->findText(event));
    QCOMPARE(page->comboBoxExceptionHandlingEvent->currentText(), event);
    QList<int> written = QList<int>{enable} + switches;
    if (further >= 0)
        written << further;
    QTest::mouseClick(page->toolButtonApply, Qt::LeftButton);
    QCOMPARE(m_transport.saves.size(), 1);
    QByteArray expected = read;
    for (int at : written)
        expected[at] = 1; // the background is non-zero: every flag reads as set
    QCOMPARE(differences(m_transport.saves.last().bytes, expected), QList<int>());

    for (QCheckBox *box : {page->checkBoxScreenTip, page->checkBoxBusser, page->checkBoxWriteLog,
                           page->checkBoxSendEmail, page->checkBoxPMS, page->checkBoxAutoReboot, page->checkBoxEnable})
        box->setChecked(false);
    QTest::mouseClick(page->toolButtonApply, Qt::LeftButton);
    for (int at : written)
        expected[at] = 0;
    QCOMPARE(differences(m_transport.saves.last().bytes, expected), QList<int>());
}

void TestAlarmPages::exceptionEventList()
{
    ConfigPageHarness::Device device;
    device.id = kDevice;
    QVERIFY(ConfigPageHarness::bind(m_transport, device, -1));
    RecordBuilder record = nonZero(CExceptionHandling::kRecordSize);
    for (int flag : {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11})
        record.byte(flag, 1);
    record.byte(9, 0); // no "Storage Device Not Exist"
    record.int32(5152, 35);
    record.byte(5148, 0); // space lack off: its actions greyed from the first show
    m_transport.setRecord(kDevice, -1, CExceptionHandling::kCommand, record);
    auto *page = ConfigPageHarness::open<CExceptionHandling>(22);
    QVERIFY(page);
    QCOMPARE(items(page->comboBoxExceptionHandlingEvent),
             (QStringList{"Storage Space Lack Alarm", "Storage Failure", "IP Conflict", "Network Abort"}));
    QVERIFY(!page->checkBoxEnable->isChecked());
    QVERIFY(!page->checkBoxBusser->isEnabled());
    QVERIFY(!page->lineEditLowerLimit->isEnabled());
    page->checkBoxEnable->setChecked(true);
    QVERIFY(!page->lineEditLowerLimit->isHidden());
    QCOMPARE(page->lineEditLowerLimit->text(), QString("35"));
    QVERIFY(page->checkBoxScreenTip->isHidden()); // byte 11
    QVERIFY(page->checkBoxWriteLog->isHidden());
    page->lineEditLowerLimit->clear();
    QTest::mouseClick(page->toolButtonApply, Qt::LeftButton);
    QCOMPARE(RecordField::int32At(m_transport.saves.last().bytes, 5152), 0);
    page->comboBoxExceptionHandlingEvent->setCurrentIndex(1);
    QVERIFY(page->checkBoxAutoReboot->isHidden()); // no ability 166
    page->comboBoxExceptionHandlingEvent->setCurrentIndex(2);
    QVERIFY(page->checkBoxSendEmail->isHidden());
    QVERIFY(page->checkBoxPMS->isHidden());
    QVERIFY(page->lineEditLowerLimit->isHidden());
    // Unticked, the actions are greyed but keep their values.
    page->checkBoxEnable->setChecked(false);
    QVERIFY(!page->checkBoxBusser->isEnabled());
    QVERIFY(page->checkBoxBusser->isChecked());
    QVERIFY(page->comboBoxExceptionHandlingEvent->isEnabled());
    QVERIFY(page->toolButtonApply->isEnabled());
}

void TestAlarmPages::exceptionNetworkAbortRecordList()
{
    ConfigPageHarness::Device device;
    device.id = kDevice;
    device.analogChannels = 4;
    QVERIFY(ConfigPageHarness::bind(m_transport, device, -1));
    RecordBuilder record = nonZero(CExceptionHandling::kRecordSize);
    for (int flag = 0; flag < 12; ++flag)
        record.byte(flag, flag == 4 || (flag >= 5 && flag <= 9 && flag != 6) ? 0 : 1);
    record.byte(7732, 1).byte(7733, 0).byte(7734, 1).byte(7735, 0);
    m_transport.setRecord(kDevice, -1, CExceptionHandling::kCommand, record);
    auto *page = ConfigPageHarness::open<CExceptionHandling>(22);
    QVERIFY(page);
    QCOMPARE(items(page->comboBoxExceptionHandlingEvent), QStringList{"Network Abort"});
    QVERIFY(page->checkBoxEnable->isChecked());
    QVERIFY(page->comboBoxRecordChannel->isEnabled());
    QCOMPARE(items(page->comboBoxRecordChannel),
             (QStringList{"Channel1 Enable", "Channel2", "Channel3 Enable", "Channel4"}));
    page->comboBoxRecordChannel->setCurrentIndex(1);
    page->checkBoxEnableRecord->setChecked(true);
    QCOMPARE(page->comboBoxRecordChannel->itemText(1), QString("Channel2 Enable"));
    QTest::mouseClick(page->toolButtonApply, Qt::LeftButton);
    const QByteArray sent = m_transport.saves.last().bytes;
    QCOMPARE(sent.mid(7732, 4), QByteArray::fromHex("01010100"));
    QCOMPARE(sent.mid(7736, 124), QByteArray(124, '\0'));
}

void TestAlarmPages::alarmOutputModes_data()
{
    QTest::addColumn<QList<int>>("modes");
    QTest::addColumn<QList<int>>("statuses");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("all");
    QTest::addColumn<QList<int>>("saved");
    QTest::newRow("one of each") << QList<int>{0, 2, 1} << QList<int>{0, 1, 0} << "ACM"
                                 << "---" << QList<int>{0, 2, 1};
    QTest::newRow("all manual") << QList<int>{1, 1, 1} << QList<int>{} << "MMM"
                                << "-M-" << QList<int>{1, 1, 1};
    QTest::newRow("unknown mode") << QList<int>{5, 2} << QList<int>{} << "-C"
                                  << "---" << QList<int>{0, 2};
}

// A fresh page (the first fill): modes to buttons, statuses to boxes; a
// save writes the listed outputs' modes with status 0 and nothing else.
void TestAlarmPages::alarmOutputModes()
{
    QFETCH(QList<int>, modes);
    QFETCH(QList<int>, statuses);
    QFETCH(QString, shown);
    QFETCH(QString, all);
    QFETCH(QList<int>, saved);
    ConfigPageHarness::Device device;
    device.id = kDevice;
    device.alarmOutputs = 4;
    QVERIFY(ConfigPageHarness::bind(m_transport, device, -1));
    const QByteArray read = alarmOutRecord(int(modes.size()), modes, statuses);
    auto *page = showOwn<CAlarmOutputConfig>(CAlarmOutputConfig::kCommand, -1, read);
    QVERIFY(page);
    QCOMPARE(checkedModes(*page, int(modes.size())), shown);
    QCOMPARE(allButtons(*page), all);
    for (int k = 0; k < CAlarmOutputConfig::kMaxOutputs; ++k)
        QCOMPARE(page->autoButtons[k]->isHidden(), k >= modes.size());
    for (int k = 0; k < statuses.size(); ++k) {
        QCOMPARE(page->statusBoxes[k]->isChecked(), statuses[k] != 0);
        QVERIFY(!page->statusBoxes[k]->isEnabled());
    }
    QTest::mouseClick(page->toolButtonApply, Qt::LeftButton);
    QByteArray expected = read;
    for (int k = 0; k < saved.size(); ++k) {
        RecordField::setInt32At(expected, 16 + 8 * k, saved[k]);
        RecordField::setInt32At(expected, 20 + 8 * k, 0);
    }
    QCOMPARE(differences(m_transport.saves.last().bytes, expected), QList<int>());
}

void TestAlarmPages::alarmOutputAllColumn()
{
    ConfigPageHarness::Device device;
    device.id = kDevice;
    device.alarmOutputs = 4;
    QVERIFY(ConfigPageHarness::bind(m_transport, device, -1));
    auto *page = showOwn<CAlarmOutputConfig>(CAlarmOutputConfig::kCommand, -1, alarmOutRecord(4, {0, 2, 1, 0}));
    QVERIFY(page);
    QVERIFY(!page->radioButton0_2->isHidden());
    page->radioButton0_2->setChecked(true);
    QCOMPARE(checkedModes(*page, 4), QString("MMMM"));
    QCOMPARE(allButtons(*page), QString("-M-"));
    page->autoButtons[0]->setChecked(true);
    QCOMPARE(allButtons(*page), QString("---"));
    page->radioButton0_1->setChecked(true);
    QCOMPARE(allButtons(*page), QString("A--"));
    page->radioButton0_1->setChecked(false); // by hand: every output stays
    QCOMPARE(checkedModes(*page, 4), QString("AAAA"));

    // A device with one alarm output shows no "All" column.
    device.alarmOutputs = 1;
    QVERIFY(ConfigPageHarness::bind(m_transport, device, -1));
    page = showOwn<CAlarmOutputConfig>(CAlarmOutputConfig::kCommand, -1, alarmOutRecord(3, {0, 0, 0}));
    QVERIFY(page);
    QVERIFY(page->radioButton0_1->isHidden());
    QVERIFY(page->labelAll->isHidden());
}

void TestAlarmPages::alarmOutputCountOutsideTheColumns_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("none") << 0;
    QTest::newRow("nine") << 9;
    QTest::newRow("negative") << -1;
}

// Such a record fills nothing and leaves the page disabled: nothing of it
// can be edited or sent.
void TestAlarmPages::alarmOutputCountOutsideTheColumns()
{
    QFETCH(int, count);
    ConfigPageHarness::Device device;
    device.id = kDevice;
    QVERIFY(ConfigPageHarness::bind(m_transport, device, -1));
    m_transport.setRecord(kDevice, -1, CAlarmOutputConfig::kCommand, alarmOutRecord(count, {1, 1}));
    CDeviceConfigWidget *container = DeviceConfigHarness::container();
    QSignalSpy replies(container, &CDeviceConfigWidget::updateConfig);
    container->onFunctionSelected(28);
    auto *page = qobject_cast<CAlarmOutputConfig *>(container->currentPage());
    QVERIFY(page);
    QTRY_VERIFY_WITH_TIMEOUT(std::any_of(replies.begin(), replies.end(), [](const QList<QVariant> &reply) {
        return reply.at(0).toInt() == CAlarmOutputConfig::kCommand;
    }), 30000);
    QVERIFY(!page->isEnabled());
}

// The tab container over a device channel with an alarm input and output.
CAlarmIOConfig *TestAlarmPages::makeTabs()
{
    ConfigPageHarness::Device device;
    device.id = kDevice;
    if (!ConfigPageHarness::bind(m_transport, device, 0))
        return nullptr;
    m_transport.setRecord(kDevice, 0, CAlarmInputConfig::kCommand, alarmInRecord(4, 0, 4, false));
    m_transport.setRecord(kDevice, 0, CAlarmOutputConfig::kCommand, alarmOutRecord(1, {0}));
    auto *tabs = new CAlarmIOConfig(nullptr);
    m_own.reset(tabs);
    return tabs;
}

void TestAlarmPages::tabContainerSavesTheCurrentTab()
{
    CAlarmIOConfig *tabs = makeTabs();
    QVERIFY(tabs);
    QSignalSpy back(tabs, &CAlarmIOConfig::returnToMainPanel);
    tabs->resize(1000, 800);
    tabs->show();
    QCOMPARE(tabs->tabWidget()->tabText(0), QString("Alarm Input"));
    QCOMPARE(tabs->tabWidget()->tabText(1), QString("Alarm Output"));
    QTRY_VERIFY_WITH_TIMEOUT(tabs->inputPage()->isEnabled(), 30000);
    tabs->tabWidget()->setCurrentIndex(1);
    QTRY_VERIFY_WITH_TIMEOUT(tabs->outputPage()->isEnabled(), 30000);
    QTest::mouseClick(tabs->toolButtonApply, Qt::LeftButton);
    QCOMPARE(m_transport.saves.size(), 1);
    QCOMPARE(m_transport.saves.last().command, CAlarmOutputConfig::kCommand);
    tabs->tabWidget()->setCurrentIndex(0);
    // The tab shown again reads again: OK waits for it.
    QTRY_VERIFY_WITH_TIMEOUT(tabs->toolButtonOK->isEnabled(), 30000);
    QTest::mouseClick(tabs->toolButtonOK, Qt::LeftButton);
    QCOMPARE(m_transport.saves.size(), 2);
    QCOMPARE(m_transport.saves.last().command, CAlarmInputConfig::kCommand);
    QCOMPARE(back.size(), 1);
    QTest::mouseClick(tabs->toolButtonCancel, Qt::LeftButton);
    QCOMPARE(m_transport.saves.size(), 2);
    QCOMPARE(back.size(), 2);
}

// Each show starts on "Alarm Input" with new pages that read again; the
// pages of the previous show are deleted.
void TestAlarmPages::tabContainerReplacesItsPages()
{
    CAlarmIOConfig *tabs = makeTabs();
    QVERIFY(tabs);
    tabs->show();
    QTRY_VERIFY_WITH_TIMEOUT(tabs->inputPage()->isEnabled(), 30000);
    tabs->tabWidget()->setCurrentIndex(1);
    QTRY_VERIFY_WITH_TIMEOUT(tabs->outputPage()->isEnabled(), 30000);
    const QPointer<QWidget> oldInput = tabs->inputPage();
    const QPointer<QWidget> oldOutput = tabs->outputPage();
    tabs->hide();
    m_transport.reads.clear();
    tabs->show();
    QVERIFY(oldInput.isNull());
    QVERIFY(oldOutput.isNull());
    QCOMPARE(tabs->tabWidget()->count(), 2);
    QCOMPARE(tabs->tabWidget()->currentIndex(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(tabs->inputPage()->isEnabled(), 30000);
    QCOMPARE(m_transport.reads.size(), 1);
    QCOMPARE(m_transport.reads.first().command, CAlarmInputConfig::kCommand);
    tabs->tabWidget()->setCurrentIndex(1);
    QTRY_COMPARE_WITH_TIMEOUT(m_transport.reads.size(), 2, 30000);
    QCOMPARE(m_transport.reads.last().command, CAlarmOutputConfig::kCommand);
}

QTEST_MAIN(TestAlarmPages)
#include "TestAlarmPages.moc"
