#pragma once

#include "AuthorityNameTable.h"
#include "CConfigPageBase.h"

#include <QByteArray>
#include <memory>

class CUserManagerAddGroup;
class CUserManagerAddUser;
class CUserManagerDeleteGroup;
class CUserManagerModifyPassword;
class CUserManagerModifyUser;
class CUserManagerSafeQuestion;
class QStandardItemModel;
class QTableView;
class QToolButton;

// "User Manager": the device's own accounts (command 54, _USER_MANAGE_INFO,
// 721972 bytes). Lists the users, opens the dialogs that add and change
// users and groups and passwords (each sends its own command), deletes a
// user itself (60), relays each command's result to the dialog that sent
// it, re-reads the accounts (62) after every success, and opens the
// security-question window. It never saves its own record.
class CUserManagerConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 54;
    static constexpr int kRecordSize = 721972;
    static constexpr int kRefreshCommand = 62;
    static constexpr int kDeleteUserCommand = 60;

    explicit CUserManagerConfig(QWidget *parent);
    ~CUserManagerConfig() override;

    CUserManagerAddGroup *addGroupDialog() const { return m_addGroup; }
    CUserManagerAddUser *addUserDialog() const { return m_addUser; }
    CUserManagerDeleteGroup *deleteGroupDialog() const { return m_deleteGroup; }
    CUserManagerModifyPassword *modifyPasswordDialog() const { return m_modifyPassword; }
    CUserManagerModifyUser *modifyUserDialog() const { return m_modifyUser; }
    CUserManagerSafeQuestion *safeQuestionWindow() const { return m_safeQuestion.get(); }
    const AuthorityNameTable &authorityNames() const { return m_names; }

    QTableView *tableViewUser = nullptr;
    QStandardItemModel *userModel = nullptr;
    QToolButton *toolButtonModUser = nullptr;
    QToolButton *toolButtonModGroup = nullptr;
    QToolButton *toolButtonModPassword = nullptr;
    QToolButton *toolButtonAddUser = nullptr;
    QToolButton *toolButtonAddGroup = nullptr;
    QToolButton *toolButtonDeleteUser = nullptr;
    QToolButton *toolButtonDeleteGroup = nullptr;
    QToolButton *btnSafeQuestion = nullptr;
    QToolButton *toolButtonRefrush = nullptr;

signals:
    void updateDeleteGroupResult(int result);
    void updateAddUserResult(int result);
    void updateAddGroupResult(int result);
    void updateModifyGroupResult(int result);
    void updateModifyUserResult(int result);
    void updateModifyPasswordResult(int result);

public slots:
    void onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok) override;
    void onSaveConfig() override;
    void onNotifyUpdateResult(int cmd, int result) override;
    void onUpdateUserManagerResult(long device, int channel, int cmd, int result);
    void onAddUser();
    void onAddGroup();
    void onModifyUser();
    void onModifyGroup();
    void onModifyPassword();
    void onDeleteUser();
    void onDeleteGroup();
    void onRefrush();
    void on_btnSafeQuestion_clicked();
    void onUpdateUserManagerInfo(long device, int channel, int cmd, const QByteArray &data, int length);

private:
    void createWidgets();
    void createLayout();
    void createDialogs();
    void connectSignals();
    void rebuildUserTable();
    QByteArray record() const;

    char *m_record = nullptr;
    long m_boundDevice = -1;
    int m_boundChannel = -1;
    bool m_hideDefaultUser = false;
    AuthorityNameTable m_names;
    CUserManagerAddGroup *m_addGroup = nullptr;
    CUserManagerAddUser *m_addUser = nullptr;
    CUserManagerDeleteGroup *m_deleteGroup = nullptr;
    CUserManagerModifyPassword *m_modifyPassword = nullptr;
    CUserManagerModifyUser *m_modifyUser = nullptr;
    std::unique_ptr<CUserManagerSafeQuestion> m_safeQuestion;
    QByteArray m_deleteRequest;
};
