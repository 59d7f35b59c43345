#include "CQrEncoder.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// The symbol as a PNG with a quiet zone of four modules.
QImage render(const CQrEncoder &qr, int scale = 4)
{
    const int quiet = 4;
    const int side = (qr.symbolSize() + 2 * quiet) * scale;
    QImage image(side, side, QImage::Format_Grayscale8);
    image.fill(255);
    for (int x = 0; x < qr.symbolSize(); ++x)
        for (int y = 0; y < qr.symbolSize(); ++y)
            if (qr.module(x, y))
                for (int dx = 0; dx < scale; ++dx)
                    for (int dy = 0; dy < scale; ++dy)
                        image.setPixel((x + quiet) * scale + dx, (y + quiet) * scale + dy, qRgb(0, 0, 0));
    return image;
}

QByteArray withoutNewline(QByteArray bytes)
{
    if (bytes.endsWith('\n'))
        bytes.chop(1);
    return bytes;
}

class Zbar
{
public:
    bool available() const { return !QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty(); }

    // The bytes zbarimg reads from the rendered symbol; "<none>" when it finds nothing.
    QByteArray decode(const CQrEncoder &qr)
    {
        const QString path = m_dir.filePath(QStringLiteral("qr%1.png").arg(m_counter++));
        if (!render(qr).save(path))
            return "<not saved>";
        QProcess zbar;
        zbar.start(QStringLiteral("zbarimg"), {"--raw", "-q", "-Sbinary", "--oneshot", path});
        zbar.waitForFinished(60000);
        if (zbar.exitCode() != 0)
            return "<none>";
        return zbar.readAllStandardOutput();
    }

    // One zbarimg run over several symbols of one-line texts: a text per symbol.
    QList<QByteArray> decodeLines(const QList<QImage> &images)
    {
        QStringList paths;
        for (const QImage &image : images) {
            paths << m_dir.filePath(QStringLiteral("qr%1.png").arg(m_counter++));
            image.save(paths.last());
        }
        QProcess zbar;
        zbar.start(QStringLiteral("zbarimg"), QStringList{"--raw", "-q"} + paths);
        zbar.waitForFinished(120000);
        return withoutNewline(zbar.readAllStandardOutput()).split('\n');
    }

private:
    QTemporaryDir m_dir;
    int m_counter = 0;
};

} // namespace

class TestQrEncoder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void decodesToInput_data();
    void decodesToInput();
    void everyVersionAndLevelDecodes();
    void versionFollowsCapacity_data();
    void versionFollowsCapacity();
    void requestedVersions();
    void standardNumericExample();
    void forcedMask();
    void kanjiSegment();
    void refusedInput();

private:
    Zbar m_zbar;
    std::unique_ptr<CQrEncoder> m_qr = std::make_unique<CQrEncoder>();
};

void TestQrEncoder::initTestCase()
{
    if (!m_zbar.available())
        QSKIP("zbarimg (zbar-tools) is not installed");
}

void TestQrEncoder::decodesToInput_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QByteArray>("text");
    const QByteArray longText =
        QByteArray("Device list export of site 42: camera-entrance@192.168.1.64:34567; ").repeated(15);
    const QList<QPair<const char *, QByteArray>> texts = {
        {"numeric", "01234567"},
        {"long numeric", QByteArray("31415926535897932384626433832795028841971").repeated(12)},
        {"alphanumeric", "HELLO WORLD $%*+-./:"},
        {"byte", "Serial: Sn0123abcd, password hint?"},
        {"utf-8", QString::fromUtf8("Grüße aus Köln, 東京の카메라").toUtf8()},
        {"mixed runs", "ABC1234567890123abc DEF 000111222333444 ghi"},
        {"digits inside bytes", "ab1cd22ef333gh4444ij55555kl"},
        {"long text", longText},
    };
    const char *levels = "LMQH";
    for (const auto &t : texts)
        for (int level = 0; level < 4; ++level)
            QTest::addRow("%s %c", t.first, levels[level]) << level << t.second;
}

void TestQrEncoder::decodesToInput()
{
    QFETCH(int, level);
    QFETCH(QByteArray, text);
    QVERIFY(m_qr->encodeData(level, 0, true, -1, text.constData(), 0));
    QCOMPARE(m_qr->level(), level);
    QCOMPARE(m_qr->symbolSize(), 4 * m_qr->version() + 17);
    QCOMPARE(withoutNewline(m_zbar.decode(*m_qr)), text);
}

void TestQrEncoder::everyVersionAndLevelDecodes()
{
    const QByteArray text("Qr v1"); // fits 1-H
    for (int level = 0; level < 4; ++level) {
        QList<QImage> symbols;
        for (int version = 1; version <= 39; ++version) {
            QVERIFY(m_qr->encodeData(level, version, false, -1, text.constData(), 0));
            QCOMPARE(m_qr->version(), version);
            symbols << render(*m_qr, 3);
        }
        const QList<QByteArray> decoded = m_zbar.decodeLines(symbols);
        QCOMPARE(decoded.size(), symbols.size());
        for (int i = 0; i < decoded.size(); ++i)
            QVERIFY2(decoded[i] == text, qPrintable(QString("level %1 version %2").arg(level).arg(i + 1)));
    }
}

void TestQrEncoder::versionFollowsCapacity_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("version");
    // Capacities of the standard: numeric 41 digits in 1-L, alphanumeric
    // 20 characters in 1-M, bytes 17 in 1-L, 230 in 9-L, 271 in 10-L,
    // 2809 in 39-L, 122 in 7-M.
    QTest::newRow("41 digits L") << 0 << QByteArray(41, '7') << 1;
    QTest::newRow("42 digits L") << 0 << QByteArray(42, '7') << 2;
    QTest::newRow("20 alphanumerics M") << 1 << QByteArray(20, 'Q') << 1;
    QTest::newRow("21 alphanumerics M") << 1 << QByteArray(21, 'Q') << 2;
    QTest::newRow("17 bytes L") << 0 << QByteArray(17, 'q') << 1;
    QTest::newRow("18 bytes L") << 0 << QByteArray(18, 'q') << 2;
    QTest::newRow("230 bytes L") << 0 << QByteArray(230, 'q') << 9;
    QTest::newRow("231 bytes L") << 0 << QByteArray(231, 'q') << 10;
    QTest::newRow("271 bytes L") << 0 << QByteArray(271, 'q') << 10;
    QTest::newRow("122 bytes M") << 1 << QByteArray(122, 'q') << 7;
    QTest::newRow("2809 bytes L") << 0 << QByteArray(2809, 'q') << 39;
}

void TestQrEncoder::versionFollowsCapacity()
{
    QFETCH(int, level);
    QFETCH(QByteArray, text);
    QFETCH(int, version);
    QVERIFY(m_qr->encodeData(level, 0, true, -1, text.constData(), 0));
    QCOMPARE(m_qr->version(), version);
    QCOMPARE(withoutNewline(m_zbar.decode(*m_qr)), text);
}

void TestQrEncoder::requestedVersions()
{
    const QByteArray needsSeven(110, 'q'); // 106 bytes fit 6-M, 122 fit 7-M
    QVERIFY(!m_qr->encodeData(1, 5, false, -1, needsSeven.constData(), 0));
    QVERIFY(m_qr->encodeData(1, 5, true, -1, needsSeven.constData(), 0));
    QCOMPARE(m_qr->version(), 7);

    const QByteArray fitsTwo("fits version two at M");
    QVERIFY(m_qr->encodeData(1, 12, false, -1, fitsTwo.constData(), 0));
    QCOMPARE(m_qr->version(), 12);
    QCOMPARE(m_qr->symbolSize(), 65);
    QCOMPARE(withoutNewline(m_zbar.decode(*m_qr)), fitsTwo);
}

void TestQrEncoder::standardNumericExample()
{
    // The standard's example: 01234567 at 1-M, one numeric segment.
    QVERIFY(m_qr->encodeData(1, 0, true, -1, "01234567", 0));
    QCOMPARE(m_qr->version(), 1);
    QCOMPARE(m_qr->symbolSize(), 21);
    QCOMPARE(m_qr->dataCodewordCount(), 16);
    const QByteArray data(reinterpret_cast<const char *>(m_qr->dataCodewords()), m_qr->dataCodewordCount());
    QCOMPARE(data.toHex(), QByteArray("10200c566180ec11ec11ec11ec11ec11"));
    // Outside the symbol every entry is light.
    for (int i = 21; i < CQrEncoder::kMaxSymbolSize; ++i)
        QCOMPARE(int(m_qr->matrix()[i][0]) + int(m_qr->matrix()[0][i]), 0);
}

void TestQrEncoder::forcedMask()
{
    for (int mask = 0; mask < 8; ++mask) {
        QVERIFY(m_qr->encodeData(2, 0, true, mask, "Mask check", 0));
        QCOMPARE(m_qr->mask(), mask);
        QCOMPARE(withoutNewline(m_zbar.decode(*m_qr)), QByteArray("Mask check"));
    }
}

void TestQrEncoder::kanjiSegment()
{
    // Shift JIS "点茗東京" is four Kanji characters: one Kanji segment.
    const QByteArray shiftJis = QByteArray::fromHex("935fe4aa938c8b9e");
    QVERIFY(m_qr->encodeData(1, 0, true, -1, shiftJis.constData(), 0));
    QCOMPARE(m_qr->dataCodewords()[0] >> 4, 0x8); // Kanji mode indicator
    QCOMPARE(m_qr->dataCodewords()[0] & 0x0F, 0);  // count 4 in 8 bits: 0000 0100
    QCOMPARE(int(m_qr->dataCodewords()[1]) >> 4, 4);
    const QList<QByteArray> decoded = m_zbar.decodeLines({render(*m_qr)});
    QCOMPARE(QString::fromUtf8(decoded.value(0)), QString::fromUtf8("点茗東京"));
}

void TestQrEncoder::refusedInput()
{
    QVERIFY(!m_qr->encodeData(1, 0, true, -1, "", 0));
    const QByteArray tooLong(2957, 'x');
    QVERIFY(!m_qr->encodeData(0, 0, true, -1, tooLong.constData(), 0));
    // Needs version 40 (2953 bytes at L, 1273 at H; 39 holds 2809 and 1219).
    const QByteArray forty(2900, 'x');
    QVERIFY(!m_qr->encodeData(0, 0, true, -1, forty.constData(), 0));
    const QByteArray fortyH(1250, 'x');
    QVERIFY(!m_qr->encodeData(3, 0, true, -1, fortyH.constData(), 0));
    QVERIFY(!m_qr->encodeData(1, 40, true, -1, "short", 0));
    // An explicit length takes bytes past a zero byte.
    const char withZero[] = {'a', '\0', 'b'};
    QVERIFY(m_qr->encodeData(1, 0, true, -1, withZero, 3));
}

QTEST_GUILESS_MAIN(TestQrEncoder)
#include "TestQrEncoder.moc"
