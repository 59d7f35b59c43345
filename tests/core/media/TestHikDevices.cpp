// Hikvision devices (vendor 2) through the exports against devsim's
// Hikvision family: login and its refusal, live video, snapshots, record
// search, key frames, reboot, relogin, plan recordings played back through
// the Hikvision player (also when opened without the vendor's code, without
// waiting for the player's index), and the calls the family cannot make.
#include "CDecodeSoftChannel.h"
#include "CHikSocket.h"
#include "HikNet.h"
#include "VendorDeviceHarness.h"

#include <QImageReader>
#include <QRegularExpression>

using namespace tavrin;

namespace {
// The stream header a Hikvision device sends first on every stream.
constexpr char HikStreamHeader[40] = {
    0x34, 0x48, 0x4B, 0x48, char(0xFE), char(0xB3), char(0xD0), char(0xD6), 0x08, 0x03, 0x04, 0x20, 0x00, 0x00,
    0x00, 0x00, 0x03, 0x10, 0x01, 0x10, 0x01, 0x10, 0x10, 0x00, char(0x80), 0x3E, 0x00, 0x00, 0x60, 0x01,
    0x20, 0x01, 0x11, 0x10, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00};
} // namespace

class TestHikDevices : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void wrongPasswordIsRefused();
    void livePaintsAndSnapshots();
    void recordSearchAnswersTheIndex();
    void keyFrameAndRebootReachTheDevice();
    void planRecordingHoldsTheStreamAndPlaysBack();
    void openFileDoesNotWaitForTheIndex_data();
    void openFileDoesNotWaitForTheIndex();
    void manualRecordingIsRefused();
    void droppedDeviceLogsInAgain();
    void missingCallsAnswerNotSupported_data();
    void missingCallsAnswerNotSupported();
    void everySdkCodeIsMapped();

private:
    long loginHandle() const { return DeviceAccessSession::device(int(m_device)).LoginHandle; }

    VendorDeviceHarness m_h{"hik", DEVICE_VENDOR_HIKVISION};
    long m_device = 0;
    QString m_streamFile; // the plan recording's Annex-B video, led by the stream header
};

void TestHikDevices::initTestCase()
{
    QVERIFY(m_h.start());
    int result = 0;
    m_device = m_h.add("dev", "Gate", VendorDeviceHarness::Password, &result);
    QVERIFY(m_device > 0);
    QCOMPARE(result, 1);
    QCOMPARE(DeviceAccessSession::state(int(m_device)), 2);
    QCOMPARE(DeviceAccessSession::device(int(m_device)).AnalogChannels, 2);
    QVERIFY(Tavrin_Client_SetCapturePath(m_h.dir().filePath("captures").toUtf8().constData()) == 1);
}

void TestHikDevices::init()
{
    HostNotes::instance().clear();
}

void TestHikDevices::cleanupTestCase()
{
    m_h.stop();
}

void TestHikDevices::wrongPasswordIsRefused()
{
    m_h.checkWrongPasswordIsRefused();
}

void TestHikDevices::livePaintsAndSnapshots()
{
    QVERIFY(m_h.open(m_device, 3, 1));
    QTRY_VERIFY_WITH_TIMEOUT(VendorDeviceHarness::paintedPixels(m_h.window(3)) > 100, 30000);
    QCOMPARE(Tavrin_Client_CaptureByWnd(3, 0, nullptr), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!VendorDeviceHarness::notesOfWindow(3, 2, 3).isEmpty(), 30000);
    const QStringList captures = VendorDeviceHarness::filesUnder(m_h.dir().filePath("captures"));
    QCOMPARE(captures.size(), 1);
    QImageReader picture(captures.first());
    QCOMPARE(picture.format(), QByteArray("bmp"));
    QCOMPARE(picture.size(), QSize(640, 360));
    Tavrin_Client_StopPreviewByWnd(3);
}

void TestHikDevices::recordSearchAnswersTheIndex()
{
    // devsim records every hour and keeps alarm and motion files besides.
    const QList<Tavrin_RecordInfo> found = m_h.searchDay(m_device, 1);
    int regular = 0;
    for (const Tavrin_RecordInfo &r : found) {
        QCOMPARE(r.DeviceID, int(m_device));
        QCOMPARE(r.Channel, 1);
        QVERIFY2(r.RecordType >= 1 && r.RecordType <= 3, qPrintable(QString::number(r.RecordType)));
        regular += r.RecordType == 3;
        QVERIFY(r.End > r.Begin);
        QVERIFY(r.FileSize > 0);
    }
    QVERIFY2(regular >= 23, qPrintable(QString::number(regular)));
}

void TestHikDevices::keyFrameAndRebootReachTheDevice()
{
    m_h.checkKeyFrameRequest(loginHandle());
    m_h.checkRebootAndReturn(m_device);
}

void TestHikDevices::planRecordingHoldsTheStreamAndPlaysBack()
{
    QVERIFY(m_h.open(m_device, 1, 0));
    const QString folder = m_h.recordRoot() + "/Ch1_Gate";
    const QString file = m_h.planRecording(1, folder);
    QVERIFY(!file.isEmpty());
    QVERIFY2(QFileInfo(file).fileName().contains(QRegularExpression("^\\d{17}\\.h264$")), qPrintable(file));
    QTRY_COMPARE_WITH_TIMEOUT(m_h.sqlite("SELECT COUNT(*) FROM Records WHERE FilePath = '" + file + "'"),
                              QString("1"), 30000);
    Tavrin_Client_StopPreviewByWnd(1);

    // The stream as received: the stream header when the recording saw it, then Annex-B.
    QFile raw(file);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    QByteArray bytes = raw.readAll();
    if (bytes.startsWith("4HKH"))
        bytes.remove(0, 40);
    const QString stripped = m_h.dir().filePath("stripped.h264");
    QFile out(stripped);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    out.close();
    // As the device's own recordings are: the 40-byte stream header, then the stream.
    m_streamFile = m_h.dir().filePath("headed.h264");
    QFile headed(m_streamFile);
    QVERIFY(headed.open(QIODevice::WriteOnly));
    headed.write(HikStreamHeader, sizeof HikStreamHeader);
    headed.write(bytes);
    headed.close();
    // The recording starts inside a group of pictures: ffprobe is told to keep quiet about the frames before the first key frame.
    QCOMPARE(VendorDeviceHarness::run("ffprobe", {"-v", "quiet", "-f", "h264", "-select_streams", "v:0", "-show_entries",
                                                  "stream=codec_name,width,height", "-of", "csv=p=0", stripped}),
             QString("h264,640,360"));

    // The Hikvision player plays the file.
    QWidget screen;
    screen.resize(160, 90);
    screen.show();
    CDecodeSoftChannel channel(330);
    channel.SetWindow(screen.winId());
    QVERIFY(channel.OpenFile(0, DEVICE_VENDOR_HIKVISION, QFile::encodeName(file).constData()));
    QVERIFY(channel.Play(0));
    QTRY_VERIFY_WITH_TIMEOUT(VendorDeviceHarness::paintedPixels(screen) > 100, 30000);
    QVERIFY(!channel.Fast(0)); // the player has no file controls here
    channel.Stop(0, 0);
    QVERIFY(channel.CloseFile(0));
}

void TestHikDevices::openFileDoesNotWaitForTheIndex_data()
{
    QTest::addColumn<int>("decoderKind");
    QTest::addColumn<int>("window");
    QTest::newRow("the vendor's code") << int(DEVICE_VENDOR_HIKVISION) << 259;
    // "4HKH" and 40 bytes, so with kind 0 the file goes to the Hikvision player.
    QTest::newRow("\"Open file\" (kind 0)") << 0 << 260;
}

void TestHikDevices::openFileDoesNotWaitForTheIndex()
{
    QFETCH(int, decoderKind);
    QFETCH(int, window);
    QVERIFY(!m_streamFile.isEmpty());
    m_h.checkOpenDoesNotWaitForIndexing(m_streamFile, window, decoderKind);
}

void TestHikDevices::manualRecordingIsRefused()
{
    QVERIFY(m_h.open(m_device, 2, 0));
    const QString folder = m_h.dir().filePath("manual");
    Tavrin_Client_StartManualRecord(2, folder.toLocal8Bit().constData());
    QTest::qWait(1500);
    QCOMPARE(Tavrin_Client_isRecording(2), 0);
    QVERIFY(VendorDeviceHarness::filesUnder(folder).isEmpty());
    Tavrin_Client_StopPreviewByWnd(2);
}

void TestHikDevices::droppedDeviceLogsInAgain()
{
    m_h.checkDroppedDeviceLogsInAgain(m_device, 4);
}

void TestHikDevices::missingCallsAnswerNotSupported_data()
{
    QTest::addColumn<int>("call");
    const char *names[] = {"device command", "record", "net service", "JSON", "PTZ", "LAN search", "time",
                           "device log", "clear log", "talk", "upgrade", "channel names", "status report",
                           "IP change"};
    for (int i = 0; i < int(std::size(names)); ++i)
        QTest::newRow(names[i]) << i;
}

void TestHikDevices::missingCallsAnswerNotSupported()
{
    QFETCH(int, call);
    ISocketInterFace *hik = m_h.connector();
    const long login = loginHandle();
    char buffer[TAVRIN_CHANNEL_NAMES_SIZE] = {};
    int length = 0;
    QByteArray json;
    std::vector<Tavrin_LanDeviceInfo> lan;
    std::vector<DeviceLogEntry> log;
    Tavrin_DeviceStatusInfo status;
    const long answers[] = {
        call == 0 ? hik->GetDevConfig(login, 0, 9, 0, buffer, 208, &length, 0) : 0,
        call == 1 ? hik->GetRecord(login, 1, 0, buffer, 64, &length) : 0,
        call == 2 ? hik->GetNetService(login, 1, 0, buffer, 64, &length) : 0,
        call == 3 ? hik->GetJson(login, "fVideo.Volume", 0, &json) : 0,
        call == 4 ? hik->PTZControl(login, 0, 253, 4, 0, 0, 0) : 0,
        call == 5 ? hik->SearchDevice(200, &lan, false) : 0,
        call == 6 ? hik->SyncTime(login, QDateTime::currentDateTime()) : 0,
        call == 7 ? hik->QueryDeviceLog(login, 0, QDateTime(), QDateTime(), &log) : 0,
        call == 8 ? hik->ClearDeviceLog(login) : 0,
        call == 9 ? hik->StartTalk(login, nullptr, nullptr) : 0,
        call == 10 ? hik->StartUpgrade(login, "firmware.bin", nullptr, nullptr) : 0,
        call == 11 ? hik->GetChannelNames(login, buffer, &length) : 0,
        call == 12 ? hik->GetStatusReport(login, &status) : 0,
        call == 13 ? hik->ModifyIPOverLan(Tavrin_ModifyIPInfo()) : 0,
    };
    QCOMPARE(answers[call], long(TAVRIN_ERR_NOT_SUPPORTED));
    QCOMPARE(hik->lastError(), int(TAVRIN_ERR_NOT_SUPPORTED));
    QCOMPARE(DeviceAccessSession::state(int(m_device)), 2);
}

void TestHikDevices::everySdkCodeIsMapped()
{
    for (int code : HikNetAllErrors)
        QVERIFY2(CHikSocket::hasMapping(code), qPrintable(QString::number(code)));
    QCOMPARE(CHikSocket::Instance()->mapError(HIKNET_ERR_PASSWORD), int(TAVRIN_ERR_WRONG_PASSWORD));
    QCOMPARE(CHikSocket::Instance()->mapError(9999), int(TAVRIN_ERR_UNKNOWN));
}

QTEST_MAIN(TestHikDevices)
#include "TestHikDevices.moc"
