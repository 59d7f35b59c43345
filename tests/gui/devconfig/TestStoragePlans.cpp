#include "ConfigPageHarness.h"
#include "DeviceTestSupport.h"
#include "FancyMessageBox.h"
#include "KitTestSupport.h"
#include "RecordField.h"
#include "StorageTestRecords.h"
#include "TestAppDir.h"
#include "storage/CRecordConfig.h"
#include "storage/CSnapConfig.h"
#include "storage/CSnapScheduleConfig.h"
#include "storage/WeekPlanEditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QHeaderView>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimeEdit>
#include <QToolButton>
#include <QtTest>

using namespace StorageTestRecords;
namespace rp = RecordPlanRecord;
namespace sp = SnapPlanRecord;
namespace ss = SnapScheduleRecord;

namespace {

constexpr long kDevice = 6;
constexpr int kChannel = 5;
constexpr int kRecordFunction = 31, kSnapFunction = 32, kScheduleFunction = 52;
constexpr int kAllDays = WeekPlanEditor::kAllDays;

// A record plan in Auto mode with a valid length, every day 08:00-24:00
// General and 18:00-20:00 Detect.
RecordBuilder recordPlan()
{
    RecordBuilder record(rp::kSize);
    record.pattern();
    record.int32(rp::kMode, 2).int32(rp::kPacketLength, 30).int32(rp::kPreRecord, 4);
    setEveryDay(record, rp::kSchedule, rp::kMasks, {{8, 0, 24, 0, 1}, {18, 0, 20, 0, 4}});
    return record;
}

int endHour(const QByteArray &record, int schedule, int day, int row)
{
    return RecordField::int32At(record, sectionAt(schedule, day, row) + 16);
}

int endMinute(const QByteArray &record, int schedule, int day, int row)
{
    return RecordField::int32At(record, sectionAt(schedule, day, row) + 20);
}

QStringList tableTimes(const CSnapScheduleConfig *page)
{
    QStringList times;
    for (int row = 0; row < page->model()->rowCount(); ++row)
        times << page->model()->item(row, 0)->text() + " " + page->model()->item(row, 1)->text();
    return times;
}

// A schedule record whose bound channel holds the points given.
QByteArray scheduleRecord(const QList<QTime> &points, int mode = ss::TimePoints)
{
    RecordBuilder record(ss::kSize);
    record.pattern();
    const int block = ss::blockAt(kChannel);
    record.int32(block + ss::kMode, mode).int32(block + ss::kPointCount, int(points.size()));
    for (int i = 0; i < points.size(); ++i) {
        const int at = ss::pointAt(kChannel, i);
        record.int32(at + ss::kHour, points[i].hour())
            .int32(at + ss::kMinute, points[i].minute())
            .int32(at + ss::kSecond, points[i].second());
    }
    return record;
}

} // namespace

// The record plan, snapshot plan and timed snapshot pages in the real
// container over fixture records.
class TestStoragePlans : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void allDaysOnlyWhenEveryDayIsEqual_data();
    void allDaysOnlyWhenEveryDayIsEqual();
    void endOfDayGoesBack_data();
    void endOfDayGoesBack();
    void kindMasks_data();
    void kindMasks();
    void checksBeforeSaving_data();
    void checksBeforeSaving();
    void modeWrittenOnItsClick_data();
    void modeWrittenOnItsClick();
    void dayEditsSurviveASwitch();
    void snapPlanFieldsAtTheirOffsets();
    void preSnapCount_data();
    void preSnapCount();
    void timePointSpacing_data();
    void timePointSpacing();
    void timePointLimit();
    void deleteCheckedPoints();
    void pointTableShowsEveryColumn();
    void intervalsAndChannelBlock_data();
    void intervalsAndChannelBlock();
    void earlierIntervalsAreNotShown_data();
    void earlierIntervalsAreNotShown();

private:
    template <typename Page>
    Page *openPage(int function, const QByteArray &record, const QList<int> &abilities = {}, int analog = 4,
                   int digital = 0);
    QByteArray saved(CConfigPageBase *page);

    TestAppDir m_appDir;
    FixtureConfigTransport m_transport;
};

void TestStoragePlans::initTestCase()
{
    QVERIFY(KitTest::loadShippedSkin(m_appDir));
    QVERIFY(ConfigPageHarness::showContainer(m_transport));
}

void TestStoragePlans::cleanupTestCase()
{
    ConfigPageHarness::closeContainer();
}

void TestStoragePlans::init()
{
    FancyMessageBox::Instance()->setText(QString());
    m_transport.saves.clear();
}

template <typename Page>
Page *TestStoragePlans::openPage(int function, const QByteArray &record, const QList<int> &abilities, int analog,
                                 int digital)
{
    ConfigPageHarness::Device device;
    device.id = kDevice;
    device.type = 0;
    device.analogChannels = analog;
    device.digitalChannels = digital;
    device.abilities = abilities;
    if (!ConfigPageHarness::bind(m_transport, device, kChannel))
        return nullptr;
    DeviceConfigHarness::container()->onReturnMainPanel();
    m_transport.setRecord(kDevice, kChannel, Page::kCommand, record);
    m_transport.saves.clear();
    return ConfigPageHarness::open<Page>(function);
}

// Apply pressed: the bytes sent, empty when nothing was sent.
QByteArray TestStoragePlans::saved(CConfigPageBase *page)
{
    m_transport.saves.clear();
    QTest::mouseClick(page->toolButtonApply, Qt::LeftButton);
    return m_transport.saves.isEmpty() ? QByteArray() : m_transport.saves.first().bytes;
}

// One differing byte anywhere in a day, the untouched ints included, opens
// the plan on today instead of "All days".
void TestStoragePlans::allDaysOnlyWhenEveryDayIsEqual_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<bool>("allDays");
    QTest::newRow("every day equal") << -1 << true;
    QTest::newRow("Tuesday's mask") << maskAt(rp::kMasks, 2, 3) << false;
    QTest::newRow("Saturday's untouched int") << sectionAt(rp::kSchedule, 6, 5) + 12 << false;
    QTest::newRow("Sunday's enable") << sectionAt(rp::kSchedule, 0, 0) << false;
    QTest::newRow("Friday's end minute") << sectionAt(rp::kSchedule, 5, 1) + 20 << false;
}

void TestStoragePlans::allDaysOnlyWhenEveryDayIsEqual()
{
    QFETCH(int, offset);
    QFETCH(bool, allDays);
    RecordBuilder record = recordPlan();
    if (offset >= 0)
        record.byte(offset, 9);
    auto *page = openPage<CRecordConfig>(kRecordFunction, record);
    QVERIFY(page);
    const int today = QDate::currentDate().dayOfWeek() % 7;
    QCOMPARE(page->week()->comboBoxWeek->currentIndex(), allDays ? kAllDays : today);
    QCOMPARE(page->week()->comboBoxWeek->currentText(),
             allDays ? QString("All days") : page->week()->comboBoxWeek->itemText(today));
    QCOMPARE(page->week()->endTimes[0]->time(), QTime(23, 59));
}

// An end of 24:00 shows as 23:59 and goes back as 24:00 while it still
// shows 23:59, whichever day is shown or saved; a typed end goes back as
// typed on the days shown.
void TestStoragePlans::endOfDayGoesBack_data()
{
    QTest::addColumn<bool>("everyDayEqual");
    QTest::addColumn<int>("switchTo"); // -1: no switch
    QTest::addColumn<QTime>("typedEnd"); // invalid: left alone
    QTest::addColumn<int>("shownHour");   // the end sent for the days shown
    QTest::addColumn<int>("shownMinute");
    QTest::newRow("All days saved") << true << -1 << QTime() << 24 << 0;
    QTest::newRow("a single day saved") << false << -1 << QTime() << 24 << 0;
    QTest::newRow("All days switched to Monday, saved") << true << 1 << QTime() << 24 << 0;
    QTest::newRow("switched back to All days, saved") << false << kAllDays << QTime() << 24 << 0;
    QTest::newRow("a single day's end typed") << false << -1 << QTime(22, 0) << 22 << 0;
    QTest::newRow("All days' end typed") << true << -1 << QTime(21, 30) << 21 << 30;
}

void TestStoragePlans::endOfDayGoesBack()
{
    QFETCH(bool, everyDayEqual);
    QFETCH(int, switchTo);
    QFETCH(QTime, typedEnd);
    QFETCH(int, shownHour);
    QFETCH(int, shownMinute);
    RecordBuilder record = recordPlan();
    // Wednesday's second section is for alarms instead of detection: still
    // a section the page accepts when Wednesday is today, the day it opens on.
    if (!everyDayEqual)
        record.int32(maskAt(rp::kMasks, 3, 1), 2);
    auto *page = openPage<CRecordConfig>(kRecordFunction, record);
    QVERIFY(page);
    if (switchTo >= 0)
        page->week()->comboBoxWeek->setCurrentIndex(switchTo);
    QCOMPARE(page->week()->endTimes[0]->time(), QTime(23, 59));
    if (typedEnd.isValid())
        page->week()->endTimes[0]->setTime(typedEnd);
    const int shown = page->week()->comboBoxWeek->currentIndex();
    const QByteArray sent = saved(page);
    QVERIFY(!sent.isEmpty());
    for (int day = 0; day < 7; ++day) {
        const bool isShown = shown == kAllDays || shown == day;
        QCOMPARE(endHour(sent, rp::kSchedule, day, 0), isShown ? shownHour : 24);
        QCOMPARE(endMinute(sent, rp::kSchedule, day, 0), isShown ? shownMinute : 0);
        QCOMPARE(endHour(sent, rp::kSchedule, day, 1), 20);
    }
}

// General 1, Detect 4, Alarm 2, in the column order General, Detect, Alarm;
// bits the page does not know are cleared when the day is stored.
void TestStoragePlans::kindMasks_data()
{
    QTest::addColumn<int>("deviceMask");
    QTest::addColumn<QList<bool>>("shown"); // General, Detect, Alarm
    QTest::addColumn<QList<bool>>("checked");
    QTest::addColumn<int>("savedMask");
    QTest::newRow("general") << 1 << QList<bool>{true, false, false} << QList<bool>{true, false, false} << 1;
    QTest::newRow("detect is 4") << 4 << QList<bool>{false, true, false} << QList<bool>{false, true, false} << 4;
    QTest::newRow("alarm is 2") << 2 << QList<bool>{false, false, true} << QList<bool>{false, false, true} << 2;
    QTest::newRow("detect and alarm") << 6 << QList<bool>{false, true, true} << QList<bool>{false, true, true} << 6;
    QTest::newRow("unknown bits cleared") << (8 | 16 | 1) << QList<bool>{true, false, false}
                                          << QList<bool>{true, false, false} << 1;
    QTest::newRow("all three checked") << 0 << QList<bool>{false, false, false} << QList<bool>{true, true, true}
                                       << 7;
}

void TestStoragePlans::kindMasks()
{
    QFETCH(int, deviceMask);
    QFETCH(QList<bool>, shown);
    QFETCH(QList<bool>, checked);
    QFETCH(int, savedMask);
    RecordBuilder record = recordPlan();
    for (int day = 0; day < 7; ++day)
        record.int32(maskAt(rp::kMasks, day, 2), deviceMask).int32(sectionAt(rp::kSchedule, day, 2) + 16, 23);
    auto *page = openPage<CRecordConfig>(kRecordFunction, record);
    QVERIFY(page);
    QCOMPARE(page->week()->comboBoxWeek->currentIndex(), kAllDays);
    for (int kind = 0; kind < 3; ++kind) {
        QCOMPARE(page->week()->kinds[6 + kind]->isChecked(), shown[kind]);
        page->week()->kinds[6 + kind]->setChecked(checked[kind]);
    }
    const QByteArray sent = saved(page);
    for (int day = 0; day < 7; ++day)
        QCOMPARE(RecordField::int32At(sent, maskAt(rp::kMasks, day, 2)), savedMask);
}

// Record length empty or 0 and, in Auto, a marked section that does not
// begin before its end (hidden rows 5 and 6 too) send nothing.
void TestStoragePlans::checksBeforeSaving_data()
{
    QTest::addColumn<QString>("length");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("brokenRow"); // -1: none
    QTest::addColumn<QString>("toast");
    const QString times = "begin time bigger than or equal to the end time";
    QTest::newRow("length empty") << "" << 2 << -1 << "record length can't empty";
    QTest::newRow("length zero") << "0" << 2 << -1 << "record length can't equal zero";
    QTest::newRow("shown row begins after its end") << "30" << 2 << 1 << times;
    QTest::newRow("hidden row 5 still checked") << "30" << 2 << 4 << times;
    QTest::newRow("hidden row 6 still checked") << "30" << 2 << 5 << times;
    QTest::newRow("manual mode accepts the row") << "30" << 1 << 4 << "";
    QTest::newRow("valid") << "120" << 2 << -1 << "";
}

void TestStoragePlans::checksBeforeSaving()
{
    QFETCH(QString, length);
    QFETCH(int, mode);
    QFETCH(int, brokenRow);
    QFETCH(QString, toast);
    RecordBuilder record = recordPlan();
    record.int32(rp::kMode, mode);
    if (brokenRow >= 0)
        for (int day = 0; day < 7; ++day)
            setSection(record, rp::kSchedule, rp::kMasks, day, brokenRow, {12, 0, 11, 0, 1});
    auto *page = openPage<CRecordConfig>(kRecordFunction, record);
    QVERIFY(page);
    page->lineEditRecordLen->setText(length);
    QCOMPARE(saved(page).isEmpty(), !toast.isEmpty());
    if (!toast.isEmpty())
        QCOMPARE(DeviceTest::toast(), toast);
    // OK refused stays on the page and sends nothing either.
    if (!toast.isEmpty()) {
        QTest::mouseClick(page->toolButtonOK, Qt::LeftButton);
        QVERIFY(m_transport.saves.isEmpty());
        QCOMPARE(DeviceConfigHarness::container()->currentPage(), page);
    }
}

// The mode goes into the record on its radio's click, and travels with the
// next save; a mode the page does not know goes back unchanged.
void TestStoragePlans::modeWrittenOnItsClick_data()
{
    QTest::addColumn<int>("deviceMode");
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<int>("sentMode");
    QTest::addColumn<bool>("rowsEnabled");
    QTest::newRow("auto to manual") << 2 << "radioButtonManual" << 1 << false;
    QTest::newRow("auto to close") << 2 << "radioButtonClosed" << 0 << false;
    QTest::newRow("close to auto") << 0 << "radioButtonAuto" << 2 << true;
    QTest::newRow("unknown mode untouched") << 7 << "" << 7 << true;
}

void TestStoragePlans::modeWrittenOnItsClick()
{
    QFETCH(int, deviceMode);
    QFETCH(QString, clicked);
    QFETCH(int, sentMode);
    QFETCH(bool, rowsEnabled);
    RecordBuilder record = recordPlan();
    record.int32(rp::kMode, deviceMode);
    auto *page = openPage<CRecordConfig>(kRecordFunction, record);
    QVERIFY(page);
    if (!clicked.isEmpty()) {
        auto *radio = page->findChild<QRadioButton *>(clicked);
        QVERIFY(radio);
        QTest::mouseClick(radio, Qt::LeftButton);
        QCOMPARE(RecordField::int32At(page->buffer(), page->length(), rp::kMode), sentMode);
    }
    QCOMPARE(page->week()->beginTimes[0]->isEnabled(), rowsEnabled);
    QCOMPARE(RecordField::int32At(saved(page), rp::kMode), sentMode);
}

void TestStoragePlans::dayEditsSurviveASwitch()
{
    RecordBuilder record = recordPlan();
    record.int32(maskAt(rp::kMasks, 4, 1), 2); // days differ, each a plan the page accepts
    auto *page = openPage<CRecordConfig>(kRecordFunction, record);
    QVERIFY(page);
    WeekPlanEditor *week = page->week();
    week->comboBoxWeek->setCurrentIndex(1);
    week->beginTimes[1]->setTime(QTime(6, 15));
    week->kinds[5]->setChecked(true); // Alarm of row 2
    week->comboBoxWeek->setCurrentIndex(2);
    QCOMPARE(week->beginTimes[1]->time(), QTime(18, 0));
    week->comboBoxWeek->setCurrentIndex(1);
    QCOMPARE(week->beginTimes[1]->time(), QTime(6, 15));
    QVERIFY(week->kinds[5]->isChecked());
    const QByteArray sent = saved(page);
    QCOMPARE(RecordField::int32At(sent, sectionAt(rp::kSchedule, 1, 1) + 4), 6);
    QCOMPARE(RecordField::int32At(sent, sectionAt(rp::kSchedule, 1, 1) + 8), 15);
    QCOMPARE(RecordField::int32At(sent, maskAt(rp::kMasks, 1, 1)), 4 | 2);
    QCOMPARE(RecordField::int32At(sent, sectionAt(rp::kSchedule, 3, 1) + 4), 18);
}

// The snapshot plan's sections at 12 + 168 day, masks at 1188 + 24 day;
// bytes 4-7 and the sections' untouched ints come back as they came.
void TestStoragePlans::snapPlanFieldsAtTheirOffsets()
{
    RecordBuilder record(sp::kSize);
    record.pattern();
    record.int32(sp::kPreSnap, 2).int32(sp::kMode, 2);
    setEveryDay(record, sp::kSchedule, sp::kMasks, {{7, 30, 24, 0, 4}});
    setSection(record, sp::kSchedule, sp::kMasks, 3, 0, {9, 45, 10, 15, 2});
    const QByteArray original = record;
    auto *page = openPage<CSnapConfig>(kSnapFunction, record);
    QVERIFY(page);
    page->week()->comboBoxWeek->setCurrentIndex(3);
    QCOMPARE(page->week()->beginTimes[0]->time(), QTime(9, 45));
    QCOMPARE(page->week()->endTimes[0]->time(), QTime(10, 15));
    QVERIFY(page->week()->kinds[2]->isChecked());
    QVERIFY(!page->week()->kinds[1]->isChecked());
    page->week()->endTimes[0]->setTime(QTime(11, 5));
    page->week()->kinds[0]->setChecked(true);
    const QByteArray sent = saved(page);
    QByteArray expected = original;
    RecordField::setInt32At(expected, sectionAt(sp::kSchedule, 3, 0) + 16, 11);
    RecordField::setInt32At(expected, sectionAt(sp::kSchedule, 3, 0) + 20, 5);
    RecordField::setInt32At(expected, maskAt(sp::kMasks, 3, 0), 2 | 1);
    // The rows of the shown day all go back with their masks rebuilt.
    for (int row = 1; row < 6; ++row)
        RecordField::setInt32At(expected, maskAt(sp::kMasks, 3, row), 0);
    for (int row = 1; row < 6; ++row)
        for (int field : {4, 8, 16, 20})
            RecordField::setInt32At(expected, sectionAt(sp::kSchedule, 3, row) + field, 0);
    QCOMPARE(sent.size(), sp::kSize);
    for (int i = 0; i < sp::kSize; i += 4)
        QVERIFY2(sent.mid(i, 4) == expected.mid(i, 4), qPrintable(QString("offset %1").arg(i)));
}

// The pre-snap count is always 1, 2 or 3: from the device, typed or cleared.
void TestStoragePlans::preSnapCount_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<QString>("typed"); // "-": nothing typed
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("sent");
    QTest::newRow("device 0") << 0 << "-" << "1" << 1;
    QTest::newRow("device 7") << 7 << "-" << "3" << 3;
    QTest::newRow("device 2") << 2 << "-" << "2" << 2;
    QTest::newRow("typed 2 then 5") << 1 << "25" << "3" << 3;
    QTest::newRow("cleared") << 2 << "" << "1" << 1;
}

void TestStoragePlans::preSnapCount()
{
    QFETCH(int, device);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, sent);
    RecordBuilder record(sp::kSize);
    record.int32(sp::kPreSnap, device).int32(sp::kMode, 1);
    auto *page = openPage<CSnapConfig>(kSnapFunction, record);
    QVERIFY(page);
    if (typed != "-") {
        page->lineEditPreRecord->selectAll();
        QTest::keyClick(page->lineEditPreRecord, Qt::Key_Backspace);
        QTest::keyClicks(page->lineEditPreRecord, typed);
    }
    QCOMPARE(page->lineEditPreRecord->text(), shown);
    QCOMPARE(RecordField::int32At(saved(page), sp::kPreSnap), sent);
}

// Points at least 5 seconds apart within the day; the same time is refused
// silently; the table stays sorted and numbered. A device time that is no
// time of day (24:00:00, a negative field) is shown as sent and never
// blocks an Add.
void TestStoragePlans::timePointSpacing_data()
{
    QTest::addColumn<QList<QTime>>("existing");
    QTest::addColumn<QList<int>>("devicePoint"); // hour, minute, second of one more point; empty: none
    QTest::addColumn<QTime>("added");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<QStringList>("rows");
    const QString tooClose = "The time interval cannot be less than 5s";
    const QList<QTime> eight{QTime(8, 0)};
    const QList<int> none;
    QTest::newRow("4 s after") << eight << none << QTime(8, 0, 4) << tooClose << QStringList{"1 08:00:00"};
    QTest::newRow("4 s before") << eight << none << QTime(7, 59, 56) << tooClose << QStringList{"1 08:00:00"};
    QTest::newRow("5 s after") << eight << none << QTime(8, 0, 5) << "" << QStringList{"1 08:00:00", "2 08:00:05"};
    QTest::newRow("same time") << eight << none << QTime(8, 0) << "" << QStringList{"1 08:00:00"};
    QTest::newRow("no wrap at midnight") << QList<QTime>{QTime(23, 59, 58)} << none << QTime(0, 0, 1) << ""
                                         << QStringList{"1 00:00:01", "2 23:59:58"};
    QTest::newRow("sorted in") << eight << none << QTime(7, 0) << "" << QStringList{"1 07:00:00", "2 08:00:00"};
    QTest::newRow("device point at 24:00:00") << eight << QList<int>{24, 0, 0} << QTime(12, 0) << ""
                                              << QStringList{"1 08:00:00", "2 12:00:00", "3 24:00:00"};
    QTest::newRow("device point with a negative minute") << eight << QList<int>{9, -1, 0} << QTime(12, 0) << ""
                                                         << QStringList{"1 08:00:00", "2 09:-1:00", "3 12:00:00"};
}

void TestStoragePlans::timePointSpacing()
{
    QFETCH(QList<QTime>, existing);
    QFETCH(QList<int>, devicePoint);
    QFETCH(QTime, added);
    QFETCH(QString, toast);
    QFETCH(QStringList, rows);
    QByteArray record = scheduleRecord(existing);
    if (!devicePoint.isEmpty()) {
        const int at = ss::pointAt(kChannel, int(existing.size()));
        RecordField::setInt32At(record, ss::blockAt(kChannel) + ss::kPointCount, int(existing.size()) + 1);
        RecordField::setInt32At(record, at + ss::kHour, devicePoint[0]);
        RecordField::setInt32At(record, at + ss::kMinute, devicePoint[1]);
        RecordField::setInt32At(record, at + ss::kSecond, devicePoint[2]);
    }
    auto *page = openPage<CSnapScheduleConfig>(kScheduleFunction, record);
    QVERIFY(page);
    page->timeEdit->setTime(added);
    QTest::mouseClick(page->btnAdd, Qt::LeftButton);
    QCOMPARE(DeviceTest::toast(), toast);
    QCOMPARE(tableTimes(page), rows);
}

void TestStoragePlans::timePointLimit()
{
    QList<QTime> full;
    for (int i = 0; i < ss::kMaxPoints; ++i)
        full << QTime(0, 0).addSecs(i * 10);
    auto *page = openPage<CSnapScheduleConfig>(kScheduleFunction, scheduleRecord(full));
    QVERIFY(page);
    page->timeEdit->setTime(QTime(20, 0));
    QTest::mouseClick(page->btnAdd, Qt::LeftButton);
    QCOMPARE(DeviceTest::toast(), QString("The number of time configurations cannot be more than 256"));
    QVERIFY(!tableTimes(page).contains(QString("257 20:00:00")));
    QVERIFY(!tableTimes(page).join(',').contains("20:00:00"));
    // A device count past the record's 256 points shows only those.
    QByteArray beyond = scheduleRecord(full);
    RecordField::setInt32At(beyond, ss::blockAt(kChannel) + ss::kPointCount, 100000);
    page = openPage<CSnapScheduleConfig>(kScheduleFunction, beyond);
    QVERIFY(page);
    QCOMPARE(tableTimes(page).last(), QString("256 00:42:30"));
}

void TestStoragePlans::deleteCheckedPoints()
{
    auto *page = openPage<CSnapScheduleConfig>(
        kScheduleFunction, scheduleRecord({QTime(9, 0), QTime(10, 0), QTime(11, 0), QTime(12, 0)}));
    QVERIFY(page);
    page->model()->item(0, 0)->setCheckState(Qt::Checked);
    page->model()->item(2, 0)->setCheckState(Qt::Checked);
    QTest::mouseClick(page->btnDelete, Qt::LeftButton);
    QCOMPARE(tableTimes(page), (QStringList{"1 10:00:00", "2 12:00:00"}));
    const QByteArray sent = saved(page);
    QCOMPARE(RecordField::int32At(sent, ss::blockAt(kChannel) + ss::kPointCount), 2);
    QCOMPARE(RecordField::int32At(sent, ss::pointAt(kChannel, 1) + ss::kHour), 12);
    QCOMPARE(RecordField::int32At(sent, ss::pointAt(kChannel, 2) + ss::kHour), 0);
}

// The five columns share the table's width: no column hides behind a
// horizontal scroll bar.
void TestStoragePlans::pointTableShowsEveryColumn()
{
    auto *page = openPage<CSnapScheduleConfig>(kScheduleFunction, scheduleRecord({QTime(9, 0), QTime(18, 45, 30)}));
    QVERIFY(page);
    QVERIFY(QTest::qWaitForWindowExposed(page->window()));
    // The header lays its sections out once the table has its size.
    const QHeaderView *header = page->tableView->horizontalHeader();
    QTRY_VERIFY_WITH_TIMEOUT(header->length() <= page->tableView->viewport()->width(), 30000);
    QCOMPARE(page->tableView->horizontalScrollBar()->maximum(), 0);
}

// The interval minimum is 4 s a channel; a save writes only the bound
// channel's block and, when offered, the Breviary flag.
void TestStoragePlans::intervalsAndChannelBlock_data()
{
    QTest::addColumn<int>("analog");
    QTest::addColumn<int>("digital");
    QTest::addColumn<int>("storedEmail");
    QTest::addColumn<int>("sentEmail");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("breviaryOffered");
    QTest::newRow("16 channels: 30 s shown and sent as 64") << 8 << 8 << 30 << 64 << 0 << true;
    QTest::newRow("4 channels: 30 s kept") << 4 << 0 << 30 << 30 << 1 << true;
    QTest::newRow("interval off") << 4 << 0 << 0 << 0 << 2 << false;
    QTest::newRow("unknown mode 3 goes back") << 4 << 0 << 45 << 45 << 3 << false;
}

void TestStoragePlans::intervalsAndChannelBlock()
{
    QFETCH(int, analog);
    QFETCH(int, digital);
    QFETCH(int, storedEmail);
    QFETCH(int, sentEmail);
    QFETCH(int, mode);
    QFETCH(bool, breviaryOffered);
    QByteArray record = scheduleRecord({QTime(6, 30, 15)}, mode);
    const int block = ss::blockAt(kChannel);
    RecordField::setInt32At(record, block + ss::kEmailInterval, storedEmail);
    RecordField::setByteAt(record, ss::kBreviary, 0);
    auto *page = openPage<CSnapScheduleConfig>(kScheduleFunction, record,
                                               breviaryOffered ? QList<int>{177} : QList<int>{}, analog, digital);
    QVERIFY(page);
    QCOMPARE(page->lineEditEmail->minimum(), 4 * (analog + digital));
    QCOMPARE(page->checkBoxInEmail->isChecked(), storedEmail != 0);
    QCOMPARE(page->lineEditEmail->isEnabledTo(page->IntervalFrame), storedEmail != 0);
    QCOMPARE(page->checkBoxBreviary->isHidden(), !breviaryOffered);
    QCOMPARE(page->radioButtonClose->isChecked(), mode >= 2);
    if (breviaryOffered)
        page->checkBoxBreviary->setChecked(true);
    const QByteArray sent = saved(page);
    QCOMPARE(sent.size(), ss::kSize);
    QCOMPARE(RecordField::int32At(sent, block + ss::kEmailInterval), sentEmail);
    QCOMPARE(RecordField::int32At(sent, block + ss::kMode), mode);
    QCOMPARE(RecordField::byteAt(sent, ss::kBreviary), quint8(breviaryOffered ? 1 : 0));
    QCOMPARE(sent.left(block), record.left(block));
    QCOMPARE(sent.mid(block + ss::kBlockBytes, ss::kBreviary - block - ss::kBlockBytes),
             record.mid(block + ss::kBlockBytes, ss::kBreviary - block - ss::kBlockBytes));
    QCOMPARE(sent.mid(ss::kBreviary + 1), record.mid(ss::kBreviary + 1));
    // The point travels back with its time; its spare byte is cleared.
    QCOMPARE(RecordField::int32At(sent, ss::pointAt(kChannel, 0) + ss::kSecond), 15);
    QCOMPARE(RecordField::byteAt(sent, ss::pointAt(kChannel, 0) + 35), quint8(0));
}

void TestStoragePlans::earlierIntervalsAreNotShown_data()
{
    QTest::addColumn<int>("result"); // of the second read
    QTest::newRow("failed read") << -3;
    QTest::newRow("intervals off") << 1;
}

// After a read with intervals, a read without them (failed, or all off)
// shows the least interval in each box, not the earlier read's.
void TestStoragePlans::earlierIntervalsAreNotShown()
{
    QFETCH(int, result);
    QByteArray record = scheduleRecord({}, ss::Interval);
    const int block = ss::blockAt(kChannel);
    RecordField::setInt32At(record, block + ss::kEmailInterval, 500);
    RecordField::setInt32At(record, block + ss::kFtpInterval, 600);
    RecordField::setInt32At(record, block + ss::kStorageInterval, 700);
    auto *page = openPage<CSnapScheduleConfig>(kScheduleFunction, record);
    QVERIFY(page);
    QCOMPARE(page->lineEditStorage->value(), 700);
    DeviceConfigHarness::container()->onReturnMainPanel();
    QByteArray off = scheduleRecord({}, ss::Interval);
    for (int interval : {ss::kEmailInterval, ss::kFtpInterval, ss::kStorageInterval})
        RecordField::setInt32At(off, block + interval, 0);
    m_transport.setRecord(kDevice, kChannel, CSnapScheduleConfig::kCommand, off, result);
    page = ConfigPageHarness::open<CSnapScheduleConfig>(kScheduleFunction);
    QVERIFY(page);
    for (QSpinBox *box : {page->lineEditEmail, page->lineEditFtp, page->lineEditStorage}) {
        QCOMPARE(box->value(), box->minimum());
        QVERIFY(!box->isEnabledTo(page->IntervalFrame));
    }
}

QTEST_MAIN(TestStoragePlans)
#include "TestStoragePlans.moc"
