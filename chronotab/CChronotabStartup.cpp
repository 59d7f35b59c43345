#include "CChronotabStartup.h"

#include "AppPaths.h"
#include "CAppVersionInfo.h"
#include "CurrentProgram.h"
#include "CGlobalLogic.h"
#include "CIniFile.h"
#include "CMessageBox.h"
#include "CSingleInstance.h"
#include "Chronotab.h"
#include "CrashHandler.h"
#include "GuiLogging.h"
#include "RunStatus.h"
#include "SkinColor.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QIcon>
#include <QProcess>
#include <QThread>
#include <cerrno>
#include <optional>
#include <poll.h>
#include <unistd.h>

namespace {
const QString kInstanceName = QStringLiteral("Chronotab");
// Shut-down lets the library's reports of the stopped recordings arrive:
// 200 passes of 10 ms.
constexpr int kDrainPasses = 200;
constexpr int kDrainPassMs = 10;

// The longest line taken as a password: more cannot be an enciphered one.
constexpr int kMaxPasswordLine = 1024;

// One line of input, without its break; a last line the input ends without a
// break counts too. Nothing when no line has come within waitMs.
std::optional<QByteArray> readLineWithin(int input, int waitMs)
{
    QByteArray line;
    const QDeadlineTimer deadline(waitMs);
    for (;;) {
        pollfd ready{input, POLLIN, 0};
        const int polled = ::poll(&ready, 1, int(deadline.remainingTime()));
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled <= 0)
            return std::nullopt;
        char c = 0;
        const ssize_t got = ::read(input, &c, 1);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return line.isEmpty() ? std::nullopt : std::optional<QByteArray>(line);
        if (c == '\n' || line.size() >= kMaxPasswordLine)
            return line;
        line += c;
    }
}

void drainEvents()
{
    for (int pass = 0; pass < kDrainPasses; ++pass) {
        QCoreApplication::processEvents();
        QThread::msleep(kDrainPassMs);
    }
}
} // namespace

CChronotabStartup::CChronotabStartup(QApplication &app)
    : m_app(app), m_executable(QCoreApplication::applicationFilePath()), m_restartProgram(m_executable),
      m_config(std::make_unique<CIniFile>(AppPaths::globalConfigPath()))
{
}

// The window goes before the lock and the translator, as the shut-down
// leaves them; its poll thread has ended by then.
CChronotabStartup::~CChronotabStartup()
{
    m_window.reset();
    m_instance.reset();
}

// Bastrel hands the enciphered password over on standard input (a command
// line is readable by other local users); a second argument still counts.
// A starter that never writes the line (or keeps its end of the pipe open)
// must not hold Chronotab up: after passwordWaitMs it goes on without.
CChronotabStartup::LoginData CChronotabStartup::startParameters(int argc, char *argv[], int input, int passwordWaitMs)
{
    LoginData data;
    if (argc < 2)
        return data;
    data.user = QString::fromLocal8Bit(argv[1]);
    if (argc >= 3) {
        data.passwordHex = QString::fromLocal8Bit(argv[2]);
    } else if (!data.user.isEmpty() && !isatty(input)) {
        const std::optional<QByteArray> line = readLineWithin(input, passwordWaitMs);
        if (line) {
            data.passwordHex = QString::fromLocal8Bit(*line).trimmed();
        } else {
            qWarning("no password on standard input");
            data.passwordMissing = true;
        }
    }
    return data;
}

void CChronotabStartup::prepare()
{
    m_app.setQuitOnLastWindowClosed(false);
    CAppVersionInfo::setOwnEntry(CAppVersionInfo::VersionEntry::Chronotab);
    CurrentProgram::set(CurrentProgram::Program::Chronotab);
    installCrashHandler(crashReportCallback);
    m_app.setWindowIcon(QIcon(QStringLiteral(":/Chronotab/Chronotab.png")));
    installTranslation();
    QCoreApplication::addLibraryPath(AppPaths::appDir() + QStringLiteral("/plugins"));
    applyStyleSheet();
}

// A missing translation leaves every text in its source language.
void CChronotabStartup::installTranslation()
{
    const QString language = m_config->value(QStringLiteral("Local/Language"));
    (void)m_translator.load(AppPaths::appDir() + QStringLiteral("/translations/Chronotab/") + language
                            + QStringLiteral(".qm"));
    m_app.installTranslator(&m_translator);
}

// A missing style sheet leaves the application without one.
void CChronotabStartup::applyStyleSheet()
{
    loadSkin();
    QFile file(getSkinPath() + QStringLiteral("/style.ss"));
    if (!file.open(QIODevice::ReadOnly))
        return;
    QString sheet = QString::fromUtf8(file.readAll());
    applySkinStyleSheet(sheet);
    m_app.setStyleSheet(sheet);
}

void CChronotabStartup::writeRunStatus(int value)
{
    m_config->writeValue(QLatin1String(RunStatus::kKey), QString::number(value));
}

// A lock left by a killed instance names a dead process and is taken over.
// Only the instance that runs says "starting": a refused second start leaves
// the running one's status alone. Written before the poll starts, so a 7 left
// by an earlier run does not end this one.
bool CChronotabStartup::takeSingleInstance(const LoginData &login)
{
    m_instance = std::make_unique<CSingleInstance>(kInstanceName);
    if (!m_instance->acquire()) {
        if (login.user.isEmpty())
            CMessageBox::information(nullptr, QString(),
                                 QStringLiteral("%1 %2").arg(kInstanceName, QCoreApplication::translate("main", "is running")),
                                 QCoreApplication::translate("main", "OK"));
        return false;
    }
    writeRunStatus(RunStatus::Starting);
    return true;
}

void CChronotabStartup::start(LoginData login)
{
    CGlobalLogic::Instance();
    m_window = std::make_unique<Chronotab>();
    // Never the password.
    qCDebug(lcChronotab).noquote() << "Chronotab :" << m_executable << login.user;
    const QString savedUser = m_config->value(QStringLiteral("Chronotab/UserName"), QStringLiteral("admin"));
    if (login.user.isEmpty()) {
        login.user = savedUser;
        login.passwordHex = m_config->value(QStringLiteral("Chronotab/Password"));
    } else if (login.passwordMissing && login.user == savedUser) {
        // The saved password belongs to the saved user only.
        login.passwordHex = m_config->value(QStringLiteral("Chronotab/Password"));
    }
    m_window->setLoginFields(login.user, Chronotab::decipheredPassword(login.passwordHex));
    const int result = m_window->login();
    // The operator types the password that never came.
    if (!m_window->hasTray() || (login.passwordMissing && result != 1))
        m_window->show();
    else
        m_window->hide();
}

int CChronotabStartup::exec() { return m_app.exec(); }

int CChronotabStartup::shutDown(int exitCode)
{
    CGlobalLogic::Instance()->stopAllRecord();
    drainEvents();
    CGlobalLogic::UnInstance();
    CAppVersionInfo::UnInstance();
    writeRunStatus(RunStatus::Exited);
    m_window.reset();
    // The new instance must find the lock free.
    m_instance.reset();
    if (exitCode == Chronotab::kRestartCode)
        QProcess::startDetached(m_restartProgram, QStringList(), QString(), &m_restartedProcess);
    return exitCode;
}
