#pragma once

// What the local settings tests share: a fresh application folder with the
// shipped skin, the gateway logged in as a local account whose settings the
// pages then use, and the sqlite3 tool as the judge of the stores.
#include "../widgets/KitTestSupport.h"
#include "CGlobalLogic.h"
#include "CMainIni.h"
#include "FancyMessageBox.h"
#include "TextField.h"
#include "PasswordCipher.h"
#include "TestAppDir.h"

#include <QProcess>
#include <QtTest>

namespace SettingsTest {

// sqlite3's answer to one statement on a database; a writer that holds the
// database keeps it waiting, not failing.
inline QString sqlite(const QString &database, const QString &statement)
{
    QProcess process;
    process.start(QStringLiteral("sqlite3"), {QStringLiteral("-cmd"), QStringLiteral(".timeout 20000"), database, statement});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("<sqlite3 failed: %1>").arg(QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

inline QString usersDatabase(const TestAppDir &app)
{
    return app.file(QStringLiteral("data/users/users.db"));
}

inline bool login(const QString &user, const QString &password)
{
    if (CGlobalLogic::Instance()->userLogin(user, password, 0, QString()) != 1)
        return false;
    CMainIni::setLoggedInUser(user); // as start-up does after a login
    return true;
}

inline QString enciphered(const char *clear)
{
    char hex[kPasswordBufferSize] = {};
    encryptPassword(clear, hex, sizeof hex);
    return QString::fromLatin1(hex);
}

inline QString toast()
{
    return FancyMessageBox::Instance()->text();
}

} // namespace SettingsTest
