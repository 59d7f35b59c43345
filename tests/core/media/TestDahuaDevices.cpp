// Dahua devices (vendor 3) through the exports against devsim's Dahua
// family: login and its refusal, live video, snapshots, record search, PTZ,
// LAN search into the LAN table, relogin, plan recordings played back
// through the Dahua player, the player's own AVI recording, and the calls
// the family cannot make; the player's H.265 and size-split recordings
// indexed under their real names, and dropped or unwritable transfers told
// at once.
#include "AviWriter.h"
#include "CAppThread.h"
#include "CDahuaSocket.h"
#include "CDecodeSoftChannel.h"
#include "DhNet.h"
#include "VendorDeviceHarness.h"

#include <QImageReader>
#include <QRegularExpression>
#include <algorithm>
#include <atomic>
#include <functional>

using namespace tavrin;

class TestDahuaDevices : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void wrongPasswordIsRefused();
    void livePaintsAndSnapshots();
    void recordSearchAnswersTheIndex();
    void ptzCommandsReachTheDevice();
    void lanSearchFillsTheLanTable();
    void planRecordingHoldsTheStreamAndPlaysBack();
    void openFileDoesNotWaitForTheIndex_data();
    void openFileDoesNotWaitForTheIndex();
    void manualRecordingIsAnAvi();
    void h265PlayerRecordingIsIndexedAndPlays_data();
    void h265PlayerRecordingIsIndexedAndPlays();
    void playerRecordingSplitsAreIndexed_data();
    void playerRecordingSplitsAreIndexed();
    void deviceFilePlaysInItsWindow();
    void playbackByTimeDeliversTheRange();
    void downloadByFileMatchesTheIndex();
    void downloadByTimeSpansTheRange();
    void droppedTransferIsToldAtOnce_data();
    void droppedTransferIsToldAtOnce();
    void unwritableDownloadIsToldAsFailed();
    void alarmReachesTheDispatchThread();
    void timeAndRebootReachTheDevice();
    void droppedDeviceLogsInAgain();
    void missingCallsAnswerNotSupported_data();
    void missingCallsAnswerNotSupported();
    void everySdkCodeIsMapped();

private:
    bool waitForProgress(int subtype, const std::function<bool(const HostNote &)> &match, long device = 0,
                         int timeoutMs = 30000);
    QString downloadFolder() const { return m_h.dir().filePath("downloads"); }
    long loginHandle() const { return DeviceAccessSession::device(int(m_device)).LoginHandle; }
    QString startPlayerRecording(bool manual, long device, const QString &deviceName, int window);
    void stopPlayerRecording(bool manual, long device, int window);
    int indexRows(const QString &where) const { return m_h.sqlite("SELECT COUNT(*) FROM Records WHERE " + where).toInt(); }

    // "yard" sends H.265 on its one channel; "slow" downloads at 48 kB a second.
    VendorDeviceHarness m_h{"dahua", DEVICE_VENDOR_DAHUA,
                            {"id=yard,family=dahua,channels=1,h265=0,password=secret",
                             "id=slow,family=dahua,channels=1,password=secret,record-seconds=20,download-kbps=48"}};
    long m_device = 0;
    long m_yard = 0;
    long m_slow = 0;
    QString m_planFile; // Annex-B video as the channel sent it
};

void TestDahuaDevices::initTestCase()
{
    QVERIFY(m_h.start());
    int result = 0;
    m_device = m_h.add("dev", "Gate", VendorDeviceHarness::Password, &result);
    QVERIFY(m_device > 0);
    QCOMPARE(result, 1);
    QCOMPARE(DeviceAccessSession::state(int(m_device)), 2);
    QCOMPARE(DeviceAccessSession::device(int(m_device)).AnalogChannels, 2);
    m_yard = m_h.add("yard", "Yard", VendorDeviceHarness::Password, &result);
    QVERIFY(m_yard > 0);
    QCOMPARE(result, 1);
    m_slow = m_h.add("slow", "Slow", VendorDeviceHarness::Password, &result);
    QVERIFY(m_slow > 0);
    QCOMPARE(result, 1);
    QVERIFY(Tavrin_Client_SetCapturePath(m_h.dir().filePath("captures").toUtf8().constData()) == 1);
    QCOMPARE(Tavrin_Client_SetDownloadPath(downloadFolder().toUtf8().constData()), 1);
    HostNotes::instance().copyBytes = [](const HostNote &n) {
        if (n.msgClass == 1 && n.subtype == 12 && n.v4)
            return QByteArray(reinterpret_cast<const char *>(n.v4), sizeof(Tavrin_RecordInfo));
        if (n.msgClass == 3 && (n.subtype == 10 || n.subtype == 11) && n.v5)
            return QByteArray(reinterpret_cast<const char *>(n.v5));
        return QByteArray();
    };
}

// A host note of class 3 and that subtype for the device (0: the main one).
bool TestDahuaDevices::waitForProgress(int subtype, const std::function<bool(const HostNote &)> &match, long device,
                                       int timeoutMs)
{
    return QTest::qWaitFor([&] {
        for (const HostNote &n : HostNotes::instance().of(3, subtype, int(device ? device : m_device)))
            if (match(n))
                return true;
        return false;
    }, timeoutMs);
}

void TestDahuaDevices::init()
{
    HostNotes::instance().clear();
}

void TestDahuaDevices::cleanupTestCase()
{
    m_h.stop();
}

void TestDahuaDevices::wrongPasswordIsRefused()
{
    m_h.checkWrongPasswordIsRefused();
}

void TestDahuaDevices::livePaintsAndSnapshots()
{
    QVERIFY(m_h.open(m_device, 3, 1));
    QTRY_VERIFY_WITH_TIMEOUT(VendorDeviceHarness::paintedPixels(m_h.window(3)) > 100, 30000);
    int width = 0, height = 0;
    QVERIFY(Tavrin_Client_GetVideoSize(3, &width, &height));
    QCOMPARE(QSize(width, height), QSize(640, 360));
    QCOMPARE(Tavrin_Client_CaptureByWnd(3, 0, nullptr), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!VendorDeviceHarness::notesOfWindow(3, 2, 3).isEmpty(), 30000);
    const QStringList captures = VendorDeviceHarness::filesUnder(m_h.dir().filePath("captures"));
    QCOMPARE(captures.size(), 1);
    QImageReader picture(captures.first());
    QCOMPARE(picture.format(), QByteArray("bmp"));
    QCOMPARE(picture.size(), QSize(640, 360));
    Tavrin_Client_StopPreviewByWnd(3);
}

void TestDahuaDevices::recordSearchAnswersTheIndex()
{
    // devsim records every hour and keeps alarm and motion files besides.
    const QList<Tavrin_RecordInfo> found = m_h.searchDay(m_device, 0);
    int regular = 0;
    for (const Tavrin_RecordInfo &r : found) {
        QCOMPARE(r.DeviceID, int(m_device));
        QCOMPARE(r.Channel, 0);
        QVERIFY2(r.RecordType >= 1 && r.RecordType <= 3, qPrintable(QString::number(r.RecordType)));
        regular += r.RecordType == 3;
        QVERIFY(r.End > r.Begin);
        QVERIFY(r.FileSize > 0);
    }
    QVERIFY2(regular >= 23, qPrintable(QString::number(regular)));
}

void TestDahuaDevices::ptzCommandsReachTheDevice()
{
    const int before = m_h.sim().control("counters", "dev")["ptzCommands"].asInt();
    QCOMPARE(Tavrin_Client_SendPTZCtrl(m_device, 1, 17, 12, 0), 1);
    QTRY_COMPARE_WITH_TIMEOUT(m_h.sim().control("counters", "dev")["ptzCommands"].asInt(), before + 1, 30000);
    const Json::Value last = m_h.sim().control("counters", "dev")["lastPtz"];
    QCOMPARE(last["channel"].asInt(), 1);
    QCOMPARE(last["command"].asInt(), 17);
    QCOMPARE(last["param1"].asInt(), 12);
}

void TestDahuaDevices::lanSearchFillsTheLanTable()
{
    Tavrin_LanDeviceInfo entries[16];
    int count = 16;
    QCOMPARE(Tavrin_Client_SearchDevice(entries, &count, 1, 1000, 0), 0);
    const std::string mac = m_h.sim().device("dev")->settings().mac;
    const QString key = QString::fromStdString(mac + "_" + mac);
    Tavrin_LanDeviceInfo found;
    QCOMPARE(Tavrin_Client_GetLanDeviceInfo(key, &found), 1);
    QCOMPARE(found.Vendor, int(DEVICE_VENDOR_DAHUA));
    QCOMPARE(QString(found.IPAddress), QString("127.0.0.1"));
    QCOMPARE(found.TCPPort, m_h.sim().port("dev"));
    QCOMPARE(QString(found.SerialNo), QString::fromStdString(m_h.sim().serial("dev")));
}

void TestDahuaDevices::planRecordingHoldsTheStreamAndPlaysBack()
{
    QVERIFY(m_h.open(m_device, 1, 0));
    const QString folder = m_h.recordRoot() + "/Ch1_Gate";
    const QString file = m_h.planRecording(1, folder);
    QVERIFY(!file.isEmpty());
    QVERIFY2(QFileInfo(file).fileName().contains(QRegularExpression("^\\d{17}\\.h264$")), qPrintable(file));
    QTRY_COMPARE_WITH_TIMEOUT(m_h.sqlite("SELECT COUNT(*) FROM Records WHERE FilePath = '" + file + "'"),
                              QString("1"), 30000);
    Tavrin_Client_StopPreviewByWnd(1);
    m_planFile = file;
    // The stream as received is Annex-B; it starts inside a group of pictures.
    QCOMPARE(VendorDeviceHarness::run("ffprobe", {"-v", "quiet", "-f", "h264", "-select_streams", "v:0",
                                                  "-show_entries", "stream=codec_name,width,height", "-of",
                                                  "csv=p=0", file}),
             QString("h264,640,360"));

    QWidget screen;
    screen.resize(160, 90);
    screen.show();
    CDecodeSoftChannel channel(331);
    channel.SetWindow(screen.winId());
    QVERIFY(channel.OpenFile(0, DEVICE_VENDOR_DAHUA, QFile::encodeName(file).constData()));
    QVERIFY(channel.Play(0));
    QTRY_VERIFY_WITH_TIMEOUT(VendorDeviceHarness::paintedPixels(screen) > 100, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(channel.GetPlayPos(0) > 0.0f, 30000);
    QVERIFY(channel.Pause(0, 1));
    channel.Stop(0, 0);
    QVERIFY(channel.CloseFile(0));
}

void TestDahuaDevices::openFileDoesNotWaitForTheIndex_data()
{
    QTest::addColumn<int>("decoderKind");
    QTest::addColumn<int>("window");
    QTest::newRow("the vendor's code") << int(DEVICE_VENDOR_DAHUA) << 259;
    // Annex-B from the first byte, so with kind 0 the file goes to the Dahua player.
    QTest::newRow("\"Open file\" (kind 0)") << 0 << 260;
}

void TestDahuaDevices::openFileDoesNotWaitForTheIndex()
{
    QFETCH(int, decoderKind);
    QFETCH(int, window);
    QVERIFY(!m_planFile.isEmpty());
    m_h.checkOpenDoesNotWaitForIndexing(m_planFile, window, decoderKind);
}

void TestDahuaDevices::manualRecordingIsAnAvi()
{
    QVERIFY(m_h.open(m_device, 2, 0));
    const QString folder = m_h.dir().filePath("manual");
    QCOMPARE(Tavrin_Client_StartManualRecord(2, folder.toLocal8Bit().constData()), 1);
    QTRY_COMPARE_WITH_TIMEOUT(Tavrin_Client_isRecording(2), 1, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(VendorDeviceHarness::firstFileLargerThan(folder, 60000), 30000);
    QCOMPARE(Tavrin_Client_StopManualRecord(2), 1);
    QTRY_COMPARE_WITH_TIMEOUT(Tavrin_Client_isRecording(2), 0, 30000);
    const QString avi = VendorDeviceHarness::firstFileUnder(folder);
    QVERIFY2(QFileInfo(avi).fileName().contains(QRegularExpression("^\\d{17}\\.avi$")), qPrintable(avi));
    QCOMPARE(VendorDeviceHarness::probe(avi), QString("h264,640,360"));
    Tavrin_Client_StopPreviewByWnd(2);
}

// Manual recordings go into the window's folder, device-alarm recordings into
// the channel's folder of the alarm records: the folder the files go to.
QString TestDahuaDevices::startPlayerRecording(bool manual, long device, const QString &deviceName, int window)
{
    if (manual) {
        const QString base = m_h.dir().filePath(QString("manual-%1").arg(window));
        if (!m_h.open(device, window, 0) || Tavrin_Client_StartManualRecord(window, base.toLocal8Bit().constData()) != 1)
            return {};
        return base + QString("/%1").arg(window + 1);
    }
    const time_t now = Clock::instance().now().toSecsSinceEpoch();
    Tavrin_Client_StartDevAlarmRecord(device, 0, 2, now, now + 600, window);
    return CDataCenter::Instance()->alarmRecordFolder() + "/Ch1_" + deviceName;
}

void TestDahuaDevices::stopPlayerRecording(bool manual, long device, int window)
{
    if (manual) {
        QCOMPARE(Tavrin_Client_StopManualRecord(window), 1);
        QTRY_COMPARE_WITH_TIMEOUT(Tavrin_Client_isRecording(window), 0, 30000);
        Tavrin_Client_StopPreviewByWnd(window);
    } else {
        Tavrin_Client_StopDevAlarmRecord(device, 0, 2, window);
    }
}

void TestDahuaDevices::h265PlayerRecordingIsIndexedAndPlays_data()
{
    QTest::addColumn<bool>("manual");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("window");
    QTest::newRow("manual") << true << 4 << 5;
    QTest::newRow("device alarm") << false << 1 << 6;
}

// The player writes an H.265 stream as a raw ".h265" file: the local index
// names that file, which the operator's search finds and which plays.
void TestDahuaDevices::h265PlayerRecordingIsIndexedAndPlays()
{
    QFETCH(bool, manual);
    QFETCH(int, type);
    QFETCH(int, window);
    const int64_t begin = Clock::instance().now().toSecsSinceEpoch();
    const QString folder = startPlayerRecording(manual, m_yard, "Yard", window);
    QVERIFY(!folder.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(VendorDeviceHarness::firstFileLargerThan(folder, 60000), 30000);
    stopPlayerRecording(manual, m_yard, window);
    const QString file = VendorDeviceHarness::firstFileUnder(folder);
    QVERIFY2(file.endsWith(".h265"), qPrintable(file));
    QTRY_COMPARE_WITH_TIMEOUT(indexRows(QString("Type = %1 AND FilePath = '%2'").arg(type).arg(file)), 1, 30000);
    QCOMPARE(indexRows("FilePath LIKE '" + folder + "/%'"), 1);

    Tavrin_RecordInfo found[8];
    int count = 8;
    const int64_t end = Clock::instance().now().toSecsSinceEpoch() + 10;
    // The test's clock stands still: both recordings of this test lie in the span.
    QVERIFY(Tavrin_Client_QureyLocalRecordByChannel(m_yard, 0, int(begin & 0xffffffff), int(begin >> 32),
                                                    int(end & 0xffffffff), int(end >> 32), 0, found, &count)
            >= 1);
    const auto listed = std::find_if(found, found + count, [&](const Tavrin_RecordInfo &r) {
        return QString::fromLocal8Bit(r.FileName) == file;
    });
    QVERIFY(listed != found + count);
    const int player = 256 + window; // a window of its own, on which nothing was drawn before
    QWidget &screen = m_h.window(player);
    QCOMPARE(Tavrin_Client_PlaybackByFile(player, listed, 1, 0, 0, nullptr, nullptr), 1);
    QTRY_VERIFY_WITH_TIMEOUT(VendorDeviceHarness::paintedPixels(screen) > 100, 30000);
    QCOMPARE(Tavrin_Client_StopPlayback(player), 1);
}

void TestDahuaDevices::playerRecordingSplitsAreIndexed_data()
{
    QTest::addColumn<bool>("manual");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("window");
    QTest::newRow("manual") << true << 4 << 7;
    QTest::newRow("device alarm") << false << 1 << 8;
}

// A player recording goes on in the next file when one reaches its size
// limit (small here): every part stays within it, reads as AVI and is indexed.
void TestDahuaDevices::playerRecordingSplitsAreIndexed()
{
    QFETCH(bool, manual);
    QFETCH(int, type);
    QFETCH(int, window);
    constexpr int Limit = 150000;
    AviWriter::setDefaultSizeLimit(Limit);
    const QString folder = startPlayerRecording(manual, m_device, "Gate", window);
    QVERIFY(!folder.isEmpty());
    const QString inFolder = QString("Type = %1 AND FilePath LIKE '%2/%'").arg(type).arg(folder);
    // The record timer reports each finished part once a second of the clock.
    QVERIFY(QTest::qWaitFor([&] {
        m_h.advanceSeconds(1);
        return VendorDeviceHarness::filesUnder(folder).size() >= 3 && indexRows(inFolder) >= 2;
    }, 60000));
    stopPlayerRecording(manual, m_device, window);
    AviWriter::setDefaultSizeLimit(0);
    // A last part of 3000 bytes or less is deleted rather than indexed.
    QTRY_COMPARE_WITH_TIMEOUT(indexRows(inFolder), int(VendorDeviceHarness::filesUnder(folder).size()), 30000);
    for (const QString &file : VendorDeviceHarness::filesUnder(folder)) {
        QVERIFY2(QFileInfo(file).size() <= Limit, qPrintable(file));
        QCOMPARE(indexRows("FilePath = '" + file + "'"), 1);
        QCOMPARE(VendorDeviceHarness::probe(file), QString("h264,640,360"));
    }
}

void TestDahuaDevices::deviceFilePlaysInItsWindow()
{
    QList<Tavrin_RecordInfo> files = m_h.searchDay(m_device, 0);
    QVERIFY(!files.isEmpty());
    Tavrin_RecordInfo file = files.last();
    HostNotes::instance().clear();
    const int before = m_h.sim().control("counters", "dev")["playbacks"].asInt();
    QWidget &window = m_h.window(256);
    QCOMPARE(Tavrin_Client_PlaybackByFile(256, &file, 1, 0, 0, nullptr, nullptr), 1);
    QVERIFY(HostNotes::instance().waitFor(3, 8, m_device));
    QTRY_VERIFY_WITH_TIMEOUT(VendorDeviceHarness::paintedPixels(window) > 100, 30000);
    QCOMPARE(m_h.sim().control("counters", "dev")["playbacks"].asInt(), before + 1);
    QCOMPARE(Tavrin_Client_FastPlayback(256), 1);
    QCOMPARE(Tavrin_Client_GetPlaySpeed(256), 2048);
    QCOMPARE(Tavrin_Client_PasuePlayback(256), 1);
    int mode = 0;
    QCOMPARE(Tavrin_Client_GetPlaybackStatus(256, &mode), 2);
    QCOMPARE(mode, 2);
    QCOMPARE(Tavrin_Client_StopPlayback(256), 1);
    QTRY_COMPARE_WITH_TIMEOUT(Tavrin_Client_GetPlaybackStatus(256, &mode), 0, 30000);
}

namespace {
struct Received
{
    std::atomic<qint64> bytes {0};
    std::atomic<bool> ended {false};
    static void data(long, int, const unsigned char *, int length, void *user)
    {
        static_cast<Received *>(user)->bytes += length;
    }
    static void progress(long, long long, long long done, void *user)
    {
        if (done == -1)
            static_cast<Received *>(user)->ended = true;
    }
};
} // namespace

void TestDahuaDevices::playbackByTimeDeliversTheRange()
{
    const QList<Tavrin_RecordInfo> files = m_h.searchDay(m_device, 1);
    QVERIFY(!files.isEmpty());
    Received received;
    ISocketInterFace *dahua = m_h.connector();
    const long handle = dahua->PlaybackByTime(loginHandle(), 1, files.first().Begin, files.first().Begin + 2,
                                              &Received::progress, &Received::data, &received, 0, 0);
    QVERIFY(handle > 0);
    QVERIFY(dahua->FastPlayback(handle, 1, 3));
    QVERIFY(!dahua->FastPlayback(handle, 1, 4));
    QTRY_VERIFY_WITH_TIMEOUT(received.ended, 30000);
    QVERIFY(received.bytes > 10000);
    QVERIFY(dahua->StopPlayback(handle));
    QVERIFY(!dahua->StopPlayback(handle));
}

void TestDahuaDevices::downloadByFileMatchesTheIndex()
{
    QList<Tavrin_RecordInfo> files = m_h.searchDay(m_device, 0);
    QVERIFY(!files.isEmpty());
    Tavrin_RecordInfo file = files.first();
    HostNotes::instance().clear();
    QCOMPARE(Tavrin_Client_StartDownloadRecordFile(&file, nullptr, nullptr), 1);
    QVERIFY(waitForProgress(10, [](const HostNote &n) { return n.v6 == 1000; }));
    HostNote done;
    for (const HostNote &n : HostNotes::instance().of(3, 10, int(m_device)))
        if (n.v6 == 1000)
            done = n;
    const QString path = QString::fromUtf8(done.bytes);
    QVERIFY2(path.startsWith(downloadFolder()) && path.endsWith(".h264"), qPrintable(path));
    QTRY_COMPARE_WITH_TIMEOUT(int((QFileInfo(path).size() + 1023) / 1024), file.FileSize, 30000);
}

void TestDahuaDevices::downloadByTimeSpansTheRange()
{
    const QList<Tavrin_RecordInfo> files = m_h.searchDay(m_device, 1);
    QVERIFY(!files.isEmpty());
    HostNotes::instance().clear();
    Tavrin_DownloadByTimeInfo request;
    request.DeviceID = int(m_device);
    request.Channel = 1;
    request.Begin = files.first().Begin + 1;
    request.End = files.first().Begin + 5;
    std::strcpy(request.FileName, "gate range");
    QCOMPARE(Tavrin_Client_DownloadByTime(&request, nullptr, nullptr), 1);
    QVERIFY(waitForProgress(11, [](const HostNote &n) { return n.v6 == 1000; }));
    HostNote done;
    for (const HostNote &n : HostNotes::instance().of(3, 11, int(m_device)))
        if (n.v6 == 1000)
            done = n;
    const QString path = QString::fromUtf8(done.bytes);
    QVERIFY2(QFileInfo(path).fileName().contains(QRegularExpression("^ch2_\\d{14}_\\d{14}\\.h264$")),
             qPrintable(path));
    // Four seconds of the channel's recording, in the devices' own frames.
    QVERIFY(QFileInfo(path).size() > 10000);
    QFile downloaded(path);
    QVERIFY(downloaded.open(QIODevice::ReadOnly));
    QVERIFY(downloaded.read(4) == QByteArray("\x00\x00\x01\xFC", 4));
}

void TestDahuaDevices::droppedTransferIsToldAtOnce_data()
{
    QTest::addColumn<bool>("download");
    QTest::newRow("download") << true;
    QTest::newRow("playback") << false;
}

// The device closes the connection halfway: the operator is told at once,
// not after the stall time (the test's clock stands still).
void TestDahuaDevices::droppedTransferIsToldAtOnce()
{
    QFETCH(bool, download);
    constexpr int Failed = -3;
    constexpr int Window = 258;
    QList<Tavrin_RecordInfo> files = m_h.searchDay(m_slow, 0);
    QVERIFY(!files.isEmpty());
    HostNotes::instance().clear();
    if (download) {
        QCOMPARE(Tavrin_Client_StartDownloadRecordFile(&files.last(), nullptr, nullptr), 1);
        QVERIFY(waitForProgress(10, [](const HostNote &n) { return n.v6 > 0; }, m_slow));
    } else {
        m_h.window(Window);
        QCOMPARE(Tavrin_Client_PlaybackByFile(Window, &files.last(), 1, 0, 0, nullptr, nullptr), 1);
        QVERIFY(HostNotes::instance().waitFor(3, 8, m_slow));
    }
    QCOMPARE(m_h.sim().control("drop", "slow")["status"].asInt(), 0);
    if (download) {
        QVERIFY(waitForProgress(12, [](const HostNote &n) { return n.v3 == Failed; }, m_slow, 8000));
        for (const HostNote &n : HostNotes::instance().of(3, 10, int(m_slow)))
            QVERIFY(n.v6 < 1000);
        // What came keeps a name that says it is partial.
        const QFileInfo whole(QString::fromUtf8(HostNotes::instance().of(3, 10, int(m_slow)).last().bytes));
        const QString partial = whole.path() + "/" + whole.completeBaseName() + "_partial." + whole.suffix();
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(partial), 30000);
        QVERIFY(!QFileInfo::exists(whole.filePath()));
    } else {
        QVERIFY(waitForProgress(15, [](const HostNote &n) { return n.v3 == 1 && n.v5 == Window; }, m_slow, 8000));
        int mode = -1;
        QCOMPARE(Tavrin_Client_GetPlaybackStatus(Window, &mode), 0);
    }
    // The drop took the login too: the relogin pass (on the test's clock) brings the device back.
    QVERIFY(HostNotes::instance().waitFor(1, 4, m_slow));
    QVERIFY(m_h.session().advanceUntil([&] { return DeviceAccessSession::state(int(m_slow)) == 2; }));
}

// A download whose file cannot be written fails at once, and once.
void TestDahuaDevices::unwritableDownloadIsToldAsFailed()
{
    const QList<Tavrin_RecordInfo> files = m_h.searchDay(m_device, 0);
    QVERIFY(!files.isEmpty());
    PlaybackFileEntry entry;
    std::memcpy(entry.fileName, files.first().FileName, sizeof entry.fileName);
    entry.beginTime = files.first().Begin;
    entry.endTime = files.first().End;
    entry.fileSize = files.first().FileSize;
    entry.recordType = files.first().RecordType;
    struct Outcome
    {
        std::atomic<int> failures {0};
        std::atomic<int> ends {0};
        static void progress(long, long long, long long done, void *user)
        {
            auto *self = static_cast<Outcome *>(user);
            (done == -2 ? self->failures : self->ends) += done < 0 ? 1 : 0;
        }
    } outcome;
    ISocketInterFace *dahua = m_h.connector();
    const long handle = dahua->DownloadByRecordFile(loginHandle(), 0, entry, "/dev/full", &Outcome::progress, &outcome);
    QVERIFY(handle > 0);
    QTRY_COMPARE_WITH_TIMEOUT(outcome.failures.load(), 1, 30000);
    QVERIFY(dahua->StopDownload(handle));
    QCOMPARE(outcome.failures.load(), 1);
    QCOMPARE(outcome.ends.load(), 0);
}

void TestDahuaDevices::alarmReachesTheDispatchThread()
{
    QMutex mutex;
    QList<ClientMessage> alarms;
    CAppThread::instance()->setEventHandler(2, [&](const ClientMessage &e) {
        QMutexLocker lock(&mutex);
        alarms.append(e);
    });
    Json::Value alarm;
    alarm["channel"] = 1;
    alarm["event"] = 7;
    alarm["state"] = 1;
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    QCOMPARE(m_h.sim().control("raise-alarm", "dev", alarm)["delivered"].asInt(), 1);
    QVERIFY(QTest::qWaitFor([&] { QMutexLocker lock(&mutex); return !alarms.isEmpty(); }, 30000));
    CAppThread::instance()->setEventHandler(2, [](const ClientMessage &) {});
    QMutexLocker lock(&mutex);
    const ClientMessage &e = alarms.first();
    QCOMPARE(e.paramInt(7), int(m_device));
    QCOMPARE(e.paramInt(1), 1);
    QCOMPARE(e.paramInt(2), 7);
    QCOMPARE(e.paramInt(3), 1);
    QVERIFY(qAbs(e.param(8) - before) < 600);
}

void TestDahuaDevices::timeAndRebootReachTheDevice()
{
    QCOMPARE(m_h.connector()->SyncTime(loginHandle(), QDateTime::currentDateTime()), int(TAVRIN_OK));
    m_h.checkKeyFrameRequest(loginHandle());
    m_h.checkRebootAndReturn(m_device);
}

void TestDahuaDevices::droppedDeviceLogsInAgain()
{
    m_h.checkDroppedDeviceLogsInAgain(m_device, 4);
}

void TestDahuaDevices::missingCallsAnswerNotSupported_data()
{
    QTest::addColumn<int>("call");
    const char *names[] = {"record", "save record", "net service", "JSON", "set JSON", "upload", "IP change",
                           "device log", "clear log", "talk", "upgrade", "channel names", "status report",
                           "direct login"};
    for (int i = 0; i < int(std::size(names)); ++i)
        QTest::newRow(names[i]) << i;
}

void TestDahuaDevices::missingCallsAnswerNotSupported()
{
    QFETCH(int, call);
    ISocketInterFace *dahua = m_h.connector();
    const long login = loginHandle();
    char buffer[TAVRIN_CHANNEL_NAMES_SIZE] = {};
    int length = 0;
    QByteArray json;
    std::vector<DeviceLogEntry> log;
    Tavrin_DeviceStatusInfo status;
    const Tavrin_DeviceInfo record = DeviceAccessSession::device(int(m_device));
    const long answers[] = {
        call == 0 ? dahua->GetRecord(login, 1, 0, buffer, 64, &length) : 0,
        call == 1 ? dahua->SaveRecord(login, 1, 0, buffer, 64) : 0,
        call == 2 ? dahua->GetNetService(login, 1, 0, buffer, 64, &length) : 0,
        call == 3 ? dahua->GetJson(login, "fVideo.Volume", 0, &json) : 0,
        call == 4 ? dahua->SetJson(login, "fVideo.Volume", 0, "{}") : 0,
        call == 5 ? dahua->UploadFile(login, 346, "voice.pcm", "[1]") : 0,
        call == 6 ? dahua->ModifyIPOverLan(Tavrin_ModifyIPInfo()) : 0,
        call == 7 ? dahua->QueryDeviceLog(login, 0, QDateTime(), QDateTime(), &log) : 0,
        call == 8 ? dahua->ClearDeviceLog(login) : 0,
        call == 9 ? dahua->StartTalk(login, nullptr, nullptr) : 0,
        call == 10 ? dahua->StartUpgrade(login, "firmware.bin", nullptr, nullptr) : 0,
        call == 11 ? dahua->GetChannelNames(login, buffer, &length) : 0,
        call == 12 ? dahua->GetStatusReport(login, &status) : 0,
        call == 13 ? dahua->ConnectDeviceDirect(record, nullptr) : 0,
    };
    QCOMPARE(answers[call], long(TAVRIN_ERR_NOT_SUPPORTED));
    QCOMPARE(dahua->lastError(), int(TAVRIN_ERR_NOT_SUPPORTED));
    QCOMPARE(DeviceAccessSession::state(int(m_device)), 2);
}

void TestDahuaDevices::everySdkCodeIsMapped()
{
    for (int code : DhNetAllErrors)
        QVERIFY2(CDahuaSocket::hasMapping(code), qPrintable(QString::number(code)));
    QCOMPARE(CDahuaSocket::Instance()->mapError(DHNET_ERR_PASSWORD), int(TAVRIN_ERR_WRONG_PASSWORD));
    QCOMPARE(CDahuaSocket::Instance()->mapError(9999), int(TAVRIN_ERR_UNKNOWN));
}

QTEST_MAIN(TestDahuaDevices)
#include "TestDahuaDevices.moc"
