#include "CAreaSelect.h"
#include "CLunetAreaSelect.h"
#include "CLunetMotionDetectArea.h"
#include "CPeaInHumanPed.h"
#include "CPeaInHumanPedLabel.h"
#include "KitTestSupport.h"
#include "RuleGeometry.h"
#include "TestAppDir.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QStyle>
#include <QtTest>
#include <array>
#include <cstring>
#include <memory>

namespace {

using Masks = std::array<unsigned int, 32>;

HumanDetectRule cordonRule(int x1, int y1, int x2, int y2, int direction)
{
    HumanDetectRule rule{};
    rule.kind = 0;
    rule.cordon = CordonRule{int16_t(x1), int16_t(y1), int16_t(x2), int16_t(y2), direction, {}};
    return rule;
}

HumanDetectAbility everything()
{
    HumanDetectAbility ability{};
    ability.showRule = ability.showTraces = ability.alertArea = ability.cordon = 1;
    ability.sideCounts = 0xFC;
    ability.cordonDirections = ability.areaDirections = 7;
    return ability;
}

QList<QPoint> areaPoints(const AlertAreaRule &area)
{
    QList<QPoint> points;
    for (int i = 0; i < area.count; ++i)
        points << QPoint(area.points[i].x, area.points[i].y);
    return points;
}

// A drag as the operator makes it: press, moves in steps, release.
void drag(QWidget *widget, QPoint from, QPoint to, int steps = 4)
{
    QTest::mousePress(widget, Qt::LeftButton, {}, from);
    for (int i = 1; i <= steps; ++i)
        QTest::mouseMove(widget, from + (to - from) * i / steps);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, to);
}

} // namespace

// The motion region grids and their dialogs, and the rule drawing: its
// conversions, presets, arrows, hit tests and drags, through the dialogs.
class TestRuleDrawing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cellGeometry_data();
    void cellGeometry();
    void hitTestOnTheLines_data();
    void hitTestOnTheLines();
    void freeGridDrags();
    void rectangleGridDrags();
    void masksThroughTheDialog_data();
    void masksThroughTheDialog();
    void cancelDropsTheEdits();
    void ruleConversions();
    void presetPolygons_data();
    void presetPolygons();
    void distanceToSegment_data();
    void distanceToSegment();
    void insideTestAndClamp();
    void cordonArrows_data();
    void cordonArrows();
    void dragsOnTheLabel();
    void ruleDialogButtons();
    void ruleDialogLoadsAlertArea();

private:
    CPeaInHumanPed *ruleDialog(const HumanDetectRule &rule, const HumanDetectAbility &ability);

    TestAppDir m_appDir;
    std::unique_ptr<QWidget> m_own;
    QString m_picture;
};

void TestRuleDrawing::initTestCase()
{
    QVERIFY(KitTest::loadShippedSkin(m_appDir));
    QVERIFY(KitTest::applyShippedStyleSheet()); // the buttons' sizes as the skin draws them
    QImage picture(800, 450, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    m_picture = m_appDir.file("snapshot.png");
    QVERIFY(picture.save(m_picture));
}

void TestRuleDrawing::cleanup()
{
    m_own.reset();
}

CPeaInHumanPed *TestRuleDrawing::ruleDialog(const HumanDetectRule &rule, const HumanDetectAbility &ability)
{
    auto *dialog = new CPeaInHumanPed(nullptr);
    m_own.reset(dialog);
    dialog->show();
    if (!QTest::qWaitForWindowExposed(dialog))
        return nullptr;
    dialog->setRuleConfig(reinterpret_cast<const char *>(&rule), reinterpret_cast<const char *>(&ability));
    dialog->onUpdateCapturePic(m_picture);
    return dialog;
}

// --- the grid --------------------------------------------------------------------

void TestRuleDrawing::cellGeometry_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QSize>("cell");
    QTest::addColumn<int>("lastWidth");
    QTest::addColumn<int>("lastHeight");
    QTest::newRow("12 x 16") << 12 << 16 << QSize(44, 33) << 51 << 38;
    QTest::newRow("18 x 22") << 18 << 22 << QSize(32, 22) << 39 << 27;
    QTest::newRow("32 x 32") << 32 << 32 << QSize(22, 12) << 29 << 29;
    QTest::newRow("36 x 36") << 36 << 36 << QSize(19, 11) << 46 << 16;
}

void TestRuleDrawing::cellGeometry()
{
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(QSize, cell);
    QFETCH(int, lastWidth);
    QFETCH(int, lastHeight);
    CMotionDetectArea grid(nullptr, 711, 401);
    QCOMPARE(grid.setRowCol(short(rows), short(columns)), 1);
    QCOMPARE(grid.cellRect(0, 0).size(), cell);
    QCOMPARE(grid.cellRect(rows - 1, columns - 1).size(), QSize(lastWidth, lastHeight));
    QCOMPARE(grid.cellRect(rows - 1, columns - 1).bottomRight(), QPoint(710, 400));
    QCOMPARE(grid.setRowCol(37, 4), 0);
    QCOMPARE(grid.rows(), rows);
}

void TestRuleDrawing::hitTestOnTheLines_data()
{
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("cell"); // column, row; -1 none
    QTest::newRow("on the line between columns 0 and 1") << QPoint(44, 10) << QPoint(0, 0);
    QTest::newRow("just right of it") << QPoint(45, 10) << QPoint(1, 0);
    QTest::newRow("on the line between rows 2 and 3") << QPoint(10, 99) << QPoint(0, 2);
    QTest::newRow("last column to the edge") << QPoint(711, 400) << QPoint(15, 11);
    QTest::newRow("outside") << QPoint(712, 10) << QPoint(-1, -1);
}

void TestRuleDrawing::hitTestOnTheLines()
{
    QFETCH(QPoint, press);
    QFETCH(QPoint, cell);
    CMotionDetectArea grid(nullptr, 711, 401);
    QCOMPARE(grid.cellAt(press), cell);
    grid.show();
    QTest::mouseClick(&grid, Qt::LeftButton, {}, press);
    if (cell.x() >= 0)
        QCOMPARE(grid.getCell(cell.y(), cell.x()), 1);
}

// Right over four cells, then back over two: each cell of the swept
// rectangle flipped once, the start cell included; a second click unselects.
void TestRuleDrawing::freeGridDrags()
{
    CMotionDetectArea grid(nullptr, 711, 401);
    grid.show();
    const auto centre = [&](int column) { return grid.cellRect(1, column).center(); };
    // Steps of 45 pixels: a step counts only beyond a cell's 44.
    QTest::mousePress(&grid, Qt::LeftButton, {}, centre(0));
    for (int x : {66, 111, 156, 66})
        QTest::mouseMove(&grid, QPoint(x, centre(0).y()));
    QTest::mouseRelease(&grid, Qt::LeftButton, {}, QPoint(66, centre(0).y()));
    for (int column = 0; column < 4; ++column)
        QVERIFY2(grid.getCell(1, column), qPrintable(QString::number(column)));
    QCOMPARE(grid.getCell(1, 4), 0);
    // A shake smaller than a cell is no drag step.
    QTest::mousePress(&grid, Qt::LeftButton, {}, centre(6));
    QTest::mouseMove(&grid, centre(6) + QPoint(20, 10));
    QTest::mouseRelease(&grid, Qt::LeftButton, {}, centre(6) + QPoint(20, 10));
    QCOMPARE(grid.getCell(1, 6), 1);
    QCOMPARE(grid.getCell(1, 7), 0);
    QTest::mouseClick(&grid, Qt::LeftButton, {}, centre(6));
    QCOMPARE(grid.getCell(1, 6), 0);
}

void TestRuleDrawing::rectangleGridDrags()
{
    CLunetMotionDetectArea grid(nullptr, 711, 401);
    grid.show();
    drag(&grid, grid.cellRect(1, 1).center(), grid.cellRect(3, 4).center());
    QCOMPARE(grid.selectionFrame(), QRect(44, 33, 4 * 44, 3 * 33));
    drag(&grid, grid.cellRect(6, 8).center(), grid.cellRect(8, 10).center());
    QCOMPARE(grid.getCell(1, 1), 0);
    QCOMPARE(grid.selectionFrame(), QRect(8 * 44, 6 * 33, 2 * 44, 2 * 33));
    for (int row = 0; row < 12; ++row)
        for (int column = 0; column < 16; ++column)
            grid.setCell(row, column, 1);
    QCOMPARE(grid.selectionFrame(), QRect(0, 0, 711, 401));
}

void TestRuleDrawing::masksThroughTheDialog_data()
{
    QTest::addColumn<bool>("rectangle");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<Masks>("masks");
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<Masks>("saved");
    Masks corner{};
    corner[0] = 0x80000001U;
    corner[31] = 0x80000000U;
    Masks all{};
    for (int i = 0; i < 18; ++i)
        all[size_t(i)] = 4194303U;
    Masks wide{};
    for (int i = 0; i < 4; ++i)
        wide[size_t(i)] = 0xFFFFFFFFU;
    QTest::newRow("32 columns, bit 31 kept") << false << 32 << 32 << corner << false << corner;
    QTest::newRow("select all on 18 x 22") << false << 18 << 22 << Masks{} << true << all;
    QTest::newRow("36 columns carry 32") << false << 4 << 36 << Masks{} << true << wide;
    QTest::newRow("humanoid select all") << true << 18 << 22 << Masks{} << true << all;
}

// Each show loads the grid from the masks; OK writes the rows back, bits
// only for the columns a mask word has.
void TestRuleDrawing::masksThroughTheDialog()
{
    QFETCH(bool, rectangle);
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(Masks, masks);
    QFETCH(bool, selectAll);
    QFETCH(Masks, saved);
    CAreaSelect *dialog = rectangle ? new CLunetAreaSelect(nullptr) : new CAreaSelect(nullptr);
    m_own.reset(dialog);
    Masks stale;
    stale.fill(0x5A5A5A5AU);
    dialog->setAreaMasks(short(rows), short(columns), stale.data());
    dialog->setAreaMasks(short(rows), short(columns), masks.data());
    dialog->setAreaMasks(0, 5, stale.data()); // refused: rows outside 1..32
    dialog->show();
    QCOMPARE(dialog->grid()->getCell(0, 31), int((masks[0] >> 31) & 1U));
    // "Select All" shows its whole caption in the skin's style for its name,
    // as the skin draws it once it is applied again.
    QToolButton *selectAllButton = dialog->toolButtonSelectAll;
    selectAllButton->style()->unpolish(selectAllButton);
    selectAllButton->style()->polish(selectAllButton);
    QVERIFY(selectAllButton->width() >= selectAllButton->sizeHint().width());
    if (selectAll)
        QTest::mouseClick(dialog->toolButtonSelectAll, Qt::LeftButton);
    QTest::mouseClick(dialog->toolButtonOK, Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    Masks out{};
    dialog->getAreaMasks(out.data());
    QCOMPARE(out, saved);
}

void TestRuleDrawing::cancelDropsTheEdits()
{
    CAreaSelect dialog(nullptr);
    Masks masks{};
    masks[2] = 0x6;
    dialog.setAreaMasks(12, 16, masks.data());
    dialog.show();
    QTest::mouseClick(dialog.grid(), Qt::LeftButton, {}, dialog.grid()->cellRect(5, 5).center());
    QCOMPARE(dialog.grid()->getCell(5, 5), 1);
    QTest::mouseClick(dialog.toolButtonCancel, Qt::LeftButton);
    dialog.show();
    QCOMPARE(dialog.grid()->getCell(5, 5), 0);
    QCOMPARE(dialog.grid()->getCell(2, 1), 1);
    Masks out{};
    dialog.getAreaMasks(out.data());
    QCOMPARE(out, masks);
}

// --- rule geometry ---------------------------------------------------------------

// A cordon point keeps its fraction; an area point is cut to whole pixels.
void TestRuleDrawing::ruleConversions()
{
    QCOMPARE(RuleGeometry::toPixelExact(4000, 800), 390.625f);
    QCOMPARE(RuleGeometry::toRule(390.625, 800), 4000);
    QCOMPARE(RuleGeometry::toPixelWhole(4000, 800), 390);
    QCOMPARE(RuleGeometry::toRule(390, 800), 3993);
    QCOMPARE(RuleGeometry::toRule(-10.5, 800), -107); // toward zero
    QCOMPARE(RuleGeometry::handle(QPointF(100, 50)), QRectF(85, 35, 30, 30));
}

void TestRuleDrawing::presetPolygons_data()
{
    QTest::addColumn<int>("sides");
    QTest::addColumn<QList<QPoint>>("points");
    QTest::newRow("3") << 3 << QList<QPoint>{{3240, 1425}, {5490, 3360}, {3250, 5325}};
    QTest::newRow("4") << 4 << QList<QPoint>{{2930, 1785}, {5050, 1770}, {5060, 4950}, {2940, 4965}};
    QTest::newRow("5") << 5 << QList<QPoint>{{2780, 2055}, {4450, 1230}, {5490, 3360}, {4460, 5505}, {2790, 4695}};
    QTest::newRow("6") << 6
                       << QList<QPoint>{{2690, 2250}, {3990, 1125}, {5290, 2235},
                                        {5300, 4485}, {4000, 5610}, {2700, 4500}};
    QTest::newRow("7") << 7
                       << QList<QPoint>{{2650, 2385}, {3650, 1170}, {4920, 1590}, {5490, 3315},
                                        {4960, 5085}, {3710, 5580}, {2670, 4440}};
    QTest::newRow("8") << 8
                       << QList<QPoint>{{2610, 2490}, {3430, 1290}, {4580, 1290}, {5380, 2520},
                                        {5380, 4245}, {4560, 5445}, {3410, 5445}, {2610, 4215}};
}

// The side buttons of the dialog write these corners on an 800 x 450 label.
void TestRuleDrawing::presetPolygons()
{
    QFETCH(int, sides);
    QFETCH(QList<QPoint>, points);
    QCOMPARE(RuleGeometry::presetPolygon(sides, QRect(10, 40, 800, 450)), points);
    HumanDetectRule rule{};
    rule.kind = 1;
    CPeaInHumanPed *dialog = ruleDialog(rule, everything());
    QVERIFY(dialog);
    QToolButton *button = dialog->toolButtons.at(sides);
    QVERIFY(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(dialog->rule().area.count, sides);
    QCOMPARE(areaPoints(dialog->rule().area), points);
    for (int i = sides; i < 8; ++i)
        QCOMPARE(dialog->rule().area.points[i].x, int16_t(0));
}

void TestRuleDrawing::distanceToSegment_data()
{
    QTest::addColumn<QPointF>("p");
    QTest::addColumn<QPointF>("a");
    QTest::addColumn<QPointF>("b");
    QTest::addColumn<int>("distance");
    QTest::newRow("beside a vertical line") << QPointF(103.9, 50) << QPointF(100, 0) << QPointF(100, 200) << 3;
    QTest::newRow("beside a horizontal line") << QPointF(50, 95) << QPointF(0, 100) << QPointF(200, 100) << 5;
    QTest::newRow("past the end") << QPointF(0, 0) << QPointF(30, 40) << QPointF(90, 120) << 50;
    QTest::newRow("across a diagonal") << QPointF(0, 10) << QPointF(0, 0) << QPointF(100, 100) << 7;
    QTest::newRow("on the line") << QPointF(50, 50) << QPointF(0, 0) << QPointF(100, 100) << 0;
}

void TestRuleDrawing::distanceToSegment()
{
    QFETCH(QPointF, p);
    QFETCH(QPointF, a);
    QFETCH(QPointF, b);
    QFETCH(int, distance);
    QCOMPARE(RuleGeometry::distanceToSegment(p, a, b), distance);
}

// The label's place in the dialog is (10, 40): a cursor clamped to 446
// below the label fails the inside test.
void TestRuleDrawing::insideTestAndClamp()
{
    const QRect label(10, 40, 800, 450);
    QVERIFY(RuleGeometry::isInside(QPointF(798, 442), label));
    QVERIFY(!RuleGeometry::isInside(QPointF(799, 100), label));
    QVERIFY(!RuleGeometry::isInside(QPointF(100, 443), label));
    QVERIFY(!RuleGeometry::isInside(QPointF(-3, 100), label));
    QCOMPARE(RuleGeometry::clampCursor(QPointF(-5, 500)), QPointF(4, 446));
    QCOMPARE(RuleGeometry::clampCursor(QPointF(900, -1)), QPointF(796, 4));
    QCOMPARE(RuleGeometry::clampCursor(QPointF(800, 450)), QPointF(800, 450));
}

void TestRuleDrawing::cordonArrows_data()
{
    QTest::addColumn<int>("button"); // toolButton_1..3
    QTest::addColumn<QPoint>("first");
    QTest::addColumn<QPoint>("second");
    QTest::addColumn<int>("arrows");
    QTest::newRow("left button: top to bottom, arrow left") << 1 << QPoint(4000, 0) << QPoint(4000, 8000) << 1;
    QTest::newRow("right button: bottom to top, arrow left") << 2 << QPoint(4000, 8000) << QPoint(4000, 0) << 1;
    QTest::newRow("double") << 3 << QPoint(4000, 0) << QPoint(4000, 8000) << 2;
}

// The default line through the middle, with its arrows 30 pixels across it
// and centred on it.
void TestRuleDrawing::cordonArrows()
{
    QFETCH(int, button);
    QFETCH(QPoint, first);
    QFETCH(QPoint, second);
    QFETCH(int, arrows);
    CPeaInHumanPed *dialog = ruleDialog(cordonRule(0, 0, 0, 0, 1), everything());
    QVERIFY(dialog);
    dialog->onButtonClear();
    QTest::mouseClick(dialog->toolButtons.at(button - 1), Qt::LeftButton);
    const CordonRule &cordon = dialog->rule().cordon;
    QCOMPARE(QPoint(cordon.x1, cordon.y1), first);
    QCOMPARE(QPoint(cordon.x2, cordon.y2), second);
    CPeaInHumanPedLabel *label = dialog->labelVideo;
    const QPointF middle = (label->point(0) + label->point(1)) / 2;
    using Part = CRuleDrawingLabel::ArrowPart;
    QCOMPARE(label->arrowPoint(0, Part::Tip), middle + QPointF(-15, 0));
    QCOMPARE(label->arrowPoint(0, Part::Tail), middle + QPointF(15, 0));
    QCOMPARE(label->arrowPoint(0, Part::LeftBarb), middle + QPointF(-5, -10));
    if (arrows == 2)
        QCOMPARE(label->arrowPoint(1, Part::Tip), middle + QPointF(15, 0));
}

// Drags through the label: a point by its square, the whole line from a
// press near it, a point dragged below the label keeps its stored place.
void TestRuleDrawing::dragsOnTheLabel()
{
    CPeaInHumanPed *dialog = ruleDialog(cordonRule(2048, 2048, 6144, 2048, 0), everything());
    QVERIFY(dialog);
    CPeaInHumanPedLabel *label = dialog->labelVideo;
    QCOMPARE(label->labelRect(), QRect(10, 40, 800, 450));
    QCOMPARE(label->point(0), QPointF(200, 112.5));
    // Within 15 pixels of point 0 grabs it.
    drag(label, QPoint(210, 120), QPoint(300, 200));
    QCOMPARE(label->point(0), QPointF(300, 200));
    QCOMPARE(label->cordonData()->x1, int16_t(RuleGeometry::toRule(300, 800)));
    // Near the line, away from the points: the whole line moves by the drag.
    const QPointF before1 = label->point(1);
    const QPointF onLine = (label->point(0) + label->point(1)) / 2 + QPointF(0, 2);
    drag(label, onLine.toPoint(), onLine.toPoint() + QPoint(-50, 30));
    QCOMPARE(label->point(1), before1 + QPointF(-50, 30));
    QVERIFY(!label->isShapeDragging());
    // Below the label: drawn at the clamped cursor, the record copy unchanged.
    const int16_t storedY = label->cordonData()->y1;
    QTest::mousePress(label, Qt::LeftButton, {}, label->point(0).toPoint());
    QTest::mouseMove(label, QPoint(250, 600));
    QCOMPARE(label->point(0), QPointF(250, 446));
    QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(250, 600));
    QCOMPARE(label->handleRect(0).center().y(), 200 + 30.0);
    QTest::mouseClick(dialog->pushButtonOK, Qt::LeftButton);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QVERIFY(storedY != dialog->rule().cordon.y1);
    QCOMPARE(dialog->rule().cordon.y1, int16_t(RuleGeometry::toRule(446, 450)));
    QCOMPARE(dialog->rule().ruleEnabled, uint8_t(1));
}

// OK takes the check boxes even when hidden; Cancel keeps what the buttons
// already wrote; a side count equal to the loaded one brings its corners back.
void TestRuleDrawing::ruleDialogButtons()
{
    HumanDetectAbility ability = everything();
    ability.showTraces = 0;
    HumanDetectRule rule = cordonRule(1000, 1000, 3000, 3000, 2);
    rule.showTraces = 5;
    CPeaInHumanPed *dialog = ruleDialog(rule, ability);
    QVERIFY(dialog);
    QVERIFY(!dialog->checkBoxTraces->isVisible());
    QVERIFY(dialog->checkBoxTraces->isChecked());
    QTest::mouseClick(dialog->toolButtons.at(0), Qt::LeftButton);
    QTest::mouseClick(dialog->pushButtonCancel, Qt::LeftButton);
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QCOMPARE(dialog->rule().cordon.direction, 0);
    QCOMPARE(dialog->rule().ruleEnabled, uint8_t(0));
    dialog->show();
    dialog->onUpdateCapturePic(m_picture);
    dialog->radioButtonalertArea->click();
    QCOMPARE(dialog->rule().kind, CPeaInHumanPed::kAlertArea);
    QCOMPARE(dialog->rule().area.count, 0);
    QTest::mouseClick(dialog->toolButtons.at(5), Qt::LeftButton); // toolButton_6: 5 sides
    QCOMPARE(dialog->rule().area.count, 5);
    QTest::mouseClick(dialog->pushButtonOK, Qt::LeftButton);
    QCOMPARE(dialog->rule().showTraces, 1);
    QCOMPARE(dialog->rule().ruleEnabled, uint8_t(1));
    QCOMPARE(dialog->rule().kind, 1);
}

// An alert-area record: its corners drawn, stored back cut to whole pixels;
// the loaded count's button brings them back after another count.
void TestRuleDrawing::ruleDialogLoadsAlertArea()
{
    HumanDetectRule rule{};
    rule.kind = 1;
    rule.area.count = 3;
    rule.area.points[0] = {4000, 1000};
    rule.area.points[1] = {6000, 6000};
    rule.area.points[2] = {2000, 6000};
    HumanDetectAbility ability = everything();
    ability.areaDirections = 1;
    CPeaInHumanPed *dialog = ruleDialog(rule, ability);
    QVERIFY(dialog);
    QVERIFY(dialog->radioButtonalertArea->isChecked());
    QVERIFY(dialog->toolButtons.at(11)->isVisible()); // shown whatever its bit
    QVERIFY(!dialog->pushButtonClear->isVisible());
    CPeaInHumanPedLabel *label = dialog->labelVideo;
    QCOMPARE(label->point(0), QPointF(390, 54));
    QVERIFY(label->hitShape(QPointF(390, 200)));
    QVERIFY(!label->hitShape(QPointF(100, 100)));
    QTest::mouseClick(dialog->toolButtons.at(4), Qt::LeftButton); // toolButton_5: 4 sides
    QCOMPARE(dialog->rule().area.count, 4);
    QTest::mouseClick(dialog->toolButtons.at(3), Qt::LeftButton); // 3 sides, the loaded count
    QTest::mouseClick(dialog->pushButtonOK, Qt::LeftButton);
    QCOMPARE(areaPoints(dialog->rule().area), QList<QPoint>({{3993, 983}, {5990, 5989}, {1996, 5989}}));
}

QTEST_MAIN(TestRuleDrawing)
#include "TestRuleDrawing.moc"
