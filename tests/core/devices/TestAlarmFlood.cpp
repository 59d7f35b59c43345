// A device that floods alarms: the copy filter compares each alarm only with
// the recent ones of its device, type and channel, and keeps few of those,
// so a burst costs every check the same; the device-login module's alarm
// queue holds at most its bound while the worker is behind, and the alarms
// it turns away are counted and written to the error log. What waits
// further on, for the host, is bounded by the dispatch thread
// (test_alarm_host_flood).
#include "CAlarmCopyFilter.h"
#include "CDataCenter.h"
#include "CHexalonSocket.h"
#include "CLoginDeviceMdl.h"
#include "ErrorLogText.h"
#include "TestAppDir.h"

#include <QtTest>

#include <mutex>

using namespace tavrin;

namespace {

using Filter = CAlarmCopyFilter;
using namespace std::chrono_literals;

Filter::Alarm alarm(long login, int type, int channel, int state, const QDateTime &when, int device = 7)
{
    Filter::Alarm a;
    a.deviceId = device;
    a.login = login;
    a.type = type;
    a.record[0] = channel;
    a.record[2] = state;
    a.when = when;
    return a;
}

const QDateTime Noon(QDate(2024, 5, 1), QTime(12, 0));

// Stands in for the dispatch thread, which never makes a post wait: alarm
// events for the host side are taken as they come.
class RecordingRouter : public IMessageRouter
{
public:
    void deliver(const ModuleMessage &message) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (message.target == ModuleHost && message.message.code == CLoginDeviceMdl::EventAlarm)
            ++m_alarms;
    }
    int delivered()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_alarms;
    }

private:
    std::mutex m_mutex;
    int m_alarms = 0;
};

} // namespace

class TestAlarmFlood : public QObject
{
    Q_OBJECT

private slots:
    void copiesFromOtherLogins_data();
    void copiesFromOtherLogins();
    void burstCostsEveryCheckTheSame();
    void fullQueueDropsAndCounts();

private:
    TestAppDir m_app;
};

// The first alarm comes on login 1 at t = 0; the second as the row says.
void TestAlarmFlood::copiesFromOtherLogins_data()
{
    QTest::addColumn<long>("login");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("afterSeconds");
    QTest::addColumn<bool>("copy");
    QTest::newRow("same alarm, another login") << 2L << 3 << 1 << 1 << 7 << 1 << true;
    QTest::newRow("same alarm, same login: the device's own repeat") << 1L << 3 << 1 << 1 << 7 << 1 << false;
    QTest::newRow("another login after the window") << 2L << 3 << 1 << 1 << 7 << 6 << false;
    QTest::newRow("another channel") << 2L << 3 << 2 << 1 << 7 << 1 << false;
    QTest::newRow("another type") << 2L << 4 << 1 << 1 << 7 << 1 << false;
    QTest::newRow("another state") << 2L << 3 << 1 << 0 << 7 << 1 << false;
    QTest::newRow("another device") << 2L << 3 << 1 << 1 << 8 << 1 << false;
}

void TestAlarmFlood::copiesFromOtherLogins()
{
    QFETCH(long, login);
    QFETCH(int, type);
    QFETCH(int, channel);
    QFETCH(int, state);
    QFETCH(int, device);
    QFETCH(int, afterSeconds);
    QFETCH(bool, copy);
    Filter filter;
    const Filter::TimePoint start{};
    QVERIFY(!filter.isCopy(alarm(1, 3, 1, 1, Noon), start));
    QCOMPARE(filter.isCopy(alarm(login, type, channel, state, Noon, device), start + std::chrono::seconds(afterSeconds)),
             copy);
}

// 20,000 alarms within one copy window, over 16 channels and 4 types, each
// followed by its copy from the device's second login: every copy is still
// found, and no check compares with more than a key's few recent alarms
// (compared with all of them, the checks would grow with the burst).
void TestAlarmFlood::burstCostsEveryCheckTheSame()
{
    Filter filter;
    const Filter::TimePoint start{};
    constexpr int Burst = 20000;
    int mostCompared = 0;
    for (int i = 0; i < Burst; ++i) {
        const Filter::TimePoint now = start + std::chrono::microseconds(i * 100);
        const Filter::Alarm first = alarm(1, 1 + i % 4, i % 16, 1, Noon.addSecs(i));
        Filter::Alarm copy = first;
        copy.login = 2;
        QVERIFY(!filter.isCopy(first, now));
        mostCompared = qMax(mostCompared, filter.lastComparisons());
        QVERIFY2(filter.isCopy(copy, now), qPrintable(QString::number(i)));
        mostCompared = qMax(mostCompared, filter.lastComparisons());
    }
    QVERIFY2(mostCompared <= Filter::MaxPerKey, qPrintable(QString::number(mostCompared)));
    QVERIFY(filter.rememberedCount() <= 16 * 4 * Filter::MaxPerKey);
    // A window later the keys of the burst are forgotten.
    QVERIFY(!filter.isCopy(alarm(1, 1, 0, 1, Noon), start + 20s));
    QCOMPARE(filter.rememberedCount(), 1);
}

// The worker is behind: it waits for the device list, which another thread
// holds (a login saving its record, the host reading the list), while the
// device sends a burst. The queue stops at its bound, the rest is counted,
// and once the worker goes on it posts what was queued and logs how many
// were dropped.
void TestAlarmFlood::fullQueueDropsAndCounts()
{
    constexpr int DeviceId = 7;
    constexpr long Login = 5;
    constexpr int Burst = 3 * CLoginDeviceMdl::MaxQueuedAlarms;
    ISocketInterFace *connector = CHexalonSocket::Instance();
    CDataCenter *context = CDataCenter::Instance();
    Tavrin_DeviceInfo device;
    device.ID = DeviceId;
    context->appendDevice(device);
    const auto removeDevice = qScopeGuard([context] { context->removeDevice(DeviceId); });
    {
        // Logged in, as the login module leaves a listed device.
        Tavrin_DeviceInfo *listed = context->getDeviceById(DeviceId);
        QVERIFY(listed);
        QMutexLocker lock(&context->deviceListMutex());
        listed->LoginHandle = int(Login);
    }
    RecordingRouter router;
    {
        CLoginDeviceMdl module(&router);
        {
            QMutexLocker listHeld(&context->deviceListMutex());
            const int record[3] = {0, 0, 1};
            module.onAlarm(connector, Login, 1, record, Noon);
            // Taken by the worker, which now waits for the list to find the alarm's device.
            QTRY_COMPARE_WITH_TIMEOUT(module.queuedAlarms(), 0, 30000);
            for (int i = 0; i < Burst; ++i) {
                const int channelRecord[3] = {i % 16, 0, 1};
                module.onAlarm(connector, Login, 1 + i % 4, channelRecord, Noon.addSecs(i + 1));
            }
            QCOMPARE(module.queuedAlarms(), CLoginDeviceMdl::MaxQueuedAlarms);
            QCOMPARE(module.droppedAlarms(), Burst - CLoginDeviceMdl::MaxQueuedAlarms);
            QCOMPARE(router.delivered(), 0);
        }
        QTRY_COMPARE_WITH_TIMEOUT(router.delivered(), 1 + CLoginDeviceMdl::MaxQueuedAlarms, 30000);
        QCOMPARE(module.queuedAlarms(), 0);
        const QByteArray logged = QByteArray::number(Burst - CLoginDeviceMdl::MaxQueuedAlarms) + " alarms dropped";
        QTRY_VERIFY_WITH_TIMEOUT(errorLogText().contains(logged), 30000);
        // Removed before the module ends: it would log the device out.
        context->removeDevice(DeviceId);
    }
}

QTEST_GUILESS_MAIN(TestAlarmFlood)
#include "TestAlarmFlood.moc"
