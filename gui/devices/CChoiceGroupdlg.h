#pragma once

#include "CBoxDialog.h"

class QComboBox;
class QLabel;

// Chooses the group that the devices selected on the device manager page go to.
class CChoiceGroupdlg : public CBoxDialog
{
    Q_OBJECT
public:
    explicit CChoiceGroupdlg(QWidget *parent = nullptr);

    // Refills the choice from the gateway's group list.
    void initGroups();
    QComboBox *groupBox() const { return m_groups; }

signals:
    void choiceGroupInfo(long groupId);

public slots:
    void onSave();

private:
    QLabel *m_label = nullptr;
    QComboBox *m_groups = nullptr;
};
