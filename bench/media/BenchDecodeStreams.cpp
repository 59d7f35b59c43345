// Decodes and paints N streams of the device simulator (a separate process
// looping a test video made with ffmpeg's testsrc2, in the maker's private
// heads) on the player's ports, each into its own window, and prints the CPU
// per picture (and per stream at the full rate) beside ffmpeg -threads 1 on
// the same bytes: decoding only, and decoding and scaling to the window's
// size in BGRA. Pictures a window never
// painted because a newer one replaced it are counted as dropped.
//   bench_decode_streams [streams=4] [seconds=20] [video=640x360@15] [window=352x198] [h264|h265]
#include "BenchCosts.h"
#include "BenchEventLoop.h"
#include "BenchWindows.h"
#include "CBenchDevsim.h"
#include "CBenchEnvironment.h"
#include "CBenchVideo.h"
#include "Hexalon.h"
#include "Rendala.h"
#include "CRendalaPort.h"
#include "CRendalaPorts.h"

#include <QApplication>
#include <QTemporaryDir>
#include <atomic>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

std::atomic<bool> g_feedPlayers {false};
std::atomic<long> g_blocks {0};

void onStreamData(long, int, const unsigned char *data, int length, void *user)
{
    ++g_blocks;
    if (g_feedPlayers)
        RENDALA_InputData(int(reinterpret_cast<intptr_t>(user)), data, length);
}

} // namespace

int main(int argc, char **argv)
{
    const CBenchEnvironment environment;
    QApplication app(argc, argv);
    const int streams = argc > 1 ? qMax(1, atoi(argv[1])) : 4;
    const int seconds = argc > 2 ? qMax(1, atoi(argv[2])) : 20;
    QSize videoSize(640, 360), window(352, 198);
    int rate = 15;
    bool h265 = false;
    if (!CBenchVideo::parseArguments(argc, argv, &videoSize, &rate, &window, &h265))
        return 2;

    QTemporaryDir dir;
    CBenchVideo video;
    QString error;
    CBenchDevsim sim;
    if (!video.makeLoop(dir.path(), videoSize, rate, h265, &error)
        || !sim.startLooping(streams, video.path(), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    Hexalon_Init(nullptr, nullptr);
    HexalonDeviceInfo info {};
    int code = 0;
    const long login = Hexalon_Login("127.0.0.1", sim.port(0), "admin", "", &info, &code);
    if (login < 1) {
        std::fprintf(stderr, "login failed: %d\n", code);
        return 1;
    }

    std::vector<long> handles;
    const auto windows = showWindows(streams, window, [&](int i, WId id) {
        RENDALA_OpenStream(i, nullptr, 0, 2048000 * 4);
        RENDALA_Play(i, id);
        handles.push_back(Hexalon_RealPlay(login, i, 0, onStreamData, reinterpret_cast<void *>(intptr_t(i))));
    });
    while (g_blocks < streams) // every channel streaming
        measure(1);

    const double receiveOnly = measure(seconds);
    g_feedPlayers = true;
    measure(2); // past each stream's first key frame
    long shown = 0, dropped = 0;
    for (int i = 0; i < streams; ++i) {
        shown -= rendala::CRendalaPorts::port(i)->displayedPictures();
        dropped -= rendala::CRendalaPorts::port(i)->droppedPictures();
    }
    const double withPlayers = measure(seconds);
    for (int i = 0; i < streams; ++i) {
        shown += rendala::CRendalaPorts::port(i)->displayedPictures();
        dropped += rendala::CRendalaPorts::port(i)->droppedPictures();
    }
    g_feedPlayers = false;
    for (int i = 0; i < streams; ++i) {
        Hexalon_StopRealPlay(handles[size_t(i)]);
        RENDALA_Stop(i);
        RENDALA_CloseStream(i);
    }
    Hexalon_Logout(login);
    Hexalon_Cleanup();
    sim.stop();

    const FfmpegAnchors anchors = measureFfmpegAnchors(video, seconds, window, rate, streams);
    const double perPicture = (withPlayers - receiveOnly) / double(qMax(1L, shown));
    std::printf("%d simulator streams, %dx%d %s at %d/s (testsrc2), into %dx%d windows, %d s\n", streams,
                videoSize.width(), videoSize.height(), h265 ? "H.265" : "H.264", rate, window.width(), window.height(),
                seconds);
    printCosts("player: decode, scale, paint", perPicture, anchors, window, rate);
    std::printf("pictures sent %ld, decoded and shown %ld, painted %ld, dropped (replaced before painted) %ld\n",
                long(streams) * seconds * rate, shown, shown - dropped, dropped);
    std::printf("(receiving the streams alone: %.2f%% of a core for all %d; ffmpeg: same bytes, repeated to %d s, a "
                "one-pass run taken off, median of 3 alone, one pair side by side)\n",
                100.0 * receiveOnly / seconds, streams, seconds);
    return 0;
}
