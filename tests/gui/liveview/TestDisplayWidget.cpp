// The display area against the real core library and simulated devices:
// window binding by page, restoring playing windows, the cell menu, the
// record-disk question, full screen, digital zoom and the per-frame overlay.
#include "CDisplayWidget.h"
#include "CDrawContext.h"
#include "CGlobalLogic.h"
#include "CMainIni.h"
#include "CMessageBox.h"
#include "CMonitorWidget.h"
#include "CVideoFrame.h"
#include "CVideoWidget.h"
#include "CVideoWnd.h"
#include "DevsimFixture.h"
#include "DeviceTestSupport.h"
#include "KitTestSupport.h"
#include "LiveViewTestSupport.h"
#include "LivePageTestSupport.h"
#include "QSubWidget.h"
#include "QueuedSignalSpy.h"
#include "TavrinClient.h"
#include "TestAppDir.h"

#include <QDir>
#include <QKeyEvent>
#include <QToolButton>
#include <QMenu>
#include <QPainter>
#include <QSet>
#include <QSignalSpy>
#include <QtTest>
#include <atomic>
#include <memory>
#include <thread>

namespace {

using LiveViewTest::colourCount;

using LivePageTest::hasSignalFor;

// The record disk of manual recordings; an empty folder sets none.
bool setRecordDisk(const QString &folder)
{
    RecordSettingsInfo settings;
    settings.LeaveSpace = 100;
    if (!folder.isEmpty() && QDir().mkpath(folder))
        settings.Disks.push_back(folder.toStdString());
    return Tavrin_Client_SetRecordSettings(&settings) == 1;
}

bool isGreen(QRgb pixel) { return qGreen(pixel) > 200 && qRed(pixel) < 60 && qBlue(pixel) < 60; }

int greenPixels(const QImage &image, const QRect &area)
{
    int count = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += isGreen(image.pixel(x, y));
    return count;
}

QStringList menuTexts(QMenu *menu)
{
    QStringList texts;
    for (QAction *action : menu->actions())
        texts << action->text();
    return texts;
}

} // namespace

class TestDisplayWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void bindsWindowsOnceFromItsBase();
    void restoresVideoAlreadyPlaying();
    void contextMenuEntries_data();
    void contextMenuEntries();
    void uncheckingDigitalZoomShowsTheWholePicture();
    void recordWithoutDiskAsksForTheSettingsPage();
    void zoomSelection_data();
    void zoomSelection();
    void drawsOutlineAtComputedCorners();
    void rateTextFollowsTheSetting();
    void outlineAndRateTextOnADoubleDensityScreen();
    void picturesRepaintNothingUnderTheFrame();
    void stopButtonClearsOnlyLiveOutlines();
    void drawingWhileTheGridChanges();
    void escapeLeavesFullScreen();

private:
    // The frame as drawFrameInfo leaves it; *painted: whether it began a painter.
    QImage drawnFrame(CDisplayWidget &display, int window, QSize size, int fps = 25, int kbps = 2048,
                      bool *painted = nullptr);
    void showDisplay(CDisplayWidget &display);

    TestAppDir m_appDir;
    DevsimFixture m_sim{{"id=cam,channels=2,password=secret"}};
    CGlobalLogic *m_gateway = nullptr;
    int m_cam = 0;
};

void TestDisplayWidget::initTestCase()
{
    QVERIFY2(m_sim.start(), m_sim.error().c_str());
    QVERIFY(LivePageTest::startLoggedIn(m_appDir));
    m_gateway = CGlobalLogic::Instance();
    m_cam = LivePageTest::addConnectedCamera(m_gateway, m_sim.port("cam"), 2);
    QVERIFY2(m_cam > 0, qPrintable(QString::number(m_cam)));
}

void TestDisplayWidget::cleanupTestCase()
{
    for (int window : {0, 1, 136})
        m_gateway->stopPreviewByWnd(window);
    CModelManager::UnInstance();
    CGlobalLogic::UnInstance();
}

void TestDisplayWidget::cleanup()
{
    CMessageBox::setAnswerHook({});
    CMainIni::setShowBitRate(false);
}

void TestDisplayWidget::showDisplay(CDisplayWidget &display)
{
    display.resize(800, 600);
    display.show();
    QVERIFY(QTest::qWaitForWindowExposed(&display));
}

void TestDisplayWidget::bindsWindowsOnceFromItsBase()
{
    // The display of the third live tab.
    CDisplayWidget display(nullptr, CDisplayWidget::ModeLive, 128, 4);
    showDisplay(display);
    QCOMPARE(display.boundWindows(), 4);
    display.setWindowMode(9);
    QCOMPARE(display.getWindowMode(), 9);
    QCOMPARE(display.boundWindows(), 9);
    display.setWindowMode(4);
    QCOMPARE(display.boundWindows(), 9);
    display.setWindowMode(9);
    QCOMPARE(display.boundWindows(), 9);

    // Window 136 is bound to the ninth cell: the player paints into it.
    QueuedSignalSpy shown(m_gateway, &CGlobalLogic::showVideoRsp);
    QCOMPARE(m_gateway->startPreview(m_cam, 1, 136, 1), 1);
    QTRY_VERIFY_WITH_TIMEOUT(hasSignalFor(shown, 0, 136), 30000);
    CVideoFrame *frame = display.grid()->cellAt(8)->surface()->videoFrame();
    QTRY_VERIFY_WITH_TIMEOUT(colourCount(frame->grab().toImage()) > 16, 30000);
    m_gateway->stopPreviewByWnd(136);
}

void TestDisplayWidget::restoresVideoAlreadyPlaying()
{
    auto first = std::make_unique<CDisplayWidget>(nullptr, CDisplayWidget::ModeLive, 0, 4);
    showDisplay(*first);
    QueuedSignalSpy shown(m_gateway, &CGlobalLogic::showVideoRsp);
    QCOMPARE(m_gateway->startPreview(m_cam, 1, 1, 1), 1);
    QTRY_VERIFY_WITH_TIMEOUT(hasSignalFor(shown, 0, 1), 30000);
    QVERIFY(setRecordDisk(m_appDir.file(QStringLiteral("records"))));
    // Until the disk watcher has taken the disk, a start is refused and
    // switched off again: switched on again until it records.
    QTRY_VERIFY_WITH_TIMEOUT((m_gateway->isRecordSwitchedOn(1) || m_gateway->startRecord(1) > 0)
                                 && m_gateway->isRecording(1) > 0,
                             30000);
    first.reset();

    // A new page for the same windows shows the playing window as playing.
    CDisplayWidget again(nullptr, CDisplayWidget::ModeLive, 0, 4);
    showDisplay(again);
    CVideoWidget *cell = again.grid()->cellAt(1);
    QVERIFY(cell->isPlaying());
    QCOMPARE(long(cell->videoInfo()), long(1) << 24 | m_cam);
    QVERIFY(again.isChannelPlaying(m_cam, 1));
    QVERIFY(!again.grid()->cellAt(0)->isPlaying());
    QVERIFY(qobject_cast<CMonitorWidget *>(cell)->recordButton()->isChecked());
    QVERIFY(!qobject_cast<CMonitorWidget *>(again.grid()->cellAt(0))->recordButton()->isChecked());
    m_gateway->stopRecord(1);
    m_gateway->stopPreviewByWnd(1);
}

void TestDisplayWidget::contextMenuEntries_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("onTheCell");
    QTest::addColumn<QStringList>("onAnIdleCell");
    const int live = CDisplayWidget::ModeLive;
    const int playback = CDisplayWidget::ModePlayback;
    const QStringList none;
    const QStringList playbackEntries{"Close Video", "Digital Zoom", "Audio"};
    QTest::newRow("live, idle") << live << "idle" << none << none;
    QTest::newRow("live, channel video") << live << "channel"
                                         << QStringList{"Close All Video", "Close Video", "Digital Zoom"}
                                         << QStringList{"Close All Video"};
    QTest::newRow("playback, idle") << playback << "idle" << none << none;
    QTest::newRow("playback, device recording") << playback << "channel" << playbackEntries << none;
    // A local file plays with no device or channel behind it.
    QTest::newRow("playback, local file") << playback << "file" << playbackEntries << none;
    QTest::newRow("playback, previewed picture") << playback << "picture" << playbackEntries << none;
}

// Right-clicking cell 1 while it shows what the row says, and an idle cell 0.
void TestDisplayWidget::contextMenuEntries()
{
    QFETCH(int, mode);
    QFETCH(QString, shown);
    QFETCH(QStringList, onTheCell);
    QFETCH(QStringList, onAnIdleCell);
    const int base = mode == CDisplayWidget::ModeLive ? 64 : 256;
    CDisplayWidget display(nullptr, mode, base, 4);
    showDisplay(display);
    const int window = base + 1;
    if (shown == "channel") {
        display.onOpenVideo(window, long(m_cam));
    } else if (shown == "file") {
        display.onOpenVideo(window, 0);
    } else if (shown == "picture") {
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        const QString path = m_appDir.file(QStringLiteral("shown.jpg"));
        QVERIFY(picture.save(path));
        display.showPlaybackPicture(window, path);
    }
    CVideoWidget *cell = display.grid()->cellAt(1);
    display.grid()->SetActiveWnd(1);
    std::unique_ptr<QMenu> menu(display.createContextMenu(cell->handle()));
    QCOMPARE(menuTexts(menu.get()), onTheCell);
    std::unique_ptr<QMenu> idleMenu(display.createContextMenu(display.grid()->GetWnd(0)));
    QCOMPARE(menuTexts(idleMenu.get()), onAnIdleCell);
    if (mode != CDisplayWidget::ModePlayback || onTheCell.isEmpty())
        return;
    // The playback cells have no buttons: the menu is how the sound goes on
    // and how the cell is closed.
    QAction *audio = menu->actions().at(2);
    QVERIFY(!audio->isChecked());
    audio->setChecked(true);
    display.onMenuTriggered(audio);
    QVERIFY(cell->audioOn());
    QSignalSpy stop(&display, &CDisplayWidget::stop);
    display.onMenuTriggered(menu->actions().at(0));
    QCOMPARE(stop.size(), 1);
}

// Unchecking the zoom entry shows the whole picture again.
void TestDisplayWidget::uncheckingDigitalZoomShowsTheWholePicture()
{
    CDisplayWidget live(nullptr, CDisplayWidget::ModeLive, 64, 4);
    showDisplay(live);
    live.onOpenVideo(65, long(m_cam));
    CVideoWidget *cell = live.grid()->cellAt(1);
    live.grid()->SetActiveWnd(1);
    cell->setZoomRect(QRect(10, 10, 100, 100));
    std::unique_ptr<QMenu> menu(live.createContextMenu(cell->handle()));
    QAction *zoom = menu->actions().at(2);
    zoom->setChecked(false);
    live.onMenuTriggered(zoom);
    QVERIFY(cell->zoomRect().isEmpty());
    QVERIFY(!cell->isZoomMode());
}

void TestDisplayWidget::recordWithoutDiskAsksForTheSettingsPage()
{
    QVERIFY(setRecordDisk(QString()));
    CDisplayWidget display(nullptr, CDisplayWidget::ModeLive, 0, 4);
    showDisplay(display);
    for (int answer : {0, 1}) {
        QStringList asked;
        CMessageBox::setAnswerHook([&](const QString &title, const QString &text, const QStringList &buttons) {
            asked << title + "|" + text + "|" + buttons.join(",");
            return answer;
        });
        QSignalSpy page(&display, &CDisplayWidget::gotoFunctionWidget);
        display.onVideoOpration(display.grid()->GetWnd(2), BtnEx_Record);
        QCOMPARE(asked, QStringList{"Prompt|No disk has been set yet, go to set?|Yes,No"});
        QCOMPARE(page.size(), answer == 0 ? 1 : 0);
        if (answer == 0)
            QCOMPARE(page.first().at(0).toInt(), 8);
        m_gateway->stopRecord(2);
    }
}

void TestDisplayWidget::zoomSelection_data()
{
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QPoint>("end");
    QTest::addColumn<QRect>("zoom");
    QTest::addColumn<QRect>("expected");
    const QRect quarter(QPoint(1024, 2048), QPoint(5120, 6144));
    QTest::newRow("top-left to bottom-right") << QPoint(100, 150) << QPoint(500, 450) << QRect() << quarter;
    QTest::newRow("bottom-right to top-left") << QPoint(500, 450) << QPoint(100, 150) << QRect() << quarter;
    QTest::newRow("zero height is the full frame")
        << QPoint(100, 300) << QPoint(500, 300) << QRect() << QRect(QPoint(0, 0), QPoint(8192, 8192));
    QTest::newRow("nested inside the first zoom")
        << QPoint(0, 0) << QPoint(400, 300) << quarter << QRect(QPoint(1024, 2048), QPoint(3077, 4103));
}

void TestDisplayWidget::zoomSelection()
{
    QFETCH(QPoint, start);
    QFETCH(QPoint, end);
    QFETCH(QRect, zoom);
    QFETCH(QRect, expected);
    QCOMPARE(CDisplayWidget::zoomSelection(start, end, zoom, QRect(0, 0, 800, 600)), expected);
}

QImage TestDisplayWidget::drawnFrame(CDisplayWidget &display, int window, QSize size, int fps, int kbps, bool *painted)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    CDrawContext context(&image);
    void *cell = display.grid()->GetWnd(window - display.base());
    display.drawFrameInfo(window, &context, reinterpret_cast<uintptr_t>(cell), size.width(), size.height(), fps,
                          kbps);
    if (painted)
        *painted = context.painted();
    return image;
}

void TestDisplayWidget::drawsOutlineAtComputedCorners()
{
    CDisplayWidget display(nullptr, CDisplayWidget::ModeLive, 64, 4);
    showDisplay(display);
    const QSize cellSize = display.grid()->GetWndRectAt(2, nullptr).size();
    QVERIFY(!cellSize.isEmpty());
    display.setRegionOutline(66, 3720, 1365, 1860, 1365);
    const QImage frame = drawnFrame(display, 66, cellSize);
    const int left = cellSize.width() * 3720 / 8192;
    const int top = cellSize.height() * 1365 / 8192;
    const int right = cellSize.width() * (3720 + 1860) / 8192;
    const int bottom = cellSize.height() * (1365 + 1365) / 8192;
    for (const QPoint &corner : {QPoint(left, top), QPoint(right, top), QPoint(left, bottom), QPoint(right, bottom)})
        QVERIFY2(greenPixels(frame, QRect(corner - QPoint(1, 1), QSize(3, 3))) > 0,
                 qPrintable(QStringLiteral("no edge at %1,%2").arg(corner.x()).arg(corner.y())));
    // The middle of the region and the outside stay untouched.
    QCOMPARE(greenPixels(frame, QRect(QPoint(left + 4, top + 4), QPoint(right - 4, bottom - 4))), 0);
    QCOMPARE(greenPixels(frame, QRect(0, 0, left - 2, cellSize.height())), 0);

    // A zero size clears the outline; other windows never had one.
    QCOMPARE(greenPixels(drawnFrame(display, 67, cellSize), frame.rect()), 0);
    display.setRegionOutline(66, 3720, 1365, 0, 1365);
    QCOMPARE(greenPixels(drawnFrame(display, 66, cellSize), frame.rect()), 0);

    // Frames of unknown windows or without a size draw nothing.
    QImage image(cellSize, QImage::Format_RGB32);
    CDrawContext context(&image);
    QCOMPARE(display.drawFrameInfo(-1, &context, 0, 100, 100, 25, 100), 0);
    QCOMPARE(display.drawFrameInfo(66, &context, 0, 0, 100, 25, 100), 0);
    QCOMPARE(display.drawFrameInfo(64 + 40, &context, 0, 100, 100, 25, 100), 0);
}

void TestDisplayWidget::rateTextFollowsTheSetting()
{
    CDisplayWidget live(nullptr, CDisplayWidget::ModeLive, 0, 4);
    CDisplayWidget playback(nullptr, CDisplayWidget::ModePlayback, 256, 4);
    showDisplay(live);
    showDisplay(playback);
    const QSize size(400, 300);
    const QRect textArea(0, 0, 300, 20);
    // A frame with nothing to draw over it gets no painter at all.
    bool painted = true;
    CMainIni::setShowBitRate(false);
    QCOMPARE(greenPixels(drawnFrame(live, 0, size, 25, 1024, &painted), textArea), 0);
    QVERIFY(!painted);
    CMainIni::setShowBitRate(true);
    QVERIFY(greenPixels(drawnFrame(live, 0, size, 25, 1024, &painted), textArea) > 20);
    QVERIFY(painted);
    QCOMPARE(greenPixels(drawnFrame(live, 0, size), QRect(0, 30, 400, 270)), 0);
    QCOMPARE(greenPixels(drawnFrame(playback, 256, size), QRect(QPoint(0, 0), size)), 0);
}

// The player draws on a picture of the cell's size in device pixels: twice
// the logical size at a device pixel ratio of 2.
void TestDisplayWidget::outlineAndRateTextOnADoubleDensityScreen()
{
    CDisplayWidget display(nullptr, CDisplayWidget::ModeLive, 64, 4);
    showDisplay(display);
    const QSize cellSize = display.grid()->GetWndRectAt(2, nullptr).size();
    QVERIFY(!cellSize.isEmpty());
    const QSize pixels = cellSize * 2;
    display.setRegionOutline(66, 3720, 1365, 1860, 1365);
    CMainIni::setShowBitRate(true);
    const QImage frame = drawnFrame(display, 66, pixels);
    const int left = pixels.width() * 3720 / 8192;
    const int top = pixels.height() * 1365 / 8192;
    const int right = pixels.width() * (3720 + 1860) / 8192;
    const int bottom = pixels.height() * (1365 + 1365) / 8192;
    for (const QPoint &corner : {QPoint(left, top), QPoint(right, top), QPoint(left, bottom), QPoint(right, bottom)})
        QVERIFY2(greenPixels(frame, QRect(corner - QPoint(1, 1), QSize(3, 3))) > 0,
                 qPrintable(QStringLiteral("no edge at %1,%2").arg(corner.x()).arg(corner.y())));
    QCOMPARE(greenPixels(frame, QRect(QPoint(left + 4, top + 4), QPoint(right - 4, bottom - 4))), 0);
    // The rate text keeps its logical size: its band is twice as high.
    const int textBand = 40;
    QVERIFY(greenPixels(frame, QRect(0, textBand / 2, pixels.width(), textBand / 2)) > 10);
    QCOMPARE(greenPixels(frame, QRect(0, textBand, left - 2, top - textBand)), 0);

    // A picture that carries its ratio paints in logical units: the same places.
    QImage scaled(pixels, QImage::Format_RGB32);
    scaled.setDevicePixelRatio(2);
    scaled.fill(Qt::black);
    {
        CDrawContext context(&scaled);
        void *cell = display.grid()->GetWnd(2);
        QCOMPARE(display.drawFrameInfo(66, &context, reinterpret_cast<uintptr_t>(cell), cellSize.width(),
                                       cellSize.height(), 25, 2048),
                 1);
    }
    QVERIFY(greenPixels(scaled, QRect(QPoint(left, top) - QPoint(1, 1), QSize(3, 3))) > 0);
    QVERIFY(greenPixels(scaled, QRect(QPoint(right, bottom) - QPoint(2, 2), QSize(5, 5))) > 0);
}

namespace {

// Counts the paint events of the widgets it watches.
class PaintCounter : public QObject
{
public:
    QHash<QObject *, int> paints;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints[watched];
        return false;
    }
};

} // namespace

// Each picture repaints the video frame; the styled widgets under it (the
// surface, the cell, the grid and the display) stay as they are.
void TestDisplayWidget::picturesRepaintNothingUnderTheFrame()
{
    CDisplayWidget display(nullptr, CDisplayWidget::ModeLive, 0, 4);
    showDisplay(display);
    // As the live page does: an answered open marks its cell playing.
    connect(m_gateway, &CGlobalLogic::showVideoRsp, &display, &CDisplayWidget::onOpenVideo);
    QueuedSignalSpy shown(m_gateway, &CGlobalLogic::showVideoRsp);
    QCOMPARE(m_gateway->startPreview(m_cam, 0, 2, 1), 1);
    QTRY_VERIFY_WITH_TIMEOUT(hasSignalFor(shown, 0, 2), 30000);
    CVideoWidget *cell = display.grid()->cellAt(2);
    CVideoFrame *frame = cell->surface()->videoFrame();
    QTRY_VERIFY_WITH_TIMEOUT(colourCount(frame->grab().toImage()) > 16, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(cell->isPlaying(), 30000);

    PaintCounter counter;
    frame->installEventFilter(&counter);
    QList<QWidget *> ancestors;
    for (QWidget *w = frame->parentWidget(); w; w = w->parentWidget()) {
        ancestors << w;
        w->installEventFilter(&counter);
    }
    // Counted from the fifth picture on: the title bar has been painted.
    QTRY_VERIFY_WITH_TIMEOUT(counter.paints.value(frame) >= 5, 30000);
    counter.paints.clear();
    QTRY_VERIFY_WITH_TIMEOUT(counter.paints.value(frame) >= 25, 30000);
    int ancestorPaints = 0;
    for (QWidget *w : ancestors)
        ancestorPaints += counter.paints.value(w);
    qInfo("%d frame paints, %d paints of the widgets under it (%.2f per picture)", counter.paints.value(frame),
          ancestorPaints, double(ancestorPaints) / counter.paints.value(frame));
    QCOMPARE(ancestorPaints, 0);
    m_gateway->stopPreviewByWnd(2);
}

void TestDisplayWidget::stopButtonClearsOnlyLiveOutlines()
{
    CDisplayWidget live(nullptr, CDisplayWidget::ModeLive, 64, 4);
    showDisplay(live);
    live.setRegionOutline(65, 100, 100, 4000, 4000);
    QVERIFY(live.hasRegionOutline(65));
    QSignalSpy stopped(&live, &CDisplayWidget::stopVideo);
    live.onVideoOpration(live.grid()->GetWnd(1), BtnEx_Stop);
    QCOMPARE(stopped.size(), 1);
    QCOMPARE(stopped.first().at(0).toInt(), 65);
    QVERIFY(!live.hasRegionOutline(65));
    QCOMPARE(greenPixels(drawnFrame(live, 65, QSize(200, 150)), QRect(0, 0, 200, 150)), 0);

    CDisplayWidget playback(nullptr, CDisplayWidget::ModePlayback, 256, 4);
    showDisplay(playback);
    QSignalSpy playbackStopped(&playback, &CDisplayWidget::stopVideo);
    playback.onVideoOpration(playback.grid()->GetWnd(3), BtnEx_Stop);
    QCOMPARE(playbackStopped.first().at(0).toInt(), 259);
}

void TestDisplayWidget::drawingWhileTheGridChanges()
{
    CDisplayWidget display(nullptr, CDisplayWidget::ModeLive, 0, 4);
    showDisplay(display);
    std::atomic<bool> running{true};
    std::atomic<int> drawn{0};
    std::thread decoder([&] {
        QImage image(320, 240, QImage::Format_RGB32);
        while (running.load()) {
            CDrawContext context(&image);
            for (int window = 0; window < 16; ++window)
                drawn += display.drawFrameInfo(window, &context, 0, 320, 240, 25, 1024);
        }
    });
    for (int round = 0; round < 20; ++round) {
        display.setWindowMode(round % 2 ? 16 : 4);
        display.setRegionOutline(round % 16, 100, 100, 2000, 2000);
        display.setRegionOutline((round + 3) % 16, 0, 0, 0, 0);
        QCoreApplication::processEvents();
    }
    running = false;
    decoder.join();
    QVERIFY(drawn.load() > 0);
}

void TestDisplayWidget::escapeLeavesFullScreen()
{
    CDisplayWidget display(nullptr, CDisplayWidget::ModeLive, 0, 4);
    showDisplay(display);
    QSignalSpy back(&display, &CDisplayWidget::setWndModeNum);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(display.grid(), &escape);
    QVERIFY(back.isEmpty());

    display.onShowFullScreen(true);
    QVERIFY(display.grid()->isWindow());
    QTRY_VERIFY_WITH_TIMEOUT(display.grid()->isMaximized(), 30000);
    QApplication::sendEvent(display.grid(), &escape);
    QCOMPARE(back.size(), 1);
    QVERIFY(!display.grid()->isWindow());
    QCOMPARE(display.grid()->parentWidget(), &display);
}

QTEST_MAIN(TestDisplayWidget)
#include "TestDisplayWidget.moc"
