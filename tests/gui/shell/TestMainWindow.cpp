// The application shell offscreen: login dialog and automatic login, page
// factory and rights, main window, tab bar, home page, alarm tip, the close
// prompt with its Logout record, and the restart on exit code 799.
#include "CAppStartup.h"
#include "CAppVersionInfo.h"
#include "CBastrelMainWidget.h"
#include "CButtonPanel.h"
#include "CCaptureDialog.h"
#include "CCloudSim.h"
#include "CDesktopInfoTipWidget.h"
#include "CFunToolButton.h"
#include "CFuncWidgetManager.h"
#include "CGlobalData.h"
#include "CGlobalLogic.h"
#include "CHomeWidget.h"
#include "CIniFile.h"
#include "CLoginDlg.h"
#include "CLunetLoginDlg.h"
#include "CMainIni.h"
#include "CMainTab.h"
#include "CMainTabBar.h"
#include "CMessageBox.h"
#include "CDisplayWidget.h"
#include "CRealPlayWidget.h"
#include "CVideoWnd.h"
#include "CSqlLogManager.h"
#include "FancyMessageBox.h"
#include "PasswordCipher.h"
#include "ShellTestSupport.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QImage>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMovie>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QToolButton>
#include <QtTest>

namespace {
QString enciphered(const char *clear)
{
    char hex[kPasswordBufferSize] = {};
    encryptPassword(clear, hex, sizeof hex);
    return QString::fromLatin1(hex);
}

CLoginDlg *visibleLoginDialog()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *dialog = qobject_cast<CLoginDlg *>(widget);
        if (dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

QToolButton *loginButton(CLoginDlg *dialog)
{
    for (auto *button : dialog->findChildren<QToolButton *>())
        if (button->text() == QLatin1String("Login"))
            return button;
    return nullptr;
}

QString storedValue(const QString &key)
{
    return CIniFile(CMainIni::globalFilePath()).value(key);
}

// Rights mask bit 0 only: live view.
const int kLiveViewOnly = 1;
// Rights mask bit 1 only: playback.
const int kPlaybackOnly = 2;
} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void failedAutoLoginFallsBackToDialog();
    void rememberedLoginRoundTrip();
    void pagesOpenOnceAndFollowRights_data();
    void pagesOpenOnceAndFollowRights();
    void refusedFunctionShowsNoPower();
    void backupIsOfferedToEveryUser();
    void liveViewSlots();
    void tabBarAddOverflowWrapRemove();
    void homeButtons();
    void monitorTileWithoutLiveRightOpensNoPage();
    void alarmTipCountsUnprocessedAlarms();
    void closePromptAndLogoutRecord();
    void alternateLoginDialog();
    void draggedOutPageOutlivesItsWindow();
    void borderZones();
    void unreadableCaptureIsDeleted();
    void captureWhileTheDialogRunsWaitsItsTurn();
    void savedCaptureSaysWhere_data();
    void savedCaptureSaysWhere();
    void skinNotWrittenAsksNoRestart();
    void captureDialogBelongsToTheFullScreenGrid();
    void restartOnlyForExitCode799();
    void defaultPagesAndAutoTour();
    void shutDownStopsTheUpdateCheck();
    void cleanup();

private:
    void loginAs(const QString &user, const QString &password);
    TestAppDir m_app;
    QStringList m_boxes;
};

void TestMainWindow::initTestCase()
{
    // A remembered password that the core library refuses, with automatic login.
    const QByteArray config = "[Login]\nautologin=true\nsavepassword=true\nusername=admin\npassword="
                              + enciphered("wrong").toLatin1() + "\n";
    QVERIFY(ShellTest::prepareAppDir(m_app, config));
}

void TestMainWindow::cleanup()
{
    CMessageBox::setAnswerHook({});
}

void TestMainWindow::loginAs(const QString &user, const QString &password)
{
    QCOMPARE(CGlobalLogic::Instance()->userLogin(user, password, 0, QString()), 1);
}

void TestMainWindow::failedAutoLoginFallsBackToDialog()
{
    CAppStartup startup(*qApp);
    bool dialogSeen = false;
    QString remembered, passwordAfterAuto, toast;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        CLoginDlg *dialog = visibleLoginDialog();
        if (!dialog)
            return;
        poll.stop();
        dialogSeen = true;
        remembered = dialog->passwordEdit()->text();
        toast = FancyMessageBox::Instance()->text();
        passwordAfterAuto = storedValue("Login/password");
        dialog->passwordEdit()->setText(QString()); // the seeded administrator's password
        loginButton(dialog)->click();
    });
    poll.start(20);
    QVERIFY(startup.login());
    QVERIFY(dialogSeen);
    QCOMPARE(remembered, QString("wrong"));
    // The refused automatic login said why and stored nothing.
    QCOMPARE(toast, CGlobalLogic::getErrorString(-7));
    QCOMPARE(passwordAfterAuto, enciphered("wrong"));
    Tavrin_UserInfo user;
    QVERIFY(CGlobalLogic::Instance()->getLoginedUser(&user) > 0);
    QCOMPARE(QByteArray(user.Name), QByteArray("admin"));
    QCOMPARE(CMainIni::loggedInUser(), QString("admin"));
    QCOMPARE(CMainIni::userFilePath(), m_app.file("data/users/admin/config.ini"));
}

void TestMainWindow::rememberedLoginRoundTrip()
{
    loginAs("admin", "");
    QVERIFY(CGlobalLogic::Instance()->addUser("op", "s3cret", kLiveViewOnly) > 0);
    {
        CLoginDlg dialog;
        dialog.show();
        dialog.userNameEdit()->setText("op");
        dialog.passwordEdit()->setText("s3cret");
        dialog.savePasswordBox()->setChecked(true);
        loginButton(&dialog)->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    const QString stored = storedValue("Login/password");
    QVERIFY(!stored.isEmpty());
    QVERIFY(!stored.contains("s3cret"));
    QCOMPARE(stored, stored.toUpper());
    char clear[kPasswordBufferSize] = {};
    QVERIFY(decryptPassword(stored.toLatin1().constData(), clear, sizeof clear));
    QCOMPARE(QByteArray(clear), QByteArray("s3cret"));
    QCOMPARE(storedValue("Login/username"), QString("op"));
    QCOMPARE(storedValue("Login/savepassword"), QString("true"));
    {
        CLoginDlg dialog;
        QCOMPARE(dialog.userNameEdit()->text(), QString("op"));
        QCOMPARE(dialog.passwordEdit()->text(), QString("s3cret"));
        QVERIFY(dialog.savePasswordBox()->isChecked());
        // Without "Remember Password" the password is forgotten.
        dialog.show();
        dialog.savePasswordBox()->setChecked(false);
        loginButton(&dialog)->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    QCOMPARE(storedValue("Login/password"), QString());
    QCOMPARE(storedValue("Login/savepassword"), QString("false"));
    {
        CLoginDlg dialog;
        QCOMPARE(dialog.passwordEdit()->text(), QString());
        dialog.show();
        dialog.userNameEdit()->clear();
        loginButton(&dialog)->click();
        QVERIFY(dialog.isVisible());
        QCOMPARE(FancyMessageBox::Instance()->text(), QString("Identification failed: user is empty!"));
    }
}

void TestMainWindow::pagesOpenOnceAndFollowRights_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("className");
    QTest::addColumn<bool>("allowedLiveViewOnly");
    QTest::newRow("live view 1") << 2 << "CRealPlayWidget" << true;
    QTest::newRow("live view 4") << 5 << "CRealPlayWidget" << true;
    QTest::newRow("device manager") << 6 << "CDeviceManagerWidget" << false;
    QTest::newRow("playback") << 7 << "CPlaybackWidget" << false;
    QTest::newRow("record settings") << 8 << "CRecordSettings" << false;
    QTest::newRow("log") << 9 << "CLogInfoWidget" << false;
    QTest::newRow("tour config") << 10 << "CTourInfoList" << true;
    QTest::newRow("system config") << 11 << "CSystemConfigWidget" << false;
    QTest::newRow("alarm info") << 12 << "CAlarmInfoWidget" << true;
    QTest::newRow("device config") << 13 << "CDeviceConfigWidget" << false;
    QTest::newRow("alarm config") << 14 << "CAlarmConfigWidget" << false;
    QTest::newRow("user manager") << 15 << "CUserManageWidget" << true;
    QTest::newRow("cloud page") << 16 << "CMyCloudWidget" << true;
    QTest::newRow("alarm tip") << 44 << "CDesktopInfoTipWidget" << true;
    QTest::newRow("backup") << 45 << "CBackupWidget" << true;
    QTest::newRow("decoder") << 46 << "CDecCofingPanel" << true;
    QTest::newRow("batch upgrade") << 47 << "CBatchUpgradeWidget" << false;
    QTest::newRow("record plan") << 48 << "CChronotabWidget" << false;
    QTest::newRow("map") << 49 << "CEMapWidget" << false;
    QTest::newRow("alarm preview") << 53 << "CAlarmPreviewFrame" << true;
    QTest::newRow("no page 17") << 17 << "" << true;
    QTest::newRow("no page -1") << -1 << "" << true;
}

void TestMainWindow::pagesOpenOnceAndFollowRights()
{
    QFETCH(int, id);
    QFETCH(QString, className);
    QFETCH(bool, allowedLiveViewOnly);
    CFuncWidgetManager *factory = CFuncWidgetManager::Instance();
    QWidget *page = factory->getFuncWidget(id);
    if (className.isEmpty()) {
        QVERIFY(!page);
    } else {
        QVERIFY(page);
        QCOMPARE(QString(page->metaObject()->className()), className);
        QCOMPARE(factory->getFuncWidget(id), page);
        QCOMPARE(page->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    }
    loginAs("admin", "");
    QVERIFY(factory->hasPower(id));
    loginAs("op", "s3cret");
    QCOMPARE(factory->hasPower(id), allowedLiveViewOnly);
}

void TestMainWindow::refusedFunctionShowsNoPower()
{
    loginAs("op", "s3cret");
    CBastrelMainWidget window;
    // Not registered for an operator: nothing happens at all.
    QVERIFY(!window.hasFunction(15));
    window.onSelectedFuction(15);
    QVERIFY(!window.tabBar()->hasTab(15));
    window.onSelectedFuction(6);
    QVERIFY(!window.tabBar()->hasTab(6));
    QCOMPARE(FancyMessageBox::Instance()->text(), QString("No Power!"));
    window.onSelectedFuction(10);
    QVERIFY(window.tabBar()->hasTab(10));
    QCOMPARE(window.currentPage(), CFuncWidgetManager::Instance()->getFuncWidget(10));
    loginAs("admin", "");
    CBastrelMainWidget adminWindow;
    QVERIFY(adminWindow.hasFunction(15));
}

// The administrator, an operator and a cloud account each find "Backup".
void TestMainWindow::backupIsOfferedToEveryUser()
{
    cloudsim::CCloudSim cloud;
    QVERIFY(cloud.start(0));
    cloud.accounts().addAccount("alice", "s3cret");
    const QString server = QStringLiteral("127.0.0.1:%1").arg(cloud.port());
    const struct
    {
        const char *user;
        const char *password;
        int kind;
    } users[] = {{"admin", "", 0}, {"op", "s3cret", 0}, {"alice", "s3cret", 1}};
    for (const auto &user : users) {
        QCOMPARE(CGlobalLogic::Instance()->userLogin(user.user, user.password, user.kind, user.kind ? server : QString()),
                 1);
        CBastrelMainWidget window;
        QVERIFY2(window.hasFunction(FuncWidget_Backup), user.user);
    }
    loginAs("admin", "");
}

void TestMainWindow::liveViewSlots()
{
    CFuncWidgetManager *factory = CFuncWidgetManager::Instance();
    for (int id = 2; id <= 5; ++id)
        factory->releaseMonitorIndex(id);
    factory->setMonitorOpened(0, true);
    factory->setMonitorOpened(2, true);
    QCOMPARE(factory->allocMonitorIndex(1), 1);
    QCOMPARE(factory->allocMonitorIndex(0), -1);
    QCOMPARE(factory->allocMonitorIndex(1), 3);
    QCOMPARE(factory->allocMonitorIndex(1), -1);
    factory->releaseMonitorIndex(1);
    factory->releaseMonitorIndex(6);
    QVERIFY(factory->isMonitorOpened(0) && factory->isMonitorOpened(3));
    factory->releaseMonitorIndex(5);
    QVERIFY(!factory->isMonitorOpened(3));
    // Requesting a live page marks its slot open again.
    factory->releaseMonitorIndex(2);
    factory->getFuncWidget(2);
    QVERIFY(factory->isMonitorOpened(0));
    for (int id = 2; id <= 5; ++id)
        factory->releaseMonitorIndex(id);
}

void TestMainWindow::tabBarAddOverflowWrapRemove()
{
    loginAs("admin", "");
    QWidget window;
    CMainTabBar bar(&window);
    window.resize(2000, 80);
    bar.setGeometry(0, 0, 2000, 80);
    QSignalSpy selected(&bar, &CMainTabBar::selectedFunction);
    QCOMPARE(bar.addTab("Home", QIcon(), false, nullptr, 0), 0);
    QCOMPARE(bar.addTab("Record Settings", QIcon(), true, nullptr, 8), 8);
    QCOMPARE(bar.tab(8)->tabButton()->text(), QString("Record\n Settings"));
    QCOMPARE(bar.tab(8)->tabButton()->iconSize(), QSize(35, 35));
    QCOMPARE(bar.addTab("Batch Upgrade", QIcon(), true, nullptr, 47), 47);
    QCOMPARE(bar.tab(47)->tabButton()->text(), QString("Batch Upgrade"));
    QCOMPARE(bar.addTab("A longer title", QIcon(), true, nullptr, 9), 9); // 14 characters: one line
    QCOMPARE(bar.tab(9)->tabButton()->text(), QString("A longer title"));
    QCOMPARE(bar.addTab("Abc longer title", QIcon(), true, nullptr, 10), 10);
    QCOMPARE(bar.tab(10)->tabButton()->text(), QString("Abc longer\n title"));
    QCOMPARE(bar.addTab("Abc xxxxxxxxxxxxx", QIcon(), true, nullptr, 11), 11); // only blank at 3
    QCOMPARE(bar.tab(11)->tabButton()->text(), QString("Abc xxxxxxxxxxxxx"));
    // A key that has its tab is only selected.
    QCOMPARE(bar.addTab("Again", QIcon(), true, nullptr, 8), 8);
    QCOMPARE(bar.tabCount(), 6);
    QVERIFY(bar.tab(8)->tabButton()->isChecked());

    // Shown in a narrow window, the bar keeps what fits and lists the rest.
    window.resize(bar.fixedWidth() + 3 * 100, 80);
    bar.resize(window.width(), 80);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY_WITH_TIMEOUT(!bar.hiddenTabs().isEmpty(), 30000);
    QVERIFY(bar.hiddenTabButton()->isVisible());
    QCOMPARE(bar.visibleTabs().size(), 3);
    QCOMPARE(bar.visibleTabs().first()->tabInfo().key, 0);
    // A new closable tab comes right after Home; the rightmost visible one goes.
    const int hiddenBefore = bar.hiddenTabs().size();
    CMainTab *rightmost = bar.visibleTabs().last();
    bar.addTab("Map", QIcon(), true, nullptr, 49);
    QCOMPARE(bar.visibleTabs().at(1)->tabInfo().key, 49);
    QCOMPARE(bar.hiddenTabs().size(), hiddenBefore + 1);
    QCOMPARE(bar.hiddenTabs().last(), rightmost);
    // Selecting a hidden tab brings it right after Home.
    const int hiddenKey = bar.hiddenTabs().first()->tabInfo().key;
    bar.setCurrentIndex(hiddenKey);
    QCOMPARE(bar.visibleTabs().at(1)->tabInfo().key, hiddenKey);
    QVERIFY(bar.tab(hiddenKey)->tabButton()->isChecked());

    // Closing a tab selects the leftmost visible tab, Home.
    selected.clear();
    bar.tab(hiddenKey)->closeButton()->click();
    QVERIFY(!bar.hasTab(hiddenKey));
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.at(0).at(0).toInt(), 0);
    QVERIFY(bar.tab(0)->tabButton()->isChecked());
    // Removing everything empties the bar and says so.
    QSignalSpy empty(&bar, &CMainTabBar::tabIsEmpty);
    for (int key : {8, 47, 9, 10, 11, 49, 0})
        bar.removeTab(key, true);
    QCOMPARE(bar.tabCount(), 0);
    QCOMPARE(empty.size(), 1);
    QVERIFY(!bar.hiddenTabButton()->isVisible());
}

void TestMainWindow::homeButtons()
{
    loginAs("admin", "");
    CBastrelMainWidget window;
    CHomeWidget *home = window.homePage();
    auto buttonOf = [home](int id) {
        for (int panel = 0; panel < 3; ++panel)
            if (auto *button = qobject_cast<CFunToolButton *>(home->panel(panel)->buttonGroup()->button(id)))
                return button;
        return static_cast<CFunToolButton *>(nullptr);
    };
    // Captions wrap as tab titles do; the tile's own picture sets its size.
    QCOMPARE(buttonOf(8)->captionLabel()->text(), QString("Record\n Settings"));
    QCOMPARE(buttonOf(6)->captionLabel()->text(), QString("Device Manager"));
    QCOMPARE(buttonOf(6)->size(), QPixmap(getSkinPath() + "/buttons/DeviceManager_normal.png").size());

    CFuncWidgetManager *factory = CFuncWidgetManager::Instance();
    for (int id = 2; id <= 5; ++id)
        factory->releaseMonitorIndex(id);
    QSignalSpy selected(home, &CHomeWidget::selectedFuction);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    CFunToolButton *monitor = buttonOf(1);
    for (int i = 0; i < 5; ++i)
        QTest::mouseClick(monitor, Qt::LeftButton);
    QList<int> opened;
    for (const auto &call : selected)
        opened << call.at(0).toInt();
    QCOMPARE(opened, (QList<int>{2, 3, 4, 5, 5}));
    for (int key = 2; key <= 5; ++key)
        QVERIFY(window.tabBar()->hasTab(key));
    // A right click opens nothing.
    QTest::mouseClick(buttonOf(9), Qt::RightButton);
    QCOMPARE(selected.size(), 5);
    // The tip under a panel shows the button under the mouse.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(buttonOf(9), &enter);
    QCOMPARE(home->panel(0)->tipLabel()->text(), QString("Log"));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(buttonOf(9), &leave);
    QCOMPARE(home->panel(0)->tipLabel()->text(), QString());
    window.tabBar()->closeAllTabs(0);
}

// Without the live-view right the Monitor tile is refused, and no live page is
// left marked open: the shut-down would save it for the next start, which
// then greets the user with refusals.
void TestMainWindow::monitorTileWithoutLiveRightOpensNoPage()
{
    loginAs("admin", "");
    QVERIFY(CGlobalLogic::Instance()->addUser("archivist", "s3cret", kPlaybackOnly) > 0);
    loginAs("archivist", "s3cret");
    CFuncWidgetManager *factory = CFuncWidgetManager::Instance();
    for (int id = 2; id <= 5; ++id)
        factory->releaseMonitorIndex(id);
    CBastrelMainWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    FancyMessageBox::Instance()->setText(QString());
    CFunToolButton *monitor = nullptr;
    for (int panel = 0; panel < 3 && !monitor; ++panel)
        monitor = qobject_cast<CFunToolButton *>(window.homePage()->panel(panel)->buttonGroup()->button(1));
    QVERIFY(monitor);
    QTest::mouseClick(monitor, Qt::LeftButton);
    QCOMPARE(FancyMessageBox::Instance()->text(), QString("No Power!"));
    for (int key = 2; key <= 5; ++key)
        QVERIFY(!window.tabBar()->hasTab(key));

    // What the shut-down saves for the next start.
    QTemporaryDir saved;
    CMainTabBar::storeLiveViewState();
    QVERIFY(CGlobalData::Instance()->savePreview(saved.path()));
    QFile preview(saved.filePath("preview.xml"));
    QVERIFY(preview.open(QIODevice::ReadOnly));
    const QByteArray text = preview.readAll();
    QVERIFY2(!text.contains("<page"), text.constData());
    loginAs("admin", "");
}

void TestMainWindow::alarmTipCountsUnprocessedAlarms()
{
    CFuncWidgetManager *factory = CFuncWidgetManager::Instance();
    auto *tip = qobject_cast<CDesktopInfoTipWidget *>(factory->getFuncWidget(44));
    QVERIFY(tip);
    // The alarm list exists (hidden) so that it collects alarms at once.
    QWidget *alarms = factory->getFuncWidget(12);
    QVERIFY(alarms && !alarms->isVisible());
    QCOMPARE(tip->countLabel()->text(), QString("0"));
    tip->onUpdateUnprocessedInfoNum(10, 3);
    QCOMPARE(tip->countLabel()->text(), QString("3"));
    QCOMPARE(tip->countLabel()->palette().color(QPalette::WindowText), QColor(Qt::red));
    QCOMPARE(tip->movie()->state(), QMovie::Running);
    tip->onUpdateUnprocessedInfoNum(10, 0);
    QCOMPARE(tip->countLabel()->text(), QString("0"));
    QCOMPARE(tip->countLabel()->palette().color(QPalette::WindowText), QColor(Qt::black));
    QCOMPARE(tip->movie()->state(), QMovie::NotRunning);
    tip->onUpdateUnprocessedInfoNum(10, -4);
    QCOMPARE(tip->countLabel()->text(), QString("0"));

    // The tray entry hides and shows the tip and follows it in its caption.
    tip->show();
    QAction *entry = factory->trayMenu()->actions().first();
    QCOMPARE(entry->text(), QString("Hide alarm tip"));
    entry->trigger();
    QVERIFY(!tip->isVisible());
    QCOMPARE(entry->text(), QString("Show alarm tip"));
    entry->trigger();
    QVERIFY(tip->isVisible());
    QCOMPARE(entry->text(), QString("Hide alarm tip"));
    QCOMPARE(factory->trayMenu()->actions().last()->text(), QString("Quit"));
    tip->hide();
}

void TestMainWindow::closePromptAndLogoutRecord()
{
    loginAs("admin", "");
    auto *window = new CBastrelMainWidget(nullptr, Qt::FramelessWindowHint);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    int answer = 1; // "No"
    CMessageBox::setAnswerHook([&](const QString &title, const QString &text, const QStringList &buttons) {
        m_boxes << title + "|" + text + "|" + buttons.join(",");
        return answer;
    });
    QVERIFY(!window->close());
    QVERIFY(window->isVisible());
    QCOMPARE(m_boxes.last(), QString("Prompt|Do you want to close Bastrel?|Yes,No"));

    answer = 0; // "Yes"
    QVERIFY(window->close());
    CSqlLogManager::instance()->stopWriter();
    QProcess sqlite;
    sqlite.start("sqlite3", {CSqlLogManager::databasePath(),
                             "SELECT LogType, SubLogType, DeviceID, ChannelID FROM operateLogInfo"});
    QVERIFY(sqlite.waitForFinished(30000));
    QVERIFY2(sqlite.readAllStandardOutput().split('\n').contains("0|2|-1|-1"), "no Logout record");
    delete window;
}

void TestMainWindow::alternateLoginDialog()
{
    CMainIni::setLoginInfo("admin", QString(), 1);
    {
        CLunetLoginDlg dialog;
        dialog.show();
        dialog.closeButton()->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!dialog.isVisible());
    }
    {
        CLunetLoginDlg dialog;
        dialog.show();
        dialog.cancelButton()->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
    {
        // Always a local account: the login stores type 0.
        CLunetLoginDlg dialog;
        QCOMPARE(dialog.userNameEdit()->text(), QString("admin"));
        dialog.show();
        dialog.passwordEdit()->setText(QString());
        dialog.acceptButton()->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    QCOMPARE(storedValue("Login/type"), QString("0"));
}

void TestMainWindow::draggedOutPageOutlivesItsWindow()
{
    loginAs("admin", "");
    CFuncWidgetManager *factory = CFuncWidgetManager::Instance();
    auto *primary = new CBastrelMainWidget(nullptr, Qt::FramelessWindowHint);
    primary->onSelectedFuction(10);
    QWidget *page = primary->currentPage();
    QVERIFY(page);
    // The drag ended outside any tab bar: the tab went, a window of its own came.
    const sTabInfo info = primary->function(10);
    primary->tabBar()->removeTab(10, true);
    primary->onDropWidget(info, 0);
    QCOMPARE(factory->secondaryWindows().size(), 1);
    auto *secondary = qobject_cast<CBastrelMainWidget *>(factory->secondaryWindows().first());
    QVERIFY(secondary);
    QCOMPARE(secondary->windowKind(), int(CBastrelMainWidget::kSecondaryWindow));
    QCOMPARE(secondary->currentPage(), page);
    QVERIFY(secondary->tabBar()->hasTab(10));
    // Closing a secondary window asks nothing.
    m_boxes.clear();
    CMessageBox::setAnswerHook([&](const QString &title, const QString &, const QStringList &) {
        m_boxes << title;
        return 1;
    });
    QVERIFY(secondary->close());
    QVERIFY(m_boxes.isEmpty());
    // The primary window's close deletes the secondary windows; the page
    // stays the factory's and opens again.
    factory->deleteSecondaryWindows();
    QVERIFY(factory->secondaryWindows().isEmpty());
    QCOMPARE(factory->getFuncWidget(10), page);
    primary->onSelectedFuction(10);
    QCOMPARE(primary->currentPage(), page);
    delete primary;
}

void TestMainWindow::borderZones()
{
    CBastrelMainBackWidget back(nullptr, Qt::FramelessWindowHint);
    back.resize(200, 100);
    const struct {
        QPoint point;
        int zone;
    } cases[] = {{{0, 50}, 2},  {{199, 50}, 3}, {{100, 0}, 4},  {{100, 99}, 5}, {{1, 1}, 6},
                 {{0, 98}, 7},  {{198, 2}, 8},  {{199, 99}, 9}, {{0, 3}, 6},    {{100, 50}, 0}};
    for (const auto &c : cases)
        QVERIFY2(back.edgeZoneAt(c.point) == c.zone,
                 qPrintable(QString("(%1,%2) -> %3").arg(c.point.x()).arg(c.point.y()).arg(back.edgeZoneAt(c.point))));
}

void TestMainWindow::unreadableCaptureIsDeleted()
{
    const QString path = m_app.file("capture-not-a-picture.jpg");
    ShellTest::writeFile(path, "not a picture");
    CFuncWidgetManager::Instance()->onPictureCaptured(1, 0, 0, path);
    QVERIFY(!QFile::exists(path));
    QCOMPARE(FancyMessageBox::Instance()->text(), QString("load picture failed"));
}

// A second snapshot (a double click on the button) while the capture dialog
// shows the first: each picture is shown and decided on its own, and no file
// goes before the operator decided on it.
// The grid shown full screen stays on top of every other window: the capture
// dialog opens as the grid's own dialog, above it.
void TestMainWindow::captureDialogBelongsToTheFullScreenGrid()
{
    const QString path = m_app.file("capture-full-screen.png");
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QVERIFY(picture.save(path));
    CFuncWidgetManager *factory = CFuncWidgetManager::Instance();
    auto *page = qobject_cast<CRealPlayWidget *>(factory->getFuncWidget(2));
    QVERIFY(page);
    page->show();
    page->display()->onShowFullScreen(true);
    QWidget *grid = page->display()->grid();
    QVERIFY(grid->isWindow() && grid->isVisible());
    // The grid's own window exists only while it is full screen.
    QWindow *gridWindow = grid->windowHandle();
    CCaptureDialog *dialog = factory->captureDialog();
    QWidget *parentSeen = nullptr;
    QWindow *transientSeen = nullptr;
    QTimer answer;
    connect(&answer, &QTimer::timeout, this, [&] {
        if (QApplication::activeModalWidget() != dialog || !dialog->windowHandle())
            return;
        parentSeen = dialog->parentWidget();
        transientSeen = dialog->windowHandle()->transientParent();
        dialog->onCancel();
    });
    answer.start(20);
    factory->onPictureCaptured(1, 0, 0, path);
    answer.stop();
    page->display()->onShowFullScreen(false);
    page->hide();
    factory->releaseMonitorIndex(2);
    QCOMPARE(parentSeen, grid);
    QVERIFY(transientSeen && transientSeen == gridWindow);
}

void TestMainWindow::captureWhileTheDialogRunsWaitsItsTurn()
{
    const QString first = m_app.file("capture-first.png");
    const QString second = m_app.file("capture-second.png");
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(first));
    QVERIFY(picture.scaled(32, 24).save(second));
    CFuncWidgetManager *factory = CFuncWidgetManager::Instance();
    CCaptureDialog *dialog = factory->captureDialog();
    struct Seen
    {
        QString title, size;
        bool firstExists, secondExists;
    };
    QList<Seen> seen;
    const auto look = [&] {
        seen.append(Seen{dialog->pictureBox()->title(), dialog->sizeLabel()->text(), QFile::exists(first),
                         QFile::exists(second)});
    };
    // The operator keeps the first picture and drops the second; the second
    // arrives while the first is shown.
    bool decidedSecond = false;
    QTimer answer;
    connect(&answer, &QTimer::timeout, this, [&] {
        if (QApplication::activeModalWidget() != dialog)
            return;
        look();
        if (seen.size() == 1) {
            factory->onPictureCaptured(1, 0, 0, second);
            look();
            dialog->onSavePicure();
        } else if (!decidedSecond) {
            decidedSecond = true;
            dialog->onCancel();
        }
    });
    answer.start(20);
    factory->onPictureCaptured(1, 0, 0, first);
    answer.stop();
    QCOMPARE(seen.size(), 3);
    // While the first picture is shown, the second changes nothing on it and is kept.
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(seen[i].title, QStringLiteral("capture-first.png"));
        QCOMPARE(seen[i].size, QStringLiteral("64*48"));
        QVERIFY(seen[i].firstExists && seen[i].secondExists);
    }
    QCOMPARE(seen[2].title, QStringLiteral("capture-second.png"));
    QCOMPARE(seen[2].size, QStringLiteral("32*24"));
    QVERIFY(seen[2].firstExists && seen[2].secondExists);
    // Saved and dropped as decided.
    QVERIFY(QFile::exists(first));
    QVERIFY(!QFile::exists(second));
}

void TestMainWindow::savedCaptureSaysWhere_data()
{
    QTest::addColumn<bool>("goneBeforeSave");
    QTest::addColumn<QString>("toast"); // %1: the picture's path
    QTest::newRow("kept") << false << "The picture was saved to %1";
    QTest::newRow("gone before Save") << true << "The picture could not be saved: %1 is missing";
}

// "Save" on the capture dialog ends with where the picture lies, or why it
// does not.
void TestMainWindow::savedCaptureSaysWhere()
{
    QFETCH(bool, goneBeforeSave);
    QFETCH(QString, toast);
    const QString path = m_app.file("capture-saved.png");
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::green);
    QVERIFY(picture.save(path));
    FancyMessageBox::Instance()->setText(QString());
    CFuncWidgetManager *factory = CFuncWidgetManager::Instance();
    CCaptureDialog *dialog = factory->captureDialog();
    QTimer answer;
    connect(&answer, &QTimer::timeout, this, [&] {
        if (QApplication::activeModalWidget() != dialog)
            return;
        answer.stop();
        if (goneBeforeSave)
            QFile::remove(path);
        QTest::mouseClick(dialog->findChild<QToolButton *>(QStringLiteral("CommonToolButton")), Qt::LeftButton);
    });
    answer.start(20);
    factory->onPictureCaptured(1, 0, 0, path);
    QCOMPARE(FancyMessageBox::Instance()->text(), toast.arg(path));
    QCOMPARE(QFile::exists(path), !goneBeforeSave);
}

// A skin chosen over a settings file that cannot be written: the failure
// and its reason, and no restart that would start in the old skin.
void TestMainWindow::skinNotWrittenAsksNoRestart()
{
    loginAs("admin", "");
    QWidget window;
    CMainTabBar bar(&window);
    const QString file = m_app.file("config.ini");
    QFile original(file);
    QVERIFY(original.open(QIODevice::ReadOnly));
    const QByteArray before = original.readAll();
    original.close();
    QStringList questions;
    CMessageBox::setAnswerHook([&questions](const QString &, const QString &text, const QStringList &) {
        questions << text;
        return 1; // "No"
    });
    FancyMessageBox::Instance()->setText(QString());
    QVERIFY(QFile::remove(file));
    QVERIFY(QDir().mkpath(file));
    bar.onSelectSkin(CMainIni::getTheme() + "-other");
    QVERIFY(QDir(file).removeRecursively());
    QFile restored(file);
    QVERIFY(restored.open(QIODevice::WriteOnly));
    restored.write(before);
    restored.close();
    CMainIni::loadData(); // the session's values as the file holds them
    CMessageBox::setAnswerHook({});
    QVERIFY(questions.isEmpty());
    const QString shown = FancyMessageBox::Instance()->text();
    QVERIFY2(shown.startsWith("Save Fail: the settings file " + file + " could not be written ("), qPrintable(shown));
}

void TestMainWindow::restartOnlyForExitCode799()
{
    const QString marker = m_app.file("restarted");
    const QString stub = m_app.file("restart-stub.sh");
    ShellTest::writeFile(stub, "#!/bin/sh\necho started > '" + marker.toUtf8() + "'\n");
    QFile::setPermissions(stub, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    {
        CAppStartup startup(*qApp);
        startup.setRestartProgram(stub);
        QCOMPARE(startup.shutDown(0), 0);
        QTest::qWait(500);
        QVERIFY(!QFile::exists(marker));
    }
    {
        CAppStartup startup(*qApp);
        startup.setRestartProgram(stub);
        QCOMPARE(startup.shutDown(CAppStartup::kRestartExitCode), 0);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), 30000);
    }
    // The shut-down wrote the settings back.
    QVERIFY(QFile::exists(CMainIni::globalFilePath()));
}

void TestMainWindow::defaultPagesAndAutoTour()
{
    // Pages open only for a user with rights: the seeded administrator.
    QCOMPARE(CGlobalLogic::Instance()->userLogin("admin", "", 0, ""), 1);
    CBastrelMainWidget mainWindow;
    CAppStartup::openDefaultPages(&mainWindow);
    for (int id : {11, 13, 6, 2})
        QVERIFY2(mainWindow.tabBar()->hasTab(id), qPrintable(QString::number(id)));
    // The live view, opened last, is the current page.
    auto *livePage = qobject_cast<CRealPlayWidget *>(CFuncWidgetManager::Instance()->getFuncWidget(2));
    QVERIFY(livePage);
    QCOMPARE(mainWindow.currentPage(), livePage);

    // The automatic tour is tool action 2 of the first live-view page.
    mainWindow.onSelectedFuction(0);
    // With no tour project the page reports that no tour runs.
    QSignalSpy tour(livePage, &CRealPlayWidget::emitUpdateTourStatus);
    CAppStartup::startAutoTour(&mainWindow);
    QCOMPARE(mainWindow.currentPage(), livePage);
    QCOMPARE(tour.size(), 1);
    QCOMPARE(tour.at(0).at(0).toBool(), false);
    CAppStartup::startAutoTour(nullptr);
    QCOMPARE(tour.size(), 1);
    CFuncWidgetManager::UnInstance();
}

// The check thread sleeps on the process clock: one left running at exit
// would still sleep while static destruction runs.
void TestMainWindow::shutDownStopsTheUpdateCheck()
{
    bool finished = false;
    connect(CAppVersionInfo::Instance(), &QThread::finished, this, [&finished] { finished = true; },
            Qt::DirectConnection);
    QVERIFY(CAppVersionInfo::Instance()->isRunning());
    CAppStartup startup(*qApp);
    QCOMPARE(startup.shutDown(0), 0);
    QVERIFY(finished);
    QVERIFY(!SingletonHolder<CAppVersionInfo>::exists());
}

QTEST_MAIN(TestMainWindow)
#include "TestMainWindow.moc"
