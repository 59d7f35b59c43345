// Recordings of every kind still running when the library shuts down: each
// file is finished (ffprobe reads every AVI) and indexed in storage.db
// (sqlite3 finds a row for every file above the smallest kept size).
#include "../devices/DeviceAccessSession.h"
#include "CDiskSpace.h"
#include "CLocalRecordSettings.h"
#include "CMonitorHandle.h"
#include "DevsimFixture.h"
#include "RecordingTools.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>

using namespace tavrin;

namespace {

constexpr const char *Password = "secret";

} // namespace

class TestRecordShutdown : public QObject
{
    Q_OBJECT

private slots:
    void recordingsRunningAtUnInitAreFinishedAndIndexed();

private:
    bool open(int window, int channel);
    bool waitForFile(const QString &folder);

    DevsimFixture m_sim{{"id=cam,channels=2,password=secret"}};
    std::unique_ptr<DeviceAccessSession> m_session;
    QMap<int, QWidget *> m_windows;
    FakeDiskSpace m_space;
    QTemporaryDir m_dir;
    long m_cam = 0;
};

bool TestRecordShutdown::open(int number, int channel)
{
    QWidget *&w = m_windows[number];
    w = new QWidget;
    w->resize(160, 90);
    w->show();
    Tavrin_Client_CreatePlayWindow(number, w->winId(), 0);
    const int before = HostNotes::instance().of(3, 0, m_cam).size();
    Tavrin_Client_StartPreview(m_cam, number, channel, 0, 0);
    return HostNotes::instance().waitFor(3, 0, m_cam, before + 1) && Tavrin_Client_IsWindowPlaying(number);
}

bool TestRecordShutdown::waitForFile(const QString &folder)
{
    return QTest::qWaitFor(
        [&] {
            const QStringList files = filesUnder(folder);
            return files.size() == 1 && QFileInfo(files.first()).size() > 30000;
        },
        30000);
}

void TestRecordShutdown::recordingsRunningAtUnInitAreFinishedAndIndexed()
{
    QVERIFY2(m_sim.start(), m_sim.error().c_str());
    CDiskSpace::install(&m_space);
    m_session = std::make_unique<DeviceAccessSession>();
    QVERIFY(m_session->loginOperator());
    m_cam = Tavrin_Client_AddDeviceByIP("127.0.0.1", m_sim.port("cam"), "admin", Password, 0, "Gate", 0, 0, 0, 0);
    QVERIFY(m_cam > 0 && HostNotes::instance().waitFor(1, 3, m_cam));
    const QString disk = m_dir.filePath("disk0");
    const QString root = disk + "/Records/Local Records";
    QDir().mkpath(disk);
    RecordSettingsInfo settings;
    settings.LeaveSpace = 1000;
    settings.PackageTime = 30;
    settings.Disks.push_back(disk.toStdString());
    QCOMPARE(Tavrin_Client_SetRecordSettings(&settings), 1);
    char alarmFolder[TAVRIN_ALARM_RECORD_PATH_SIZE] = {};
    std::strncpy(alarmFolder, (disk + "/alarm").toUtf8().constData(), sizeof alarmFolder - 1);
    QCOMPARE(Tavrin_Client_AlarmRecordPath(alarmFolder, 1), 1);
    m_session->advanceSeconds(6);
    QTRY_COMPARE_WITH_TIMEOUT(CLocalRecordSettings::Instance()->recordRoot(), root, 30000);

    // Manual, motion and alarm on channel 1's window; plan on channel 2's;
    // a device alarm on a port of its own.
    QVERIFY(open(0, 0));
    QVERIFY(open(1, 1));
    QCOMPARE(Tavrin_Client_StartManualRecord(0, (disk + "/manual").toLocal8Bit().constData()), 1);
    const Tavrin_WindowPlanInfo plan = allDayPlan(1, true);
    QCOMPARE(Tavrin_Client_SetChronotab(&plan), 1);
    Tavrin_ChronotabTimeInfo week;
    week.DeviceID = int(m_cam);
    week.Channel = 0;
    for (auto &day : week.Days) {
        day.Periods[0].RecordType = CHRONOTAB_RECORD_MOTION | CHRONOTAB_RECORD_ALARM;
        day.Periods[0].StartTime = 0;
        day.Periods[0].EndTime = 86400;
    }
    QCOMPARE(Tavrin_Client_AddChronotabTime(&week), 1);
    const time_t now = Clock::instance().now().toSecsSinceEpoch();
    Tavrin_Client_StartAlarmRecord(m_cam, 0, 2, now, now + 600);
    Tavrin_Client_StartAlarmRecord(m_cam, 0, 1, now, now + 600);
    Tavrin_Client_StartDevAlarmRecord(m_cam, 1, 2, now, now + 600, 5);
    m_session->advanceSeconds(5); // the plan walker's pass
    const QStringList folders = {disk + "/manual/1", root + "/Ch2_Gate", root + "/Motion/Ch1_Gate",
                                 root + "/Alarm/Ch1_Gate", disk + "/alarm/Ch2_Gate"};
    for (const QString &folder : folders)
        QVERIFY2(waitForFile(folder), qPrintable(folder));

    const QString storage = CDataCenter::Instance()->userDataFolder() + "/storage.db";
    QCOMPARE(Tavrin_Client_UnInit(), 0); // the session's own UnInit later finds nothing to do

    const QStringList files = filesUnder(disk);
    QCOMPARE(files.size(), folders.size());
    for (const QString &file : files) {
        QVERIFY2(QFileInfo(file).size() > 3000, qPrintable(file));
        const QString row = sqlite3(storage, "SELECT COUNT(*) FROM Records WHERE FilePath = '" + file + "'");
        QVERIFY2(row == "1", qPrintable(file + ": " + row));
        if (file.endsWith(".avi"))
            QVERIFY2(probe(file) == "h264,640,360", qPrintable(file + ": " + probe(file)));
    }
    m_session.reset();
    CDiskSpace::install(nullptr);
    qDeleteAll(m_windows);
}

QTEST_MAIN(TestRecordShutdown)
#include "TestRecordShutdown.moc"
