#include "CGatewayBase.h"
#include "CResultTexts.h"

#include <QtTest>
#include <arpa/inet.h>
#include <cstring>

// The IPv6 checks are reached as the network page calls them, through the gateway.
class TestResultTexts : public QObject
{
    Q_OBJECT

private slots:
    void errorStrings_data();
    void errorStrings();
    void upgradeErrorStrings_data();
    void upgradeErrorStrings();
    void ipv6AcceptedAsInetPton_data();
    void ipv6AcceptedAsInetPton();
    void ipv6Rejected_data();
    void ipv6Rejected();
    void ipv6HexString();
    void ipv6PrefixLength_data();
    void ipv6PrefixLength();
};

void TestResultTexts::errorStrings_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    const QList<QPair<int, const char *>> table = {
        {1, "Success"}, {0, "Unknow Error"}, {-1, "Invalid Param"}, {-2, "Device Not Exist"},
        {-3, "Offline"}, {-4, "Timeout"}, {-5, "Connect Server Error!"}, {-6, "Group Not Exist"},
        {-7, "Invalid Password"}, {-8, "User Not Exist"}, {-9, "Unknow Error"},
        {-12, "Device Name Is Exist"}, {-13, "Device IP Is Exist"}, {-14, "Group Is Exist"},
        {-15, "No power"}, {-25, "Function is not supported"}, {-27, "User is Locked"},
        {-28, "In BlackList"}, {-41, "Function is not supported"}, {-99, "Unknow Error"},
        {2, "Unknow Error"}, {-100, "Success,Take effect affter reboot device"}};
    for (const auto &row : table)
        QTest::addRow("%d", row.first) << row.first << QString::fromLatin1(row.second);
}

void TestResultTexts::errorStrings()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QCOMPARE(CResultTexts::getErrorString(code), text);
}

void TestResultTexts::upgradeErrorStrings_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    const QList<QPair<int, const char *>> table = {
        {1, "Success"}, {0, "Unkown error"}, {-1, "Device is not connected"},
        {-2, "Device is not existing"}, {-10008, "Open file error"}, {-11803, "Unkown error"},
        {-11804, "No enough Memory"}, {-11805, "Invalid Format"}, {-11806, "Update part fail"},
        {-11807, "Invalid hardware"}, {-11808, "Invalid vendor"}, {-11809, "Invalid compalible"},
        {-11810, "Invalid version"}, {-11811, "Invalid wifi drive"}, {-11812, "Unkown error"},
        {-3, "Unkown error"}};
    for (const auto &row : table)
        QTest::addRow("%d", row.first) << row.first << QString::fromLatin1(row.second);
}

void TestResultTexts::upgradeErrorStrings()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QCOMPARE(CResultTexts::getUpgradeErrorString(code), text);
}

void TestResultTexts::ipv6AcceptedAsInetPton_data()
{
    QTest::addColumn<QByteArray>("address");
    for (const char *a : {"fe80::1", "::1", "1:2:3:4:5:6:7::", "2001:db8::1", "2001:DB8:0:0:8:800:200C:417A",
                          "FF01::101", "::1:2:3:4:5:6:7", "1:2:3:4:5:6:7:8", "fe80::abcd:1:2", "0:0:0:0:0:0:0:0",
                          "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff", "1::", "a:b::c:d", "0001:02:003::0004"})
        QTest::newRow(a) << QByteArray(a);
}

void TestResultTexts::ipv6AcceptedAsInetPton()
{
    QFETCH(QByteArray, address);
    unsigned char reference[16];
    QCOMPARE(inet_pton(AF_INET6, address.constData(), reference), 1);
    unsigned char parsed[16];
    std::memset(parsed, 0xAA, sizeof parsed);
    QCOMPARE(CGatewayBase::parseIpv6Address(address.constData(), parsed), 1);
    QCOMPARE(QByteArray(reinterpret_cast<char *>(parsed), 16).toHex(),
             QByteArray(reinterpret_cast<char *>(reference), 16).toHex());
}

void TestResultTexts::ipv6Rejected_data()
{
    QTest::addColumn<QByteArray>("address");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("inetPtonAccepts"); // where our rule deliberately differs
    const QString invalid = "Invalid ipv6 addr[%1]!";
    const QString once = "Invalid ipv6 addr[%1],:: appears once!";
    const QString chars = "Invalid ipv6 addr[%1], every 2Bytes not more than 4 chars!";
    const QString format = "Invalid ipv6 addr [%1] format!";
    auto row = [](const char *address, const QString &message, bool inetPtonAccepts) {
        QTest::newRow(address) << QByteArray(address) << message.arg(address) << inetPtonAccepts;
    };
    row(":1::2", invalid, false);
    row("1::2:", invalid, false);
    row("g::1", invalid, false);
    row("1::2::3", once, false);
    row(":::", once, false);
    row("12345::1", chars, false);
    row("1::12345", chars, false);
    row("12345:1:2:3:4:5:6:7", chars, false);
    row("1:2:3:4:5:6:7", format, false);
    row("1:2:3:4:5:6:7:8:9", format, false);
    row("1::2:3:4:5:6:7:8", format, false);
    row("1::2:3:4:5:6:7:8:9", format, false);
    // Shorter than three characters, or with an IPv4 tail: refused here.
    row("::", invalid, true);
    row("::ffff:1.2.3.4", invalid, true);
}

void TestResultTexts::ipv6Rejected()
{
    QFETCH(QByteArray, address);
    QFETCH(QString, message);
    QFETCH(bool, inetPtonAccepts);
    unsigned char reference[16];
    QCOMPARE(inet_pton(AF_INET6, address.constData(), reference) == 1, inetPtonAccepts);

    QTest::ignoreMessage(QtInfoMsg, qPrintable(message));
    unsigned char parsed[16] = {};
    QCOMPARE(CGatewayBase::parseIpv6Address(address.constData(), parsed), 0);

    char hex[64];
    std::strcpy(hex, "untouched");
    QTest::ignoreMessage(QtInfoMsg, qPrintable(message));
    QCOMPARE(CGatewayBase::ipv6ToHexString(hex, address.constData()), 0);
    QCOMPARE(QByteArray(hex), QByteArray("untouched"));
}

void TestResultTexts::ipv6HexString()
{
    char hex[64];
    QCOMPARE(CGatewayBase::ipv6ToHexString(hex, "2001:db8::1"), 1);
    QCOMPARE(QByteArray(hex), QByteArray("20010db8") + QByteArray(23, '0') + "1");
    QCOMPARE(CGatewayBase::ipv6ToHexString(hex, "FE80::ABCD"), 1);
    QCOMPARE(QByteArray(hex), QByteArray("fe80") + QByteArray(24, '0') + "abcd");
}

void TestResultTexts::ipv6PrefixLength_data()
{
    QTest::addColumn<QByteArray>("a");
    QTest::addColumn<QByteArray>("b");
    QTest::addColumn<int>("bits");
    const QByteArray base = "2001db80000000000000000000000001";
    QByteArray eighth = base;
    eighth[7] = '8';
    QByteArray eighthOther = base;
    eighthOther[7] = '9';
    QTest::newRow("eighth digit 8 against 9") << eighth << eighthOther << 31;
    QTest::newRow("equal") << base << base << 128;
    QByteArray firstBit = base;
    firstBit[0] = 'a'; // 2 = 0010 against a = 1010
    QTest::newRow("first bit") << base << firstBit << 0;
    QTest::newRow("shorter string") << base << base.left(16) << 64;
    char hexA[64], hexB[64];
    CGatewayBase::ipv6ToHexString(hexA, "fe80::1");
    CGatewayBase::ipv6ToHexString(hexB, "fe80::2");
    QTest::newRow("fe80::1 and fe80::2") << QByteArray(hexA) << QByteArray(hexB) << 126;
}

void TestResultTexts::ipv6PrefixLength()
{
    QFETCH(QByteArray, a);
    QFETCH(QByteArray, b);
    QFETCH(int, bits);
    QCOMPARE(CGatewayBase::getIpv6PrefixLength(a.constData(), b.constData()), bits);
    QCOMPARE(CGatewayBase::getIpv6PrefixLength(b.constData(), a.constData()), bits);
}

QTEST_GUILESS_MAIN(TestResultTexts)
#include "TestResultTexts.moc"
