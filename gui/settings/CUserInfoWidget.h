#pragma once

#include "TavrinTypes.h"

#include <QWidget>

class CUserAuthorityWidget;
class QLabel;
class QLineEdit;
class QToolButton;

// One local account on the user page: its rights button, name and password
// with their edit mode, and the remove button. Every change goes to the
// account store at once through the gateway.
class CUserInfoWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CUserInfoWidget(QWidget *parent);

    void loadUserInfo(const Tavrin_UserInfo &user);
    Tavrin_UserInfo userInfo() const { return m_user; }
    // Refuses (with a toast) what cannot be an account name.
    static bool checkUserName(const QString &name);

    QLineEdit *nameEdit() const { return m_name; }
    QLineEdit *passwordEdit() const { return m_password; }
    QLineEdit *confirmEdit() const { return m_confirm; }
    QToolButton *rightsButton() const { return m_rightsButton; }
    QToolButton *editButton() const { return m_edit; }
    QToolButton *okButton() const { return m_ok; }
    QToolButton *cancelButton() const { return m_cancel; }
    QToolButton *removeButton() const { return m_remove; }
    QToolButton *loggedInMark() const { return m_loggedInMark; }
    QLabel *matchMark() const { return m_matchMark; }
    CUserAuthorityWidget *rightsDialog() const { return m_rightsDialog; }
    bool isEditMode() const { return m_editMode; }

signals:
    void showUserAuthority(Tavrin_UserInfo user);
    void removeUser(long id);

public slots:
    void onSetUserInfo(Tavrin_UserInfo user);
    void onEditPassword();
    void onOK();
    void onCancel();
    void onEditUserAuthority();
    void onRemove();
    void onEditUserName(const QString &text);
    void onPasswordChanged(const QString &text);
    void onConfirmPasswordChanged(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void createWidgets();
    void createLayout();
    void connectSignals();
    void setEditMode(bool edit);
    void showMatch(bool match);
    void restoreFields();
    void placeCornerButtons();
    QLineEdit *makePasswordField(const QString &name);

    Tavrin_UserInfo m_user;
    QString m_acceptedName;
    bool m_editMode = false;
    bool m_loggedIn = false;
    QToolButton *m_rightsButton;
    QLineEdit *m_name;
    QLineEdit *m_password;
    QToolButton *m_edit;
    QLabel *m_confirmLabel;
    QLineEdit *m_confirm;
    QLabel *m_matchMark;
    QToolButton *m_ok;
    QToolButton *m_cancel;
    QToolButton *m_remove;
    QToolButton *m_loggedInMark;
    CUserAuthorityWidget *m_rightsDialog;
};
