#include "LprDevice.h"
#include "PlateTestSupport.h"

#include <QtTest>

using namespace PlateTest;

namespace {
constexpr long kDevice = 7;
constexpr int kChannel = 2;
} // namespace

// The plate pages' side of the device functions: what reaches the transport,
// which answers a page takes as its own, and when an answer's bytes replace
// the page's record.
class TestLprDevice : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void requestsReachTheTransport();
    void listRequestPathLimit_data();
    void listRequestPathLimit();
    void answerOwnership_data();
    void answerOwnership();
    void recordTakenOnlyWhole_data();
    void recordTakenOnlyWhole();

private:
    PlateTransport m_transport;
};

void TestLprDevice::initTestCase()
{
    CDeviceConfigTransport::setInstance(&m_transport);
}

void TestLprDevice::cleanupTestCase()
{
    CDeviceConfigTransport::setInstance(nullptr);
}

void TestLprDevice::init()
{
    m_transport.clear();
}

void TestLprDevice::requestsReachTheTransport()
{
    LprDevice device;
    device.set(kDevice, kChannel);
    LPRAutoControlGateConfig gate{1, 0};
    device.read(LprFunction::LPRAutoControlGateConfig, &gate);
    gate.exitAutoOpen = 1;
    device.write(LprFunction::LPRAutoControlGateConfig, &gate);
    QVERIFY(device.listRequest(11, nullptr, 0, "/tmp/lists/BlackList.csv"));

    const QList<PlateTransport::Request> sent = m_transport.requests();
    QCOMPARE(sent.size(), 3);
    QCOMPARE(sent[0].write, false);
    QCOMPARE(sent[0].record, QByteArray("\x01\x00", 2));
    QCOMPARE(sent[1].write, true);
    QCOMPARE(sent[1].record, QByteArray("\x01\x01", 2));
    for (int index : {0, 1}) {
        QCOMPARE(sent[index].device, kDevice);
        QCOMPARE(sent[index].channel, kChannel);
        QCOMPARE(sent[index].function, 6);
        QCOMPARE(sent[index].subCommand, 0);
        QCOMPARE(sent[index].count, 0);
        QCOMPARE(sent[index].hasText, false);
    }
    QCOMPARE(sent[2].function, 7);
    QCOMPARE(sent[2].subCommand, 11);
    QCOMPARE(sent[2].record, QByteArray());
    QCOMPARE(sent[2].text, QByteArray("/tmp/lists/BlackList.csv"));
}

void TestLprDevice::listRequestPathLimit_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<bool>("sent");
    QTest::newRow("515 bytes") << QByteArray(515, 'a') << true;
    QTest::newRow("516 bytes") << QByteArray(516, 'a') << false;
    // 172 three-byte characters and one more byte: 517 bytes.
    QTest::newRow("multi-byte 517") << (QString(172, QChar(0x8def)).toUtf8().append('x')) << false;
    QTest::newRow("empty") << QByteArray() << true;
}

void TestLprDevice::listRequestPathLimit()
{
    QFETCH(QByteArray, path);
    QFETCH(bool, sent);
    LprDevice device;
    QCOMPARE(device.listRequest(4, nullptr, 0, path), sent);
    QCOMPARE(m_transport.requests().size(), sent ? 1 : 0);
    if (sent) {
        QCOMPARE(m_transport.last().text, path); // whole, never cut
        QVERIFY(m_transport.last().hasText);
    }
}

void TestLprDevice::answerOwnership_data()
{
    QTest::addColumn<long>("device");
    QTest::addColumn<int>("second");
    QTest::addColumn<int>("function");
    QTest::addColumn<bool>("own");
    QTest::addColumn<bool>("ownList");

    QTest::newRow("own camera") << kDevice << kChannel << 10 << true << false;
    QTest::newRow("other device") << 8L << kChannel << 10 << false << false;
    QTest::newRow("other channel") << kDevice << 3 << 10 << false << false;
    QTest::newRow("other function") << kDevice << kChannel << 6 << false << false;
    // A list answer carries the sub-command (here 10) where others carry the channel.
    QTest::newRow("own list answer") << kDevice << 10 << 7 << false << true;
    QTest::newRow("list answer of another sub-command") << kDevice << 4 << 7 << false << false;
    QTest::newRow("list answer of another device") << 9L << 10 << 7 << false << false;
}

void TestLprDevice::answerOwnership()
{
    QFETCH(long, device);
    QFETCH(int, second);
    QFETCH(int, function);
    QFETCH(bool, own);
    QFETCH(bool, ownList);
    LprDevice page;
    page.set(kDevice, kChannel);
    QCOMPARE(page.owns(device, second, function, LprFunction::LPREntryExitSetConfig), own);
    QCOMPARE(page.ownsListAnswer(device, second, function, 10), ownList);
}

void TestLprDevice::recordTakenOnlyWhole_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("taken");
    const QByteArray whole("\x01" "Gate North\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 25);
    QTest::newRow("success") << 1 << whole << true;
    QTest::newRow("result 0") << 0 << whole << false;
    QTest::newRow("result -1") << -1 << whole << false;
    QTest::newRow("short answer") << 1 << whole.left(24) << false;
    QTest::newRow("long answer") << 1 << (whole + QByteArray(1, 'x')) << false;
    QTest::newRow("no bytes") << 1 << QByteArray() << false;
}

void TestLprDevice::recordTakenOnlyWhole()
{
    QFETCH(int, result);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, taken);
    LPREntryExitSetConfig record;
    std::memset(&record, 0x5a, sizeof record);
    const QByteArray before = bytesOf(record);
    QCOMPARE(LprDevice::takeRecord(record, result, bytes), taken);
    QCOMPARE(bytesOf(record), taken ? bytes : before);
}

QTEST_MAIN(TestLprDevice)
#include "TestLprDevice.moc"
