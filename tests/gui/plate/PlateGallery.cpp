#include "CLPRLedShowWidget.h"
#include "KitTestSupport.h"
#include "PlateTestSupport.h"
#include "TestAppDir.h"

#include <QLineEdit>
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
    void ledShowWidget();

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

// The LED show editor as a camera's answer fills it: an amount on line 2.
void PlateGallery::ledShowWidget()
{
    CLPRLedShowWidget widget(nullptr);
    widget.setDevice(7, 0);
    widget.show();
    LPRLedShowConfig record{1, 2, 15, 0, 3200};
    answerRead(7, 0, LprFunction::LPRLedShowConfig, bytesOf(record), 1);
    QTRY_COMPARE(widget.lineEditData->text(), QString("3200"));
    shoot(&widget, "CLPRLedShowWidget");
}

QTEST_MAIN(PlateGallery)
#include "PlateGallery.moc"
