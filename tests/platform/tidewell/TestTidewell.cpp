#include "EncodedTestVideo.h"
#include "Tidewell.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

struct ReadFrame
{
    QByteArray bytes;
    TW_Frame info;
};

QList<ReadFrame> readInBlocks(const QByteArray &stream, const QList<int> &cuts, int capacity = 1024000)
{
    TidewellReader *reader = Tidewell_Create(capacity);
    QList<ReadFrame> out;
    int pos = 0;
    auto pull = [&]() {
        TW_Frame f;
        while (Tidewell_GetFrame(reader, &f))
            out.append({QByteArray(reinterpret_cast<const char *>(f.data), f.length), f});
    };
    for (int cut : cuts) {
        Tidewell_Input(reader, reinterpret_cast<const uint8_t *>(stream.constData()) + pos, cut - pos);
        pos = cut;
        pull();
    }
    Tidewell_Input(reader, reinterpret_cast<const uint8_t *>(stream.constData()) + pos, int(stream.size()) - pos);
    pull();
    Tidewell_Destroy(reader);
    return out;
}

} // namespace

class TestTidewell : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void framesSurviveAnyBlockBoundaries_data();
    void framesSurviveAnyBlockBoundaries();
    void framesLargerThanTheFirstBufferComeWhole_data();
    void framesLargerThanTheFirstBufferComeWhole();
    void garbageMarksNextFrameInvalid();
    void overflowDropsAndRecovers();
    void h265FromEncodingAndFromNalUnits();
    void refusesNoBuffer();

private:
    QList<EncodedFrame> m_video;
    QByteArray m_stream;
    QList<QByteArray> m_frames;
};

void TestTidewell::initTestCase()
{
    m_video = encodeTestVideo(160, 120, 30, 10);
    QCOMPARE(m_video.size(), 30);
    for (int i = 0; i < m_video.size(); ++i) {
        m_frames.append(privateHeadFrame(m_video[i], 160, 120, 15, PrivateFrameHead::EncodingH264, i));
        if (i % 4 == 0)
            m_frames.append(privateHeadAudioFrame(QByteArray(160, char(i))));
    }
    for (const auto &f : m_frames)
        m_stream += f;
}

void TestTidewell::framesSurviveAnyBlockBoundaries_data()
{
    QTest::addColumn<QList<int>>("cuts");
    QTest::newRow("whole") << QList<int>();
    QList<int> everyByte;
    for (int i = 1; i < 300; ++i)
        everyByte << i; // heads cut at every position
    QTest::newRow("byte by byte at the start") << everyByte;
    QList<int> random;
    QRandomGenerator gen(42);
    int pos = 0;
    while (true) {
        pos += 1 + int(gen.bounded(3000));
        if (pos >= m_stream.size())
            break;
        random << pos;
    }
    QTest::newRow("random blocks") << random;
}

void TestTidewell::framesSurviveAnyBlockBoundaries()
{
    QFETCH(QList<int>, cuts);
    const QList<ReadFrame> read = readInBlocks(m_stream, cuts);
    QCOMPARE(read.size(), m_frames.size());
    int keys = 0;
    for (int i = 0; i < read.size(); ++i) {
        QCOMPARE(read[i].bytes, m_frames[i]);
        QCOMPARE(read[i].info.valid, 1);
        if (read[i].info.type == TW_FRAME_VIDEO) {
            QCOMPARE(read[i].info.codec, int(TW_CODEC_H264));
            QCOMPARE(read[i].info.width, 160);
            QCOMPARE(read[i].info.height, 120);
            QCOMPARE(read[i].info.frameRate, 15);
            if (read[i].info.subtype == TW_SUBTYPE_KEY) {
                ++keys;
                QCOMPARE(read[i].info.year, 2024);
            }
        } else {
            QCOMPARE(read[i].info.type, int(TW_FRAME_AUDIO));
            QCOMPARE(read[i].info.audioBits, 16);
            QCOMPARE(read[i].info.audioRate, 8000);
            QCOMPARE(read[i].info.length, 168);
        }
    }
    QCOMPARE(keys, 3);
}

void TestTidewell::framesLargerThanTheFirstBufferComeWhole_data()
{
    QTest::addColumn<int>("frameSize");
    QTest::addColumn<int>("blockSize");
    QTest::addColumn<int>("spare"); // the capacity beyond the large frame's bytes
    QTest::newRow("300 KB in 4 KB blocks") << 300000 << 4096 << 500000;
    QTest::newRow("300 KB at once") << 300000 << 400000 << 500000;
    QTest::newRow("a capacity of the frame and a block") << 200000 << 3000 << 3000;
}

// The reader's buffer starts small and grows as the stream needs it, up to
// its capacity: a key frame of a large picture comes out whole, with the
// frames before and after it.
void TestTidewell::framesLargerThanTheFirstBufferComeWhole()
{
    QFETCH(int, frameSize);
    QFETCH(int, blockSize);
    QFETCH(int, spare);
    QByteArray payload(frameSize, Qt::Uninitialized);
    QRandomGenerator gen(7);
    for (char &c : payload)
        c = char(gen.bounded(256));
    const QByteArray large = privateHeadFrame({payload, true}, 1920, 1080, 25);
    const QByteArray stream = m_frames[0] + large + m_frames[1] + m_frames[2];
    QList<int> cuts;
    for (int pos = blockSize; pos < stream.size(); pos += blockSize)
        cuts << pos;
    const int capacity = int(qMax(large.size(), qsizetype(blockSize))) + spare;
    const QList<ReadFrame> read = readInBlocks(stream, cuts, capacity);
    QCOMPARE(read.size(), 4);
    QCOMPARE(read[0].bytes, m_frames[0]);
    QCOMPARE(read[1].bytes, large);
    QCOMPARE(read[1].info.valid, 1);
    QCOMPARE(read[1].info.width, 1920);
    QCOMPARE(read[2].bytes, m_frames[1]);
    QCOMPARE(read[3].bytes, m_frames[2]);
}

void TestTidewell::garbageMarksNextFrameInvalid()
{
    QByteArray stream = m_frames[0] + QByteArray("\x00\x00\x01\x42garbage", 11) + m_frames[1] + m_frames[2];
    const QList<ReadFrame> read = readInBlocks(stream, {5, 300});
    QCOMPARE(read.size(), 3);
    QCOMPARE(read[0].info.valid, 1);
    QCOMPARE(read[1].bytes, m_frames[1]);
    QCOMPARE(read[1].info.valid, 0);
    QCOMPARE(read[2].info.valid, 1);
}

void TestTidewell::overflowDropsAndRecovers()
{
    // A buffer too small for the whole stream at once: the block is refused,
    // what follows is read again from the next head.
    TidewellReader *reader = Tidewell_Create(4096);
    const QByteArray big = m_stream.left(10000);
    QCOMPARE(Tidewell_Input(reader, reinterpret_cast<const uint8_t *>(big.constData()), int(big.size())), 0);
    TW_Frame f;
    QCOMPARE(Tidewell_GetFrame(reader, &f), 0);
    const QByteArray audio = privateHeadAudioFrame(QByteArray(100, 'a'));
    QCOMPARE(Tidewell_Input(reader, reinterpret_cast<const uint8_t *>(audio.constData()), int(audio.size())), 1);
    QCOMPARE(Tidewell_GetFrame(reader, &f), 1);
    QCOMPARE(f.valid, 0);
    QCOMPARE(f.length, int(audio.size()));
    Tidewell_Reset(reader);
    QCOMPARE(Tidewell_Input(reader, reinterpret_cast<const uint8_t *>(audio.constData()), int(audio.size())), 1);
    QCOMPARE(Tidewell_GetFrame(reader, &f), 1);
    QCOMPARE(f.valid, 1);
    Tidewell_Destroy(reader);
}

void TestTidewell::h265FromEncodingAndFromNalUnits()
{
    const QList<EncodedFrame> hevc = encodeTestVideo(160, 120, 3, 10, AV_CODEC_ID_HEVC);
    if (hevc.isEmpty())
        QSKIP("no H.265 encoder");
    for (int encoding : {int(PrivateFrameHead::EncodingH265), 9}) {
        QByteArray stream;
        for (const auto &f : hevc)
            stream += privateHeadFrame(f, 160, 120, 25, encoding);
        const QList<ReadFrame> read = readInBlocks(stream, {});
        QCOMPARE(read.size(), 3);
        for (const auto &r : read)
            QCOMPARE(r.info.codec, int(TW_CODEC_H265));
    }
    // A key head with an unknown encoding over H.264 data is read as H.264.
    const QList<ReadFrame> read = readInBlocks(privateHeadFrame(m_video[0], 160, 120, 25, 9), {});
    QCOMPARE(read.size(), 1);
    QCOMPARE(read[0].info.codec, int(TW_CODEC_H264));
}

void TestTidewell::refusesNoBuffer()
{
    QVERIFY(!Tidewell_Create(0));
    TW_Frame f;
    QCOMPARE(Tidewell_GetFrame(nullptr, &f), 0);
    QCOMPARE(Tidewell_Input(nullptr, nullptr, 0), 0);
}

QTEST_GUILESS_MAIN(TestTidewell)
#include "TestTidewell.moc"
