// The shell as start-up builds it, over a simulated camera: what the main
// window wires together (the alarm tip, the live pages saved at the last
// exit, the restart after a skin change, the device tree's commands) and
// where its dialogs and toasts open. The offscreen screen is wide, so that a
// window that opens at the screen's corner is told from one over the main
// window.
#include "CAboutDialog.h"
#include "CAddViewProjectDlg.h"
#include "CAppStartup.h"
#include "CBastrelMainWidget.h"
#include "CCaptureDialog.h"
#include "CDesktopInfoTipWidget.h"
#include "CDeviceConfigWidget.h"
#include "CDeviceTree.h"
#include "CDeviceTreeView.h"
#include "CDeviceTreeWidget.h"
#include "CFuncWidgetManager.h"
#include "CGlobalLogic.h"
#include "CMainIni.h"
#include "CMainTabBar.h"
#include "CMessageBox.h"
#include "CModelManager.h"
#include "CMyListView.h"
#include "CRealPlayWidget.h"
#include "CTourConfigWidget.h"
#include "CTourInfoList.h"
#include "CTourProjectConfig.h"
#include "CVToolBtnPanel.h"
#include "CVideoWidget.h"
#include "CVideoWnd.h"
#include "CDisplayWidget.h"
#include "DevsimFixture.h"
#include "FancyMessageBox.h"
#include "QueuedSignalSpy.h"
#include "ShellTestSupport.h"
#include "../devices/DeviceTestSupport.h"

#include <QMenu>
#include <QXmlStreamReader>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

const char kCamera[] = "id=cam,type=ipc,channels=1,alarm-in=1,address=127.0.0.61";

// Chooses the entry of the context menu that the next exec() opens, as the
// operator does with the keyboard.
void chooseFromNextMenu(const QString &entry)
{
    QTimer::singleShot(0, [entry] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY2(menu, "a context menu");
        QAction *chosen = nullptr;
        for (QAction *action : menu->actions())
            if (action->text() == entry)
                chosen = action;
        QVERIFY2(chosen, qPrintable(entry));
        menu->setActiveAction(chosen);
        QTest::keyClick(menu, Qt::Key_Return);
    });
}

QModelIndex rowOf(QAbstractItemModel *model, int role, const QVariant &value, const QModelIndex &parent = {})
{
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        if (index.data(role) == value)
            return index;
        const QModelIndex below = rowOf(model, role, value, index);
        if (below.isValid())
            return below;
    }
    return {};
}

// The live pages preview.xml holds, as "page:windows".
QStringList savedPages()
{
    QFile file(CMainIni::userFolderPath() + QStringLiteral("/preview.xml"));
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("no preview.xml")};
    QStringList pages;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("page"))
            pages << xml.attributes().value("PageNo").toString() + QLatin1Char(':')
                         + xml.attributes().value("WndCount").toString();
    }
    return pages;
}

QString viewNames()
{
    QStandardItemModel *views = CModelManager::Instance()->getModel(Model_ViewProjects);
    QStringList names;
    for (int row = 0; row < views->rowCount(); ++row)
        names << views->item(row)->text();
    return names.join(QLatin1Char(','));
}

} // namespace

class TestShellWiring : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void startedShellIsWired();
    void treeCommands_data();
    void treeCommands();
    void windowsOpenOverTheMainWindow_data();
    void windowsOpenOverTheMainWindow();

private:
    CBastrelMainWidget *mainWindow() const { return m_startup->mainWindow(); }
    CRealPlayWidget *livePage(int key = FuncWidget_Monitor1) const;
    bool activateMainWindow();
    void playCamera();

    TestAppDir m_app;
    DevsimFixture m_sim{{kCamera}};
    std::unique_ptr<CAppStartup> m_startup;
    int m_camera = 0;
};

void TestShellWiring::initTestCase()
{
    QVERIFY(m_sim.start());
    qputenv("HEXALON_SEARCH_TARGETS", QByteArray::fromStdString(m_sim.searchTarget()));
    QVERIFY(ShellTest::prepareAppDir(m_app));
    QVERIFY(KitTest::copyTree(KitTest::shippedSkinDir(), m_app.file("skin/other")));
    QVERIFY(DeviceTest::loginAdmin());
    CMainIni::setLoggedInUser(QStringLiteral("admin"));
    CMainIni::setShowWizard(false);
    CMainIni::setResumePreview(true);
    CMainIni::setMotionDetect(true);
    // The camera logs in while the program starts, before the live pages
    // saved at the last exit are read back.
    m_camera = CGlobalLogic::Instance()->addDevice(0, -1, QStringLiteral("127.0.0.61"), m_sim.port("cam"),
                                                   QString::fromStdString(m_sim.serial("cam")),
                                                   QStringLiteral("admin"), QString(), QStringLiteral("Gate camera"),
                                                   DEVICE_VENDOR_MAKER, 1, DEVICE_KIND_IPC, 0);
    QVERIFY(m_camera > 0);
    QVERIFY(QTest::qWaitFor(
        [&] {
            Tavrin_DeviceInfo camera;
            return CGlobalLogic::Instance()->getDeviceInfo(m_camera, &camera) > 0 && camera.LoginHandle > 0;
        },
        30000));
    // The live pages open at the last exit: page 1 with nine windows, the
    // camera in its second one, page 3 with sixteen.
    QFile fixture(KitTest::sourceDir() + QStringLiteral("/tests/gui/shell/fixtures/preview.xml"));
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    QFile saved(CMainIni::userFolderPath() + QStringLiteral("/preview.xml"));
    QVERIFY(saved.open(QIODevice::WriteOnly));
    saved.write(fixture.readAll().replace("@CAMERA@", QByteArray::number(m_camera)));
    saved.close();
    m_startup = std::make_unique<CAppStartup>(*qApp);
    m_startup->buildMainWindow();
    QVERIFY(mainWindow());
    mainWindow()->move(400, 300);
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));
}

void TestShellWiring::cleanupTestCase()
{
    CMessageBox::setAnswerHook({});
    if (m_startup)
        m_startup->shutDown(0);
}

CRealPlayWidget *TestShellWiring::livePage(int key) const
{
    return qobject_cast<CRealPlayWidget *>(mainWindow()->function(key).widget);
}

bool TestShellWiring::activateMainWindow()
{
    mainWindow()->activateWindow();
    return QTest::qWaitForWindowActive(mainWindow());
}

void TestShellWiring::playCamera()
{
    QueuedSignalSpy started(CGlobalLogic::Instance(), &CGlobalLogic::realPlayStarted);
    mainWindow()->onSelectedFuction(FuncWidget_Monitor1);
    livePage()->onRealPlay(m_camera, 0, 0, 1);
    QVERIFY(started.wait(30000));
}

void TestShellWiring::startedShellIsWired()
{
    // The saved live pages came back with their window modes.
    QVERIFY(mainWindow()->tabBar()->hasTab(FuncWidget_Monitor1));
    QVERIFY(mainWindow()->tabBar()->hasTab(FuncWidget_Monitor3));
    QVERIFY(!mainWindow()->tabBar()->hasTab(FuncWidget_Monitor2));
    QCOMPARE(livePage(FuncWidget_Monitor1)->getWindowMode(), 9);
    QCOMPARE(livePage(FuncWidget_Monitor3)->getWindowMode(), 16);
    // And the camera plays again in the window it had.
    CVideoWidget *cell = livePage(FuncWidget_Monitor1)->display()->grid()->cellAt(1);
    QTRY_VERIFY_WITH_TIMEOUT(cell->isPlaying() && cell->videoInfo() == quint32(m_camera), 30000);
    QVERIFY(CGlobalLogic::Instance()->isWindowPlaying(1));

    // An alarm of the camera reaches the desktop tip's count.
    auto *tip = qobject_cast<CDesktopInfoTipWidget *>(
        CFuncWidgetManager::Instance()->getFuncWidget(FuncWidget_DesktopAlarmTip));
    QVERIFY(tip && tip->isVisible());
    QCOMPARE(tip->countLabel()->text(), QStringLiteral("0"));
    Json::Value motion;
    motion["channel"] = 0;
    motion["event"] = 2;
    motion["state"] = 1;
    // Raised once the library holds the camera's login: an alarm the camera
    // sends while its login is still being taken names no device yet.
    QTRY_VERIFY_WITH_TIMEOUT(CGlobalLogic::Instance()->getOnlineChannelCount(m_camera) > 0, 30000);
    QVERIFY(QTest::qWaitFor([&] { return m_sim.control("raise-alarm", "cam", motion)["delivered"].asInt() > 0; },
                            30000));
    QTRY_COMPARE_WITH_TIMEOUT(tip->countLabel()->text(), QStringLiteral("1"), 30000);

    // Another skin, answered Yes: the program ends with the restart code and
    // has saved its live pages for the next start.
    QStringList questions;
    CMessageBox::setAnswerHook([&](const QString &, const QString &text, const QStringList &) {
        questions << text;
        return 0;
    });
    QTimer::singleShot(0, mainWindow()->tabBar(),
                       [this] { mainWindow()->tabBar()->onSelectSkin(QStringLiteral("other")); });
    QCOMPARE(qApp->exec(), CAppStartup::kRestartExitCode);
    CMessageBox::setAnswerHook({});
    QCOMPARE(questions, QStringList({"Do you want to restart this application immediately?"}));
    QCOMPARE(CMainIni::getTheme(), QStringLiteral("other"));
    QCOMPARE(savedPages(), QStringList({"0:9", "2:16"}));
}

enum TreeCommand { RemoveView, ConfigureDevice };

void TestShellWiring::treeCommands_data()
{
    QTest::addColumn<int>("command");
    QTest::newRow("view list: Remove") << int(RemoveView);
    QTest::newRow("device tree: Config") << int(ConfigureDevice);
}

void TestShellWiring::treeCommands()
{
    QFETCH(int, command);
    CDeviceTreeWidget *panel = livePage()->deviceTree();
    QVERIFY(activateMainWindow());
    if (command == RemoveView) {
        playCamera();
        livePage()->onViewSaved(QStringLiteral("Gate view"));
        QCOMPARE(viewNames(), QStringLiteral("Gate view"));
        const QModelIndex view = panel->viewList()->model()->index(0, 0);
        chooseFromNextMenu(QStringLiteral("Remove"));
        panel->onViewRightClicked(view);
        QCOMPARE(viewNames(), QString());
        Tavrin_ViewProjectInfo stored;
        QVERIFY(CGlobalLogic::Instance()->getViewProject(view.data(Role_ViewProjectId).toInt(), &stored) <= 0);
        return;
    }
    const QModelIndex camera = rowOf(panel->tree()->view()->model(), Role_Id, m_camera);
    QVERIFY(camera.isValid());
    chooseFromNextMenu(QStringLiteral("Config"));
    panel->tree()->onRightClicked(camera);
    auto *config = qobject_cast<CDeviceConfigWidget *>(mainWindow()->currentPage());
    QVERIFY2(config, "Device Config is the page shown");
    const QModelIndex selected = config->deviceTree()->tree()->view()->currentIndex();
    QCOMPARE(selected.data(Role_Id).toInt(), m_camera);
    QCOMPARE(selected.data(Qt::DisplayRole).toString(), QStringLiteral("Gate camera"));
}

enum OpenedWindow { About, AddView, TourConfig, Capture, Toast };

void TestShellWiring::windowsOpenOverTheMainWindow_data()
{
    QTest::addColumn<int>("opened");
    QTest::newRow("About") << int(About);
    QTest::newRow("Add View") << int(AddView);
    QTest::newRow("Tour Config") << int(TourConfig);
    QTest::newRow("Capture") << int(Capture);
    QTest::newRow("toast") << int(Toast);
}

void TestShellWiring::windowsOpenOverTheMainWindow()
{
    QFETCH(int, opened);
    mainWindow()->onSelectedFuction(FuncWidget_Monitor1);
    QVERIFY(activateMainWindow());
    QRect shown;
    const auto whenShown = [&shown](QWidget *window) {
        QVERIFY(window);
        shown = window->frameGeometry();
    };
    const auto modal = [&whenShown] {
        QTimer::singleShot(0, [&whenShown] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            whenShown(dialog);
            if (dialog)
                dialog->reject();
        });
    };
    switch (opened) {
    case About:
        modal();
        mainWindow()->tabBar()->onAbout();
        break;
    case AddView:
        modal();
        livePage()->onTriggerFunction(CVToolBtnPanel::FunctionSaveView);
        break;
    case TourConfig: {
        mainWindow()->onSelectedFuction(FuncWidget_TourConfig);
        auto *tours = qobject_cast<CTourInfoList *>(mainWindow()->currentPage());
        QVERIFY(tours);
        tours->projectList()->addButton()->click();
        CTourProjectConfig *dialog = tours->projectList()->projectDialog();
        QVERIFY(dialog && dialog->isVisible());
        whenShown(dialog);
        dialog->close();
        break;
    }
    case Capture: {
        const QString picture = m_app.file("capture.jpg");
        QImage image(352, 288, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QVERIFY(image.save(picture));
        modal();
        CFuncWidgetManager::Instance()->onPictureCaptured(m_camera, 0, 0, picture);
        break;
    }
    case Toast:
        FancyMessageBox::showMessage(CGlobalLogic::getErrorString(-7));
        QCOMPARE(FancyMessageBox::Instance()->text(), QStringLiteral("Invalid Password"));
        whenShown(FancyMessageBox::Instance());
        break;
    }
    QVERIFY(shown.isValid());
    // Centred over the main window; a dialog also leaves room above for a
    // title bar (up to 40 pixels) that Qt cannot measure offscreen.
    const QPoint offset = shown.center() - mainWindow()->frameGeometry().center();
    QVERIFY2(qAbs(offset.x()) <= 10 && offset.y() <= 2 && offset.y() >= -40,
             qPrintable(QStringLiteral("opened at %1,%2 %3x%4; the main window is at %5,%6 %7x%8")
                            .arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())
                            .arg(mainWindow()->x()).arg(mainWindow()->y())
                            .arg(mainWindow()->width()).arg(mainWindow()->height())));
}

// The offscreen screen is 2560 x 1600, wider than the main window at its
// smallest, so that the screen's corner and the window's middle differ.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
            "offscreen:configfile=" + KitTest::sourceDir().toUtf8() + "/tests/gui/shell/fixtures/wide-screen.json");
    QApplication app(argc, argv);
    TestShellWiring test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestShellWiring.moc"
