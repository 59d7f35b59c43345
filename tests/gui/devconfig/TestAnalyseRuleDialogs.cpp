#include "AnalyseRuleBlocks.h"
#include "CPeaInHumanPed.h"
#include "CPeaInHumanPedLabel.h"
#include "CRegulationGoods.h"
#include "CRegulationPaintMyLabel.h"
#include "CRegulationPainting.h"
#include "CRuleGoodsMyLabel.h"
#include "KitTestSupport.h"
#include "TestAppDir.h"

#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>
#include <cstring>
#include <memory>

namespace {

using Points = QList<QPoint>;

// Every byte the dialogs must carry unchanged gets a recognisable value.
template <typename Rule>
Rule patterned()
{
    Rule rule;
    auto *bytes = reinterpret_cast<unsigned char *>(&rule);
    for (size_t i = 0; i < sizeof rule; ++i)
        bytes[i] = static_cast<unsigned char>(0x40 + i % 61);
    return rule;
}

PerimeterRule perimeterRule(int areaFlag, int cordonFlag, const QLine &line, int bothWays, const Points &corners)
{
    auto rule = patterned<PerimeterRule>();
    rule.areaEnabled = areaFlag;
    rule.cordonEnabled = cordonFlag;
    rule.cordon.x0 = int16_t(line.x1());
    rule.cordon.y0 = int16_t(line.y1());
    rule.cordon.x1 = int16_t(line.x2());
    rule.cordon.y1 = int16_t(line.y2());
    rule.cordon.bothWays = bothWays;
    rule.cordon.grabWord0 = 0;
    rule.area.direction = 1;
    rule.area.count = int(corners.size());
    for (int i = 0; i < std::min<int>(int(corners.size()), ANALYSE_RULE_MAX_POINTS); ++i)
        rule.area.points[i] = RulePoint{int16_t(corners[i].x()), int16_t(corners[i].y())};
    return rule;
}

GoodsCareRule goodsRule(const QList<int> &flags, const QList<Points> &polygons)
{
    auto rule = patterned<GoodsCareRule>();
    for (int kind = 0; kind < GOODS_KINDS; ++kind) {
        rule.kinds[kind].enabled = flags.value(kind);
        const Points corners = polygons.value(kind);
        rule.kinds[kind].item.polygon.count = int(corners.size());
        for (int i = 0; i < std::min<int>(int(corners.size()), ANALYSE_RULE_MAX_POINTS); ++i)
            rule.kinds[kind].item.polygon.points[i] = RulePoint{int16_t(corners[i].x()), int16_t(corners[i].y())};
    }
    return rule;
}

QLine cordonLine(const PerimeterCordonBlock &cordon)
{
    return QLine(cordon.x0, cordon.y0, cordon.x1, cordon.y1);
}

Points corners(const RulePoint *points, int count)
{
    Points list;
    for (int i = 0; i < count; ++i)
        list << QPoint(points[i].x, points[i].y);
    return list;
}

// A corner loaded onto an 800 x 450 label and stored again: cut to whole
// pixels, then back to rule coordinates.
QPoint throughLabel(const QPoint &stored)
{
    const int px = stored.x() * 800 / 8192;
    const int py = stored.y() * 450 / 8192;
    return QPoint(px * 8192 / 800, py * 8192 / 450);
}

Points throughLabel(const Points &stored)
{
    Points moved;
    for (const QPoint &corner : stored)
        moved << throughLabel(corner);
    return moved;
}

// The byte ranges [from, to) that may differ between two records.
using Ranges = QList<QPair<int, int>>;

QString changedOutside(const char *before, const char *after, int size, const Ranges &allowed)
{
    for (int i = 0; i < size; ++i) {
        if (before[i] == after[i])
            continue;
        bool inside = false;
        for (const auto &range : allowed)
            inside = inside || (i >= range.first && i < range.second);
        if (!inside)
            return QString("byte %1 changed").arg(i);
    }
    return QString();
}

// Whether a pixel of the colour lies within two pixels of the point.
bool colourNear(const QImage &image, const QPoint &at, QRgb colour)
{
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const QPoint p = at + QPoint(dx, dy);
            if (image.valid(p) && image.pixel(p) == colour)
                return true;
        }
    return false;
}

int pixelsOf(const QImage &image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour;
    return count;
}

// One mouse event at a position that may hold fractions: "press R 600
// 225", "move L 250.7 150.6", "release R 600 300" (L left, R right, N
// none held); "paint" repaints the label.
void sendStep(QWidget *label, const QString &step)
{
    const QStringList parts = step.split(' ');
    if (parts.at(0) == "paint") {
        label->repaint();
        return;
    }
    const Qt::MouseButton button = parts.at(1) == "L" ? Qt::LeftButton
                                 : parts.at(1) == "R" ? Qt::RightButton
                                                      : Qt::NoButton;
    const QPointF at(parts.at(2).toDouble(), parts.at(3).toDouble());
    const QPointF global = label->mapToGlobal(at);
    if (parts.at(0) == "press") {
        QMouseEvent event(QEvent::MouseButtonPress, at, global, button, button, Qt::NoModifier);
        QApplication::sendEvent(label, &event);
    } else if (parts.at(0) == "release") {
        QMouseEvent event(QEvent::MouseButtonRelease, at, global, button, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(label, &event);
    } else {
        QMouseEvent event(QEvent::MouseMove, at, global, Qt::NoButton, Qt::MouseButtons(button), Qt::NoModifier);
        QApplication::sendEvent(label, &event);
    }
}

const Points kSquare{{2000, 2000}, {6000, 2000}, {6000, 6000}, {2000, 6000}};
const Points kTriangle{{1000, 1000}, {3000, 1000}, {2000, 4000}};
const Points kHexagon{{3000, 1000}, {5000, 1000}, {6000, 4000}, {5000, 7000}, {3000, 7000}, {2000, 4000}};

} // namespace

Q_DECLARE_METATYPE(PerimeterRule)
Q_DECLARE_METATYPE(GoodsCareRule)

// The perimeter and goods-care rule dialogs and their drawing labels over
// fixture records: what OK writes back, the cordon's direction buttons,
// the presets, the arrows, hit tests and clamps, and the captured picture.
class TestAnalyseRuleDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void perimeterCopyBack_data();
    void perimeterCopyBack();
    void cordonDirections_data();
    void cordonDirections();
    void goodsCopyBack_data();
    void goodsCopyBack();
    void presetPolygons();
    void arrows_data();
    void arrows();
    void pressAndDragOnTheLabel_data();
    void pressAndDragOnTheLabel();
    void outlines_data();
    void outlines();
    void dragReference_data();
    void dragReference();
    void capturedPicture_data();
    void capturedPicture();
    void dialogDrags_data();
    void dialogDrags();

private:
    CRegulationPainting *perimeterDialog();
    CRegulationGoods *goodsDialog();

    TestAppDir m_appDir;
    std::unique_ptr<QWidget> m_own;
    QString m_picture;
    QString m_tallPicture;
};

void TestAnalyseRuleDialogs::initTestCase()
{
    QVERIFY(KitTest::loadShippedSkin(m_appDir));
    QImage picture(800, 450, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    m_picture = m_appDir.file("snapshot.png");
    QVERIFY(picture.save(m_picture));
    QImage tall(704, 576, QImage::Format_RGB32);
    tall.fill(Qt::darkYellow);
    m_tallPicture = m_appDir.file("snapshot-4cif.png");
    QVERIFY(tall.save(m_tallPicture));
}

void TestAnalyseRuleDialogs::cleanup()
{
    m_own.reset();
}

CRegulationPainting *TestAnalyseRuleDialogs::perimeterDialog()
{
    auto *dialog = new CRegulationPainting(nullptr);
    m_own.reset(dialog);
    dialog->show();
    return QTest::qWaitForWindowExposed(dialog) ? dialog : nullptr;
}

CRegulationGoods *TestAnalyseRuleDialogs::goodsDialog()
{
    auto *dialog = new CRegulationGoods(nullptr);
    m_own.reset(dialog);
    dialog->show();
    return QTest::qWaitForWindowExposed(dialog) ? dialog : nullptr;
}

// --- perimeter ---------------------------------------------------------------

void TestAnalyseRuleDialogs::perimeterCopyBack_data()
{
    QTest::addColumn<PerimeterRule>("earlier"); // opened and accepted first
    QTest::addColumn<PerimeterRule>("rule");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<int>("areaFlag");
    QTest::addColumn<int>("cordonFlag");
    QTest::addColumn<QLine>("line");   // when the cordon is written
    QTest::addColumn<Points>("area"); // when the area is written
    const QLine line(3000, 1000, 5000, 6000);
    const QLine other(1000, 1000, 2000, 7000);
    const auto cordon = perimeterRule(0, 1, line, 0, kTriangle);
    const auto earlierCordon = perimeterRule(0, 1, other, 0, {});
    QTest::newRow("cordon") << cordon << cordon << true << 0 << 1 << line << Points();
    QTest::newRow("alert area") << cordon << perimeterRule(1, 0, other, 0, kSquare) << true << 1 << 0 << QLine()
                                << throughLabel(kSquare);
    // Neither flag: a cordon, and the line written is the rule's own, not
    // the one the label kept from the opening before.
    QTest::newRow("neither flag is the rule's cordon")
        << earlierCordon << perimeterRule(0, 0, line, 0, kTriangle) << true << 0 << 1 << line << Points();
    QTest::newRow("both flags are an area")
        << earlierCordon << perimeterRule(1, 1, line, 0, kSquare) << true << 1 << 0 << QLine() << throughLabel(kSquare);
    QTest::newRow("a flag of 2 is no area") << cordon << perimeterRule(2, 0, line, 0, kSquare) << true << 0 << 1 << line
                                            << Points();
    Points twelve = kHexagon + kHexagon;
    QTest::newRow("twelve corners: the eight slots")
        << cordon << perimeterRule(1, 0, line, 0, twelve) << true << 1 << 0 << QLine()
        << throughLabel(twelve.mid(0, ANALYSE_RULE_MAX_POINTS));
    // Without a picture the label holds no shape of the rule.
    QTest::newRow("cordon, no picture") << earlierCordon << perimeterRule(0, 1, line, 0, kTriangle) << false << 0 << 1
                                        << line << Points();
    QTest::newRow("area, no picture")
        << earlierCordon << perimeterRule(1, 0, line, 0, kSquare) << false << 1 << 0 << QLine() << kSquare;
}

// OK writes the two flags and the chosen kind's block; nothing else of the
// 268 bytes changes.
void TestAnalyseRuleDialogs::perimeterCopyBack()
{
    QFETCH(PerimeterRule, earlier);
    QFETCH(PerimeterRule, rule);
    QFETCH(bool, picture);
    QFETCH(int, areaFlag);
    QFETCH(int, cordonFlag);
    QFETCH(QLine, line);
    QFETCH(Points, area);
    CRegulationPainting *dialog = perimeterDialog();
    QVERIFY(dialog);
    dialog->setRuleData(reinterpret_cast<const char *>(&earlier));
    emit dialog->updateCapturePic(m_picture);
    dialog->pushButtonOK->click();
    if (!picture)
        dialog->pushButtonCancel->click(); // forgets the picture
    dialog->setRuleData(reinterpret_cast<const char *>(&rule));
    QCOMPARE(dialog->radioButtonCordon->isChecked(), cordonFlag == 1);
    QCOMPARE(dialog->radioButtonalertArea->isChecked(), areaFlag == 1);
    // The label shows the kind the buttons name.
    if (picture)
        QCOMPARE(dialog->labelVideo->mode(), cordonFlag ? CRuleDrawingLabel::LineMode : CRuleDrawingLabel::PolygonMode);
    QSignalSpy accepted(dialog, &CRegulationPainting::getStrRulePea);
    dialog->pushButtonOK->click();
    QCOMPARE(accepted.size(), 1);
    PerimeterRule written;
    std::memcpy(&written, dialog->ruleRecord(), sizeof written);
    QCOMPARE(written.areaEnabled, areaFlag);
    QCOMPARE(written.cordonEnabled, cordonFlag);
    Ranges allowed{{12, 16}, {84, 88}};
    if (cordonFlag) {
        allowed << qMakePair(88, 268);
        QCOMPARE(cordonLine(written.cordon), line);
    } else {
        allowed << qMakePair(16, 84);
        QCOMPARE(written.area.count, int(area.size()));
        QCOMPARE(corners(written.area.points, written.area.count), area);
    }
    QCOMPARE(changedOutside(reinterpret_cast<const char *>(&rule), dialog->ruleRecord(), sizeof rule, allowed), QString());
    // Within the block only the drawn fields move.
    const auto *before = reinterpret_cast<const char *>(&rule);
    if (cordonFlag)
        QCOMPARE(changedOutside(before, dialog->ruleRecord(), sizeof rule, {{12, 16}, {84, 88}, {88 + 24, 88 + 32}}),
                 QString());
    else
        QCOMPARE(changedOutside(before, dialog->ruleRecord(), sizeof rule, {{12, 16}, {84, 88}, {16 + 32, 16 + 68}}),
                 QString());
}

void TestAnalyseRuleDialogs::cordonDirections_data()
{
    QTest::addColumn<QLine>("stored");
    QTest::addColumn<int>("bothWays");
    QTest::addColumn<QString>("presses"); // L, R, D buttons in order
    QTest::addColumn<QLine>("written");
    QTest::addColumn<int>("writtenBothWays");
    const QLine down(4000, 0, 4000, 8000);
    const QLine up(4000, 8000, 4000, 0);
    QTest::newRow("no line: the vertical default") << QLine() << 0 << "" << down << 0;
    QTest::newRow("no line, then R") << QLine() << 0 << "R" << up << 0;
    QTest::newRow("no line, then R and D") << QLine() << 0 << "RD" << up << 1;
    QTest::newRow("x0 < x1 opens as L, unchanged")
        << QLine(3000, 1000, 5000, 6000) << 0 << "" << QLine(3000, 1000, 5000, 6000) << 0;
    QTest::newRow("rising line opens as R, unchanged")
        << QLine(5000, 6000, 3000, 1000) << 0 << "" << QLine(5000, 6000, 3000, 1000) << 0;
    QTest::newRow("falling line opens as R, reversed")
        << QLine(5000, 1000, 3000, 6000) << 0 << "" << QLine(3000, 6000, 5000, 1000) << 0;
    QTest::newRow("both ways opens as D, unchanged")
        << QLine(5000, 1000, 3000, 6000) << 1 << "" << QLine(5000, 1000, 3000, 6000) << 1;
    QTest::newRow("L after R turns it back")
        << QLine(3000, 1000, 5000, 6000) << 0 << "RL" << QLine(3000, 1000, 5000, 6000) << 0;
    QTest::newRow("horizontal, R once") << QLine(1000, 3000, 6000, 3000) << 0 << "R" << QLine(6000, 3000, 1000, 3000)
                                        << 0;
    QTest::newRow("horizontal, R twice") << QLine(1000, 3000, 6000, 3000) << 0 << "RR" << QLine(1000, 3000, 6000, 3000)
                                         << 0;
}

void TestAnalyseRuleDialogs::cordonDirections()
{
    QFETCH(QLine, stored);
    QFETCH(int, bothWays);
    QFETCH(QString, presses);
    QFETCH(QLine, written);
    QFETCH(int, writtenBothWays);
    CRegulationPainting *dialog = perimeterDialog();
    QVERIFY(dialog);
    emit dialog->updateCapturePic(m_picture);
    const PerimeterRule rule = perimeterRule(0, 1, stored, bothWays, {});
    dialog->setRuleData(reinterpret_cast<const char *>(&rule));
    for (QChar press : presses)
        dialog->toolButtons.at(press == 'L' ? 0 : press == 'R' ? 1 : 2)->click();
    dialog->pushButtonOK->click();
    QCOMPARE(cordonLine(dialog->rule().cordon), written);
    QCOMPARE(dialog->rule().cordon.bothWays, writtenBothWays);
}

// --- goods care ----------------------------------------------------------------

void TestAnalyseRuleDialogs::goodsCopyBack_data()
{
    QTest::addColumn<GoodsCareRule>("earlier"); // opened and accepted first
    QTest::addColumn<GoodsCareRule>("rule");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("checked"); // the kind whose button is on, -1 none
    QTest::addColumn<Points>("shown"); // the polygon the label holds
    QTest::addColumn<QList<int>>("flags");
    QTest::addColumn<Points>("written"); // into the checked kind
    const GoodsCareRule none = goodsRule({0, 0, 0}, {kSquare, kTriangle, kHexagon});
    const GoodsCareRule moved = goodsRule({0, 1, 0}, {kHexagon, kTriangle + Points{{500, 500}}, kSquare});
    const Points four = kSquare;
    const Points six = kHexagon;
    QTest::newRow("stranded and moved: stranded")
        << none << goodsRule({1, 1, 0}, {four, six, {}}) << 0 << int(GOODS_STRANDED) << throughLabel(four)
        << QList<int>{1, 0, 0} << throughLabel(four);
    QTest::newRow("moved only") << none << goodsRule({0, 1, 0}, {four, six, {}}) << 0 << int(GOODS_MOVED_STOLEN)
                                << throughLabel(six) << QList<int>{0, 1, 0} << throughLabel(six);
    QTest::newRow("parking only, level 0: shown, not enabled")
        << none << goodsRule({0, 0, 1}, {four, {}, six}) << 0 << -1 << throughLabel(six) << QList<int>{0, 0, 0}
        << Points();
    // Level 4 with stranded and parking: the parking button is on, so its
    // own polygon is loaded and written back to it.
    QTest::newRow("level 4, stranded and parking: parking")
        << none << goodsRule({1, 0, 1}, {four, {}, six}) << 4 << int(GOODS_ILLEGAL_PARKING) << throughLabel(six)
        << QList<int>{0, 0, 1} << throughLabel(six);
    QTest::newRow("level 4, stranded only") << none << goodsRule({1, 0, 0}, {four, {}, six}) << 4 << int(GOODS_STRANDED)
                                            << throughLabel(four) << QList<int>{1, 0, 0} << throughLabel(four);
    // No kind on after an opening with moved on: none stays on, nothing is
    // enabled and no polygon of the earlier rule is written.
    QTest::newRow("no kind after moved") << moved << goodsRule({0, 0, 0}, {four, six, four}) << 0 << -1 << Points()
                                         << QList<int>{0, 0, 0} << Points();
    const Points twelve = kHexagon + kHexagon;
    QTest::newRow("twelve corners: the eight slots")
        << none << goodsRule({0, 1, 0}, {{}, twelve, {}}) << 0 << int(GOODS_MOVED_STOLEN)
        << throughLabel(twelve.mid(0, ANALYSE_RULE_MAX_POINTS)) << QList<int>{0, 1, 0}
        << throughLabel(twelve.mid(0, ANALYSE_RULE_MAX_POINTS));
}

// OK writes the three flags and the polygon of the kind whose button is on;
// nothing else of the 2244 bytes changes.
void TestAnalyseRuleDialogs::goodsCopyBack()
{
    QFETCH(GoodsCareRule, earlier);
    QFETCH(GoodsCareRule, rule);
    QFETCH(int, level);
    QFETCH(int, checked);
    QFETCH(Points, shown);
    QFETCH(QList<int>, flags);
    QFETCH(Points, written);
    CRegulationGoods *dialog = goodsDialog();
    QVERIFY(dialog);
    emit dialog->updateCapturePic(m_picture);
    dialog->setRuleData(reinterpret_cast<const char *>(&earlier), 0);
    dialog->pushButton_OK->click();
    dialog->setRuleData(reinterpret_cast<const char *>(&rule), level);
    QCOMPARE(!dialog->radioButtonIllegalPark->isHidden(), level >= 4);
    for (int kind = 0; kind < GOODS_KINDS; ++kind) {
        const auto *button = kind == 0 ? dialog->radioButtonGoodsStrabded
                             : kind == 1 ? dialog->radioButtonMoveStolen
                                         : dialog->radioButtonIllegalPark;
        QVERIFY2(button->isChecked() == (kind == checked), qPrintable(button->text()));
    }
    if (!shown.isEmpty())
        QCOMPARE(corners(dialog->LabelVideoGoods->polygonRule().points, dialog->LabelVideoGoods->pointCount()), shown);
    QSignalSpy accepted(dialog, &CRegulationGoods::getStrPuleOSC);
    dialog->pushButton_OK->click();
    QCOMPARE(accepted.size(), 1);
    GoodsCareRule after;
    std::memcpy(&after, dialog->ruleRecord(), sizeof after);
    Ranges allowed{{12, 16}, {756, 760}, {1500, 1504}};
    for (int kind = 0; kind < GOODS_KINDS; ++kind)
        QCOMPARE(after.kinds[kind].enabled, flags.at(kind));
    if (checked >= 0) {
        const int polygon = 16 + checked * 744 + 28;
        allowed << qMakePair(polygon + 4, polygon + 40);
        const GoodsPolygon &stored = after.kinds[checked].item.polygon;
        QCOMPARE(corners(stored.points, stored.count), written);
    }
    QCOMPARE(changedOutside(reinterpret_cast<const char *>(&rule), dialog->ruleRecord(), sizeof rule, allowed), QString());
}

// The presets of both dialogs for n = 4 on an 800 x 450 label, a restore
// when the count is the loaded one, and the goods preset through OK.
void TestAnalyseRuleDialogs::presetPolygons()
{
    CRegulationPainting *perimeter = perimeterDialog();
    QVERIFY(perimeter);
    const PerimeterRule hexagonArea = perimeterRule(1, 0, QLine(), 0, kHexagon);
    perimeter->setRuleData(reinterpret_cast<const char *>(&hexagonArea));
    perimeter->toolButtons.at(4)->click(); // four sides
    QCOMPARE(corners(perimeter->rule().area.points, perimeter->rule().area.count),
             (Points{{2930, 1785}, {5050, 1770}, {5060, 4950}, {2940, 4965}}));
    perimeter->toolButtons.at(3)->click(); // three sides
    QCOMPARE(corners(perimeter->rule().area.points, 3), (Points{{3240, 1425}, {5490, 3360}, {3250, 5325}}));
    QCOMPARE(perimeter->rule().area.points[3].x, 0);
    perimeter->toolButtons.at(6)->click(); // six sides: the loaded hexagon
    QCOMPARE(corners(perimeter->rule().area.points, perimeter->rule().area.count), kHexagon);
    // Switching to the area from a cordon draws the four-sided preset.
    const PerimeterRule cordon = perimeterRule(0, 1, QLine(3000, 1000, 5000, 6000), 0, kHexagon);
    perimeter->setRuleData(reinterpret_cast<const char *>(&cordon));
    perimeter->radioButtonalertArea->click();
    QCOMPARE(perimeter->rule().area.count, 4);
    QCOMPARE(perimeter->rule().area.points[0].x, 2930);

    CRegulationGoods *goods = goodsDialog();
    QVERIFY(goods);
    emit goods->updateCapturePic(m_picture);
    const GoodsCareRule stranded = goodsRule({1, 0, 0}, {kHexagon, {}, {}});
    goods->setRuleData(reinterpret_cast<const char *>(&stranded), 0);
    goods->toolButtons.at(0)->click(); // four sides
    const Points four{{2940, 4965}, {2930, 1785}, {5050, 1770}, {5060, 4950}};
    QCOMPARE(corners(goods->polygonWork().polygon.points, goods->polygonWork().polygon.count), four);
    goods->toolButtons.at(1)->click(); // five sides: a corner at the top
    QCOMPARE(goods->polygonWork().polygon.points[2].x / 10, 399);
    QCOMPARE(goods->polygonWork().polygon.points[2].y / 15, 75);
    goods->toolButtons.at(2)->click(); // six sides: the loaded hexagon
    QCOMPARE(corners(goods->polygonWork().polygon.points, 6), kHexagon);
    goods->toolButtons.at(0)->click();
    goods->pushButton_OK->click();
    const GoodsPolygon &written = goods->rule().kinds[GOODS_STRANDED].item.polygon;
    QCOMPARE(written.count, 4);
    Points shown;
    for (const QPoint &corner : four) // the label's pixels, stored at 8192 over the picture
        shown << QPoint(corner.x() * 800 / 8192 * 8192 / 800, corner.y() * 450 / 8192 * 8192 / 450);
    QCOMPARE(corners(written.points, 4), shown);
}

// --- the labels ------------------------------------------------------------------

void TestAnalyseRuleDialogs::arrows_data()
{
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<QPointF>("tip");
    QTest::addColumn<QPointF>("tail");
    QTest::addColumn<QPointF>("barbA");
    QTest::addColumn<QPointF>("barbB");
    QTest::newRow("rightwards: the arrow points down")
        << QPointF(0, 0) << QPointF(100, 0) << QPointF(50, 15) << QPointF(50, -15) << QPointF(40, 5) << QPointF(60, 5);
    QTest::newRow("downwards: the arrow points left")
        << QPointF(0, 0) << QPointF(0, 100) << QPointF(-15, 50) << QPointF(15, 50) << QPointF(-5, 40) << QPointF(-5, 60);
    QTest::newRow("one point: to the left") << QPointF(30, 30) << QPointF(30, 30) << QPointF(15, 30) << QPointF(45, 30)
                                            << QPointF(25, 20) << QPointF(25, 40);
}

void TestAnalyseRuleDialogs::arrows()
{
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(QPointF, tip);
    QFETCH(QPointF, tail);
    QFETCH(QPointF, barbA);
    QFETCH(QPointF, barbB);
    CRegulationPaintMyLabel label(nullptr);
    label.computeArrow(from, to, 0);
    const auto near = [](QPointF a, QPointF b) { return QLineF(a, b).length() < 1e-9; };
    QVERIFY(near(label.arrowPoint(0, CRuleDrawingLabel::Tip), tip));
    QVERIFY(near(label.arrowPoint(0, CRuleDrawingLabel::Tail), tail));
    const QPointF left = label.arrowPoint(0, CRuleDrawingLabel::LeftBarb);
    const QPointF right = label.arrowPoint(0, CRuleDrawingLabel::RightBarb);
    QVERIFY2((near(left, barbA) && near(right, barbB)) || (near(left, barbB) && near(right, barbA)),
             qPrintable(QString("barbs (%1, %2) (%3, %4)").arg(left.x()).arg(left.y()).arg(right.x()).arg(right.y())));
}

void TestAnalyseRuleDialogs::pressAndDragOnTheLabel_data()
{
    QTest::addColumn<int>("offset");    // pixels below the middle of the line
    QTest::addColumn<bool>("wordZero"); // one of the eight hit-test words is 0
    QTest::addColumn<bool>("grabbed");
    QTest::addColumn<QPoint>("dragTo");  // where the grabbed end is dragged
    QTest::addColumn<QPoint>("endPixel"); // where it ends, label pixels
    QTest::newRow("4 px grabs the line") << 4 << true << true << QPoint() << QPoint();
    QTest::newRow("5 px does not") << 5 << true << false << QPoint() << QPoint();
    QTest::newRow("4 px, all words set: not grabbed") << 4 << false << false << QPoint() << QPoint();
    QTest::newRow("end dragged far right: held at 796") << 40 << true << false << QPoint(900, 200) << QPoint(796, 200);
    QTest::newRow("end dragged below: stays") << 40 << true << false << QPoint(300, 500) << QPoint(200, 225);
}

// A press near the line grabs it when a hit-test word allows it; a dragged
// end is held in the label.
void TestAnalyseRuleDialogs::pressAndDragOnTheLabel()
{
    QFETCH(int, offset);
    QFETCH(bool, wordZero);
    QFETCH(bool, grabbed);
    QFETCH(QPoint, dragTo);
    QFETCH(QPoint, endPixel);
    // A horizontal line from pixel (200, 225) to (600, 225), the label at
    // the dialog's place of it.
    PerimeterRule rule = perimeterRule(0, 1, QLine(2048, 4096, 6144, 4096), 0, {});
    for (int i = 0; i < PERIMETER_GRAB_WORDS; ++i) {
        const int32_t word = wordZero && i == 5 ? 0 : 7;
        std::memcpy(reinterpret_cast<char *>(&rule.cordon) + 12 + 20 * i, &word, sizeof word);
    }
    rule.cordon.bothWays = 0;
    CRegulationPaintMyLabel label(nullptr);
    label.resize(800, 450);
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    label.loadRule(m_picture, QRect(10, 40, 800, 450), &rule);
    QCOMPARE(label.point(0), QPointF(200, 225));
    if (dragTo.isNull()) {
        QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(400, 225 + offset));
        QCOMPARE(label.isShapeDragging(), grabbed);
        QCOMPARE(label.isPointDragging(), false);
        QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(400, 225 + offset));
        return;
    }
    QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(200, 225));
    QTest::mouseMove(&label, dragTo);
    QTest::mouseRelease(&label, Qt::LeftButton, {}, dragTo);
    QCOMPARE(label.point(0), QPointF(endPixel));
    const PerimeterCordonBlock &line = label.lineRule();
    QCOMPARE(QPoint(line.x0, line.y0), QPoint(endPixel.x() * 8192 / 800, endPixel.y() * 8192 / 450));
}

void TestAnalyseRuleDialogs::outlines_data()
{
    QTest::addColumn<QString>("kind");     // "line", "area" (perimeter) or "goods"
    QTest::addColumn<QList<Points>>("loads"); // shapes loaded one after the other, rule coordinates
    QTest::addColumn<Points>("drawn");      // label pixels on the outline
    QTest::addColumn<Points>("clear");      // label pixels no outline passes
    QTest::addColumn<QPoint>("slot4");      // where vertex slot 4 lies after the loads
    // On the 800 x 450 label: x 2048 / 6144 -> 200 / 600, y 2048 / 4096 / 6144 -> 112 / 225 / 337.
    QTest::newRow("cordon: a plain line")
        << "line" << QList<Points>{{{2048, 4096}, {6144, 4096}}} << Points{{400, 225}, {202, 225}, {598, 225}}
        << Points{{200, 221}, {600, 221}} << QPoint();
    QTest::newRow("area: a square closes")
        << "area" << QList<Points>{{{2048, 2048}, {6144, 2048}, {6144, 6144}, {2048, 6144}}}
        << Points{{400, 337}, {200, 225}} << Points{{400, 225}} << QPoint();
    // The edge back from a last corner at (0, 0) is not drawn.
    QTest::newRow("area: a last corner at (0, 0) leaves it open")
        << "area" << QList<Points>{{{2048, 2048}, {6144, 2048}, {0, 0}}} << Points{{300, 56}, {500, 112}}
        << Points{{100, 56}} << QPoint();
    // The hexagon's corner 4 is pixel (292, 384) and stays in its slot.
    const Points quadOnOldCorner{{2048, 2048}, {6144, 2048}, {6144, 6144}, {3000, 7000}};
    QTest::newRow("goods: 4 after 6, the last corner on the old fifth: open")
        << "goods" << QList<Points>{kHexagon, quadOnOldCorner} << Points{{600, 225}, {446, 360}}
        << Points{{246, 248}} << QPoint(292, 384);
    QTest::newRow("goods: 4 after 6 closes")
        << "goods" << QList<Points>{kHexagon, {{2048, 2048}, {6144, 2048}, {6144, 6144}, {2048, 6144}}}
        << Points{{400, 337}, {200, 225}} << Points{{400, 225}} << QPoint(292, 384);
    QTest::newRow("goods: a first load, last corner off (0, 0)")
        << "goods" << QList<Points>{{{2048, 2048}, {6144, 2048}, {6144, 6144}}} << Points{{400, 225}}
        << Points{{200, 337}} << QPoint(0, 0);
}

// What the perimeter and goods labels draw over the picture: the blue
// outline, closed by their rule, and no end dots on a cordon.
void TestAnalyseRuleDialogs::outlines()
{
    QFETCH(QString, kind);
    QFETCH(QList<Points>, loads);
    QFETCH(Points, drawn);
    QFETCH(Points, clear);
    QFETCH(QPoint, slot4);
    const QRect geometry(10, 40, 800, 450);
    std::unique_ptr<CRuleDrawingLabel> label;
    if (kind == "goods") {
        auto *goods = new CRuleGoodsMyLabel(nullptr);
        label.reset(goods);
        goods->resize(800, 450);
        for (const Points &polygon : loads) {
            const GoodsCareRule rule = goodsRule({1, 0, 0}, {polygon, {}, {}});
            goods->loadRule(m_picture, geometry, &rule.kinds[GOODS_STRANDED].item);
        }
    } else {
        auto *perimeter = new CRegulationPaintMyLabel(nullptr);
        label.reset(perimeter);
        perimeter->resize(800, 450);
        for (const Points &shape : loads) {
            PerimeterRule rule = kind == "line"
                ? perimeterRule(0, 1, QLine(shape.at(0), shape.at(1)), 0, {})
                : perimeterRule(1, 0, QLine(), 1, shape);
            perimeter->loadRule(m_picture, geometry, &rule);
        }
    }
    const QImage image = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb blue = qRgb(0, 0, 255);
    for (const QPoint &at : drawn)
        QVERIFY2(colourNear(image, at, blue), qPrintable(QString("no outline at (%1, %2)").arg(at.x()).arg(at.y())));
    for (const QPoint &at : clear)
        QVERIFY2(!colourNear(image, at, blue), qPrintable(QString("outline at (%1, %2)").arg(at.x()).arg(at.y())));
    QCOMPARE(pixelsOf(image, qRgb(0, 255, 0)), 0);
    QCOMPARE(pixelsOf(image, qRgb(255, 0, 0)), 0);
    if (kind == "goods")
        QCOMPARE(label->point(4), QPointF(slot4));
}

void TestAnalyseRuleDialogs::dragReference_data()
{
    QTest::addColumn<QString>("kind"); // "line" (perimeter) or "goods"
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QPointF>("point0"); // vertex 0 afterwards, label pixels
    QTest::addColumn<bool>("pointDrag"); // a vertex is selected for dragging afterwards
    // The line (200, 225) - (600, 225): a right press on its end grabs the
    // end and the line; the right release lets the end go, and the line
    // follows the pointer on from where the end was left.
    QTest::newRow("line: the shape drag resumes from the pointer")
        << "line"
        << QStringList{"press R 600 225", "move R 600 300", "paint", "release R 600 300", "move N 600 320"}
        << QPointF(200, 245) << false;
    // The square (200, 112) - (600, 337): the same with its corner 2, then
    // a left press beside the polygon and a move.
    QTest::newRow("goods: the shape drag resumes from the pointer")
        << "goods"
        << QStringList{"press R 590 327", "move R 590 300", "paint", "release R 590 300", "press L 650 300",
                       "move L 650 310"}
        << QPointF(260, 122) << false;
    // A corner dragged to (250.7, 150.6): the goods square starts at the
    // whole pixel, 235 to 265; the cordon's at the fraction, to 265.7.
    QTest::newRow("goods: the square ends at the whole pixel")
        << "goods" << QStringList{"press L 200 112", "move L 250.7 150.6", "release L 250.7 150.6", "press L 265.4 150"}
        << QPointF(250.7, 150.6) << false;
    QTest::newRow("goods: inside the whole-pixel square")
        << "goods" << QStringList{"press L 200 112", "move L 250.7 150.6", "release L 250.7 150.6", "press L 264.9 150"}
        << QPointF(250.7, 150.6) << true;
    QTest::newRow("line: the square keeps the fraction")
        << "line" << QStringList{"press L 200 225", "move L 250.7 150.6", "release L 250.7 150.6", "press L 265.4 150"}
        << QPointF(250.7, 150.6) << true;
}

// Where a drag takes the shape from, and which presses grab a corner.
void TestAnalyseRuleDialogs::dragReference()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, steps);
    QFETCH(QPointF, point0);
    QFETCH(bool, pointDrag);
    const QRect geometry(10, 40, 800, 450);
    std::unique_ptr<CRuleDrawingLabel> label;
    if (kind == "goods") {
        auto *goods = new CRuleGoodsMyLabel(nullptr);
        label.reset(goods);
        const GoodsCareRule rule = goodsRule({1, 0, 0}, {{{2048, 2048}, {6144, 2048}, {6144, 6144}, {2048, 6144}}, {}, {}});
        goods->resize(800, 450);
        goods->loadRule(m_picture, geometry, &rule.kinds[GOODS_STRANDED].item);
    } else {
        auto *perimeter = new CRegulationPaintMyLabel(nullptr);
        label.reset(perimeter);
        PerimeterRule rule = perimeterRule(0, 1, QLine(2048, 4096, 6144, 4096), 0, {});
        perimeter->resize(800, 450);
        perimeter->loadRule(m_picture, geometry, &rule);
    }
    label->show();
    QVERIFY(QTest::qWaitForWindowExposed(label.get()));
    for (const QString &step : steps)
        sendStep(label.get(), step);
    QCOMPARE(label->point(0), point0);
    QCOMPARE(label->selectedHandle() >= 0, pointDrag);
}

// --- the captured picture ------------------------------------------------------------

void TestAnalyseRuleDialogs::capturedPicture_data()
{
    QTest::addColumn<bool>("goods");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<int>("labelHeight"); // 0: no picture shown
    QTest::newRow("perimeter, 16:9") << false << "snapshot.png" << 450;
    QTest::newRow("perimeter, 704 x 576") << false << "snapshot-4cif.png" << 654;
    QTest::newRow("perimeter, missing file") << false << "missing.png" << 0;
    QTest::newRow("goods, 704 x 576") << true << "snapshot-4cif.png" << 654;
    QTest::newRow("goods, missing file") << true << "missing.png" << 0;
}

// The picture the page relays is shown over the label's width; a bad path
// shows none, and OK still writes the rule's own shape.
void TestAnalyseRuleDialogs::capturedPicture()
{
    QFETCH(bool, goods);
    QFETCH(QString, picture);
    QFETCH(int, labelHeight);
    const QString path = m_appDir.file(picture);
    if (!goods) {
        CRegulationPainting *dialog = perimeterDialog();
        QVERIFY(dialog);
        const PerimeterRule rule = perimeterRule(0, 1, QLine(3000, 1000, 5000, 6000), 0, {});
        dialog->setRuleData(reinterpret_cast<const char *>(&rule));
        emit dialog->updateCapturePic(path);
        QCOMPARE(dialog->labelVideo->hasPicture(), labelHeight > 0);
        QCOMPARE(dialog->labelVideo->height(), labelHeight > 0 ? labelHeight : 450);
        dialog->pushButtonOK->click();
        QCOMPARE(cordonLine(dialog->rule().cordon), QLine(3000, 1000, 5000, 6000));
        return;
    }
    CRegulationGoods *dialog = goodsDialog();
    QVERIFY(dialog);
    const GoodsCareRule rule = goodsRule({0, 1, 0}, {{}, kSquare, {}});
    dialog->setRuleData(reinterpret_cast<const char *>(&rule), 0);
    emit dialog->updateCapturePic(path);
    QCOMPARE(dialog->LabelVideoGoods->hasPicture(), labelHeight > 0);
    QCOMPARE(dialog->LabelVideoGoods->height(), labelHeight > 0 ? labelHeight : 450);
    dialog->pushButton_OK->click();
    const GoodsPolygon &written = dialog->rule().kinds[GOODS_MOVED_STOLEN].item.polygon;
    QCOMPARE(written.count, 4);
    if (labelHeight == 0)
        QCOMPARE(corners(written.points, 4), kSquare);
}

void TestAnalyseRuleDialogs::dialogDrags_data()
{
    QTest::addColumn<QString>("kind");   // the rule dialog
    QTest::addColumn<QString>("path");   // "band": pressed on the title band and moved beside it; "label":
                                         // pressed on the picture; "over label": pressed on the band,
                                         // moved over the picture
    QTest::addColumn<bool>("moves");
    for (const char *kind : {"perimeter", "goods", "human detection"}) {
        QTest::addRow("%s, band", kind) << kind << "band" << true;
        QTest::addRow("%s, label", kind) << kind << "label" << false;
        QTest::addRow("%s, band then over the label", kind) << kind << "over label" << false;
    }
}

// The dialog follows a drag that starts outside its label, while the
// pointer is outside the label; a drag on the label only draws.
void TestAnalyseRuleDialogs::dialogDrags()
{
    QFETCH(QString, kind);
    QFETCH(QString, path);
    QFETCH(bool, moves);
    QDialog *dialog = nullptr;
    QLabel *label = nullptr;
    if (kind == "goods") {
        CRegulationGoods *made = goodsDialog();
        QVERIFY(made);
        const GoodsCareRule rule = goodsRule({1, 0, 0}, {kSquare, {}, {}});
        made->setRuleData(reinterpret_cast<const char *>(&rule), 0);
        emit made->updateCapturePic(m_picture);
        dialog = made;
        label = made->LabelVideoGoods;
    } else if (kind == "perimeter") {
        CRegulationPainting *made = perimeterDialog();
        QVERIFY(made);
        const PerimeterRule rule = perimeterRule(1, 0, QLine(), 0, kSquare);
        made->setRuleData(reinterpret_cast<const char *>(&rule));
        emit made->updateCapturePic(m_picture);
        dialog = made;
        label = made->labelVideo;
    } else {
        auto *made = new CPeaInHumanPed(nullptr);
        m_own.reset(made);
        made->show();
        QVERIFY(QTest::qWaitForWindowExposed(made));
        const HumanDetectRule rule{};
        const HumanDetectAbility ability{};
        made->setRuleConfig(reinterpret_cast<const char *>(&rule), reinterpret_cast<const char *>(&ability));
        made->onUpdateCapturePic(m_picture);
        dialog = made;
        label = made->labelVideo;
    }
    const QPoint before = dialog->pos();
    // Inside the square's polygon, or on the band above the label.
    const bool onTheLabel = path == "label";
    QWidget *target = onTheLabel ? static_cast<QWidget *>(label) : dialog;
    const QPoint from = onTheLabel ? QPoint(400, 225) : QPoint(dialog->width() / 2, 15);
    const QPoint to = path == "over label" ? label->geometry().center() : from + QPoint(30, 20);
    QTest::mousePress(target, Qt::LeftButton, {}, from);
    QTest::mouseMove(target, to);
    QTest::mouseRelease(target, Qt::LeftButton, {}, to);
    QCOMPARE(dialog->pos(), moves ? before + (to - from) : before);
}

QTEST_MAIN(TestAnalyseRuleDialogs)
#include "TestAnalyseRuleDialogs.moc"
