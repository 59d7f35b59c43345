// Start-up pieces that need no login: the application name, window
// placement, the single-instance guard (also after its holder was killed)
// and the crash handler with its report program.
#include "ArgumentRecord.h"
#include "CAppStartup.h"
#include "CMessageBox.h"
#include "CSingleInstance.h"
#include "CrashHandler.h"
#include "ShellTestSupport.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <pwd.h>
#include <unistd.h>

class TestAppShell : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void applicationName_data();
    void applicationName();
    void windowPlacement();
    void reportText();
    void secondInstanceRefused();
    void lockOfKilledHolderDoesNotBlock();
    void lockWithoutRuntimeFolderStaysPrivate_data();
    void lockWithoutRuntimeFolderStaysPrivate();
    void restartFindsTheLockReleased();
    void debugLinesOnlyWhenTheRulesAskForThem_data();
    void debugLinesOnlyWhenTheRulesAskForThem();
    void crashLeavesDumpAndStartsReporter_data();
    void crashLeavesDumpAndStartsReporter();
    void cleanup();

private:
    TestAppDir m_app;
};

void TestAppShell::initTestCase()
{
    QVERIFY(ShellTest::prepareAppDir(m_app));
}

void TestAppShell::cleanup()
{
    CMessageBox::setAnswerHook({});
}

void TestAppShell::applicationName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::newRow("windows") << "C:/Program Files/Viewer/Viewer.exe" << "Viewer";
    QTest::newRow("folder") << "/opt/tavrin/bin/Viewer.exe" << "Viewer";
    QTest::newRow("no suffix") << "/opt/tavrin/bin/Bastrel" << "Bastrel";
    QTest::newRow("upper-case suffix") << "/opt/Viewer.EXE" << "Viewer.EXE";
    QTest::newRow("last .exe") << "/opt/a.exe.exe" << "a.exe";
}

void TestAppShell::applicationName()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    QCOMPARE(CAppStartup::applicationNameFromPath(path), name);
}

void TestAppShell::windowPlacement()
{
    QCOMPARE(CAppStartup::mainWindowGeometry(QSize(1080, 720), QSize(1920, 1080)), QRect(420, 180, 1080, 720));
    // Larger than the desktop: negative coordinates, truncated toward zero.
    QCOMPARE(CAppStartup::mainWindowGeometry(QSize(2001, 1201), QSize(1920, 1080)).topLeft(), QPoint(-40, -60));
    QCOMPARE(CAppStartup::alarmTipPosition(1920, 200), QPoint(1680, 70));
}

void TestAppShell::reportText()
{
    char text[128];
    formatCrashReport(text, sizeof text, 0xc0000005u, 0x1234, 0);
    QCOMPARE(QByteArray(text), QByteArray("Exception Code:0xc0000005\nException Address:0x1234\nParam:0x0"));
    // 64-bit addresses make the longest text 87 characters: it fits the buffer.
    formatCrashReport(text, sizeof text, 0xffffffffu, ~0ul, ~0ul);
    QCOMPARE(qstrlen(text), 87u);
    QVERIFY(QByteArray(text).endsWith("Param:0xffffffffffffffff"));
}

void TestAppShell::secondInstanceRefused()
{
    QTemporaryDir locks;
    QStringList boxes;
    CMessageBox::setAnswerHook([&](const QString &title, const QString &text, const QStringList &buttons) {
        boxes << title + "|" + text + "|" + buttons.join(",");
        return 0;
    });
    CAppStartup first(*qApp);
    first.prepare();
    first.setInstanceFolder(locks.path());
    QVERIFY(first.takeSingleInstance());
    QVERIFY(boxes.isEmpty());

    CAppStartup second(*qApp);
    second.prepare();
    second.setInstanceFolder(locks.path());
    QVERIFY(!second.takeSingleInstance());
    QCOMPARE(boxes, QStringList{"|test_app_shell is running|OK"});
    // Another program name is another instance.
    CSingleInstance other("Viewer", locks.path());
    QVERIFY(other.acquire());
}

void TestAppShell::lockOfKilledHolderDoesNotBlock()
{
    QTemporaryDir locks;
    QProcess holder;
    holder.start(TAVRIN_SHELL_CHILD, {"hold-lock", locks.path(), "Viewer"});
    QVERIFY(holder.waitForReadyRead(20000));
    QCOMPARE(holder.readAllStandardOutput().trimmed(), QByteArray("locked"));
    {
        CSingleInstance guard("Viewer", locks.path());
        QVERIFY(!guard.acquire());
    }
    // Killed without a chance to clean up: its lock file stays behind.
    ::kill(pid_t(holder.processId()), SIGKILL);
    QVERIFY(holder.waitForFinished(10000));
    CSingleInstance guard("Viewer", locks.path());
    QVERIFY(QFile::exists(guard.lockPath()));
    QVERIFY(guard.acquire());
}

// When Qt cannot use the user's runtime folder (here its place holds a file;
// another user's folder is refused the same way) the lock goes to a folder
// of the user's own, closed to others, never to the temporary folder every
// user shares: there another user could plant the lock first.
void TestAppShell::lockWithoutRuntimeFolderStaysPrivate_data()
{
    QTest::addColumn<bool>("folderLeftOpen");
    QTest::newRow("folder made") << false;
    QTest::newRow("folder left open to others") << true;
}

void TestAppShell::lockWithoutRuntimeFolderStaysPrivate()
{
    QFETCH(bool, folderLeftOpen);
    QTemporaryDir temporary;
    QTemporaryDir home;
    const QStringList names = {"XDG_RUNTIME_DIR", "TMPDIR", "XDG_CACHE_HOME"};
    QList<QByteArray> saved;
    for (const QString &name : names)
        saved << qgetenv(qPrintable(name));
    const auto restore = qScopeGuard([&] {
        for (int i = 0; i < names.size(); ++i) {
            if (saved[i].isEmpty())
                qunsetenv(qPrintable(names[i]));
            else
                qputenv(qPrintable(names[i]), saved[i]);
        }
    });
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", temporary.path().toUtf8());
    qputenv("XDG_CACHE_HOME", home.filePath("cache").toUtf8());
    const struct passwd *user = ::getpwuid(::getuid());
    QVERIFY(user);
    ShellTest::writeFile(temporary.filePath(QStringLiteral("runtime-") + QString::fromLocal8Bit(user->pw_name)), "");
    // Another user's lock under every name the shared folder could hold;
    // its holder cannot be checked from here, so it counts as running.
    const QByteArray planted = "1\nViewer\nelsewhere\n";
    for (const QString &name : {QStringLiteral("SystemObject_Viewer.lock"),
                                QStringLiteral("SystemObject_Viewer_%1.lock").arg(::getuid())})
        ShellTest::writeFile(temporary.filePath(name), planted);
    const QString privateFolder = home.filePath("cache/single-instance");
    if (folderLeftOpen) {
        QVERIFY(QDir().mkpath(privateFolder));
        QVERIFY(QFile::setPermissions(privateFolder, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                         | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                                         | QFileDevice::ExeOther | QFileDevice::WriteOther));
    }

    CSingleInstance guard("Viewer");
    QCOMPARE(QFileInfo(guard.lockPath()).path(), privateFolder);
    QVERIFY(guard.acquire());
    QCOMPARE(QFile::permissions(privateFolder) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser
                                                   | QFileDevice::ExeUser),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // A second instance of the same user finds it there.
    QCOMPARE(QProcess::execute(TAVRIN_SHELL_CHILD, {"take-lock", privateFolder, "Viewer"}), 1);
}

// Exit code 799: the new instance checks the lock as soon as it starts.
void TestAppShell::restartFindsTheLockReleased()
{
    QTemporaryDir locks;
    CAppStartup startup(*qApp);
    startup.prepare();
    startup.setInstanceFolder(locks.path());
    QVERIFY(startup.takeSingleInstance());
    int newInstance = -1;
    startup.setRestartStarter([&](const QString &) {
        newInstance = QProcess::execute(TAVRIN_SHELL_CHILD, {"take-lock", locks.path(), startup.applicationName()});
    });
    QCOMPARE(startup.shutDown(CAppStartup::kRestartExitCode), 0);
    QCOMPARE(newInstance, 0);
}

void TestAppShell::debugLinesOnlyWhenTheRulesAskForThem_data()
{
    QTest::addColumn<QString>("rules");
    QTest::addColumn<bool>("debugShown");
    QTest::newRow("no rules") << QString() << false;
    QTest::newRow("debug turned on") << "*.debug=true" << true;
    QTest::newRow("only another category") << "qt.network.debug=true" << false;
}

// The terminal of a program's start: warnings always, debug lines only when
// Qt's logging rules turn them on.
void TestAppShell::debugLinesOnlyWhenTheRulesAskForThem()
{
    QFETCH(QString, rules);
    QFETCH(bool, debugShown);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("QT_LOGGING_RULES");
    environment.remove("QT_LOGGING_CONF");
    if (!rules.isEmpty())
        environment.insert("QT_LOGGING_RULES", rules);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(TAVRIN_SHELL_CHILD, {"log-lines"});
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitCode(), 0);
    const QByteArray terminal = program.readAllStandardError() + program.readAllStandardOutput();
    QVERIFY2(terminal.contains("a warning line"), terminal.constData());
    QCOMPARE(terminal.contains("COpenGLThread::Reset"), debugShown);
}

void TestAppShell::crashLeavesDumpAndStartsReporter_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("signal on the main thread") << "crash";
    // Only a stack of the thread's own lets the handler run at all.
    QTest::newRow("stack overflow on a worker thread") << "overflow-thread";
}

void TestAppShell::crashLeavesDumpAndStartsReporter()
{
    QFETCH(QString, how);
    // The reporter is looked for beside the crashing executable.
    QTemporaryDir folder;
    const QString child = folder.filePath("shell_test_child");
    QVERIFY(QFile::copy(TAVRIN_SHELL_CHILD, child));
    QVERIFY(QFile::copy(qEnvironmentVariable("TAVRIN_BIN_DIR") + "/Cindral", folder.filePath("Cindral")));
    const QString record = folder.filePath("cindral-arguments.json");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TAVRIN_RECORD_ARGUMENTS", record);
    environment.insert("TAVRIN_APP_DIR", m_app.path());
    QProcess crashing;
    crashing.setProcessEnvironment(environment);
    crashing.start(child, {how});
    QVERIFY(crashing.waitForFinished(30000));
    QCOMPARE(crashing.exitStatus(), QProcess::NormalExit);
    QCOMPARE(crashing.exitCode(), 255);

    const QString dump = folder.filePath("CrashDumpFile.dmp");
    QVERIFY(QFile::exists(dump));
    QCOMPARE(QFile::permissions(dump) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
             QFile::Permissions());
    QFile dumpFile(dump);
    QVERIFY(dumpFile.open(QIODevice::ReadOnly));
    QVERIFY(dumpFile.readAll().startsWith("Exception Code:0xb\n"));

    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 30000);
    const QStringList arguments = ArgumentRecord::read(record);
    QCOMPARE(arguments.size(), 7);
    QCOMPARE(arguments.at(0), child);
    QCOMPARE(arguments.at(1), QString("shell_test_child"));
    QCOMPARE(arguments.at(2), QString("20"));
    QCOMPARE(arguments.at(3), QString("V2.0.1.3.4567"));
    QCOMPARE(arguments.at(4), QString("4567"));
    QCOMPARE(arguments.at(5), QString("20150609"));
    // SIGSEGV, the faulting instruction, the address the signal carries (a
    // raised signal carries no address of a store).
    QVERIFY(arguments.at(6).startsWith("Exception Code:0xb\nException Address:0x"));
    QVERIFY(QRegularExpression("\nParam:0x[0-9a-f]+$").match(arguments.at(6)).hasMatch());
}

QTEST_MAIN(TestAppShell)
#include "TestAppShell.moc"
