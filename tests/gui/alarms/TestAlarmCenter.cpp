#include "AlarmTestSupport.h"
#include "CAlarmConfigWidget.h"
#include "CAlarmGlobalConfigWidget.h"
#include "CAlarmInfoWidget.h"
#include "CAutoCapture.h"
#include "CGlobalData.h"
#include "CModelManager.h"
#include "WindowBinding.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QCheckBox>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <climits>
#include <functional>

using namespace AlarmTest;

namespace {
// The eighteen switches of the rows, top to bottom, as config.ini names them.
const char *const kSwitchKeys[][2] = {
    {"MotionDetect", "SoundMD"}, {"BlindDetect", "SoundBD"},   {"VideoLoss", "SoundVL"},
    {"IOAlarm", "SoundIOAlarm"}, {"VAalarm", "SoundVA"},       {"HumanDetect", "SoundHumanDetect"},
    {"FaceDetect", "SoundFD"},   {"DiskFull", "SoundDF"},      {"DiskError", "SoundDE"},
};

// config.ini's AlarmGlobal values for keys, read by Python's configparser,
// one "key=value" per line.
QString readByConfigParser(const QString &file, const QStringList &keys)
{
    const QString script = QStringLiteral(
        "import configparser, sys\n"
        "c = configparser.ConfigParser(interpolation=None)\n"
        "c.read(sys.argv[1])\n"
        "for k in sys.argv[2:]: print(k + '=' + c.get('AlarmGlobal', k, fallback='<missing>'))\n");
    return runTool(QStringLiteral("python3"), QStringList{"-c", script, file} + keys);
}

QStringList rowTexts(const QStandardItemModel *model, int column)
{
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->item(row, column)->text();
    return texts;
}
} // namespace

class TestAlarmCenter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void applyWritesEveryShownSwitch();
    void showDiscardsUnsavedChanges();
    void playUsesTheRowsFileWhateverItsSoundBox();
    void alarmListFollowsTheModel();
    void captureIntervalRunsAsStored();
    void capturePathIsOneFolderPerChannel_data();
    void capturePathIsOneFolderPerChannel();
    void shippedSoundsAreReadableWav();
    void soundFolderOfALanguage_data();
    void soundFolderOfALanguage();

private:
    TestAppDir m_app;
    RecordingSoundPlayer m_player;
};

void TestAlarmCenter::initTestCase()
{
    QVERIFY(KitTest::loadShippedSkin(m_app));
    QVERIFY(login());
    CGlobalData::Instance()->setSoundPath(m_app.file("sound/English/"));
    ISoundPlayer::install(&m_player);
}

void TestAlarmCenter::cleanupTestCase()
{
    ISoundPlayer::install(nullptr);
    CAutoCapture::unInstance();
    CGlobalLogic::UnInstance();
}

// Apply writes what the boxes show, and the hidden alarm-record switch and
// pre-record time as they were loaded.
void TestAlarmCenter::applyWritesEveryShownSwitch()
{
    CMainIni::setAlarmRecord(true);
    CMainIni::setPreRecordTime(7);
    CAlarmConfigWidget page(nullptr);
    page.show();
    CAlarmGlobalConfigWidget *form = page.globalConfig();
    QStringList keys;
    QStringList expected;
    for (int row = 0; row < CAlarmGlobalConfigWidget::RowCount; ++row) {
        const bool enabled = row % 2 == 0;
        const bool sounds = row % 3 != 1;
        form->findChildren<QCheckBox *>().at(2 * row)->setChecked(enabled);
        form->findChildren<QCheckBox *>().at(2 * row + 1)->setChecked(sounds);
        keys << kSwitchKeys[row][0] << kSwitchKeys[row][1];
        expected << QStringLiteral("%1=%2").arg(kSwitchKeys[row][0], enabled ? "true" : "false")
                 << QStringLiteral("%1=%2").arg(kSwitchKeys[row][1], sounds ? "true" : "false");
    }
    form->findChild<QToolButton *>(QStringLiteral("CommonToolButton"))->click();
    QCOMPARE(toast(), QStringLiteral("Success!"));
    keys << "AlarmRecord" << "PreRecordTime";
    expected << "AlarmRecord=true" << "PreRecordTime=7";
    QCOMPARE(readByConfigParser(m_app.file("config.ini"), keys), expected.join('\n'));
    // The row captions and their object names go together.
    QCOMPARE(form->findChild<QCheckBox *>("checkBoxBlindDetect")->text(), QStringLiteral("Camera Masking"));
    QCOMPARE(form->findChild<QCheckBox *>("checkBoxEnableFDSound")->isChecked(), true);
    QVERIFY(!form->findChild<QLineEdit *>("lineEditPreRecord")->isVisible());
}

void TestAlarmCenter::showDiscardsUnsavedChanges()
{
    CMainIni::setVideoLoss(false);
    CAlarmConfigWidget page(nullptr);
    page.show();
    auto *videoLoss = page.findChild<QCheckBox *>("checkBoxEnableVideoLoss");
    videoLoss->setChecked(true);
    page.hide();
    page.show();
    QVERIFY(!videoLoss->isChecked());
    QVERIFY(!CMainIni::getVideoLoss());
}

void TestAlarmCenter::playUsesTheRowsFileWhateverItsSoundBox()
{
    CAlarmConfigWidget page(nullptr);
    page.show();
    page.findChild<QCheckBox *>("checkBoxEnableFDSound")->setChecked(false);
    m_player.played.clear();
    page.globalConfig()->playButton(CAlarmGlobalConfigWidget::RowFD)->click();
    page.globalConfig()->playButton(CAlarmGlobalConfigWidget::RowMD)->click();
    QCOMPARE(m_player.played,
             QStringList({m_app.file("sound/English/facedetect.wav"), m_app.file("sound/English/motion.wav")}));
    QCOMPARE(page.findChild<QLineEdit *>("lineEditSoundFileDE")->text(), m_app.file("sound/English/diskerror.wav"));
    QVERIFY(!page.globalConfig()->browseButton(CAlarmGlobalConfigWidget::RowMD)->isVisible());
}

// The counter, mark-all, the toggle and Clear, step by step on the real
// alarm list model.
void TestAlarmCenter::alarmListFollowsTheModel()
{
    CModelManager *models = CModelManager::Instance();
    models->onClearList();
    for (int i = 0; i < 2; ++i)
        models->onAlarmInfo(alarm(ALARM_TYPE_MOTION, -1, -1, 0));
    CAlarmInfoWidget page(nullptr);
    QCOMPARE(page.counter()->text(), QStringLiteral("2/2")); // until the model next reports
    page.resize(710, 400);
    page.show();
    QStandardItemModel *model = models->getModel(Model_AlarmList);
    QTableView *table = page.table();
    const auto doubleClick = [&](int row, int column) {
        page.onItemDoubleClicked(model->index(row, column));
    };
    const struct Step
    {
        const char *what;
        std::function<void()> act;
        const char *counter;
        QStringList statuses;
    } steps[] = {
        {"a third alarm", [&] { models->onAlarmInfo(alarm(ALARM_TYPE_MOTION, -1, -1, 0)); }, "3/3",
         {"Unprocess", "Unprocess", "Unprocess"}},
        {"the counter marks all", [&] { page.counter()->click(); }, "0/3", {"Processed", "Processed", "Processed"}},
        {"double click on a status", [&] { doubleClick(1, 1); }, "1/3", {"Processed", "Unprocess", "Processed"}},
        {"double click on a time", [&] { doubleClick(0, 3); }, "1/3", {"Processed", "Unprocess", "Processed"}},
        {"double click on it again", [&] { doubleClick(1, 1); }, "0/3", {"Processed", "Processed", "Processed"}},
        {"Clear List", [&] { page.clearButton()->click(); }, "0/0", {}},
        {"Clear List when empty", [&] { page.clearButton()->click(); }, "0/0", {}},
    };
    for (const Step &step : steps) {
        step.act();
        QVERIFY2(page.counter()->text() == QLatin1String(step.counter),
                 qPrintable(QStringLiteral("%1: %2").arg(step.what, page.counter()->text())));
        QVERIFY2(rowTexts(model, 1) == step.statuses, step.what);
    }
    // 710 pixels wide: the processing status takes the double share.
    const QList<int> widths = {40, 200, 100, 100, 100, 100};
    for (int column = 0; column < widths.size(); ++column)
        QCOMPARE(table->columnWidth(column), widths.at(column));
    // The status reads whole.
    models->onAlarmInfo(alarm(ALARM_TYPE_MOTION, -1, -1, 0));
    for (int column : {1}) {
        const QString text = model->index(0, column).data().toString();
        QVERIFY2(table->fontMetrics().horizontalAdvance(text) + 2 * table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin)
                     < table->columnWidth(column),
                 qPrintable(text));
    }
}

// The interval the settings file holds is the one that runs; only one that
// would start no timer, or overflow its milliseconds, is mended.
void TestAlarmCenter::captureIntervalRunsAsStored()
{
    CAutoCapture *capture = CAutoCapture::instance();
    const struct
    {
        bool on;
        int seconds;
        int runsAt;
    } cases[] = {{true, 0, 30},          {true, -5, 30},          {true, 29, 29},
                 {true, 30, 30},         {true, 45, 45},          {true, 6000, 6000},
                 {true, 6001, 6001},     {true, 7200, 7200},      {true, 2147483, 2147483},
                 {true, 2147484, 2147483}, {true, INT_MAX, 2147483}, {false, 45, 0}};
    for (const auto &c : cases) {
        capture->onAutoCapture(c.on, c.seconds);
        QCOMPARE(capture->isRunning(), c.on);
        QCOMPARE(capture->intervalSeconds(), c.runsAt);
        // The timer the event loop holds for the capture runs at that pace.
        QList<int> intervals;
        for (const QAbstractEventDispatcher::TimerInfo &timer :
             QAbstractEventDispatcher::instance()->registeredTimers(capture))
            intervals << timer.interval;
        QCOMPARE(intervals, c.on ? QList<int>{c.runsAt * 1000} : QList<int>{});
    }
}

void TestAlarmCenter::capturePathIsOneFolderPerChannel_data()
{
    QTest::addColumn<QString>("deviceName");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("folder");
    QTest::newRow("plain name") << "Gate" << 2 << "Gate_3";
    QTest::newRow("a separator") << "Gate/East" << 0 << "Gate_East_1";
    QTest::newRow("a way up") << "../../etc" << 0 << "____etc_1";
    QTest::newRow("unknown device") << QString() << 4 << "_5";
}

void TestAlarmCenter::capturePathIsOneFolderPerChannel()
{
    QFETCH(QString, deviceName);
    QFETCH(int, channel);
    QFETCH(QString, folder);
    static int port = 40000;
    const int device = deviceName.isEmpty() ? 987654 : addStoredDevice(deviceName, DEVICE_VENDOR_MAKER, ++port);
    QVERIFY(device > 0);
    WindowBinding first;
    first.deviceId = device;
    first.channel = channel;
    first.window = 3;
    WindowBinding second = first;
    second.window = 7;
    QSet<QString> taken;
    const QString stamp = QStringLiteral("20261218031500123");
    const QString captures = CGlobalLogic::Instance()->getCapturePath();
    const QString path = CAutoCapture::instance()->snapshotPath(first, stamp, taken);
    QCOMPARE(path, QStringLiteral("%1/%2/%3.bmp").arg(captures, folder, stamp));
    QCOMPARE(QFileInfo(path).dir().dirName(), folder);
    QCOMPARE(QFileInfo(QFileInfo(path).path()).path(), captures);
    // A second window of the channel in the same tick keeps its own file.
    QCOMPARE(CAutoCapture::instance()->snapshotPath(second, stamp, taken),
             QStringLiteral("%1/%2/%3_7.bmp").arg(captures, folder, stamp));
}

// The nine alarm sounds the build puts in the default language's folder.
void TestAlarmCenter::shippedSoundsAreReadableWav()
{
    const QString folder = qEnvironmentVariable("TAVRIN_BIN_DIR") + QStringLiteral("/sound/English/");
    for (const char *file : {"motion.wav", "cover.wav", "lost.wav", "outAlarm.wav", "analyze.wav", "humanDetect.wav",
                             "facedetect.wav", "diskfull.wav", "diskerror.wav"}) {
        QVERIFY2(QFileInfo::exists(folder + file), file);
        QCOMPARE(probe(folder + file, QStringLiteral("codec_name,sample_rate,channels")),
                 QStringLiteral("pcm_s16le,16000,1"));
        const QString seconds = runTool(QStringLiteral("ffprobe"), {"-v", "error", "-show_entries", "format=duration",
                                                                    "-of", "csv=p=0", folder + file});
        QVERIFY2(seconds.toDouble() > 0.1 && seconds.toDouble() < 2, qPrintable(seconds));
    }
}

void TestAlarmCenter::soundFolderOfALanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("folder");
    QTest::newRow("the default language") << "English" << "English";
    QTest::newRow("a language with sounds") << "SimpChinese" << "SimpChinese";
    QTest::newRow("the system locale's name") << "en_US" << "English";
    QTest::newRow("no language yet") << QString() << "English";
    QTest::newRow("not a folder name") << "../SimpChinese" << "English";
}

void TestAlarmCenter::soundFolderOfALanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, folder);
    QVERIFY(QDir().mkpath(m_app.file("sound/SimpChinese")));
    QCOMPARE(CGlobalData::soundFolderFor(m_app.path(), language), m_app.path() + "/sound/" + folder + "/");
}

QTEST_MAIN(TestAlarmCenter)
#include "TestAlarmCenter.moc"
