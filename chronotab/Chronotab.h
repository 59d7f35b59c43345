#pragma once

#include <QDialog>
#include <QString>
#include <atomic>
#include <functional>

class CMyThread;
class CTrayMenu;
class QCheckBox;
class QLineEdit;
class QSystemTrayIcon;

// Chronotab's one window: the frameless login window behind the tray icon.
// It logs in through the gateway, reports the result in the run status and
// the tray tooltip, and owns the poll thread that watches for Bastrel's quit
// request.
class Chronotab : public QDialog
{
    Q_OBJECT

public:
    // The event-loop code that asks main to start Chronotab again.
    static constexpr int kRestartCode = 799;

    explicit Chronotab(QWidget *parent = nullptr);
    ~Chronotab() override;

    int setLoginFields(const QString &user, const QString &password);
    int login();
    // Fills the check box and the fields from the saved state.
    void loadSavedLogin();

    static int pollRunStatus(Chronotab *window);
    static QString decipheredPassword(const QString &hex);
    QString trayToolTip() const;
    int loginState() const { return m_loginState; }

    // Whether a system tray shows Chronotab's icon. The platform answers,
    // unless a test has set its own answer (an empty one gives it back).
    static void setTrayCheck(std::function<bool()> check);
    bool hasTray() const { return m_hasTray; }
    // The window steps back after OK or Cancel: behind the tray icon, or,
    // without a tray, nowhere: it is then the only way back to Chronotab.
    void dismiss();

signals:
    void closeAllWindows();

public slots:
    void onBtnOk();
    void onBtnCancel();
    void onShowSetWidget();
    void onExitChronotab();
    void onCloseAllWindows();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void buildLayout();
    void setUpTray();
    void saveLogin(const QString &user, const QString &password);
    bool sameAsLoggedInUser();
    void stopPollAndExit(int code);
    void showLoginResult(const QString &result);
    QRect titleArea(int textWidth) const;

    CMyThread *m_pollThread;
    std::atomic<bool> m_stop{false};
    QString m_settingsPath;
    int m_loginState = -1;
    bool m_hasTray = true;
    int m_titleLeft = 0;   // where the title band's text may begin: right of the logo
    QSystemTrayIcon *m_tray = nullptr;
    CTrayMenu *m_trayMenu = nullptr;
    QLineEdit *m_userEdit = nullptr;
    QLineEdit *m_passwordEdit = nullptr;
    QCheckBox *m_autoStart = nullptr;
};
