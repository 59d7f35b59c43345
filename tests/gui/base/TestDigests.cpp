#include "CDes.h"
#include "Md5Digest.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QtTest>
#include <cstring>

namespace {

QByteArray md5Hex(const QByteArray &data)
{
    unsigned char digest[16];
    md5Digest(digest, data.constData(), data.size());
    return QByteArray(reinterpret_cast<const char *>(digest), 16).toHex();
}

QByteArray deviceHash(const QByteArray &text)
{
    char out[9] = {};
    makeDevicePasswordHash(out, text.constData());
    return QByteArray(out, 8);
}

QByteArray des(const QByteArray &input, const QByteArray &key, bool decrypt)
{
    QByteArray out(input.size(), '\0');
    const bool ok = decrypt ? CDes::decrypt(out.data(), input.constData(), input.size(), key.constData(), int(key.size()))
                            : CDes::encrypt(out.data(), input.constData(), input.size(), key.constData(), int(key.size()));
    return ok ? out : QByteArray();
}

QByteArray fipsBlock(const QByteArray &key, const QByteArray &plain)
{
    unsigned char out[8];
    CDes::fipsEncryptBlock(out, reinterpret_cast<const unsigned char *>(plain.constData()),
                           reinterpret_cast<const unsigned char *>(key.constData()));
    return QByteArray(reinterpret_cast<const char *>(out), 8);
}

// Runs a tool with data on its standard input; empty when it is missing or fails.
QByteArray runTool(const QString &program, const QStringList &arguments, const QByteArray &input)
{
    if (QStandardPaths::findExecutable(program).isEmpty())
        return {};
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted())
        return {};
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(30000);
    return process.exitCode() == 0 ? process.readAllStandardOutput() : QByteArray();
}

QByteArray randomBytes(int count)
{
    QByteArray bytes(count, '\0');
    for (char &b : bytes)
        b = char(QRandomGenerator::global()->bounded(256));
    return bytes;
}

} // namespace

class TestDigests : public QObject
{
    Q_OBJECT

private slots:
    void md5Rfc1321Vectors_data();
    void md5Rfc1321Vectors();
    void md5AgreesWithMd5sum();
    void md5HexForms_data();
    void md5HexForms();
    void devicePasswordHash_data();
    void devicePasswordHash();
    void devicePasswordHashAlphabet();
    void numericCode();
    void desTablesGiveFipsVectors_data();
    void desTablesGiveFipsVectors();
    void desTablesAgreeWithOpenssl();
    void desVariantKeysAndBlocks();

};

void TestDigests::md5Rfc1321Vectors_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("digest");
    QTest::newRow("empty") << QByteArray("") << QByteArray("d41d8cd98f00b204e9800998ecf8427e");
    QTest::newRow("a") << QByteArray("a") << QByteArray("0cc175b9c0f1b6a831c399e269772661");
    QTest::newRow("abc") << QByteArray("abc") << QByteArray("900150983cd24fb0d6963f7d28e17f72");
    QTest::newRow("message digest") << QByteArray("message digest") << QByteArray("f96b697d7cb7938d525a2f31aaf161d0");
    QTest::newRow("alphabet") << QByteArray("abcdefghijklmnopqrstuvwxyz") << QByteArray("c3fcd3d76192e4007dfb496cca67e13b");
    QTest::newRow("alphanumerics")
        << QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789")
        << QByteArray("d174ab98d277d9f5a5611c2c9f419d9f");
    QTest::newRow("digits 80") << QByteArray("1234567890").repeated(8) << QByteArray("57edf4a22be3c955ac49da2e2107b67a");
}

void TestDigests::md5Rfc1321Vectors()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, digest);
    QCOMPARE(md5Hex(text), digest);
}

void TestDigests::md5AgreesWithMd5sum()
{
    // Lengths around the completion boundaries of a 64-byte block.
    for (int length : {55, 56, 57, 63, 64, 65, 119, 120, 127, 128, 1000, 100003}) {
        const QByteArray data = randomBytes(length);
        const QByteArray reference = runTool(QStringLiteral("md5sum"), {}, data).left(32);
        if (reference.isEmpty())
            QSKIP("md5sum is not available");
        QCOMPARE(md5Hex(data), reference);
    }
}

void TestDigests::md5HexForms_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("form");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("abc middle lower") << QByteArray("abc") << 0 << QByteArray("3cd24fb0d6963f7d");
    QTest::newRow("abc middle upper") << QByteArray("abc") << 1 << QByteArray("3CD24FB0D6963F7D");
    QTest::newRow("abc whole lower") << QByteArray("abc") << 2 << QByteArray("900150983cd24fb0d6963f7d28e17f72");
    QTest::newRow("abc whole upper") << QByteArray("abc") << 3 << QByteArray("900150983CD24FB0D6963F7D28E17F72");
    QTest::newRow("empty whole upper") << QByteArray("") << 3 << QByteArray("D41D8CD98F00B204E9800998ECF8427E");
    QTest::newRow("other form writes nothing") << QByteArray("abc") << 4 << QByteArray("untouched");
    QTest::newRow("negative form writes nothing") << QByteArray("abc") << -1 << QByteArray("untouched");
}

void TestDigests::md5HexForms()
{
    QFETCH(QByteArray, text);
    QFETCH(int, form);
    QFETCH(QByteArray, expected);
    char out[40];
    std::strcpy(out, "untouched");
    md5HexString(out, text.constData(), form);
    QCOMPARE(QByteArray(out), expected);
}

void TestDigests::devicePasswordHash_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("hash");
    QTest::newRow("abc") << QByteArray("abc") << QByteArray("LkM7s2Ht");
    QTest::newRow("empty") << QByteArray("") << QByteArray("tlJwpbo6");
}

void TestDigests::devicePasswordHash()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, hash);
    char out[9];
    std::memset(out, '#', sizeof out);
    makeDevicePasswordHash(out, text.constData());
    QCOMPARE(QByteArray(out, 8), hash);
    QCOMPARE(out[8], '#'); // no terminator written
}

void TestDigests::devicePasswordHashAlphabet()
{
    for (int i = 0; i < 2000; ++i) {
        const QByteArray hash = deviceHash("answer " + QByteArray::number(i));
        QCOMPARE(hash.size(), 8);
        for (char c : hash)
            QVERIFY2(std::isalnum(static_cast<unsigned char>(c)), hash.constData());
    }
}

void TestDigests::numericCode()
{
    QVERIFY(makeNumericCode(nullptr, 6, "abc") == nullptr);
    char out[64];
    QVERIFY(makeNumericCode(out, 6, nullptr) == nullptr);

    // The digits of the hash chain, in order: LkM7s2Ht gives 7 and 2 first.
    std::memset(out, '#', sizeof out);
    QVERIFY(makeNumericCode(out, 40, "abc") == out);
    const QByteArray code(out, 40);
    QCOMPARE(code.left(2), QByteArray("72"));
    QCOMPARE(out[40], '#');
    QByteArray expected;
    QByteArray hash = deviceHash("abc");
    while (expected.size() < 40) {
        for (char c : hash)
            if (std::isdigit(static_cast<unsigned char>(c)) && expected.size() < 40)
                expected.append(c);
        hash = deviceHash(hash);
    }
    QCOMPARE(code, expected);
}

void TestDigests::desTablesGiveFipsVectors_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("cipher");
    QTest::newRow("worked example") << QByteArray::fromHex("133457799BBCDFF1") << QByteArray::fromHex("0123456789ABCDEF")
                                    << QByteArray::fromHex("85E813540F0AB405");
    // The ECB example of FIPS 81.
    const QByteArray key = QByteArray::fromHex("0123456789ABCDEF");
    QTest::newRow("Now is t") << key << QByteArray("Now is t") << QByteArray::fromHex("3FA40E8A984D4815");
    QTest::newRow("he time ") << key << QByteArray("he time ") << QByteArray::fromHex("6A271787AB8883F9");
    QTest::newRow("for all ") << key << QByteArray("for all ") << QByteArray::fromHex("893D51EC4B563B53");
}

void TestDigests::desTablesGiveFipsVectors()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, cipher);
    QCOMPARE(fipsBlock(key, plain).toHex(), cipher.toHex());
}

void TestDigests::desTablesAgreeWithOpenssl()
{
    for (int i = 0; i < 8; ++i) {
        const QByteArray key = randomBytes(8);
        const QByteArray plain = randomBytes(8);
        const QByteArray reference = runTool(
            QStringLiteral("openssl"),
            {"enc", "-des-ecb", "-provider", "legacy", "-provider", "default", "-nopad", "-K", QString::fromLatin1(key.toHex())},
            plain);
        if (reference.isEmpty())
            QSKIP("openssl with the legacy provider is not available");
        QCOMPARE(fipsBlock(key, plain).toHex(), reference.toHex());
    }
}

void TestDigests::desVariantKeysAndBlocks()
{
    const QByteArray data = randomBytes(32);
    const QByteArray key8("k3y!byte");
    const QByteArray key16("k3y!byteSECOND16");

    // Not standard DES, but its own inverse, single and triple.
    const QByteArray single = des(data, key8, false);
    QVERIFY(single.left(8) != fipsBlock(key8, data.left(8)));
    QCOMPARE(des(single, key8, true), data);
    const QByteArray triple = des(data, key16, false);
    QVERIFY(triple != single);
    QCOMPARE(des(triple, key16, true), data);

    // Short keys are zero-filled: 3 bytes are single DES with five zeros,
    // 12 bytes triple DES with K2 zero-filled to 8.
    QCOMPARE(des(data, "abc", false), des(data, QByteArray("abc").append(5, '\0'), false));
    QCOMPARE(des(data, "abcdefgh1234", false), des(data, QByteArray("abcdefgh1234").append(4, '\0'), false));
    // Encrypt-decrypt-encrypt with K1 = K2 is single DES.
    QCOMPARE(des(data, key8 + key8, false), single);

    // A length of 9 transforms two whole blocks; the output may be the input.
    QByteArray buffer = data.left(16);
    QVERIFY(CDes::encrypt(buffer.data(), buffer.constData(), 9, key8.constData(), 8));
    QCOMPARE(buffer, single.left(16));

    char out[8];
    QVERIFY(!CDes::encrypt(out, data.constData(), 0, key8.constData(), 8));
    QVERIFY(!CDes::encrypt(out, data.constData(), -8, key8.constData(), 8));
    QVERIFY(!CDes::decrypt(nullptr, data.constData(), 8, key8.constData(), 8));
    QVERIFY(!CDes::decrypt(out, data.constData(), 8, nullptr, 8));
}

QTEST_GUILESS_MAIN(TestDigests)
#include "TestDigests.moc"
