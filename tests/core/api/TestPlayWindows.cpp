#include "CDataCenter.h"
#include "CPlayWindowManager.h"
#include "CPlaybackSessionManager.h"
#include "CoreUtils.h"
#include "TavrinClient.h"
#include "TestAppDir.h"

#include <QtTest>

using namespace tavrin;

class TestPlayWindows : public QObject
{
    Q_OBJECT

private slots:
    void windowNumberBands();
    void findLiveWindowOnlyMatchesLiveMode();
    void resetRestoresNormalSpeed();
    void incomingTableKeepsArrivalOrderAcrossThreads();
    void alarmEntriesAreTakenOnce();
    void notifyHostWithoutCallbackDoesNothing();
    void drawCallbackSlotsServeTheirPorts();
    void narrowPathIsCutAndTerminated();
    void capabilityMasks();
    void playbackTablesKeepCopies();
};

void TestPlayWindows::windowNumberBands()
{
    auto *windows = CPlayWindowManager::Instance();
    QVERIFY(windows->getWindow(0));
    QVERIFY(windows->getWindow(255));
    QVERIFY(!windows->getWindow(-1));
    QVERIFY(!windows->getWindow(256));
    QVERIFY(!windows->getPlaybackWindow(256)); // playback windows exist once bound
    QCOMPARE(Tavrin_Client_CreatePlayWindow(256, 0xABC, 1), 0);
    QVERIFY(windows->getPlaybackWindow(256));
    QCOMPARE(windows->getPlaybackWindow(256)->getWindowHandle(), uintptr_t(0xABC));
    QVERIFY(!windows->getPlaybackWindow(-5));
    QCOMPARE(windows->bindWindow(320, 1, 1), -1);
    // The decoder display binds its windows 320-383 as host windows.
    QVERIFY(!windows->getWindow(320));
    QCOMPARE(Tavrin_Client_CreatePlayWindow(320, 0x320, 0), 0);
    QCOMPARE(windows->getWindow(320)->getWindowHandle(), uintptr_t(0x320));
    QVERIFY(!windows->getWindow(319));
    QCOMPARE(Tavrin_Client_CreatePlayWindow(384, 0xDEF, 0), 0);
    QCOMPARE(windows->getWindow(384)->getWindowHandle(), uintptr_t(0xDEF));
    QCOMPARE(Tavrin_Client_CreatePlayWindow(7, 0x77, 0), 0);
    QCOMPARE(windows->getWindow(7)->getWindowHandle(), uintptr_t(0x77));
    QVERIFY(windows->getExtraWindow(8));
    QVERIFY(!windows->getExtraWindow(9));
    int count = 0;
    for (CPlayWindow *w = windows->firstWindow(); w; w = windows->nextWindow())
        QCOMPARE(w->getWindowNo(), count++);
    QCOMPARE(count, 256);
}

void TestPlayWindows::findLiveWindowOnlyMatchesLiveMode()
{
    auto *windows = CPlayWindowManager::Instance();
    CPlayWindow *w = windows->getWindow(12);
    w->setDeviceId(5);
    w->setChannel(3);
    QVERIFY(!windows->findLiveWindow(5, 3));
    w->setPlayMode(CPlayWindow::ModeLive);
    QCOMPARE(windows->findLiveWindow(5, 3), w);
    QVERIFY(!windows->findLiveWindow(5, 4));
    w->reset();
}

void TestPlayWindows::resetRestoresNormalSpeed()
{
    CPlayWindow w(300);
    w.setPlaySpeed(8192);
    w.setPlayState(CPlayWindow::StatePaused);
    w.reset();
    QCOMPARE(w.getPlaySpeed(), 1024);
    QCOMPARE(w.getPlayState(), 0);
    QVERIFY(w.resetTime().isValid());
}

void TestPlayWindows::incomingTableKeepsArrivalOrderAcrossThreads()
{
    auto *windows = CPlayWindowManager::Instance();
    ClientMessage drained;
    while (windows->takeIncoming(&drained)) {}
    QList<QThread *> threads;
    for (int t = 0; t < 4; ++t) {
        threads << QThread::create([windows, t] {
            for (int i = 0; i < 500; ++i) {
                ClientMessage m = makeMessage(30, KindEvent);
                m.setParam(1, t);
                m.setParam(2, i);
                windows->pushIncoming(m);
            }
        });
        threads.last()->start();
    }
    for (QThread *t : threads) {
        QVERIFY(t->wait(10000));
        delete t;
    }
    QList<int> lastSeen(4, -1);
    int total = 0;
    ClientMessage m;
    while (windows->takeIncoming(&m)) {
        // Each producer's messages come out in the order it pushed them.
        QCOMPARE(m.paramInt(2), lastSeen[m.paramInt(1)] + 1);
        lastSeen[m.paramInt(1)] = m.paramInt(2);
        ++total;
    }
    QCOMPARE(total, 2000);
}

void TestPlayWindows::alarmEntriesAreTakenOnce()
{
    auto *windows = CPlayWindowManager::Instance();
    const int a = windows->addAlarmEntry({0, 9, 2, 1, 0});
    const int b = windows->addAlarmEntry({0, 9, 3, 2, 0});
    QVERIFY(a != b);
    AlarmEntry out;
    QCOMPARE(windows->takeAlarmEntry(b, &out), 0);
    QCOMPARE(out.key, b);
    QCOMPARE(out.channel, 3);
    QCOMPARE(windows->takeAlarmEntry(b, &out), -1);
    QCOMPARE(windows->takeAlarmEntry(a, &out), 0);
}

void TestPlayWindows::notifyHostWithoutCallbackDoesNothing()
{
    auto *windows = CPlayWindowManager::Instance();
    windows->clearHostCallback();
    windows->notifyHost(3, 21);
    QVERIFY(!windows->hasHostCallback());
}

namespace {
int g_lastDrawPort = -1;
void drawA(int port, CDrawContext *, uintptr_t, int, int, int, int, void *) { g_lastDrawPort = port; }
}

void TestPlayWindows::drawCallbackSlotsServeTheirPorts()
{
    int user = 0;
    QCOMPARE(Tavrin_Client_RegisterAllCallback(1, 0, drawA, &user), 1);
    auto *context = CDataCenter::Instance();
    QVERIFY(context->drawCallbackForPort(64).callback == &drawA);
    QCOMPARE(context->drawCallbackForPort(127).userData, static_cast<void *>(&user));
    QVERIFY(!context->drawCallbackForPort(63).callback);
    QVERIFY(!context->drawCallbackForPort(128).callback);
    QVERIFY(!context->drawCallbackForPort(256).callback); // beyond the four slots
    QVERIFY(!context->drawCallbackForPort(-1).callback);
}

void TestPlayWindows::narrowPathIsCutAndTerminated()
{
    char buffer[NarrowPathSize + 8];
    std::memset(buffer, 'x', sizeof buffer);
    toNarrowPath(QString(300, QLatin1Char('a')), buffer);
    QCOMPARE(qstrlen(buffer), size_t(255));
    QCOMPARE(buffer[NarrowPathSize], 'x'); // nothing written past 256 bytes
    TestAppDir app;
    QVERIFY(makeDirectories(app.file("a/b/c")));
    QVERIFY(QDir(app.file("a/b/c")).exists());
}

void TestPlayWindows::capabilityMasks()
{
    QCOMPARE(Tavrin_Client_GetVendorCap(), 0x8F);
    QCOMPARE(Tavrin_Client_GetPlatformCap(), 3);
}

void TestPlayWindows::playbackTablesKeepCopies()
{
    auto *sessions = CPlaybackSessionManager::Instance();
    PlaybackSessionInfo info;
    info.key = 260;
    info.files.push_back(PlaybackFileEntry{});
    info.files.push_back(PlaybackFileEntry{});
    sessions->addPlaySession(260, info);
    info.files.clear(); // the table holds its own copy, file list included
    QCOMPARE(sessions->findPlaySession(260)->files.size(), 2);
    info.currentIndex = 1;
    sessions->addPlaySession(260, info); // replaces
    QCOMPARE(sessions->findPlaySession(260)->files.size(), 0);
    QCOMPARE(sessions->removePlaySession(260), 0);
    QCOMPARE(sessions->removePlaySession(260), -1);
    QVERIFY(!sessions->findPlaySession(260));

    DownloadByTimeInfo download;
    download.key = 5;
    sessions->addDownloadSession(5, download);
    QVERIFY(sessions->findDownloadSession(5));
    QCOMPARE(sessions->removeDownloadSession(5), 0);
    QCOMPARE(sessions->removeDownloadSession(5), -1);

    // A search takes the first free query slot.
    RecordQuerySlot slot;
    slot.entries = QByteArray(160 * 3, 'r');
    int index = 0;
    while (sessions->getRecordQuery(index, nullptr) == 0)
        ++index;
    sessions->setRecordQuery(index, slot);
    RecordQuerySlot out;
    QCOMPARE(sessions->getRecordQuery(index, &out), 0);
    QCOMPARE(out.entries.size(), 480);
    QCOMPARE(sessions->removeRecordQuery(index), 0);
    QCOMPARE(sessions->removeRecordQuery(index), -1);
    QCOMPARE(sessions->getRecordFile(1, nullptr), -1);
}

QTEST_GUILESS_MAIN(TestPlayWindows)
#include "TestPlayWindows.moc"
