#pragma once

#include "CBoxDialog.h"

#include <QByteArray>

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

// Deletes device groups one at a time (command 61): the chosen group's whole
// record is sent, the device uses its name. The dialog stays open after a
// deletion and closes the gap in its own copy of the record, so that combo
// item i is always group i. One deletion at a time: the group sent is the
// one its answer removes, whatever the combo shows by then.
class CUserManagerDeleteGroup : public CBoxDialog
{
    Q_OBJECT
public:
    static constexpr int kCommand = 61;

    explicit CUserManagerDeleteGroup(QWidget *parent);

    // 0 for a null record, which changes nothing.
    int initDialogData(long device, int channel, int command, const char *record);

    QComboBox *comboBoxGroup = nullptr;
    QLineEdit *lineEditGroupName = nullptr;
    QLabel *labelDescribe = nullptr;
    QLineEdit *lineEditDescribe = nullptr;
    QToolButton *toolButtonOK = nullptr;
    QToolButton *toolButtonCancel = nullptr;

public slots:
    void onbtnOK();
    void onbtnCancel();
    void onGroupNameChanged(int index);
    void onUpdateDeleteGroupResult(int result);

private:
    void createWidgets();
    void createLayout();
    void closeGap(int deleted);

    long m_device = -1;
    int m_channel = -1;
    int m_command = -1;
    QByteArray m_record;
    QByteArray m_request;
    int m_sentGroup = -1; // the group whose deletion awaits its answer; -1: none
};
