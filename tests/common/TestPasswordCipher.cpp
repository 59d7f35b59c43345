#include "AppPaths.h"
#include "CBlowfish.h"
#include "CIniFile.h"
#include "CPasswordKeys.h"
#include "PasswordCipher.h"
#include "TestAppDir.h"

#include <QProcess>
#include <QtEndian>
#include <QtTest>
#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

namespace {

QByteArray runBlowfish(const QByteArray &key, const QByteArray &data, bool decrypt, int mode = CBlowfish::ECB,
                       BlowfishBlock chain = BlowfishBlock())
{
    CBlowfish cipher(reinterpret_cast<const unsigned char *>(key.constData()), int(key.size()), chain);
    QByteArray out(data.size(), '\0');
    auto in = reinterpret_cast<const unsigned char *>(data.constData());
    auto o = reinterpret_cast<unsigned char *>(out.data());
    if (decrypt)
        cipher.decrypt(in, o, int(data.size()), mode);
    else
        cipher.encrypt(in, o, int(data.size()), mode);
    return out;
}

QByteArray encrypted(const QByteArray &clear)
{
    char hex[kPasswordBufferSize] = {};
    if (!encryptPassword(clear.constData(), hex))
        return "FAILED";
    return QByteArray(hex);
}

// Blowfish ECB by the openssl tool (legacy provider); empty when unavailable.
// An 8-byte key doubled is the same key to Blowfish, which cycles its key.
QByteArray opensslEcb(const QByteArray &key, const QByteArray &data)
{
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {"enc", "-bf-ecb", "-provider", "legacy", "-provider", "default", "-nopad", "-K",
                   QString::fromLatin1((key + key).toHex())});
    if (!openssl.waitForStarted())
        return {};
    openssl.write(data);
    openssl.closeWriteChannel();
    openssl.waitForFinished();
    return openssl.exitCode() == 0 ? openssl.readAllStandardOutput() : QByteArray();
}

QByteArray zeroPadded(const QByteArray &clear)
{
    QByteArray padded = clear;
    padded.append((clear.size() / 8 + 1) * 8 - clear.size(), '\0');
    return padded;
}

} // namespace

class TestPasswordCipher : public QObject
{
    Q_OBJECT

private slots:
    void blowfishPublishedVectors_data();
    void blowfishPublishedVectors();
    void blowfishChainedModes();
    void blowfishPassIgnoresPartialBlocks();
    void passwordRoundTrip_data();
    void passwordRoundTrip();
    void passwordAgreesWithOpenssl();
    void keysTakingTurnsOnThreads();
    void decryptRefusesBadText_data();
    void decryptRefusesBadText();
    void cipherWithZeroByteDecryptsWhole();
    void encryptRefusesTextTooLongForBuffer();
    void keysComeFromGlobalSettings();

private:
    TestAppDir m_app;
};

void TestPasswordCipher::blowfishPublishedVectors_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("cipher");
    // Eric Young's ECB vectors.
    const char *ecb[][3] = {
        {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
        {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
        {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
        {"1111111111111111", "1111111111111111", "2466DD878B963C9D"},
        {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
        {"1111111111111111", "0123456789ABCDEF", "7D0CC630AFDA1EC7"},
        {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
        {"7CA110454A1A6E57", "01A1D6D039776742", "59C68245EB05282B"},
        {"0131D9619DC1376E", "5CD54CA83DEF57DA", "B1B8CC0B250F09A0"},
        {"FEDCBA9876543210", "FFFFFFFFFFFFFFFF", "6B5C5A9C5D9E0A5A"},
    };
    for (const auto &v : ecb)
        QTest::addRow("ecb key %s plain %s", v[0], v[1])
            << QByteArray::fromHex(v[0]) << QByteArray::fromHex(v[1]) << QByteArray::fromHex(v[2]);
    // His variable key-length set: prefixes of one long key.
    const QByteArray longKey = QByteArray::fromHex("F0E1D2C3B4A5968778695A4B3C2D1E0F0011223344556677");
    const QPair<int, const char *> byLength[] = {
        {1, "F9AD597C49DB005E"}, {2, "E91D21C1D961A6D6"}, {4, "BE1E639408640F05"},
        {8, "E87A244E2CC85E82"}, {16, "93142887EE3BE15C"}};
    for (const auto &v : byLength)
        QTest::addRow("key length %d", v.first)
            << longKey.left(v.first) << QByteArray::fromHex("FEDCBA9876543210") << QByteArray::fromHex(v.second);
}

void TestPasswordCipher::blowfishPublishedVectors()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, cipher);
    QCOMPARE(runBlowfish(key, plain, false).toHex().toUpper(), cipher.toHex().toUpper());
    QCOMPARE(runBlowfish(key, cipher, true), plain);

    // The block calls agree with the buffer passes.
    CBlowfish bf(reinterpret_cast<const unsigned char *>(key.constData()), int(key.size()));
    BlowfishBlock block;
    block.left = qFromBigEndian<quint32>(plain.constData());
    block.right = qFromBigEndian<quint32>(plain.constData() + 4);
    bf.encryptBlock(block);
    QCOMPARE(block.left, qFromBigEndian<quint32>(cipher.constData()));
    QCOMPARE(block.right, qFromBigEndian<quint32>(cipher.constData() + 4));
    bf.decryptBlock(block);
    QCOMPARE(block.left, qFromBigEndian<quint32>(plain.constData()));
}

void TestPasswordCipher::blowfishChainedModes()
{
    // Eric Young's CBC and CFB-64 vectors, the text zero-padded to whole blocks.
    const QByteArray key = QByteArray::fromHex("0123456789ABCDEFF0E1D2C3B4A59687");
    const BlowfishBlock iv{0xFEDCBA98, 0x76543210};
    QByteArray text("7654321 Now is the time for ");
    text.append(4, '\0');
    const QByteArray cbc = runBlowfish(key, text, false, CBlowfish::CBC, iv);
    QCOMPARE(cbc.toHex().toUpper(),
             QByteArray("6B77B4D63006DEE605B156E27403979358DEB9E7154616D959F1652BD5FF92CC"));
    QCOMPARE(runBlowfish(key, cbc, true, CBlowfish::CBC, iv), text);
    const QByteArray cfb = runBlowfish(key, text, false, CBlowfish::CFB, iv);
    QCOMPARE(cfb.left(29).toHex().toUpper(),
             QByteArray("E73214A2822139CAF26ECF6D2EB9E76E3DA3DE04D1517200519D57A6C3"));
    QCOMPARE(runBlowfish(key, cfb, true, CBlowfish::CFB, iv), text);

    // Each pass starts from the initial chain block again.
    CBlowfish bf(reinterpret_cast<const unsigned char *>(key.constData()), int(key.size()), iv);
    QByteArray twice = text;
    bf.encrypt(reinterpret_cast<unsigned char *>(twice.data()), int(twice.size()), CBlowfish::CBC);
    QCOMPARE(twice, cbc);
    twice = text;
    bf.encrypt(reinterpret_cast<unsigned char *>(twice.data()), int(twice.size()), CBlowfish::CBC);
    QCOMPARE(twice, cbc);
}

void TestPasswordCipher::blowfishPassIgnoresPartialBlocks()
{
    const QByteArray key("12345678");
    CBlowfish bf(reinterpret_cast<const unsigned char *>(key.constData()), 8);
    QByteArray data("0123456789ABC");
    const QByteArray before = data;
    bf.encrypt(reinterpret_cast<unsigned char *>(data.data()), int(data.size()));
    QCOMPARE(data, before);
    bf.encrypt(reinterpret_cast<unsigned char *>(data.data()), 0);
    QCOMPARE(data, before);
}

void TestPasswordCipher::passwordRoundTrip_data()
{
    QTest::addColumn<QByteArray>("clear");
    for (int n : {0, 1, 3, 7, 8, 9, 15, 16, 17, 63, 95, 96, 119})
        QTest::addRow("%d bytes", n) << QByteArray("pAs$w0rd-with-some-length:").repeated(5).left(n);
    QTest::newRow("utf-8") << QString::fromUtf8("пароль密码").toUtf8();
}

void TestPasswordCipher::passwordRoundTrip()
{
    QFETCH(QByteArray, clear);
    const QByteArray hex = encrypted(clear);
    QCOMPARE(hex.size(), (clear.size() / 8 + 1) * 16);
    QCOMPARE(hex, hex.toUpper());
    QVERIFY(!hex.contains(clear.isEmpty() ? QByteArray("#") : clear));

    char out[kPasswordBufferSize];
    std::memset(out, 'x', sizeof out);
    QVERIFY(decryptPassword(hex.constData(), out));
    QCOMPARE(QByteArray(out), clear);
}

void TestPasswordCipher::passwordAgreesWithOpenssl()
{
    const QByteArray clear("secret12345");
    const QByteArray reference = opensslEcb(CPasswordKeys::passwordKey(), zeroPadded(clear));
    if (reference.isEmpty())
        QSKIP("openssl with the legacy provider is not available");
    QCOMPARE(encrypted(clear), reference.toHex().toUpper());
}

// The key schedule is kept between passwords: keys that change every call,
// on several threads, still give each key's own cipher text.
void TestPasswordCipher::keysTakingTurnsOnThreads()
{
    const QByteArray keys[] = {"first key", "second, longer key", QByteArray(56, 'k'), "first ke"};
    QByteArray expected[4];
    for (int k = 0; k < 4; ++k) {
        CBlowfish fresh(reinterpret_cast<const unsigned char *>(keys[k].constData()), int(keys[k].size()));
        QByteArray block = zeroPadded("pass1234");
        fresh.encrypt(reinterpret_cast<unsigned char *>(block.data()), int(block.size()));
        expected[k] = block.toHex().toUpper();
    }
    std::atomic<int> wrong{0};
    // std::thread: its join is one ThreadSanitizer sees, so the count read
    // below comes after every thread's last check.
    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                const int k = (i * (t + 1)) % 4;
                char hex[kPasswordBufferSize * 2 + 1];
                char clear[kPasswordBufferSize];
                if (!encryptPasswordWithKey(keys[k], "pass1234", hex, sizeof hex) || QByteArray(hex) != expected[k]
                    || !decryptPasswordWithKey(keys[k], hex, clear, sizeof clear) || QByteArray(clear) != "pass1234")
                    ++wrong;
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    QCOMPARE(wrong.load(), 0);
}

void TestPasswordCipher::decryptRefusesBadText_data()
{
    QTest::addColumn<QByteArray>("hex");
    const QByteArray good = encrypted("admin");
    QTest::newRow("odd length") << good.left(good.size() - 1);
    QTest::newRow("lower case") << good.toLower();
    QTest::newRow("not hex") << QByteArray("G").append(good.mid(1));
    QTest::newRow("not whole blocks") << good.left(12);
    QTest::newRow("longer than any stored password") << QByteArray("00").repeated(kPasswordBufferSize + 16);
}

void TestPasswordCipher::decryptRefusesBadText()
{
    QFETCH(QByteArray, hex);
    char out[kPasswordBufferSize];
    std::memset(out, 'x', sizeof out);
    QVERIFY(!decryptPassword(hex.constData(), out));
    QCOMPARE(out[0], 'x');

    char empty[4] = {'x', 'x', 'x', 'x'};
    QVERIFY(decryptPassword("", empty));
    QCOMPARE(empty[0], '\0');
}

void TestPasswordCipher::cipherWithZeroByteDecryptsWhole()
{
    // Find a password whose cipher bytes hold a zero byte before the end.
    for (int i = 0; i < 5000; ++i) {
        const QByteArray clear = "password-" + QByteArray::number(i) + "-tail-of-text";
        const QByteArray hex = encrypted(clear);
        const QByteArray bytes = QByteArray::fromHex(hex);
        if (bytes.indexOf('\0') < 0 || bytes.indexOf('\0') >= bytes.size() - 8)
            continue;
        char out[kPasswordBufferSize] = {};
        QVERIFY(decryptPassword(hex.constData(), out));
        QCOMPARE(QByteArray(out), clear);
        return;
    }
    QFAIL("no cipher text with a zero byte found");
}

void TestPasswordCipher::encryptRefusesTextTooLongForBuffer()
{
    // 120 bytes pad to 128 and need 257 characters with the terminator.
    const QByteArray clear(120, 'a');
    char hex[kPasswordBufferSize + 8];
    std::memset(hex, 'x', sizeof hex);
    QVERIFY(!encryptPassword(clear.constData(), hex));
    QCOMPARE(hex[0], 'x');
    QVERIFY(encryptPassword(clear.constData(), hex, sizeof hex)); // 264 bytes suffice
    QCOMPARE(int(std::strlen(hex)), 256);
}

void TestPasswordCipher::keysComeFromGlobalSettings()
{
    TestAppDir app;
    const QByteArray builtIn = CPasswordKeys::passwordKey();
    QCOMPARE(builtIn.size(), CPasswordKeys::kKeyLength);
    QVERIFY(CPasswordKeys::deviceKey(0) != CPasswordKeys::deviceKey(1));
    const QByteArray before = encrypted("admin");

    CIniFile ini(AppPaths::globalConfigPath());
    ini.setValue("security/passwordkey", "0123456789abcdef");
    QVERIFY(ini.sync());
    QCOMPARE(CPasswordKeys::passwordKey(), QByteArray::fromHex("0123456789ABCDEF"));
    const QByteArray after = encrypted("admin");
    QVERIFY(after != before);
    const QByteArray reference = opensslEcb(QByteArray::fromHex("0123456789ABCDEF"), zeroPadded("admin"));
    if (!reference.isEmpty())
        QCOMPARE(after, reference.toHex().toUpper());

    ini.setValue("Security/PasswordKey", "not a key");
    ini.setValue("Security/DeviceKeyB", "FFFFFFFFFFFFFFFF");
    QVERIFY(ini.sync());
    QCOMPARE(CPasswordKeys::passwordKey(), builtIn);
    QCOMPARE(CPasswordKeys::deviceKey(1), QByteArray(8, char(0xFF)));
}

QTEST_GUILESS_MAIN(TestPasswordCipher)
#include "TestPasswordCipher.moc"
