#pragma once

#include "CSqlLogManager.h"
#include "FancyMessageBox.h"

#include <QProcess>
#include <QtTest>

namespace DeviceTest {

// The library announces the loaded user data after a login; the gateway logs
// it, and only then does it take groups and devices.
inline bool loginSettled()
{
    return QTest::qWaitFor(
        [] {
            QProcess sqlite;
            sqlite.start(QStringLiteral("sqlite3"),
                         {CSqlLogManager::databasePath(),
                          QStringLiteral("select count(*) from operateLogInfo where SubLogType = 1")});
            sqlite.waitForFinished(30000);
            return sqlite.readAllStandardOutput().trimmed() == "1";
        },
        20000);
}

// The text of the last toast.
inline QString toast()
{
    return FancyMessageBox::Instance()->text();
}

} // namespace DeviceTest
