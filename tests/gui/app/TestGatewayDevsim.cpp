#include "CGlobalLogic.h"
#include "CSqlLogManager.h"
#include "DevsimFixture.h"
#include "TestAppDir.h"
#include "TextField.h"

#include <QProcess>
#include <QtTest>

namespace {
const char *const Password = "secret";

QString logSql(const QString &sql)
{
    QProcess process;
    process.start(QStringLiteral("sqlite3"), {CSqlLogManager::databasePath(), sql});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}
} // namespace

// The gateway against the real core library and simulated devices on
// loopback: LAN search, login, channel counts and talk, as the pages use them.
class TestGatewayDevsim : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void searchReportsAfterTheSearch();
    void loginAndChannels();
    void talkIsLogged();

private:
    int addOnline(const std::string &id);

    TestAppDir m_appDir;
    DevsimFixture m_sim{{"id=lobby,channels=4,password=secret", "id=gate,channels=1,password=secret"}};
    CGlobalLogic *m_gateway = nullptr;
};

void TestGatewayDevsim::initTestCase()
{
    QVERIFY2(m_sim.start(), m_sim.error().c_str());
    // The library reads its search targets when it starts.
    qputenv("HEXALON_SEARCH_TARGETS", QByteArray::fromStdString(m_sim.searchTarget()));
    m_gateway = CGlobalLogic::Instance();
    QCOMPARE(m_gateway->userLogin(QStringLiteral("admin"), QString(""), 0, QString()), 1);
    QVERIFY(QTest::qWaitFor([] { return logSql("select count(*) from operateLogInfo where SubLogType = 1") == "1"; },
                            20000));
}

void TestGatewayDevsim::cleanupTestCase() { CGlobalLogic::UnInstance(); }

int TestGatewayDevsim::addOnline(const std::string &id)
{
    QSignalSpy status(m_gateway, &CGlobalLogic::updateDeviceStatus);
    const int device = m_gateway->addDevice(0, 0, QStringLiteral("127.0.0.1"), m_sim.port(id), QString(),
                                            QStringLiteral("admin"), QString::fromLatin1(Password),
                                            QString::fromStdString("sim-" + id), 0, 1, 0, 1);
    if (device <= 0)
        return device;
    const bool online = QTest::qWaitFor([&] {
        for (const QList<QVariant> &arguments : status) {
            if (arguments.at(0).toLongLong() == device && arguments.at(1).toInt() == 1)
                return true;
        }
        return false;
    }, 20000);
    return online ? device : 0;
}

void TestGatewayDevsim::searchReportsAfterTheSearch()
{
    QStringList order;
    QObject receiver;
    connect(m_gateway, &CGlobalLogic::searchDeviceStarted, &receiver, [&] { order << "start"; });
    connect(m_gateway, &CGlobalLogic::searchedOneDevice, &receiver, [&](Tavrin_LanDeviceInfo entry, int mode) {
        order << QStringLiteral("%1/%2").arg(fieldText(entry.SerialNo)).arg(mode);
    });
    connect(m_gateway, &CGlobalLogic::searchDeviceEnded, &receiver, [&] { order << "end"; });
    m_gateway->searchDevice(1500, true, 0);
    QCOMPARE(order.size(), 4);
    QCOMPARE(order.first(), QStringLiteral("start"));
    QCOMPARE(order.last(), QStringLiteral("end"));
    const QString lobby = QString::fromStdString(m_sim.serial("lobby"));
    QVERIFY(order.contains(lobby + "/0"));

    Tavrin_LanDeviceInfo entry;
    const QString key = lobby + QLatin1Char('_') + QString::fromStdString(m_sim.device("lobby")->settings().mac);
    QCOMPARE(m_gateway->getLanDeviceInfo(key, &entry), 1);
    QCOMPARE(entry.TCPPort, m_sim.port("lobby"));
    QCOMPARE(m_gateway->getLanDeviceInfo(key, nullptr), -1);
}

void TestGatewayDevsim::loginAndChannels()
{
    QSignalSpy connected(m_gateway, &CGlobalLogic::deviceConnected);
    QSignalSpy disconnected(m_gateway, &CGlobalLogic::deviceDisconected);
    const int lobby = addOnline("lobby");
    QVERIFY(lobby > 0);
    QTRY_VERIFY(!connected.isEmpty());
    QCOMPARE(connected.last().at(0).toLongLong(), static_cast<long long>(lobby));
    QCOMPARE(m_gateway->getOnlineChannelCount(lobby), 4);
    QCOMPARE(m_gateway->getOnlineChannelCount(987654), 0);

    QCOMPARE(m_gateway->deviceLogout(lobby), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!disconnected.isEmpty(), 20000);
    QCOMPARE(disconnected.last().at(0).toLongLong(), static_cast<long long>(lobby));
    QSignalSpy status(m_gateway, &CGlobalLogic::updateDeviceStatus);
    QCOMPARE(m_gateway->deviceLogin(lobby), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!status.isEmpty() && status.last().at(1).toInt() == 1, 20000);
}

void TestGatewayDevsim::talkIsLogged()
{
    const QString talks = QStringLiteral("select SubLogType from operateLogInfo where SubLogType in (14, 15)"
                                         " order by id");
    const int gate = addOnline("gate");
    QVERIFY(gate > 0);
    QCOMPARE(m_gateway->startTalk(gate), 1);
    QTRY_COMPARE_WITH_TIMEOUT(logSql(talks), QStringLiteral("14"), 20000);
    QCOMPARE(m_gateway->stopTalk(gate), 1);
    QTRY_COMPARE_WITH_TIMEOUT(logSql(talks), QStringLiteral("14\n15"), 20000);
    QCOMPARE(logSql(QStringLiteral("select distinct DeviceID from operateLogInfo where SubLogType in (14, 15)")),
             QString::number(gate));
}

QTEST_MAIN(TestGatewayDevsim)
#include "TestGatewayDevsim.moc"
