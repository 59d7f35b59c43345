// Review pictures of the alarm pages, to gallery/<Class>.png: the list with
// alarms from devsim, the pop-up with four cells playing devsim's channels,
// the e-map page with the device's cameras placed and its add-map dialog.
#include "AlarmSettingDefaults.h"
#include "AlarmDevsimSupport.h"
#include "CALarmSetWidget.h"
#include "CAlarmConfigWidget.h"
#include "CAlarmInfoWidget.h"
#include "CAlarmLinkWidget.h"
#include "CAlarmPreviewFrame.h"
#include "CModelManager.h"
#include "CVideoWidget.h"
#include "CVideoWnd.h"
#include "CDeviceTreeView.h"
#include "CEditMapSources.h"
#include "CThumbnail.h"
#include "EMapTestSupport.h"

#include <QLineEdit>
#include <QStandardItemModel>
#include <QToolButton>

using namespace AlarmTest;

class AlarmsGallery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void alarmConfigWidget();
    void alarmInfoWidget();
    void alarmPreviewFrame();
    void alarmSetWidget();
    void alarmLinkWidget_data();
    void alarmLinkWidget();
    void eMapWidget();
    void editMapSources();

private:
    void save(QWidget *widget, const QString &name);
    bool raise(int channel, int event, int state) { return raiseAlarm(m_sim, "cam", channel, event, state); }

    TestAppDir m_app;
    DevsimFixture m_sim{{"id=cam,channels=4,password=secret"}};
    // The pictures need no sound: the alarms raised for them would otherwise
    // start the audio back-end's own threads, which nothing here looks at.
    RecordingSoundPlayer m_player;
    int m_cam = 0;
};

void AlarmsGallery::initTestCase()
{
    QVERIFY2(m_sim.start(), m_sim.error().c_str());
    ISoundPlayer::install(&m_player);
    QVERIFY(KitTest::loadShippedSkin(m_app));
    QVERIFY(KitTest::applyShippedStyleSheet());
    QVERIFY(login());
    CMainIni::setMotionDetect(true);
    CMainIni::setVideoLoss(true);
    CMainIni::setSoundMD(true);
    CModelManager::Instance();
    m_cam = addOnlineDevice(m_sim, "cam", QStringLiteral("Gate camera"), 4);
    QVERIFY(m_cam > 0);
}

void AlarmsGallery::cleanupTestCase()
{
    CGlobalLogic::UnInstance();
    ISoundPlayer::install(nullptr);
}

void AlarmsGallery::save(QWidget *widget, const QString &name)
{
    QCOMPARE(KitTest::saveGalleryPicture(widget, KitTest::galleryFolder(), name), QString());
}

void AlarmsGallery::alarmConfigWidget()
{
    CMainIni::setSoundVL(true);
    CAlarmConfigWidget page(nullptr);
    page.resize(900, 600);
    save(&page, QStringLiteral("CAlarmConfigWidget"));
}

void AlarmsGallery::alarmInfoWidget()
{
    CAlarmInfoWidget page(nullptr);
    page.resize(1000, 500);
    QStandardItemModel *list = CModelManager::Instance()->getModel(Model_AlarmList);
    QVERIFY(raise(0, ALARM_TYPE_MOTION, 0));
    QVERIFY(raise(2, ALARM_TYPE_VIDEO_LOSS, 0));
    QVERIFY(raise(0, ALARM_TYPE_MOTION, 1));
    QTRY_COMPARE_WITH_TIMEOUT(list->rowCount(), 3, 30000);
    CModelManager::Instance()->onProcessSatusChanged(0, true);
    save(&page, QStringLiteral("CAlarmInfoWidget"));
}

void AlarmsGallery::alarmPreviewFrame()
{
    CAlarmPreviewFrame frame(nullptr, 1);
    frame.resize(900, 700);
    for (int channel = 0; channel < 4; ++channel) {
        Tavrin_ChannelAlarmSettings settings = AlarmSettingDefaults::channel();
        settings.Settings[ALARM_TYPE_MOTION].ShowVideo = 1;
        settings.Settings[ALARM_TYPE_MOTION].RecordEnable = channel % 2;
        settings.Settings[ALARM_TYPE_MOTION].PTZType = channel == 1 ? 1 : 0;
        settings.Settings[ALARM_TYPE_MOTION].PTZParam = 3;
        QVERIFY(CGlobalLogic::Instance()->setDeviceAlarmSettingConfig(m_cam, channel, &settings) > 0);
        frame.onDeviceAlarm(alarm(ALARM_TYPE_MOTION, m_cam, channel, 1));
    }
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    for (int cell = 0; cell < 4; ++cell)
        QVERIFY(showsMovingVideo(frame.videoGrid()->cellAt(cell)));
    save(&frame, QStringLiteral("CAlarmPreviewFrame"));
    frame.on_closed_slots();
}

void AlarmsGallery::alarmSetWidget()
{
    CALarmSetWidget tab(nullptr);
    tab.resize(1100, 700);
    tab.show();
    tab.onClickedDeviceChannel(m_cam, 1);
    save(&tab, QStringLiteral("CALarmSetWidget"));
}

void AlarmsGallery::alarmLinkWidget_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("video loss") << 0;
    QTest::newRow("motion") << 2;
    QTest::newRow("disk full") << 5;
}

void AlarmsGallery::alarmLinkWidget()
{
    QFETCH(int, type);
    CAlarmLinkWidget editor(nullptr);
    editor.setAlarmType(type);
    Tavrin_ChannelAlarmSettings settings = AlarmSettingDefaults::channel();
    settings.Settings[type].Enable = 1;
    settings.Settings[type].PTZType = 1;
    settings.Settings[type].PTZParam = 2;
    editor.loadAlarmSetting(&settings);
    editor.resize(600, 480);
    save(&editor, QStringLiteral("CAlarmLinkWidget_%1").arg(type));
}

// The e-map page with a floor plan, four cameras of the device placed on
// it and one of them blinking for a running alarm.
void AlarmsGallery::eMapWidget()
{
    QString cameras;
    const QPoint spots[] = {{160, 140}, {520, 120}, {600, 380}, {240, 420}};
    for (int channel = 0; channel < 4; ++channel)
        cameras += QStringLiteral("<Camera id=\"%1_%2\" type=\"1\" direction=\"0\" pos=\"%3\"/>")
                       .arg(m_cam).arg(channel).arg(CMapFile::posText(spots[channel]));
    QVERIFY(EMapTest::writeMapFile(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><MapInfo><Maps>"
                                                  "<Map id=\"1\" pos=\"0:0\" name=\"First floor\" image=\"MAPS/First floor.png\">%1"
                                                  "<Map id=\"2\" pos=\"420:250\" name=\"Server room\" image=\"MAPS/Server room.png\"/>"
                                                  "</Map></Maps><NextMap id=\"3\"/></MapInfo>").arg(cameras)));
    QVERIFY(EMapTest::writePicture(EMapTest::mapsFolder() + "/First floor.png", QSize(760, 540)));
    QVERIFY(EMapTest::writePicture(EMapTest::mapsFolder() + "/Server room.png", QSize(300, 200)));
    CEMapWidget page(nullptr);
    page.resize(1100, 700);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.mapTree()->expandAll();
    page.view()->showMap("1");
    page.view()->thumbnail()->showHide(true);
    page.view()->thumbnail()->toggleButton()->setChecked(true);
    CMapLabelItem *blinking = EMapTest::label(page.view()->currentScene(), QStringLiteral("%1_1").arg(m_cam));
    QVERIFY(blinking);
    blinking->start();
    QTRY_COMPARE_WITH_TIMEOUT(blinking->textColour(), Qt::red, 30000);
    blinking->onTimeOut();
    blinking->start();
    QTRY_COMPARE_WITH_TIMEOUT(blinking->textColour(), Qt::green, 30000);
    save(&page, QStringLiteral("CEMapWidget"));
    blinking->onTimeOut();
}

void AlarmsGallery::editMapSources()
{
    CEditMapSources dialog(nullptr);
    dialog.setPicturePath(QStringLiteral("/home/operator/plans/first-floor.png"));
    dialog.nameField()->setText(QStringLiteral("First floor"));
    save(&dialog, QStringLiteral("CEditMapSources"));
}

QTEST_MAIN(AlarmsGallery)
#include "AlarmsGallery.moc"
