// An ONVIF device (vendor 1) through the library against devsim's ONVIF
// family, set up as real cameras are (streams that ask for the password,
// main, sub, MJPEG and metadata profiles per source, service and stream
// addresses of another host, no HardwareId):
// discovery into the LAN table, add and login, a refused password, live
// video in an offscreen window, the sub stream, a recording ffprobe reads,
// PTZ and presets across a clock jump, a broken stream and a reboot seen by
// the host as a lost device that logs in again while a maker NVR of the same
// login handle keeps playing, and the device clock.
#include "COnvifFamily.h"
#include "COnvifSimDevice.h"
#include "COnvifSocket.h"
#include "DeviceAccessSession.h"
#include "DevsimFixture.h"
#include "TextField.h"

#include <QDirIterator>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>

using namespace tavrin;

namespace {

constexpr const char *Password = "onvif-pw";
constexpr int DeviceClockOffset = -7200; // a token stamped with this machine's clock would be stale

int paintedPixels(QWidget &widget)
{
    const QImage image = widget.grab().toImage();
    const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
    int count = 0;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width() - 8; x += 4)
            count += image.pixel(x, y) != background;
    return count;
}

QStringList filesUnder(const QString &folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << it.next();
    return out;
}

QString ffprobeVideo(const QString &file)
{
    QProcess p;
    p.start("ffprobe", {"-v", "error", "-select_streams", "v:0", "-show_entries", "stream=codec_name,width,height",
                        "-of", "csv=p=0", file});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardError()) + QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

} // namespace

class TestOnvifDevice : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void searchFillsTheLanTable();
    void addLogsIn();
    void serialComesFromTheCamera();
    void wrongPasswordIsRefused();
    void liveVideoPaints();
    void refusedStreamFailsOnlyItsWindow_data();
    void refusedStreamFailsOnlyItsWindow();
    void recordingPlaysInFfprobe();
    void ptzAndPresetsReachTheDevice();
    void ptzAnsweredWhileTheKeepAliveWaits();
    void brokenStreamGivesTheWindowUp();
    void rebootThenLoginAgain();
    void syncTimeSetsTheDeviceClock();
    void cameraGoneWithoutAStreamIsLost();
    void subStreamIsTheSmallProfile();
    void closedStreamEndsItsSession();
    void slowCameraHoldsUpNoOtherWindow();

private:
    devsim::COnvifSimDevice *device() { return m_sim.sim().onvif().device("cam"); }
    Tavrin_DeviceInfo record(const char *password);
    long login() const { return DeviceAccessSession::device(int(m_device)).LoginHandle; }
    int notes(int msgClass, int subtype) { return HostNotes::instance().of(msgClass, subtype, int(m_device)).size(); }
    QWidget *playWindow(int number);
    // The relogin passes run on the test's clock: advance it until the device is back.
    bool loggedInAgain(int loginsBefore);

    DevsimFixture m_sim{{std::string("id=cam,family=onvif,type=ipc,channels=2,name=Yard,profiles=full,rtsp-auth=1,"
                                     "reported-address=127.0.0.77,no-hardware-id=1,password=")
                             + Password,
                         std::string("id=nvr,type=nvr,channels=2,password=") + Password,
                         std::string("id=hidden,family=onvif,type=ipc,channels=1,name=Hidden,probe-type=device,"
                                     "ipv6-xaddr=1,service-path=/onvif/services,password=")
                             + Password}};
    long m_nvr = 0;
    QWidget *m_nvrWindow = nullptr;
    std::unique_ptr<DeviceAccessSession> m_session;
    long m_device = 0;
    QWidget *m_window = nullptr;
    QTemporaryDir m_dir;
};

void TestOnvifDevice::initTestCase()
{
    QVERIFY2(m_sim.start(), m_sim.error().c_str());
    device()->setClockOffset(DeviceClockOffset);
    device()->setRebootSeconds(1);
    qputenv("ONVIF_PROBE_TARGET", QByteArray("127.0.0.1:") + QByteArray::number(m_sim.sim().onvif().discoveryPort()));
    m_session = std::make_unique<DeviceAccessSession>();
    QVERIFY(m_session->loginOperator());
}

void TestOnvifDevice::cleanupTestCase()
{
    if (m_window)
        Tavrin_Client_StopPreviewByWnd(0);
    if (m_nvrWindow)
        Tavrin_Client_StopPreviewByWnd(2);
    m_session.reset();
    delete m_window;
    delete m_nvrWindow;
}

Tavrin_DeviceInfo TestOnvifDevice::record(const char *password)
{
    Tavrin_DeviceInfo r;
    setField(r.Address, QStringLiteral("127.0.0.1"));
    r.Port = device()->port();
    setField(r.Password, QString::fromLatin1(password));
    r.Vendor = DEVICE_VENDOR_ONVIF;
    return r;
}

// The "hidden" camera declares only tds:Device, lists an IPv6 service
// address first and serves on a path of its own.
void TestOnvifDevice::searchFillsTheLanTable()
{
    Tavrin_LanDeviceInfo entries[16];
    int count = 16;
    QCOMPARE(Tavrin_Client_SearchDevice(entries, &count, 1, 1000, 0), 0);
    const auto row = [&](devsim::COnvifSimDevice *d) {
        const QString uuid = QString::fromStdString(d->endpointUuid());
        return std::find_if(entries, entries + count, [&](const Tavrin_LanDeviceInfo &e) {
            return e.Vendor == 1 && fieldText(e.SerialNo) == uuid;
        });
    };
    const Tavrin_LanDeviceInfo *found = row(device());
    QVERIFY(found != entries + count);
    QCOMPARE(fieldText(found->IPAddress), QStringLiteral("127.0.0.1"));
    QCOMPARE(found->TCPPort, device()->port());
    QCOMPARE(fieldText(found->Name), QStringLiteral("Yard"));
    const QString uuid = QString::fromStdString(device()->endpointUuid());
    Tavrin_LanDeviceInfo stored;
    QCOMPARE(Tavrin_Client_GetLanDeviceInfo(uuid + "_" + uuid, &stored), 1);
    QCOMPARE(stored.Vendor, 1);

    devsim::COnvifSimDevice *hidden = m_sim.sim().onvif().device("hidden");
    const Tavrin_LanDeviceInfo *other = row(hidden);
    QVERIFY(other != entries + count);
    QCOMPARE(fieldText(other->IPAddress), QStringLiteral("127.0.0.1"));
    QCOMPARE(other->TCPPort, hidden->port());
    Tavrin_DeviceInfo r = record(Password);
    r.Port = other->TCPPort;
    Tavrin_DeviceInfo out;
    const long login = COnvifSocket::Instance()->ConnectDevice(r, &out);
    QVERIFY2(login > COnvifSocket::LoginHandleBase, qPrintable(QString::number(login)));
    QVERIFY(COnvifSocket::Instance()->DisconnectDevice(login));
}

// Added with one channel: the camera's two video sources set the count.
void TestOnvifDevice::addLogsIn()
{
    m_device = Tavrin_Client_AddDeviceByIP("127.0.0.1", device()->port(), "admin", Password, DEVICE_VENDOR_ONVIF,
                                           "yard", 0, 1, DEVICE_KIND_IPC, 1);
    QVERIFY(m_device > 0);
    QVERIFY(HostNotes::instance().waitFor(1, 3, int(m_device)));
    QTRY_COMPARE_WITH_TIMEOUT(DeviceAccessSession::state(int(m_device)), 2, 30000);
    const Tavrin_DeviceInfo d = DeviceAccessSession::device(int(m_device));
    QCOMPARE(d.Vendor, 1);
    QCOMPARE(d.AnalogChannels, 2);
    QVERIFY(d.LoginHandle > COnvifSocket::LoginHandleBase);
}

// Added by address alone, not from the search's table: the serial of the
// camera's device information becomes the record's serial once it logs
// in, and the device is found by it.
void TestOnvifDevice::serialComesFromTheCamera()
{
    devsim::COnvifSimDevice *hidden = m_sim.sim().onvif().device("hidden");
    const long id = Tavrin_Client_AddDeviceByIP("127.0.0.1", hidden->port(), "admin", Password, DEVICE_VENDOR_ONVIF,
                                                "hidden", 0, 1, DEVICE_KIND_IPC, 0);
    QVERIFY(id > 0);
    const auto remove = qScopeGuard([id] { Tavrin_Client_RemoveDevice(id); });
    QVERIFY(fieldText(DeviceAccessSession::device(int(id)).CloudID).isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(DeviceAccessSession::state(int(id)), int(DEVICE_LOGIN_STATE_ONLINE), 30000);
    const QString serial = QString::fromStdString(hidden->settings().serial);
    QVERIFY(!serial.isEmpty());
    QCOMPARE(fieldText(DeviceAccessSession::device(int(id)).CloudID), serial);
    Tavrin_DeviceInfo found;
    QCOMPARE(Tavrin_Client_GetDeviceByCloudID(serial.toUtf8().constData(), &found), 1);
    QCOMPARE(found.ID, int(id));
}

void TestOnvifDevice::wrongPasswordIsRefused()
{
    Tavrin_DeviceInfo out;
    QCOMPARE(COnvifSocket::Instance()->ConnectDevice(record("wrong"), &out), long(TAVRIN_ERR_WRONG_PASSWORD));
    QCOMPARE(COnvifSocket::Instance()->lastError(), int(TAVRIN_ERR_WRONG_PASSWORD));
}

QWidget *TestOnvifDevice::playWindow(int number)
{
    auto *window = new QWidget;
    window->resize(160, 90);
    window->show();
    Tavrin_Client_CreatePlayWindow(number, window->winId(), 0);
    return window;
}

void TestOnvifDevice::liveVideoPaints()
{
    m_window = playWindow(0);
    Tavrin_Client_StartPreview(m_device, 0, 0, 0, 0);
    QTRY_VERIFY_WITH_TIMEOUT(paintedPixels(*m_window) > 100, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(device()->counters()["rtspSessions"].asInt() >= 1, 30000);
}

// The camera answers, but refuses channel 2's stream: that window's open
// fails with the reason (the cell shows it), while the camera stays logged
// in and channel 1 goes on playing in window 0. Only a stream that broke, or
// a camera that cannot be reached, is a lost camera.
void TestOnvifDevice::refusedStreamFailsOnlyItsWindow_data()
{
    QTest::addColumn<QString>("streamPassword");
    QTest::addColumn<QString>("streamUri"); // %1: the camera's RTSP port
    QTest::addColumn<int>("result");
    QTest::newRow("wrong stream password") << "changed" << "" << int(TAVRIN_ERR_WRONG_PASSWORD);
    QTest::newRow("stream address refused") << "" << "file:///etc/passwd" << int(TAVRIN_ERR_NOT_SUPPORTED);
    QTest::newRow("stream without video") << "" << "rtsp://127.0.0.77:%1/ch1/meta" << int(TAVRIN_ERR_NOT_SUPPORTED);
    QTest::newRow("no stream server there") << "" << "rtsp://127.0.0.77:1/ch1" << int(TAVRIN_ERR_SERVER_CONNECT);
}

void TestOnvifDevice::refusedStreamFailsOnlyItsWindow()
{
    QFETCH(QString, streamPassword);
    QFETCH(QString, streamUri);
    QFETCH(int, result);
    QVERIFY(m_window);
    constexpr int Window = 5;
    const std::unique_ptr<QWidget> window(playWindow(Window));
    const int failed = notes(2, 0);
    const int givenUp = notes(2, 3);
    const int logins = notes(1, 3);
    const int losses = notes(1, 4);
    if (!streamPassword.isEmpty())
        device()->setStreamPassword(streamPassword.toStdString());
    if (!streamUri.isEmpty())
        device()->setStreamUri(streamUri.arg(device()->rtspPort()).toStdString());
    const auto restore = qScopeGuard([this] {
        device()->setStreamPassword(Password);
        device()->setStreamUri({});
    });
    Tavrin_Client_StartPreview(m_device, Window, 1, 0, 0);
    QVERIFY(QTest::qWaitFor(
        [&] {
            const QList<HostNote> answers = HostNotes::instance().of(2, 0, int(m_device));
            return answers.size() > failed && answers.last().v6 == result;
        },
        30000));
    QVERIFY(HostNotes::instance().waitFor(3, 1, int(m_device)));
    QCOMPARE(HostNotes::instance().of(3, 1, int(m_device)).last().v3, Window);
    QCOMPARE(HostNotes::instance().of(3, 1, int(m_device)).last().v6, intptr_t(result));
    // The camera is neither lost nor logged in again; no window was given up.
    QCOMPARE(DeviceAccessSession::state(int(m_device)), int(DEVICE_LOGIN_STATE_ONLINE));
    QCOMPARE(notes(2, 3), givenUp);
    QCOMPARE(notes(1, 3), logins);
    QCOMPARE(notes(1, 4), losses);
    // Window 0 goes on playing: its cell is painted again from new pictures.
    const int playing = device()->counters()["rtspPlaying"].asInt();
    QVERIFY(playing >= 1);
    m_window->update();
    QTRY_VERIFY_WITH_TIMEOUT(paintedPixels(*m_window) > 100, 30000);
    QCOMPARE(device()->counters()["rtspPlaying"].asInt(), playing);
}

// No stream is open, so none breaks: the keep-alive, on the test's clock,
// finds the camera gone, and the relogin brings it back.
void TestOnvifDevice::cameraGoneWithoutAStreamIsLost()
{
    Tavrin_Client_StopPreviewByWnd(0);
    QTRY_COMPARE_WITH_TIMEOUT(device()->counters()["rtspPlaying"].asInt(), 0, 30000);
    QCOMPARE(DeviceAccessSession::state(int(m_device)), int(DEVICE_LOGIN_STATE_ONLINE));
    const int logins = notes(1, 3);
    // Away until the keep-alive has found it gone; then it comes back.
    Json::Value offline;
    offline["seconds"] = 600;
    QCOMPARE(m_sim.control("offline", "cam", offline)["status"].asInt(), 0);
    QVERIFY(m_session->advanceUntil(
        [&] { return DeviceAccessSession::state(int(m_device)) == DEVICE_LOGIN_STATE_LOST; }));
    offline["seconds"] = 0;
    QCOMPARE(m_sim.control("offline", "cam", offline)["status"].asInt(), 0);
    QVERIFY(loggedInAgain(logins));
}

// Window 1 shows channel 2's sub stream: the source's small H.264 profile,
// not the main one, nor the MJPEG profile.
void TestOnvifDevice::subStreamIsTheSmallProfile()
{
    const int subSessions = device()->counters()["rtspSubSessions"].asInt();
    const std::unique_ptr<QWidget> window(playWindow(1));
    Tavrin_Client_StartPreview(m_device, 1, 1, 1, 0);
    QTRY_VERIFY_WITH_TIMEOUT(paintedPixels(*window) > 100, 30000);
    QCOMPARE(device()->counters()["rtspSubSessions"].asInt(), subSessions + 1);
    Tavrin_Client_StopPreviewByWnd(1);
}

// A window closed ends the camera's session with a TEARDOWN: a camera that
// keeps sessions until they time out would count it against its limit.
void TestOnvifDevice::closedStreamEndsItsSession()
{
    // The windows before have closed their streams.
    QTRY_COMPARE_WITH_TIMEOUT(device()->counters()["rtspPlaying"].asInt(), 0, 30000);
    const int teardowns = device()->counters()["rtspTeardowns"].asInt();
    const std::unique_ptr<QWidget> window(playWindow(6));
    Tavrin_Client_StartPreview(m_device, 6, 0, 0, 0);
    QTRY_VERIFY_WITH_TIMEOUT(paintedPixels(*window) > 100, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(device()->counters()["rtspPlaying"].asInt(), 1, 30000);
    Tavrin_Client_StopPreviewByWnd(6);
    QTRY_COMPARE_WITH_TIMEOUT(device()->counters()["rtspPlaying"].asInt(), 0, 30000);
    QCOMPARE(device()->counters()["rtspTeardowns"].asInt(), teardowns + 1);
}

// The camera holds its GetStreamUri answer; a maker channel opened right
// after it paints meanwhile. (The bound stays under the client's call
// time-out, after which the camera's open would give up and no longer hold
// the live module up.)
void TestOnvifDevice::slowCameraHoldsUpNoOtherWindow()
{
    QVERIFY(m_nvr);
    const std::unique_ptr<QWidget> camWindow(playWindow(3));
    const std::unique_ptr<QWidget> nvrWindow(playWindow(4));
    const int held = device()->counters()["streamUriHeld"].asInt();
    device()->holdStreamUri(true);
    Tavrin_Client_StartPreview(m_device, 3, 0, 0, 0);
    Tavrin_Client_StartPreview(m_nvr, 4, 1, 0, 0);
    QTRY_VERIFY_WITH_TIMEOUT(paintedPixels(*nvrWindow) > 100, COnvifSocket::CallTimeoutMs - 1000);
    const bool stillHeld = device()->counters()["streamUriHeld"].asInt() == held + 1 && paintedPixels(*camWindow) == 0;
    device()->holdStreamUri(false);
    QVERIFY(stillHeld);
    QTRY_VERIFY_WITH_TIMEOUT(paintedPixels(*camWindow) > 100, 30000);
    Tavrin_Client_StopPreviewByWnd(3);
    Tavrin_Client_StopPreviewByWnd(4);
}

void TestOnvifDevice::recordingPlaysInFfprobe()
{
    QVERIFY(m_window);
    const QString folder = m_dir.filePath("rec");
    QCOMPARE(Tavrin_Client_StartManualRecord(0, folder.toLocal8Bit().constData()), 1);
    QTRY_VERIFY_WITH_TIMEOUT(filesUnder(folder).size() == 1 && QFileInfo(filesUnder(folder)[0]).size() > 30000, 30000);
    Tavrin_Client_StopManualRecord(0);
    QTRY_VERIFY_WITH_TIMEOUT(Tavrin_Client_isRecording(0) == 0, 30000);
    const QString file = filesUnder(folder)[0];
    QVERIFY2(file.endsWith(".avi"), qPrintable(file));
    QTRY_COMPARE_WITH_TIMEOUT(ffprobeVideo(file), QStringLiteral("h264,640,360"), 30000);
}

// The camera's clock jumps an hour after login (an NTP sync): the first
// call is refused, the library reads the clock again and the call goes on.
// Presets are named by number and found again through GetPresets.
void TestOnvifDevice::ptzAndPresetsReachTheDevice()
{
    COnvifSocket *socket = COnvifSocket::Instance();
    const Json::Value before = device()->counters();
    device()->setClockOffset(DeviceClockOffset + 3600);
    QCOMPARE(socket->PTZControl(login(), 0, 3, 4, 0, 0, 0), 1);  // right at half speed
    QCOMPARE(socket->PTZControl(login(), 0, 3, 4, 0, 0, 1), 1);  // and stop
    QCOMPARE(socket->PTZControl(login(), 0, 9, 4, 0, 0, 0), 1);  // zoom in
    QCOMPARE(socket->PTZControl(login(), 1, 19, 5, 0, 0, 0), int(TAVRIN_ERR_NOT_FOUND)); // no preset 5 yet
    QCOMPARE(socket->PTZControl(login(), 1, 17, 5, 0, 0, 0), 1); // set preset 5
    QCOMPARE(socket->PTZControl(login(), 1, 17, 5, 0, 0, 0), 1); // and again: the same preset
    QCOMPARE(socket->PTZControl(login(), 1, 19, 5, 0, 0, 0), 1); // go to it
    QCOMPARE(device()->counters()["presets"].size(), 1u);
    QCOMPARE(socket->PTZControl(login(), 1, 18, 5, 0, 0, 0), 1); // clear it
    QCOMPARE(socket->PTZControl(login(), 0, 10, 4, 0, 0, 0), int(TAVRIN_ERR_NOT_SUPPORTED)); // focus
    QCOMPARE(socket->PTZControl(login(), 0, 26, 1, 0, 0, 0), int(TAVRIN_ERR_NOT_SUPPORTED)); // cruise
    QCOMPARE(socket->StartTalk(login(), nullptr, nullptr), long(TAVRIN_ERR_NOT_SUPPORTED));
    device()->setClockOffset(DeviceClockOffset);
    const Json::Value after = device()->counters();
    QCOMPARE(after["moves"].asInt(), before["moves"].asInt() + 2);
    QCOMPARE(after["zoomMoves"].asInt(), before["zoomMoves"].asInt() + 2); // the head has a zoom axis
    QCOMPARE(after["lastMoveTimeout"].asString(), std::string("PT10S"));
    QCOMPARE(after["presetSets"].asInt(), before["presetSets"].asInt() + 2);
    for (const char *name : {"stops", "presetGotos", "presetRemoves"})
        QVERIFY2(after[name].asInt() == before[name].asInt() + 1, name);
    QCOMPARE(after["presets"].size(), 0u);
}

// The camera holds its answer to the keep-alive's GetSystemDateAndTime, as
// a busy camera does: a PTZ move is answered while that question still waits
// on its open connection (the device counts the move as such), not after the
// keep-alive gave up, and the camera is not taken for lost.
void TestOnvifDevice::ptzAnsweredWhileTheKeepAliveWaits()
{
    COnvifSocket *socket = COnvifSocket::Instance();
    // The clock went back after the last case: one call follows it (reading
    // the clock again) before the camera holds its clock answers.
    QCOMPARE(socket->PTZControl(login(), 0, 3, 4, 0, 0, 1), 1);
    const Json::Value before = device()->counters();
    device()->holdSystemTime(true);
    const auto release = qScopeGuard([this] { device()->holdSystemTime(false); });
    QVERIFY(QTest::qWaitFor(
        [&] {
            m_session->advance(500);
            return device()->counters()["timeHeld"].asInt() > before["timeHeld"].asInt();
        },
        30000));
    QCOMPARE(socket->PTZControl(login(), 0, 3, 4, 0, 0, 0), 1); // right at half speed
    QCOMPARE(device()->counters()["movesWhileTimeHeld"].asInt(), before["movesWhileTimeHeld"].asInt() + 1);
    QCOMPARE(socket->PTZControl(login(), 0, 3, 4, 0, 0, 1), 1); // and stop
    QCOMPARE(DeviceAccessSession::state(int(m_device)), int(DEVICE_LOGIN_STATE_ONLINE));
}

bool TestOnvifDevice::loggedInAgain(int loginsBefore)
{
    return m_session->advanceUntil(
        [&] { return notes(1, 3) > loginsBefore && DeviceAccessSession::state(int(m_device)) == 2; });
}

// ONVIF keeps no connection but the stream: when it breaks, the host is
// told the window was given up and the device lost, and the relogin brings
// the device back so the window opens again.
void TestOnvifDevice::brokenStreamGivesTheWindowUp()
{
    QVERIFY(m_window);
    // A maker NVR whose SDK counts its logins from 1 as well plays beside the camera.
    m_nvr = Tavrin_Client_AddDeviceByIP("127.0.0.1", m_sim.port("nvr"), "admin", Password, 0, "nvr", 0, 0, 0, 0);
    QVERIFY(m_nvr > 0 && HostNotes::instance().waitFor(1, 3, int(m_nvr)));
    QTRY_COMPARE_WITH_TIMEOUT(DeviceAccessSession::state(int(m_nvr)), int(DEVICE_LOGIN_STATE_ONLINE), 30000);
    m_nvrWindow = playWindow(2);
    Tavrin_Client_StartPreview(m_nvr, 2, 0, 0, 0);
    QTRY_VERIFY_WITH_TIMEOUT(paintedPixels(*m_nvrWindow) > 100, 30000);

    const int givenUp = notes(2, 3);
    const int logins = notes(1, 3);
    device()->dropStreams();
    QVERIFY(HostNotes::instance().waitFor(2, 3, int(m_device), givenUp + 1));
    QCOMPARE(HostNotes::instance().of(2, 3, int(m_device)).last().v3, 0); // window 0
    QCOMPARE(notes(2, 3), givenUp + 1);                                    // once, not once per stream
    QCOMPARE(DeviceAccessSession::state(int(m_device)), int(DEVICE_LOGIN_STATE_LOST));
    // The NVR is neither lost nor given up, and goes on painting.
    QCOMPARE(DeviceAccessSession::state(int(m_nvr)), int(DEVICE_LOGIN_STATE_ONLINE));
    QVERIFY(HostNotes::instance().of(2, 3, int(m_nvr)).isEmpty());
    m_nvrWindow->update();
    QTRY_VERIFY_WITH_TIMEOUT(paintedPixels(*m_nvrWindow) > 100, 30000);
    QVERIFY(loggedInAgain(logins));
    const int opened = notes(3, 0);
    const int sessions = device()->counters()["rtspSessions"].asInt();
    Tavrin_Client_StartPreview(m_device, 0, 0, 0, 0);
    QVERIFY(HostNotes::instance().waitFor(3, 0, int(m_device), opened + 1));
    QTRY_VERIFY_WITH_TIMEOUT(device()->counters()["rtspSessions"].asInt() > sessions, 30000);
}

// A reboot the device accepted takes it away at once: the host sees it lost
// (not only when a stream breaks), and the relogin brings it back.
void TestOnvifDevice::rebootThenLoginAgain()
{
    const int givenUp = notes(2, 3);
    const int logins = notes(1, 3);
    QCOMPARE(Tavrin_Client_RebootDevice(m_device), 1);
    QTRY_COMPARE_WITH_TIMEOUT(device()->counters()["reboots"].asInt(), 1, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(DeviceAccessSession::state(int(m_device)), int(DEVICE_LOGIN_STATE_LOST), 30000);
    QVERIFY(HostNotes::instance().waitFor(2, 3, int(m_device), givenUp + 1));
    QVERIFY(loggedInAgain(logins));
    QCOMPARE(DeviceAccessSession::device(int(m_device)).AnalogChannels, 2);
}

void TestOnvifDevice::syncTimeSetsTheDeviceClock()
{
    QCOMPARE(device()->counters()["timeSets"].asInt(), 0);
    Tavrin_Client_SycDeviceTime(m_device);
    QTRY_COMPARE_WITH_TIMEOUT(device()->counters()["timeSets"].asInt(), 1, 30000);
    // The device now keeps the library's clock (the test's clock).
    const qint64 expected = Clock::instance().now().toSecsSinceEpoch() - QDateTime::currentSecsSinceEpoch();
    QVERIFY2(qAbs(device()->clockOffset() - expected) <= 5,
             qPrintable(QString("%1 vs %2").arg(device()->clockOffset()).arg(expected)));
}

QTEST_MAIN(TestOnvifDevice)
#include "TestOnvifDevice.moc"
