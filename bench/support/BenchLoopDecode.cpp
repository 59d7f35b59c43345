#include "BenchLoopDecode.h"

#include "BenchCpu.h"
#include "CVideoLoop.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

double ffmpegDecodeSeconds(const devsim::CVideoLoop &loop, int frames)
{
    QTemporaryDir dir;
    auto run = [&](int count) {
        const QString elementary = dir.filePath(QString("stream%1.h264").arg(count));
        QFile file(elementary);
        file.open(QIODevice::WriteOnly);
        for (int i = 0; i < count; ++i)
            file.write(loop.frame(i).data.data(), qint64(loop.frame(i).data.size()));
        file.close();
        const double before = cpuSeconds(RUSAGE_CHILDREN);
        QProcess ffmpeg;
        ffmpeg.start("ffmpeg", {"-v", "error", "-threads", "1", "-f", "h264", "-i", elementary, "-f", "null", "-"});
        ffmpeg.waitForFinished(-1);
        return cpuSeconds(RUSAGE_CHILDREN) - before;
    };
    return run(frames) - run(1);
}
