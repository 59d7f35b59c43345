#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

// The login dialog before the main window exists: user name, password,
// "Remember Password", Login and Exit. It logs in through the gateway,
// reports refusals as toasts and, after a login from the visible dialog,
// remembers the user, the login type and (on request) the enciphered
// password. Frameless with rounded corners, dragged by any empty area.
class CLoginDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CLoginDlg(QWidget *parent = nullptr);

    QLineEdit *userNameEdit() const { return m_userName; }
    QLineEdit *passwordEdit() const { return m_password; }
    QCheckBox *savePasswordBox() const { return m_savePassword; }
    QComboBox *accountTypeBox() const { return m_accountType; }
    QLabel *registerLabel() const { return m_register; }
    QLabel *noAccountLabel() const { return m_noAccount; }

    // The entry text of a login type (0 "Local" ... 3 "ARSP").
    static QString loginTypeText(int type);

public slots:
    bool onAccept();
    void onCancel();
    void onAccountTypeChanged(int index);
    void onClickedShowPassword(bool show);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void createWidgets();
    void createLayout();
    void createLogo();
    void connectSignals();
    void fillRememberedLogin();
    void fillAccountTypes();

    QLabel *m_accountTypeLabel;
    QComboBox *m_accountType;
    QLabel *m_userLabel;
    QLineEdit *m_userName;
    QLabel *m_passwordLabel;
    QLineEdit *m_password;
    QCheckBox *m_savePassword;
    QLabel *m_noAccount;
    QLabel *m_register;
    QToolButton *m_accept;
    QToolButton *m_cancel;
    QLabel *m_licence;
};
