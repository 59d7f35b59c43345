// Device login, relogin, loss, alarms and the LAN exports against devsim.
#include "DeviceAccessSession.h"
#include "CDataCenter.h"
#include "CHexalonSocket.h"
#include "DevsimFixture.h"
#include "Hexalon.h"
#include "TextField.h"

#include <QRandomGenerator>

using namespace tavrin;

namespace {
constexpr const char *Password = "secret";
}

class TestDeviceLogin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void addedDeviceGoesOnline();
    void wrongPasswordIsReportedAndNotRetried();
    void offlineDeviceIsLoggedInWhenItReturns();
    void droppedDeviceIsLostThenReloggedIn();
    void logoutAndLoginByExport();
    void alarmReachesDispatchThread();
    void alarmDuringLoginReachesDispatchThreadOnline();
    void lanSearchFillsTableUnderKeys();
    void addressChangeWithoutLoginMovesDevice();

private:
    long add(const std::string &id, const char *password = Password);
    void setSecondLogin(int deviceId, long login);

    DevsimFixture m_sim{{"id=dvr,type=dvr,channels=4,password=secret,alarm-in=2",
                         "id=ipc,type=ipc,channels=1,password=secret",
                         "id=pwd,channels=1,password=secret",
                         "id=off,channels=1,password=secret",
                         "id=drop,channels=1,password=secret",
                         "id=alarm,channels=2,password=secret",
                         "id=move,channels=1,password=secret",
                         "id=early,channels=2,password=secret"}};
    std::unique_ptr<DeviceAccessSession> m_session;
};

long TestDeviceLogin::add(const std::string &id, const char *password)
{
    const std::string name = "sim-" + id;
    return Tavrin_Client_AddDeviceByIP("127.0.0.1", m_sim.port(id), "admin", password, 0, name.c_str(), 0, 0, 0, 0);
}

void TestDeviceLogin::initTestCase()
{
    // A dropped connection is noticed after three silent keep-alive periods.
    qputenv("HEXALON_KEEPALIVE_MS", "200");
    QVERIFY2(m_sim.start(), m_sim.error().c_str());
    m_session = std::make_unique<DeviceAccessSession>();
    QCOMPARE(Hexalon_SetSearchTargets(m_sim.searchTarget().c_str()), int(HX_SUCCESS));
    QVERIFY(m_session->loginOperator());
}

void TestDeviceLogin::init()
{
    HostNotes::instance().clear();
}

void TestDeviceLogin::cleanupTestCase()
{
    m_session.reset();
}

void TestDeviceLogin::addedDeviceGoesOnline()
{
    const long id = add("dvr");
    QVERIFY(id > 0);
    QVERIFY(HostNotes::instance().waitFor(1, 3, id));
    QVERIFY(HostNotes::instance().of(1, 3, id).first().v3 > 0);
    QCOMPARE(DeviceAccessSession::state(id), int(DEVICE_LOGIN_STATE_ONLINE));
    const Tavrin_DeviceInfo device = DeviceAccessSession::device(id);
    QVERIFY(device.LoginHandle > 0);
    QCOMPARE(device.AnalogChannels, 4);
    QCOMPARE(device.DeviceType, int(DEVICE_KIND_DVR));
    QVERIFY(HostNotes::instance().of(1, 4, id).isEmpty());
}

void TestDeviceLogin::wrongPasswordIsReportedAndNotRetried()
{
    const long id = add("pwd", "wrong");
    QVERIFY(id > 0);
    QVERIFY(HostNotes::instance().waitFor(1, 3, id));
    QCOMPARE(HostNotes::instance().of(1, 3, id).first().v3, int(TAVRIN_ERR_WRONG_PASSWORD));
    QCOMPARE(DeviceAccessSession::state(id), int(DEVICE_LOGIN_STATE_LOGGED_OUT));
    const int failed = m_sim.control("counters", "pwd")["failedLogins"].asInt();
    QCOMPARE(failed, 1);
    // Minutes of relogin passes try nothing: the device account must not lock.
    m_session->advance(3 * 60 * 1000);
    QTest::qWait(300);
    QCOMPARE(m_sim.control("counters", "pwd")["failedLogins"].asInt(), failed);
    QCOMPARE(HostNotes::instance().of(1, 3, id).size(), 1);

    // Editing the password logs the device in again.
    Tavrin_DeviceInfo edited = DeviceAccessSession::device(id);
    setField(edited.Password, Password);
    QVERIFY(Tavrin_Client_EditDevice(id, &edited) > 0);
    QVERIFY(HostNotes::instance().waitFor(1, 3, id, 2));
    QCOMPARE(HostNotes::instance().of(1, 3, id).at(1).v3, int(TAVRIN_OK));
    QCOMPARE(DeviceAccessSession::state(id), int(DEVICE_LOGIN_STATE_ONLINE));
}

void TestDeviceLogin::offlineDeviceIsLoggedInWhenItReturns()
{
    // Offline until the test brings it back.
    Json::Value args;
    args["seconds"] = 600;
    QCOMPARE(m_sim.control("offline", "off", args)["status"].asInt(), 0);
    const long id = add("off");
    QVERIFY(HostNotes::instance().waitFor(1, 3, id));
    QCOMPARE(HostNotes::instance().of(1, 3, id).first().v3, int(TAVRIN_ERR_OFFLINE));
    QCOMPARE(DeviceAccessSession::state(id), int(DEVICE_LOGIN_STATE_LOST));
    args["seconds"] = 0;
    QCOMPARE(m_sim.control("offline", "off", args)["status"].asInt(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(m_sim.device("off")->describe()["online"].asBool(), 30000);
    // Before the retry interval nothing happens; after it the relogin pass logs in.
    m_session->advance(4000);
    QTest::qWait(200);
    QCOMPARE(HostNotes::instance().of(1, 3, id).size(), 1);
    m_session->advance(1500);
    QVERIFY(HostNotes::instance().waitFor(1, 3, id, 2));
    QCOMPARE(HostNotes::instance().of(1, 3, id).at(1).v3, int(TAVRIN_OK));
    QCOMPARE(DeviceAccessSession::state(id), int(DEVICE_LOGIN_STATE_ONLINE));
}

void TestDeviceLogin::droppedDeviceIsLostThenReloggedIn()
{
    const long id = add("drop");
    QVERIFY(HostNotes::instance().waitFor(1, 3, id));
    QCOMPARE(DeviceAccessSession::state(id), int(DEVICE_LOGIN_STATE_ONLINE));
    QCOMPARE(m_sim.control("drop", "drop")["status"].asInt(), 0);
    QVERIFY(HostNotes::instance().waitFor(1, 4, id));
    QCOMPARE(DeviceAccessSession::state(id), int(DEVICE_LOGIN_STATE_LOST));
    QCOMPARE(DeviceAccessSession::device(id).LoginHandle, 0);
    QVERIFY(m_session->advanceUntil([&] { return HostNotes::instance().of(1, 3, id).size() >= 2; }));
    QCOMPARE(DeviceAccessSession::state(id), int(DEVICE_LOGIN_STATE_ONLINE));
    // In order: online, offline, online again.
    QList<int> order;
    for (const HostNote &n : HostNotes::instance().all())
        if (n.msgClass == 1 && n.v1 == id && (n.subtype == 3 || n.subtype == 4))
            order << n.subtype * 10 + (n.subtype == 3 ? n.v3 : 0);
    QCOMPARE(order, (QList<int>{31, 40, 31}));
}

void TestDeviceLogin::logoutAndLoginByExport()
{
    const long id = add("ipc");
    QVERIFY(HostNotes::instance().waitFor(1, 3, id));
    QCOMPARE(Tavrin_Client_DeviceLoginOrLogout(id, 0), 1);
    QVERIFY(HostNotes::instance().waitFor(1, 4, id));
    QCOMPARE(DeviceAccessSession::state(id), int(DEVICE_LOGIN_STATE_LOGGED_OUT));
    QCOMPARE(DeviceAccessSession::device(id).LoginHandle, 0);
    // A logout is no loss: no relogin.
    m_session->advance(70000);
    QTest::qWait(200);
    QCOMPARE(DeviceAccessSession::state(id), int(DEVICE_LOGIN_STATE_LOGGED_OUT));
    QCOMPARE(Tavrin_Client_DeviceLoginOrLogout(id, 1), 1);
    QVERIFY(HostNotes::instance().waitFor(1, 3, id, 2));
    QCOMPARE(HostNotes::instance().of(1, 3, id).at(1).v3, int(TAVRIN_OK));
}

// Stores a login as the device's second one, the way a live window does.
void TestDeviceLogin::setSecondLogin(int deviceId, long login)
{
    CDataCenter *center = CDataCenter::Instance();
    Tavrin_DeviceInfo *record = center->getDeviceById(deviceId);
    QVERIFY(record);
    QMutexLocker lock(&center->deviceListMutex());
    record->LoginHandle2 = int32_t(login);
}

void TestDeviceLogin::alarmReachesDispatchThread()
{
    QMutex mutex;
    QList<ClientMessage> alarms;
    CAppThread::instance()->setEventHandler(2, [&](const ClientMessage &e) {
        QMutexLocker lock(&mutex);
        alarms.append(e);
    });
    const long id = add("alarm");
    QVERIFY(HostNotes::instance().waitFor(1, 3, id));
    // A second login, as a live window of the upper range makes one; the
    // device sends its alarms on both.
    Tavrin_DeviceInfo record = DeviceAccessSession::device(id);
    const long second = CHexalonSocket::Instance()->ConnectDevice(record, nullptr);
    QVERIFY(second > 0);
    setSecondLogin(int(id), int32_t(second));
    Json::Value alarm;
    alarm["channel"] = 1;
    alarm["event"] = int(HX_ALARM_MOTION);
    alarm["state"] = int(HX_ALARM_STARTED);
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    QCOMPARE(m_sim.control("raise-alarm", "alarm", alarm)["delivered"].asInt(), 2);
    QVERIFY(QTest::qWaitFor([&] { QMutexLocker lock(&mutex); return !alarms.isEmpty(); }, 30000));
    // An alarm end behind it, so that a copy of the start sent on the second
    // login has had its time to arrive.
    alarm["state"] = int(HX_ALARM_ENDED);
    QCOMPARE(m_sim.control("raise-alarm", "alarm", alarm)["delivered"].asInt(), 2);
    QVERIFY(QTest::qWaitFor(
        [&] {
            QMutexLocker lock(&mutex);
            return std::any_of(alarms.cbegin(), alarms.cend(),
                               [](const ClientMessage &e) { return e.paramInt(3) == int(HX_ALARM_ENDED); });
        },
        30000));
    CAppThread::instance()->setEventHandler(2, [](const ClientMessage &) {});
    setSecondLogin(int(id), 0);
    CHexalonSocket::Instance()->DisconnectDevice(second);
    QMutexLocker lock(&mutex);
    const auto starts = std::count_if(alarms.cbegin(), alarms.cend(),
                                      [](const ClientMessage &e) { return e.paramInt(3) == int(HX_ALARM_STARTED); });
    QCOMPARE(starts, 1);
    const ClientMessage &e = alarms.first();
    QCOMPARE(e.paramInt(7), int(id));
    QCOMPARE(e.paramInt(1), 1);
    QCOMPARE(e.paramInt(2), int(HX_ALARM_MOTION));
    QCOMPARE(e.paramInt(3), int(HX_ALARM_STARTED));
    QVERIFY(qAbs(e.param(8) - before) < 600);
}

// The device reports an alarm input that is on as soon as the login listens,
// ahead of the answer, so the alarm comes while the login still goes on.
// It reaches the host side all the same, for that device, and only once the
// device is online: what a device's coming online starts (the channels a
// recording plan opens) is there before its alarm.
void TestDeviceLogin::alarmDuringLoginReachesDispatchThreadOnline()
{
    QMutex mutex;
    QList<ClientMessage> alarms;
    QList<int> statesWhenPosted;
    CAppThread::instance()->setEventHandler(2, [&](const ClientMessage &e) {
        QMutexLocker lock(&mutex);
        alarms.append(e);
        statesWhenPosted.append(DeviceAccessSession::state(e.paramInt(7)));
    });
    const auto restore = qScopeGuard([] { CAppThread::instance()->setEventHandler(2, [](const ClientMessage &) {}); });
    Json::Value alarm;
    alarm["channel"] = 1;
    alarm["event"] = int(HX_ALARM_INPUT);
    alarm["state"] = 1;
    QCOMPARE(m_sim.control("alarm-on-listen", "early", alarm)["status"].asInt(), 0);
    const long id = add("early");
    QVERIFY(HostNotes::instance().waitFor(1, 3, id));
    QCOMPARE(HostNotes::instance().of(1, 3, id).first().v3, int(TAVRIN_OK));
    QVERIFY2(QTest::qWaitFor([&] { QMutexLocker lock(&mutex); return !alarms.isEmpty(); }, 30000),
             "the alarm sent during the login never reached the host side");
    QMutexLocker lock(&mutex);
    QCOMPARE(alarms.size(), 1);
    const ClientMessage &e = alarms.first();
    QCOMPARE(e.paramInt(7), int(id));
    QCOMPARE(e.paramInt(1), 1);
    QCOMPARE(e.paramInt(2), int(HX_ALARM_INPUT));
    QCOMPARE(e.paramInt(3), 1);
    QCOMPARE(statesWhenPosted.first(), int(DEVICE_LOGIN_STATE_ONLINE));
}

void TestDeviceLogin::lanSearchFillsTableUnderKeys()
{
    Tavrin_LanDeviceInfo found[32];
    int count = 32;
    QCOMPARE(Tavrin_Client_SearchDevice(found, &count, 1, 1500, 0), 0);
    QCOMPARE(count, 8); // every device of the fixture answers
    const std::string serial = m_sim.serial("move");
    const devsim::DeviceSettings settings = m_sim.device("move")->settings();
    const QString key = QString::fromStdString(serial + "_" + settings.mac);
    Tavrin_LanDeviceInfo entry;
    QCOMPARE(Tavrin_Client_GetLanDeviceInfo(key, &entry), 1);
    QCOMPARE(fieldText(entry.IPAddress), QStringLiteral("127.0.0.1"));
    QCOMPARE(entry.TCPPort, m_sim.port("move"));
    QCOMPARE(Tavrin_Client_GetLanDeviceInfo(QStringLiteral("nobody_00:00"), &entry), 0);

    // Without the flag only devices not yet in the list.
    Tavrin_LanDeviceInfo fresh[32];
    int freshCount = 32;
    Tavrin_Client_SearchDevice(fresh, &freshCount, 0, 1500, 0);
    QVERIFY(freshCount < count);
    for (int i = 0; i < freshCount; ++i)
        QVERIFY(fieldText(fresh[i].SerialNo) != QString::fromStdString(m_sim.serial("dvr")));
    // Never more than the caller's room.
    int room = 2;
    Tavrin_Client_SearchDevice(found, &room, 1, 1500, 0);
    QCOMPARE(room, 2);
}

void TestDeviceLogin::addressChangeWithoutLoginMovesDevice()
{
    Tavrin_LanDeviceInfo found[32];
    int count = 32;
    Tavrin_Client_SearchDevice(found, &count, 1, 1500, 0);
    const QString key = QString::fromStdString(m_sim.serial("move") + "_" + m_sim.device("move")->settings().mac);
    const QString address = QStringLiteral("127.0.%1.%2")
                                .arg(QRandomGenerator::global()->bounded(1, 250))
                                .arg(QRandomGenerator::global()->bounded(2, 250));
    QCOMPARE(Tavrin_Client_ModifyIPWithoutLogin(key, "127.0.0.1", 0, "255.0.0.0", "127.0.0.1", "admin", "wrong"),
             int(TAVRIN_ERR_WRONG_PASSWORD));
    QCOMPARE(Tavrin_Client_ModifyIPWithoutLogin(key, address.toUtf8().constData(), 0, "255.0.0.0", "127.0.0.1",
                                                "admin", Password),
             1);
    QCOMPARE(QString::fromStdString(m_sim.device("move")->settings().address), address);
    Tavrin_LanDeviceInfo entry;
    QCOMPARE(Tavrin_Client_GetLanDeviceInfo(key, &entry), 1);
    QCOMPARE(fieldText(entry.IPAddress), address);
    QVERIFY(Tavrin_Client_ModifyIPWithoutLogin(QStringLiteral("missing_key"), "127.0.0.9", 0, "", "", "admin",
                                               Password) <= 0);
}

QTEST_MAIN(TestDeviceLogin)
#include "TestDeviceLogin.moc"
