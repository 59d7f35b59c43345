#include "CDataCenter.h"
#include "ClientSession.h"
#include "TextField.h"

#include <QtTest>

using namespace tavrin;

// The schedule, record-index, tour, view and alarm-setting stores are opened
// by the loader at login, follow the logged-in user and answer the context's
// schedule queries.
class TestUserStoresLoad : public QObject
{
    Q_OBJECT

private slots:
    void storesFollowTheLoggedInUser();
};

void TestUserStoresLoad::storesFollowTheLoggedInUser()
{
    ClientSession session;
    QCOMPARE(session.login("admin", ""), 1);

    Tavrin_ChronotabDeviceInfo slot;
    slot.ID = 2;
    slot.DeviceID = 5;
    slot.RecordChannel = 1;
    slot.StreamType = 1;
    QCOMPARE(Tavrin_Client_AddChronotabDevice(slot), 1);
    Tavrin_ChronotabTimeInfo plan;
    plan.DeviceID = 5;
    plan.Channel = 1;
    plan.Days[3].Periods[0] = {CHRONOTAB_RECORD_NORMAL, 0, 600};
    QCOMPARE(Tavrin_Client_AddChronotabTime(&plan), 1);
    Tavrin_WindowPlanInfo windowPlan;
    windowPlan.Wnd = 7;
    windowPlan.Enable = 1;
    windowPlan.End = 3600;
    QCOMPARE(Tavrin_Client_SetChronotab(&windowPlan), 1);
    Tavrin_TourGroupInfo group;
    setField(group.Name, "Night");
    QCOMPARE(Tavrin_Client_AppendTourGroup(&group), 1);
    QCOMPARE(session.sqlite3(session.path("data/users/admin/tour.db"), "SELECT Name FROM Groups"), QString("Night"));

    session.restart();
    QCOMPARE(session.login("admin", ""), 1);
    CDataCenter *context = CDataCenter::Instance();
    QCOMPARE(context->isChannelScheduled(5, 1, 1), 2);
    QCOMPARE(context->isChannelPlanActive(5, 1), 1);
    Tavrin_ChronotabTimeInfo read;
    QCOMPARE(context->getScheduleTime(&read, 5, 1, 1), 1);
    QCOMPARE(read.Days[3].Periods[0].EndTime, 600);
    Tavrin_WindowPlanInfo readPlan;
    QCOMPARE(Tavrin_Client_GetChronotab(7, &readPlan), 1);
    QCOMPARE(readPlan.End, 3600);
    QCOMPARE(Tavrin_Client_GetTourGroupCount(), 1);

    // Another user sees only what is in their own folder.
    QVERIFY(Tavrin_Client_AddUser("bob", "pw", 0xffff) > 0);
    QCOMPARE(session.login("bob", "pw"), 1);
    QCOMPARE(Tavrin_Client_GetTourGroupCount(), 0);
    QCOMPARE(context->isChannelScheduled(5, 1, 1), 0);
    QCOMPARE(Tavrin_Client_GetChronotab(7, &readPlan), -1);
    Tavrin_ChannelAlarmSettings alarms;
    QCOMPARE(Tavrin_Client_GetDeviceAlarmSettingConfig(5, 1, &alarms), 1);
    QVERIFY(QFile::exists(session.path("data/users/bob/alarmSetting.db")));
    QVERIFY(HostEvents::instance().errors().isEmpty());
}

QTEST_GUILESS_MAIN(TestUserStoresLoad)
#include "TestUserStoresLoad.moc"
