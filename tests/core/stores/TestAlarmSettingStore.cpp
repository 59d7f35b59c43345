#include "CAlarmSettingManager.h"
#include "CPlayWindowManager.h"
#include "CUserStores.h"
#include "StoreTestTools.h"
#include "TavrinClient.h"
#include "TestAppDir.h"
#include "TextField.h"

#include <QtTest>

using namespace tavrin;

class TestAlarmSettingStore : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void neverSavedChannelAnswersTheDefaults();
    void savedSettingsSurviveRestart();
    void defaultSoundIsStoredEmpty();
    void windowExportReadsItsChannel();
    void resultsWithoutBufferOrUser();

private:
    QString userDir() const { return m_app->file("data/users/erin"); }
    QString db() const { return userDir() + "/alarmSetting.db"; }
    std::unique_ptr<TestAppDir> m_app;
};

void TestAlarmSettingStore::init()
{
    m_app = std::make_unique<TestAppDir>();
    QVERIFY(CUserStores::open(userDir()));
}

void TestAlarmSettingStore::cleanup()
{
    CUserStores::close();
    m_app.reset();
}

void TestAlarmSettingStore::neverSavedChannelAnswersTheDefaults()
{
    Tavrin_ChannelAlarmSettings out = filledWith<Tavrin_ChannelAlarmSettings>(0xEE);
    QCOMPARE(Tavrin_Client_GetDeviceAlarmSettingConfig(12, 3, &out), 1);
    QCOMPARE(out.DeviceID, 12);
    QCOMPARE(out.Channel, 3);
    const QStringList sounds{"lost.wav", "outAlarm.wav", "motion.wav", "analyze.wav", "cover.wav", "diskfull.wav",
                             "diskerror.wav", "", "humanDetect.wav", "facedetect.wav", ""};
    for (int i = 0; i < TAVRIN_ALARM_SETTING_COUNT; ++i) {
        const Tavrin_AlarmSetting &s = out.Settings[i];
        QCOMPARE(s.Type, i);
        QCOMPARE(int(s.Enable), 1);
        QCOMPARE(int(s.Sound), 1);
        QCOMPARE(int(s.MaxWnd), 0);
        QCOMPARE(int(s.WndAlarmTip), 1);
        QCOMPARE(int(s.CatchPicEnable), 0);
        QCOMPARE(int(s.RecordEnable), 0);
        QCOMPARE(int(s.ShowVideo), 0);
        QCOMPARE(s.ShowTime, 20);
        QCOMPARE(s.RecordTime, 20);
        QCOMPARE(s.CatchPicNum, 0);
        QCOMPARE(s.IgnoredSecond, 0);
        QCOMPARE(s._nBeginTime, 0);
        QCOMPARE(s._nEndTime, 86399);
        QCOMPARE(s.PTZType, 0);
        QCOMPARE(s.PTZParam, 1);
        QCOMPARE(fieldText(s.SoundFile), sounds[i]);
    }
    // The whole record is written: no byte of the caller's pattern is left.
    QVERIFY(sameBytes(out.Settings[4], CAlarmSettingManager::defaultSetting(4)));
    QCOMPARE(sqlite3(db(), "SELECT COUNT(*) FROM Alarm"), QString("0"));   // reading stores nothing
}

void TestAlarmSettingStore::savedSettingsSurviveRestart()
{
    Tavrin_ChannelAlarmSettings in;
    Tavrin_Client_GetDeviceAlarmSettingConfig(4, 0, &in);
    Tavrin_AlarmSetting &motion = in.Settings[ALARM_TYPE_MOTION];
    motion.Enable = 0;
    motion.RecordEnable = 1;
    motion.ShowTime = 45;
    motion._nBeginTime = 3600;
    motion._nEndTime = 7200;
    motion.PTZType = 1;
    motion.PTZParam = 3;
    setField(motion.SoundFile, "/home/erin/sounds/it's loud.wav");
    in.Settings[ALARM_TYPE_FACE_DETECT].CatchPicNum = 5;
    QCOMPARE(Tavrin_Client_SetDeviceAlarmSettingConfig(4, 0, &in), 1);
    QCOMPARE(sqlite3(db(), "SELECT COUNT(*) FROM Alarm WHERE DeviceID = 4 AND Channel = 0"), QString("11"));

    CUserStores::close();
    QVERIFY(CUserStores::open(userDir()));
    Tavrin_ChannelAlarmSettings out;
    QCOMPARE(Tavrin_Client_GetDeviceAlarmSettingConfig(4, 0, &out), 1);
    QVERIFY(sameBytes(out, in));
    // A second save of the same channel updates its rows.
    out.Settings[0].ShowTime = 99;
    QCOMPARE(Tavrin_Client_SetDeviceAlarmSettingConfig(4, 0, &out), 1);
    QCOMPARE(sqlite3(db(), "SELECT COUNT(*), MAX(ShowTime) FROM Alarm WHERE Type = 0"), QString("1|99"));
}

void TestAlarmSettingStore::defaultSoundIsStoredEmpty()
{
    Tavrin_ChannelAlarmSettings in;
    Tavrin_Client_GetDeviceAlarmSettingConfig(1, 1, &in);
    setField(in.Settings[1].SoundFile, "custom.wav");
    QCOMPARE(Tavrin_Client_SetDeviceAlarmSettingConfig(1, 1, &in), 1);
    QCOMPARE(sqlite3(db(), "SELECT Type || ':' || SoundFile FROM Alarm WHERE Type IN (0, 1, 2) ORDER BY Type")
                 .split('\n'),
             QStringList({"0:", "1:custom.wav", "2:"}));
    CUserStores::close();
    QVERIFY(CUserStores::open(userDir()));
    Tavrin_ChannelAlarmSettings out;
    Tavrin_Client_GetDeviceAlarmSettingConfig(1, 1, &out);
    QCOMPARE(fieldText(out.Settings[0].SoundFile), QString("lost.wav"));
    QCOMPARE(fieldText(out.Settings[1].SoundFile), QString("custom.wav"));
}

void TestAlarmSettingStore::windowExportReadsItsChannel()
{
    Tavrin_ChannelAlarmSettings in;
    Tavrin_Client_GetDeviceAlarmSettingConfig(8, 2, &in);
    in.Settings[ALARM_TYPE_EXTERNAL].MaxWnd = 1;
    Tavrin_Client_SetDeviceAlarmSettingConfig(8, 2, &in);
    CPlayWindow *window = CPlayWindowManager::Instance()->getWindow(17);
    window->setDeviceId(8);
    window->setChannel(2);
    Tavrin_ChannelAlarmSettings out;
    QCOMPARE(Tavrin_Client_SetAlarmSettings(17, &out), 1);
    QVERIFY(sameBytes(out, in));
    QCOMPARE(Tavrin_Client_SetAlarmSettings(300, &out), -1);
    QCOMPARE(Tavrin_Client_SetAlarmSettings(17, nullptr), -1);
}

void TestAlarmSettingStore::resultsWithoutBufferOrUser()
{
    Tavrin_ChannelAlarmSettings s;
    QCOMPARE(Tavrin_Client_GetDeviceAlarmSettingConfig(1, 0, nullptr), -2);
    QCOMPARE(Tavrin_Client_SetDeviceAlarmSettingConfig(1, 0, nullptr), 0);
    CUserStores::close();
    QCOMPARE(Tavrin_Client_GetDeviceAlarmSettingConfig(1, 0, &s), 0);
    QCOMPARE(Tavrin_Client_SetDeviceAlarmSettingConfig(1, 0, &s), 0);
    QVERIFY(CUserStores::open(userDir()));
}

QTEST_GUILESS_MAIN(TestAlarmSettingStore)
#include "TestAlarmSettingStore.moc"
