#pragma once

#include "AuthorityNameTable.h"
#include "CBoxDialog.h"

#include <QByteArray>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QStandardItemModel;
class QTableView;
class QToolButton;

// Changes a device user (command 57): its name, memo, group, "Sharable" and
// the authorities it holds among those of its group. The request is the
// user's old name and its whole new record; the password is not changed
// here and the device's reserved flag goes back as read.
class CUserManagerModifyUser : public CBoxDialog
{
    Q_OBJECT
public:
    static constexpr int kCommand = 57;

    explicit CUserManagerModifyUser(QWidget *parent);

    // 0 for a null record, which changes nothing.
    int initDialogData(long device, int channel, int command, const char *record, const AuthorityNameTable *names);
    // Shows the user of combo row row: name, memo, group and its grants.
    void showUserInfo(int row);

    QComboBox *comboBoxUserName = nullptr;
    QLineEdit *lineEditUser = nullptr;
    QCheckBox *checkBoxSharable = nullptr;
    QLineEdit *lineEditDescribe = nullptr;
    QComboBox *comboBoxGroup = nullptr;
    QCheckBox *checkBoxSelectAll = nullptr;
    QTableView *tableViewRight = nullptr;
    QToolButton *toolButtonModify = nullptr;
    QToolButton *toolButtonCancel = nullptr;
    QStandardItemModel *authorityModel = nullptr;
    QWidget *layoutWidget = nullptr; // holds the fields and the table

public slots:
    void onbtnOK();
    void onbtnCancel();
    void onIsSelectAll(int state);
    void onUserNameChanged(int index);
    void onGroupNameChanged(int index);
    void onUpdateModifyUserResult(int result);

private:
    void createWidgets();
    void createLayout();
    // The user the combo's current row stands for; -1 without one.
    int selectedUser() const;

    long m_device = -1;
    int m_channel = -1;
    int m_command = -1;
    QByteArray m_record;
    QByteArray m_request;
    AuthorityNameTable m_names;
    bool m_hideDefaultUser = false;
};
