#pragma once

#include "CBoxDialog.h"

class QLineEdit;

// "Add View": names the current live layout before the page stores it as a
// saved view. The dialog only checks the name.
class CAddViewProjectDlg : public CBoxDialog
{
    Q_OBJECT
public:
    explicit CAddViewProjectDlg(QWidget *parent = nullptr);

    QLineEdit *nameEdit() const { return m_name; }
    // The refusal toast for a name, or empty when the name may be stored.
    static QString checkName(const QString &name);

signals:
    void viewSaved(const QString &name);

public slots:
    void onSave();
    void onCancel();

private:
    QLineEdit *m_name;
};
