// The face result panels: counts checked against the bytes received, PNG
// crops cut from the BGR picture (width rounded down to a multiple of 4,
// nothing written for rectangles outside the picture), the newest faces on
// top and the worker's hand-over through the gateway.
#include "CAIFaceTipWidget.h"
#include "CAiFaceLeftInfoWidget.h"
#include "CAiFaceRightInfoWidget.h"
#include "CGlobalLogic.h"
#include "TavrinTypes.h"
#include "TestAppDir.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QtTest>
#include <vector>

namespace {

constexpr int PictureWidth = 320;
constexpr int PictureHeight = 240;

Tavrin_AIFaceInfo_CV_Face face(QRect rect, int age, int male = 0, int glasses = 0, int smiling = 0, int hat = 0)
{
    Tavrin_AIFaceInfo_CV_Face f;
    f.CV_Rect_left = rect.left();
    f.CV_Rect_top = rect.top();
    f.CV_Rect_right = rect.left() + rect.width();
    f.CV_Rect_bottom = rect.top() + rect.height();
    f.CV_Attribute_age = age;
    f.CV_Attribute_male = male;
    f.CV_Attribute_glasses = glasses;
    f.CV_Attribute_smiling = smiling;
    f.CV_Attribute_hat = hat;
    return f;
}

QByteArray bytesOf(const std::vector<Tavrin_AIFaceInfo_CV_Face> &faces)
{
    return QByteArray(reinterpret_cast<const char *>(faces.data()), qsizetype(faces.size() * sizeof(faces[0])));
}

// Blue = x, green = y, red = 7: every pixel tells where it came from.
QByteArray bgrPicture(int width = PictureWidth, int height = PictureHeight)
{
    QByteArray picture(qsizetype(width) * height * 3, '\0');
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            char *p = picture.data() + (qsizetype(y) * width + x) * 3;
            p[0] = char(x % 256);
            p[1] = char(y % 256);
            p[2] = 7;
        }
    return picture;
}

QStringList visibleTexts(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        if (!list->item(i)->isHidden())
            texts << list->item(i)->text();
    return texts;
}

} // namespace

class TestLiveViewFacePanels : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void leftPanelReusesItemsAndRefusesBadCounts();
    void cropsAreBoundedToThePicture_data();
    void cropsAreBoundedToThePicture();
    void rightPanelSavesCropsNewestOnTop();
    void rightPanelKeepsToItsHeight();
    void handOverReachesBothPanels();
    void tipFadesAfterTheHold();

private:
    QString cropFile(int index) const { return m_captures + QStringLiteral("/face_image_%1.png").arg(index); }

    TestAppDir m_appDir;
    QString m_captures;
};

void TestLiveViewFacePanels::initTestCase()
{
    m_captures = m_appDir.file(QStringLiteral("captures"));
    QVERIFY(QDir().mkpath(m_captures));
    QCOMPARE(CGlobalLogic::Instance()->setCapturePath(m_captures), 1);
    QCOMPARE(CGlobalLogic::Instance()->getCapturePath(), m_captures);
    // The shipped attribute icons, as the build lays them into the application folder.
    const QDir shipped(qEnvironmentVariable("TAVRIN_SOURCE_DIR") + QStringLiteral("/resources/app/face"));
    QVERIFY(QDir().mkpath(m_appDir.file(QStringLiteral("face"))));
    for (const QString &name : shipped.entryList(QDir::Files))
        QVERIFY(QFile::copy(shipped.filePath(name), m_appDir.file(QStringLiteral("face/") + name)));
}

void TestLiveViewFacePanels::init()
{
    for (int i = 0; i < 30; ++i)
        QFile::remove(cropFile(i));
}

void TestLiveViewFacePanels::leftPanelReusesItemsAndRefusesBadCounts()
{
    CAiFaceLeftInfoWidget panel(nullptr);
    std::vector<Tavrin_AIFaceInfo_CV_Face> five;
    for (int i = 0; i < 5; ++i)
        five.push_back(face(QRect(0, 0, 10, 10), 20 + i));
    panel.SetAllAiFaceInfo(5, bytesOf(five), QByteArray(), 0, 0);
    QCOMPARE(visibleTexts(panel.list()), QStringList({"20", "21", "22", "23", "24"}));

    std::vector<Tavrin_AIFaceInfo_CV_Face> three = {face(QRect(), 31, 1, 0, 1, 0), face(QRect(), 32), face(QRect(), 33)};
    panel.SetAllAiFaceInfo(3, bytesOf(three), QByteArray(), 0, 0);
    QCOMPARE(panel.list()->count(), 5);
    QCOMPARE(visibleTexts(panel.list()), QStringList({"31", "32", "33"}));
    QVERIFY(panel.list()->item(3)->isHidden() && panel.list()->item(4)->isHidden());
    QCOMPARE(panel.shownCount(), 3);
    QVERIFY(!panel.list()->item(0)->icon().isNull());
    QCOMPARE(QFileInfo(CAiFaceLeftInfoWidget::attributeIconPath(1, 0, 1, 0)).fileName(), QStringLiteral("1010.png"));
    QCOMPARE(QFileInfo(CAiFaceLeftInfoWidget::attributeIconPath(0, 0, 1, 0)).fileName(), QStringLiteral("0010.png"));

    // Counts outside 1..29, or more than the bytes hold, change nothing.
    std::vector<Tavrin_AIFaceInfo_CV_Face> thirty(30, face(QRect(), 50));
    for (int count : {0, -1, 30, 31})
        panel.SetAllAiFaceInfo(count, bytesOf(thirty), QByteArray(), 0, 0);
    panel.SetAllAiFaceInfo(4, bytesOf(three), QByteArray(), 0, 0);
    QCOMPARE(visibleTexts(panel.list()), QStringList({"31", "32", "33"}));
}

void TestLiveViewFacePanels::cropsAreBoundedToThePicture_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QSize>("expected"); // empty: nothing is cut
    QTest::addColumn<QPoint>("firstPixel");
    QTest::newRow("103 wide is cut 100 wide") << QRect(10, 20, 103, 50) << QSize(100, 50) << QPoint(10, 20);
    QTest::newRow("exact multiple of 4") << QRect(0, 0, 64, 64) << QSize(64, 64) << QPoint(0, 0);
    QTest::newRow("reaching past the right edge is clipped") << QRect(300, 10, 40, 10) << QSize(20, 10) << QPoint(300, 10);
    QTest::newRow("reaching above the top is clipped") << QRect(8, -5, 8, 10) << QSize(8, 5) << QPoint(8, 0);
    QTest::newRow("wholly outside") << QRect(400, 300, 50, 50) << QSize() << QPoint();
    QTest::newRow("negative and outside") << QRect(-100, -100, 50, 50) << QSize() << QPoint();
    QTest::newRow("narrower than 4") << QRect(10, 10, 3, 10) << QSize() << QPoint();
    QTest::newRow("zero height") << QRect(10, 10, 40, 0) << QSize() << QPoint();
    QTest::newRow("right left of left") << QRect(50, 10, -20, 10) << QSize() << QPoint();
}

void TestLiveViewFacePanels::cropsAreBoundedToThePicture()
{
    QFETCH(QRect, rect);
    QFETCH(QSize, expected);
    QFETCH(QPoint, firstPixel);
    Tavrin_AIFaceInfo_CV_Face f;
    f.CV_Rect_left = rect.x();
    f.CV_Rect_top = rect.y();
    f.CV_Rect_right = rect.x() + rect.width();
    f.CV_Rect_bottom = rect.y() + rect.height();
    const QImage crop = CAiFaceRightInfoWidget::cropFace(bgrPicture(), PictureWidth, PictureHeight, f);
    if (expected.isEmpty()) {
        QVERIFY(crop.isNull());
        return;
    }
    QCOMPARE(crop.size(), expected);
    // Blue, green, red in the picture become red 7, green y, blue x.
    QCOMPARE(crop.pixelColor(0, 0), QColor(7, firstPixel.y() % 256, firstPixel.x() % 256));
    QCOMPARE(crop.pixelColor(3, 2), QColor(7, (firstPixel.y() + 2) % 256, (firstPixel.x() + 3) % 256));
    // A picture shorter than its size claims is not read.
    QVERIFY(CAiFaceRightInfoWidget::cropFace(bgrPicture().left(100), PictureWidth, PictureHeight, f).isNull());
}

void TestLiveViewFacePanels::rightPanelSavesCropsNewestOnTop()
{
    CAiFaceRightInfoWidget panel(nullptr);
    panel.resize(200, 330);
    const std::vector<Tavrin_AIFaceInfo_CV_Face> faces = {face(QRect(10, 10, 103, 60), 35, 1),
                                                          face(QRect(40, 40, 40, 40), 0),
                                                          face(QRect(100, 100, 50, 50), 28, 0),
                                                          face(QRect(500, 500, 50, 50), 44, 1)};
    panel.SetAllAiFaceInfo(4, bytesOf(faces), bgrPicture(), PictureWidth, PictureHeight);

    QImageReader first(cropFile(0));
    QCOMPARE(first.format(), QByteArray("png"));
    QCOMPARE(first.size(), QSize(100, 60));
    QCOMPARE(QImage(cropFile(2)).size(), QSize(48, 50));
    QVERIFY(!QFileInfo::exists(cropFile(1))); // no age: not usable
    QVERIFY(!QFileInfo::exists(cropFile(3))); // outside the picture: nothing written
    QCOMPARE(visibleTexts(panel.list()), QStringList({"Male 44", "Female 28", "Male 35"}));
    QVERIFY(panel.list()->item(0)->icon().isNull());
    QVERIFY(!panel.list()->item(1)->icon().isNull());
}

void TestLiveViewFacePanels::rightPanelKeepsToItsHeight()
{
    CAiFaceRightInfoWidget panel(nullptr);
    panel.resize(200, 330);
    std::vector<Tavrin_AIFaceInfo_CV_Face> faces;
    for (int i = 0; i < 4; ++i)
        faces.push_back(face(QRect(10 * i, 10, 20, 20), 30 + i, i % 2));
    panel.SetAllAiFaceInfo(4, bytesOf(faces), bgrPicture(), PictureWidth, PictureHeight);
    QCOMPARE(visibleTexts(panel.list()), QStringList({"Female 32", "Male 31", "Female 30"}));

    const std::vector<Tavrin_AIFaceInfo_CV_Face> one = {face(QRect(0, 0, 8, 8), 60, 1)};
    panel.SetAllAiFaceInfo(1, bytesOf(one), bgrPicture(), PictureWidth, PictureHeight);
    QCOMPARE(visibleTexts(panel.list()), QStringList({"Male 60", "Female 32", "Male 31"}));

    // A result without a usable face changes nothing; one lower than an item shows nothing.
    const std::vector<Tavrin_AIFaceInfo_CV_Face> ageless = {face(QRect(0, 0, 8, 8), 0)};
    panel.SetAllAiFaceInfo(1, bytesOf(ageless), bgrPicture(), PictureWidth, PictureHeight);
    QCOMPARE(panel.list()->count(), 3);
    panel.resize(200, 100);
    panel.SetAllAiFaceInfo(1, bytesOf(one), bgrPicture(), PictureWidth, PictureHeight);
    QCOMPARE(panel.list()->count(), 3);
    panel.onGetMaxShowFaceInfoNum(330);
    QCOMPARE(panel.maxShowCount(), 3);
}

void TestLiveViewFacePanels::handOverReachesBothPanels()
{
    CAiFaceLeftInfoWidget left(nullptr);
    CAiFaceRightInfoWidget right(nullptr);
    right.resize(200, 440);
    const std::vector<Tavrin_AIFaceInfo_CV_Face> faces = {face(QRect(20, 30, 41, 41), 27, 0, 1, 0, 1),
                                                          face(QRect(60, 60, 16, 16), 52, 1)};
    const QByteArray picture = bgrPicture();
    const auto *pixels = reinterpret_cast<const unsigned char *>(picture.constData());

    // Refused copies: too many faces, no records, a picture larger than the buffer.
    QVERIFY(!right.setFaceData(31, faces.data(), pixels, PictureWidth, PictureHeight, 1));
    QVERIFY(!right.setFaceData(2, nullptr, pixels, PictureWidth, PictureHeight, 1));
    QVERIFY(!right.setFaceData(2, faces.data(), pixels, 4097, 2048, 1));
    QVERIFY(!right.setFaceData(2, faces.data(), pixels, 0, PictureHeight, 1));
    QTest::qWait(50);
    QCOMPARE(right.list()->count(), 0);

    // Kept without hand-over: nothing is emitted.
    QVERIFY(right.setFaceData(2, faces.data(), pixels, PictureWidth, PictureHeight, 0));
    QTest::qWait(50);
    QCOMPARE(left.list()->count(), 0);

    QVERIFY(right.setFaceData(2, faces.data(), pixels, PictureWidth, PictureHeight, 1));
    QTRY_COMPARE_WITH_TIMEOUT(visibleTexts(left.list()), QStringList({"27", "52"}), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(visibleTexts(right.list()), QStringList({"Male 52", "Female 27"}), 30000);
    QCOMPARE(QImage(cropFile(0)).size(), QSize(40, 41));
    QCOMPARE(QImage(cropFile(1)).pixelColor(0, 0), QColor(7, 60, 60));
}

void TestLiveViewFacePanels::tipFadesAfterTheHold()
{
    auto *tip = new CAIFaceTipWidget(0, nullptr);
    QCOMPARE(tip->opacity(), 0.7);
    QImage picture(20, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    tip->setFaceInfo(0, 1, 0, 0, 41, &picture);
    QCOMPARE(tip->ageText(), QStringLiteral("41"));
    QCOMPARE(tip->pictureLabel()->pixmap().size(), QSize(50, 50));

    for (int pass = 0; pass < CAIFaceTipWidget::HoldPasses; ++pass)
        tip->fadePass();
    QCOMPARE(tip->opacity(), 0.7);
    for (int pass = 0; pass < 40; ++pass)
        tip->fadePass();
    QVERIFY(qAbs(tip->opacity() - 0.5) < 1e-6);

    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(tip, &enter);
    QCOMPARE(tip->opacity(), 0.7);
    for (int pass = 0; pass < 300; ++pass)
        tip->fadePass();
    QCOMPARE(tip->opacity(), 0.7); // held while the pointer is over it

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(tip, &leave);
    for (int pass = 0; pass < CAIFaceTipWidget::HoldPasses + 200; ++pass)
        tip->fadePass();
    QCOMPARE(tip->opacity(), 0.0);

    // Without a picture the attribute icon is shown and the fade restarts.
    tip->setFaceInfo(1, 1, 1, 1, 30, nullptr);
    QCOMPARE(tip->opacity(), 0.7);
    QCOMPARE(tip->ageText(), QStringLiteral("30"));
    tip->close();
}

QTEST_MAIN(TestLiveViewFacePanels)
#include "TestLiveViewFacePanels.moc"
