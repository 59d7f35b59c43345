// The decode channel's own record files (plan, motion, alarm) fed with real
// encoded video in the maker's private-head stream, checked with ffprobe, the
// frame reader and libavcodec.
#include "CDecodeSoftChannel.h"
#include "ElementaryStream.h"
#include "EncodedTestVideo.h"
#include "Tidewell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace tavrin;

namespace {

constexpr int Width = 320;
constexpr int Height = 240;

// Feeds data in blocks of the given sizes, cycling, cut anywhere.
void feed(CDecodeChannel &channel, const QByteArray &data, std::initializer_list<int> sizes = {700, 3001, 57})
{
    const auto *p = reinterpret_cast<const uint8_t *>(data.constData());
    qsizetype offset = 0;
    while (offset < data.size()) {
        for (int size : sizes) {
            const int n = int(qMin<qsizetype>(size, data.size() - offset));
            if (n <= 0)
                break;
            channel.InputData(0, p + offset, n, 0, 0, 0, 0);
            offset += n;
        }
    }
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct ReadBack
{
    int frames = 0;
    int keyFrames = 0;
    bool firstIsKey = false;
    int leftover = 0;  // bytes after the last whole frame
    QByteArray elementary;
};

// Reads a raw record file back with the frame reader.
ReadBack readRawFile(const QString &path)
{
    ReadBack out;
    const QByteArray data = readAll(path);
    TidewellReader *reader = Tidewell_Create(4 << 20);
    const auto *p = reinterpret_cast<const uint8_t *>(data.constData());
    qsizetype used = 0;
    qsizetype offset = 0;
    TW_Frame frame;
    while (offset < data.size()) {
        const int n = int(qMin<qsizetype>(65536, data.size() - offset));
        Tidewell_Input(reader, p + offset, n);
        offset += n;
        while (Tidewell_GetFrame(reader, &frame)) {
            if (frame.type == TW_FRAME_VIDEO) {
                const bool key = frame.subtype == TW_SUBTYPE_KEY;
                if (out.frames == 0)
                    out.firstIsKey = key;
                out.keyFrames += key;
                ++out.frames;
                const int head = key ? 16 : 8;
                out.elementary.append(reinterpret_cast<const char *>(frame.data) + head, frame.length - head);
            }
            used += frame.length;
        }
    }
    Tidewell_Destroy(reader);
    out.leftover = int(data.size() - used);
    return out;
}

QString probe(const QString &avi)
{
    QProcess p;
    p.start("ffprobe", {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                        "stream=codec_name,width,height,nb_read_frames", "-of", "csv=p=0", avi});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardError()) + QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

std::unique_ptr<CDecodeSoftChannel> recordingChannel(int vendor)
{
    // As in the scheduled-recording program: a frame reader and no player.
    auto channel = std::make_unique<CDecodeSoftChannel>(40);
    channel->SetVendor(vendor);
    channel->CreateFrameReader(0);
    return channel;
}

} // namespace

class TestLocalRecordWriter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void h264StreamMakesAviFromTheFirstKeyFrame();
    void h265StreamTurnsAviIntoRawH265();
    void rawPlanFileKeepsEveryBlockAndTheLast();
    void oversizedBlocksPassTheHoldBack();
    void startOnARecordingKindEndsIt();
    void lostBytesWaitForTheNextKeyFrame();
    void streamIsParsedOnlyWhileRecording();
    void aviFilesSplitAtTheirSizeLimit_data();
    void aviFilesSplitAtTheirSizeLimit();

private:
    QTemporaryDir m_dir;
    QList<EncodedFrame> m_h264;
    QList<EncodedFrame> m_h265;
};

void TestLocalRecordWriter::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_h264 = encodeTestVideo(Width, Height, 60, 20);
    m_h265 = encodeTestVideo(Width, Height, 60, 20, AV_CODEC_ID_HEVC);
    QCOMPARE(m_h264.size(), 60);
    QCOMPARE(m_h265.size(), 60);
}

void TestLocalRecordWriter::h264StreamMakesAviFromTheFirstKeyFrame()
{
    auto channel = recordingChannel(VendorMaker);
    const QString plan = m_dir.filePath("Ch1_Gate/20190305_140709123.avi");
    const QString motion = m_dir.filePath("Motion/Ch1_Gate/20190305140709123.avi");
    QVERIFY(channel->StartPlanRecord(plan.toLocal8Bit().constData()));
    QVERIFY(channel->StartMotionRecord(motion.toLocal8Bit().constData()));
    QVERIFY(channel->IsPlanRecording() && channel->IsMotionRecording());
    // The stream is joined in the middle of a group: 5 frames before a key frame.
    feed(*channel, privateHeadStream(m_h264.mid(15), Width, Height));
    bool h265 = true;
    QVERIFY(channel->StopPlanRecord(&h265));
    QVERIFY(!h265);
    QVERIFY(channel->StopMotionRecord());
    QVERIFY(!channel->IsPlanRecording());
    QVERIFY(!channel->StopMotionRecord()); // nothing open any more
    for (const QString &avi : {plan, motion})
        QCOMPARE(probe(avi), QString("h264,320,240,40"));
    QVERIFY(!QFile::exists(plan + ".idx"));
}

// Without an open file the frame reader rests; a file started in the middle
// of a frame begins cleanly at the next key frame (frames 40-59 here).
void TestLocalRecordWriter::streamIsParsedOnlyWhileRecording()
{
    auto channel = recordingChannel(VendorMaker);
    const QByteArray stream = privateHeadStream(m_h264, Width, Height);
    const qsizetype cut = stream.size() / 2 + 13;
    feed(*channel, stream.left(cut));
    QCOMPARE(channel->codecKind(), int(TW_CODEC_UNKNOWN));
    const QString plan = m_dir.filePath("idle/plan.avi");
    QVERIFY(channel->StartPlanRecord(plan.toLocal8Bit().constData()));
    feed(*channel, stream.mid(cut));
    bool h265 = true;
    QVERIFY(channel->StopPlanRecord(&h265));
    QVERIFY(!h265);
    QCOMPARE(channel->codecKind(), int(TW_CODEC_H264));
    QCOMPARE(probe(plan), QString("h264,320,240,20"));
}

void TestLocalRecordWriter::h265StreamTurnsAviIntoRawH265()
{
    auto channel = recordingChannel(VendorMaker);
    const QString plan = m_dir.filePath("h265/plan.avi");
    const QString alarm = m_dir.filePath("h265/alarm.avi");
    QVERIFY(channel->StartPlanRecord(plan.toLocal8Bit().constData()));
    QVERIFY(channel->StartAlarmRecord(alarm.toLocal8Bit().constData()));
    feed(*channel, privateHeadStream(m_h265.mid(15), Width, Height, 25, PrivateFrameHead::EncodingH265));
    QCOMPARE(channel->codecKind(), int(TW_CODEC_H265));
    QCOMPARE(channel->GetPlanRecordPath(), m_dir.filePath("h265/plan.h265").toLocal8Bit());
    bool h265 = false;
    QVERIFY(channel->StopPlanRecord(&h265));
    QVERIFY(h265);
    QVERIFY(channel->StopAlarmRecord());
    for (const QString &name : {QString("plan"), QString("alarm")}) {
        QVERIFY(!QFile::exists(m_dir.filePath("h265/" + name + ".avi")));
        const ReadBack back = readRawFile(m_dir.filePath("h265/" + name + ".h265"));
        // Every frame from the first key frame on, the last block of the plan file included.
        QCOMPARE(back.frames, 40);
        QVERIFY(back.firstIsKey);
        QCOMPARE(back.leftover, 0);
        const auto decoded = ElementaryStream::decode(back.elementary, AV_CODEC_ID_HEVC);
        QCOMPARE(decoded.errors, 0);
        QCOMPARE(decoded.pictures, 40);
        QCOMPARE(decoded.width, Width);
    }
}

// Streams of other vendors go into the plan file block by block; the block
// held back for the plan file reaches it at the stop.
void TestLocalRecordWriter::rawPlanFileKeepsEveryBlockAndTheLast()
{
    auto channel = recordingChannel(VendorHikvision);
    const QString plan = m_dir.filePath("hik/20190305140709123.h264");
    QVERIFY(channel->StartPlanRecord(plan.toLocal8Bit().constData()));
    QByteArray stream;
    for (int i = 0; i < 50; ++i)
        stream += QByteArray(997, char('a' + i % 26));
    feed(*channel, stream);
    QVERIFY(channel->StopPlanRecord(nullptr));
    QCOMPARE(readAll(plan), stream);
}

void TestLocalRecordWriter::oversizedBlocksPassTheHoldBack()
{
    auto channel = recordingChannel(VendorHikvision);
    const QString plan = m_dir.filePath("hik/big.h264");
    QVERIFY(channel->StartPlanRecord(plan.toLocal8Bit().constData()));
    QByteArray stream;
    for (int i = 0; i < 5; ++i)
        stream += QByteArray(i == 2 ? (3 << 20) : 1000, char('0' + i));
    feed(*channel, stream, {1000, 1000, 3 << 20, 1000, 1000});
    QVERIFY(channel->StopPlanRecord(nullptr));
    QCOMPARE(readAll(plan), stream);
}

void TestLocalRecordWriter::startOnARecordingKindEndsIt()
{
    auto channel = recordingChannel(VendorMaker);
    const QByteArray path = m_dir.filePath("again/a.avi").toLocal8Bit();
    QVERIFY(channel->StartMotionRecord(path.constData()));
    QVERIFY(!channel->StartMotionRecord(path.constData()));
    QVERIFY(!channel->IsMotionRecording());
    QVERIFY(channel->GetPlanRecordPath().isEmpty());
    // A folder that cannot be made: nothing opens.
    QFile blocker(m_dir.filePath("blocker"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QVERIFY(!channel->StartPlanRecord(m_dir.filePath("blocker/x.avi").toLocal8Bit().constData()));
    QVERIFY(!channel->IsPlanRecording());
    QVERIFY(!channel->StartPlanRecord(QByteArray(300, 'x').constData())); // longer than the path field
}

// After bytes were lost the raw files skip to the next key frame, so no
// picture in them refers to data that is missing.
void TestLocalRecordWriter::lostBytesWaitForTheNextKeyFrame()
{
    auto channel = recordingChannel(VendorMaker);
    const QString motion = m_dir.filePath("lost/motion.h265");
    QVERIFY(channel->StartMotionRecord(motion.toLocal8Bit().constData()));
    feed(*channel, privateHeadStream(m_h265.mid(0, 25), Width, Height, 25, PrivateFrameHead::EncodingH265));
    // A block larger than the frame reader's buffer is dropped and marks the next frame.
    channel->InputData(0, reinterpret_cast<const uint8_t *>(QByteArray(1100000, '\0').constData()), 1100000, 0,
                       0, 0, 0);
    feed(*channel, privateHeadStream(m_h265.mid(25, 35), Width, Height, 25, PrivateFrameHead::EncodingH265));
    QVERIFY(channel->StopMotionRecord());
    const ReadBack back = readRawFile(motion);
    // Frames 0-24, then from the key frame at 40 on (frames 25-39 follow a loss).
    QCOMPARE(back.frames, 25 + 20);
    const auto decoded = ElementaryStream::decode(back.elementary, AV_CODEC_ID_HEVC);
    QCOMPARE(decoded.errors, 0);
    QCOMPARE(decoded.pictures, 45);
}

// A file that would grow past its size limit (4 GiB by default, small
// here) is finished and the recording goes on in the next file at once:
// every file is within the limit, ffprobe reads each, and together they
// hold every frame.
void TestLocalRecordWriter::aviFilesSplitAtTheirSizeLimit_data()
{
    QTest::addColumn<int>("parts");
    QTest::addColumn<bool>("atKeyFrames");
    // Room for several groups of pictures: every file starts at a key frame.
    QTest::newRow("split at key frames") << 3 << true;
    // Less than two groups: the limit cuts groups, and their frames go on in the next file.
    QTest::newRow("split inside groups") << 12 << false;
}

void TestLocalRecordWriter::aviFilesSplitAtTheirSizeLimit()
{
    QFETCH(int, parts);
    QFETCH(bool, atKeyFrames);
    const QList<EncodedFrame> frames = m_h264 + m_h264 + m_h264 + m_h264;
    const QByteArray stream = privateHeadStream(frames, Width, Height);
    const uint64_t limit = uint64_t(stream.size()) / uint64_t(parts);
    AviWriter::setDefaultSizeLimit(limit);
    auto channel = recordingChannel(VendorMaker);
    const QString folder = m_dir.filePath(QStringLiteral("split%1/Ch1_Gate").arg(parts));
    const QString first = folder + "/20190305_140709123.avi";
    QVERIFY(channel->StartPlanRecord(first.toLocal8Bit().constData()));
    feed(*channel, stream);
    QVERIFY(channel->StopPlanRecord(nullptr));
    AviWriter::setDefaultSizeLimit(0);

    const QList<CChannelRecorder::Split> splits = channel->TakeRecordSplits(CChannelRecorder::Plan);
    QVERIFY(splits.size() >= parts);
    QCOMPARE(QString::fromLocal8Bit(splits.first().path), first);
    const QStringList files = QDir(folder).entryList({"*.avi"}, QDir::Files, QDir::Name);
    QCOMPARE(files.size(), splits.size() + 1);
    int packets = 0;
    for (const QString &name : files) {
        const QString avi = folder + "/" + name;
        QVERIFY2(uint64_t(QFileInfo(avi).size()) <= limit, qPrintable(avi));
        QVERIFY2(name.contains(QRegularExpression("^\\d{8}_\\d{9}(_\\d+)?\\.avi$")), qPrintable(name));
        QProcess p;
        p.start("ffprobe", {"-v", "error", "-count_packets", "-select_streams", "v:0", "-show_entries",
                            "stream=codec_name,nb_read_packets", "-of", "csv=p=0", avi});
        p.waitForFinished(30000);
        const QString errors = QString::fromUtf8(p.readAllStandardError());
        if (atKeyFrames)
            QVERIFY2(errors.isEmpty(), qPrintable(avi + ": " + errors));
        const QStringList fields = QString::fromUtf8(p.readAllStandardOutput()).trimmed().split(',');
        QCOMPARE(fields.value(0), QString("h264"));
        packets += fields.value(1).toInt();
    }
    QCOMPARE(packets, int(frames.size()));
}

QTEST_GUILESS_MAIN(TestLocalRecordWriter)
#include "TestLocalRecordWriter.moc"
