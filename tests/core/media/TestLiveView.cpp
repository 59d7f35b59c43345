// The live-view road through the exports against devsim: opens into offscreen
// windows, session reuse and stealing, closes, snapshots, PTZ, devices that
// are not logged in or drop away, and tours on the test's clock.
#include "../devices/DeviceAccessSession.h"
#include "CAppThread.h"
#include "CLogicMdl.h"
#include "CDecodeChannel.h"
#include "CDecodeChannelManager.h"
#include "CMonitorHandle.h"
#include "CMonitorMdl.h"
#include "CPlayWindowManager.h"
#include "DevsimFixture.h"
#include "TextField.h"

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QLoggingCategory>
#include <QMutex>
#include <QTemporaryDir>
#include <QWidget>

using namespace tavrin;

namespace {

constexpr const char *Password = "secret";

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

CMonitorMdl *liveModule()
{
    return static_cast<CMonitorMdl *>(CAppThread::instance()->logic()->module(ModuleLiveView));
}

// Notes of one kind for one window (value3), in arrival order.
QList<HostNote> windowNotes(int msgClass, int subtype, int window)
{
    QList<HostNote> found;
    for (const HostNote &n : HostNotes::instance().all())
        if (n.msgClass == msgClass && n.subtype == subtype && n.v3 == window)
            found.append(n);
    return found;
}

// A first picture or notice can take many seconds on a loaded machine under
// a sanitizer; the waits end as soon as it comes.
constexpr int EventWaitMs = 30000;

bool waitWindowNote(int msgClass, int subtype, int window, int count = 1, int timeoutMs = EventWaitMs)
{
    return QTest::qWaitFor([&] { return windowNotes(msgClass, subtype, window).size() >= count; }, timeoutMs);
}

// What a window had when its picture did not come: whether a stream is
// decoded for it at all, or only its drawing is missing.
QString pictureState(int window)
{
    int width = 0, height = 0;
    const bool sized = Tavrin_Client_GetVideoSize(window, &width, &height);
    return QString("window %1: playing %2, video size %3, picture size notices %4")
        .arg(window)
        .arg(Tavrin_Client_IsWindowPlaying(window) ? "yes" : "no")
        .arg(sized ? QString("%1x%2").arg(width).arg(height) : QString("none"))
        .arg(HostNotes::instance().of(3, 7, window).size());
}

// The debug lines that reach the message handler while it exists, from any
// thread, as "category: text".
class DebugLines
{
public:
    DebugLines() { s_previous = qInstallMessageHandler(&DebugLines::handle); }
    ~DebugLines()
    {
        qInstallMessageHandler(s_previous);
        QMutexLocker lock(&s_mutex);
        s_lines.clear();
    }
    QStringList lines() const
    {
        QMutexLocker lock(&s_mutex);
        return s_lines;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (type != QtDebugMsg) {
            s_previous(type, context, text);
            return;
        }
        QMutexLocker lock(&s_mutex);
        s_lines.append(QString::fromLatin1(context.category) + ": " + text);
    }
    static inline QtMessageHandler s_previous = nullptr;
    static inline QMutex s_mutex;
    static inline QStringList s_lines;
};

} // namespace

class TestLiveView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void previewOpensAndPaints();
    void reopenInAnotherWindowStealsTheSession();
    void windowClosedWhileOpeningStaysClosed();
    void stopClosesAndTellsTheHost();
    void openAndCloseSayNothingUnlessAsked_data();
    void openAndCloseSayNothingUnlessAsked();
    void snapshotsHaveTheStreamSize();
    void everyCaptureAnswersTheHost_data();
    void everyCaptureAnswersTheHost();
    void soundAndColourReachTheHost();
    void volumeColourAndEmptyNoticeReachTheirEnds();
    void deviceNotLoggedInIsLoggedInFirst();
    void ptzCommandsReachTheDevice_data();
    void ptzCommandsReachTheDevice();
    void droppedDeviceLosesItsWindowsAndPlaysAgain();
    void windowReopenedInPlaceIsKeptForItsDevice();
    void removingAStreamingDeviceClosesItsWindows();
    void tourSwitchesProjects();
    void talkCarriesTheMicrophoneToTheDevice();
    void popupWindowsUseFurtherLoginsAndNotifyByRange();

private:
    long addOnline(const std::string &id);
    QWidget &window(int number);
    bool open(long device, int window, int channel, int stream = 0, int flag = 0);

    DevsimFixture m_sim{{"id=cam,channels=2,password=secret", "id=late,channels=1,password=secret",
                         "id=drop,channels=1,password=secret", "id=redo,channels=1,password=secret"}};
    std::unique_ptr<DeviceAccessSession> m_session;
    QMap<int, QWidget *> m_windows;
    long m_cam = 0;
    QTemporaryDir m_dir;
};

long TestLiveView::addOnline(const std::string &id)
{
    const long device = Tavrin_Client_AddDeviceByIP("127.0.0.1", m_sim.port(id), "admin", Password, 0, id.c_str(), 0,
                                                    0, 0, 0);
    if (device <= 0 || !HostNotes::instance().waitFor(1, 3, device))
        return 0;
    return HostNotes::instance().of(1, 3, device).first().v3 == 1 ? device : 0;
}

QWidget &TestLiveView::window(int number)
{
    QWidget *&w = m_windows[number];
    if (!w) {
        w = new QWidget;
        w->resize(160, 90);
        w->show();
        Tavrin_Client_CreatePlayWindow(number, w->winId(), 0);
    }
    return *w;
}

// Opens and waits for the host's notices of a successful open.
bool TestLiveView::open(long device, int number, int channel, int stream, int flag)
{
    window(number);
    const int before = windowNotes(3, 0, number).size();
    Tavrin_Client_StartPreview(device, number, channel, stream, flag);
    if (!waitWindowNote(3, 0, number, before + 1))
        return false;
    return windowNotes(3, 0, number).last().v6 == 0;
}

void TestLiveView::initTestCase()
{
    qputenv("HEXALON_KEEPALIVE_MS", "200");
    QFile mic(m_dir.filePath("mic.pcm"));
    QVERIFY(mic.open(QIODevice::WriteOnly));
    mic.write(QByteArray(16000, '\x10'));
    mic.close();
    qputenv("TAVRIN_FAKE_MIC", mic.fileName().toLocal8Bit());
    QVERIFY2(m_sim.start(), m_sim.error().c_str());
    m_session = std::make_unique<DeviceAccessSession>();
    QVERIFY(m_session->loginOperator());
    HostNotes::instance().copyBytes = [](const HostNote &n) {
        if (n.msgClass == 3 && n.subtype == 2 && n.v4)
            return QByteArray(reinterpret_cast<const char *>(n.v4));
        if (n.msgClass == 3 && n.subtype == 17)
            return QByteArray::number(Clock::instance().now().toSecsSinceEpoch());
        return QByteArray();
    };
    m_cam = addOnline("cam");
    QVERIFY(m_cam > 0);
    QVERIFY(Tavrin_Client_SetCapturePath(m_dir.filePath("captures").toUtf8().constData()) == 1);
}

void TestLiveView::init()
{
    HostNotes::instance().clear();
}

void TestLiveView::cleanupTestCase()
{
    m_session.reset();
    HostNotes::instance().copyBytes = nullptr;
    qDeleteAll(m_windows);
}

void TestLiveView::previewOpensAndPaints()
{
    QVERIFY(open(m_cam, 10, 0));
    const HostNote opened = HostNotes::instance().of(2, 0, m_cam).last();
    QCOMPARE(opened.v2, 0); // channel
    QCOMPARE(opened.v6, intptr_t(0));
    QTRY_VERIFY_WITH_TIMEOUT(!HostNotes::instance().of(3, 7, 10).isEmpty(), EventWaitMs);
    QTRY_VERIFY2_WITH_TIMEOUT(paintedPixels(window(10)) > 100, qPrintable(pictureState(10)), EventWaitMs);
    int width = 0, height = 0;
    QVERIFY(Tavrin_Client_GetVideoSize(10, &width, &height));
    QCOMPARE(QSize(width, height), QSize(640, 360));
    QVERIFY(Tavrin_Client_IsWindowPlaying(10));
    long device = 0;
    int channel = -1;
    QCOMPARE(Tavrin_Client_GetWndChannelInfo(10, &device, &channel), 1);
    QCOMPARE(device, m_cam);
    QCOMPARE(channel, 0);
    // The picture size is reported once for the window, with the stream's size.
    const QList<HostNote> sizes = HostNotes::instance().of(3, 7, 10);
    QCOMPARE(sizes.size(), 1);
    QCOMPARE(sizes.first().v2, 640);
    QCOMPARE(sizes.first().v3, 360);
}

void TestLiveView::reopenInAnotherWindowStealsTheSession()
{
    const QByteArray key = CMonitorMdl::sessionKey(int(m_cam), 0, 0);
    QVERIFY(liveModule()->sessionStreams(key) || open(m_cam, 10, 0));
    // The same window and stream again, without closing first, only points the session at the window.
    const int streamsBefore = m_sim.control("counters", "cam")["liveStreamsOpened"].asInt();
    QVERIFY(open(m_cam, 10, 0, 0, 1));
    QCOMPARE(m_sim.control("counters", "cam")["liveStreamsOpened"].asInt(), streamsBefore);

    QVERIFY(open(m_cam, 20, 0));
    int port = -1;
    QVERIFY(liveModule()->sessionStreams(key, &port));
    QCOMPARE(port, 20);
    QTRY_VERIFY2_WITH_TIMEOUT(paintedPixels(window(20)) > 100, qPrintable(pictureState(20)), EventWaitMs);
    QCOMPARE(m_sim.control("counters", "cam")["liveStreamsActive"].asInt(), 1);

    // Closing the window the session left does not stop the window it serves now.
    Tavrin_Client_StopPreviewByWnd(10);
    QVERIFY(waitWindowNote(3, 1, 10));
    QVERIFY(liveModule()->sessionStreams(key, &port));
    QCOMPARE(port, 20);
}

// The operator closes a window while its device still has the stream's open
// to answer: the answer, coming after the close, leaves the window closed.
void TestLiveView::windowClosedWhileOpeningStaysClosed()
{
    window(22);
    const int streamsBefore = m_sim.control("counters", "cam")["liveStreamsActive"].asInt();
    Json::Value live;
    live["call"] = "live";
    QCOMPARE(m_sim.control("hold-next", "cam", live)["status"].asInt(), 0);
    Tavrin_Client_StartPreview(m_cam, 22, 1, 0, 0);
    QTRY_COMPARE_WITH_TIMEOUT(m_sim.control("counters", "cam")["heldCalls"].asInt(), 1, 30000);
    Tavrin_Client_StopPreviewByWnd(22);
    QCOMPARE(m_sim.control("release", "cam")["status"].asInt(), 0);
    // The module answers the open, then handles the close and tells the host.
    QVERIFY(waitWindowNote(3, 1, 22));
    long device = 0;
    int channel = -1;
    QCOMPARE(Tavrin_Client_GetWndChannelInfo(22, &device, &channel), 0);
    QVERIFY(!Tavrin_Client_IsWindowPlaying(22));
    // Nor does the device go on sending a stream that nobody shows.
    QTRY_COMPARE_WITH_TIMEOUT(m_sim.control("counters", "cam")["liveStreamsActive"].asInt(), streamsBefore, 30000);
}

void TestLiveView::stopClosesAndTellsTheHost()
{
    QVERIFY(open(m_cam, 21, 1));
    Tavrin_Client_StopPreviewByWnd(21);
    QVERIFY(waitWindowNote(2, 1, 21));
    QVERIFY(waitWindowNote(3, 1, 21));
    const HostNote closed = windowNotes(2, 1, 21).first();
    QCOMPARE(closed.v1, int(m_cam));
    QCOMPARE(closed.v2, 1);
    QVERIFY(!Tavrin_Client_IsWindowPlaying(21));
    QVERIFY(!liveModule()->sessionStreams(CMonitorMdl::sessionKey(int(m_cam), 1, 0)));
    // A window that plays nothing posts nothing.
    HostNotes::instance().clear();
    Tavrin_Client_StopPreviewByWnd(21);
    QTest::qWait(300);
    QVERIFY(windowNotes(2, 1, 21).isEmpty());
}

void TestLiveView::snapshotsHaveTheStreamSize()
{
    QVERIFY(open(m_cam, 5, 1));
    QTRY_VERIFY_WITH_TIMEOUT(!HostNotes::instance().of(3, 7, 5).isEmpty(), EventWaitMs);
    QCOMPARE(Tavrin_Client_CaptureByWnd(5, 0, nullptr), 1);
    QVERIFY(waitWindowNote(3, 2, 5));
    const QString byWindow = QString::fromLocal8Bit(windowNotes(3, 2, 5).first().bytes);
    QVERIFY2(byWindow.startsWith(m_dir.filePath("captures") + "/") && byWindow.endsWith(".bmp"), qPrintable(byWindow));
    QImageReader windowShot(byWindow);
    QCOMPARE(windowShot.format(), QByteArray("bmp"));
    QCOMPARE(windowShot.size(), QSize(640, 360));

    // Channel 0 has no open stream now: the snapshot opens one of its own.
    Tavrin_Client_StopPreview(m_cam, 0);
    QTRY_VERIFY_WITH_TIMEOUT(!liveModule()->sessionStreams(CMonitorMdl::sessionKey(int(m_cam), 0, 0)), 30000);
    const QString folder = m_dir.filePath("by channel");
    QCOMPARE(Tavrin_Client_CaptureByChannel(m_cam, 0, 0, folder.toLocal8Bit().constData(), 7), 1);
    QVERIFY(waitWindowNote(3, 2, -1));
    const HostNote note = windowNotes(3, 2, -1).first();
    QCOMPARE(note.v6, intptr_t(7));
    const QString byChannel = QString::fromLocal8Bit(note.bytes);
    QVERIFY2(QFileInfo(byChannel).absolutePath() == QDir(folder).absolutePath(), qPrintable(byChannel));
    QImageReader channelShot(byChannel);
    QCOMPARE(channelShot.format(), QByteArray("bmp"));
    QCOMPARE(channelShot.size(), QSize(640, 360));
    // The stream opened for it is gone again.
    QVERIFY(!liveModule()->sessionStreams(CMonitorMdl::sessionKey(int(m_cam), 0, 0)));
    QTRY_COMPARE_WITH_TIMEOUT(m_sim.control("counters", "cam")["liveStreamsActive"].asInt(), 1, 30000);
}

void TestLiveView::everyCaptureAnswersTheHost_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("noticed");
    QTest::addColumn<bool>("written");
    QTest::newRow("window") << "window" << true << true;
    QTest::newRow("window before its first picture") << "fresh window" << true << true;
    QTest::newRow("window, capture folder cannot be made") << "window blocked" << true << false;
    QTest::newRow("channel, folder cannot be made") << "channel blocked" << true << false;
    QTest::newRow("channel without a stream") << "no channel" << true << false;
    QTest::newRow("window, caller's folder: silent") << "window folder" << false << true;
}

// Each capture whose caller waits for an answer gets one: the file, or none
// when it failed (the host's "failed" notice).
void TestLiveView::everyCaptureAnswersTheHost()
{
    QFETCH(QString, how);
    QFETCH(bool, noticed);
    QFETCH(bool, written);
    const QString captures = m_dir.filePath("captures");
    const QString blocker = m_dir.filePath("blocker");
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const QString blocked = blocker + "/sub";
    const QString callerFolder = m_dir.filePath("caller");
    int noteWindow = 5;
    if (how == "fresh window") {
        noteWindow = 7;
        if (Tavrin_Client_IsWindowPlaying(7)) {
            Tavrin_Client_StopPreviewByWnd(7);
            QVERIFY(waitWindowNote(3, 1, 7));
        }
        window(7);
        // The capture is clicked at once, while the stream has no picture yet.
        Tavrin_Client_StartPreview(m_cam, 7, 0, 0, 0);
        QCOMPARE(Tavrin_Client_CaptureByWnd(7, 0, nullptr), 1);
    } else if (how.startsWith("window")) {
        QVERIFY(Tavrin_Client_IsWindowPlaying(5) || open(m_cam, 5, 1));
        int width = 0, height = 0;
        QTRY_VERIFY_WITH_TIMEOUT(Tavrin_Client_GetVideoSize(5, &width, &height) && width == 640, EventWaitMs);
        if (how == "window blocked")
            QCOMPARE(Tavrin_Client_SetCapturePath(blocked.toUtf8().constData()), 1);
        const QByteArray folder = callerFolder.toLocal8Bit();
        QCOMPARE(Tavrin_Client_CaptureByWnd(5, 0, how == "window folder" ? folder.constData() : nullptr), 1);
    } else {
        noteWindow = -1;
        const int channel = how == "no channel" ? 7 : 1;
        const QByteArray folder = (how == "channel blocked" ? blocked : captures).toLocal8Bit();
        QCOMPARE(Tavrin_Client_CaptureByChannel(m_cam, channel, 0, folder.constData(), 0), 1);
    }
    const QString folder = how == "window folder" ? callerFolder : captures;
    if (!noticed) {
        QTRY_VERIFY_WITH_TIMEOUT(QDir(folder).entryList({"*.bmp"}).size() == 1, 30000);
        QTest::qWait(300);
        QVERIFY(windowNotes(3, 2, noteWindow).isEmpty());
        return;
    }
    QVERIFY(waitWindowNote(3, 2, noteWindow));
    Tavrin_Client_SetCapturePath(captures.toUtf8().constData());
    const HostNote note = windowNotes(3, 2, noteWindow).first();
    QCOMPARE(note.v1, int(m_cam));
    if (!written) {
        QCOMPARE(note.v4, intptr_t(0));
        return;
    }
    QVERIFY(note.v4 != 0);
    const QString shot = QString::fromLocal8Bit(note.bytes);
    QCOMPARE(QImageReader(shot).size(), QSize(640, 360));
}

void TestLiveView::soundAndColourReachTheHost()
{
    QVERIFY(Tavrin_Client_IsWindowPlaying(5) || open(m_cam, 5, 1));
    QVERIFY(Tavrin_Client_OpenSound(5));
    QVERIFY(Tavrin_Client_isSounding(5));
    QVERIFY(HostNotes::instance().waitFor(3, 19, m_cam));
    QCOMPARE(HostNotes::instance().of(3, 19, m_cam).last().v3, 1);
    QVERIFY(Tavrin_Client_CloseSound(5));
    QVERIFY(!Tavrin_Client_isSounding(5));
    QVERIFY(HostNotes::instance().waitFor(3, 19, m_cam, 2));
    QCOMPARE(HostNotes::instance().of(3, 19, m_cam).last().v3, 0);

    const Tavrin_ColorInfo color{70, 60, 50, 40};
    QCOMPARE(Tavrin_Client_SetColorInfo(5, &color), 0);
    QVERIFY(HostNotes::instance().waitFor(3, 20, m_cam));
    QCOMPARE(HostNotes::instance().of(3, 20, m_cam).first().v2, 1);
    Tavrin_ColorInfo read{};
    QTRY_VERIFY_WITH_TIMEOUT((Tavrin_Client_GetColorInfo(5, &read), read.Brightness == 70), 30000);
    QCOMPARE(read.Contrast, 60);
    QCOMPARE(read.Saturation, 50);
    QCOMPARE(read.Hue, 40);
    // A window that plays nothing takes no sound or colour.
    QVERIFY(!Tavrin_Client_OpenSound(200));
    QCOMPARE(Tavrin_Client_SetColorInfo(200, &color), 0);
    QTest::qWait(200);
    QCOMPARE(HostNotes::instance().of(3, 20, m_cam).size(), 1);
}

// Calls of the handle and the module that no export makes: the volume (in
// tenths) reaches the window's player, a colour given as request parameters
// 2, 3, 8 and 9 reads back as the window's colour, and the empty class 7
// notice reaches the host with every value 0.
void TestLiveView::volumeColourAndEmptyNoticeReachTheirEnds()
{
    QVERIFY(open(m_cam, 44, 0));
    CDecodeChannel *player = CDecodeChannelManager::Instance()->GetChannel(44);
    QVERIFY(player);
    CMonitorHandle *handle = CMonitorHandle::Instance();
    for (int tenths : {7, 3, 10}) {
        handle->SetVolume(int(m_cam), 0, tenths);
        QTRY_COMPARE_WITH_TIMEOUT(player->GetVolume(0), tenths * 65535 / 10, EventWaitMs);
    }

    ClientMessage color = makeMessage(0, KindEvent);
    color.setParam(7, m_cam);
    color.setParam(1, 0);
    color.setParam(2, 71);
    color.setParam(3, 61);
    color.setParam(8, 51);
    color.setParam(9, 41);
    QVERIFY(liveModule()->SetColorFromParams(color));
    Tavrin_ColorInfo read{};
    Tavrin_Client_GetColorInfo(44, &read);
    QCOMPARE(QList<int>({read.Brightness, read.Contrast, read.Saturation, read.Hue}), QList<int>({71, 61, 51, 41}));
    color.setParam(1, 7); // the camera has no channel 7: no session
    QVERIFY(!liveModule()->SetColorFromParams(color));

    handle->NotifyHostClassSeven();
    QTRY_COMPARE_WITH_TIMEOUT(HostNotes::instance().of(7, 0, 0).size(), 1, EventWaitMs);
    const HostNote note = HostNotes::instance().of(7, 0, 0).first();
    QCOMPARE(QList<qint64>({note.v1, note.v2, note.v3, note.v4, note.v5, note.v6}), QList<qint64>(6, 0));
    Tavrin_Client_StopPreviewByWnd(44);
}

void TestLiveView::deviceNotLoggedInIsLoggedInFirst()
{
    const long late = addOnline("late");
    QVERIFY(late > 0);
    Tavrin_Client_DeviceLoginOrLogout(late, 0);
    QVERIFY(HostNotes::instance().waitFor(1, 4, late));
    HostNotes::instance().clear();

    // Never logged in: the open waits for the login and then plays; the host hears the device is online.
    CDataCenter::Instance()->setDeviceLoginState(int(late), DEVICE_LOGIN_STATE_IDLE);
    window(30);
    Tavrin_Client_StartPreview(late, 30, 0, 0, 0);
    QVERIFY(HostNotes::instance().waitFor(1, 3, late));
    QCOMPARE(DeviceAccessSession::state(int(late)), int(DEVICE_LOGIN_STATE_ONLINE));
    QVERIFY(waitWindowNote(3, 0, 30));
    QCOMPARE(windowNotes(3, 0, 30).first().v6, intptr_t(0));
    QVERIFY(Tavrin_Client_IsWindowPlaying(30));
    QTRY_VERIFY2_WITH_TIMEOUT(paintedPixels(window(30)) > 100, qPrintable(pictureState(30)), EventWaitMs);
    Tavrin_Client_StopPreviewByWnd(30);
    QVERIFY(waitWindowNote(3, 1, 30));

    // Logged out: a capture waits for the login and runs after it.
    Tavrin_Client_DeviceLoginOrLogout(late, 0);
    QVERIFY(HostNotes::instance().waitFor(1, 4, late));
    const QString folder = m_dir.filePath("late");
    QCOMPARE(Tavrin_Client_CaptureByChannel(late, 0, 0, folder.toLocal8Bit().constData(), 0), 1);
    QVERIFY(HostNotes::instance().waitFor(3, 2, late));
    QCOMPARE(DeviceAccessSession::state(int(late)), int(DEVICE_LOGIN_STATE_ONLINE));
    const QString shot = QString::fromLocal8Bit(HostNotes::instance().of(3, 2, late).first().bytes);
    QCOMPARE(QImageReader(shot).size(), QSize(640, 360));

    // An open of a device that is logged out fails at once instead of hanging as "opening".
    Tavrin_Client_DeviceLoginOrLogout(late, 0);
    QVERIFY(HostNotes::instance().waitFor(1, 4, late, 2));
    HostNotes::instance().clear();
    window(31);
    Tavrin_Client_StartPreview(late, 31, 0, 0, 0);
    QVERIFY(HostNotes::instance().waitFor(2, 0, late));
    QVERIFY(HostNotes::instance().of(2, 0, late).first().v6 < 0);
    QVERIFY(waitWindowNote(3, 1, 31));
    QVERIFY(!Tavrin_Client_IsWindowPlaying(31));
}

void TestLiveView::ptzCommandsReachTheDevice_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<QList<int>>("params"); // param1, param2, param3, stop on the device
    QTest::newRow("pan 3") << 3 << 5 << 1 << true << QList<int>{5, 0, 0, 1};
    QTest::newRow("zoom 9") << 9 << 4 << 0 << true << QList<int>{4, 0, 0, 0};
    QTest::newRow("preset 17") << 17 << 0 << 12 << true << QList<int>{12, 0, 0, 0};
    QTest::newRow("cruise 26") << 26 << 0 << (3 << 16 | 2 << 8 | 1) << true << QList<int>{1, 2, 3, 0};
    QTest::newRow("28") << 28 << 0 << 6 << true << QList<int>{6, 0, 0, 0};
    QTest::newRow("30 low byte") << 30 << 0 << 0x1234 << true << QList<int>{0x34, 0, 0, 0};
    QTest::newRow("15 posts nothing") << 15 << 1 << 1 << false << QList<int>{};
    QTest::newRow("31 posts nothing") << 31 << 1 << 1 << false << QList<int>{};
}

void TestLiveView::ptzCommandsReachTheDevice()
{
    QFETCH(int, command);
    QFETCH(int, speed);
    QFETCH(int, value);
    QFETCH(bool, sent);
    QFETCH(QList<int>, params);
    QVERIFY(Tavrin_Client_IsWindowPlaying(5) || open(m_cam, 5, 1));
    const int before = m_sim.control("counters", "cam")["ptzCommands"].asInt();
    QCOMPARE(Tavrin_Client_SendPTZCommand(5, command, speed, value), 1);
    if (!sent) {
        QTest::qWait(300);
        QCOMPARE(m_sim.control("counters", "cam")["ptzCommands"].asInt(), before);
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(m_sim.control("counters", "cam")["ptzCommands"].asInt(), before + 1, 30000);
    const Json::Value last = m_sim.control("counters", "cam")["lastPtz"];
    QCOMPARE(last["channel"].asInt(), 1);
    QCOMPARE(last["command"].asInt(), command);
    QCOMPARE(last["param1"].asInt(), params[0]);
    QCOMPARE(last["param2"].asInt(), params[1]);
    QCOMPARE(last["param3"].asInt(), params[2]);
    QCOMPARE(last["stop"].asInt(), params[3]);
}

void TestLiveView::droppedDeviceLosesItsWindowsAndPlaysAgain()
{
    const long drop = addOnline("drop");
    QVERIFY(drop > 0);
    QVERIFY(open(drop, 40, 0));
    QVERIFY(open(drop, 41, 0, 1));
    HostNotes::instance().clear();
    QCOMPARE(m_sim.control("drop", "drop")["status"].asInt(), 0);
    // Each window of the device is given up with its stream type, and the device reported offline.
    QVERIFY(waitWindowNote(2, 3, 40));
    QVERIFY(waitWindowNote(2, 3, 41));
    QCOMPARE(windowNotes(2, 3, 41).first().v6, intptr_t(1));
    QVERIFY(waitWindowNote(3, 1, 40));
    QVERIFY(HostNotes::instance().waitFor(1, 4, drop));
    QTRY_COMPARE_WITH_TIMEOUT(liveModule()->sessionStreams(CMonitorMdl::sessionKey(int(drop), 0, 0)), false, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(m_sim.control("counters", "drop")["liveStreamsActive"].asInt(), 0, 30000);

    // The relogin brings it back; the host reopens the windows.
    QVERIFY(m_session->advanceUntil([&] { return !HostNotes::instance().of(1, 3, drop).isEmpty(); }));
    QVERIFY(open(drop, 40, 0));
    QTRY_VERIFY2_WITH_TIMEOUT(paintedPixels(window(40)) > 100, qPrintable(pictureState(40)), EventWaitMs);
}

// A window opened again in place (flag 0 closes it first) still belongs to
// its device: each drop gives it up with a notice and keeps it for the device,
// and it plays again when the device is back.
void TestLiveView::windowReopenedInPlaceIsKeptForItsDevice()
{
    const long redo = addOnline("redo");
    QVERIFY(redo > 0);
    QVERIFY(open(redo, 42, 0));
    for (int cycle = 0; cycle < 3; ++cycle) {
        QVERIFY(open(redo, 42, 0));
        // The answer to the close of the earlier open has come and gone.
        QVERIFY(waitWindowNote(3, 1, 42));
        QTest::qWait(200);
        QVERIFY(Tavrin_Client_IsWindowPlaying(42));
        const int gaveUp = windowNotes(2, 3, 42).size();
        QCOMPARE(m_sim.control("drop", "redo")["status"].asInt(), 0);
        QVERIFY2(waitWindowNote(2, 3, 42, gaveUp + 1), qPrintable(QString("cycle %1").arg(cycle)));
        QVERIFY(CPlayWindowManager::Instance()->getWindow(42)->isReservedForDevice());
        QTRY_COMPARE_WITH_TIMEOUT(m_sim.control("counters", "redo")["liveStreamsActive"].asInt(), 0, 30000);
        const int back = HostNotes::instance().of(1, 3, redo).size();
        QVERIFY(m_session->advanceUntil([&] { return HostNotes::instance().of(1, 3, redo).size() > back; }));
        // The host reopens the window it was told to keep.
        QVERIFY(open(redo, 42, 0));
        QTRY_VERIFY2_WITH_TIMEOUT(paintedPixels(window(42)) > 100, qPrintable(pictureState(42)), EventWaitMs);
        HostNotes::instance().clear();
    }
}

void TestLiveView::removingAStreamingDeviceClosesItsWindows()
{
    DevsimFixture gone({"id=gone,channels=2,password=secret"});
    QVERIFY2(gone.start(), gone.error().c_str());
    const long device = Tavrin_Client_AddDeviceByIP("127.0.0.1", gone.port("gone"), "admin", Password, 0, "gone", 0,
                                                    0, 0, 0);
    QVERIFY(device > 0 && HostNotes::instance().waitFor(1, 3, device));
    QVERIFY(open(device, 50, 0));
    QVERIFY(open(device, 51, 1));
    HostNotes::instance().clear();
    QCOMPARE(Tavrin_Client_RemoveDevice(device), 1);
    // Each stream is closed and reported before the device is logged out.
    QVERIFY(waitWindowNote(2, 1, 50));
    QVERIFY(waitWindowNote(2, 1, 51));
    QVERIFY(waitWindowNote(3, 1, 50));
    QVERIFY(!Tavrin_Client_IsWindowPlaying(50) && !Tavrin_Client_IsWindowPlaying(51));
    QTRY_COMPARE_WITH_TIMEOUT(gone.control("counters", "gone")["liveStreamsActive"].asInt(), 0, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(gone.control("counters", "gone")["sessions"].asInt(), 0, 30000);
}

void TestLiveView::tourSwitchesProjects()
{
    Tavrin_TourGroupInfo group;
    std::strcpy(group.Name, "lobby");
    QVERIFY(Tavrin_Client_AppendTourGroup(&group) > 0);
    Tavrin_ProjectInfo first;
    first.GroupID = group.ID;
    std::strcpy(first.Name, "first");
    first.StayTime = 10;
    first.WindowMode = 4;
    first.Windows[0] = {1, {}, int32_t(m_cam), 0, 1};
    Tavrin_ProjectInfo second = first;
    std::strcpy(second.Name, "second");
    second.StayTime = 20;
    second.WindowMode = 9;
    second.Windows[0] = {};
    second.Windows[3] = {1, {}, int32_t(m_cam), 1, 1};
    Tavrin_ProjectInfo other = first;
    std::strcpy(other.Name, "other group");
    other.GroupID = group.ID + 100;
    other.WindowMode = 16;
    QVERIFY(Tavrin_Client_AppendTourProject(&first) > 0);
    QVERIFY(Tavrin_Client_AppendTourProject(&other) > 0);
    QVERIFY(Tavrin_Client_AppendTourProject(&second) > 0);

    QCOMPARE(Tavrin_Client_StartTour(group.ID, 64), 1);
    QCOMPARE(Tavrin_Client_IsTouring(), 1);
    QVERIFY(QTest::qWaitFor([] { return HostNotes::instance().of(3, 17, 0).size() >= 3; }, 30000));
    QCOMPARE(Tavrin_Client_StopTour(), 1);
    QCOMPARE(Tavrin_Client_IsTouring(), 0);

    const QList<HostNote> layouts = HostNotes::instance().of(3, 17, 0);
    QCOMPARE(layouts[0].v3, 4);
    QCOMPARE(layouts[1].v3, 9); // the other group's project is skipped
    QCOMPARE(layouts[2].v3, 4);
    const qint64 shown[3] = {layouts[0].bytes.toLongLong(), layouts[1].bytes.toLongLong(),
                             layouts[2].bytes.toLongLong()};
    QVERIFY2(shown[1] - shown[0] >= 10 && shown[1] - shown[0] <= 12, qPrintable(QString::number(shown[1] - shown[0])));
    QVERIFY2(shown[2] - shown[1] >= 20 && shown[2] - shown[1] <= 22, qPrintable(QString::number(shown[2] - shown[1])));
    // Each switch opened the project's windows of the block.
    QVERIFY(waitWindowNote(3, 0, 64));
    QVERIFY(waitWindowNote(3, 0, 67));
    // Stopping the tour closed the block.
    QTRY_VERIFY_WITH_TIMEOUT(!Tavrin_Client_IsWindowPlaying(64) && !Tavrin_Client_IsWindowPlaying(67), 30000);
}

void TestLiveView::talkCarriesTheMicrophoneToTheDevice()
{
    const int before = m_sim.control("counters", "cam")["talkBytes"].asInt();
    QCOMPARE(Tavrin_Client_StartTalk(m_cam), 1);
    QVERIFY(HostNotes::instance().waitFor(1, 5, m_cam));
    QVERIFY(HostNotes::instance().of(1, 5, m_cam).first().v2 > 0);
    QTRY_VERIFY_WITH_TIMEOUT(m_sim.control("counters", "cam")["talkBytes"].asInt() >= before + 640, 30000);
    QCOMPARE(Tavrin_Client_StopTalk(m_cam), 1);
    QVERIFY(HostNotes::instance().waitFor(1, 6, m_cam));
    // The stop ends the talk's connection: nothing more can reach the device.
    QTRY_COMPARE_WITH_TIMEOUT(m_sim.control("counters", "cam")["talksActive"].asInt(), 0, 30000);

    // The host's own talk port opens and closes on the player.
    QCOMPARE(Tavrin_Client_OpenTalk(499, 1), 1);

    // The host's own microphone capture (the custom alarm voice) and its playback on the talk port.
    struct Heard
    {
        QAtomicInt bytes;
        static void take(const char *, int length, void *user) { static_cast<Heard *>(user)->bytes += length; }
    } heard;
    QCOMPARE(Tavrin_CLient_OpenAudioRecord(&Heard::take, 16, 8000, 320, 0, &heard, 2), 0); // not a maker decoder
    QCOMPARE(Tavrin_CLient_OpenAudioRecord(&Heard::take, 16, 8000, 320, 0, &heard, 0), 1);
    QTRY_VERIFY_WITH_TIMEOUT(heard.bytes.loadRelaxed() >= 320, 30000);
    QCOMPARE(Tavrin_CLient_CloseAudioRecord(0), 1);
    QByteArray frame("\x00\x00\x01\xFA\x0E\x02\xA0\x00", 8);
    frame.append(160, char(0x55));
    QVERIFY(Tavrin_CLient_InputAudioData(499, frame.constData(), int(frame.size())) != 0);
    QCOMPARE(Tavrin_CLient_InputAudioData(499, nullptr, 8), 0);
    QCOMPARE(Tavrin_Client_OpenTalk(499, 0), 1);
}

void TestLiveView::popupWindowsUseFurtherLoginsAndNotifyByRange()
{
    const QByteArray popupKey = CMonitorMdl::sessionKey(int(m_cam), 0, 2);
    const int loginsBefore = m_sim.control("counters", "cam")["logins"].asInt();
    QCOMPARE(DeviceAccessSession::device(int(m_cam)).LoginHandle2, 0);
    window(400);
    Tavrin_Client_StartPreview(m_cam, 400, 0, 0, 0);
    QTRY_VERIFY_WITH_TIMEOUT(liveModule()->sessionStreams(popupKey), 30000);
    // A second login is made for the pop-up window and kept for the device.
    QTRY_VERIFY_WITH_TIMEOUT(DeviceAccessSession::device(int(m_cam)).LoginHandle2 > 0, 30000);
    QCOMPARE(m_sim.control("counters", "cam")["logins"].asInt(), loginsBefore + 1);
    // A window from 390 down to 384 takes the stream on the third login.
    window(390);
    Tavrin_Client_StartPreview(m_cam, 390, 0, 0, 0);
    int port = -1;
    QTRY_VERIFY_WITH_TIMEOUT(liveModule()->sessionStreams(popupKey, &port) && port == 390, 30000);
    QVERIFY(DeviceAccessSession::device(int(m_cam)).LoginHandle3 > 0);
    QCOMPARE(m_sim.control("counters", "cam")["logins"].asInt(), loginsBefore + 2);
    // Windows from 320 on are not announced when they open.
    QVERIFY(windowNotes(3, 0, 400).isEmpty() && windowNotes(3, 0, 390).isEmpty());

    // Closes: from 385 only class 3 subtype 1; 384 (like 320-383) nothing.
    window(384);
    Tavrin_Client_StartPreview(m_cam, 384, 1, 0, 0);
    QTRY_VERIFY_WITH_TIMEOUT(liveModule()->sessionStreams(CMonitorMdl::sessionKey(int(m_cam), 1, 2)), 30000);
    QCOMPARE(m_sim.control("counters", "cam")["logins"].asInt(), loginsBefore + 2);
    Tavrin_Client_StopPreviewByWnd(390);
    Tavrin_Client_StopPreviewByWnd(384);
    QVERIFY(waitWindowNote(3, 1, 390));
    QTRY_VERIFY_WITH_TIMEOUT(!liveModule()->sessionStreams(CMonitorMdl::sessionKey(int(m_cam), 1, 2)), 30000);
    QTest::qWait(300);
    QVERIFY(windowNotes(2, 1, 390).isEmpty());
    QVERIFY(windowNotes(2, 1, 384).isEmpty() && windowNotes(3, 1, 384).isEmpty());

    // Closing the device's videos logs the further logins out.
    Tavrin_Client_DeviceLoginOrLogout(m_cam, 0);
    QTRY_VERIFY_WITH_TIMEOUT(DeviceAccessSession::device(int(m_cam)).LoginHandle2 == 0
                                 && DeviceAccessSession::device(int(m_cam)).LoginHandle3 == 0, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(m_sim.control("counters", "cam")["sessions"].asInt(), 0, 30000);
}

void TestLiveView::openAndCloseSayNothingUnlessAsked_data()
{
    QTest::addColumn<QString>("rules");
    QTest::addColumn<QString>("categories");
    QTest::newRow("default rules: nothing") << QString() << QString();
    QTest::newRow("live view's lines asked for") << "tavrin.media.live.debug=true" << "tavrin.media.live: ";
    QTest::newRow("every library line asked for") << "tavrin.*.debug=true" << "tavrin.";
}

// A library loaded by a host program prints no debug line of an open and a
// close unless Qt's logging rules ask for its categories.
void TestLiveView::openAndCloseSayNothingUnlessAsked()
{
    QFETCH(QString, rules);
    QFETCH(QString, categories);
    if (qEnvironmentVariableIsSet("QT_LOGGING_RULES") || qEnvironmentVariableIsSet("QT_LOGGING_CONF"))
        QSKIP("the environment's logging rules rank above the ones set here");
    const QString openLine = QStringLiteral("tavrin.media.live: CMonitorMdl::HandleOpenVideo() before");
    const QString closeLine = QStringLiteral("tavrin.media.live: CMonitorMdl::HandleCloseVideoByWndNo() after");
    DebugLines debug;
    QLoggingCategory::setFilterRules(rules);
    QVERIFY(open(m_cam, 23, 0));
    Tavrin_Client_StopPreviewByWnd(23);
    QVERIFY(waitWindowNote(3, 1, 23));
    // The close's last line may come after its notice: a marker open with
    // the lines switched on is handled after it on the same module thread,
    // so every line of the cycle came before the marker's first.
    QLoggingCategory::setFilterRules(QStringLiteral("tavrin.media.live.debug=true"));
    const int opensLogged = categories.isEmpty() ? 1 : 2;
    QVERIFY(open(m_cam, 23, 0));
    QTRY_COMPARE_WITH_TIMEOUT(debug.lines().count(openLine), opensLogged, EventWaitMs);
    QLoggingCategory::setFilterRules(QString());
    Tavrin_Client_StopPreviewByWnd(23);
    QVERIFY(waitWindowNote(3, 1, 23, 2));

    const QStringList lines = debug.lines();
    const QStringList cycle = lines.mid(0, lines.lastIndexOf(openLine));
    if (categories.isEmpty()) {
        QVERIFY2(cycle.isEmpty(), qPrintable(cycle.join('\n')));
        return;
    }
    QVERIFY2(cycle.contains(openLine) && cycle.contains(closeLine), qPrintable(cycle.join('\n')));
    for (const QString &line : cycle)
        QVERIFY2(line.startsWith(categories), qPrintable(line));
}

QTEST_MAIN(TestLiveView)
#include "TestLiveView.moc"
