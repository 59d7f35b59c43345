#pragma once

#include <QToolButton>

class QLineEdit;

// Decorates a line edit with a picture at its left edge and, on request, a
// checkable show-password button at its right edge. Nothing in the program
// builds one; the login dialog has the slot its button would drive.
class QPngLineEdit : public QToolButton
{
    Q_OBJECT
public:
    QPngLineEdit(QLineEdit *edit, const QString &imageFile, bool passwordButton, const QString &buttonImage);

    QToolButton *passwordButton() const { return m_passwordButton; }

signals:
    void clickedRightBtn(bool checked);

private:
    QToolButton *m_passwordButton = nullptr;
};
