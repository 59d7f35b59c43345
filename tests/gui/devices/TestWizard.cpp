// The first-run wizard with the real core library and devsim: offered at
// start-up, it adds every device the main window's LAN search found once its
// countdown ends, and opens the device manager page in every case.
#include "CAppStartup.h"
#include "CBastrelMainWidget.h"
#include "CDeviceManagerWidget.h"
#include "CFuncWidgetManager.h"
#include "CGlobalLogic.h"
#include "CIniFile.h"
#include "CMainIni.h"
#include "CMessageBox.h"
#include "CModelManager.h"
#include "CSearchDeviceThread.h"
#include "CWaitingWidget.h"
#include "CWizardDlg.h"
#include "DevicePageStart.h"
#include "DeviceTestSupport.h"
#include "DevsimFixture.h"
#include "KitTestSupport.h"
#include "TestAppDir.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

const std::vector<std::string> kDevices{"id=dvr,type=dvr,channels=4,address=127.0.0.71",
                                        "id=nvr,type=nvr,channels=8,address=127.0.0.72",
                                        "id=ipc,type=ipc,channels=1,address=127.0.0.73"};
const int kMissingGroup = 9999;

struct AddedDevice
{
    QString name;
    QString address;
    int port = 0;
    int group = 0;
    bool operator==(const AddedDevice &other) const
    {
        return name == other.name && address == other.address && port == other.port && group == other.group;
    }
};

QList<AddedDevice> libraryDevices()
{
    QList<AddedDevice> devices;
    for (const Tavrin_DeviceGroupInfo &group : CGlobalLogic::allGroups())
        for (const Tavrin_DeviceInfo &device : CGlobalLogic::devicesOfGroup(group.ID))
            devices.append({QString::fromLocal8Bit(device.Name), QString::fromLatin1(device.Address), device.Port,
                            device.GroupID});
    std::sort(devices.begin(), devices.end(),
              [](const AddedDevice &a, const AddedDevice &b) { return a.address < b.address; });
    return devices;
}

QStringList lanAddresses()
{
    QStandardItemModel *lan = CModelManager::Instance()->getModel(Model_LanDevices);
    QStringList addresses;
    for (int row = 0; row < lan->rowCount(); ++row)
        addresses << lan->item(row)->data(Role_Address).toString();
    return addresses;
}

// What the device manager's "Online Devices:" label says: the rows of the
// last search that are still to be added.
QString foundCountShown(CDeviceManagerWidget *manager)
{
    return manager->findChild<QLabel *>(QStringLiteral("labelOnlineDevicesNum"))->text();
}

// Ticks the countdown as its one-second timer would, without waiting.
void tick(CWaitingWidget *waiting)
{
    QTimerEvent event(waiting->timerId());
    QCoreApplication::sendEvent(waiting, &event);
}

// Runs what the modal countdown should see once it has opened.
void whenCountdownRuns(CWizardDlg *wizard, std::function<void(CWaitingWidget *)> act)
{
    QTimer::singleShot(0, wizard, [wizard, act] {
        QVERIFY(wizard->waitingWidget()->isVisible());
        QVERIFY(wizard->waitingWidget()->timerId() != 0);
        act(wizard->waitingWidget());
    });
}

} // namespace

QT_BEGIN_NAMESPACE
namespace QTest {
template <> char *toString(const AddedDevice &device)
{
    return qstrdup(QStringLiteral("%1 %2:%3 group %4")
                       .arg(device.name, device.address)
                       .arg(device.port)
                       .arg(device.group)
                       .toUtf8()
                       .constData());
}
} // namespace QTest
QT_END_NAMESPACE

class TestWizard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void startupWizardAddsEveryFoundDevice();
    void choicesWithoutAddingOpenTheDeviceManager_data();
    void choicesWithoutAddingOpenTheDeviceManager();
    void doNotShowSurvivesCancel();
    void cancelledCountdownAddsNothing();
    void failingRowStaysAndChosenGroupCounts();
    void gallery();

private:
    AddedDevice expected(const std::string &id, int group = 0);
    void searchLan();
    void removeAllDevices();

    TestAppDir m_appDir;
    DevsimFixture m_sim{kDevices};
    std::unique_ptr<CAppStartup> m_startup;
    QStringList m_prompts;
};

void TestWizard::initTestCase()
{
    const QString failure = DeviceTest::startWithShippedSkin(m_sim, m_appDir);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    CMessageBox::setAnswerHook([this](const QString &, const QString &text, const QStringList &) {
        m_prompts << text;
        return 0;
    });
    QVERIFY(DeviceTest::loginAdmin());
    CMainIni::setLoggedInUser(QStringLiteral("admin"));
}

void TestWizard::cleanupTestCase()
{
    CMessageBox::setAnswerHook({});
    if (m_startup)
        m_startup->shutDown(0);
}

void TestWizard::cleanup()
{
    m_prompts.clear();
}

AddedDevice TestWizard::expected(const std::string &id, int group)
{
    return {QString::fromStdString(m_sim.serial(id)), QString::fromStdString(m_sim.device(id)->settings().address),
            m_sim.port(id), group};
}

void TestWizard::searchLan()
{
    CSearchDeviceThread search;
    QList<bool> states;
    connect(&search, &CSearchDeviceThread::searchStateChanged, this, [&](bool on) { states << on; });
    search.setSearchTime(1500);
    search.setSearchMode(0);
    search.start();
    QTRY_COMPARE_WITH_TIMEOUT(states, QList<bool>({true, false}), 30000);
    QCoreApplication::processEvents();
    CModelManager::Instance()->getModel(Model_LanDevices)->sort(1);
}

void TestWizard::removeAllDevices()
{
    for (const Tavrin_DeviceGroupInfo &group : CGlobalLogic::allGroups())
        for (const Tavrin_DeviceInfo &device : CGlobalLogic::devicesOfGroup(group.ID))
            QVERIFY(CGlobalLogic::Instance()->removeDevice(device.ID) >= 0);
    QVERIFY(libraryDevices().isEmpty());
}

// The README's first start: the main window searches the LAN, the wizard
// offers itself, "Ok" and "Yes" run the countdown, which ends by adding every
// simulated device; the device manager page is the one shown.
void TestWizard::startupWizardAddsEveryFoundDevice()
{
    CMainIni::setWizardWaitTime(10);
    m_startup = std::make_unique<CAppStartup>(*qApp);
    m_startup->buildMainWindow();
    CWizardDlg *wizard = m_startup->wizard();
    QVERIFY(wizard);
    QCOMPARE(wizard->parentWidget(), m_startup->mainWindow());
    QVERIFY(QTest::qWaitForWindowExposed(wizard));
    QVERIFY(!wizard->isModal());
    QVERIFY(wizard->autoAddButton()->isChecked());
    QVERIFY(!CMainIni::getAutoModifyIp());
    QTRY_COMPARE_WITH_TIMEOUT(lanAddresses().size(), 3, 30000);
    CModelManager::Instance()->waitForSearch();

    QStringList shown;
    whenCountdownRuns(wizard, [&](CWaitingWidget *waiting) {
        shown << waiting->timerLabel()->text();
        tick(waiting);
        shown << waiting->timerLabel()->text();
        for (int second = 2; second <= 9; ++second)
            tick(waiting);
        shown << waiting->timerLabel()->text();
        QCOMPARE(libraryDevices().size(), 0);
        tick(waiting);
    });
    wizard->nextButton()->click();

    QCOMPARE(m_prompts, QStringList({"This operation may modify the device's IP address,whether to continue?"}));
    QCOMPARE(shown, QStringList({"10(Seconds)", "9(Seconds)", "1(Seconds)"}));
    QVERIFY(!wizard->waitingWidget()->isVisible());
    QVERIFY(!wizard->isVisible());
    QCOMPARE(libraryDevices(), QList<AddedDevice>({expected("dvr"), expected("nvr"), expected("ipc")}));
    QCOMPARE(lanAddresses(), QStringList());
    QVERIFY(CMainIni::getAutoModifyIp());
    QCOMPARE(CIniFile(m_appDir.file("data/users/admin/config.ini")).value("System/automodifyip").toLower(),
             QStringLiteral("true"));
    auto *manager = qobject_cast<CDeviceManagerWidget *>(m_startup->mainWindow()->currentPage());
    QVERIFY(manager);
    QCOMPARE(foundCountShown(manager), QStringLiteral("0"));
    // The added devices reach the device tables through the gateway.
    QTRY_COMPARE_WITH_TIMEOUT(CModelManager::Instance()->getModel(Model_UpgradeDevices)->rowCount(), 3, 30000);
    removeAllDevices();
}

void TestWizard::choicesWithoutAddingOpenTheDeviceManager_data()
{
    QTest::addColumn<bool>("manual");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("prompted");
    QTest::newRow("automatic, No") << false << 1 << true;
    QTest::newRow("automatic, box closed") << false << -1 << true;
    QTest::newRow("manual") << true << 0 << false;
}

void TestWizard::choicesWithoutAddingOpenTheDeviceManager()
{
    QFETCH(bool, manual);
    QFETCH(int, answer);
    QFETCH(bool, prompted);
    CMainIni::setAutoModifyIp(false);
    searchLan();
    const QStringList found = lanAddresses();
    QCOMPARE(found.size(), 3);
    CMessageBox::setAnswerHook([&](const QString &, const QString &text, const QStringList &) {
        m_prompts << text;
        return answer;
    });
    CWizardDlg wizard(nullptr);
    QSignalSpy actions(&wizard, &CWizardDlg::sig_action);
    wizard.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wizard));
    (manual ? wizard.manualAddButton() : wizard.autoAddButton())->setChecked(true);
    wizard.nextButton()->click();
    CMessageBox::setAnswerHook([this](const QString &, const QString &text, const QStringList &) {
        m_prompts << text;
        return 0;
    });

    QCOMPARE(m_prompts.size(), prompted ? 1 : 0);
    QVERIFY(!wizard.isVisible());
    QVERIFY(!wizard.waitingWidget()->isVisible());
    QCOMPARE(actions.size(), 1);
    QCOMPARE(actions.first().first().toInt(), CWizardDlg::DeviceManagerPage);
    QCOMPARE(lanAddresses(), found);
    QVERIFY(libraryDevices().isEmpty());
    QVERIFY(!CMainIni::getAutoModifyIp());
}

void TestWizard::doNotShowSurvivesCancel()
{
    QVERIFY(CMainIni::getShowWizard());
    CWizardDlg wizard(nullptr);
    QSignalSpy actions(&wizard, &CWizardDlg::sig_action);
    wizard.show();
    wizard.dontShowBox()->setChecked(true);
    QCOMPARE(CIniFile(CMainIni::globalFilePath()).value("GUI/showwizard").toLower(), QStringLiteral("false"));
    wizard.cancelButton()->click();
    QVERIFY(!wizard.isVisible());
    QCOMPARE(wizard.result(), int(QDialog::Accepted));
    QCOMPARE(actions.size(), 0);
    CMainIni::loadData();
    QVERIFY(!CMainIni::getShowWizard());

    wizard.dontShowBox()->setChecked(false);
    CMainIni::loadData();
    QVERIFY(CMainIni::getShowWizard());
}

void TestWizard::cancelledCountdownAddsNothing()
{
    CMainIni::setAutoModifyIp(false);
    searchLan();
    const QStringList found = lanAddresses();
    QCOMPARE(found.size(), 3);
    CMainIni::setWizardWaitTime(3);
    CWizardDlg wizard(nullptr);
    QSignalSpy actions(&wizard, &CWizardDlg::sig_action);
    wizard.show();
    QString shown;
    whenCountdownRuns(&wizard, [&](CWaitingWidget *waiting) {
        tick(waiting);
        shown = waiting->timerLabel()->text();
        waiting->cancelButton()->click();
    });
    wizard.nextButton()->click();

    QCOMPARE(shown, QStringLiteral("2(Seconds)"));
    QVERIFY(!wizard.waitingWidget()->isVisible());
    QCOMPARE(wizard.waitingWidget()->timerId(), 0);
    QCOMPARE(actions.size(), 1);
    QCOMPARE(lanAddresses(), found);
    QVERIFY(libraryDevices().isEmpty());
    // Set on "Yes", whatever the countdown did.
    QVERIFY(CMainIni::getAutoModifyIp());
}

// Rows sorted by address: dvr goes to a group chosen in the table, nvr's
// group is gone so the library refuses it, ipc follows the refused row.
void TestWizard::failingRowStaysAndChosenGroupCounts()
{
    searchLan();
    QCOMPARE(lanAddresses(), QStringList({"127.0.0.71", "127.0.0.72", "127.0.0.73"}));
    QVERIFY(CGlobalLogic::Instance()->addGroup(QStringLiteral("Lobby")) > 0);
    Tavrin_DeviceGroupInfo lobby;
    QVERIFY(CGlobalLogic::Instance()->getGroupInfoByName(QStringLiteral("Lobby"), &lobby) > 0);
    QStandardItemModel *lan = CModelManager::Instance()->getModel(Model_LanDevices);
    const int groupColumn = lan->columnCount() - 1;
    QCOMPARE(lan->headerData(groupColumn, Qt::Horizontal).toString(), QStringLiteral("Group"));
    lan->item(0, groupColumn)->setData(lobby.ID, Role_GroupId);
    lan->item(1, groupColumn)->setData(kMissingGroup, Role_GroupId);

    CMainIni::setWizardWaitTime(1);
    CWizardDlg wizard(nullptr);
    wizard.show();
    whenCountdownRuns(&wizard, [](CWaitingWidget *waiting) { tick(waiting); });
    wizard.nextButton()->click();

    QCOMPARE(libraryDevices(), QList<AddedDevice>({expected("dvr", lobby.ID), expected("ipc")}));
    QCOMPARE(lanAddresses(), QStringList({"127.0.0.72"}));
    CDeviceManagerWidget manager(nullptr);
    manager.show();
    QCOMPARE(foundCountShown(&manager), QStringLiteral("1"));
    removeAllDevices();
}

void TestWizard::gallery()
{
    CWizardDlg wizard(nullptr);
    QCOMPARE(wizard.size(), QSize(500, 300));
    QCOMPARE(KitTest::saveGalleryPicture(&wizard, KitTest::galleryFolder(), QStringLiteral("CWizardDlg")), QString());
    wizard.hide();
    CWaitingWidget waiting(10, tr("Please wait for the program to automatically add nearby devices"), nullptr);
    QCOMPARE(KitTest::saveGalleryPicture(&waiting, KitTest::galleryFolder(), QStringLiteral("CWaitingWidget")),
             QString());
}

QTEST_MAIN(TestWizard)
#include "TestWizard.moc"
