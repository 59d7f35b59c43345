#pragma once

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTranslator>
#include <functional>
#include <memory>

class CBastrelMainWidget;
class CWizardDlg;
class CDesktopInfoTipWidget;
class CLoginDlg;
class CSingleInstance;
class QApplication;
class QSplashScreen;

// The life of the Bastrel process, in the order main() runs it: prepare
// (name, translations, skin, style sheet, font), the single-instance check,
// the login, the main window with its pages, the event loop, and the
// shut-down that saves the settings and, for exit code 799, starts the
// program again.
class CAppStartup
{
public:
    static constexpr int kRestartExitCode = 799;

    explicit CAppStartup(QApplication &app);
    ~CAppStartup();

    // "Viewer" for ".../Viewer.exe"; a name without ".exe" is taken whole.
    static QString applicationNameFromPath(const QString &path);
    // Centred on the desktop (a window larger than the desktop gets
    // negative coordinates).
    static QRect mainWindowGeometry(QSize window, QSize desktop);
    static QPoint alarmTipPosition(int desktopWidth, int tipWidth);
    // Where the operator last dragged the tip, while that place is still on
    // the desktop; else its first place (alarmTipPosition).
    static QPoint alarmTipPlace(const QRect &desktop, QSize tip);
    // Opens the first live-view page of the main window and starts its tour.
    static void startAutoTour(CBastrelMainWidget *mainWindow);
    // Opens System Config, Device Config, Device Manager and the first
    // live-view page of the main window, in this order.
    static void openDefaultPages(CBastrelMainWidget *mainWindow);

    void prepare();
    // False (after the "is running" box) when another instance runs.
    bool takeSingleInstance();
    bool login();
    void buildMainWindow();
    int exec();
    // Tears down in a fixed order, saves the settings and restarts for 799.
    int shutDown(int exitCode);

    // The program that a restart starts (the executable by default), and
    // how it is started (detached by default).
    using RestartStarter = std::function<void(const QString &program)>;
    void setRestartProgram(const QString &program) { m_restartProgram = program; }
    void setRestartStarter(RestartStarter starter) { m_restartStarter = std::move(starter); }
    void setInstanceFolder(const QString &folder) { m_instanceFolder = folder; }
    CBastrelMainWidget *mainWindow() const { return m_mainWindow; }
    CLoginDlg *loginDialog() const { return m_loginDialog.get(); }
    CDesktopInfoTipWidget *alarmTip() const { return m_alarmTip; }
    CWizardDlg *wizard() const;
    QString applicationName() const { return m_appName; }

private:
    void installTranslations();
    void applySkin();
    void placeMainWindow();
    void showAlarmTip();
    void resumeLiveViews();
    void showWizard();
    void showSplash(std::unique_ptr<QSplashScreen> &splash, const QString &picture, const QString &message);
    void releaseAll();

    QApplication &m_app;
    QString m_appName;
    QString m_restartProgram;
    RestartStarter m_restartStarter;
    QString m_instanceFolder;
    QTranslator m_translator;
    QTranslator m_qtTranslator;
    std::unique_ptr<CSingleInstance> m_instance;
    std::unique_ptr<CLoginDlg> m_loginDialog;
    CBastrelMainWidget *m_mainWindow = nullptr;
    CDesktopInfoTipWidget *m_alarmTip = nullptr;
    QPointer<CWizardDlg> m_wizard; // a child of the main window
    std::unique_ptr<QSplashScreen> m_splash;
    std::unique_ptr<QSplashScreen> m_logoutSplash;
    bool m_loggedIn = false;
};
