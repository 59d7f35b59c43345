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
#include "QueuedSignalSpy.h"

#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

namespace LivePageTest {

inline bool hasSignalFor(const QList<QList<QVariant>> &spy, int argument, long long value)
{
    for (const QList<QVariant> &arguments : spy)
        if (arguments.at(argument).toLongLong() == value)
            return true;
    return false;
}

// Answers of the device's configuration that belong to one command
// (CGlobalLogic::deviceConfigUpdated).
inline bool hasConfigAnswer(const QList<QList<QVariant>> &spy, long device, int command)
{
    for (const QList<QVariant> &answer : spy)
        if (answer.at(0).toLongLong() == device && answer.at(2).toInt() == command)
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

// Adds devsim's camera "cam" (user admin, password "secret") with the given
// channels and waits until the library reports it connected. Answers its
// device ID, or the add's refusal (0 when it never connected).
inline int addConnectedCamera(CGlobalLogic *gateway, int port, int channels)
{
    QueuedSignalSpy connected(gateway, &CGlobalLogic::deviceConnected);
    const int device = gateway->addDevice(0, 0, QStringLiteral("127.0.0.1"), port, QString(), QStringLiteral("admin"),
                                          QStringLiteral("secret"), QStringLiteral("sim-cam"), 0, channels, 0, 0);
    if (device <= 0)
        return device;
    return QTest::qWaitFor([&] { return hasSignalFor(connected, 0, device); }, 30000) ? device : 0;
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

// Opens channel 0 of the device in the cell as a double click in the tree
// would, and waits until it plays and its motion-region answer has moved the
// current cell on. The answer comes on its own time after the open: until it
// has come, the page's current cell is not settled, and a late answer would
// move it under the next step.
inline bool openAndSettle(CRealPlayWidget *page, long device, int window)
{
    QueuedSignalSpy answers(CGlobalLogic::Instance(), &CGlobalLogic::deviceConfigUpdated);
    page->setCurrentWindow(window);
    page->onRealPlay(device, 0, 0, 1);
    const int motionCommand = CRealPlayWidget::kMotionCommandFirst + page->pageIndex();
    if (!QTest::qWaitFor([&] { return cellPlays(page, window, device, 0); }, 30000)
        || !QTest::qWaitFor([&] { return hasConfigAnswer(answers, device, motionCommand); }, 30000))
        return false;
    // The spy hears the answer on the library's thread; the page handles it
    // from its own event queue, where it was posted before the spy saw it.
    QCoreApplication::sendPostedEvents(page);
    return true;
}

// Clicks the record button and waits for the library's answer: the reason of
// a refusal, 1 when the window records, 0 when the click started nothing.
inline int clickRecordAndWait(QToolButton *record, int window)
{
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    QueuedSignalSpy refused(gateway, &CGlobalLogic::recordStartRefused);
    QueuedSignalSpy status(gateway, &CGlobalLogic::updateRecordStatus);
    const bool starts = !gateway->isRecordSwitchedOn(window);
    record->click();
    if (!starts || !gateway->isRecordSwitchedOn(window))
        return refused.isEmpty() ? 0 : refused.first().at(3).toInt();
    const bool answered = QTest::qWaitFor(
        [&] {
            for (const QList<QVariant> &s : status)
                if (s.at(2).toInt() == window && s.at(3).toBool())
                    return true;
            return !refused.isEmpty();
        },
        30000);
    if (!answered)
        return 0;
    return refused.isEmpty() ? 1 : refused.first().at(3).toInt();
}

// Clicks the window's record button until a click ends with the outcome
// (until the disk watcher has taken a new disk, a start is refused). Each
// click changes the switch, so the clicks are counted here, not in a QTRY
// macro, which evaluates its condition again after it held.
inline bool clicksUntil(QToolButton *record, int window, int outcome)
{
    return QTest::qWaitFor([&] { return clickRecordAndWait(record, window) == outcome; }, 180000);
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
        30000);
    return libraryIdle
           && QTest::qWaitFor([&] { return !page->display()->isActiveWndPlaying() && !cellOf(page, 0)->isPlaying(); },
                              30000);
}

} // namespace LivePageTest
