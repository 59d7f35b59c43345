// Resident memory of the process over drop and relogin cycles: a simulated
// device with 4 live windows is dropped, logs in again (on a clock of the
// bench's own, so the relogin wait passes at once) and the host reopens its
// windows, as the gateway does. Prints the resident memory after 1, 10 and
// 30 cycles; what a session holds must go with it, so the figures level off.
//   bench_relogin_memory [cycles=30]
#include "BenchEventLoop.h"
#include "BenchLoopbackDevsim.h"
#include "BenchWindows.h"
#include "CBenchEnvironment.h"
#include "CSimDevice.h"
#include "ManualClock.h"
#include "TavrinClient.h"

#include <QApplication>
#include <QFile>
#include <QMutex>
#include <cstdio>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

constexpr int Windows = 4;

QMutex g_mutex;
int g_loaded = 0;
int g_logins = 0;       // class 1 subtype 3 with success
int g_opened = 0;       // class 3 subtype 0
int g_givenUp = 0;      // class 2 subtype 3

void onHost(int msgClass, int subtype, int, int, int v3, intptr_t, intptr_t, intptr_t, void *)
{
    QMutexLocker lock(&g_mutex);
    if (msgClass == 3 && subtype == 21)
        ++g_loaded;
    else if (msgClass == 1 && subtype == 3 && v3 == 1)
        ++g_logins;
    else if (msgClass == 3 && subtype == 0)
        ++g_opened;
    else if (msgClass == 2 && subtype == 3)
        ++g_givenUp;
}

int counter(const int &value)
{
    QMutexLocker lock(&g_mutex);
    return value;
}

double residentMB()
{
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / 1048576.0 : 0;
}

} // namespace

int main(int argc, char **argv)
{
    const CBenchEnvironment environment;
    qputenv("HEXALON_KEEPALIVE_MS", "200");
    QApplication app(argc, argv);
    const int cycles = argc > 1 ? qMax(1, atoi(argv[1])) : 30;
    ManualClock clock;
    Clock::install(&clock);

    const std::unique_ptr<devsim::CDevSim> sim = startLoopbackDevsim(Windows);
    if (!sim)
        return 1;
    Tavrin_Client_Init(0, &onHost, nullptr, 0);
    if (Tavrin_Client_UserLogin("admin", "", 0, nullptr) != 1 || !waitFor([] { return counter(g_loaded) > 0; }, 10000)) {
        std::fprintf(stderr, "operator login failed\n");
        return 1;
    }
    const long device = Tavrin_Client_AddDeviceByIP("127.0.0.1", sim->device(0)->port(), "admin", "", 0, "bench", 0,
                                                    0, 0, 0);
    if (device <= 0 || !waitFor([] { return counter(g_logins) > 0; }, 15000)) {
        std::fprintf(stderr, "device login failed\n");
        return 1;
    }
    const auto windows = showWindows(Windows, QSize(352, 198), [](int i, WId id) { Tavrin_Client_CreatePlayWindow(i, id, 0); });
    const auto openAll = [&] {
        const int before = counter(g_opened);
        for (int i = 0; i < Windows; ++i)
            Tavrin_Client_StartPreview(device, i, i, 0, 0);
        return waitFor([&] { return counter(g_opened) >= before + Windows; }, 20000);
    };
    if (!openAll()) {
        std::fprintf(stderr, "the windows did not open\n");
        return 1;
    }
    spin(1000);
    const double start = residentMB();
    std::printf("%d live windows of one device, dropped and logged in again %d times\n", Windows, cycles);
    std::printf("%-28s %12s\n", "", "resident MB");
    std::printf("%-28s %12.1f\n", "before the first drop", start);
    for (int cycle = 1; cycle <= cycles; ++cycle) {
        const int givenUp = counter(g_givenUp);
        const int logins = counter(g_logins);
        sim->device(0)->drop();
        if (!waitFor([&] { return counter(g_givenUp) >= givenUp + Windows; }, 20000))
            std::fprintf(stderr, "cycle %d: the windows were not given up\n", cycle);
        // The relogin passes wait 5 s of the clock.
        for (int step = 0; step < 20 && counter(g_logins) == logins; ++step) {
            clock.advanceMs(500);
            spin(50);
        }
        if (!waitFor([&] { return counter(g_logins) > logins; }, 20000))
            std::fprintf(stderr, "cycle %d: no relogin\n", cycle);
        if (!openAll())
            std::fprintf(stderr, "cycle %d: the windows did not open again\n", cycle);
        spin(1000); // pictures flow
        if (cycle == 1 || cycle == 10 || cycle == 30 || cycle == cycles)
            std::printf("%-28s %12.1f\n", qPrintable(QString("after %1 cycles").arg(cycle)), residentMB());
        std::fflush(stdout);
    }
    for (int i = 0; i < Windows; ++i)
        Tavrin_Client_StopPreviewByWnd(i);
    spin(500);
    Tavrin_Client_UnInit();
    Clock::install(nullptr);
    sim->stop();
    return 0;
}
