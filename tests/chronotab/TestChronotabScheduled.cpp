// Chronotab records on the week plan for real: the stores are prepared
// through the library in this process, the executable runs against devsim on
// the wall clock, and after the quit request every file it left is indexed
// or was removed as too small.
#include "ChronotabTestSupport.h"
#include "DevsimFixture.h"
#include "RecordingTools.h"

#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <atomic>
#include <cstring>

using namespace ChronotabTest;

namespace {

constexpr const char *DevicePassword = "secret";

QStringList newFiles(const QString &folder, const QStringList &before)
{
    QStringList found;
    for (const QString &file : filesUnder(folder))
        if (!before.contains(file))
            found << file;
    return found;
}
} // namespace

class TestChronotabScheduled : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void plannedChannelRecordsAndIsIndexedAtQuit();
    void alarmOnTheDeviceStartsAnAlarmRecording_data();
    void alarmOnTheDeviceStartsAnAlarmRecording();

private:
    bool prepareStores();
    void startChronotab();
    void stopChronotab();
    QString userFile(const QString &name) const { return m_app.file("data/users/" + QString::fromUtf8(kRecordUser) + "/" + name); }
    QString root() const { return m_disk.filePath("Records/Record Plan"); }
    int indexed(const QString &file, int type = -1);

    DevsimFixture m_sim{{"id=cam,channels=2,password=secret"}};
    TestAppDir m_app;
    QTemporaryDir m_runtime;
    QTemporaryDir m_disk;
    QProcess m_process;
};

void TestChronotabScheduled::initTestCase()
{
    QVERIFY2(m_sim.start(), m_sim.error().c_str());
    QVERIFY(prepareAppDir(m_app));
    QVERIFY(prepareStores());
}

void TestChronotabScheduled::cleanupTestCase()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

// A case that failed leaves no Chronotab running for the next one.
void TestChronotabScheduled::cleanup()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.kill();
    m_process.waitForFinished();
    CIniFile(m_app.file("config.ini")).writeValue("Chronotab/RunStatus", "0");
}

// As Bastrel leaves them for Chronotab: the device, the plan slot and its
// week plan in the user's stores, the plan disk in the user's config.ini.
bool TestChronotabScheduled::prepareStores()
{
    Tavrin_Client_Init(0, &noteUserLoaded, nullptr, TAVRIN_CLIENT_MAIN_PROGRAM);
    bool ok = Tavrin_Client_UserLogin(kRecordUser, kRecordPassword, 0, "") == 1
              && QTest::qWaitFor([] { return s_userLoaded.load(); }, 30000);
    const long cam = ok ? Tavrin_Client_AddDeviceByIP("127.0.0.1", m_sim.port("cam"), "admin", DevicePassword, 0,
                                                      "Gate", 0, 0, 0, 0)
                        : 0;
    ok = ok && cam > 0;
    if (ok) {
        Tavrin_ChronotabDeviceInfo slot;
        slot.ID = 1;
        slot.DeviceID = int(cam);
        slot.RecordChannel = 0;
        std::strcpy(slot.Name, "Gate");
        const Tavrin_ChronotabTimeInfo week = allWeekPlan(int(cam), 0);
        ok = Tavrin_Client_AddChronotabDevice(slot) == 1 && Tavrin_Client_AddChronotabTime(&week) == 1;
    }
    Tavrin_Client_UnInit();
    CIniFile ini(userFile("config.ini"));
    return ok && ini.writeValue("Chronotab/DiskNo", m_disk.path()) && ini.writeValue("Chronotab/DiskReserveSpace", "1")
           && ini.writeValue("Chronotab/AlarmRecordDelayTime", "2") && ini.writeValue("Chronotab/OverWrite", "false");
}

void TestChronotabScheduled::startChronotab()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TAVRIN_APP_DIR", m_app.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_RUNTIME_DIR", m_runtime.path());
    env.insert("XDG_CONFIG_HOME", m_runtime.filePath("config"));
    // A failed run's output then tells which alarms reached Chronotab and
    // when the plan's channels opened.
    env.insert("QT_LOGGING_RULES", "chronotab.debug=true;tavrin.media.live.debug=true");
    env.insert("QT_MESSAGE_PATTERN", "%{time process} %{category}: %{message}");
    m_process.setProcessEnvironment(env);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(qEnvironmentVariable("TAVRIN_BIN_DIR") + "/Chronotab", {QString::fromUtf8(kRecordUser)});
    QVERIFY(m_process.waitForStarted());
    m_process.write(enciphered(kRecordPassword) + "\n");
    m_process.closeWriteChannel();
    QVERIFY(waitForRunStatus(m_app, 5, 60000));
}

void TestChronotabScheduled::stopChronotab()
{
    QVERIFY(CIniFile(m_app.file("config.ini")).writeValue("Chronotab/RunStatus", "7"));
    QVERIFY(m_process.waitForFinished(60000));
    QCOMPARE(m_process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_process.exitCode(), 0);
    QCOMPARE(runStatus(m_app), 0);
}

int TestChronotabScheduled::indexed(const QString &file, int type)
{
    QString sql = "SELECT COUNT(*) FROM Records WHERE FilePath = '" + QString(file).replace('\'', "''") + "'";
    if (type >= 0)
        sql += QString(" AND Type = %1").arg(type);
    return runTool("sqlite3", sqliteArguments(userFile("storage.db"), {sql})).toInt();
}

// The plan file grows while Chronotab runs; the quit request ends it, and
// whatever is left under the root is in storage.db.
void TestChronotabScheduled::plannedChannelRecordsAndIsIndexedAtQuit()
{
    startChronotab();
    const QString folder = root() + "/Ch1_Gate";
    QTRY_VERIFY_WITH_TIMEOUT(firstFileLargerThan(folder, 100000), 90000);
    const QString plan = filesUnder(folder)[0];
    QVERIFY2(QFileInfo(plan).fileName().contains(QRegularExpression("^\\d{8}_\\d{9}\\.avi$")), qPrintable(plan));
    stopChronotab();

    const QStringList left = filesUnder(root());
    QVERIFY(left.contains(plan));
    for (const QString &file : left) {
        QVERIFY2(indexed(file) == 1, qPrintable(file));
        QCOMPARE(probe(file), QString("h264,640,360"));
    }
    QCOMPARE(indexed(plan, 3), 1);
}

void TestChronotabScheduled::alarmOnTheDeviceStartsAnAlarmRecording_data()
{
    QTest::addColumn<bool>("onAtLogin");
    QTest::newRow("raised while the plan records") << false;
    // The device reports it ahead of the answer to the listen request of
    // Chronotab's login: it comes before the device is online.
    QTest::newRow("on as Chronotab logs in to the device") << true;
}

// An alarm input of the device that goes on while the plan allows alarm
// recording opens an alarm file; the end of the alarm closes it after the delay.
void TestChronotabScheduled::alarmOnTheDeviceStartsAnAlarmRecording()
{
    QFETCH(bool, onAtLogin);
    // Files of earlier runs are still there: this run's are the others.
    const QString planFolder = root() + "/Ch1_Gate";
    const QString folder = root() + "/Alarm/Ch1_Gate";
    const QStringList earlierPlanFiles = filesUnder(planFolder);
    const QStringList earlierAlarmFiles = filesUnder(folder);
    Json::Value raise;
    raise["channel"] = 0;
    raise["event"] = 1;
    raise["state"] = 1;
    if (onAtLogin)
        QCOMPARE(m_sim.control("alarm-on-listen", "cam", raise).get("status", -1).asInt(), 0);
    startChronotab();
    QTRY_VERIFY_WITH_TIMEOUT(newFileLargerThan(planFolder, earlierPlanFiles, 30000), 90000);
    // Raised once: every raise that reaches Chronotab is one more alarm to end.
    if (!onAtLogin)
        QVERIFY(QTest::qWaitFor(
            [&] { return m_sim.control("raise-alarm", "cam", raise).get("delivered", 0).asInt() > 0; }, 30000));
    QTRY_VERIFY_WITH_TIMEOUT(newFileLargerThan(folder, earlierAlarmFiles, 30000), 60000);
    const QStringList alarms = newFiles(folder, earlierAlarmFiles);
    QCOMPARE(alarms.size(), 1);
    const QString alarm = alarms.first();
    raise["state"] = 0;
    QVERIFY(m_sim.control("raise-alarm", "cam", raise).get("delivered", 0).asInt() > 0);
    // The file ends after the delay: it stops growing and is indexed as an alarm file.
    QTRY_COMPARE_WITH_TIMEOUT(indexed(alarm, 1), 1, 60000);
    const qint64 closedSize = QFileInfo(alarm).size();
    QTest::qWait(1500);
    QCOMPARE(QFileInfo(alarm).size(), closedSize);
    QCOMPARE(newFiles(folder, earlierAlarmFiles), alarms);
    QCOMPARE(probe(alarm), QString("h264,640,360"));
    stopChronotab();
}

QTEST_MAIN(TestChronotabScheduled)
#include "SqliteTool.h"
#include "TestChronotabScheduled.moc"
