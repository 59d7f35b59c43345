#include "CRebootDialog.h"

CRebootDialog::CRebootDialog(QWidget *parent) : QDialog(parent) {}
