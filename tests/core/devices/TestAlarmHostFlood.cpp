// A device floods alarms while the host takes each one slowly: what waits
// for the host stays within its bound, the alarms beyond it are counted and
// logged, and a configuration answer asked for in the middle of the flood
// reaches the host while the flood still runs, not behind the backlog.
#include "CDataCenter.h"
#include "CPlayWindowManager.h"
#include "DevsimFixture.h"
#include "ErrorLogText.h"
#include "TavrinClient.h"
#include "TestAppDir.h"

#include <QtTest>

#include <atomic>
#include <chrono>
#include <thread>

using namespace tavrin;

namespace {

constexpr int FloodAlarms = 200000;
constexpr int FloodRate = 17000; // a second
constexpr int AlarmsBeforeAsking = 10000;
constexpr int AbilityCommand = 0;
constexpr int AbilityLength = 208;

// The host: 0.2 ms for every alarm, as a host that writes each one to its
// own database would take.
struct SlowHost
{
    static SlowHost &instance()
    {
        static SlowHost host;
        return host;
    }
    static void callback(int msgClass, int subtype, int v1, int, int, intptr_t, intptr_t, intptr_t, void *)
    {
        SlowHost &self = instance();
        if (msgClass == 3 && subtype == 21)
            ++self.loaded;
        if (msgClass == 4 && subtype == 0 && v1 == self.device) {
            devsim::CSimDevice *sim = self.sim.load();
            self.floodRanAtAnswer = sim && sim->counters()["floodRunning"].asBool();
            self.alarmsAtAnswer = self.alarms.load();
            self.answered = true;
        }
        if (msgClass == 8) {
            ++self.alarms;
            const int waiting = CPlayWindowManager::Instance()->waitingAlarms();
            if (waiting > self.mostWaiting)
                self.mostWaiting = waiting;
            if (self.slow)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    std::atomic<bool> slow{true};
    std::atomic<int> loaded{0};
    std::atomic<int> device{0};
    std::atomic<devsim::CSimDevice *> sim{nullptr};
    std::atomic<int> alarms{0};
    std::atomic<int> mostWaiting{0};
    std::atomic<bool> answered{false};
    std::atomic<bool> floodRanAtAnswer{false};
    std::atomic<int> alarmsAtAnswer{0};
};

// A flood of none ends the one that runs.
Json::Value noFlood()
{
    Json::Value none;
    none["count"] = 0;
    return none;
}

} // namespace

class TestAlarmHostFlood : public QObject
{
    Q_OBJECT

private slots:
    void answerOvertakesTheAlarmBacklog();

private:
    TestAppDir m_app;
};

void TestAlarmHostFlood::answerOvertakesTheAlarmBacklog()
{
    DevsimFixture sim({"id=dvr,type=dvr,channels=4,password=secret,alarm-in=2"});
    QVERIFY2(sim.start(), sim.error().c_str());
    SlowHost &host = SlowHost::instance();
    Tavrin_Client_Init(0, &SlowHost::callback, nullptr, 0);
    const auto uninit = qScopeGuard([&] {
        sim.control("alarm-flood", "dvr", noFlood());
        host.sim = nullptr;
        host.slow = false; // what still waits goes quickly
        Tavrin_Client_UnInit();
    });
    QCOMPARE(Tavrin_Client_UserLogin("admin", "", 0, nullptr), 1);
    QTRY_VERIFY_WITH_TIMEOUT(host.loaded > 0, 30000);
    const long id = Tavrin_Client_AddDeviceByIP("127.0.0.1", sim.port("dvr"), "admin", "secret", 0, "dvr", 0, 0, 0, 0);
    QVERIFY(id > 0);
    host.device = int(id);
    host.sim = sim.device("dvr");
    QTRY_COMPARE_WITH_TIMEOUT(CDataCenter::Instance()->getDeviceLoginState(id), int(DEVICE_LOGIN_STATE_ONLINE), 30000);

    Json::Value flood;
    flood["channel"] = 1;
    flood["event"] = 2; // motion
    flood["count"] = FloodAlarms;
    flood["rate"] = FloodRate;
    QCOMPARE(sim.control("alarm-flood", "dvr", flood)["status"].asInt(), 0);
    // Well into the flood: a device this fast leaves the host behind.
    QTRY_VERIFY_WITH_TIMEOUT(host.alarms >= AlarmsBeforeAsking, 60000);

    static char ability[AbilityLength];
    QCOMPARE(Tavrin_Client_GetDeviceConfig(id, -1, AbilityCommand, ability, AbilityLength, 0), 1);
    QTRY_VERIFY_WITH_TIMEOUT(host.answered || !sim.device("dvr")->counters()["floodRunning"].asBool(), 60000);
    QVERIFY2(host.answered && host.floodRanAtAnswer,
             qPrintable(QStringLiteral("answered: %1, after %2 alarms; the flood of %3 still ran then: %4")
                            .arg(host.answered.load()).arg(host.alarmsAtAnswer.load()).arg(FloodAlarms)
                            .arg(host.floodRanAtAnswer.load())));
    QVERIFY2(host.mostWaiting <= CPlayWindowManager::MaxWaitingAlarms, qPrintable(QString::number(host.mostWaiting)));

    QCOMPARE(sim.control("alarm-flood", "dvr", noFlood())["status"].asInt(), 0);
    QVERIFY(!sim.device("dvr")->counters()["floodRunning"].asBool());
    QVERIFY(host.mostWaiting <= CPlayWindowManager::MaxWaitingAlarms);
    // Where the host fell behind by the whole bound, what came beyond it
    // was dropped, counted and logged.
    if (host.mostWaiting >= CPlayWindowManager::MaxWaitingAlarms - 1) {
        QVERIFY(CPlayWindowManager::Instance()->droppedAlarms() > 0);
        QTRY_VERIFY_WITH_TIMEOUT(errorLogText().contains("alarms dropped"), 30000);
    }
}

QTEST_GUILESS_MAIN(TestAlarmHostFlood)
#include "TestAlarmHostFlood.moc"
