#include "KitTestSupport.h"
#include "PlateTestSupport.h"
#include "TestAppDir.h"

#include <QtTest>

using namespace PlateTest;

// Review pictures of the plate camera's pages, filled from fixture answers,
// to gallery/<Class>.png.
class PlateGallery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

private:
    // Saves the widget as gallery/<name>.png.
    void shoot(QWidget *widget, const QString &name);

    TestAppDir m_appDir;
    PlateTransport m_transport;
};

void PlateGallery::initTestCase()
{
    QVERIFY(KitTest::loadShippedSkin(m_appDir));
    QVERIFY(KitTest::applyShippedStyleSheet());
    CDeviceConfigTransport::setInstance(&m_transport);
}

void PlateGallery::cleanupTestCase()
{
    CDeviceConfigTransport::setInstance(nullptr);
    CGlobalLogic::UnInstance();
}

void PlateGallery::shoot(QWidget *widget, const QString &name)
{
    QCOMPARE(KitTest::saveGalleryPicture(widget, KitTest::galleryFolder(), name), QString());
}

QTEST_MAIN(PlateGallery)
#include "PlateGallery.moc"
