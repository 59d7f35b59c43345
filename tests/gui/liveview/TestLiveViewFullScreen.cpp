// Full screen on a real X server with a window manager: the grid turned into
// a top-level window and back keeps its cells' pictures moving, and a channel
// opened afterwards plays too. What the screen shows is read back from the
// server: pictures put into a native window that is gone show nowhere.
#include "CDisplayWidget.h"
#include "CGlobalLogic.h"
#include "CVideoFrame.h"
#include "CVideoWidget.h"
#include "CVideoWnd.h"
#include "DevsimFixture.h"
#include "LivePageTestSupport.h"
#include "LiveViewTestSupport.h"
#include "QSubWidget.h"
#include "QueuedSignalSpy.h"
#include "TestAppDir.h"

#include <QApplication>
#include <QScreen>
#include <QtTest>

namespace {

using LivePageTest::hasSignalFor;

QImage shownFrame(CVideoWidget *cell)
{
    CVideoFrame *frame = cell->surface()->videoFrame();
    const QPoint global = frame->mapToGlobal(QPoint(0, 0));
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, global.x(), global.y(), frame->width(), frame->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Share of the pixels that differ between two grabs of the same place.
double changedShare(const QImage &before, const QImage &after)
{
    if (before.size() != after.size() || before.isNull())
        return 1.0;
    int changed = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            changed += before.pixel(x, y) != after.pixel(x, y);
    return double(changed) / (double(before.width()) * before.height());
}

} // namespace

class TestLiveViewFullScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void picturesMoveThroughFullScreen();

private:
    bool cellMoves(int window, QString *report) const;

    TestAppDir m_appDir;
    DevsimFixture m_sim{{"id=cam,channels=3,password=secret"}};
    CGlobalLogic *m_gateway = nullptr;
    std::unique_ptr<CDisplayWidget> m_display;
    int m_cam = 0;
};

void TestLiveViewFullScreen::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY2(m_sim.start(), m_sim.error().c_str());
    QVERIFY(LivePageTest::startLoggedIn(m_appDir));
    m_gateway = CGlobalLogic::Instance();
    m_cam = LivePageTest::addConnectedCamera(m_gateway, m_sim.port("cam"), 3);
    QVERIFY2(m_cam > 0, qPrintable(QString::number(m_cam)));

    m_display = std::make_unique<CDisplayWidget>(nullptr, CDisplayWidget::ModeLive, 0, 4);
    m_display->setWindowMode(4);
    connect(m_gateway, &CGlobalLogic::showVideoRsp, m_display.get(), &CDisplayWidget::onOpenVideo);
    m_display->setGeometry(40, 40, 800, 600);
    m_display->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_display.get()));
}

void TestLiveViewFullScreen::cleanupTestCase()
{
    if (m_gateway)
        for (int window : {0, 1, 2})
            m_gateway->stopPreviewByWnd(window);
    m_display.reset();
    CModelManager::UnInstance();
    CGlobalLogic::UnInstance();
}

// The cell's picture on the screen changes, as live video does: a grab and
// a later one differ in a good part of their pixels.
bool TestLiveViewFullScreen::cellMoves(int window, QString *report) const
{
    CVideoWidget *cell = m_display->grid()->cellAt(window);
    const QImage first = shownFrame(cell);
    double share = 0;
    const bool moved = QTest::qWaitFor(
        [&] {
            share = changedShare(first, shownFrame(cell));
            return share > 0.05 && LiveViewTest::colourCount(shownFrame(cell)) > 16;
        },
        30000);
    *report = QStringLiteral("cell %1: %2 % of its pixels changed, %3 colours")
                  .arg(window)
                  .arg(share * 100, 0, 'f', 1)
                  .arg(LiveViewTest::colourCount(shownFrame(cell)));
    return moved;
}

void TestLiveViewFullScreen::picturesMoveThroughFullScreen()
{
    QueuedSignalSpy shown(m_gateway, &CGlobalLogic::showVideoRsp);
    QCOMPARE(m_gateway->startPreview(m_cam, 0, 0, 1), 1);
    QCOMPARE(m_gateway->startPreview(m_cam, 1, 1, 1), 1);
    QTRY_VERIFY_WITH_TIMEOUT(hasSignalFor(shown, 0, 0) && hasSignalFor(shown, 0, 1), 30000);
    QString report;
    QVERIFY2(cellMoves(0, &report), qPrintable(report));

    QWidget *grid = m_display->grid();
    m_display->onShowFullScreen(true);
    QTRY_VERIFY_WITH_TIMEOUT(grid->isWindow() && grid->isVisible() && grid->width() > m_display->width(), 30000);
    QVERIFY(QTest::qWaitForWindowExposed(grid));
    for (int window : {0, 1})
        QVERIFY2(cellMoves(window, &report), qPrintable(QStringLiteral("in full screen, ") + report));

    QTest::keyClick(grid, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!grid->isWindow() && grid->isVisible(), 30000);
    QVERIFY(QTest::qWaitForWindowExposed(m_display.get()));
    for (int window : {0, 1})
        QVERIFY2(cellMoves(window, &report), qPrintable(QStringLiteral("after Escape, ") + report));

    QCOMPARE(m_gateway->startPreview(m_cam, 2, 2, 1), 1);
    QTRY_VERIFY_WITH_TIMEOUT(hasSignalFor(shown, 0, 2), 30000);
    QVERIFY2(cellMoves(2, &report), qPrintable(QStringLiteral("opened after Escape, ") + report));
}

QTEST_MAIN(TestLiveViewFullScreen)
#include "TestLiveViewFullScreen.moc"
