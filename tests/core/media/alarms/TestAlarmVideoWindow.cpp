// The alarm video-window thread against a simulated device: the layout
// notice of a changed window count, one window opened, kept, moved to
// another channel and closed, and its login logged out at the stop.
#include "AlarmHostNotes.h"
#include "AppPaths.h"
#include "CIniFile.h"
#include "CVideoDealProcess.h"
#include "DevsimFixture.h"
#include "ManualClock.h"

#include <QtTest>

using namespace tavrin;

class TestAlarmVideoWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void changedWindowCountIsAnnouncedOnce();
    void openKeepMoveAndClose();

private:
    void setWindowCount(const QString &count);
    bool nextPoll();
    int counter(const char *name) { return m_sim.control("counters", "cam")[name].asInt(); }
    AlarmVideoEntry openEntry(int channel) const;

    DevsimFixture m_sim{{"id=cam,type=dvr,channels=4,password=secret"}};
    ManualClock m_clock;
    std::unique_ptr<ClientSession> m_session;
    std::unique_ptr<CVideoDealProcess> m_thread;
};

void TestAlarmVideoWindow::initTestCase()
{
    QVERIFY2(m_sim.start(), m_sim.error().c_str());
    Clock::install(&m_clock);
    m_session = std::make_unique<ClientSession>();
    AlarmHostNotes::install();
}

void TestAlarmVideoWindow::cleanupTestCase()
{
    m_session.reset();
    Clock::install(nullptr);
}

void TestAlarmVideoWindow::init()
{
    setWindowCount("4");
    AlarmHostNotes::instance().clear();
    m_thread = std::make_unique<CVideoDealProcess>();
}

void TestAlarmVideoWindow::cleanup()
{
    m_thread.reset();
}

void TestAlarmVideoWindow::setWindowCount(const QString &count)
{
    CIniFile ini(AppPaths::globalConfigPath());
    ini.setValue("AlarmGlobal/AlarmWndNum", count);
    QVERIFY(ini.sync());
}

bool TestAlarmVideoWindow::nextPoll()
{
    // The clock moves on until the thread has polled again (it may still be
    // finishing the previous poll when the clock first moves).
    const int before = m_thread->pollCount();
    for (int i = 0; i < 100; ++i) {
        m_clock.advanceMs(CVideoDealProcess::PollIntervalMs);
        if (QTest::qWaitFor([&] { return m_thread->pollCount() > before; }, 200))
            return true;
    }
    return false;
}

AlarmVideoEntry TestAlarmVideoWindow::openEntry(int channel) const
{
    AlarmVideoEntry entry;
    entry.state = 1;
    entry.kind = 1;
    entry.channel = channel;
    entry.windowNo = 20;
    entry.address = "127.0.0.1:" + QByteArray::number(const_cast<DevsimFixture &>(m_sim).port("cam"));
    entry.userName = "admin";
    entry.password = "secret";
    return entry;
}

void TestAlarmVideoWindow::changedWindowCountIsAnnouncedOnce()
{
    m_thread->start();
    QVERIFY(QTest::qWaitFor([&] { return m_thread->pollCount() >= 1; }, 30000));
    QVERIFY(AlarmHostNotes::instance().of(3, 17).isEmpty()); // 4 as at construction
    setWindowCount("9");
    QVERIFY(nextPoll());
    QVERIFY(nextPoll());
    QCOMPARE(AlarmHostNotes::instance().of(3, 17).size(), 1);
    QCOMPARE(AlarmHostNotes::instance().of(3, 17).first().v3, 9);
    setWindowCount("5000");
    QVERIFY(nextPoll());
    QCOMPARE(m_thread->windowCount(), CVideoDealProcess::MaxWindows);
}

void TestAlarmVideoWindow::openKeepMoveAndClose()
{
    const int logins = counter("logins");
    m_thread->setEntry(openEntry(1));
    m_thread->start();
    QVERIFY(QTest::qWaitFor([&] { return m_thread->slot().channel == 1; }, 30000));
    QCOMPARE(m_thread->slot().windowNo, 20);
    QCOMPARE(counter("logins"), logins + 1);
    QCOMPARE(counter("liveStreamsActive"), 1);

    // The same entry: no logout, no login, no open.
    const int opened = counter("liveStreamsOpened");
    QVERIFY(nextPoll());
    QCOMPARE(counter("logins"), logins + 1);
    QCOMPARE(counter("liveStreamsOpened"), opened);

    // Another channel of the same device: the old login goes, a new one comes.
    m_thread->setEntry(openEntry(3));
    QVERIFY(nextPoll());
    QCOMPARE(m_thread->slot().channel, 3);
    QCOMPARE(counter("logins"), logins + 2);
    QVERIFY(QTest::qWaitFor([&] { return counter("sessions") == 1 && counter("liveStreamsActive") == 1; }, 30000));

    // The stop closes the window and logs its device out.
    m_thread->stop();
    QCOMPARE(m_thread->slot().login, 0);
    QVERIFY(QTest::qWaitFor([&] { return counter("sessions") == 0 && counter("liveStreamsActive") == 0; }, 30000));
}

QTEST_GUILESS_MAIN(TestAlarmVideoWindow)
#include "TestAlarmVideoWindow.moc"
