// A second Chronotab started without a user name while one runs: it shows
// the "is running" box on a real X server, the test closes the box as an
// operator closes a window, and the program ends with code 0 while the first
// instance goes on. The first instance runs offscreen.
#include "ChronotabTestSupport.h"

#include <QProcess>
#include <QTemporaryDir>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

using namespace ChronotabTest;

namespace {

XErrorHandler g_previousXErrorHandler = nullptr;

// Windows of the other programs come and go while the test looks at them and
// sends them a close (the box's backdrop goes with the box): a window gone
// meanwhile is no error of the test. Any other error is handled as before.
int ignoreGoneWindows(Display *display, XErrorEvent *error)
{
    if (error->error_code == BadWindow)
        return 0;
    return g_previousXErrorHandler ? g_previousXErrorHandler(display, error) : 0;
}

// The viewable top-level windows of a process (Qt names its process in
// _NET_WM_PID).
QList<Window> windowsOf(Display *display, qint64 pid)
{
    QList<Window> found;
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return found;
    for (unsigned int i = 0; i < count; ++i) {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char *data = nullptr;
        const bool named = XGetWindowProperty(display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type,
                                              &format, &items, &after, &data) == Success
                           && data && items == 1 && *reinterpret_cast<unsigned long *>(data) == quint64(pid);
        if (data)
            XFree(data);
        XWindowAttributes attributes{};
        if (named && XGetWindowAttributes(display, children[i], &attributes)
            && attributes.map_state == IsViewable)
            found << children[i];
    }
    if (children)
        XFree(children);
    return found;
}

// What the window manager sends when the operator closes a window.
void closeWindow(Display *display, Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
}

} // namespace

class TestChronotabSecondStart : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void withoutUserShowsRunningBox();

private:
    QProcessEnvironment environment(const QString &platform) const;

    TestAppDir m_app;
    QTemporaryDir m_runtime;
    QProcess m_first;
    Display *m_display = nullptr;
};

void TestChronotabSecondStart::initTestCase()
{
    QVERIFY(prepareAppDir(m_app));
    m_display = XOpenDisplay(nullptr);
    QVERIFY2(m_display, "an X server (the test runs under xvfb-run)");
    g_previousXErrorHandler = XSetErrorHandler(&ignoreGoneWindows);
}

void TestChronotabSecondStart::cleanupTestCase()
{
    if (m_first.state() != QProcess::NotRunning) {
        CIniFile(m_app.file("config.ini")).writeValue("Chronotab/RunStatus", "7");
        if (!m_first.waitForFinished(15000))
            m_first.kill();
    }
    if (m_display)
        XCloseDisplay(m_display);
}

QProcessEnvironment TestChronotabSecondStart::environment(const QString &platform) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TAVRIN_APP_DIR", m_app.path());
    env.insert("QT_QPA_PLATFORM", platform);
    env.insert("XDG_RUNTIME_DIR", m_runtime.path());
    env.insert("XDG_CONFIG_HOME", m_runtime.filePath("config"));
    return env;
}

void TestChronotabSecondStart::withoutUserShowsRunningBox()
{
    const QString program = qEnvironmentVariable("TAVRIN_BIN_DIR") + "/Chronotab";
    m_first.setProcessEnvironment(environment("offscreen"));
    m_first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_first.start(program, {QString::fromUtf8(kRecordUser)});
    QVERIFY(m_first.waitForStarted());
    m_first.write(enciphered(kRecordPassword) + "\n");
    m_first.closeWriteChannel();
    QVERIFY(waitForRunStatus(m_app, 5));

    QProcess second;
    second.setProcessEnvironment(environment("xcb"));
    second.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    second.start(program, {});
    QVERIFY(second.waitForStarted());
    QList<Window> shown;
    QVERIFY(QTest::qWaitFor([&] { return !(shown = windowsOf(m_display, second.processId())).isEmpty(); }, 30000));
    // The box waits for its answer.
    QVERIFY(!second.waitForFinished(500));
    // The box and its dimming backdrop.
    for (Window window : shown)
        closeWindow(m_display, window);
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(m_first.state(), QProcess::Running);
    QCOMPARE(runStatus(m_app), 5);
}

QTEST_GUILESS_MAIN(TestChronotabSecondStart)
#include "TestChronotabSecondStart.moc"
