#pragma once

#include <QString>

class QCheckBox;
class QDialog;
class QLineEdit;

// What both login dialogs do alike: fill the remembered login into their
// fields, and log in through the gateway, remembering the login (and, on
// request, the enciphered password) only when the dialog is visible.
namespace LoginActions {

void fillRemembered(QLineEdit *userName, QLineEdit *password, QCheckBox *savePassword);
// True when the gateway accepted the login; a refusal shows its toast.
bool login(QDialog *dialog, QLineEdit *userName, QLineEdit *password, QCheckBox *savePassword, int type,
           const QString &server);

// The dialogs fade in from opacity 0.7 over half a second.
void fadeIn(QDialog *dialog);

} // namespace LoginActions
