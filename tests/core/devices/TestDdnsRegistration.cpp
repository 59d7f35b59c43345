// The Brovane DDNS registration through the core library against devsim:
// the service's codes as the pages receive them, the pause after each
// registration on the library's clock, and the status that follows.
#include "DdnsRegistration.h"
#include "DeviceAccessSession.h"
#include "DevsimFixture.h"

#include <QMutex>
#include <cstring>

namespace {

constexpr const char *Password = "secret";
constexpr int RegisterCommand = 10;
constexpr int StatusCommand = 9;
constexpr int RecordSize = 2048;
constexpr int ServiceEntry = 324; // the first DDNS entry: the service's
constexpr int EntryDomain = 66;

// A manual clock that also keeps every sleep it was asked for.
class SleepLog : public ManualClock
{
public:
    void sleepMs(int64_t ms) override
    {
        {
            QMutexLocker lock(&m_mutex);
            m_sleeps.append(ms);
        }
        ManualClock::sleepMs(ms);
    }
    // The sleeps that pause after a registration; other workers sleep less.
    QList<int64_t> registrationPauses()
    {
        QMutexLocker lock(&m_mutex);
        QList<int64_t> pauses;
        for (int64_t ms : m_sleeps)
            if (ms >= DdnsRegistration::kPauseAfterChangeMs)
                pauses.append(ms);
        return pauses;
    }
    void clear()
    {
        QMutexLocker lock(&m_mutex);
        m_sleeps.clear();
    }

private:
    QMutex m_mutex;
    QList<int64_t> m_sleeps;
};

QByteArray copyStatusBytes(const HostNote &note)
{
    if (note.msgClass == 4 && note.subtype == 0 && note.v4 && note.v5 > 0)
        return QByteArray(reinterpret_cast<const char *>(note.v4), int(note.v5));
    return {};
}

QByteArray registration(bool enabled, const QByteArray &domain)
{
    QByteArray record(RecordSize, '\0');
    record[ServiceEntry] = char(enabled ? 1 : 0);
    std::memcpy(record.data() + ServiceEntry + EntryDomain, domain.constData(), size_t(domain.size()));
    return record;
}

} // namespace

class TestDdnsRegistration : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void registrationsAnswerWithTheServiceCodes();
    void aFailedCallIsNoServiceCode();

private:
    long addDevice(const std::string &id);
    int registerDomain(long device, bool enabled, const QByteArray &domain);
    bool readStatus(long device, int *state, QString *text);

    DevsimFixture m_sim{{"id=dvr,type=dvr,channels=1,password=secret,address=127.0.0.71",
                         "id=cam,type=ipc,channels=1,password=secret,address=127.0.0.72"}};
    std::unique_ptr<DeviceAccessSession> m_session;
    SleepLog m_clock;
    long m_dvr = 0;
    long m_cam = 0;
};

long TestDdnsRegistration::addDevice(const std::string &id)
{
    const std::string address = m_sim.device(id)->address();
    const long device = Tavrin_Client_AddDeviceByIP(address.c_str(), m_sim.port(id), "admin", Password, 0,
                                                    id.c_str(), 0, 0, 0, 0);
    if (device <= 0 || !HostNotes::instance().waitFor(1, 3, int(device)))
        return 0;
    return HostNotes::instance().of(1, 3, int(device)).first().v3 == 1 ? device : 0;
}

void TestDdnsRegistration::initTestCase()
{
    QVERIFY2(m_sim.start(), m_sim.error().c_str());
    m_session = std::make_unique<DeviceAccessSession>();
    Clock::install(&m_clock);
    HostNotes::instance().copyBytes = copyStatusBytes;
    QVERIFY(m_session->loginOperator());
    m_dvr = addDevice("dvr");
    m_cam = addDevice("cam");
    QVERIFY(m_dvr > 0 && m_cam > 0);
}

void TestDdnsRegistration::cleanupTestCase()
{
    m_session.reset();
}

// The result as the host receives it, once the library's pause has passed.
int TestDdnsRegistration::registerDomain(long device, bool enabled, const QByteArray &domain)
{
    HostNotes::instance().clear();
    const QByteArray record = registration(enabled, domain);
    if (Tavrin_Client_SetDeviceConfig(device, -1, RegisterCommand, record.constData(), RecordSize) != 1)
        return -9999;
    const auto answered = [&] {
        for (const HostNote &n : HostNotes::instance().of(4, 1, int(device)))
            if (n.v3 == RegisterCommand)
                return int(n.v4);
        return -9999;
    };
    (void)QTest::qWaitFor([&] { return answered() != -9999; }, 30000);
    return answered();
}

bool TestDdnsRegistration::readStatus(long device, int *state, QString *text)
{
    HostNotes::instance().clear();
    QByteArray callerBuffer(DdnsRegistration::kStatusSize, 'c');
    if (Tavrin_Client_GetDeviceConfig(device, -1, StatusCommand, callerBuffer.data(), int(callerBuffer.size()), -1)
        != 1)
        return false;
    if (!HostNotes::instance().waitFor(4, 0, int(device)))
        return false;
    const HostNote note = HostNotes::instance().of(4, 0, int(device)).first();
    if (note.v3 != StatusCommand || note.v6 < 1 || note.bytes.size() != DdnsRegistration::kStatusSize)
        return false;
    std::memcpy(state, note.bytes.constData() + DdnsRegistration::kStatusState, sizeof *state);
    *text = QString::fromUtf8(note.bytes.left(DdnsRegistration::kStatusTextWidth).constData());
    return true;
}

// One service shared by the simulated devices, walked through in order:
// a domain held by one device is refused to the other until released.
void TestDdnsRegistration::registrationsAnswerWithTheServiceCodes()
{
    using namespace DdnsRegistration;
    struct Step
    {
        const char *device;
        bool enabled;
        const char *domain;
        int code;
        int pauseMs;
        bool connected;
    };
    const Step steps[] = {
        {"dvr", true, "shop42", kCreated, kPauseAfterChangeMs, true},
        {"dvr", true, "shop42", kUpdated, kPauseAfterChangeMs, true},
        {"cam", true, "shop42", kDomainInUse, kPauseAfterOtherMs, false},
        {"dvr", true, "shop43", kReplaced, kPauseAfterChangeMs, true},
        {"cam", true, "shop42", kCreated, kPauseAfterChangeMs, true},
        {"dvr", true, "Shop-1", kInvalidDomain, kPauseAfterOtherMs, true},
        {"dvr", false, "shop43", kRemoved, kPauseAfterChangeMs, false},
        {"dvr", false, "", kNoRecord, kPauseAfterOtherMs, false},
    };
    for (const Step &step : steps) {
        const QString where = QStringLiteral("%1 %2").arg(step.device, step.domain);
        const long device = QByteArray(step.device) == "dvr" ? m_dvr : m_cam;
        m_clock.clear();
        QCOMPARE(registerDomain(device, step.enabled, step.domain), step.code);
        QVERIFY2(m_clock.registrationPauses() == QList<int64_t>{step.pauseMs}, qPrintable(where));
        int state = -1;
        QString text;
        QVERIFY2(readStatus(device, &state, &text), qPrintable(where));
        QCOMPARE(state != 0, step.connected);
        QCOMPARE(text, step.connected ? QString::fromStdString(m_sim.device(step.device)->address()) : QString());
    }
}

// A registration the device could not pass on reports the library's error
// and still pauses the longer time.
void TestDdnsRegistration::aFailedCallIsNoServiceCode()
{
    Json::Value failure;
    failure["call"] = "config-set";
    failure["code"] = -10006;
    m_sim.control("fail-next", "cam", failure);
    m_clock.clear();
    const int result = registerDomain(m_cam, true, "shop44");
    QCOMPARE(result, int(TAVRIN_ERR_UNKNOWN));
    QVERIFY(!DdnsRegistration::isServiceAnswer(result));
    QCOMPARE(m_clock.registrationPauses(), QList<int64_t>{DdnsRegistration::kPauseAfterOtherMs});
}

QTEST_MAIN(TestDdnsRegistration)
#include "TestDdnsRegistration.moc"
