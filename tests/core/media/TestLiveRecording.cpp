// Local recording of live streams through the exports against devsim, on the
// test's clock and free-space source: manual files rotate and are indexed,
// plan, motion and alarm files are named and placed by kind, H.265 gives
// ".h265", too-small files are deleted and full disks stop recording.
#include "../devices/DeviceAccessSession.h"
#include "AviWriter.h"
#include "CDiskSpace.h"
#include "CLocalRecordSettings.h"
#include "CAppThread.h"
#include "CLogicMdl.h"
#include "CMonitorHandle.h"
#include "CMonitorMdl.h"
#include "CDataCenter.h"
#include "CPlayWindowManager.h"
#include "ElementaryStream.h"
#include "RecordingTools.h"
#include "DevsimFixture.h"
#include "Tidewell.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWidget>

using namespace tavrin;

namespace {

constexpr const char *Password = "secret";

// Frames of a raw record file read back by the frame reader, and how they decode.
ElementaryStream::DecodeResult decodeRaw(const QString &path, int *frames)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray data = file.readAll();
    TidewellReader *reader = Tidewell_Create(4 << 20);
    Tidewell_Input(reader, reinterpret_cast<const uint8_t *>(data.constData()), int(data.size()));
    QByteArray elementary;
    TW_Frame frame;
    *frames = 0;
    while (Tidewell_GetFrame(reader, &frame)) {
        if (frame.type != TW_FRAME_VIDEO)
            continue;
        const int head = frame.subtype == TW_SUBTYPE_KEY ? 16 : 8;
        elementary.append(reinterpret_cast<const char *>(frame.data) + head, frame.length - head);
        ++*frames;
    }
    Tidewell_Destroy(reader);
    return ElementaryStream::decode(elementary, AV_CODEC_ID_HEVC);
}

CMonitorMdl *liveModule()
{
    return static_cast<CMonitorMdl *>(CAppThread::instance()->logic()->module(ModuleLiveView));
}

} // namespace

class TestLiveRecording : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void manualRecordingRotatesAndIsIndexed();
    void closedFilesAreIndexedOrDeletedBySize_data();
    void closedFilesAreIndexedOrDeletedBySize();
    void planRecordingFollowsTheWindowPlan();
    void h265PlanRecordingGivesH265File();
    void motionAndAlarmRecordingsHaveTheirFolders();
    void fullDisksStopRecording();
    void closeFindsTheStreamThatAPlanMoved();
    void planFilesLeaveManualRecordingAlone();
    void movedStreamFinishesItsRecordings();
    void recordingStateAnswersWhileASlowDeviceOpens();
    void h265ManualRecordingWritesH265File();
    void recordingsStartAtAKeyFrameAskedFor();
    void planFilesSplitAtTheirSizeLimitAreIndexed();
    void playerFilesGoOnPastTheirSizeLimit_data();
    void playerFilesGoOnPastTheirSizeLimit();
    void manualRecordingByChannelAndSwitch_data();
    void manualRecordingByChannelAndSwitch();
    void everyManualRecordingStops();
    void runningPlanRecordingIsIndexedByAlarmType();
    void recordFolderSpaceCheck_data();
    void recordFolderSpaceCheck();
    // Each case is listed in one of the groups of tests/core/media/CMakeLists.txt.

private:
    bool open(int window, int channel, long device = 0);
    bool waitClosed(int window);
    QString storageDb() const;
    QString root() const { return m_dir.filePath("disk0/Records/Local Records"); }
    int rows(const QString &where);

    DevsimFixture m_sim{{"id=cam,channels=2,h265=1,password=secret", "id=slow,channels=1,password=secret",
                         "id=nvr,type=nvr,channels=8,h265=7,password=secret"}};
    std::unique_ptr<DeviceAccessSession> m_session;
    QMap<int, QWidget *> m_windows;
    FakeDiskSpace m_space;
    QTemporaryDir m_dir;
    long m_cam = 0;
};

void TestLiveRecording::initTestCase()
{
    QVERIFY2(m_sim.start(), m_sim.error().c_str());
    CDiskSpace::install(&m_space);
    m_session = std::make_unique<DeviceAccessSession>();
    QVERIFY(m_session->loginOperator());
    m_cam = Tavrin_Client_AddDeviceByIP("127.0.0.1", m_sim.port("cam"), "admin", Password, 0, "Gate", 0, 0, 0, 0);
    QVERIFY(m_cam > 0);
    QVERIFY(HostNotes::instance().waitFor(1, 3, m_cam));
    QDir().mkpath(m_dir.filePath("disk0"));
    RecordSettingsInfo settings;
    settings.LeaveSpace = 1000;
    settings.PackageTime = 2;
    settings.IsCover = false;
    settings.Disks.push_back(m_dir.filePath("disk0").toStdString());
    QCOMPARE(Tavrin_Client_SetRecordSettings(&settings), 1);
    // The disk watcher looks every 5 s while no disk is listed, then chooses the root.
    m_session->advanceSeconds(6);
    QTRY_COMPARE_WITH_TIMEOUT(CLocalRecordSettings::Instance()->recordRoot(), root(), 30000);
}

void TestLiveRecording::cleanupTestCase()
{
    m_session.reset();
    qDeleteAll(m_windows);
    CDiskSpace::install(nullptr);
}

QString TestLiveRecording::storageDb() const
{
    return CDataCenter::Instance()->userDataFolder() + "/storage.db";
}

int TestLiveRecording::rows(const QString &where)
{
    return sqlite3(storageDb(), "SELECT COUNT(*) FROM Records WHERE " + where).toInt();
}

bool TestLiveRecording::open(int number, int channel, long device)
{
    if (device == 0)
        device = m_cam;
    QWidget *&w = m_windows[number];
    if (!w) {
        w = new QWidget;
        w->resize(160, 90);
        w->show();
        Tavrin_Client_CreatePlayWindow(number, w->winId(), 0);
    }
    const int before = HostNotes::instance().of(3, 0, device).size();
    Tavrin_Client_StartPreview(device, number, channel, 0, 0);
    return HostNotes::instance().waitFor(3, 0, device, before + 1) && Tavrin_Client_IsWindowPlaying(number);
}

bool TestLiveRecording::waitClosed(int number)
{
    return QTest::qWaitFor(
        [&] {
            for (const HostNote &n : HostNotes::instance().all())
                if (n.msgClass == 3 && n.subtype == 1 && n.v3 == number)
                    return true;
            return false;
        },
        30000);
}

void TestLiveRecording::manualRecordingRotatesAndIsIndexed()
{
    QVERIFY(open(0, 0));
    const QString folder = m_dir.filePath("manual");
    QCOMPARE(Tavrin_Client_StartManualRecord(0, folder.toLocal8Bit().constData()), 1);
    // A second click before the answer: its refusal must not mark the
    // recording window as not recording.
    QCOMPARE(Tavrin_Client_StartManualRecord(0, folder.toLocal8Bit().constData()), 1);
    QTRY_VERIFY_WITH_TIMEOUT(Tavrin_Client_isRecording(0) == 1, 30000);
    // Once the reply has marked the window, a further start is refused.
    QTRY_COMPARE_WITH_TIMEOUT(Tavrin_Client_StartManualRecord(0, nullptr), -1, 30000);
    // Files of the window's folder "<folder>/1"; the first one takes a few seconds of video.
    QTRY_VERIFY_WITH_TIMEOUT(filesWithLastLargerThan(folder, 1, 60000), 30000);
    const QString first = filesUnder(folder)[0];
    QCOMPARE(QFileInfo(first).absolutePath(), folder + "/1");
    QVERIFY(QFileInfo(first).fileName().contains(QRegularExpression("^\\d{17}\\.avi$")));

    m_session->advanceSeconds(180); // the rotation closes the file and opens the next
    QTRY_COMPARE_WITH_TIMEOUT(rows("Type = 4 AND FilePath = '" + first + "'"), 1, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(filesWithLastLargerThan(folder, 2, 60000), 30000);
    QCOMPARE(Tavrin_Client_isRecording(0), 1);
    const QString second = filesUnder(folder)[1];
    QCOMPARE(Tavrin_Client_StopManualRecord(0), 1);
    QTRY_COMPARE_WITH_TIMEOUT(rows("FilePath = '" + second + "'"), 1, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(Tavrin_Client_isRecording(0), 0, 30000);

    for (const QString &avi : {first, second}) {
        QCOMPARE(probe(avi), QString("h264,640,360"));
        const QString size = sqlite3(storageDb(), "SELECT FileSize FROM Records WHERE FilePath = '" + avi + "'");
        QCOMPARE(size.toLongLong(), QFileInfo(avi).size() / 1024);
    }
    const QString times = sqlite3(storageDb(), "SELECT StopTime - StartTime BETWEEN 180 AND 182, DeviceID, Channel"
                                               " FROM Records WHERE FilePath = '" + first + "'");
    QCOMPARE(times, QString("1|%1|0").arg(m_cam));
    Tavrin_Client_StopPreviewByWnd(0);
}

void TestLiveRecording::closedFilesAreIndexedOrDeletedBySize_data()
{
    QTest::addColumn<int>("bytes");
    QTest::addColumn<bool>("kept");
    QTest::newRow("3000 bytes: deleted") << 3000 << false;
    QTest::newRow("3001 bytes: indexed as 2 KB") << 3001 << true;
}

// The event that reports a closed file, as the live-view module sends it.
void TestLiveRecording::closedFilesAreIndexedOrDeletedBySize()
{
    QFETCH(int, bytes);
    QFETCH(bool, kept);
    const QString folder = m_dir.filePath(QString("closed/%1").arg(bytes));
    QDir().mkpath(folder);
    const QString path = folder + "/20260105080000000.avi";
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(bytes, 'x'));
    f.close();
    ClientMessage closed = makeMessage(10, KindEvent);
    closed.setParam(7, m_cam);
    closed.setParam(1, 1);
    closed.setParam(2, 1);
    closed.setParam(3, 9);
    closed.setParam(4, 2);
    closed.setParam(8, 1000);
    closed.setParam(9, 1060);
    closed.setText("20260105080000000.avi");
    closed.setSecondText(folder.toLocal8Bit());
    CPlayWindowManager::Instance()->pushIncoming(closed);
    if (kept) {
        QTRY_COMPARE_WITH_TIMEOUT(sqlite3(storageDb(), "SELECT Type, Wnd, FileSize FROM Records WHERE FilePath = '"
                                                           + path + "'"),
                                  QString("2|9|2"), 30000);
        QVERIFY(QFile::exists(path));
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(path), 30000);
        QCOMPARE(rows("FilePath = '" + path + "'"), 0);
    }
}

void TestLiveRecording::planRecordingFollowsTheWindowPlan()
{
    QVERIFY(open(1, 0));
    const QString folder = root() + "/Ch1_Gate";
    Tavrin_WindowPlanInfo plan = allDayPlan(1, true);
    QCOMPARE(Tavrin_Client_SetChronotab(&plan), 1);
    m_session->advanceSeconds(5); // the plan walker's pass
    QTRY_VERIFY_WITH_TIMEOUT(firstFileLargerThan(folder, 60000), 30000);
    const QString file = filesUnder(folder)[0];
    QVERIFY2(QFileInfo(file).fileName().contains(QRegularExpression("^\\d{8}_\\d{9}\\.avi$")), qPrintable(file));
    QCOMPARE(Tavrin_Client_isRecording(1), 1);

    // Switching the plan off (the record button) stops the recording it
    // started at once: the test's clock stands still, so no pass of the plan
    // walker comes to do it.
    plan.Enable = 0;
    QCOMPARE(Tavrin_Client_SetChronotab(&plan), 1);
    QTRY_COMPARE_WITH_TIMEOUT(rows("Type = 4 AND FilePath = '" + file + "'"), 1, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(Tavrin_Client_isRecording(1), 0, 30000);
    QCOMPARE(probe(file), QString("h264,640,360"));
    Tavrin_Client_StopPreviewByWnd(1);
}

void TestLiveRecording::h265PlanRecordingGivesH265File()
{
    QVERIFY(open(2, 1));
    const QString folder = root() + "/Ch2_Gate";
    Tavrin_WindowPlanInfo plan = allDayPlan(2, true);
    QCOMPARE(Tavrin_Client_SetChronotab(&plan), 1);
    m_session->advanceSeconds(5);
    QTRY_VERIFY_WITH_TIMEOUT(firstFileLargerThan(folder, 60000), 30000);
    const QString file = filesUnder(folder)[0];
    QVERIFY2(file.endsWith(".h265"), qPrintable(file));
    // The packet time (2 minutes) closes the file; the next pass starts another.
    m_session->advanceSeconds(120);
    QTRY_COMPARE_WITH_TIMEOUT(rows("FilePath = '" + file + "'"), 1, 30000);
    plan.Enable = 0;
    Tavrin_Client_SetChronotab(&plan);
    m_session->advanceSeconds(5);
    int frames = 0;
    const auto decoded = decodeRaw(file, &frames);
    QVERIFY(frames > 10);
    QCOMPARE(decoded.errors, 0);
    QCOMPARE(decoded.pictures, frames);
    QCOMPARE(decoded.width, 640);
    Tavrin_Client_StopPreviewByWnd(2);
}

void TestLiveRecording::motionAndAlarmRecordingsHaveTheirFolders()
{
    Tavrin_ChronotabTimeInfo week;
    week.DeviceID = int(m_cam);
    week.Channel = 0;
    for (auto &day : week.Days) {
        day.Periods[0].RecordType = CHRONOTAB_RECORD_MOTION | CHRONOTAB_RECORD_ALARM;
        day.Periods[0].StartTime = 0;
        day.Periods[0].EndTime = 86400;
    }
    QCOMPARE(Tavrin_Client_AddChronotabTime(&week), 1);
    QVERIFY(open(3, 0));
    const time_t now = Clock::instance().now().toSecsSinceEpoch();
    Tavrin_Client_StartAlarmRecord(m_cam, 0, 9, now, now + 15); // face detection: a motion kind
    Tavrin_Client_StartAlarmRecord(m_cam, 0, 1, now, now + 15);
    const QString motion = root() + "/Motion/Ch1_Gate";
    const QString alarm = root() + "/Alarm/Ch1_Gate";
    QTRY_VERIFY_WITH_TIMEOUT(firstFileLargerThan(motion, 30000), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(firstFileLargerThan(alarm, 30000), 30000);
    const QString motionFile = filesUnder(motion)[0];
    const QString alarmFile = filesUnder(alarm)[0];
    for (const QString &f : {motionFile, alarmFile})
        QVERIFY2(QFileInfo(f).fileName().contains(QRegularExpression("^\\d{17}\\.avi$")), qPrintable(f));
    // Closing the window ends both recordings; their files are indexed.
    Tavrin_Client_StopPreviewByWnd(3);
    QTRY_COMPARE_WITH_TIMEOUT(rows("Type = 2 AND FilePath = '" + motionFile + "'"), 1, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(rows("Type = 1 AND FilePath = '" + alarmFile + "'"), 1, 30000);
    QCOMPARE(probe(motionFile), QString("h264,640,360"));
    QCOMPARE(probe(alarmFile), QString("h264,640,360"));
}

void TestLiveRecording::fullDisksStopRecording()
{
    std::atomic<int> fullEvents{0};
    CAppThread::instance()->setEventHandler(12, [&](const ClientMessage &) { ++fullEvents; });
    QVERIFY(open(4, 1));
    const QString folder = root() + "/Ch2_Gate";
    const QStringList before = filesUnder(folder);
    Tavrin_WindowPlanInfo plan = allDayPlan(4, true);
    QCOMPARE(Tavrin_Client_SetChronotab(&plan), 1);
    m_session->advanceSeconds(5);
    QTRY_VERIFY_WITH_TIMEOUT(newFileLargerThan(folder, before, 30000), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(Tavrin_Client_isRecording(4), 1, 30000);

    m_space.freeMB = 900; // below the reserve of 1000 MB
    m_session->advanceSeconds(3);
    QTRY_VERIFY_WITH_TIMEOUT(fullEvents > 0, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(Tavrin_Client_isRecording(4), 0, 30000);
    QCOMPARE(CLocalRecordSettings::Instance()->recordRoot(), QString());
    // Nothing starts again while the disk is full.
    m_session->advanceSeconds(6);
    QCOMPARE(Tavrin_Client_isRecording(4), 0);
    m_space.freeMB = 100000;
    plan.Enable = 0;
    Tavrin_Client_SetChronotab(&plan);
    CAppThread::instance()->setEventHandler(12, [](const ClientMessage &e) { CMonitorHandle::Instance()->OnEvent(e); });
    Tavrin_Client_StopPreviewByWnd(4);
}

// A plan of another window that took over the session's plan recording
// leaves the session's window number behind; the window that shows the
// stream still closes it.
void TestLiveRecording::closeFindsTheStreamThatAPlanMoved()
{
    const QByteArray key = CMonitorMdl::sessionKey(int(m_cam), 0, 0);
    QVERIFY(open(6, 0));
    QVERIFY(open(7, 0)); // the session moves to window 7; window 6 keeps its state
    int port = -1;
    QVERIFY(liveModule()->sessionStreams(key, &port) && port == 7);
    CMonitorHandle::Instance()->StartPlanRecordByWnd(7, root());
    QTRY_COMPARE_WITH_TIMEOUT(Tavrin_Client_isRecording(7), 1, 30000);
    CMonitorHandle::Instance()->StartPlanRecordByWnd(6, root());
    QTRY_VERIFY_WITH_TIMEOUT(HostNotes::instance().of(1, 13, m_cam).size() >= 2, 30000);
    const int streams = m_sim.control("counters", "cam")["liveStreamsActive"].asInt();
    HostNotes::instance().clear();
    Tavrin_Client_StopPreviewByWnd(7);
    QVERIFY(waitClosed(7));
    QTRY_VERIFY_WITH_TIMEOUT(!liveModule()->sessionStreams(key), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(m_sim.control("counters", "cam")["liveStreamsActive"].asInt(), streams - 1, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(Tavrin_Client_isRecording(6), 0, 30000);
    Tavrin_Client_StopPreviewByWnd(6);
}

// Plan files that close (by their packet time, or by the plan's stop) say
// nothing about the window's manual recording.
void TestLiveRecording::planFilesLeaveManualRecordingAlone()
{
    QVERIFY(open(8, 0));
    const QString planFolder = root() + "/Ch1_Gate";
    const QStringList before = filesUnder(planFolder);
    Tavrin_WindowPlanInfo plan = allDayPlan(8, true);
    QCOMPARE(Tavrin_Client_SetChronotab(&plan), 1);
    m_session->advanceSeconds(5);
    QTRY_COMPARE_WITH_TIMEOUT(Tavrin_Client_isRecording(8), 1, 30000);
    // A file of a few frames would be deleted, not indexed, when it closes:
    // it holds seconds of video first.
    const auto planFile = [&] {
        for (const QString &file : filesUnder(planFolder))
            if (!before.contains(file))
                return file;
        return QString();
    };
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(planFile()).size() > 60000, 30000);
    m_session->advanceSeconds(120); // the packet time closes the plan file
    QTRY_VERIFY_WITH_TIMEOUT(rows("Type = 4 AND Wnd = 8") >= 1, 30000);
    QCOMPARE(CPlayWindowManager::Instance()->getWindow(8)->isManualRecording(), false);
    m_session->advanceSeconds(6); // the plan walker starts the next plan file
    QTRY_COMPARE_WITH_TIMEOUT(Tavrin_Client_isRecording(8), 1, 30000);
    const QString folder = m_dir.filePath("manual8");
    QCOMPARE(Tavrin_Client_StartManualRecord(8, folder.toLocal8Bit().constData()), 1);
    QTRY_VERIFY_WITH_TIMEOUT(filesWithLastLargerThan(folder, 1, 60000), 30000);
    const QString manual = filesUnder(folder)[0];

    // The plan stops; the manual recording goes on and ends with the window.
    plan.Enable = 0;
    QCOMPARE(Tavrin_Client_SetChronotab(&plan), 1);
    m_session->advanceSeconds(5);
    QTRY_VERIFY_WITH_TIMEOUT(rows("Type = 4 AND Wnd = 8") >= 2, 30000);
    QVERIFY(CPlayWindowManager::Instance()->getWindow(8)->isManualRecording());
    QCOMPARE(Tavrin_Client_isRecording(8), 1);
    Tavrin_Client_StopPreviewByWnd(8);
    QTRY_COMPARE_WITH_TIMEOUT(rows("FilePath = '" + manual + "'"), 1, 30000);
    QCOMPARE(probe(manual), QString("h264,640,360"));
}

// A camera opened in a second window takes its stream there: the files of
// the first window's port are finished and indexed, and the new window
// records on its own.
void TestLiveRecording::movedStreamFinishesItsRecordings()
{
    QVERIFY(open(10, 0));
    const QString folder = m_dir.filePath("moved");
    QCOMPARE(Tavrin_Client_StartManualRecord(10, folder.toLocal8Bit().constData()), 1);
    QTRY_VERIFY_WITH_TIMEOUT(filesWithLastLargerThan(folder, 1, 60000), 30000);
    const QString first = filesUnder(folder)[0];
    QVERIFY(open(11, 0));
    QTRY_COMPARE_WITH_TIMEOUT(rows("Type = 4 AND FilePath = '" + first + "'"), 1, 30000);
    QCOMPARE(probe(first), QString("h264,640,360"));
    QTRY_VERIFY_WITH_TIMEOUT(!CPlayWindowManager::Instance()->getWindow(10)->isManualRecording(), 30000);

    QCOMPARE(Tavrin_Client_StartManualRecord(11, folder.toLocal8Bit().constData()), 1);
    QTRY_COMPARE_WITH_TIMEOUT(Tavrin_Client_isRecording(11), 1, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(firstFileLargerThan(folder + "/12", 60000), 30000);
    const QString second = filesUnder(folder + "/12")[0];
    // The first file no longer grows while the stream goes on into the
    // second: the new window's stream is not written into it.
    const qint64 firstSize = QFileInfo(first).size();
    const qint64 secondSize = QFileInfo(second).size();
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(second).size() > secondSize + 30000, 30000);
    QCOMPARE(QFileInfo(first).size(), firstSize);
    QCOMPARE(Tavrin_Client_StopManualRecord(11), 1);
    QTRY_COMPARE_WITH_TIMEOUT(rows("FilePath = '" + second + "'"), 1, 30000);
    QCOMPARE(probe(second), QString("h264,640,360"));
    Tavrin_Client_StopPreviewByWnd(11);
    Tavrin_Client_StopPreviewByWnd(10);
}

// The record button reads the recording state while the live-view module
// waits for a device that does not answer.
void TestLiveRecording::recordingStateAnswersWhileASlowDeviceOpens()
{
    const long slow = Tavrin_Client_AddDeviceByIP("127.0.0.1", m_sim.port("slow"), "admin", Password, 0, "Slow", 0, 0,
                                                  0, 0);
    QVERIFY(slow > 0 && HostNotes::instance().waitFor(1, 3, slow));
    QVERIFY(open(12, 0));
    Tavrin_WindowPlanInfo plan = allDayPlan(12, true);
    QCOMPARE(Tavrin_Client_SetChronotab(&plan), 1);
    m_session->advanceSeconds(5);
    QTRY_COMPARE_WITH_TIMEOUT(Tavrin_Client_isRecording(12), 1, 30000);
    QVERIFY(open(13, 1));

    // Frozen until the test has its answers.
    Json::Value freeze;
    freeze["seconds"] = 600;
    QCOMPARE(m_sim.control("freeze", "slow", freeze)["status"].asInt(), 0);
    QWidget *&w = m_windows[14];
    w = new QWidget;
    w->show();
    Tavrin_Client_CreatePlayWindow(14, w->winId(), 0);
    Tavrin_Client_StartPreview(slow, 14, 0, 0, 0);
    // The module is inside the open once the frozen device holds the open's
    // fisheye query.
    QTRY_VERIFY_WITH_TIMEOUT(m_sim.control("counters", "slow")["unanswered"]["config-get"].asInt() > 0, 30000);
    QCOMPARE(Tavrin_Client_isRecording(12), 1);
    QCOMPARE(Tavrin_Client_isRecording(13), 0);
    // The library hands the host its answers in the order they were made: had
    // the two answers above waited for the open, its result would reach the
    // host before the answer to a login asked for after them.
    const qsizetype logins = HostNotes::instance().of(1, 3, m_cam).size();
    Tavrin_Client_DeviceLoginOrLogout(m_cam, 1);
    QVERIFY(HostNotes::instance().waitFor(1, 3, m_cam, int(logins) + 1, 30000));
    QVERIFY(HostNotes::instance().of(2, 0, slow).isEmpty());
    freeze["seconds"] = 0;
    QCOMPARE(m_sim.control("freeze", "slow", freeze)["status"].asInt(), 0);
    // The slow open ends one way or the other once the device answers again.
    QVERIFY(QTest::qWaitFor([&] { return !HostNotes::instance().of(2, 0, slow).isEmpty(); }, 30000));
    plan.Enable = 0;
    Tavrin_Client_SetChronotab(&plan);
    m_session->advanceSeconds(5);
    for (int window : {12, 13, 14})
        Tavrin_Client_StopPreviewByWnd(window);
}

// The demo NVR's channel 8 sends H.265: a manual recording of it is a raw
// ".h265" file that is indexed, found, decoded and played.
void TestLiveRecording::h265ManualRecordingWritesH265File()
{
    const long nvr = Tavrin_Client_AddDeviceByIP("127.0.0.1", m_sim.port("nvr"), "admin", Password, 0, "Demo NVR", 0,
                                                 0, 0, 0);
    QVERIFY(nvr > 0 && HostNotes::instance().waitFor(1, 3, nvr));
    QVERIFY(open(15, 7, nvr));
    const QString folder = m_dir.filePath("manual h265");
    const int64_t begin = Clock::instance().now().toSecsSinceEpoch();
    QCOMPARE(Tavrin_Client_StartManualRecord(15, folder.toLocal8Bit().constData()), 1);
    QTRY_COMPARE_WITH_TIMEOUT(Tavrin_Client_isRecording(15), 1, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(filesWithLastLargerThan(folder, 1, 60000), 30000);
    const QString file = filesUnder(folder)[0];
    QVERIFY2(file.endsWith(".h265") && QFileInfo(file).absolutePath() == folder + "/16", qPrintable(file));
    QCOMPARE(Tavrin_Client_StopManualRecord(15), 1);
    QTRY_COMPARE_WITH_TIMEOUT(rows("Type = 4 AND FilePath = '" + file + "'"), 1, 30000);
    int frames = 0;
    const auto decoded = decodeRaw(file, &frames);
    QVERIFY(frames > 10);
    QCOMPARE(decoded.errors, 0);
    QCOMPARE(decoded.pictures, frames);
    QCOMPARE(decoded.width, 640);

    Tavrin_RecordInfo found[8];
    int count = 8;
    const int64_t end = Clock::instance().now().toSecsSinceEpoch() + 10;
    QCOMPARE(Tavrin_Client_QureyLocalRecordByChannel(nvr, 7, int(begin & 0xffffffff), int(begin >> 32),
                                                     int(end & 0xffffffff), int(end >> 32), 0, found, &count),
             1);
    QCOMPARE(QString::fromLocal8Bit(found[0].FileName), file);

    struct Played
    {
        QAtomicInt reports, ends;
        static void callback(int, int value, int64_t, void *user)
        {
            auto *self = static_cast<Played *>(user);
            (value == -1 ? self->ends : self->reports).fetchAndAddOrdered(1);
        }
    } played;
    QCOMPARE(Tavrin_Client_CreatePlayWindow(258, 0, 1), 0);
    QCOMPARE(Tavrin_Client_PlaybackByFile(258, found, 1, 0, 0, &Played::callback, &played), 1);
    int mode = 0;
    QCOMPARE(Tavrin_Client_GetPlaybackStatus(258, &mode), 1);
    QCOMPARE(mode, 3);
    QVERIFY(QTest::qWaitFor([&] { return played.ends.loadRelaxed() >= 1; }, 60000));
    Tavrin_Client_StopPlayback(258);
    Tavrin_Client_StopPreviewByWnd(15);
}

// With a key frame only every two seconds, a file that waited for the next
// one would lose up to two seconds: each start asks the device for one.
void TestLiveRecording::recordingsStartAtAKeyFrameAskedFor()
{
    QVERIFY(open(16, 0));
    const auto keyFrameRequests = [this] { return m_sim.control("counters", "cam")["keyFrameRequests"].asInt(); };
    const int before = keyFrameRequests();
    const QString folder = m_dir.filePath("keyframe");
    QCOMPARE(Tavrin_Client_StartManualRecord(16, folder.toLocal8Bit().constData()), 1);
    QTRY_COMPARE_WITH_TIMEOUT(Tavrin_Client_isRecording(16), 1, 30000);
    // The request goes out right after the recording starts.
    QTRY_COMPARE_WITH_TIMEOUT(keyFrameRequests(), before + 1, 30000);
    QTest::qWait(1600);
    QCOMPARE(Tavrin_Client_StopManualRecord(16), 1);
    QTRY_COMPARE_WITH_TIMEOUT(Tavrin_Client_isRecording(16), 0, 30000);
    const QString file = filesUnder(folder).value(0);
    QTRY_COMPARE_WITH_TIMEOUT(rows("FilePath = '" + file + "'"), 1, 30000);
    QProcess p;
    p.start("ffprobe", {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                        "stream=nb_read_frames", "-of", "csv=p=0", file});
    p.waitForFinished(30000);
    const int frames = QString::fromUtf8(p.readAllStandardOutput()).trimmed().toInt();
    // At least the last second of the 1.6 s at 15 frames a second.
    QVERIFY2(frames >= 15, qPrintable(QString::number(frames)));

    CMonitorHandle::Instance()->StartPlanRecordByWnd(16, root());
    QTRY_COMPARE_WITH_TIMEOUT(keyFrameRequests(), before + 2, 30000);
    CMonitorHandle::Instance()->StopPlanRecordByWnd(16);
    QTRY_COMPARE_WITH_TIMEOUT(Tavrin_Client_isRecording(16), 0, 30000);
    Tavrin_Client_StopPreviewByWnd(16);
}

// Files split off at their size limit (small here) are reported and indexed
// like every other closed file.
void TestLiveRecording::planFilesSplitAtTheirSizeLimitAreIndexed()
{
    AviWriter::setDefaultSizeLimit(150000);
    QVERIFY(open(17, 0));
    const QString folder = root() + "/Ch1_Gate";
    const QStringList before = filesUnder(folder);
    CMonitorHandle::Instance()->StartPlanRecordByWnd(17, root());
    QTRY_VERIFY_WITH_TIMEOUT(filesUnder(folder).size() >= before.size() + 3, 30000);
    CMonitorHandle::Instance()->StopPlanRecordByWnd(17);
    QTRY_COMPARE_WITH_TIMEOUT(Tavrin_Client_isRecording(17), 0, 30000);
    AviWriter::setDefaultSizeLimit(0);
    for (const QString &file : filesUnder(folder)) {
        if (before.contains(file))
            continue;
        QVERIFY2(QFileInfo(file).size() <= 150000, qPrintable(file));
        QTRY_COMPARE_WITH_TIMEOUT(rows("FilePath = '" + file + "'"), 1, 30000);
        QCOMPARE(probe(file), QString("h264,640,360"));
    }
    Tavrin_Client_StopPreviewByWnd(17);
}

void TestLiveRecording::playerFilesGoOnPastTheirSizeLimit_data()
{
    QTest::addColumn<bool>("manual");
    QTest::addColumn<int>("type");
    QTest::newRow("manual") << true << 4;
    QTest::newRow("device alarm") << false << 1;
}

// Manual and device-alarm recordings (the player's) go on in the next file
// when one reaches its size limit (small here): every file stays within it,
// reads as AVI and is indexed; the recording runs on until it is stopped.
void TestLiveRecording::playerFilesGoOnPastTheirSizeLimit()
{
    QFETCH(bool, manual);
    QFETCH(int, type);
    constexpr int Limit = 150000;
    const int window = manual ? 18 : 19;
    AviWriter::setDefaultSizeLimit(Limit);
    QString folder;
    if (manual) {
        QVERIFY(open(window, 0));
        const QString base = m_dir.filePath("manualSplit");
        folder = base + QString("/%1").arg(window + 1);
        QCOMPARE(Tavrin_Client_StartManualRecord(window, base.toLocal8Bit().constData()), 1);
    } else {
        folder = CDataCenter::Instance()->alarmRecordFolder() + "/Ch1_Gate";
        const time_t now = Clock::instance().now().toSecsSinceEpoch();
        Tavrin_Client_StartDevAlarmRecord(m_cam, 0, 2, now, now + 600, window);
    }
    const auto parts = [&] { return filesUnder(folder).filter(QRegularExpression("\\.avi$")).size(); };
    // The record timer reports each finished file once a second of the clock.
    QVERIFY(QTest::qWaitFor([&] {
        m_session->advanceSeconds(1);
        // Three finished and indexed parts: the last one, which the stop may
        // leave small enough to be deleted, is not among them.
        return parts() >= 4 && rows(QString("Type = %1 AND FilePath LIKE '%2/%'").arg(type).arg(folder)) >= 3;
    }, 60000));
    if (manual) {
        QCOMPARE(Tavrin_Client_isRecording(window), 1);
        QCOMPARE(Tavrin_Client_StopManualRecord(window), 1);
    } else {
        Tavrin_Client_StopDevAlarmRecord(m_cam, 0, 2, window);
    }
    // A last file of 3000 bytes or less is deleted rather than indexed.
    const auto indexed = [&] {
        return rows(QString("Type = %1 AND FilePath LIKE '%2/%'").arg(type).arg(folder)) == filesUnder(folder).size();
    };
    QTRY_VERIFY_WITH_TIMEOUT(indexed(), 30000);
    AviWriter::setDefaultSizeLimit(0);
    const QStringList files = filesUnder(folder);
    QVERIFY(files.size() >= 3);
    for (const QString &file : files) {
        QVERIFY2(QFileInfo(file).size() <= Limit, qPrintable(file));
        QCOMPARE(probe(file), QString("h264,640,360"));
        if (!manual)
            QVERIFY2(QFileInfo(file).fileName().startsWith("Motion Detect_"), qPrintable(file));
    }
    if (manual)
        Tavrin_Client_StopPreviewByWnd(window);
}

QTEST_MAIN(TestLiveRecording)
void TestLiveRecording::manualRecordingByChannelAndSwitch_data()
{
    QTest::addColumn<bool>("byChannel");
    QTest::newRow("switched off again") << false;
    QTest::newRow("stopped by its channel") << true;
}

// Window 21 (channel 1) is switched to recording and then ended either way:
// its file is indexed and it records no more, while window 0, recording
// channel 0 from its button all along, still records and still refuses a
// second start.
void TestLiveRecording::manualRecordingByChannelAndSwitch()
{
    QFETCH(bool, byChannel);
    QVERIFY(open(0, 0));
    QVERIFY(open(21, 1));
    const QString bystander = m_dir.filePath(QString("bystander/%1").arg(byChannel));
    QCOMPARE(Tavrin_Client_StartManualRecord(0, bystander.toLocal8Bit().constData()), 1);
    QTRY_COMPARE_WITH_TIMEOUT(Tavrin_Client_StartManualRecord(0, nullptr), -1, 30000);

    // Manual files are named by the clock, which stands still: a second on,
    // this row's file is not the last row's.
    m_session->advanceSeconds(1);
    CMonitorHandle *handle = CMonitorHandle::Instance();
    const QString where = QString("DeviceID = %1 AND Channel = 1 AND Type = 4").arg(m_cam);
    const int indexed = rows(where);
    const QString records = CDataCenter::Instance()->recordFolder();
    const QStringList before = filesUnder(records);
    handle->SwitchManualRecord(21);
    QTRY_COMPARE_WITH_TIMEOUT(Tavrin_Client_isRecording(21), 1, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(newFileLargerThan(records, before, 60000), 30000);
    if (byChannel)
        handle->StopManualRecordByChannel(m_cam, 1);
    else
        handle->SwitchManualRecord(21);
    QTRY_COMPARE_WITH_TIMEOUT(rows(where), indexed + 1, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(Tavrin_Client_isRecording(21), 0, 30000);
    const QString file = sqlite3(storageDb(), "SELECT FilePath FROM Records WHERE " + where
                                                  + " ORDER BY rowid DESC LIMIT 1");
    QVERIFY2(file.startsWith(records + "/"), qPrintable(file));

    QCOMPARE(Tavrin_Client_isRecording(0), 1);
    QCOMPARE(Tavrin_Client_StartManualRecord(0, nullptr), -1);
    QCOMPARE(Tavrin_Client_StopManualRecord(0), 1);
    QTRY_COMPARE_WITH_TIMEOUT(Tavrin_Client_isRecording(0), 0, 30000);
    Tavrin_Client_StopPreviewByWnd(0);
    Tavrin_Client_StopPreviewByWnd(21);
}

void TestLiveRecording::everyManualRecordingStops()
{
    QVERIFY(open(23, 0));
    QVERIFY(open(24, 1));
    const QString folder = m_dir.filePath("every-manual");
    QCOMPARE(Tavrin_Client_StartManualRecord(23, (folder + "/a").toLocal8Bit().constData()), 1);
    QCOMPARE(Tavrin_Client_StartManualRecord(24, (folder + "/b").toLocal8Bit().constData()), 1);
    QTRY_VERIFY_WITH_TIMEOUT(firstFileLargerThan(folder + "/a", 60000) && firstFileLargerThan(folder + "/b", 60000),
                             30000);
    QVERIFY(Tavrin_Client_isRecording(23) == 1 && Tavrin_Client_isRecording(24) == 1);
    liveModule()->StopAllManualRecords(0);
    const QString where = "Type = 4 AND FilePath LIKE '" + folder + "/%'";
    QTRY_COMPARE_WITH_TIMEOUT(rows(where), 2, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(Tavrin_Client_isRecording(23) + Tavrin_Client_isRecording(24), 0, 30000);
    QCOMPARE(sqlite3(storageDb(), "SELECT group_concat(Channel) FROM (SELECT Channel FROM Records WHERE " + where
                                      + " ORDER BY Channel)"),
             QString("0,1"));
    Tavrin_Client_StopPreviewByWnd(23);
    Tavrin_Client_StopPreviewByWnd(24);
}

// The plan recording that runs on channel 0 is entered with the index type
// of each alarm type, window 0 and the times it is given, under the path of
// the file being written.
void TestLiveRecording::runningPlanRecordingIsIndexedByAlarmType()
{
    QVERIFY(open(22, 0));
    Tavrin_WindowPlanInfo plan = allDayPlan(22, true);
    QCOMPARE(Tavrin_Client_SetChronotab(&plan), 1);
    m_session->advanceSeconds(5); // the plan walker's pass
    QTRY_COMPARE_WITH_TIMEOUT(Tavrin_Client_isRecording(22), 1, 30000);
    const QString folder = root() + "/Ch1_Gate";
    QTRY_VERIFY_WITH_TIMEOUT(!filesUnder(folder).isEmpty(), 30000);

    const struct
    {
        int alarmType;
        int indexType;
    } cases[] = {{2, 2}, {3, 2}, {4, 2}, {7, 2}, {8, 2}, {9, 2}, {1, 1}, {0, 0}, {5, 0}, {6, 0}};
    qint64 start = 1700000000;
    for (const auto &c : cases) {
        ClientMessage m = makeMessage(0, KindRequest);
        m.setParam(7, m_cam);
        m.setParam(1, 0);
        m.setParam(2, c.alarmType);
        m.setParam(8, start);
        m.setParam(9, start + 60);
        QCOMPARE(liveModule()->IndexRunningPlanRecord(m), 0);
        const QString row = sqlite3(storageDb(), QString("SELECT Type, Wnd, StopTime, DeviceID, Channel, FilePath"
                                                         " FROM Records WHERE StartTime = %1").arg(start));
        const QStringList fields = row.split('|');
        QCOMPARE(fields.size(), 6);
        QCOMPARE(fields.mid(0, 5).join('|'), QString("%1|0|%2|%3|0").arg(c.indexType).arg(start + 60).arg(m_cam));
        QVERIFY2(filesUnder(folder).contains(fields[5]), qPrintable(fields[5]));
        start += 1000;
    }
    // Channel 1 has no session: nothing is entered.
    ClientMessage none = makeMessage(0, KindRequest);
    none.setParam(7, m_cam);
    none.setParam(1, 1);
    none.setParam(8, start);
    QCOMPARE(liveModule()->IndexRunningPlanRecord(none), -1);
    QCOMPARE(rows(QString("StartTime = %1").arg(start)), 0);

    plan.Enable = 0;
    QCOMPARE(Tavrin_Client_SetChronotab(&plan), 1);
    QTRY_COMPARE_WITH_TIMEOUT(Tavrin_Client_isRecording(22), 0, 30000);
    Tavrin_Client_StopPreviewByWnd(22);
}

void TestLiveRecording::recordFolderSpaceCheck_data()
{
    QTest::addColumn<qint64>("freeMB");
    QTest::addColumn<int>("answer");
    QTest::newRow("21 MB free") << qint64(21) << 0;
    QTest::newRow("20 MB free") << qint64(20) << -1;
    QTest::newRow("nothing free") << qint64(0) << -1;
    QTest::newRow("free space unreadable") << qint64(-1) << -1; // the source answers -1 MB in bytes
}

void TestLiveRecording::recordFolderSpaceCheck()
{
    QFETCH(qint64, freeMB);
    QFETCH(int, answer);
    const qint64 kept = m_space.freeMB;
    m_space.freeMB = freeMB;
    const int result = CMonitorMdl::CheckRecordFolderSpace();
    m_space.freeMB = kept;
    QCOMPARE(result, answer);
}

#include "TestLiveRecording.moc"
