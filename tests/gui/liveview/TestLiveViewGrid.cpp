// The video grid and its panels: the split layouts, cells made once and
// kept, activation, drops reported with the cell's handle, the PTZ pad and
// panel codes, the colour scale, the cruise dialog and the grid tool bar.
#include "CColorControlWidget.h"
#include "CCommandButton.h"
#include "CMonitorToolBar.h"
#include "CMonitorWidget.h"
#include "CPTZButtons.h"
#include "CPointTourDialog.h"
#include "CPtzCtrlPanel.h"
#include "CVideoWidget.h"
#include "CVideoWindow.h"
#include "CVideoWnd.h"
#include "FancyMessageBox.h"
#include "LiveViewTestSupport.h"
#include "QSubWidget.h"
#include "TestAppDir.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QToolButton>
#include <QtTest>

using namespace LiveViewTest;

namespace {

struct Cell {
    int index, row, column, rowSpan, columnSpan;
};

QList<QList<QVariant>> spyList(const QSignalSpy &spy)
{
    return QList<QList<QVariant>>(spy.begin(), spy.end());
}

} // namespace

Q_DECLARE_METATYPE(QList<Cell>)

class TestLiveViewGrid : public QObject
{
    Q_OBJECT

private slots:
    void splitLayoutsPlaceTheCells_data();
    void splitLayoutsPlaceTheCells();
    void largeCellsTakeTheirShare();
    void cellsAreMadeOnceAndKept();
    void countsBeyondTheLimitsAreRefused();
    void activeNextWrapsAroundTheShownCells();
    void droppedChannelActivatesTheCellAndReachesTheGrid();
    void badDropsReachNothing();
    void audioFlagFlipsBeforeTheButtonIsReported();
    void aspectChoicesShapeTheVideoFrame();
    void ptzPadSendsPressAndRelease();
    void ptzPanelControls();
    void colourPanelScale();
    void cruiseDialogChecksTheStayTime();
    void toolBarSplitButtons();

private:
    CVideoWnd *makeGrid(int count, int maxCells = 64);

    TestAppDir m_app;
    QList<QPointer<CVideoWnd>> m_grids;
};

CVideoWnd *TestLiveViewGrid::makeGrid(int count, int maxCells)
{
    auto *grid = new CVideoWnd;
    grid->Init(CVideoWnd::ModeLive, maxCells, 6);
    grid->SetShowWndNum(count);
    grid->SetActiveWnd(0);
    grid->SetVideoProportion(true);
    grid->resize(800, 600);
    grid->show();
    grid->setAttribute(Qt::WA_DeleteOnClose);
    m_grids << grid;
    return grid;
}

// ---- layout -----------------------------------------------------------------

void TestLiveViewGrid::splitLayoutsPlaceTheCells_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<Cell>>("cells");
    QTest::newRow("1") << 1 << QList<Cell>{{0, 0, 0, 1, 1}};
    QTest::newRow("2: one column") << 2 << QList<Cell>{{0, 0, 0, 1, 1}, {1, 1, 0, 1, 1}};
    QTest::newRow("4") << 4 << QList<Cell>{{0, 0, 0, 1, 1}, {1, 0, 1, 1, 1}, {2, 1, 0, 1, 1}, {3, 1, 1, 1, 1}};
    QTest::newRow("5: big cell under four") << 5
        << QList<Cell>{{1, 0, 0, 1, 1}, {2, 0, 1, 1, 1}, {3, 0, 2, 1, 1}, {4, 0, 3, 1, 1}, {0, 1, 0, 1, 4}};
    QTest::newRow("6") << 6
        << QList<Cell>{{0, 0, 0, 2, 2}, {1, 0, 2, 1, 1}, {2, 1, 2, 1, 1}, {3, 2, 0, 1, 1}, {4, 2, 1, 1, 1},
                       {5, 2, 2, 1, 1}};
    QTest::newRow("7: two columns") << 7 << QList<Cell>{{0, 0, 0, 1, 1}, {5, 2, 1, 1, 1}, {6, 3, 0, 1, 1}};
    QTest::newRow("8") << 8
        << QList<Cell>{{0, 0, 0, 3, 3}, {1, 0, 3, 1, 1}, {2, 1, 3, 1, 1}, {3, 2, 3, 1, 1}, {4, 3, 0, 1, 1},
                       {7, 3, 3, 1, 1}};
    QTest::newRow("9") << 9 << QList<Cell>{{4, 1, 1, 1, 1}, {8, 2, 2, 1, 1}};
    QTest::newRow("13: big cell surrounded") << 13
        << QList<Cell>{{0, 1, 1, 2, 2}, {1, 0, 0, 1, 1}, {4, 0, 3, 1, 1}, {5, 1, 0, 1, 1}, {6, 1, 3, 1, 1},
                       {7, 2, 0, 1, 1}, {8, 2, 3, 1, 1}, {9, 3, 0, 1, 1}, {12, 3, 3, 1, 1}};
    QTest::newRow("16") << 16 << QList<Cell>{{5, 1, 1, 1, 1}, {15, 3, 3, 1, 1}};
    QTest::newRow("20: two big cells") << 20
        << QList<Cell>{{0, 0, 0, 3, 3}, {1, 0, 3, 3, 3}, {2, 3, 0, 1, 1}, {7, 3, 5, 1, 1}, {8, 4, 0, 1, 1},
                       {14, 5, 0, 1, 1}, {19, 5, 5, 1, 1}};
    QTest::newRow("25") << 25 << QList<Cell>{{6, 1, 1, 1, 1}, {24, 4, 4, 1, 1}};
    QTest::newRow("36") << 36 << QList<Cell>{{7, 1, 1, 1, 1}, {35, 5, 5, 1, 1}};
    QTest::newRow("64") << 64 << QList<Cell>{{9, 1, 1, 1, 1}, {63, 7, 7, 1, 1}};
}

void TestLiveViewGrid::splitLayoutsPlaceTheCells()
{
    QFETCH(int, count);
    QFETCH(QList<Cell>, cells);
    // Every layout is reached from a larger one, so shrinking is exercised too.
    CVideoWnd *grid = makeGrid(64);
    grid->SetShowWndNum(count);
    QGridLayout *layout = grid->page()->gridLayout();
    for (const Cell &expected : cells) {
        CVideoWidget *cell = grid->cellAt(expected.index);
        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        layout->getItemPosition(layout->indexOf(cell), &row, &column, &rowSpan, &columnSpan);
        QCOMPARE((QList<int>{row, column, rowSpan, columnSpan}),
                 (QList<int>{expected.row, expected.column, expected.rowSpan, expected.columnSpan}));
    }
    for (int i = 0; i < grid->createdCells(); ++i)
        QCOMPARE(grid->cellAt(i)->isVisible(), i < count);
    QCOMPARE(grid->GetShowWndNum(0), count);
    grid->close();
}

void TestLiveViewGrid::largeCellsTakeTheirShare()
{
    CVideoWnd *grid = makeGrid(5);
    QVERIFY(QTest::qWaitForWindowExposed(grid));
    QCoreApplication::processEvents();
    // Five: four small cells on top, the first cell across the whole width below.
    const QRect big = grid->cellAt(0)->geometry();
    const QRect small = grid->cellAt(1)->geometry();
    QCOMPARE(big.width(), grid->width());
    QVERIFY(big.top() >= small.bottom());
    grid->SetShowWndNum(13);
    QCoreApplication::processEvents();
    const QRect centre = grid->cellAt(0)->geometry();
    const QRect corner = grid->cellAt(1)->geometry();
    QVERIFY(qAbs(centre.width() - 2 * corner.width()) <= 2);
    QVERIFY(qAbs(centre.center().x() - grid->width() / 2) <= 2);
    grid->close();
}

void TestLiveViewGrid::cellsAreMadeOnceAndKept()
{
    CVideoWnd *grid = makeGrid(4);
    QList<void *> handles;
    for (int i = 0; i < 4; ++i)
        handles << grid->GetWnd(i);
    grid->SetShowWndNum(9);
    QCOMPARE(grid->createdCells(), 9);
    QList<QPointer<CVideoWidget>> made;
    for (int i = 0; i < 9; ++i) {
        made << grid->cellAt(i);
        QCOMPARE(grid->cellAt(i)->index(), i);
    }
    grid->SetShowWndNum(4);
    QVERIFY(!grid->cellAt(5)->isVisible());
    grid->SetShowWndNum(9);
    grid->SetShowWndNum(1);
    grid->SetShowWndNum(9);
    QCOMPARE(grid->createdCells(), 9);
    for (int i = 0; i < 9; ++i) {
        QCOMPARE(grid->cellAt(i), made.at(i).data());
        QCOMPARE(grid->GetWndIndex(grid->GetWnd(i)), i);
    }
    for (int i = 0; i < 4; ++i)
        QCOMPARE(grid->GetWnd(i), handles.at(i));
    QCOMPARE(grid->GetWndMap().size(), 9);
    grid->close();
}

void TestLiveViewGrid::countsBeyondTheLimitsAreRefused()
{
    CVideoWnd *grid = makeGrid(4);
    grid->SetShowWndNum(65);
    grid->SetShowWndNum(-1);
    QCOMPARE(grid->GetShowWndNum(0), 4);
    QCOMPARE(grid->createdCells(), 4);
    grid->SetShowWndNum(0);
    QCOMPARE(grid->createdCells(), 4);
    for (int i = 0; i < 4; ++i)
        QVERIFY(!grid->cellAt(i)->isVisible());

    // The map preview has room for one cell: four are refused as a whole.
    CVideoWnd *preview = makeGrid(1, 1);
    preview->SetShowWndNum(4);
    QCOMPARE(preview->createdCells(), 1);
    QCOMPARE(preview->GetShowWndNum(0), 1);
    QVERIFY(preview->cellAt(0)->isVisible());
    QVERIFY(!preview->GetWnd(1));
    QCOMPARE(preview->GetWndIndex(nullptr), -1);
    QCOMPARE(preview->GetWndRect(reinterpret_cast<void *>(quintptr(12345)), nullptr), QRect(0, 0, 0, 0));
    grid->close();
    preview->close();
}

void TestLiveViewGrid::activeNextWrapsAroundTheShownCells()
{
    CVideoWnd *grid = makeGrid(9);
    grid->SetShowWndNum(4); // cells 4-8 exist but are not shown
    QSignalSpy active(grid, &CVideoWnd::activeWnd);
    QSignalSpy changed(grid, &CVideoWnd::soundWndChanged);
    grid->SetActiveWnd(3);
    QVERIFY(active.isEmpty()); // by index: no activation signals
    QCOMPARE(changed.size(), 1);
    grid->ActiveNext();
    QCOMPARE(grid->GetActiveIndex(), 0);
    QCOMPARE(active.last().first().toInt(), 0);
    QCOMPARE(changed.last().at(0).value<void *>(), grid->GetWnd(3));
    QCOMPARE(changed.last().at(1).value<void *>(), grid->GetWnd(0));
    grid->ActiveNext();
    QCOMPARE(grid->GetActiveIndex(), 1);
    QVERIFY(grid->cellAt(1)->isActive());
    QVERIFY(!grid->cellAt(0)->isActive());
    grid->close();
}

// ---- drops ------------------------------------------------------------------

void TestLiveViewGrid::droppedChannelActivatesTheCellAndReachesTheGrid()
{
    CVideoWnd *grid = makeGrid(4);
    QSignalSpy active(grid, &CVideoWnd::sig_activeWnd);
    QSignalSpy opened(grid, &CVideoWnd::sig_onOpenVideoByDrag);
    QList<QString> order;
    connect(grid, &CVideoWnd::sig_activeWnd, this, [&order] { order << "active"; });
    connect(grid, &CVideoWnd::sig_onOpenVideoByDrag, this, [&order] { order << "open"; });
    CVideoWidget *cell = grid->cellAt(2);
    QVERIFY(dropChannel(cell->surface()->videoFrame(), "7_0"));
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.first().at(0).value<void *>(), cell->handle());
    QCOMPARE(opened.first().at(1).toLongLong(), 7);
    QCOMPARE(opened.first().at(2).toInt(), 0);
    QCOMPARE(active.first().first().value<void *>(), cell->handle());
    QCOMPARE(grid->GetActiveIndex(), 2);
    QCOMPARE(order, (QList<QString>{"active", "open"}));
    grid->close();
}

void TestLiveViewGrid::badDropsReachNothing()
{
    CVideoWnd *grid = makeGrid(4);
    QSignalSpy active(grid, &CVideoWnd::sig_activeWnd);
    QSignalSpy opened(grid, &CVideoWnd::sig_onOpenVideoByDrag);
    QWidget *frame = grid->cellAt(3)->surface()->videoFrame();
    for (const QByteArray &text : {QByteArray("0_0"), QByteArray("7_-2"), QByteArray("7"), QByteArray("7-0"),
                                   QByteArray("x_1"), QByteArray("")})
        dropChannel(frame, text);
    QVERIFY(!dropOn(frame, QStringLiteral("text/uri-list"), "7_0"));
    QVERIFY(opened.isEmpty());
    QVERIFY(active.isEmpty());
    QCOMPARE(grid->GetActiveIndex(), 0);
    grid->close();
}

// ---- cell buttons and aspect ----------------------------------------------------

void TestLiveViewGrid::audioFlagFlipsBeforeTheButtonIsReported()
{
    CVideoWnd *grid = makeGrid(4);
    auto *cell = qobject_cast<CMonitorWidget *>(grid->cellAt(1));
    QList<bool> seen;
    connect(grid, &CVideoWnd::wndBtnClicked, this, [&](void *wnd, Btn_Type_EX button) {
        if (button == BtnEx_Audio)
            seen << grid->GetWndSound(wnd);
    });
    cell->audioButton()->click();
    cell->audioButton()->click();
    QCOMPARE(seen, (QList<bool>{true, false}));
    QCOMPARE(grid->GetActiveIndex(), 1);
    grid->close();
}

void TestLiveViewGrid::aspectChoicesShapeTheVideoFrame()
{
    CVideoWnd *grid = makeGrid(1);
    QVERIFY(QTest::qWaitForWindowExposed(grid));
    void *wnd = grid->GetWnd(0);
    grid->SetWndStatus(wnd, 1);
    auto *cell = qobject_cast<CMonitorWidget *>(grid->cellAt(0));
    const QSize area = grid->GetWndRect(wnd, nullptr).size();
    cell->proportionCombo()->setCurrentIndex(2); // 4:3
    QRect frame = grid->GetWndRect(wnd, nullptr);
    QCOMPARE(frame.width(), int(frame.height() * 4.0 / 3.0));
    grid->onRealResolutionChanged(0, 640, 360);
    cell->proportionCombo()->setCurrentIndex(1); // the stream's own
    frame = grid->GetWndRect(wnd, nullptr);
    QCOMPARE(frame.height(), int(frame.width() / (640.0 / 360.0)));
    cell->proportionCombo()->setCurrentIndex(0); // fill
    QCOMPARE(grid->GetWndRect(wnd, nullptr).size(), area);
    QPoint topLeft;
    grid->GetWndRect(wnd, &topLeft);
    QCOMPARE(topLeft, cell->surface()->videoFrame()->mapToGlobal(QPoint(0, 0)));
    grid->close();
}

// ---- PTZ panel --------------------------------------------------------------

void TestLiveViewGrid::ptzPadSendsPressAndRelease()
{
    CVideoWnd *grid = makeGrid(1);
    CPTZButtons *pad = grid->ptzPanel()->pad();
    QCOMPARE(CPTZButtons::sectorPolygon(0),
             QPolygon({QPoint(28, 4), QPoint(46, 0), QPoint(64, 4), QPoint(54, 28), QPoint(46, 26), QPoint(38, 28)}));
    QSignalSpy codes(grid, &CVideoWnd::ptzContral);
    const struct {
        QPoint at;
        int code;
    } sectors[] = {{{46, 10}, 0}, {{46, 82}, 1}, {{8, 46}, 2}, {{84, 46}, 3},
                   {{20, 20}, 4}, {{20, 72}, 5}, {{72, 20}, 6}, {{72, 72}, 7}};
    for (const auto &sector : sectors) {
        codes.clear();
        auto *button = qobject_cast<CCommandButton *>(pad->childAt(sector.at));
        QVERIFY2(button, qPrintable(QStringLiteral("nothing at %1,%2").arg(sector.at.x()).arg(sector.at.y())));
        press(button, sector.at);
        release(button, QPoint(46, 46)); // let go elsewhere: still a stop
        QCOMPARE(spyList(codes), (QList<QList<QVariant>>{{sector.code, 1}, {sector.code, 0}}));
        press(button, sector.at, Qt::RightButton);
        release(button, sector.at, Qt::RightButton);
        QCOMPARE(codes.size(), 2);
    }
    // The centre and the corners outside the ring steer nothing.
    codes.clear();
    for (const QPoint at : {QPoint(46, 46), QPoint(2, 88), QPoint(92, 2)}) {
        QWidget *target = pad->childAt(at);
        if (target)
            QTest::mouseClick(target, Qt::LeftButton, {}, at);
    }
    QVERIFY(codes.isEmpty());
    grid->close();
}

void TestLiveViewGrid::ptzPanelControls()
{
    CVideoWnd *grid = makeGrid(1);
    CPtzCtrlPanel *panel = grid->ptzPanel();
    QSignalSpy codes(grid, &CVideoWnd::ptzContral);

    // Dragging the speed from 5 to 8 sends every step.
    for (int value = 6; value <= 8; ++value)
        panel->speedSlider()->setValue(value);
    QCOMPARE(spyList(codes), (QList<QList<QVariant>>{{24, 6}, {24, 7}, {24, 8}}));
    QCOMPARE(panel->speedValueLabel()->text(), QStringLiteral("8"));

    codes.clear();
    panel->presetCombo()->setCurrentIndex(254);
    panel->presetButton(CPtzCtrlPanel::PtzGotoPreset)->click();
    panel->presetButton(CPtzCtrlPanel::PtzSetPreset)->click();
    panel->presetButton(CPtzCtrlPanel::PtzClearPreset)->click();
    panel->cruiseCombo()->setCurrentIndex(31);
    panel->cruiseButton(CPtzCtrlPanel::PtzStartCruise)->click();
    panel->cruiseButton(CPtzCtrlPanel::PtzStopCruise)->click();
    QCOMPARE(spyList(codes), (QList<QList<QVariant>>{{14, 255}, {15, 255}, {16, 255}, {17, 32}, {18, 32}}));

    codes.clear();
    CCommandButton *zoomIn = panel->lensButton(CPtzCtrlPanel::PtzZoomAdd);
    press(zoomIn, QPoint(5, 5));
    release(zoomIn, QPoint(5, 5));
    QCOMPARE(spyList(codes), (QList<QList<QVariant>>{{9, 1}, {9, 0}}));

    panel->setPtzEnabled(false);
    QVERIFY(!panel->pad()->isEnabled());
    QVERIFY(!zoomIn->isEnabled());
    QVERIFY(!panel->speedSlider()->isEnabled());
    QVERIFY(panel->presetButton(CPtzCtrlPanel::PtzGotoPreset)->isEnabled());
    QVERIFY(panel->editCruiseButton()->isEnabled());

    // The extension toggle does nothing without an extension widget.
    panel->onShowExtend(true);
    panel->setExtendWidget(nullptr);

    // A cell's PTZ request shows the panel.
    auto *cell = qobject_cast<CMonitorWidget *>(grid->cellAt(0));
    emit grid->showPtzWidget(true);
    QVERIFY(panel->isVisible());
    Q_UNUSED(cell);
    panel->hide();
    grid->close();
}

// ---- colour panel -----------------------------------------------------------

void TestLiveViewGrid::colourPanelScale()
{
    CVideoWnd *grid = makeGrid(1);
    CColorControlWidget *panel = grid->colorPanel();
    QSignalSpy changed(grid, &CVideoWnd::colorChanged);
    QSignalSpy defaults(grid, &CVideoWnd::defaultColor);
    // Before any value the sliders stand at 1 while the labels read 64.
    QCOMPARE(panel->m_hueValue->text(), QStringLiteral("64"));

    const struct {
        int value, slider;
    } scale[] = {{64, 50}, {128, 100}, {0, 1}, {1, 1}, {100, 78}};
    for (const auto &entry : scale) {
        grid->SetColorValue(entry.value, entry.value, entry.value, entry.value);
        for (QSlider *slider : {panel->m_chromaSlider, panel->m_contrastSlider, panel->m_saturationSlider,
                                panel->m_hueSlider})
            QCOMPARE(slider->value(), entry.slider);
    }
    QVERIFY(changed.isEmpty());

    grid->SetColorValue(64, 64, 64, 64);
    panel->m_hueSlider->setValue(75);
    QCOMPARE(spyList(changed), (QList<QList<QVariant>>{{64, 64, 64, 96}}));
    QCOMPARE(panel->m_hueValue->text(), QStringLiteral("75"));
    changed.clear();
    panel->m_chromaSlider->setValue(1); // never 0 out of the panel
    QCOMPARE(changed.last().at(0).toInt(), 1);

    changed.clear();
    grid->SetColorValue(64, 64, 64, 64);
    panel->m_btnDefalut->click(); // already neutral: still reported
    QCOMPARE(spyList(changed), (QList<QList<QVariant>>{{64, 64, 64, 64}}));
    QCOMPARE(defaults.size(), 1);
    QVERIFY(panel->m_btnSetDefalut->isHidden());

    auto *cell = qobject_cast<CMonitorWidget *>(grid->cellAt(0));
    cell->colorButton()->click();
    QVERIFY(panel->isVisible());
    panel->hide();
    grid->close();
}

// ---- cruise dialog ----------------------------------------------------------

void TestLiveViewGrid::cruiseDialogChecksTheStayTime()
{
    CVideoWnd *grid = makeGrid(1);
    CPointTourDialog *dialog = grid->ptzPanel()->cruiseDialog();
    Ui::CPointTourDialog &form = dialog->form();
    QSignalSpy cruise(grid, &CVideoWnd::cruiseControl);
    auto toast = [] { return FancyMessageBox::Instance()->text(); };

    dialog->setCruise(3);
    form.m_cmbPreset->setCurrentIndex(11);
    form.m_leStayTime->setText(QStringLiteral("5"));
    FancyMessageBox::Instance()->clear();
    form.m_btnAdd->click();
    QCOMPARE(spyList(cruise), (QList<QList<QVariant>>{{19, 3, 12, 5}}));
    // Success is the device's to tell: the live page shows its answer.
    QVERIFY(toast().isEmpty());

    cruise.clear();
    for (const QString &stay : {QStringLiteral("4"), QString()}) {
        form.m_leStayTime->setText(stay);
        form.m_btnAdd->click();
        QCOMPARE(toast(), QStringLiteral("Stay time must be more than 5 seconds"));
    }
    QVERIFY(cruise.isEmpty());

    FancyMessageBox::Instance()->clear();
    form.m_btnRemove->click(); // the stay time is not checked here
    form.m_btnClear->click();
    QCOMPARE(spyList(cruise), (QList<QList<QVariant>>{{20, 3, 12, 0}, {21, 3, 0, 0}}));
    QVERIFY(toast().isEmpty());

    // The validator takes two digits at most, the first not 0.
    form.m_leStayTime->clear();
    QTest::keyClicks(form.m_leStayTime, QStringLiteral("0123"));
    QCOMPARE(form.m_leStayTime->text(), QStringLiteral("12"));
    QVERIFY(!form.m_leCruise->isEnabled());
    grid->close();
}

// ---- tool bar ---------------------------------------------------------------

void TestLiveViewGrid::toolBarSplitButtons()
{
    CMonitorToolBar bar;
    bar.show();
    bar.SetShowWndNo(9);
    QVERIFY(bar.splitButton(9)->isChecked());
    bar.SetShowWndNo(25);
    QVERIFY(!bar.splitButton(9)->isChecked());
    QVERIFY(bar.splitAction(25)->isChecked());
    bar.SetShowWndNo(4);
    QVERIFY(bar.splitButton(4)->isChecked());
    QVERIFY(!bar.splitButton(9)->isChecked());
    bar.SetShowWndNo(64);
    QVERIFY(!bar.splitButton(4)->isChecked());

    QSignalSpy pages(&bar, &CMonitorToolBar::changePageNum);
    QSignalSpy buttons(&bar, &CMonitorToolBar::wndBtnClicked);
    bar.splitAction(36)->trigger();
    bar.splitButton(16)->click();
    QCOMPARE(spyList(pages), (QList<QList<QVariant>>{{36}, {16}}));
    bar.stopButton()->click();
    bar.captureButton()->click();
    bar.recordButton()->click();
    bar.audioButton()->click(); // not connected
    QList<int> pressed;
    for (const QList<QVariant> &args : buttons)
        pressed << args.first().value<Btn_Type_EX>();
    QCOMPARE(pressed, (QList<int>{BtnEx_Stop, BtnEx_Capture, BtnEx_Record}));
    bar.setWndBtnState(BtnEx_Audio, 1);
    QVERIFY(bar.audioButton()->isChecked());
}

QTEST_MAIN(TestLiveViewGrid)
#include "TestLiveViewGrid.moc"
