#pragma once

// Helpers of the display-area and live-view page tests that run against the
// real core library.
#include "CGlobalLogic.h"
#include "CModelManager.h"
#include "DeviceTestSupport.h"
#include "KitTestSupport.h"

#include <QSignalSpy>

namespace LivePageTest {

inline bool hasSignalFor(const QSignalSpy &spy, int argument, long long value)
{
    for (const QList<QVariant> &arguments : spy)
        if (arguments.at(argument).toLongLong() == value)
            return true;
    return false;
}

// The shipped skin, the device models and the seeded administrator logged in
// with the stores loaded, as after the program's start.
inline bool startLoggedIn(const TestAppDir &app)
{
    if (!KitTest::loadShippedSkin(app) || !KitTest::applyShippedStyleSheet())
        return false;
    CModelManager::Instance();
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    if (gateway->userLogin(QStringLiteral("admin"), QString(""), 0, QString()) != 1 || !DeviceTest::loginSettled())
        return false;
    gateway->loadLocalDeviceList();
    return true;
}

} // namespace LivePageTest
