#include "CrashHandler.h"

#include "AlternateSignalStack.h"
#include "CAppVersionInfo.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <ucontext.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {
const int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
const int kReportSize = 128;
const int kReporterArguments = 7;

CrashReportCallback g_callback = nullptr;
// Prepared outside the signal: the dump path and the reporter's argv.
char g_dumpPath[4096] = {};
std::vector<std::string> g_reportArguments;
std::vector<char *> g_reportArgv;
char g_reportText[kReportSize] = {};
// The application name for the debug line, as local 8-bit text.
std::string g_appName;

// Async-signal-safe: lower-case hex without leading zeros.
char *appendHex(char *out, char *end, unsigned long value)
{
    char digits[2 * sizeof value];
    int count = 0;
    do {
        digits[count++] = "0123456789abcdef"[value & 0xf];
        value >>= 4;
    } while (value != 0);
    while (count > 0 && out < end)
        *out++ = digits[--count];
    return out;
}

char *appendText(char *out, char *end, const char *text)
{
    while (*text && out < end)
        *out++ = *text++;
    return out;
}

unsigned long instructionAddress(void *context)
{
#if defined(__x86_64__)
    return static_cast<unsigned long>(static_cast<ucontext_t *>(context)->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
    return static_cast<unsigned long>(static_cast<ucontext_t *>(context)->uc_mcontext.pc);
#else
    (void)context;
    return 0;
#endif
}

void writeDump(const char *report)
{
    if (g_dumpPath[0] == '\0')
        return;
    const int fd = open(g_dumpPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    ssize_t ignored = write(fd, report, strlen(report));
    ignored = write(fd, "\n\nBacktrace:\n", 13);
    (void)ignored;
    void *frames[64];
    const int count = backtrace(frames, 64);
    backtrace_symbols_fd(frames, count, fd);
    close(fd);
}

void onFatalSignal(int signal, siginfo_t *info, void *context)
{
    char report[kReportSize] = {};
    formatCrashReport(report, sizeof report, unsigned(signal), instructionAddress(context),
                      reinterpret_cast<unsigned long>(info ? info->si_addr : nullptr));
    writeDump(report);
    if (g_callback)
        g_callback(report);
    _exit(255);
}

std::string dumpPathFor(const QString &executable)
{
    const QString folder = QFileInfo(executable).absolutePath();
    return QFile::encodeName(folder + QStringLiteral("/CrashDumpFile.dmp")).toStdString();
}
} // namespace

void formatCrashReport(char *out, int size, unsigned code, unsigned long address, unsigned long param)
{
    if (size <= 0)
        return;
    char *end = out + size - 1;
    char *p = appendText(out, end, "Exception Code:0x");
    p = appendHex(p, end, code);
    p = appendText(p, end, "\nException Address:0x");
    p = appendHex(p, end, address);
    p = appendText(p, end, "\nParam:0x");
    p = appendHex(p, end, param);
    *p = '\0';
}

int installCrashHandler(CrashReportCallback callback)
{
    g_callback = callback;
    prepareCrashReport();
    // The first backtrace() loads the unwinder and allocates; inside the
    // handler that would deadlock a crash that happened inside malloc.
    void *frame[1];
    backtrace(frame, 1);
    AlternateSignalStack::installForThisThread();
    struct sigaction action = {};
    action.sa_sigaction = onFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    int installed = 1;
    for (int signal : kFatalSignals) {
        if (sigaction(signal, &action, nullptr) != 0)
            installed = 0;
    }
    return installed;
}

void prepareCrashReport()
{
    const QString executable = QCoreApplication::applicationFilePath();
    const std::string dump = dumpPathFor(executable);
    if (dump.size() < sizeof g_dumpPath)
        std::memcpy(g_dumpPath, dump.c_str(), dump.size() + 1);
    else
        g_dumpPath[0] = '\0'; // too long for the prepared buffer: no dump

    // Read here, so the handler only writes and starts the reporter.
    const AppVersionRecord version = CAppVersionInfo::readInstalledVersion();
    const QString program = QFileInfo(executable).absolutePath() + QStringLiteral("/Cindral");
    const QStringList arguments = {program,
                                   executable,
                                   QCoreApplication::applicationName(),
                                   QStringLiteral("20"),
                                   version.version,
                                   QString::number(version.numbers[4]),
                                   version.releaseDate.toString(QStringLiteral("yyyyMMdd"))};
    g_appName = QCoreApplication::applicationName().toLocal8Bit().toStdString();
    g_reportArguments.clear();
    for (const QString &argument : arguments)
        g_reportArguments.push_back(argument.toLocal8Bit().toStdString());
    g_reportArgv.clear();
    for (std::string &argument : g_reportArguments)
        g_reportArgv.push_back(argument.data());
    g_reportArgv.push_back(g_reportText); // the seventh argument, filled in the handler
    g_reportArgv.push_back(nullptr);
}

void crashReportCallback(const char *text)
{
    if (g_reportArgv.size() != size_t(kReporterArguments) + 2)
        return;
    char *out = g_reportText;
    char *end = g_reportText + sizeof g_reportText - 1;
    if (text)
        out = appendText(out, end, text);
    *out = '\0';
    // Built in a buffer of its own with the signal-safe helpers.
    char line[kReportSize + 256];
    char *lineOut = line;
    char *lineEnd = line + sizeof line - 1;
    lineOut = appendText(lineOut, lineEnd, "App ");
    lineOut = appendText(lineOut, lineEnd, g_appName.c_str());
    lineOut = appendText(lineOut, lineEnd, " Crashed, Report Error ");
    lineOut = appendText(lineOut, lineEnd, g_reportText);
    lineOut = appendText(lineOut, lineEnd, "\n");
    ssize_t ignored = write(STDERR_FILENO, line, size_t(lineOut - line));
    (void)ignored;
    const pid_t child = fork();
    if (child == 0) {
        // Detached: the reporter outlives the crashed program.
        setsid();
        execv(g_reportArgv[0], g_reportArgv.data());
        _exit(127);
    }
}
