#include "BenchMemory.h"

#include "CBenchVideo.h"

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QThread>

namespace {

QString procFile(qint64 pid, const char *name)
{
    return pid > 0 ? QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(name))
                   : QStringLiteral("/proc/self/%1").arg(QLatin1String(name));
}

// The value of a "Name:   value" line, its first number.
qint64 fieldOf(const QString &path, const QByteArray &name)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : file.readAll().split('\n'))
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

QStringList ffmpegArguments(const CBenchVideo &video, const QString &input, int streams, QSize window)
{
    const QString format = video.path().endsWith(QLatin1String(".h265")) ? QStringLiteral("hevc") : QStringLiteral("h264");
    QStringList arguments{"-v", "error", "-nostdin"};
    for (int i = 0; i < streams; ++i)
        arguments << "-re" << "-threads" << "1" << "-f" << format << "-framerate" << QString::number(video.frameRate())
                  << "-i" << input;
    const QString scale = QStringLiteral("scale=%1:%2:flags=fast_bilinear,format=bgra").arg(window.width()).arg(window.height());
    for (int i = 0; i < streams; ++i)
        arguments << "-map" << QStringLiteral("%1:v").arg(i) << "-vf" << scale << "-f" << "null" << "-";
    return arguments;
}

qint64 ffmpegPss(const CBenchVideo &video, const QString &input, int streams, QSize window, int seconds)
{
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    ffmpeg.start(QStringLiteral("ffmpeg"), ffmpegArguments(video, input, streams, window));
    if (!ffmpeg.waitForStarted())
        return 0;
    QThread::sleep(seconds);
    const qint64 pss = pssBytes(ffmpeg.processId());
    ffmpeg.kill();
    ffmpeg.waitForFinished();
    return pss;
}

enum class Share { Proportional, Private };

// Each mapping of a shared library in /proc/self/smaps: its PSS and its
// private pages (clean and dirty), in bytes.
template<typename Visit>
void forEachLibraryMapping(Visit visit)
{
    QFile file(QStringLiteral("/proc/self/smaps"));
    if (!file.open(QIODevice::ReadOnly))
        return;
    QString path;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 5 && fields[0].contains('-')) {
            // "start-end perms offset dev inode [path]"
            path = fields.size() >= 6 && fields[5].startsWith('/') && fields[5].contains(".so")
                       ? QString::fromLocal8Bit(fields[5])
                       : QString();
        } else if (path.isEmpty()) {
            continue;
        } else if (line.startsWith("Pss:")) {
            visit(path, Share::Proportional, fields.value(1).toLongLong() * 1024);
        } else if (line.startsWith("Private_Clean:") || line.startsWith("Private_Dirty:")) {
            visit(path, Share::Private, fields.value(1).toLongLong() * 1024);
        }
    }
}

} // namespace

QSet<QString> mappedLibraries()
{
    QSet<QString> files;
    forEachLibraryMapping([&](const QString &path, Share, qint64) { files.insert(path); });
    return files;
}

LibraryMemory memoryOfLibrariesOutside(const QSet<QString> &known)
{
    LibraryMemory memory;
    forEachLibraryMapping([&](const QString &path, Share share, qint64 bytes) {
        if (!known.contains(path))
            (share == Share::Proportional ? memory.pss : memory.privateBytes) += bytes;
    });
    return memory;
}

qint64 pssOfLibrariesOutside(const QSet<QString> &known)
{
    return memoryOfLibrariesOutside(known).pss;
}

qint64 privateBytes(qint64 pid)
{
    const QString rollup = procFile(pid, "smaps_rollup");
    return (fieldOf(rollup, "Private_Clean") + fieldOf(rollup, "Private_Dirty")) * 1024;
}

qint64 pssBytes(qint64 pid)
{
    return fieldOf(procFile(pid, "smaps_rollup"), "Pss") * 1024;
}

int threadCount(qint64 pid)
{
    return int(fieldOf(procFile(pid, "status"), "Threads"));
}

qint64 ffmpegPssPerStream(const CBenchVideo &video, int streams, QSize window, int seconds)
{
    if (streams < 2)
        return 0;
    // A raw stream cannot be looped by seeking: the loop, repeated past the time taken.
    const QString input = video.repeated(qMax(2, seconds / qMax(1, video.seconds()) + 2));
    const qint64 one = ffmpegPss(video, input, 1, window, seconds);
    const qint64 many = ffmpegPss(video, input, streams, window, seconds);
    QFile::remove(input);
    return one > 0 && many > 0 ? (many - one) / (streams - 1) : 0;
}
