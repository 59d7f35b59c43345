#pragma once

#include "AuthorityNameTable.h"
#include "CBoxDialog.h"

#include <QByteArray>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QStandardItemModel;
class QTableView;
class QToolButton;

// Adds a device group (command 56) or changes one (58): name, memo and the
// authorities ticked in a table of every authority the device knows. The
// account page owns one, picks the mode at each opening and relays the
// device's answer; a success closes the dialog, a refusal leaves the input.
class CUserManagerAddGroup : public CBoxDialog
{
    Q_OBJECT
public:
    static constexpr int kAddCommand = 56;
    static constexpr int kModifyCommand = 58;

    explicit CUserManagerAddGroup(QWidget *parent);

    // Copies the account record and the name table for one opening in the
    // mode of command; 0 for a null record, which changes nothing.
    int initDialogData(long device, int channel, int command, const char *record, const AuthorityNameTable *names);

    bool modifying() const { return m_command == kModifyCommand; }

    QLabel *labelGroupName = nullptr;
    QComboBox *comboBoxGroupName = nullptr;
    QLineEdit *lineEditGroup = nullptr;
    QLineEdit *lineEditDescribe = nullptr;
    QCheckBox *checkBoxSelectAll = nullptr;
    QTableView *tableViewRight = nullptr;
    QToolButton *toolButtonOK = nullptr;
    QToolButton *toolButtonCancel = nullptr;
    QStandardItemModel *authorityModel = nullptr;

public slots:
    void onbtnOK();
    void onbtnCancel();
    void onIsSelectAll(int state);
    void onGroupNameChanged(int index);
    void onUpdateAddGroupResult(int result);
    void onUpdateModifyGroupResult(int result);

private:
    void createWidgets();
    void createLayout();
    void rebuildAuthorityTable();
    // The checked rows' names into the group record at offset; their count.
    int fillGroup(QByteArray &request, int offset) const;
    void showResult(int result, const QString &success, const QString &failure);

    long m_device = -1;
    int m_channel = -1;
    int m_command = -1;
    QByteArray m_record;
    QByteArray m_request;
    AuthorityNameTable m_names;
};
