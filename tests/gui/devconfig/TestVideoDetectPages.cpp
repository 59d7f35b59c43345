#include "AlarmLinkageBlock.h"
#include "CAreaSelect.h"
#include "CGlobalLogic.h"
#include "CLunetAreaSelect.h"
#include "CMotionDetectArea.h"
#include "CPeaInHumanPed.h"
#include "ConfigPageHarness.h"
#include "FancyMessageBox.h"
#include "KitTestSupport.h"
#include "ManualClock.h"
#include "TestAppDir.h"
#include "VideoDetectTestRecords.h"
#include "alarm/CVDVideoLoss.h"
#include "alarm/CVideoDetectConfig.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <functional>
#include <memory>

using namespace VideoDetectTestRecords;

namespace {

constexpr long kDevice = 12;

QStringList tabTexts(const CVideoDetectConfig *tabs)
{
    QStringList texts;
    for (int i = 0; i < tabs->tabWidget()->count(); ++i)
        texts << tabs->tabWidget()->tabText(i);
    return texts;
}

QStringList items(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// The class of the dialog that trigger runs modally (closed at once), or
// "none" when it opens none.
// The class of the modal window the trigger opens ("none"), with " disabled"
// when it opened so that nobody could press or leave it.
QString modalOpenedBy(const std::function<void()> &trigger)
{
    QString opened = QStringLiteral("none");
    QTimer::singleShot(0, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            opened = modal->metaObject()->className();
            if (!modal->isEnabled())
                opened += QStringLiteral(" disabled");
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
        }
    });
    trigger();
    QTest::qWait(0);
    return opened;
}

} // namespace

// The video-detection tab page and its motion and camera-masking pages over
// fixture records in the real container: tabs by ability, Apply on the
// current tab, the snapshot relay, record round trips, the sound list.
class TestVideoDetectPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void tabsFollowTheAbilityBytes_data();
    void tabsFollowTheAbilityBytes();
    void applySavesOnlyTheCurrentTab();
    void snapshotReachesOnlyAShownMotionPage_data();
    void snapshotReachesOnlyAShownMotionPage();
    void drawingDialogOpensUsableAfterAFailedRead();
    void regionPictureAfterAFailedRulePicture();
    void motionRoundTrip_data();
    void motionRoundTrip();
    void motionEditsReachTheirFields();
    void motionSoundList_data();
    void motionSoundList();
    void motionOutOfRangeValues_data();
    void motionOutOfRangeValues();
    void motionShowMessageRow_data();
    void motionShowMessageRow();
    void maskingRoundTrip_data();
    void maskingRoundTrip();
    void maskingRefusedDelaySendsNothing();

private:
    CVideoDetectConfig *openTabs(const QList<int> &abilities, int type = 0);
    CVDMotionDetect *showMotion(const QByteArray &record, const QList<int> &abilities = {186}, int type = 0);
    CVDBlindDetect *showMasking(const QByteArray &record);
    template <typename Page>
    Page *showOwn(const QByteArray &record, const QList<int> &abilities, int type);
    QByteArray saveOwn();

    TestAppDir m_appDir;
    ManualClock m_clock{QDateTime(QDate(2026, 12, 14), QTime(9, 0))};
    FixtureConfigTransport m_transport;
    std::unique_ptr<CConfigPageBase> m_own;
    std::unique_ptr<CVideoDetectConfig> m_tabs;
    QString m_picture;
};

void TestVideoDetectPages::initTestCase()
{
    QVERIFY(KitTest::loadShippedSkin(m_appDir));
    Clock::install(&m_clock);
    QVERIFY(ConfigPageHarness::showContainer(m_transport, QSize(1280, 900)));
    QImage picture(704, 576, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    m_picture = m_appDir.file("snapshot.png");
    QVERIFY(picture.save(m_picture));
}

void TestVideoDetectPages::cleanupTestCase()
{
    m_own.reset();
    m_tabs.reset();
    ConfigPageHarness::closeContainer();
    Clock::install(nullptr);
}

void TestVideoDetectPages::init()
{
    DeviceConfigHarness::container()->onReturnMainPanel();
    m_transport.saves.clear();
    m_transport.reads.clear();
    FancyMessageBox::Instance()->setText(QString());
}

void TestVideoDetectPages::cleanup()
{
    m_own.reset();
    m_tabs.reset();
}

// A tab page of its own for a device channel with these ability bytes (the
// container offers its function only with the motion byte).
CVideoDetectConfig *TestVideoDetectPages::openTabs(const QList<int> &abilities, int type)
{
    ConfigPageHarness::Device device;
    device.id = kDevice;
    device.type = type;
    device.abilities = abilities;
    if (!ConfigPageHarness::bind(m_transport, device, kChannel))
        return nullptr;
    m_transport.setRecord(kDevice, kChannel, Motion::kCommand, motionRecord(Mode::Region));
    m_transport.setRecord(kDevice, kChannel, CVDBlindDetect::kCommand, maskingRecord());
    RecordBuilder loss = AlarmTestRecords::nonZero(CVDVideoLoss::kRecordSize);
    loss.int32(8, kChannels).int32(12, 0).int32(16, kOutputs);
    AlarmTestRecords::linkageArea(loss, CVDVideoLoss::kAreaOffset);
    m_transport.setRecord(kDevice, kChannel, CVDVideoLoss::kCommand, loss);
    m_tabs = std::make_unique<CVideoDetectConfig>(nullptr);
    m_tabs->resize(1200, 850);
    m_tabs->show();
    return m_tabs.get();
}

// A page of its own on the bound channel, read afresh from record.
template <typename Page>
Page *TestVideoDetectPages::showOwn(const QByteArray &record, const QList<int> &abilities, int type)
{
    ConfigPageHarness::Device device;
    device.id = kDevice;
    device.type = type;
    device.abilities = abilities;
    std::unique_ptr<Page> page = ConfigPageHarness::showOwn<Page>(m_transport, device, kChannel, record);
    Page *shown = page.get();
    m_own = std::move(page);
    return shown;
}

CVDMotionDetect *TestVideoDetectPages::showMotion(const QByteArray &record, const QList<int> &abilities, int type)
{
    return showOwn<CVDMotionDetect>(record, abilities, type);
}

CVDBlindDetect *TestVideoDetectPages::showMasking(const QByteArray &record)
{
    return showOwn<CVDBlindDetect>(record, {}, 0);
}

// What the own page sends on a save; empty when it sends nothing.
QByteArray TestVideoDetectPages::saveOwn()
{
    m_transport.saves.clear();
    m_own->onSaveConfig();
    return m_transport.saves.isEmpty() ? QByteArray() : m_transport.saves.last().bytes;
}

// --- the tab page ------------------------------------------------------------------

void TestVideoDetectPages::tabsFollowTheAbilityBytes_data()
{
    QTest::addColumn<QList<int>>("abilities");
    QTest::addColumn<QStringList>("tabs");
    QTest::addColumn<int>("firstRead"); // the command the first tab reads; 0 none
    QTest::newRow("all three") << QList<int>{13, 14, 15}
                               << QStringList{"Motion Detect", "Camera Masking", "Video Loss"} << 47;
    QTest::newRow("masking and loss") << QList<int>{14, 15} << QStringList{"Camera Masking", "Video Loss"} << 48;
    QTest::newRow("video loss only") << QList<int>{15} << QStringList{"Video Loss"} << 49;
    QTest::newRow("none") << QList<int>{} << QStringList{} << 0;
}

// The tabs are rebuilt on every show from the device bound then; with no
// tab, Apply sends nothing and OK only returns to the panel.
void TestVideoDetectPages::tabsFollowTheAbilityBytes()
{
    QFETCH(QList<int>, abilities);
    QFETCH(QStringList, tabs);
    QFETCH(int, firstRead);
    CVideoDetectConfig *page = openTabs(abilities);
    QVERIFY(page);
    QCOMPARE(tabTexts(page), tabs);
    if (firstRead) {
        QCOMPARE(page->tabWidget()->currentIndex(), 0);
        auto *first = qobject_cast<CConfigPageBase *>(page->tabWidget()->currentWidget());
        QTRY_VERIFY_WITH_TIMEOUT(first->isEnabled(), 30000);
        QCOMPARE(m_transport.reads.last().command, firstRead);
    }
    QSignalSpy back(page, &CVideoDetectConfig::returnToMainPanel);
    if (tabs.isEmpty()) {
        // No tab holds a record: nothing to save, OK only goes back.
        QVERIFY(!page->toolButtonApply->isEnabled() && !page->toolButtonOK->isEnabled());
        page->onApply();
        page->onOk();
        QCOMPARE(m_transport.saves.size(), 0);
        QCOMPARE(back.size(), 1);
    }
}

// Motion edits are not saved by Apply on the video-loss tab, and the motion
// tab reads its record again when it comes back.
void TestVideoDetectPages::applySavesOnlyTheCurrentTab()
{
    CVideoDetectConfig *page = openTabs({13, 14, 15});
    QVERIFY(page);
    QTRY_VERIFY_WITH_TIMEOUT(page->motionPage()->isEnabled(), 30000);
    page->motionPage()->comboBoxSensitivity->setCurrentIndex(5);
    page->tabWidget()->setCurrentIndex(2);
    QTRY_VERIFY_WITH_TIMEOUT(page->videoLossPage()->isEnabled(), 30000);
    QTest::mouseClick(page->toolButtonApply, Qt::LeftButton);
    QCOMPARE(m_transport.saves.size(), 1);
    QCOMPARE(m_transport.saves.last().command, CVDVideoLoss::kCommand);
    page->tabWidget()->setCurrentIndex(0);
    QTRY_VERIFY_WITH_TIMEOUT(page->motionPage()->isEnabled(), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(page->motionPage()->comboBoxSensitivity->currentText(), QString("Middle"), 30000);
    QSignalSpy back(page, &CVideoDetectConfig::returnToMainPanel);
    QTest::mouseClick(page->toolButtonOK, Qt::LeftButton);
    QCOMPARE(m_transport.saves.size(), 2);
    QCOMPARE(m_transport.saves.last().command, Motion::kCommand);
    QCOMPARE(back.size(), 1);
}

void TestVideoDetectPages::snapshotReachesOnlyAShownMotionPage_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("regionOpen"); // the region dialog already open
    QTest::addColumn<QString>("opened");
    QTest::newRow("region") << int(Mode::Region) << 0 << false << "CAreaSelect";
    QTest::newRow("humanoid region") << int(Mode::HumanoidRegion) << 0 << false << "CLunetAreaSelect";
    QTest::newRow("rule") << int(Mode::Rule) << 0 << false << "CPeaInHumanPed";
    QTest::newRow("motion tab not shown") << int(Mode::Region) << 1 << false << "none";
    QTest::newRow("a drawing dialog open") << int(Mode::Region) << 0 << true << "none";
}

// The region button asks the container for a snapshot; the answer opens
// the dialog of the page's mode, unless the page is hidden or already has
// a drawing dialog open.
void TestVideoDetectPages::snapshotReachesOnlyAShownMotionPage()
{
    QFETCH(int, mode);
    QFETCH(int, tab);
    QFETCH(bool, regionOpen);
    QFETCH(QString, opened);
    CVideoDetectConfig *page = openTabs({13, 14, 15});
    QVERIFY(page);
    QTRY_VERIFY_WITH_TIMEOUT(page->motionPage()->isEnabled(), 30000);
    m_transport.setRecord(kDevice, kChannel, Motion::kCommand, motionRecord(Mode(mode)));
    page->motionPage()->hide();
    page->motionPage()->show();
    QTRY_VERIFY_WITH_TIMEOUT(page->motionPage()->isEnabled(), 30000);
    QSignalSpy asked(page, &CVideoDetectConfig::catchPicture);
    QTest::mouseClick(page->motionPage()->toolButtonRegionSetting, Qt::LeftButton);
    QCOMPARE(asked.size(), 1);
    page->tabWidget()->setCurrentIndex(tab);
    if (regionOpen)
        page->motionPage()->regionDialog()->show();
    QCOMPARE(modalOpenedBy([&] { emit page->updateCapturePic(m_picture); }), opened);
    page->motionPage()->regionDialog()->hide();
}

// A picture that comes after the motion read failed opens its dialog as a
// window the operator can use and close.
void TestVideoDetectPages::drawingDialogOpensUsableAfterAFailedRead()
{
    CVideoDetectConfig *page = openTabs({13, 14, 15});
    QVERIFY(page);
    QTRY_VERIFY_WITH_TIMEOUT(page->motionPage()->isEnabled(), 30000);
    m_transport.setRecord(kDevice, kChannel, Motion::kCommand, QByteArray(), -3);
    page->motionPage()->hide();
    page->motionPage()->show();
    QTRY_VERIFY_WITH_TIMEOUT(page->motionPage()->isEnabled(), 30000);
    QVERIFY(!page->motionPage()->holdsRead());
    QCOMPARE(modalOpenedBy([&] { emit page->updateCapturePic(m_picture); }), QString("CAreaSelect"));
}

// A rule picture whose capture failed leaves nothing behind: the region
// button's picture, asked for next, opens the region dialog.
void TestVideoDetectPages::regionPictureAfterAFailedRulePicture()
{
    ConfigPageHarness::Device device;
    device.id = kDevice;
    device.abilities = {13, 14, 15};
    QVERIFY(ConfigPageHarness::bind(m_transport, device, kChannel));
    m_transport.setRecord(kDevice, kChannel, Motion::kCommand, motionRecord(Mode::Region));
    CDeviceConfigWidget *container = DeviceConfigHarness::container();
    container->onCatchRulePicture(1); // its picture never comes
    auto *tabs = ConfigPageHarness::open<CVideoDetectConfig>(23);
    QVERIFY(tabs);
    QTRY_VERIFY_WITH_TIMEOUT(tabs->motionPage()->isEnabled(), 30000);
    QTest::mouseClick(tabs->motionPage()->toolButtonRegionSetting, Qt::LeftButton);
    QCOMPARE(modalOpenedBy([&] { emit m_transport.capturePictureByDeviceConfig(kDevice, kChannel, -1, m_picture); }),
             QString("CAreaSelect"));
    // Back on the panel once its read has ended, so its answer meets no later read.
    container->onReturnMainPanel();
    QTRY_VERIFY_WITH_TIMEOUT(container->panel()->isEnabled(), 30000);
}

// --- the motion page -------------------------------------------------------------

void TestVideoDetectPages::motionRoundTrip_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("ruleKind");
    QTest::addColumn<QString>("regionLabel");
    QTest::newRow("region") << int(Mode::Region) << 1 << "Region";
    QTest::newRow("humanoid region") << int(Mode::HumanoidRegion) << 1 << "Region";
    QTest::newRow("rule, alert area") << int(Mode::Rule) << 1 << "Rule";
    QTest::newRow("rule, cordon") << int(Mode::Rule) << 0 << "Rule";
}

// A save without edits sends the record back but for the bytes the page
// always writes; the custom voice entry shows its button.
void TestVideoDetectPages::motionRoundTrip()
{
    QFETCH(int, mode);
    QFETCH(int, ruleKind);
    QFETCH(QString, regionLabel);
    const QByteArray read = motionRecord(Mode(mode), ruleKind);
    CVDMotionDetect *page = showMotion(read);
    QVERIFY(page);
    const bool human = Mode(mode) != Mode::Region;
    QCOMPARE(page->checkBoxHumanoidDetect->isVisibleTo(page), human);
    QCOMPARE(page->checkBoxHumanoidDetect->isChecked(), human);
    QCOMPARE(page->labelRegion->text(), regionLabel);
    QVERIFY(page->toolButtonRegionSetting->isEnabled());
    QCOMPARE(page->comboBoxSensitivity->currentText(), QString("Middle"));
    QCOMPARE(page->linkage()->lineEditInterval->text(), QString("45"));
    QCOMPARE(items(page->comboBoxSoundPlayType), QStringList({"Alarm", "Siren", "Custom voice"}));
    QCOMPARE(page->comboBoxSoundPlayType->currentIndex(), 2);
    QVERIFY(page->btnSetSound->isVisibleTo(page));
    QCOMPARE(page->regionDialog()->rows(), kGridRows);
    QCOMPARE(page->humanoidRegionDialog()->columns(), kGridColumns);
    const QByteArray sent = saveOwn();
    QCOMPARE(sent.size(), Motion::kRecordSize);
    QCOMPARE(AlarmTestRecords::differences(sent, motionSavedWithoutEdits(read, human)), QList<int>());
}

// Each edit lands in its own bytes: sensitivity, interval, alarm sound,
// sound play type, the region from the dialog of the mode, human detection.
void TestVideoDetectPages::motionEditsReachTheirFields()
{
    const QByteArray read = motionRecord(Mode::HumanoidRegion);
    CVDMotionDetect *page = showMotion(read);
    QVERIFY(page);
    page->comboBoxSensitivity->setCurrentIndex(5);
    page->linkage()->lineEditInterval->setText("120");
    page->comboBoxSoundPlayType->setCurrentIndex(1);
    QVERIFY(page->btnSetSound->isHidden());
    page->comboBoxAlarmSound->setCurrentIndex(0);
    QVERIFY(!page->comboBoxSoundPlayType->isEnabled());
    // The humanoid dialog: one rectangle over rows 2-3, columns 4-6.
    CAreaSelect *dialog = page->humanoidRegionDialog();
    dialog->show();
    CMotionDetectArea *grid = dialog->grid();
    QTest::mousePress(grid, Qt::LeftButton, {}, grid->cellRect(2, 4).center());
    QTest::mouseMove(grid, grid->cellRect(3, 6).center());
    QTest::mouseRelease(grid, Qt::LeftButton, {}, grid->cellRect(3, 6).center());
    dialog->onbtnOK();
    QByteArray expected = motionSavedWithoutEdits(read, true);
    RecordField::setInt32At(expected, Motion::kSensitivity, 6);
    RecordField::setInt32At(expected, 812, 120);
    RecordField::setInt32At(expected, Motion::kSoundPlayType, 2);
    expected[Motion::kAlarmSound] = 0;
    for (int word = 0; word < 32; ++word)
        RecordField::setInt32At(expected, Motion::kMasks + 4 * word, word == 2 || word == 3 ? 0x70 : 0);
    QCOMPARE(AlarmTestRecords::differences(saveOwn(), expected), QList<int>());
    // Human detection off: the region dialog, which followed, is saved.
    page->checkBoxHumanoidDetect->setChecked(false);
    QCOMPARE(page->labelRegion->text(), QString("Region"));
    const QByteArray sent = saveOwn();
    QCOMPARE(sent[ruleAt()], char(0));
    QCOMPARE(RecordField::int32At(sent, Motion::kMasks + 8), 0x70);
}

void TestVideoDetectPages::motionSoundList_data()
{
    QTest::addColumn<bool>("listOffered"); // byte 9
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("shown");       // entries in the combo
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("voiceButton");
    QTest::addColumn<int>("saved");       // int 2716 after a save
    QTest::newRow("custom voice chosen") << true << 3 << 550 << 3 << 2 << true << 550;
    QTest::newRow("another entry") << true << 3 << 2 << 3 << 1 << false << 2;
    // A sound the list lacks shows as the device's own item and goes back as read.
    QTest::newRow("no entry matches") << true << 3 << 77 << 4 << 3 << false << 77;
    QTest::newRow("count past the 100 entries") << true << 1000 << 550 << 100 << 2 << true << 550;
    QTest::newRow("list not offered") << false << 3 << 77 << 0 << -1 << false << 77;
    // Nothing to choose from: the device's sound stays as it sent it.
    QTest::newRow("list offered empty") << true << 0 << 550 << 0 << -1 << false << 550;
}

void TestVideoDetectPages::motionSoundList()
{
    QFETCH(bool, listOffered);
    QFETCH(int, count);
    QFETCH(int, selected);
    QFETCH(int, shown);
    QFETCH(int, current);
    QFETCH(bool, voiceButton);
    QFETCH(int, saved);
    RecordBuilder read = motionRecord(Mode::Region);
    read.byte(9, listOffered ? 1 : 0).int32(Motion::kSoundCount, count).int32(Motion::kSoundPlayType, selected);
    CVDMotionDetect *page = showMotion(read);
    QVERIFY(page);
    QCOMPARE(page->comboBoxSoundPlayType->count(), shown);
    QCOMPARE(page->comboBoxSoundPlayType->isVisibleTo(page), listOffered);
    QCOMPARE(page->comboBoxSoundPlayType->currentIndex(), current);
    QCOMPARE(page->btnSetSound->isVisibleTo(page), voiceButton);
    QCOMPARE(RecordField::int32At(saveOwn(), Motion::kSoundPlayType), saved);
}

void TestVideoDetectPages::motionOutOfRangeValues_data()
{
    QTest::addColumn<int>("sensitivity");
    QTest::addColumn<int>("savedSensitivity");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<bool>("regionButton");
    QTest::newRow("sensitivity 0, no grid") << 0 << 0 << 0 << 22 << false;
    QTest::newRow("sensitivity 7") << 7 << 0 << 18 << 22 << true;
    QTest::newRow("lowest") << 1 << 1 << 18 << 0 << false;
    QTest::newRow("highest, 32 x 32") << 6 << 6 << 32 << 32 << true;
}

// Values the combos do not know leave them without a current item, and
// the grid button needs rows and columns while human detection is off.
void TestVideoDetectPages::motionOutOfRangeValues()
{
    QFETCH(int, sensitivity);
    QFETCH(int, savedSensitivity);
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(bool, regionButton);
    RecordBuilder read = motionRecord(Mode::Region);
    read.int32(Motion::kSensitivity, sensitivity).int32(Motion::kRows, rows).int32(Motion::kColumns, columns);
    CVDMotionDetect *page = showMotion(read);
    QVERIFY(page);
    QCOMPARE(page->toolButtonRegionSetting->isEnabled(), regionButton);
    QCOMPARE(RecordField::int32At(saveOwn(), Motion::kSensitivity), savedSensitivity);
}

void TestVideoDetectPages::motionShowMessageRow_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<int>>("abilities");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("alarmSound");
    QTest::newRow("camera with alarm lights") << 2 << QList<int>{186, 187} << true << "Alarm Lights" << true;
    QTest::newRow("camera without") << 2 << QList<int>{} << false << "" << false;
    QTest::newRow("recorder") << 0 << QList<int>{187} << true << "Show Message" << false;
}

void TestVideoDetectPages::motionShowMessageRow()
{
    QFETCH(int, type);
    QFETCH(QList<int>, abilities);
    QFETCH(bool, shown);
    QFETCH(QString, text);
    QFETCH(bool, alarmSound);
    CVDMotionDetect *page = showMotion(motionRecord(Mode::Region), abilities, type);
    QVERIFY(page);
    QCOMPARE(page->linkage()->comboBoxShowMessage->isVisibleTo(page), shown);
    if (shown)
        QCOMPARE(page->linkage()->labelShowMessage->text(), text);
    QCOMPARE(page->comboBoxAlarmSound->isVisibleTo(page), alarmSound);
}

// --- the camera-masking page ------------------------------------------------------

void TestVideoDetectPages::maskingRoundTrip_data()
{
    QTest::addColumn<int>("sensitivity");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("choose"); // -1: no edit
    QTest::addColumn<int>("saved");
    QTest::newRow("middle, unchanged") << 3 << "Middle" << -1 << 3;
    QTest::newRow("middle to highest") << 3 << "Middle" << 5 << 6;
    QTest::newRow("0 shows nothing") << 0 << "" << -1 << 0;
    QTest::newRow("0, lowest picked") << 0 << "" << 0 << 1;
}

// Sensitivity at 24 and the linkage area at 28; every other byte goes
// back as read.
void TestVideoDetectPages::maskingRoundTrip()
{
    QFETCH(int, sensitivity);
    QFETCH(QString, shown);
    QFETCH(int, choose);
    QFETCH(int, saved);
    const QByteArray read = maskingRecord(sensitivity);
    CVDBlindDetect *page = showMasking(read);
    QVERIFY(page);
    QCOMPARE(page->comboBoxSensitivity->currentText(), shown);
    QCOMPARE(page->linkage()->comboBoxRecordChannel->count(), kChannels);
    if (choose >= 0)
        page->comboBoxSensitivity->setCurrentIndex(choose);
    QByteArray expected = AlarmTestRecords::savedWithoutEdits(read, CVDBlindDetect::kAreaOffset, kChannels, kOutputs);
    RecordField::setInt32At(expected, CVDBlindDetect::kSensitivity, saved);
    QCOMPARE(AlarmTestRecords::differences(saveOwn(), expected), QList<int>());
    // The master enable governs the sensitivity like the block.
    page->linkage()->checkBoxEnable->setChecked(false);
    QVERIFY(!page->comboBoxSensitivity->isEnabled());
}

void TestVideoDetectPages::maskingRefusedDelaySendsNothing()
{
    RecordBuilder read = maskingRecord();
    read.int32(CVDBlindDetect::kAreaOffset + AlarmLinkageBlock::kAlarmOutDelay, 5);
    CVDBlindDetect *page = showMasking(read);
    QVERIFY(page);
    QCOMPARE(saveOwn(), QByteArray());
    QCOMPARE(FancyMessageBox::Instance()->text(), QString("The time of alarmout delay must be more than the 10!"));
}

QTEST_MAIN(TestVideoDetectPages)
#include "TestVideoDetectPages.moc"
