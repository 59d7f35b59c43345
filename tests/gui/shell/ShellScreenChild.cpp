// A helper program of the on-screen shell tests: the program's start-up and
// end as main() runs them, on the X server of the test, in the application
// folder of the test (TAVRIN_APP_DIR).
//   shell_screen_child quit-with-map-preview DEVICE CHANNEL
//       logs in, builds the main window, opens a map preview of the device
//       channel, then clicks the main window's × and Yes in the close
//       question, as an operator does; prints "asked: <question>". Ends
//       when the program ends.
//   shell_screen_child start-to-login
//       starts as the program does; prints "login dialog shown" once the
//       login dialog is on the screen and cancels it, or "refused: <text>"
//       when the start was refused.
// Exit status: the program's; 3 when the start was refused, 4 when the login
// failed, 5 when the login dialog was accepted.
#include "CAppStartup.h"
#include "CBastrelMainWidget.h"
#include "CGlobalLogic.h"
#include "CMainIni.h"
#include "CMainTabBar.h"
#include "CMapPreviewFrame.h"
#include "CMessageBox.h"
#include "CModelManager.h"
#include "ServerInput.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <cstdio>

namespace {

constexpr int PollMs = 20;

void say(const QString &line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

QPoint centreOf(const QWidget *widget)
{
    return widget->mapToGlobal(widget->rect().center());
}

bool exposed(const QWidget *widget)
{
    return widget->isVisible() && widget->windowHandle() && widget->windowHandle()->isExposed();
}

// Runs the check every PollMs until it answers true.
void pollUntil(QObject *owner, std::function<bool()> check)
{
    auto *timer = new QTimer(owner);
    timer->setInterval(PollMs);
    QObject::connect(timer, &QTimer::timeout, owner, [timer, check] {
        if (check())
            timer->stop();
    });
    timer->start();
}

// Clicks Yes in the close question once it is on the screen.
bool answerYes()
{
    auto *box = qobject_cast<CMessageBox *>(QApplication::activeModalWidget());
    if (!box || !exposed(box->panel()))
        return false;
    say(QStringLiteral("asked: ") + box->textLabel()->text());
    for (QPushButton *button : box->panel()->findChildren<QPushButton *>(QStringLiteral("PushButtonMessage")))
        if (button->text() == QLatin1String("Yes"))
            ServerInput().click(centreOf(button));
    return true;
}

int quitWithMapPreview(QApplication &app, long device, int channel)
{
    CAppStartup startup(app);
    startup.prepare();
    if (!startup.takeSingleInstance())
        return 3;
    CModelManager::Instance();
    if (CGlobalLogic::Instance()->userLogin(QStringLiteral("admin"), QString(""), 0, QString()) != 1)
        return 4;
    CMainIni::setLoggedInUser(QStringLiteral("admin"));
    CMainIni::setShowWizard(false);
    startup.buildMainWindow();
    CBastrelMainWidget *window = startup.mainWindow();
    // Made as the map view makes it: without a parent, a window of its own.
    auto *preview = new CMapPreviewFrame(nullptr, 0, 0, QString());
    preview->showPreview(device, QPoint(60, 60), 0, channel);
    preview->show();
    bool closing = false;
    pollUntil(window, [&] {
        if (!closing) {
            if (!exposed(window) || !exposed(preview))
                return false;
            closing = true;
            ServerInput().click(centreOf(window->tabBar()->closeButton()));
        }
        return answerYes();
    });
    const int exitCode = startup.exec();
    delete preview;
    return startup.shutDown(exitCode);
}

int startToLogin(QApplication &app)
{
    CMessageBox::setAnswerHook([](const QString &, const QString &text, const QStringList &) {
        say(QStringLiteral("refused: ") + text);
        return 0;
    });
    CAppStartup startup(app);
    startup.prepare();
    if (!startup.takeSingleInstance())
        return 3;
    QTimer poll;
    poll.setInterval(PollMs);
    QObject::connect(&poll, &QTimer::timeout, [&poll] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || dialog->objectName() != QLatin1String("LoginDlg") || !exposed(dialog))
            return;
        poll.stop();
        say(QStringLiteral("login dialog shown"));
        dialog->reject();
    });
    poll.start();
    const bool loggedIn = startup.login();
    return startup.shutDown(loggedIn ? 5 : 0);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 4 && args.at(1) == QLatin1String("quit-with-map-preview"))
        return quitWithMapPreview(app, args.at(2).toLong(), args.at(3).toInt());
    if (args.size() >= 2 && args.at(1) == QLatin1String("start-to-login"))
        return startToLogin(app);
    return 2;
}
