#include "CAlarmPeriod.h"
#include "FancyMessageBox.h"
#include "KitTestSupport.h"
#include "ManualClock.h"
#include "TestAppDir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>
#include <cstring>
#include <memory>

namespace {

// 2026-12-14 is a Monday.
const QDate kMonday(2026, 12, 14);
constexpr int kSunday = 0, kMondayIndex = 1, kTuesday = 2, kWednesday = 3, kThursday = 4;

TimeSection section(int enable, int beginHour, int beginMinute, int endHour, int endMinute)
{
    // The two fields the dialog never shows carry marks that must survive.
    return TimeSection{enable, beginHour, beginMinute, 0x5151, endHour, endMinute, 0x7373};
}

// Every section of every day different, all off, marked fields set.
WeekSchedule patternedSchedule()
{
    WeekSchedule week{};
    for (int day = 0; day < WEEK_DAYS; ++day)
        for (int k = 0; k < WEEK_SECTIONS_PER_DAY; ++k)
            week.sections[day][k] = section(0, day + 1, k + 10, day + 12, k + 30);
    return week;
}

QStringList rowTexts(const CAlarmPeriod &dialog, int row)
{
    QStringList texts;
    for (int field = 0; field < 4; ++field)
        texts << dialog.timeEdits[row * 4 + field]->text();
    return texts;
}

bool sameSchedule(const WeekSchedule &a, const WeekSchedule &b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

// The period dialog: what typing does to the times, the section check,
// "All days", Cancel, the change of day, and the drawn time line.
class TestAlarmPeriod : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void normalisesTimes_data();
    void normalisesTimes();
    void validatorsTakeNoMinusSign();
    void sectionCheck_data();
    void sectionCheck();
    void allDays();
    void cancelRestoresTheSchedule();
    void failedCheckKeepsThePreviousDay();
    void opensOnToday_data();
    void opensOnToday();
    void nullScheduleIsAllOff();
    void timeLinePixels();

private:
    TestAppDir m_appDir;
    void setToday(const QDate &today);

    std::unique_ptr<ManualClock> m_clock;
    CAlarmPeriod *m_dialog = nullptr;
};

void TestAlarmPeriod::initTestCase()
{
    QVERIFY(KitTest::loadShippedSkin(m_appDir));
}

// A clock of its own for each day: a manual clock never goes back.
void TestAlarmPeriod::setToday(const QDate &today)
{
    auto clock = std::make_unique<ManualClock>(QDateTime(today, QTime(9, 0)));
    Clock::install(clock.get());
    m_clock = std::move(clock);
}

void TestAlarmPeriod::cleanupTestCase()
{
    delete m_dialog;
    Clock::install(nullptr);
}

void TestAlarmPeriod::init()
{
    delete m_dialog;
    setToday(kMonday);
    m_dialog = new CAlarmPeriod(nullptr);
    const WeekSchedule week = patternedSchedule();
    m_dialog->setAlarmPeriod(&week, true);
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
    FancyMessageBox::Instance()->setText(QString());
}

void TestAlarmPeriod::normalisesTimes_data()
{
    QTest::addColumn<int>("field"); // of row 1: begin hour, begin minute, end hour, end minute
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("row");
    // Monday's section 1 reads 2:10 -- 13:30.
    QTest::newRow("hour above 24") << 0 << "25" << QStringList{"24", "0", "13", "30"};
    QTest::newRow("minute above 59") << 1 << "75" << QStringList{"2", "59", "13", "30"};
    QTest::newRow("minute 60") << 3 << "60" << QStringList{"2", "10", "13", "59"};
    QTest::newRow("empty") << 2 << "" << QStringList{"2", "10", "0", "30"};
    QTest::newRow("hour 24") << 2 << "24" << QStringList{"2", "10", "24", "0"};
    QTest::newRow("in range") << 1 << "45" << QStringList{"2", "45", "13", "30"};
}

void TestAlarmPeriod::normalisesTimes()
{
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(QStringList, row);
    QCOMPARE(rowTexts(*m_dialog, 0), (QStringList{"2", "10", "13", "30"}));
    m_dialog->timeEdits[field]->setText(typed);
    QCOMPARE(rowTexts(*m_dialog, 0), row);
    // What the row shows is what Monday's section 1 now holds.
    const TimeSection &stored = m_dialog->workingSchedule().sections[kMondayIndex][0];
    QCOMPARE((QStringList{QString::number(stored.beginHour), QString::number(stored.beginMinute),
                          QString::number(stored.endHour), QString::number(stored.endMinute)}),
             row);
    QCOMPARE(stored.reserved12, 0x5151);
    QCOMPARE(stored.reserved24, 0x7373);
    // The other days keep their sections.
    const WeekSchedule pattern = patternedSchedule();
    QVERIFY(std::memcmp(&m_dialog->workingSchedule().sections[kTuesday], &pattern.sections[kTuesday],
                        sizeof(TimeSection) * WEEK_SECTIONS_PER_DAY) == 0);
}

void TestAlarmPeriod::validatorsTakeNoMinusSign()
{
    for (int field = 0; field < 4; ++field) {
        QLineEdit *edit = m_dialog->timeEdits[field];
        edit->selectAll();
        QTest::keyClicks(edit, "-5");
        QCOMPARE(edit->text(), QString("5"));
    }
    QCOMPARE(m_dialog->workingSchedule().sections[kMondayIndex][0].beginHour, 5);
}

void TestAlarmPeriod::sectionCheck_data()
{
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QStringList>("times");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("begin equals end") << true << QStringList{"8", "0", "8", "0"} << true;
    QTest::newRow("begin after end") << true << QStringList{"10", "0", "8", "0"} << false;
    QTest::newRow("minute decides") << true << QStringList{"8", "1", "8", "0"} << false;
    QTest::newRow("unchecked row") << false << QStringList{"10", "0", "8", "0"} << true;
}

void TestAlarmPeriod::sectionCheck()
{
    QFETCH(bool, checked);
    QFETCH(QStringList, times);
    QFETCH(bool, accepted);
    QSignalSpy confirmed(m_dialog, &CAlarmPeriod::getAlarmPeriod);
    m_dialog->timeChecks[1]->setChecked(checked);
    for (int field = 0; field < 4; ++field)
        m_dialog->timeEdits[4 + field]->setText(times[field]);
    QTest::mouseClick(m_dialog->toolButtonOK, Qt::LeftButton);
    QCOMPARE(confirmed.size(), accepted ? 1 : 0);
    QCOMPARE(m_dialog->isVisible(), !accepted);
    QCOMPARE(FancyMessageBox::Instance()->text(),
             accepted ? QString() : QString("begin time bigger than the end time"));
    if (accepted)
        QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
}

void TestAlarmPeriod::allDays()
{
    m_dialog->comboBoxWeek->setCurrentIndex(CAlarmPeriod::kAllDays);
    // The rows show Sunday.
    QCOMPARE(rowTexts(*m_dialog, 0), (QStringList{"1", "10", "12", "30"}));
    // A tick writes every row's state into all seven days.
    m_dialog->timeChecks[1]->setChecked(true);
    for (int day = 0; day < WEEK_DAYS; ++day)
        for (int k = 0; k < WEEK_SECTIONS_PER_DAY; ++k)
            QCOMPARE(m_dialog->workingSchedule().sections[day][k].enable, k == 1 ? 1 : 0);
    // OK without an edit copies Sunday's sections 1-4, and nothing else.
    WeekSchedule expected = m_dialog->workingSchedule();
    for (int day = 1; day < WEEK_DAYS; ++day)
        for (int k = 0; k < 4; ++k) {
            TimeSection &to = expected.sections[day][k];
            const TimeSection &sunday = expected.sections[0][k];
            to = section(sunday.enable, sunday.beginHour, sunday.beginMinute, sunday.endHour, sunday.endMinute);
        }
    QSignalSpy confirmed(m_dialog, &CAlarmPeriod::getAlarmPeriod);
    QTest::mouseClick(m_dialog->toolButtonOK, Qt::LeftButton);
    QCOMPARE(confirmed.size(), 1);
    QVERIFY(sameSchedule(m_dialog->workingSchedule(), expected));
    QCOMPARE(m_dialog->workingSchedule().sections[kWednesday][4].beginHour, kWednesday + 1);

    // An edit with "All days" writes all six rows into every day.
    const WeekSchedule week = patternedSchedule();
    m_dialog->setAlarmPeriod(&week, true);
    m_dialog->comboBoxWeek->setCurrentIndex(CAlarmPeriod::kAllDays);
    m_dialog->timeEdits[0]->setText("7");
    for (int day = 0; day < WEEK_DAYS; ++day) {
        QCOMPARE(m_dialog->workingSchedule().sections[day][0].beginHour, 7);
        QCOMPARE(m_dialog->workingSchedule().sections[day][5].endMinute, 35); // Sunday's row 6
    }
}

void TestAlarmPeriod::cancelRestoresTheSchedule()
{
    QSignalSpy confirmed(m_dialog, &CAlarmPeriod::getAlarmPeriod);
    m_dialog->timeChecks[0]->setChecked(true);
    m_dialog->timeEdits[0]->setText("1");
    QVERIFY(!sameSchedule(m_dialog->workingSchedule(), patternedSchedule()));
    QTest::mouseClick(m_dialog->toolButtonCancel, Qt::LeftButton);
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(m_dialog->result(), int(QDialog::Rejected));
    QCOMPARE(confirmed.size(), 0);
    QVERIFY(sameSchedule(m_dialog->workingSchedule(), patternedSchedule()));
}

// Rows that fail the check stay on their own day, with the message.
void TestAlarmPeriod::failedCheckKeepsThePreviousDay()
{
    m_dialog->timeChecks[0]->setChecked(true);
    m_dialog->timeEdits[0]->setText("20");
    m_dialog->comboBoxWeek->setCurrentIndex(kTuesday);
    QCOMPARE(m_dialog->comboBoxWeek->currentIndex(), kMondayIndex);
    QCOMPARE(FancyMessageBox::Instance()->text(), QString("begin time bigger than the end time"));
    QCOMPARE(rowTexts(*m_dialog, 0), (QStringList{"20", "10", "13", "30"}));
    const WeekSchedule pattern = patternedSchedule();
    QVERIFY(std::memcmp(&m_dialog->workingSchedule().sections[kTuesday], &pattern.sections[kTuesday],
                        sizeof(TimeSection) * WEEK_SECTIONS_PER_DAY) == 0);
    // Corrected, the change of day goes through and shows Tuesday.
    m_dialog->timeEdits[0]->setText("9");
    m_dialog->comboBoxWeek->setCurrentIndex(kTuesday);
    QCOMPARE(m_dialog->comboBoxWeek->currentIndex(), kTuesday);
    QCOMPARE(rowTexts(*m_dialog, 0), (QStringList{"3", "10", "14", "30"}));
    QCOMPARE(m_dialog->workingSchedule().sections[kMondayIndex][0].beginHour, 9);
}

void TestAlarmPeriod::opensOnToday_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("index");
    QTest::newRow("Sunday") << QDate(2026, 12, 13) << kSunday;
    QTest::newRow("Wednesday") << QDate(2026, 12, 16) << kWednesday;
    QTest::newRow("Saturday") << QDate(2026, 12, 19) << 6;
}

void TestAlarmPeriod::opensOnToday()
{
    QFETCH(QDate, today);
    QFETCH(int, index);
    // Rows left failing by the previous use do not stop a load.
    m_dialog->timeChecks[0]->setChecked(true);
    m_dialog->timeEdits[0]->setText("20");
    setToday(today);
    const WeekSchedule week = patternedSchedule();
    m_dialog->setAlarmPeriod(&week, true);
    QCOMPARE(m_dialog->comboBoxWeek->currentIndex(), index);
    QCOMPARE(rowTexts(*m_dialog, 0), (QStringList{QString::number(index + 1), "10", QString::number(index + 12), "30"}));
    QVERIFY(!m_dialog->timeChecks[0]->isChecked());
}

void TestAlarmPeriod::nullScheduleIsAllOff()
{
    m_dialog->setAlarmPeriod(nullptr, true);
    QVERIFY(sameSchedule(m_dialog->workingSchedule(), WeekSchedule{}));
    QCOMPARE(rowTexts(*m_dialog, 3), (QStringList{"0", "0", "0", "0"}));
}

// Seven day rows of 28 pixels from y 250, twelve columns of 45 pixels from
// x 120, sections in green, ticks 7 pixels down from each row line.
void TestAlarmPeriod::timeLinePixels()
{
    WeekSchedule week{};
    week.sections[kSunday][0] = section(1, 0, 0, 24, 0);
    week.sections[kMondayIndex][1] = section(1, 6, 0, 12, 0);
    week.sections[kTuesday][2] = section(1, 10, 0, 8, 0);  // ends before it begins: not drawn
    week.sections[kWednesday][4] = section(1, 0, 0, 2, 0); // hidden row 5, drawn all the same
    week.sections[kThursday][3] = section(0, 0, 0, 24, 0); // off
    m_dialog->setAlarmPeriod(&week, true);
    const QImage image = m_dialog->grab().toImage();
    const QColor green(0, 128, 0), white(255, 255, 255), black(0, 0, 0);
    const auto at = [&](int x, int y) { return image.pixelColor(x, y); };
    for (int i = 0; i < 7; ++i)
        QCOMPARE(at(300, 250 + 28 * i), black);
    QCOMPARE(at(300, 451), black);
    QCOMPARE(at(120, 400), black);
    QCOMPARE(at(661, 400), black);
    // Sunday: the whole row, right to its last column.
    for (int x : {121, 300, 659, 660})
        QCOMPARE(at(x, 270), green);
    // Monday 06:00-12:00: x 255 to 390.
    QCOMPARE(at(254, 290), white);
    QCOMPARE(at(255, 290), green);
    QCOMPARE(at(390, 290), green);
    QCOMPARE(at(391, 290), white);
    QCOMPARE(at(300, 320), white);
    QCOMPARE(at(140, 345), green);
    QCOMPARE(at(166, 345), white);
    QCOMPARE(at(300, 375), white);
    // Column ticks at 165, 210, ... in each row, from its line 7 pixels down.
    for (int j = 1; j < 12; ++j) {
        QCOMPARE(at(120 + 45 * j, 362 + 7), black);
        QCOMPARE(at(120 + 45 * j, 362 + 8), white);
    }
}

QTEST_MAIN(TestAlarmPeriod)
#include "TestAlarmPeriod.moc"
