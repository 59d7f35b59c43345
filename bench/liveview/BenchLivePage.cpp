// Opens 16 live windows of a 16-channel simulated recorder through the
// live-view page (the tree's "OpenAll" path: the page picks the 16-window
// layout), then prints the pictures the page's cells show per second and the
// CPU cost per stream, next to `ffmpeg -threads 1 -f null` decoding the same
// pictures.
//   bench_live_page [stream=1] [seconds=10]   (stream 0 main, 1 sub)
#include "BenchCpu.h"
#include "BenchEventLoop.h"
#include "BenchLoopDecode.h"
#include "BenchLoopbackDevsim.h"
#include "CBenchEnvironment.h"
#include "CGlobalLogic.h"
#include "CDisplayWidget.h"
#include "CModelManager.h"
#include "CRealPlayWidget.h"
#include "CSimDevice.h"
#include "CVideoFrame.h"
#include "CVideoLoop.h"
#include "CVideoWidget.h"
#include "CVideoWnd.h"
#include "DeviceTestSupport.h"
#include "QSubWidget.h"

#include <QApplication>
#include <QFile>
#include <atomic>
#include <cstdio>

namespace {

constexpr int kWindows = 16;

// Counts the pictures painted into the cells' video frames.
class PaintCounter : public QObject
{
public:
    std::atomic<long> paints {0};

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

int main(int argc, char **argv)
{
    const CBenchEnvironment environment;
    QApplication app(argc, argv);
    const int stream = argc > 1 ? qBound(0, atoi(argv[1]), 1) : 1;
    const int seconds = argc > 2 ? qMax(1, atoi(argv[2])) : 10;

    const std::unique_ptr<devsim::CDevSim> sim = startLoopbackDevsim(kWindows);
    if (!sim)
        return 1;
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    CModelManager::Instance();
    if (gateway->userLogin("admin", "", 0, QString()) != 1 || !DeviceTest::loginSettled()) {
        std::fprintf(stderr, "operator login failed\n");
        return 1;
    }
    gateway->loadLocalDeviceList();
    const int device = gateway->addDevice(0, 0, "127.0.0.1", sim->device(0)->port(), QString(), "admin", "", "bench",
                                          0, 0, 0, 0);
    QElapsedTimer wait;
    wait.start();
    while (gateway->getOnlineChannelCount(device) < kWindows && wait.elapsed() < 30000)
        spin(50);
    if (gateway->getOnlineChannelCount(device) < kWindows) {
        std::fprintf(stderr, "the recorder's channels never came online\n");
        return 1;
    }

    CRealPlayWidget page(nullptr, 0);
    page.resize(1600, 1000);
    page.show();
    spin(500);
    const double idleStart = cpuSeconds(RUSAGE_SELF);
    spin(2000);
    const double idle = (cpuSeconds(RUSAGE_SELF) - idleStart) / 2 * seconds;

    page.onPlayDevice(device, stream);
    CVideoWnd *grid = page.display()->grid();
    wait.restart();
    auto playing = [&] {
        int n = 0;
        for (int i = 0; i < kWindows; ++i)
            n += grid->cellAt(i)->isPlaying() ? 1 : 0;
        return n;
    };
    while (playing() < kWindows && wait.elapsed() < 60000)
        spin(50);
    std::printf("layout %d windows, %d of %d playing after %lld ms\n", page.getWindowMode(), playing(), kWindows,
                wait.elapsed());
    spin(2000);
    // Installed after the player's own painter, so that it sees every paint first.
    PaintCounter counter;
    for (int i = 0; i < kWindows; ++i)
        grid->cellAt(i)->surface()->videoFrame()->installEventFilter(&counter);
    const double before = cpuSeconds(RUSAGE_SELF);
    spin(seconds * 1000);
    const double used = cpuSeconds(RUSAGE_SELF) - before;
    const long shown = counter.paints.load();
    page.closeAllVideo(0);
    spin(500);
    CModelManager::UnInstance();
    CGlobalLogic::UnInstance();
    sim->stop();

    std::string error;
    auto loop = devsim::CVideoLoop::encode(devsim::CVideoLoop::H264, 640, 360, 15, 15 * 4, 1, &error);
    if (!loop) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const double ffmpeg = ffmpegDecodeSeconds(*loop, 15 * seconds);

    std::printf("%d live windows opened through the live-view page (%s stream), 640x360 H.264 at 15/s\n", kWindows,
                stream == 0 ? "main" : "sub");
    std::printf("%-46s %10.1f\n", "pictures shown per second, all windows", double(shown) / seconds);
    std::printf("%-46s %10.1f\n", "pictures shown per second, per window", double(shown) / seconds / kWindows);
    std::printf("\n%-46s %14s\n", "", "CPU % of a core per stream");
    std::printf("%-46s %14.2f\n", "page: receive, decode, scale, draw, paint", 100.0 * (used - idle) / kWindows / seconds);
    std::printf("%-46s %14.2f\n", "ffmpeg -threads 1 -f null (decode only)", 100.0 * ffmpeg / seconds);
    std::printf("(the simulator runs in this process; its sending is counted in the page's figure)\n");
    return 0;
}
