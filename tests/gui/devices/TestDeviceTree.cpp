#include "CDeviceTree.h"
#include "CDeviceTreeView.h"
#include "CDeviceTreeWidget.h"
#include "CGlobalLogic.h"
#include "CMessageBox.h"
#include "CModelManager.h"
#include "Clock.h"
#include "DeviceTestSupport.h"
#include "DevsimFixture.h"
#include "FilterWidget.h"
#include "FuncWidgetType.h"
#include "HintLineEdit.h"
#include "IPageNavigator.h"
#include "KitTestSupport.h"
#include "SignalLog.h"
#include "SkinColor.h"
#include "TestAppDir.h"

#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

QStringList menuTexts(CDeviceTree &tree, const QModelIndex &index)
{
    QMenu menu;
    tree.fillMenu(menu, index);
    QStringList texts;
    for (QAction *action : menu.actions())
        texts << action->text() + (action->isChecked() ? "*" : "");
    return texts;
}

// The page factory's answer about rights, with the device manager's right
// switchable.
class RightsNavigator : public IPageNavigator
{
public:
    QWidget *getFuncWidget(int) override { return nullptr; }
    bool hasPower(int id) const override { return id != FuncWidget_DeviceManager || deviceManagement; }
    bool deviceManagement = true;
};

} // namespace

// The device tree over the shared models, filled by the real gateway and
// core library from simulated devices on loopback.
class TestDeviceTree : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void clicksAndDoubleClicksPerMode_data();
    void clicksAndDoubleClicksPerMode();
    void menusPerMode();
    void dragStartsOnlyInModes0And9();
    void filterIsCaseSensitiveWithVendorRule();
    void configOpensOnlyValidatedHosts_data();
    void configOpensOnlyValidatedHosts();
    void panelReportsCheckedChannels();
    void removingAGroupNeedsTheRightAndAnAnswer();
    void galleryOfThePanel();

private:
    QModelIndex item(const QString &what) const;
    int addDevice(const std::string &id, int channels, int type, int vendor = DEVICE_VENDOR_MAKER);

    TestAppDir m_appDir;
    DevsimFixture m_sim{{"id=dvr,channels=2,password=secret,address=127.0.0.51",
                         "id=cam,type=ipc,channels=1,password=secret,address=127.0.0.52"}};
    CGlobalLogic *m_gateway = nullptr;
    int m_lobby = 0;
    int m_dvr = 0;
    int m_cam = 0;
    int m_onvif = 0;
};

int TestDeviceTree::addDevice(const std::string &id, int channels, int type, int vendor)
{
    const std::string address = m_sim.device(id) ? m_sim.device(id)->address() : "127.0.0.59";
    const int port = m_sim.device(id) ? m_sim.port(id) : 80;
    return m_gateway->addDevice(m_lobby, 0, QString::fromStdString(address), port, QString(), QStringLiteral("admin"),
                                QStringLiteral("secret"), QString::fromStdString("Sim-" + id), vendor, channels,
                                type, 1);
}

void TestDeviceTree::initTestCase()
{
    QVERIFY2(m_sim.start(), m_sim.error().c_str());
    QVERIFY(KitTest::loadShippedSkin(m_appDir));
    QVERIFY(KitTest::applyShippedStyleSheet());
    m_gateway = CGlobalLogic::Instance();
    QVERIFY(DeviceTest::loginAdmin());
    m_lobby = m_gateway->addGroup(QStringLiteral("Lobby"));
    m_dvr = addDevice("dvr", 2, DEVICE_KIND_DVR);
    m_cam = addDevice("cam", 1, DEVICE_KIND_IPC);
    m_onvif = addDevice("onvif", 1, DEVICE_KIND_IPC, DEVICE_VENDOR_ONVIF);
    QVERIFY(m_dvr > 0 && m_cam > 0 && m_onvif > 0);
    CModelManager *models = CModelManager::Instance();
    QVERIFY(QTest::qWaitFor(
        [&] {
            QStandardItem *dvr = models->findDeviceItem(Model_DeviceTree, m_dvr);
            QStandardItem *cam = models->findDeviceItem(Model_DeviceTree, m_cam);
            // The cases name channels as devsim does ("CH02"), so its names must have come.
            return dvr && cam && dvr->data(Role_Connected).toInt() > 0 && dvr->rowCount() == 2
                && dvr->child(1)->text() == QLatin1String("CH02") && cam->data(Role_Connected).toInt() > 0;
        },
        30000));
}

void TestDeviceTree::cleanupTestCase()
{
    CDeviceTree::setUrlOpener(nullptr);
    CModelManager::UnInstance();
    CGlobalLogic::UnInstance();
}

// "group0", "lobby", "dvr", "dvr/1", "cam", "onvif" in model 0.
QModelIndex TestDeviceTree::item(const QString &what) const
{
    CModelManager *models = CModelManager::Instance();
    if (what == "group0")
        return models->findGroupItem(Model_DeviceTree, 0)->index();
    if (what == "lobby")
        return models->findGroupItem(Model_DeviceTree, m_lobby)->index();
    const long device = what.startsWith("dvr") ? m_dvr : what == "cam" ? m_cam : m_onvif;
    QStandardItem *deviceItem = models->findDeviceItem(Model_DeviceTree, device);
    if (what.contains('/'))
        return deviceItem->child(what.section('/', 1).toInt())->index();
    return deviceItem->index();
}

void TestDeviceTree::clicksAndDoubleClicksPerMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("click");
    QTest::addColumn<QString>("doubleClick");
    // %D dvr, %C camera, %O the offline ONVIF camera, %L the Lobby group.
    QTest::newRow("0 channel") << 0 << "dvr/1" << "channelClicked(%D,1)" << "realPlay(%D,1,0,0)";
    QTest::newRow("0 recorder") << 0 << "dvr" << "channelClicked(%D,-1)" << "";
    QTest::newRow("0 camera") << 0 << "cam" << "channelClicked(%C,0)" << "realPlay(%C,0,0,0)";
    QTest::newRow("0 offline camera") << 0 << "onvif" << "channelClicked(0,0)" << "";
    QTest::newRow("0 group") << 0 << "lobby" << "channelClicked(0,-1)" << "";
    QTest::newRow("3 channel") << 3 << "dvr/0" << "channelClicked(%D,0)" << "";
    QTest::newRow("7 channel") << 7 << "dvr/1" << "channelClicked(%D,1)" << "realPlay(%D,1,0,0)";
    QTest::newRow("7 offline camera") << 7 << "onvif" << "channelClicked(0,0)" << "realPlay(%O,0,0,0)";
    QTest::newRow("7 group") << 7 << "lobby" << "channelClicked(0,-1)" << "realPlay(0,0,0,0)";
    QTest::newRow("8 camera") << 8 << "cam" << "channelClicked(%C,0)" << "";
    QTest::newRow("9 channel") << 9 << "dvr/1" << "GetRecordLocal(%D,1)" << "addDeviceToChronotab(%D,1,CH02)";
    QTest::newRow("9 offline camera") << 9 << "onvif" << "GetRecordLocal(0,%O)" << "";
    QTest::newRow("1 channel") << 1 << "dvr/1" << "GetRecordDevice(%D,1)" << "";
    QTest::newRow("2 channel") << 2 << "dvr/1" << "GetRecordLocal(%D,1)" << "";
}

void TestDeviceTree::clicksAndDoubleClicksPerMode()
{
    QFETCH(int, mode);
    QFETCH(QString, item);
    QFETCH(QString, click);
    QFETCH(QString, doubleClick);
    const auto fill = [&](QString text) {
        return text.replace("%D", QString::number(m_dvr))
            .replace("%C", QString::number(m_cam))
            .replace("%O", QString::number(m_onvif))
            .replace("%L", QString::number(m_lobby));
    };
    CDeviceTree tree(nullptr, mode);
    tree.resize(240, 400);
    tree.show();
    SignalLog log(&tree);
    // Model 1 has its own items: look the same item up there by its path.
    QModelIndex index = this->item(item);
    if (tree.view()->model() != index.model()) {
        QStandardItemModel *checkable = CModelManager::Instance()->getModel(Model_CheckDeviceTree);
        QStandardItem *device = CModelManager::Instance()->findDeviceItem(Model_CheckDeviceTree, m_dvr);
        index = item.contains('/') ? device->child(item.section('/', 1).toInt())->index() : device->index();
        QCOMPARE(index.model(), checkable);
    }
    tree.view()->scrollTo(index);
    const QRect rect = tree.view()->visualRect(index);
    QVERIFY(!rect.isEmpty());
    QTest::mouseClick(tree.view()->viewport(), Qt::LeftButton, {}, rect.center() + QPoint(20, 0));
    QCOMPARE(log.take(), fill(click));
    tree.onDoubleClicked(index);
    QCOMPARE(log.take(), fill(doubleClick));
}

// Entries per mode and item; the vendor comes from the device record.
void TestDeviceTree::menusPerMode()
{
    CDeviceTree live(nullptr, 0);
    CDeviceTree tour(nullptr, 7);
    CDeviceTree config(nullptr, 8);
    const QStringList group = {"Sync all device System Time", "Auto Realplay Main Stream", "Auto Realplay Sub Stream"};
    QCOMPARE(menuTexts(live, item("group0")), group);
    QCOMPARE(menuTexts(live, item("lobby")), QStringList{"Remove"} + group);
    QCOMPARE(menuTexts(live, item("dvr")),
             QStringList({"OpenAll By Main Stream", "OpenAll By Sub Stream", "CloseAll Channels", "Reboot Device",
                          "Sync The System Time", "Talk", "Config", "Logout"}));
    // Nothing plays: no stream is checked and there is no "Close".
    QCOMPARE(menuTexts(live, item("dvr/0")), QStringList({"Main Stream", "Extra Stream"}));
    QCOMPARE(menuTexts(live, item("cam")),
             QStringList({"Main Stream", "Extra Stream", "Reboot Device", "Sync The System Time", "Talk", "Config",
                          "Logout"}));
    QCOMPARE(menuTexts(live, item("onvif")), QStringList{"Login"});
    QCOMPARE(menuTexts(tour, item("dvr/0")), QStringList({"Main Stream", "Extra Stream"}));
    QCOMPARE(menuTexts(tour, item("cam")), QStringList({"Main Stream", "Extra Stream"}));
    QCOMPARE(menuTexts(tour, item("dvr")), QStringList());
    QCOMPARE(menuTexts(tour, item("lobby")), QStringList());
    QCOMPARE(menuTexts(config, item("cam")), QStringList());

    // A command runs on the item that was right-clicked last.
    SignalLog log(&live);
    QMenu menu;
    live.fillMenu(menu, item("dvr/1"));
    QTimer::singleShot(100, &live, [] {
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    });
    live.onRightClicked(item("dvr/1"));
    live.onCommand(menu.actions().at(1));
    QCOMPARE(log.take(), QStringLiteral("realPlay(%1,1,1,1)").arg(m_dvr));
}

void TestDeviceTree::dragStartsOnlyInModes0And9()
{
    for (int mode : {0, 3, 7, 8, 9}) {
        CDeviceTree tree(nullptr, mode);
        tree.resize(240, 400);
        tree.show();
        QSignalSpy drags(&tree, &CDeviceTree::dragStart);
        for (const char *what : {"dvr/1", "cam", "onvif", "lobby"}) {
            const QModelIndex index = item(what);
            const QPoint start = tree.view()->visualRect(index).center() + QPoint(20, 0);
            QWidget *viewport = tree.view()->viewport();
            QMouseEvent press(QEvent::MouseButtonPress, start, viewport->mapToGlobal(start), Qt::LeftButton,
                              Qt::LeftButton, {});
            QApplication::sendEvent(viewport, &press);
            const QPoint end = start + QPoint(0, QApplication::startDragDistance() + 2);
            QMouseEvent move(QEvent::MouseMove, end, viewport->mapToGlobal(end), Qt::NoButton, Qt::LeftButton, {});
            QApplication::sendEvent(viewport, &move);
            QMouseEvent release(QEvent::MouseButtonRelease, end, viewport->mapToGlobal(end), Qt::LeftButton,
                                Qt::NoButton, {});
            QApplication::sendEvent(viewport, &release);
        }
        QStringList seen;
        for (const QList<QVariant> &drag : drags)
            seen << QStringLiteral("%1/%2/%3").arg(drag[0].toLongLong()).arg(drag[1].toInt()).arg(drag[2].toInt());
        QStringList expected;
        if (mode == 0 || mode == 9)
            expected = {QStringLiteral("%1/1/%2").arg(m_dvr).arg(mode), QStringLiteral("%1/0/%2").arg(m_cam).arg(mode)};
        QCOMPARE(seen, expected);
    }
}

void TestDeviceTree::filterIsCaseSensitiveWithVendorRule()
{
    struct Case
    {
        int mode;
        QString text;
        QStringList visible;
    };
    const QList<Case> cases = {
        {0, "", {"dvr", "cam", "onvif"}},
        {0, "Sim-c", {"cam"}},
        {0, "sim-c", {}},
        {0, "Sim", {"dvr", "cam", "onvif"}},
        {8, "Sim", {"dvr", "cam"}},
        {3, "", {"dvr", "cam"}},
    };
    for (const Case &test : cases) {
        CDeviceTree tree(nullptr, test.mode);
        // Typed, as the operator does: the vendor rule starts with the first change.
        QLineEdit *edit = tree.filter()->lineEdit();
        QTest::keyClicks(edit, QStringLiteral("x"));
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, test.text);
        QStringList visible;
        for (const char *what : {"dvr", "cam", "onvif"}) {
            const QModelIndex index = item(what);
            if (!tree.view()->isRowHidden(index.row(), index.parent()))
                visible << what;
        }
        QVERIFY2(visible == test.visible,
                 qPrintable(QStringLiteral("mode %1 \"%2\": %3").arg(test.mode).arg(test.text, visible.join(","))));
    }
}

void TestDeviceTree::configOpensOnlyValidatedHosts_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("url");
    QTest::newRow("IPv4") << "127.0.0.59" << "http://127.0.0.59";
    QTest::newRow("IPv6 in brackets") << "::1" << "http://[::1]";
    QTest::newRow("host name") << "camera-1.example" << "http://camera-1.example";
    QTest::newRow("IPv6 zone") << "fe80::1%eth0" << "";
    QTest::newRow("path") << "evil.example/x?y" << "";
    QTest::newRow("user part") << "me@evil.example" << "";
    QTest::newRow("shell text") << "1.2.3.4;reboot" << "";
    QTest::newRow("space") << "1.2.3.4 --kiosk" << "";
    QTest::newRow("option") << "--new-window" << "";
    QTest::newRow("empty") << "" << "";
}

void TestDeviceTree::configOpensOnlyValidatedHosts()
{
    QFETCH(QString, address);
    QFETCH(QString, url);
    QCOMPARE(CDeviceTree::deviceWebUrl(address).toString(), url);

    // "Config" of the ONVIF device goes to its web page through the opener.
    Tavrin_DeviceInfo record;
    QVERIFY(m_gateway->getDeviceInfo(m_onvif, &record) > 0);
    qstrncpy(record.Address, address.toUtf8().constData(), sizeof record.Address);
    if (m_gateway->editDevice(m_onvif, &record) <= 0)
        QSKIP("the library refuses this address itself");
    QList<QUrl> opened;
    CDeviceTree::setUrlOpener([&](const QUrl &target) {
        opened << target;
        return true;
    });
    CDeviceTree tree(nullptr, 0);
    QSignalSpy configs(&tree, &CDeviceTree::config);
    tree.onDeviceOperation(DeviceOp_Config, m_onvif, 0, Triggered_Menu);
    QCOMPARE(opened.size(), url.isEmpty() ? 0 : 1);
    if (!url.isEmpty())
        QCOMPARE(opened.first().toString(), url);
    QCOMPARE(configs.size(), 0);
    // A maker device goes to the configuration page instead.
    tree.onDeviceOperation(DeviceOp_Config, m_dvr, 0, Triggered_Menu);
    QCOMPARE(configs.size(), 1);
    CDeviceTree::setUrlOpener(nullptr);
}

void TestDeviceTree::panelReportsCheckedChannels()
{
    CDeviceTreeWidget panel(nullptr, 1);
    CModelManager *models = CModelManager::Instance();
    QStandardItem *dvr = models->findDeviceItem(Model_CheckDeviceTree, m_dvr);
    QStandardItem *cam = models->findDeviceItem(Model_CheckDeviceTree, m_cam);
    QSignalSpy selected(&panel, &CDeviceTreeWidget::channelSelected);
    QSignalSpy notices(&panel, &CDeviceTreeWidget::noticeHasSelectedChannels);
    panel.onGetSelectedChannels();
    QCOMPARE(selected.size(), 0);
    QCOMPARE(notices.size(), 0);
    dvr->child(1)->setCheckState(Qt::Checked);
    cam->setCheckState(Qt::Checked);
    const QList<QPair<long, int>> expected = {{m_dvr, 1}, {m_cam, 0}};
    QCOMPARE(panel.getSelectedChannels(), expected);
    panel.onGetSelectedChannels();
    QCOMPARE(selected.size(), 2);
    QCOMPARE(notices.size(), 1);
    dvr->setCheckState(Qt::Unchecked);
    cam->setCheckState(Qt::Unchecked);
    dvr->child(1)->setCheckState(Qt::Unchecked);
}

// "Remove" on a group removes its devices with it: the operator must be
// allowed to manage devices and must say Yes; Escape keeps everything.
void TestDeviceTree::removingAGroupNeedsTheRightAndAnAnswer()
{
    const int annex = m_gateway->addGroup(QStringLiteral("Annex"));
    QVERIFY(annex > 0);
    // Nothing listens at this loopback port: the two devices stay offline.
    QList<int> devices;
    for (const char *address : {"127.0.0.55", "127.0.0.56"})
        devices << m_gateway->addDevice(annex, 0, QString::fromLatin1(address), 19, QString(), QStringLiteral("admin"),
                                        QString(), QStringLiteral("Annex-") + address, DEVICE_VENDOR_MAKER, 1,
                                        DEVICE_KIND_IPC, 1);
    QVERIFY(devices[0] > 0 && devices[1] > 0);
    CModelManager *models = CModelManager::Instance();
    QTRY_VERIFY_WITH_TIMEOUT(models->findGroupItem(Model_DeviceTree, annex)
                                 && models->findGroupItem(Model_DeviceTree, annex)->rowCount() == 2, 30000);

    RightsNavigator navigator;
    IPageNavigator::install(&navigator);
    const auto uninstall = qScopeGuard([] {
        IPageNavigator::install(nullptr);
        CMessageBox::setAnswerHook({});
    });
    CDeviceTree tree(nullptr, 0);
    tree.show();
    // As the live page does with the tree's request.
    connect(&tree, &CDeviceTree::removeGroup, m_gateway, [this](long group) { m_gateway->removeGroup(int(group)); });
    const auto groupStored = [&] {
        Tavrin_DeviceGroupInfo group;
        return m_gateway->getGroupInfo(annex, &group) > 0 && models->findGroupItem(Model_DeviceTree, annex);
    };

    navigator.deviceManagement = false;
    QStringList questions;
    CMessageBox::setAnswerHook([&](const QString &, const QString &text, const QStringList &) {
        questions << text;
        return 0;
    });
    FancyMessageBox::Instance()->setText(QString());
    tree.onDeviceOperation(DeviceOp_RemoveGroup, annex, 0, Triggered_Menu);
    QCOMPARE(DeviceTest::toast(), QStringLiteral("No Power!"));
    QVERIFY(questions.isEmpty());
    QVERIFY(groupStored());

    navigator.deviceManagement = true;
    CMessageBox::setAnswerHook({});
    QString asked;
    QString picture = QStringLiteral("never taken");
    DeviceTest::whenModal<CMessageBox>([&](CMessageBox *box) {
        asked = box->textLabel()->text();
        picture = KitTest::saveGalleryPicture(box->panel(), KitTest::galleryFolder(),
                                              QStringLiteral("remove_group_question"));
        QTest::keyClick(box, Qt::Key_Escape);
    });
    tree.onDeviceOperation(DeviceOp_RemoveGroup, annex, 0, Triggered_Menu);
    QCOMPARE(asked, QStringLiteral("Delete group \"Annex\" and its 2 devices?"));
    QCOMPARE(picture, QString());
    QVERIFY(groupStored());
    Tavrin_DeviceInfo record;
    QVERIFY(m_gateway->getDeviceInfo(devices[0], &record) > 0);

    DeviceTest::whenModal<CMessageBox>([&](CMessageBox *box) {
        for (QPushButton *button : box->findChildren<QPushButton *>())
            if (button->text() == QLatin1String("Yes"))
                QTest::mouseClick(button, Qt::LeftButton);
    });
    tree.onDeviceOperation(DeviceOp_RemoveGroup, annex, 0, Triggered_Menu);
    QTRY_VERIFY_WITH_TIMEOUT(!groupStored(), 30000);
    QVERIFY(m_gateway->getDeviceInfo(devices[0], &record) <= 0);
    QVERIFY(m_gateway->getDeviceInfo(devices[1], &record) <= 0);
}

void TestDeviceTree::galleryOfThePanel()
{
    CDeviceTreeWidget panel(nullptr, 0);
    panel.resize(260, 420);
    QCOMPARE(KitTest::saveGalleryPicture(&panel, KitTest::galleryFolder(), QStringLiteral("device_tree_panel")),
             QString());
}

QTEST_MAIN(TestDeviceTree)
#include "TestDeviceTree.moc"
