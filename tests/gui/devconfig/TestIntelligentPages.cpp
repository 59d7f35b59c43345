#include "AlarmLinkageBlock.h"
#include "AlarmTestRecords.h"
#include "CGlobalLogic.h"
#include "ConfigPageHarness.h"
#include "DeviceTestSupport.h"
#include "FancyMessageBox.h"
#include "KitTestSupport.h"
#include "ManualClock.h"
#include "PlateProvinceTable.h"
#include "TestAppDir.h"
#include "intelligent/CAreaPictureLabel.h"
#include "intelligent/CBlurCheckAlarmConfig.h"
#include "intelligent/CCarParkingConfig.h"
#include "intelligent/CCoverArea.h"
#include "intelligent/CDistrictSetDisplay.h"
#include "intelligent/CFaceDetectConfig.h"
#include "intelligent/CFaceDetectSelectAreaConfig.h"
#include "intelligent/CFaceMotionDetectConfig.h"
#include "intelligent/CIntelligentAlarmConfig.h"
#include "intelligent/CLPRConfig.h"
#include "intelligent/CLPRDetectConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <cstring>
#include <functional>

using namespace AlarmTestRecords;

namespace {

constexpr long kDevice = 9;
constexpr int kIntelligentFunction = 29;
constexpr int kFaceMotionFunction = 25;
constexpr int kParkingFunction = 26;
const QList<int> kAllAbilities{31, 176, 179, 40, 204, 193};

enum Page { Blur, Face, FaceMotion, Plate, Parking };

// Every byte non-zero, with a head the pages can show: every row offered,
// 4 + 2 channels, 2 alarm outputs, delays in range and a valid week.
QByteArray alarmRecord(int size, int linkage)
{
    RecordBuilder record = nonZero(size);
    for (int flag = 0; flag <= 5; ++flag)
        record.byte(flag, 1);
    record.int32(8, 4).int32(12, 2).int32(16, 2);
    linkageArea(record, linkage);
    return record;
}

// The plate block's prefix 沪S and widths the dialog accepts.
QByteArray plateRecord()
{
    QByteArray record = alarmRecord(CLPRDetectConfig::kRecordSize, CLPRDetectConfig::kAreaOffset);
    RecordField::setInt32At(record, 24, 16);
    RecordField::setInt32At(record, 28, 2);
    RecordField::setInt32At(record, 24 + 144, 160);
    RecordField::setInt32At(record, 24 + 148, 100);
    return record;
}

// The bound channel's entry with a letter and a province its lists hold.
QByteArray parkingRecord(int channel)
{
    QByteArray record = nonZero(CCarParkingConfig::kRecordSize);
    const int entry = channel * CCarParkingConfig::kEntrySize;
    RecordField::setInt32At(record, entry + CCarParkingConfig::kCity, 7);
    RecordField::setInt32At(record, entry + CCarParkingConfig::kProvince, 12);
    RecordField::setInt32At(record, entry + CCarParkingConfig::kParams + 132, 2);
    return record;
}

// What face motion writes: byte 20, the tour list, the two on-bytes it owns
// and the switches; never the record, snapshot or alarm-out parts.
QByteArray faceMotionWrites(QByteArray record, int channels)
{
    const int area = CFaceMotionDetectConfig::kAreaOffset;
    record[20] = 1;
    bool any = false;
    for (int i = 0; i < AlarmLinkageBlock::kMaxChannels; ++i) {
        const bool set = i < channels && record[area + AlarmLinkageBlock::kTourFlags + i] != 0;
        record[area + AlarmLinkageBlock::kTourFlags + i] = set ? 1 : 0;
        any = any || set;
    }
    record[area + AlarmLinkageBlock::kTourOn] = any ? 1 : 0;
    record[area + AlarmLinkageBlock::kPtzOn] = 1;
    for (int offset : {AlarmLinkageBlock::kShowMessage, AlarmLinkageBlock::kSendEmail, AlarmLinkageBlock::kPhoneReport,
                       AlarmLinkageBlock::kBuzzer, AlarmLinkageBlock::kFtp, AlarmLinkageBlock::kWriteLog})
        record[area + offset] = record[area + offset] == 0 ? 0 : 1;
    return record;
}

QString writePicture(const QTemporaryDir &dir, const QString &name, int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(QColor(40, 90, 140));
    const QString path = dir.filePath(name);
    return picture.save(path) ? path : QString();
}

} // namespace

// The intelligent-alarm tab page and the pages and dialogs it and the
// container show, over fixture records: round trips, the area and space
// conversions, the plate prefix and widths, and the picture relay.
class TestIntelligentPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void tabsFollowTheAbilityBytes_data();
    void tabsFollowTheAbilityBytes();
    void applySavesOnlyTheCurrentTab();
    void roundTrip_data();
    void roundTrip();
    void pictureReachesOnlyTheVisiblePage();
    void hiddenRecordDelayIsNotChecked();
    void faceAreaDrags_data();
    void faceAreaDrags();
    void plateAreaOnACapturedPicture();
    void unreadablePictureKeepsLabelAndArea();
    void parkingSpaceConversion();
    void parkingSpaceCountOutsideTheList();
    void platePrefixRule();
    void plateWidthRule_data();
    void plateWidthRule();

private:
    bool bind(int channel, const QList<int> &abilities = kAllAbilities);
    CIntelligentAlarmConfig *openTabs();
    template <typename Tab>
    Tab *openTab(const QString &label);
    QByteArray saveAndTakeBytes(const std::function<void()> &save);

    TestAppDir m_appDir;
    ManualClock m_clock{QDateTime(QDate(2026, 12, 14), QTime(9, 0))};
    FixtureConfigTransport m_transport;
    QTemporaryDir m_pictures;
};

void TestIntelligentPages::initTestCase()
{
    QVERIFY(KitTest::loadShippedSkin(m_appDir));
    Clock::install(&m_clock);
    QVERIFY(m_pictures.isValid());
    QVERIFY(ConfigPageHarness::showContainer(m_transport, QSize(1200, 900)));
}

void TestIntelligentPages::cleanupTestCase()
{
    ConfigPageHarness::closeContainer();
    Clock::install(nullptr);
}

// Back at the panel, whose read of the ability block has ended: a second
// read meeting it would never be answered.
void TestIntelligentPages::init()
{
    CDeviceConfigWidget *container = DeviceConfigHarness::container();
    container->onReturnMainPanel();
    QTRY_VERIFY_WITH_TIMEOUT(g_configDeviceContext.deviceId == 0 || container->panel()->isEnabled(), 30000);
    m_transport.saves.clear();
    FancyMessageBox::Instance()->setText(QString());
}

bool TestIntelligentPages::bind(int channel, const QList<int> &abilities)
{
    ConfigPageHarness::Device device;
    device.id = kDevice;
    device.analogChannels = 4;
    device.alarmOutputs = 2;
    device.abilities = abilities;
    return ConfigPageHarness::bind(m_transport, device, channel);
}

CIntelligentAlarmConfig *TestIntelligentPages::openTabs()
{
    CDeviceConfigWidget *container = DeviceConfigHarness::container();
    container->onReturnMainPanel();
    container->onFunctionSelected(kIntelligentFunction);
    return qobject_cast<CIntelligentAlarmConfig *>(container->currentPage());
}

template <typename Tab>
Tab *TestIntelligentPages::openTab(const QString &label)
{
    CIntelligentAlarmConfig *tabs = openTabs();
    if (!tabs)
        return nullptr;
    for (int i = 0; i < tabs->tabWidget()->count(); ++i)
        if (tabs->tabWidget()->tabText(i) == label)
            tabs->tabWidget()->setCurrentIndex(i);
    auto *page = qobject_cast<Tab *>(tabs->tabWidget()->currentWidget());
    if (!page || !QTest::qWaitFor([&] { return page->isEnabled(); }, 30000))
        return nullptr;
    return page;
}

QByteArray TestIntelligentPages::saveAndTakeBytes(const std::function<void()> &save)
{
    m_transport.saves.clear();
    save();
    return m_transport.saves.isEmpty() ? QByteArray() : m_transport.saves.last().bytes;
}

void TestIntelligentPages::tabsFollowTheAbilityBytes_data()
{
    QTest::addColumn<QList<int>>("abilities");
    QTest::addColumn<QStringList>("tabs");
    QTest::newRow("none") << QList<int>{} << QStringList{};
    QTest::newRow("blur and face") << QList<int>{179, 31} << QStringList{"Blur Detect", "Face Detect"};
    QTest::newRow("plate only") << QList<int>{176} << QStringList{"Plate Detect"};
    QTest::newRow("all three") << QList<int>{31, 176, 179}
                               << QStringList{"Blur Detect", "Plate Detect", "Face Detect"};
}

// The tabs follow the device bound at each show; without tabs Apply sends
// nothing and OK only returns to the panel.
void TestIntelligentPages::tabsFollowTheAbilityBytes()
{
    QFETCH(QList<int>, abilities);
    QFETCH(QStringList, tabs);
    QVERIFY(bind(0, abilities));
    for (int command : {73, 72, 74})
        m_transport.setRecord(kDevice, 0, command, QByteArray());
    CIntelligentAlarmConfig *page = openTabs();
    QVERIFY(page);
    QStringList shown;
    for (int i = 0; i < page->tabWidget()->count(); ++i)
        shown << page->tabWidget()->tabText(i);
    QCOMPARE(shown, tabs);
    QCOMPARE(page->tabWidget()->currentIndex(), tabs.isEmpty() ? -1 : 0);
    if (!tabs.isEmpty())
        return;
    // No tab holds a record: nothing to save, OK only goes back.
    QVERIFY(!page->toolButtonApply->isEnabled() && !page->toolButtonOK->isEnabled());
    page->onApply();
    QVERIFY(m_transport.saves.isEmpty());
    page->onOk();
    QVERIFY(m_transport.saves.isEmpty());
    QCOMPARE(DeviceConfigHarness::container()->currentPage(), DeviceConfigHarness::container()->panel());
}

void TestIntelligentPages::applySavesOnlyTheCurrentTab()
{
    QVERIFY(bind(0));
    m_transport.setRecord(kDevice, 0, CBlurCheckAlarmConfig::kCommand,
                          alarmRecord(CBlurCheckAlarmConfig::kRecordSize, CBlurCheckAlarmConfig::kAreaOffset));
    m_transport.setRecord(kDevice, 0, CLPRDetectConfig::kCommand, plateRecord());
    QVERIFY(openTab<CLPRDetectConfig>("Plate Detect"));
    auto *tabs = qobject_cast<CIntelligentAlarmConfig *>(DeviceConfigHarness::container()->currentPage());
    tabs->toolButtonApply->click();
    QCOMPARE(m_transport.saves.size(), 1);
    QCOMPARE(m_transport.saves.first().command, CLPRDetectConfig::kCommand);
    // OK saves too and goes back.
    tabs->toolButtonOK->click();
    QCOMPARE(m_transport.saves.size(), 2);
    QCOMPARE(DeviceConfigHarness::container()->currentPage(), DeviceConfigHarness::container()->panel());
}

void TestIntelligentPages::roundTrip_data()
{
    QTest::addColumn<int>("page");
    QTest::newRow("73 blur, block at 32") << int(Blur);
    QTest::newRow("74 face, block at 40") << int(Face);
    QTest::newRow("344 face motion, part of the block at 40") << int(FaceMotion);
    QTest::newRow("72 plate, block at 180, plate block through its dialog") << int(Plate);
    QTest::newRow("345 parking, channel 3's entry only") << int(Parking);
}

// A save sends back what was read but for the bytes each page owns.
void TestIntelligentPages::roundTrip()
{
    QFETCH(int, page);
    const int channel = page == Parking ? 3 : 0;
    QVERIFY(bind(channel));
    QByteArray read;
    QByteArray expected;
    QByteArray sent;
    switch (Page(page)) {
    case Blur: {
        read = alarmRecord(CBlurCheckAlarmConfig::kRecordSize, CBlurCheckAlarmConfig::kAreaOffset);
        m_transport.setRecord(kDevice, channel, CBlurCheckAlarmConfig::kCommand, read);
        auto *blur = openTab<CBlurCheckAlarmConfig>("Blur Detect");
        QVERIFY(blur);
        // The detection's own settings come first, right under its switch.
        QVERIFY(blur->linkage()->checkBoxEnable->y() < blur->labelLevel->y());
        QVERIFY(blur->labelLevel->y() < blur->labelCheckFrequency->y());
        QVERIFY(blur->labelCheckFrequency->y() < blur->linkage()->toolButtoPeriodSetting->y());
        auto *tabs = qobject_cast<CIntelligentAlarmConfig *>(DeviceConfigHarness::container()->currentPage());
        sent = saveAndTakeBytes([&] { tabs->toolButtonApply->click(); });
        expected = savedWithoutEdits(read, CBlurCheckAlarmConfig::kAreaOffset, 6, 2);
        expected[20] = 1;
        break;
    }
    case Face: {
        read = alarmRecord(CFaceDetectConfig::kRecordSize, CFaceDetectConfig::kAreaOffset);
        m_transport.setRecord(kDevice, channel, CFaceDetectConfig::kCommand, read);
        auto *face = openTab<CFaceDetectConfig>("Face Detect");
        QVERIFY(face);
        // The sensitivity has no byte in the record.
        face->comboBoxSensitivity->setCurrentIndex(4);
        sent = saveAndTakeBytes([&] { face->onSaveConfig(); });
        expected = savedWithoutEdits(read, CFaceDetectConfig::kAreaOffset, 6, 2, true);
        expected[20] = 1;
        break;
    }
    case FaceMotion: {
        read = alarmRecord(CFaceMotionDetectConfig::kRecordSize, CFaceMotionDetectConfig::kAreaOffset);
        m_transport.setRecord(kDevice, channel, CFaceMotionDetectConfig::kCommand, read);
        auto *motion = ConfigPageHarness::open<CFaceMotionDetectConfig>(kFaceMotionFunction);
        QVERIFY(motion);
        // The FTP switch is hidden, yet saved like the others.
        QVERIFY(motion->linkage()->comboBoxFTP->isHidden());
        QVERIFY(motion->linkage()->comboBoxRecordChannel->isHidden());
        QVERIFY(motion->linkage()->comboBoxTourChannel->isVisible());
        sent = saveAndTakeBytes([&] { motion->toolButtonApply->click(); });
        expected = faceMotionWrites(read, 6);
        break;
    }
    case Plate: {
        read = plateRecord();
        m_transport.setRecord(kDevice, channel, CLPRDetectConfig::kCommand, read);
        auto *plate = openTab<CLPRDetectConfig>("Plate Detect");
        QVERIFY(plate);
        plate->plateDialog()->lineEditMaxWidth->setText("200");
        plate->plateDialog()->onSaveConfig();
        sent = saveAndTakeBytes([&] { plate->onSaveConfig(); });
        expected = savedWithoutEdits(read, CLPRDetectConfig::kAreaOffset, 6, 2, true);
        expected[20] = 1;
        RecordField::setInt32At(expected, 24 + 144, 200);
        break;
    }
    case Parking: {
        read = parkingRecord(channel);
        m_transport.setRecord(kDevice, channel, CCarParkingConfig::kCommand, read);
        auto *parking = ConfigPageHarness::open<CCarParkingConfig>(kParkingFunction);
        QVERIFY(parking);
        QCOMPARE(parking->comboBoxProvince->currentText(), QString("黑"));
        QCOMPARE(parking->comboBoxCity->currentText(), QString("H"));
        QVERIFY(!parking->comboBoxCity->isEnabled());
        parking->lineEditMax->setText("42");
        sent = saveAndTakeBytes([&] { parking->btnApply->click(); });
        const int entry = channel * CCarParkingConfig::kEntrySize;
        QCOMPARE(sent.size(), CCarParkingConfig::kRecordSize);
        QCOMPARE(RecordField::int32At(sent, entry + CCarParkingConfig::kMaxPlate), 42);
        for (int at : differences(read, sent))
            QVERIFY2(at >= entry && at < entry + CCarParkingConfig::kEntrySize, qPrintable(QString::number(at)));
        return;
    }
    }
    QCOMPARE(differences(sent, expected), QList<int>());
}

// A captured picture opens the dialog of the tab shown, and no other.
void TestIntelligentPages::pictureReachesOnlyTheVisiblePage()
{
    QVERIFY(bind(0));
    m_transport.setRecord(kDevice, 0, CLPRDetectConfig::kCommand, plateRecord());
    m_transport.setRecord(kDevice, 0, CFaceDetectConfig::kCommand,
                          alarmRecord(CFaceDetectConfig::kRecordSize, CFaceDetectConfig::kAreaOffset));
    const QString picture = writePicture(m_pictures, "relay.png", 1280, 720);
    QVERIFY(!picture.isEmpty());
    CDeviceConfigWidget *container = DeviceConfigHarness::container();
    for (const QString &tab : {QString("Plate Detect"), QString("Face Detect")}) {
        const bool plate = tab == "Plate Detect";
        CConfigPageBase *page = plate ? static_cast<CConfigPageBase *>(openTab<CLPRDetectConfig>(tab))
                                      : openTab<CFaceDetectConfig>(tab);
        QVERIFY(page);
        auto *tabs = qobject_cast<CIntelligentAlarmConfig *>(container->currentPage());
        QString opened;
        DeviceTest::whenModal<QDialog>([&](QDialog *dialog) {
            opened = dialog->metaObject()->className();
            dialog->done(QDialog::Accepted);
        });
        emit container->updateCapturePic(picture);
        QTRY_VERIFY_WITH_TIMEOUT(!opened.isEmpty(), 30000);
        QCOMPARE(opened, QString(plate ? "CLPRConfig" : "CFaceDetectSelectAreaConfig"));
        QVERIFY(!tabs->platePage()->plateDialog()->isVisible());
        QVERIFY(!tabs->facePage()->areaDialog()->isVisible());
    }
}

// A device without record linkage that reports a record delay of 0 can
// still be saved: the delay is checked only while its row is shown.
void TestIntelligentPages::hiddenRecordDelayIsNotChecked()
{
    QVERIFY(bind(0));
    QByteArray read = plateRecord();
    RecordField::setByteAt(read, 1, 0);
    RecordField::setInt32At(read, CLPRDetectConfig::kAreaOffset + AlarmLinkageBlock::kRecordDelay, 0);
    m_transport.setRecord(kDevice, 0, CLPRDetectConfig::kCommand, read);
    auto *plate = openTab<CLPRDetectConfig>("Plate Detect");
    QVERIFY(plate);
    QVERIFY(plate->linkage()->lineEditRecordDelay->isHidden());
    const QByteArray sent = saveAndTakeBytes([&] { plate->onSaveConfig(); });
    QCOMPARE(sent.size(), CLPRDetectConfig::kRecordSize);
    QCOMPARE(RecordField::int32At(sent, CLPRDetectConfig::kAreaOffset + AlarmLinkageBlock::kRecordDelay), 0);
    QVERIFY(!DeviceTest::toast().startsWith("The time of record delay"));
}

void TestIntelligentPages::faceAreaDrags_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QList<int>>("stored"); // empty: nothing stored, the drag stays open
    QTest::addColumn<QPoint>("drawnA");
    QTest::addColumn<QPoint>("drawnB");
    QTest::newRow("down and right") << QPoint(100, 50) << QPoint(500, 350) << QList<int>{1024, 910, 4096, 5461}
                                    << QPoint(100, 49) << QPoint(500, 348);
    QTest::newRow("reversed") << QPoint(500, 350) << QPoint(100, 50) << QList<int>{5120, 6371, -4096, -5461}
                              << QPoint(500, 349) << QPoint(100, 50);
    QTest::newRow("4 x 4 pixels") << QPoint(200, 200) << QPoint(204, 204) << QList<int>{} << QPoint() << QPoint();
    QTest::newRow("4 x 20 pixels") << QPoint(200, 200) << QPoint(204, 220) << QList<int>{2048, 3640, 40, 364}
                                   << QPoint(200, 199) << QPoint(203, 218);
}

// Drags on an 800 x 450 label, in label coordinates, stored in 1/8192 and
// drawn back from the stored units.
void TestIntelligentPages::faceAreaDrags()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QList<int>, stored);
    QFETCH(QPoint, drawnA);
    QFETCH(QPoint, drawnB);
    CFaceDetectSelectAreaConfig dialog(nullptr);
    dialog.labelArea->setFixedSize(800, 450);
    const FaceDetectArea before{1, 2, 3, 4};
    dialog.setDetectArea(&before, QString());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::mousePress(dialog.labelArea, Qt::LeftButton, {}, from);
    QTest::mouseMove(dialog.labelArea, to);
    QTest::mouseRelease(dialog.labelArea, Qt::LeftButton, {}, to);
    FaceDetectArea area;
    dialog.getDetectArea(&area);
    if (stored.isEmpty()) {
        QCOMPARE(QList<int>({area.x, area.y, area.width, area.height}), QList<int>({1, 2, 3, 4}));
        QVERIFY(dialog.isDragOpen());
        return;
    }
    QCOMPARE(QList<int>({area.x, area.y, area.width, area.height}), stored);
    QVERIFY(!dialog.isDragOpen());
    QCOMPARE(dialog.labelArea->outlineA(), drawnA);
    QCOMPARE(dialog.labelArea->outlineB(), drawnB);
}

// 1280 x 720 on a 540-pixel label: 540 x 303, and a drag in its units.
void TestIntelligentPages::plateAreaOnACapturedPicture()
{
    const QString picture = writePicture(m_pictures, "plate.png", 1280, 720);
    CLPRConfig dialog(nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    PlateAreaConfig block{};
    block.maxPlateWidth = 160;
    block.minPlateWidth = 100;
    dialog.setAreaConfig(reinterpret_cast<const char *>(&block), picture);
    QCOMPARE(dialog.labelPicture->size(), QSize(540, 303));
    QTest::mousePress(dialog.labelPicture, Qt::LeftButton, {}, QPoint(54, 30));
    QTest::mouseMove(dialog.labelPicture, QPoint(270, 151));
    QTest::mouseRelease(dialog.labelPicture, Qt::LeftButton, {}, QPoint(270, 151));
    const PlateAreaConfig after = dialog.block();
    QCOMPARE(QList<int>({after.areaLeft, after.areaTop, after.areaWidth, after.areaHeight}),
             QList<int>({819, 811, 3276, 3271}));
    QCOMPARE(dialog.labelPicture->outlineA(), QPoint(53, 29));
    QCOMPARE(dialog.labelPicture->outlineB(), QPoint(268, 149));
    // Cancel keeps the dragged area.
    dialog.toolButtonCancel->click();
    QCOMPARE(dialog.block().areaWidth, 3276);
}

// A file that is no picture leaves the label's size and the area alone.
void TestIntelligentPages::unreadablePictureKeepsLabelAndArea()
{
    QFile text(m_pictures.filePath("not-a-picture.png"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("no picture here");
    text.close();
    const QString path = text.fileName();

    CFaceDetectSelectAreaConfig face(nullptr);
    face.labelArea->setFixedSize(711, 399);
    const FaceDetectArea area{100, 200, 300, 400};
    face.show();
    QVERIFY(QTest::qWaitForWindowExposed(&face));
    face.setDetectArea(&area, path);
    QCOMPARE(face.labelArea->size(), QSize(711, 399));
    QCOMPARE(face.area().width, 300);

    CLPRConfig plate(nullptr);
    plate.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plate));
    plate.setAreaConfig(nullptr, path);
    QCOMPARE(plate.labelPicture->size(), QSize(540, 360));

    CDistrictSetDisplay spaces(nullptr);
    spaces.onUpdateCapturePic(path);
    QCOMPARE(spaces.labelPicture->size(), QSize(630, 360));
    spaces.onUpdateCapturePic(writePicture(m_pictures, "spaces.png", 1280, 720));
    QCOMPARE(spaces.labelPicture->size(), QSize(630, 354));
}

// R = 630 x 360 at (10, 40): a space at (325, 220) of 126 x 72 pixels is
// 4096/4096/1638/1638, and placed back at (325, 220) with 125 x 71 pixels.
void TestIntelligentPages::parkingSpaceConversion()
{
    CDistrictSetDisplay dialog(nullptr);
    Tavrin_PgsDetectParam param{};
    param.spaceCount = 1;
    param.spaces[2] = {11, 22, 33, 44};
    dialog.initPlateInfo(&param, QString());
    QCOMPARE(dialog.getVideoArea(), QRect(10, 40, 630, 360));
    dialog.space(0)->setGeometry(325, 220, 126, 72);
    dialog.comboBox->setCurrentIndex(1);
    QVERIFY(dialog.space(1)->isVisibleTo(&dialog) && !dialog.space(2)->isVisibleTo(&dialog));
    dialog.onOK();
    Tavrin_PgsDetectParam stored{};
    dialog.getPlateInfo(&stored);
    QCOMPARE(QList<int>({stored.spaces[0].x, stored.spaces[0].y, stored.spaces[0].width, stored.spaces[0].height}),
             QList<int>({4096, 4096, 1638, 1638}));
    QCOMPARE(stored.spaceCount, 2);
    // Space 3 is not in use: it keeps its values.
    QCOMPARE(stored.spaces[2].x, 11);
    dialog.initPlateInfo(&stored, QString());
    QCOMPARE(dialog.space(0)->geometry(), QRect(325, 220, 125, 71));
    QCOMPARE(dialog.space(0)->caption()->text(), QString("左"));
}

// A stored count the list does not offer leaves it without a selection,
// and OK stores no space.
void TestIntelligentPages::parkingSpaceCountOutsideTheList()
{
    CDistrictSetDisplay dialog(nullptr);
    Tavrin_PgsDetectParam param{};
    param.spaceCount = 5;
    dialog.initPlateInfo(&param, QString());
    QCOMPARE(dialog.comboBox->currentIndex(), -1);
    QVERIFY(dialog.space(4)->isVisibleTo(&dialog) && !dialog.space(5)->isVisibleTo(&dialog));
    dialog.onOK();
    QCOMPARE(dialog.param().spaceCount, 0);
}

// Province and letter indices select their items; the prefix is the
// abbreviation and the letter, where the letters leave out I and O.
void TestIntelligentPages::platePrefixRule()
{
    QCOMPARE(PlateProvinceTable::provinces().size(), 31);
    CLPRConfig dialog(nullptr);
    QCOMPARE(dialog.comboBoxProvinceName->itemText(0), QString("北京市_京"));
    QCOMPARE(dialog.comboBoxCityName->itemText(0), QString("北京市_A"));
    QCOMPARE(dialog.labellabelLicensePlatePrefixShow->text(), QString("京A"));
    // The dialog opened on a block with that prefix and valid widths.
    const auto open = [&dialog](int province, int letter) {
        PlateAreaConfig block{};
        block.province = province;
        block.city = letter;
        block.maxPlateWidth = 160;
        block.minPlateWidth = 100;
        dialog.setAreaConfig(reinterpret_cast<const char *>(&block), QString());
    };
    const QList<std::tuple<int, int, QString, QString>> cases{
        {2, 16, "上海市_沪", "沪S"}, {1, 4, "天津市_津", "津E"}, {27, 7, "青海省_青", "青H"}};
    for (const auto &[province, letter, item, prefix] : cases) {
        open(province, letter);
        QCOMPARE(dialog.comboBoxProvinceName->currentText(), item);
        QCOMPARE(dialog.comboBoxCityName->currentData().toInt(), letter);
        QCOMPARE(dialog.labellabelLicensePlatePrefixShow->text(), prefix);
    }
    // Tianjin's fourth city is letter E: the grid skips D.
    QCOMPARE(PlateProvinceTable::province(1)->cities.at(3).letterIndex, 4);
    // A prefix the lists lack shows as the device's own items and is saved
    // back as read, never as the lists' first entries.
    const QList<std::tuple<int, int, QString, QString, QString>> deviceValues{
        {0, 3, "北京市_京", "* D", "京D"}, // Beijing has no city D
        {40, 3, "* 40", "* D", ""},        // no such province
        {0, 30, "北京市_京", "* 30", ""},  // no such letter
        {-1, 0, "* -1", "* A", ""}};
    for (const auto &[province, letter, provinceText, cityText, prefix] : deviceValues) {
        open(province, letter);
        QCOMPARE(dialog.comboBoxProvinceName->currentText(), provinceText);
        QCOMPARE(dialog.comboBoxCityName->currentText(), cityText);
        QCOMPARE(dialog.labellabelLicensePlatePrefixShow->text(), prefix);
        dialog.onSaveConfig();
        QCOMPARE(dialog.block().province, province);
        QCOMPARE(dialog.block().city, letter);
    }
    // A listed prefix read afterwards leaves no device item behind.
    open(2, 16);
    QCOMPARE(dialog.comboBoxProvinceName->count(), 31);
    QCOMPARE(dialog.labellabelLicensePlatePrefixShow->text(), QString("沪S"));
}

void TestIntelligentPages::plateWidthRule_data()
{
    QTest::addColumn<QString>("maximum");
    QTest::addColumn<QString>("minimum");
    QTest::addColumn<bool>("stored");
    QTest::newRow("50 and 250") << "250" << "50" << true;
    QTest::newRow("equal") << "120" << "120" << true;
    QTest::newRow("minimum 49") << "200" << "49" << false;
    QTest::newRow("maximum 251") << "251" << "100" << false;
    QTest::newRow("minimum above maximum") << "100" << "101" << false;
    QTest::newRow("not a number") << "wide" << "100" << false;
}

// Refused widths show the toast and store nothing; OK still closes.
void TestIntelligentPages::plateWidthRule()
{
    QFETCH(QString, maximum);
    QFETCH(QString, minimum);
    QFETCH(bool, stored);
    CLPRConfig dialog(nullptr);
    PlateAreaConfig block{};
    block.maxPlateWidth = 160;
    block.minPlateWidth = 100;
    dialog.setAreaConfig(reinterpret_cast<const char *>(&block), QString());
    dialog.lineEditMaxWidth->setText(maximum);
    dialog.lineEditMinWidth->setText(minimum);
    DeviceTest::whenModal<CLPRConfig>([](CLPRConfig *shown) { shown->toolButtonOK->click(); });
    dialog.exec();
    const PlateAreaConfig after = dialog.block();
    QCOMPARE(after.maxPlateWidth, stored ? maximum.toInt() : 160);
    QCOMPARE(after.minPlateWidth, stored ? minimum.toInt() : 100);
    QCOMPARE(DeviceTest::toast(), stored ? QString() : QString("MaxWidth or MinWidth error."));
}

QTEST_MAIN(TestIntelligentPages)
#include "TestIntelligentPages.moc"
