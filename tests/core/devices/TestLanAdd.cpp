// Devices added from a LAN search keep the search row's serial number and MAC
// (by the add's LAN flag; the address change that needs them is in
// TestDeviceControl); and the reachability check of the add neither delays
// nor refuses it.
#include "CErrorLog.h"
#include "CHostNetwork.h"
#include "DeviceAccessSession.h"
#include "DevsimFixture.h"
#include "Hexalon.h"
#include "TextField.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <atomic>

using namespace tavrin;

namespace {

constexpr const char *Password = "secret";

QString sqlite3(const QString &sql)
{
    QProcess p;
    // The login writes the device's capabilities meanwhile: wait for its lock.
    p.start("sqlite3", {"-cmd", ".timeout 5000", qEnvironmentVariable("TAVRIN_APP_DIR") + "/data/users/admin/devices.db",
                        sql});
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// Every error-log file (they are named by the test clock's day).
QString errorLog()
{
    CErrorLog::Instance()->flush();
    const QDir dir(qEnvironmentVariable("TAVRIN_APP_DIR") + "/ErrorLog");
    QString text;
    for (const QString &name : dir.entryList({"*.log"}, QDir::Files)) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            text += QString::fromUtf8(file.readAll());
    }
    return text;
}

// Stands in for the ICMP echo: remembers what it was asked and answers as told,
// once the test lets it.
struct ProbeStandIn
{
    std::atomic<bool> released{true};
    std::atomic<bool> answer{true};
    std::atomic<int> asked{0};
    QString lastAddress;
    QMutex mutex;

    void install()
    {
        CHostNetwork::setProbe([this](const QHostAddress &address, int) {
            {
                QMutexLocker lock(&mutex);
                lastAddress = address.toString();
            }
            ++asked;
            while (!released)
                QThread::msleep(5);
            return answer.load();
        });
    }
    QString address()
    {
        QMutexLocker lock(&mutex);
        return lastAddress;
    }
};

} // namespace

class TestLanAdd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void lanFlagTakesSerialAndMacOfTheSearchRow_data();
    void lanFlagTakesSerialAndMacOfTheSearchRow();
    void addReturnsWhileTheCheckRuns();
    void unansweredCheckStillAddsAndLogsIn();

private:
    long add(const char *address, const std::string &id, int lanFlag, int portOffset = 0);
    bool loggedIn(long device);

    DevsimFixture m_sim{{"id=plain,channels=1,password=secret", "id=found4,channels=1,password=secret",
                         "id=found6,channels=1,password=secret", "id=otherport,channels=1,password=secret",
                         "id=slow,channels=1,password=secret",
                         "id=silent,channels=1,password=secret"}};
    std::unique_ptr<DeviceAccessSession> m_session;
    ProbeStandIn m_probe;
};

long TestLanAdd::add(const char *address, const std::string &id, int lanFlag, int portOffset)
{
    return Tavrin_Client_AddDeviceByIP(address, m_sim.port(id) + portOffset, "admin", Password, 0, id.c_str(), 0, 0, 0,
                                       lanFlag);
}

bool TestLanAdd::loggedIn(long device)
{
    return HostNotes::instance().waitFor(1, 3, device) && HostNotes::instance().of(1, 3, device).first().v3 == 1;
}

void TestLanAdd::initTestCase()
{
    qputenv("HEXALON_KEEPALIVE_MS", "200");
    QVERIFY2(m_sim.start(), m_sim.error().c_str());
    m_probe.install();
    m_session = std::make_unique<DeviceAccessSession>();
    QCOMPARE(Hexalon_SetSearchTargets(m_sim.searchTarget().c_str()), int(HX_SUCCESS));
    QVERIFY(m_session->loginOperator());
    for (int mode : {0, 1}) {
        Tavrin_LanDeviceInfo found[16];
        int count = 16;
        Tavrin_Client_SearchDevice(found, &count, 1, 1500, mode);
        QCOMPARE(count, 6);
    }
}

void TestLanAdd::init()
{
    HostNotes::instance().clear();
    m_probe.answer = true;
    m_probe.released = true;
}

void TestLanAdd::cleanupTestCase()
{
    m_probe.released = true;
    m_session.reset();
    CHostNetwork::setProbe({});
}

void TestLanAdd::lanFlagTakesSerialAndMacOfTheSearchRow_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("lanFlag");
    QTest::addColumn<int>("portOffset");
    QTest::addColumn<bool>("fromSearch");
    // All simulated devices share 127.0.0.1, so the port picks the row.
    QTest::newRow("flag 0 keeps them empty") << "plain" << "127.0.0.1" << 0 << 0 << false;
    QTest::newRow("flag 1, IPv4 row") << "found4" << "127.0.0.1" << 1 << 0 << true;
    QTest::newRow("flag 1, IPv6 row") << "found6" << "::ffff:127.0.0.1" << 1 << 0 << true;
    QTest::newRow("flag 1, no row at that port") << "otherport" << "127.0.0.1" << 1 << 1000 << false;
}

void TestLanAdd::lanFlagTakesSerialAndMacOfTheSearchRow()
{
    QFETCH(QString, id);
    QFETCH(QString, address);
    QFETCH(int, lanFlag);
    QFETCH(int, portOffset);
    QFETCH(bool, fromSearch);
    const long device = add(address.toLatin1().constData(), id.toStdString(), lanFlag, portOffset);
    QVERIFY(device > 0);
    const QString serial = fromSearch ? QString::fromStdString(m_sim.serial(id.toStdString())) : QString();
    const QString mac = fromSearch ? QString::fromStdString(m_sim.device(id.toStdString())->settings().mac) : QString();
    QCOMPARE(sqlite3(QString("SELECT CloudID || '|' || MAC FROM Devices WHERE ID = %1").arg(device)),
             serial + "|" + mac);
    const Tavrin_DeviceInfo stored = DeviceAccessSession::device(device);
    QCOMPARE(fieldText(stored.CloudID), serial);
    QCOMPARE(fieldText(stored.MAC), mac);
    QCOMPARE(fieldText(stored.Address), address);
}

void TestLanAdd::addReturnsWhileTheCheckRuns()
{
    m_probe.released = false;
    const int askedBefore = m_probe.asked;
    const long device = add("127.0.0.1", "slow", 0);
    QVERIFY(device > 0);
    // The add came back and the device logs in while the check still waits.
    QVERIFY(loggedIn(device));
    QTRY_COMPARE_WITH_TIMEOUT(m_probe.asked.load(), askedBefore + 1, 30000);
    QVERIFY(!m_probe.released);
    QCOMPARE(m_probe.address(), QString("127.0.0.1"));
    m_probe.released = true;
}

void TestLanAdd::unansweredCheckStillAddsAndLogsIn()
{
    m_probe.answer = false;
    const long device = add("127.0.0.1", "silent", 1);
    QVERIFY(device > 0);
    const QString line = QString("device %1: 127.0.0.1 port %2 did not answer after adding")
                             .arg(device)
                             .arg(m_sim.port("silent"));
    QTRY_VERIFY_WITH_TIMEOUT(errorLog().contains(line), 30000);
    QVERIFY(loggedIn(device));
    QCOMPARE(sqlite3(QString("SELECT Name FROM Devices WHERE ID = %1").arg(device)), QString("silent"));
}

QTEST_MAIN(TestLanAdd)
#include "TestLanAdd.moc"
