#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QToolButton;

// A second login dialog with the same login as CLoginDlg and another look:
// a yellow title bar with its own close button, the logo on the left and a
// white panel with underlined fields. It always logs in as a local account.
// Nothing in the program opens it.
class CLunetLoginDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CLunetLoginDlg(QWidget *parent = nullptr);

    QLineEdit *userNameEdit() const { return m_userName; }
    QLineEdit *passwordEdit() const { return m_password; }
    QCheckBox *savePasswordBox() const { return m_savePassword; }
    QToolButton *closeButton() const { return m_closeButton; }
    QToolButton *cancelButton() const { return m_cancel; }
    QToolButton *acceptButton() const { return m_accept; }

public slots:
    bool onAccept();
    void onCancel();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *createTitle();
    QWidget *createLoginPanel();
    QLineEdit *makeField(const QString &placeholder);
    QToolButton *makeButton(const QString &text);

    QToolButton *m_closeButton = nullptr;
    QLineEdit *m_userName = nullptr;
    QLineEdit *m_password = nullptr;
    QCheckBox *m_savePassword = nullptr;
    QToolButton *m_accept = nullptr;
    QToolButton *m_cancel = nullptr;
};
