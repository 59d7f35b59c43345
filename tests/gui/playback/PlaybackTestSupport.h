#pragma once

// Oracles and waits shared by the playback page's end-to-end tests.
#include "CSqlLogManager.h"
#include "FancyMessageBox.h"
#include "SqliteTool.h"
#include "Tidewell.h"

#include <QFile>
#include <QImage>
#include <QMap>
#include <QWidget>
#include <QProcess>
#include <QtTest>

namespace PlaybackTest {

inline QString run(const QString &program, const QStringList &arguments, int *exitCode = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// "codec,duration" of the first video stream, empty when ffprobe refuses the file.
inline QString probe(const QString &path, const QStringList &extra = {})
{
    int exitCode = 0;
    const QString out = run(QStringLiteral("ffprobe"),
                            extra + QStringList{"-v", "error", "-select_streams", "v:0", "-show_entries",
                                                "stream=codec_name:format=duration", "-of", "csv=p=0", path},
                            &exitCode);
    return exitCode == 0 ? out.simplified().replace(QLatin1Char(' '), QLatin1Char(',')) : QString();
}

// The video of a raw record file with its private heads stripped by the frame reader.
inline QByteArray elementaryStream(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    TidewellReader *reader = Tidewell_Create(qMax<int>(1024000, int(bytes.size()) + 1024));
    Tidewell_Input(reader, reinterpret_cast<const uint8_t *>(bytes.constData()), int(bytes.size()));
    QByteArray stream;
    TW_Frame frame;
    while (Tidewell_GetFrame(reader, &frame)) {
        if (frame.type != TW_FRAME_VIDEO)
            continue;
        const int head = frame.subtype == TW_SUBTYPE_KEY ? 16 : 8;
        stream.append(reinterpret_cast<const char *>(frame.data) + head, frame.length - head);
    }
    Tidewell_Destroy(reader);
    return stream;
}

inline bool loginSettled()
{
    return QTest::qWaitFor(
        [] {
            return run(QStringLiteral("sqlite3"),
                       sqliteArguments(CSqlLogManager::databasePath(),
                                       {"select count(*) from operateLogInfo where SubLogType = 1"}))
                   == "1";
        },
        30000);
}

// The mean difference per colour channel (0-255) between what a button shows
// and a picture drawn at the button's size, over the picture's opaque pixels.
inline double shownDifference(QWidget *button, const QString &picture)
{
    const QImage shown = button->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage expected =
        QImage(picture).scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_ARGB32);
    if (expected.isNull() || shown.isNull())
        return 255;
    double sum = 0;
    int counted = 0;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x) {
            const QRgb want = expected.pixel(x, y);
            if (qAlpha(want) < 255)
                continue;
            const QRgb got = shown.pixel(x, y);
            sum += std::abs(qRed(got) - qRed(want)) + std::abs(qGreen(got) - qGreen(want))
                   + std::abs(qBlue(got) - qBlue(want));
            ++counted;
        }
    return counted ? sum / (3.0 * counted) : 255;
}

// Which of the pictures (by name) the button shows: the one its pixels match
// closely and clearly better than every other; "none" otherwise.
inline QString shownPicture(QWidget *button, const QMap<QString, QString> &pictures)
{
    QString nearest = QStringLiteral("none");
    double best = 255;
    double second = 255;
    for (auto picture = pictures.cbegin(); picture != pictures.cend(); ++picture) {
        const double difference = shownDifference(button, picture.value());
        if (difference < best) {
            second = best;
            best = difference;
            nearest = picture.key();
        } else if (difference < second) {
            second = difference;
        }
    }
    return best < 8 && best * 3 < second ? nearest : QStringLiteral("none");
}

inline QString toast()
{
    return FancyMessageBox::Instance()->text();
}

// Receives the folders the program asks the desktop to open.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened << url; }
};

} // namespace PlaybackTest
