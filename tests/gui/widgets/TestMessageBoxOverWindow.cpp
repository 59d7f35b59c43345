// A question box over a window on a real X server with a window manager
// (openbox, as on an operator's desktop without a compositor): the window
// behind the box stays readable, dimmed, so the question keeps its context.
#include "CMessageBox.h"
#include "KitTestSupport.h"
#include "SkinColor.h"
#include "TestAppDir.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QTimer>
#include <QtTest>
#include <X11/Xlib.h>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QColor kWindowColour(40, 200, 60);

// The colour a screen pixel shows, read back from the X server.
QColor shownAt(const QPoint &global)
{
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0, global.x(), global.y(), 1, 1).toImage();
    return shot.isNull() ? QColor() : shot.pixelColor(0, 0);
}

bool windowManagerRuns(Display *display)
{
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    const int read = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, AnyPropertyType,
                                        &type, &format, &items, &after, &data);
    if (data)
        XFree(data);
    return read == Success && items == 1;
}

bool near(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) <= 8 && qAbs(a.green() - b.green()) <= 8 && qAbs(a.blue() - b.blue()) <= 8;
}

QColor halfway(const QColor &from, const QColor &to)
{
    return QColor((from.red() + to.red()) / 2, (from.green() + to.green()) / 2, (from.blue() + to.blue()) / 2);
}

} // namespace

class TestMessageBoxOverWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void windowBehindQuestionStaysVisible();

public:
    // The window manager's process, started before the application connects
    // to the X server (Qt learns of a window manager when it connects).
    static pid_t s_windowManager;

private:
    TestAppDir m_app;
};

pid_t TestMessageBoxOverWindow::s_windowManager = 0;

void TestMessageBoxOverWindow::initTestCase()
{
    QVERIFY(KitTest::loadShippedSkin(m_app));
    QVERIFY2(s_windowManager > 0, "openbox (scripts/packages.txt) manages the X server's screen");
}

void TestMessageBoxOverWindow::windowBehindQuestionStaysVisible()
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("Behind the question"));
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, kWindowColour);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    window.setGeometry(100, 100, 700, 500);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A corner of the window, away from the question's panel in its middle.
    const QPoint corner = window.mapToGlobal(QPoint(20, window.height() - 20));
    QTRY_VERIFY_WITH_TIMEOUT(near(shownAt(corner), kWindowColour), 10000);

    const QColor dimmed = halfway(kWindowColour, getSkinColor(SkinColor_MessageBoxBack));
    bool readable = false;
    QColor seen;
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<CMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        QVERIFY(QTest::qWaitForWindowExposed(box));
        readable = QTest::qWaitFor(
            [&] {
                seen = shownAt(corner);
                return near(seen, dimmed);
            },
            10000);
        box->done(1);
    });
    CMessageBox::question(&window, QStringLiteral("Prompt"), QStringLiteral("Remove the devices?"),
                          QStringLiteral("Yes"), QStringLiteral("No"));
    QVERIFY2(readable, qPrintable(QStringLiteral("the window behind shows %1, not %2 (its colour dimmed)")
                                      .arg(seen.name(), dimmed.name())));
}

namespace {

// Starts openbox and waits until it has named itself on the root window; 0
// when it did not start within 20 seconds.
pid_t startWindowManager()
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return 0;
    char program[] = "openbox";
    char option[] = "--sm-disable";
    char *arguments[] = {program, option, nullptr};
    pid_t manager = 0;
    if (posix_spawnp(&manager, program, nullptr, nullptr, arguments, environ) != 0)
        manager = 0;
    QElapsedTimer waited;
    waited.start();
    while (manager > 0 && !windowManagerRuns(display)) {
        if (waited.elapsed() > 20000 || waitpid(manager, nullptr, WNOHANG) == manager) {
            manager = 0;
            break;
        }
        usleep(20000);
    }
    XCloseDisplay(display);
    return manager;
}

} // namespace

int main(int argc, char **argv)
{
    TestMessageBoxOverWindow::s_windowManager = startWindowManager();
    int result = 0;
    {
        QApplication app(argc, argv);
        TestMessageBoxOverWindow test;
        result = QTest::qExec(&test, argc, argv);
    }
    if (TestMessageBoxOverWindow::s_windowManager > 0) {
        kill(TestMessageBoxOverWindow::s_windowManager, SIGTERM);
        waitpid(TestMessageBoxOverWindow::s_windowManager, nullptr, 0);
    }
    return result;
}
#include "TestMessageBoxOverWindow.moc"
