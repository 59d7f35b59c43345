#pragma once

#include <QDialog>

// The reboot page's dialog: a plain dialog that adds nothing.
class CRebootDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CRebootDialog(QWidget *parent);
};
