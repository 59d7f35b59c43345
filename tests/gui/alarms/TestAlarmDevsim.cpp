// Alarms end to end: devsim raises them, the real core library and gateway
// pass them on, and the operator sees them in the list, the desktop tip, the
// pop-up (live video, PTZ preset counted on devsim), hears them through the
// sound seam, and finds the linked recording as an AVI indexed in storage.db.
#include "AlarmDevsimSupport.h"
#include "CALarmSetWidget.h"
#include "CAlarmConfigWidget.h"
#include "CAlarmGlobalConfigWidget.h"
#include "CAlarmLinkWidget.h"
#include "CAlarmPreviewFrame.h"
#include "CAlarmRecord.h"
#include "CAlarmRecordHandle.h"
#include "CAutoCapture.h"
#include "CDesktopInfoTipWidget.h"
#include "CFuncWidgetManager.h"
#include "CGlobalData.h"
#include "CLogInfoDevice.h"
#include "CLogInfoWidget.h"
#include "CModelManager.h"
#include "CSqlLogManager.h"
#include "CVideoWidget.h"
#include "CVideoWnd.h"
#include "FuncWidgetType.h"
#include "QueuedSignalSpy.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QToolButton>

using namespace AlarmTest;

namespace {
QStringList filesUnder(const QString &folder, const QString &suffix)
{
    QStringList files;
    QDirIterator it(folder, {"*." + suffix}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}
} // namespace

class TestAlarmDevsim : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void stateReadsAlikeInListAndDeviceLog_data();
    void stateReadsAlikeInListAndDeviceLog();
    void channelReactionsPlayPointAndRecord();
    void deletedHandlerStopsItsRecording();
    void switchedOffKindReachesNobody();
    void autoCaptureWritesEveryWindowsPicture();

private:
    bool raise(int channel, int event, int state) { return raiseAlarm(m_sim, "cam", channel, event, state); }
    QString storageDb() const { return m_app.file(QStringLiteral("data/users/admin/storage.db")); }
    int indexedAlarmFiles(const QString &file) const;
    QString newestDeviceLogAlarm(CLogInfoDevice *page, const QString &expected);

    TestAppDir m_app;
    DevsimFixture m_sim{{"id=cam,channels=2,password=secret"}};
    RecordingSoundPlayer m_player;
    int m_cam = 0;
};

void TestAlarmDevsim::initTestCase()
{
    QVERIFY2(m_sim.start(), m_sim.error().c_str());
    QVERIFY(KitTest::loadShippedSkin(m_app));
    QVERIFY(KitTest::applyShippedStyleSheet());
    QVERIFY(login());
    CGlobalData::Instance()->setSoundPath(m_app.file("sound/English/"));
    ISoundPlayer::install(&m_player);
    CMainIni::setMotionDetect(true);
    CMainIni::setSoundMD(true);
    CMainIni::setVideoLoss(true);
    CMainIni::setSoundVL(true);
    CModelManager::Instance();
    m_cam = addOnlineDevice(m_sim, "cam", QStringLiteral("sim-cam"), 2);
    QVERIFY(m_cam > 0);
}

void TestAlarmDevsim::cleanupTestCase()
{
    ISoundPlayer::install(nullptr);
    CAlarmRecordHandle::unInstance();
    CAutoCapture::unInstance();
    CFuncWidgetManager::UnInstance();
    CGlobalLogic::UnInstance();
}

// The remark of the device's newest alarm entry, as its log page lists it,
// once it reads as expected. The page fills a row at a time, oldest first,
// so the newest row is known only when the answer is whole: the search is
// looked at until the expected remark is the last alarm row, or until the
// time is up, and then says what it last saw.
QString TestAlarmDevsim::newestDeviceLogAlarm(CLogInfoDevice *page, const QString &expected)
{
    const QDateTime now = QDateTime::currentDateTime();
    page->beginEdit()->setDateTime(now.addSecs(-300));
    page->endEdit()->setDateTime(now.addSecs(300));
    page->model()->removeRows(0, page->model()->rowCount());
    QTest::mouseClick(page->searchButton(), Qt::LeftButton);
    QString newest = QStringLiteral("(no device log rows)");
    // Not asserted here: a wait that runs out leaves what the page last
    // showed in `newest`, and the caller's comparison with the expected
    // remark fails with that text, which says more than a bare time-out.
    (void)QTest::qWaitFor(
        [&] {
            const int rows = page->model()->rowCount();
            if (rows > 0)
                newest = QStringLiteral("(no alarm in the device log)");
            for (int row = rows - 1; row >= 0; --row) {
                if (page->model()->index(row, 3).data().toString() == QLatin1String("AlarmEvent")) {
                    newest = page->model()->index(row, 4).data().toString();
                    break;
                }
            }
            return newest == expected;
        },
        30000);
    return newest;
}

int TestAlarmDevsim::indexedAlarmFiles(const QString &file) const
{
    return sqlite(storageDb(), QStringLiteral("SELECT COUNT(*) FROM Records WHERE FilePath = '%1'").arg(file)).toInt();
}

void TestAlarmDevsim::stateReadsAlikeInListAndDeviceLog_data()
{
    QTest::addColumn<int>("event");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("listed");
    QTest::addColumn<QString>("logged");
    // The devices report an alarm input's start as 1, every other kind's as 0.
    QTest::newRow("motion starts") << int(ALARM_TYPE_MOTION) << 0 << "Motion Detect Happen "
                                   << "[Event Start]Motion Detect2 Channel";
    QTest::newRow("motion ends") << int(ALARM_TYPE_MOTION) << 1 << "Motion Detect Stop"
                                 << "[Event Stop]Motion Detect2 Channel";
    QTest::newRow("video loss starts") << int(ALARM_TYPE_VIDEO_LOSS) << 0 << "Video Loss Happen "
                                       << "[Event Start]Loss Detect2 Channel";
    QTest::newRow("masking starts") << int(ALARM_TYPE_CAMERA_MASKING) << 0 << "Video Blind Happen "
                                    << "[Event Start]Camera Masking2 Channel";
    QTest::newRow("masking ends") << int(ALARM_TYPE_CAMERA_MASKING) << 1 << "Video Blind Stop"
                                  << "[Event Stop]Camera Masking2 Channel";
    QTest::newRow("alarm input starts") << int(ALARM_TYPE_EXTERNAL) << 1 << "Exteranl Happen"
                                        << "[Event Start]Local Alarm2 Channel";
    QTest::newRow("alarm input ends") << int(ALARM_TYPE_EXTERNAL) << 0 << "Exteranl Stop"
                                      << "[Event Stop]Local Alarm2 Channel";
    QTest::newRow("disk full starts") << int(ALARM_TYPE_DISK_FULL) << 0 << "Disk  Full Happen "
                                      << "[Event Start]Storage Low Space";
}

// One alarm raised on the device reads the same way round, and names the
// same kind, in the alarm list and in the device's own log.
void TestAlarmDevsim::stateReadsAlikeInListAndDeviceLog()
{
    QFETCH(int, event);
    QFETCH(int, state);
    QFETCH(QString, listed);
    QFETCH(QString, logged);
    CMainIni::setIOAlarm(true);
    CMainIni::setBlindDetect(true);
    CMainIni::setDiskFull(true);
    CLogInfoWidget logs(nullptr);
    logs.resize(1200, 700);
    logs.show();
    logs.tabWidget()->setCurrentIndex(1);
    CLogInfoDevice *page = logs.devicePage();
    QCOMPARE(page->deviceCombo()->currentText(), QStringLiteral("sim-cam"));
    CModelManager::Instance()->onClearList();
    QStandardItemModel *list = CModelManager::Instance()->getModel(Model_AlarmList);

    QVERIFY(raise(1, event, state));
    QTRY_VERIFY_WITH_TIMEOUT(list->rowCount() > 0, 30000);
    QCOMPARE(list->item(0, 2)->text(), listed);
    QCOMPARE(list->item(0, 5)->text(), QStringLiteral("2"));
    QCOMPARE(newestDeviceLogAlarm(page, logged), logged);
}

// The channel's reactions saved through the settings tab (show video,
// record 3 s, preset 2) drive the pop-up from the page factory and the
// recording handler; the sound, the list and the tip follow the alarm too.
void TestAlarmDevsim::channelReactionsPlayPointAndRecord()
{
    CALarmSetWidget tab(nullptr);
    tab.show();
    tab.onClickedDeviceChannel(m_cam, 1);
    QVERIFY(tab.mainFrame()->isEnabled());
    CAlarmLinkWidget *motion = tab.editor(ALARM_TYPE_MOTION);
    motion->findChild<QCheckBox *>("checkBoxShow")->setChecked(true);
    motion->findChild<QLineEdit *>("lineEditShowTime")->setText(QStringLiteral("20"));
    motion->findChild<QCheckBox *>("checkBoxRecord")->setChecked(true);
    motion->findChild<QLineEdit *>("lineEditRecordTime")->setText(QStringLiteral("3"));
    motion->findChild<QComboBox *>("comboBoxPTZ")->setCurrentIndex(1);
    motion->findChild<QLineEdit *>("lineEditPTZ")->setText(QStringLiteral("2"));
    motion->findChildren<QToolButton *>("CommonToolButton").last()->click();
    QCOMPARE(toast(), QStringLiteral("Save Success!"));

    auto *tip = qobject_cast<CDesktopInfoTipWidget *>(
        CFuncWidgetManager::Instance()->getFuncWidget(FuncWidget_DesktopAlarmTip));
    QVERIFY(tip);
    connect(CModelManager::Instance(), &CModelManager::updateUnprocessedAlarmNum, tip,
            &CDesktopInfoTipWidget::onUpdateUnprocessedInfoNum);
    auto *preview = qobject_cast<CAlarmPreviewFrame *>(
        CFuncWidgetManager::Instance()->getFuncWidget(FuncWidget_AlarmPreview));
    QVERIFY(preview);
    CAlarmRecordHandle *handler = CAlarmRecordHandle::instance();
    connect(CGlobalLogic::Instance(), &CGlobalLogic::alarmInfo, handler, &CAlarmRecordHandle::onAlarmInfo);
    preview->show();
    QVERIFY(QTest::qWaitForWindowExposed(preview));
    const QImage idle = preview->videoGrid()->cellAt(0)->grab().toImage();
    preview->hide();
    QStandardItemModel *list = CModelManager::Instance()->getModel(Model_AlarmList);
    const int rowsBefore = list->rowCount();
    const int ptzBefore = m_sim.control("counters", "cam")["ptzCommands"].asInt();
    m_player.played.clear();

    // The start: a motion record of status 0, which sounds.
    QVERIFY(raise(1, ALARM_TYPE_MOTION, 0));
    QTRY_VERIFY_WITH_TIMEOUT(list->rowCount() > rowsBefore, 30000);
    // The recording hears the alarm right behind the list, so it is seen
    // running here; its 3 s may be over by the time the sound and the tip
    // have been waited for on a busy machine.
    const QString key = CAlarmRecordHandle::keyOf(m_cam, 1);
    QTRY_VERIFY_WITH_TIMEOUT(handler->findRecord(key) && handler->findRecord(key)->isRunning(), 30000);
    CAlarmRecord *recording = handler->findRecord(key);
    QCOMPARE(recording->window(), 394);
    QVERIFY(list->item(rowsBefore, 2)->text().startsWith(QStringLiteral("Motion Detect")));
    QTRY_VERIFY_WITH_TIMEOUT(!m_player.played.isEmpty(), 30000);
    m_player.played.removeDuplicates();
    QCOMPARE(m_player.played, QStringList({m_app.file("sound/English/motion.wav")}));
    QTRY_COMPARE_WITH_TIMEOUT(tip->countLabel()->text(), QString::number(list->rowCount()), 30000);

    // The end: status 1, the record the pop-up reacts to.
    QVERIFY(raise(1, ALARM_TYPE_MOTION, 1));
    QTRY_VERIFY_WITH_TIMEOUT(preview->isVisible(), 30000);
    long device = 0;
    int channel = -1;
    QVERIFY(CGlobalLogic::Instance()->getWndChannelInfo(385, &device, &channel) > 0);
    QCOMPARE(device, long(m_cam));
    QCOMPARE(channel, 1);
    QTRY_VERIFY_WITH_TIMEOUT(differingShare(preview->videoGrid()->cellAt(0)->grab().toImage(), idle) > 0.5, 30000);
    QVERIFY(showsMovingVideo(preview->videoGrid()->cellAt(0)));
    QTRY_VERIFY_WITH_TIMEOUT(m_sim.control("counters", "cam")["ptzCommands"].asInt() > ptzBefore, 30000);
    const Json::Value ptz = m_sim.control("counters", "cam")["lastPtz"];
    QCOMPARE(ptz["command"].asInt(), 19);
    QCOMPARE(ptz["param1"].asInt(), 2);
    QCOMPARE(ptz["channel"].asInt(), 1);
    QCOMPARE(preview->alarmModel()->item(0, 7)->text(), QStringLiteral("Preset - 2"));
    QCOMPARE(preview->alarmModel()->item(0, 6)->text(), QStringLiteral("3 S"));

    // Stopped on the fourth tick; the file is finished and indexed.
    QTRY_VERIFY_WITH_TIMEOUT(!recording->isRunning(), 30000);
    const QString folder = CGlobalLogic::Instance()->getAlarmRecordPath();
    // The folder is listed once a check: a second listing may miss a file
    // the recorder has just dropped.
    QString avi;
    QTRY_VERIFY_WITH_TIMEOUT((avi = filesUnder(folder, "avi").value(0), !avi.isEmpty() && indexedAlarmFiles(avi) == 1),
                             30000);
    QCOMPARE(probe(avi, QStringLiteral("codec_name")), QStringLiteral("h264"));
    preview->on_closed_slots();
}

// A recording still running when the handler goes is stopped: its file is
// finished and indexed rather than left open.
void TestAlarmDevsim::deletedHandlerStopsItsRecording()
{
    Tavrin_ChannelAlarmSettings settings;
    QVERIFY(CGlobalLogic::Instance()->getDeviceAlarmSettingConfig(m_cam, 0, &settings) > 0);
    settings.Settings[ALARM_TYPE_MOTION].RecordEnable = 1;
    settings.Settings[ALARM_TYPE_MOTION].RecordTime = 600;
    settings.Settings[ALARM_TYPE_MOTION].ShowVideo = 0;
    QVERIFY(CGlobalLogic::Instance()->setDeviceAlarmSettingConfig(m_cam, 0, &settings) > 0);
    CAlarmRecordHandle *handler = CAlarmRecordHandle::instance();
    connect(CGlobalLogic::Instance(), &CGlobalLogic::alarmInfo, handler, &CAlarmRecordHandle::onAlarmInfo);
    const QString folder = CGlobalLogic::Instance()->getAlarmRecordPath();
    const QStringList before = filesUnder(folder, "avi");
    QVERIFY(raise(0, ALARM_TYPE_MOTION, 0));
    QTRY_VERIFY_WITH_TIMEOUT(handler->findRecord(CAlarmRecordHandle::keyOf(m_cam, 0)), 30000);
    const auto newFile = [&] {
        for (const QString &candidate : filesUnder(folder, "avi")) {
            if (!before.contains(candidate))
                return candidate;
        }
        return QString();
    };
    // Big enough to be kept when it ends (the library deletes a stub).
    QTRY_VERIFY_WITH_TIMEOUT(!newFile().isEmpty() && QFileInfo(newFile()).size() > 30000, 30000);
    const QString file = newFile();
    QCOMPARE(indexedAlarmFiles(file), 0);
    CAlarmRecordHandle::unInstance();
    QTRY_COMPARE_WITH_TIMEOUT(indexedAlarmFiles(file), 1, 30000);
    QCOMPARE(probe(file, QStringLiteral("codec_name")), QStringLiteral("h264"));
}

// With "Motion Detect" unticked and applied, a motion alarm reaches neither
// the list, nor the pop-up, nor logs.db, nor the sound: the video-loss alarm
// raised after it arrives alone.
void TestAlarmDevsim::switchedOffKindReachesNobody()
{
    CAlarmConfigWidget page(nullptr);
    page.show();
    page.findChild<QCheckBox *>("checkBoxEnableMotionDetect")->setChecked(false);
    page.findChild<QCheckBox *>("checkBoxEnableVideoLoss")->setChecked(true);
    page.findChild<QToolButton *>("CommonToolButton")->click();
    QVERIFY(!CMainIni::getMotionDetect());
    auto *preview = qobject_cast<CAlarmPreviewFrame *>(
        CFuncWidgetManager::Instance()->getFuncWidget(FuncWidget_AlarmPreview));
    const int previewRows = preview->alarmModel()->rowCount();
    CModelManager::Instance()->onClearList();
    QStandardItemModel *list = CModelManager::Instance()->getModel(Model_AlarmList);
    QueuedSignalSpy passed(CGlobalLogic::Instance(), &CGlobalLogic::alarmInfo);
    m_player.played.clear();

    QVERIFY(raise(1, ALARM_TYPE_MOTION, 1));
    QVERIFY(raise(1, ALARM_TYPE_MOTION, 0));
    QVERIFY(raise(1, ALARM_TYPE_VIDEO_LOSS, 0));
    QTRY_VERIFY_WITH_TIMEOUT(list->rowCount() > 0, 30000);
    QStringList kinds;
    for (int row = 0; row < list->rowCount(); ++row)
        kinds << list->item(row, 2)->text().trimmed();
    // The core library may pass one alarm on once per connection that listens
    // for the device's alarms; whatever the count, all are the video loss.
    kinds.removeDuplicates();
    QVERIFY2(kinds == QStringList({"Video Loss Happen"}), qPrintable(kinds.join(" | ")));
    for (const QList<QVariant> &arguments : passed)
        QCOMPARE(arguments.first().value<Tavrin_LogInfo>().subLogType, int(ALARM_TYPE_VIDEO_LOSS));
    m_player.played.removeDuplicates();
    QCOMPARE(m_player.played, QStringList({m_app.file("sound/English/lost.wav")}));
    QCOMPARE(preview->alarmModel()->rowCount(), previewRows);
    QTRY_VERIFY_WITH_TIMEOUT(sqlite(CSqlLogManager::databasePath(),
                                    QStringLiteral("SELECT COUNT(*) FROM alarmLogInfo WHERE SubLogType = 0"))
                                     .toInt() > 0,
                             30000);
    QCOMPARE(sqlite(CSqlLogManager::databasePath(),
                    QStringLiteral("SELECT COUNT(*) FROM alarmLogInfo WHERE SubLogType = 2")),
             QStringLiteral("0"));
    CMainIni::setMotionDetect(true);
}

// One tick, sent as the timer's event, writes a picture of each live window;
// two windows of one channel keep a file each.
void TestAlarmDevsim::autoCaptureWritesEveryWindowsPicture()
{
    CVideoWnd grid;
    grid.Init(CVideoWnd::ModeLive, 4, 6);
    grid.SetShowWndNum(4);
    grid.resize(640, 480);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    QueuedSignalSpy shown(gateway, &CGlobalLogic::showVideoRsp);
    const QImage idle = grid.cellAt(0)->grab().toImage();
    for (int cell = 0; cell < 2; ++cell) {
        gateway->createPlayWindow(20 + cell, reinterpret_cast<uintptr_t>(grid.GetWnd(cell)), 0);
        gateway->startPreview(m_cam, 0, 20 + cell, 0);
        // What a live page does for a window it opened: the cell shows its frame.
        grid.SetWndStatus(grid.GetWnd(cell), 1);
    }
    QTRY_VERIFY_WITH_TIMEOUT(shown.size() >= 2, 30000);
    for (int cell = 0; cell < 2; ++cell)
        QTRY_VERIFY_WITH_TIMEOUT(differingShare(grid.cellAt(cell)->grab().toImage(), idle) > 0.5, 30000);
    const QString folder = gateway->getCapturePath() + QStringLiteral("/sim-cam_1");
    CAutoCapture *capture = CAutoCapture::instance();
    capture->onAutoCapture(true, 30);
    QTimerEvent tick(capture->timerId());
    QCoreApplication::sendEvent(capture, &tick);
    QTRY_COMPARE_WITH_TIMEOUT(filesUnder(folder, "bmp").size(), 2, 30000);
    for (const QString &file : filesUnder(folder, "bmp")) {
        QVERIFY2(QFileInfo(file).fileName().contains(QRegularExpression("^\\d{17}(_2[01])?\\.bmp$")), qPrintable(file));
        QTRY_COMPARE_WITH_TIMEOUT(probe(file, QStringLiteral("codec_name")), QStringLiteral("bmp"), 30000);
    }
    capture->onAutoCapture(false, 0);
    for (int cell = 0; cell < 2; ++cell)
        gateway->stopPreviewByWnd(20 + cell);
}

QTEST_MAIN(TestAlarmDevsim)
#include "TestAlarmDevsim.moc"
