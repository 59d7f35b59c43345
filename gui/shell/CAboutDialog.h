#pragma once

#include "CBoxDialog.h"

class QLabel;

// The about dialog of the main tab bar: the application icon and the
// product information of version.txt (name, version, release date, e-mail,
// home page); rows without a value are hidden.
class CAboutDialog : public CBoxDialog
{
    Q_OBJECT
public:
    explicit CAboutDialog(QWidget *parent);

    QLabel *valueLabel(const QString &objectName) const;

private:
    QLabel *addRow(int row, const QString &tagName, const QString &tag, const QString &valueName);
    void fillFromVersion();
};
