#pragma once

#include <QString>
#include <QTranslator>
#include <memory>

class CIniFile;
class CSingleInstance;
class Chronotab;
class QApplication;

// The life of the Chronotab process, in the order main() runs it: prepare
// (crash handler, icon, translation, plug-ins, run status 2, skin and style
// sheet), the single-instance check, the gateway and the login window with
// its login, the event loop, and the shut-down that stops recording, writes
// the run status 0 and, for exit code 799, starts the program again.
class CChronotabStartup
{
public:
    // The login Bastrel hands over: the user as argument 1, the enciphered
    // password (upper-case hex) on standard input or as argument 2.
    struct LoginData
    {
        QString user;
        QString passwordHex;
        // A user came without a password, and none came on standard input.
        bool passwordMissing = false;
    };
    // How long the password line may take to come on standard input.
    static constexpr int kPasswordWaitMs = 5000;

    explicit CChronotabStartup(QApplication &app);
    ~CChronotabStartup();

    // input is the stream the password line comes on (standard input).
    static LoginData startParameters(int argc, char *argv[], int input = 0, int passwordWaitMs = kPasswordWaitMs);

    void prepare();
    // False when another Chronotab runs; a start without a user name has
    // shown the "is running" box by then.
    bool takeSingleInstance(const LoginData &login);
    // Creates the gateway and the window and logs in with the handed-over
    // or the saved login; only the tray icon shows afterwards. Without a
    // tray the window stays shown, and it shows also when a missing
    // password made the login fail.
    void start(LoginData login);
    int exec();
    // Stops recording, lets the library finish, releases everything and
    // restarts for 799.
    int shutDown(int exitCode);

    // The program a restart starts (the executable by default).
    void setRestartProgram(const QString &program) { m_restartProgram = program; }
    Chronotab *window() const { return m_window.get(); }
    // The restarted instance's process; 0 when none was started.
    qint64 restartedProcess() const { return m_restartedProcess; }

private:
    void installTranslation();
    void applyStyleSheet();
    void writeRunStatus(int value);

    QApplication &m_app;
    QString m_executable;
    QString m_restartProgram;
    std::unique_ptr<CIniFile> m_config;
    QTranslator m_translator;
    std::unique_ptr<CSingleInstance> m_instance;
    std::unique_ptr<Chronotab> m_window;
    qint64 m_restartedProcess = 0;
};
