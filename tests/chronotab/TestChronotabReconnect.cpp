// Chronotab's gateway and a devsim camera in this process: a window closed
// by the device's disconnect opens the same channel again when the device is
// back, once; the notifications are the ones the library sends.
#include "CGlobalLogic.h"
#include "ChronotabTestSupport.h"
#include "DevsimFixture.h"
#include "QueuedSignalSpy.h"

#include <QLoggingCategory>

#include <algorithm>

using namespace ChronotabTest;

namespace {
constexpr int kWindow = 4;
constexpr int kChannel = 1;

struct WindowShows
{
    int playing = 0;
    long device = 0;
    int channel = -1;
};

// The gateway's debug lines about windows it restarts (its category is
// switched on for them).
QStringList s_restarts;
QtMessageHandler s_previousHandler = nullptr;

void noteRestarts(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("start real play window no")))
        s_restarts << message.simplified();
    s_previousHandler(type, context, message);
}

QStringList restarts() { return s_restarts; }

WindowShows windowShows(int window)
{
    WindowShows shows;
    shows.playing = Tavrin_Client_GetWndChannelInfo(window, &shows.device, &shows.channel);
    return shows;
}
} // namespace

class TestChronotabReconnect : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void closedWindowReopensOnce();

private:
    void notify(int msgClass, int subtype, int value1, int value2, int value3, intptr_t value6 = 0);

    DevsimFixture m_sim{{"id=cam,channels=2,password=secret"}};
    TestAppDir m_app;
    long m_device = 0;
};

// The device is stored through the library first, as Bastrel leaves it; the
// gateway's login then loads it and the library logs in to it.
void TestChronotabReconnect::initTestCase()
{
    QVERIFY2(m_sim.start(), m_sim.error().c_str());
    Tavrin_Client_Init(0, &noteUserLoaded, nullptr, TAVRIN_CLIENT_MAIN_PROGRAM);
    QVERIFY(Tavrin_Client_UserLogin("admin", "", 0, "") == 1);
    QVERIFY(QTest::qWaitFor([] { return s_userLoaded.load(); }, 30000));
    m_device = Tavrin_Client_AddDeviceByIP("127.0.0.1", m_sim.port("cam"), "admin", "secret", 0, "Gate", 0, 0, 0, 0);
    Tavrin_Client_UnInit();
    QVERIFY(m_device > 0);

    CGlobalLogic *gateway = CGlobalLogic::Instance();
    for (int window = 0; window < 8; ++window)
        gateway->createPlayWindow(window, 0, 0);
    QCOMPARE(gateway->userLogin("admin", "", 0, QString()), 1);
    // The device's channels come with its login, which a busy machine may
    // retry; the test starts from a device that is online, logged in.
    QVERIFY(QTest::qWaitFor([&] {
        Tavrin_DeviceInfo info;
        return gateway->getDeviceInfo(int(m_device), &info) > 0 && info.AnalogChannels + info.DigitalChannels == 2
               && info.LoginHandle > 0;
    }, 30000));
}

void TestChronotabReconnect::cleanupTestCase()
{
    if (s_previousHandler)
        qInstallMessageHandler(s_previousHandler);
    QLoggingCategory::setFilterRules(QString());
    CGlobalLogic::UnInstance();
}

void TestChronotabReconnect::notify(int msgClass, int subtype, int value1, int value2, int value3, intptr_t value6)
{
    CGlobalLogic::clientCallback(msgClass, subtype, value1, value2, value3, 0, 0, value6, CGlobalLogic::Instance());
    QCoreApplication::processEvents();
}

void TestChronotabReconnect::closedWindowReopensOnce()
{
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    QLoggingCategory::setFilterRules(QStringLiteral("bastrel.base.debug=true"));
    s_previousHandler = qInstallMessageHandler(&noteRestarts);
    // The library emits on its own thread; the spy notes the answer on this one.
    QueuedSignalSpy answers(gateway, &CGatewayBase::showVideoRsp);
    QCOMPARE(gateway->startPreview(int(m_device), kChannel, kWindow, 0), 1);
    QTRY_COMPARE_WITH_TIMEOUT(windowShows(kWindow).playing, 1, 30000);
    // The open has been answered before the device "drops": a drop notice
    // while the open is still on its way is another story.
    QTRY_VERIFY_WITH_TIMEOUT(std::any_of(answers.cbegin(), answers.cend(),
                                         [](const QList<QVariant> &a) { return a.at(0).toInt() == kWindow; }),
                             30000);

    // The device drops: the library reports the window, the gateway closes it.
    notify(2, 3, int(m_device), kChannel, kWindow, 0);
    QTRY_COMPARE_WITH_TIMEOUT(windowShows(kWindow).playing, 0, 30000);

    // Back online: the same channel opens in the same window.
    notify(1, 3, int(m_device), 0, 1);
    QTRY_COMPARE_WITH_TIMEOUT(windowShows(kWindow).playing, 1, 30000);
    QCOMPARE(windowShows(kWindow).device, m_device);
    QCOMPARE(windowShows(kWindow).channel, kChannel);

    // Nothing is remembered any more: a second reconnect restarts nothing.
    QCOMPARE(restarts(), QStringList{"start real play window no = 4"});
    notify(1, 3, int(m_device), 0, 1);
    QCOMPARE(restarts(), QStringList{"start real play window no = 4"});
}

QTEST_MAIN(TestChronotabReconnect)
#include "TestChronotabReconnect.moc"
