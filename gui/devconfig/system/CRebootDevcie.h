#pragma once

#include "CConfigPageBase.h"

// A page without a record that shows the reboot dialog when it is shown.
// Nothing in the program shows it: the container asks for a reboot itself.
class CRebootDevcie : public CConfigPageBase
{
    Q_OBJECT
public:
    explicit CRebootDevcie(QWidget *parent);

protected:
    // Runs the dialog modally instead of the base's read: there is no record.
    void showEvent(QShowEvent *event) override;
};
