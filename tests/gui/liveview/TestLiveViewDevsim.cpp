// The live grid against the real core library and simulated devices: the
// player paints the simulated picture into the cell's video frame, and a
// double click follows the logged-in user's automatic stream setting.
#include "CGlobalLogic.h"
#include "CMonitorWidget.h"
#include "CVideoWidget.h"
#include "CVideoWindow.h"
#include "CVideoWnd.h"
#include "DeviceTestSupport.h"
#include "DevsimFixture.h"
#include "KitTestSupport.h"
#include "LiveViewTestSupport.h"
#include "QSubWidget.h"
#include "QueuedSignalSpy.h"
#include "TestAppDir.h"
#include "CVideoFrame.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QSignalSpy>
#include <QtTest>

namespace {

using LiveViewTest::colourCount;

bool hasSignalFor(const QList<QList<QVariant>> &spy, int argument, long long value)
{
    for (const QList<QVariant> &arguments : spy) {
        if (arguments.at(argument).toLongLong() == value)
            return true;
    }
    return false;
}

// Share of sampled pixels of the frame's area that differ between two shots.
double differingShare(const QImage &a, const QImage &b, const QRect &area)
{
    int differ = 0;
    int total = 0;
    for (int y = area.top(); y <= area.bottom(); y += 4) {
        for (int x = area.left(); x <= area.right(); x += 4) {
            ++total;
            differ += a.pixel(x, y) != b.pixel(x, y);
        }
    }
    return total ? double(differ) / total : 0.0;
}

} // namespace

class TestLiveViewDevsim : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void playingCellShowsTheSimulatedPicture();
    void doubleClickFollowsAutoStream();

private:
    TestAppDir m_appDir;
    DevsimFixture m_sim{{"id=cam,channels=2,password=secret"}};
    CGlobalLogic *m_gateway = nullptr;
    CVideoWnd *m_grid = nullptr;
    int m_cam = 0;
};

void TestLiveViewDevsim::initTestCase()
{
    QVERIFY2(m_sim.start(), m_sim.error().c_str());
    // The shipped skin, so that idle cells show the idle picture.
    QVERIFY(KitTest::loadShippedSkin(m_appDir));
    QVERIFY(KitTest::applyShippedStyleSheet());
    m_gateway = CGlobalLogic::Instance();
    QCOMPARE(m_gateway->userLogin(QStringLiteral("admin"), QString(""), 0, QString()), 1);

    m_grid = new CVideoWnd;
    m_grid->Init(CVideoWnd::ModeLive, 64, 6);
    m_grid->SetShowWndNum(4);
    m_grid->SetActiveWnd(0);
    m_grid->SetVideoProportion(true);
    m_grid->resize(800, 600);
    m_grid->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_grid));
    for (int window = 0; window < 4; ++window)
        m_gateway->createPlayWindow(window, reinterpret_cast<uintptr_t>(m_grid->GetWnd(window)), 0);

    QueuedSignalSpy connected(m_gateway, &CGlobalLogic::deviceConnected);
    // Devices are added once the user's data is loaded, as the device page
    // adds them.
    QVERIFY(DeviceTest::loginSettled());
    m_cam = m_gateway->addDevice(0, 0, QStringLiteral("127.0.0.1"), m_sim.port("cam"), QString(),
                                 QStringLiteral("admin"), QStringLiteral("secret"), QStringLiteral("sim-cam"), 0, 1, 0, 1);
    QVERIFY(m_cam > 0);
    QTRY_VERIFY_WITH_TIMEOUT(hasSignalFor(connected, 0, m_cam), 30000);
}

void TestLiveViewDevsim::cleanupTestCase()
{
    if (m_gateway)
        m_gateway->stopPreviewByWnd(1);
    CGlobalLogic::UnInstance();
    delete m_grid;
}

void TestLiveViewDevsim::playingCellShowsTheSimulatedPicture()
{
    CVideoWidget *idle = m_grid->cellAt(0);
    CVideoWidget *cell = m_grid->cellAt(1);
    QueuedSignalSpy shown(m_gateway, &CGlobalLogic::showVideoRsp);
    QueuedSignalSpy sized(m_gateway, &CGlobalLogic::resolutionChanged);
    QCOMPARE(m_gateway->startPreview(m_cam, 0, 1, 0), 1);
    // The first stream of a simulated camera waits for devsim to encode its
    // video loop, which takes a busy machine far longer than the open itself.
    QTRY_VERIFY_WITH_TIMEOUT(hasSignalFor(shown, 0, 1), 60000);
    // What the display area does when the video is shown.
    m_grid->SetWndStatus(cell->handle(), 1);
    m_grid->SetWndVideoInfo(cell->handle(), long(m_cam) | (0L << 24));
    m_grid->SetWndTitle(cell->handle(), QStringLiteral("sim-cam - CH1"));
    QTRY_VERIFY_WITH_TIMEOUT(hasSignalFor(sized, 2, 1), 30000);
    QVERIFY(m_grid->IsChannelPlaying(m_cam, 0));
    QVERIFY(!m_grid->IsChannelPlaying(m_cam, 1));

    // The same frame area of an idle cell shows the idle background.
    const QRect frame = cell->surface()->videoFrame()->geometry();
    QCOMPARE(frame.size(), idle->surface()->videoFrame()->size());
    QImage playing;
    const QImage still = idle->surface()->grab().toImage();
    QTRY_VERIFY_WITH_TIMEOUT((playing = cell->surface()->grab().toImage(),
                              differingShare(playing, still, frame) > 0.8),
                             30000);
    // On a loaded machine the first paint can still be the flat surface the
    // frame is drawn on; the decoded picture follows.
    QImage picture;
    const bool showsPicture = QTest::qWaitFor(
        [&] {
            picture = cell->surface()->videoFrame()->grab().toImage();
            return colourCount(picture) > 16;
        },
        30000);
    QVERIFY2(showsPicture, "the frame shows a flat area, not a picture");

    // The picture moves: the simulated bar travels across it.
    QTRY_VERIFY_WITH_TIMEOUT(cell->surface()->videoFrame()->grab().toImage() != picture, 30000);

    const QString gallery = qEnvironmentVariable("TAVRIN_GALLERY_DIR");
    if (!gallery.isEmpty()) {
        QDir().mkpath(gallery);
        QVERIFY(m_grid->grab().save(gallery + QStringLiteral("/CVideoWnd_live.png")));
    }
}

void TestLiveViewDevsim::doubleClickFollowsAutoStream()
{
    const QString userDir = m_appDir.file(QStringLiteral("data/users/admin"));
    QDir().mkpath(userDir);
    QFile config(userDir + QStringLiteral("/config.ini"));
    QVERIFY(config.open(QIODevice::Append));
    config.write("\n[Monitor]\nAutoStream=true\n");
    config.close();

    QSignalSpy stream(m_grid, &CVideoWnd::sig_DoubleClickChangedStreamType);
    QSignalSpy active(m_grid, &CVideoWnd::activeWnd);
    CVideoWidget *cell = m_grid->cellAt(2);
    QSubWidget *surface = cell->surface();
    QTest::mouseDClick(surface, Qt::LeftButton, {}, surface->rect().center());
    QCOMPARE(m_grid->page()->showMode(), int(CVideoWindow::ShowMaximised));
    QVERIFY(cell->isVisible());
    QVERIFY(!m_grid->cellAt(0)->isVisible());
    QCOMPARE(stream.size(), 1);
    QCOMPARE(stream.first().at(0).value<void *>(), cell->handle());
    QCOMPARE(stream.first().at(1).toInt(), 2);

    // Nothing else gets activated while one cell is maximised.
    active.clear();
    m_grid->ActiveNext();
    QVERIFY(active.isEmpty());

    QTest::mouseDClick(surface, Qt::LeftButton, {}, surface->rect().center());
    QCOMPARE(m_grid->page()->showMode(), int(CVideoWindow::ShowAll));
    for (int i = 0; i < 4; ++i)
        QVERIFY(m_grid->cellAt(i)->isVisible());
    QCOMPARE(stream.last().at(1).toInt(), 0);

    // The setting is read at every double click.
    QVERIFY(config.open(QIODevice::WriteOnly | QIODevice::Truncate));
    config.write("[Monitor]\nAutoStream=false\n");
    config.close();
    stream.clear();
    QTest::mouseDClick(surface, Qt::LeftButton, {}, surface->rect().center());
    QVERIFY(stream.isEmpty());
    QTest::mouseDClick(surface, Qt::LeftButton, {}, surface->rect().center());
}

QTEST_MAIN(TestLiveViewDevsim)
#include "TestLiveViewDevsim.moc"
