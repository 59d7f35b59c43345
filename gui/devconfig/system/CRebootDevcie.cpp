#include "CRebootDevcie.h"

#include "CRebootDialog.h"

CRebootDevcie::CRebootDevcie(QWidget *parent) : CConfigPageBase(parent) {}

void CRebootDevcie::showEvent(QShowEvent *)
{
    CRebootDialog dialog(nullptr);
    dialog.exec();
}
