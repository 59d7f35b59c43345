// A fisheye camera of devsim through the live road under an X server with
// software OpenGL: the capability request, the render thread that its info
// frames start, where the markers of its circle land per shape, the cell's
// gestures, and the stop.
#include "../devices/DeviceAccessSession.h"
#include "CDataCenter.h"
#include "CDecodeChannelManager.h"
#include "CDecodeSoftChannel.h"
#include "COpenGLThread.h"
#include "DevsimFixture.h"
#include "FisheyeMarkers.h"
#include "Rendala.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QThread>
#include <QWidget>

using namespace tavrin;
using namespace fisheyetest;

namespace {

constexpr const char *Password = "secret";
constexpr int Window = 0;
// Markers may sit this share of the width (or a quadrant's size) off their place.
constexpr double Tolerance = 0.025;

// Keeps a picture for the gallery when the test runs with one.
void keepForGallery(const QImage &image, const QString &name)
{
    const QString folder = qEnvironmentVariable("TAVRIN_GALLERY_DIR");
    if (!folder.isEmpty() && QDir().mkpath(folder))
        image.save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

} // namespace

// The part of a video cell the render thread relies on: the three fisheye signals.
class FisheyeCell : public QWidget
{
    Q_OBJECT
public:
    int kind = -1, mount = -1, shape = -1;
    FisheyeCell() { connect(this, &FisheyeCell::sig_setVRFishType, this, &FisheyeCell::remember); }
signals:
    void sig_setVRFishType(int kind, int mount, int shape);
    void sig_setVRMountAndShapeType(int mount, int shape);
    void sig_vrMouseEventType(int type, int x, int y, int value);
private:
    void remember(int k, int m, int s) { kind = k, mount = m, shape = s; }
};

class TestFisheyeDevsim : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void capabilityRequestFindsOpenGL();
    void lateCapabilityAnswerIsKept();
    void fisheyeStreamStartsTheRenderThread();
    void panoramaPutsMarkersAtTheirAzimuths();
    void quadCentresEachQuadrantOnAMarker();
    void dragTurnsThePanorama();
    void flingWithoutDurationChangesNothing();
    void wheelZoomsByTheFactors();
    void lensSwitchedOffMidStreamClearsTheCell();
    void stoppingJoinsTheThreadAndGivesDrawingBack();
    void kindZeroStopsTheThreadAndGivesDrawingBack();

private:
    COpenGLThread *renderThread(int window = Window) const;
    QImage freshPicture();
    void verifyPanorama(const QImage &image, double panShare);

    DevsimFixture m_sim{{"id=fish,channels=1,password=secret,fisheye=1"}};
    std::unique_ptr<DeviceAccessSession> m_session;
    FisheyeCell m_cell;
    long m_device = 0;
};

COpenGLThread *TestFisheyeDevsim::renderThread(int window) const
{
    auto *channel = dynamic_cast<CDecodeSoftChannel *>(CDecodeChannelManager::Instance()->GetChannel(window));
    return channel ? channel->renderThread() : nullptr;
}

// A picture drawn after everything asked so far.
QImage TestFisheyeDevsim::freshPicture()
{
    COpenGLThread *thread = renderThread();
    if (!thread)
        return {};
    const int target = thread->shownPictures() + 3;
    if (!QTest::qWaitFor([&] { return thread->shownPictures() >= target; }, 30000))
        return {};
    QTest::qWait(50); // the queued repaint of the newest picture
    return m_cell.grab().toImage();
}

void TestFisheyeDevsim::verifyPanorama(const QImage &image, double panShare)
{
    QVERIFY(!image.isNull());
    for (int k = 0; k < MarkerCount; ++k) {
        const Spot spot = findMarker(image, k, QRect(), true);
        QVERIFY2(spot.pixels > 100, qPrintable(QStringLiteral("marker %1 missing").arg(k)));
        const double expected = std::fmod(k * 0.25 + panShare + 1.0, 1.0);
        QVERIFY2(circularDistance(spot.x, expected) <= Tolerance,
                 qPrintable(QStringLiteral("marker %1 at %2, expected %3").arg(k).arg(spot.x).arg(expected)));
    }
}

void TestFisheyeDevsim::initTestCase()
{
    qputenv("HEXALON_KEEPALIVE_MS", "200");
    QVERIFY2(m_sim.start(), m_sim.error().c_str());
    m_session = std::make_unique<DeviceAccessSession>();
    QVERIFY(m_session->loginOperator());
    m_device = Tavrin_Client_AddDeviceByIP("127.0.0.1", m_sim.port("fish"), "admin", Password, 0, "fish", 0, 0, 0, 0);
    QVERIFY(m_device > 0 && HostNotes::instance().waitFor(1, 3, m_device));
    m_cell.resize(720, 240);
    m_cell.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_cell));
    Tavrin_Client_CreatePlayWindow(Window, m_cell.winId(), 0);
}

void TestFisheyeDevsim::cleanupTestCase()
{
    m_session.reset();
}

void TestFisheyeDevsim::capabilityRequestFindsOpenGL()
{
    QCOMPARE(CDataCenter::Instance()->openGLFlag(), -1);
    QCOMPARE(Tavrin_Client_IsSupportOpenGL(), 1);
    QVERIFY(QTest::qWaitFor([] { return CDataCenter::Instance()->openGLFlag() != -1; }, 30000));
    QCOMPARE(CDataCenter::Instance()->openGLFlag(), 1);
}

// The test asks the GUI thread, and waits for it only so long. A GUI thread
// that is busy past that answers later, and its answer is kept.
void TestFisheyeDevsim::lateCapabilityAnswerIsKept()
{
    constexpr int Marker = 1;
    const auto opened = [] {
        for (const HostNote &n : HostNotes::instance().all())
            if (n.msgClass == 3 && n.subtype == 0 && n.v3 == Marker)
                return true;
        return false;
    };
    CDataCenter::Instance()->setOpenGLFlag(-1);
    QWidget screen;
    screen.resize(160, 90);
    screen.show();
    Tavrin_Client_CreatePlayWindow(Marker, screen.winId(), 0);
    HostNotes::instance().clear();
    QCOMPARE(Tavrin_Client_IsSupportOpenGL(), 1);
    // The live-view module answers an open asked after the request only
    // once it has stopped waiting for the test. Meanwhile this thread, the
    // GUI thread, takes no event.
    Tavrin_Client_StartPreview(m_device, Marker, 0, 1, 0);
    QDeadlineTimer deadline(60000);
    while (!opened() && !deadline.hasExpired())
        QThread::msleep(10);
    QVERIFY(opened());
    QCOMPARE(CDataCenter::Instance()->openGLFlag(), -1);
    // Free again, the GUI thread answers.
    QTRY_COMPARE_WITH_TIMEOUT(CDataCenter::Instance()->openGLFlag(), 1, 30000);
    Tavrin_Client_StopPreviewByWnd(Marker);
    QVERIFY(QTest::qWaitFor([] { return !Tavrin_Client_IsWindowPlaying(Marker); }, 30000));
    QVERIFY(QTest::qWaitFor([&] { return !renderThread(Marker); }, 30000));
}

void TestFisheyeDevsim::fisheyeStreamStartsTheRenderThread()
{
    Tavrin_Client_StartPreview(m_device, Window, 0, 0, 0);
    QVERIFY(QTest::qWaitFor([&] { return renderThread() && renderThread()->isDrawing(); }, 30000));
    QVERIFY(QTest::qWaitFor([&] { return renderThread()->shownPictures() > 0; }, 30000));
    QVERIFY(QTest::qWaitFor([&] { return m_cell.kind == 1; }, 30000));
    QCOMPARE(RENDALA_GetOption(Window, RENDALA_OPTION_OWN_DRAWING), 0);
    QCOMPARE(RENDALA_GetOption(Window, RENDALA_OPTION_DECODE_PICTURE), 1);
}

void TestFisheyeDevsim::panoramaPutsMarkersAtTheirAzimuths()
{
    emit m_cell.sig_setVRMountAndShapeType(VRSOFT_MOUNT_CEILING, VRSOFT_SHAPE_CYLINDER);
    const QImage image = freshPicture();
    keepForGallery(image, QStringLiteral("FisheyePanorama"));
    verifyPanorama(image, 0);
}

void TestFisheyeDevsim::quadCentresEachQuadrantOnAMarker()
{
    emit m_cell.sig_setVRMountAndShapeType(4, VRSOFT_SHAPE_GRID_4R);
    const QImage image = freshPicture();
    QVERIFY(!image.isNull());
    keepForGallery(image, QStringLiteral("FisheyeQuad"));
    const int w = image.width() / 2, h = image.height() / 2;
    const QRect quadrants[MarkerCount] = {{0, 0, w, h}, {w, 0, w, h}, {0, h, w, h}, {w, h, w, h}};
    for (int k = 0; k < MarkerCount; ++k) {
        const Spot spot = findMarker(image, k, quadrants[k]);
        QVERIFY2(spot.pixels > 50, qPrintable(QStringLiteral("quadrant %1 shows no marker %1").arg(k)));
        QVERIFY2(std::fabs(spot.x - 0.5) <= Tolerance,
                 qPrintable(QStringLiteral("quadrant %1: marker at %2").arg(k).arg(spot.x)));
    }
    emit m_cell.sig_setVRMountAndShapeType(4, VRSOFT_SHAPE_CYLINDER);
}

void TestFisheyeDevsim::dragTurnsThePanorama()
{
    emit m_cell.sig_vrMouseEventType(0, 100, 120, 0);
    emit m_cell.sig_vrMouseEventType(2, 190, 120, 0);
    emit m_cell.sig_vrMouseEventType(2, 280, 120, 0); // a quarter of 720 pixels: 90 degrees
    emit m_cell.sig_vrMouseEventType(1, 280, 120, 0);
    verifyPanorama(freshPicture(), 0.25);
}

void TestFisheyeDevsim::flingWithoutDurationChangesNothing()
{
    emit m_cell.sig_vrMouseEventType(3, 400, 0, 0);
    verifyPanorama(freshPicture(), 0.25);
}

void TestFisheyeDevsim::wheelZoomsByTheFactors()
{
    // A square cell (the thread follows the new size) shows one perspective
    // pane; the drag left it facing 270 degrees, the yellow marker.
    m_cell.resize(480, 480);
    emit m_cell.sig_setVRMountAndShapeType(4, VRSOFT_SHAPE_RECTANGLE);
    const int row = 240;
    QImage picture = freshPicture();
    QCOMPARE(picture.size(), QSize(480, 480));
    const int before = runWidth(picture, 3, row);
    QVERIFY2(before > 40, qPrintable(QString::number(before)));
    emit m_cell.sig_vrMouseEventType(4, 240, row, 120);
    const int larger = runWidth(freshPicture(), 3, row);
    QVERIFY2(std::fabs(double(larger) / before - 1.06) <= 0.03, qPrintable(QString::number(larger)));
    emit m_cell.sig_vrMouseEventType(4, 240, row, -120);
    const int smaller = runWidth(freshPicture(), 3, row);
    QVERIFY2(std::fabs(double(smaller) / before - 1.06 * 0.89) <= 0.03, qPrintable(QString::number(smaller)));
}

// The camera's info frames switch to kind 0 while it streams: the player
// draws again, and the cell loses its fisheye tools. Back on, both return.
void TestFisheyeDevsim::lensSwitchedOffMidStreamClearsTheCell()
{
    QVERIFY(renderThread() && renderThread()->isDrawing());
    QCOMPARE(m_cell.kind, 1);
    Json::Value off;
    off["device"] = "fish";
    off["kind"] = 0;
    QCOMPARE(m_sim.request("set-fisheye", off)["status"].asInt(), 0);
    QVERIFY(QTest::qWaitFor([&] { return m_cell.kind == 0; }, 30000));
    QVERIFY(!renderThread()->isDrawing());
    QCOMPARE(RENDALA_GetOption(Window, RENDALA_OPTION_OWN_DRAWING), 1);
    // Without the render thread the decode callback no longer takes the pixels.
    QCOMPARE(RENDALA_GetOption(Window, RENDALA_OPTION_DECODE_PICTURE), 0);

    Json::Value on = off;
    on["kind"] = 1;
    QCOMPARE(m_sim.request("set-fisheye", on)["status"].asInt(), 0);
    QVERIFY(QTest::qWaitFor([&] { return m_cell.kind == 1 && renderThread()->isDrawing(); }, 30000));
    const int shown = renderThread()->shownPictures();
    QVERIFY(QTest::qWaitFor([&] { return renderThread()->shownPictures() > shown; }, 30000));
}

void TestFisheyeDevsim::stoppingJoinsTheThreadAndGivesDrawingBack()
{
    QPointer<COpenGLThread> thread = renderThread();
    QVERIFY(thread);
    QCOMPARE(m_cell.kind, 1);
    Tavrin_Client_StopPreviewByWnd(Window);
    QVERIFY(QTest::qWaitFor([&] { return thread.isNull(); }, 30000));
    QCOMPARE(RENDALA_GetOption(Window, RENDALA_OPTION_OWN_DRAWING), 1);
    // The cell's next camera may have no fisheye: the tools went with this one.
    QVERIFY(QTest::qWaitFor([&] { return m_cell.kind == 0; }, 30000));
}

// A camera whose info frames switch from kind 3 to 0 (a port of its own, no stream).
void TestFisheyeDevsim::kindZeroStopsTheThreadAndGivesDrawingBack()
{
    constexpr int Port = 7;
    COpenGLThread thread(Port, 0);
    const char wide[COpenGLThread::FisheyeInfoSize] = {4, 3};
    thread.OnInfoFrame(Port, 0, 4, wide, sizeof wide);
    QVERIFY(thread.isDrawing());
    QCOMPARE(RENDALA_GetOption(Port, RENDALA_OPTION_OWN_DRAWING), 0);
    const char none[COpenGLThread::FisheyeInfoSize] = {4, 0};
    thread.OnInfoFrame(Port, 0, 4, none, sizeof none);
    QVERIFY(!thread.isDrawing());
    QVERIFY(thread.isFinished());
    QCOMPARE(RENDALA_GetOption(Port, RENDALA_OPTION_OWN_DRAWING), 1);
}

QTEST_MAIN(TestFisheyeDevsim)
#include "TestFisheyeDevsim.moc"
