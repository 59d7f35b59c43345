#include "CDeviceTree.h"
#include "CGlobalLogic.h"
#include "CModelManager.h"
#include "DeviceTestSupport.h"
#include "DevsimFixture.h"
#include "SignalLog.h"
#include "TestAppDir.h"

#include <QStandardItemModel>
#include <QtTest>

namespace {

bool loggedIn(int device)
{
    Tavrin_DeviceInfo record;
    return CGlobalLogic::Instance()->getDeviceInfo(device, &record) > 0 && record.LoginHandle > 0;
}

} // namespace

// Bastrel's start-up against simulated devices on loopback: the devices are
// in the store from an earlier run, the login connects them, and only then
// does the main window load the device list into the models. The models
// must show the devices as they are, whatever the order of the notices.
class TestStartupDeviceState : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void storedDevicesShowOnlineAfterStartUp();

private:
    TestAppDir m_appDir;
    DevsimFixture m_sim{{"id=dvr,channels=2,password=secret", "id=cam,type=ipc,channels=1,password=secret"}};
    int m_dvr = 0;
    int m_cam = 0;
};

void TestStartupDeviceState::initTestCase()
{
    QVERIFY2(m_sim.start(), m_sim.error().c_str());
    // An earlier run: the devices are added and stored; no models yet.
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    QCOMPARE(gateway->userLogin(QStringLiteral("admin"), QString(""), 0, QString()), 1);
    QVERIFY(DeviceTest::loginSettled(1));
    const auto add = [&](const std::string &id, int channels, int type) {
        return gateway->addDevice(0, 0, QStringLiteral("127.0.0.1"), m_sim.port(id), QString(),
                                  QStringLiteral("admin"), QStringLiteral("secret"),
                                  QString::fromStdString("Sim-" + id), DEVICE_VENDOR_MAKER, channels, type, 1);
    };
    m_dvr = add("dvr", 2, DEVICE_KIND_DVR);
    m_cam = add("cam", 1, DEVICE_KIND_IPC);
    QVERIFY(m_dvr > 0 && m_cam > 0);
    QVERIFY(QTest::qWaitFor([&] { return loggedIn(m_dvr) && loggedIn(m_cam); }, 30000));
    // The gateway's own lookups may have made the models: they go with it.
    CModelManager::UnInstance();
    CGlobalLogic::UnInstance();
}

void TestStartupDeviceState::cleanupTestCase()
{
    CModelManager::UnInstance();
    CGlobalLogic::UnInstance();
}

void TestStartupDeviceState::storedDevicesShowOnlineAfterStartUp()
{
    // As CAppStartup: models, gateway, login; the devices connect while the
    // login dialog's loop runs, before the main window loads the list.
    CModelManager *models = CModelManager::Instance();
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    QCOMPARE(gateway->userLogin(QStringLiteral("admin"), QString(""), 0, QString()), 1);
    QVERIFY(DeviceTest::loginSettled(2));
    QVERIFY(QTest::qWaitFor([&] { return loggedIn(m_dvr) && loggedIn(m_cam); }, 30000));
    QTest::qWait(200); // the queued online notices run now, for devices the models do not hold
    gateway->loadLocalDeviceList();

    QStandardItem *dvr = models->findDeviceItem(Model_DeviceTree, m_dvr);
    QStandardItem *cam = models->findDeviceItem(Model_DeviceTree, m_cam);
    QVERIFY(dvr && cam);
    QCOMPARE(dvr->data(Role_Connected).toInt(), 1);
    QCOMPARE(cam->data(Role_Connected).toInt(), 1);
    QCOMPARE(dvr->rowCount(), 2);
    QCOMPARE(CModelManager::onlineDeviceCount(), 2);
    QStandardItemModel *table = models->getModel(Model_AddedDevices);
    for (int row = 0; row < table->rowCount(); ++row)
        QCOMPARE(table->item(row, 6)->text(), QStringLiteral("Connected"));

    // A double click in the live-view tree opens the camera and a recorder channel.
    CDeviceTree tree(nullptr, 0);
    SignalLog log(&tree);
    tree.onDoubleClicked(cam->index());
    QCOMPARE(log.take(), QStringLiteral("realPlay(%1,0,0,0)").arg(m_cam));
    tree.onDoubleClicked(dvr->child(1)->index());
    QCOMPARE(log.take(), QStringLiteral("realPlay(%1,1,0,0)").arg(m_dvr));
}

QTEST_MAIN(TestStartupDeviceState)
#include "TestStartupDeviceState.moc"
