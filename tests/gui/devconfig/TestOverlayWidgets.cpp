#include "FancyMessageBox.h"
#include "KitTestSupport.h"
#include "TestAppDir.h"
#include "encode/CChannelNameSet.h"
#include "encode/COverplayOSDWidget.h"
#include "encode/COutputModeConfig.h"
#include "encode/CRegionalCoverageWidget.h"

#include <QFontMetrics>
#include <QProcess>
#include <QTemporaryDir>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>
#include <QtTest>

namespace {

constexpr int kEntry = CChannelNameSet::kNameBytes;

// The names table a page hands over: names for the first channels, a
// background pattern behind every terminator.
QByteArray namesTable(const QList<QByteArray> &names)
{
    QByteArray table(CChannelNameSet::kTableBytes, '\0');
    for (int i = 0; i < table.size(); ++i)
        table[i] = char(0x40 + i % 50);
    for (int i = 0; i < names.size(); ++i) {
        table.replace(i * kEntry, names[i].size(), names[i]);
        table[i * kEntry + names[i].size()] = '\0';
    }
    return table;
}

void sendMouse(QWidget *widget, QEvent::Type type, QPoint global, Qt::MouseButton button, Qt::MouseButtons held)
{
    const QPointF local = widget->mapFromGlobal(global);
    QMouseEvent event(type, local, QPointF(global), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace

// The channel name dialog and the two widgets of the overlay preview.
class TestOverlayWidgets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void nameDialogRows_data();
    void nameDialogRows();
    void nameDialogCutsAt63Bytes();
    void nameDialogCancelKeepsTheTable();
    void osdDrag_data();
    void osdDrag();
    void covers();
    void titleBitmapWidth_data();
    void titleBitmapWidth();
    void titleBitmapDecodedByFfmpeg_data();
    void titleBitmapDecodedByFfmpeg();

private:
    TestAppDir m_appDir;
};

void TestOverlayWidgets::initTestCase()
{
    QVERIFY(KitTest::loadShippedSkin(m_appDir));
    QVERIFY(KitTest::applyShippedStyleSheet());
}

void TestOverlayWidgets::nameDialogRows_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("rows");
    QTest::newRow("five") << 5 << 5;
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("more than the table") << 100 << 64;
}

void TestOverlayWidgets::nameDialogRows()
{
    QFETCH(int, count);
    QFETCH(int, rows);
    CChannelNameSet dialog(nullptr);
    QCOMPARE(dialog.objectName(), QString("BoxDialog_CChannelNameSet"));
    const QByteArray table = namesTable({"CH01", "CH02", "Gate", "Yard", "Hall"});
    dialog.setChannelInfo(table.constData(), count);
    QCOMPARE(dialog.nameEdits().size(), rows);
    if (count == 5) {
        QCOMPARE(dialog.nameEdits()[2]->text(), QString("Gate"));
        QVERIFY(dialog.findChildren<QLabel *>().size() == 5);
        dialog.resize(550, count / 2 * 35 + 100);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QString folder = KitTest::galleryFolder() + "/config";
        QVERIFY(QDir().mkpath(folder));
        QCOMPARE(KitTest::saveGalleryPicture(&dialog, folder, "CChannelNameSet"), QString());
    }
}

// Names of 64 bytes or more are reported while typed and cut to 63 bytes,
// at a character, on OK; nothing is written past an entry, and the entries
// beyond the device's channels come back as they were handed over.
void TestOverlayWidgets::nameDialogCutsAt63Bytes()
{
    CChannelNameSet dialog(nullptr);
    const QByteArray table = namesTable({"CH01", "CH02", "CH03"});
    dialog.setChannelInfo(table.constData(), 3);
    FancyMessageBox::Instance()->setText(QString());
    dialog.nameEdits()[1]->setText(QString(63, 'b'));
    QCOMPARE(FancyMessageBox::Instance()->text(), QString());
    dialog.nameEdits()[0]->setText(QString(70, 'a'));
    QCOMPARE(FancyMessageBox::Instance()->text(), QString("The channel name is too long!"));
    dialog.nameEdits()[2]->setText(QString(31, 'c') + QString::fromUtf8("通道名称")); // 31 + 12 bytes
    QByteArray result(CChannelNameSet::kTableBytes, '\x7f');
    QCOMPARE(dialog.getChannelNames(result.data()), 1);
    QCOMPARE(result.mid(0, kEntry), QByteArray(63, 'a') + '\0');
    QCOMPARE(result.mid(kEntry, 64), QByteArray(63, 'b') + '\0');
    QCOMPARE(QByteArray(result.constData() + 2 * kEntry), (QByteArray(31, 'c') + "通道名称"));
    // After the terminator the entry keeps what the page handed over.
    QCOMPARE(result.mid(2 * kEntry + 44, kEntry - 44), table.mid(2 * kEntry + 44, kEntry - 44));
    QCOMPARE(result.mid(3 * kEntry), table.mid(3 * kEntry));
}

void TestOverlayWidgets::nameDialogCancelKeepsTheTable()
{
    CChannelNameSet dialog(nullptr);
    const QByteArray table = namesTable({"CH01", "CH02"});
    dialog.setChannelInfo(table.constData(), 2);
    QTimer::singleShot(0, &dialog, [&] {
        dialog.nameEdits()[0]->setText("Renamed");
        dialog.findChild<QToolButton *>("btnCancel")->click();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QTimer::singleShot(0, &dialog, [&] { dialog.findChild<QToolButton *>("btnOK")->click(); });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
}

// The preview at (10, 10), 650 x 500; the box starts at (100, 100).
void TestOverlayWidgets::osdDrag_data()
{
    QTest::addColumn<int>("boxWidth");
    QTest::addColumn<QPoint>("by");
    QTest::addColumn<QPoint>("dropped");
    QTest::newRow("inside") << 80 << QPoint(50, 30) << QPoint(150, 130);
    QTest::newRow("far right") << 80 << QPoint(2000, 0) << QPoint(10 + 650 - 80, 100);
    QTest::newRow("above") << 80 << QPoint(0, -500) << QPoint(100, 10);
    QTest::newRow("below") << 80 << QPoint(0, 900) << QPoint(100, 10 + 500 - 24);
    QTest::newRow("wider than the preview") << 700 << QPoint(-300, 0) << QPoint(10 + 650 - 700, 100);
}

void TestOverlayWidgets::osdDrag()
{
    QFETCH(int, boxWidth);
    QFETCH(QPoint, by);
    QFETCH(QPoint, dropped);
    QWidget page;
    page.resize(900, 600);
    COverplayOSDWidget box(&page, 0);
    QCOMPARE(box.objectName(), QString("OverPlayOSDLabel"));
    box.setGeometry(100, 100, boxWidth, 24);
    box.setPreviewArea(10, 10, 650, 500, "CH01");
    QCOMPARE(box.recordedPosition(), QPoint(100, 100));
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    const QPoint start = box.mapToGlobal(QPoint(5, 5));
    sendMouse(&box, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    sendMouse(&box, QEvent::MouseMove, start + by / 2, Qt::NoButton, Qt::LeftButton);
    // A second button during the drag does not restart it.
    sendMouse(&box, QEvent::MouseButtonPress, start + by / 2, Qt::RightButton, Qt::LeftButton | Qt::RightButton);
    sendMouse(&box, QEvent::MouseMove, start + by, Qt::NoButton, Qt::LeftButton | Qt::RightButton);
    QCOMPARE(box.pos(), dropped);
    sendMouse(&box, QEvent::MouseButtonRelease, start + by, Qt::LeftButton, Qt::NoButton);
    QVERIFY(!box.isDragging());
    QCOMPARE(box.recordedPosition(), dropped);
    // Moves without a drag change nothing.
    sendMouse(&box, QEvent::MouseMove, start, Qt::NoButton, Qt::NoButton);
    QCOMPARE(box.pos(), dropped);
    QCOMPARE(box.text(), QString("CH01"));
    QVERIFY(box.textWidth("CH01") > 0);
}

void TestOverlayWidgets::covers()
{
    QWidget page;
    page.resize(900, 600);
    const QRect preview(10, 10, 650, 500);
    CRegionalCoverageWidget white(preview, &page, true);
    CRegionalCoverageWidget green(preview, &page, false);
    for (CRegionalCoverageWidget *cover : {&white, &green}) {
        QCOMPARE(cover->objectName(), QString("CoverageWidget"));
        QCOMPARE(cover->geometry(), QRect(10, 10, 100, 100));
        QVERIFY(cover->autoFillBackground());
    }
    QCOMPARE(white.palette().color(QPalette::Window), QColor(255, 255, 255));
    QCOMPARE(green.palette().color(QPalette::Window).green(), 255);
    QVERIFY(green.palette().color(QPalette::Window).alpha() < 255);
    QVERIFY(white.closeButton() && !green.closeButton());
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QVERIFY(white.isVisible());
    white.closeButton()->click();
    QVERIFY(!white.isVisible());
}

void TestOverlayWidgets::titleBitmapWidth_data()
{
    QTest::addColumn<int>("pixels");
    QTest::addColumn<int>("width");
    QTest::newRow("empty") << 0 << 0;
    QTest::newRow("one pixel") << 1 << 8;
    QTest::newRow("sixteen") << 16 << 16;
    QTest::newRow("seventeen") << 17 << 24;
    QTest::newRow("the canvas's last byte") << 1536 << 1536;
    QTest::newRow("past the canvas") << 1537 << 1536;
    QTest::newRow("far past") << 100000 << 1536;
}

void TestOverlayWidgets::titleBitmapWidth()
{
    QFETCH(int, pixels);
    QFETCH(int, width);
    QCOMPARE(COutputModeConfig::titleBitmapWidth(pixels), width);
}

void TestOverlayWidgets::titleBitmapDecodedByFfmpeg_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("latin") << "CH01 Gate";
    QTest::newRow("chinese") << QString::fromUtf8("通道一 大门");
    QTest::newRow("wider than the canvas") << QString("Parking level two, north entrance ").repeated(8);
    QTest::newRow("empty") << QString();
}

// ffmpeg reads the raster as a P4 bitmap (most significant bit first, 1 is
// black): it must equal the canvas thresholded at 200, pixel by pixel.
void TestOverlayWidgets::titleBitmapDecodedByFfmpeg()
{
    QFETCH(QString, text);
    QFont font(COverplayOSDWidget::fontFamily(), 15);
    font.setStyleStrategy(QFont::NoAntialias);
    int width = -1;
    const QByteArray raster = COutputModeConfig::renderTitleBitmap(text, &width);
    QCOMPARE(width, COutputModeConfig::titleBitmapWidth(QFontMetrics(font).horizontalAdvance(text)));
    QCOMPARE(raster.size(), width * 24 / 8);
    QVERIFY(raster.size() <= COutputModeConfig::kTitleBitmapArea);
    if (width == 0)
        return;
    QTemporaryDir folder;
    const QString file = folder.filePath("title.pbm");
    QFile pbm(file);
    QVERIFY(pbm.open(QIODevice::WriteOnly));
    pbm.write("P4\n" + QByteArray::number(width) + " 24\n" + raster);
    pbm.close();
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-v", "error", "-i", file, "-f", "rawvideo", "-pix_fmt", "gray", "-"});
    QVERIFY(ffmpeg.waitForFinished(30000));
    QCOMPARE(ffmpeg.exitCode(), 0);
    const QByteArray gray = ffmpeg.readAllStandardOutput();
    QCOMPARE(gray.size(), width * 24);
    const QImage canvas = COutputModeConfig::renderTitleCanvas(text);
    int ink = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = canvas.pixel(x, y);
            const bool expected = qRed(pixel) < 200 && qGreen(pixel) < 200 && qBlue(pixel) < 200;
            ink += expected;
            QVERIFY2((quint8(gray[y * width + x]) == 0) == expected, qPrintable(QString("%1,%2").arg(x).arg(y)));
        }
    QVERIFY(ink > 0);
}

QTEST_MAIN(TestOverlayWidgets)
#include "TestOverlayWidgets.moc"
