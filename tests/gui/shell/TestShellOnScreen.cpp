// The shell as start-up builds it, on a real X server with a window manager
// (openbox), driven with real X input: what an operator's desktop shows of
// the desktop alarm tip over the maximised main window, and the close
// question of the × button.
#include "CAppStartup.h"
#include "CBastrelMainWidget.h"
#include "CDesktopInfoTipWidget.h"
#include "CDisplayWidget.h"
#include "CVideoWnd.h"
#include "FuncWidgetType.h"
#include "CMainIni.h"
#include "CMainTabBar.h"
#include "CMessageBox.h"
#include "ServerInput.h"
#include "ShellTestSupport.h"
#include "../devices/DeviceTestSupport.h"

#include <QFrame>
#include <QLabel>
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

} // namespace

class TestShellOnScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void alarmTipStaysOverTheMaximisedWindow();
    void alarmTipStaysOverTheFullScreenGrid();
    void alarmTipKeepsItsDraggedPlace();
    void closeQuestionIsSeenAndAnswered();

private:
    CBastrelMainWidget *mainWindow() const { return m_startup->mainWindow(); }

    TestAppDir m_app;
    std::unique_ptr<CAppStartup> m_startup;
};

void TestShellOnScreen::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY2(ServerInput().windowManagerRuns(), "openbox (scripts/packages.txt) manages the X server's screen");
    QVERIFY2(ServerInput().usable(), "the X server offers no XTest");
    QVERIFY(ShellTest::prepareAppDir(m_app));
    QVERIFY(DeviceTest::loginAdmin());
    CMainIni::setLoggedInUser(QStringLiteral("admin"));
    CMainIni::setShowWizard(false);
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

// The × button asks "Do you want to close ...?": the question is on top
// and answers a real click on Yes, and the program's window goes.
void TestShellOnScreen::closeQuestionIsSeenAndAnswered()
{
    double panelShown = 0;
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
        QTest::qWaitFor([&] { return (panelShown = shownShare(box->panel())) > 0.98; }, 30000);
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
    QVERIFY2(panelShown > 0.98, qPrintable(QStringLiteral("%1 % of the question in sight").arg(panelShown * 100)));
}

QTEST_MAIN(TestShellOnScreen)
#include "TestShellOnScreen.moc"
