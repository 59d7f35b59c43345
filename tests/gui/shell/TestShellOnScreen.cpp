// The shell as start-up builds it, on a real X server with a window manager
// (openbox), driven with real X input: what an operator's desktop shows of
// the desktop alarm tip over the maximised main window, and the close
// question of the × button.
#include "CAppStartup.h"
#include "CBastrelMainWidget.h"
#include "CDesktopInfoTipWidget.h"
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
