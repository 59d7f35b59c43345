// Alarm-link play mode against a local alarm server and simulated devices:
// the path asked for, the windows opened and closed as the server says,
// the bound on the window count, lost logins, and the stop.
#include "AlarmHostNotes.h"
#include "AlarmHttpServer.h"
#include "AppPaths.h"
#include "CAlarmLinkProcess.h"
#include "CIniFile.h"
#include "CMonitorHandle.h"
#include "CPlayWindowManager.h"
#include "DevsimFixture.h"
#include "Hexalon.h"
#include "ManualClock.h"

#include <QtTest>

using namespace tavrin;

namespace {

constexpr int FirstWindow = 8;

QByteArray openEntry(int window, int port, int channel, const char *password = "secret")
{
    return QStringLiteral(R"({"window":%1,"state":1,"kind":1,"stream":1,"channel":%2,)"
                          R"("address":"127.0.0.1:%3","user":"admin","password":"%4"})")
        .arg(window).arg(channel).arg(port).arg(password).toUtf8();
}

QByteArray reply(const QList<QByteArray> &entries)
{
    QByteArray joined;
    for (const QByteArray &e : entries)
        joined += (joined.isEmpty() ? "" : ",") + e;
    return "{\"windows\":[" + joined + "]}";
}

} // namespace

class TestAlarmLinkThread : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void startAsksTheServerAndOpensItsWindows();
    void windowCountIsBounded();
    void bySerialLogsInThroughTheCloud();
    void lostLoginIsReplacedAtTheNextPoll();
    void sameChannelInTwoWindowsShowsOnce();
    void stopWithNothingOpenedLogsNothingOut();
    void tourEndsTheLinkage();

private:
    void configure(const QString &windowCount);
    // Waits for the poll made at the start; lets the thread make its next poll.
    bool firstPoll() { return QTest::qWaitFor([&] { return thread()->pollCount() > m_pollsBefore; }, 30000); }
    bool nextPoll();
    int counter(const char *name) { return m_sim.control("counters", "cam")[name].asInt(); }
    CAlarmLinkProcess *thread() { return CMonitorHandle::Instance()->alarmLinkThread(); }

    DevsimFixture m_sim{{"id=cam,type=dvr,channels=4,password=secret"}};
    ManualClock m_clock;
    std::unique_ptr<ClientSession> m_session;
    std::unique_ptr<AlarmHttpServer> m_server;
    int m_pollsBefore = 0;
};

void TestAlarmLinkThread::initTestCase()
{
    QVERIFY2(m_sim.start(), m_sim.error().c_str());
    Clock::install(&m_clock);
    m_session = std::make_unique<ClientSession>();
    AlarmHostNotes::install();
}

void TestAlarmLinkThread::cleanupTestCase()
{
    m_session.reset();
    Clock::install(nullptr);
}

void TestAlarmLinkThread::init()
{
    m_server = std::make_unique<AlarmHttpServer>();
    m_server->setReply(200, reply({}));
    AlarmHostNotes::instance().clear();
    m_pollsBefore = thread()->pollCount();
}

void TestAlarmLinkThread::cleanup()
{
    if (Tavrin_Client_IsAlarmLinking())
        Tavrin_Client_StopAlarmLink();
    m_server.reset();
}

void TestAlarmLinkThread::configure(const QString &windowCount)
{
    CIniFile ini(AppPaths::globalConfigPath());
    ini.setValue("AlarmGlobal/AlarmAddress", m_server->base());
    ini.setValue("AlarmGlobal/AlarmID", "7");
    ini.setValue("AlarmGlobal/AlarmSet", "2");
    ini.setValue("AlarmGlobal/AlarmWndNum", windowCount);
    ini.setValue("AlarmGlobal/RequestTimeoutMs", 2000);
    QVERIFY(ini.sync());
}

bool TestAlarmLinkThread::nextPoll()
{
    // The clock moves on until the thread has polled again (it may still be
    // finishing the previous poll when the clock first moves).
    const int before = thread()->pollCount();
    for (int i = 0; i < 100; ++i) {
        m_clock.advanceMs(CAlarmLinkProcess::PollIntervalMs);
        if (QTest::qWaitFor([&] { return thread()->pollCount() > before; }, 200))
            return true;
    }
    return false;
}

void TestAlarmLinkThread::startAsksTheServerAndOpensItsWindows()
{
    configure("2");
    const int port = m_sim.port("cam");
    m_server->setReply(200, reply({openEntry(0, port, 1), openEntry(1, port, 3)}));
    QCOMPARE(Tavrin_Client_StartAlarmLink(FirstWindow), 1);
    QVERIFY(Tavrin_Client_IsAlarmLinking());
    QCOMPARE(CPlayWindowManager::Instance()->playMode(), int(CPlayWindowManager::PlayModeAlarmLinking));
    const QList<AlarmHostNote> layout = AlarmHostNotes::instance().of(3, 17);
    QVERIFY(!layout.isEmpty());
    QCOMPARE(layout.first().v3, 2);

    QVERIFY(firstPoll());
    QCOMPARE(m_server->paths().value(0), QString("/alarm/bastrelMnt/7/2"));
    for (int i = 0; i < 2; ++i) {
        QVERIFY(thread()->windowSlot(i).login > 0);
        QCOMPARE(thread()->lastOpenedLogin(i), thread()->windowSlot(i).login);
    }
    QCOMPARE(thread()->windowSlot(0).channel, 1);
    QCOMPARE(thread()->windowSlot(1).channel, 3);
    QCOMPARE(thread()->windowSlot(1).addressKey, QByteArray("127.0.0.1:") + QByteArray::number(port));
    QCOMPARE(counter("logins"), 1); // one device, one login for both windows
    QTRY_COMPARE_WITH_TIMEOUT(counter("liveStreamsActive"), 2, 30000);

    // The same answer again changes nothing: no close, no login, no open.
    const int opened = counter("liveStreamsOpened");
    QVERIFY(nextPoll());
    QCOMPARE(counter("logins"), 1);
    QCOMPARE(counter("liveStreamsOpened"), opened);

    // The server closes window 1.
    m_server->setReply(200, reply({R"({"window":1,"state":2})"}));
    QVERIFY(nextPoll());
    QCOMPARE(thread()->windowSlot(1).login, 0);
    QVERIFY(QTest::qWaitFor([&] { return counter("liveStreamsActive") == 1; }, 30000));

    // The stop closes the rest and logs the thread's logins out.
    AlarmHostNotes::instance().clear();
    QCOMPARE(Tavrin_Client_StopAlarmLink(), 1);
    QVERIFY(!Tavrin_Client_IsAlarmLinking());
    QCOMPARE(AlarmHostNotes::instance().of(3, 17).size(), 1);
    QCOMPARE(AlarmHostNotes::instance().of(3, 17).first().v3, 2);
    QCOMPARE(thread()->loginTableSize(), 0);
    QCOMPARE(thread()->windowSlot(0).login, 0);
    QVERIFY(QTest::qWaitFor([&] { return counter("liveStreamsActive") == 0 && counter("sessions") == 0; }, 30000));
}

// A tour takes the live windows over: the linkage stops first and no longer polls.
void TestAlarmLinkThread::tourEndsTheLinkage()
{
    configure("4");
    QCOMPARE(Tavrin_Client_StartAlarmLink(FirstWindow), 1);
    QVERIFY(firstPoll());
    QCOMPARE(Tavrin_Client_StartTour(-1, 0), 1);
    QVERIFY(!Tavrin_Client_IsAlarmLinking());
    QCOMPARE(Tavrin_Client_IsTouring(), 1);
    Tavrin_Client_StopTour();
}

void TestAlarmLinkThread::windowCountIsBounded()
{
    configure("100000");
    const int port = m_sim.port("cam");
    QCOMPARE(Tavrin_Client_StartAlarmLink(FirstWindow), 1);
    QCOMPARE(AlarmHostNotes::instance().of(3, 17).first().v3, CAlarmLinkProcess::MaxWindows);
    QVERIFY(firstPoll());
    QCOMPARE(thread()->windowCount(), CAlarmLinkProcess::MaxWindows);

    // Only the windows below the count are handed to the server.
    configure("1");
    m_server->setReply(200, reply({openEntry(0, port, 2), openEntry(1, port, 4)}));
    QVERIFY(nextPoll());
    QCOMPARE(thread()->windowCount(), 1);
    QCOMPARE(thread()->windowSlot(0).channel, 2);
    QCOMPARE(thread()->windowSlot(1).login, 0);
    // The one window's stream reaches the camera after the poll has handed it out.
    QTRY_COMPARE_WITH_TIMEOUT(counter("liveStreamsActive"), 1, 30000);
}

void TestAlarmLinkThread::bySerialLogsInThroughTheCloud()
{
    QCOMPARE(Hexalon_SetCloudServer("127.0.0.1", m_sim.sim().controlPort()), int(HX_SUCCESS));
    configure("1");
    const QByteArray serial = QByteArray::fromStdString(m_sim.serial("cam"));
    m_server->setReply(200, reply({R"({"window":0,"state":1,"kind":0,"channel":2,"serial":")" + serial +
                                   R"(","user":"admin","password":"secret"})"}));
    QCOMPARE(Tavrin_Client_StartAlarmLink(FirstWindow), 1);
    QVERIFY(firstPoll());
    QCOMPARE(thread()->windowSlot(0).serialKey, serial);
    QCOMPARE(thread()->windowSlot(0).channel, 2);
    QVERIFY(thread()->lastOpenedLogin(0) > 0);
}

void TestAlarmLinkThread::lostLoginIsReplacedAtTheNextPoll()
{
    configure("1");
    const int port = m_sim.port("cam");
    const int loginsBefore = counter("logins");
    m_server->setReply(200, reply({openEntry(0, port, 1)}));
    QCOMPARE(Tavrin_Client_StartAlarmLink(FirstWindow), 1);
    QVERIFY(firstPoll());
    QVERIFY(thread()->lastOpenedLogin(0) > 0);
    const int lost = thread()->lastOpenedLogin(0);

    // The SDK reports the login lost (event 35 through the live-view handle).
    ClientMessage event = makeMessage(CMonitorHandle::EventUnknownLoginLost, KindEvent);
    event.setParam(8, lost);
    CPlayWindowManager::Instance()->pushIncoming(event);
    QVERIFY(QTest::qWaitFor([&] { return thread()->lastOpenedLogin(0) == 0; }, 30000));
    QCOMPARE(thread()->loginTableSize(), 0);

    QVERIFY(nextPoll());
    QVERIFY(thread()->lastOpenedLogin(0) > 0);
    QVERIFY(thread()->lastOpenedLogin(0) != lost);
    QCOMPARE(counter("logins"), loginsBefore + 2);
}

void TestAlarmLinkThread::sameChannelInTwoWindowsShowsOnce()
{
    configure("2");
    const int port = m_sim.port("cam");
    m_server->setReply(200, reply({openEntry(0, port, 2)}));
    QCOMPARE(Tavrin_Client_StartAlarmLink(FirstWindow), 1);
    QVERIFY(firstPoll());
    QVERIFY(thread()->lastOpenedLogin(0) > 0);
    m_server->setReply(200, reply({openEntry(0, port, 2), openEntry(1, port, 2)}));
    QVERIFY(nextPoll());
    QCOMPARE(thread()->windowSlot(1).channel, 2);
    QVERIFY(QTest::qWaitFor([&] { return counter("liveStreamsActive") == 1; }, 30000));
}

void TestAlarmLinkThread::stopWithNothingOpenedLogsNothingOut()
{
    configure("4");
    m_server->setReply(0, QByteArray()); // a server that never answers
    const int logins = counter("logins");
    QCOMPARE(Tavrin_Client_StartAlarmLink(0), 1);
    QVERIFY(firstPoll());
    QCOMPARE(thread()->lastRequestResult(), int(HttpGet::TimedOut));
    QCOMPARE(Tavrin_Client_StopAlarmLink(), 1);
    QCOMPARE(thread()->loginTableSize(), 0);
    QCOMPARE(counter("logins"), logins);
}

QTEST_GUILESS_MAIN(TestAlarmLinkThread)
#include "TestAlarmLinkThread.moc"
