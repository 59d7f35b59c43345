#include "CAppThread.h"
#include "CErrorLog.h"
#include "CLogicMdl.h"
#include "CPlayWindowManager.h"
#include "FakeModule.h"
#include "TavrinClient.h"
#include "TestAppDir.h"

#include <QDir>
#include <QtTest>

using namespace tavrin;

namespace {

struct HostCall
{
    int msgClass, subtype, v1, v2, v3;
    intptr_t v4;
    QThread *thread;
};

QMutex g_callsMutex;
QList<HostCall> g_calls;

void recordHostCall(int c, int s, int v1, int v2, int v3, intptr_t v4, intptr_t, intptr_t, void *)
{
    QMutexLocker lock(&g_callsMutex);
    g_calls << HostCall{c, s, v1, v2, v3, v4, QThread::currentThread()};
}

QList<HostCall> hostCalls()
{
    QMutexLocker lock(&g_callsMutex);
    return g_calls;
}

void clearHostCalls()
{
    QMutexLocker lock(&g_callsMutex);
    g_calls.clear();
}

// Installs one fake module per module number into a running library instance.
QMap<int, FakeModule *> installFakes(CLogicMdl *logic, std::atomic<int> *finished = nullptr)
{
    QMap<int, FakeModule *> fakes;
    for (int number : {ModuleLiveView, ModuleDevControl, ModulePlayback, ModuleConfigure, ModuleLogin}) {
        auto *fake = new FakeModule(number, logic, finished);
        logic->setModule(number, fake);
        fake->start();
        fakes.insert(number, fake);
    }
    return fakes;
}

} // namespace

class TestDispatch : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void codeRangesReachTheirModules_data();
    void codeRangesReachTheirModules();
    void repliesMatchTheirRequests();
    void eventsReachHostInArrivalOrderOnDispatchThread();
    void requestForMissingModuleIsAnsweredNotHung();
    void deviceLostClosesSessionsAndReleasesDevice();
    void moduleRequestGetsPendingCopyAndReply();
    void uninitStopsEveryThreadAndSilencesCallbacks();
    void secondInitCreatesNothingNew();
    void errorLogWritesDatedFileWithoutSecrets();

private:
    TestAppDir m_app;
    QMap<int, FakeModule *> m_fakes;
};

void TestDispatch::init()
{
    clearHostCalls();
    QCOMPARE(Tavrin_Client_Init(0, recordHostCall, nullptr, 0), 0);
    m_fakes = installFakes(CAppThread::instance()->logic());
}

void TestDispatch::cleanup()
{
    Tavrin_Client_UnInit();
    m_fakes.clear();
}

void TestDispatch::codeRangesReachTheirModules_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("module");
    const QList<std::tuple<int, int, int>> ranges = {
        {152, 199, ModuleLiveView}, {202, 249, ModuleLogin}, {252, 349, ModuleConfigure},
        {352, 399, ModuleDevControl}, {402, 499, ModulePlayback}};
    for (const auto &[first, last, module] : ranges) {
        QTest::addRow("%d", first) << first << module;
        QTest::addRow("%d", last) << last << module;
    }
    // Codes between the ranges belong to the logic module itself.
    QTest::addRow("150") << 150 << int(ModuleLogic);
    QTest::addRow("250") << 250 << int(ModuleLogic);
    QTest::addRow("400") << 400 << int(ModuleLogic);
    QTest::addRow("500") << 500 << int(ModuleLogic);
}

void TestDispatch::codeRangesReachTheirModules()
{
    QFETCH(int, code);
    QFETCH(int, module);
    QCOMPARE(CLogicMdl::moduleForCode(code), module);
    if (module == ModuleLogic)
        return;
    CAppThread::instance()->post(makeMessage(code, KindRequest));
    QTRY_COMPARE_WITH_TIMEOUT(m_fakes[module]->codes(), QList<int>{code}, 30000);
    for (FakeModule *other : std::as_const(m_fakes))
        if (other != m_fakes[module])
            QVERIFY(other->codes().isEmpty());
    QCOMPARE(m_fakes[module]->messages().first().source, int(ModuleHost));
}

void TestDispatch::repliesMatchTheirRequests()
{
    CAppThread *app = CAppThread::instance();
    QMutex mutex;
    QList<QPair<ClientMessage, ClientMessage>> matched;
    for (int code : {168, 202, 263}) {
        app->setReplyHandler(code, [&](const ClientMessage &request, const ClientMessage &reply) {
            QMutexLocker lock(&mutex);
            matched << qMakePair(request, reply);
        });
    }
    for (int i = 0; i < 30; ++i) {
        ClientMessage request = makeMessage(QList<int>{168, 202, 263}[i % 3], KindRequest);
        request.setParam(7, 1000 + i);
        app->post(request);
    }
    QTRY_COMPARE_WITH_TIMEOUT(app->pendingCount(), 0, 30000);
    QMutexLocker lock(&mutex);
    QCOMPARE(matched.size(), 30);
    QSet<int> sequences;
    for (const auto &[request, reply] : matched) {
        QCOMPARE(reply.sequence, request.sequence);
        QCOMPARE(reply.code, request.code);
        QCOMPARE(reply.result, request.code * 10);
        QCOMPARE(reply.param(7), request.param(7));
        QVERIFY(request.sequence != 0);
        sequences.insert(request.sequence);
    }
    QCOMPARE(sequences.size(), 30);
}

void TestDispatch::eventsReachHostInArrivalOrderOnDispatchThread()
{
    m_fakes[ModuleLiveView]->eventsPerRequest = 200;
    ClientMessage request = makeMessage(168, KindRequest);
    request.setParam(7, 77);
    CAppThread::instance()->post(request);
    QTRY_COMPARE_WITH_TIMEOUT(hostCalls().size(), 200, 30000);
    const QList<HostCall> calls = hostCalls();
    for (int i = 0; i < calls.size(); ++i) {
        QCOMPARE(calls[i].msgClass, 3);
        QCOMPARE(calls[i].subtype, 19);
        QCOMPARE(calls[i].v1, 77);
        QCOMPARE(calls[i].v2, i);
        QCOMPARE(calls[i].thread, static_cast<QThread *>(CAppThread::instance()));
    }
}

void TestDispatch::requestForMissingModuleIsAnsweredNotHung()
{
    CAppThread *app = CAppThread::instance();
    app->logic()->setModule(ModulePlayback, nullptr);
    std::atomic<int> answered{0};
    app->setReplyHandler(402, [&](const ClientMessage &, const ClientMessage &reply) {
        answered = reply.result;
    });
    app->post(makeMessage(402, KindRequest));
    QTRY_COMPARE_WITH_TIMEOUT(answered.load(), -41, 30000);
    QCOMPARE(app->pendingCount(), 0);
}

void TestDispatch::deviceLostClosesSessionsAndReleasesDevice()
{
    ClientMessage lost = makeMessage(101, KindEvent);
    lost.setParam(7, 42);
    CAppThread::instance()->post(lost);
    QTRY_COMPARE_WITH_TIMEOUT(m_fakes[ModuleLiveView]->codes(), QList<int>{181}, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(m_fakes[ModuleDevControl]->codes(), QList<int>{354}, 30000);
    QCOMPARE(m_fakes[ModuleLiveView]->messages().first().message.param(7), 42);
    QCOMPARE(m_fakes[ModuleDevControl]->messages().first().message.param(7), 42);
    QCOMPARE(m_fakes[ModuleDevControl]->messages().first().source, int(ModuleLogic));
}

void TestDispatch::moduleRequestGetsPendingCopyAndReply()
{
    // A module posting to another module keeps the request pending under its
    // sequence number until the reply comes back to it.
    FakeModule *live = m_fakes[ModuleLiveView];
    FakeModule *login = m_fakes[ModuleLogin];
    ClientMessage request = makeMessage(202, KindRequest);
    request.setPayloadTail(9);
    live->post(request, ModuleLogin);
    QTRY_COMPARE_WITH_TIMEOUT(login->codes(), QList<int>{202}, 30000);
    const int sequence = login->messages().first().message.sequence;
    QVERIFY(sequence != 0);
    ClientMessage pending;
    QCOMPARE(live->takePending(sequence, &pending), 0);
    QCOMPARE(pending.payloadTail(), 9);
    QCOMPARE(live->takePending(sequence, &pending), -1);
}

void TestDispatch::uninitStopsEveryThreadAndSilencesCallbacks()
{
    Tavrin_Client_UnInit();
    std::atomic<int> finished{0};
    QVERIFY(Tavrin_Client_Init(0, recordHostCall, nullptr, 0) == 0);
    m_fakes = installFakes(CAppThread::instance()->logic(), &finished);
    for (FakeModule *fake : std::as_const(m_fakes))
        fake->chatter = true;
    QTRY_VERIFY_WITH_TIMEOUT(hostCalls().size() > 50, 30000);
    QCOMPARE(Tavrin_Client_UnInit(), 0);
    QCOMPARE(finished.load(), 5); // every module thread stopped and deleted
    QVERIFY(CAppThread::instance() == nullptr);
    const int afterReturn = hostCalls().size();
    QTest::qWait(200);
    QCOMPARE(hostCalls().size(), afterReturn);
    QVERIFY(Tavrin_Client_Init(0, recordHostCall, nullptr, 0) == 0); // for cleanup()
}

void TestDispatch::secondInitCreatesNothingNew()
{
    CAppThread *first = CAppThread::instance();
    QVERIFY(first);
    QCOMPARE(Tavrin_Client_Init(0, recordHostCall, nullptr, 1), 0);
    QCOMPARE(CAppThread::instance(), first);
    QCOMPARE(first->logic()->module(ModuleLiveView), m_fakes[ModuleLiveView]);
}

void TestDispatch::errorLogWritesDatedFileWithoutSecrets()
{
    CErrorLog::Instance()->write("login failed for admin password=hunter2 key: abc");
    CErrorLog::Instance()->flush();
    const QString path = m_app.file("ErrorLog/" + QDate::currentDate().toString("yyyyMMdd") + ".log");
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    const QByteArray text = file.readAll();
    QVERIFY(text.contains("login failed for admin"));
    QVERIFY(!text.contains("hunter2"));
    QVERIFY(!text.contains("abc"));
}

QTEST_GUILESS_MAIN(TestDispatch)
#include "TestDispatch.moc"
