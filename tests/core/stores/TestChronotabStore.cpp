#include "CChronotabManager.h"
#include "CIniFile.h"
#include "ManualClock.h"
#include "PasswordCipher.h"
#include "StoreTestTools.h"
#include "TestAppDir.h"
#include "TextField.h"

#include <QtTest>

using namespace tavrin;

namespace {
Tavrin_ChronotabDeviceInfo sampleDevice(int slot, int deviceId, int channel)
{
    Tavrin_ChronotabDeviceInfo d;
    d.ID = slot;
    d.DeviceID = deviceId;
    setField(d.Name, "Hall 'east' \"door\"");
    setField(d.Address, "127.0.0.11");
    d.Port = 34567;
    setField(d.CloudID, "SN0001");
    setField(d.MAC, "00:11:22:33:44:55");
    setField(d.UserName, "admin");
    setField(d.Password, "p4ss'word");
    d.RecordChannel = channel;
    setField(d.ChannelName, "CAM 1");
    d.StreamType = 1;
    d.DeviceType = 1;
    d.LoginType = 0;
    d.VendorType = 0;
    d.RecordLen = 10;
    d.AlarmRecordLen = 60;
    return d;
}

Tavrin_ChronotabTimeInfo samplePlan(int deviceId, int channel)
{
    Tavrin_ChronotabTimeInfo plan;
    plan.DeviceID = deviceId;
    plan.Channel = channel;
    for (int d = 0; d < 7; ++d) {
        plan.Days[d].PeriodNum = d;
        for (int p = 0; p < 6; ++p)
            plan.Days[d].Periods[p] = {(d + p) % 8, 3600 * p + d, 3600 * p + 1800 + d};
    }
    plan.Days[6].Periods[5] = {7, 0, 86399};
    return plan;
}
} // namespace

class TestChronotabStore : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void emptySlotsReadBackAsEmpty();
    void deviceSlotRoundTripsAcrossRestart();
    void deviceListHonoursTheCallersMaximum();
    void weekPlanRoundTripsExactly();
    void partlyStoredPlanLeavesOtherDaysOfTheBufferAlone();
    void removingAPlanRemovesItsRows();
    void contextQueriesFollowTheSlots();
    void ownNoticeIsLeftForTheOtherInstance();
    void secondInstanceSeesEachChangeThroughTheFlag();
    void concurrentNoticesAreNotLost();

private:
    QString userDir() const { return m_app->file("data/users/alice"); }
    QString dbFile() const { return userDir() + "/chronotab.db"; }
    QString configFile() const { return m_app->file("config.ini"); }

    std::unique_ptr<TestAppDir> m_app;
    ManualClock m_clock;
};

void TestChronotabStore::init()
{
    m_app = std::make_unique<TestAppDir>();
    Clock::install(&m_clock);
}

void TestChronotabStore::cleanup()
{
    Clock::install(nullptr);
    m_app.reset();
}

void TestChronotabStore::emptySlotsReadBackAsEmpty()
{
    CChronotabManager store;
    QVERIFY(store.open(userDir()));
    Tavrin_ChronotabDeviceInfo all[36];
    QCOMPARE(store.getAllDevices(all, 0), 0);
    for (int id : {1, 17, 36}) {
        const Tavrin_ChronotabDeviceInfo s = store.slot(id);
        QVERIFY(sameBytes(s, CChronotabManager::emptySlot(id)));
        QCOMPARE(s.ID, id);
        QCOMPARE(s.DeviceID, -1);
        QCOMPARE(s.RecordChannel, -1);
    }
    // Clearing a slot stores the empty record; it is no longer listed.
    QCOMPARE(store.addDevice(sampleDevice(3, 7, 0)), 1);
    QCOMPARE(store.addDevice(CChronotabManager::emptySlot(3)), 1);
    CChronotabManager again;
    QVERIFY(again.open(userDir()));
    QCOMPARE(again.getAllDevices(all, 0), 0);
    QVERIFY(sameBytes(again.slot(3), CChronotabManager::emptySlot(3)));
    QCOMPARE(sqlite3(dbFile(), "SELECT DeviceID, RecordChannel FROM Devices WHERE ID = 3"), QString("-1|-1"));
}

void TestChronotabStore::deviceSlotRoundTripsAcrossRestart()
{
    const Tavrin_ChronotabDeviceInfo device = sampleDevice(5, 42, 2);
    {
        CChronotabManager store;
        QVERIFY(store.open(userDir()));
        QCOMPARE(store.addDevice(device), 1);
        QCOMPARE(store.addDevice(sampleDevice(36, 43, 0)), 1);
        QCOMPARE(store.addDevice(sampleDevice(37, 44, 0)), 0);   // only 36 slots
        QCOMPARE(store.addDevice(sampleDevice(0, 44, 0)), 0);
    }
    CChronotabManager store;
    QVERIFY(store.open(userDir()));
    QVERIFY(sameBytes(store.slot(5), device));
    // Texts with quotes are stored as typed; the password never in clear.
    QCOMPARE(sqlite3(dbFile(), "SELECT Name FROM Devices WHERE ID = 5"), QString("Hall 'east' \"door\""));
    const QString stored = sqlite3(dbFile(), "SELECT Password FROM Devices WHERE ID = 5");
    QVERIFY(!stored.contains("p4ss"));
    QVERIFY(QRegularExpression("^[0-9A-F]+$").match(stored).hasMatch());
    char clear[kPasswordBufferSize] = {};
    QVERIFY(decryptPassword(stored.toLatin1().constData(), clear, sizeof clear));
    QCOMPARE(QString(clear), QString("p4ss'word"));
}

void TestChronotabStore::deviceListHonoursTheCallersMaximum()
{
    CChronotabManager store;
    QVERIFY(store.open(userDir()));
    for (int slot : {9, 2, 30})
        QCOMPARE(store.addDevice(sampleDevice(slot, 100 + slot, 0)), 1);
    Tavrin_ChronotabDeviceInfo buffer[4];
    const Tavrin_ChronotabDeviceInfo guard = filledWith<Tavrin_ChronotabDeviceInfo>(0xAB);
    std::fill(std::begin(buffer), std::end(buffer), guard);
    QCOMPARE(store.getAllDevices(buffer, 2), 2);
    QCOMPARE(buffer[0].ID, 2);
    QCOMPARE(buffer[1].ID, 9);
    QVERIFY(sameBytes(buffer[2], guard));
    QCOMPARE(store.getAllDevices(buffer, 0), 3);
    QCOMPARE(buffer[2].ID, 30);
    QVERIFY(sameBytes(buffer[3], guard));
}

void TestChronotabStore::weekPlanRoundTripsExactly()
{
    const Tavrin_ChronotabTimeInfo plan = samplePlan(42, 2);
    {
        CChronotabManager store;
        QVERIFY(store.open(userDir()));
        QCOMPARE(store.addTime(plan), 1);
        Tavrin_ChronotabTimeInfo changed = plan;
        changed.Days[3].Periods[0] = {4, 100, 200};
        QCOMPARE(store.addTime(changed), 1);     // rows are updated, not doubled
        QCOMPARE(store.addTime(plan), 1);
    }
    QCOMPARE(sqlite3(dbFile(), "SELECT COUNT(*) FROM Time"), QString("7"));
    QCOMPARE(sqlite3(dbFile(), "SELECT RecordType_5, StartTime_5, EndTime_5 FROM Time WHERE WeekDay = 6"),
             QString("7|0|86399"));
    CChronotabManager store;
    QVERIFY(store.open(userDir()));
    Tavrin_ChronotabTimeInfo out;
    QVERIFY(store.getTime(42, 2, &out));
    QVERIFY(sameBytes(out, plan));
    QVERIFY(!store.getTime(42, 3, &out));
}

void TestChronotabStore::partlyStoredPlanLeavesOtherDaysOfTheBufferAlone()
{
    {
        CChronotabManager store;
        QVERIFY(store.open(userDir()));
    }
    sqlite3(dbFile(), "INSERT INTO Time(DeviceID, Channel, WeekDay, PeriodNum, RecordType_0, StartTime_0, EndTime_0)"
                      " VALUES(5, 1, 2, 1, 4, 60, 120)");
    CChronotabManager store;
    QVERIFY(store.open(userDir()));
    Tavrin_ChronotabTimeInfo out = filledWith<Tavrin_ChronotabTimeInfo>(0x5A);
    const Tavrin_ChronotabTimeInfo before = out;
    QVERIFY(store.getTime(5, 1, &out));
    QCOMPARE(out.DeviceID, 5);
    QCOMPARE(out.Channel, 1);
    QCOMPARE(out.Days[2].Periods[0].StartTime, 60);
    QCOMPARE(out.Days[2].Periods[1].RecordType, 0);
    QVERIFY(sameBytes(out.Days[1], before.Days[1]));
    QVERIFY(sameBytes(out.Days[3], before.Days[3]));
}

void TestChronotabStore::removingAPlanRemovesItsRows()
{
    CChronotabManager store;
    QVERIFY(store.open(userDir()));
    store.addTime(samplePlan(1, 0));
    store.addTime(samplePlan(1, 1));
    QCOMPARE(store.removeTime(1, 0), 1);
    QCOMPARE(sqlite3(dbFile(), "SELECT DISTINCT Channel FROM Time"), QString("1"));
    Tavrin_ChronotabTimeInfo out;
    QVERIFY(!store.getTime(1, 0, &out));
    QVERIFY(store.getTime(1, 1, &out));
}

void TestChronotabStore::contextQueriesFollowTheSlots()
{
    CChronotabManager store;
    QVERIFY(store.open(userDir()));
    Tavrin_ChronotabDeviceInfo main = sampleDevice(4, 42, 2);
    main.StreamType = 0;
    store.addDevice(main);
    store.addDevice(sampleDevice(11, 42, 3));
    QCOMPARE(store.isChannelScheduled(42, 2), 4);
    QCOMPARE(store.isChannelScheduled(42, 3), 11);
    QCOMPARE(store.isChannelScheduled(42, 4), 0);
    QCOMPARE(store.isChannelScheduled(-1, -1), 0);   // empty slots schedule nothing
    QVERIFY(!store.isChannelPlanActive(42, 2));
    QVERIFY(store.isChannelPlanActive(42, 3));
}

void TestChronotabStore::ownNoticeIsLeftForTheOtherInstance()
{
    CChronotabManager writer;
    writer.setConfigPath(configFile());
    QVERIFY(writer.open(userDir()));
    writer.addTime(samplePlan(1, 0));
    QCOMPARE(CIniFile(configFile()).intValue("Chronotab/ChronotabType", -1), 3);
    QVERIFY(!writer.pollChangeFlag());
    QCOMPARE(CIniFile(configFile()).intValue("chronotab/chronotabtype", -1), 3);
    writer.addDevice(sampleDevice(1, 1, 0));
    QCOMPARE(CIniFile(configFile()).intValue("Chronotab/ChronotabType", -1), 1);
}

void TestChronotabStore::secondInstanceSeesEachChangeThroughTheFlag()
{
    CChronotabManager gui;
    CChronotabManager recorder;
    for (CChronotabManager *s : {&gui, &recorder}) {
        s->setConfigPath(configFile());
        QVERIFY(s->open(userDir()));
        s->startWatcher();
    }
    Tavrin_ChronotabTimeInfo out;

    gui.addTime(samplePlan(8, 1));
    QVERIFY(!recorder.getTime(8, 1, &out));      // nothing before the next poll
    m_clock.advanceMs(CChronotabManager::PollIntervalMs);
    QTRY_VERIFY_WITH_TIMEOUT(recorder.getTime(8, 1, &out), 30000);
    QVERIFY(sameBytes(out, samplePlan(8, 1)));
    QTRY_COMPARE_WITH_TIMEOUT(CIniFile(configFile()).intValue("Chronotab/ChronotabType", -1), 0, 30000);

    recorder.addDevice(sampleDevice(2, 8, 1));
    m_clock.advanceMs(CChronotabManager::PollIntervalMs);
    QTRY_COMPARE_WITH_TIMEOUT(gui.isChannelScheduled(8, 1), 2, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(CIniFile(configFile()).intValue("Chronotab/ChronotabType", -1), 0, 30000);

    gui.removeTime(8, 1);
    m_clock.advanceMs(CChronotabManager::PollIntervalMs);
    QTRY_VERIFY_WITH_TIMEOUT(!recorder.getTime(8, 1, &out), 30000);
    gui.stopWatcher();
    recorder.stopWatcher();
}

void TestChronotabStore::concurrentNoticesAreNotLost()
{
    // Both instances change something before either polls: the second
    // notice overwrites the first, and its writer takes the first change.
    CChronotabManager a;
    CChronotabManager b;
    for (CChronotabManager *s : {&a, &b}) {
        s->setConfigPath(configFile());
        QVERIFY(s->open(userDir()));
    }
    a.addTime(samplePlan(1, 0));
    b.addDevice(sampleDevice(7, 1, 0));
    Tavrin_ChronotabTimeInfo out;
    QVERIFY(b.getTime(1, 0, &out));
    QVERIFY(a.pollChangeFlag());
    QCOMPARE(a.isChannelScheduled(1, 0), 7);
    QCOMPARE(CIniFile(configFile()).intValue("Chronotab/ChronotabType", -1), 0);
}

QTEST_GUILESS_MAIN(TestChronotabStore)
#include "TestChronotabStore.moc"
