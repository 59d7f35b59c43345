// The write path of local recording: N live streams, framed with the maker's
// private heads as the simulator sends them, go block by block, in turn on
// one thread, into the decode channel's recorder, each into its own AVI file.
// It prints the CPU (with page faults and context switches) per picture
// beside `ffmpeg -c copy -f avi` writing the same H.264 pictures into an AVI
// file, as the floor of any recorder of these files.
//   bench_record_streams [streams=16] [seconds=20] [video=1920x1080@25]
#include "BenchCpu.h"
#include "CBenchEnvironment.h"
#include "CBenchVideo.h"
#include "CChannelRecorder.h"
#include "CVideoLoop.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

using tavrin::CChannelRecorder;

namespace {

// Not inside the record folder of the client: a plan file's folder and name.
constexpr const char *FileName = "20240101_000000000.avi";
// A day at noon, so that the key frames' times are valid local times.
constexpr int64_t StreamStart = 1704110400;

double threadCpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The blocks a device sends in `seconds`: one private-head frame each.
std::vector<std::string> streamBlocks(const devsim::CVideoLoop &loop, int seconds)
{
    std::vector<std::string> blocks;
    const int64_t count = int64_t(seconds) * loop.frameRate();
    for (int64_t i = 0; i < count; ++i)
        blocks.push_back(loop.framed(i, StreamStart + i / loop.frameRate()));
    return blocks;
}

// One recorder per stream, each starting its plan file in a folder of its
// own, as the channels of a recorder do; the usage of writing every block
// and finishing the files.
Usage recordInTurn(const std::vector<std::string> &blocks, int streams, const QString &folder)
{
    std::vector<std::unique_ptr<CChannelRecorder>> recorders;
    for (int i = 0; i < streams; ++i) {
        auto recorder = std::make_unique<CChannelRecorder>();
        recorder->createFrameReader();
        const QByteArray path = QFile::encodeName(QDir(folder).filePath(QStringLiteral("Ch%1/").arg(i + 1) + FileName));
        if (!recorder->start(CChannelRecorder::Plan, path.constData()))
            std::fprintf(stderr, "cannot record into %s\n", path.constData());
        recorders.push_back(std::move(recorder));
    }
    const Usage before = usageNow(RUSAGE_THREAD);
    const double start = threadCpuSeconds();
    for (const std::string &block : blocks)
        for (auto &recorder : recorders)
            recorder->onBlock(reinterpret_cast<const uint8_t *>(block.data()), int(block.size()), true);
    for (auto &recorder : recorders)
        recorder->stop(CChannelRecorder::Plan);
    Usage used = usageNow(RUSAGE_THREAD) - before;
    used.cpu = threadCpuSeconds() - start;
    return used;
}

void printRow(const char *what, const Usage &perPicture, double floor)
{
    std::printf("%-52s %10.1f %9.3f %9.3f %9.2f\n", what, 1e6 * perPicture.cpu, perPicture.faults(),
                perPicture.switches(), perPicture.cpu / floor);
}

} // namespace

int main(int argc, char **argv)
{
    const CBenchEnvironment environment(CBenchEnvironment::LibraryProgress::Quiet);
    QCoreApplication app(argc, argv);
    const int streams = argc > 1 ? qMax(1, atoi(argv[1])) : 16;
    const int seconds = argc > 2 ? qMax(2, atoi(argv[2])) : 20;
    QSize videoSize(1920, 1080);
    int rate = 25;
    if (argc > 3 && !CBenchVideo::parseSize(argv[3], &videoSize, &rate)) {
        std::fprintf(stderr, "the video's size is WxH@RATE\n");
        return 2;
    }

    QTemporaryDir dir;
    CBenchVideo video;
    QString error;
    if (!video.makeLoop(dir.path(), videoSize, rate, false, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    std::string loadError;
    const auto loop = devsim::CVideoLoop::load(video.path().toStdString(), &loadError);
    if (!loop) {
        std::fprintf(stderr, "%s\n", loadError.c_str());
        return 1;
    }
    const std::vector<std::string> blocks = streamBlocks(*loop, seconds);
    qint64 bytes = 0;
    for (const std::string &block : blocks)
        bytes += qint64(block.size());

    const QString records = QDir(dir.path()).filePath(QStringLiteral("records"));
    const double pictures = double(blocks.size()) * streams;
    const Usage library = recordInTurn(blocks, streams, records) * (1.0 / pictures);
    const double libraryLoad = loadAverage();
    // As many pictures as the recorder wrote, so that ffmpeg's start-up and
    // the noise of its one-pass run weigh little beside them.
    const double floor = video.ffmpegAviCopyCpuPerSecond(seconds * streams, dir.path()) / rate;
    const double floorLoad = loadAverage();

    std::printf("%d streams of %dx%d H.264 at %d/s (testsrc2, %.0f kbit/s), %d s each, into AVI files\n", streams,
                videoSize.width(), videoSize.height(), rate, double(bytes) * 8 / 1000 / seconds, seconds);
    std::printf("%-52s %10s %9s %9s %9s\n", "CPU per picture", "us", "faults", "switches", "vs floor");
    std::printf("%-52s %10.1f %9s %9s %9.2f\n", "floor: ffmpeg -c copy -f avi, same pictures", 1e6 * floor, "", "",
                1.0);
    printRow("recorder: private heads parsed, AVI written", library, floor);
    std::printf("load average at the end of each measurement: recorder %.1f, ffmpeg %.1f\n", libraryLoad, floorLoad);
    std::printf("(the recorder's streams in turn on one thread, files finished; ffmpeg: the same bytes, repeated to "
                "%d s, a one-pass run taken off, median of 3)\n",
                seconds * streams);
    return 0;
}
