#include "CAppStartup.h"

#include "AppPaths.h"
#include "CAppVersionInfo.h"
#include "CAutoCapture.h"
#include "CBastrelMainWidget.h"
#include "CDateTimeTyping.h"
#include "CDesktopInfoTipWidget.h"
#include "CFuncWidgetManager.h"
#include "CGlobalData.h"
#include "CGlobalLogic.h"
#include "CLoginDlg.h"
#include "CMainIni.h"
#include "CMessageBox.h"
#include "CModelManager.h"
#include "CRealPlayWidget.h"
#include "CSingleInstance.h"
#include "CWizardDlg.h"
#include "FuncWidgetType.h"
#include "GuiLogging.h"
#include "SkinColor.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QScreen>
#include <QSplashScreen>

namespace {
const int kAlarmTipTop = 70;
const int kAlarmTipRightGap = 40;

QSize desktopSize()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->virtualGeometry().size() : QSize();
}
} // namespace

CAppStartup::CAppStartup(QApplication &app)
    : m_app(app), m_restartStarter([](const QString &program) { QProcess::startDetached(program, {}); }),
      m_instanceFolder(CSingleInstance::defaultFolder())
{
}

CAppStartup::~CAppStartup() = default;

QString CAppStartup::applicationNameFromPath(const QString &path)
{
    const QString file = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const int suffix = file.lastIndexOf(QStringLiteral(".exe"));
    return suffix >= 0 ? file.left(suffix) : file;
}

QRect CAppStartup::mainWindowGeometry(QSize window, QSize desktop)
{
    return QRect((desktop.width() - window.width()) / 2, (desktop.height() - window.height()) / 2, window.width(),
                 window.height());
}

QPoint CAppStartup::alarmTipPosition(int desktopWidth, int tipWidth)
{
    return QPoint(desktopWidth - tipWidth - kAlarmTipRightGap, kAlarmTipTop);
}

QPoint CAppStartup::alarmTipPlace(const QRect &desktop, QSize tip)
{
    const std::optional<QPoint> dragged = CMainIni::getAlarmTipPlace();
    // A tip placed on a screen that is gone no longer shows.
    if (dragged && desktop.contains(QRect(*dragged, tip)))
        return *dragged;
    return alarmTipPosition(desktop.width(), tip.width());
}

void CAppStartup::prepare()
{
    m_restartProgram = QCoreApplication::applicationFilePath();
    m_appName = applicationNameFromPath(QCoreApplication::applicationFilePath());
    QCoreApplication::setApplicationName(m_appName);
    installTranslations();
    const QString appDir = AppPaths::appDir();
    CGlobalData::Instance()->setSoundPath(CGlobalData::soundFolderFor(appDir, CMainIni::getLanguage()));
    QCoreApplication::addLibraryPath(appDir + QStringLiteral("/plugins"));
    applySkin();
    CDateTimeTyping::installOnApplication();
    QFont font = QApplication::font();
    font.setPointSize(CMainIni::getFontSize());
    font.setFamily(CMainIni::getFontFamily());
    QApplication::setFont(font);
}

void CAppStartup::installTranslations()
{
    // A missing file is no error: the texts stay in the source language.
    const QString base = AppPaths::appDir() + "/translations/" + CMainIni::getLanguage();
    (void)m_translator.load(base + ".qm");
    QCoreApplication::installTranslator(&m_translator);
    (void)m_qtTranslator.load(base + "_Qt.qm");
    QCoreApplication::installTranslator(&m_qtTranslator);
}

void CAppStartup::applySkin()
{
    loadSkin();
    QApplication::setWindowIcon(QIcon(getSkinPath() + QStringLiteral("/icons/bastrel.png")));
    QString sheet;
    QFile file(getSkinPath() + QStringLiteral("/style.ss"));
    if (file.open(QIODevice::ReadOnly)) {
        sheet = QString::fromUtf8(file.readAll());
        applySkinStyleSheet(sheet);
    }
    m_app.setStyleSheet(sheet);
}

bool CAppStartup::takeSingleInstance()
{
    m_instance = std::make_unique<CSingleInstance>(m_appName, m_instanceFolder);
    if (m_instance->acquire())
        return true;
    CMessageBox::information(nullptr, QString(),
                                 QStringLiteral("%1 %2").arg(m_appName, QCoreApplication::translate("main", "is running")),
                                 QCoreApplication::translate("main", "OK"));
    m_instance.reset();
    return false;
}

bool CAppStartup::login()
{
    CModelManager::Instance();
    CGlobalLogic::Instance(); // initialises the core library before the dialog opens
    m_loginDialog = std::make_unique<CLoginDlg>();
    bool accepted = CMainIni::getAutoLogin() && m_loginDialog->onAccept();
    if (!accepted)
        accepted = m_loginDialog->exec() == QDialog::Accepted;
    if (!accepted)
        return false;
    Tavrin_UserInfo user;
    CGlobalLogic::Instance()->getLoginedUser(&user);
    // Per-user settings follow the user who logged in, automatic and cloud
    // logins included.
    CMainIni::setLoggedInUser(QString::fromLocal8Bit(user.Name, int(qstrnlen(user.Name, sizeof user.Name))));
    m_loggedIn = true;
    return true;
}

void CAppStartup::showSplash(std::unique_ptr<QSplashScreen> &splash, const QString &picture, const QString &message)
{
    const QPixmap pixmap(getSkinPath() + picture);
    if (pixmap.isNull())
        return;
    splash = std::make_unique<QSplashScreen>(pixmap);
    splash->show();
    splash->showMessage(message, Qt::AlignLeft | Qt::AlignBottom, Qt::white);
}

void CAppStartup::buildMainWindow()
{
    QApplication::setQuitOnLastWindowClosed(true);
    showSplash(m_splash, QStringLiteral("/logos/logo.png"), QCoreApplication::translate("main", "Loading"));
    CFuncWidgetManager *factory = CFuncWidgetManager::Instance();
    QObject::connect(factory, &CFuncWidgetManager::closeAllWidget, &m_app, &QApplication::closeAllWindows);
    const Qt::WindowFlags flags = CMainIni::getHasFrame() ? Qt::WindowFlags() : Qt::FramelessWindowHint;
    m_mainWindow = new CBastrelMainWidget(nullptr, flags);
    CGlobalLogic::Instance()->loadLocalDeviceList();
    CGlobalLogic::Instance()->loadViewProjects();
    m_mainWindow->setWindowTitle(m_appName);
    // Waiting for the last window to close is not enough: a map preview, a
    // floating cell or a window that refuses to close kept the program
    // running after Yes, its streams open and its single-instance lock held.
    QObject::connect(m_mainWindow, &CBastrelMainWidget::quitConfirmed, &m_app, [] { QCoreApplication::exit(0); },
                     Qt::QueuedConnection);
    placeMainWindow();
    CModelManager::Instance()->startStatusThread();
    m_mainWindow->restoreWindowState(CMainIni::getWindowStatus());
    if (m_splash)
        m_splash->finish(m_mainWindow);
    QObject::connect(factory, &CFuncWidgetManager::activated, m_mainWindow, &CBastrelMainWidget::OnSystemTrayClicked);
    if (CMainIni::getShowAlarmTips())
        showAlarmTip();
    resumeLiveViews();
    if (CMainIni::getAutoStartTour())
        startAutoTour(m_mainWindow);
    CGlobalLogic::Instance()->enableAutoModDeviceIP(CMainIni::getAutoModifyIp());
    CAutoCapture::instance()->onAutoCapture(CMainIni::getAutoCapture(), CMainIni::getAutoCaptureTime());
    showWizard();
}

void CAppStartup::startAutoTour(CBastrelMainWidget *mainWindow)
{
    if (!mainWindow)
        return;
    mainWindow->onSelectedFuction(FuncWidget_Monitor1);
    auto *page = qobject_cast<CRealPlayWidget *>(CFuncWidgetManager::Instance()->getFuncWidget(FuncWidget_Monitor1));
    if (page)
        page->onTriggerFunction(CRealPlayWidget::kTourAction);
}

void CAppStartup::openDefaultPages(CBastrelMainWidget *mainWindow)
{
    if (!mainWindow)
        return;
    for (int id : {FuncWidget_SystemConfig, FuncWidget_DeviceConfig, FuncWidget_DeviceManager, FuncWidget_Monitor1})
        mainWindow->onSelectedFuction(id);
}

CWizardDlg *CAppStartup::wizard() const
{
    return m_wizard;
}

// For local accounts only, until "Do not show next time" turns it off.
void CAppStartup::showWizard()
{
    Tavrin_UserInfo user;
    if (!CMainIni::getShowWizard() || CGlobalLogic::Instance()->getLoginedUser(&user) < 1 || user.Kind != 0)
        return;
    m_wizard = new CWizardDlg(m_mainWindow);
    QObject::connect(m_wizard, &CWizardDlg::sig_action, m_mainWindow, &CBastrelMainWidget::onSelectedFuction);
    m_wizard->show();
}

void CAppStartup::placeMainWindow()
{
    m_mainWindow->setMinimumSize(CMainIni::getMinimizeSize());
    if (QScreen *screen = QGuiApplication::primaryScreen())
        m_mainWindow->setMaximumSize(screen->availableGeometry().size());
    m_mainWindow->setGeometry(mainWindowGeometry(CMainIni::getWindowSize(), desktopSize()));
}

void CAppStartup::showAlarmTip()
{
    m_alarmTip = qobject_cast<CDesktopInfoTipWidget *>(
        CFuncWidgetManager::Instance()->getFuncWidget(FuncWidget_DesktopAlarmTip));
    if (!m_alarmTip)
        return;
    QObject::connect(m_alarmTip, &CDesktopInfoTipWidget::showFunction, m_mainWindow,
                     &CBastrelMainWidget::onSelectedFuction);
    QObject::connect(CModelManager::Instance(), &CModelManager::updateUnprocessedAlarmNum, m_alarmTip,
                     &CDesktopInfoTipWidget::onUpdateUnprocessedInfoNum);
    QScreen *screen = QGuiApplication::primaryScreen();
    const QRect desktop = screen ? screen->virtualGeometry() : QRect(QPoint(0, 0), desktopSize());
    m_alarmTip->move(alarmTipPlace(desktop, m_alarmTip->size()));
    // Maximised, the frameless main window fills the screen, and a window
    // manager such as openbox then stacks it over every stay-on-top window:
    // the count went out of sight.
    m_alarmTip->stayOver(m_mainWindow);
    m_alarmTip->show();
}

void CAppStartup::resumeLiveViews()
{
    if (!CMainIni::getResumePreview())
        return;
    CGlobalData *data = CGlobalData::Instance();
    data->setResumePreview(true);
    for (const PreviewPage &page : data->loadPreview(CMainIni::userFolderPath())) {
        const int key = page.pageNo + FuncWidget_Monitor1;
        m_mainWindow->onSelectedFuction(key);
        auto *live = qobject_cast<CRealPlayWidget *>(m_mainWindow->function(key).widget);
        if (live && page.windowCount > 0)
            live->setWindowMode(page.windowCount);
    }
    // Devices reopen their windows when they come online; those that logged
    // in while the program was starting did so before the list was read.
    CGlobalLogic::Instance()->reopenResumedWindowsOfOnlineDevices();
}

int CAppStartup::exec()
{
    return m_app.exec();
}

int CAppStartup::shutDown(int exitCode)
{
    CModelManager::Instance()->stopStatusThread();
    delete m_alarmTip;
    m_alarmTip = nullptr;
    delete m_mainWindow;
    m_mainWindow = nullptr;
    m_splash.reset();

    showSplash(m_logoutSplash, QStringLiteral("/logos/logoout.png"), QCoreApplication::translate("main", "Logouting"));
    if (m_loggedIn && CMainIni::getResumePreview())
        CGlobalData::Instance()->savePreview(CMainIni::userFolderPath());
    CAutoCapture::unInstance();
    if (CModelManager::exists())
        CModelManager::Instance()->waitForSearch();
    CGlobalLogic::UnInstance();
    qCDebug(lcShell) << "CMainIni::saveData" << "before";
    CMainIni::saveData();
    qCDebug(lcShell) << "CFuncWidgetManager::UnInstance" << "before";
    CFuncWidgetManager::UnInstance();
    qCDebug(lcShell) << "CModelManager::UnInstance" << "before";
    CModelManager::UnInstance();
    qCDebug(lcShell) << "CModelManager::UnInstance" << "after";
    CAppVersionInfo::UnInstance();
    if (m_logoutSplash)
        m_logoutSplash->close();
    releaseAll();
    // Only now: the new process checks the single-instance lock at once and
    // would refuse itself while this one still holds it.
    if (exitCode == kRestartExitCode)
        m_restartStarter(m_restartProgram);
    return 0;
}

void CAppStartup::releaseAll()
{
    m_logoutSplash.reset();
    m_loginDialog.reset();
    m_instance.reset();
    QCoreApplication::removeTranslator(&m_qtTranslator);
    QCoreApplication::removeTranslator(&m_translator);
}
