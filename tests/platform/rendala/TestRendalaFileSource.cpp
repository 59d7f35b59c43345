// Other vendors' Annex-B files, larger than the block the reader takes at a
// time, are cut into every picture as ffprobe counts them. Damaged AVI files
// offered to the player's file reader: every size and offset it keeps lies
// inside the file, and opening one never asks for more memory than a small
// bound (AddressSanitizer refuses larger allocations; an ordinary build runs
// under an address-space limit).
#include "CRendalaFileSource.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <sys/resource.h>

#if defined(__SANITIZE_ADDRESS__)
extern "C" const char *__asan_default_options()
{
    return "max_allocation_size_mb=256:allocator_may_return_null=0";
}
#endif

using rendala::CRendalaFileSource;

namespace {

constexpr qint64 AddressSpaceHeadroom = qint64(1) << 30; // for what Qt and the test need

void putLe32(QByteArray &bytes, qsizetype at, quint32 value)
{
    qToLittleEndian<quint32>(value, bytes.data() + at);
}

QByteArray le32(quint32 value)
{
    QByteArray bytes(4, '\0');
    putLe32(bytes, 0, value);
    return bytes;
}

QByteArray randomBytes(qsizetype size)
{
    QByteArray bytes(size, '\0');
    for (char &c : bytes)
        c = char(QRandomGenerator::global()->bounded(256));
    return bytes;
}

// A hand-made AVI: one "movi" list of the given chunks, then an index of them.
QByteArray smallAvi(const QList<QPair<QByteArray, QByteArray>> &chunks, quint32 indexFlags)
{
    QByteArray movi = "movi";
    QByteArray index;
    for (const auto &chunk : chunks) {
        index += chunk.first + le32(indexFlags) + le32(quint32(movi.size())) + le32(quint32(chunk.second.size()));
        movi += chunk.first + le32(quint32(chunk.second.size())) + chunk.second;
    }
    QByteArray body = "AVI LIST" + le32(quint32(movi.size())) + movi + "idx1" + le32(quint32(index.size())) + index;
    return "RIFF" + le32(quint32(body.size())) + body;
}

// Outside AddressSanitizer, a multi-gigabyte request fails under this limit instead of passing unseen.
void limitAddressSpace()
{
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (!line.startsWith("VmSize:"))
            continue;
        const qint64 kb = line.mid(7).trimmed().split(' ').first().toLongLong();
        const rlimit limit{rlim_t(kb * 1024 + AddressSpaceHeadroom), RLIM_INFINITY};
        setrlimit(RLIMIT_AS, &limit);
    }
#endif
}

} // namespace

class TestRendalaFileSource : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void annexBFileIsCutIntoEveryPicture_data();
    void annexBFileIsCutIntoEveryPicture();
    void damagedFileStaysInsideItself_data();
    void damagedFileStaysInsideItself();

private:
    QTemporaryDir m_dir;
    QByteArray m_valid;
};

void TestRendalaFileSource::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString path = m_dir.filePath(QStringLiteral("valid.avi"));
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=320x240:rate=15",
                                            "-t", "2", "-c:v", "libx264", "-pix_fmt", "yuv420p", "-g", "15", path});
    QVERIFY(ffmpeg.waitForFinished(30000) && ffmpeg.exitCode() == 0);
    QFile valid(path);
    QVERIFY(valid.open(QIODevice::ReadOnly));
    m_valid = valid.readAll();
    CRendalaFileSource source;
    QVERIFY(source.open(path));
    QCOMPARE(source.videoCount(), 30);
}

void TestRendalaFileSource::annexBFileIsCutIntoEveryPicture_data()
{
    QTest::addColumn<QString>("encoder");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QStringList>("lossless");
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<int>("codec");
    // A Hikvision recording starts with its 40-byte stream header.
    QTest::newRow("H.264 after a header") << "libx264" << "h264" << QStringList{"-qp", "0"}
                                          << QByteArray("4HKH") + QByteArray(36, '\x01') << 2;
    QTest::newRow("H.265") << "libx265" << "hevc" << QStringList{"-x265-params", "lossless=1:log-level=error"}
                           << QByteArray() << 5;
}

void TestRendalaFileSource::annexBFileIsCutIntoEveryPicture()
{
    QFETCH(QString, encoder);
    QFETCH(QString, format);
    QFETCH(QStringList, lossless);
    QFETCH(QByteArray, header);
    QFETCH(int, codec);
    // Lossless pictures make a file of several of the reader's 4 MiB blocks.
    const QString stream = m_dir.filePath("stream." + format);
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", QStringList{"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc2=size=1280x720:rate=25",
                                       "-t", "4", "-c:v", encoder, "-preset", "ultrafast", "-g", "25", "-bf", "0"}
                               + lossless + QStringList{"-f", format, stream});
    QVERIFY(ffmpeg.waitForFinished(120000) && ffmpeg.exitCode() == 0);
    QProcess ffprobe;
    ffprobe.start("ffprobe", {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                              "stream=nb_read_frames", "-of", "csv=p=0", stream});
    QVERIFY(ffprobe.waitForFinished(60000));
    const int pictures = QString::fromUtf8(ffprobe.readAllStandardOutput()).trimmed().toInt();
    QCOMPARE(pictures, 100);

    QFile in(stream);
    QVERIFY(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();
    QVERIFY2(bytes.size() > 4 << 20, qPrintable(QString::number(bytes.size())));
    const QString path = m_dir.filePath("recording." + format);
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(header + bytes);
    out.close();

    CRendalaFileSource source;
    QVERIFY(source.start(path, header.size()));
    QVERIFY(source.index());
    QCOMPARE(source.videoCount(), pictures);
    const std::vector<CRendalaFileSource::Frame> &frames = source.frames();
    QCOMPARE(frames.front().offset, qint64(header.size()));
    QVERIFY(frames.front().key);
    qint64 next = header.size();
    int keys = 0;
    for (const CRendalaFileSource::Frame &f : frames) {
        QCOMPARE(f.offset, next); // one picture after the other, nothing left out
        QCOMPARE(f.codec, codec);
        QVERIFY(source.read(f).startsWith(QByteArray("\0\0", 2)));
        next = f.offset + f.length;
        keys += f.key ? 1 : 0;
    }
    QCOMPARE(next, qint64(header.size() + bytes.size()));
    QCOMPARE(keys, 4); // a key picture each second
}

void TestRendalaFileSource::damagedFileStaysInsideItself_data()
{
    limitAddressSpace();
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray &v = m_valid;
    const qsizetype index = v.lastIndexOf("idx1");
    const qsizetype movi = v.indexOf("movi");
    QVERIFY(index > 0 && movi > 0);

    QTest::newRow("cut in the RIFF head") << v.left(10);
    QTest::newRow("cut in the stream heads") << v.left(200);
    QTest::newRow("cut in the chunks") << v.left((movi + index) / 2);
    QTest::newRow("cut in the index") << v.left(index + 20);
    QByteArray hugeIndex = v;
    putLe32(hugeIndex, index + 4, 0xFFFFFFF0u);
    QTest::newRow("index count of 4 GiB") << hugeIndex;
    QByteArray hugeEntries = v;
    for (qsizetype e = index + 8; e + 16 <= hugeEntries.size(); e += 16)
        putLe32(hugeEntries, e + 12, 0xFFFFFFFFu - quint32(e));
    QTest::newRow("index entries of 4 GiB") << hugeEntries;
    QByteArray farEntries = v;
    for (qsizetype e = index + 8; e + 16 <= farEntries.size(); e += 16)
        putLe32(farEntries, e + 8, 0x7FFFFFF0u);
    QTest::newRow("index offsets past the end") << farEntries;
    QByteArray hugeMovi = v;
    putLe32(hugeMovi, movi - 4, 0xFFFFFFFFu);
    QTest::newRow("chunk list of 4 GiB") << hugeMovi;
    QTest::newRow("key chunk of 4 bytes")
        << smallAvi({{"00dc", QByteArray("\x00\x00\x00\xFD", 4)}}, 0x10);
    QTest::newRow("key chunk of 8 bytes")
        << smallAvi({{"00dc", QByteArray("\x00\x00\x00\xFD\x01\x02\x03\x04", 8)}}, 0x10);
    QTest::newRow("info lead longer than its chunk")
        << smallAvi({{"00dc", QByteArray("\x00\x00\x00\xFD\0\0\0\0", 8) + randomBytes(64)},
                     {"00dc", QByteArray("\x00\x00\x01\xF9", 4) + le32(0xFFFFFFF0u) + randomBytes(16)}}, 0x10);
    QByteArray chunkWalk = "RIFF" + le32(100) + "AVI LIST" + le32(40) + "movi" + "00dc" + le32(0xFFFFFF00u);
    QTest::newRow("chunk of 4 GiB without an index") << chunkWalk + randomBytes(32);
    QTest::newRow("random body after the heads") << v.left(movi + 4) + randomBytes(64 * 1024);
    QTest::newRow("random bytes") << randomBytes(64 * 1024);
    QTest::newRow("RIFF head then random bytes") << v.left(12) + randomBytes(4096);
}

void TestRendalaFileSource::damagedFileStaysInsideItself()
{
    QFETCH(QByteArray, bytes);
    const QString path = m_dir.filePath(QStringLiteral("damaged.avi"));
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    out.close();

    CRendalaFileSource source;
    source.open(path); // refused or indexed: either way inside the file
    const qint64 size = bytes.size();
    for (const CRendalaFileSource::Frame &f : source.frames()) {
        QVERIFY2(f.offset >= 0 && f.length >= 0 && f.offset + f.length <= size,
                 qPrintable(QStringLiteral("frame at %1 of %2 bytes").arg(f.offset).arg(f.length)));
        QCOMPARE(source.read(f).size(), qsizetype(f.length));
    }
    QVERIFY(qint64(source.frames().size()) <= size / 8 + 1);
}

QTEST_GUILESS_MAIN(TestRendalaFileSource)
#include "TestRendalaFileSource.moc"
