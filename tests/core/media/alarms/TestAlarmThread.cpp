// Device alarms through the alarm thread: alarm notices in arrival order,
// the alarm-link join, and three alarms of a simulated device reaching the
// host as class 8.
#include "AlarmHostNotes.h"
#include "AlarmLinkSettings.h"
#include "CAlarmHandle.h"
#include "CAlarmLinkConfig.h"
#include "CDataCenter.h"
#include "CPlayWindowManager.h"
#include "DevsimFixture.h"
#include "Hexalon.h"

#include <QtTest>

using namespace tavrin;

namespace {

ClientMessage deviceAlarm(int deviceId, int channel, int type, int state, int64_t time)
{
    ClientMessage e = makeMessage(CAlarmHandle::CodeDeviceAlarm, KindEvent);
    e.setParam(1, channel);
    e.setParam(2, type);
    e.setParam(3, state);
    e.setParam(7, deviceId);
    e.setParam(8, time);
    return e;
}

// What the alarm thread posted, taken from the incoming queue (no dispatch
// thread runs in the unit cases).
QList<ClientMessage> takePosted(int count)
{
    QList<ClientMessage> posted;
    (void)QTest::qWaitFor([&] {
        ClientMessage m;
        while (CPlayWindowManager::Instance()->takeIncoming(&m))
            posted.append(m);
        return posted.size() >= count;
    }, 10000);
    return posted;
}

// Takes everything posted until a marker alarm (device -1) comes through.
QList<ClientMessage> takeUntilMarker()
{
    CAlarmHandle::Instance()->PushAlarm(deviceAlarm(-1, 0, 0, 0, 0));
    QList<ClientMessage> posted;
    (void)QTest::qWaitFor([&] {
        ClientMessage m;
        while (CPlayWindowManager::Instance()->takeIncoming(&m))
            posted.append(m);
        return !posted.isEmpty() && posted.last().paramInt(7) == -1;
    }, 10000);
    if (!posted.isEmpty() && posted.last().paramInt(7) == -1)
        posted.removeLast();
    return posted;
}

} // namespace

class TestAlarmThread : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void noticesKeepArrivalOrderAndFields();
    void otherCodesAreDropped();
    void uninstanceDropsQueuedAlarms();
    void alarmLinkJoin_data();
    void alarmLinkJoin();
    void devsimAlarmsReachHostAsClass8();

private:
    TestAppDir m_app; // the error log of the unit cases goes here
};

void TestAlarmThread::cleanup()
{
    CAlarmHandle::UnInstance();
    ClientMessage m;
    while (CPlayWindowManager::Instance()->takeIncoming(&m)) {
    }
}

void TestAlarmThread::noticesKeepArrivalOrderAndFields()
{
    CAlarmHandle *alarms = CAlarmHandle::Instance();
    alarms->PushAlarm(deviceAlarm(7, 0, 1, 1, 1700000000));
    alarms->PushAlarm(deviceAlarm(7, 3, 2, 0, 1700000001));
    alarms->PushAlarm(deviceAlarm(9, 1, 4, 1, 1700000002));
    const QList<ClientMessage> posted = takePosted(3);
    QCOMPARE(posted.size(), 3);
    const int expected[3][5] = {{7, 0, 1, 1, 1700000000}, {7, 3, 2, 0, 1700000001}, {9, 1, 4, 1, 1700000002}};
    for (int i = 0; i < 3; ++i) {
        const ClientMessage &n = posted[i];
        QCOMPARE(n.code, 5);
        QCOMPARE(n.kind, int(KindEvent));
        QCOMPARE(n.paramInt(7), expected[i][0]);
        QCOMPARE(n.paramInt(1), expected[i][1]);
        QCOMPARE(n.paramInt(2), expected[i][2]);
        QCOMPARE(n.paramInt(3), 0);            // the state moves to parameter 9
        QCOMPARE(n.paramInt(9), expected[i][3]);
        QCOMPARE(n.param(8), int64_t(expected[i][4]));
        QCOMPARE(n.sequence, 0);
    }
}

void TestAlarmThread::otherCodesAreDropped()
{
    ClientMessage other = deviceAlarm(7, 0, 1, 1, 5);
    other.code = 3;
    CAlarmHandle::Instance()->PushAlarm(other);
    QVERIFY(takeUntilMarker().isEmpty());
}

void TestAlarmThread::uninstanceDropsQueuedAlarms()
{
    // With the loop stopped nothing drains the queue: it fills to its bound,
    // and what goes beyond is counted as dropped rather than kept.
    CAlarmHandle *alarms = CAlarmHandle::Instance();
    alarms->stop(-1);
    for (int i = 0; i < CAlarmHandle::MaxQueued + 5; ++i)
        alarms->PushAlarm(deviceAlarm(7, 0, 1, 1, i));
    QCOMPARE(alarms->droppedCount(), 5);
    // Deleting the singleton with alarms queued returns and delivers none.
    CAlarmHandle::UnInstance();
    ClientMessage m;
    QVERIFY(!CPlayWindowManager::Instance()->takeIncoming(&m));
}

void TestAlarmThread::alarmLinkJoin_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("withPolicies");
    QTest::addColumn<bool>("expectEntry");
    QTest::addColumn<bool>("expectNotice");
    QTest::newRow("linked, alarm ends") << 41 << 0 << true << true << false;
    QTest::newRow("linked, alarm begins") << 41 << 1 << true << true << true;
    QTest::newRow("no linked channels, begins") << 41 << 1 << false << false << true;
    QTest::newRow("no linked channels, ends") << 41 << 0 << false << false << false;
    QTest::newRow("unknown device") << 4141 << 1 << true << false << false;
}

void TestAlarmThread::alarmLinkJoin()
{
    QFETCH(int, device);
    QFETCH(int, state);
    QFETCH(bool, withPolicies);
    QFETCH(bool, expectEntry);
    QFETCH(bool, expectNotice);
    CDataCenter *context = CDataCenter::Instance();
    if (!context->getDeviceById(41)) {
        Tavrin_DeviceInfo record;
        record.ID = 41;
        context->appendDevice(record);
    }
    {
        QMutexLocker lock(&context->alarmLinkMutex());
        CAlarmLinkConfig &config = context->alarmLinkConfig();
        config.clearEntries();
        AlarmLinkSettings *settings = config.addEntry(41, 2, 0)->addSettings(AlarmLinkMotion);
        if (withPolicies) {
            AlarmLinkPolicy policy;
            policy.DevID = 41;
            policy.Channel = 3;
            policy.window = 5;
            settings->addPolicy(policy);
        }
    }
    CAlarmHandle::Instance()->dispatchAlarmLink(device, 2, AlarmLinkMotion, state, 1234);
    const QList<ClientMessage> posted = takeUntilMarker();
    QList<int> codes;
    for (const ClientMessage &m : posted)
        codes << m.code;
    QList<int> expected;
    if (expectEntry)
        expected << 4;
    if (expectNotice)
        expected << 5;
    QCOMPARE(codes, expected);
    if (expectEntry) {
        const ClientMessage &linkEvent = posted.first();
        QCOMPARE(linkEvent.paramInt(3), state);
        AlarmEntry entry;
        QCOMPARE(CPlayWindowManager::Instance()->takeAlarmEntry(linkEvent.paramInt(1), &entry), 0);
        QCOMPARE(entry.deviceId, 41);
        QCOMPARE(entry.channel, 2);
        const auto *copy = reinterpret_cast<const AlarmLinkSettings *>(entry.linkSettings);
        const int policies = int(copy->policies().size());
        const int window = copy->policies().front().window;
        CAlarmHandle::releaseLinkSettings(entry.linkSettings);
        QCOMPARE(policies, 1);
        QCOMPARE(window, 5);
    }
    if (expectNotice) {
        const ClientMessage &notice = posted.last();
        QCOMPARE(notice.paramInt(7), 41);
        QCOMPARE(notice.paramInt(1), 2);
        QCOMPARE(notice.paramInt(2), int(AlarmLinkMotion));
        QCOMPARE(notice.paramInt(9), 1);
        QCOMPARE(notice.param(8), int64_t(1234));
    }
}

void TestAlarmThread::devsimAlarmsReachHostAsClass8()
{
    DevsimFixture sim({"id=cam,type=dvr,channels=4,password=secret,alarm-in=2"});
    QVERIFY2(sim.start(), sim.error().c_str());
    ClientSession session;
    AlarmHostNotes::install();
    QCOMPARE(session.login("admin", ""), 1);
    const long id =
        Tavrin_Client_AddDeviceByIP("127.0.0.1", sim.port("cam"), "admin", "secret", 0, "sim-cam", 0, 0, 0, 0);
    QVERIFY(id > 0);
    QVERIFY(QTest::qWaitFor([&] { return tavrin::CDataCenter::Instance()->getDeviceLoginState(id) ==
                                         int(DEVICE_LOGIN_STATE_ONLINE); }, 30000));
    AlarmHostNotes::instance().clear();

    struct Raised { int channel, event, state; };
    const Raised raised[3] = {{2, HX_ALARM_MOTION, 1}, {0, HX_ALARM_VIDEO_LOSS, 1}, {2, HX_ALARM_MOTION, 0}};
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    for (const Raised &r : raised) {
        Json::Value alarm;
        alarm["channel"] = r.channel;
        alarm["event"] = r.event;
        alarm["state"] = r.state;
        QCOMPARE(sim.control("raise-alarm", "cam", alarm)["delivered"].asInt(), 1);
    }
    QVERIFY(QTest::qWaitFor([] { return AlarmHostNotes::instance().of(8).size() >= 3; }, 30000));
    const QList<AlarmHostNote> notes = AlarmHostNotes::instance().of(8);
    QCOMPARE(notes.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(notes[i].subtype, raised[i].event);
        QCOMPARE(notes[i].v1, int(id));
        QCOMPARE(notes[i].v2, raised[i].channel);
        QVERIFY(qAbs(notes[i].v3 - before) < 600); // the device's clock, in seconds since 1970
        QCOMPARE(notes[i].v4, intptr_t(raised[i].state));
        QCOMPARE(notes[i].v5, intptr_t(0));
        QCOMPARE(notes[i].v6, intptr_t(0));
    }
}

QTEST_GUILESS_MAIN(TestAlarmThread)
#include "TestAlarmThread.moc"
