// Opens N live channels of the device simulator (a separate process looping a
// test video made with ffmpeg's testsrc2) at once through the library's
// exports (Tavrin_Client_StartPreview into N windows of the given size), and
// prints the time to the open confirmation and to the first decoded picture,
// and the CPU per picture (and per stream at the full rate) beside ffmpeg
// -threads 1 on the same bytes: decoding only, and decoding and scaling to
// the window's size in BGRA.
// Pictures a window never painted because a newer one replaced it are
// counted as dropped. A hue other than 64 turns the colours of every window.
//   bench_live_view [channels=16] [seconds=20] [video=1920x1080@25] [window=480x270] [h264|h265] [hue=64]
#include "BenchCosts.h"
#include "BenchEventLoop.h"
#include "BenchWindows.h"
#include "CBenchDevsim.h"
#include "CBenchEnvironment.h"
#include "CBenchVideo.h"
#include "CRendalaHue.h"
#include "CRendalaPort.h"
#include "CRendalaPorts.h"
#include "TavrinClient.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMutex>
#include <QTemporaryDir>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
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

// Pictures painted and dropped on every port of the player so far.
struct Pictures
{
    long shown = 0, dropped = 0;
    Pictures operator-(const Pictures &o) const { return {shown - o.shown, dropped - o.dropped}; }
};

Pictures picturesSoFar()
{
    Pictures sum;
    for (int port = 0; port < RENDALA_MAX_PORTS; ++port) {
        const rendala::CRendalaPort *p = rendala::CRendalaPorts::port(port);
        sum.shown += p->displayedPictures() - p->droppedPictures();
        sum.dropped += p->droppedPictures();
    }
    return sum;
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
    const CBenchEnvironment environment(CBenchEnvironment::LibraryProgress::Quiet);
    QApplication app(argc, argv);
    const int channels = argc > 1 ? qBound(1, atoi(argv[1]), 64) : 16;
    const int seconds = argc > 2 ? qMax(1, atoi(argv[2])) : 20;
    QSize videoSize(1920, 1080), window(480, 270);
    int rate = 25;
    bool h265 = false;
    if (!CBenchVideo::parseArguments(argc, argv, &videoSize, &rate, &window, &h265))
        return 2;
    const int hue = argc > 6 ? qBound(0, atoi(argv[6]), 128) : 64;
    g_clock.start();

    QTemporaryDir dir;
    CBenchVideo video;
    QString error;
    if (!video.makeLoop(dir.path(), videoSize, rate, h265, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    CBenchDevsim sim;
    if (!sim.startLooping(channels, video.path(), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }

    Tavrin_Client_Init(0, &onHost, nullptr, 0);
    if (Tavrin_Client_UserLogin("admin", "", 0, nullptr) != 1 || !waitFor([] { QMutexLocker l(&g_mutex); return g_loaded > 0; }, 10000)) {
        std::fprintf(stderr, "operator login failed\n");
        return 1;
    }
    const long device = Tavrin_Client_AddDeviceByIP("127.0.0.1", sim.port(0), "admin", "", 0, "bench", 0, 0, 0, 0);
    if (device <= 0 || !waitFor([&] { QMutexLocker l(&g_mutex); return g_loginResult.count(device) > 0; }, 15000)) {
        std::fprintf(stderr, "device login failed\n");
        return 1;
    }

    const auto windows = showWindows(channels, window, [](int i, WId id) { Tavrin_Client_CreatePlayWindow(i, id, 0); });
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
    spin(2000); // past the start of every stream
    const Pictures before = picturesSoFar();
    const double playing = measure(seconds);
    const Pictures pictures = picturesSoFar() - before;
    for (int i = 0; i < channels; ++i)
        Tavrin_Client_StopPreviewByWnd(i);
    spin(500);
    Tavrin_Client_UnInit();
    sim.stop();

    const FfmpegAnchors anchors = measureFfmpegAnchors(video, seconds, window, rate, channels);
    const double library = (playing - idle) / double(qMax(1L, pictures.shown + pictures.dropped));

    std::printf("%d live channels opened at once through Tavrin_Client_StartPreview, %dx%d %s at %d/s (testsrc2) "
                "into %dx%d windows, hue %d, %d s\n",
                channels, videoSize.width(), videoSize.height(), h265 ? "H.265" : "H.264", rate, window.width(),
                window.height(), hue, seconds);
    std::printf("%-48s %8s %8s %8s\n", "time from the open call (ms)", "min", "median", "max");
    std::printf("%-48s %8lld %8lld %8lld\n", "open confirmed (class 3 subtype 0)", opened.min, opened.median,
                opened.max);
    std::printf("%-48s %8lld %8lld %8lld\n", "first picture decoded (class 3 subtype 7)", firstFrame.min,
                firstFrame.median, firstFrame.max);
    printCosts("library: receive, decode, scale, paint", library, anchors, window, rate);
    std::printf("all %d streams: %.3f cores (idle with the windows open: %.4f cores)\n", channels,
                (playing - idle) / seconds, idle / seconds);
    std::printf("pictures sent %ld, decoded and shown %ld, painted %ld, dropped (replaced before painted) %ld\n",
                long(channels) * seconds * rate, pictures.shown + pictures.dropped, pictures.shown, pictures.dropped);
    std::printf("(ffmpeg: same bytes, repeated to %d s, a one-pass run taken off, median of 3 alone, one pair side "
                "by side; the simulator runs in its own process)\n",
                seconds);
    std::printf("\nhue turn of the chroma planes (hue other than 64), per picture: %.0f us at 640x360, "
                "%.0f us at 1920x1080\n",
                hueTurnMicroseconds(640, 360), hueTurnMicroseconds(1920, 1080));
    return 0;
}
