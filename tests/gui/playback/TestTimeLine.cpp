// The time line: moments and pixels at every zoom level, panning, the click
// rule, painting of spans and cursors, narrow axes and the row slots.
#include "CTimeAxle.h"
#include "CTimePanel.h"
#include "CTimePanelGridDelegate.h"
#include "CTimePanelItem.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStandardItemModel>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QtTest>

namespace {
constexpr int LabelColumn = 190;
constexpr int AxisLength = 720;   // pixels between the half labels at both ends

QDate today()
{
    return QDate::currentDate();
}

QDateTime at(int hour, int minute = 0, int second = 0, int days = 0)
{
    return QDateTime(today().addDays(days), QTime(hour, minute, second));
}

// A time line whose axis is axisLength pixels long between its end labels.
struct Line
{
    explicit Line(int axisLength = AxisLength)
    {
        panel.resize(LabelColumn + axisLength + 2 * int(panel.axis()->labelHalfWidth()), 240);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
    }
    CTimeAxle *axis() const { return panel.axis(); }
    CTimePanel panel{nullptr};
};

void sendMouse(QWidget *widget, QEvent::Type type, int x, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(x, 5), widget->mapToGlobal(QPointF(x, 5)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

void click(QWidget *widget, int from, int to)
{
    sendMouse(widget, QEvent::MouseButtonPress, from, Qt::LeftButton);
    sendMouse(widget, QEvent::MouseMove, to, Qt::LeftButton);
    sendMouse(widget, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

int columnOf(const QImage &image, const QColor &colour, int y)
{
    for (int x = 0; x < image.width(); ++x)
        if (QColor(image.pixel(x, y)) == colour)
            return x;
    return -1;
}
}

class TestTimeLine : public QObject
{
    Q_OBJECT

private slots:
    void startsOnOneDay();
    void wholeTicksAreWholeTickSeconds_data();
    void wholeTicksAreWholeTickSeconds();
    void momentsRoundTripAtEveryZoom_data();
    void momentsRoundTripAtEveryZoom();
    void zoomStaysBetweenOneDayAndNinetyMinutes();
    void panMovesTheCentreMoment();
    void aClickPicksAMomentOnlyWithoutDrag_data();
    void aClickPicksAMomentOnlyWithoutDrag();
    void midnightEndsArePaintedAtTheEndOfTheirDate_data();
    void midnightEndsArePaintedAtTheEndOfTheirDate();
    void barPaintsSpansAndCursor();
    void narrowAxisPaintsWithoutTicks_data();
    void narrowAxisPaintsWithoutTicks();
    void rowsOutsideTheRangeAreIgnored();
    void newRowsShareZoomAndNumbering();
    void gridDelegateLinesTheCellsRightAndBottom();
};

void TestTimeLine::startsOnOneDay()
{
    Line line;
    QCOMPARE(line.panel.rowCount(), 4);
    QCOMPARE(line.panel.currentRow(), 0);
    QCOMPARE(line.panel.tree()->topLevelItem(3)->text(0), QStringLiteral("(4)"));
    QCOMPARE(line.axis()->span(), 86400.0);
    QCOMPARE(line.axis()->centreMoment(), at(12));
    const int left = int(line.axis()->labelHalfWidth()) - 1;
    QCOMPARE(line.axis()->xToTime(left), at(0));
    QCOMPARE(line.axis()->xToTime(left + AxisLength), at(0, 0, 0, 1));
}

void TestTimeLine::wholeTicksAreWholeTickSeconds_data()
{
    QTest::addColumn<int>("zoomIns");
    QTest::addColumn<int>("tickSeconds");
    QTest::newRow("one day") << 0 << 7200;
    QTest::newRow("12 hours") << 1 << 3600;
    QTest::newRow("6 hours") << 2 << 1800;
    QTest::newRow("3 hours") << 3 << 900;
    QTest::newRow("90 minutes") << 4 << 450;
}

void TestTimeLine::wholeTicksAreWholeTickSeconds()
{
    QFETCH(int, zoomIns);
    QFETCH(int, tickSeconds);
    // An axis whose tick width (700 / 12 = 58.3) is rounded: whole ticks
    // still count as whole tick seconds.
    Line line(700);
    for (int i = 0; i < zoomIns; ++i)
        line.axis()->zoomIn();
    QCOMPARE(line.axis()->tickSeconds(), double(tickSeconds));
    const int origin = 350 + int(line.axis()->labelHalfWidth()) - 1;
    for (int k = -6; k <= 6; ++k)
        QCOMPARE(line.axis()->xToTime(origin + k * line.axis()->tickWidth()), at(12).addSecs(k * tickSeconds));
}

void TestTimeLine::momentsRoundTripAtEveryZoom_data()
{
    wholeTicksAreWholeTickSeconds_data();
}

void TestTimeLine::momentsRoundTripAtEveryZoom()
{
    QFETCH(int, zoomIns);
    Line line;
    for (int i = 0; i < zoomIns; ++i)
        line.axis()->zoomIn();
    const double secondsPerPixel = line.axis()->span() / AxisLength;
    for (int minutes = 11 * 60; minutes <= 13 * 60; minutes += 7) {
        const QDateTime moment = at(minutes / 60, minutes % 60);
        const int x = line.axis()->timeToX(moment);
        // The two mappings stand a few pixels apart, never more.
        QVERIFY2(std::abs(line.axis()->xToTime(x).secsTo(moment)) <= 3 * secondsPerPixel,
                 qPrintable(moment.toString()));
        QVERIFY(line.axis()->timeToX(moment.addSecs(qint64(10 * secondsPerPixel))) > x + 8);
    }
}

void TestTimeLine::zoomStaysBetweenOneDayAndNinetyMinutes()
{
    Line line;
    line.axis()->zoomOut();
    QCOMPARE(line.axis()->span(), 86400.0);
    for (int i = 0; i < 6; ++i)
        line.axis()->zoomIn();
    QCOMPARE(line.axis()->span(), 5400.0);
    QCOMPARE(line.axis()->centreMoment(), at(12));
    // The wheel zooms out for a step of one or more, in otherwise.
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(line.panel.rowBar(0), &wheel);
    QCOMPARE(line.axis()->span(), 10800.0);
}

void TestTimeLine::panMovesTheCentreMoment()
{
    Line line;
    line.axis()->pan(60);   // one tick width to the right: two hours earlier at the centre
    QCOMPARE(line.axis()->centreMoment(), at(10));
    QCOMPARE(line.axis()->timeToX(at(10)), line.axis()->timeToX(at(12)) - 60);
    line.axis()->zoomIn();
    QCOMPARE(line.axis()->panOffset(), 120);
    QCOMPARE(line.axis()->centreMoment(), at(10));

    // A drag with the left button over a bar pans the shared axis.
    Line dragged;
    CTimePanelItem *bar = dragged.panel.rowBar(1);
    sendMouse(bar, QEvent::MouseButtonPress, 300, Qt::LeftButton);
    sendMouse(bar, QEvent::MouseMove, 360, Qt::LeftButton);
    QCOMPARE(dragged.axis()->panOffset(), 60);
    QCOMPARE(dragged.axis()->centreMoment(), at(10));
}

void TestTimeLine::aClickPicksAMomentOnlyWithoutDrag_data()
{
    QTest::addColumn<int>("moved");
    QTest::addColumn<bool>("picked");
    QTest::newRow("still") << 0 << true;
    QTest::newRow("4 pixels") << 4 << true;
    QTest::newRow("5 pixels") << 5 << false;
    QTest::newRow("5 pixels back") << -5 << false;
}

void TestTimeLine::aClickPicksAMomentOnlyWithoutDrag()
{
    QFETCH(int, moved);
    QFETCH(bool, picked);
    Line line;
    QSignalSpy picks(&line.panel, &CTimePanel::currentTimeChanged);
    const int x = line.axis()->timeToX(at(15));
    click(line.panel.rowBar(2), x, x + moved);
    QCOMPARE(picks.size(), picked ? 1 : 0);
    if (picked) {
        QCOMPARE(picks.first().at(0).toInt(), 2);
        QVERIFY(std::abs(picks.first().at(1).toDateTime().secsTo(at(15))) <= 3 * 120 + moved * 120);
    }
    // The axis itself picks nothing.
    click(line.axis(), x, x);
    QCOMPARE(picks.size(), picked ? 1 : 0);
}

void TestTimeLine::midnightEndsArePaintedAtTheEndOfTheirDate_data()
{
    QTest::addColumn<QDateTime>("end");
    QTest::addColumn<QDateTime>("painted");
    QTest::newRow("same date") << at(0) << at(23, 59, 59);
    QTest::newRow("next date") << at(0, 0, 0, 1) << at(23, 59, 59, 1);
    QTest::newRow("other time") << at(22, 30) << at(22, 30);
}

void TestTimeLine::midnightEndsArePaintedAtTheEndOfTheirDate()
{
    QFETCH(QDateTime, end);
    QFETCH(QDateTime, painted);
    QCOMPARE(CTimePanelItem::paintedEnd(end), painted);
}

void TestTimeLine::barPaintsSpansAndCursor()
{
    Line line;
    const QColor green(0, 200, 0);
    line.panel.addTime(0, at(6), at(9), green);
    line.panel.addTime(0, at(14), at(14), Qt::blue);   // a record of no length
    line.panel.setCurrentTime(0, at(18));
    CTimePanelItem *bar = line.panel.rowBar(0);
    const QImage image = bar->grab().toImage();
    const int y = 3;
    // Spans are painted half transparent over the frame.
    const QRgb middle = image.pixel(line.axis()->timeToX(at(7, 30)), y);
    QVERIFY(qGreen(middle) > qRed(middle) + 60);
    const QRgb outside = image.pixel(line.axis()->timeToX(at(11)), y);
    QVERIFY(qRed(middle) + 40 < qRed(outside));
    const int cursor = columnOf(image, Qt::red, 1);
    QVERIFY(std::abs(cursor - line.axis()->timeToX(at(18))) <= 1);

    // Without a current time the cursor stands at 00:00:01 of the axis' day.
    QCOMPARE(line.panel.rowBar(1)->cursorTime(), at(0, 0, 1));
}

void TestTimeLine::narrowAxisPaintsWithoutTicks_data()
{
    QTest::addColumn<int>("axisLength");
    QTest::newRow("5 pixels") << 5;
    QTest::newRow("no length") << 0;
    QTest::newRow("narrower than its labels") << -20;
    QTest::newRow("6 pixels") << 6;
}

void TestTimeLine::narrowAxisPaintsWithoutTicks()
{
    QFETCH(int, axisLength);
    CTimePanel panel(nullptr);
    panel.resize(LabelColumn + std::max(1, axisLength + 2 * int(panel.axis()->labelHalfWidth())), 120);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    panel.addTime(0, at(6), at(9), Qt::green);
    QVERIFY(!panel.grab().isNull());
    QVERIFY(panel.axis()->tickWidth() <= 1);
}

void TestTimeLine::rowsOutsideTheRangeAreIgnored()
{
    Line line;
    line.panel.addTime(4, at(6), at(9), Qt::green);
    line.panel.setCurrentTime(4, at(7));
    line.panel.setCurrentTime(-1, at(7));
    for (int row = 0; row < 4; ++row) {
        QVERIFY(line.panel.rowBar(row)->segments().isEmpty());
        QVERIFY(!line.panel.rowBar(row)->currentTime().isValid());
    }
    line.panel.addTime(1, at(6), at(9), Qt::green);
    line.panel.addTime(2, at(6), at(9), Qt::green);
    line.panel.setRowText(1, QStringLiteral("DVR1-1"));
    QCOMPARE(line.panel.tree()->topLevelItem(1)->text(0), QStringLiteral("(2) DVR1-1"));
    line.panel.clear(2);
    QVERIFY(line.panel.rowBar(2)->segments().isEmpty());
    QCOMPARE(line.panel.rowBar(1)->segments().size(), 1);
    // A row outside the range clears every row and restores the labels.
    line.panel.clear(4);
    QVERIFY(line.panel.rowBar(1)->segments().isEmpty());
    QCOMPARE(line.panel.tree()->topLevelItem(1)->text(0), QStringLiteral("(2)"));
}

void TestTimeLine::newRowsShareZoomAndNumbering()
{
    Line line;
    QSignalSpy rows(&line.panel, &CTimePanel::currentRowChanged);
    line.axis()->zoomIn();
    line.panel.addRow(QString());
    QCOMPARE(line.panel.rowCount(), 5);
    QCOMPARE(line.panel.tree()->topLevelItem(4)->text(0), QStringLiteral("(5)"));
    QCOMPARE(line.panel.rowBar(4)->row(), 4);
    line.panel.setCurrentRow(4);
    QCOMPARE(line.panel.currentRow(), 4);
    QCOMPARE(rows.last().at(0).toInt(), 4);
    line.panel.setDate(QDate(2030, 5, 6));
    QCOMPARE(line.axis()->centreMoment(), QDateTime(QDate(2030, 5, 6), QTime(12, 0)));
    QCOMPARE(line.axis()->span(), 43200.0);
}

// A cell painted by the grid delegate keeps its text and gets a grey line
// along its right and bottom edges, none along the others.
void TestTimeLine::gridDelegateLinesTheCellsRightAndBottom()
{
    QStandardItemModel model(1, 1);
    model.setItem(0, 0, new QStandardItem(QStringLiteral("Gate")));
    QImage image(60, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QStyleOptionViewItem option;
    option.rect = image.rect();
    option.text = QStringLiteral("Gate");
    option.features = QStyleOptionViewItem::HasDisplay;
    CTimePanelGridDelegate delegate;
    {
        QPainter painter(&image);
        delegate.paint(&painter, option, model.index(0, 0));
    }
    const QRgb grey = QColor(Qt::gray).rgb();
    QCOMPARE(image.pixel(59, 5), grey);
    QCOMPARE(image.pixel(30, 19), grey);
    QVERIFY(image.pixel(0, 5) != grey);
    QVERIFY(image.pixel(30, 0) != grey);
}

QTEST_MAIN(TestTimeLine)
#include "TestTimeLine.moc"
