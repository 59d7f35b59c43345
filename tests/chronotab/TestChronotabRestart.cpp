// The switch of account from start to end: Chronotab's start-up in this
// process logs in, OK with another user answered "Yes" ends the event loop
// with 799, and the shut-down starts the real Chronotab executable without
// arguments, which logs in with the keys the switch saved.
#include "CAppVersionInfo.h"
#include "CChronotabStartup.h"
#include "CMessageBox.h"
#include "Chronotab.h"
#include "ChronotabTestSupport.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>

using namespace ChronotabTest;

namespace {
// Running and not a zombie (a detached process may wait for a reaper).
bool isRunning(qint64 pid)
{
    QFile stat(QString("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    const int afterName = text.lastIndexOf(')');
    return afterName > 0 && text.mid(afterName + 2, 1) != "Z";
}
} // namespace

class TestChronotabRestart : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void switchOfAccountStartsNewInstance();

private:
    TestAppDir m_app;
    QTemporaryDir m_runtime;
    qint64 m_restarted = 0;
};

void TestChronotabRestart::initTestCase()
{
    // The lock and the autostart entry of this run only.
    qputenv("XDG_RUNTIME_DIR", m_runtime.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", m_runtime.filePath("config").toUtf8());
    QVERIFY(prepareAppDir(m_app));
    CMessageBox::setAnswerHook([](const QString &, const QString &, const QStringList &) { return 0; });
}

// The restarted instance is not this process's child: it is asked to quit as
// Bastrel asks, and killed only when it does not.
void TestChronotabRestart::cleanupTestCase()
{
    CMessageBox::setAnswerHook({});
    if (m_restarted <= 0 || !isRunning(m_restarted))
        return;
    CIniFile(m_app.file("config.ini")).writeValue("Chronotab/RunStatus", "7");
    if (!QTest::qWaitFor([this] { return !isRunning(m_restarted); }, 30000))
        ::kill(pid_t(m_restarted), SIGKILL);
}

void TestChronotabRestart::switchOfAccountStartsNewInstance()
{
    CChronotabStartup startup(*qApp);
    startup.setRestartProgram(qEnvironmentVariable("TAVRIN_BIN_DIR") + "/Chronotab");
    const CChronotabStartup::LoginData login{QString::fromUtf8(kRecordUser),
                                             QString::fromLatin1(enciphered(kRecordPassword))};
    QVERIFY(startup.takeSingleInstance(login));
    startup.start(login);
    QCOMPARE(runStatus(m_app), 5);

    Chronotab *window = startup.window();
    window->show();
    window->setLoginFields(QString::fromUtf8(kPlainUser), QString::fromUtf8(kPlainPassword));
    QTimer::singleShot(0, window, &Chronotab::onBtnOk);
    const int exitCode = startup.exec();
    QCOMPARE(exitCode, 799);
    // The check is destroyed on this thread, once its thread has ended.
    bool checkEnded = false;
    connect(CAppVersionInfo::Instance(), &QObject::destroyed, this, [&checkEnded] { checkEnded = true; });
    QCOMPARE(startup.shutDown(exitCode), 799);
    // The update check's thread ended with the shut-down, not at exit.
    QVERIFY(checkEnded);
    QVERIFY(!SingletonHolder<CAppVersionInfo>::exists());
    m_restarted = startup.restartedProcess();
    QVERIFY(m_restarted > 0);

    // The new instance runs without arguments and logs in as the saved user,
    // who has no Record right.
    QVERIFY2(waitForRunStatus(m_app, 4), qPrintable(QString::number(runStatus(m_app))));
    QFile cmdline(QString("/proc/%1/cmdline").arg(m_restarted));
    QVERIFY(cmdline.open(QIODevice::ReadOnly));
    const QList<QByteArray> arguments = cmdline.readAll().split('\0');
    QCOMPARE(arguments.value(0), (qEnvironmentVariable("TAVRIN_BIN_DIR") + "/Chronotab").toUtf8());
    QCOMPARE(arguments.size(), 2); // the program and the final separator
    QCOMPARE(CIniFile(m_app.file("config.ini")).value("Chronotab/UserName"), QString::fromUtf8(kPlainUser));

    CIniFile(m_app.file("config.ini")).writeValue("Chronotab/RunStatus", "7");
    QVERIFY(QTest::qWaitFor([this] { return !isRunning(m_restarted); }, 30000));
    QCOMPARE(runStatus(m_app), 0);
}

QTEST_MAIN(TestChronotabRestart)
#include "TestChronotabRestart.moc"
