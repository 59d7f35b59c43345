#pragma once

// Helpers of the display-area and live-view page tests that run against the
// real core library.
#include "CDisplayWidget.h"
#include "CGlobalLogic.h"
#include "CModelManager.h"
#include "CRealPlayWidget.h"
#include "CVideoWidget.h"
#include "CVideoWnd.h"
#include "DeviceTestSupport.h"
#include "KitTestSupport.h"

#include <QSignalSpy>
#include <QtTest>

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

// A cell's video identity: channel << 24 | device.
inline long packed(long device, int channel) { return long(channel) << 24 | device; }

inline CVideoWidget *cellOf(const CRealPlayWidget *page, int index)
{
    return page->display()->grid()->cellAt(index);
}

// The cell plays that device channel.
inline bool cellPlays(const CRealPlayWidget *page, int index, long device, int channel)
{
    CVideoWidget *c = cellOf(page, index);
    return c && c->isPlaying() && long(c->videoInfo()) == packed(device, channel);
}

// Closes every video of the page and waits until the library and the cells
// are idle.
inline bool closeAllVideo(CRealPlayWidget *page)
{
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    page->closeAllVideo(page->windowBase());
    const bool libraryIdle = QTest::qWaitFor(
        [&] {
            for (int i = 0; i < CRealPlayWidget::kWindowsPerPage; ++i)
                if (gateway->isWindowPlaying(page->windowBase() + i))
                    return false;
            return true;
        },
        20000);
    return libraryIdle
           && QTest::qWaitFor([&] { return !page->display()->isActiveWndPlaying() && !cellOf(page, 0)->isPlaying(); },
                              20000);
}

} // namespace LivePageTest
