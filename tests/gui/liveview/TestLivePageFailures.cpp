// The live-view page when things go wrong, end to end: the real core library
// and simulated devices that refuse the next open, the next PTZ command or
// the next recording. What is checked is what the operator sees: the cell's
// text, the toasts, the record button, the layout and the volume shown.
#include "CDeviceTree.h"
#include "CDeviceTreeWidget.h"
#include "CDisplayWidget.h"
#include "CGlobalData.h"
#include "CGlobalLogic.h"
#include "CMainIni.h"
#include "CMessageBox.h"
#include "CMonitorWidget.h"
#include "CModelManager.h"
#include "CPointTourDialog.h"
#include "CPtzCtrlPanel.h"
#include "CRealPlayWidget.h"
#include "CMemoryHeadroom.h"
#include "COnvifFamily.h"
#include "COnvifSimDevice.h"
#include "CVToolBtnPanel.h"
#include "CVideoWidget.h"
#include "CVideoWnd.h"
#include "DeviceTestSupport.h"
#include "DevsimFixture.h"
#include "FancyMessageBox.h"
#include "LivePageTestSupport.h"
#include "QSubWidget.h"
#include "QueuedSignalSpy.h"
#include "TavrinClient.h"
#include "TestAppDir.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>
#include <QPushButton>
#include <QSlider>
#include <QtTest>
#include <cstring>

using LivePageTest::cellPlays;

using LivePageTest::hasConfigAnswer;

namespace {

const char Password[] = "secret";

} // namespace

class TestLivePageFailures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void failedOpenShowsWhyInItsCell_data();
    void failedOpenShowsWhyInItsCell();
    void ptzAnswerReachesTheOperator_data();
    void ptzAnswerReachesTheOperator();
    void layoutKeptForACountNoLayoutHas_data();
    void layoutKeptForACountNoLayoutHas();
    void volumeStaysWithItsChannel();
    void doubleClickOnAnIdleCellOpensNothing();
    void recordButtonShowsTheSwitch_data();
    void recordButtonShowsTheSwitch();

private:
    int addDevice(const std::string &id, const QString &address, int port, int vendor = 0);
    CVideoWidget *cell(int index) const { return LivePageTest::cellOf(m_page, index); }
    bool failNext(const std::string &device, const char *call, int code);
    int deviceVolume(long device);
    void openAndSettle(long device, int window);
    void setRecordDisk(const QString &disk);

    TestAppDir m_appDir;
    DevsimFixture m_sim{{"id=cam,type=ipc,channels=1,password=secret,address=127.0.0.71",
                         "id=cam2,type=ipc,channels=1,password=secret,address=127.0.0.72",
                         "id=onvif,family=onvif,type=ipc,channels=1,rtsp-auth=1,password=secret,address=127.0.0.74"}};
    CGlobalLogic *m_gateway = nullptr;
    CRealPlayWidget *m_page = nullptr;
    int m_cam = 0;
    int m_cam2 = 0;
    int m_onvif = 0;
    // Listed, but nothing answers at its address.
    int m_gone = 0;
};

int TestLivePageFailures::addDevice(const std::string &id, const QString &address, int port, int vendor)
{
    return m_gateway->addDevice(0, 0, address, port, QString(), QStringLiteral("admin"), QString::fromLatin1(Password),
                                QString::fromStdString("Sim-" + id), vendor, 1, 0, 0);
}

bool TestLivePageFailures::failNext(const std::string &device, const char *call, int code)
{
    Json::Value arguments(Json::objectValue);
    arguments["call"] = call;
    arguments["code"] = code;
    return m_sim.control("fail-next", device, arguments)["status"].asInt() == 0;
}

void TestLivePageFailures::initTestCase()
{
    QVERIFY2(m_sim.start(), m_sim.error().c_str());
    QVERIFY(LivePageTest::startLoggedIn(m_appDir));
    m_gateway = CGlobalLogic::Instance();
    m_cam = addDevice("cam", QString::fromStdString(m_sim.device("cam")->address()), m_sim.port("cam"));
    m_cam2 = addDevice("cam2", QString::fromStdString(m_sim.device("cam2")->address()), m_sim.port("cam2"));
    m_gone = addDevice("gone", QStringLiteral("127.0.0.73"), m_sim.port("cam"));
    m_onvif = addDevice("onvif", QStringLiteral("127.0.0.74"), m_sim.sim().onvif().device("onvif")->port(),
                        DEVICE_VENDOR_ONVIF);
    QVERIFY(m_cam > 0 && m_cam2 > 0 && m_gone > 0 && m_onvif > 0);
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     return m_gateway->getOnlineChannelCount(m_cam) == 1
                            && m_gateway->getOnlineChannelCount(m_cam2) == 1
                            && m_gateway->getOnlineChannelCount(m_onvif) == 1;
                 },
                 30000),
             "the cameras never came online");
    m_page = new CRealPlayWidget(nullptr, 0);
    m_page->resize(1280, 800);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
}

void TestLivePageFailures::cleanupTestCase()
{
    if (m_page)
        QVERIFY(LivePageTest::closeAllVideo(m_page));
    delete m_page;
    CMemoryHeadroom::setSource({});
    CModelManager::UnInstance();
    CGlobalLogic::UnInstance();
}

void TestLivePageFailures::init()
{
    CMemoryHeadroom::setSource([] { return 4000; });
    m_page->setWindowMode(4);
    m_page->setCurrentWindow(0);
    FancyMessageBox::Instance()->clear();
}

void TestLivePageFailures::cleanup()
{
    QVERIFY(LivePageTest::closeAllVideo(m_page));
    CMainIni::setAutoStream(false);
}

void TestLivePageFailures::openAndSettle(long device, int window)
{
    QVERIFY2(LivePageTest::openAndSettle(m_page, device, window), "the open or its motion-region answer never came");
}

// ---- opens -----------------------------------------------------------------------

// The ONVIF camera opens its stream in the background: its refusal comes
// after the open was answered, and still reaches the cell.
void TestLivePageFailures::failedOpenShowsWhyInItsCell_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<int>("refusal");
    QTest::addColumn<QString>("text");
    QTest::newRow("stream refused: no right") << "cam" << -10009 << "No power";
    QTest::newRow("stream timed out") << "cam" << -10004 << "Timeout";
    QTest::newRow("device unreachable") << "gone" << 0 << "Offline";
    QTest::newRow("onvif stream password refused") << "onvif" << 0 << "Invalid Password";
}

void TestLivePageFailures::failedOpenShowsWhyInItsCell()
{
    QFETCH(QString, device);
    QFETCH(int, refusal);
    QFETCH(QString, text);
    const long id = device == "cam" ? m_cam : device == "onvif" ? m_onvif : m_gone;
    if (refusal != 0)
        QVERIFY(failNext(device.toStdString(), "live", refusal));
    devsim::COnvifSimDevice *onvif = m_sim.sim().onvif().device("onvif");
    if (device == "onvif")
        onvif->setStreamPassword("changed on the camera");
    const auto restore = qScopeGuard([onvif] { onvif->setStreamPassword(Password); });
    QueuedSignalSpy answers(m_gateway, &CGlobalLogic::deviceConfigUpdated);
    m_page->setCurrentWindow(1);
    m_page->onRealPlay(id, 0, 0, 1);
    QTRY_COMPARE_WITH_TIMEOUT(m_page->display()->openError(1), text, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!cell(1)->isPlaying(), 30000);
    QVERIFY(m_page->display()->openError(0).isEmpty());
    // The motion-region answer, which moves a good open on, leaves the
    // failed cell current.
    QTRY_VERIFY_WITH_TIMEOUT(hasConfigAnswer(answers, id, CRealPlayWidget::kMotionCommandFirst), 30000);
    QCOMPARE(m_page->getCurrentWindow(), 1);

    // The next open goes into the same cell, and its video clears the text.
    QueuedSignalSpy motion(m_gateway, &CGlobalLogic::deviceConfigUpdated);
    m_page->onRealPlay(m_cam2, 0, 0, 1);
    QTRY_VERIFY_WITH_TIMEOUT(cellPlays(m_page, 1, m_cam2, 0), 30000);
    QVERIFY(m_page->display()->openError(1).isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(hasConfigAnswer(motion, m_cam2, CRealPlayWidget::kMotionCommandFirst), 30000);
}

// ---- PTZ -------------------------------------------------------------------------

void TestLivePageFailures::ptzAnswerReachesTheOperator_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("refusal");
    QTest::addColumn<QString>("toast");
    QTest::newRow("cruise point added") << "add" << 0 << "Add preset succeed";
    QTest::newRow("cruise point refused") << "add" << -10009 << "PTZ control failed,No power";
    QTest::newRow("cruise point removed") << "remove" << 0 << "Delete preset succeed";
    QTest::newRow("cruise cleared") << "clear" << 0 << "Clear preset succeed";
    QTest::newRow("clear refused") << "clear" << -10007 << "PTZ control failed,Function is not supported";
    QTest::newRow("move done: the video shows it") << "up" << 0 << "";
    QTest::newRow("move refused") << "up" << -10004 << "PTZ control failed,Timeout";
}

void TestLivePageFailures::ptzAnswerReachesTheOperator()
{
    QFETCH(QString, action);
    QFETCH(int, refusal);
    QFETCH(QString, toast);
    openAndSettle(m_cam, 0);
    m_page->setCurrentWindow(0);
    if (refusal != 0)
        QVERIFY(failNext("cam", "ptz", refusal));
    FancyMessageBox::Instance()->clear();
    QueuedSignalSpy answered(m_gateway, &CGlobalLogic::ptzResult);
    CPtzCtrlPanel *panel = m_page->display()->grid()->ptzPanel();
    Ui::CPointTourDialog &cruise = panel->cruiseDialog()->form();
    cruise.m_leStayTime->setText(QStringLiteral("6"));
    if (action == "add")
        cruise.m_btnAdd->click();
    else if (action == "remove")
        cruise.m_btnRemove->click();
    else if (action == "clear")
        cruise.m_btnClear->click();
    else
        emit panel->ptzContral(0, 1);
    // Nothing is told before the device answers.
    QVERIFY(DeviceTest::toast().isEmpty());
    // The gateway emits the answer on the library's thread, so the spy can
    // hold it before a wait() would start: wait for the count instead. The
    // toast follows on the GUI thread.
    QTRY_VERIFY_WITH_TIMEOUT(!answered.isEmpty(), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(DeviceTest::toast(), toast, 30000);
}

// ---- layouts ----------------------------------------------------------------------

void TestLivePageFailures::layoutKeptForACountNoLayoutHas_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("zero") << 0;
    QTest::newRow("negative") << -4;
    QTest::newRow("sixty-five") << 65;
    QTest::newRow("another page's worth") << 128;
}

void TestLivePageFailures::layoutKeptForACountNoLayoutHas()
{
    QFETCH(int, count);
    m_page->setWindowMode(9);
    const int bound = m_page->display()->boundWindows();
    m_page->setWindowMode(count);
    QCOMPARE(m_page->getWindowMode(), 9);
    QCOMPARE(m_page->display()->boundWindows(), bound);
    for (int i = 0; i < CDisplayWidget::kMaxWindows && cell(i); ++i)
        QCOMPARE(cell(i)->isVisible(), i < 9);
    // The page still plays in its kept layout.
    openAndSettle(m_cam, 8);
}

// ---- volume ----------------------------------------------------------------------

int TestLivePageFailures::deviceVolume(long device)
{
    QueuedSignalSpy answers(m_gateway, &CGlobalLogic::deviceConfigUpdated);
    const int command = CRealPlayWidget::kVolumeCommandFirst + m_page->pageIndex();
    m_gateway->getDeviceConfig(int(device), 0, command, nullptr, int(sizeof(DeviceVolumeRecord)), -1);
    if (!QTest::qWaitFor([&] { return hasConfigAnswer(answers, device, command); }, 30000))
        return -1;
    for (const QList<QVariant> &answer : answers) {
        if (answer.at(0).toLongLong() != device || answer.at(5).toInt() <= 0)
            continue;
        DeviceVolumeRecord record;
        std::memcpy(&record, answer.at(3).toByteArray().constData(), sizeof record);
        return record.LeftVolume;
    }
    return -1;
}

void TestLivePageFailures::volumeStaysWithItsChannel()
{
    const int command = CRealPlayWidget::kVolumeCommandFirst + m_page->pageIndex();
    // The first camera's volume differs from the second's.
    DeviceVolumeRecord quiet{};
    quiet.Valid = 1;
    quiet.LeftVolume = quiet.RightVolume = 30;
    QueuedSignalSpy saved(m_gateway, &CGlobalLogic::deviceConfigSaved);
    m_gateway->setDeviceConfig(m_cam, 0, command, reinterpret_cast<const char *>(&quiet), int(sizeof quiet));
    // The gateway emits the answer on the library's thread, so the spy can
    // hold it before a wait() would start: wait for the spy's content.
    QTRY_VERIFY_WITH_TIMEOUT(!saved.isEmpty(), 30000);
    QVERIFY(saved.first().at(3).toInt() > 0);
    QCOMPARE(deviceVolume(m_cam), 30);
    const int secondVolume = deviceVolume(m_cam2);
    QVERIFY(secondVolume >= 0 && secondVolume != 30);

    openAndSettle(m_cam, 0);
    openAndSettle(m_cam2, 1);

    // What the panel shows when the first camera's answer arrives after the
    // operator went on to the second camera; a release at that moment saves
    // the slider to the cell that is active.
    CVToolBtnPanel *panel = m_page->toolPanel();
    QString shownOnLateAnswer = QStringLiteral("no late answer");
    bool lateAnswerSeen = false;
    connect(m_gateway, &CGlobalLogic::deviceConfigUpdated, this, [&](long device, int, int answered) {
        if (device != m_cam || answered != command || lateAnswerSeen)
            return;
        lateAnswerSeen = true;
        shownOnLateAnswer = panel->volumeGroup()->isVisible() ? panel->volumeLabel()->text() : QString();
        emit panel->volumeSlider()->sliderReleased();
    });
    CVideoWnd *grid = m_page->display()->grid();
    grid->SetActiveWnd(cell(0)->handle(), true);
    grid->SetActiveWnd(cell(1)->handle(), true);
    QTRY_VERIFY_WITH_TIMEOUT(lateAnswerSeen, 30000);
    QVERIFY2(shownOnLateAnswer != QStringLiteral("30"), "the second camera showed the first camera's volume");
    // The label can hold the second camera's value before its answer shows
    // the group again: wait for both.
    QTRY_VERIFY_WITH_TIMEOUT(panel->volumeGroup()->isVisible()
                                 && panel->volumeLabel()->text() == QString::number(secondVolume),
                             30000);
    // Nothing of the first camera was written to the second.
    QCOMPARE(deviceVolume(m_cam2), secondVolume);
    disconnect(m_gateway, &CGlobalLogic::deviceConfigUpdated, this, nullptr);
}

// ---- double click ----------------------------------------------------------------

void TestLivePageFailures::doubleClickOnAnIdleCellOpensNothing()
{
    CMainIni::setAutoStream(true);
    QSubWidget *surface = cell(2)->surface();
    QTest::mouseDClick(surface, Qt::LeftButton, {}, surface->rect().center());
    QTest::mouseDClick(surface, Qt::LeftButton, {}, surface->rect().center());
    // An open behind the double clicks: the library answers in order, so any
    // open they started has answered by the time this one plays.
    openAndSettle(m_cam, 3);
    WindowBinding binding;
    QVERIFY(!CGlobalData::Instance()->findWindowBinding(0, 0, binding));
    QVERIFY(!cell(2)->isPlaying());
    QVERIFY(m_page->display()->openError(2).isEmpty());
}

// ---- recording ---------------------------------------------------------------------

void TestLivePageFailures::setRecordDisk(const QString &disk)
{
    RecordSettingsInfo settings;
    settings.LeaveSpace = 100;
    if (!disk.isEmpty())
        settings.Disks.push_back(disk.toStdString());
    QCOMPARE(Tavrin_Client_SetRecordSettings(&settings), 1);
}

void TestLivePageFailures::recordButtonShowsTheSwitch_data()
{
    QTest::addColumn<QString>("disk");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("toast");
    // The rows run in this order: each disk setting is taken by the disk
    // watcher while the row waits for the library's answers.
    QTest::newRow("no disk, set one later") << "" << "No" << 0 << "";
    QTest::newRow("no disk, go to the settings") << "" << "Yes" << 0 << "";
    QTest::newRow("record folder cannot be made") << "blocked" << "" << int(TAVRIN_ERR_RECORD_FOLDER)
                                                  << "Record failed,The record folder cannot be written";
    QTest::newRow("records until switched off") << "disk" << "" << 1 << "";
    QTest::newRow("second click cancels the start") << "disk" << "cancel" << 0 << "";
}

void TestLivePageFailures::recordButtonShowsTheSwitch()
{
    QFETCH(QString, disk);
    QFETCH(QString, answer);
    QFETCH(int, outcome);
    QFETCH(QString, toast);
    QString folder;
    if (!disk.isEmpty()) {
        folder = m_appDir.file(disk);
        QVERIFY(QDir().mkpath(folder));
        // A file where the record folder would go.
        if (disk == "blocked") {
            QFile blocker(folder + QStringLiteral("/Records"));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
    }
    setRecordDisk(folder);
    openAndSettle(m_cam, 0);
    QToolButton *record = qobject_cast<CMonitorWidget *>(cell(0))->recordButton();
    QSignalSpy settingsPage(m_page, &CRealPlayWidget::emitGotoFunctionWidget);
    FancyMessageBox::Instance()->clear();

    if (disk.isEmpty()) {
        QString question;
        DeviceTest::whenModal<CMessageBox>([&](CMessageBox *box) {
            question = box->textLabel()->text();
            for (QPushButton *button : box->findChildren<QPushButton *>())
                if (button->text() == answer)
                    QTest::mouseClick(button, Qt::LeftButton);
        });
        record->click();
        QCOMPARE(question, QStringLiteral("No disk has been set yet, go to set?"));
        QCOMPARE(settingsPage.size(), answer == "Yes" ? 1 : 0);
    } else if (answer == "cancel") {
        // Once the watcher has taken the disk, a start goes through; the
        // second click comes before its answer.
        QVERIFY(LivePageTest::clicksUntil(record, 0, 1));
        record->click();
        QTRY_VERIFY_WITH_TIMEOUT(m_gateway->isRecording(0) == 0, 30000);
        record->click();
        record->click();
        QVERIFY(!record->isChecked());
        // A snapshot is answered after the start that was on its way.
        QueuedSignalSpy captured(m_gateway, &CGlobalLogic::capturePicture);
        m_gateway->captureByWnd(0, 0, nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(!captured.isEmpty(), 30000);
        QVERIFY(!record->isChecked());
    } else {
        // Until the disk watcher has taken this row's disk, a start is
        // refused for want of one or for the disk before; on a busy machine
        // the watcher and each answer may take a while.
        QVERIFY(LivePageTest::clicksUntil(record, 0, outcome));
    }
    // The page hears the library's answer after the test's spy did.
    QTRY_COMPARE_WITH_TIMEOUT(record->isChecked(), outcome == 1, 30000);
    QCOMPARE(m_gateway->isRecordSwitchedOn(0), outcome == 1);
    // A pass of the plan walker that came between the two clicks may have
    // started the recording; its next pass ends it.
    QTRY_COMPARE_WITH_TIMEOUT(m_gateway->isRecording(0) > 0, outcome == 1, 30000);
    QVERIFY(!record->isChecked() || outcome == 1);
    if (!toast.isEmpty())
        QTRY_COMPARE_WITH_TIMEOUT(DeviceTest::toast(), toast, 30000);
    if (outcome == 1) {
        record->click();
        QVERIFY(!record->isChecked());
        QVERIFY(!m_gateway->isRecordSwitchedOn(0));
        QTRY_VERIFY_WITH_TIMEOUT(m_gateway->isRecording(0) == 0, 30000);
    }
}

QTEST_MAIN(TestLivePageFailures)
#include "TestLivePageFailures.moc"
