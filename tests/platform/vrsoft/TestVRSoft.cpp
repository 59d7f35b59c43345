// The dewarp drawn on a synthetic circle (devsim's fisheye picture) into a
// framebuffer: where the markers land per shape, and what gestures do.
#include "CFisheyeCamera.h"
#include "FisheyeMarkers.h"
#include "VRSoft.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QtTest>
#include <memory>
#include <vector>

using namespace fisheyetest;
using devsim::CFisheyeCamera;

namespace {

constexpr int PictureWidth = 640, PictureHeight = 480;
// Markers may sit this share of the width (or a quadrant's size) off their place.
constexpr double Tolerance = 0.02;

std::vector<char> circlePicture(const CFisheyeCamera &camera)
{
    std::vector<char> yuv(size_t(PictureWidth * PictureHeight * 3 / 2));
    auto *y = reinterpret_cast<uint8_t *>(yuv.data());
    uint8_t *u = y + PictureWidth * PictureHeight;
    uint8_t *v = u + PictureWidth * PictureHeight / 4;
    camera.draw(y, PictureWidth, u, PictureWidth / 2, v, PictureWidth / 2);
    return yuv;
}

} // namespace

class TestVRSoft : public QObject
{
    Q_OBJECT

private:
    QOffscreenSurface m_surface;
    QOpenGLContext m_context;
    VRSoftHandle m_view = nullptr;
    QSize m_size;

    void makeView(int shape, QSize size)
    {
        if (m_view)
            VRSoft_Release(m_view);
        m_size = size;
        m_view = VRSoft_Create();
        QVERIFY(VRSoft_Prepare(m_view));
        VRSoft_Init(m_view, size.width(), size.height());
        const CFisheyeCamera camera(PictureWidth, PictureHeight, 1);
        VRSoft_SetFecParams(m_view, camera.centreX(), camera.centreY(), camera.radius(), 180, 0);
        const std::vector<char> yuv = circlePicture(camera);
        QVERIFY(VRSoft_SetYUV420PTexture(m_view, yuv.data(), int(yuv.size()), PictureWidth, PictureHeight));
        QVERIFY(VRSoft_SetShape(m_view, shape));
    }

    QImage render()
    {
        QOpenGLFramebufferObject frame(m_size, QOpenGLFramebufferObject::CombinedDepthStencil);
        frame.bind();
        const bool drawn = VRSoft_Drawself(m_view);
        frame.release();
        return drawn ? frame.toImage() : QImage();
    }

    void drag(float fromX, float toX, float y)
    {
        VRSoft_OnTouchDown(m_view, fromX, y);
        VRSoft_OnTouchMove(m_view, (fromX + toX) / 2, y);
        VRSoft_OnTouchMove(m_view, toX, y);
        VRSoft_OnTouchUp(m_view, toX, y);
        VRSoft_AutoAdjust(m_view);
    }

    void verifyPanorama(const QImage &image, double panShare)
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

private slots:
    void initTestCase()
    {
        m_surface.setFormat(QSurfaceFormat::defaultFormat());
        m_surface.create();
        QVERIFY(m_context.create());
        QVERIFY(m_context.makeCurrent(&m_surface));
    }

    void cleanupTestCase()
    {
        VRSoft_Release(m_view);
        m_context.doneCurrent();
    }

    void panoramaPutsEachMarkerAtItsAzimuth()
    {
        makeView(VRSOFT_SHAPE_CYLINDER, QSize(720, 240));
        verifyPanorama(render(), 0);
    }

    void quadCentresEachQuadrantOnAMarker()
    {
        makeView(VRSOFT_SHAPE_GRID_4R, QSize(480, 480));
        const QImage image = render();
        QVERIFY(!image.isNull());
        const QRect quadrants[MarkerCount] = {{0, 0, 240, 240}, {240, 0, 240, 240}, {0, 240, 240, 240},
                                              {240, 240, 240, 240}};
        for (int k = 0; k < MarkerCount; ++k) {
            const Spot spot = findMarker(image, k, quadrants[k]);
            QVERIFY2(spot.pixels > 100, qPrintable(QStringLiteral("quadrant %1 shows no marker %1").arg(k)));
            QVERIFY2(std::fabs(spot.x - 0.5) <= Tolerance,
                     qPrintable(QStringLiteral("quadrant %1: marker at %2").arg(k).arg(spot.x)));
            for (int other = 0; other < MarkerCount; ++other) {
                if (other != k)
                    QVERIFY(findMarker(image, other, quadrants[k]).pixels < spot.pixels / 10);
            }
        }
    }

    void dragTurnsThePanoramaByTheDraggedShare()
    {
        makeView(VRSOFT_SHAPE_CYLINDER, QSize(720, 240));
        drag(100, 280, 120); // a quarter of the width: 90 degrees
        verifyPanorama(render(), 0.25);
        drag(500, 428, 120); // back by a tenth
        verifyPanorama(render(), 0.15);
    }

    void slowFlingStopsFastFlingGlides()
    {
        makeView(VRSOFT_SHAPE_CYLINDER, QSize(720, 240));
        VRSoft_OnTouchDown(m_view, 100, 120);
        VRSoft_OnTouchUp(m_view, 100, 120);
        VRSoft_OnTouchFling(m_view, 100, 0); // below the glide speed
        verifyPanorama(render(), 0);
        VRSoft_OnTouchDown(m_view, 100, 120);
        VRSoft_OnTouchUp(m_view, 100, 120);
        VRSoft_OnTouchFling(m_view, 720, 0); // a quarter second at 720 px/s: a quarter of the width
        verifyPanorama(render(), 0.25);
    }

    void pinchScalesThePictureByItsFactor_data()
    {
        QTest::addColumn<float>("scale");
        QTest::newRow("wheel forward") << 1.06f;
        QTest::newRow("wheel back") << 0.89f;
        QTest::newRow("two forward") << 1.06f * 1.06f;
    }

    void pinchScalesThePictureByItsFactor()
    {
        QFETCH(float, scale);
        makeView(VRSOFT_SHAPE_RECTANGLE, QSize(600, 400));
        const int before = runWidth(render(), 0, 200);
        QVERIFY(before > 50);
        VRSoft_OnTouchDown(m_view, 300, 200);
        VRSoft_OnTouchPinchScale(m_view, scale);
        const int after = runWidth(render(), 0, 200);
        QVERIFY2(std::fabs(double(after) / before - scale) <= 0.02,
                 qPrintable(QStringLiteral("%1 -> %2 pixels").arg(before).arg(after)));
    }

    void refusesWhatItCannotShow()
    {
        makeView(VRSOFT_SHAPE_CYLINDER, QSize(64, 64));
        QVERIFY(!VRSoft_SetShape(m_view, VRSOFT_SHAPE_COUNT));
        QCOMPARE(VRSoft_GetShape(m_view), int(VRSOFT_SHAPE_CYLINDER));
        QVERIFY(!VRSoft_SetCameraMount(m_view, 3));
        QCOMPARE(VRSoft_GetCameraMount(m_view), int(VRSOFT_MOUNT_CEILING));
        const char shortPicture[16] = {};
        QVERIFY(!VRSoft_SetYUV420PTexture(m_view, shortPicture, sizeof shortPicture, PictureWidth, PictureHeight));
        VRSoftHandle fresh = VRSoft_Create();
        VRSoft_Prepare(fresh);
        VRSoft_Init(fresh, 64, 64);
        QOpenGLFramebufferObject frame(64, 64);
        frame.bind();
        QVERIFY(!VRSoft_Drawself(fresh)); // nothing to show before the first picture
        frame.release();
        VRSoft_Release(fresh);
    }
};

QTEST_MAIN(TestVRSoft)
#include "TestVRSoft.moc"
