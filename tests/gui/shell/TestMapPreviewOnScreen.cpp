// The e-map's camera preview on a real X server with a window manager,
// against devsim: the × buttons the operator sees close it and its stream,
// and with a preview open, Yes to "Do you want to close ...?" ends the
// program, so that the next start reaches its login dialog.
#include "CDialogTitle.h"
#include "CGlobalLogic.h"
#include "CMainIni.h"
#include "CMapPreviewFrame.h"
#include "CVideoWidget.h"
#include "CVideoWnd.h"
#include "DevsimFixture.h"
#include "LivePageTestSupport.h"
#include "NativeWindowPlaces.h"
#include "OnScreenShell.h"
#include "ServerInput.h"
#include "ShellTestSupport.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <memory>

namespace {

QPoint centreOf(const QWidget *widget)
{
    return widget->mapToGlobal(widget->rect().center());
}

QToolButton *cellCloseButton(CVideoWidget *cell)
{
    for (QToolButton *button : cell->titleBar()->findChildren<QToolButton *>())
        if (button->toolTip() == QLatin1String("Close"))
            return button;
    return nullptr;
}

QString outputOf(QProcess &process)
{
    return QString::fromLocal8Bit(process.readAllStandardOutput() + process.readAllStandardError());
}

} // namespace

enum class CloseWith { TitleCross, CellCross };
Q_DECLARE_METATYPE(CloseWith)

class TestMapPreviewOnScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void previewClosesWithItsCross_data();
    void previewClosesWithItsCross();
    void quitEndsTheProgramWithAPreviewOpen();

private:
    int liveStreams() { return m_sim.control("counters", "cam")["liveStreamsActive"].asInt(); }
    // Runs the helper program to its end; false when it did not end in time.
    bool runChild(QProcess &child, const QStringList &arguments, QString *output);

    TestAppDir m_app;
    QTemporaryDir m_runtime; // the single-instance lock of the helper's starts
    DevsimFixture m_sim{{"id=cam,channels=2,password=secret"}};
    std::unique_ptr<CMapPreviewFrame> m_preview;
    int m_cam = 0;
};

void TestMapPreviewOnScreen::initTestCase()
{
    QVERIFY(m_runtime.isValid());
    QVERIFY(QFile::setPermissions(m_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QString missing = OnScreenShell::prepare(m_app, m_sim);
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
    CMainIni::saveData();
    m_cam = LivePageTest::addConnectedCamera(CGlobalLogic::Instance(), m_sim.port("cam"), 2);
    QVERIFY2(m_cam > 0, qPrintable(QString::number(m_cam)));
}

// The library and the log writer end before the program does: a writer
// left running would still be in SQLite while the program's exit frees it.
void TestMapPreviewOnScreen::cleanupTestCase()
{
    m_preview.reset();
    CGlobalLogic::UnInstance();
}

void TestMapPreviewOnScreen::previewClosesWithItsCross_data()
{
    QTest::addColumn<CloseWith>("closeWith");
    QTest::newRow("the × of its title") << CloseWith::TitleCross;
    QTest::newRow("the × of its cell") << CloseWith::CellCross;
}

// Each × the preview shows, clicked where the screen shows it, closes the
// preview and its stream at the device. The map view keeps one preview and
// shows it again for the next camera: so does the test.
void TestMapPreviewOnScreen::previewClosesWithItsCross()
{
    QFETCH(CloseWith, closeWith);
    if (!m_preview)
        m_preview = std::make_unique<CMapPreviewFrame>(nullptr, 0, 0, QString());
    CMapPreviewFrame *preview = m_preview.get();
    preview->showPreview(m_cam, QPoint(80, 80), 0, 0);
    preview->show();
    QVERIFY(QTest::qWaitForWindowExposed(preview));
    CVideoWidget *cell = preview->videoGrid()->cellAt(0);
    QTRY_VERIFY_WITH_TIMEOUT(cell->isPlaying() && liveStreams() == 1, 30000);
    // The cell's video window lies in the cell, not over the title.
    ServerInput server;
    QString faults;
    QTRY_VERIFY2_WITH_TIMEOUT((faults = NativeWindowPlaces::faults(server)).isEmpty(), qPrintable(faults), 30000);

    QToolButton *cross = preview->titleBar()->closeButton();
    if (closeWith == CloseWith::CellCross) {
        // The cell shows its bar while the pointer is over it.
        server.moveTo(centreOf(cell));
        server.send();
        cross = cellCloseButton(cell);
        QVERIFY(cross);
    }
    QTRY_VERIFY_WITH_TIMEOUT(cross->isVisible(), 30000);
    QVERIFY(preview->geometry().contains(QRect(cross->mapToGlobal(QPoint(0, 0)), cross->size())));
    server.click(centreOf(cross));
    QTRY_VERIFY_WITH_TIMEOUT(!preview->isVisible(), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(liveStreams(), 0, 30000);
}

bool TestMapPreviewOnScreen::runChild(QProcess &child, const QStringList &arguments, QString *output)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    child.setProcessEnvironment(environment);
    child.start(QStringLiteral(TAVRIN_SHELL_SCREEN_CHILD), arguments);
    const bool ended = child.waitForStarted(30000) && child.waitForFinished(60000);
    if (!ended) {
        child.kill();
        child.waitForFinished(30000);
    }
    *output = outputOf(child);
    return ended;
}

// The program as main() runs it, with a map preview open: Yes ends it, and
// the single-instance lock goes with it, so the next start logs in again.
void TestMapPreviewOnScreen::quitEndsTheProgramWithAPreviewOpen()
{
    QString output;
    QProcess first;
    QVERIFY2(runChild(first, {QStringLiteral("quit-with-map-preview"), QString::number(m_cam), QStringLiteral("0")},
                      &output),
             qPrintable(QStringLiteral("still running after Yes:\n") + output));
    QVERIFY2(output.contains(QStringLiteral("asked: Do you want to close")), qPrintable(output));
    QCOMPARE(first.exitStatus(), QProcess::NormalExit);
    QCOMPARE(first.exitCode(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(liveStreams(), 0, 30000);

    QProcess second;
    QVERIFY2(runChild(second, {QStringLiteral("start-to-login")}, &output), qPrintable(output));
    QVERIFY2(output.contains(QStringLiteral("login dialog shown")) && !output.contains(QStringLiteral("refused")),
             qPrintable(output));
    QCOMPARE(second.exitCode(), 0);
}

QTEST_MAIN(TestMapPreviewOnScreen)
#include "TestMapPreviewOnScreen.moc"
