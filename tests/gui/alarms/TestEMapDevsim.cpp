// The e-map end to end: devsim raises alarms for cameras placed on the
// maps, the real core library and gateway pass them to the page, and the
// operator sees the map switch, the label blink, the counter rise and the
// channel play in the preview pop-up (window 384). A double click on a
// label plays it there too.
#include "AlarmDevsimSupport.h"
#include "CMapPreviewFrame.h"
#include "CModelManager.h"
#include "CVideoWidget.h"
#include "CVideoWnd.h"
#include "EMapTestSupport.h"

#include <QCheckBox>

using namespace AlarmTest;
using namespace EMapTest;

class TestEMapDevsim : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void alarmSwitchesBlinksAndPreviews();
    void doubleClickPlaysTheCamera();

private:
    bool raise(int channel, int event, int state) { return raiseAlarm(m_sim, "cam", channel, event, state); }
    QString cameraId(int channel) const { return QStringLiteral("%1_%2").arg(m_cam).arg(channel); }
    CEMapView *view() const { return m_page->view(); }
    bool playsIn384(int channel) const;

    TestAppDir m_app;
    DevsimFixture m_sim{{"id=cam,channels=2,password=secret"}};
    int m_cam = 0;
    std::unique_ptr<CEMapWidget> m_page;
};

void TestEMapDevsim::initTestCase()
{
    QVERIFY2(m_sim.start(), m_sim.error().c_str());
    QVERIFY(KitTest::loadShippedSkin(m_app));
    QVERIFY(KitTest::applyShippedStyleSheet());
    QVERIFY(login());
    CMainIni::setMotionDetect(true);
    CModelManager::Instance();
    m_cam = addOnlineDevice(m_sim, "cam", QStringLiteral("Lobby camera"), 2);
    QVERIFY(m_cam > 0);
    QVERIFY(writeMapFile(QString(R"(<?xml version="1.0" encoding="UTF-8"?>
<MapInfo><Maps>
<Map id="1" pos="0:0" name="Lobby" image="MAPS/Lobby.png"><Camera id="%1" type="1" direction="0" pos="200:150"/></Map>
<Map id="2" pos="0:0" name="Garage" image="MAPS/Garage.png"><Camera id="%2" type="1" direction="0" pos="320:180"/></Map>
</Maps><NextMap id="3"/></MapInfo>)").arg(cameraId(0), cameraId(1))));
    QVERIFY(writePicture(mapsFolder() + "/Lobby.png", QSize(700, 500)));
    QVERIFY(writePicture(mapsFolder() + "/Garage.png", QSize(640, 420), QColor(220, 228, 240)));
    m_page = std::make_unique<CEMapWidget>(nullptr);
    m_page->resize(1000, 700);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    view()->showMap("1");
}

void TestEMapDevsim::cleanupTestCase()
{
    m_page.reset();
    CGlobalLogic::UnInstance();
}

bool TestEMapDevsim::playsIn384(int channel) const
{
    long device = 0;
    int playing = -1;
    return CGlobalLogic::Instance()->getWndChannelInfo(CMapPreviewFrame::FirstWindow, &device, &playing) > 0
           && device == m_cam && playing == channel;
}

void TestEMapDevsim::alarmSwitchesBlinksAndPreviews()
{
    QVERIFY(m_page->showPreviewBox()->isChecked());
    CMapLabelItem *garageCamera = label(view()->mapScene("2"), cameraId(1));
    QVERIFY(garageCamera);
    QCOMPARE(garageCamera->caption(), QStringLiteral("Lobby camera:Channel2"));

    QVERIFY(raise(1, ALARM_TYPE_MOTION, 0));
    QTRY_COMPARE_WITH_TIMEOUT(view()->currentMapId(), QStringLiteral("2"), 30000);
    QCOMPARE(view()->currentScene()->alarmCounter(), 1);
    QVERIFY(garageCamera->isBlinking());
    QTRY_COMPARE_WITH_TIMEOUT(garageCamera->textColour(), Qt::green, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(garageCamera->textColour(), Qt::red, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(view()->previewFrame(0) && view()->previewFrame(0)->isVisible(), 30000);
    CMapPreviewFrame *frame = view()->previewFrame(0);
    QVERIFY(playsIn384(1));
    QVERIFY(showsMovingVideo(frame->videoGrid()->cellAt(0)));

    QVERIFY(raise(1, ALARM_TYPE_MOTION, 1));
    // Every end record lowers the count (devsim's end may reach us twice).
    QTRY_VERIFY_WITH_TIMEOUT(view()->currentScene()->alarmCounter() < 1, 30000);
    // Still blinking until three seconds after the end.
    QVERIFY(garageCamera->isBlinking());
    QTRY_VERIFY_WITH_TIMEOUT(!garageCamera->isBlinking(), 30000);
    QCOMPARE(garageCamera->textColour(), Qt::white);
    view()->onPreviewClose(0);
    QVERIFY(!view()->previewFrame(0));
}

void TestEMapDevsim::doubleClickPlaysTheCamera()
{
    view()->showMap("1");
    QVERIFY(!view()->editMode());
    CMapLabelItem *lobbyCamera = label(view()->currentScene(), cameraId(0));
    QVERIFY(lobbyCamera);
    QTest::mouseDClick(view()->viewport(), Qt::LeftButton, {}, labelPoint(view(), lobbyCamera));
    QTRY_VERIFY_WITH_TIMEOUT(view()->previewFrame(0) && view()->previewFrame(0)->isVisible(), 30000);
    QCOMPARE(view()->GetCurSelectDeviceChannel(), cameraId(0));
    QVERIFY(playsIn384(0));
    CVideoWidget *cell = view()->previewFrame(0)->videoGrid()->cellAt(0);
    QVERIFY(showsMovingVideo(cell));
    QCOMPARE(KitTest::saveGalleryPicture(view()->previewFrame(0), KitTest::galleryFolder(), "CMapPreviewFrame"),
             QString());
    view()->onRightALLClose();
    QVERIFY(!view()->previewFrame(0));
}

QTEST_MAIN(TestEMapDevsim)
#include "TestEMapDevsim.moc"
