#include "CGlobalLogic.h"
#include "ComboTexts.h"
#include "ConfigPageHarness.h"
#include "DeviceTestSupport.h"
#include "FancyMessageBox.h"
#include "KitTestSupport.h"
#include "Clock.h"
#include "RecordField.h"
#include "SystemPageRecords.h"
#include "TestAppDir.h"
#include "system/CCameraParamConfig.h"
#include "system/CDSTSettingDlg.h"
#include "system/CPTZConfig.h"
#include "system/CSystemConfig.h"
#include "system/SerialLineCombos.h"
#include "system/cuartconfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTimeEdit>
#include <QToolButton>
#include <QtTest>
#include <atomic>
#include <cstring>

namespace {

constexpr long kDevice = 4;
constexpr int kUartFunction = 21, kPtzFunction = 19, kCameraFunction = 20, kSystemFunction = 33;

// Offsets the tests look at.
constexpr int kPtzEntries = 3084, kRs485Entries = 10128, kPtzEntrySize = 60;
constexpr int kEntriesB = 16904, kEntryBSize = 84;
constexpr int kShutterCount = 22280, kShutterTimes = 22284;
constexpr int kTimeZone = 220, kLanguageCount = 228, kLanguageNames = 232, kLanguage = 8740;
constexpr int kYear = 8620, kHour = 8636, kDstOn = 8756;

using ComboTexts::items;
using ComboTexts::selection;

// Time that moves only when the test moves it: a sleeping thread of the
// gateway must not age the page's clock reading.
class StillClock : public Clock
{
public:
    QDateTime now() const override { return QDateTime(QDate(2026, 1, 5), QTime(8, 0)).addMSecs(m_ms); }
    int64_t monotonicMs() const override { return m_ms; }
    void sleepMs(int64_t ms) override { QThread::msleep(ulong(std::clamp<int64_t>(ms, 0, 50))); }
    void advanceMs(int64_t ms) { m_ms += ms; }

private:
    std::atomic<int64_t> m_ms{0};
};

DSTPoint pointAt(const QByteArray &record, int offset)
{
    DSTPoint point;
    std::memcpy(&point, record.constData() + offset, sizeof point);
    return point;
}

QByteArray pointBytes(const DSTPoint &point)
{
    return QByteArray(reinterpret_cast<const char *>(&point), sizeof point);
}

} // namespace

// The serial port, PTZ, camera parameter and system pages and the
// daylight-saving dialog in the real container over fixture records.
class TestSystemConfigPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void roundTrip_data();
    void roundTrip();
    void ptzProtocolMissingFromTheListComesBack();
    void ptzAddressClamp_data();
    void ptzAddressClamp();
    void cameraShutterList_data();
    void cameraShutterList();
    void cameraExposureLimits_data();
    void cameraExposureLimits();
    void cameraDayNightModes();
    void cameraListsShowTheDevicesValue_data();
    void cameraListsShowTheDevicesValue();
    void cameraUpperLimitFollowsTheLower();
    void timeZonesRoundTrip();
    void timeZoneRow_data();
    void timeZoneRow();
    void languages_data();
    void languages();
    void clockUntouchedIsAdvanced();
    void clockEditedIsSentAsEdited_data();
    void clockEditedIsSentAsEdited();
    void clockTheRecordLacksShowsNone_data();
    void clockTheRecordLacksShowsNone();
    void dstButtonFollowsTheCheckBox();
    void dstDialogFromThePage_data();
    void dstDialogFromThePage();
    void dstDialogShowsPoints_data();
    void dstDialogShowsPoints();
    void dstDialogSwitchesKind();

private:
    template <typename Page>
    Page *openPage(int function, int channel, const QByteArray &record, const QList<int> &abilities = {});
    FixtureConfigTransport::Request applied(CConfigPageBase *page);

    TestAppDir m_appDir;
    FixtureConfigTransport m_transport;
    StillClock m_clock;
};

void TestSystemConfigPages::initTestCase()
{
    Clock::install(&m_clock);
    QVERIFY(KitTest::loadShippedSkin(m_appDir));
    QVERIFY(ConfigPageHarness::showContainer(m_transport));
}

void TestSystemConfigPages::cleanupTestCase()
{
    ConfigPageHarness::closeContainer();
    Clock::install(nullptr);
}

void TestSystemConfigPages::init()
{
    m_transport.saves.clear();
}

// Binds the device on the channel with the ability bytes, and opens the
// page of the function on the record.
template <typename Page>
Page *TestSystemConfigPages::openPage(int function, int channel, const QByteArray &record, const QList<int> &abilities)
{
    ConfigPageHarness::Device device;
    device.id = kDevice;
    device.type = channel < 0 ? 0 : 2;
    device.abilities = abilities;
    if (!ConfigPageHarness::bind(m_transport, device, channel))
        return nullptr;
    DeviceConfigHarness::container()->onReturnMainPanel();
    m_transport.setRecord(kDevice, channel, Page::kCommand, record);
    m_transport.saves.clear();
    return ConfigPageHarness::open<Page>(function);
}

FixtureConfigTransport::Request TestSystemConfigPages::applied(CConfigPageBase *page)
{
    m_transport.saves.clear();
    QTest::mouseClick(page->toolButtonApply, Qt::LeftButton);
    return m_transport.saves.value(0, FixtureConfigTransport::Request{0, 0, 0, QByteArray(), 0});
}

// A record loaded and saved untouched comes back byte for byte, but for the
// changes the pages make on purpose: the camera page's sorted shutter list
// and smart-alert byte.
void TestSystemConfigPages::roundTrip_data()
{
    QTest::addColumn<int>("function");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QList<int>>("abilities");
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QByteArray>("expected");
    using namespace SystemPageRecords;
    for (quint32 seed = 1; seed <= 4; ++seed) {
        QRandomGenerator random(seed);
        const QString tag = QString::number(seed);
        QByteArray record = uartRecord(random);
        QTest::newRow(qPrintable("uart " + tag)) << kUartFunction << -1 << QList<int>{} << record << record;
        record = generalRecord(random);
        QTest::newRow(qPrintable("system " + tag)) << kSystemFunction << -1 << QList<int>{} << record << record;
        const int channel = int(seed) * 9 % 64;
        record = ptzRecord(random, channel);
        QTest::newRow(qPrintable("ptz " + tag)) << kPtzFunction << channel << QList<int>{} << record << record;
        CameraOffers all;
        all.mount = int(seed) % 3;
        record = cameraRecord(random, channel, all, true);
        QTest::newRow(qPrintable("camera, all offered " + tag))
            << kCameraFunction << channel << QList<int>{172, 176, 190} << record << cameraSentBack(record, channel);
        const CameraOffers none{false, false, false, false, false, false, 0};
        record = cameraRecord(random, channel, none, false);
        QTest::newRow(qPrintable("camera, none offered " + tag))
            << kCameraFunction << channel << QList<int>{} << record << cameraSentBack(record, channel);
    }
    // The records hold channels 0 to 63: another channel touches no entry.
    QRandomGenerator random(99);
    const QByteArray ptz = ptzRecord(random, 64);
    QTest::newRow("ptz, channel 64") << kPtzFunction << 64 << QList<int>{} << ptz << ptz;
    const QByteArray camera = cameraSentBack(
        cameraRecord(random, 64, CameraOffers{true, false, true, true, true, true, 0}, false), 64);
    QTest::newRow("camera, channel 64") << kCameraFunction << 64 << QList<int>{190} << camera << camera;
}

void TestSystemConfigPages::roundTrip()
{
    QFETCH(int, function);
    QFETCH(int, channel);
    QFETCH(QList<int>, abilities);
    QFETCH(QByteArray, record);
    QFETCH(QByteArray, expected);
    CConfigPageBase *page = nullptr;
    switch (function) {
    case kUartFunction: page = openPage<cuartconfig>(function, channel, record, abilities); break;
    case kSystemFunction: page = openPage<CSystemConfig>(function, channel, record, abilities); break;
    case kPtzFunction: page = openPage<CPTZConfig>(function, channel, record, abilities); break;
    default: page = openPage<CCameraParamConfig>(function, channel, record, abilities); break;
    }
    QVERIFY(page);
    const FixtureConfigTransport::Request save = applied(page);
    QCOMPARE(save.command, page->command());
    QCOMPARE(save.channel, channel);
    QCOMPARE(save.bytes.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        QVERIFY2(save.bytes[i] == expected[i], qPrintable(QString("first difference at byte %1").arg(i)));
}

void TestSystemConfigPages::ptzProtocolMissingFromTheListComesBack()
{
    QRandomGenerator random(7);
    QByteArray record = SystemPageRecords::ptzRecord(random, 2);
    RecordField::setTextAt(record, kPtzEntries + 2 * kPtzEntrySize, 32, "NotOffered");
    RecordField::setInt32At(record, kPtzEntries + 2 * kPtzEntrySize + 56, 14400);
    auto *page = openPage<CPTZConfig>(kPtzFunction, 2, record);
    QVERIFY(page);
    // The device's own protocol and baud rate show as marked items of their own.
    QCOMPARE(selection(page->ptz.protocol), QString("* NotOffered"));
    QCOMPARE(selection(page->ptz.line->baudRate), QString("* 14400"));
    page->rs485.address->setText("17");
    QByteArray expected = record;
    RecordField::setInt32At(expected, kRs485Entries + 2 * kPtzEntrySize + 32, 17);
    QCOMPARE(applied(page).bytes, expected);
}

void TestSystemConfigPages::ptzAddressClamp_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("saved");
    QTest::newRow("above the range") << "300" << "255" << 255;
    QTest::newRow("negative") << "-5" << "1" << 1;
    QTest::newRow("zero") << "0" << "0" << 0;
    QTest::newRow("highest") << "255" << "255" << 255;
    QTest::newRow("not a number") << "ab" << "ab" << 0;
}

void TestSystemConfigPages::ptzAddressClamp()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, saved);
    QRandomGenerator random(3);
    auto *page = openPage<CPTZConfig>(kPtzFunction, 0, SystemPageRecords::ptzRecord(random, 0));
    QVERIFY(page);
    for (QLineEdit *edit : {page->ptz.address, page->rs485.address}) {
        edit->clear();
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), shown);
    }
    const QByteArray sent = applied(page).bytes;
    QCOMPARE(RecordField::int32At(sent, kPtzEntries + 32), saved);
    QCOMPARE(RecordField::int32At(sent, kRs485Entries + 32), saved);
}

void TestSystemConfigPages::cameraShutterList_data()
{
    QTest::addColumn<QList<int>>("times");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("exposureMode");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QList<int>>("stored");
    QTest::newRow("sorted largest first") << QList<int>{20000, 40000, 10000} << 3 << 1
                                          << QStringList{"Auto", "HandOper1/25", "HandOper1/50", "HandOper1/100"}
                                          << QList<int>{40000, 20000, 10000};
    QTest::newRow("a time of 0") << QList<int>{0, 30000} << 2 << 0
                                 << QStringList{"Auto", "HandOper1/33", "HandOper"} << QList<int>{30000, 0};
    QList<int> many;
    for (int i = 0; i < 40; ++i)
        many << 1000 * (i + 1);
    QStringList first;
    first << "Auto";
    for (int i = 35; i >= 1; --i)
        first << "HandOper1/" + QString::number(1000000 / (1000 * i));
    QList<int> sorted;
    for (int i = 35; i >= 1; --i)
        sorted << 1000 * i;
    QTest::newRow("count above the list") << many << 5000 << 2 << first << sorted;
}

void TestSystemConfigPages::cameraShutterList()
{
    QFETCH(QList<int>, times);
    QFETCH(int, count);
    QFETCH(int, exposureMode);
    QFETCH(QStringList, listed);
    QFETCH(QList<int>, stored);
    RecordBuilder record(CCameraParamConfig::kRecordSize);
    record.int32(kShutterCount, count).int32(kEntriesB + 20, exposureMode);
    record.int32(kEntriesB + 24, 100).int32(kEntriesB + 28, 40000);
    for (int i = 0; i < times.size() && i < 35; ++i)
        record.int32(kShutterTimes + 4 * i, times[i]);
    // Past the list: the no-red-face byte and what follows stay as sent.
    const QByteArray read = record;
    auto *page = openPage<CCameraParamConfig>(kCameraFunction, 0, read);
    QVERIFY(page);
    QCOMPARE(items(page->comboBoxExposureMode), listed);
    QCOMPARE(page->comboBoxExposureMode->currentIndex(), exposureMode);
    QCOMPARE(page->lineEditExposureModeTimeLower->isHidden(), exposureMode != 0);
    const QByteArray sent = applied(page).bytes;
    for (int i = 0; i < stored.size(); ++i)
        QCOMPARE(RecordField::int32At(sent, kShutterTimes + 4 * i), stored[i]);
    QCOMPARE(sent.mid(kShutterTimes + 4 * 35), read.mid(kShutterTimes + 4 * 35));
}

// Limits in milliseconds: 0.1 to 80 are sent in microseconds; others are
// refused with the toast, nothing is sent and OK keeps the page.
void TestSystemConfigPages::cameraExposureLimits_data()
{
    QTest::addColumn<QString>("lower");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<int>("lowerUs");
    QTest::addColumn<int>("upperUs");
    QTest::newRow("whole range") << "0.1" << "80.0" << 100 << 80000;
    QTest::newRow("inside") << "1.5" << "33.333" << 1500 << 33333;
    QTest::newRow("above 80 ms") << "0.1" << "80.001" << -1 << -1;
    QTest::newRow("below 0.1 ms") << "0.09" << "10.0" << -1 << -1;
    QTest::newRow("100 ms") << "100" << "100" << -1 << -1;
    QTest::newRow("fresh record") << "" << "" << -1 << -1;
}

void TestSystemConfigPages::cameraExposureLimits()
{
    QFETCH(QString, lower);
    QFETCH(QString, upper);
    QFETCH(int, lowerUs);
    QFETCH(int, upperUs);
    auto *page = openPage<CCameraParamConfig>(kCameraFunction, 0, QByteArray(CCameraParamConfig::kRecordSize, '\0'));
    QVERIFY(page);
    QCOMPARE(page->lineEditExposureModeTimeLower->text(), QString("0"));
    QCOMPARE(page->lineEditExposureModeTimeUpper->text(), QString("80.0"));
    if (!lower.isEmpty()) {
        page->lineEditExposureModeTimeUpper->setText(upper);
        page->lineEditExposureModeTimeLower->setText(lower);
        page->lineEditExposureModeTimeUpper->setText(upper);
    }
    FancyMessageBox::Instance()->setText(QString());
    CDeviceConfigWidget *container = DeviceConfigHarness::container();
    QTest::mouseClick(page->toolButtonOK, Qt::LeftButton);
    if (lowerUs < 0) {
        QVERIFY(m_transport.saves.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(DeviceTest::toast(), QString("The exposure time must be more than 0.1 ms and less than 80 ms"),
            30000);
        QCOMPARE(container->currentPage(), static_cast<QWidget *>(page));
        return;
    }
    QCOMPARE(m_transport.saves.size(), 1);
    QCOMPARE(RecordField::int32At(m_transport.saves.first().bytes, kEntriesB + 24), lowerUs);
    QCOMPARE(RecordField::int32At(m_transport.saves.first().bytes, kEntriesB + 28), upperUs);
    QCOMPARE(container->currentPage(), static_cast<QWidget *>(container->panel()));
}

// The modes offered follow the header and the plate-detection ability; a
// stored mode the list lacks shows as the device's own item and goes back
// as stored; the smart-alert byte follows the mode sent.
void TestSystemConfigPages::cameraDayNightModes()
{
    RecordBuilder record(CCameraParamConfig::kRecordSize);
    record.int32(kEntriesB + 4, 6).int32(kEntriesB + 20, 1).int32(kShutterCount, 1).int32(kShutterTimes, 40000);
    record.int32(kEntriesB + 52, 3).byte(5, 1).byte(23288, 1);
    auto *page = openPage<CCameraParamConfig>(kCameraFunction, 0, record);
    QVERIFY(page);
    QCOMPARE(items(page->comboBoxDayNightMode),
             (QStringList{"StarlightInfrared", "WiteFullColor", "BlackWhite", "Smart alert", "* Plate Detect"}));
    QCOMPARE(selection(page->comboBoxDayNightMode), QString("* Plate Detect"));
    QVERIFY(!page->SoftPhotoAdjustSlider->isHidden());
    QVERIFY(page->horizontalSliderDNCThreshold->isHidden());
    QCOMPARE(selection(page->comboBoxSlowShutter), QString("Low"));
    QByteArray sent = applied(page).bytes;
    QCOMPARE(RecordField::int32At(sent, kEntriesB + 4), 6);
    QCOMPARE(RecordField::byteAt(sent, 23288), quint8(0));
    QCOMPARE(RecordField::int32At(sent, kEntriesB + 52), 2); // "Low" is 2
    page->comboBoxDayNightMode->setCurrentText("Smart alert");
    QVERIFY(page->horizontalSliderDNCThreshold->isHidden());
    sent = applied(page).bytes;
    QCOMPARE(RecordField::int32At(sent, kEntriesB + 4), 3);
    QCOMPARE(RecordField::byteAt(sent, 23288), quint8(1));
    page->comboBoxDayNightMode->setCurrentText("BlackWhite");
    QVERIFY(!page->horizontalSliderDNCThreshold->isHidden());
    QVERIFY(page->SoftPhotoAdjustSlider->isHidden());
    sent = applied(page).bytes;
    QCOMPARE(RecordField::int32At(sent, kEntriesB + 4), 2);
    QCOMPARE(RecordField::byteAt(sent, 23288), quint8(0));

    // With the plate-detection ability, mode 6 is offered and selected.
    page = openPage<CCameraParamConfig>(kCameraFunction, 0, record, {176});
    QVERIFY(page);
    QCOMPARE(selection(page->comboBoxDayNightMode), QString("Plate Detect"));
}

void TestSystemConfigPages::cameraListsShowTheDevicesValue_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("offset"); // in channel 0's entries
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("shown");
    const int a = 8, b = kEntriesB;
    QTest::newRow("scene") << "comboBoxSceneMode" << b + 0 << 9 << "* 9";
    QTest::newRow("backlight") << "comboBoxBlacklight" << b + 16 << 5 << "* 5";
    QTest::newRow("AGC") << "comboBoxAGC" << b + 36 << 40 << "* 40";
    QTest::newRow("flip") << "comboBoxFlip" << b + 40 << 3 << "* 3";
    QTest::newRow("IR-CUT") << "comboBoxIRCUT" << b + 56 << 12 << "* 12";
    QTest::newRow("night level") << "comboBoxNightNTLevel" << b + 72 << 99 << "* 99";
    QTest::newRow("slow shutter, shown as stored") << "comboBoxSlowShutter" << b + 52 << 41 << "* 41";
    QTest::newRow("wide dynamic") << "comboBoxWideDynamic" << a + 4 << 7 << "* 7";
    QTest::newRow("profile") << "comboBoxVideoProfile" << a + 8 << 6 << "* 6";
}

// A value one of the camera's lists lacks shows as the device's own item,
// and a save of another edit sends it back as it came.
void TestSystemConfigPages::cameraListsShowTheDevicesValue()
{
    QFETCH(QString, list);
    QFETCH(int, offset);
    QFETCH(int, stored);
    QFETCH(QString, shown);
    RecordBuilder record(CCameraParamConfig::kRecordSize);
    // A manual exposure (item 1), so that the automatic exposure's time limits need no check.
    record.int32(kShutterCount, 1).int32(kShutterTimes, 40000).int32(kEntriesB + 20, 1).int32(offset, stored);
    auto *page = openPage<CCameraParamConfig>(kCameraFunction, 0, record);
    QVERIFY(page);
    auto *box = page->findChild<QComboBox *>(list);
    QVERIFY(box);
    QCOMPARE(selection(box), shown);
    page->horizontalSliderAESensitivity->setValue(page->horizontalSliderAESensitivity->value() + 1);
    QCOMPARE(RecordField::int32At(applied(page).bytes, offset), stored);
}

void TestSystemConfigPages::cameraUpperLimitFollowsTheLower()
{
    RecordBuilder record(CCameraParamConfig::kRecordSize);
    record.int32(kEntriesB + 24, 1000).int32(kEntriesB + 28, 2000);
    auto *page = openPage<CCameraParamConfig>(kCameraFunction, 0, record);
    QVERIFY(page);
    QCOMPARE(page->lineEditExposureModeTimeLower->text(), QString("1.000"));
    QCOMPARE(page->lineEditExposureModeTimeUpper->text(), QString("2.000"));
    page->lineEditExposureModeTimeUpper->setText("3.5");
    QCOMPARE(page->lineEditExposureModeTimeUpper->text(), QString("3.5"));
    page->lineEditExposureModeTimeUpper->setText("0.5");
    QCOMPARE(page->lineEditExposureModeTimeUpper->text(), QString("1.000"));
    page->lineEditExposureModeTimeLower->setText("5.0");
    QCOMPARE(page->lineEditExposureModeTimeUpper->text(), QString("5.0"));
}

// Every zone of the list: shown by its text, saved back as the same minutes.
void TestSystemConfigPages::timeZonesRoundTrip()
{
    const QStringList texts = {"[UTC-12:00]", "[UTC-11:00]", "[UTC-10:00]", "[UTC-09:00]", "[UTC-08:00]",
                               "[UTC-07:00]", "[UTC-06:00]", "[UTC-05:00]", "[UTC-04:00]", "[UTC-03:30]",
                               "[UTC-03:00]", "[UTC-02:00]", "[UTC-01:00]", "[UTC+00:00]", "[UTC+01:00]",
                               "[UTC+02:00]", "[UTC+03:00]", "[UTC+03:30]", "[UTC+04:00]", "[UTC+04:30]",
                               "[UTC+05:00]", "[UTC+05:30]", "[UTC+05:45]", "[UTC+06:00]", "[UTC+06:30]",
                               "[UTC+07:00]", "[UTC+08:00]", "[UTC+09:00]", "[UTC+09:30]", "[UTC+10:00]",
                               "[UTC+11:00]", "[UTC+12:00]", "[UTC+13:00]"};
    const QList<int> &minutes = SystemPageRecords::timeZoneMinutes();
    RecordBuilder record(CSystemConfig::kRecordSize);
    record.byte(0, 1);
    auto *page = openPage<CSystemConfig>(kSystemFunction, -1, record);
    QVERIFY(page);
    QCOMPARE(items(page->comboBoxTimeZone), texts);
    CDeviceConfigWidget *container = DeviceConfigHarness::container();
    for (int i = 0; i < minutes.size(); ++i) {
        record.int32(kTimeZone, minutes[i]);
        container->onReturnMainPanel();
        m_transport.setRecord(kDevice, -1, CSystemConfig::kCommand, record);
        QVERIFY(ConfigPageHarness::open<CSystemConfig>(kSystemFunction) == page);
        QCOMPARE(page->comboBoxTimeZone->currentText(), texts[i]);
        QCOMPARE(RecordField::int32At(applied(page).bytes, kTimeZone), minutes[i]);
    }
    // Minutes of no zone in the list: the device's own item, sent back as read.
    record.int32(kTimeZone, -525);
    container->onReturnMainPanel();
    m_transport.setRecord(kDevice, -1, CSystemConfig::kCommand, record);
    QVERIFY(ConfigPageHarness::open<CSystemConfig>(kSystemFunction) == page);
    QCOMPARE(selection(page->comboBoxTimeZone), QString("* [UTC+08:45]"));
    QCOMPARE(RecordField::int32At(applied(page).bytes, kTimeZone), -525);
    // A listed zone read afterwards drops that item again.
    record.int32(kTimeZone, minutes[0]);
    container->onReturnMainPanel();
    m_transport.setRecord(kDevice, -1, CSystemConfig::kCommand, record);
    QVERIFY(ConfigPageHarness::open<CSystemConfig>(kSystemFunction) == page);
    QCOMPARE(items(page->comboBoxTimeZone), texts);
}

void TestSystemConfigPages::timeZoneRow_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<bool>("shown");
    QTest::newRow("offered") << 1 << 0 << true;
    QTest::newRow("not offered") << 0 << 0 << false;
    QTest::newRow("second flag") << 1 << 1 << false;
    QTest::newRow("any non-zero") << 7 << 0 << true;
}

void TestSystemConfigPages::timeZoneRow()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(bool, shown);
    RecordBuilder record(CSystemConfig::kRecordSize);
    record.byte(0, first).byte(1, second).int32(kTimeZone, -330);
    auto *page = openPage<CSystemConfig>(kSystemFunction, -1, record);
    QVERIFY(page);
    QCOMPARE(page->comboBoxTimeZone->isVisible(), shown);
    QCOMPARE(page->labelTimeZone->isVisible(), shown);
    QCOMPARE(RecordField::int32At(applied(page).bytes, kTimeZone), -330); // written hidden or not
}

void TestSystemConfigPages::languages_data()
{
    QTest::addColumn<QList<QByteArray>>("names");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("saved");
    QTest::newRow("one outside the table")
        << QList<QByteArray>{"English", "Klingon"} << 0 << QStringList{"English"} << "English" << 0;
    QTest::newRow("stored one not offered")
        << QList<QByteArray>{"English", "Klingon"} << 5 << QStringList{"English", "* Japanese"}
        << "* Japanese" << 5;
    QTest::newRow("stored index past the table")
        << QList<QByteArray>{"English"} << 77 << QStringList{"English", "* 77"} << "* 77" << 77;
    QTest::newRow("by table index") << QList<QByteArray>{"Dutch", "French", "english"} << 7
                                    << QStringList{"Dutch", "French"} << "French" << 7;
}

void TestSystemConfigPages::languages()
{
    QFETCH(QList<QByteArray>, names);
    QFETCH(int, stored);
    QFETCH(QStringList, listed);
    QFETCH(QString, selected);
    QFETCH(int, saved);
    RecordBuilder record(CSystemConfig::kRecordSize);
    record.int32(kLanguageCount, int(names.size())).int32(kLanguage, stored);
    for (int i = 0; i < names.size(); ++i)
        record.text(kLanguageNames + 64 * i, 64, names[i]);
    record.int32(8424, 3).text(8428, 64, "PAL").text(8492, 64, "NTSC").text(8556, 64, "SECAM").int32(8736, 2);
    auto *page = openPage<CSystemConfig>(kSystemFunction, -1, record);
    QVERIFY(page);
    QCOMPARE(items(page->comboBoxLanguage), listed);
    QCOMPARE(selection(page->comboBoxLanguage), selected);
    QCOMPARE(selection(page->comboBoxVideoStandard), QString("SECAM"));
    QCOMPARE(RecordField::int32At(applied(page).bytes, kLanguage), saved);
}

namespace {

QByteArray clockRecord()
{
    RecordBuilder record(CSystemConfig::kRecordSize);
    record.int32(kYear, 2026).int32(kYear + 4, 12).int32(kYear + 8, 31);
    record.int32(kHour, 23).int32(kHour + 4, 59).int32(kHour + 8, 30);
    return record;
}

QList<int> sentClock(const QByteArray &sent)
{
    QList<int> clock;
    for (int offset : {kYear, kYear + 4, kYear + 8, kHour, kHour + 4, kHour + 8})
        clock << RecordField::int32At(sent, offset);
    return clock;
}

} // namespace

// Left alone, the clock is sent as read plus the time the page was open:
// 45 s past 23:59:30 on the last day of the year is the next year.
void TestSystemConfigPages::clockUntouchedIsAdvanced()
{
    auto *page = openPage<CSystemConfig>(kSystemFunction, -1, clockRecord());
    QVERIFY(page);
    QCOMPARE(page->dateEditDate->date(), QDate(2026, 12, 31));
    QCOMPARE(page->timeEditTime->time(), QTime(23, 59, 30));
    m_clock.advanceMs(45000);
    QCOMPARE(sentClock(applied(page).bytes), (QList<int>{2027, 1, 1, 0, 0, 15}));
    m_clock.advanceMs(60000);
    QCOMPARE(sentClock(applied(page).bytes), (QList<int>{2027, 1, 1, 0, 1, 15}));
}

// An edited date or time goes out as the two edits show it, and once: the
// clock sent is the reference of the next save, which advances it.
void TestSystemConfigPages::clockEditedIsSentAsEdited_data()
{
    QTest::addColumn<QTime>("time"); // typed, when valid
    QTest::addColumn<QDate>("date"); // typed, when valid
    QTest::addColumn<QList<int>>("first");
    QTest::addColumn<QList<int>>("minuteLater");
    QTest::newRow("time typed") << QTime(10, 20, 30) << QDate() << QList<int>{2026, 12, 31, 10, 20, 30}
                                << QList<int>{2026, 12, 31, 10, 21, 30};
    QTest::newRow("date typed") << QTime() << QDate(2025, 6, 7) << QList<int>{2025, 6, 7, 23, 59, 30}
                                << QList<int>{2025, 6, 8, 0, 0, 30};
    QTest::newRow("both typed") << QTime(10, 20, 30) << QDate(2025, 6, 7) << QList<int>{2025, 6, 7, 10, 20, 30}
                                << QList<int>{2025, 6, 7, 10, 21, 30};
}

void TestSystemConfigPages::clockEditedIsSentAsEdited()
{
    QFETCH(QTime, time);
    QFETCH(QDate, date);
    QFETCH(QList<int>, first);
    QFETCH(QList<int>, minuteLater);
    auto *page = openPage<CSystemConfig>(kSystemFunction, -1, clockRecord());
    QVERIFY(page);
    m_clock.advanceMs(45000);
    if (time.isValid())
        page->timeEditTime->setTime(time);
    if (date.isValid())
        page->dateEditDate->setDate(date);
    QCOMPARE(sentClock(applied(page).bytes), first);
    m_clock.advanceMs(60000);
    QCOMPARE(sentClock(applied(page).bytes), minuteLater);
}

void TestSystemConfigPages::clockTheRecordLacksShowsNone_data()
{
    QTest::addColumn<bool>("readBefore"); // a device's clock shown first
    QTest::addColumn<int>("result");      // of the read of the clock that is none
    QTest::addColumn<QTime>("typed");     // a time typed over it, when valid
    QTest::addColumn<QList<int>>("sent"); // the clock of a save, empty when nothing is sent
    QTest::newRow("all-zero clock") << false << 1 << QTime() << QList<int>{0, 0, 0, 0, 0, 0};
    QTest::newRow("all-zero clock after a device's") << true << 1 << QTime() << QList<int>{0, 0, 0, 0, 0, 0};
    QTest::newRow("failed read after a device's") << true << -3 << QTime() << QList<int>{};
    QTest::newRow("time typed over no date") << false << 1 << QTime(10, 20, 30) << QList<int>{0, 0, 0, 10, 20, 30};
}

// A clock the record does not hold shows as none, never as 1 Jan 2000 nor
// as the clock of an earlier read; a time typed over it goes out alone.
void TestSystemConfigPages::clockTheRecordLacksShowsNone()
{
    QFETCH(bool, readBefore);
    QFETCH(int, result);
    QFETCH(QTime, typed);
    QFETCH(QList<int>, sent);
    if (readBefore) {
        auto *page = openPage<CSystemConfig>(kSystemFunction, -1, clockRecord());
        QVERIFY(page);
        QCOMPARE(page->dateEditDate->date(), QDate(2026, 12, 31));
    }
    auto *page = openPage<CSystemConfig>(kSystemFunction, -1, RecordBuilder(CSystemConfig::kRecordSize));
    if (result != 1) {
        DeviceConfigHarness::container()->onReturnMainPanel();
        m_transport.setRecord(kDevice, -1, CSystemConfig::kCommand, QByteArray(), result);
        page = ConfigPageHarness::open<CSystemConfig>(kSystemFunction);
    }
    QVERIFY(page);
    QCOMPARE(page->dateEditDate->text(), QString("--"));
    QCOMPARE(page->timeEditTime->text(), QString("--"));
    if (typed.isValid()) {
        page->timeEditTime->setTime(typed);
        QCOMPARE(page->dateEditDate->text(), QString("--"));
        QVERIFY(page->timeEditTime->text() != "--");
    }
    const QByteArray bytes = applied(page).bytes;
    QCOMPARE(bytes.isEmpty() ? QList<int>{} : sentClock(bytes), sent);
}

void TestSystemConfigPages::dstButtonFollowsTheCheckBox()
{
    RecordBuilder record(CSystemConfig::kRecordSize);
    record.int32(kDstOn, 1);
    auto *page = openPage<CSystemConfig>(kSystemFunction, -1, record);
    QVERIFY(page);
    QVERIFY(page->checkBoxDST->isChecked());
    QVERIFY(page->toolButtonDSTSetting->isEnabled());
    QTest::mouseClick(page->checkBoxDST, Qt::LeftButton, {}, QPoint(8, 8));
    QVERIFY(!page->toolButtonDSTSetting->isEnabled());
    QCOMPARE(RecordField::int32At(applied(page).bytes, kDstOn), 0);
    QTest::mouseClick(page->checkBoxDST, Qt::LeftButton, {}, QPoint(8, 8));
    QVERIFY(page->toolButtonDSTSetting->isEnabled());
    QCOMPARE(RecordField::int32At(applied(page).bytes, kDstOn), 1);
}

// The dialog from the page: the points take the clock's year at once, and
// only an accepted dialog changes more.
void TestSystemConfigPages::dstDialogFromThePage_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("editedMonth");
    QTest::addColumn<int>("savedMonth");
    QTest::newRow("cancelled") << false << "April" << 3;
    QTest::newRow("accepted unchanged") << true << "" << 3;
    QTest::newRow("accepted with a new month") << true << "April" << 4;
}

void TestSystemConfigPages::dstDialogFromThePage()
{
    QFETCH(bool, accept);
    QFETCH(QString, editedMonth);
    QFETCH(int, savedMonth);
    const DSTPoint begin{2019, 3, 5, 0, 2, 0};
    const DSTPoint end{2019, 10, 5, 0, 3, 0};
    QByteArray record = clockRecord();
    record.replace(CSystemConfig::kDstBegin, 24, pointBytes(begin));
    record.replace(CSystemConfig::kDstEnd, 24, pointBytes(end));
    RecordField::setInt32At(record, kDstOn, 1);
    auto *page = openPage<CSystemConfig>(kSystemFunction, -1, record);
    QVERIFY(page);
    bool seen = false;
    DeviceTest::whenModal<CDSTSettingDlg>([&](CDSTSettingDlg *dialog) {
        seen = dialog->windowTitle() == "DST Setting" && dialog->objectName() == "BoxDialog_CDSTSettingDlg";
        if (!editedMonth.isEmpty())
            dialog->rows[0].month->setCurrentText(editedMonth);
        QTest::mouseClick(accept ? dialog->toolButtonOK : dialog->toolButtonCancel, Qt::LeftButton);
    });
    QTest::mouseClick(page->toolButtonDSTSetting, Qt::LeftButton);
    QVERIFY(seen);
    const QByteArray sent = applied(page).bytes;
    DSTPoint expectedBegin = begin;
    DSTPoint expectedEnd = end;
    expectedBegin.year = expectedEnd.year = 2026;
    expectedBegin.month = savedMonth;
    QCOMPARE(sent.mid(CSystemConfig::kDstBegin, 24), pointBytes(expectedBegin));
    QCOMPARE(sent.mid(CSystemConfig::kDstEnd, 24), pointBytes(expectedEnd));
}

// The dialog alone: what it shows for a pair of points, and what OK gives back.
void TestSystemConfigPages::dstDialogShowsPoints_data()
{
    QTest::addColumn<QByteArray>("points"); // begin and end
    QTest::addColumn<bool>("byWeek");
    QTest::addColumn<QStringList>("shown"); // per row: month, week, weekday, date, time
    QTest::addColumn<QByteArray>("accepted");
    const auto pair = [](const DSTPoint &begin, const DSTPoint &end) { return pointBytes(begin) + pointBytes(end); };
    const QByteArray week = pair({2024, 3, 5, 0, 2, 0}, {2024, 10, 5, 0, 3, 0});
    QTest::newRow("by week") << week << true
                             << QStringList{"March", "Last", "Sunday", "2024-03-01", "02:00",
                                            "October", "Last", "Sunday", "2024-10-01", "03:00"}
                             << week;
    const QByteArray date = pair({2024, 4, 0, 15, 1, 30}, {2024, 9, 0, 20, 23, 5});
    QTest::newRow("by date") << date << false
                             << QStringList{"April", "-", "Sunday", "2024-04-15", "01:30",
                                            "September", "-", "Sunday", "2024-09-20", "23:05"}
                             << date;
    QTest::newRow("all zero with the year")
        << pair({2026, 0, 0, 0, 0, 0}, {2026, 0, 0, 0, 0, 0}) << false
        << QStringList{"-", "-", "Sunday", "2026-05-01", "00:00", "-", "-", "Sunday", "2026-10-01", "00:00"}
        << pair({2026, 5, 0, 1, 0, 0}, {2026, 10, 0, 1, 0, 0});
    QTest::newRow("weekday past Saturday")
        << pair({2024, 3, 2, 9, 2, 0}, {2024, 10, 1, 6, 3, 0}) << true
        << QStringList{"March", "Second", "Saturday", "2024-03-09", "02:00",
                       "October", "First", "Saturday", "2024-10-06", "03:00"}
        << pair({2024, 3, 2, 6, 2, 0}, {2024, 10, 1, 6, 3, 0});
}

void TestSystemConfigPages::dstDialogShowsPoints()
{
    QFETCH(QByteArray, points);
    QFETCH(bool, byWeek);
    QFETCH(QStringList, shown);
    QFETCH(QByteArray, accepted);
    DSTPoint begin = pointAt(points, 0);
    DSTPoint end = pointAt(points, 24);
    CDSTSettingDlg dialog(nullptr);
    dialog.setDSTConfig(&begin, &end);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.radioButtonWeek->isChecked(), byWeek);
    QCOMPARE(dialog.radioButtonDate->isChecked(), !byWeek);
    QStringList seen;
    for (const CDSTSettingDlg::PointRow &row : dialog.rows) {
        QCOMPARE(row.month->isVisible(), byWeek);
        QCOMPARE(row.date->isVisible(), !byWeek);
        seen << selection(row.month) << selection(row.weekOfMonth) << selection(row.weekday)
             << row.date->date().toString(Qt::ISODate) << row.time->time().toString("hh:mm");
    }
    if (!byWeek)
        for (int i : {1, 6}) // the week-of-month combos keep what they had
            seen[i] = "-";
    QCOMPARE(seen, shown);
    QTest::mouseClick(dialog.toolButtonOK, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    dialog.onSaveConfig();
    DSTPoint outBegin{};
    DSTPoint outEnd{};
    dialog.getDSTConfig(&outBegin, &outEnd);
    QCOMPARE(pointBytes(outBegin) + pointBytes(outEnd), accepted);
}

// Switching kind shows the stored points again, whatever the controls of
// the other kind showed; OK by date stores week 0 and the day of the month.
void TestSystemConfigPages::dstDialogSwitchesKind()
{
    DSTPoint begin{2024, 3, 5, 0, 2, 0};
    DSTPoint end{2024, 10, 5, 2, 3, 0};
    CDSTSettingDlg dialog(nullptr);
    dialog.setDSTConfig(&begin, &end);
    dialog.rows[0].weekday->setCurrentIndex(4);
    dialog.radioButtonDate->setChecked(true);
    QVERIFY(!dialog.radioButtonWeek->isChecked());
    QCOMPARE(dialog.rows[1].date->date(), QDate(2024, 10, 2));
    dialog.rows[1].date->setDate(QDate(2024, 11, 3));
    dialog.radioButtonWeek->setChecked(true);
    QCOMPARE(dialog.rows[0].weekday->currentText(), QString("Sunday"));
    QCOMPARE(dialog.rows[1].date->date(), QDate(2024, 10, 2));
    dialog.radioButtonDate->setChecked(true);
    dialog.onSaveConfig();
    dialog.getDSTConfig(&begin, &end);
    QCOMPARE(pointBytes(begin), pointBytes(DSTPoint{2024, 3, 0, 1, 2, 0}));
    QCOMPARE(pointBytes(end), pointBytes(DSTPoint{2024, 10, 0, 2, 3, 0}));
}

QTEST_MAIN(TestSystemConfigPages)
#include "TestSystemConfigPages.moc"
