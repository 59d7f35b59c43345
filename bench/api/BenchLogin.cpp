// Prints how long the operator's login takes, from Tavrin_Client_UserLogin to
// the user-data-loaded notice (class 3 subtype 21), with N stored devices
// (each with a password) and with none. Every run is a fresh process on the
// same data folder, as a client starting up.
//   bench_login [devices=1000] [runs=7]
#include "TavrinClient.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <vector>

namespace {

std::atomic<int> g_loaded {0};

void onHost(int msgClass, int subtype, int, int, int, intptr_t, intptr_t, intptr_t, void *)
{
    if (msgClass == 3 && subtype == 21)
        ++g_loaded;
}

// Milliseconds from the login call to the loaded notice; -1 on failure.
double logIn()
{
    const int before = g_loaded;
    QElapsedTimer timer;
    timer.start();
    if (Tavrin_Client_UserLogin("admin", "", 0, nullptr) != 1)
        return -1;
    while (g_loaded == before) {
        if (timer.elapsed() > 60000)
            return -1;
        QThread::usleep(100);
    }
    return timer.nsecsElapsed() / 1e6;
}

// Stores `devices` devices that refuse connections (nothing listens on their
// port), so their logins end at once and cost the measured runs nothing.
int fill(int devices)
{
    Tavrin_Client_Init(0, &onHost, nullptr, 0);
    if (logIn() < 0)
        return 1;
    for (int i = 0; i < devices; ++i) {
        const QByteArray address = QStringLiteral("127.1.%1.%2").arg(i / 250).arg(i % 250 + 1).toLatin1();
        const QByteArray name = "device " + QByteArray::number(i + 1);
        if (Tavrin_Client_AddDeviceByIP(address.constData(), 9, "admin", "secret12", 0, name.constData(), 0, 0, 0, 0)
            <= 0) {
            std::fprintf(stderr, "adding device %d failed\n", i + 1);
            return 1;
        }
    }
    Tavrin_Client_UnInit();
    return 0;
}

int measureOnce()
{
    Tavrin_Client_Init(0, &onHost, nullptr, 0);
    const double ms = logIn();
    std::printf("%.2f\n", ms);
    Tavrin_Client_UnInit();
    return ms < 0 ? 1 : 0;
}

std::vector<double> runs(const QString &appDir, int count)
{
    std::vector<double> times;
    for (int run = 0; run < count; ++run) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TAVRIN_APP_DIR"), appDir);
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--measure")});
        child.waitForFinished(-1);
        const double ms = child.readAllStandardOutput().trimmed().toDouble();
        if (child.exitCode() == 0 && ms > 0)
            times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    return times;
}

bool prepare(const QString &appDir, int devices)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TAVRIN_APP_DIR"), appDir);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--fill"), QString::number(devices)});
    return child.waitForFinished(-1) && child.exitCode() == 0;
}

void report(const char *what, const std::vector<double> &times)
{
    if (times.empty()) {
        std::printf("%-34s failed\n", what);
        return;
    }
    std::printf("%-34s %8.1f %8.1f %8.1f  (%zu runs)\n", what, times.front(), times[times.size() / 2], times.back(),
                times.size());
}

QString loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).section(QLatin1Char(' '), 0, 2)
                                          : QStringLiteral("?");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.value(1) == QLatin1String("--fill"))
        return fill(arguments.value(2).toInt());
    if (arguments.value(1) == QLatin1String("--measure"))
        return measureOnce();
    const int devices = qBound(0, arguments.value(1, QStringLiteral("1000")).toInt(), 1000);
    const int count = qMax(1, arguments.value(2, QStringLiteral("7")).toInt());

    QTemporaryDir withDevices, empty;
    if (!prepare(withDevices.path(), devices) || !prepare(empty.path(), 0)) {
        std::fprintf(stderr, "could not store the devices\n");
        return 1;
    }
    std::printf("load average at start: %s\n", qPrintable(loadAverage()));
    std::printf("%-34s %8s %8s %8s\n", "operator login to data loaded (ms)", "min", "median", "max");
    report(qPrintable(QStringLiteral("%1 devices").arg(devices)), runs(withDevices.path(), count));
    report("no devices", runs(empty.path(), count));
    std::printf("load average at end: %s\n", qPrintable(loadAverage()));
    return 0;
}
