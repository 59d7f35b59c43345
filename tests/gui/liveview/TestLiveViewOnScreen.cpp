// The live cells on a real X server: what the screen shows of a playing
// cell's title bar, before and after a layout change, and the clicks that
// reach its buttons there. Offscreen grabs paint native children that X11
// does not, so these cases read the screen back from the server.
#include "CDisplayWidget.h"
#include "CGlobalLogic.h"
#include "CMonitorWidget.h"
#include "CVideoFrame.h"
#include "CVideoWidget.h"
#include "CVideoWnd.h"
#include "DevsimFixture.h"
#include "LivePageTestSupport.h"
#include "LiveViewTestSupport.h"
#include "QSubWidget.h"
#include "QueuedSignalSpy.h"
#include "TavrinClient.h"
#include "TestAppDir.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

namespace {

using LivePageTest::hasSignalFor;

constexpr int Window = 0;

QImage screenArea(const QRect &global)
{
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, global.x(), global.y(), global.width(), global.height())
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
}

bool near(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) <= 24 && qAbs(qGreen(a) - qGreen(b)) <= 24 && qAbs(qBlue(a) - qBlue(b)) <= 24;
}

// Share of a button's opaque icon pixels that the screen shows as the button
// paints them itself.
double iconShown(QToolButton *button)
{
    const QImage own = button->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage shown = screenArea(QRect(button->mapToGlobal(QPoint(0, 0)), button->size()));
    int opaque = 0;
    int matching = 0;
    for (int y = 0; y < own.height() && y < shown.height(); ++y)
        for (int x = 0; x < own.width() && x < shown.width(); ++x) {
            const QRgb pixel = own.pixel(x, y);
            if (qAlpha(pixel) < 255 || qGray(pixel) < 40)
                continue;
            ++opaque;
            matching += near(pixel, shown.pixel(x, y));
        }
    return opaque == 0 ? 0.0 : double(matching) / opaque;
}

QString iconReport(CMonitorWidget *cell)
{
    QStringList parts;
    for (QToolButton *b : {cell->recordButton(), cell->snapshotButton(), cell->audioButton(), cell->ptzButton(),
                           cell->colorButton(), cell->closeButton()})
        parts << QStringLiteral("%1 %2").arg(b->toolTip()).arg(iconShown(b), 0, 'f', 2);
    return parts.join(QStringLiteral(", "));
}

bool iconsShown(CMonitorWidget *cell)
{
    for (QToolButton *b : {cell->recordButton(), cell->snapshotButton(), cell->audioButton(), cell->ptzButton(),
                           cell->colorButton(), cell->closeButton()})
        if (iconShown(b) < 0.8)
            return false;
    return true;
}

// Pixels of the title band that no visible child of the bar covers and that
// differ from the bar's own background: strips of some other picture.
int strayPixels(CVideoWidget *cell)
{
    QWidget *bar = cell->titleBar();
    const QImage own = bar->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage shown = screenArea(QRect(bar->mapToGlobal(QPoint(0, 0)), bar->size()));
    QRegion covered;
    for (QWidget *child : bar->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (child->isVisible())
            covered += child->geometry();
    int stray = 0;
    for (int y = 0; y < shown.height() && y < own.height(); ++y)
        for (int x = 0; x < shown.width() && x < own.width(); ++x)
            if (!covered.contains(QPoint(x, y)) && qGray(shown.pixel(x, y)) > 60)
                ++stray;
    return stray;
}

bool setRecordDisk(const QString &folder)
{
    RecordSettingsInfo settings;
    settings.LeaveSpace = 100;
    if (!QDir().mkpath(folder))
        return false;
    settings.Disks.push_back(folder.toStdString());
    return Tavrin_Client_SetRecordSettings(&settings) == 1;
}

// A click where the operator points: on whatever widget the screen position finds.
QWidget *clickAt(const QPoint &global)
{
    QWidget *target = QApplication::widgetAt(global);
    if (target)
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFromGlobal(global));
    return target;
}

} // namespace

class TestLiveViewOnScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void titleBarShowsItsButtonsOnScreen();
    void clicksOnTheShownButtonsReachThem();
    void cellEmptyBeforeALayoutChangeShowsItsVideo();

private:
    QImage shownVideo(int window) const;

    TestAppDir m_appDir;
    DevsimFixture m_sim{{"id=cam,channels=2,password=secret"}};
    CGlobalLogic *m_gateway = nullptr;
    std::unique_ptr<CDisplayWidget> m_display;
    int m_cam = 0;
};

void TestLiveViewOnScreen::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY2(m_sim.start(), m_sim.error().c_str());
    QVERIFY(LivePageTest::startLoggedIn(m_appDir));
    m_gateway = CGlobalLogic::Instance();
    m_cam = LivePageTest::addConnectedCamera(m_gateway, m_sim.port("cam"), 2);
    QVERIFY2(m_cam > 0, qPrintable(QString::number(m_cam)));

    m_display = std::make_unique<CDisplayWidget>(nullptr, CDisplayWidget::ModeLive, 0, 16);
    m_display->setWindowMode(16);
    // As the live page does: an answered open marks its cell playing.
    connect(m_gateway, &CGlobalLogic::showVideoRsp, m_display.get(), &CDisplayWidget::onOpenVideo);
    m_display->setGeometry(40, 40, 960, 720);
    m_display->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_display.get()));
}

void TestLiveViewOnScreen::cleanupTestCase()
{
    if (m_gateway) {
        m_gateway->stopRecord(Window);
        m_gateway->stopPreviewByWnd(Window);
        m_gateway->stopPreviewByWnd(1);
    }
    m_display.reset();
    CModelManager::UnInstance();
    CGlobalLogic::UnInstance();
}

void TestLiveViewOnScreen::titleBarShowsItsButtonsOnScreen()
{
    // Two playing cells side by side: after the change to four cells the
    // first one's band covers where the second one's picture was.
    QueuedSignalSpy shown(m_gateway, &CGlobalLogic::showVideoRsp);
    QCOMPARE(m_gateway->startPreview(m_cam, 0, Window, 1), 1);
    QCOMPARE(m_gateway->startPreview(m_cam, 1, 1, 1), 1);
    QTRY_VERIFY_WITH_TIMEOUT(hasSignalFor(shown, 0, Window) && hasSignalFor(shown, 0, 1), 30000);
    auto *cell = qobject_cast<CMonitorWidget *>(m_display->grid()->cellAt(0));
    QVERIFY(cell);
    CVideoFrame *frame = cell->surface()->videoFrame();
    QTRY_VERIFY_WITH_TIMEOUT(LiveViewTest::colourCount(screenArea(QRect(frame->mapToGlobal(QPoint(0, 0)),
                                                                        frame->size()))) > 16,
                             30000);
    QTRY_VERIFY2_WITH_TIMEOUT(iconsShown(cell), qPrintable(iconReport(cell)), 30000);

    m_display->setWindowMode(4);
    QTRY_VERIFY_WITH_TIMEOUT(cell->width() > 400, 30000);
    QTRY_VERIFY2_WITH_TIMEOUT(iconsShown(cell), qPrintable(iconReport(cell)), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(strayPixels(cell), 0, 30000);
}

void TestLiveViewOnScreen::clicksOnTheShownButtonsReachThem()
{
    auto *cell = qobject_cast<CMonitorWidget *>(m_display->grid()->cellAt(0));
    QVERIFY(cell && cell->isPlaying());
    QueuedSignalSpy captured(m_gateway, &CGlobalLogic::capturePicture);
    QToolButton *snapshot = cell->snapshotButton();
    QCOMPARE(clickAt(snapshot->mapToGlobal(snapshot->rect().center())), snapshot);
    QTRY_VERIFY_WITH_TIMEOUT(hasSignalFor(captured, 2, Window), 30000);
    const QString picture = captured.last().at(3).toString();
    QVERIFY2(QFileInfo(picture).size() > 0, qPrintable(picture));

    QVERIFY(setRecordDisk(m_appDir.file(QStringLiteral("records"))));
    QToolButton *record = cell->recordButton();
    // Until the disk watcher has taken the disk a start is refused and
    // switched off again: clicked again until it records.
    QTRY_VERIFY_WITH_TIMEOUT((m_gateway->isRecordSwitchedOn(Window)
                              || clickAt(record->mapToGlobal(record->rect().center())) == record)
                                 && m_gateway->isRecording(Window) > 0,
                             30000);
}

QImage TestLiveViewOnScreen::shownVideo(int window) const
{
    CVideoFrame *frame = m_display->grid()->cellAt(window)->surface()->videoFrame();
    return screenArea(QRect(frame->mapToGlobal(QPoint(0, 0)), frame->size()));
}

// A cell left empty in the six-cell layout shows the video opened into it
// after the change to sixteen cells, not its idle picture.
void TestLiveViewOnScreen::cellEmptyBeforeALayoutChangeShowsItsVideo()
{
    m_gateway->stopRecord(Window);
    for (int window : {0, 1})
        m_gateway->stopPreviewByWnd(window);
    QTRY_VERIFY_WITH_TIMEOUT(!m_gateway->isWindowPlaying(0) && !m_gateway->isWindowPlaying(1), 30000);
    // Six cells: the big first one empty, the second one playing.
    m_display->setWindowMode(6);
    QueuedSignalSpy shown(m_gateway, &CGlobalLogic::showVideoRsp);
    QCOMPARE(m_gateway->startPreview(m_cam, 0, 1, 1), 1);
    QTRY_VERIFY_WITH_TIMEOUT(hasSignalFor(shown, 0, 1), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(LiveViewTest::colourCount(shownVideo(1)) > 16, 30000);

    m_display->setWindowMode(16);
    const int empty = 0;
    QTRY_VERIFY_WITH_TIMEOUT(m_display->grid()->cellAt(15)->isVisible()
                                 && m_display->grid()->cellAt(empty)->width() < m_display->width() / 3,
                             30000);
    QCOMPARE(m_gateway->startPreview(m_cam, 1, empty, 1), 1);
    QTRY_VERIFY_WITH_TIMEOUT(hasSignalFor(shown, 0, empty), 30000);
    QTRY_VERIFY2_WITH_TIMEOUT(LiveViewTest::colourCount(shownVideo(empty)) > 16,
                              qPrintable(QStringLiteral("%1 colours on screen")
                                             .arg(LiveViewTest::colourCount(shownVideo(empty)))),
                              30000);
}

QTEST_MAIN(TestLiveViewOnScreen)
#include "TestLiveViewOnScreen.moc"
