// The live-view page as the operator runs it: the real page with the shipped
// skin and style sheet on an X server (run it under xvfb-run), its cells
// filled with the main streams of a simulated recorder in its own process.
// Two runs: 16 x 1920x1080@25 into 16 cells and 64 x 640x360@15 into 64
// cells. Beside the page's CPU per decoded picture it prints the floor that
// libavcodec and libswscale alone need (decoders taking pictures in turn on
// one thread, each stream at a picture of its own, scaling to the cell's
// size; measured between and after the targets and averaged) and
// the library alone: the same streams through the core library into plain
// windows. For a cell of odd width it also prints the floor scaled a pixel
// narrower, which is the scaling the player does for it, and that floor
// paced in real time on the player's own schedule (a pacer taking each
// stream's turn when it falls due, helpers for late turns): what decoding at
// the streams' pace costs on the machine by itself, apart from what the
// player adds. Beside the CPU of
// each it prints the page faults and context switches per picture, so that
// a regression shows its cause (a block cleared per picture, a thread woken
// per picture), and the machine's load average.
// Pictures sent and not painted (by Qt, or put by the player straight into
// the window's X window) are printed as dropped: on a machine with idle cores
// none should be.
// Beside them it prints the memory (PSS) each playing stream adds to the
// page, to the floor's decoders (in a process of their own) and to one
// ffmpeg process decoding and scaling the same streams, and the threads
// while the streams play: all the streams' memory per stream, and what each
// stream past the first adds (once-a-process costs left out). The 16 streams' run also shows only 4 of its
// cells for a while: what the streams of hidden cells still cost, and that
// none of their pictures reaches a window.
// Only this process's CPU counts: not the X server's, not the simulator's.
// "page" or "library" measures only that target (and the floor), e.g. to
// profile one of them.
//   xvfb-run -a -s "-screen 0 1920x1080x24" bench_live_page [seconds=10] [16|64: that run only, 0: both] [page|library]
#include "BenchCpu.h"
#include "BenchMemory.h"
#include "BenchEventLoop.h"
#include "BenchWindows.h"
#include "BenchXPuts.h"
#include "CBenchDevsim.h"
#include "CBenchEnvironment.h"
#include "CBenchVideo.h"
#include "CDisplayWidget.h"
#include "CGlobalLogic.h"
#include "CModelManager.h"
#include "CRealPlayWidget.h"
#include "CTurnTakingDecoders.h"
#include "CVideoFrame.h"
#include "CVideoWidget.h"
#include "CVideoWnd.h"
#include "DeviceTestSupport.h"
#include "KitTestSupport.h"
#include "OpenGLSurfaceFormat.h"
#include "QSubWidget.h"
#include "TavrinClient.h"
#include "TestAppDir.h"

#include <QApplication>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QSurfaceFormat>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <optional>
#include <vector>

namespace {

constexpr int kMainStream = 0;
// Decoders in turn on one thread: enough pictures to rise above the noise.
constexpr int kFloorSeconds = 6;
// Windows of the plain-window run, past every live page's.
constexpr int kPlainWindowBase = 256 + 64 + 64;

struct Run
{
    int channels;
    QSize video;
    int rate;
};

enum class Targets { Both, PageOnly, LibraryOnly };

// Counts paint events: the cells' video frames and, apart, the widgets under
// them. The frames' pictures put straight into their X windows are counted
// by BenchXPuts.
class PaintCounter : public QObject
{
public:
    QSet<QObject *> frames;
    long framePaints = 0;
    long underPaints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++(frames.contains(watched) ? framePaints : underPaints);
        return false;
    }
};

// The CPU, page faults and context switches of a run are taken per picture
// sent: every one is decoded, also those a newer one replaces before it is
// painted.
struct Figures
{
    Usage perPicture; // CPU seconds, faults and switches
    long sent = 0;
    long painted = 0;
    bool measured = false;
    double underPerPicture = 0;
    double load = 0; // the machine's load average at the end of the run
    qint64 pssPerStream = 0; // what each playing stream added to the page's memory
    // Of that, the libraries the process first mapped while the streams
    // started (the one-time OpenGL capability test's), all streams together:
    // their PSS, a share that moves with the other processes that map them,
    // and their private pages, which are this process's alone.
    LibraryMemory newLibraries;
    // What each stream past the first added: the first cell plays alone for
    // a loop of the video, then the others start. What a process pays once
    // (the capability test's libraries, the decode threads) is left out.
    qint64 pssPastFirst = 0;
    int threads = 0;         // the process's threads while the streams play
};

// The page's streams with only some of its cells shown: the layout is made
// smaller while every stream plays on.
struct HiddenCells
{
    int shown = 0;
    double cores = 0;       // CPU seconds a second, with `shown` cells shown
    double coresAllShown = 0;
    long sentToShown = 0;   // pictures sent for the shown cells
    long paintedShown = 0;
    long paintedHidden = 0; // pictures that reached a hidden cell's window
    double load = 0;
};

Figures figuresOf(const Usage &used, const Run &run, int seconds, long painted)
{
    Figures figures;
    figures.sent = long(run.channels) * run.rate * seconds;
    figures.perPicture = used * (1.0 / double(figures.sent));
    figures.painted = painted;
    figures.load = loadAverage();
    figures.measured = true;
    return figures;
}

// The calls of the core library's one-time OpenGL capability test
// (COpenGLThread::TestOpenGL, run at a process's first Play), with its
// surface format: the context is made current, asked, and let go.
bool openGLFound()
{
    const QSurfaceFormat format = tavrin::openGLSurfaceFormat();
    QOffscreenSurface surface;
    surface.setFormat(format);
    surface.create();
    QOpenGLContext context;
    context.setFormat(format);
    if (!surface.isValid() || !context.create() || !context.makeCurrent(&surface))
        return false;
    const bool asked = context.functions()->glGetString(GL_SHADING_LANGUAGE_VERSION) != nullptr;
    context.doneCurrent();
    return asked;
}

// What the capability test leaves in a process: private pages, PSS and
// threads before it, after it, and after the allocator gave back what it
// could (malloc_trim).
struct CapabilityTestCost
{
    bool found = false;
    qint64 pss[3] = {};
    qint64 privateBytes[3] = {};
    int threads[3] = {};
};

// bench_live_page --capability-test: the test alone in a fresh process on the
// X server, as a client's first Play runs it.
int capabilityTestMain(int argc, char **argv)
{
    QApplication app(argc, argv);
    CapabilityTestCost cost;
    const auto take = [&](int when) {
        spin(500);
        cost.pss[when] = pssBytes();
        cost.privateBytes[when] = privateBytes();
        cost.threads[when] = threadCount();
    };
    take(0);
    cost.found = openGLFound();
    take(1);
    malloc_trim(0);
    take(2);
    std::printf("%d", cost.found ? 1 : 0);
    for (int when = 0; when < 3; ++when)
        std::printf(" %lld %lld %d", static_cast<long long>(cost.pss[when]),
                    static_cast<long long>(cost.privateBytes[when]), cost.threads[when]);
    std::printf("\n");
    return 0;
}

std::optional<CapabilityTestCost> measureCapabilityTest()
{
    QProcess test;
    test.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    test.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--capability-test")});
    if (!test.waitForFinished(60000) || test.exitCode() != 0)
        return std::nullopt;
    const QList<QByteArray> fields = test.readAllStandardOutput().simplified().split(' ');
    if (fields.size() < 10)
        return std::nullopt;
    CapabilityTestCost cost;
    cost.found = fields[0] == "1";
    for (int when = 0; when < 3; ++when) {
        cost.pss[when] = fields[1 + 3 * when].toLongLong();
        cost.privateBytes[when] = fields[2 + 3 * when].toLongLong();
        cost.threads[when] = fields[3 + 3 * when].toInt();
    }
    return cost;
}

void printCapabilityTest()
{
    const std::optional<CapabilityTestCost> cost = measureCapabilityTest();
    if (!cost) {
        std::printf("\nOpenGL capability test: not measured\n");
        return;
    }
    std::printf("\nOpenGL found: %s (the player's fisheye rendering is on)\n", cost->found ? "yes" : "no");
    std::printf("the OpenGL capability test (once a process, at the first Play; its calls in a process of their "
                "own) leaves private %.1f MB, PSS %.1f MB and %d threads; once the allocator gives back what the "
                "context used (malloc_trim, as the core library does after it) private %.1f MB, PSS %.1f MB, "
                "%d threads\n",
                double(cost->privateBytes[1] - cost->privateBytes[0]) / 1e6, double(cost->pss[1] - cost->pss[0]) / 1e6,
                cost->threads[1] - cost->threads[0], double(cost->privateBytes[2] - cost->privateBytes[0]) / 1e6,
                double(cost->pss[2] - cost->pss[0]) / 1e6, cost->threads[2] - cost->threads[0]);
}

bool waitOnline(CGlobalLogic *gateway, int device, int channels)
{
    return waitFor([&] { return gateway->getOnlineChannelCount(device) >= channels; }, 30000);
}

// The page as the operator sees it, with one cell for each stream.
void showPage(CRealPlayWidget *page, const Run &run)
{
    page->resize(1900, 1040);
    page->show();
    spin(500);
    page->setWindowMode(run.channels);
    spin(500);
}

QSize cellSizeOf(const Run &run)
{
    CRealPlayWidget page(nullptr, 0);
    showPage(&page, run);
    return page.display()->grid()->cellAt(0)->surface()->videoFrame()->size();
}

// With the page's streams playing, the layout shows only the first `shown`
// cells: the cost of the streams whose cells nobody sees, and the pictures
// that reach the shown and the hidden cells.
HiddenCells measureHiddenCells(CRealPlayWidget *page, const Run &run, int seconds, int shown, const Figures &allShown,
                               const Usage &idle)
{
    HiddenCells hidden;
    hidden.shown = shown;
    hidden.coresAllShown = allShown.perPicture.cpu * double(allShown.sent) / seconds;
    CVideoWnd *grid = page->display()->grid();
    page->setWindowMode(shown);
    spin(2000);
    QSet<WId> shownWindows;
    QSet<WId> hiddenWindows;
    for (int i = 0; i < run.channels; ++i)
        (i < shown ? shownWindows : hiddenWindows).insert(grid->cellAt(i)->surface()->videoFrame()->winId());
    BenchXPuts::watch(hiddenWindows);
    const Usage used = measureUsage(seconds);
    hidden.paintedHidden = BenchXPuts::counted();
    BenchXPuts::watch(shownWindows);
    measureUsage(seconds / 2); // and the shown cells' pictures, apart
    hidden.paintedShown = BenchXPuts::counted();
    hidden.sentToShown = long(shown) * run.rate * (seconds / 2);
    hidden.cores = (used - idle).cpu / seconds;
    hidden.load = loadAverage();
    page->setWindowMode(run.channels);
    return hidden;
}

void playCell(CRealPlayWidget *page, int device, int cell)
{
    page->setCurrentWindow(cell);
    page->onRealPlay(device, cell, kMainStream, 1);
}

// The first cell plays alone until its decoder's frames and its buffers have
// grown to what a stream keeps: a loop of the video. The page's memory then.
qint64 pssWithFirstCellPlaying(CRealPlayWidget *page, int device, const CBenchVideo &video)
{
    playCell(page, device, 0);
    CVideoWnd *grid = page->display()->grid();
    if (!waitFor([&] { return grid->cellAt(0)->isPlaying(); }, 60000))
        std::fprintf(stderr, "the first cell does not play\n");
    spin(1000 * (video.seconds() + 1));
    return pssBytes();
}

Figures measurePage(CGlobalLogic *gateway, int device, const Run &run, const CBenchVideo &video, int seconds,
                    QSize *cellSize, HiddenCells *hidden)
{
    CRealPlayWidget page(nullptr, 0);
    showPage(&page, run);
    const Usage idle = measureUsage(2) * (seconds / 2.0);
    const qint64 idlePss = pssBytes();
    const QSet<QString> idleFiles = mappedLibraries();
    const qint64 firstPss = pssWithFirstCellPlaying(&page, device, video);
    for (int i = 1; i < run.channels; ++i)
        playCell(&page, device, i);
    CVideoWnd *grid = page.display()->grid();
    const bool allPlaying = waitFor(
        [&] {
            for (int i = 0; i < run.channels; ++i)
                if (!grid->cellAt(i)->isPlaying())
                    return false;
            return true;
        },
        60000);
    if (!allPlaying)
        std::fprintf(stderr, "not every cell plays\n");
    spin(2000);
    PaintCounter counter;
    QSet<WId> frameWindows;
    for (int i = 0; i < run.channels; ++i) {
        CVideoFrame *frame = grid->cellAt(i)->surface()->videoFrame();
        counter.frames.insert(frame);
        frameWindows.insert(frame->winId());
        frame->installEventFilter(&counter);
    }
    BenchXPuts::watch(frameWindows);
    for (QWidget *w = grid->cellAt(0)->surface()->videoFrame()->parentWidget(); w; w = w->parentWidget())
        w->installEventFilter(&counter);
    *cellSize = grid->cellAt(0)->surface()->videoFrame()->size();
    const Usage used = measureUsage(seconds) - idle;
    const long painted = counter.framePaints + BenchXPuts::counted();
    Figures figures = figuresOf(used, run, seconds, painted);
    const qint64 allPss = pssBytes();
    figures.pssPerStream = (allPss - idlePss) / run.channels;
    figures.pssPastFirst = run.channels > 1 ? (allPss - firstPss) / (run.channels - 1) : 0;
    figures.newLibraries = memoryOfLibrariesOutside(idleFiles);
    figures.threads = threadCount();
    // The first cell's ancestors against the first cell's pictures.
    figures.underPerPicture = double(counter.underPaints) / double(qMax(1L, painted / run.channels));
    if (hidden)
        *hidden = measureHiddenCells(&page, run, seconds, run.channels / 4, figures, idle);
    page.closeAllVideo(0);
    waitFor([&] { return !grid->cellAt(0)->isPlaying(); }, 20000);
    spin(1000);
    return figures;
}

Figures measurePlainWindows(CGlobalLogic *gateway, int device, const Run &run, int seconds, QSize cellSize)
{
    const auto windows = showWindows(run.channels, cellSize, [](int i, WId id) {
        Tavrin_Client_CreatePlayWindow(kPlainWindowBase + i, id, 0);
    });
    spin(500);
    const Usage idle = measureUsage(2) * (seconds / 2.0);
    for (int i = 0; i < run.channels; ++i)
        gateway->startPreview(device, i, kPlainWindowBase + i, kMainStream);
    waitFor([&] { return gateway->isWindowPlaying(kPlainWindowBase + run.channels - 1); }, 60000);
    spin(3000);
    PaintCounter counter;
    QSet<WId> windowIds;
    for (const auto &window : windows) {
        counter.frames.insert(window.get());
        windowIds.insert(window->winId());
        window->installEventFilter(&counter);
    }
    BenchXPuts::watch(windowIds);
    const Usage used = measureUsage(seconds) - idle;
    Figures figures = figuresOf(used, run, seconds, counter.framePaints + BenchXPuts::counted());
    figures.threads = threadCount();
    for (int i = 0; i < run.channels; ++i)
        gateway->stopPreviewByWnd(kPlainWindowBase + i);
    spin(1000);
    return figures;
}

void printRow(const char *what, const Usage &perPicture, const Usage &floor, const QString &counts)
{
    std::printf("%-44s %10.3f %9.2f %9.2f %26s %9.2f\n", what, 1000 * perPicture.cpu, perPicture.faults(),
                perPicture.switches(), qPrintable(counts), perPicture.cpu / floor.cpu);
}

// A picture painted twice (an expose) hides one that was dropped: the
// count is the least that were.
QString countsOf(const Figures &figures)
{
    const long dropped = qMax(0L, figures.sent - figures.painted);
    return QStringLiteral("%1 %2 %3").arg(figures.sent, 8).arg(figures.painted, 8).arg(dropped, 8);
}

void printTarget(const char *what, const Figures &figures, const Usage &floor)
{
    if (figures.measured)
        printRow(what, figures.perPicture, floor, countsOf(figures));
}

// The player scales a picture for a cell of odd width one pixel narrower
// (libswscale's odd widths cost about three times the work): beside the
// floor at the cell's size, the floor for the scaling the player does.
void printEvenWidthFloor(const Figures &page, const Figures &plain, const Usage &floor, const Usage &evenFloor)
{
    printRow("floor scaled one pixel narrower (even)", evenFloor, floor, QString());
    std::printf("against that floor: library alone %.2f, page %.2f\n",
                plain.measured ? plain.perPicture.cpu / evenFloor.cpu : 0.0,
                page.measured ? page.perPicture.cpu / evenFloor.cpu : 0.0);
}

// The same decoders, scaled as the player scales, paced in real time on the
// player's own schedule: one thread, the pacer, takes each stream's turn when
// it falls due, and the other decode threads help with the turns it leaves
// late (CPacedTurns, as the player's CRendalaDecodePool). What decoding at
// the streams' own pace costs on this machine (threads that sleep and wake,
// the cores shared), apart from what the player does beside it. Taken
// between the targets and after them, like the floors in turn, each time as
// the median of a few samples: one sample moved by a third within a run.
constexpr int kPacedSamples = 3;
constexpr int kPacedSeconds = 4;

struct PacedFloor
{
    int threads = 0;
    std::vector<double> between; // CPU seconds a picture, between the targets
    std::vector<double> after;   // and after them
    static double median(std::vector<double> samples)
    {
        if (samples.empty())
            return 0;
        std::sort(samples.begin(), samples.end());
        return samples[samples.size() / 2];
    }
    double mean() const { return (median(between) + median(after)) / 2; }
};

std::vector<double> pacedSamples(const CTurnTakingDecoders &inTurn, int streams, QSize window, int threads)
{
    std::vector<double> samples;
    for (int i = 0; i < kPacedSamples; ++i)
        samples.push_back(inTurn.cpuPerPictureOnThePlayersSchedule(streams, window, kPacedSeconds, threads));
    return samples;
}

QString millisecondsOf(const std::vector<double> &samples)
{
    QStringList texts;
    for (double sample : samples)
        texts << QString::number(1000 * sample, 'f', 3);
    return texts.join(QStringLiteral(", "));
}

void printPacedFloor(const Figures &page, const Figures &plain, const Usage &floor, const PacedFloor &paced)
{
    if (paced.threads <= 0 || paced.mean() <= 0)
        return;
    std::printf("that floor on the player's schedule (a pacer and %d helpers): %.3f ms a picture, %.2f x it in "
                "turn (medians between the targets %.3f ms [%s], after them %.3f [%s])\n",
                paced.threads - 1, 1000 * paced.mean(), paced.mean() / floor.cpu, 1000 * PacedFloor::median(paced.between),
                qPrintable(millisecondsOf(paced.between)), 1000 * PacedFloor::median(paced.after),
                qPrintable(millisecondsOf(paced.after)));
    std::printf("against the paced floor: library alone %.2f, page %.2f\n",
                plain.measured ? plain.perPicture.cpu / paced.mean() : 0.0,
                page.measured ? page.perPicture.cpu / paced.mean() : 0.0);
}

struct Memory
{
    qint64 floorPerStream = 0;  // the floor's decoder, scaler and picture
    qint64 floorPastFirst = 0;  // the same, each stream past the first
    qint64 ffmpegPerStream = 0; // one ffmpeg process doing the same decoding and scaling
};

double mb(qint64 bytes)
{
    return double(bytes) / 1e6;
}

double ratio(qint64 part, qint64 whole)
{
    return whole > 0 ? double(part) / double(whole) : 0.0;
}

// One line of what a stream adds: the page beside the floor and ffmpeg.
void printPerStream(const char *what, qint64 page, qint64 floor, qint64 ffmpeg)
{
    std::printf("%s (PSS, MB): page %.2f, floor %.2f, one ffmpeg process %.2f; page / floor %.2f, page / ffmpeg %.2f\n",
                what, mb(page), mb(floor), mb(ffmpeg), ratio(page, floor), ratio(page, ffmpeg));
}

void printMemory(const Run &run, const Figures &page, const Figures &plain, const Memory &memory)
{
    if (page.measured)
        printPerStream("memory added per stream", page.pssPerStream, memory.floorPerStream, memory.ffmpegPerStream);
    if (page.measured && page.newLibraries.pss > 0) {
        const qint64 perStream = page.newLibraries.pss / run.channels;
        const qint64 withoutLibraries = page.pssPerStream - perStream;
        std::printf("of the page's, libraries first loaded while the streams started (once a process): PSS %.1f MB "
                    "(%.2f a stream), private %.1f MB; without their PSS %.2f, / floor %.2f\n",
                    mb(page.newLibraries.pss), mb(perStream), mb(page.newLibraries.privateBytes), mb(withoutLibraries),
                    ratio(withoutLibraries, memory.floorPerStream));
    }
    if (page.measured)
        printPerStream("memory added by each stream past the first", page.pssPastFirst, memory.floorPastFirst,
                       memory.ffmpegPerStream);
    std::printf("threads while the streams play: page %d, library alone %d\n", page.threads, plain.threads);
}

void printHiddenCells(const Run &run, const HiddenCells &hidden)
{
    if (hidden.shown == 0)
        return;
    std::printf("%d streams, %d cells shown: %.1f%% of a core against %.1f%% with all shown (%.2f x); "
                "shown cells: %ld sent, %ld painted, %ld dropped; hidden cells painted %ld; load %.1f\n",
                run.channels, hidden.shown, 100 * hidden.cores, 100 * hidden.coresAllShown,
                hidden.coresAllShown > 0 ? hidden.cores / hidden.coresAllShown : 0.0, hidden.sentToShown,
                hidden.paintedShown, qMax(0L, hidden.sentToShown - hidden.paintedShown), hidden.paintedHidden,
                hidden.load);
}

void printRun(const Run &run, int seconds, QSize cell, const Figures &page, const Figures &plain, const Usage &floor,
              const std::optional<Usage> &evenFloor, const PacedFloor &paced, double floorLoad)
{
    std::printf("\n%d x %dx%d@%d main streams into %d cells of %dx%d, %d s\n", run.channels, run.video.width(),
                run.video.height(), run.rate, run.channels, cell.width(), cell.height(), seconds);
    std::printf("%-44s %10s %9s %9s %8s %8s %8s %9s\n", "this process, per picture", "CPU ms", "faults", "switches",
                "sent", "painted", "dropped", "vs floor");
    printRow("floor: libavcodec + libswscale in turn", floor, floor, QString());
    printTarget("library alone: plain windows", plain, floor);
    printTarget("live page: skin, style sheet, cells", page, floor);
    if (page.measured && plain.measured)
        std::printf("%-58s %20.2f\n", "page / library alone", page.perPicture.cpu / plain.perPicture.cpu);
    if (page.measured) {
        std::printf("%-58s %20.2f\n", "paints of the widgets under a cell's frame per picture", page.underPerPicture);
        std::printf("switches: %.2f voluntary + %.2f pre-empted a picture (page)\n", page.perPicture.voluntarySwitches,
                    page.perPicture.involuntarySwitches);
    }
    if (plain.measured)
        std::printf("switches: %.2f voluntary + %.2f pre-empted a picture (library alone)\n",
                    plain.perPicture.voluntarySwitches, plain.perPicture.involuntarySwitches);
    if (evenFloor)
        printEvenWidthFloor(page, plain, floor, *evenFloor);
    printPacedFloor(page, plain, evenFloor ? *evenFloor : floor, paced);
    std::printf("load average at the end of each measurement: page %.1f, library alone %.1f, floor %.1f\n", page.load,
                plain.load, floorLoad);
}

// The floor's memory in a process of its own (this program again, with
// --floor-memory): in this one, memory the page freed would be reused.
CTurnTakingDecoders::AddedMemory floorPssPerStream(const CBenchVideo &video, int streams, QSize window)
{
    QProcess floor;
    floor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    floor.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--floor-memory"), video.path(), QString::number(video.frameRate()),
                 QString::number(video.seconds()), QString::number(streams),
                 QStringLiteral("%1x%2").arg(window.width()).arg(window.height())});
    if (!floor.waitForFinished(120000) || floor.exitCode() != 0)
        return {};
    const QList<QByteArray> figures = floor.readAllStandardOutput().simplified().split(' ');
    CTurnTakingDecoders::AddedMemory added;
    added.perStream = figures.value(0).toLongLong();
    added.pastFirst = figures.value(1).toLongLong();
    return added;
}

// bench_live_page --floor-memory VIDEO RATE SECONDS STREAMS WxH: prints the
// bytes each stream's decoder, scaler and picture add, and those each stream
// past the first adds (CTurnTakingDecoders).
int floorMemoryMain(int argc, char **argv)
{
    QSize window;
    if (argc < 7 || !CBenchVideo::parseSize(QString::fromLocal8Bit(argv[6]), &window))
        return 1;
    CBenchVideo video;
    video.adopt(QString::fromLocal8Bit(argv[2]), QSize(), atoi(argv[3]), atoi(argv[4]));
    const CTurnTakingDecoders::AddedMemory added = CTurnTakingDecoders(video).pssAddedPerStream(atoi(argv[5]), window);
    std::printf("%lld %lld\n", static_cast<long long>(added.perStream), static_cast<long long>(added.pastFirst));
    return 0;
}

// The shipped skin comes from the sources: CTest gives their folder to every
// test, and a benchmark run by hand finds the one it was built from.
void findSourceFolder()
{
    if (qEnvironmentVariableIsEmpty("TAVRIN_SOURCE_DIR"))
        qputenv("TAVRIN_SOURCE_DIR", TAVRIN_TEST_SOURCE_DIR);
}

Targets targetsOf(int argc, char **argv)
{
    const QByteArray name = argc > 3 ? QByteArray(argv[3]) : QByteArray();
    if (name == "page")
        return Targets::PageOnly;
    if (name == "library")
        return Targets::LibraryOnly;
    return Targets::Both;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && QByteArray(argv[1]) == "--floor-memory")
        return floorMemoryMain(argc, argv);
    if (argc > 1 && QByteArray(argv[1]) == "--capability-test")
        return capabilityTestMain(argc, argv);
    findSourceFolder();
    const CBenchEnvironment environment(CBenchEnvironment::LibraryProgress::Quiet);
    const TestAppDir appDir;
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? qMax(2, atoi(argv[1])) : 10;
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        std::fprintf(stderr, "warning: platform %s, not an X server\n", qPrintable(QGuiApplication::platformName()));
    if (!KitTest::loadShippedSkin(appDir) || !KitTest::applyShippedStyleSheet()) {
        std::fprintf(stderr, "the shipped skin did not load\n");
        return 1;
    }
    CModelManager::Instance();
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    if (gateway->userLogin("admin", "", 0, QString()) != 1 || !DeviceTest::loginSettled()) {
        std::fprintf(stderr, "operator login failed\n");
        return 1;
    }
    gateway->loadLocalDeviceList();

    const Run runs[] = {{16, QSize(1920, 1080), 25}, {64, QSize(640, 360), 15}};
    const int only = argc > 2 ? atoi(argv[2]) : 0;
    const Targets targets = targetsOf(argc, argv);
    for (const Run &run : runs) {
        if (only > 0 && run.channels != only)
            continue;
        QTemporaryDir dir;
        CBenchVideo video;
        CBenchDevsim sim;
        QString error;
        if (!video.makeLoop(dir.path(), run.video, run.rate, false, &error)
            || !sim.startLooping(run.channels, video.path(), &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        const int device = gateway->addDevice(0, 0, "127.0.0.1", sim.port(0), QString(), "admin", "",
                                              QStringLiteral("bench%1").arg(run.channels), 0, 0, 0, 0);
        if (device <= 0 || !waitOnline(gateway, device, run.channels)) {
            std::fprintf(stderr, "the recorder's channels never came online\n");
            return 1;
        }
        QSize cell;
        const CTurnTakingDecoders inTurn(video);
        Figures page;
        HiddenCells hidden;
        if (targets == Targets::LibraryOnly)
            cell = cellSizeOf(run);
        else
            page = measurePage(gateway, device, run, video, seconds, &cell, run.channels == 16 ? &hidden : nullptr);
        // The floors between the two targets and after them: a busy machine's
        // speed drifts, and the mean of the two stands beside both. For a
        // cell of odd width, the floor a pixel narrower is taken beside it
        // each time.
        const QSize evenCell = cell.width() % 2 == 1 ? cell - QSize(1, 0) : QSize();
        const Usage floorBetween = inTurn.usagePerPicture(run.channels, cell, kFloorSeconds);
        const Usage evenBetween = evenCell.isValid() ? inTurn.usagePerPicture(run.channels, evenCell, kFloorSeconds) : Usage();
        // The player scales to the even width: the paced floor and the memory are taken so too.
        const QSize scaled = evenCell.isValid() ? evenCell : cell;
        PacedFloor paced;
        paced.threads = CTurnTakingDecoders::threadsAsThePlayer(run.channels);
        paced.between = pacedSamples(inTurn, run.channels, scaled, paced.threads);
        Figures plain;
        if (targets != Targets::PageOnly)
            plain = measurePlainWindows(gateway, device, run, seconds, cell);
        gateway->removeDevice(device);
        sim.stop();
        const Usage floorAfter = inTurn.usagePerPicture(run.channels, cell, kFloorSeconds);
        const Usage evenAfter = evenCell.isValid() ? inTurn.usagePerPicture(run.channels, evenCell, kFloorSeconds) : Usage();
        paced.after = pacedSamples(inTurn, run.channels, scaled, paced.threads);
        const Usage floor = (floorBetween + floorAfter) * 0.5;
        std::optional<Usage> evenFloor;
        if (evenCell.isValid())
            evenFloor = (evenBetween + evenAfter) * 0.5;
        const double floorLoad = loadAverage();
        Memory memory;
        const CTurnTakingDecoders::AddedMemory floorMemory =
            floorPssPerStream(video, run.channels, scaled);
        memory.floorPerStream = floorMemory.perStream;
        memory.floorPastFirst = floorMemory.pastFirst;
        memory.ffmpegPerStream = ffmpegPssPerStream(video, run.channels, scaled, 6);
        printRun(run, seconds, cell, page, plain, floor, evenFloor, paced, floorLoad);
        std::printf("floor between the targets %.3f ms, after them %.3f ms a picture\n", 1000 * floorBetween.cpu,
                    1000 * floorAfter.cpu);
        if (evenFloor)
            std::printf("floor a pixel narrower between the targets %.3f ms, after them %.3f ms a picture\n",
                        1000 * evenBetween.cpu, 1000 * evenAfter.cpu);
        printMemory(run, page, plain, memory);
        printHiddenCells(run, hidden);
        std::fflush(stdout);
    }
    printCapabilityTest();
    std::printf("(the X server's and the simulator's CPU are not counted)\n");
    CModelManager::UnInstance();
    CGlobalLogic::UnInstance();
    return 0;
}
