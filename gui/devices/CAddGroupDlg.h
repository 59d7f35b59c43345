#pragma once

#include "CBoxDialog.h"

class QLabel;
class QLineEdit;

// Adds device groups by name, one ("Save") or several in a row ("Save and
// Continue"). The new group reaches the trees through the gateway's signal.
class CAddGroupDlg : public CBoxDialog
{
    Q_OBJECT
public:
    explicit CAddGroupDlg(QWidget *parent = nullptr);

    QLineEdit *nameEdit() const { return m_name; }
    // The refusal toast for a name, or empty when the name may be added.
    static QString checkName(const QString &name);

public slots:
    void onSave();
    void onSaveAndContinue();
    void onCancel();

private:
    bool groupExists(const QString &name) const;

    QLabel *m_label = nullptr;
    QLineEdit *m_name = nullptr;
};
