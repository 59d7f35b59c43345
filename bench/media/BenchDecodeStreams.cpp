// Decodes and paints N simulated camera streams (640x360 at 15 frames a
// second, H.264 in the maker's private heads) on the player's ports and
// prints the CPU time per stream next to `ffmpeg -threads 1 -f null` decoding
// the same stream.
//   bench_decode_streams [streams=4] [seconds=20]
#include "EncodedTestVideo.h"
#include "Rendala.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>
#include <atomic>
#include <cstdio>
#include <memory>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace {

constexpr int Width = 640;
constexpr int Height = 360;
constexpr int Rate = 15;

double cpuSeconds(int who)
{
    rusage usage {};
    getrusage(who, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void countDecoded(int, const char *, int, int, int, int, void *user)
{
    ++*static_cast<std::atomic<int> *>(user);
}

void feed(int port, const QByteArray &stream)
{
    const int block = 8192;
    for (qsizetype pos = 0; pos < stream.size();) {
        const int n = int(qMin<qsizetype>(block, stream.size() - pos));
        if (RENDALA_InputData(port, reinterpret_cast<const uint8_t *>(stream.constData()) + pos, n))
            pos += n;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(2)); // pool full
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int streams = argc > 1 ? qMax(1, atoi(argv[1])) : 4;
    const int seconds = argc > 2 ? qMax(1, atoi(argv[2])) : 20;

    const QList<EncodedFrame> frames = encodeTestVideo(Width, Height, seconds * Rate, 2 * Rate, AV_CODEC_ID_H264, Rate);
    const QByteArray stream = privateHeadStream(frames, Width, Height, Rate);
    QTemporaryDir dir;
    const QString elementary = dir.filePath("stream.h264");
    {
        QFile f(elementary);
        f.open(QIODevice::WriteOnly);
        for (const auto &frame : frames)
            f.write(frame.data);
    }

    std::vector<std::unique_ptr<QWidget>> windows;
    std::vector<std::atomic<int>> decoded(static_cast<size_t>(streams));
    for (int i = 0; i < streams; ++i) {
        auto w = std::make_unique<QWidget>();
        w->resize(320, 180);
        w->show();
        RENDALA_OpenStream(i, nullptr, 0, 2048000);
        RENDALA_SetDecodeCallBack(i, countDecoded, &decoded[size_t(i)]);
        RENDALA_Play(i, w->winId());
        windows.push_back(std::move(w));
    }
    QCoreApplication::processEvents();

    const double cpuBefore = cpuSeconds(RUSAGE_SELF);
    QElapsedTimer wall;
    wall.start();
    std::vector<std::thread> feeders;
    for (int i = 0; i < streams; ++i)
        feeders.emplace_back(feed, i, std::cref(stream));
    auto allDone = [&] {
        for (const auto &d : decoded)
            if (d < frames.size())
                return false;
        return true;
    };
    while (!allDone())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    for (auto &t : feeders)
        t.join();
    QCoreApplication::processEvents();
    const double playerCpu = cpuSeconds(RUSAGE_SELF) - cpuBefore;
    const double playerWall = wall.elapsed() / 1000.0;
    for (int i = 0; i < streams; ++i) {
        RENDALA_Stop(i);
        RENDALA_CloseStream(i);
    }

    const double childBefore = cpuSeconds(RUSAGE_CHILDREN);
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-v", "error", "-threads", "1", "-f", "h264", "-i", elementary, "-f", "null", "-"});
    ffmpeg.waitForFinished(-1);
    const double ffmpegCpu = cpuSeconds(RUSAGE_CHILDREN) - childBefore;

    const double perStream = playerCpu / streams;
    std::printf("stream: %dx%d H.264 at %d/s, %lld frames (%d s of video)\n", Width, Height, Rate,
                static_cast<long long>(frames.size()), seconds);
    std::printf("%-40s %12s %14s\n", "", "CPU s/stream", "CPU ms/frame");
    std::printf("%-40s %12.3f %14.3f\n", qPrintable(QString("player: decode+scale+paint, %1 streams").arg(streams)),
                perStream, perStream * 1000.0 / frames.size());
    std::printf("%-40s %12.3f %14.3f\n", "ffmpeg -threads 1 -f null (decode only)", ffmpegCpu,
                ffmpegCpu * 1000.0 / frames.size());
    std::printf("player wall time for all streams: %.2f s (as fast as it decodes, no pacing)\n", playerWall);
    return 0;
}
