// The version check against our update server on loopback: the installed
// numbers, what the check sends, the offered version, the update button
// that shows only while a newer version is offered, and the updater started
// with its four arguments.
#include "ArgumentRecord.h"
#include "CAppVersionInfo.h"
#include "CCloudSim.h"
#include "CGlobalLogic.h"
#include "CIniFile.h"
#include "CMainTabBar.h"
#include "ManualClock.h"
#include "ShellTestSupport.h"

#include <QToolButton>
#include <QtTest>
#include <cstring>

class TestVersionCheck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void installedNumbers();
    void checkSendsAndReadsVersions();
    void updateButtonOnlyForNewerVersion();
    void startUpdateRunsUpdaterWithFourArguments();
    void cleanupTestCase();

private:
    int requestsContaining(const QByteArray &text) const;
    TestAppDir m_app;
    ManualClock m_clock;
    std::unique_ptr<cloudsim::CCloudSim> m_server;
};

void TestVersionCheck::initTestCase()
{
    m_server = std::make_unique<cloudsim::CCloudSim>();
    QVERIFY(m_server->start(0));
    QVERIFY(ShellTest::prepareAppDir(m_app));
    CIniFile ini(m_app.file("config.ini"));
    ini.setValue("Update/Port", int(m_server->port()));
    QVERIFY(ini.sync());
    // Ten minutes between checks pass in about a second.
    Clock::install(&m_clock);
    CGlobalLogic::Instance();
}

void TestVersionCheck::cleanupTestCase()
{
    CAppVersionInfo::UnInstance();
    CGlobalLogic::UnInstance();
    Clock::install(nullptr);
}

int TestVersionCheck::requestsContaining(const QByteArray &text) const
{
    int count = 0;
    for (const cloudsim::CloudSimRequest &request : m_server->requests())
        count += QByteArray::fromStdString(request.body).contains(text) ? 1 : 0;
    return count;
}

void TestVersionCheck::installedNumbers()
{
    const AppVersionRecord &installed = CAppVersionInfo::Instance()->getVersionInfo();
    QVERIFY(CAppVersionInfo::Instance()->hasVersionFile());
    QCOMPARE(installed.version, QString("V2.0.1.3.4567"));
    const quint32 expected[5] = {2, 0, 1, 3, 4567};
    for (int i = 0; i < 5; ++i)
        QCOMPARE(installed.numbers[i], expected[i]);
    QCOMPARE(installed.releaseDate.date(), QDate(2015, 6, 9));
    QCOMPARE(installed.appName, QString("Bastrel"));
    QCOMPARE(CAppVersionInfo::checkVersionText(installed), QString("1.20.1.3"));
    // Four parts leave the numbers at zero.
    quint32 four[5] = {};
    CAppVersionInfo::parseVersionNumbers("V2.0.1.3", four);
    QCOMPARE(four[0], 0u);
}

void TestVersionCheck::checkSendsAndReadsVersions()
{
    m_server->accounts().setUpdateOffer({"1.20.5.9", "https://updates.example/bastrel-2.20.5.9", "Faster", {}});
    CAppVersionInfo *versions = CAppVersionInfo::Instance();
    QVERIFY(versions->checkUpdate());
    QVERIFY(requestsContaining("1.20.1.3") > 0);
    const AppVersionRecord offered = versions->availableVersion();
    QCOMPARE(offered.version, QString("V2.20.5.9"));
    QCOMPARE(offered.updateAddress, QString("https://updates.example/bastrel-2.20.5.9"));
    QCOMPARE(offered.whatsNew, QString("Faster"));
    m_server->accounts().setUpdateOffer({});
    QVERIFY(!versions->checkUpdate());
}

void TestVersionCheck::updateButtonOnlyForNewerVersion()
{
    QWidget window;
    CMainTabBar bar(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // No offer: the thread's checks reach the server, the button stays hidden.
    const int before = requestsContaining("1.20.1.3");
    QTRY_VERIFY_WITH_TIMEOUT(requestsContaining("1.20.1.3") > before, 30000);
    QVERIFY(!bar.updateButton()->isVisible());
    m_server->accounts().setUpdateOffer({"1.20.5.9", "https://updates.example/bastrel-2.20.5.9", "Faster", {}});
    QTRY_VERIFY_WITH_TIMEOUT(bar.updateButton()->isVisible(), 30000);
}

void TestVersionCheck::startUpdateRunsUpdaterWithFourArguments()
{
    const QString updater = m_app.file("Pavonet");
    QVERIFY(QFile::link(qEnvironmentVariable("TAVRIN_BIN_DIR") + "/Pavonet", updater));
    const QString record = m_app.file("pavonet-arguments.json");
    qputenv("TAVRIN_RECORD_ARGUMENTS", record.toUtf8());
    CAppVersionInfo *versions = CAppVersionInfo::Instance();
    m_server->accounts().setUpdateOffer({"1.20.5.9", "https://updates.example/bastrel-2.20.5.9", "Faster", {}});
    QVERIFY(versions->checkUpdate());
    QSignalSpy updated(versions, &CAppVersionInfo::appUpdated);
    QVERIFY(versions->startUpdate());
    QCOMPARE(updated.size(), 1);
    QCOMPARE(updated.at(0).at(0).toBool(), false);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 30000);
    QCOMPARE(ArgumentRecord::read(record),
             (QStringList{"https://updates.example/bastrel-2.20.5.9", m_app.path() + "/updates/",
                          QCoreApplication::applicationName(), m_app.path()}));
    QVERIFY(QFileInfo(m_app.file("updates")).isDir());
    // Started once: nothing more to start.
    QVERIFY(!versions->startUpdate());
    qunsetenv("TAVRIN_RECORD_ARGUMENTS");
}

QTEST_MAIN(TestVersionCheck)
#include "TestVersionCheck.moc"
