#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>

// A test video for the simulator to loop (ffmpeg's testsrc2, every picture
// moving, as a camera's would) and ffmpeg decoding the very same bytes as the
// anchor a player is measured against.
class CBenchVideo
{
public:
    // Makes `seconds` of video of that size and rate, H.264 ("libx264") or
    // H.265 ("libx265"), one key frame a second, no B pictures, at a
    // camera's bit rate (0.08 bits a pixel: 4 Mbit/s at 1080p25), as a raw
    // elementary stream; false with *error when ffmpeg fails.
    bool make(const QString &path, QSize size, int frameRate, const QString &encoder, int seconds, QString *error);

    // make() into `folder` with what the decoding benchmarks loop: 4 seconds
    // of H.264, or of H.265 when h265.
    bool makeLoop(const QString &folder, QSize size, int frameRate, bool h265, QString *error);

    // "WxH" or "WxH@RATE" (the rate stays as it is when not given).
    static bool parseSize(const QString &text, QSize *size, int *frameRate = nullptr);
    // The arguments the decoding benchmarks share, from argv[3] on:
    // [video=WxH@RATE] [window=WxH] [h264|h265]; what is not given stays as
    // it is. False, the usage printed, on a size that does not read.
    static bool parseArguments(int argc, char **argv, QSize *videoSize, int *frameRate, QSize *window, bool *h265);

    // A video that make() wrote before (in another process).
    void adopt(const QString &path, QSize size, int frameRate, int seconds)
    {
        m_path = path;
        m_size = size;
        m_frameRate = frameRate;
        m_seconds = seconds;
    }

    const QString &path() const { return m_path; }
    QSize size() const { return m_size; }
    int frameRate() const { return m_frameRate; }
    int seconds() const { return m_seconds; }

    // CPU seconds `ffmpeg -threads 1` spends per second of this video:
    // decoding only, or decoding and scaling to `window` in BGRA (what a
    // player must do) when window is valid. The video is repeated to cover
    // at least `videoSeconds`, and a run on one pass is taken off, so that
    // ffmpeg's start-up does not count.
    // With atOnce > 1, that many ffmpeg run side by side, as a player's
    // streams do, and the figure is their CPU per process: the anchor then
    // shares the caches and memory bandwidth as the player did.
    double ffmpegCpuPerSecond(int videoSeconds, QSize window, int atOnce = 1) const;
    // CPU seconds `ffmpeg -c copy -f avi` spends per second of this video
    // writing it unchanged into an AVI file in `folder`, as a recorder does;
    // repeated and taken off as above, the median of three.
    double ffmpegAviCopyCpuPerSecond(int videoSeconds, const QString &folder) const;

    // A file of the video `passes` times over, beside it (the caller removes it).
    QString repeated(int passes) const;

private:
    // The arguments of one ffmpeg run on that input; run counts the side by side ones.
    using Arguments = std::function<QStringList(const QString &input, int run)>;
    double ffmpegCpu(const QString &input, const Arguments &arguments, int atOnce) const;
    double ffmpegPerSecond(int videoSeconds, const Arguments &arguments, int atOnce) const;

    QString m_path;
    QSize m_size;
    int m_frameRate = 0;
    int m_seconds = 0;
};
