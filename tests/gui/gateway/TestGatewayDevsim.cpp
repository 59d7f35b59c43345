#include "CGlobalLogic.h"
#include "CSqlLogManager.h"
#include "DevsimFixture.h"
#include "QueuedSignalSpy.h"
#include "SqliteTool.h"
#include "TestAppDir.h"
#include "TextField.h"

#include <QProcess>
#include <cstring>
#include <map>
#include <QtTest>

namespace {
const char *const Password = "secret";

QString logSql(const QString &sql)
{
    QProcess process;
    process.start(QStringLiteral("sqlite3"), sqliteArguments(CSqlLogManager::databasePath(), {sql}));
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
    void encodeRecordOffersSixRates();

private:
    int addOnline(const std::string &id);

    TestAppDir m_appDir;
    DevsimFixture m_sim{{"id=lobby,channels=4,password=secret", "id=gate,channels=1,password=secret"}};
    CGlobalLogic *m_gateway = nullptr;
    std::map<std::string, int> m_added;
};

void TestGatewayDevsim::initTestCase()
{
    QVERIFY2(m_sim.start(), m_sim.error().c_str());
    // The library reads its search targets when it starts.
    qputenv("HEXALON_SEARCH_TARGETS", QByteArray::fromStdString(m_sim.searchTarget()));
    m_gateway = CGlobalLogic::Instance();
    QCOMPARE(m_gateway->userLogin(QStringLiteral("admin"), QString(""), 0, QString()), 1);
    QVERIFY(QTest::qWaitFor([] { return logSql("select count(*) from operateLogInfo where SubLogType = 1") == "1"; },
                            30000));
}

void TestGatewayDevsim::cleanupTestCase() { CGlobalLogic::UnInstance(); }

int TestGatewayDevsim::addOnline(const std::string &id)
{
    QueuedSignalSpy status(m_gateway, &CGlobalLogic::updateDeviceStatus);
    const int device = m_gateway->addDevice(0, 0, QStringLiteral("127.0.0.1"), m_sim.port(id), QString(),
                                            QStringLiteral("admin"), QString::fromLatin1(Password),
                                            QString::fromStdString("sim-" + id), 0, 1, 0, 1);
    if (device <= 0)
        return device;
    m_added[id] = device;
    const bool online = QTest::qWaitFor([&] {
        for (const QList<QVariant> &arguments : status) {
            if (arguments.at(0).toLongLong() == device && arguments.at(1).toInt() == 1)
                return true;
        }
        return false;
    }, 30000);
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
    QueuedSignalSpy connected(m_gateway, &CGlobalLogic::deviceConnected);
    QueuedSignalSpy disconnected(m_gateway, &CGlobalLogic::deviceDisconected);
    const int lobby = addOnline("lobby");
    QVERIFY(lobby > 0);
    QTRY_VERIFY_WITH_TIMEOUT(!connected.isEmpty(), 30000);
    QCOMPARE(connected.last().at(0).toLongLong(), static_cast<long long>(lobby));
    QCOMPARE(m_gateway->getOnlineChannelCount(lobby), 4);
    QCOMPARE(m_gateway->getOnlineChannelCount(987654), 0);

    QCOMPARE(m_gateway->deviceLogout(lobby), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!disconnected.isEmpty(), 30000);
    QCOMPARE(disconnected.last().at(0).toLongLong(), static_cast<long long>(lobby));
    QueuedSignalSpy status(m_gateway, &CGlobalLogic::updateDeviceStatus);
    QCOMPARE(m_gateway->deviceLogin(lobby), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!status.isEmpty() && status.last().at(1).toInt() == 1, 30000);
}

void TestGatewayDevsim::talkIsLogged()
{
    const QString talks = QStringLiteral("select SubLogType from operateLogInfo where SubLogType in (14, 15)"
                                         " order by id");
    const int gate = addOnline("gate");
    QVERIFY(gate > 0);
    QCOMPARE(m_gateway->startTalk(gate), 1);
    QTRY_COMPARE_WITH_TIMEOUT(logSql(talks), QStringLiteral("14"), 30000);
    QCOMPARE(m_gateway->stopTalk(gate), 1);
    QTRY_COMPARE_WITH_TIMEOUT(logSql(talks), QStringLiteral("14\n15"), 30000);
    QCOMPARE(logSql(QStringLiteral("select distinct DeviceID from operateLogInfo where SubLogType in (14, 15)")),
             QString::number(gate));
}

// The encode record of a simulated camera yields, for each of its two
// streams, the core's 128-byte block of offered rates, whole.
void TestGatewayDevsim::encodeRecordOffersSixRates()
{
    // The talk case may have added it already.
    const int gate = m_added.count("gate") ? m_added["gate"] : addOnline("gate");
    QVERIFY(gate > 0);
    // Channel 0: main stream D1 at 25 fps and 1024 kbit/s, extra stream CIF at 10 fps.
    const int encodeCommand = 41;
    const int encodeRecordBytes = 3917152;
    const int localFormats = 3880656;
    QByteArray record(encodeRecordBytes, '\0');
    const int32_t channels = 4;
    const int32_t main[7] = {7, 0, 0, 4, 25, 1024, 2};
    const int32_t extra[7] = {7, 3, 0, 4, 10, 256, 2};
    std::memcpy(record.data() + 16, &channels, 4);
    std::memcpy(record.data() + localFormats, main, sizeof main);
    std::memcpy(record.data() + localFormats + 132, extra, sizeof extra);
    QueuedSignalSpy saved(m_gateway, &CGlobalLogic::deviceConfigSaved);
    QCOMPARE(m_gateway->setDeviceConfig(gate, 0, encodeCommand, record.constData(), encodeRecordBytes), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!saved.isEmpty(), 30000);
    QVERIFY(saved.last().at(3).toInt() > 0);

    QueuedSignalSpy rates(m_gateway, &CGlobalLogic::getQualifiedRate);
    QCOMPARE(m_gateway->getDeviceConfig(gate, 0, encodeCommand, nullptr, encodeRecordBytes, 0), 1);
    QTRY_COMPARE_WITH_TIMEOUT(rates.size(), 2, 30000);
    for (int stream = 0; stream < 2; ++stream) {
        const QList<QVariant> &arguments = rates.at(stream);
        QCOMPARE(arguments.at(0).toLongLong(), static_cast<long long>(gate));
        QCOMPARE(arguments.at(1).toInt(), 0);
        QCOMPARE(arguments.at(2).toInt(), stream);
        const QByteArray block = arguments.at(3).toByteArray();
        QCOMPARE(block.size(), 128);
        int32_t offered[7] = {};
        std::memcpy(offered, block.constData(), sizeof offered);
        for (int i = 0; i < 6; ++i)
            QVERIFY2(offered[i] > (i > 0 ? offered[i - 1] : 0), qPrintable(QStringLiteral("rate %1").arg(i)));
        QCOMPARE(offered[6], 1); // the block's filled word
        if (stream == 0)
            QVERIFY(offered[0] <= 1024 && offered[5] >= 1024);
    }
}

QTEST_MAIN(TestGatewayDevsim)
#include "TestGatewayDevsim.moc"
