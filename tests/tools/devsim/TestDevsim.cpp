// The device simulator as a program and as an embedded library.
#include "CSearchResponder.h"
#include "DevsimFixture.h"
#include "Hexalon.h"
#include "Setwright.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <mutex>

namespace {
std::atomic<long> g_lostLogin{0};
void onDisconnect(long login, const char *, int, void *)
{
    g_lostLogin = login;
}

std::mutex g_streamMutex;
QByteArray g_stream;
void onStreamData(long, int, const unsigned char *data, int length, void *)
{
    std::lock_guard lock(g_streamMutex);
    g_stream.append(reinterpret_cast<const char *>(data), length);
}

QByteArray streamSoFar()
{
    std::lock_guard lock(g_streamMutex);
    return g_stream;
}

bool makeVideo(const QString &path, const QString &codec)
{
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc2=size=320x180:rate=25", "-t", "1",
                            "-c:v", codec, "-bf", "0", "-pix_fmt", "yuv420p", path});
    return ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0;
}
} // namespace

class TestDevsim : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void helpExplainsOptions();
    void programPrintsPortsAndAnswersControlCommands();
    void demoHasDvrNvrAndCamera();
    void controlNamesUnknownDevices();
    void rebootDropsSessionsAndRefusesLoginsForAWhile();
    void configurationSurvivesRestartInStateFile();
    void searchAnswersOnLoopbackOnly();
    void hungDeviceIsLostThroughKeepAlive();
    void streamLoopsAGivenVideoFile_data();
    void streamLoopsAGivenVideoFile();

private:
    QString devsimPath() const
    {
        const QString bin = qEnvironmentVariable("TAVRIN_BIN_DIR");
        return (bin.isEmpty() ? QCoreApplication::applicationDirPath() + "/../bin" : bin) + "/devsim";
    }
    QTemporaryDir m_dir;
};

void TestDevsim::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Short keep-alives, so a hung device is noticed in about a second.
    qputenv("HEXALON_KEEPALIVE_MS", "300");
    Hexalon_Init(onDisconnect, nullptr);
}

void TestDevsim::cleanupTestCase()
{
    Hexalon_Cleanup();
}

void TestDevsim::helpExplainsOptions()
{
    QProcess process;
    process.start(devsimPath(), {"--help"});
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitCode(), 0);
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    for (const char *option : {"--demo", "--device", "--config", "--any-port", "--print-ports", "--ctl"})
        QVERIFY2(text.contains(option), option);
}

void TestDevsim::programPrintsPortsAndAnswersControlCommands()
{
    QProcess sim;
    sim.start(devsimPath(), {"--device", "id=cam,type=ipc,channels=1", "--any-port", "--print-ports"});
    QVERIFY(sim.waitForStarted(10000));
    QTRY_VERIFY_WITH_TIMEOUT(sim.canReadLine() || (sim.waitForReadyRead(100) && sim.canReadLine()), 30000);
    Json::Value ports;
    QVERIFY(simwire::parseJson(sim.readLine().toStdString(), &ports));
    const QString control = QString::fromStdString(ports["control"].asString());
    QCOMPARE(ports["devices"][0]["id"].asString(), std::string("cam"));
    QVERIFY(ports["devices"][0]["port"].asInt() > 0);

    QProcess ctl;
    ctl.start(devsimPath(), {"--ctl", control, "counters", "device=cam"});
    QVERIFY(ctl.waitForFinished(15000));
    QCOMPARE(ctl.exitCode(), 0);
    Json::Value counters;
    QVERIFY(simwire::parseJson(ctl.readAllStandardOutput().toStdString(), &counters));
    QCOMPARE(counters["logins"].asInt(), 0);
    QCOMPARE(counters["status"].asInt(), 0);

    sim.terminate();
    QVERIFY(sim.waitForFinished(15000));
    QCOMPARE(sim.exitCode(), 0);
}

void TestDevsim::demoHasDvrNvrAndCamera()
{
    const devsim::CSimConfig demo = devsim::CSimConfig::demo();
    QCOMPARE(int(demo.devices.size()), 3);
    QCOMPARE(demo.devices[0].address, std::string("127.0.0.11"));
    QCOMPARE(demo.devices[0].port, 34567);
    QCOMPARE(demo.devices[0].channels(), 4);
    QCOMPARE(demo.devices[1].deviceType, 1);
    QCOMPARE(demo.devices[1].digitalChannels, 8);
    QVERIFY(demo.devices[1].timedSnapshots); // the demo's way to the timed snapshot page
    QCOMPARE(demo.devices[2].deviceType, 2);
    QCOMPARE(demo.searchPort, 34569);
}

void TestDevsim::controlNamesUnknownDevices()
{
    DevsimFixture sim({"id=a,channels=1"});
    QVERIFY2(sim.start(), sim.error().c_str());
    QCOMPARE(sim.control("drop", "nosuch")["status"].asInt(), int(HX_ERR_NOT_FOUND));
    QCOMPARE(sim.control("no-such-command", "a")["status"].asInt(), int(HX_ERR_INVALID_PARAM));
    const Json::Value list = sim.request("list");
    QCOMPARE(list["devices"].size(), 1u);
    QCOMPARE(list["devices"][0]["online"].asBool(), true);
}

void TestDevsim::rebootDropsSessionsAndRefusesLoginsForAWhile()
{
    DevsimFixture sim({"id=r,channels=1,reboot-seconds=3"});
    QVERIFY2(sim.start(), sim.error().c_str());
    HexalonDeviceInfo info{};
    int error = 0;
    const long handle = Hexalon_Login("127.0.0.1", sim.port("r"), "admin", "", &info, &error);
    QVERIFY(handle >= 1);
    QCOMPARE(Hexalon_Reboot(handle), int(HX_SUCCESS));
    QTRY_VERIFY_WITH_TIMEOUT(!sim.request("list")["devices"][0]["online"].asBool(), 30000);
    QCOMPARE(int(Hexalon_Login("127.0.0.1", sim.port("r"), "admin", "", &info, &error)), int(HX_ERR_CONNECT));
    QTRY_VERIFY_WITH_TIMEOUT(sim.request("list")["devices"][0]["online"].asBool(), 30000);
    const long again = Hexalon_Login("127.0.0.1", sim.port("r"), "admin", "", &info, &error);
    QVERIFY(again >= 1);
    QCOMPARE(sim.control("counters", "r")["reboots"].asInt(), 1);
    Hexalon_Logout(again);
    Hexalon_Logout(handle);
}

void TestDevsim::configurationSurvivesRestartInStateFile()
{
    const std::string state = m_dir.filePath("dvr.state").toStdString();
    QByteArray record(Setwright_RecordSize(SW_RECORDSETTING_CONFIG), '\0');
    std::memset(record.data(), 'r', 100);
    for (int run = 0; run < 2; ++run) {
        DevsimFixture sim({"id=s,channels=2,state=" + state});
        QVERIFY2(sim.start(), sim.error().c_str());
        HexalonDeviceInfo info{};
        int error = 0;
        const long handle = Hexalon_Login("127.0.0.1", sim.port("s"), "admin", "", &info, &error);
        QVERIFY(handle >= 1);
        if (run == 0) {
            QCOMPARE(Setwright_SaveRecord(handle, SW_RECORDSETTING_CONFIG, 1, record.constData(), record.size(), 0),
                     int(HX_SUCCESS));
        } else {
            QByteArray back(record.size(), '\0');
            int length = 0;
            QCOMPARE(Setwright_GetRecord(handle, SW_RECORDSETTING_CONFIG, 1, back.data(), back.size(), &length, 0),
                     int(HX_SUCCESS));
            QCOMPARE(back, record);
        }
        Hexalon_Logout(handle);
    }
}

void TestDevsim::searchAnswersOnLoopbackOnly()
{
    devsim::CSearchResponder responder([](const simwire::Message &, simwire::Message *) {});
    QVERIFY(!responder.start("0.0.0.0", 0));
    QVERIFY(!responder.start("192.168.1.1", 0));
    QVERIFY(responder.start("127.0.0.1", 0));
    QVERIFY(simwire::isLoopbackAddress("127.0.0.13"));
    QVERIFY(!simwire::isLoopbackAddress("128.0.0.1"));
    QVERIFY(!simwire::isLoopbackAddress("10.127.0.1"));
}

void TestDevsim::hungDeviceIsLostThroughKeepAlive()
{
    DevsimFixture sim({"id=h,channels=1"});
    QVERIFY2(sim.start(), sim.error().c_str());
    HexalonDeviceInfo info{};
    int error = 0;
    const long handle = Hexalon_Login("127.0.0.1", sim.port("h"), "admin", "", &info, &error);
    QVERIFY(handle >= 1);
    Json::Value args;
    args["seconds"] = 30;
    QCOMPARE(sim.control("freeze", "h", args)["status"].asInt(), 0);
    QCOMPARE(Hexalon_PTZ(handle, 0, 253, 1, 0, 0, 0) != HX_SUCCESS, true);
    QTRY_COMPARE_WITH_TIMEOUT(g_lostLogin.load(), handle, 30000);
    Hexalon_Logout(handle);
}

void TestDevsim::streamLoopsAGivenVideoFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("encoder");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<int>("stream");
    // What reaches the client: the raw file's own first bytes, or a container's
    // H.265 units with start codes, its parameter sets (VPS first) in band.
    QTest::newRow("raw H.264, main stream") << "loop.h264" << "libx264" << "main-file" << 0;
    QTest::newRow("H.265 in MP4, sub stream") << "loop.mp4" << "libx265" << "sub-file" << 1;
}

void TestDevsim::streamLoopsAGivenVideoFile()
{
    QFETCH(QString, file);
    QFETCH(QString, encoder);
    QFETCH(QString, setting);
    QFETCH(int, stream);
    const QString path = m_dir.filePath(file);
    QVERIFY(makeVideo(path, encoder));
    DevsimFixture sim({"id=f,channels=2," + setting.toStdString() + "=" + path.toStdString()});
    QVERIFY2(sim.start(), sim.error().c_str());
    HexalonDeviceInfo info{};
    int error = 0;
    const long login = Hexalon_Login("127.0.0.1", sim.port("f"), "admin", "", &info, &error);
    QVERIFY(login >= 1);
    {
        std::lock_guard lock(g_streamMutex);
        g_stream.clear();
    }
    const long live = Hexalon_RealPlay(login, 1, stream, onStreamData, nullptr);
    QVERIFY(live >= 1);
    QFile source(path);
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QByteArray expected = file.endsWith(".h264") ? source.read(1500) : QByteArray("\0\0\0\1\x40\x01", 6);
    // One second of video at 25/s: the second pass starts with the first key frame again.
    QTRY_VERIFY_WITH_TIMEOUT(streamSoFar().count(expected) >= 2, 30000);
    Hexalon_StopRealPlay(live);
    Hexalon_Logout(login);
}

QTEST_GUILESS_MAIN(TestDevsim)
#include "TestDevsim.moc"
