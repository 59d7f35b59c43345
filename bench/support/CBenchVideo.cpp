#include "CBenchVideo.h"

#include "BenchCpu.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

bool CBenchVideo::make(const QString &path, QSize size, int frameRate, const QString &encoder, int seconds,
                       QString *error)
{
    const QString source = QStringLiteral("testsrc2=size=%1x%2:rate=%3").arg(size.width()).arg(size.height()).arg(frameRate);
    const QString format = encoder == QLatin1String("libx265") ? QStringLiteral("hevc") : QStringLiteral("h264");
    QStringList arguments{"-v", "error", "-y", "-f", "lavfi", "-i", source, "-t", QString::number(seconds),
                          "-c:v", encoder, "-pix_fmt", "yuv420p", "-bf", "0", "-g", QString::number(frameRate),
                          "-b:v", QString::number(qint64(size.width()) * size.height() * frameRate * 8 / 100)};
    if (format == QLatin1String("hevc"))
        arguments << "-x265-params" << "log-level=none";
    arguments << "-f" << format << path;
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    ffmpeg.start(QStringLiteral("ffmpeg"), arguments);
    if (!ffmpeg.waitForFinished(-1) || ffmpeg.exitCode() != 0) {
        *error = QStringLiteral("ffmpeg could not make the test video: ") + QString::fromUtf8(ffmpeg.readAll());
        return false;
    }
    m_path = path;
    m_size = size;
    m_frameRate = frameRate;
    m_seconds = seconds;
    return true;
}

bool CBenchVideo::makeLoop(const QString &folder, QSize size, int frameRate, bool h265, QString *error)
{
    return make(QDir(folder).filePath(h265 ? "loop.h265" : "loop.h264"), size, frameRate,
                h265 ? "libx265" : "libx264", 4, error);
}

bool CBenchVideo::parseArguments(int argc, char **argv, QSize *videoSize, int *frameRate, QSize *window, bool *h265)
{
    if ((argc > 3 && !parseSize(argv[3], videoSize, frameRate)) || (argc > 4 && !parseSize(argv[4], window))) {
        std::fprintf(stderr, "sizes are WxH (the video's as WxH@RATE)\n");
        return false;
    }
    *h265 = argc > 5 && QByteArray(argv[5]) == "h265";
    return true;
}

bool CBenchVideo::parseSize(const QString &text, QSize *size, int *frameRate)
{
    const QStringList parts = text.split(QLatin1Char('@'));
    const QStringList sides = parts.at(0).split(QLatin1Char('x'));
    if (sides.size() != 2 || sides[0].toInt() <= 0 || sides[1].toInt() <= 0)
        return false;
    *size = QSize(sides[0].toInt(), sides[1].toInt());
    if (parts.size() > 1 && frameRate)
        *frameRate = qMax(1, parts[1].toInt());
    return true;
}

QString CBenchVideo::repeated(int passes) const
{
    const QString path = m_path + QStringLiteral(".x%1").arg(passes);
    QFile in(m_path);
    QFile out(path);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        return QString();
    const QByteArray bytes = in.readAll();
    for (int i = 0; i < passes; ++i)
        out.write(bytes);
    return path;
}

double CBenchVideo::ffmpegCpu(const QString &input, const Arguments &arguments, int atOnce) const
{
    const double before = cpuSeconds(RUSAGE_CHILDREN);
    std::vector<std::unique_ptr<QProcess>> runs;
    for (int i = 0; i < atOnce; ++i) {
        runs.push_back(std::make_unique<QProcess>());
        runs.back()->start(QStringLiteral("ffmpeg"), arguments(input, i));
    }
    for (auto &ffmpeg : runs)
        ffmpeg->waitForFinished(-1);
    return (cpuSeconds(RUSAGE_CHILDREN) - before) / atOnce;
}

double CBenchVideo::ffmpegCpuPerSecond(int videoSeconds, QSize window, int atOnce) const
{
    return ffmpegPerSecond(
        videoSeconds,
        [window](const QString &input, int) {
            QStringList arguments{"-v", "error", "-threads", "1", "-i", input};
            if (window.isValid())
                arguments << "-vf" << QStringLiteral("scale=%1:%2").arg(window.width()).arg(window.height())
                          << "-pix_fmt" << "bgra";
            return arguments << "-f" << "null" << "-";
        },
        atOnce);
}

double CBenchVideo::ffmpegAviCopyCpuPerSecond(int videoSeconds, const QString &folder) const
{
    const QString rate = QString::number(m_frameRate);
    const QString format = m_path.endsWith(QLatin1String(".h265")) ? QStringLiteral("hevc") : QStringLiteral("h264");
    return ffmpegPerSecond(
        videoSeconds,
        [rate, format, folder](const QString &input, int run) {
            const QString output = QDir(folder).filePath(QStringLiteral("ffmpeg%1.avi").arg(run));
            return QStringList{"-v", "error", "-y", "-f", format, "-framerate", rate, "-i", input,
                               "-c", "copy", "-f", "avi", output};
        },
        1);
}

double CBenchVideo::ffmpegPerSecond(int videoSeconds, const Arguments &arguments, int atOnce) const
{
    const int passes = qMax(2, (videoSeconds + m_seconds - 1) / m_seconds + 1);
    const QString one = repeated(1);
    const QString many = repeated(passes);
    // The median of three pairs, as noise on a busy machine goes both ways;
    // side by side runs average out by themselves, one pair is enough.
    std::vector<double> runs;
    for (int run = 0; run < (atOnce > 1 ? 1 : 3); ++run)
        runs.push_back((ffmpegCpu(many, arguments, atOnce) - ffmpegCpu(one, arguments, atOnce))
                       / double((passes - 1) * m_seconds));
    std::sort(runs.begin(), runs.end());
    QFile::remove(one);
    QFile::remove(many);
    return runs[runs.size() / 2];
}
