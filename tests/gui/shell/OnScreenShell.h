#pragma once

// The set-up the on-screen shell tests share: the X server of the test with
// its window manager and XTest, devsim started, the shipped skin and the
// seeded administrator logged in with the wizard off, as start-up finds
// them after the login.
#include "CMainIni.h"
#include "DeviceTestSupport.h"
#include "DevsimFixture.h"
#include "ServerInput.h"
#include "ShellTestSupport.h"

#include <QGuiApplication>

namespace OnScreenShell {

// What is missing; empty when all is ready.
inline QString prepare(const TestAppDir &app, DevsimFixture &sim)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return QStringLiteral("the test runs on the xcb platform, not on %1").arg(QGuiApplication::platformName());
    if (!ServerInput().windowManagerRuns())
        return QStringLiteral("openbox (scripts/packages.txt) manages the X server's screen");
    if (!ServerInput().usable())
        return QStringLiteral("the X server offers no XTest");
    if (!sim.start())
        return QString::fromStdString(sim.error());
    if (!ShellTest::prepareAppDir(app))
        return QStringLiteral("the application folder could not be prepared");
    if (!DeviceTest::loginAdmin())
        return QStringLiteral("the seeded administrator could not log in");
    CMainIni::setLoggedInUser(QStringLiteral("admin"));
    CMainIni::setShowWizard(false);
    return QString();
}

} // namespace OnScreenShell
