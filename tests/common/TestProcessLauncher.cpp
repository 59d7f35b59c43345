#include "ProcessLauncher.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <csignal>

// The detached start: arguments reach the program as they are, the given
// bytes wait on its standard input, it runs in a session of its own, and a
// program that cannot start is reported with the reason.
class TestProcessLauncher : public QObject
{
    Q_OBJECT

private slots:
    void argumentsAndStandardInputArriveUnchanged();
    void programRunsInItsOwnSession();
    void missingProgramReportsTheReason();

private:
    static QByteArray statField(qint64 pid, int field);
};

// Fields of /proc/<pid>/stat after the command name (field 3 is the state).
QByteArray TestProcessLauncher::statField(qint64 pid, int field)
{
    QFile stat(QString("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return fields.value(field - 3);
}

// A shell would split the path at its blank and choke on the quote.
void TestProcessLauncher::argumentsAndStandardInputArriveUnchanged()
{
    QTemporaryDir dir;
    const QString target = dir.filePath("copy of 'input' $HOME.txt");
    const QByteArray line = "0123456789ABCDEF\n";
    const ProcessLauncher::Started started =
        ProcessLauncher::startDetached("/usr/bin/dd", {"of=" + target, "status=none"}, line);
    QVERIFY2(started.ok(), qPrintable(QString::number(started.error)));
    QTRY_COMPARE_WITH_TIMEOUT(QFileInfo(target).size(), qint64(line.size()), 30000);
    QFile copy(target);
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), line);
}

void TestProcessLauncher::programRunsInItsOwnSession()
{
    const ProcessLauncher::Started started = ProcessLauncher::startDetached("/usr/bin/sleep", {"60"}, QByteArray());
    QVERIFY(started.ok());
    const auto stop = qScopeGuard([&] { ::kill(pid_t(started.pid), SIGKILL); });
    QTRY_COMPARE_WITH_TIMEOUT(QFileInfo(QString("/proc/%1/exe").arg(started.pid)).symLinkTarget(),
                              QString("/usr/bin/sleep"), 30000);
    // The session of the child that started it and ended at once, not ours;
    // the program itself is no session leader, so it never takes a terminal.
    const QByteArray session = statField(started.pid, 6);
    QVERIFY(!session.isEmpty());
    QVERIFY(session != QByteArray::number(getsid(0)));
    QVERIFY(session != QByteArray::number(started.pid));
    QVERIFY(statField(started.pid, 4) != QByteArray::number(getpid()));
}

void TestProcessLauncher::missingProgramReportsTheReason()
{
    const ProcessLauncher::Started started =
        ProcessLauncher::startDetached("/nonexistent/Chronotab", {"user"}, "line\n");
    QVERIFY(!started.ok());
    QCOMPARE(started.error, ENOENT);
}

QTEST_GUILESS_MAIN(TestProcessLauncher)
#include "TestProcessLauncher.moc"
