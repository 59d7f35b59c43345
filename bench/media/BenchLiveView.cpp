// Opens N live channels of the device simulator at once through the library's
// exports (Tavrin_Client_StartPreview into N windows), and prints the time to
// the open confirmation and to the first decoded picture of each, and the CPU
// cost per stream, next to `ffmpeg -threads 1 -f null` decoding the same pictures.
// A hue other than 64 turns the colours of every window (the colour panel's hue).
//   bench_live_view [channels=16] [seconds=10] [hue=64]
#include "CDevSim.h"
#include "CRendalaHue.h"
#include "CSimDevice.h"
#include "CVideoLoop.h"
#include "TavrinClient.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMutex>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <sys/resource.h>
#include <vector>

extern "C" {
#include <libavutil/frame.h>
}

namespace {

QMutex g_mutex;
QElapsedTimer g_clock;
std::map<int, qint64> g_opened;     // window -> ms until class 3 subtype 0
std::map<int, qint64> g_firstFrame; // window -> ms until class 3 subtype 7
std::map<long, int> g_loginResult;
int g_loaded = 0;

void onHost(int msgClass, int subtype, int v1, int, int v3, intptr_t, intptr_t, intptr_t, void *)
{
    QMutexLocker lock(&g_mutex);
    const qint64 now = g_clock.elapsed();
    if (msgClass == 3 && subtype == 0)
        g_opened.emplace(v3, now);
    else if (msgClass == 3 && subtype == 7)
        g_firstFrame.emplace(v1, now);
    else if (msgClass == 1 && subtype == 3)
        g_loginResult[v1] = v3;
    else if (msgClass == 3 && subtype == 21)
        ++g_loaded;
}

double cpuSeconds(int who)
{
    rusage usage {};
    getrusage(who, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

double measure(int seconds)
{
    const double before = cpuSeconds(RUSAGE_SELF);
    spin(seconds * 1000);
    return cpuSeconds(RUSAGE_SELF) - before;
}

template <typename F>
bool waitFor(F done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        spin(20);
    }
    return true;
}

size_t countOf(const std::map<int, qint64> &m)
{
    QMutexLocker lock(&g_mutex);
    return m.size();
}

struct Spread
{
    qint64 min = 0, median = 0, max = 0;
};

Spread spreadOf(const std::map<int, qint64> &m, qint64 start)
{
    QMutexLocker lock(&g_mutex);
    std::vector<qint64> v;
    for (const auto &entry : m)
        v.push_back(entry.second - start);
    std::sort(v.begin(), v.end());
    if (v.empty())
        return {};
    return {v.front(), v[v.size() / 2], v.back()};
}

// Microseconds the hue turn adds to one picture of that size.
double hueTurnMicroseconds(int width, int height)
{
    AVFrame *frame = av_frame_alloc();
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = width;
    frame->height = height;
    av_frame_get_buffer(frame, 0);
    for (int plane = 0; plane < 3; ++plane)
        std::fill_n(frame->data[plane], size_t(frame->linesize[plane]) * size_t(plane ? height / 2 : height), 100);
    rendala::CRendalaHue turn;
    // The best of several batches, so that other work on the machine counts less.
    constexpr int Batches = 10, Rounds = 20;
    double best = 0;
    for (int batch = 0; batch < Batches; ++batch) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < Rounds; ++i) {
            AVFrame *picture = av_frame_clone(frame);
            turn.apply(picture, 96);
            av_frame_free(&picture);
        }
        const double micro = double(timer.nsecsElapsed()) / 1000.0 / Rounds;
        best = batch == 0 ? micro : std::min(best, micro);
    }
    av_frame_free(&frame);
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir appDir;
    qputenv("TAVRIN_APP_DIR", appDir.path().toLocal8Bit());
    QApplication app(argc, argv);
    const int channels = argc > 1 ? qBound(1, atoi(argv[1]), 64) : 16;
    const int seconds = argc > 2 ? qMax(1, atoi(argv[2])) : 10;
    const int hue = argc > 3 ? qBound(0, atoi(argv[3]), 128) : 64;
    g_clock.start();

    devsim::CSimConfig config;
    std::string error;
    config.addDeviceDescription("id=bench,channels=" + std::to_string(channels) + ",address=127.0.0.1,port=0", &error);
    devsim::CDevSim sim(config);
    if (!sim.start(&error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }

    Tavrin_Client_Init(0, &onHost, nullptr, 0);
    if (Tavrin_Client_UserLogin("admin", "", 0, nullptr) != 1 || !waitFor([] { QMutexLocker l(&g_mutex); return g_loaded > 0; }, 10000)) {
        std::fprintf(stderr, "operator login failed\n");
        return 1;
    }
    const long device = Tavrin_Client_AddDeviceByIP("127.0.0.1", sim.device(0)->port(), "admin", "", 0, "bench", 0,
                                                    0, 0, 0);
    if (device <= 0 || !waitFor([&] { QMutexLocker l(&g_mutex); return g_loginResult.count(device) > 0; }, 15000)) {
        std::fprintf(stderr, "device login failed\n");
        return 1;
    }

    std::vector<std::unique_ptr<QWidget>> windows;
    for (int i = 0; i < channels; ++i) {
        auto w = std::make_unique<QWidget>();
        w->resize(352, 198);
        w->show();
        Tavrin_Client_CreatePlayWindow(i, w->winId(), 0);
        windows.push_back(std::move(w));
    }
    const double idle = measure(2) / 2 * seconds;

    const qint64 start = g_clock.elapsed();
    for (int i = 0; i < channels; ++i)
        Tavrin_Client_StartPreview(device, i, i, 0, 0);
    if (!waitFor([&] { return countOf(g_firstFrame) >= size_t(channels); }, 60000))
        std::fprintf(stderr, "only %zu of %d windows showed a picture\n", countOf(g_firstFrame), channels);
    const Spread opened = spreadOf(g_opened, start);
    const Spread firstFrame = spreadOf(g_firstFrame, start);
    const Tavrin_ColorInfo color{64, 64, 64, hue};
    for (int i = 0; i < channels; ++i)
        Tavrin_Client_SetColorInfo(i, &color);
    const double playing = measure(seconds);
    for (int i = 0; i < channels; ++i)
        Tavrin_Client_StopPreviewByWnd(i);
    spin(500);
    Tavrin_Client_UnInit();
    sim.stop();

    // The same pictures as an elementary stream for ffmpeg; its start-up is taken out.
    auto loop = devsim::CVideoLoop::encode(devsim::CVideoLoop::H264, 640, 360, 15, 15 * 4, 1, &error);
    if (!loop) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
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

    std::printf("%d live channels opened at once through Tavrin_Client_StartPreview, 640x360 H.264 at 15/s, hue %d\n",
                channels, hue);
    std::printf("%-44s %8s %8s %8s\n", "time from the open call (ms)", "min", "median", "max");
    std::printf("%-44s %8lld %8lld %8lld\n", "open confirmed (class 3 subtype 0)", opened.min, opened.median,
                opened.max);
    std::printf("%-44s %8lld %8lld %8lld\n", "first picture decoded (class 3 subtype 7)", firstFrame.min,
                firstFrame.median, firstFrame.max);
    std::printf("\n%-44s %14s\n", "", "CPU % of a core per stream");
    std::printf("%-44s %14.2f\n", "library: receive, decode, scale, paint", 100.0 * (playing - idle) / channels / seconds);
    std::printf("%-44s %14.2f\n", "ffmpeg -threads 1 -f null (decode only)", 100.0 * ffmpegDecode / seconds);
    std::printf("(the simulator runs in this process; its sending is counted in the library's figure)\n");
    std::printf("\nhue turn of the chroma planes (hue other than 64), per picture: %.0f us at 640x360, "
                "%.0f us at 1920x1080\n",
                hueTurnMicroseconds(640, 360), hueTurnMicroseconds(1920, 1080));
    return 0;
}
