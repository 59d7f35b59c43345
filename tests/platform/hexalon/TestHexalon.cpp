// The network SDK stand-in against simulated devices on loopback.
#include "DevsimFixture.h"
#include "ElementaryStream.h"
#include "FrameCollector.h"
#include "Hexalon.h"
#include "HexalonTime.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <mutex>

namespace {

constexpr const char *Password = "secret";

struct Events
{
    std::mutex lock;
    QList<long> disconnected;
    QList<QPair<long, HexalonAlarmRecord>> alarms;
    QList<QPair<int, int>> upgradeSteps;
};
Events g_events;

void onDisconnect(long login, const char *, int, void *)
{
    std::lock_guard<std::mutex> lock(g_events.lock);
    g_events.disconnected.append(login);
}

void onAlarm(long login, int, const HexalonAlarmRecord *record, void *)
{
    std::lock_guard<std::mutex> lock(g_events.lock);
    g_events.alarms.append({login, *record});
}

void onUpgradeStep(long, long, int step, int value, void *)
{
    std::lock_guard<std::mutex> lock(g_events.lock);
    g_events.upgradeSteps.append({step, value});
}

HexalonTime yesterdayAt(int hour, int minute, int second)
{
    const QDate day = QDate::currentDate().addDays(-1);
    return HexalonTime{day.year(), day.month(), day.day(), hour, minute, second};
}

int64_t headSeconds(const PrivateFrameHead::Head &h)
{
    return hexalon::toSeconds(HexalonTime{h.year, h.month, h.day, h.hour, h.minute, h.second});
}

} // namespace

class TestHexalon : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void login_data();
    void login();
    void loginLocksAfterRepeatedWrongPasswords();
    void loginToOfflineDeviceFailsUntilItReturns();
    void loginByCloudSerial();
    void liveStreamHeadsParseAndVideoDecodes_data();
    void liveStreamHeadsParseAndVideoDecodes();
    void ptzAndKeyFrameRequestsReachTheDevice();
    void recordSearchAndDownloadAgreeWithTheIndex();
    void downloadByTimeNamesItsFile();
    void downloadOfH265ChannelIsNamedH265();
    void playbackPausesAndSeeks();
    void dropFiresDisconnectCallback();
    void alarmReachesAlarmCallback();
    void lanSearchFindsDevicesOnLoopbackOnly();
    void addressChangeOverLan();
    void talkEchoes();
    void upgrade_data();
    void upgrade();
    void deviceLogQueryAndClear();
    void deviceTimeAndFileUpload();

private:
    long login(const std::string &id, const char *password = Password);

    DevsimFixture m_sim{{"id=dvr,type=dvr,channels=4,h265=3,password=secret",
                         "id=lock,channels=1,password=secret",
                         "id=off,channels=1,password=secret",
                         "id=upg,channels=1,password=secret,reboot-seconds=1"}};
    QTemporaryDir m_dir;
};

long TestHexalon::login(const std::string &id, const char *password)
{
    HexalonDeviceInfo info{};
    int error = 0;
    return Hexalon_Login("127.0.0.1", m_sim.port(id), "admin", password, &info, &error);
}

void TestHexalon::initTestCase()
{
    QVERIFY2(m_sim.start(), m_sim.error().c_str());
    QVERIFY(m_dir.isValid());
    QCOMPARE(Hexalon_Init(onDisconnect, nullptr), int(HX_SUCCESS));
    Hexalon_SetAlarmCallback(onAlarm, nullptr);
    QCOMPARE(Hexalon_SetSearchTargets(m_sim.searchTarget().c_str()), int(HX_SUCCESS));
    QCOMPARE(Hexalon_SetCloudServer("127.0.0.1", m_sim.sim().controlPort()), int(HX_SUCCESS));
}

void TestHexalon::cleanupTestCase()
{
    Hexalon_Cleanup();
}

void TestHexalon::login_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("injected");
    QTest::addColumn<int>("expected");
    QTest::newRow("right password") << "admin" << Password << 0 << 1;
    QTest::newRow("wrong password") << "admin" << "guess" << 0 << int(HX_ERR_PASSWORD);
    QTest::newRow("unknown user") << "nobody" << Password << 0 << int(HX_ERR_NO_SUCH_USER);
    QTest::newRow("blacklisted") << "admin" << Password << int(HX_ERR_BLACKLISTED) << int(HX_ERR_BLACKLISTED);
}

void TestHexalon::login()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(int, injected);
    QFETCH(int, expected);
    if (injected) {
        Json::Value failure;
        failure["call"] = "login";
        failure["code"] = injected;
        QCOMPARE(m_sim.control("fail-next", "dvr", failure)["status"].asInt(), 0);
    }
    HexalonDeviceInfo info{};
    int error = 0;
    const long handle = Hexalon_Login("127.0.0.1", m_sim.port("dvr"), user.toUtf8().constData(),
                                      password.toUtf8().constData(), &info, &error);
    if (expected > 0) {
        QVERIFY(handle >= 1);
        QCOMPARE(error, 0);
        QCOMPARE(info.analogChannels, 4);
        QCOMPARE(QByteArray(info.serial), QByteArray(m_sim.serial("dvr").c_str()));
        QCOMPARE(Hexalon_Logout(handle), int(HX_SUCCESS));
        QCOMPARE(Hexalon_Logout(handle), int(HX_ERR_INVALID_HANDLE));
    } else {
        QCOMPARE(int(handle), expected);
        QCOMPARE(error, expected);
        QCOMPARE(Hexalon_GetLastError(), expected);
    }
}

void TestHexalon::loginLocksAfterRepeatedWrongPasswords()
{
    for (int i = 0; i < 5; ++i)
        QCOMPARE(int(login("lock", "wrong")), int(HX_ERR_PASSWORD));
    QCOMPARE(int(login("lock")), int(HX_ERR_USER_LOCKED));
    Json::Value change;
    change["password"] = "renewed";
    QCOMPARE(m_sim.control("set-password", "lock", change)["status"].asInt(), 0);
    QCOMPARE(int(login("lock")), int(HX_ERR_PASSWORD));
    const long handle = login("lock", "renewed");
    QVERIFY(handle >= 1);
    Hexalon_Logout(handle);
}

void TestHexalon::loginToOfflineDeviceFailsUntilItReturns()
{
    // Offline until the test brings it back.
    Json::Value args;
    args["seconds"] = 600;
    QCOMPARE(m_sim.control("offline", "off", args)["status"].asInt(), 0);
    QCOMPARE(int(login("off")), int(HX_ERR_CONNECT));
    QCOMPARE(Hexalon_GetLastError(), int(HX_ERR_CONNECT));
    args["seconds"] = 0;
    QCOMPARE(m_sim.control("offline", "off", args)["status"].asInt(), 0);
    long handle = 0;
    QTRY_VERIFY_WITH_TIMEOUT((handle = login("off")) >= 1, 30000);
    Hexalon_Logout(handle);
}

void TestHexalon::loginByCloudSerial()
{
    HexalonDeviceInfo info{};
    int error = 0;
    const long handle = Hexalon_LoginByCloudSerial(m_sim.serial("dvr").c_str(), "admin", Password, &info, &error);
    QVERIFY(handle >= 1);
    QCOMPARE(QByteArray(info.serial), QByteArray(m_sim.serial("dvr").c_str()));
    Hexalon_Logout(handle);
    QCOMPARE(int(Hexalon_LoginByCloudSerial("NOSUCHSERIAL", "admin", Password, &info, &error)),
             int(HX_ERR_NOT_FOUND));
}

void TestHexalon::liveStreamHeadsParseAndVideoDecodes_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("stream");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("main H.264") << 0 << 0 << 5 << int(PrivateFrameHead::EncodingH264) << 640 << 360;
    QTest::newRow("sub H.264") << 1 << 1 << 2 << int(PrivateFrameHead::EncodingH264) << 352 << 288;
    QTest::newRow("main H.265") << 3 << 0 << 2 << int(PrivateFrameHead::EncodingH265) << 640 << 360;
}

void TestHexalon::liveStreamHeadsParseAndVideoDecodes()
{
    QFETCH(int, channel);
    QFETCH(int, stream);
    QFETCH(int, seconds);
    QFETCH(int, encoding);
    QFETCH(int, width);
    QFETCH(int, height);
    const long handle = login("dvr");
    QVERIFY(handle >= 1);
    FrameCollector frames;
    const long play = Hexalon_RealPlay(handle, channel, stream, FrameCollector::onData, &frames);
    QVERIFY(play >= 1);
    const int rate = stream == 0 ? 15 : 10;
    QTRY_VERIFY_WITH_TIMEOUT(frames.blockCount() >= rate * seconds, 60000);
    QCOMPARE(Hexalon_StopRealPlay(play), int(HX_SUCCESS));
    Hexalon_Logout(handle);

    QByteArray elementary;
    QList<PrivateFrameHead::Head> heads;
    for (const QByteArray &block : frames.blocks()) {
        QList<PrivateFrameHead::Head> blockHeads;
        QVERIFY(ElementaryStream::strip(block, &elementary, &blockHeads));
        QCOMPARE(blockHeads.size(), 1); // one frame per callback
        heads += blockHeads;
    }
    QCOMPARE(heads.first().kind, PrivateFrameHead::KeyFrame);
    int keyFrames = 0;
    for (const auto &head : heads) {
        if (head.kind != PrivateFrameHead::KeyFrame)
            continue;
        ++keyFrames;
        QCOMPARE(head.encoding, encoding);
        QCOMPARE(head.width, width);
        QCOMPARE(head.height, height);
        QCOMPARE(head.frameRate, rate);
        QVERIFY(qAbs(headSeconds(head) - QDateTime::currentSecsSinceEpoch()) < 600);
    }
    QVERIFY(keyFrames >= seconds / 2);
    const auto decoded = ElementaryStream::decode(
        elementary, encoding == PrivateFrameHead::EncodingH264 ? AV_CODEC_ID_H264 : AV_CODEC_ID_HEVC);
    QCOMPARE(decoded.errors, 0);
    QCOMPARE(decoded.pictures, heads.size());
    QCOMPARE(decoded.width, width);
    QCOMPARE(decoded.height, height);
}

void TestHexalon::ptzAndKeyFrameRequestsReachTheDevice()
{
    const long handle = login("dvr");
    QVERIFY(handle >= 1);
    const int ptzBefore = m_sim.control("counters", "dvr")["ptzCommands"].asInt();
    QCOMPARE(Hexalon_PTZ(handle, 2, 253, 4, 0, 0, 0), int(HX_SUCCESS));
    QCOMPARE(Hexalon_PTZ(handle, 2, 253, 4, 0, 0, 1), int(HX_SUCCESS));
    QCOMPARE(Hexalon_PTZ(handle, 9, 253, 4, 0, 0, 0), int(HX_ERR_INVALID_PARAM));
    QCOMPARE(Hexalon_MakeKeyFrame(handle, 1, 0), int(HX_SUCCESS));
    FrameCollector none;
    QCOMPARE(int(Hexalon_RealPlay(handle, 4, 0, FrameCollector::onData, &none)), int(HX_ERR_INVALID_PARAM));
    const Json::Value counters = m_sim.control("counters", "dvr");
    QCOMPARE(counters["ptzCommands"].asInt(), ptzBefore + 2);
    QCOMPARE(counters["lastPtz"]["command"].asInt(), 253);
    QCOMPARE(counters["lastPtz"]["stop"].asInt(), 1);
    QVERIFY(counters["keyFrameRequests"].asInt() >= 1);
    Hexalon_Logout(handle);
}

void TestHexalon::recordSearchAndDownloadAgreeWithTheIndex()
{
    const long handle = login("dvr");
    QVERIFY(handle >= 1);
    HexalonFindCondition condition{1, HX_RECORD_ALL, yesterdayAt(0, 0, 0), yesterdayAt(23, 59, 59)};
    QVector<HexalonRecordFile> files(512);
    int count = 0;
    QCOMPARE(Hexalon_FindFiles(handle, &condition, files.data(), files.size(), &count, 0), int(HX_SUCCESS));
    QVERIFY(count >= 24);
    const HexalonRecordFile *motion = nullptr;
    for (int i = 0; i < count; ++i) {
        QCOMPARE(files[i].channel, 1);
        if (i > 0)
            QVERIFY(hexalon::toSeconds(files[i - 1].begin) <= hexalon::toSeconds(files[i].begin));
        if (files[i].recordType == HX_RECORD_MOTION && !motion)
            motion = &files[i];
    }
    QVERIFY(motion);

    const QString path = m_dir.filePath("motion.h264");
    FrameCollector progress;
    const long download = Hexalon_DownloadByFile(handle, motion, path.toUtf8().constData(),
                                                 FrameCollector::onProgress, &progress);
    QVERIFY(download >= 1);
    QTRY_VERIFY_WITH_TIMEOUT(progress.finished(), 60000);
    QCOMPARE(Hexalon_StopDownload(download), int(HX_SUCCESS));
    Hexalon_Logout(handle);

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QCOMPARE(progress.total(), (long long)bytes.size());
    QCOMPARE(int((bytes.size() + 1023) / 1024), motion->fileSize);
    const QList<long long> steps = progress.progress();
    QVERIFY(!steps.isEmpty());
    for (int i = 1; i < steps.size(); ++i)
        QVERIFY(steps[i - 1] <= steps[i]);
    QCOMPARE(steps.last(), progress.total());

    QByteArray elementary;
    QList<PrivateFrameHead::Head> heads;
    QVERIFY(ElementaryStream::strip(bytes, &elementary, &heads));
    const int64_t duration = hexalon::toSeconds(motion->end) - hexalon::toSeconds(motion->begin);
    QCOMPARE(int64_t(heads.size()), duration * 15);
    QCOMPARE(headSeconds(heads.first()), hexalon::toSeconds(motion->begin));
    const QString stream = m_dir.filePath("motion.es.h264");
    QFile out(stream);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(elementary);
    out.close();
    QProcess probe;
    probe.start("ffprobe", {"-v", "error", "-select_streams", "v:0", "-count_frames", "-show_entries",
                            "stream=codec_name,width,height,nb_read_frames", "-of", "csv=p=0", stream});
    QVERIFY(probe.waitForFinished(60000));
    QCOMPARE(probe.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(probe.readAllStandardOutput()).trimmed(),
             QString("h264,640,360,%1").arg(heads.size()));
}

void TestHexalon::downloadByTimeNamesItsFile()
{
    const long handle = login("dvr");
    QVERIFY(handle >= 1);
    const HexalonTime begin = yesterdayAt(10, 2, 0);
    const HexalonTime end = yesterdayAt(10, 3, 0);
    char path[256] = {0};
    FrameCollector progress;
    const long download = Hexalon_DownloadByTime(handle, 0, &begin, &end, m_dir.path().toUtf8().constData(), path,
                                                 sizeof(path), FrameCollector::onProgress, &progress);
    QVERIFY(download >= 1);
    QVERIFY(QString(path).startsWith(m_dir.path() + "/ch1_"));
    QTRY_VERIFY_WITH_TIMEOUT(progress.finished(), 60000);
    Hexalon_StopDownload(download);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QList<PrivateFrameHead::Head> heads;
    QByteArray elementary;
    QVERIFY(ElementaryStream::strip(file.readAll(), &elementary, &heads));
    QCOMPARE(heads.size(), 60 * 15);
    QCOMPARE(headSeconds(heads.first()), hexalon::toSeconds(begin));

    // A span without recordings is refused and leaves no handle behind.
    const HexalonTime emptyBegin = yesterdayAt(10, 20, 0);
    const HexalonTime emptyEnd = yesterdayAt(10, 25, 0);
    QCOMPARE(int(Hexalon_DownloadByTime(handle, 0, &emptyBegin, &emptyEnd, m_dir.path().toUtf8().constData(),
                                        path, sizeof(path), FrameCollector::onProgress, &progress)),
             int(HX_ERR_NOT_FOUND));
    QCOMPARE(QDir(m_dir.path()).entryList({"ch1_*"}, QDir::Files).size(), 1);
    Hexalon_Logout(handle);
}

void TestHexalon::playbackPausesAndSeeks()
{
    const long handle = login("dvr");
    QVERIFY(handle >= 1);
    HexalonFindCondition condition{0, HX_RECORD_REGULAR, yesterdayAt(10, 0, 0), yesterdayAt(10, 59, 59)};
    HexalonRecordFile file{};
    int count = 0;
    QCOMPARE(Hexalon_FindFiles(handle, &condition, &file, 1, &count, 0), int(HX_SUCCESS));
    QCOMPARE(count, 1);
    FrameCollector frames;
    const long play = Hexalon_PlayByFile(handle, &file, FrameCollector::onProgress, FrameCollector::onData, &frames);
    QVERIFY(play >= 1);
    QTRY_VERIFY_WITH_TIMEOUT(frames.blockCount() >= 5, 30000);

    QCOMPARE(Hexalon_PlayControl(play, HX_PLAY_PAUSE, 1), int(HX_SUCCESS));
    const int pausedAt = frames.blockCount();
    HexalonTime first{}, second{};
    long long firstBytes = 0, secondBytes = 0;
    QCOMPARE(Hexalon_GetPlayPosition(play, &first, &firstBytes), int(HX_SUCCESS));
    QTest::qWait(400);
    QCOMPARE(Hexalon_GetPlayPosition(play, &second, &secondBytes), int(HX_SUCCESS));
    QCOMPARE(secondBytes, firstBytes);
    QCOMPARE(frames.blockCount(), pausedAt);

    QCOMPARE(Hexalon_PlayControl(play, HX_PLAY_SEEK_TIME, 300), int(HX_SUCCESS));
    QCOMPARE(Hexalon_PlayControl(play, HX_PLAY_FAST, 2), int(HX_SUCCESS));
    QCOMPARE(Hexalon_PlayControl(play, HX_PLAY_FAST, 4), int(HX_ERR_INVALID_PARAM));
    QCOMPARE(Hexalon_PlayControl(play, HX_PLAY_PAUSE, 0), int(HX_SUCCESS));
    QTRY_VERIFY_WITH_TIMEOUT(frames.blockCount() > pausedAt, 30000);
    Hexalon_StopPlay(play);

    QList<PrivateFrameHead::Head> heads;
    QByteArray elementary;
    QVERIFY(ElementaryStream::strip(frames.blocks().at(pausedAt), &elementary, &heads));
    QCOMPARE(heads.first().kind, PrivateFrameHead::KeyFrame);
    QCOMPARE(headSeconds(heads.first()), hexalon::toSeconds(file.begin) + 300);

    // By time: the first frame is the key frame at the start of the span.
    FrameCollector byTime;
    const HexalonTime from = yesterdayAt(10, 6, 0);
    const HexalonTime to = yesterdayAt(10, 7, 0);
    const long timed = Hexalon_PlayByTime(handle, 0, &from, &to, FrameCollector::onProgress,
                                          FrameCollector::onData, &byTime);
    QVERIFY(timed >= 1);
    QTRY_VERIFY_WITH_TIMEOUT(byTime.blockCount() >= 1, 30000);
    Hexalon_StopPlay(timed);
    heads.clear();
    QVERIFY(ElementaryStream::strip(byTime.blocks().first(), &elementary, &heads));
    QCOMPARE(headSeconds(heads.first()), hexalon::toSeconds(from));
    Hexalon_Logout(handle);
}

void TestHexalon::dropFiresDisconnectCallback()
{
    const long handle = login("dvr");
    QVERIFY(handle >= 1);
    QCOMPARE(m_sim.control("drop", "dvr")["status"].asInt(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                 std::lock_guard<std::mutex> lock(g_events.lock);
                                 return g_events.disconnected.contains(handle);
                             }()),
                             30000);
    QCOMPARE(Hexalon_PTZ(handle, 0, 253, 1, 0, 0, 0), int(HX_ERR_DISCONNECTED));
    QCOMPARE(Hexalon_Logout(handle), int(HX_SUCCESS));
    // A login ended by the caller is no loss.
    const long second = login("dvr");
    QVERIFY(second >= 1);
    Hexalon_Logout(second);
    QTest::qWait(200);
    std::lock_guard<std::mutex> lock(g_events.lock);
    QVERIFY(!g_events.disconnected.contains(second));
}

void TestHexalon::alarmReachesAlarmCallback()
{
    const long handle = login("dvr");
    QVERIFY(handle >= 1);
    QCOMPARE(Hexalon_StartAlarmListen(handle), int(HX_SUCCESS));
    Json::Value alarm;
    alarm["channel"] = 2;
    alarm["event"] = int(HX_ALARM_MOTION);
    alarm["state"] = 1;
    QCOMPARE(m_sim.control("raise-alarm", "dvr", alarm)["delivered"].asInt(), 1);
    HexalonAlarmRecord record{};
    QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                 std::lock_guard<std::mutex> lock(g_events.lock);
                                 for (const auto &a : g_events.alarms)
                                     if (a.first == handle) {
                                         record = a.second;
                                         return true;
                                     }
                                 return false;
                             }()),
                             30000);
    QCOMPARE(record.channel, 2);
    QCOMPARE(record.event, int(HX_ALARM_MOTION));
    QCOMPARE(record.state, 1);
    QVERIFY(qAbs(hexalon::toSeconds(record.time) - QDateTime::currentSecsSinceEpoch()) < 600);
    Hexalon_Logout(handle);
}

void TestHexalon::lanSearchFindsDevicesOnLoopbackOnly()
{
    HexalonLanDevice found[16];
    const int count = Hexalon_SearchLan(found, 16, 1000, 0);
    QCOMPARE(count, 4);
    bool sawDvr = false;
    for (int i = 0; i < count; ++i) {
        QCOMPARE(QByteArray(found[i].ipv4), QByteArray("127.0.0.1"));
        if (QByteArray(found[i].serial) == QByteArray(m_sim.serial("dvr").c_str())) {
            sawDvr = true;
            QCOMPARE(found[i].tcpPort, m_sim.port("dvr"));
            QCOMPARE(found[i].channels, 4);
        }
    }
    QVERIFY(sawDvr);
    // Probes are never sent off this machine.
    QCOMPARE(Hexalon_SetSearchTargets("192.168.1.20:34569"), int(HX_ERR_INVALID_PARAM));
    QCOMPARE(Hexalon_SetSearchTargets("255.255.255.255:34569"), int(HX_ERR_INVALID_PARAM));
    QCOMPARE(Hexalon_SearchLan(found, 16, 1000, 0), 4);
}

void TestHexalon::addressChangeOverLan()
{
    HexalonModifyIp request{};
    std::snprintf(request.device.mac, sizeof(request.device.mac), "%s", m_sim.device("off")->settings().mac.c_str());
    std::snprintf(request.device.ipv4, sizeof(request.device.ipv4), "127.0.0.77");
    request.device.tcpPort = m_sim.port("off");
    std::snprintf(request.user, sizeof(request.user), "admin");
    std::snprintf(request.password, sizeof(request.password), "wrong");
    QCOMPARE(Hexalon_ModifyIPOverLan(&request, 2000), int(HX_ERR_PASSWORD));
    std::snprintf(request.password, sizeof(request.password), "%s", Password);
    std::snprintf(request.device.ipv4, sizeof(request.device.ipv4), "10.0.0.5");
    QCOMPARE(Hexalon_ModifyIPOverLan(&request, 2000), int(HX_ERR_INVALID_PARAM));
    std::snprintf(request.device.ipv4, sizeof(request.device.ipv4), "127.0.0.77");
    QCOMPARE(Hexalon_ModifyIPOverLan(&request, 2000), int(HX_SUCCESS));
    HexalonDeviceInfo info{};
    int error = 0;
    long handle = 0;
    QTRY_VERIFY_WITH_TIMEOUT(
        (handle = Hexalon_Login("127.0.0.77", request.device.tcpPort, "admin", Password, &info, &error)) >= 1,
        30000);
    Hexalon_Logout(handle);
}

void TestHexalon::talkEchoes()
{
    const long handle = login("dvr");
    QVERIFY(handle >= 1);
    FrameCollector heard;
    const long talk = Hexalon_StartTalk(handle, FrameCollector::onData, &heard);
    QVERIFY(talk >= 1);
    QByteArray block(320, '\0');
    for (int i = 0; i < block.size(); ++i)
        block[i] = char(0xD5 ^ (i & 0x7F));
    QCOMPARE(Hexalon_SendTalk(talk, reinterpret_cast<const unsigned char *>(block.constData()), int(block.size())),
             int(HX_SUCCESS));
    QTRY_VERIFY_WITH_TIMEOUT(heard.blockCount() >= 1, 30000);
    QCOMPARE(heard.blocks().first(), block);
    QCOMPARE(Hexalon_StopTalk(talk), int(HX_SUCCESS));
    QCOMPARE(Hexalon_SendTalk(talk, reinterpret_cast<const unsigned char *>(block.constData()), 10),
             int(HX_ERR_INVALID_HANDLE));
    Hexalon_Logout(handle);
}

void TestHexalon::upgrade_data()
{
    QTest::addColumn<QByteArray>("firmware");
    QTest::addColumn<int>("lastStep");
    QTest::addColumn<int>("lastValue");
    QTest::newRow("bad format") << QByteArray(200000, 'x') << int(HX_UPGRADE_FAILED) << int(HX_UPGRADE_INVALID_FORMAT);
    QTest::newRow("good image") << (QByteArray("HXFW") + QByteArray(300000, 'f')) << int(HX_UPGRADE_DONE) << 0;
}

void TestHexalon::upgrade()
{
    QFETCH(QByteArray, firmware);
    QFETCH(int, lastStep);
    QFETCH(int, lastValue);
    {
        std::lock_guard<std::mutex> lock(g_events.lock);
        g_events.upgradeSteps.clear();
    }
    long handle = 0;
    QTRY_VERIFY_WITH_TIMEOUT((handle = login("upg")) >= 1, 30000); // the previous row's reboot may still run
    QCOMPARE(int(Hexalon_StartUpgrade(handle, m_dir.filePath("missing.bin").toUtf8().constData(), onUpgradeStep,
                                      nullptr)),
             int(HX_ERR_OPEN_FILE));
    const QString path = m_dir.filePath("firmware.bin");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(firmware);
    file.close();
    const long upgrade = Hexalon_StartUpgrade(handle, path.toUtf8().constData(), onUpgradeStep, nullptr);
    QVERIFY(upgrade >= 1);
    QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                 std::lock_guard<std::mutex> lock(g_events.lock);
                                 return !g_events.upgradeSteps.isEmpty()
                                        && (g_events.upgradeSteps.last().first == HX_UPGRADE_DONE
                                            || g_events.upgradeSteps.last().first == HX_UPGRADE_FAILED);
                             }()),
                             30000);
    std::lock_guard<std::mutex> lock(g_events.lock);
    const auto steps = g_events.upgradeSteps;
    QCOMPARE(steps.first().first, int(HX_UPGRADE_STARTED));
    QVERIFY(steps.contains(qMakePair(int(HX_UPGRADE_SENDING), 100)));
    QCOMPARE(steps.last().first, lastStep);
    QCOMPARE(steps.last().second, lastValue);
    if (lastStep == HX_UPGRADE_DONE)
        QVERIFY(steps.contains(qMakePair(int(HX_UPGRADE_WRITING), 100)));
}

void TestHexalon::deviceLogQueryAndClear()
{
    const long handle = login("dvr");
    QVERIFY(handle >= 1);
    const HexalonTime begin = hexalon::toHexalonTime(QDateTime::currentSecsSinceEpoch() - 3 * 86400);
    const HexalonTime end = hexalon::toHexalonTime(QDateTime::currentSecsSinceEpoch() + 60);
    QVector<HexalonLogEntry> entries(128);
    int count = 0;
    QCOMPARE(Hexalon_QueryLog(handle, HX_LOG_ALL, &begin, &end, entries.data(), entries.size(), &count, 0),
             int(HX_SUCCESS));
    QVERIFY(count > 0);
    bool sawLogin = false;
    for (int i = 0; i < count; ++i)
        sawLogin = sawLogin || (entries[i].type == HX_LOG_ACCOUNT && QByteArray(entries[i].detail) == "Network");
    QVERIFY(sawLogin);
    QCOMPARE(Hexalon_QueryLog(handle, HX_LOG_ALARM, &begin, &end, entries.data(), entries.size(), &count, 0),
             int(HX_SUCCESS));
    for (int i = 0; i < count; ++i)
        QCOMPARE(entries[i].type, int(HX_LOG_ALARM));
    QCOMPARE(Hexalon_ClearLog(handle), int(HX_SUCCESS));
    QCOMPARE(Hexalon_QueryLog(handle, HX_LOG_ALL, &begin, &end, entries.data(), entries.size(), &count, 0),
             int(HX_SUCCESS));
    QCOMPARE(count, 0);
    Hexalon_Logout(handle);
}

void TestHexalon::deviceTimeAndFileUpload()
{
    const long handle = login("dvr");
    QVERIFY(handle >= 1);
    const HexalonTime set = hexalon::toHexalonTime(QDateTime::currentSecsSinceEpoch() - 7200);
    QCOMPARE(Hexalon_SetTime(handle, &set), int(HX_SUCCESS));
    HexalonTime now{};
    QCOMPARE(Hexalon_GetTime(handle, &now), int(HX_SUCCESS));
    QVERIFY(qAbs(hexalon::toSeconds(now) - hexalon::toSeconds(set)) < 60);
    HexalonTime restore = hexalon::toHexalonTime(QDateTime::currentSecsSinceEpoch());
    QCOMPARE(Hexalon_SetTime(handle, &restore), int(HX_SUCCESS));

    const QString voice = m_dir.filePath("customAlarmVoice.pcm");
    QFile file(voice);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(8000, '\x10'));
    file.close();
    const int before = m_sim.control("counters", "dvr")["uploads"].asInt();
    QCOMPARE(Hexalon_UploadFile(handle, 1, voice.toUtf8().constData(), "[0]", 0), int(HX_SUCCESS));
    QCOMPARE(m_sim.control("counters", "dvr")["uploads"].asInt(), before + 1);
    QCOMPARE(Hexalon_UploadFile(handle, 1, m_dir.filePath("none.pcm").toUtf8().constData(), "", 0),
             int(HX_ERR_OPEN_FILE));
    Hexalon_Logout(handle);
}

void TestHexalon::downloadOfH265ChannelIsNamedH265()
{
    const long handle = login("dvr");
    QVERIFY(handle >= 1);
    const HexalonTime begin = yesterdayAt(11, 0, 0);
    const HexalonTime end = yesterdayAt(11, 0, 20);
    char path[256] = {0};
    FrameCollector progress;
    const long download = Hexalon_DownloadByTime(handle, 3, &begin, &end, m_dir.path().toUtf8().constData(), path,
                                                 sizeof(path), FrameCollector::onProgress, &progress);
    QVERIFY(download >= 1);
    QVERIFY(QString(path).endsWith(".h265"));
    QTRY_VERIFY_WITH_TIMEOUT(progress.finished(), 60000);
    Hexalon_StopDownload(download);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray elementary;
    QList<PrivateFrameHead::Head> heads;
    QVERIFY(ElementaryStream::strip(file.readAll(), &elementary, &heads));
    QCOMPARE(heads.first().encoding, int(PrivateFrameHead::EncodingH265));
    const auto decoded = ElementaryStream::decode(elementary, AV_CODEC_ID_HEVC);
    QCOMPARE(decoded.errors, 0);
    QCOMPARE(decoded.pictures, 20 * 15);
    Hexalon_Logout(handle);
}

QTEST_GUILESS_MAIN(TestHexalon)
#include "TestHexalon.moc"
