// Decodes and paints N streams of the device simulator (640x360 H.264 at 15
// frames a second in the maker's private heads) on the player's ports, each
// into its own window, and prints the CPU cost per stream next to
// `ffmpeg -threads 1 -f null` decoding the same pictures.
//   bench_decode_streams [streams=4] [seconds=10]
#include "CDevSim.h"
#include "CSimDevice.h"
#include "CVideoLoop.h"
#include "Hexalon.h"
#include "Rendala.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <atomic>
#include <cstdio>
#include <memory>
#include <sys/resource.h>
#include <vector>

namespace {

std::atomic<bool> g_feedPlayers {false};
std::atomic<long> g_blocks {0};

double cpuSeconds(int who)
{
    rusage usage {};
    getrusage(who, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void onStreamData(long, int, const unsigned char *data, int length, void *user)
{
    ++g_blocks;
    if (g_feedPlayers)
        RENDALA_InputData(int(reinterpret_cast<intptr_t>(user)), data, length);
}

// CPU seconds of this process over a stretch of wall time, with the GUI running.
double measure(int seconds)
{
    const double before = cpuSeconds(RUSAGE_SELF);
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    return cpuSeconds(RUSAGE_SELF) - before;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int streams = argc > 1 ? qMax(1, atoi(argv[1])) : 4;
    const int seconds = argc > 2 ? qMax(1, atoi(argv[2])) : 10;

    devsim::CSimConfig config;
    std::string error;
    config.addDeviceDescription("id=bench,channels=" + std::to_string(streams) + ",address=127.0.0.1,port=0", &error);
    devsim::CDevSim sim(config);
    if (!sim.start(&error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    Hexalon_Init(nullptr, nullptr);
    HexalonDeviceInfo info {};
    int code = 0;
    const long login = Hexalon_Login("127.0.0.1", sim.device(0)->port(), "admin", "", &info, &code);
    if (login < 1) {
        std::fprintf(stderr, "login failed: %d\n", code);
        return 1;
    }

    std::vector<std::unique_ptr<QWidget>> windows;
    std::vector<long> handles;
    for (int i = 0; i < streams; ++i) {
        auto w = std::make_unique<QWidget>();
        w->resize(352, 198);
        w->show();
        RENDALA_OpenStream(i, nullptr, 0, 2048000);
        RENDALA_Play(i, w->winId());
        windows.push_back(std::move(w));
        handles.push_back(Hexalon_RealPlay(login, i, 0, onStreamData, reinterpret_cast<void *>(intptr_t(i))));
    }
    while (g_blocks < streams) // every channel's loop encoded and streaming
        measure(1);

    const double receiveOnly = measure(seconds);
    g_feedPlayers = true;
    const double withPlayers = measure(seconds);
    g_feedPlayers = false;
    for (int i = 0; i < streams; ++i) {
        Hexalon_StopRealPlay(handles[size_t(i)]);
        RENDALA_Stop(i);
        RENDALA_CloseStream(i);
    }
    Hexalon_Logout(login);
    Hexalon_Cleanup();

    // The same pictures as an elementary stream for ffmpeg.
    auto loop = devsim::CVideoLoop::encode(devsim::CVideoLoop::H264, 640, 360, 15, 15 * 4, 1, &error);
    if (!loop) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    // ffmpeg's start-up is taken out: a run on the first picture alone is subtracted.
    QTemporaryDir dir;
    auto ffmpegCpu = [&](int frames) {
        const QString elementary = dir.filePath(QString("stream%1.h264").arg(frames));
        QFile f(elementary);
        f.open(QIODevice::WriteOnly);
        for (int i = 0; i < frames; ++i)
            f.write(loop->frame(i).data.data(), qint64(loop->frame(i).data.size()));
        f.close();
        const double before = cpuSeconds(RUSAGE_CHILDREN);
        QProcess ffmpeg;
        ffmpeg.start("ffmpeg", {"-v", "error", "-threads", "1", "-f", "h264", "-i", elementary, "-f", "null", "-"});
        ffmpeg.waitForFinished(-1);
        return cpuSeconds(RUSAGE_CHILDREN) - before;
    };
    const double ffmpegDecode = ffmpegCpu(15 * seconds) - ffmpegCpu(1);

    const double perStream = (withPlayers - receiveOnly) / streams;
    std::printf("%d simulator streams, 640x360 H.264 at 15/s, %d s of video each\n", streams, seconds);
    std::printf("%-46s %14s\n", "", "CPU % of a core per stream");
    std::printf("%-46s %14.2f\n", "player: decode, scale to 352x198, paint", 100.0 * perStream / seconds);
    std::printf("%-46s %14.2f\n", "ffmpeg -threads 1 -f null (decode only)", 100.0 * ffmpegDecode / seconds);
    std::printf("(receiving the streams alone: %.2f%% of a core for all %d)\n", 100.0 * receiveOnly / seconds, streams);
    return 0;
}
