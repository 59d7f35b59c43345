#pragma once

#include "CBoxDialog.h"

#include <QByteArray>

class QComboBox;
class QLineEdit;
class QToolButton;

// Changes a device user's password (command 59): the user, the old
// password and the new one twice. The device checks the old password; the
// texts go as typed, in the device's format, and are cleared from the
// request once it has been handed on. adminSelected tells the page, after
// a success, whether the account was "admin".
class CUserManagerModifyPassword : public CBoxDialog
{
    Q_OBJECT
public:
    static constexpr int kCommand = 59;

    explicit CUserManagerModifyPassword(QWidget *parent);

    // -1 for a null record, which changes nothing.
    int initDialogData(long device, int channel, int command, const char *record);

    bool adminSelected = false;
    // The last request as the dialog keeps it: its passwords already cleared.
    const QByteArray &outgoingRequest() const { return m_request; }

    QComboBox *comboBoxUserName = nullptr;
    QLineEdit *lineEditOldPassword = nullptr;
    QLineEdit *lineEditNewPassword = nullptr;
    QLineEdit *lineEditConfirmPassword = nullptr;
    QToolButton *toolButtonOK = nullptr;
    QToolButton *toolButtonCancel = nullptr;

public slots:
    void onbtnOK();
    void onbtnCancel();
    void onUpdateModifyPasswordResult(int result);

private:
    void createWidgets();
    void createLayout();
    void fillUserCombo();

    long m_device = -1;
    int m_channel = -1;
    int m_command = -1;
    QByteArray m_record;
    QByteArray m_request;
    bool m_hideDefaultUser = false;
};
