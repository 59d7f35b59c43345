#include "ChronotabTestSupport.h"

#include <QProcess>
#include <QTemporaryDir>
#include <csignal>

using namespace ChronotabTest;

// Starts the Chronotab executable against a fresh application folder, as
// Bastrel does: the user name as argument, the enciphered password on
// standard input.
class TestChronotabProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void loginSetsRunStatus_data();
    void loginSetsRunStatus();
    void passwordNeverOnCommandLine();
    void secondStartWithUserEndsAtOnce();
    void quitRequestEndsWithStatusZero();
    void savedKeysUsedWithoutArguments();
    void startsAgainAfterKill();

private:
    QProcessEnvironment environment() const;
    void start(QProcess &process, const QStringList &arguments, const QByteArray &stdinLine = QByteArray());
    void stop(QProcess &process);

    TestAppDir m_app;
    QTemporaryDir m_runtime;
    QProcess m_process;
};

void TestChronotabProgram::initTestCase()
{
    QVERIFY(prepareAppDir(m_app));
}

void TestChronotabProgram::cleanup()
{
    if (m_process.state() != QProcess::NotRunning)
        stop(m_process);
}

QProcessEnvironment TestChronotabProgram::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TAVRIN_APP_DIR", m_app.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_RUNTIME_DIR", m_runtime.path());
    env.insert("XDG_CONFIG_HOME", m_runtime.filePath("config"));
    return env;
}

void TestChronotabProgram::start(QProcess &process, const QStringList &arguments, const QByteArray &stdinLine)
{
    process.setProcessEnvironment(environment());
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(qEnvironmentVariable("TAVRIN_BIN_DIR") + "/Chronotab", arguments);
    QVERIFY(process.waitForStarted());
    if (!stdinLine.isEmpty())
        process.write(stdinLine + "\n");
    process.closeWriteChannel();
}

// The quit request Bastrel's stop button makes.
void TestChronotabProgram::stop(QProcess &process)
{
    CIniFile(m_app.file("config.ini")).writeValue("Chronotab/RunStatus", "7");
    if (!process.waitForFinished(15000)) {
        process.kill();
        process.waitForFinished();
    }
}

void TestChronotabProgram::loginSetsRunStatus_data()
{
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<int>("status");
    QTest::newRow("user with the Record right") << kRecordUser << kRecordPassword << 5;
    QTest::newRow("wrong password") << kRecordUser << QByteArray("guess") << 3;
    QTest::newRow("user without the Record right") << kPlainUser << kPlainPassword << 4;
}

// A 7 left by an earlier run is replaced by 2 before the poll starts, so the
// new instance does not quit at once.
void TestChronotabProgram::loginSetsRunStatus()
{
    QFETCH(QByteArray, user);
    QFETCH(QByteArray, password);
    QFETCH(int, status);
    CIniFile(m_app.file("config.ini")).writeValue("Chronotab/RunStatus", "7");
    start(m_process, {QString::fromUtf8(user)}, enciphered(password));
    QVERIFY2(waitForRunStatus(m_app, status), qPrintable(QString::number(runStatus(m_app))));
    // The status answers a login that is saved already.
    CIniFile saved(m_app.file("config.ini"));
    QCOMPARE(saved.value("Chronotab/UserName"), QString::fromUtf8(user));
    QCOMPARE(saved.value("Chronotab/Password").toUtf8(), enciphered(password));
    QTest::qWait(300);
    QCOMPARE(m_process.state(), QProcess::Running);
    QCOMPARE(runStatus(m_app), status);
}

void TestChronotabProgram::passwordNeverOnCommandLine()
{
    start(m_process, {QString::fromUtf8(kRecordUser)}, enciphered(kRecordPassword));
    QVERIFY(waitForRunStatus(m_app, 5));
    QFile cmdline(QString("/proc/%1/cmdline").arg(m_process.processId()));
    QVERIFY(cmdline.open(QIODevice::ReadOnly));
    const QByteArray text = cmdline.readAll();
    QVERIFY(text.contains(kRecordUser));
    QVERIFY(!text.contains(kRecordPassword));
    QVERIFY(!text.contains(enciphered(kRecordPassword)));
}

void TestChronotabProgram::secondStartWithUserEndsAtOnce()
{
    start(m_process, {QString::fromUtf8(kRecordUser)}, enciphered(kRecordPassword));
    QVERIFY(waitForRunStatus(m_app, 5));
    QProcess second;
    start(second, {QString::fromUtf8(kRecordUser)}, enciphered(kRecordPassword));
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(m_process.state(), QProcess::Running);
    QCOMPARE(runStatus(m_app), 5);
}

void TestChronotabProgram::quitRequestEndsWithStatusZero()
{
    start(m_process, {QString::fromUtf8(kRecordUser)}, enciphered(kRecordPassword));
    QVERIFY(waitForRunStatus(m_app, 5));
    for (const char *other : {"1", "3", "6"}) {
        CIniFile(m_app.file("config.ini")).writeValue("Chronotab/RunStatus", other);
        QTest::qWait(100);
        QCOMPARE(m_process.state(), QProcess::Running);
    }
    CIniFile(m_app.file("config.ini")).writeValue("Chronotab/RunStatus", "7");
    QVERIFY(m_process.waitForFinished(15000));
    QCOMPARE(m_process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_process.exitCode(), 0);
    QCOMPARE(runStatus(m_app), 0);
}

// What a new instance does after a switch of account: no arguments, the keys
// the last login saved.
void TestChronotabProgram::savedKeysUsedWithoutArguments()
{
    CIniFile ini(m_app.file("config.ini"));
    ini.setValue("Chronotab/UserName", QString::fromUtf8(kPlainUser));
    ini.setValue("Chronotab/Password", QString::fromLatin1(enciphered(kPlainPassword)));
    QVERIFY(ini.sync());
    start(m_process, {});
    QVERIFY(waitForRunStatus(m_app, 4));
}

// A lock left by kill -9 names a dead process and never blocks the next start.
void TestChronotabProgram::startsAgainAfterKill()
{
    start(m_process, {QString::fromUtf8(kRecordUser)}, enciphered(kRecordPassword));
    QVERIFY(waitForRunStatus(m_app, 5));
    ::kill(pid_t(m_process.processId()), SIGKILL);
    QVERIFY(m_process.waitForFinished(5000));
    CIniFile(m_app.file("config.ini")).writeValue("Chronotab/RunStatus", "0");
    start(m_process, {QString::fromUtf8(kRecordUser)}, enciphered(kRecordPassword));
    QVERIFY(waitForRunStatus(m_app, 5));
    QTest::qWait(300);
    QCOMPARE(m_process.state(), QProcess::Running);
}

QTEST_MAIN(TestChronotabProgram)
#include "TestChronotabProgram.moc"
