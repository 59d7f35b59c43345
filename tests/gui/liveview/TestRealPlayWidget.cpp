// The live-view page end to end: the real core library, simulated devices,
// the page's own tree, display area and tool panel. What is checked is what
// the operator sees (cells playing, layouts, toasts, the panel) and what
// reaches the devices and the stores (devsim counters, sqlite3, ffprobe).
#include "CCaptureDialog.h"
#include "CDeviceTree.h"
#include "CDeviceTreeWidget.h"
#include "CDisplayWidget.h"
#include "CGlobalData.h"
#include "CGlobalLogic.h"
#include "CMainIni.h"
#include "CMemoryHeadroom.h"
#include "CModelManager.h"
#include "CMonitorWidget.h"
#include "CPtzCtrlPanel.h"
#include "CRealPlayWidget.h"
#include "CSystemState.h"
#include "CVToolBtnPanel.h"
#include "CVideoFrame.h"
#include "CVideoWidget.h"
#include "CVideoWnd.h"
#include "DeviceItemInfo.h"
#include "DeviceTestSupport.h"
#include "DevsimFixture.h"
#include "KitTestSupport.h"
#include "LivePageTestSupport.h"
#include "LiveViewTestSupport.h"
#include "QSubWidget.h"
#include "QueuedSignalSpy.h"
#include "RecordingTools.h"
#include "TavrinClient.h"
#include "TestAppDir.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QStandardItem>
#include <QGroupBox>
#include <QLabel>
#include <QSlider>
#include <QToolButton>
#include <QtTest>
#include <algorithm>

using LivePageTest::hasSignalFor;

namespace {

const char Password[] = "secret";

} // namespace

class TestRealPlayWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void treeDoubleClickAndDropOpenTheRightCell();
    void streamChoice_data();
    void streamChoice();
    void memoryGuardOfASingleOpen_data();
    void memoryGuardOfASingleOpen();
    void deviceOpenBudget_data();
    void deviceOpenBudget();
    void tenChannelsFromCellZeroSwitchToSixteen();
    void groupOpensOneDeviceAtATime();
    void commands_data();
    void commands();
    void ptzFromThePanelReachesTheDevice();
    void talkMovesBetweenDevices();
    void captureDialogShowsThePictureSize();
    void manualRecordingFromTheCell();
    void savedViewSavedRecalledRemoved();
    void tourRunsAcrossTwoProjects();
    void galleryOfThePage();

private:
    int addDevice(const std::string &id);
    CVideoWidget *cell(int index) const { return m_page->display()->grid()->cellAt(index); }
    bool cellPlays(int index, long device, int channel) const;
    struct Bound {
        int window;
        long device;
        int channel;
    };
    int appendTourProject(int group, const char *name, int windowMode, int stayTime, const QList<Bound> &windows);
    bool showsTourProject(int windowMode, const QList<Bound> &windows) const;
    void closeAll();
    static void setMemory(int megabytes);

    TestAppDir m_appDir;
    DevsimFixture m_sim{{"id=dvr,channels=10,password=secret,address=127.0.0.61",
                         "id=cam,type=ipc,channels=1,password=secret,address=127.0.0.62"}};
    CGlobalLogic *m_gateway = nullptr;
    CRealPlayWidget *m_page = nullptr;
    int m_dvr = 0;
    int m_cam = 0;
};

int TestRealPlayWidget::addDevice(const std::string &id)
{
    return m_gateway->addDevice(0, 0, QString::fromStdString(m_sim.device(id)->address()), m_sim.port(id), QString(),
                                QStringLiteral("admin"), QString::fromLatin1(Password),
                                QString::fromStdString("Sim-" + id), 0, 1, 0, 0);
}

void TestRealPlayWidget::initTestCase()
{
    QVERIFY2(m_sim.start(), m_sim.error().c_str());
    QVERIFY(LivePageTest::startLoggedIn(m_appDir));
    m_gateway = CGlobalLogic::Instance();
    QCOMPARE(m_gateway->setCapturePath(m_appDir.file(QStringLiteral("captures"))), 1);
    m_dvr = addDevice("dvr");
    m_cam = addDevice("cam");
    QVERIFY(m_dvr > 0 && m_cam > 0);
    CModelManager *models = CModelManager::Instance();
    QVERIFY2(QTest::qWaitFor(
        [&] {
            QStandardItem *dvr = models->findDeviceItem(Model_DeviceTree, m_dvr);
            QStandardItem *cam = models->findDeviceItem(Model_DeviceTree, m_cam);
            return dvr && cam && dvr->rowCount() == 10 && m_gateway->getOnlineChannelCount(m_dvr) == 10
                && m_gateway->getOnlineChannelCount(m_cam) == 1;
        },
        30000),
             "the devices' channels never came");

    m_page = new CRealPlayWidget(nullptr, 0);
    m_page->resize(1280, 800);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
}

void TestRealPlayWidget::cleanupTestCase()
{
    if (m_page)
        closeAll();
    delete m_page;
    CMemoryHeadroom::setSource({});
    CModelManager::UnInstance();
    CGlobalLogic::UnInstance();
}

void TestRealPlayWidget::init()
{
    setMemory(4000);
    m_page->setWindowMode(4);
    m_page->setCurrentWindow(0);
}

void TestRealPlayWidget::cleanup()
{
    closeAll();
    CMainIni::setAutoStream(false);
}

void TestRealPlayWidget::setMemory(int megabytes)
{
    CMemoryHeadroom::setSource([megabytes] { return megabytes; });
}

void TestRealPlayWidget::closeAll()
{
    QVERIFY(LivePageTest::closeAllVideo(m_page));
}

bool TestRealPlayWidget::cellPlays(int index, long device, int channel) const
{
    return LivePageTest::cellPlays(m_page, index, device, channel);
}

void TestRealPlayWidget::treeDoubleClickAndDropOpenTheRightCell()
{
    // A double click opens into the current cell, whichever was clicked last.
    m_page->setCurrentWindow(2);
    CDeviceTree *tree = m_page->deviceTree()->tree();
    QStandardItem *cam = CModelManager::Instance()->findDeviceItem(Model_DeviceTree, m_cam);
    tree->onDoubleClicked(cam->index());
    // The first stream of the run: devsim encodes its video loop for it,
    // which on a busy machine takes longer than an open.
    QTRY_VERIFY_WITH_TIMEOUT(cellPlays(2, m_cam, 0), 60000);
    QVERIFY(!cell(0)->isPlaying());

    // The device's motion-region answer moves the next open to the next cell.
    QTRY_COMPARE_WITH_TIMEOUT(m_page->getCurrentWindow(), 3, 30000);

    // A channel dropped on a cell opens there; the next open goes to the
    // next free cell (2 plays), not over the dropped channel.
    QVERIFY(LiveViewTest::dropChannel(cell(1)->surface()->videoFrame(), QByteArray::number(m_dvr) + "_4"));
    QTRY_VERIFY_WITH_TIMEOUT(cellPlays(1, m_dvr, 4), 30000);
    QCOMPARE(m_page->getCurrentWindow(), 3);
    QVERIFY(cellPlays(2, m_cam, 0));
    QVERIFY(!cell(3)->isPlaying());
    QStandardItem *dvr = CModelManager::Instance()->findDeviceItem(Model_DeviceTree, m_dvr);
    tree->onDoubleClicked(dvr->child(5)->index());
    QTRY_VERIFY_WITH_TIMEOUT(cellPlays(3, m_dvr, 5), 30000);
    QVERIFY(cellPlays(1, m_dvr, 4));
}

void TestRealPlayWidget::streamChoice_data()
{
    QTest::addColumn<bool>("autoStream");
    QTest::addColumn<int>("windows");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("expected");
    QTest::newRow("setting off keeps the request") << false << 16 << 3 << 0 << 0 << 0;
    QTest::newRow("menu entry keeps the request") << true << 16 << 3 << 0 << 1 << 0;
    QTest::newRow("4 windows: main") << true << 4 << 3 << 1 << 0 << 0;
    QTest::newRow("9 windows: sub") << true << 9 << 0 << 0 << 0 << 1;
    QTest::newRow("6 windows, large first cell: main") << true << 6 << 0 << 1 << 0 << 0;
    QTest::newRow("6 windows, small cell: sub") << true << 6 << 4 << 0 << 0 << 1;
    QTest::newRow("8 windows, small cell: sub") << true << 8 << 7 << 0 << 0 << 1;
}

void TestRealPlayWidget::streamChoice()
{
    QFETCH(bool, autoStream);
    QFETCH(int, windows);
    QFETCH(int, current);
    QFETCH(int, requested);
    QFETCH(int, source);
    QFETCH(int, expected);
    CMainIni::setAutoStream(autoStream);
    m_page->setWindowMode(windows);
    m_page->setCurrentWindow(current);
    QCOMPARE(m_page->chooseStream(requested, source), expected);
    // The stream reaches the window as chosen.
    m_page->onRealPlay(m_cam, 0, requested, source);
    WindowBinding binding;
    QTRY_VERIFY_WITH_TIMEOUT(CGlobalData::Instance()->findWindowBinding(m_cam, 0, binding) > 0, 30000);
    QCOMPARE(binding.window, current);
    QCOMPARE(binding.stream, expected);
}

void TestRealPlayWidget::memoryGuardOfASingleOpen_data()
{
    // The memory this process may still take: one main stream needs 40 MB.
    QTest::addColumn<int>("megabytes");
    QTest::addColumn<bool>("opens");
    QTest::newRow("40 MB left opens") << 40 << true;
    QTest::newRow("39 MB left refuses") << 39 << false;
    QTest::newRow("a wall of main streams on a large machine opens") << 6000 << true;
}

void TestRealPlayWidget::memoryGuardOfASingleOpen()
{
    QFETCH(int, megabytes);
    QFETCH(bool, opens);
    setMemory(megabytes);
    FancyMessageBox::Instance()->clear();
    m_page->onRealPlay(m_cam, 0, 1, 1);
    QVERIFY(LiveViewTest::dropChannel(cell(3)->surface()->videoFrame(), QByteArray::number(m_dvr) + "_0"));
    if (opens) {
        QTRY_VERIFY_WITH_TIMEOUT(cellPlays(0, m_cam, 0) && cellPlays(3, m_dvr, 0), 30000);
        QVERIFY(DeviceTest::toast().isEmpty());
    } else {
        QCOMPARE(DeviceTest::toast(), QStringLiteral("Memory Not Enough !"));
        QTest::qWait(500);
        QVERIFY(!m_gateway->isWindowPlaying(0) && !m_gateway->isWindowPlaying(3));
    }
}

void TestRealPlayWidget::deviceOpenBudget_data()
{
    QTest::addColumn<int>("megabytes");
    QTest::addColumn<int>("stream");
    QTest::addColumn<int>("opened");
    QTest::addColumn<bool>("warned");
    // Of the memory left, 40 MB per main or 15 MB per sub channel.
    QTest::newRow("39 MB main: none") << 39 << 0 << 0 << true;
    QTest::newRow("14 MB sub: none") << 14 << 1 << 0 << true;
    QTest::newRow("90 MB sub: six") << 90 << 1 << 6 << true;
    QTest::newRow("400 MB main: all") << 400 << 0 << 10 << false;
}

void TestRealPlayWidget::deviceOpenBudget()
{
    QFETCH(int, megabytes);
    QFETCH(int, stream);
    QFETCH(int, opened);
    QFETCH(bool, warned);
    // With no room for one more channel, the recorder's channel playing in
    // cell 5 stays: nothing is closed for an open that cannot happen.
    if (opened == 0) {
        m_gateway->startPreview(int(m_dvr), 2, 5, 1);
        QTRY_VERIFY_WITH_TIMEOUT(cellPlays(5, m_dvr, 2), 30000);
    }
    setMemory(megabytes);
    FancyMessageBox::Instance()->clear();
    m_page->onPlayDevice(m_dvr, stream);
    QCOMPARE(DeviceTest::toast(),
             warned ? QStringLiteral("The remaining memory is not enough to open all channels of the device!")
                    : QString());
    for (int i = 0; i < opened; ++i)
        QTRY_VERIFY_WITH_TIMEOUT(cellPlays(i, m_dvr, i), 30000);
    QTest::qWait(300);
    QVERIFY(!m_gateway->isWindowPlaying(opened));
    // The next open goes after the opened channels.
    QCOMPARE(m_page->getCurrentWindow(), opened);
    if (opened == 0) {
        QVERIFY(cellPlays(5, m_dvr, 2));
        m_gateway->stopPreviewByWnd(5);
        QTRY_VERIFY_WITH_TIMEOUT(!cell(5)->isPlaying(), 30000);
    }
}

void TestRealPlayWidget::tenChannelsFromCellZeroSwitchToSixteen()
{
    QCOMPARE(m_page->getWindowMode(), 4);
    m_page->onPlayDevice(m_dvr, 1);
    QCOMPARE(m_page->getWindowMode(), 16);
    QCOMPARE(m_page->display()->boundWindows(), 16);
    for (int i = 0; i < 10; ++i)
        QTRY_VERIFY_WITH_TIMEOUT(cellPlays(i, m_dvr, i), 30000);
    QVERIFY(!cell(10)->isPlaying());
    QCOMPARE(m_page->getCurrentWindow(), 10);
}

void TestRealPlayWidget::groupOpensOneDeviceAtATime()
{
    // Group 0 lists the recorder, then the camera: the camera follows the
    // recorder's ten channels a pacing step later, so the call returns with
    // the camera still to come and the GUI never waits for it.
    m_page->onAutoRealPlayByGroup(0, 1);
    QCOMPARE(m_page->getWindowMode(), 16);
    QVERIFY(!m_gateway->isWindowPlaying(10));
    QTRY_VERIFY_WITH_TIMEOUT(cellPlays(10, m_cam, 0), 30000);
    for (int i = 0; i < 10; ++i)
        QTRY_VERIFY_WITH_TIMEOUT(cellPlays(i, m_dvr, i), 30000);
}

void TestRealPlayWidget::commands_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("volume shown for the active camera and saved") << "volume";
    QTest::newRow("tour without projects") << "tour-empty";
    QTest::newRow("tour started and stopped") << "tour";
    QTest::newRow("unknown function code") << "function-9";
}

void TestRealPlayWidget::commands()
{
    QFETCH(QString, command);
    CVToolBtnPanel *panel = m_page->toolPanel();
    FancyMessageBox::Instance()->clear();
    if (command == "volume") {
        // The motion-region answer moves the active cell on after the open;
        // the operator then clicks the camera's cell, which reads its volume.
        QVERIFY(LivePageTest::openAndSettle(m_page, m_cam, 0));
        QCOMPARE(m_page->getCurrentWindow(), 1);
        m_page->display()->grid()->SetActiveWnd(cell(0)->handle(), true);
        QTRY_VERIFY_WITH_TIMEOUT(panel->volumeGroup()->isVisible(), 30000);
        // The device's volume is read first; the operator moves the slider once it shows.
        QTRY_COMPARE_WITH_TIMEOUT(panel->volumeLabel()->text(), QStringLiteral("80"), 30000);
        const Json::Value before = m_sim.control("counters", "cam");
        panel->volumeSlider()->setValue(37);
        emit panel->volumeSlider()->sliderReleased();
        QTRY_COMPARE_WITH_TIMEOUT(DeviceTest::toast(), QStringLiteral("Save Success !"), 30000);
        QCOMPARE(panel->volumeLabel()->text(), QStringLiteral("37"));
        const Json::Value after = m_sim.control("counters", "cam");
        QVERIFY(after["configSaves"].asInt() > before["configSaves"].asInt());
    } else if (command == "tour-empty") {
        QSignalSpy status(m_page, &CRealPlayWidget::emitUpdateTourStatus);
        panel->functionButtons()->button(CVToolBtnPanel::FunctionTour)->click();
        QCOMPARE(DeviceTest::toast(), QStringLiteral("No tour projects"));
        QCOMPARE(status.size(), 1);
        QCOMPARE(status.first().at(0).toBool(), false);
        QVERIFY(panel->tourChooser()->isEnabled());
    } else if (command == "tour") {
        Tavrin_TourGroupInfo group;
        qstrncpy(group.Name, "Night", sizeof group.Name);
        const int groupId = m_gateway->appendTourGroup(&group);
        QVERIFY(groupId > 0);
        Tavrin_ProjectInfo project;
        project.GroupID = groupId;
        qstrncpy(project.Name, "Gate", sizeof project.Name);
        project.StayTime = 10;
        project.WindowMode = 1;
        project.Windows[0].isValid = 1;
        project.Windows[0].DeviceID = m_cam;
        QVERIFY(m_gateway->appendTourProject(&project) > 0);
        panel->updateTourTask();
        QToolButton *tour = qobject_cast<QToolButton *>(panel->functionButtons()->button(CVToolBtnPanel::FunctionTour));
        tour->click();
        QVERIFY(m_gateway->isTouring());
        QVERIFY(!panel->tourChooser()->isEnabled());
        QCOMPARE(m_gateway->tourPage(), m_page);
        // The tour shows its project's layout on this page.
        QTRY_COMPARE_WITH_TIMEOUT(m_page->getWindowMode(), 1, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(cellPlays(0, m_cam, 0), 30000);
        tour->click();
        QVERIFY(!m_gateway->isTouring());
        QVERIFY(panel->tourChooser()->isEnabled());
        QVERIFY(!m_gateway->tourPage());
    } else {
        QSignalSpy status(m_page, &CRealPlayWidget::emitUpdateTourStatus);
        QSignalSpy maximize(m_page, &CRealPlayWidget::emitMaximizeWindow);
        m_page->onTriggerFunction(9);
        QVERIFY(status.isEmpty() && maximize.isEmpty());
        QVERIFY(DeviceTest::toast().isEmpty());
    }
}

void TestRealPlayWidget::ptzFromThePanelReachesTheDevice()
{
    m_page->onRealPlay(m_cam, 0, 0, 1);
    QTRY_VERIFY_WITH_TIMEOUT(cellPlays(0, m_cam, 0), 30000);
    m_page->setCurrentWindow(0);
    const int before = m_sim.control("counters", "cam")["ptzCommands"].asInt();
    CPtzCtrlPanel *panel = m_page->display()->grid()->ptzPanel();
    emit panel->ptzContral(0, 1); // up pressed
    emit panel->ptzContral(0, 0); // and released
    emit panel->ptzContral(24, 8); // speed: sends nothing
    emit panel->ptzContral(14, 3); // go to preset 3
    QTRY_COMPARE_WITH_TIMEOUT(m_sim.control("counters", "cam")["ptzCommands"].asInt(), before + 3, 30000);
    QCOMPARE(m_page->ptzSpeed(), 8);
}

void TestRealPlayWidget::talkMovesBetweenDevices()
{
    CGlobalData *data = CGlobalData::Instance();
    QVERIFY(data->getDeviceItem(m_cam) && data->getDeviceItem(m_dvr));
    m_page->onTalk(m_cam);
    QCOMPARE(data->getCurrentTalkDevice(), m_cam);
    QCOMPARE(data->getDeviceItem(m_cam)->talking, 1);
    m_page->onTalk(m_dvr);
    QCOMPARE(data->getCurrentTalkDevice(), m_dvr);
    QCOMPARE(data->getDeviceItem(m_cam)->talking, 0);
    QCOMPARE(data->getDeviceItem(m_dvr)->talking, 1);
    m_page->onTalk(m_dvr);
    QCOMPARE(data->getCurrentTalkDevice(), -1);
    QCOMPARE(data->getDeviceItem(m_dvr)->talking, 0);
}

void TestRealPlayWidget::captureDialogShowsThePictureSize()
{
    m_page->onRealPlay(m_cam, 0, 0, 1);
    QTRY_VERIFY_WITH_TIMEOUT(cellPlays(0, m_cam, 0), 30000);
    QueuedSignalSpy captured(m_gateway, &CGlobalLogic::capturePicture);
    // The first frames may still be on their way: ask until a picture comes.
    for (int attempt = 0; attempt < 10 && captured.isEmpty(); ++attempt) {
        qobject_cast<CMonitorWidget *>(cell(0))->snapshotButton()->click();
        captured.wait(3000);
    }
    QVERIFY(!captured.isEmpty());
    const QString file = captured.first().at(3).toString();
    QVERIFY2(file.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive), qPrintable(file));
    CCaptureDialog dialog(nullptr);
    QCOMPARE(dialog.setCaptureInfo(captured.first().at(0).toLongLong(), captured.first().at(1).toInt(), 0, file), 0);
    const QString probed = runTool(QStringLiteral("ffprobe"), {"-v", "error", "-show_entries", "stream=width,height",
                                                                "-of", "csv=p=0:s=*", file});
    QCOMPARE(dialog.sizeLabel()->text(), probed);
    QCOMPARE(dialog.formatLabel()->text(), QStringLiteral("BMP"));
    QCOMPARE(dialog.deviceNameLabel()->text(), QStringLiteral("Sim-cam"));
    QCOMPARE(dialog.channelLabel()->text(), QStringLiteral("1"));
    QFile::remove(file);
}

void TestRealPlayWidget::manualRecordingFromTheCell()
{
    const QString disk = m_appDir.file(QStringLiteral("disk0"));
    QVERIFY(QDir().mkpath(disk));
    RecordSettingsInfo settings;
    settings.LeaveSpace = 100;
    settings.Disks.push_back(disk.toStdString());
    QCOMPARE(Tavrin_Client_SetRecordSettings(&settings), 1);
    m_page->onRealPlay(m_cam, 0, 0, 1);
    QTRY_VERIFY_WITH_TIMEOUT(cellPlays(0, m_cam, 0), 30000);
    QToolButton *record = qobject_cast<CMonitorWidget *>(cell(0))->recordButton();
    // The disk watcher takes the new disk within a few seconds.
    QVERIFY(LivePageTest::clicksUntil(record, 0, 1));
    QTRY_VERIFY_WITH_TIMEOUT(record->isChecked(), 30000);
    // Recorded until the file holds video.
    QTRY_VERIFY_WITH_TIMEOUT(bytesUnder(disk) > 60000, 30000);
    record->click();
    QTRY_VERIFY_WITH_TIMEOUT(m_gateway->isRecording(0) == 0, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!record->isChecked(), 30000);
    const QStringList files = filesUnder(disk).filter(QRegularExpression(QStringLiteral("\\.(avi|h264|mp4)$")));
    QVERIFY2(!files.isEmpty(), qPrintable(filesUnder(disk).join(',')));
    const QString probed = probe(files.first());
    QVERIFY2(probed.startsWith(QStringLiteral("h264,")), qPrintable(probed));
}

void TestRealPlayWidget::savedViewSavedRecalledRemoved()
{
    const QString viewDb = m_appDir.file(QStringLiteral("data/users/admin/view.db"));
    FancyMessageBox::Instance()->clear();
    m_page->onViewSaved(QStringLiteral("Empty"));
    QCOMPARE(DeviceTest::toast(), QStringLiteral("Edd view error,no video"));

    m_page->setWindowMode(9);
    m_page->setCurrentWindow(5);
    m_page->onRealPlay(m_cam, 0, 1, 1);
    QTRY_VERIFY_WITH_TIMEOUT(cellPlays(5, m_cam, 0), 30000);
    m_page->onViewSaved(QStringLiteral("Gate view"));
    QCOMPARE(DeviceTest::toast(), QStringLiteral("View is added success"));
    const QString id = sqlite3(viewDb, QStringLiteral("select ID from Views where Name = 'Gate view'"));
    QVERIFY(!id.isEmpty());
    QCOMPARE(sqlite3(viewDb, QStringLiteral("select WindowMode from Views where ID = %1").arg(id)),
             QStringLiteral("9"));
    QCOMPARE(sqlite3(viewDb, QStringLiteral("select Window, DeviceID, Channel, Stream from ViewWindows "
                                            "where ViewID = %1 and HasVideo = 1").arg(id)),
             QStringLiteral("5|%1|0|1").arg(m_cam));
    m_page->onViewSaved(QStringLiteral("Gate view"));
    QCOMPARE(DeviceTest::toast(), QStringLiteral("Edd view error,name is exist"));

    // Recalled on a page with another layout: the saved layout and window come back.
    closeAll();
    m_page->setWindowMode(4);
    m_page->onPlayView(id.toInt());
    QCOMPARE(m_page->getWindowMode(), 9);
    QTRY_VERIFY_WITH_TIMEOUT(cellPlays(5, m_cam, 0), 30000);

    QVERIFY(m_gateway->removeViewProject(id.toInt()) > 0);
    QCOMPARE(sqlite3(viewDb, QStringLiteral("select count(*) from Views where ID = %1").arg(id)), QStringLiteral("0"));
    FancyMessageBox::Instance()->clear();
    m_page->onPlayView(id.toInt());
    QCOMPARE(DeviceTest::toast(), QStringLiteral("Read view info error"));
}

int TestRealPlayWidget::appendTourProject(int group, const char *name, int windowMode, int stayTime,
                                          const QList<Bound> &windows)
{
    Tavrin_ProjectInfo project;
    project.GroupID = group;
    qstrncpy(project.Name, name, sizeof project.Name);
    project.StayTime = stayTime;
    project.WindowMode = windowMode;
    for (const Bound &bound : windows) {
        Tavrin_ProjectWindowInfo &entry = project.Windows[bound.window];
        entry.isValid = 1;
        entry.DeviceID = int32_t(bound.device);
        entry.Channel = bound.channel;
        entry.Stream = 1;
    }
    return m_gateway->appendTourProject(&project);
}

// The layout on screen is the project's, its bound windows show moving
// pictures of their channels, and every other window is idle.
bool TestRealPlayWidget::showsTourProject(int windowMode, const QList<Bound> &windows) const
{
    if (m_page->getWindowMode() != windowMode)
        return false;
    for (int i = 0; i < CRealPlayWidget::kWindowsPerPage && cell(i); ++i) {
        CVideoWidget *c = cell(i);
        if (c->isVisible() != (i < windowMode))
            return false;
        const auto bound = std::find_if(windows.begin(), windows.end(), [i](const Bound &b) { return b.window == i; });
        if (bound == windows.end()) {
            if (c->isPlaying())
                return false;
            continue;
        }
        if (!cellPlays(i, bound->device, bound->channel)
            || LiveViewTest::colourCount(c->surface()->videoFrame()->grab().toImage()) <= 16)
            return false;
    }
    return true;
}

void TestRealPlayWidget::tourRunsAcrossTwoProjects()
{
    // Each stay is long enough to open a project's channels and see them,
    // short enough that the whole round takes seconds.
    constexpr int StaySeconds = 6;
    Tavrin_TourGroupInfo group;
    qstrncpy(group.Name, "Rounds", sizeof group.Name);
    const int groupId = m_gateway->appendTourGroup(&group);
    QVERIFY(groupId > 0);
    const QList<Bound> north{{0, m_dvr, 0}, {1, m_dvr, 1}, {2, m_dvr, 2}, {3, m_dvr, 3}};
    // The odd windows stay empty: what the first project showed there must go.
    const QList<Bound> south{{0, m_dvr, 5}, {2, m_dvr, 6}, {4, m_dvr, 7}, {6, m_dvr, 8}, {8, m_cam, 0}};
    QVERIFY(appendTourProject(groupId, "North", 4, StaySeconds, north) > 0);
    QVERIFY(appendTourProject(groupId, "South", 9, StaySeconds, south) > 0);

    CVToolBtnPanel *panel = m_page->toolPanel();
    panel->updateTourTask();
    QComboBox *chooser = panel->tourChooser();
    chooser->setCurrentIndex(chooser->findData(groupId));
    QVERIFY(chooser->currentIndex() > 0);
    m_page->setWindowMode(16);
    QAbstractButton *tour = panel->functionButtons()->button(CVToolBtnPanel::FunctionTour);
    tour->click();
    QVERIFY(m_gateway->isTouring());

    QTRY_VERIFY2_WITH_TIMEOUT(showsTourProject(4, north), "the first project never showed", 30000);
    QTRY_VERIFY2_WITH_TIMEOUT(showsTourProject(9, south), "the second project never followed", 30000);
    QCOMPARE(KitTest::saveGalleryPicture(m_page, KitTest::galleryFolder(), QStringLiteral("CRealPlayWidget_tour")),
             QString());
    // After the last project the round starts again.
    QTRY_VERIFY2_WITH_TIMEOUT(showsTourProject(4, north), "the round never started again", 30000);

    tour->click();
    QVERIFY(!m_gateway->isTouring());
    QVERIFY(chooser->isEnabled());
    QVERIFY(m_gateway->removeTourGroup(groupId) > 0);
}

void TestRealPlayWidget::galleryOfThePage()
{
    m_page->setWindowMode(4);
    for (int channel = 0; channel < 4; ++channel) {
        m_page->setCurrentWindow(channel);
        m_page->onRealPlay(m_dvr, channel, 1, 1);
    }
    for (int channel = 0; channel < 4; ++channel)
        QTRY_VERIFY_WITH_TIMEOUT(cellPlays(channel, m_dvr, channel), 30000);
    QTest::qWait(1500);
    const QString gallery = KitTest::galleryFolder();
    QCOMPARE(KitTest::saveGalleryPicture(m_page, gallery, QStringLiteral("CRealPlayWidget_live")), QString());
    QCOMPARE(KitTest::saveGalleryPicture(m_page->toolPanel(), gallery, QStringLiteral("CVToolBtnPanel")), QString());

    // At the default window size the whole tool row shows, the volume with
    // its value too, in the left column beside the device tree.
    DeviceVolumeRecord volume;
    volume.Valid = 1;
    volume.LeftVolume = volume.RightVolume = 64;
    m_page->toolPanel()->setVolumeData(volume);
    m_page->resize(1080, 720);
    QGroupBox *group = m_page->toolPanel()->volumeGroup();
    QTRY_COMPARE_WITH_TIMEOUT(m_page->size(), QSize(1080, 720), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(group->isVisible() && group->width() >= group->minimumSizeHint().width(), 30000);
    const QRect column(QPoint(0, 0), QPoint(m_page->deviceTree()->mapTo(m_page, QPoint(0, 0)).x() - 1, 719));
    const QRect panel(m_page->toolPanel()->mapTo(m_page, QPoint(0, 0)), m_page->toolPanel()->size());
    QVERIFY2(column.contains(panel), qPrintable(QStringLiteral("tool row %1,%2 %3x%4 beyond the column's %5")
                                                    .arg(panel.x()).arg(panel.y()).arg(panel.width())
                                                    .arg(panel.height()).arg(column.width())));
    for (QWidget *part : group->findChildren<QWidget *>()) {
        const QRect shown(part->mapTo(m_page, QPoint(0, 0)), part->size());
        QVERIFY2(column.contains(shown) && panel.contains(shown),
                 qPrintable(QStringLiteral("%1 at %2..%3 of a %4-pixel column")
                                .arg(QString::fromLatin1(part->metaObject()->className()))
                                .arg(shown.left()).arg(shown.right()).arg(column.width())));
    }
    QCOMPARE(KitTest::saveGalleryPicture(m_page, gallery, QStringLiteral("CRealPlayWidget_1080x720")), QString());
    m_page->resize(1280, 800);
}

QTEST_MAIN(TestRealPlayWidget)
#include "TestRealPlayWidget.moc"
