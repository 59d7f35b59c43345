#include "CGlobalLogic.h"
#include "CSqlLogManager.h"
#include "DevsimFixture.h"
#include "QueuedSignalSpy.h"
#include "SqliteTool.h"
#include "TestAppDir.h"

#include <QProcess>
#include <QtTest>

namespace {
const int RegularType = 3;
const int PlaybackWindow = 256;

QString logSql(const QString &sql)
{
    QProcess process;
    process.start(QStringLiteral("sqlite3"), sqliteArguments(CSqlLogManager::databasePath(), {sql}));
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}
} // namespace

// Record search on a simulated device, playback controls and a download,
// through the gateway and the real core library.
class TestGatewayPlayback : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void searchPlayPauseAndDownload();

private:
    QList<Tavrin_RecordInfo> searchDevice(int channel);

    TestAppDir m_appDir;
    DevsimFixture m_sim{{"id=pb,channels=1,password=secret,record-seconds=20"}};
    CGlobalLogic *m_gateway = nullptr;
    int m_device = 0;
};

void TestGatewayPlayback::initTestCase()
{
    QVERIFY2(m_sim.start(), m_sim.error().c_str());
    m_gateway = CGlobalLogic::Instance();
    QCOMPARE(m_gateway->userLogin(QStringLiteral("admin"), QString(""), 0, QString()), 1);
    QVERIFY(QTest::qWaitFor([] { return logSql("select count(*) from operateLogInfo where SubLogType = 1") == "1"; },
                            30000));
    QueuedSignalSpy connected(m_gateway, &CGlobalLogic::deviceConnected);
    m_device = m_gateway->addDevice(0, 0, QStringLiteral("127.0.0.1"), m_sim.port("pb"), QString(),
                                    QStringLiteral("admin"), QStringLiteral("secret"), QStringLiteral("pb"), 0, 1, 0, 1);
    QVERIFY(m_device > 0);
    QTRY_VERIFY_WITH_TIMEOUT(!connected.isEmpty(), 30000);
    QCOMPARE(m_gateway->setDownloadPath(m_appDir.file(QStringLiteral("downloads"))), 1);
    m_gateway->createPlayWindow(PlaybackWindow, 0, 1);
}

void TestGatewayPlayback::cleanupTestCase()
{
    m_gateway->stopAllPlayback();
    CGlobalLogic::UnInstance();
}

QList<Tavrin_RecordInfo> TestGatewayPlayback::searchDevice(int channel)
{
    QueuedSignalSpy searched(m_gateway, &CGlobalLogic::recordSearched);
    const QDateTime now = QDateTime::currentDateTime();
    m_gateway->queryDeviceRecord(m_device, channel, now.addSecs(-6 * 3600), now, RegularType, 1);
    if (!QTest::qWaitFor([&] { return !searched.isEmpty(); }, 30000))
        return {};
    // Entries come one by one; the search is over once none has come for a while.
    qsizetype seen = -1;
    while (seen != searched.size()) {
        seen = searched.size();
        QTest::qWait(300);
    }
    QList<Tavrin_RecordInfo> records;
    for (const QList<QVariant> &arguments : searched) {
        if (arguments.at(3).toInt() >= 0)
            records << arguments.at(2).value<Tavrin_RecordInfo>();
    }
    return records;
}

void TestGatewayPlayback::searchPlayPauseAndDownload()
{
    const QList<Tavrin_RecordInfo> files = searchDevice(0);
    QVERIFY(files.size() >= 3);
    QCOMPARE(files.first().DeviceID, m_device);
    QVERIFY(files.first().Source != 0);

    QCOMPARE(m_gateway->playbackByFile(PlaybackWindow, {}, QDateTime()), -1);
    QueuedSignalSpy opened(m_gateway, &CGlobalLogic::openPlaybackRsp);
    QCOMPARE(m_gateway->playbackByFile(PlaybackWindow, {files.last()}, QDateTime()), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!opened.isEmpty(), 30000);
    QCOMPARE(opened.first().at(0).toInt(), PlaybackWindow);

    // The controls follow the state after each pause or resume.
    QSignalSpy paused(m_gateway, &CGlobalLogic::emitChangedPausedStyle);
    QCOMPARE(m_gateway->pausePlayback(PlaybackWindow), 1);
    QCOMPARE(paused.size(), 1);
    QCOMPARE(paused.at(0).at(0).toBool(), false);
    QCOMPARE(m_gateway->pausePlayback(PlaybackWindow), 1);
    QCOMPARE(paused.at(1).at(0).toBool(), true);
    int mode = 0;
    QCOMPARE(m_gateway->getPlaybackStatus(PlaybackWindow, &mode), 1);
    QCOMPARE(m_gateway->stopPlayback(PlaybackWindow), 1);

    // A started download is written to the operation log with its times.
    Tavrin_RecordInfo file = files.first();
    QVERIFY(m_gateway->startDownloadRecordFile(&file) > 0);
    const QString expected = QDateTime::fromSecsSinceEpoch(file.Begin).toString("yyyy-MM-dd hh:mm:ss") + "-"
                             + QDateTime::fromSecsSinceEpoch(file.End).toString("hh:mm:ss");
    QTRY_COMPARE_WITH_TIMEOUT(logSql("select DeviceID || '|' || ChannelID || '|' || Info from operateLogInfo"
                                     " where SubLogType = 11"),
                              QString::number(m_device) + "|0|" + expected, 30000);
}

QTEST_MAIN(TestGatewayPlayback)
#include "TestGatewayPlayback.moc"
