#pragma once

#include <QString>

// The remembered login of the login dialog.
struct LoginInfo
{
    QString userName = QStringLiteral("admin");
    QString password; // as stored: the hex text of encryptPassword, or empty
    int type = 0;     // 0 local, 1 cloud, 2 platform, 3 ARSP
};
