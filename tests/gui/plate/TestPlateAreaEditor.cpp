#include "CLabelPlateArea.h"
#include "PlateAreaFixture.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>

namespace {

using Direction = CLabelPlateArea::PlateMoveDirection;

void load(CLabelPlateArea &label, const PlateAreaConfig &block, const QString &picture = QString())
{
    label.setAreaConfig(reinterpret_cast<const char *>(&block), picture);
}

void send(CLabelPlateArea &label, QEvent::Type type, const QPoint &at, Qt::MouseButtons buttons,
          Qt::MouseButton button = Qt::NoButton)
{
    QMouseEvent event(type, QPointF(at), label.mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&label, &event);
}

void hover(CLabelPlateArea &label, const QPoint &at)
{
    send(label, QEvent::MouseMove, at, Qt::NoButton);
}

// A hover that picks the handle, a press there and the moves of a drag.
void dragFrom(CLabelPlateArea &label, const QPoint &from, const QList<QPoint> &moves)
{
    hover(label, from);
    send(label, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (const QPoint &to : moves)
        send(label, QEvent::MouseMove, to, Qt::LeftButton);
}

void release(CLabelPlateArea &label, const QPoint &at)
{
    send(label, QEvent::MouseButtonRelease, at, Qt::NoButton, Qt::LeftButton);
}

} // namespace

// The plate area editor: the record's 1/8192 units against label pixels,
// the plate boxes, the handles under the pointer and the drag limits that
// keep the area larger than the largest plate and the line inside it.
class TestPlateAreaEditor : public QObject
{
    Q_OBJECT

private slots:
    void unitsAndPixels_data();
    void unitsAndPixels();
    void blockPlacesAreaLineAndBoxes();
    void savingWritesOnlyTheGeometry();
    void handleUnderThePointer_data();
    void handleUnderThePointer();
    void dragLimits_data();
    void dragLimits();
    void dragOutsideTheInnerMarginWaits();
    void pressWithoutHandleStartsNoDrag();
    void pictureSetsTheLabelHeight();
    void resizeRedrawsFromTheRecord();

private:
    QTemporaryDir m_dir;
};

void TestPlateAreaEditor::unitsAndPixels_data()
{
    QTest::addColumn<int>("extent");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("pixel");
    QTest::addColumn<int>("savedBack");
    QTest::newRow("1024 of 640") << 640 << 1024 << 80 << 1024;
    QTest::newRow("2048 of 360") << 360 << 2048 << 90 << 2048;
    QTest::newRow("1000 of 640 loses a little") << 640 << 1000 << 78 << 998;
    QTest::newRow("the full width") << 640 << 8192 << 640 << 8192;
    QTest::newRow("negative truncates toward zero") << 640 << -1000 << -78 << -998;
}

void TestPlateAreaEditor::unitsAndPixels()
{
    QFETCH(int, extent);
    QFETCH(int, value);
    QFETCH(int, pixel);
    QFETCH(int, savedBack);
    QCOMPARE(CLabelPlateArea::toPixels(value, extent), pixel);
    QCOMPARE(CLabelPlateArea::toUnits(pixel, extent), savedBack);
    QCOMPARE(CLabelPlateArea::toUnits(pixel, 0), 0);
}

void TestPlateAreaEditor::blockPlacesAreaLineAndBoxes()
{
    CLabelPlateArea label(nullptr);
    label.resize(640, 360);
    PlateAreaConfig block = standardPlateArea();
    block.lineY1 = block.lineY2 = 4551; // y 199 on 360 pixels
    load(label, block);
    QCOMPARE(label.areaTopLeft(), QPoint(80, 90));
    QCOMPARE(label.areaBottomRight(), QPoint(400, 270));
    QCOMPARE(label.lineFirst(), QPoint(80, 199));
    QCOMPARE(label.lineSecond(), QPoint(400, 199));
    QCOMPARE(CLabelPlateArea::plateBoxSize(160, 640), QSize(80, 26));
    QCOMPARE(CLabelPlateArea::plateBoxSize(100, 640), QSize(50, 16));

    // With the line from (80, 200) to (400, 200) both boxes stand on it.
    block.lineY1 = block.lineY2 = 4552;
    load(label, block);
    QCOMPARE(label.lineFirst().y(), 200);
    QCOMPARE(label.maxBox(), std::make_pair(QPoint(200, 174), QPoint(280, 200)));
    QCOMPARE(label.minBox(), std::make_pair(QPoint(215, 184), QPoint(265, 200)));
    label.onSetMaxOrMinPlateSize(250, 50);
    QCOMPARE(label.maxBox(), std::make_pair(QPoint(178, 159), QPoint(303, 200)));
    QCOMPARE(label.minBox(), std::make_pair(QPoint(228, 192), QPoint(253, 200)));
}

// The caller's block keeps every byte but the eight geometry fields.
void TestPlateAreaEditor::savingWritesOnlyTheGeometry()
{
    CLabelPlateArea label(nullptr);
    label.resize(640, 360);
    load(label, standardPlateArea());
    PlateAreaConfig caller;
    std::memset(&caller, 0x5A, sizeof caller);
    const PlateAreaConfig before = caller;
    label.getAreaConfig(reinterpret_cast<char *>(&caller));
    QCOMPARE(caller.areaLeft, 1024);
    QCOMPARE(caller.areaTop, 2048);
    QCOMPARE(caller.areaWidth, 4096);
    QCOMPARE(caller.areaHeight, 4096);
    QCOMPARE(caller.lineX1, 1024);
    QCOMPARE(caller.lineX2, 5120);
    QCOMPARE(caller.lineY1, 5120);
    QCOMPARE(caller.lineY2, 5120);
    const auto bytes = [](const PlateAreaConfig &block, size_t from, size_t to) {
        return QByteArray(reinterpret_cast<const char *>(&block) + from, int(to - from));
    };
    QCOMPARE(bytes(caller, 0, offsetof(PlateAreaConfig, lineX1)),
             bytes(before, 0, offsetof(PlateAreaConfig, lineX1)));
    QCOMPARE(bytes(caller, offsetof(PlateAreaConfig, reserved48), sizeof caller),
             bytes(before, offsetof(PlateAreaConfig, reserved48), sizeof before));
}

void TestPlateAreaEditor::handleUnderThePointer_data()
{
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("cursor");
    // Area (80, 90)-(400, 270); the line's first end (80, 225) lies on the left edge.
    QTest::newRow("2 right, 1 below the corner") << QPoint(82, 91) << int(Direction::PlateMoveDirection_TopLeft)
                                                 << int(Qt::SizeFDiagCursor);
    QTest::newRow("2 right, 2 below: the edge") << QPoint(82, 92) << int(Direction::PlateMoveDirection_Left)
                                                << int(Qt::SizeHorCursor);
    QTest::newRow("line end on the left edge") << QPoint(80, 225) << int(Direction::PlateMoveDirection_InLine)
                                               << int(Qt::OpenHandCursor);
    QTest::newRow("on the line") << QPoint(240, 226) << int(Direction::PlateMoveDirection_InLine)
                                 << int(Qt::OpenHandCursor);
    QTest::newRow("bottom right") << QPoint(401, 271) << int(Direction::PlateMoveDirection_BottomRight)
                                  << int(Qt::SizeFDiagCursor);
    QTest::newRow("bottom left") << QPoint(79, 269) << int(Direction::PlateMoveDirection_BottomLeft)
                                 << int(Qt::SizeBDiagCursor);
    QTest::newRow("top right") << QPoint(400, 92) << int(Direction::PlateMoveDirection_TopRight)
                               << int(Qt::SizeBDiagCursor);
    QTest::newRow("right edge") << QPoint(401, 150) << int(Direction::PlateMoveDirection_Right)
                                << int(Qt::SizeHorCursor);
    QTest::newRow("top edge") << QPoint(240, 89) << int(Direction::PlateMoveDirection_Top)
                              << int(Qt::SizeVerCursor);
    QTest::newRow("bottom edge") << QPoint(240, 272) << int(Direction::PlateMoveDirection_Bottom)
                                 << int(Qt::SizeVerCursor);
    QTest::newRow("inside") << QPoint(240, 150) << int(Direction::PlateMoveDirection_None) << int(Qt::ArrowCursor);
    QTest::newRow("3 left of the edge") << QPoint(77, 150) << int(Direction::PlateMoveDirection_None)
                                        << int(Qt::ArrowCursor);
}

void TestPlateAreaEditor::handleUnderThePointer()
{
    QFETCH(QPoint, pointer);
    QFETCH(int, direction);
    QFETCH(int, cursor);
    CLabelPlateArea label(nullptr);
    label.resize(640, 360);
    load(label, standardPlateArea());
    hover(label, QPoint(600, 20));
    hover(label, pointer);
    QCOMPARE(int(label.direction()), direction);
    QCOMPARE(int(label.cursor().shape()), cursor);
}

void TestPlateAreaEditor::dragLimits_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QList<QPoint>>("moves");
    QTest::addColumn<QPoint>("topLeft");
    QTest::addColumn<QPoint>("bottomRight");
    QTest::addColumn<QPoint>("lineFirst");
    QTest::addColumn<QPoint>("lineSecond");
    // Largest box 80 x 26; area (80, 90)-(400, 270); line at y 225, whose
    // box's top is at 199.
    QTest::newRow("left edge stops the largest plate short of the right")
        << QPoint(80, 150) << QList<QPoint>{{330, 150}} << QPoint(80, 90) << QPoint(400, 270) << QPoint(80, 225)
        << QPoint(400, 225);
    QTest::newRow("a refused step counts the next from the last accepted point")
        << QPoint(80, 150) << QList<QPoint>{{330, 150}, {300, 150}} << QPoint(300, 90) << QPoint(400, 270)
        << QPoint(300, 225) << QPoint(400, 225);
    QTest::newRow("right edge inwards and out")
        << QPoint(400, 150) << QList<QPoint>{{200, 150}, {170, 150}, {500, 150}} << QPoint(80, 90)
        << QPoint(500, 270) << QPoint(80, 225) << QPoint(500, 225);
    QTest::newRow("bottom edge may pass the line")
        << QPoint(240, 270) << QList<QPoint>{{240, 200}} << QPoint(80, 90) << QPoint(400, 200) << QPoint(80, 225)
        << QPoint(400, 225);
    QTest::newRow("bottom edge keeps the area taller than the plate")
        << QPoint(240, 270) << QList<QPoint>{{240, 200}, {240, 110}} << QPoint(80, 90) << QPoint(400, 200)
        << QPoint(80, 225) << QPoint(400, 225);
    QTest::newRow("top edge stays above the largest box")
        << QPoint(240, 90) << QList<QPoint>{{240, 210}, {240, 150}} << QPoint(80, 150) << QPoint(400, 270)
        << QPoint(80, 225) << QPoint(400, 225);
    QTest::newRow("top-left corner moves both and the line's first end")
        << QPoint(80, 90) << QList<QPoint>{{120, 100}} << QPoint(120, 100) << QPoint(400, 270) << QPoint(120, 225)
        << QPoint(400, 225);
    QTest::newRow("bottom-right corner refused as a whole")
        << QPoint(400, 270) << QList<QPoint>{{130, 280}} << QPoint(80, 90) << QPoint(400, 270) << QPoint(80, 225)
        << QPoint(400, 225);
    QTest::newRow("line up, then not within a plate of the top")
        << QPoint(240, 225) << QList<QPoint>{{240, 180}, {240, 110}} << QPoint(80, 90) << QPoint(400, 270)
        << QPoint(80, 180) << QPoint(400, 180);
    QTest::newRow("line not onto the bottom edge")
        << QPoint(240, 225) << QList<QPoint>{{240, 270}} << QPoint(80, 90) << QPoint(400, 270) << QPoint(80, 225)
        << QPoint(400, 225);
}

void TestPlateAreaEditor::dragLimits()
{
    QFETCH(QPoint, from);
    QFETCH(QList<QPoint>, moves);
    CLabelPlateArea label(nullptr);
    label.resize(640, 360);
    load(label, standardPlateArea());
    dragFrom(label, from, moves);
    QVERIFY(label.isPressed());
    release(label, moves.last());
    QVERIFY(!label.isPressed());
    QTEST(label.areaTopLeft(), "topLeft");
    QTEST(label.areaBottomRight(), "bottomRight");
    QTEST(label.lineFirst(), "lineFirst");
    QTEST(label.lineSecond(), "lineSecond");
    // The boxes stay on the line's middle.
    const QPoint middle((label.lineFirst().x() + label.lineSecond().x()) / 2, label.lineFirst().y());
    QCOMPARE(label.maxBox().second.y(), middle.y());
    QCOMPARE(label.maxBox().first.x(), middle.x() - 40);
}

// Past the 2-pixel inner margin the drag stops; back inside it resumes from
// the last accepted point.
void TestPlateAreaEditor::dragOutsideTheInnerMarginWaits()
{
    CLabelPlateArea label(nullptr);
    label.resize(640, 360);
    load(label, standardPlateArea());
    dragFrom(label, QPoint(400, 150), {{639, 150}, {450, 1}});
    QCOMPARE(label.areaBottomRight(), QPoint(400, 270));
    send(label, QEvent::MouseMove, QPoint(638, 150), Qt::LeftButton);
    QCOMPARE(label.areaBottomRight(), QPoint(638, 270));
    QCOMPARE(label.lineSecond(), QPoint(638, 225));
    release(label, QPoint(638, 150));
}

void TestPlateAreaEditor::pressWithoutHandleStartsNoDrag()
{
    CLabelPlateArea label(nullptr);
    label.resize(640, 360);
    load(label, standardPlateArea());
    dragFrom(label, QPoint(240, 150), {{80, 150}});
    QVERIFY(!label.isPressed());
    QCOMPARE(label.areaTopLeft(), QPoint(80, 90));
    // The move without a drag was a hover onto the left edge.
    QCOMPARE(int(label.direction()), int(Direction::PlateMoveDirection_Left));
    send(label, QEvent::MouseButtonPress, QPoint(80, 150), Qt::RightButton, Qt::RightButton);
    QVERIFY(!label.isPressed());
}

void TestPlateAreaEditor::pictureSetsTheLabelHeight()
{
    const QString path = m_dir.filePath("snapshot.png");
    QImage picture(1280, 960, QImage::Format_RGB32);
    picture.fill(Qt::darkGray);
    QVERIFY(picture.save(path));
    CLabelPlateArea label(nullptr);
    label.resize(640, 360);
    load(label, standardPlateArea(), path);
    QCOMPARE(label.size(), QSize(640, 480));
    QCOMPARE(label.areaBottomRight(), QPoint(400, 360));
    QCOMPARE(label.picturePath(), path);

    CLabelPlateArea unreadable(nullptr);
    unreadable.resize(640, 360);
    load(unreadable, standardPlateArea(), m_dir.filePath("missing.png"));
    QCOMPARE(unreadable.size(), QSize(640, 360));
    QCOMPARE(unreadable.areaTopLeft(), QPoint(80, 90));
    unreadable.setAreaConfig(nullptr, path);
    QCOMPARE(unreadable.picturePath(), m_dir.filePath("missing.png"));
}

// A resize draws from the record as last loaded or saved; a drag not saved
// yet is drawn again from the record.
void TestPlateAreaEditor::resizeRedrawsFromTheRecord()
{
    CLabelPlateArea label(nullptr);
    label.resize(640, 360);
    load(label, standardPlateArea());
    dragFrom(label, QPoint(80, 90), {{120, 100}});
    release(label, QPoint(120, 100));
    PlateAreaConfig saved = standardPlateArea();
    label.getAreaConfig(reinterpret_cast<char *>(&saved));
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    label.resize(1280, 720);
    // Saved as 1536, 2275, 3584 and 3868: the top loses a pixel on the way.
    QTRY_COMPARE_WITH_TIMEOUT(label.areaTopLeft(), QPoint(240, 199), 30000);
    QCOMPARE(label.areaBottomRight(), QPoint(800, 538));
    QCOMPARE(label.lineFirst(), QPoint(240, 450));
}

QTEST_MAIN(TestPlateAreaEditor)
#include "TestPlateAreaEditor.moc"
