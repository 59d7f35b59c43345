#include "CBallastConfigWidget.h"
#include "CBallastSetWidget.h"
#include "CLightControlDialog.h"
#include "ChannelName.h"
#include "DeviceTestSupport.h"
#include "KitTestSupport.h"
#include "LightingTestSupport.h"
#include "ManualClock.h"
#include "TestAppDir.h"

#include <QtTest>

using namespace LightingTest;

// Review pictures of the lighting page, filled from fixture answers, and of
// the light control dialog, to gallery/<Class>.png.
class LightingGallery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void ballastConfigWidget();
    void lightControlDialog();

private:
    TestAppDir m_appDir;
    ManualClock m_clock{QDateTime(QDate(2026, 1, 5), QTime(8, 0))};
    CapturingTransport m_transport;
    long m_device = 0;
};

void LightingGallery::initTestCase()
{
    QVERIFY(KitTest::loadShippedSkin(m_appDir));
    QVERIFY(KitTest::applyShippedStyleSheet());
    Clock::install(&m_clock);
    CDeviceConfigTransport::setInstance(&m_transport);
    // A recorder in the device tree, as the operator finds it.
    QVERIFY(DeviceTest::loginAdmin());
    m_device = CGlobalLogic::Instance()->addDevice(0, 0, QStringLiteral("127.0.0.1"), 34567, QString(),
                                                   QStringLiteral("admin"), QStringLiteral("pw"),
                                                   QStringLiteral("Yard lighting"), 0, 4, 0, 1);
    QVERIFY(m_device > 0);
}

void LightingGallery::cleanupTestCase()
{
    CDeviceConfigTransport::setInstance(nullptr);
    CModelManager::UnInstance();
    CGlobalLogic::UnInstance();
    Clock::install(nullptr);
}

void LightingGallery::ballastConfigWidget()
{
    CBallastConfigWidget page(nullptr);
    page.resize(1400, 760);
    page.onBindDeviceChannel(m_device, -1);
    Tavrin_EBM_CfgAll configuration = configurationFixture();
    ChannelName::encode(configuration.channels[1].name, QStringLiteral("北门路灯"));
    configuration.channels[2].power = 0;
    configuration.channels[3].mode = 255;
    answerRead(m_device, kBallastConfigCommand, bytesOf(configuration), 1);
    Tavrin_EBMSensorInfo status = statusFixture();
    status.humidity = kBallastNoReading;
    status.mode[1] = 22;
    status.power[1] = 10000;
    status.power[2] = 0;
    status.mode[3] = 255;
    answerRead(m_device, kBallastStatusCommand, bytesOf(status), 1);
    page.setWidget()->timerUpdate();
    QCOMPARE(KitTest::saveGalleryPicture(&page, KitTest::galleryFolder(), QStringLiteral("CBallastConfigWidget")),
             QString());
}

void LightingGallery::lightControlDialog()
{
    CLightControlDialog dialog(1, nullptr);
    Tavrin_EBM_Cfg record = channelFixture(1, 22);
    ChannelName::encode(record.name, QStringLiteral("北门路灯"));
    dialog.setControllerTime(QDateTime(QDate(2026, 1, 5), QTime(8, 30)));
    dialog.initLightSet(record);
    QCOMPARE(KitTest::saveGalleryPicture(&dialog, KitTest::galleryFolder(), QStringLiteral("CLightControlDialog")),
             QString());
}

QTEST_MAIN(LightingGallery)
#include "LightingGallery.moc"
