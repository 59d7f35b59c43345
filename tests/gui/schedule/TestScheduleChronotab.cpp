// The page starts the real Chronotab for the logged-in user and asks it to
// quit, with the stores Chronotab records from: a simulated device in
// devices.db and an all-week plan for its first channel in chronotab.db.
#include "AppPaths.h"
#include "CAppVersionInfo.h"
#include "CChronotabWidget.h"
#include "ChronotabTestSupport.h"
#include "DeviceTestSupport.h"
#include "DevsimFixture.h"

#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <csignal>

using namespace ChronotabTest;

class TestScheduleChronotab : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void startRunsChronotabAndStopEndsIt();
    void failedStartIsAToast();

private:
    bool prepareSchedule();
    bool processGone(qint64 pid) const;

    DevsimFixture m_sim{{"id=cam,channels=2,password=secret"}};
    TestAppDir m_app;
    QTemporaryDir m_runtime;
    QTemporaryDir m_disk;
    CChronotabWidget *m_page = nullptr;
    qint64 m_pid = -1;
};

void TestScheduleChronotab::initTestCase()
{
    QVERIFY2(m_sim.start(), m_sim.error().c_str());
    QVERIFY(prepareAppDir(m_app));
    // Chronotab of the application folder; the started program inherits the
    // environment, so its tray question and autostart entry stay here.
    QVERIFY(QFile::link(qEnvironmentVariable("TAVRIN_BIN_DIR") + "/Chronotab", m_app.file("Chronotab")));
    qputenv("XDG_RUNTIME_DIR", m_runtime.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", m_runtime.filePath("config").toUtf8());
    QVERIFY(KitTest::loadShippedSkin(m_app));
    CModelManager::Instance();
    QVERIFY(CGlobalLogic::Instance()->userLogin(QString::fromUtf8(kRecordUser), QString::fromUtf8(kRecordPassword), 0,
                                                QString())
            == 1);
    QVERIFY(DeviceTest::loginSettled());
    QVERIFY(prepareSchedule());
    m_page = new CChronotabWidget(nullptr);
    m_page->resize(1280, 760);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
}

void TestScheduleChronotab::cleanupTestCase()
{
    if (m_pid > 0 && !processGone(m_pid))
        ::kill(pid_t(m_pid), SIGKILL);
    delete m_page;
    CAppVersionInfo::UnInstance();
    CModelManager::UnInstance();
    CGlobalLogic::UnInstance();
}

bool TestScheduleChronotab::prepareSchedule()
{
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    const int cam = gateway->addDevice(0, 0, "127.0.0.1", m_sim.port("cam"), QString(), "admin", "secret", "Gate",
                                       DEVICE_VENDOR_MAKER, 2, DEVICE_KIND_IPC, 1);
    if (cam <= 0)
        return false;
    Tavrin_ChronotabDeviceInfo slot;
    slot.ID = 1;
    slot.DeviceID = cam;
    slot.RecordChannel = 0;
    std::strcpy(slot.Name, "Gate");
    const Tavrin_ChronotabTimeInfo week = allWeekPlan(cam, 0);
    CIniFile ini(CMainIni::userFilePath());
    ini.setValue("Chronotab/DiskNo", m_disk.path());
    ini.setValue("Chronotab/DiskReserveSpace", "1");
    return gateway->addChronotabDevice(slot) == 1 && gateway->addChronotabTime(&week) == 1 && ini.sync();
}

// Gone, or a zombie its adopting process has not reaped yet.
bool TestScheduleChronotab::processGone(qint64 pid) const
{
    QFile stat(QString("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray text = stat.readAll();
    return text.mid(text.lastIndexOf(')') + 2, 1) == "Z";
}

void TestScheduleChronotab::startRunsChronotabAndStopEndsIt()
{
    QTRY_COMPARE_WITH_TIMEOUT(m_page->runText(), QString("Run status is not started"), 30000);
    QVERIFY(m_page->tabWidget()->isEnabled());

    QTest::mouseClick(m_page->runButton(), Qt::LeftButton);
    m_pid = m_page->startedProcessId();
    QVERIFY(m_pid > 0);
    QTRY_COMPARE_WITH_TIMEOUT(m_page->runText(), QString("Run status is running"), 30000);
    QVERIFY(!m_page->tabWidget()->isEnabled());
    QVERIFY(m_page->isRunning());
    QFile cmdline(QString("/proc/%1/cmdline").arg(m_pid));
    QVERIFY(cmdline.open(QIODevice::ReadOnly));
    const QByteArray arguments = cmdline.readAll();
    QCOMPARE(arguments.split('\0').value(1), kRecordUser);
    QVERIFY(!arguments.contains(kRecordPassword));
    QVERIFY(!arguments.contains(enciphered(kRecordPassword)));

    QTest::mouseClick(m_page->runButton(), Qt::LeftButton);
    QVERIFY(m_page->tabWidget()->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(processGone(m_pid), 30000);
    QCOMPARE(runStatus(m_app), 0);
    QTRY_COMPARE_WITH_TIMEOUT(m_page->runText(), QString("Run status is not started"), 30000);
    QVERIFY(m_page->tabWidget()->isEnabled());
    QVERIFY(!m_page->isRunning());
}

void TestScheduleChronotab::failedStartIsAToast()
{
    QVERIFY(QFile::remove(m_app.file("Chronotab")));
    QTest::mouseClick(m_page->runButton(), Qt::LeftButton);
    QCOMPARE(DeviceTest::toast(), QString("Start Chronotab failed"));
    QVERIFY(!m_page->isRunning());
    QVERIFY(m_page->tabWidget()->isEnabled());
    QCOMPARE(runStatus(m_app), 0);
}

QTEST_MAIN(TestScheduleChronotab)
#include "TestScheduleChronotab.moc"
