#include "LoginActions.h"

#include "CGlobalLogic.h"
#include "CMainIni.h"
#include "FancyMessageBox.h"
#include "PasswordCipher.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPropertyAnimation>

namespace {
const int kLoginSuccess = 1;

void remember(const QString &user, const QString &password, int type, bool savePassword)
{
    QString stored;
    if (savePassword) {
        char hex[kPasswordBufferSize] = {};
        if (encryptPassword(password.toLocal8Bit().constData(), hex, sizeof hex))
            stored = QString::fromLatin1(hex);
    }
    CMainIni::setLoginInfo(user, stored, type);
    CMainIni::setSavePassword(savePassword);
}
} // namespace

namespace LoginActions {

void fillRemembered(QLineEdit *userName, QLineEdit *password, QCheckBox *savePassword)
{
    const LoginInfo remembered = CMainIni::getLoginInfo();
    userName->setText(remembered.userName);
    savePassword->setChecked(CMainIni::getSavePassword());
    if (!savePassword->isChecked())
        return;
    char clear[kPasswordBufferSize] = {};
    // An undecipherable value leaves the field empty.
    if (decryptPassword(remembered.password.toLocal8Bit().constData(), clear, sizeof clear))
        password->setText(QString::fromLocal8Bit(clear));
}

bool login(QDialog *dialog, QLineEdit *userName, QLineEdit *password, QCheckBox *savePassword, int type,
           const QString &server)
{
    const QString user = userName->text();
    if (user.isEmpty()) {
        FancyMessageBox::showMessage(QCoreApplication::translate("CLoginDlg", "Identification failed: user is empty!"));
        return false;
    }
    const int result = CGlobalLogic::Instance()->userLogin(user, password->text(), type, server);
    if (result != kLoginSuccess) {
        FancyMessageBox::showMessage(CGlobalLogic::getErrorString(result));
        return false;
    }
    // An automatic login (dialog never shown) stores nothing and closes nothing.
    if (dialog->isVisible()) {
        remember(user, password->text(), type, savePassword->isChecked());
        dialog->hide();
        dialog->accept();
    }
    return true;
}

void fadeIn(QDialog *dialog)
{
    auto *fade = new QPropertyAnimation(dialog, "windowOpacity", dialog);
    fade->setDuration(500);
    fade->setStartValue(0.7);
    fade->setEndValue(1.0);
    fade->start();
}

} // namespace LoginActions
