// The video cells: drops, surface states, zoom selection, PTZ zones, the
// fisheye relay to a render object found by window handle, picture files
// and the title-bar controls of the cell classes.
#include "CAlarmWidget.h"
#include "CMonitorWidget.h"
#include "CPlayViewWidget.h"
#include "CPreviewPictureFiles.h"
#include "CToolButtonPainter.h"
#include "CTourViewWidget.h"
#include "CVRToolWidget.h"
#include "CVideoFrame.h"
#include "LiveViewTestSupport.h"
#include "QSubWidget.h"
#include "TestAppDir.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QStyleOptionToolButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace LiveViewTest;

// Stands in for the core library's render thread: it finds the video frame
// by its window handle and connects by the signature strings, as the core
// library does, and records what reaches it.
class FakeRender : public QObject
{
    Q_OBJECT
public:
    explicit FakeRender(WId window)
    {
        QWidget *frame = QWidget::find(window);
        Q_ASSERT(frame);
        connect(this, SIGNAL(setVRFishType(int,int,int)), frame, SIGNAL(sig_setVRFishType(int,int,int)),
                Qt::QueuedConnection);
        connect(frame, SIGNAL(sig_setVRMountAndShapeType(int,int)), this, SLOT(onSetVRMountAndShapeType(int,int)),
                Qt::QueuedConnection);
        connect(frame, SIGNAL(sig_vrMouseEventType(int,int,int,int)), this, SLOT(onVRMouseEventType(int,int,int,int)),
                Qt::QueuedConnection);
    }

    QList<QPair<int, int>> shapes;
    QList<QList<int>> touches;

signals:
    void setVRFishType(int kind, int mount, int shape);

public slots:
    void onSetVRMountAndShapeType(int mount, int shape) { shapes.append({mount, shape}); }
    void onVRMouseEventType(int type, int x, int y, int value) { touches.append({type, x, y, value}); }
};

class TestLiveViewCells : public QObject
{
    Q_OBJECT

private slots:
    void frameDropsOpenOnlyWellFormedChannels_data();
    void frameDropsOpenOnlyWellFormedChannels();
    void surfaceStatesPlaceTitleBarAndFrame_data();
    void surfaceStatesPlaceTitleBarAndFrame();
    void fullAreaAndBackRestoresTitleBar();
    void zoomSelectionNeedsARealRectangleInsideTheFrame_data();
    void zoomSelectionNeedsARealRectangleInsideTheFrame();
    void ptzZonesFollowThePointer_data();
    void ptzZonesFollowThePointer();
    void ptzDragIntoCentreStopsTheMovement();
    void renderObjectGetsEachFisheyeSignalOnce();
    void fisheyePaletteKeepsLayoutAndChoice();
    void pictureFilesAreRemovedOnlyWhenTheProgramOwnsThem();
    void pictureModePaintsThePicture();
    void closingAFloatingSurfaceDocksItBack();
    void cellTitleAndMessages();
    void liveCellControls();
    void tourCellShowsCloseOnlyWhileActive();
    void playbackCellDropsProgressWithoutControls();
    void toolButtonPainterDrawsSunken();

private:
    TestAppDir m_app;
};

// ---- drops ------------------------------------------------------------------

void TestLiveViewCells::frameDropsOpenOnlyWellFormedChannels_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<bool>("accepted");
    const QString channel = QString::fromLatin1(CVideoFrame::ChannelMimeType);
    QTest::newRow("device 7 channel 0") << channel << QByteArray("7_0") << true << true;
    QTest::newRow("device 0") << channel << QByteArray("0_3") << false << true;
    QTest::newRow("negative channel") << channel << QByteArray("7_-1") << false << true;
    QTest::newRow("no underscore") << channel << QByteArray("70") << false << true;
    QTest::newRow("not numbers") << channel << QByteArray("seven_zero") << false << true;
    QTest::newRow("empty") << channel << QByteArray() << false << true;
    QTest::newRow("plain text format") << QStringLiteral("text/plain") << QByteArray("7_0") << false << false;
}

void TestLiveViewCells::frameDropsOpenOnlyWellFormedChannels()
{
    QFETCH(QString, format);
    QFETCH(QByteArray, text);
    QFETCH(bool, opens);
    QFETCH(bool, accepted);
    CMonitorWidget cell(nullptr, 0, 6);
    cell.resize(320, 240);
    QSignalSpy activated(&cell, &CVideoWidget::sig_activWnd);
    QSignalSpy dropped(&cell, &CVideoWidget::sig_openVideoByDrag);
    QCOMPARE(dropOn(cell.surface()->videoFrame(), format, text), accepted);
    QCOMPARE(dropped.size(), opens ? 1 : 0);
    QCOMPARE(activated.size(), opens ? 1 : 0);
    if (opens) {
        QCOMPARE(dropped.first().at(0).value<void *>(), cell.handle());
        QCOMPARE(dropped.first().at(1).toLongLong(), 7);
        QCOMPARE(dropped.first().at(2).toInt(), 0);
    }
}

// ---- states -----------------------------------------------------------------

void TestLiveViewCells::surfaceStatesPlaceTitleBarAndFrame_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("keep");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<bool>("titleShown");
    QTest::addColumn<QRect>("frame");
    // The surface is 320 x 260 with a 20-pixel title bar.
    QTest::newRow("idle") << 0 << false << 0.0 << false << QRect(0, 20, 320, 240);
    QTest::newRow("video fills") << 1 << false << 0.0 << true << QRect(0, 20, 320, 240);
    QTest::newRow("video, ratio ignored") << 1 << false << 1.0 << true << QRect(0, 20, 320, 240);
    QTest::newRow("video, keep, no ratio") << 1 << true << 0.0 << true << QRect(0, 20, 320, 240);
    QTest::newRow("video, keep 1:1") << 1 << true << 1.0 << true << QRect(40, 20, 240, 240);
    QTest::newRow("video, keep 16:9") << 1 << true << 16.0 / 9.0 << true << QRect(0, 50, 320, 180);
    QTest::newRow("full area") << 2 << false << 0.0 << false << QRect(0, 0, 320, 260);
    QTest::newRow("full area, keep 1:1") << 2 << true << 1.0 << false << QRect(30, 0, 260, 260);
    QTest::newRow("full area, keep 16:9") << 2 << true << 16.0 / 9.0 << false << QRect(0, 40, 320, 180);
}

void TestLiveViewCells::surfaceStatesPlaceTitleBarAndFrame()
{
    QFETCH(int, status);
    QFETCH(bool, keep);
    QFETCH(double, ratio);
    QFETCH(bool, titleShown);
    QFETCH(QRect, frame);
    QSubWidget surface(nullptr, 0);
    surface.resize(320, 260);
    surface.show();
    surface.setKeepProportion(keep);
    surface.setDisplayRatio(ratio);
    surface.SetWndStatus(status);
    QCOMPARE(surface.titleBar()->isVisible(), titleShown);
    QCOMPARE(surface.videoFrame()->geometry(), frame);
    QCOMPARE(surface.isPlaying(), status != 0);
}

void TestLiveViewCells::fullAreaAndBackRestoresTitleBar()
{
    CMonitorWidget cell(nullptr, 0, 6);
    cell.resize(322, 262);
    cell.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cell));
    QSubWidget *surface = cell.surface();
    cell.setWndStatus(2);
    QVERIFY(!cell.titleBar()->isVisible());
    QCOMPARE(surface->videoFrame()->y(), 0);
    cell.setWndStatus(1);
    QVERIFY(cell.titleBar()->isVisible());
    QCOMPARE(surface->videoFrame()->y(), QSubWidget::TitleBarHeight);
    // The title bar keeps its height and spans the cell less 4 pixels.
    QCOMPARE(cell.titleBar()->size(), QSize(cell.width() - 4, QSubWidget::TitleBarHeight));
    cell.setWndStatus(0);
    QVERIFY(!cell.titleBar()->isVisible());
}

// ---- zoom selection ---------------------------------------------------------

void TestLiveViewCells::zoomSelectionNeedsARealRectangleInsideTheFrame_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<bool>("selects");
    QTest::newRow("drag across the video") << QPoint(50, 60) << QPoint(150, 160) << true;
    QTest::newRow("backwards drag") << QPoint(150, 160) << QPoint(50, 60) << true;
    QTest::newRow("tall thin drag") << QPoint(50, 60) << QPoint(53, 160) << true;
    QTest::newRow("under 5 pixels") << QPoint(50, 60) << QPoint(53, 63) << false;
    QTest::newRow("ends on the title bar") << QPoint(50, 60) << QPoint(150, 10) << false;
    QTest::newRow("no movement") << QPoint(50, 60) << QPoint() << false;
}

void TestLiveViewCells::zoomSelectionNeedsARealRectangleInsideTheFrame()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(bool, selects);
    QSubWidget surface(nullptr, 0);
    surface.resize(320, 260);
    surface.show();
    surface.SetWndStatus(1);
    surface.setMouseMode(QSubWidget::MouseZoom);
    QSignalSpy region(&surface, &QSubWidget::sig_selectRegion);
    QSignalSpy rubber(&surface, &QSubWidget::sig_RectanglePoint);
    press(&surface, from);
    if (!to.isNull()) {
        move(&surface, to);
        // The rubber band follows every 10 ms while the button is held.
        QTRY_VERIFY_WITH_TIMEOUT(!rubber.isEmpty(), 30000);
    }
    release(&surface, to.isNull() ? from : to);
    QCOMPARE(region.size(), selects ? 1 : 0);
    if (selects) {
        const QPoint offset(0, QSubWidget::TitleBarHeight);
        QCOMPARE(region.first().at(0).value<void *>(), reinterpret_cast<void *>(surface.videoHandle()));
        QCOMPARE(region.first().at(1).toPoint(), from - offset);
        QCOMPARE(region.first().at(2).toPoint(), to - offset);
        QCOMPARE(region.first().at(3).toInt(), 320);
        QCOMPARE(region.first().at(4).toInt(), 240);
    }
}

// ---- PTZ zones --------------------------------------------------------------

void TestLiveViewCells::ptzZonesFollowThePointer_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<int>("zone");
    // Surface 320 x 260: centre (160, 130), dead zone 32 x 26 either side.
    QTest::newRow("centre") << QPoint(160, 130) << 0;
    QTest::newRow("edge of dead zone") << QPoint(192, 156) << 0;
    QTest::newRow("up") << QPoint(160, 20) << 1;
    QTest::newRow("down") << QPoint(170, 250) << 2;
    QTest::newRow("left") << QPoint(10, 130) << 3;
    QTest::newRow("right") << QPoint(310, 120) << 4;
    QTest::newRow("left-up") << QPoint(40, 20) << 5;
    QTest::newRow("left-down") << QPoint(40, 250) << 6;
    QTest::newRow("right-up") << QPoint(300, 20) << 7;
    QTest::newRow("right-down") << QPoint(300, 250) << 8;
}

void TestLiveViewCells::ptzZonesFollowThePointer()
{
    QFETCH(QPoint, pos);
    QFETCH(int, zone);
    QSubWidget surface(nullptr, 0);
    surface.resize(320, 260);
    surface.show();
    surface.setMouseMode(QSubWidget::MousePtz);
    QSignalSpy commands(&surface, &QSubWidget::sig_sendPtzCommand);
    move(&surface, pos, Qt::NoButton);
    QCOMPARE(surface.currentZone(), zone);
    QVERIFY(commands.isEmpty());
    press(&surface, pos);
    release(&surface, pos);
    QCOMPARE(commands.size(), 2);
    QCOMPARE(commands.at(0), (QList<QVariant>{zone, 0}));
    QCOMPARE(commands.at(1), (QList<QVariant>{zone, 1}));
}

void TestLiveViewCells::ptzDragIntoCentreStopsTheMovement()
{
    QSubWidget surface(nullptr, 0);
    surface.resize(320, 260);
    surface.show();
    surface.setMouseMode(QSubWidget::MousePtz);
    QSignalSpy commands(&surface, &QSubWidget::sig_sendPtzCommand);
    move(&surface, QPoint(160, 20), Qt::NoButton);
    press(&surface, QPoint(160, 20));
    move(&surface, QPoint(300, 20));   // up to right-up: stop up, start right-up
    move(&surface, QPoint(160, 130));  // into the centre: stop, start nothing
    move(&surface, QPoint(-5, 130));   // out of the surface: a stop, even with nothing running
    release(&surface, QPoint(-5, 130));
    const QList<QList<QVariant>> expected = {{1, 0}, {1, 1}, {7, 0}, {7, 1}, {0, 1}, {0, 1}};
    QCOMPARE(QList<QList<QVariant>>(commands.begin(), commands.end()), expected);
}

// ---- fisheye ----------------------------------------------------------------

void TestLiveViewCells::renderObjectGetsEachFisheyeSignalOnce()
{
    CMonitorWidget cell(nullptr, 0, 6);
    cell.resize(402, 322);
    cell.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cell));
    cell.setWndStatus(1);
    QSubWidget *surface = cell.surface();
    FakeRender render(surface->videoHandle());
    QCOMPARE(QWidget::find(surface->videoHandle()), surface->videoFrame());

    for (int round = 0; round < 3; ++round) {
        render.shapes.clear();
        render.touches.clear();
        emit render.setVRFishType(1, 0, 2);
        QTRY_VERIFY_WITH_TIMEOUT(surface->fisheyePalette() != nullptr, 30000);
        QVERIFY(surface->fisheyeButton()->isVisible());
        QVERIFY(surface->fisheyePalette()->buttonGroup()->button(2)->isChecked());
        // A repeated report only updates the choice.
        QPointer<CVRToolWidget> palette = surface->fisheyePalette();
        emit render.setVRFishType(1, 1, 5);
        QTRY_VERIFY_WITH_TIMEOUT(palette->buttonGroup()->button(16)->isChecked(), 30000);
        QCOMPARE(surface->fisheyePalette(), palette.data());

        surface->fisheyePalette()->buttonGroup()->button(7)->click();
        const QPoint inFrame = surface->videoFrame()->geometry().center();
        press(surface, inFrame);
        move(surface, inFrame + QPoint(10, 0));
        release(surface, inFrame + QPoint(20, 0));
        QWheelEvent wheel(QPointF(inFrame), QPointF(surface->mapToGlobal(inFrame)), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(surface, &wheel);
        QTRY_COMPARE_WITH_TIMEOUT(render.touches.size(), 5, 30000);
        QTest::qWait(50); // nothing arrives twice
        QCOMPARE(render.shapes, (QList<QPair<int, int>>{{0, 7}}));
        QCOMPARE(render.touches.size(), 5);
        const QPoint p = inFrame - surface->videoFrame()->pos();
        QCOMPARE(render.touches.at(0), (QList<int>{0, p.x(), p.y(), 0}));
        QCOMPARE(render.touches.at(1), (QList<int>{2, p.x() + 10, p.y(), 0}));
        QCOMPARE(render.touches.at(2).mid(0, 3), (QList<int>{3, 20, 0}));
        QCOMPARE(render.touches.at(3), (QList<int>{1, p.x() + 20, p.y(), 0}));
        QCOMPARE(render.touches.at(4), (QList<int>{4, p.x(), p.y(), 120}));

        // The stream stops being a fisheye one: the tools go away.
        emit render.setVRFishType(0, 0, 0);
        QTRY_VERIFY_WITH_TIMEOUT(palette.isNull(), 30000);
        QVERIFY(!surface->fisheyeButton());
    }
}

void TestLiveViewCells::fisheyePaletteKeepsLayoutAndChoice()
{
    QWidget host;
    CVRToolWidget oneRow(3, 4, 5, &host);
    QVERIFY(oneRow.buttonGroup()->button(49)->isChecked());
    QCOMPARE(oneRow.rowKind(), 2);
    QVERIFY(oneRow.buttonGroup()->button(54)); // Grid_3R only in one row
    // Mount 0 finds no button here: the previous choice stays.
    oneRow.setMountAndShape(0, 1);
    QVERIFY(oneRow.buttonGroup()->button(49)->isChecked());

    CVRToolWidget twoRows(1, 0, 0, &host);
    QCOMPARE(twoRows.rowKind(), 1);
    QVERIFY(!twoRows.buttonGroup()->button(10));
    QVERIFY(twoRows.ceilingButton()->isChecked());
    QSignalSpy sent(&twoRows, &CVRToolWidget::sig_setVRMountAndShapeType);
    twoRows.wallButton()->click(); // toggles itself only
    QVERIFY(sent.isEmpty());
    twoRows.buttonGroup()->button(16)->click();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first(), (QList<QVariant>{1, 5}));
    QVERIFY(twoRows.wallButton()->isChecked());
    QVERIFY(!twoRows.ceilingButton()->isChecked());

    twoRows.setCompact(true);
    QCOMPARE(twoRows.buttonGroup()->button(3)->size(), QSize(10, 10));
    twoRows.setCompact(false);
    QCOMPARE(twoRows.buttonGroup()->button(3)->size(), QSize(20, 20));
}

// ---- pictures ---------------------------------------------------------------

void TestLiveViewCells::pictureFilesAreRemovedOnlyWhenTheProgramOwnsThem()
{
    QTemporaryDir dir;
    auto touch = [&dir](const QString &name) {
        QFile file(dir.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write("x");
        return file.fileName();
    };
    const QString downloaded = touch(QStringLiteral("preview1.jpg"));
    const QString operatorFile = touch(QStringLiteral("holiday.jpg"));
    const QString lastDownloaded = touch(QStringLiteral("preview2.jpg"));
    CPreviewPictureFiles::claim(downloaded);
    CPreviewPictureFiles::claim(lastDownloaded);
    {
        CVideoFrame frame(nullptr, 1);
        QVERIFY(frame.setPicturePath(downloaded));
        QVERIFY(frame.setPicturePath(operatorFile));
        QVERIFY(!QFile::exists(downloaded));
        QVERIFY(frame.setPicturePath(lastDownloaded));
        QVERIFY(QFile::exists(operatorFile)); // never the program's to delete
    }
    QVERIFY(!QFile::exists(lastDownloaded));
    {
        CVideoFrame frame(nullptr, 1);
        frame.setPicturePath(operatorFile);
    }
    QVERIFY(QFile::exists(operatorFile));
}

void TestLiveViewCells::pictureModePaintsThePicture()
{
    QTemporaryDir dir;
    QImage red(40, 30, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString path = dir.filePath(QStringLiteral("picture.png"));
    QVERIFY(red.save(path));
    QSubWidget surface(nullptr, 0);
    surface.resize(200, 170);
    surface.show();
    surface.setFramePicture(path);
    surface.SetWndStatus(3);
    const QImage shot = surface.videoFrame()->grab().toImage();
    QCOMPARE(shot.pixelColor(shot.width() / 2, shot.height() / 2), QColor(Qt::red));
    surface.SetWndStatus(1); // video again: the frame stops painting the picture
    const QImage video = surface.videoFrame()->grab().toImage();
    QVERIFY(video.pixelColor(video.width() / 2, video.height() / 2) != QColor(Qt::red));
}

// ---- floating ---------------------------------------------------------------

void TestLiveViewCells::closingAFloatingSurfaceDocksItBack()
{
    CMonitorWidget cell(nullptr, 0, 6);
    cell.resize(320, 240);
    cell.show();
    QSignalSpy floating(&cell, &CVideoWidget::floatingChanged);
    cell.setSubFloating(true);
    QVERIFY(cell.surface()->isWindow());
    QVERIFY(cell.isFloating());
    QVERIFY(!cell.surface()->close());
    QVERIFY(!cell.surface()->isWindow());
    QVERIFY(!cell.isFloating());
    QVERIFY(cell.surface()->isVisible());
    QCOMPARE(floating.size(), 2);
    QCOMPARE(floating.last().at(1).toBool(), false);
}

// ---- cells ------------------------------------------------------------------

void TestLiveViewCells::cellTitleAndMessages()
{
    CMonitorWidget live(nullptr, 0, 6);
    CAlarmWidget alarm(nullptr, 1);
    // A plain half-transparent fill: X11 paints no effect on the bar's native window.
    QVERIFY(!live.titleBar()->graphicsEffect());
    QVERIFY(live.titleBar()->autoFillBackground());
    QCOMPARE(live.titleBar()->palette().color(QPalette::Window).alpha(), 128);
    QVERIFY(!alarm.titleBar()->autoFillBackground());

    live.emitWndMesInfo(WndMes_Title, 0, QStringLiteral("Gate CH1"));
    QCOMPARE(live.titleText(), QStringLiteral("Gate CH1"));
    live.emitWndMesInfo(WndMes_Message, 0, QStringLiteral("Connecting..."));
    QCOMPARE(live.surface()->messageText(), QStringLiteral("Connecting..."));
    live.emitWndMesInfo(WndMes_Progress, 10, QStringLiteral("ignored"));
    QCOMPARE(live.titleText(), QStringLiteral("Gate CH1"));
    QCOMPARE(live.surface()->messageText(), QStringLiteral("Connecting..."));
    live.emitResetWnd();
    QCOMPARE(live.titleText(), QString());

    // Activating an active cell changes nothing.
    QSignalSpy none(&live, &CVideoWidget::sig_activWnd);
    live.OnActive(true, false);
    live.OnActive(true, false);
    QVERIFY(live.isActive());
    QVERIFY(none.isEmpty());
}

void TestLiveViewCells::liveCellControls()
{
    CMonitorWidget cell(nullptr, 0, 6);
    QSignalSpy activated(&cell, &CVideoWidget::sig_activWnd);
    QSignalSpy buttons(&cell, &CVideoWidget::sig_OnBtnClick);
    QSignalSpy fishMode(&cell, &CVideoWidget::sig_ChangeFishMode);
    QSignalSpy proportion(&cell, &CVideoWidget::sig_ChangeProtortion);

    // Closing an idle cell still reports stop for it.
    cell.closeButton()->click();
    cell.snapshotButton()->click();
    cell.recordButton()->click();
    cell.audioButton()->click();
    QCOMPARE(activated.size(), 4);
    QList<int> pressed;
    for (const QList<QVariant> &args : buttons)
        pressed << args.at(1).value<Btn_Type_EX>();
    QCOMPARE(pressed, (QList<int>{BtnEx_Stop, BtnEx_Capture, BtnEx_Record, BtnEx_Audio}));

    // Filling the fish-mode choice is not the operator's choice.
    cell.setFishEyeInfo(true, 2);
    QCOMPARE(cell.fishModeCombo()->count(), 4);
    QCOMPARE(cell.fishModeCombo()->currentIndex(), 2);
    cell.setFishEyeInfo(true, 4);
    QCOMPARE(cell.fishModeCombo()->count(), 1);
    QCOMPARE(cell.fishModeCombo()->currentText(), QStringLiteral("Wall_P180"));
    cell.setFishEyeInfo(false, 9);
    QCOMPARE(cell.fishModeCombo()->count(), 0);
    QVERIFY(fishMode.isEmpty());
    cell.setFishEyeInfo(true, 0);
    cell.fishModeCombo()->setCurrentIndex(3);
    QCOMPARE(fishMode.size(), 1);
    QCOMPARE(fishMode.first().at(1).toInt(), 3);

    // A proportion set from outside does not activate the cell.
    activated.clear();
    cell.setProportionIndex(2);
    QCOMPARE(proportion.size(), 1);
    QVERIFY(activated.isEmpty());
    cell.proportionCombo()->setCurrentIndex(3);
    QCOMPARE(activated.size(), 1);

    // Button states from the grid: audio and record only.
    cell.emitSetBtnCheck(BtnEx_Record, true);
    cell.emitSetBtnCheck(BtnEx_Audio, true);
    cell.emitSetBtnCheck(BtnEx_Play, false);
    QVERIFY(cell.recordButton()->isChecked());
    QVERIFY(cell.audioButton()->isChecked());
    cell.emitResetWnd();
    QVERIFY(!cell.audioButton()->isChecked());
    QVERIFY(cell.recordButton()->isChecked());
}

void TestLiveViewCells::tourCellShowsCloseOnlyWhileActive()
{
    CTourViewWidget cell(nullptr, 0, 5, 6);
    cell.resize(200, 150);
    cell.show();
    QVERIFY(!cell.titleBar()->isVisible());
    cell.OnActive(true, false);
    QVERIFY(cell.titleBar()->isVisible());
    QSignalSpy buttons(&cell, &CVideoWidget::sig_OnBtnClick);
    cell.closeButton()->click();
    QCOMPARE(buttons.size(), 1);
    QCOMPARE(buttons.first().at(1).value<Btn_Type_EX>(), BtnEx_Stop);
    cell.OnActive(false, false);
    QVERIFY(!cell.titleBar()->isVisible());
}

void TestLiveViewCells::playbackCellDropsProgressWithoutControls()
{
    CPlayViewWidget cell(nullptr, 0, 6, 2);
    QCOMPARE(cell.titleBar()->height(), 0);
    cell.emitWndMesInfo(WndMes_Progress, 500, QString()); // no control bar: nothing to move
    QVERIFY(!cell.slider());
    cell.createTopBar();
    cell.createPlayBar();
    cell.emitWndMesInfo(WndMes_Progress, 500, QString());
    QCOMPARE(cell.slider()->value(), 500);
    cell.emitWndMesInfo(WndMes_Speed, 2048, QString());
    QCOMPARE(cell.speedLabel()->text(), QStringLiteral("2X"));
    cell.slot_sliderPresed(); // the operator holds the slider
    cell.emitWndMesInfo(WndMes_Progress, 900, QString());
    QCOMPARE(cell.slider()->value(), 500);
    QSignalSpy moved(&cell, &CPlayViewWidget::sig_sliderMoved);
    cell.slot_sliderReleased();
    QCOMPARE(moved.first().first().toInt(), 500);
    cell.emitSetBtnCheck(BtnEx_Play, true);
    QVERIFY(!cell.playButton()->isChecked());
}

void TestLiveViewCells::toolButtonPainterDrawsSunken()
{
    QToolButton button;
    button.setCheckable(true);
    QStyleOptionToolButton option;
    CToolButtonPainter::fillOption(&button, option);
    QVERIFY(option.state & QStyle::State_Sunken);
    QVERIFY(option.state & QStyle::State_Raised);
    QVERIFY(!(option.state & QStyle::State_On));
    button.setChecked(true);
    CToolButtonPainter::fillOption(&button, option);
    QVERIFY(option.state & QStyle::State_On);
    QVERIFY(option.state & QStyle::State_Selected);
    QVERIFY(!(option.state & QStyle::State_Raised));

    // Other events and other widgets pass through.
    QLabel label(QStringLiteral("text"));
    label.installEventFilter(CToolButtonPainter::Instance());
    button.installEventFilter(CToolButtonPainter::Instance());
    label.resize(60, 20);
    button.resize(30, 20);
    QVERIFY(!label.grab().isNull());
    QVERIFY(!button.grab().isNull());
    QSignalSpy clicked(&button, &QToolButton::clicked);
    button.click();
    QCOMPARE(clicked.size(), 1);
}

QTEST_MAIN(TestLiveViewCells)
#include "TestLiveViewCells.moc"
