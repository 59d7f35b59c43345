// The shell as start-up builds it, on a real X server with a window manager
// (openbox), driven with real X input: what an operator's desktop shows of
// the desktop alarm tip over the maximised main window, tabs dragged out of
// the main window, and the close question of the × button.
#include "CAppStartup.h"
#include "CBastrelMainWidget.h"
#include "CDesktopInfoTipWidget.h"
#include "CDisplayWidget.h"
#include "CFuncWidgetManager.h"
#include "CMainIni.h"
#include "CMainTab.h"
#include "CMainTabBar.h"
#include "CVideoWnd.h"
#include "FuncWidgetType.h"
#include "CMessageBox.h"
#include "CRealPlayWidget.h"
#include "DevsimFixture.h"
#include "LivePageTestSupport.h"
#include "NativeWindowPlaces.h"
#include "OnScreenShell.h"
#include "QSubWidget.h"
#include "ServerInput.h"
#include "ShellTestSupport.h"
#include "CVideoFrame.h"
#include "../devices/DeviceTestSupport.h"

#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <memory>

namespace {

bool near(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) <= 12 && qAbs(qGreen(a) - qGreen(b)) <= 12 && qAbs(qBlue(a) - qBlue(b)) <= 12;
}

// Share of a window's pixels inside its mask that the screen shows as the
// window paints them itself.
double shownShare(QWidget *window)
{
    const QImage own = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage shown = ServerInput::shownIn(QRect(window->mapToGlobal(QPoint(0, 0)), window->size()));
    const QRegion mask = window->mask();
    int inside = 0;
    int matching = 0;
    for (int y = 0; y < own.height() && y < shown.height(); ++y)
        for (int x = 0; x < own.width() && x < shown.width(); ++x) {
            if (!mask.isEmpty() && !mask.contains(QPoint(x, y)))
                continue;
            ++inside;
            matching += near(own.pixel(x, y), shown.pixel(x, y));
        }
    return inside == 0 ? 0.0 : double(matching) / inside;
}

QPoint centreOf(QWidget *widget)
{
    return widget->mapToGlobal(widget->rect().center());
}

QRect globalRect(const QWidget *widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

// The X windows below a top-level window that belong to widgets of a page.
int windowsOfPageIn(const ServerInput &server, QWidget *page, QWidget *window)
{
    QList<quint64> pageWindows;
    for (QWidget *widget : page->findChildren<QWidget *>())
        if (widget->internalWinId())
            pageWindows << quint64(widget->internalWinId());
    int found = 0;
    for (const ServerInput::ServerWindow &below : server.windowsBelow(quint64(window->winId())))
        found += pageWindows.contains(below.id);
    return found;
}

// Notes that a button release has reached a widget of the program: the
// input sent before it has been handled. A running drag takes its release
// itself, so this sees only releases that started no drag.
class ReleaseWatch : public QObject
{
public:
    ReleaseWatch() { qApp->installEventFilter(this); }
    bool seen = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease && watched->isWidgetType())
            seen = true;
        return false;
    }
};

} // namespace

// Where a dragged tab is let go.
enum class DropOn { Page, OtherWindowsBar };
Q_DECLARE_METATYPE(DropOn)

class TestShellOnScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void alarmTipStaysOverTheMaximisedWindow();
    void alarmTipStaysOverTheFullScreenGrid();
    void alarmTipKeepsItsDraggedPlace();
    void tabDraggedOutOfTheWindow_data();
    void tabDraggedOutOfTheWindow();
    void closeQuestionIsSeenAndAnswered();

private:
    CBastrelMainWidget *mainWindow() const { return m_startup->mainWindow(); }
    void verifyLivePageWentAlong(CBastrelMainWidget *primary, CBastrelMainWidget *taker, CRealPlayWidget *page);
    void verifyLivePagePlaysIn(CBastrelMainWidget *window, CRealPlayWidget *page);

    TestAppDir m_app;
    DevsimFixture m_sim{{"id=cam,channels=2,password=secret"}};
    std::unique_ptr<CAppStartup> m_startup;
    int m_cam = 0;
};

void TestShellOnScreen::initTestCase()
{
    const QString missing = OnScreenShell::prepare(m_app, m_sim);
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
    m_cam = LivePageTest::addConnectedCamera(CGlobalLogic::Instance(), m_sim.port("cam"), 2);
    QVERIFY2(m_cam > 0, qPrintable(QString::number(m_cam)));
    m_startup = std::make_unique<CAppStartup>(*qApp);
    m_startup->buildMainWindow();
    // The test goes on after the main window has closed.
    QApplication::setQuitOnLastWindowClosed(false);
    QVERIFY(mainWindow() && m_startup->alarmTip());
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));
    QVERIFY(QTest::qWaitForWindowExposed(m_startup->alarmTip()));
}

// Maximised, the frameless main window fills the screen; a window manager
// may then stack it over windows that only ask to stay on top. The tip, and
// its count, stay in sight also after a click into the main window.
void TestShellOnScreen::alarmTipStaysOverTheMaximisedWindow()
{
    CDesktopInfoTipWidget *tip = m_startup->alarmTip();
    tip->onUpdateUnprocessedInfoNum(3, 3);
    ServerInput input;
    input.click(centreOf(mainWindow()->tabBar()->maxButton()));
    QTRY_COMPARE_WITH_TIMEOUT(mainWindow()->geometry(), mainWindow()->screen()->availableGeometry(), 30000);
    QVERIFY(mainWindow()->geometry().contains(tip->geometry()));
    input.click(mainWindow()->mapToGlobal(QPoint(mainWindow()->width() / 2, mainWindow()->height() / 2)));
    // The window manager has made the main window the active one; its
    // stacking, and the screen, then hold the tip over it.
    QTRY_COMPARE_WITH_TIMEOUT(input.activeWindow(), quint64(mainWindow()->winId()), 30000);
    const auto tipOnTop = [&] {
        const QList<quint64> order = input.stackingOrder();
        return order.indexOf(quint64(tip->winId())) > order.indexOf(quint64(mainWindow()->winId()));
    };
    QTRY_VERIFY_WITH_TIMEOUT(tipOnTop(), 30000);
    QTRY_VERIFY2_WITH_TIMEOUT(shownShare(tip) > 0.95,
                              qPrintable(QStringLiteral("%1 % of the tip is in sight").arg(shownShare(tip) * 100)),
                              30000);
    QCOMPARE(tip->countLabel()->text(), QStringLiteral("3"));

    // Minimised, the main window does not take the tip along: the count
    // stays on the desktop. Restored, the tip is over the window again.
    input.click(centreOf(mainWindow()->tabBar()->minButton()));
    QTRY_VERIFY_WITH_TIMEOUT(mainWindow()->isMinimized(), 30000);
    QTRY_VERIFY2_WITH_TIMEOUT(shownShare(tip) > 0.95,
                              qPrintable(QStringLiteral("%1 % of the tip is in sight").arg(shownShare(tip) * 100)),
                              30000);
    mainWindow()->showNormal();
    mainWindow()->activateWindow();
    QTRY_COMPARE_WITH_TIMEOUT(input.activeWindow(), quint64(mainWindow()->winId()), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(tipOnTop() && shownShare(tip) > 0.95, 30000);
}

// In full screen the live grid is a window of its own that stays on top;
// the count stays in sight over it, and over the main window after Escape.
void TestShellOnScreen::alarmTipStaysOverTheFullScreenGrid()
{
    CDesktopInfoTipWidget *tip = m_startup->alarmTip();
    mainWindow()->onSelectedFuction(FuncWidget_Monitor1);
    CDisplayWidget *display = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((display = mainWindow()->findChild<CDisplayWidget *>()) && display->isVisible(), 30000);
    QWidget *grid = display->grid();
    ServerInput input;
    const auto tipOver = [&](QWidget *window) {
        const QList<quint64> order = input.stackingOrder();
        const qsizetype tipAt = order.indexOf(quint64(tip->winId()));
        return tipAt >= 0 && tipAt > order.indexOf(quint64(window->winId()));
    };
    const auto tipInSight = [&] {
        return QStringLiteral("%1 % of the tip is in sight").arg(shownShare(tip) * 100);
    };

    display->onShowFullScreen(true);
    QTRY_VERIFY_WITH_TIMEOUT(grid->isWindow() && grid->isVisible() && grid->geometry().contains(tip->geometry()),
                             30000);
    QVERIFY(QTest::qWaitForWindowExposed(grid));
    QTRY_VERIFY_WITH_TIMEOUT(tipOver(grid), 30000);
    QTRY_VERIFY2_WITH_TIMEOUT(shownShare(tip) > 0.95, qPrintable(tipInSight()), 30000);

    QTest::keyClick(grid, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!grid->isWindow() && grid->isVisible(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(tipOver(mainWindow()), 30000);
    QTRY_VERIFY2_WITH_TIMEOUT(shownShare(tip) > 0.95, qPrintable(tipInSight()), 30000);
}

// Dragged by the operator, the tip stays where it was put: the next start
// places it there.
void TestShellOnScreen::alarmTipKeepsItsDraggedPlace()
{
    CDesktopInfoTipWidget *tip = m_startup->alarmTip();
    const QRect desktop = tip->screen()->virtualGeometry();
    const QPoint start = tip->pos();
    QCOMPARE(CAppStartup::alarmTipPlace(desktop, tip->size()), start);
    // The press must reach the tip: on a busy machine the window manager
    // may not yet have put it back over what the last case left on screen.
    QTRY_VERIFY2_WITH_TIMEOUT(shownShare(tip) > 0.95,
                              qPrintable(QStringLiteral("%1 % of the tip is in sight").arg(shownShare(tip) * 100)),
                              30000);
    ServerInput input;
    const QPoint from = centreOf(tip);
    const QPoint shift(-240, 180);
    input.drag(from, from + shift);
    QTRY_COMPARE_WITH_TIMEOUT(tip->pos(), start + shift, 30000);

    CMainIni::loadData(); // as the next start reads the settings
    QCOMPARE(CAppStartup::alarmTipPlace(desktop, tip->size()), start + shift);
    // A place off the desktop (a screen gone since) is not kept.
    CMainIni::setAlarmTipPlace(QPoint(desktop.right() + 100, 70));
    QCOMPARE(CAppStartup::alarmTipPlace(desktop, tip->size()),
             CAppStartup::alarmTipPosition(desktop.width(), tip->width()));
}

void TestShellOnScreen::tabDraggedOutOfTheWindow_data()
{
    QTest::addColumn<int>("dragged");
    QTest::addColumn<int>("current");
    QTest::addColumn<DropOn>("dropOn");
    QTest::addColumn<bool>("moves");
    QTest::addColumn<int>("newWindows");
    // Let go over a page (no tab bar): the function gets a window of its own.
    QTest::newRow("current tab onto a page") << int(FuncWidget_Log) << int(FuncWidget_Log) << DropOn::Page << true
                                            << 1;
    QTest::newRow("tab that is not current") << int(FuncWidget_TourConfig) << int(FuncWidget_Log) << DropOn::Page
                                            << false << 0;
    QTest::newRow("Home tab") << int(FuncWidget_Home) << int(FuncWidget_Home) << DropOn::Page << false << 0;
    // A live page takes its cells' video windows along.
    QTest::newRow("Monitor tab onto a page") << int(FuncWidget_Monitor1) << int(FuncWidget_Monitor1) << DropOn::Page
                                             << true << 1;
    // Another main window's bar takes the function in; no window is made.
    QTest::newRow("current tab onto another window's bar")
        << int(FuncWidget_Log) << int(FuncWidget_Log) << DropOn::OtherWindowsBar << true << 0;
}

// The tab's picture button covers all of the tab: a press and a drag of the
// hand go to it, and the tab must still leave its window.
void TestShellOnScreen::tabDraggedOutOfTheWindow()
{
    QFETCH(int, dragged);
    QFETCH(int, current);
    QFETCH(DropOn, dropOn);
    QFETCH(bool, moves);
    QFETCH(int, newWindows);
    CFuncWidgetManager *factory = CFuncWidgetManager::Instance();
    CBastrelMainWidget *primary = mainWindow();
    for (int key : {int(FuncWidget_TourConfig), int(FuncWidget_Log), current})
        primary->onSelectedFuction(key);
    QWidget *page = primary->function(dragged).widget;
    // The other window's bar is in sight below this window: a press on a
    // tab raises this window over anything it covers.
    CBastrelMainWidget *other = nullptr;
    if (dropOn == DropOn::OtherWindowsBar) {
        const QRect smallest(QPoint(0, 0), primary->minimumSize());
        primary->setGeometry(smallest);
        QTRY_COMPARE_WITH_TIMEOUT(primary->geometry(), smallest, 30000);
        other = new CBastrelMainWidget(nullptr, Qt::FramelessWindowHint, CBastrelMainWidget::kSecondaryWindow);
        factory->addSecondaryWindow(other);
        const QPoint below(0, smallest.bottom() + 40);
        other->move(below);
        other->show();
        QVERIFY(QTest::qWaitForWindowExposed(other));
        QTRY_COMPARE_WITH_TIMEOUT(other->geometry().topLeft(), below, 30000);
    }
    const int windowsBefore = int(factory->secondaryWindows().size());
    // The size a maximised session leaves: the window opened for the tab
    // must still lie on the desktop.
    CMainIni::setWindowSize(primary->screen()->availableGeometry().size());
    CMainTab *tab = primary->tabBar()->tab(dragged);
    QToolButton *button = tab->tabButton();
    // The tabs just added take their places now, not at the next layout pass.
    primary->tabBar()->layout()->activate();
    QTRY_VERIFY_WITH_TIMEOUT(button->isVisible() && tab->x() > 0 && primary->tabBar()->tab(current)->tabButton()->isChecked(),
                             30000);
    QVERIFY(QTest::qWaitForWindowExposed(primary));
    // Over the page, or over the empty middle of the other window's bar.
    const QPoint target = other ? other->tabBar()->mapToGlobal(QPoint(other->tabBar()->width() / 2, 40))
                                : primary->mapToGlobal(QPoint(primary->width() / 3, primary->height() * 2 / 3));

    ReleaseWatch watch;
    ServerInput().drag(centreOf(button), target);
    if (moves) {
        QTRY_VERIFY_WITH_TIMEOUT(!primary->tabBar()->hasTab(dragged), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(int(factory->secondaryWindows().size()), windowsBefore + newWindows, 30000);
        auto *taker = other ? other : qobject_cast<CBastrelMainWidget *>(factory->secondaryWindows().last());
        QVERIFY(taker);
        QTRY_COMPARE_WITH_TIMEOUT(taker->currentPage(), page, 30000);
        QVERIFY(taker->tabBar()->hasTab(dragged));
        QVERIFY(taker->tabBar()->tab(dragged)->tabButton()->isChecked());
        QTRY_VERIFY_WITH_TIMEOUT(taker->isVisible() && page->isVisible(), 30000);
        if (newWindows > 0)
            QVERIFY2(taker->screen()->availableGeometry().contains(taker->geometry()),
                     qPrintable(NativeWindowPlaces::rectText(taker->geometry())));
        if (auto *live = qobject_cast<CRealPlayWidget *>(page))
            verifyLivePageWentAlong(primary, taker, live);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(watch.seen, 30000);
        QVERIFY(primary->tabBar()->hasTab(dragged));
        QCOMPARE(int(factory->secondaryWindows().size()), windowsBefore);
        QCOMPARE(primary->currentPage(), primary->function(current).widget);
    }
    // The secondary windows go; their pages stay the factory's for the next row.
    factory->deleteSecondaryWindows();
    // A live page kept so comes back into the main window with its video.
    if (auto *live = qobject_cast<CRealPlayWidget *>(page); live && moves) {
        primary->onSelectedFuction(dragged);
        QTRY_VERIFY_WITH_TIMEOUT(primary->currentPage() == page && page->isVisible(), 30000);
        verifyLivePagePlaysIn(primary, live);
    }
}

// The moved page's video windows are the other window's now: none stays in
// the main window over its Home page, and a channel opened in the other
// window plays there.
void TestShellOnScreen::verifyLivePageWentAlong(CBastrelMainWidget *primary, CBastrelMainWidget *taker,
                                                CRealPlayWidget *page)
{
    ServerInput server;
    QTRY_COMPARE_WITH_TIMEOUT(windowsOfPageIn(server, page, primary), 0, 30000);
    QVERIFY(windowsOfPageIn(server, page, taker) > 0);
    verifyLivePagePlaysIn(taker, page);
}

// Every native window where its widget is, and a channel opened on the page
// changes the picture of its cell in that window.
void TestShellOnScreen::verifyLivePagePlaysIn(CBastrelMainWidget *window, CRealPlayWidget *page)
{
    ServerInput server;
    QString faults;
    QTRY_VERIFY2_WITH_TIMEOUT((faults = NativeWindowPlaces::faults(server)).isEmpty(), qPrintable(faults), 30000);

    QVERIFY(LivePageTest::openAndSettle(page, m_cam, 0));
    QWidget *frame = LivePageTest::cellOf(page, 0)->surface()->videoFrame();
    QVERIFY(window->geometry().contains(globalRect(frame)));
    const QImage first = ServerInput::shownIn(globalRect(frame));
    QTRY_VERIFY_WITH_TIMEOUT(ServerInput::shownIn(globalRect(frame)) != first, 30000);
    CGlobalLogic::Instance()->stopPreviewByWnd(0);
}

// The × button asks "Do you want to close ...?": the question is on top
// and answers a real click on Yes, and the program's window goes.
void TestShellOnScreen::closeQuestionIsSeenAndAnswered()
{
    double panelShown = 0;
    bool questionInSight = false;
    QString asked;
    // The question runs its own loop inside the click's handling: a timer
    // looks for it from there.
    QTimer poll;
    poll.setInterval(20);
    connect(&poll, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<CMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->panel()->isVisible())
            return;
        poll.stop();
        asked = box->textLabel()->text();
        questionInSight = QTest::qWaitFor([&] { return (panelShown = shownShare(box->panel())) > 0.98; }, 30000);
        for (QPushButton *button : box->panel()->findChildren<QPushButton *>("PushButtonMessage"))
            if (button->text() == QLatin1String("Yes"))
                ServerInput().click(centreOf(button));
        // A question the click did not reach is answered No, so the test ends.
        QTimer::singleShot(20000, box, [box] { box->done(1); });
    });
    poll.start();
    ServerInput().click(centreOf(mainWindow()->tabBar()->closeButton()));
    QTRY_VERIFY_WITH_TIMEOUT(!mainWindow()->isVisible(), 30000);
    QVERIFY2(asked.startsWith(QStringLiteral("Do you want to close")), qPrintable(asked));
    QVERIFY2(questionInSight,
             qPrintable(QStringLiteral("%1 % of the question in sight").arg(panelShown * 100)));
}

QTEST_MAIN(TestShellOnScreen)
#include "TestShellOnScreen.moc"
