// The maker connector's error mapping.
#include "CHexalonSocket.h"
#include "Hexalon.h"
#include "ISocketInterFace.h"

#include <QtTest>

using namespace tavrin;

class TestMakerConnector : public QObject
{
    Q_OBJECT

private slots:
    void connectorByVendor_data();
    void connectorByVendor();
    void errorMapping_data();
    void errorMapping();
    void everySdkCodeHasAnEntry();
};

void TestMakerConnector::connectorByVendor_data()
{
    QTest::addColumn<int>("vendor");
    QTest::addColumn<bool>("maker");
    for (int vendor : {0, 8, 9, 10})
        QTest::addRow("maker %d", vendor) << vendor << true;
    for (int vendor : {4, 5, 6, 7, 11, -1})
        QTest::addRow("none %d", vendor) << vendor << false;
}

void TestMakerConnector::connectorByVendor()
{
    QFETCH(int, vendor);
    QFETCH(bool, maker);
    ISocketInterFace *socket = GetSocketInterFace(DEVICE_KIND_IPC, vendor);
    QCOMPARE(socket == CHexalonSocket::Instance(), maker);
    if (!maker)
        QVERIFY(!socket);
}

void TestMakerConnector::errorMapping_data()
{
    QTest::addColumn<int>("sdk");
    QTest::addColumn<int>("result");
    QTest::newRow("success") << int(HX_SUCCESS) << 1;
    QTest::newRow("password") << int(HX_ERR_PASSWORD) << int(TAVRIN_ERR_WRONG_PASSWORD);
    QTest::newRow("user") << int(HX_ERR_NO_SUCH_USER) << int(TAVRIN_ERR_NO_SUCH_USER);
    QTest::newRow("offline") << int(HX_ERR_CONNECT) << int(TAVRIN_ERR_OFFLINE);
    QTest::newRow("timeout") << int(HX_ERR_TIMEOUT) << int(TAVRIN_ERR_TIMEOUT);
    QTest::newRow("no right") << int(HX_ERR_NO_RIGHT) << int(TAVRIN_ERR_NO_RIGHT);
    QTest::newRow("unsupported") << int(HX_ERR_NOT_SUPPORTED) << int(TAVRIN_ERR_NOT_SUPPORTED);
    QTest::newRow("locked") << int(HX_ERR_USER_LOCKED) << int(TAVRIN_ERR_USER_LOCKED);
    QTest::newRow("blacklisted") << int(HX_ERR_BLACKLISTED) << int(TAVRIN_ERR_BLACKLISTED);
    QTest::newRow("needs reboot") << int(HX_ERR_NEEDS_REBOOT) << int(TAVRIN_OK_AFTER_REBOOT);
    // Upgrade results keep the SDK's codes: the upgrade page's texts are keyed by them.
    QTest::newRow("open file") << int(HX_ERR_OPEN_FILE) << int(HX_ERR_OPEN_FILE);
    QTest::newRow("format") << int(HX_UPGRADE_INVALID_FORMAT) << int(HX_UPGRADE_INVALID_FORMAT);
    QTest::newRow("wifi driver") << int(HX_UPGRADE_INVALID_WIFI_DRIVER) << int(HX_UPGRADE_INVALID_WIFI_DRIVER);
    QTest::newRow("no memory") << int(HX_UPGRADE_NO_MEMORY) << int(HX_UPGRADE_NO_MEMORY);
    // So do the account refusals, which the account dialogs' texts are keyed by.
    QTest::newRow("user exists") << int(HX_ACCOUNT_USER_EXISTS) << -1006;
    QTest::newRow("group exists") << int(HX_ACCOUNT_GROUP_EXISTS) << -1007;
    QTest::newRow("no such account user") << int(HX_ACCOUNT_NO_SUCH_USER) << -1008;
    QTest::newRow("account password") << int(HX_ACCOUNT_WRONG_PASSWORD) << -1009;
    QTest::newRow("no such group") << int(HX_ACCOUNT_NO_SUCH_GROUP) << -1010;
    QTest::newRow("reserved user") << int(HX_ACCOUNT_USER_RESERVED) << -1011;
    QTest::newRow("group in use") << int(HX_ACCOUNT_GROUP_IN_USE) << -1013;
    QTest::newRow("unknown code") << -12345 << 0;
}

void TestMakerConnector::errorMapping()
{
    QFETCH(int, sdk);
    QFETCH(int, result);
    QCOMPARE(CHexalonSocket::Instance()->mapError(sdk), result);
}

// A code added to the SDK's header without a table entry would map to 0 with
// only an error-log line to show for it.
void TestMakerConnector::everySdkCodeHasAnEntry()
{
    for (int code : HexalonAllErrors) {
        QVERIFY2(CHexalonSocket::hasMapping(code), qPrintable(QString::number(code)));
        QVERIFY(CHexalonSocket::Instance()->mapError(code) <= 0);
    }
}

QTEST_MAIN(TestMakerConnector)
#include "TestMakerConnector.moc"
