#include "AlarmSettingDefaults.h"
#include "AlarmTestSupport.h"
#include "CALarmSetWidget.h"
#include "CAlarmLinkWidget.h"
#include "CAlarmPreviewFrame.h"
#include "CAlarmRecord.h"
#include "CAlarmRecordHandle.h"
#include "CTabWidget.h"
#include "CVideoWnd.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTimeEdit>
#include <QToolButton>
#include <cstring>

using namespace AlarmTest;

namespace {
// A channel set whose every entry differs from the others and from the defaults.
Tavrin_ChannelAlarmSettings patterned()
{
    Tavrin_ChannelAlarmSettings settings = AlarmSettingDefaults::channel();
    for (int type = 0; type < TAVRIN_ALARM_SETTING_COUNT; ++type) {
        Tavrin_AlarmSetting &entry = settings.Settings[type];
        entry.Enable = 1;
        entry.ShowTime = 100 + type;
        entry.RecordTime = 200 + type;
        entry.CatchPicNum = type;
        entry.PTZType = type % 3;
        entry.PTZParam = 10 + type;
        entry._nBeginTime = 3600 + type;
        setField(entry.SoundFile, QStringLiteral("/sounds/%1.wav").arg(type));
    }
    return settings;
}

// The captions of the rows the editor shows (units and the dash left out).
QStringList visibleLabels(const QWidget *editor)
{
    static const QSet<QString> units = {"labelShowTime", "labelCatchPicNumTip", "labelRecordTime",
                                        "labelAlarmTimeTip", "labelIgnoredSecondTip"};
    QStringList labels;
    for (const QLabel *label : editor->findChildren<QLabel *>()) {
        if (label->isVisible() && !units.contains(label->objectName()))
            labels << label->text();
    }
    return labels;
}

void tick(QObject *target, int timerId)
{
    QTimerEvent event(timerId);
    QCoreApplication::sendEvent(target, &event);
}

Tavrin_ChannelAlarmSettings showing(int showTime, int ptzType = 0, int ptzParam = 0)
{
    Tavrin_ChannelAlarmSettings settings = AlarmSettingDefaults::channel();
    Tavrin_AlarmSetting &motion = settings.Settings[ALARM_TYPE_MOTION];
    motion.ShowVideo = 1;
    motion.ShowTime = showTime;
    motion.PTZType = ptzType;
    motion.PTZParam = ptzParam;
    return settings;
}
} // namespace

class TestAlarmReactions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void editorLoadsAndStoresOneEntry();
    void editorRowsFollowTheAlarmType_data();
    void editorRowsFollowTheAlarmType();
    void editorConversions();
    void settingsTabRefusesAndSaves();
    void popUpHandlesTheStatusTheSoundIgnores_data();
    void popUpHandlesTheStatusTheSoundIgnores();
    void popUpGrowsTakesOverAndCountsDown();
    void recordingHandlerRecordsAndRefilesRecords();

private:
    int device(int index) const { return m_devices.at(index); }

    TestAppDir m_app;
    QList<int> m_devices;
};

void TestAlarmReactions::initTestCase()
{
    QVERIFY(KitTest::loadShippedSkin(m_app));
    QVERIFY(login());
    // Ten channels' worth of devices for the pop-up; the last one speaks a
    // maker protocol the settings tab does not serve.
    for (int i = 0; i < 10; ++i) {
        const int id = addStoredDevice(QStringLiteral("Dev%1").arg(i), DEVICE_VENDOR_MAKER, 41000 + i);
        QVERIFY2(id > 0, qPrintable(QString::number(id)));
        m_devices << id;
    }
    m_devices << addStoredDevice(QStringLiteral("Maker10"), DEVICE_VENDOR_MAKER_10, 41100);
    QVERIFY(m_devices.last() > 0);
}

void TestAlarmReactions::cleanupTestCase()
{
    CAlarmRecordHandle::unInstance();
    CGlobalLogic::UnInstance();
}

void TestAlarmReactions::editorLoadsAndStoresOneEntry()
{
    Tavrin_ChannelAlarmSettings settings = patterned();
    CAlarmLinkWidget editor(nullptr);
    editor.setAlarmType(ALARM_TYPE_MOTION);
    editor.show();
    editor.loadAlarmSetting(&settings);
    QCOMPARE(editor.findChild<QLineEdit *>("lineEditShowTime")->text(), QStringLiteral("102"));
    QCOMPARE(editor.findChild<QComboBox *>("comboBoxPTZ")->currentIndex(), 2);
    QCOMPARE(editor.findChild<QTimeEdit *>("timeEditAlarmTimeBegin")->time(), QTime(1, 0, 2));
    QCOMPARE(editor.findChild<QLineEdit *>("lineEditSoundPath")->text(), QStringLiteral("/sounds/2.wav"));
    QSignalSpy saved(&editor, &CAlarmLinkWidget::saveAlarmUnit);
    editor.findChild<QLineEdit *>("lineEditShowTime")->setText(QStringLiteral("33"));
    editor.findChild<QCheckBox *>("checkBoxRecord")->setChecked(true);
    editor.findChildren<QToolButton *>("CommonToolButton").last()->click(); // Apply
    QCOMPARE(saved.size(), 1);
    QCOMPARE(saved.first().first().toInt(), ALARM_TYPE_MOTION);

    Tavrin_ChannelAlarmSettings target = patterned();
    editor.storeAlarmSetting(&target);
    QCOMPARE(target.Settings[ALARM_TYPE_MOTION].ShowTime, 33);
    QCOMPARE(target.Settings[ALARM_TYPE_MOTION].RecordEnable, uint8_t(1));
    Tavrin_ChannelAlarmSettings expected = patterned();
    expected.Settings[ALARM_TYPE_MOTION] = target.Settings[ALARM_TYPE_MOTION];
    QVERIFY(std::memcmp(&expected, &target, sizeof target) == 0);
}

void TestAlarmReactions::editorRowsFollowTheAlarmType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("rows");
    const QStringList all = {"Enable", "Alam Sound", "Sound Path", "Window Alarm Tip", "Show Video", "Catch Pic",
                             "Record", "PTZ Activation", "Alarm Time", "Ignored Time"};
    const QStringList noVideo = {"Enable", "Alam Sound", "Sound Path", "Catch Pic", "Alarm Time"};
    QTest::newRow("video loss") << 0 << QStringList({"Enable", "Alam Sound", "Sound Path", "Alarm Time"});
    QTest::newRow("external") << 1 << all;
    QTest::newRow("motion") << 2 << all;
    QTest::newRow("camera masking") << 4 << noVideo;
    QTest::newRow("disk full") << 5 << noVideo;
    QTest::newRow("disk error") << 6 << noVideo;
    QTest::newRow("face detect") << 9 << all;
}

void TestAlarmReactions::editorRowsFollowTheAlarmType()
{
    QFETCH(int, type);
    QFETCH(QStringList, rows);
    CAlarmLinkWidget editor(nullptr);
    editor.setAlarmType(type);
    editor.show();
    Tavrin_ChannelAlarmSettings settings = patterned();
    editor.loadAlarmSetting(&settings);
    QStringList shown = visibleLabels(&editor);
    std::sort(shown.begin(), shown.end());
    std::sort(rows.begin(), rows.end());
    QCOMPARE(shown, rows);
    QCOMPARE(editor.findChild<QLineEdit *>("lineEditPTZ")->isVisible(), rows.contains("PTZ Activation") && type % 3);
}

void TestAlarmReactions::editorConversions()
{
    CAlarmLinkWidget editor(nullptr);
    editor.setAlarmType(ALARM_TYPE_EXTERNAL);
    editor.show();
    auto *apply = editor.findChildren<QToolButton *>("CommonToolButton").last();
    // Never loaded: the form's first state, numbers stored as 0.
    apply->click();
    QCOMPARE(editor.workingSetting().PTZType, 0);
    QCOMPARE(editor.workingSetting().ShowTime, 0);
    QCOMPARE(editor.workingSetting()._nEndTime, 0);

    Tavrin_ChannelAlarmSettings settings = patterned(); // external: PTZ preset 11
    editor.loadAlarmSetting(&settings);
    auto *ptzNumber = editor.findChild<QLineEdit *>("lineEditPTZ");
    QVERIFY(ptzNumber->isVisible());
    editor.findChild<QComboBox *>("comboBoxPTZ")->setCurrentIndex(0);
    QVERIFY(!ptzNumber->isVisible());
    editor.findChild<QLineEdit *>("lineEditShowTime")->setText(QStringLiteral("soon"));
    // 200 two-byte characters: cut at a character boundary within 255 bytes.
    editor.findChild<QLineEdit *>("lineEditSoundPath")->setText(QString(200, QChar(0x00e9)));
    editor.findChild<QTimeEdit *>("timeEditAlarmTimeEnd")->setTime(QTime(23, 59, 59));
    apply->click();
    const Tavrin_AlarmSetting &stored = editor.workingSetting();
    QCOMPARE(stored.PTZType, 0);
    QCOMPARE(stored.PTZParam, 1);
    QCOMPARE(stored.ShowTime, 0);
    QCOMPARE(stored._nEndTime, 86399);
    const QByteArray path(stored.SoundFile);
    QCOMPARE(path.size(), 254);
    QCOMPARE(QString::fromUtf8(path), QString(127, QChar(0x00e9)));

    editor.findChildren<QToolButton *>("CommonToolButton").at(1)->click(); // Default
    QVERIFY(editor.findChild<QCheckBox *>("checkBoxEnable")->isChecked());
    QCOMPARE(editor.findChild<QLineEdit *>("lineEditIgnoredSecond")->text(), QStringLiteral("0"));
    QCOMPARE(editor.findChild<QLineEdit *>("lineEditSoundPath")->text(), QString(127, QChar(0x00e9)));
    // Switching the alarm off disables the rest but Apply and Default.
    editor.findChild<QCheckBox *>("checkBoxEnable")->setChecked(false);
    QVERIFY(!editor.findChild<QLineEdit *>("lineEditRecordTime")->isEnabled());
    QVERIFY(apply->isEnabled());
}

void TestAlarmReactions::settingsTabRefusesAndSaves()
{
    CALarmSetWidget tab(nullptr);
    tab.show();
    QCOMPARE(tab.editorTabs()->count(), 9);
    QCOMPARE(tab.editorTabs()->tabText(1), QStringLiteral("Exteranl"));
    QVERIFY(!tab.mainFrame()->isEnabled());
    tab.onClickedDeviceChannel(0, 0);
    QCOMPARE(toast(), QStringLiteral("Please select an available channel!"));
    tab.onClickedDeviceChannel(m_devices.last(), 0);
    QCOMPARE(toast(), QStringLiteral("Device does not support!"));
    QVERIFY(!tab.mainFrame()->isEnabled());

    Tavrin_ChannelAlarmSettings stored = patterned();
    QVERIFY(CGlobalLogic::Instance()->setDeviceAlarmSettingConfig(device(3), 1, &stored) > 0);
    tab.onClickedDeviceChannel(device(3), 1);
    QVERIFY(tab.mainFrame()->isEnabled());
    CAlarmLinkWidget *motion = tab.editor(ALARM_TYPE_MOTION);
    QCOMPARE(motion->findChild<QLineEdit *>("lineEditShowTime")->text(), QStringLiteral("102"));
    motion->findChild<QLineEdit *>("lineEditShowTime")->setText(QStringLiteral("7"));
    tab.editor(ALARM_TYPE_VIDEO_LOSS)->findChild<QTimeEdit *>("timeEditAlarmTimeBegin")->setTime(QTime(5, 0));
    motion->findChildren<QToolButton *>("CommonToolButton").last()->click();
    QCOMPARE(toast(), QStringLiteral("Save Success!"));

    // Only the applied tab's edit is written; blur check, without a tab,
    // comes back as it was read.
    Tavrin_ChannelAlarmSettings reread = AlarmSettingDefaults::channel();
    QVERIFY(CGlobalLogic::Instance()->getDeviceAlarmSettingConfig(device(3), 1, &reread) > 0);
    QCOMPARE(reread.Settings[ALARM_TYPE_MOTION].ShowTime, 7);
    QCOMPARE(reread.Settings[ALARM_TYPE_VIDEO_LOSS]._nBeginTime, 3600);
    QVERIFY(std::memcmp(&reread.Settings[ALARM_TYPE_BLUR_CHECK], &stored.Settings[ALARM_TYPE_BLUR_CHECK],
                        sizeof(Tavrin_AlarmSetting)) == 0);
}

void TestAlarmReactions::popUpHandlesTheStatusTheSoundIgnores_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("handled");
    QTest::newRow("motion, status 0") << 2 << 0 << false;
    QTest::newRow("motion, status 1") << 2 << 1 << true;
    QTest::newRow("external, status 1") << 1 << 1 << false;
    QTest::newRow("external, status 0") << 1 << 0 << true;
    QTest::newRow("motion, status 2") << 2 << 2 << true;
}

void TestAlarmReactions::popUpHandlesTheStatusTheSoundIgnores()
{
    QFETCH(int, type);
    QFETCH(int, status);
    QFETCH(bool, handled);
    Tavrin_ChannelAlarmSettings settings = showing(20);
    settings.Settings[ALARM_TYPE_EXTERNAL] = settings.Settings[ALARM_TYPE_MOTION];
    QVERIFY(CGlobalLogic::Instance()->setDeviceAlarmSettingConfig(device(0), 0, &settings) > 0);
    CAlarmPreviewFrame frame(nullptr, 1);
    frame.onDeviceAlarm(alarm(type, device(0), 0, status));
    QCOMPARE(frame.isVisible(), handled);
    QCOMPARE(frame.alarmModel()->rowCount(), handled ? 1 : 0);
    frame.on_closed_slots();
}

// Nine channels fill the layouts 1, 4, 6, 8, 9; a tenth takes over cell 0; a
// show time of N seconds closes its cell on tick N + 1; the last close
// answer hides the dialog and leaves four cells.
void TestAlarmReactions::popUpGrowsTakesOverAndCountsDown()
{
    Tavrin_ChannelAlarmSettings off = AlarmSettingDefaults::channel();
    for (int i = 0; i < 10; ++i) {
        Tavrin_ChannelAlarmSettings settings = showing(i == 9 ? 2 : 20, 1, 4);
        QVERIFY(CGlobalLogic::Instance()->setDeviceAlarmSettingConfig(device(i), 0, i == 8 ? &off : &settings) > 0);
    }
    CAlarmPreviewFrame frame(nullptr, 1);
    const QList<int> layouts = {1, 4, 4, 4, 6, 6, 8, 8};
    for (int i = 0; i < 8; ++i) {
        frame.onDeviceAlarm(alarm(ALARM_TYPE_MOTION, device(i), 0, 1));
        QCOMPARE(frame.shownWndCount(), layouts.at(i));
    }
    // A channel whose video is off gets no cell and no row.
    frame.onDeviceAlarm(alarm(ALARM_TYPE_MOTION, device(8), 0, 1));
    QCOMPARE(frame.alarmModel()->rowCount(), 8);
    Tavrin_ChannelAlarmSettings ninth = showing(20);
    QVERIFY(CGlobalLogic::Instance()->setDeviceAlarmSettingConfig(device(8), 0, &ninth) > 0);
    frame.onDeviceAlarm(alarm(ALARM_TYPE_MOTION, device(8), 0, 1));
    QCOMPARE(frame.shownWndCount(), 9);
    QCOMPARE(frame.alarmModel()->item(8, 1)->text(), QStringLiteral("Dev8"));
    QCOMPARE(frame.alarmModel()->item(0, 7)->text(), QStringLiteral("Preset - 4"));
    QCOMPARE(frame.alarmModel()->item(0, 4)->text(), QStringLiteral("Motion Detect"));

    frame.onDeviceAlarm(alarm(ALARM_TYPE_MOTION, device(9), 0, 1));
    QCOMPARE(frame.alarmWnds().value(0).deviceId, long(device(9)));
    QCOMPARE(frame.alarmModel()->item(0, 1)->text(), QStringLiteral("Dev9"));
    QCOMPARE(frame.alarmModel()->item(0, 2)->text(), QStringLiteral("2 S"));

    const int timer = frame.alarmWnds().value(0).timerId;
    for (int t = 0; t < 2; ++t)
        tick(&frame, timer);
    QVERIFY(frame.alarmWnds().value(0).inUse);
    tick(&frame, timer);
    QVERIFY(!frame.alarmWnds().value(0).inUse);
    QCOMPARE(frame.alarmModel()->item(0, 0)->text(), QStringLiteral("1"));
    QCOMPARE(frame.alarmModel()->item(0, 5)->text(), QStringLiteral("NONE"));

    // A close answer of another page's window while cells play changes nothing here.
    frame.onCloseVideo(5);
    QVERIFY(frame.isVisible());
    frame.on_closed_slots();
    QVERIFY(!frame.isVisible());
    QCOMPARE(frame.alarmModel()->item(3, 1)->text(), QStringLiteral("NONE"));
    frame.onCloseVideo(frame.windowOf(3));
    QCOMPARE(frame.shownWndCount(), 4);
}

// Window numbers from 394; no restart while running; the stop on tick
// hold + 1; an idle record taken over by another channel is filed under it;
// deleting the handler stops what still records.
void TestAlarmReactions::recordingHandlerRecordsAndRefilesRecords()
{
    Tavrin_ChannelAlarmSettings settings = AlarmSettingDefaults::channel();
    settings.Settings[ALARM_TYPE_MOTION].RecordEnable = 1;
    settings.Settings[ALARM_TYPE_MOTION].RecordTime = 3;
    settings.Settings[ALARM_TYPE_VIDEO_LOSS].RecordEnable = 1;
    for (int channel = 0; channel < 3; ++channel)
        QVERIFY(CGlobalLogic::Instance()->setDeviceAlarmSettingConfig(device(4), channel, &settings) > 0);
    CAlarmRecordHandle *handler = CAlarmRecordHandle::instance();
    const QString keyA = CAlarmRecordHandle::keyOf(device(4), 0);
    const QString keyB = CAlarmRecordHandle::keyOf(device(4), 1);

    handler->onAlarmInfo(alarm(ALARM_TYPE_VIDEO_LOSS, device(4), 0, 0));
    QCOMPARE(handler->recordCount(), 0);
    handler->onAlarmInfo(alarm(ALARM_TYPE_MOTION, device(4), 0, 0));
    CAlarmRecord *first = handler->findRecord(keyA);
    QVERIFY(first && first->isRunning());
    QCOMPARE(first->window(), 394);
    const int timer = first->timerId();
    handler->onAlarmInfo(alarm(ALARM_TYPE_MOTION, device(4), 0, 0));
    QCOMPARE(first->timerId(), timer);
    for (int t = 0; t < 3; ++t)
        tick(first, timer);
    QVERIFY(first->isRunning());
    tick(first, timer);
    QVERIFY(!first->isRunning());

    handler->onAlarmInfo(alarm(ALARM_TYPE_MOTION, device(4), 1, 0));
    QCOMPARE(handler->findRecord(keyB), first);
    QCOMPARE(handler->findRecord(keyA), nullptr);
    QCOMPARE(first->window(), 394);
    // The first channel's next alarm records again, in a window of its own.
    handler->onAlarmInfo(alarm(ALARM_TYPE_MOTION, device(4), 0, 0));
    CAlarmRecord *second = handler->findRecord(keyA);
    QVERIFY(second && second != first && second->isRunning());
    QCOMPARE(second->window(), 395);
    QCOMPARE(handler->recordCount(), 2);
    CAlarmRecordHandle::unInstance();
    QVERIFY(!CAlarmRecordHandle::exists());
}

QTEST_MAIN(TestAlarmReactions)
#include "TestAlarmReactions.moc"
