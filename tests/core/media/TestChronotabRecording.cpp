// The scheduled-recording program's road (client kind 1) against devsim on
// the test's clock: planned channels open at login without a player, the
// week plan starts plan files, motion and alarm files end after their delay,
// rotate at the packet time and end outside the plan; the alarm-link open
// records too.
#include "../devices/DeviceAccessSession.h"
#include "CDecodeChannelManager.h"
#include "CDiskSpace.h"
#include "CIniFile.h"
#include "CLocalRecordSettings.h"
#include "CLogicMdl.h"
#include "CMonitorMdl.h"
#include "CRealSession.h"
#include "DevsimFixture.h"
#include "RecordingTools.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>

using namespace tavrin;

namespace {

constexpr const char *Password = "secret";
constexpr int DelaySeconds = 10;
constexpr int PacketMinutes = 2;

CMonitorMdl *liveModule()
{
    return static_cast<CMonitorMdl *>(CAppThread::instance()->logic()->module(ModuleLiveView));
}

int secondOfDay()
{
    return Clock::instance().now().time().msecsSinceStartOfDay() / 1000;
}

// Every day: normal recording all day, motion all day, alarm until alarmEnd.
Tavrin_ChronotabTimeInfo weekPlan(int deviceId, int channel, int alarmEnd = 86400)
{
    Tavrin_ChronotabTimeInfo week;
    week.DeviceID = deviceId;
    week.Channel = channel;
    for (auto &day : week.Days) {
        day.PeriodNum = 2;
        day.Periods[0] = {CHRONOTAB_RECORD_NORMAL | CHRONOTAB_RECORD_MOTION, 0, 86400};
        day.Periods[1] = {CHRONOTAB_RECORD_ALARM, 0, alarmEnd};
    }
    return week;
}

} // namespace

class TestChronotabRecording : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void plannedChannelOpensAtLoginWithoutAPlayer();
    void motionAndAlarmFilesFollowTheirRules_data();
    void motionAndAlarmFilesFollowTheirRules();
    void alarmLinkOpenRecordsWithoutAPlayer();

private:
    int rows(const QString &where);
    QString root() const { return m_dir.filePath("disk0/Records/Record Plan"); }

    DevsimFixture m_sim{{"id=cam,channels=2,password=secret"}};
    std::unique_ptr<DeviceAccessSession> m_session;
    FakeDiskSpace m_space;
    QTemporaryDir m_dir;
    QString m_storage;
    long m_cam = 0;
};

void TestChronotabRecording::initTestCase()
{
    QVERIFY2(m_sim.start(), m_sim.error().c_str());
    CDiskSpace::install(&m_space);
    m_session = std::make_unique<DeviceAccessSession>();
    CDataCenter::Instance()->setClientKind(CDataCenter::ClientChronotab);
    QVERIFY(m_session->loginOperator());
    m_storage = CDataCenter::Instance()->userDataFolder() + "/storage.db";
    QDir().mkpath(m_dir.filePath("disk0"));
    CIniFile ini(CDataCenter::Instance()->userDataFolder() + "/config.ini");
    QVERIFY(ini.writeValue("Chronotab/DiskNo", m_dir.filePath("disk0")));
    QVERIFY(ini.writeValue("Chronotab/DiskReserveSpace", "1"));
    QVERIFY(ini.writeValue("Chronotab/FilePacketTime", QString::number(PacketMinutes)));
    QVERIFY(ini.writeValue("Chronotab/AlarmRecordDelayTime", QString::number(DelaySeconds)));
    QVERIFY(ini.writeValue("Chronotab/OverWrite", "false"));
    m_cam = Tavrin_Client_AddDeviceByIP("127.0.0.1", m_sim.port("cam"), "admin", Password, 0, "Gate", 0, 0, 0, 0);
    QVERIFY(m_cam > 0 && HostNotes::instance().waitFor(1, 3, m_cam));
}

void TestChronotabRecording::cleanupTestCase()
{
    m_session.reset();
    CDiskSpace::install(nullptr);
}

int TestChronotabRecording::rows(const QString &where)
{
    return sqlite3(m_storage, "SELECT COUNT(*) FROM Records WHERE " + where).toInt();
}

// Slot 1 plans channel 1 of the camera: at the next login it opens in
// window 0 on a frame reader only, and the week plan starts its plan file.
void TestChronotabRecording::plannedChannelOpensAtLoginWithoutAPlayer()
{
    Tavrin_ChronotabDeviceInfo slot;
    slot.ID = 1;
    slot.DeviceID = int(m_cam);
    slot.RecordChannel = 0;
    std::strcpy(slot.Name, "Gate");
    QCOMPARE(Tavrin_Client_AddChronotabDevice(slot), 1);
    const Tavrin_ChronotabTimeInfo week = weekPlan(int(m_cam), 0);
    QCOMPARE(Tavrin_Client_AddChronotabTime(&week), 1);
    Tavrin_Client_DeviceLoginOrLogout(m_cam, 0);
    QVERIFY(HostNotes::instance().waitFor(1, 4, m_cam));
    Tavrin_Client_DeviceLoginOrLogout(m_cam, 1);

    const QByteArray key = CMonitorMdl::sessionKey(int(m_cam), 0, 0);
    int port = -1;
    QTRY_VERIFY_WITH_TIMEOUT(liveModule()->sessionStreams(key, &port), 30000);
    QCOMPARE(port, 0);
    CDecodeChannel *channel = CDecodeChannelManager::Instance()->GetChannel(0);
    QVERIFY(!channel->isOpened()); // no player

    m_session->advanceSeconds(6); // the disk watcher chooses the root, the plan walker starts the plan file
    QTRY_COMPARE_WITH_TIMEOUT(CLocalRecordSettings::Instance()->recordRoot(), root(), 30000);
    m_session->advanceSeconds(6);
    const QString folder = root() + "/Ch1_Gate";
    QTRY_VERIFY_WITH_TIMEOUT(firstFileLargerThan(folder, 30000), 30000);
    const QString plan = filesUnder(folder)[0];
    QVERIFY2(QFileInfo(plan).fileName().contains(QRegularExpression("^\\d{8}_\\d{9}\\.avi$")), qPrintable(plan));
    // The frame reader parses the stream while a file records.
    QCOMPARE(channel->codecKind(), int(TW_CODEC_H264));
    // The packet time closes the plan file (type 3); the plan walker starts the next.
    m_session->advanceSeconds(PacketMinutes * 60 + 6);
    QTRY_COMPARE_WITH_TIMEOUT(rows("Type = 3 AND FilePath = '" + plan + "'"), 1, 30000);
    QCOMPARE(probe(plan), QString("h264,640,360"));
    QTRY_VERIFY_WITH_TIMEOUT(filesUnder(folder).size() == 2, 30000);
}

void TestChronotabRecording::motionAndAlarmFilesFollowTheirRules_data()
{
    QTest::addColumn<int>("alarmType");
    QTest::addColumn<bool>("alarmEnds");       // a stop request follows the start
    QTest::addColumn<int>("alarmPlanLeft");    // seconds of the alarm period left (0: all day)
    QTest::addColumn<int>("advance");
    QTest::addColumn<bool>("goesOn");          // a new file follows the closed one
    QTest::newRow("motion ends after the delay") << 2 << true << 0 << DelaySeconds + 2 << false;
    QTest::newRow("alarm ends after the delay") << 1 << true << 0 << DelaySeconds + 2 << false;
    QTest::newRow("motion goes on in a new file at the packet time") << 2 << false << 0 << PacketMinutes * 60 + 2
                                                                      << true;
    // The rule kept outside the plan: the file ends and no new one starts.
    QTest::newRow("alarm ends outside the plan") << 1 << false << 20 << 30 << false;
}

void TestChronotabRecording::motionAndAlarmFilesFollowTheirRules()
{
    QFETCH(int, alarmType);
    QFETCH(bool, alarmEnds);
    QFETCH(int, alarmPlanLeft);
    QFETCH(int, advance);
    QFETCH(bool, goesOn);
    const int type = alarmType == 1 ? 1 : 2;
    const QString folder = root() + (alarmType == 1 ? "/Alarm/Ch1_Gate" : "/Motion/Ch1_Gate");
    const Tavrin_ChronotabTimeInfo week =
        weekPlan(int(m_cam), 0, alarmPlanLeft ? secondOfDay() + alarmPlanLeft : 86400);
    QCOMPARE(Tavrin_Client_AddChronotabTime(&week), 1);
    const int before = filesUnder(folder).size();
    const time_t now = Clock::instance().now().toSecsSinceEpoch();
    Tavrin_Client_StartAlarmRecord(m_cam, 0, alarmType, now, now + 60);
    QTRY_VERIFY_WITH_TIMEOUT(filesUnder(folder).size() == before + 1
                                 && QFileInfo(filesUnder(folder).last()).size() > 30000,
                             30000);
    const QString file = filesUnder(folder).last();
    QVERIFY2(QFileInfo(file).fileName().contains(QRegularExpression("^\\d{17}\\.avi$")), qPrintable(file));
    // A stop reaches the live-view module as a request, which the module may
    // take after the clock has moved on: the file closes at the recording
    // pass after it, so the clock goes on until the file is indexed.
    if (alarmEnds)
        Tavrin_Client_StopAlarmRecord(m_cam, 0, alarmType, now, now + 60);
    const auto indexed = [&](const QString &path) {
        return rows(QString("Type = %1 AND FilePath = '%2'").arg(type).arg(path)) == 1;
    };
    m_session->advanceSeconds(advance);
    QVERIFY(m_session->advanceSecondsUntil([&] { return indexed(file); }, 30));
    QCOMPARE(probe(file), QString("h264,640,360"));
    if (goesOn) {
        QTRY_COMPARE_WITH_TIMEOUT(filesUnder(folder).size(), before + 2, 30000);
        // The next file ends by the delay once the alarm ends.
        Tavrin_Client_StopAlarmRecord(m_cam, 0, alarmType, now, now + 60);
        const QString next = filesUnder(folder).last();
        m_session->advanceSeconds(DelaySeconds + 2);
        QVERIFY(m_session->advanceSecondsUntil([&] { return indexed(next); }, 30));
    } else {
        QTest::qWait(1500); // no new file follows
        QCOMPARE(filesUnder(folder).size(), before + 1);
    }
}

// The open of the alarm-link threads on a login of their own: in this mode
// no player opens, and the frame reader feeds the session's record files.
void TestChronotabRecording::alarmLinkOpenRecordsWithoutAPlayer()
{
    const long login = DeviceAccessSession::device(int(m_cam)).LoginHandle;
    QVERIFY(login > 0);
    CRealSession session(int(m_cam), 1, 6);
    QVERIFY(session.OpenVideoOnLogin(6, 1, login, 0));
    QVERIFY(!CDecodeChannelManager::Instance()->GetChannel(6)->isOpened());
    const QString folder = m_dir.filePath("link");
    QVERIFY(session.StartMotionRecord(0, folder));
    QTRY_VERIFY_WITH_TIMEOUT(firstFileLargerThan(folder, 30000), 30000);
    QVERIFY(session.StopMotionRecord());
    QVERIFY(session.CloseVideoOnLogin(login, 6));
    const QString file = filesUnder(folder)[0];
    QCOMPARE(QFileInfo(file).absolutePath(), folder + "/Motion/Ch2_Gate");
    QCOMPARE(probe(file), QString("h264,640,360"));
}

QTEST_MAIN(TestChronotabRecording)
#include "TestChronotabRecording.moc"
