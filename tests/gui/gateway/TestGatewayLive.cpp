#include "CGlobalData.h"
#include "CGlobalLogic.h"
#include "CSqlLogManager.h"
#include "DevsimFixture.h"
#include "QueuedSignalSpy.h"
#include "SqliteTool.h"
#include "TestAppDir.h"

#include <QImageReader>
#include <QProcess>
#include <QWidget>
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

bool hasSignalFor(const QList<QList<QVariant>> &spy, int argument, long long value)
{
    for (const QList<QVariant> &arguments : spy) {
        if (arguments.at(argument).toLongLong() == value)
            return true;
    }
    return false;
}
} // namespace

// The live road through the gateway, end to end: the real core library,
// simulated devices on loopback and offscreen play windows. Login, a device
// going online, previews opened and closed with their window bindings and
// operation records, a whole device on a page, and snapshots.
class TestGatewayLive : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void previewOpensAndCloses();
    void captureWritesAPicture();
    void devicePreviewFillsThePage();
    void disconnectedWindowReopens();
    void editedDeviceReopensItsWindows_data();
    void editedDeviceReopensItsWindows();

private:
    int addOnline(const std::string &id);
    void createWindow(int number);
    bool waitOpened(const QList<QList<QVariant>> &shown, int window);

    TestAppDir m_appDir;
    DevsimFixture m_sim{{"id=cam,channels=2,password=secret", "id=nvr,channels=4,password=secret"}};
    CGlobalLogic *m_gateway = nullptr;
    QList<QWidget *> m_windows;
    int m_cam = 0;
};

void TestGatewayLive::initTestCase()
{
    QVERIFY2(m_sim.start(), m_sim.error().c_str());
    m_gateway = CGlobalLogic::Instance();
    QCOMPARE(m_gateway->userLogin(QStringLiteral("admin"), QString(""), 0, QString()), 1);
    QVERIFY(QTest::qWaitFor([] { return logSql("select count(*) from operateLogInfo where SubLogType = 1") == "1"; },
                            30000));
    QCOMPARE(m_gateway->setCapturePath(m_appDir.file(QStringLiteral("captures"))), 1);
    for (int window = 0; window < 8; ++window)
        createWindow(window);
    m_cam = addOnline("cam");
    QVERIFY(m_cam > 0);
}

void TestGatewayLive::cleanupTestCase()
{
    CGlobalLogic::UnInstance();
    qDeleteAll(m_windows);
}

void TestGatewayLive::createWindow(int number)
{
    auto *widget = new QWidget;
    widget->resize(160, 90);
    widget->show();
    m_windows.append(widget);
    m_gateway->createPlayWindow(number, widget->winId(), 0);
}

int TestGatewayLive::addOnline(const std::string &id)
{
    QueuedSignalSpy connected(m_gateway, &CGlobalLogic::deviceConnected);
    const int device = m_gateway->addDevice(0, 0, QStringLiteral("127.0.0.1"), m_sim.port(id), QString(),
                                            QStringLiteral("admin"), QString::fromLatin1(Password),
                                            QString::fromStdString("sim-" + id), 0, 1, 0, 1);
    if (device <= 0)
        return device;
    return QTest::qWaitFor([&] { return hasSignalFor(connected, 0, device); }, 30000) ? device : 0;
}

bool TestGatewayLive::waitOpened(const QList<QList<QVariant>> &shown, int window)
{
    return QTest::qWaitFor([&] { return hasSignalFor(shown, 0, window); }, 30000);
}

void TestGatewayLive::previewOpensAndCloses()
{
    QueuedSignalSpy shown(m_gateway, &CGlobalLogic::showVideoRsp);
    QueuedSignalSpy started(m_gateway, &CGlobalLogic::realPlayStarted);
    QueuedSignalSpy stopped(m_gateway, &CGlobalLogic::realPlayStoped);
    QueuedSignalSpy closed(m_gateway, &CGlobalLogic::closeVideoRsp);
    QCOMPARE(m_gateway->startPreview(m_cam, 1, 3, 1), 1);
    WindowBinding binding;
    QVERIFY(CGlobalData::Instance()->findWindowBinding(m_cam, 1, binding));
    QCOMPARE(binding.window, 3);
    QCOMPARE(binding.stream, 1);
    QVERIFY(waitOpened(shown, 3));
    QTRY_VERIFY_WITH_TIMEOUT(hasSignalFor(started, 0, m_cam), 30000);
    QVERIFY(m_gateway->isWindowPlaying(3));
    long device = 0;
    int channel = -1;
    QCOMPARE(m_gateway->getWndChannelInfo(3, &device, &channel), 1);
    QCOMPARE(device, long(m_cam));
    QCOMPARE(channel, 1);
    QTRY_COMPARE_WITH_TIMEOUT(logSql("select Info from operateLogInfo where SubLogType = 5"),
                              QStringLiteral("Stream Type:Sub Stream"), 30000);

    QCOMPARE(m_gateway->stopPreviewByWnd(3), 1);
    QVERIFY(!CGlobalData::Instance()->findWindowBinding(m_cam, 1, binding));
    QTRY_VERIFY_WITH_TIMEOUT(hasSignalFor(closed, 0, 3), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(hasSignalFor(stopped, 0, m_cam), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!m_gateway->isWindowPlaying(3), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(logSql("select count(*) from operateLogInfo where SubLogType = 6"),
                              QStringLiteral("1"), 30000);
}

void TestGatewayLive::captureWritesAPicture()
{
    // By channel, for the device configuration (kind 0): the library opens a
    // stream of its own for the picture.
    QueuedSignalSpy byConfig(m_gateway, &CGlobalLogic::capturePictureByDeviceConfig);
    QCOMPARE(m_gateway->captureByChannel(m_cam, 1, 0, 0), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!byConfig.isEmpty(), 30000);
    QCOMPARE(byConfig.first().at(2).toInt(), -1);
    const QString file = byConfig.first().at(3).toString();
    QVERIFY2(file.startsWith(m_appDir.file(QStringLiteral("captures"))), qPrintable(file));
    QImageReader picture(file);
    QCOMPARE(picture.format(), QByteArray("bmp"));
    QVERIFY(picture.size().width() > 0);

    // By window: reported with the window. The player takes a picture only
    // once it has one of its own, so the request is repeated until it does.
    QueuedSignalSpy shown(m_gateway, &CGlobalLogic::showVideoRsp);
    QueuedSignalSpy sized(m_gateway, &CGlobalLogic::resolutionChanged);
    QueuedSignalSpy captured(m_gateway, &CGlobalLogic::capturePicture);
    QCOMPARE(m_gateway->startPreview(m_cam, 0, 0, 0), 1);
    QVERIFY(waitOpened(shown, 0));
    QTRY_VERIFY_WITH_TIMEOUT(hasSignalFor(sized, 2, 0), 30000);
    for (int attempt = 0; attempt < 10 && captured.isEmpty(); ++attempt) {
        QCOMPARE(m_gateway->captureByWnd(0, 0, nullptr), 1);
        captured.wait(3000);
    }
    QVERIFY(!captured.isEmpty());
    QCOMPARE(captured.first().at(2).toInt(), 0);
    QVERIFY(QFile::exists(captured.first().at(3).toString()));
    m_gateway->stopPreviewByWnd(0);
}

void TestGatewayLive::devicePreviewFillsThePage()
{
    const int nvr = addOnline("nvr");
    QVERIFY(nvr > 0);
    QueuedSignalSpy shown(m_gateway, &CGlobalLogic::showVideoRsp);
    // A page of windows 0-7: from window 6 only channels 0 and 1 fit.
    QCOMPARE(m_gateway->startDevicePreview(nvr, 6, 0, 8, 1, 8), 2);
    QVERIFY(waitOpened(shown, 6));
    QVERIFY(waitOpened(shown, 7));
    WindowBinding binding;
    QVERIFY(CGlobalData::Instance()->findWindowBinding(nvr, 1, binding));
    QCOMPARE(binding.window, 7);
    QVERIFY(!CGlobalData::Instance()->findWindowBinding(nvr, 2, binding));
    QCOMPARE(m_gateway->getOnlineChannelCount(nvr), 4);

    // Stopping the device closes every channel and drops the bindings.
    QueuedSignalSpy closed(m_gateway, &CGlobalLogic::closeVideoRsp);
    QCOMPARE(m_gateway->stopDevicePreview(nvr), 1);
    QVERIFY(!CGlobalData::Instance()->findWindowBinding(nvr, 0, binding));
    QTRY_VERIFY_WITH_TIMEOUT(hasSignalFor(closed, 0, 6) && hasSignalFor(closed, 0, 7), 30000);
    QCOMPARE(m_gateway->startDevicePreview(987654, 0, 0, 8, 0, 8), -2);
}

void TestGatewayLive::disconnectedWindowReopens()
{
    QueuedSignalSpy shown(m_gateway, &CGlobalLogic::showVideoRsp);
    QueuedSignalSpy closed(m_gateway, &CGlobalLogic::closeVideoRsp);
    QCOMPARE(m_gateway->startPreview(m_cam, 1, 4, 1), 1);
    QVERIFY(waitOpened(shown, 4));
    // The library closed window 4 because the device went away.
    CGlobalLogic::clientCallback(2, 3, m_cam, 1, 4, 0, 0, 1, m_gateway);
    QTRY_VERIFY_WITH_TIMEOUT(hasSignalFor(closed, 0, 4), 30000);
    WindowBinding binding;
    QVERIFY(!CGlobalData::Instance()->findWindowBinding(m_cam, 1, binding));
    int window = -1;
    int stream = -1;
    QVERIFY(CGlobalData::Instance()->findDisconnectedWindow(m_cam, 1, window, stream));
    QCOMPARE(window, 4);

    // Back online: the window opens again with its stream, and the entry is used up.
    shown.clear();
    CGlobalLogic::clientCallback(1, 3, m_cam, 0, 1, 0, 0, 0, m_gateway);
    QVERIFY(waitOpened(shown, 4));
    QVERIFY(CGlobalData::Instance()->findWindowBinding(m_cam, 1, binding));
    QCOMPARE(binding.window, 4);
    QCOMPARE(binding.stream, 1);
    QVERIFY(!CGlobalData::Instance()->findDisconnectedWindow(m_cam, 1, window, stream));
    QTRY_VERIFY_WITH_TIMEOUT(m_gateway->isWindowPlaying(4), 30000);
    m_gateway->stopPreviewByWnd(4);
}

void TestGatewayLive::editedDeviceReopensItsWindows_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("renamed") << QByteArray("Front door") << true;
    QTest::newRow("saved unchanged") << QByteArray("Front door") << true;
    QTest::newRow("refused, name taken") << QByteArray("Taken") << false;
}

// An edit logs the device in again (also a refused one changes nothing on the
// device): the video it showed comes back in the same windows.
void TestGatewayLive::editedDeviceReopensItsWindows()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, accepted);
    static const int taken = m_gateway->addDevice(0, 0, QStringLiteral("127.0.0.1"), 1, QString(),
                                                  QStringLiteral("admin"), QString(), QStringLiteral("Taken"), 0, 1,
                                                  0, 1);
    QVERIFY(taken > 0);
    QueuedSignalSpy shown(m_gateway, &CGlobalLogic::showVideoRsp);
    QCOMPARE(m_gateway->startPreview(m_cam, 0, 2, 0), 1);
    QCOMPARE(m_gateway->startPreview(m_cam, 1, 3, 1), 1);
    QVERIFY(waitOpened(shown, 2) && waitOpened(shown, 3));
    QTRY_VERIFY_WITH_TIMEOUT(m_gateway->isWindowPlaying(2) && m_gateway->isWindowPlaying(3), 30000);

    QueuedSignalSpy closed(m_gateway, &CGlobalLogic::closeVideoRsp);
    shown.clear();
    Tavrin_DeviceInfo record;
    QVERIFY(m_gateway->getDeviceInfo(m_cam, &record) > 0);
    qstrncpy(record.Name, name.constData(), sizeof record.Name);
    QCOMPARE(m_gateway->editDevice(m_cam, &record) > 0, accepted);
    QTRY_VERIFY_WITH_TIMEOUT(hasSignalFor(closed, 0, 2) && hasSignalFor(closed, 0, 3), 30000);
    QVERIFY(waitOpened(shown, 2) && waitOpened(shown, 3));
    QTRY_VERIFY_WITH_TIMEOUT(m_gateway->isWindowPlaying(2) && m_gateway->isWindowPlaying(3), 30000);
    for (const auto &[channel, window, stream] : {std::tuple(0, 2, 0), std::tuple(1, 3, 1)}) {
        WindowBinding binding;
        QVERIFY(CGlobalData::Instance()->findWindowBinding(m_cam, channel, binding));
        QCOMPARE(binding.window, window);
        QCOMPARE(binding.stream, stream);
    }
    QVERIFY(m_gateway->getDeviceInfo(m_cam, &record) > 0);
    QCOMPARE(QByteArray(record.Name), QByteArray("Front door"));
    m_gateway->stopDevicePreview(m_cam);
}

QTEST_MAIN(TestGatewayLive)
#include "TestGatewayLive.moc"
