// The progress-bar cell: the bar's colour and extent in pixels, and the
// percentage appended to the cell's text.
#include "CItemProcessbarDelegate.h"

#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QtTest>

namespace {
constexpr int CellWidth = 205;   // bar width (205 - 5) * fraction lands on whole pixels
constexpr int CellHeight = 25;

QImage paintCell(int progress, bool selected = false)
{
    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), QString(), Qt::EditRole);
    model.setData(model.index(0, 0), progress, Qt::UserRole);
    CItemProcessbarDelegate delegate(nullptr);

    QImage image(CellWidth + 20, CellHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, CellWidth, CellHeight);
    option.palette.setBrush(QPalette::Highlight, QColor(Qt::blue));
    if (selected)
        option.state |= QStyle::State_Selected;
    QPainter painter(&image);
    delegate.paint(&painter, option, model.index(0, 0));
    return image;
}

int barEnd(const QImage &image, QRgb colour)
{
    int end = 0;
    for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, CellHeight / 2) == colour)
            end = x + 1;
    return end;
}
}

class TestProgressBarDelegate : public QObject
{
    Q_OBJECT

private slots:
    void barFollowsProgress_data();
    void barFollowsProgress();
    void selectedRowKeepsHighlightBehindBar();
    void percentageAppearsPastOnePercent_data();
    void percentageAppearsPastOnePercent();
    void sizeHintIsTheCell();
};

void TestProgressBarDelegate::barFollowsProgress_data()
{
    QTest::addColumn<int>("progress");
    QTest::addColumn<QRgb>("colour");
    QTest::addColumn<int>("end");   // last bar pixel + 1; the bar starts at x = 2

    const QRgb green = QColor(Qt::green).rgb();
    const QRgb red = QColor(Qt::red).rgb();
    QTest::newRow("nothing yet") << 0 << green << 0;
    QTest::newRow("half") << 500 << green << 2 + 100;
    QTest::newRow("complete") << 1000 << green << 2 + 200;
    QTest::newRow("past complete stays in the cell") << 1500 << green << 2 + 200;
    QTest::newRow("failure is a full red bar") << -1000 << red << 2 + 200;
}

void TestProgressBarDelegate::barFollowsProgress()
{
    QFETCH(int, progress);
    QFETCH(QRgb, colour);
    QFETCH(int, end);

    const QImage image = paintCell(progress);
    QCOMPARE(barEnd(image, colour), end);
    if (end > 0) {
        QCOMPARE(image.pixel(2, 2), colour);
        QCOMPARE(image.pixel(2, CellHeight - 4), colour);
        QCOMPARE(image.pixel(2, CellHeight - 2), QColor(Qt::white).rgb());
    }
    QCOMPARE(image.pixel(CellWidth + 5, CellHeight / 2), QColor(Qt::white).rgb());
}

void TestProgressBarDelegate::selectedRowKeepsHighlightBehindBar()
{
    const QImage image = paintCell(500, true);
    QCOMPARE(image.pixel(50, CellHeight / 2), QColor(Qt::green).rgb());
    QCOMPARE(image.pixel(CellWidth - 10, CellHeight / 2), QColor(Qt::blue).rgb());
    QCOMPARE(image.pixel(0, 0), QColor(Qt::blue).rgb());
}

void TestProgressBarDelegate::percentageAppearsPastOnePercent_data()
{
    QTest::addColumn<int>("progress");
    QTest::addColumn<QString>("text");

    QTest::newRow("0") << 0 << "12MB";
    QTest::newRow("10 is one percent exactly") << 10 << "12MB";
    QTest::newRow("11") << 11 << "12MB(1%)";
    QTest::newRow("999") << 999 << "12MB(99%)";
    QTest::newRow("1000") << 1000 << "12MB(100%)";
    QTest::newRow("1500") << 1500 << "12MB(100%)";
    QTest::newRow("failure shows the text alone") << -1000 << "12MB";
}

void TestProgressBarDelegate::percentageAppearsPastOnePercent()
{
    QFETCH(int, progress);
    QFETCH(QString, text);
    QCOMPARE(CItemProcessbarDelegate::barText(QStringLiteral("12MB"), progress), text);
}

void TestProgressBarDelegate::sizeHintIsTheCell()
{
    CItemProcessbarDelegate delegate(nullptr);
    QStyleOptionViewItem option;
    option.rect = QRect(10, 10, 120, 30);
    QCOMPARE(delegate.sizeHint(option, QModelIndex()), QSize(120, 30));
}

QTEST_MAIN(TestProgressBarDelegate)
#include "TestProgressBarDelegate.moc"
