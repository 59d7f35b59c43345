#include "TavrinTypes.h"
#include <QMetaType>
Q_DECLARE_METATYPE(Tavrin_WindowPlanInfo)
Q_DECLARE_METATYPE(Tavrin_ChronotabTimeInfo)
#include "CDataCenter.h"
#include "CIniFile.h"
#include "CLocalRecordSettings.h"
#include "CUserStores.h"
#include "StoreTestTools.h"
#include "TavrinClient.h"
#include "TestAppDir.h"

#include <QtTest>

using namespace tavrin;

namespace {
// 2026-01-05 is a Monday.
QDateTime on(int dayOfJanuary, int h, int m = 0, int s = 0)
{
    return QDateTime(QDate(2026, 1, dayOfJanuary), QTime(h, m, s));
}

Tavrin_WindowPlanInfo newPlan(int window)
{
    Tavrin_WindowPlanInfo p;
    p.Wnd = window;
    p.Enable = 1;
    p.DaysOfWeek = 1;
    p.Begin = 0;
    p.End = 86399;
    p.bDaysWeek = 1;
    p.bMon = p.bTue = p.bWedn = p.bThur = p.bFri = p.bSat = p.bSun = 1;
    return p;
}

// "MTWTFSS" flags as a string of 0 and 1.
Tavrin_WindowPlanInfo dayPlan(bool everyDay, const char *days, int begin, int end)
{
    Tavrin_WindowPlanInfo p = newPlan(0);
    p.bDaysWeek = everyDay;
    uint8_t *flags[] = {&p.bMon, &p.bTue, &p.bWedn, &p.bThur, &p.bFri, &p.bSat, &p.bSun};
    for (int i = 0; i < 7; ++i)
        *flags[i] = days[i] == '1';
    p.Begin = begin;
    p.End = end;
    return p;
}
} // namespace

class TestRecordSettings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void windowPlanDecision_data();
    void windowPlanDecision();
    void weekPlanDecision_data();
    void weekPlanDecision();
    void changeOfDayFlagsAloneIsStored();
    void missingAndEmptyPlansLeaveTheBufferAlone();
    void recordSettingsRoundTripThroughUserConfig();
    void folderExportsNeverWritePastTheBuffer();

private:
    QString userDir() const { return m_app->file("data/users/carol"); }
    std::unique_ptr<TestAppDir> m_app;
};

void TestRecordSettings::init()
{
    m_app = std::make_unique<TestAppDir>();
    QVERIFY(CUserStores::open(userDir()));
}

void TestRecordSettings::cleanup()
{
    CUserStores::close();
    m_app.reset();
}

void TestRecordSettings::windowPlanDecision_data()
{
    QTest::addColumn<Tavrin_WindowPlanInfo>("plan");
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<bool>("records");

    QTest::newRow("new plan at midnight") << newPlan(0) << on(5, 0) << true;
    QTest::newRow("new plan at 23:59:59 on Sunday") << newPlan(0) << on(11, 23, 59, 59) << true;
    Tavrin_WindowPlanInfo off = newPlan(0);
    off.Enable = 0;
    QTest::newRow("not enabled") << off << on(5, 12) << false;
    QTest::newRow("Monday flag on a Monday") << dayPlan(false, "1000000", 0, 86399) << on(5, 12) << true;
    QTest::newRow("Monday flag on a Tuesday") << dayPlan(false, "1000000", 0, 86399) << on(6, 12) << false;
    QTest::newRow("Sunday flag on a Sunday") << dayPlan(false, "0000001", 0, 86399) << on(11, 12) << true;
    QTest::newRow("every day overrides the flags") << dayPlan(true, "0000000", 0, 86399) << on(7, 12) << true;
    QTest::newRow("span start") << dayPlan(true, "1111111", 3600, 7200) << on(5, 1) << true;
    QTest::newRow("span end is inclusive") << dayPlan(true, "1111111", 3600, 7200) << on(5, 2) << true;
    QTest::newRow("after the span") << dayPlan(true, "1111111", 3600, 7200) << on(5, 2, 0, 1) << false;
    QTest::newRow("before the span") << dayPlan(true, "1111111", 3600, 7200) << on(5, 0, 59, 59) << false;
    QTest::newRow("0 and 0 is all day") << dayPlan(false, "1000000", 0, 0) << on(5, 18) << true;
    QTest::newRow("0 and 0 keeps the days") << dayPlan(false, "1000000", 0, 0) << on(6, 18) << false;
}

void TestRecordSettings::windowPlanDecision()
{
    QFETCH(Tavrin_WindowPlanInfo, plan);
    QFETCH(QDateTime, when);
    QFETCH(bool, records);
    QCOMPARE(CLocalRecordSettings::windowPlanAllows(plan, when), records);
}

void TestRecordSettings::weekPlanDecision_data()
{
    QTest::addColumn<Tavrin_ChronotabTimeInfo>("plan");
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("allowed");

    const Tavrin_ChronotabTimeInfo empty;
    QTest::newRow("empty plan") << empty << on(5, 12) << int(CHRONOTAB_RECORD_NORMAL) << false;

    Tavrin_ChronotabTimeInfo monday;
    monday.Days[1].Periods[0] = {CHRONOTAB_RECORD_NORMAL, 3600, 7200};
    QTest::newRow("period start") << monday << on(5, 1) << int(CHRONOTAB_RECORD_NORMAL) << true;
    QTest::newRow("period end is exclusive") << monday << on(5, 2) << int(CHRONOTAB_RECORD_NORMAL) << false;
    QTest::newRow("other day") << monday << on(6, 1, 30) << int(CHRONOTAB_RECORD_NORMAL) << false;
    QTest::newRow("other kind") << monday << on(5, 1, 30) << int(CHRONOTAB_RECORD_MOTION) << false;

    Tavrin_ChronotabTimeInfo crossing;
    crossing.Days[1].Periods[0] = {CHRONOTAB_RECORD_NORMAL, 80000, 3600};
    QTest::newRow("crossing midnight, evening") << crossing << on(5, 23) << int(CHRONOTAB_RECORD_NORMAL) << false;
    QTest::newRow("crossing midnight, morning") << crossing << on(5, 0, 30) << int(CHRONOTAB_RECORD_NORMAL) << false;

    Tavrin_ChronotabTimeInfo overlapping;
    overlapping.Days[1].Periods[0] = {CHRONOTAB_RECORD_NORMAL, 0, 43200};
    overlapping.Days[1].Periods[1] = {CHRONOTAB_RECORD_MOTION | CHRONOTAB_RECORD_ALARM, 36000, 50000};
    QTest::newRow("overlap, motion") << overlapping << on(5, 11) << int(CHRONOTAB_RECORD_MOTION) << true;
    QTest::newRow("overlap, alarm after normal ends") << overlapping << on(5, 13) << int(CHRONOTAB_RECORD_ALARM) << true;
    QTest::newRow("overlap, normal after it ends") << overlapping << on(5, 13) << int(CHRONOTAB_RECORD_NORMAL) << false;

    Tavrin_ChronotabTimeInfo allDays;
    for (Tavrin_ChronotabDay &d : allDays.Days)
        d.Periods[5] = {CHRONOTAB_RECORD_NORMAL, 0, 86399};   // sixth period, PeriodNum 0
    QTest::newRow("all days, Sunday") << allDays << on(11, 8) << int(CHRONOTAB_RECORD_NORMAL) << true;
    QTest::newRow("all days, Saturday") << allDays << on(10, 8) << int(CHRONOTAB_RECORD_NORMAL) << true;
    QTest::newRow("all days, last second") << allDays << on(10, 23, 59, 59) << int(CHRONOTAB_RECORD_NORMAL) << false;

    Tavrin_ChronotabTimeInfo typeless;
    typeless.Days[1].Periods[2] = {0, 0, 86399};
    QTest::newRow("period without a type") << typeless << on(5, 8) << int(CHRONOTAB_RECORD_NORMAL) << false;
}

void TestRecordSettings::weekPlanDecision()
{
    QFETCH(Tavrin_ChronotabTimeInfo, plan);
    QFETCH(QDateTime, when);
    QFETCH(int, kind);
    QFETCH(bool, allowed);
    QCOMPARE(CLocalRecordSettings::weekPlanAllows(plan, when, kind), allowed);
}

void TestRecordSettings::changeOfDayFlagsAloneIsStored()
{
    Tavrin_WindowPlanInfo plan = newPlan(3);
    QCOMPARE(Tavrin_Client_SetChronotab(&plan), 1);
    // Same Enable, Begin and End; only the days change.
    plan.bDaysWeek = 0;
    plan.bTue = 0;
    plan.DaysOfWeek = 0;
    QCOMPARE(Tavrin_Client_SetChronotab(&plan), 1);
    Tavrin_WindowPlanInfo held;
    QCOMPARE(Tavrin_Client_GetChronotab(3, &held), 1);
    QVERIFY(sameBytes(held, plan));

    CUserStores::close();
    QCOMPARE(sqlite3(userDir() + "/storage.db", "SELECT Enable, DaysOfWeek, bDaysWeek, bMon, bTue FROM Plan WHERE Wnd = 3"),
             QString("1|0|0|1|0"));
    QVERIFY(CUserStores::open(userDir()));
    Tavrin_WindowPlanInfo reloaded;
    QCOMPARE(Tavrin_Client_GetChronotab(3, &reloaded), 1);
    QVERIFY(sameBytes(reloaded, plan));
}

void TestRecordSettings::missingAndEmptyPlansLeaveTheBufferAlone()
{
    const Tavrin_WindowPlanInfo guard = filledWith<Tavrin_WindowPlanInfo>(0x77);
    Tavrin_WindowPlanInfo out = guard;
    QCOMPARE(Tavrin_Client_GetChronotab(9, &out), -1);
    QVERIFY(sameBytes(out, guard));
    Tavrin_WindowPlanInfo blank;
    blank.Wnd = 9;
    QCOMPARE(Tavrin_Client_SetChronotab(&blank), 1);
    QCOMPARE(Tavrin_Client_GetChronotab(9, &out), -2);
    QVERIFY(sameBytes(out, guard));
    // The page's "All" entry before it holds a window number is not a window.
    Tavrin_WindowPlanInfo all = newPlan(-1);
    QCOMPARE(Tavrin_Client_SetChronotab(&all), 1);
    QCOMPARE(Tavrin_Client_GetChronotab(-1, &out), -1);
    QCOMPARE(Tavrin_Client_SetChronotab(nullptr), -1);
}

void TestRecordSettings::recordSettingsRoundTripThroughUserConfig()
{
    RecordSettingsInfo read;
    QCOMPARE(Tavrin_Client_GetRecordSettings(&read), 1);
    QCOMPARE(read.LeaveSpace, 0);
    QCOMPARE(read.PackageTime, 30);
    QCOMPARE(read.IsCover, false);
    QVERIFY(read.Disks.empty());
    QCOMPARE(Tavrin_Client_GetRecordSettings(nullptr), 0);

    RecordSettingsInfo settings;
    settings.LeaveSpace = 10240;
    settings.PackageTime = 45;
    settings.IsCover = true;
    settings.Disks = {"/mnt/disk a", "/mnt/b,c", "/mnt/d'e"};
    QCOMPARE(Tavrin_Client_SetRecordSettings(&settings), 1);

    CUserStores::close();
    const CIniFile ini(userDir() + "/Config.ini");
    QCOMPARE(ini.intValue("Record/LeaveSpace", -1), 10240);
    QCOMPARE(ini.intValue("record/packagetime", -1), 45);
    QCOMPARE(ini.boolValue("Record/IsCover", false), true);
    QCOMPARE(ini.listValue("Record/Disks"), QStringList({"/mnt/disk a", "/mnt/b,c", "/mnt/d'e"}));
    QVERIFY(CUserStores::open(userDir()));
    RecordSettingsInfo again;
    QCOMPARE(Tavrin_Client_GetRecordSettings(&again), 1);
    QCOMPARE(again.LeaveSpace, 10240);
    QCOMPARE(again.PackageTime, 45);
    QCOMPARE(again.IsCover, true);
    QCOMPARE(again.Disks, settings.Disks);
}

void TestRecordSettings::folderExportsNeverWritePastTheBuffer()
{
    QCOMPARE(Tavrin_Client_SetCapturePath("/home/op/Pictures"), 1);
    QCOMPARE(Tavrin_Client_SetDownloadPath("/home/op/Downloads"), 1);
    QCOMPARE(Tavrin_Client_SetCapturePath(nullptr), -1);

    // A folder that does not fit is refused, never cut into another folder's name.
    char buffer[16];
    std::memset(buffer, '#', sizeof buffer);
    QCOMPARE(Tavrin_Client_GetCapturePath(buffer, 6), -1);
    QCOMPARE(QByteArray(buffer), QByteArray());
    QCOMPARE(buffer[1], '#');
    QCOMPARE(Tavrin_Client_GetCapturePath(buffer, 0), -1);
    QCOMPARE(Tavrin_Client_GetCapturePath(nullptr, 10), -1);
    QCOMPARE(Tavrin_Client_GetDownloadPath(buffer, sizeof buffer), -1);
    QCOMPARE(Tavrin_Client_SetDownloadPath("/home/op/Dl"), 1);
    QCOMPARE(Tavrin_Client_GetDownloadPath(buffer, sizeof buffer), 1);
    QCOMPARE(QByteArray(buffer), QByteArray("/home/op/Dl"));

    char alarm[TAVRIN_ALARM_RECORD_PATH_SIZE];
    std::memset(alarm, 0, sizeof alarm);
    QCOMPARE(Tavrin_Client_AlarmRecordPath(alarm, 1), 0);   // empty text
    // A text filling the whole buffer is read only within it.
    std::memset(alarm, 'a', sizeof alarm);
    alarm[0] = '/';
    QCOMPARE(Tavrin_Client_AlarmRecordPath(alarm, 1), 1);
    std::memset(alarm, 0, sizeof alarm);
    QCOMPARE(Tavrin_Client_AlarmRecordPath(alarm, 0), 1);
    QCOMPARE(int(std::strlen(alarm)), TAVRIN_ALARM_RECORD_PATH_SIZE - 1);
    QCOMPARE(Tavrin_Client_AlarmRecordPath(nullptr, 0), 0);

    CUserStores::close();
    const CIniFile ini(userDir() + "/config.ini");
    QCOMPARE(ini.value("Path/CapturePath"), QString("/home/op/Pictures"));
    QCOMPARE(ini.value("Path/DownloadPath"), QString("/home/op/Dl"));
    QVERIFY(CUserStores::open(userDir()));
}

QTEST_GUILESS_MAIN(TestRecordSettings)
#include "TestRecordSettings.moc"
