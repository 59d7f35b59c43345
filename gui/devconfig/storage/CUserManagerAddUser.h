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

// Adds a device user (command 55): name, password twice, memo, group,
// "Sharable" and the authorities ticked among those of the chosen group.
// The password goes to the device as typed, in the device's format; it is
// shown only as password echo and its bytes are cleared from the request
// once the request has been handed on.
class CUserManagerAddUser : public CBoxDialog
{
    Q_OBJECT
public:
    static constexpr int kCommand = 55;

    explicit CUserManagerAddUser(QWidget *parent);

    // 0 for a null record, which changes nothing.
    int initDialogData(long device, int channel, int command, const char *record, const AuthorityNameTable *names);

    QLineEdit *lineEditUserName = nullptr;
    QCheckBox *checkBoxSharable = nullptr;
    QLineEdit *lineEditUserPassword = nullptr;
    QLineEdit *lineEditConfirmPassword = nullptr;
    QLineEdit *lineEditDescribe = nullptr;
    QComboBox *comboBoxGroup = nullptr;
    QCheckBox *checkBoxSelectAll = nullptr;
    QTableView *tableViewRight = nullptr;
    QToolButton *toolButtonOK = nullptr;
    QToolButton *toolButtonCancel = nullptr;
    QStandardItemModel *authorityModel = nullptr;

    // The last request as the dialog keeps it: its password already cleared.
    const QByteArray &outgoingRequest() const { return m_request; }

    // The user-name rule with its toast; false when refused.
    static bool checkUserName(const QString &name);

public slots:
    void onbtnOK();
    void onbtnCancel();
    void onIsSelectAll(int state);
    void onUpdateAddUserResult(int result);
    void onGroupNameChanged(int index);

private:
    void createWidgets();
    void createLayout();
    void fillGroupCombo();

    long m_device = -1;
    int m_channel = -1;
    int m_command = -1;
    QByteArray m_record;
    QByteArray m_request;
    AuthorityNameTable m_names;
};
