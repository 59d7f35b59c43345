#include "BenchCosts.h"

#include "CBenchVideo.h"
#include "CTurnTakingDecoders.h"

#include <QString>
#include <cstdio>

namespace {
// Decoders in turn run on one thread: enough pictures to rise above the noise,
// without making a 16 x 1080p run last minutes.
constexpr int MaxSecondsInTurn = 8;

void printAnchor(const QString &name, double anchor, double perPicture, int frameRate)
{
    if (anchor > 0)
        std::printf("%-56s %11.3f %13.2f %7.2f\n", qPrintable(name), 1000 * anchor, 100 * anchor * frameRate,
                    perPicture / anchor);
}
} // namespace

FfmpegAnchors measureFfmpegAnchors(const CBenchVideo &video, int seconds, QSize window, int frameRate, int atOnce)
{
    FfmpegAnchors anchors;
    anchors.decodeOnly = video.ffmpegCpuPerSecond(seconds, QSize()) / frameRate;
    anchors.decodeScale = video.ffmpegCpuPerSecond(seconds, window) / frameRate;
    anchors.atOnce = atOnce;
    if (atOnce > 1) {
        anchors.decodeOnlyAtOnce = video.ffmpegCpuPerSecond(seconds, QSize(), atOnce) / frameRate;
        anchors.decodeScaleAtOnce = video.ffmpegCpuPerSecond(seconds, window, atOnce) / frameRate;
        const CTurnTakingDecoders inTurn(video);
        const int inTurnSeconds = qMin(seconds, MaxSecondsInTurn);
        anchors.decodeOnlyInTurn = inTurn.cpuPerPicture(atOnce, QSize(), inTurnSeconds);
        anchors.decodeScaleInTurn = inTurn.cpuPerPicture(atOnce, window, inTurnSeconds);
        anchors.decodeScaleThreadEach = inTurn.cpuPerPictureInRealTime(atOnce, window, inTurnSeconds, atOnce);
        anchors.threadsPerCore = CTurnTakingDecoders::threadsAsThePlayer(atOnce);
        anchors.decodeScaleThreadPerCore =
            inTurn.cpuPerPictureInRealTime(atOnce, window, inTurnSeconds, anchors.threadsPerCore);
    }
    return anchors;
}

void printCosts(const char *what, double perPicture, const FfmpegAnchors &anchors, QSize window, int frameRate)
{
    const QString scaled = QStringLiteral("-vf scale=%1:%2 -pix_fmt bgra").arg(window.width()).arg(window.height());
    const QString atOnce = QStringLiteral("ffmpeg x%1 at once ").arg(anchors.atOnce);
    std::printf("%-56s %11s %13s %7s\n", "CPU", "ms/picture", "% core/stream", "ratio");
    std::printf("%-56s %11.3f %13.2f\n", what, 1000 * perPicture, 100 * perPicture * frameRate);
    printAnchor(QStringLiteral("ffmpeg -threads 1 -f null (decode only)"), anchors.decodeOnly, perPicture, frameRate);
    printAnchor(QStringLiteral("ffmpeg ... ") + scaled, anchors.decodeScale, perPicture, frameRate);
    if (anchors.atOnce > 1) {
        printAnchor(atOnce + QStringLiteral("(decode only)"), anchors.decodeOnlyAtOnce, perPicture, frameRate);
        printAnchor(atOnce + scaled, anchors.decodeScaleAtOnce, perPicture, frameRate);
        const QString inTurn = QStringLiteral("libavcodec x%1 in turn, one thread ").arg(anchors.atOnce);
        printAnchor(inTurn + QStringLiteral("(decode only)"), anchors.decodeOnlyInTurn, perPicture, frameRate);
        printAnchor(inTurn + QStringLiteral("+ libswscale"), anchors.decodeScaleInTurn, perPicture, frameRate);
        printAnchor(QStringLiteral("the same in real time, a thread a stream"), anchors.decodeScaleThreadEach,
                    perPicture, frameRate);
        printAnchor(QStringLiteral("the same in real time, %1 threads").arg(anchors.threadsPerCore),
                    anchors.decodeScaleThreadPerCore, perPicture, frameRate);
    }
}
