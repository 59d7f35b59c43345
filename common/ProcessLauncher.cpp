#include "ProcessLauncher.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace ProcessLauncher {

namespace {

// Small enough for the pipe buffer of every Linux kernel.
constexpr qsizetype kMaxInput = 4096;

struct Pipe
{
    int read = -1;
    int write = -1;
    bool open(int flags)
    {
        int ends[2];
        if (::pipe2(ends, flags) != 0)
            return false;
        read = ends[0];
        write = ends[1];
        return true;
    }
    void close()
    {
        if (read >= 0)
            ::close(read);
        if (write >= 0)
            ::close(write);
        read = write = -1;
    }
};

bool writeAll(int fd, const char *data, size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= size_t(written);
    }
    return true;
}

bool readAll(int fd, void *data, size_t size)
{
    auto *bytes = static_cast<char *>(data);
    while (size > 0) {
        const ssize_t got = ::read(fd, bytes, size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        bytes += got;
        size -= size_t(got);
    }
    return true;
}

// Only async-signal-safe calls from here on: the starter may have threads.
[[noreturn]] void execProgram(char *const argv[], int input, int report)
{
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    // A starter that ignores SIGPIPE must not hand that on.
    signal(SIGPIPE, SIG_DFL);
    if (::dup2(input, STDIN_FILENO) < 0) {
        const int error = errno;
        writeAll(report, reinterpret_cast<const char *>(&error), sizeof error);
        _exit(127);
    }
    // Nothing of the starter's (sockets, files, the report pipe) stays open
    // in the program; the report pipe closes on exec.
    ::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
    ::execve(argv[0], argv, environ);
    const int error = errno;
    writeAll(report, reinterpret_cast<const char *>(&error), sizeof error);
    _exit(127);
}

// The intermediate child: a new session, the program's fork, then its pid and
// the exec's outcome to the starter, then gone, so the program is adopted and
// reaped by init. The program reports a failed exec to the intermediate on a
// pipe of its own: were it to write to the starter's report directly, its
// error could arrive before the pid and be read as part of it.
[[noreturn]] void runIntermediate(char *const argv[], const Pipe &input, const Pipe &report)
{
    ::close(report.read);
    ::close(input.write);
    ::setsid();
    int execReport[2] = {-1, -1};
    const bool watched = ::pipe2(execReport, O_CLOEXEC) == 0;
    const pid_t program = ::fork();
    if (program == 0)
        execProgram(argv, input.read, watched ? execReport[1] : report.write);
    int error = program < 0 ? errno : 0;
    if (watched) {
        ::close(execReport[1]);
        int execError = 0;
        if (program > 0 && readAll(execReport[0], &execError, sizeof execError))
            error = execError;
    }
    const qint64 pid = program;
    writeAll(report.write, reinterpret_cast<const char *>(&pid), sizeof pid);
    if (error != 0)
        writeAll(report.write, reinterpret_cast<const char *>(&error), sizeof error);
    _exit(0);
}

} // namespace

Started startDetached(const QString &program, const QStringList &arguments, const QByteArray &standardInput)
{
    Started started;
    if (program.isEmpty() || standardInput.size() > kMaxInput) {
        started.error = EINVAL;
        return started;
    }
    // The argument vector is built before the fork: the child may not allocate.
    std::vector<QByteArray> texts;
    texts.push_back(program.toLocal8Bit());
    for (const QString &argument : arguments)
        texts.push_back(argument.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);

    Pipe input;
    Pipe report;
    if (!input.open(O_CLOEXEC) || !report.open(O_CLOEXEC)) {
        started.error = errno;
        input.close();
        report.close();
        return started;
    }
    // Written before the fork: the line waits in the pipe, and the starter
    // never blocks on, nor gets SIGPIPE from, a program that does not read.
    if (!writeAll(input.write, standardInput.constData(), size_t(standardInput.size()))) {
        started.error = errno;
        input.close();
        report.close();
        return started;
    }
    const pid_t intermediate = ::fork();
    if (intermediate == 0)
        runIntermediate(argv.data(), input, report);
    const int forkError = errno;
    input.close();
    ::close(report.write);
    if (intermediate < 0) {
        started.error = forkError;
        ::close(report.read);
        return started;
    }
    while (::waitpid(intermediate, nullptr, 0) < 0 && errno == EINTR) {
    }
    qint64 pid = -1;
    int error = 0;
    if (!readAll(report.read, &pid, sizeof pid) || pid <= 0) {
        readAll(report.read, &error, sizeof error);
        started.error = error ? error : ECHILD;
    } else if (readAll(report.read, &error, sizeof error)) {
        // The program's exec failed; its child has ended with 127.
        started.error = error;
    } else {
        started.pid = pid;
    }
    ::close(report.read);
    return started;
}

} // namespace ProcessLauncher
