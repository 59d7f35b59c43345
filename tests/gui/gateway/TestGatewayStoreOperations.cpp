#include "AppPaths.h"
#include "CGlobalLogic.h"
#include "CLoadingWidget.h"
#include "CSqlLogManager.h"
#include "FancyMessageBox.h"
#include "QueuedSignalSpy.h"
#include "SqliteTool.h"
#include "TestAppDir.h"
#include "TextField.h"

#include <QProcess>
#include <QProgressBar>
#include <QtTest>

namespace {
QString run(const QString &program, const QStringList &args)
{
    QProcess process;
    process.start(program, args);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

QString logSql(const QString &sql)
{
    return run(QStringLiteral("sqlite3"), sqliteArguments(CSqlLogManager::databasePath(), {sql}));
}

// Waits until the log thread has written what the query counts.
bool logCountBecomes(const QString &sql, const QString &count)
{
    return QTest::qWaitFor([&] { return logSql(sql) == count; }, 30000);
}

Tavrin_TourGroupInfo tourGroup(const char *name)
{
    Tavrin_TourGroupInfo group;
    setField(group.Name, QByteArray(name));
    return group;
}

Tavrin_ProjectInfo tourProject(const char *name, int group)
{
    Tavrin_ProjectInfo project;
    setField(project.Name, QByteArray(name));
    project.GroupID = group;
    project.StayTime = 10;
    return project;
}
} // namespace

// The gateway's tour, view, recording, record-index, folder and log
// operations against the real core library and the user's real stores,
// logged in as the built-in administrator.
class TestGatewayStoreOperations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void tourGroups();
    void tourProjectsByGroup();
    void viewsWithoutVideo();
    void manualRecordingSwitch();
    void localRecordSearch();
    void foldersRoundTrip();
    void addressChangeLog();
    void writesAnnounceTheDevice();
    void upgradeProgressShowsTheAddress();
    void decoderSplit_data();
    void decoderSplit();

private:
    TestAppDir m_appDir;
    CGlobalLogic *m_gateway = nullptr;
};

void TestGatewayStoreOperations::initTestCase()
{
    m_gateway = CGlobalLogic::Instance();
    QCOMPARE(m_gateway->userLogin(QStringLiteral("admin"), QString(""), 0, QString()), 1);
    // The stores are open once the login has been logged.
    QVERIFY(logCountBecomes(QStringLiteral("select count(*) from operateLogInfo where SubLogType = 1"), "1"));
}

void TestGatewayStoreOperations::cleanupTestCase() { CGlobalLogic::UnInstance(); }

void TestGatewayStoreOperations::tourGroups()
{
    QSignalSpy added(m_gateway, &CGlobalLogic::tourGroupAdd);
    QSignalSpy removed(m_gateway, &CGlobalLogic::tourGroupRemoved);
    Tavrin_TourGroupInfo lobby = tourGroup("Lobby");
    const int lobbyId = m_gateway->appendTourGroup(&lobby);
    QVERIFY(lobbyId > 0);
    QCOMPARE(added.size(), 1);
    QCOMPARE(added.at(0).at(0).value<Tavrin_TourGroupInfo>().ID, lobbyId);
    Tavrin_TourGroupInfo again = tourGroup("Lobby");
    QVERIFY(m_gateway->appendTourGroup(&again) <= 0);        // names are unique
    QCOMPARE(added.size(), 1);
    Tavrin_TourGroupInfo yard = tourGroup("Yard");
    QVERIFY(m_gateway->appendTourGroup(&yard) > 0);

    QCOMPARE(m_gateway->isTourGroupNameExist(QStringLiteral("Lobby")), 1);
    QCOMPARE(m_gateway->isTourGroupNameExist(QStringLiteral("lobby")), 0);   // case counts
    QCOMPARE(m_gateway->isTourGroupNameExist(QStringLiteral("Lob")), 0);
    added.clear();
    QCOMPARE(m_gateway->loadTourGroups(), 1);
    QCOMPARE(added.size(), m_gateway->getTourGroupCount());
    QVERIFY(added.size() >= 2);

    QVERIFY(m_gateway->removeTourGroup(lobbyId) > 0);
    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed.at(0).at(0).toInt(), lobbyId);
    QVERIFY(m_gateway->removeTourGroup(lobbyId) <= 0);
    QCOMPARE(removed.size(), 1);
    QCOMPARE(m_gateway->isTourGroupNameExist(QStringLiteral("Lobby")), 0);
}

void TestGatewayStoreOperations::tourProjectsByGroup()
{
    Tavrin_TourGroupInfo east = tourGroup("East");
    Tavrin_TourGroupInfo west = tourGroup("West");
    const int eastId = m_gateway->appendTourGroup(&east);
    const int westId = m_gateway->appendTourGroup(&west);
    QVERIFY(eastId > 0 && westId > 0);
    QSignalSpy added(m_gateway, &CGlobalLogic::projectAdded);
    for (const char *name : {"Gate", "Dock"}) {
        Tavrin_ProjectInfo project = tourProject(name, eastId);
        QVERIFY(m_gateway->appendTourProject(&project) > 0);
    }
    Tavrin_ProjectInfo westGate = tourProject("Stairs", westId);
    const int stairs = m_gateway->appendTourProject(&westGate);
    QVERIFY(stairs > 0);
    QCOMPARE(added.size(), 3);
    QCOMPARE(added.at(2).at(0).value<Tavrin_ProjectInfo>().TourIndex, stairs);

    // A name used only in another group is no match.
    QCOMPARE(m_gateway->isTourProjectNameExist(QStringLiteral("Gate"), eastId), 1);
    QCOMPARE(m_gateway->isTourProjectNameExist(QStringLiteral("Gate"), westId), 0);
    QCOMPARE(m_gateway->isTourProjectNameExist(QStringLiteral("Stairs"), westId), 1);

    added.clear();
    QCOMPARE(m_gateway->loadTourProjects(eastId), 1);
    QStringList names;
    for (const QList<QVariant> &arguments : added)
        names << fieldText(arguments.at(0).value<Tavrin_ProjectInfo>().Name);
    QCOMPARE(names, (QStringList{"Gate", "Dock"}));
    QCOMPARE(m_gateway->getTourProjectsCountByGroupID(eastId), 2);

    QSignalSpy removed(m_gateway, &CGlobalLogic::projectRemoved);
    QVERIFY(m_gateway->removeTourProject(stairs) > 0);
    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed.at(0).at(0).toInt(), stairs);
    QVERIFY(m_gateway->removeTourProject(stairs) <= 0);
    QCOMPARE(removed.size(), 1);
}

void TestGatewayStoreOperations::viewsWithoutVideo()
{
    const QString saveViews = QStringLiteral("select count(*) from operateLogInfo where SubLogType in (18, 20)");
    QSignalSpy cleared(m_gateway, &CGlobalLogic::clearViewProjects);
    QSignalSpy added(m_gateway, &CGlobalLogic::viewProjectAdded);
    QCOMPARE(m_gateway->loadViewProjects(), 1);
    QCOMPARE(cleared.size(), 1);
    QCOMPARE(added.size(), 0);
    // No window shows video: nothing saved, announced or logged.
    QCOMPARE(m_gateway->createViewProject(QStringLiteral("Night"), 0, 4), -23);
    QCOMPARE(added.size(), 0);
    Tavrin_ViewProjectInfo view;
    QVERIFY(m_gateway->getViewProject(12345, &view) <= 0);
    QCOMPARE(m_gateway->removeViewProject(12345), 0);
    // Records are written in order: once a later marker is in, no view record came before it.
    Tavrin_LogInfo marker;
    marker.subLogType = 99;
    CSqlLogManager::instance()->addLogInfo(marker);
    QVERIFY(logCountBecomes(QStringLiteral("select count(*) from operateLogInfo where SubLogType = 99"), "1"));
    QCOMPARE(logSql(saveViews), QStringLiteral("0"));
}

void TestGatewayStoreOperations::manualRecordingSwitch()
{
    // A window without a plan gets the whole-day default with the switch;
    // with no disk to record on, the library switches it off again and says why.
    QueuedSignalSpy refused(m_gateway, &CGlobalLogic::recordStartRefused);
    QCOMPARE(m_gateway->startRecord(7), 1);
    // Emitted on the library's thread: the spy may hold it before any wait starts.
    QTRY_VERIFY_WITH_TIMEOUT(!refused.isEmpty(), 30000);
    QCOMPARE(refused.first().at(2).toInt(), 7);
    QCOMPARE(refused.first().at(3).toInt(), int(TAVRIN_ERR_NO_RECORD_DISK));
    Tavrin_WindowPlanInfo plan;
    QCOMPARE(Tavrin_Client_GetChronotab(7, &plan), 1);
    QCOMPARE(plan.Wnd, 7);
    QCOMPARE(int(plan.Enable), 0);
    QVERIFY(!m_gateway->isRecordSwitchedOn(7));
    QCOMPARE(plan.Begin, 0);
    QCOMPARE(plan.End, 86399);
    QCOMPARE(int(plan.bDaysWeek) + plan.bMon + plan.bTue + plan.bWedn + plan.bThur + plan.bFri + plan.bSat
                 + plan.bSun, 8);

    // A held plan keeps its hours; only the switch changes.
    Tavrin_WindowPlanInfo evening = CGlobalLogic::initChronotabEntry();
    evening.Wnd = 9;
    evening.Begin = 18 * 3600;
    evening.End = 23 * 3600;
    QCOMPARE(Tavrin_Client_SetChronotab(&evening), 1);
    QCOMPARE(m_gateway->startRecord(9), 1);
    QCOMPARE(m_gateway->stopRecord(9), 1);
    QCOMPARE(Tavrin_Client_GetChronotab(9, &plan), 1);
    QCOMPARE(int(plan.Enable), 0);
    QCOMPARE(plan.Begin, 18 * 3600);
    QCOMPARE(plan.End, 23 * 3600);
}

void TestGatewayStoreOperations::localRecordSearch()
{
    const QString storage = AppPaths::usersDir() + QStringLiteral("/admin/storage.db");
    QVERIFY(QFile::exists(storage));
    const QDateTime day(QDate(2026, 3, 4), QTime(0, 0));
    const qint64 base = day.toSecsSinceEpoch();
    QStringList rows;
    for (int i = 0; i < 3; ++i)
        rows << QStringLiteral("(41, 1, 2, 0, %1, %2, '/rec/ch2_%3.h264', 100, 0, '2026-03-04', '/')")
                    .arg(base + i * 600).arg(base + i * 600 + 599).arg(i);
    run(QStringLiteral("sqlite3"),
        {storage, QStringLiteral("insert into Records(DeviceID, Type, Channel, Wnd, StartTime, StopTime, FilePath,"
                                 " FileSize, Vendor, Date, Drive) values ") + rows.join(',')});

    QSignalSpy searched(m_gateway, &CGlobalLogic::recordSearched);
    QCOMPARE(m_gateway->qureyLocalRecordByChannel(41, 2, day, day.addDays(1), 0), 3);
    QCOMPARE(searched.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const auto record = searched.at(i).at(2).value<Tavrin_RecordInfo>();
        QCOMPARE(searched.at(i).at(3).toInt(), 0);
        QCOMPARE(record.Begin, base + i * 600);
        QCOMPARE(QByteArray(record.FileName), QByteArray("/rec/ch2_") + QByteArray::number(i) + ".h264");
    }

    // Nothing found: one all-zero entry with status -1.
    searched.clear();
    QVERIFY(m_gateway->qureyLocalRecordByChannel(41, 3, day, day.addDays(1), 0) <= 0);
    QCOMPARE(searched.size(), 1);
    QCOMPARE(searched.at(0).at(3).toInt(), -1);
    QCOMPARE(searched.at(0).at(0).toLongLong(), 41LL);
    const auto empty = searched.at(0).at(2).value<Tavrin_RecordInfo>();
    QCOMPARE(empty.Begin, 0);
    QCOMPARE(QByteArray(empty.FileName), QByteArray());

    // The window form finds nothing in the library and says nothing.
    searched.clear();
    QCOMPARE(m_gateway->qureyLocalRecordByWnd(0, day, day.addDays(1), 0), 0);
    QCOMPARE(searched.size(), 0);
}

void TestGatewayStoreOperations::foldersRoundTrip()
{
    const QString capture = m_appDir.file(QStringLiteral("Pictures é"));
    const QString download = m_appDir.file(QStringLiteral("Downloads"));
    const QString alarm = m_appDir.file(QStringLiteral("AlarmRecords"));
    QCOMPARE(m_gateway->setCapturePath(capture), 1);
    QCOMPARE(m_gateway->setDownloadPath(download), 1);
    QCOMPARE(m_gateway->setAlarmRecordPath(alarm), 1);
    QCOMPARE(m_gateway->getCapturePath(), capture);
    QCOMPARE(m_gateway->getDownloadPath(), download);
    QCOMPARE(m_gateway->getAlarmRecordPath(), alarm);
    // A folder longer than the library's buffer is cut, never overrun.
    QCOMPARE(m_gateway->setAlarmRecordPath(QString(700, QLatin1Char('a'))), 1);
    QCOMPARE(m_gateway->getAlarmRecordPath().size(), TAVRIN_ALARM_RECORD_PATH_SIZE - 1);
    QCOMPARE(m_gateway->setAlarmRecordPath(alarm), 1);
}

void TestGatewayStoreOperations::addressChangeLog()
{
    const QString changes = QStringLiteral("select count(*) from operateLogInfo where SubLogType = 26");
    QCOMPARE(m_gateway->writeLocalLogInfo(0), 0);
    QCOMPARE(m_gateway->writeLocalLogInfo(987654), -2);
    const int id = m_gateway->addDevice(0, 0, QStringLiteral("127.6.0.1"), 34567, QString(), QStringLiteral("admin"),
                                        QString(), QStringLiteral("porch cam"), 0, 1, 0, 1);
    QVERIFY(id > 0);
    QCOMPARE(m_gateway->writeLocalLogInfo(id), 1);
    QVERIFY(logCountBecomes(changes, "1"));
    QCOMPARE(logSql(QStringLiteral("select DeviceID, ChannelID from operateLogInfo where SubLogType = 26")),
             QStringLiteral("-1|-1"));
}

void TestGatewayStoreOperations::writesAnnounceTheDevice()
{
    QSignalSpy connected(m_gateway, &CGlobalLogic::deviceConnected);
    QueuedSignalSpy saved(m_gateway, &CGlobalLogic::deviceConfigSaved);
    QueuedSignalSpy alarmOut(m_gateway, &CGlobalLogic::devAlarmOutResult);
    const QByteArray data(16, '\0');
    QCOMPARE(m_gateway->setDeviceConfig(987654, 0, 10, data.constData(), data.size()), 1);
    QCOMPARE(connected.size(), 1);
    QCOMPARE(connected.at(0).at(0).toLongLong(), 987654LL);
    // The answer for an unknown device still arrives, as a failure.
    // The answer may come before the spy waits: count it, don't wait for the next one.
    QTRY_VERIFY_WITH_TIMEOUT(saved.size() == 1, 30000);
    QVERIFY(saved.at(0).at(3).toInt() <= 0);
    // The manual alarm output is answered on its own signal only.
    QCOMPARE(m_gateway->setDeviceAlarmOut(987654, 1), 1);
    QTRY_VERIFY_WITH_TIMEOUT(alarmOut.size() == 1, 30000);
    QVERIFY(alarmOut.at(0).at(0).toInt() <= 0);
    QCOMPARE(saved.size(), 1);
}

void TestGatewayStoreOperations::upgradeProgressShowsTheAddress()
{
    const int id = m_gateway->addDevice(0, 0, QStringLiteral("127.6.0.9"), 34567, QString(), QStringLiteral("admin"),
                                        QString(), QStringLiteral("upgraded"), 0, 1, 0, 1);
    QVERIFY(id > 0);
    CLoadingWidget page(nullptr);
    page.resize(300, 200);
    page.show();
    connect(m_gateway, &CGlobalLogic::updateDeviceUpgradeProgress, &page, &CLoadingWidget::showUpgradeProgress);
    // Class 4 subtype 10: device, kind, percent, step, error, handle.
    CGlobalLogic::clientCallback(4, 10, id, 0, 35, 4, 0, 77, m_gateway);
    QTRY_COMPARE_WITH_TIMEOUT(page.progressBar()->value(), 35, 30000);
    QVERIFY(page.overlay()->isVisible());
    CGlobalLogic::clientCallback(4, 10, id, 0, 100, 1, 0, 77, m_gateway);
    QTRY_VERIFY_WITH_TIMEOUT(!page.overlay()->isVisible(), 30000);
    QCOMPARE(FancyMessageBox::Instance()->text(), QStringLiteral("Device:127.6.0.9 Upgrade Success"));
}

void TestGatewayStoreOperations::decoderSplit_data()
{
    QTest::addColumn<int>("windowCount");
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("expectedWindow");
    QTest::addColumn<int>("expectedSplit");
    const int counts[] = {0, 1, 2, 4, 5, 8, 9, 10, 16, 17, 25, 26, 36, 37, 100};
    const int splits[] = {1, 1, 4, 4, 8, 8, 9, 16, 16, 25, 25, 36, 36, 64, 64};
    for (size_t i = 0; i < std::size(counts); ++i)
        QTest::addRow("%d windows", counts[i]) << counts[i] << -1 << 0 << splits[i];
    QTest::newRow("one window") << 16 << 3 << 3 << 1;
}

void TestGatewayStoreOperations::decoderSplit()
{
    QFETCH(int, windowCount);
    QFETCH(int, window);
    QByteArray record(16, '\x7f');
    QVERIFY(m_gateway->setDecoderSplitMode(987654, windowCount, record.data(), window) > 0);
    int32_t fields[4] = {};
    std::memcpy(fields, record.constData(), sizeof(fields));
    QTEST(int(fields[0]), "expectedWindow");
    QTEST(int(fields[1]), "expectedSplit");
    QCOMPARE(fields[2], 0);
    QCOMPARE(fields[3], 0);
    QCOMPARE(m_gateway->setDecoderSplitMode(987654, windowCount, nullptr, window), -1);
}

QTEST_MAIN(TestGatewayStoreOperations)
#include "TestGatewayStoreOperations.moc"
