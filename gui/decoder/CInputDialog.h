#pragma once

#include "CBoxDialog.h"

#include <QLineEdit>

class CDecCofingPanel;
class QLabel;
class QPushButton;

// Asks for the name of a new decoder scheme. Refuses an empty name and one
// that a scheme already has, and keeps the characters file names may not
// hold out of the field.
class CInputDialog : public CBoxDialog
{
    Q_OBJECT
public:
    explicit CInputDialog(QWidget *parent);

    static QString getText(CDecCofingPanel *parent, const QString &title, const QString &label,
                           QLineEdit::EchoMode mode, const QString &text, bool *ok,
                           Qt::WindowFlags flags = Qt::WindowFlags());

    void setSchemeOwner(CDecCofingPanel *owner) { m_owner = owner; }
    QLineEdit *textEdit() const { return m_leText; }
    QLabel *promptLabel() const { return m_lbPrompt; }
    QPushButton *okButton() const { return m_btnOK; }

public slots:
    void accept() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *m_lbPrompt;
    QLineEdit *m_leText;
    QPushButton *m_btnOK;
    QPushButton *m_btnCancel;
    CDecCofingPanel *m_owner = nullptr;
};
