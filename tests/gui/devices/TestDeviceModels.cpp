#include "CGlobalLogic.h"
#include "CMainIni.h"
#include "CModelManager.h"
#include "CSearchDeviceThread.h"
#include "CSqlLogManager.h"
#include "Clock.h"
#include "DevsimFixture.h"
#include "ManualClock.h"
#include "SkinColor.h"
#include "SqliteTool.h"
#include "TestAppDir.h"
#include "TextField.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStandardItemModel>
#include <QWidget>
#include <QtTest>
#include <functional>

namespace {

const char *const Password = "secret";

// Each tree icon of the skin gets a colour of its own, so a dump names the
// icon an item shows.
const QList<QPair<QString, QRgb>> kIcons = {
    {"Group", qRgb(10, 0, 0)},           {"DVR_Disconnected", qRgb(20, 0, 0)},
    {"IPC_Disconnected", qRgb(30, 0, 0)}, {"DVR_Connected", qRgb(40, 0, 0)},
    {"IPC_Connected", qRgb(50, 0, 0)},    {"IPC_RealPlayed", qRgb(60, 0, 0)},
    {"Channel_Disconnected", qRgb(70, 0, 0)}, {"Channel_Connected", qRgb(80, 0, 0)},
    {"Channel_NoSource", qRgb(90, 0, 0)}, {"View", qRgb(100, 0, 0)}};

QString iconName(const QStandardItem *item)
{
    const QImage image = item->icon().pixmap(4, 4).toImage();
    if (image.isNull())
        return QStringLiteral("-");
    for (const auto &icon : kIcons)
        if (image.pixel(1, 1) == icon.second)
            return icon.first;
    return QStringLiteral("?");
}

void writeSkinIcons()
{
    const QString folder = getSkinPath() + QStringLiteral("/icons");
    QDir().mkpath(folder);
    for (const auto &icon : kIcons) {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(icon.second);
        image.save(folder + QLatin1Char('/') + icon.first + QStringLiteral(".png"));
    }
}

// One line per tree item, indented by level: text, icon, and in the
// checkable tree the check box; digital channels without a source say so.
void dumpTree(const QStandardItem *item, int level, QStringList &lines)
{
    QString line = QString(level * 2, QLatin1Char(' '));
    if (item->isCheckable())
        line += item->checkState() == Qt::Checked ? "[x] " : item->checkState() == Qt::Unchecked ? "[ ] " : "[-] ";
    line += item->text() + QLatin1Char(' ') + iconName(item);
    lines << line;
    for (int row = 0; row < item->rowCount(); ++row)
        dumpTree(item->child(row), level + 1, lines);
}

QString dump(int type)
{
    QStandardItemModel *model = CModelManager::Instance()->getModel(type);
    QStringList lines;
    if (type <= Model_FifthTree) {
        for (int row = 0; row < model->rowCount(); ++row)
            dumpTree(model->item(row), 0, lines);
        return lines.join(QLatin1Char('\n'));
    }
    // Tables: the cells that the models fill, joined by " | ".
    QList<int> columns;
    if (type == Model_AddedDevices)
        columns = {1, 2, 3, 4, 5, 6, 9};
    else if (type == Model_UpgradeDevices)
        columns = {1, 2, 3, 4};
    else if (type == Model_AlarmList)
        columns = {0, 1, 2, 4, 5};
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column : columns)
            cells << model->item(row, column)->text();
        lines << cells.join(QStringLiteral(" | "));
    }
    return lines.join(QLatin1Char('\n'));
}

template <typename... Lines>
QString lines(Lines... text)
{
    return QStringList{QString(text)...}.join(QLatin1Char('\n'));
}

QString logSql(const QString &sql)
{
    QProcess process;
    process.start(QStringLiteral("sqlite3"), sqliteArguments(CSqlLogManager::databasePath(), {sql}));
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// Counts, in the GUI thread, the notices and requests of one kind per device.
class DeviceCounter : public QObject
{
public:
    QHash<long, int> counts;
    void note(long device) { ++counts[device]; }
};

} // namespace

// The shared models driven through the real gateway and core library against
// simulated devices on loopback, with Qt's model tester watching every model.
class TestDeviceModels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void modelsFollowTheGateway();
    void checkBoxesPropagate();
    void alarmListKeepsItsLimit();
    void lanSearchFillsModel5_data();
    void lanSearchFillsModel5();
    void pollerRequestRules_data();
    void pollerRequestRules();
    void pollerWalksEveryGroupOnTheClock();
    void lookupsAndCounters();

private:
    int addDevice(const std::string &id, int group, int channels, int type);
    std::string address(const std::string &id) { return m_sim.device(id)->address(); }
    QString addressPort(const std::string &id)
    {
        return QStringLiteral("%1:%2").arg(QString::fromStdString(address(id))).arg(m_sim.port(id));
    }
    QString serial(const std::string &id) { return QString::fromStdString(m_sim.serial(id)); }
    Json::Value control(const std::string &op, const std::string &device, Json::Value arguments)
    {
        return m_sim.control(op, device, arguments);
    }
    void createWindow(int number);

    TestAppDir m_appDir;
    ManualClock m_clock;
    // Each device on an address of its own, as on a LAN.
    DevsimFixture m_sim{{"id=dvr,channels=2,password=secret,address=127.0.0.41",
                         "id=nvr,type=nvr,channels=3,no-source=1,password=secret,address=127.0.0.42",
                         "id=cam,type=ipc,channels=1,password=secret,address=127.0.0.43",
                         "id=spare,channels=1,password=secret,address=127.0.0.44"}};
    CGlobalLogic *m_gateway = nullptr;
    CModelManager *m_models = nullptr;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> m_testers;
    QList<QWidget *> m_windows;
    int m_lobby = 0;
    int m_dvr = 0;
    int m_nvr = 0;
    int m_cam = 0;
};

void TestDeviceModels::initTestCase()
{
    QVERIFY2(m_sim.start(), m_sim.error().c_str());
    qputenv("HEXALON_SEARCH_TARGETS", QByteArray::fromStdString(m_sim.searchTarget()));

    loadSkin();
    writeSkinIcons();
    m_gateway = CGlobalLogic::Instance();
    m_models = CModelManager::Instance();
    for (int type = 0; type < Model_Count; ++type)
        m_testers.push_back(std::make_unique<QAbstractItemModelTester>(
            m_models->getModel(type), QAbstractItemModelTester::FailureReportingMode::QtTest));
    QCOMPARE(m_gateway->userLogin(QStringLiteral("admin"), QString(""), 0, QString()), 1);
    QVERIFY(QTest::qWaitFor([] { return logSql("select count(*) from operateLogInfo where SubLogType = 1") == "1"; },
                            30000));
    for (int window = 0; window < 2; ++window)
        createWindow(window);
}

void TestDeviceModels::cleanupTestCase()
{
    // The poller is still waiting for its next pass: the manager must end it
    // first. The test's clock stands still, so that wait never ends by
    // itself: the manager returning at all shows that it woke the poller.
    QVERIFY(m_models->getModel(0));
    m_models->startStatusThread();
    m_testers.clear();
    CModelManager::UnInstance();
    Clock::install(nullptr);
    CGlobalLogic::UnInstance();
    qDeleteAll(m_windows);
}

void TestDeviceModels::createWindow(int number)
{
    auto *widget = new QWidget;
    widget->resize(160, 90);
    widget->show();
    m_windows.append(widget);
    m_gateway->createPlayWindow(number, widget->winId(), 0);
}

int TestDeviceModels::addDevice(const std::string &id, int group, int channels, int type)
{
    return m_gateway->addDevice(group, 0, QString::fromStdString(address(id)), m_sim.port(id),
                                QString(), QStringLiteral("admin"), QString::fromLatin1(Password),
                                QString::fromStdString("sim-" + id), 0, channels, type, 1);
}

// One gateway event after the other, and the state each must leave in the
// models. Steps marked "at once" are checked before any queued notice runs.
void TestDeviceModels::modelsFollowTheGateway()
{
    struct Step
    {
        const char *event;
        std::function<void()> act;
        bool atOnce;
        QList<QPair<int, QString>> expected;
        std::function<void()> alsoCheck;
    };
    const QString dvrAddress = addressPort("dvr");
    const QString devsimVersion = QStringLiteral("V4.02.R11.devsim");
    int onlineBefore = 0;
    const QList<Step> steps = {
        {"start-up load and a group added",
         [&] {
             m_gateway->loadLocalDeviceList();
             m_lobby = m_gateway->addGroup(QStringLiteral("Lobby"));
         },
         true,
         {{Model_DeviceTree, lines("Default Group Group", "Lobby Group")},
          {Model_CheckDeviceTree, lines("[ ] Default Group Group", "[ ] Lobby Group")},
          {Model_DecoderTree, lines("Default Group Group", "Lobby Group")},
          {Model_FifthTree, lines("Default Group Group", "Lobby Group")}},
         [&] { QVERIFY(m_lobby > 0); }},
        // A maker device added by address is a camera without channels
        // until its login tells what it is.
        {"recorder added, before its login",
         [&] {
             onlineBefore = CModelManager::onlineDeviceCount();
             m_dvr = addDevice("dvr", m_lobby, 2, DEVICE_KIND_DVR);
         },
         true,
         {{Model_DeviceTree, lines("Default Group Group", "Lobby Group", "  sim-dvr IPC_Disconnected")},
          {Model_CheckDeviceTree,
           lines("[ ] Default Group Group", "[ ] Lobby Group", "  [ ] sim-dvr IPC_Disconnected")},
          {Model_VideoSourceTree, lines("Default Group Group", "Lobby Group")},
          {Model_FifthTree, lines("Default Group Group", "Lobby Group", "  sim-dvr IPC_Disconnected")},
          {Model_AddedDevices, lines("sim-dvr |  | " + dvrAddress + " |  | Lobby | Not Connected | 0")},
          {Model_UpgradeDevices, lines("sim-dvr | Not Connected | IPC | Lobby")}},
         [&] {
             QVERIFY(m_dvr > 0);
             QCOMPARE(CModelManager::addedDeviceCount(), 1);
         }},
        {"recorder connected: channels, names and status report from the device",
         [] {},
         false,
         {{Model_DeviceTree,
           lines("Default Group Group", "Lobby Group", "  sim-dvr DVR_Connected", "    CH01 Channel_Disconnected",
                 "    CH02 Channel_Disconnected")},
          {Model_CheckDeviceTree,
           lines("[ ] Default Group Group", "[ ] Lobby Group", "  [ ] sim-dvr DVR_Connected",
                 "    [ ] CH01 Channel_Disconnected", "    [ ] CH02 Channel_Disconnected")},
          {Model_DecoderTree, lines("Default Group Group", "Lobby Group")},
          {Model_VideoSourceTree,
           lines("Default Group Group", "Lobby Group", "  sim-dvr DVR_Connected", "    CH01 Channel_Disconnected",
                 "    CH02 Channel_Disconnected")},
          {Model_FifthTree, lines("Default Group Group", "Lobby Group", "  sim-dvr DVR_Connected")},
          {Model_AddedDevices, lines("sim-dvr | Not Available | " + dvrAddress + " | " + devsimVersion
                                     + " | Lobby | Connected | 1")},
          {Model_UpgradeDevices, lines("sim-dvr | Connected | DVR | Lobby")}},
         [&] {
             QCOMPARE(CModelManager::onlineDeviceCount(), onlineBefore + 1);
             QCOMPARE(m_models->findDeviceItem(Model_VideoSourceTree, m_dvr)->data(Role_ModelId).toInt(),
                      int(Model_VideoSourceTree));
             QCOMPARE(m_models->channelDisplayName(m_dvr, 1), QStringLiteral("CH02"));
             QCOMPARE(m_models->channelDisplayName(m_dvr, 2), QStringLiteral("Channel3"));
         }},
        {"recorder with digital channels: the states come from the device",
         [&] { m_nvr = addDevice("nvr", m_lobby, 3, DEVICE_KIND_NVR); },
         false,
         {{Model_DeviceTree,
           lines("Default Group Group", "Lobby Group", "  sim-dvr DVR_Connected", "    CH01 Channel_Disconnected",
                 "    CH02 Channel_Disconnected", "  sim-nvr DVR_Connected", "    CH01 Channel_Disconnected",
                 "    CH02 Channel_NoSource", "    CH03 Channel_Disconnected")},
          {Model_VideoSourceTree,
           lines("Default Group Group", "Lobby Group", "  sim-dvr DVR_Connected", "    CH01 Channel_Disconnected",
                 "    CH02 Channel_Disconnected")}},
         [&] {
             QCOMPARE(m_models->isChannelAvailable(m_nvr, 0), 1);
             QCOMPARE(m_models->isChannelAvailable(m_nvr, 1), 0);
             QCOMPARE(m_models->isChannelAvailable(m_nvr, 3), 0);
             QCOMPARE(m_models->isChannelAvailable(m_dvr, 1), 1);
         }},
        {"camera connected: no channel rows",
         [&] { m_cam = addDevice("cam", 0, 1, DEVICE_KIND_IPC); },
         false,
         {{Model_FifthTree, lines("Default Group Group", "  sim-cam IPC_Connected", "Lobby Group",
                                  "  sim-dvr DVR_Connected", "  sim-nvr DVR_Connected")}},
         [&] {
             QCOMPARE(m_models->findChannelItem(Model_DeviceTree, m_cam, 0, ItemKind_Channel),
                      m_models->findDeviceItem(Model_DeviceTree, m_cam));
             QCOMPARE(m_models->findDeviceItem(Model_DeviceTree, m_cam)->rowCount(), 0);
             QCOMPARE(m_models->isChannelAvailable(m_cam, 0), 1);
         }},
        {"a recorder channel and the camera playing",
         [&] {
             QCOMPARE(m_gateway->startPreview(m_dvr, 1, 0, 0), 1);
             QCOMPARE(m_gateway->startPreview(m_cam, 0, 1, 1), 1);
         },
         false,
         {{Model_DeviceTree,
           lines("Default Group Group", "  sim-cam IPC_RealPlayed", "Lobby Group", "  sim-dvr DVR_Connected",
                 "    CH01 Channel_Disconnected", "    CH02 Channel_Connected", "  sim-nvr DVR_Connected",
                 "    CH01 Channel_Disconnected", "    CH02 Channel_NoSource", "    CH03 Channel_Disconnected")}},
         [&] {
             QCOMPARE(m_models->findChannelItem(Model_CheckDeviceTree, m_dvr, 1, 2)->data(Role_Stream).toInt(), 0);
             QCOMPARE(m_models->findDeviceItem(Model_CheckDeviceTree, m_cam)->data(Role_Stream).toInt(), 1);
             QCOMPARE(m_models->findChannelItem(Model_CheckDeviceTree, m_dvr, 1, 2)->data(Role_Playing).toInt(), 1);
         }},
        {"a repeated connection notice rebuilds models 1 and 3, not model 0",
         [&] {
             m_models->findChannelItem(Model_CheckDeviceTree, m_dvr, 0, 2)->setCheckState(Qt::Checked);
             emit m_gateway->deviceConnected(m_dvr);
         },
         true,
         {{Model_DeviceTree,
           lines("Default Group Group", "  sim-cam IPC_RealPlayed", "Lobby Group", "  sim-dvr DVR_Connected",
                 "    CH01 Channel_Disconnected", "    CH02 Channel_Connected", "  sim-nvr DVR_Connected",
                 "    CH01 Channel_Disconnected", "    CH02 Channel_NoSource", "    CH03 Channel_Disconnected")},
          {Model_VideoSourceTree,
           lines("Default Group Group", "  sim-cam IPC_Connected", "Lobby Group", "  sim-dvr DVR_Connected",
                 "    Channel1 Channel_Disconnected", "    Channel2 Channel_Disconnected")}},
         [&] {
             const QStandardItem *device = m_models->findDeviceItem(Model_CheckDeviceTree, m_dvr);
             QCOMPARE(device->child(0)->text(), QStringLiteral("Channel1"));
             QCOMPARE(device->child(0)->checkState(), Qt::Unchecked);
         }},
        {"playing stops",
         [&] {
             QCOMPARE(m_gateway->stopPreviewByWnd(0), 1);
             QCOMPARE(m_gateway->stopPreviewByWnd(1), 1);
         },
         false,
         {{Model_DeviceTree,
           lines("Default Group Group", "  sim-cam IPC_Connected", "Lobby Group", "  sim-dvr DVR_Connected",
                 "    CH01 Channel_Disconnected", "    CH02 Channel_Disconnected", "  sim-nvr DVR_Connected",
                 "    CH01 Channel_Disconnected", "    CH02 Channel_NoSource", "    CH03 Channel_Disconnected")},
          // The rebuilt channel rows get their names back from the device's
          // answer; that answer must be in before the device goes away.
          {Model_VideoSourceTree,
           lines("Default Group Group", "  sim-cam IPC_Connected", "Lobby Group", "  sim-dvr DVR_Connected",
                 "    CH01 Channel_Disconnected", "    CH02 Channel_Disconnected")}},
         {}},
        {"recorder lost: model 0 loses its channels, the tables their status",
         [&] {
             onlineBefore = CModelManager::onlineDeviceCount();
             Json::Value seconds;
             seconds["seconds"] = 600;
             control("offline", "dvr", seconds);
         },
         false,
         {{Model_DeviceTree,
           lines("Default Group Group", "  sim-cam IPC_Connected", "Lobby Group", "  sim-dvr DVR_Disconnected",
                 "  sim-nvr DVR_Connected", "    CH01 Channel_Disconnected", "    CH02 Channel_NoSource",
                 "    CH03 Channel_Disconnected")},
          {Model_VideoSourceTree,
           lines("Default Group Group", "  sim-cam IPC_Connected", "Lobby Group", "  sim-dvr DVR_Disconnected",
                 "    CH01 Channel_Disconnected", "    CH02 Channel_Disconnected")},
          {Model_AddedDevices,
           lines("sim-dvr | Not Available | " + dvrAddress + " |  | Lobby | Offline | 0",
                 "sim-nvr | Not Available | " + addressPort("nvr") + " | " + devsimVersion + " | Lobby | Connected | 1",
                 "sim-cam | Not Available | " + addressPort("cam") + " | " + devsimVersion
                     + " | Default Group | Connected | 1")}},
         [&] {
             QCOMPARE(CModelManager::onlineDeviceCount(), onlineBefore - 1);
             // Only the shown copy was cleared: the library keeps its block.
             Tavrin_DeviceStatusInfo block;
             QCOMPARE(m_gateway->getDeviceStatusBlock(m_dvr, &block), 1);
             QCOMPARE(fieldText(block.Version), devsimVersion);
             QCOMPARE(fieldText(m_models->deviceStatusBlock(m_dvr).Version), QString());
             QCOMPARE(m_models->findDeviceItem(Model_CheckDeviceTree, m_dvr)->rowCount(), 2);
         }},
        {"an online recorder removed: both counters drop",
         [&] {
             onlineBefore = CModelManager::onlineDeviceCount();
             QVERIFY(m_gateway->removeDevice(m_nvr) >= 0);
         },
         true,
         {{Model_DeviceTree, lines("Default Group Group", "  sim-cam IPC_Connected", "Lobby Group",
                                   "  sim-dvr DVR_Disconnected")},
          {Model_UpgradeDevices, lines("sim-dvr | Offline | DVR | Lobby", "sim-cam | Connected | IPC | Default Group")}},
         [&] {
             QCOMPARE(CModelManager::onlineDeviceCount(), onlineBefore - 1);
             QCOMPARE(CModelManager::addedDeviceCount(), 2);
             QVERIFY(!m_models->findDeviceItem(Model_CheckDeviceTree, m_nvr));
             QVERIFY(!m_models->findDeviceItem(Model_AddedDevices, m_nvr));
         }},
    };
    for (const Step &step : steps) {
        qInfo() << "step:" << step.event;
        step.act();
        for (const auto &expected : step.expected) {
            if (step.atOnce)
                QCOMPARE(dump(expected.first), expected.second);
            else
                QTRY_COMPARE_WITH_TIMEOUT(dump(expected.first), expected.second, 30000);
        }
        if (step.alsoCheck)
            step.alsoCheck();
        if (QTest::currentTestFailed())
            return;
    }
}

void TestDeviceModels::checkBoxesPropagate()
{
    QStandardItem *lobby = m_models->findGroupItem(Model_CheckDeviceTree, m_lobby);
    QStandardItem *dvr = m_models->findDeviceItem(Model_CheckDeviceTree, m_dvr);
    QVERIFY(lobby && dvr && dvr->rowCount() == 2);
    lobby->setCheckState(Qt::Checked);
    QCOMPARE(dvr->checkState(), Qt::Checked);
    QCOMPARE(dvr->child(1)->checkState(), Qt::Checked);
    // One channel cleared: the device keeps its tick (no mixed state here).
    dvr->child(0)->setCheckState(Qt::Unchecked);
    QCOMPARE(dvr->checkState(), Qt::Checked);
    dvr->child(1)->setCheckState(Qt::Unchecked);
    QCOMPARE(dvr->checkState(), Qt::Unchecked);
    // Group boxes never follow their devices.
    QCOMPARE(lobby->checkState(), Qt::Checked);
    dvr->child(0)->setCheckState(Qt::Checked);
    dvr->child(1)->setCheckState(Qt::Checked);
    QCOMPARE(dvr->checkState(), Qt::Checked);
}

void TestDeviceModels::alarmListKeepsItsLimit()
{
    CMainIni::setMaxAlarmInfoNum(2);
    CMainIni::setVideoLoss(true);
    CMainIni::setMotionDetect(true);
    CMainIni::setIOAlarm(true);
    CMainIni::setBlindDetect(true);
    QList<QPair<int, int>> reported;
    connect(m_models, &CModelManager::updateUnprocessedAlarmNum, this,
            [&](int rows, int unprocessed) { reported << qMakePair(rows, unprocessed); });
    const auto raise = [&](int channel, int event, int state) {
        Json::Value alarm;
        alarm["channel"] = channel;
        alarm["event"] = event;
        alarm["state"] = state;
        QCOMPARE(control("raise-alarm", "cam", alarm)["delivered"].asInt(), 1);
    };
    raise(0, 2, 1);
    QTRY_COMPARE_WITH_TIMEOUT(m_models->getModel(Model_AlarmList)->rowCount(), 1, 30000);
    raise(0, 2, 0);
    QTRY_COMPARE_WITH_TIMEOUT(m_models->getModel(Model_AlarmList)->rowCount(), 2, 30000);
    QCOMPARE(dump(Model_AlarmList), lines("1 | Unprocess | Motion Detect Stop | sim-cam | 1",
                                          "2 | Unprocess | Motion Detect Happen  | sim-cam | 1"));
    m_models->onProcessSatusChanged(0, true);
    QCOMPARE(m_models->unprocessedAlarmCount(), 1);
    m_models->onProcessSatusChanged(0, true); // again: neither colour nor count changes
    QCOMPARE(m_models->unprocessedAlarmCount(), 1);
    const QStandardItem *processed = m_models->getModel(Model_AlarmList)->item(0, 1);
    QCOMPARE(processed->text(), QStringLiteral("Processed"));
    QCOMPARE(processed->background().color(), QColor(219, 221, 225));
    QCOMPARE(m_models->getModel(Model_AlarmList)->item(1, 1)->background().color(), QColor(255, 0, 0));

    // The list is full: the next alarm empties it first and becomes row 1.
    raise(0, 4, 1);
    QTRY_COMPARE_WITH_TIMEOUT(dump(Model_AlarmList), lines("1 | Unprocess | Video Blind Stop | sim-cam | 1"), 30000);
    QCOMPARE(m_models->unprocessedAlarmCount(), 1);
    QCOMPARE(reported.last(), qMakePair(1, 1));
    m_models->onClearList();
    QCOMPARE(reported.last(), qMakePair(0, 0));
    QCOMPARE(m_models->getModel(Model_AlarmList)->rowCount(), 0);
}

void TestDeviceModels::lanSearchFillsModel5_data()
{
    QTest::addColumn<bool>("showAdded");
    QTest::addColumn<QStringList>("listed");
    // nvr was removed and spare never added; dvr and cam are added devices.
    QTest::newRow("added devices shown") << true << QStringList({"cam", "dvr", "nvr", "spare"});
    QTest::newRow("added devices left out") << false << QStringList({"nvr", "spare"});
}

void TestDeviceModels::lanSearchFillsModel5()
{
    QFETCH(bool, showAdded);
    QFETCH(QStringList, listed);
    CSearchDeviceThread search;
    QList<bool> states;
    connect(&search, &CSearchDeviceThread::searchStateChanged, this, [&](bool on) { states << on; });
    search.setSearchTime(1500);
    search.setSearchMode(0);
    search.setShowAddedDevices(showAdded);
    search.start();
    QTRY_COMPARE_WITH_TIMEOUT(states, QList<bool>({true, false}), 30000);
    QCoreApplication::processEvents();

    // Each search starts from an empty table.
    QStandardItemModel *lan = m_models->getModel(Model_LanDevices);
    QCOMPARE(lan->columnCount(), 6);
    QStringList rows;
    for (int row = 0; row < lan->rowCount(); ++row) {
        QStringList cells;
        for (int column = 1; column < lan->columnCount(); ++column)
            cells << lan->item(row, column)->text();
        rows << cells.join(QStringLiteral(" | "));
    }
    rows.sort();
    const QString vendor = CMainIni::getDefaultVendor();
    QStringList expected;
    for (const QString &id : listed) {
        const std::string name = id.toStdString();
        expected << QString::fromStdString(address(name)) + " | " + serial(name) + " | " + addressPort(name) + " | "
                        + vendor + " | Default Group";
    }
    expected.sort();
    QCOMPARE(rows, expected);
    QCOMPARE(CModelManager::searchedDeviceCount(), int(listed.size()));
    const QStandardItem *first = lan->item(0);
    QVERIFY(first->isCheckable());
    QCOMPARE(first->data(Role_UserName).toString(), QStringLiteral("admin"));
    QCOMPARE(first->data(Role_Name).toString(), QString()); // a maker device has no key here
    if (showAdded)
        return;

    // Devices added by address (dvr, cam) have no cloud serial; they must
    // not hide LAN devices that report none either. A serial that an added
    // device has does hide the LAN device.
    const int bySerial = m_gateway->addDevice(0, 2, QString(), 0, QStringLiteral("SILENTSERIAL_00:11:22:33:44:55"),
                                              QStringLiteral("admin"), QString(), QStringLiteral("silent"), 0, 1, 0, 1);
    QVERIFY(bySerial > 0);
    Tavrin_LanDeviceInfo serialLess;
    setField(serialLess.IPAddress, "127.0.0.98");
    emit m_gateway->searchedOneDevice(serialLess, 0);
    Tavrin_LanDeviceInfo sameSerial;
    setField(sameSerial.IPAddress, "127.0.0.97");
    setField(sameSerial.SerialNo, "SILENTSERIAL");
    emit m_gateway->searchedOneDevice(sameSerial, 0);
    QCOMPARE(lan->rowCount(), 3);
    QCOMPARE(lan->item(2, 1)->text(), QStringLiteral("127.0.0.98"));
    QCOMPARE(CModelManager::searchedDeviceCount(), 3);
    QVERIFY(m_gateway->removeDevice(bySerial) >= 0);
}

void TestDeviceModels::pollerRequestRules_data()
{
    QTest::addColumn<int>("loginHandle");
    QTest::addColumn<int>("deviceType");
    QTest::addColumn<int>("vendor");
    QTest::addColumn<int>("analog");
    QTest::addColumn<int>("digital");
    QTest::addColumn<QString>("requests"); // d decoder states, n names, s status report

    QTest::newRow("not logged in") << 0 << 1 << 0 << 0 << 8 << "";
    QTest::newRow("login handle below 0") << -3 << 0 << 0 << 4 << 0 << "";
    QTest::newRow("recorder, analogue only") << 5 << 0 << 0 << 4 << 0 << "ns";
    QTest::newRow("recorder with digital channels") << 5 << 1 << 0 << 0 << 8 << "dns";
    QTest::newRow("camera without digital channels") << 5 << 2 << 0 << 1 << 0 << "s";
    QTest::newRow("camera, vendor 7, no channels") << 5 << 2 << 7 << 0 << 0 << "";
    QTest::newRow("camera, vendor 7, one channel") << 5 << 2 << 7 << 1 << 0 << "d";
    QTest::newRow("recorder, vendor 7") << 5 << 0 << 7 << 4 << 0 << "d";
    QTest::newRow("recorder, vendor 9") << 5 << 1 << 9 << 0 << 2 << "dns";
}

void TestDeviceModels::pollerRequestRules()
{
    QFETCH(int, loginHandle);
    QFETCH(int, deviceType);
    QFETCH(int, vendor);
    QFETCH(int, analog);
    QFETCH(int, digital);
    QFETCH(QString, requests);
    Tavrin_DeviceInfo device;
    device.LoginHandle = loginHandle;
    device.DeviceType = deviceType;
    device.Vendor = vendor;
    device.AnalogChannels = analog;
    device.DigitalChannels = digital;
    const CModelManager::StatusRequests made = CModelManager::statusRequestsFor(device);
    QString got;
    if (made.decoderStatus)
        got += 'd';
    if (made.channelNames)
        got += 'n';
    if (made.statusReport)
        got += 's';
    QCOMPARE(got, requests);
}

// More groups than the old fixed arrays held, a device in the last one; the
// passes follow the injectable clock, and a stop during the wait is seen at once.
void TestDeviceModels::pollerWalksEveryGroupOnTheClock()
{
    ManualClock &clock = m_clock;
    Clock::install(&clock);
    int last = 0;
    for (int i = 0; i < 130; ++i)
        last = m_gateway->addGroup(QStringLiteral("Floor %1").arg(i));
    QVERIFY(last > 0);
    DeviceCounter reports;
    DeviceCounter names;
    DeviceCounter states;
    connect(m_gateway, &CGlobalLogic::updateOemDeviceStatusInfo, &reports, [&](long device) { reports.note(device); });
    // The answers of the library, so the requests made on the poller's
    // thread are known to have reached the gateway.
    connect(m_gateway, &CGlobalLogic::updateChannelNames, &names, [&](long device) { names.note(device); });
    connect(m_gateway, &CGlobalLogic::updateDecoderStatus, &states, [&](long device) { states.note(device); });
    const int spare = addDevice("spare", last, 1, DEVICE_KIND_DVR);
    QVERIFY(spare > 0);
    // Its connection asks once by itself.
    QTRY_COMPARE_WITH_TIMEOUT(reports.counts.value(spare), 1, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(names.counts.value(spare), 1, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(states.counts.value(spare), 1, 30000);
    reports.counts.clear();
    names.counts.clear();
    states.counts.clear();

    m_models->startStatusThread();
    QTRY_COMPARE_WITH_TIMEOUT(reports.counts.value(spare), 1, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(reports.counts.value(m_cam), 1, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(names.counts.value(spare), 1, 30000);
    QCOMPARE(names.counts.value(m_cam), 0);     // a camera has no channel names
    QCOMPARE(states.counts.value(spare), 0);    // nor a recorder without digital channels
    QCOMPARE(reports.counts.value(m_dvr), 0);   // offline: nothing asked

    // Thirty seconds of the clock make the next pass; without them none comes.
    QTest::qWait(300);
    QCOMPARE(reports.counts.value(spare), 1);
    clock.advanceMs(CModelManager::kPollIntervalMs);
    QTRY_COMPARE_WITH_TIMEOUT(reports.counts.value(spare), 2, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(names.counts.value(spare), 2, 30000);

    // A stop during the 30-second wait is seen at once: with the clock
    // standing still, the wait would never end by itself.
    m_models->stopStatusThread();
    clock.advanceMs(CModelManager::kPollIntervalMs);
    QTest::qWait(300);
    QCOMPARE(names.counts.value(spare), 2);
}

void TestDeviceModels::lookupsAndCounters()
{
    QVERIFY(!m_models->getModel(Model_Count));
    QVERIFY(!m_models->getModel(-1));
    QVERIFY(m_models->getModel(Model_LanDevices)->rowCount() > 0);
    QVERIFY(!m_models->findDeviceItem(Model_LanDevices, m_dvr));
    QVERIFY(m_models->findDeviceItem(Model_UpgradeDevices, m_dvr));
    QCOMPARE(m_models->channelDisplayName(m_cam, 0), QStringLiteral("Channel1"));
    QCOMPARE(m_models->channelDisplayName(987654, 3), QStringLiteral("Channel4"));
    QCOMPARE(m_models->isChannelAvailable(987654, 0), 0);

    QSignalSpy changed(m_models, &CModelManager::updateAllDevicesNum);
    const int added = CModelManager::addedDeviceCount();
    const int online = CModelManager::onlineDeviceCount();
    m_models->changeDeviceCount(3, 5);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(CModelManager::addedDeviceCount(), added);
    QCOMPARE(CModelManager::onlineDeviceCount(), online);
    m_models->changeDeviceCount(0, 0);
    QCOMPARE(changed.size(), 2);
    QCOMPARE(CModelManager::searchedDeviceCount(), 0);
}

QTEST_MAIN(TestDeviceModels)
#include "TestDeviceModels.moc"
