// Prints the CPU an idle client takes: the library initialised, the operator
// logged in and N play windows created, nothing playing. Also lists the
// threads that woke in that time (wake-ups a second, by thread name), which
// shows any timer or polling loop left.
//   bench_idle_client [windows=64] [seconds=10]
#include "BenchCpu.h"
#include "BenchEventLoop.h"
#include "BenchWindows.h"
#include "CBenchEnvironment.h"
#include "TavrinClient.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <atomic>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

std::atomic<int> g_loaded {0};

void onHost(int msgClass, int subtype, int, int, int, intptr_t, intptr_t, intptr_t, void *)
{
    if (msgClass == 3 && subtype == 21)
        ++g_loaded;
}

QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

// Voluntary context switches (sleeps that ended) of each thread, by thread id.
QMap<QString, qint64> wakeUps()
{
    QMap<QString, qint64> wakes;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString status = readText(tasks.filePath(tid + QStringLiteral("/status")));
        const int at = status.indexOf(QStringLiteral("voluntary_ctxt_switches:"));
        if (at >= 0)
            wakes[tid] = status.mid(at + 24).section(QLatin1Char('\n'), 0, 0).trimmed().toLongLong();
    }
    return wakes;
}

QString threadName(const QString &tid)
{
    return readText(QStringLiteral("/proc/self/task/%1/comm").arg(tid)).trimmed();
}

} // namespace

int main(int argc, char **argv)
{
    const CBenchEnvironment environment(CBenchEnvironment::LibraryProgress::Quiet);
    QApplication app(argc, argv);
    const int windowCount = argc > 1 ? qBound(1, atoi(argv[1]), 64) : 64;
    const int seconds = argc > 2 ? qMax(1, atoi(argv[2])) : 10;

    Tavrin_Client_Init(0, &onHost, nullptr, 0);
    QElapsedTimer wait;
    wait.start();
    if (Tavrin_Client_UserLogin("admin", "", 0, nullptr) != 1)
        return 1;
    while (g_loaded == 0 && wait.elapsed() < 10000)
        spin(20);
    const auto windows = showWindows(windowCount, QSize(240, 135), [](int i, WId id) { Tavrin_Client_CreatePlayWindow(i, id, 0); });
    spin(2000); // start-up work done

    const QMap<QString, qint64> before = wakeUps();
    const double cpuBefore = cpuSeconds(RUSAGE_SELF);
    spin(seconds * 1000);
    const double cpu = cpuSeconds(RUSAGE_SELF) - cpuBefore;
    const QMap<QString, qint64> after = wakeUps();

    std::printf("idle client, %d empty windows, %d s: %.4f cores\n", windowCount, seconds, cpu / seconds);
    std::printf("threads that woke (wake-ups a second):\n");
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        const double rate = double(it.value() - before.value(it.key())) / seconds;
        if (rate >= 0.5)
            std::printf("  %-20s %8.1f\n", qPrintable(threadName(it.key())), rate);
    }
    Tavrin_Client_UnInit();
    return 0;
}
