#include "AlawToPcm.h"
#include "AviWriter.h"
#include "PlainFrameRecord.h"
#include "EncodedTestVideo.h"
#include "TavrinClient.h"
#include "Tidewell.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace tavrin;

namespace {

struct ProbeResult
{
    QString codec;
    int width = 0;
    int height = 0;
    int frames = 0;
    QString errors;
};

ProbeResult probeVideo(const QString &path)
{
    QProcess p;
    p.start("ffprobe", {"-v", "error", "-count_packets", "-select_streams", "v:0", "-show_entries",
                        "stream=codec_name,width,height,nb_read_packets", "-of", "default=nw=1", path});
    p.waitForFinished(120000);
    ProbeResult r;
    r.errors = QString::fromUtf8(p.readAllStandardError());
    for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split('\n')) {
        const QString value = line.section('=', 1);
        if (line.startsWith("codec_name="))
            r.codec = value;
        else if (line.startsWith("width="))
            r.width = value.toInt();
        else if (line.startsWith("height="))
            r.height = value.toInt();
        else if (line.startsWith("nb_read_packets="))
            r.frames = value.toInt();
    }
    return r;
}

// Errors ffmpeg reports while decoding every frame of the file.
QString decodeErrors(const QString &path)
{
    QProcess p;
    p.start("ffmpeg", {"-v", "error", "-i", path, "-f", "null", "-"});
    p.waitForFinished(300000);
    return QString::fromUtf8(p.readAllStandardError()) + (p.exitCode() ? "exit code" : "");
}

// Feeds a private-head stream through the frame reader into an AVI writer,
// as the recorder does.
int writeAvi(const QString &path, const QByteArray &stream, int blockSize = 4096)
{
    AviWriter *w = AviWriter_Open(path.toLocal8Bit().constData());
    TidewellReader *reader = Tidewell_Create(1024000);
    for (int pos = 0; pos < stream.size(); pos += blockSize) {
        const int n = std::min<int>(blockSize, int(stream.size()) - pos);
        Tidewell_Input(reader, reinterpret_cast<const uint8_t *>(stream.constData()) + pos, n);
        TW_Frame f;
        while (Tidewell_GetFrame(reader, &f))
            AviWriter_AddFrame(w, f.data, f.length, &f);
    }
    Tidewell_Destroy(reader);
    return AviWriter_Close(w);
}

quint32 le32(const QByteArray &b, qsizetype at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// 2019-03-05 14:07:09 at 25 frames a second.
Tavrin_FrameInfo frameInfo(const QByteArray &data, int width, int height)
{
    Tavrin_FrameInfo info;
    info.Data = reinterpret_cast<const uint8_t *>(data.constData());
    info.Year = 2019;
    info.Month = 3;
    info.Day = 5;
    info.Hour = 14;
    info.Minute = 7;
    info.Second = 9;
    info.FrameRate = 25;
    info.Width = int16_t(width);
    info.Height = int16_t(height);
    return info;
}

} // namespace

class TestRecordFormats : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void privateHeadBytes_data();
    void privateHeadBytes();
    void privateHeadToFileAndRefusals();
    void plainFrameRecords_data();
    void plainFrameRecords();
    void aviOfH264StreamWithAudioIsReadable();
    void indexSpillsToSideFilePast30000Entries();
    void oddLengthGetsOnePadByteCountedInMovi();
    void infoFramesLeadTheNextVideoChunk();
    void withoutKeyFrameNoHeaderIsWritten();
    void alawMatchesFfmpegDecoder();

private:
    QTemporaryDir m_dir;
    QList<EncodedFrame> m_video;
};

void TestRecordFormats::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_video = encodeTestVideo(320, 240, 60, 25);
    QCOMPARE(m_video.size(), 60);
    QVERIFY(m_video.first().key);
}

void TestRecordFormats::privateHeadBytes_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QByteArray>("expectedHead");
    QTest::newRow("key 1080p 2019-03-05 14:07:09")
        << 0 << 1920 << 1080 << QByteArray::fromHex("000001fc021" "9f087c9e1ca4c05000000");
    QTest::newRow("key 1440p") << 0 << 2560 << 1440 << QByteArray::fromHex("000001fc121940b4c9e1ca4c05000000");
    QTest::newRow("other video") << 1 << 0 << 0 << QByteArray::fromHex("000001fd05000000");
    QTest::newRow("audio") << 2 << 0 << 0 << QByteArray::fromHex("000001fa0e020500");
    QTest::newRow("unknown kind: data only") << 7 << 0 << 0 << QByteArray();
}

void TestRecordFormats::privateHeadBytes()
{
    QFETCH(int, kind);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QByteArray, expectedHead);
    const QByteArray data("abcde");
    const Tavrin_FrameInfo info = frameInfo(data, width, height);
    QByteArray buffer(64, '\xee');
    QCOMPARE(AddPrivateHead1(&info, buffer.data(), kind, int(data.size())), 1);
    QCOMPARE(buffer.left(expectedHead.size() + data.size()), expectedHead + data);
    QCOMPARE(buffer.at(expectedHead.size() + data.size()), '\xee');
}

void TestRecordFormats::privateHeadToFileAndRefusals()
{
    const QByteArray data("xyz");
    const Tavrin_FrameInfo info = frameInfo(data, 1920, 1080);
    QCOMPARE(AddPrivateHead(&info, 0, 3, nullptr), -2);
    QCOMPARE(AddPrivateHead1(&info, nullptr, 0, 3), -2);
    const QString path = m_dir.filePath("head.h264");
    FILE *f = fopen(path.toLocal8Bit().constData(), "wb");
    QCOMPARE(AddPrivateHead(&info, 0, 3, f), 1);
    QCOMPARE(AddPrivateHead(&info, 1, 3, f), 1);
    fclose(f);
    QCOMPARE(readAll(path), QByteArray::fromHex("000001fc0219f087c9e1ca4c03000000") + data
                                + QByteArray::fromHex("000001fd03000000") + data);
}

void TestRecordFormats::plainFrameRecords_data()
{
    QTest::addColumn<bool>("withFile");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("key frame") << true << QByteArray("abcde") << 0
                               << QByteArray::fromHex("000000000000000005000000") + "abcde";
    QTest::newRow("audio, bytes with zeros") << true << QByteArray("\x00\x01\x00", 3) << 2
                                             << QByteArray::fromHex("000000000200000003000000000100");
    QTest::newRow("no data: nothing") << true << QByteArray() << 1 << QByteArray();
    QTest::newRow("no file: nothing") << false << QByteArray("abc") << 1 << QByteArray();
}

// Each record after the last: twelve bytes of three ints, then the data.
void TestRecordFormats::plainFrameRecords()
{
    QFETCH(bool, withFile);
    QFETCH(QByteArray, data);
    QFETCH(int, kind);
    QFETCH(QByteArray, expected);
    const QString path = m_dir.filePath(QStringLiteral("plain-%1.rec").arg(QTest::currentDataTag()));
    FILE *f = fopen(path.toLocal8Bit().constData(), "wb");
    QVERIFY(f);
    const QByteArray before("lead");
    fwrite(before.constData(), 1, size_t(before.size()), f);
    const bool written = WritePlainFrameRecord(withFile ? f : nullptr, kind,
                                               data.isEmpty() ? nullptr : data.constData(), int(data.size()));
    fclose(f);
    QCOMPARE(written, !expected.isEmpty());
    QCOMPARE(readAll(path), before + expected);
}

void TestRecordFormats::aviOfH264StreamWithAudioIsReadable()
{
    // Audio frames between the pictures; one is longer than the old 1024-sample buffer.
    QByteArray stream;
    for (int i = 0; i < m_video.size(); ++i) {
        stream += privateHeadFrame(m_video[i], 320, 240, 25, PrivateFrameHead::EncodingH264, i / 25);
        if (i % 5 == 0)
            stream += privateHeadAudioFrame(QByteArray(i == 10 ? 2000 : 320, char(0xd5 + i)));
    }
    const QString path = m_dir.filePath("audio.avi");
    QCOMPARE(writeAvi(path, stream, 1000), 0);
    QVERIFY(!QFile::exists(path + ".idx"));

    const ProbeResult probe = probeVideo(path);
    QVERIFY2(probe.errors.isEmpty(), qPrintable(probe.errors));
    QCOMPARE(probe.codec, QString("h264"));
    QCOMPARE(probe.width, 320);
    QCOMPARE(probe.height, 240);
    QCOMPARE(probe.frames, m_video.size());
    const QString errors = decodeErrors(path);
    QVERIFY2(errors.isEmpty(), qPrintable(errors));

    const QByteArray file = readAll(path);
    QCOMPARE(file.left(4), QByteArray("RIFF"));
    QCOMPARE(file.mid(2036, 4), QByteArray("LIST"));
    QCOMPARE(file.mid(2044, 4), QByteArray("movi"));
    QVERIFY(file.contains(QByteArray("01wb") + QByteArray::fromHex("a00f0000"))); // 2000 samples, 4000 bytes
}

void TestRecordFormats::indexSpillsToSideFilePast30000Entries()
{
    const QList<EncodedFrame> gop = encodeTestVideo(64, 64, 50, 50);
    QCOMPARE(gop.size(), 50);
    const QString path = m_dir.filePath("long.avi");
    AviWriter *w = AviWriter_Open(path.toLocal8Bit().constData());
    TidewellReader *reader = Tidewell_Create(1024000);
    const int total = 30001;
    bool sideFileSeen = false;
    for (int i = 0; i < total; ++i) {
        const QByteArray frame = privateHeadFrame(gop[i % gop.size()], 64, 64);
        Tidewell_Input(reader, reinterpret_cast<const uint8_t *>(frame.constData()), int(frame.size()));
        TW_Frame f;
        QVERIFY(Tidewell_GetFrame(reader, &f));
        QCOMPARE(AviWriter_AddFrame(w, f.data, f.length, &f), 0);
        if (i == 30000)
            sideFileSeen = QFileInfo(path + ".idx").size() == 30000 * 16;
    }
    Tidewell_Destroy(reader);
    QVERIFY(sideFileSeen);
    QCOMPARE(AviWriter_Close(w), 0);
    QVERIFY(!QFile::exists(path + ".idx"));

    const QByteArray file = readAll(path);
    const qsizetype idx1 = file.size() - 16 - total * 16 - 8;
    QCOMPARE(file.mid(idx1, 4), QByteArray("idx1"));
    QCOMPARE(le32(file, idx1 + 4), quint32(total * 16));
    QCOMPARE(le32(file, 4), quint32(idx1 + total * 16));
    // The last entry, from memory, points at the last chunk.
    const qsizetype last = idx1 + 8 + (total - 1) * 16;
    QCOMPARE(file.mid(last, 4), QByteArray("00dc"));
    QCOMPARE(file.mid(2044 + le32(file, last + 8), 4), QByteArray("00dc"));

    const ProbeResult probe = probeVideo(path);
    QVERIFY2(probe.errors.isEmpty(), qPrintable(probe.errors));
    QCOMPARE(probe.frames, total);
    const QString errors = decodeErrors(path);
    QVERIFY2(errors.isEmpty(), qPrintable(errors));
}

void TestRecordFormats::oddLengthGetsOnePadByteCountedInMovi()
{
    QByteArray stream = privateHeadFrame(m_video[0], 320, 240);
    // An other-video frame whose chunk makes the file length odd.
    const qsizetype firstChunk = 8 + 8 + m_video[0].data.size();
    EncodedFrame p = m_video[1];
    if ((firstChunk + 8 + p.data.size()) % 2 == 0)
        p.data.append(char(0));
    stream += privateHeadFrame(p, 320, 240);
    const QString path = m_dir.filePath("odd.avi");
    QCOMPARE(writeAvi(path, stream), 0);

    const QByteArray file = readAll(path);
    const qsizetype idx1 = file.size() - 16 - 2 * 16 - 8;
    QCOMPARE(file.mid(idx1, 4), QByteArray("idx1"));
    QCOMPARE(file.at(idx1 - 1), '0');
    QCOMPARE(le32(file, 2040), quint32(idx1 - 2044));
    const ProbeResult probe = probeVideo(path);
    QVERIFY2(probe.errors.isEmpty(), qPrintable(probe.errors));
    QCOMPARE(probe.frames, 2);
}

void TestRecordFormats::infoFramesLeadTheNextVideoChunk()
{
    PrivateFrameHead::Head info;
    info.kind = PrivateFrameHead::InfoFrame;
    info.dataLength = 40;
    const QByteArray infoFrame = PrivateFrameHead::make(info) + QByteArray(40, '\x04');
    info.dataLength = 100; // with the one before, more than the info buffer holds
    const QByteArray bigInfo = PrivateFrameHead::make(info) + QByteArray(100, '\x08');

    const QByteArray stream = privateHeadFrame(m_video[0], 320, 240) + infoFrame
                              + privateHeadFrame(m_video[1], 320, 240) + infoFrame + bigInfo
                              + privateHeadFrame(m_video[2], 320, 240);
    const QString path = m_dir.filePath("info.avi");
    QCOMPARE(writeAvi(path, stream), 0);
    const QByteArray file = readAll(path);
    const qsizetype idx1 = file.size() - 16 - 3 * 16 - 8;
    QCOMPARE(le32(file, idx1 + 8 + 16 + 12), quint32(m_video[1].data.size() + 48));
    QCOMPARE(le32(file, idx1 + 8 + 32 + 12), quint32(m_video[2].data.size()));
}

void TestRecordFormats::withoutKeyFrameNoHeaderIsWritten()
{
    QByteArray stream;
    for (int i = 1; i < 5; ++i)
        stream += privateHeadFrame(m_video[i], 320, 240);
    const QString path = m_dir.filePath("nokey.avi");
    QCOMPARE(writeAvi(path, stream), -1);
    const QByteArray file = readAll(path);
    QCOMPARE(file, QByteArray(AviWriter::HeaderSize, '\0'));
    QCOMPARE(AviWriter_AddFrame(nullptr, nullptr, 0, nullptr), -1);
    QCOMPARE(AviWriter_Close(nullptr), -1);
}

void TestRecordFormats::alawMatchesFfmpegDecoder()
{
    QByteArray alaw(256, 0);
    for (int i = 0; i < 256; ++i)
        alaw[i] = char(i);
    const QString in = m_dir.filePath("all.alaw");
    const QString out = m_dir.filePath("all.pcm");
    QFile f(in);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(alaw);
    f.close();
    QProcess p;
    p.start("ffmpeg", {"-v", "error", "-y", "-f", "alaw", "-ar", "8000", "-ac", "1", "-i", in, "-f", "s16le", out});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    const QByteArray reference = readAll(out);
    QCOMPARE(reference.size(), 512);

    QList<int16_t> pcm(256);
    int outBytes = 0;
    QCOMPARE(AlawToPcm(reinterpret_cast<const uint8_t *>(alaw.constData()), pcm.data(), 256, &outBytes), 1);
    QCOMPARE(outBytes, 512);
    for (int i = 0; i < 256; ++i)
        QCOMPARE(pcm[i], qFromLittleEndian<int16_t>(reference.constData() + 2 * i));
    QCOMPARE(alawSample(0xd5), int16_t(8));
    QCOMPARE(alawSample(0x55), int16_t(-8));
}

QTEST_GUILESS_MAIN(TestRecordFormats)
#include "TestRecordFormats.moc"
