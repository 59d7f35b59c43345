#include "CGlobalLogic.h"
#include "ComboTexts.h"
#include "ConfigPageHarness.h"
#include "KitTestSupport.h"
#include "NetLinkFixture.h"
#include "NetworkPageFixture.h"
#include "TestAppDir.h"
#include "network/CNet3GConfig.h"
#include "network/CNetDHCPConfig.h"
#include "network/CNetKeyBoardConfig.h"
#include "network/CNetMultiCast.h"
#include "network/CNetSPVMNConfig.h"
#include "network/CNetSerialTransConfig.h"
#include "network/CNetTutkConfig.h"
#include "network/CNetVPNConfig.h"
#include "network/CNetWifiConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

using namespace NetworkPageFixture;
using namespace NetLinkFixture;

namespace {

constexpr long kDevice = 11;
constexpr long kOtherDevice = 12;
const QList<int> kAbilities = {51, 152, 55, 69, 70, 68, 90};

// NET_WIFI_CONFIG_INFO fields the tests look at.
constexpr int kWifiOffersDhcp = 0, kWifiDhcp = 67, kWifiOn = 168, kWifiSsid = 169, kWifiPickMarker = 208,
              kWifiPickCopy = 212, kWifiEncryption = 244, kWifiAuthMode = 276, kWifiKeyType = 308, kWifiKey = 312,
              kWifiAddress = 440, kWifiMask = 444, kWifiGateway = 448;

// A Wi-Fi record over the pattern: the link on, a network, a key and an
// address that passes the gateway check.
QByteArray wifiRecord(const QByteArray &ssid, const QByteArray &encryption, int keyType = 1,
                      const QByteArray &key = "wifi-key")
{
    QByteArray record = RecordBuilder(CNetWifiConfig::kRecordSize)
                            .pattern()
                            .byte(kWifiOffersDhcp, 1)
                            .byte(kWifiDhcp, 0)
                            .byte(kWifiOn, 1)
                            .text(kWifiSsid, 36, ssid)
                            .text(kWifiEncryption, 32, encryption)
                            .text(kWifiAuthMode, 32, "WPA2-PSK")
                            .int32(kWifiKeyType, keyType)
                            .text(kWifiKey, 128, key);
    setAddress(record, kWifiAddress, "10.20.30.40");
    setAddress(record, kWifiMask, "255.255.255.0");
    setAddress(record, kWifiGateway, "10.20.30.1");
    return record;
}

QByteArray fieldBytes(const QByteArray &record, int offset, int width)
{
    return record.mid(offset, width);
}

// A text field as written: the text, then zeros to the width.
QByteArray zeroPadded(const QByteArray &text, int width)
{
    return text + QByteArray(width - text.size(), '\0');
}

QStringList listRows(const CNetWifiConfig *page)
{
    const auto *model = static_cast<const QStandardItemModel *>(page->tableViewAPList->model());
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < 3; ++column)
            cells << model->item(row, column)->text();
        rows << cells.join('|');
    }
    return rows;
}

void clickRow(CNetWifiConfig *page, int row)
{
    const QModelIndex index = page->tableViewAPList->model()->index(row, 0);
    QTest::mouseClick(page->tableViewAPList->viewport(), Qt::LeftButton, {},
                      page->tableViewAPList->visualRect(index).center());
}

// 3G: switch, type, four texts of 64 bytes, the address.
constexpr int k3gOn = 0, k3gType = 4, k3gAp = 8, k3gDial = 72, k3gUser = 136, k3gPassword = 200, k3gAddress = 264;

QByteArray threeGRecord(int type)
{
    QByteArray record = RecordBuilder(CNet3GConfig::kRecordSize)
                            .pattern()
                            .byte(k3gOn, 1)
                            .int32(k3gType, type)
                            .text(k3gAp, 64, "интернет")
                            .text(k3gDial, 64, "*99#")
                            .text(k3gUser, 64, "Müller")
                            .text(k3gPassword, 64, "pässwörd");
    setAddress(record, k3gAddress, "10.64.0.7");
    return record;
}

// VPN: mode, switch, server address, user, password, shown address, server name, port.
constexpr int kVpnByName = 0, kVpnOn = 4, kVpnServerAddress = 8, kVpnUser = 12, kVpnPassword = 76,
              kVpnShownAddress = 140, kVpnServerName = 144, kVpnPort = 208;

QByteArray vpnRecord(bool byName)
{
    QByteArray record = RecordBuilder(CNetVPNConfig::kRecordSize)
                            .pattern()
                            .byte(kVpnByName, byName ? 1 : 0)
                            .byte(kVpnOn, 1)
                            .text(kVpnUser, 64, "Jürgen")
                            .text(kVpnPassword, 64, "密码-pass")
                            .text(kVpnServerName, 64, "vpn.example.com")
                            .int32(kVpnPort, 1723);
    setAddress(record, kVpnServerAddress, "10.8.0.1");
    setAddress(record, kVpnShownAddress, "10.8.0.20");
    return record;
}

// SPVMN: texts of 64 bytes that may fill their field.
constexpr int kSpvmnOn = 0, kSpvmnServer = 1, kSpvmnServerPort = 66, kSpvmnLocalPort = 68, kSpvmnDomain = 134,
              kSpvmnDeviceNumber = 198, kSpvmnPassword = 262, kSpvmnHeartBeat = 328, kSpvmnValidity = 332,
              kSpvmnChannelTexts = 336, kSpvmnChannelLevels = 4432, kSpvmnAlarmTexts = 4688,
              kSpvmnAlarmLevels = 8784, kSpvmnTail = 9040;

QByteArray spvmnRecord()
{
    RecordBuilder record = RecordBuilder(CNetSPVMNConfig::kRecordSize).pattern();
    record.byte(kSpvmnOn, 1)
        .text(kSpvmnServer, 64, "sip.example.com")
        .byte(kSpvmnServerPort, 0x40)
        .byte(kSpvmnServerPort + 1, 0x9C) // 40000
        .byte(kSpvmnLocalPort, 0xC5)
        .byte(kSpvmnLocalPort + 1, 0x13) // 5061
        .text(kSpvmnDomain, 64, "域-3402000000")
        .text(kSpvmnDeviceNumber, 64, "34020000001320000001")
        .text(kSpvmnPassword, 64, "pässwort")
        .int32(kSpvmnHeartBeat, 60)
        .int32(kSpvmnValidity, 3600);
    for (int slot = 0; slot < CNetSPVMNConfig::kSlots; ++slot) {
        record.text(kSpvmnChannelTexts + 64 * slot, 64, "chan-" + QByteArray::number(slot) + "-ü");
        record.int32(kSpvmnChannelLevels + 4 * slot, slot);
        record.text(kSpvmnAlarmTexts + 64 * slot, 64, "alarm-" + QByteArray::number(slot));
        record.int32(kSpvmnAlarmLevels + 4 * slot, 100 + slot);
    }
    return record;
}

// Keyboard: switch, chosen transfer protocol (7 bytes), port, chosen
// keyboard protocol (32), address, then the offered lists.
constexpr int kKbOn = 0, kKbTransfer = 1, kKbPort = 8, kKbProtocol = 12, kKbAddress = 44, kKbTransferCount = 48,
              kKbTransferNames = 52, kKbProtocolCount = 1076, kKbProtocolNames = 1080;

QByteArray keyboardRecord(int transferCount, int protocolCount, const QByteArray &transfer,
                          const QByteArray &protocol)
{
    RecordBuilder record = RecordBuilder(CNetKeyBoardConfig::kRecordSize).pattern();
    record.byte(kKbOn, 1)
        .text(kKbTransfer, 7, transfer)
        .int32(kKbPort, 8000)
        .text(kKbProtocol, 32, protocol)
        .int32(kKbAddress, 1)
        .int32(kKbTransferCount, transferCount)
        .int32(kKbProtocolCount, protocolCount);
    for (int i = 0; i < 32; ++i) {
        record.text(kKbTransferNames + 32 * i, 32, "T" + QByteArray::number(i));
        record.text(kKbProtocolNames + 32 * i, 32, "Клав-" + QByteArray::number(i));
    }
    return record;
}

// Serial transmission: switch, interface, transport, name (64), port.
constexpr int kSerialOn = 0, kSerialInterface = 4, kSerialTransport = 8, kSerialName = 12, kSerialPort = 76;

QByteArray serialTransRecord(int interface, int transport, const QByteArray &name, int port)
{
    return RecordBuilder(CNetSerialTransConfig::kRecordSize)
        .pattern()
        .byte(kSerialOn, 1)
        .int32(kSerialInterface, interface)
        .int32(kSerialTransport, transport)
        .text(kSerialName, 64, name)
        .int32(kSerialPort, port);
}

} // namespace

// The Wi-Fi, 3G, VPN, SIP platform, network keyboard and serial
// transmission tabs over fixture records, and the pages no tab offers.
class TestNetLinkPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void tabsInTableOrder();
    void wifiSearchList_data();
    void wifiSearchList();
    void wifiPickAndSave_data();
    void wifiPickAndSave();
    void wifiPickIsClearedByAFillForAnotherDevice();
    void wifiAnswersOutsideTheSearchBuffer();
    void wifiFailedSearchIsTold();
    void wifiRecordRoundTrip_data();
    void wifiRecordRoundTrip();
    void wifiKeyNeverOverrunsItsField_data();
    void wifiKeyNeverOverrunsItsField();
    void wifiGatewayCheck_data();
    void wifiGatewayCheck();
    void threeGRoundTripAndTypes_data();
    void threeGRoundTripAndTypes();
    void threeGTextsNeverOverrun();
    void vpnRoundTripPerMode_data();
    void vpnRoundTripPerMode();
    void vpnTextsNeverOverrun();
    void spvmnListsOfferAtMost64_data();
    void spvmnListsOfferAtMost64();
    void spvmnRoundTrip();
    void spvmnSlotSwitching();
    void spvmnServerSerialNumberIsNeitherFilledNorSaved();
    void spvmnSipRowFollowsItsAbility();
    void keyboardOfferedLists_data();
    void keyboardOfferedLists();
    void keyboardRoundTrip();
    void serialRecord_data();
    void serialRecord();
    void tutkPageShownDirectly();
    void emptyPagesShownDirectly();

private:
    template <typename Page>
    Page *openPage(const QString &label, const QByteArray &record, long device = kDevice)
    {
        m_transport.setRecord(device, -1, Page::kCommand, record);
        return ConfigPageHarness::openTab<Page>(label);
    }
    void bindWith(long device, const QList<int> &abilities, int analog = 4, int digital = 0, int alarms = 4);
    CNetWifiConfig *openWifiWithList(const QByteArray &answer);
    void apply();
    QByteArray onlySave(int command);

    TestAppDir m_appDir;
    FixtureConfigTransport m_transport;
};

void TestNetLinkPages::initTestCase()
{
    QVERIFY(KitTest::loadShippedSkin(m_appDir));
    QVERIFY(KitTest::applyShippedStyleSheet());
    QVERIFY(ConfigPageHarness::showContainer(m_transport));
    bindWith(kDevice, kAbilities);
}

void TestNetLinkPages::cleanupTestCase()
{
    ConfigPageHarness::closeContainer();
}

void TestNetLinkPages::init()
{
    if (g_configDeviceContext.deviceId != kDevice || !hasAbility(55) || g_configDeviceContext.alarmInputs != 4)
        bindWith(kDevice, kAbilities);
    m_transport.saves.clear();
    m_transport.reads.clear();
    FancyMessageBox::Instance()->setText(QString());
}

void TestNetLinkPages::bindWith(long device, const QList<int> &abilities, int analog, int digital, int alarms)
{
    ConfigPageHarness::Device bound;
    bound.id = device;
    bound.abilities = abilities;
    bound.analogChannels = analog;
    bound.digitalChannels = digital;
    bound.alarmInputs = alarms;
    QVERIFY(ConfigPageHarness::bind(m_transport, bound, -1));
    m_transport.setRecord(device, -1, 2, networkRecord());
    // Every tab has its record: leaving the container may show (and so
    // read) the tabs after the current one while it empties its tab bar.
    m_transport.setRecord(device, -1, CNet3GConfig::kCommand, threeGRecord(0));
    m_transport.setRecord(device, -1, CNetSerialTransConfig::kCommand, serialTransRecord(0, 0, "serial", 9000));
    m_transport.setRecord(device, -1, CNetWifiConfig::kCommand, wifiRecord("Office-WPA2", "AES"));
    m_transport.setRecord(device, -1, CNetKeyBoardConfig::kCommand, keyboardRecord(2, 2, "T0", "T0"));
    m_transport.setRecord(device, -1, CNetSPVMNConfig::kCommand, spvmnRecord());
    m_transport.setRecord(device, -1, CNetVPNConfig::kCommand, vpnRecord(true));
}

void TestNetLinkPages::apply()
{
    auto *network = qobject_cast<CNetworkConfig *>(DeviceConfigHarness::container()->currentPage());
    QVERIFY(network);
    QTest::mouseClick(network->toolButtonApply, Qt::LeftButton);
}

QByteArray TestNetLinkPages::onlySave(int command)
{
    if (m_transport.saves.size() != 1 || m_transport.saves.first().command != command)
        return QByteArray();
    return m_transport.saves.first().bytes;
}

CNetWifiConfig *TestNetLinkPages::openWifiWithList(const QByteArray &answer)
{
    auto *page = openPage<CNetWifiConfig>("Wifi", wifiRecord("Office-WPA2", "AES"));
    if (!page)
        return nullptr;
    m_transport.setRecord(kDevice, -1, CNetWifiConfig::kSearchCommand, answer);
    QTest::mouseClick(page->toolButtonSearch, Qt::LeftButton);
    const auto *model = page->tableViewAPList->model();
    if (!QTest::qWaitFor([&] { return model->rowCount() > 0; }, 30000))
        return nullptr;
    return page;
}

// The table's order, whatever the order of the bytes.
void TestNetLinkPages::tabsInTableOrder()
{
    bindWith(kOtherDevice, {68, 70, 69, 55, 53, 52, 152, 51, 47, 87});
    CNetworkConfig *network = ConfigPageHarness::openNetwork();
    QVERIFY(network);
    QCOMPARE(ConfigPageHarness::tabLabels(network),
             (QStringList{"TCP/IP", "IPV6", "NTP", "3G", "TransFunction", "Mobile", "UPNP", "Wifi", "Key Board",
                          "SPVMN", "VPN"}));
}

void TestNetLinkPages::wifiSearchList_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("three networks") << wifiAnswer(threeNetworks())
                                    << QStringList{"Office-WPA2|WPA2-PSK|Excellent", "Warehouse|SHARED|Low",
                                                   QString::fromUtf8("Café-Gäste|OPEN|NoSignal")};
    QList<Network> many;
    QStringList shown;
    const QStringList levels{"NoSignal", "VeryLow", "Low", "Good", "VeryGood", "Excellent"};
    for (int i = 0; i < 32; ++i) {
        many.append({"net-" + QByteArray::number(i), i % 6, "AES", "WPA2-PSK"});
        shown << QString("net-%1|WPA2-PSK|%2").arg(i).arg(levels[i % 6]);
    }
    QTest::newRow("count 40 lists the 32 entries") << wifiAnswer(many, 40) << shown;
    QTest::newRow("count 0") << wifiAnswer(threeNetworks(), 0) << QStringList{};
    QTest::newRow("negative count") << wifiAnswer(threeNetworks(), -2) << QStringList{};
}

void TestNetLinkPages::wifiSearchList()
{
    QFETCH(QByteArray, answer);
    QFETCH(QStringList, rows);
    auto *page = openPage<CNetWifiConfig>("Wifi", wifiRecord("Office-WPA2", "AES"));
    QVERIFY(page);
    page->ongetSeviceWifiDevices(wifiAnswer({{"stale", 3, "AES", "OPEN"}}));
    m_transport.setRecord(kDevice, -1, CNetWifiConfig::kSearchCommand, answer);
    QTest::mouseClick(page->toolButtonSearch, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!listRows(page).contains("stale|OPEN|Good"), 30000);
    QCOMPARE(listRows(page), rows);
    QCOMPARE(FancyMessageBox::Instance()->text(), QString());
}

void TestNetLinkPages::wifiPickAndSave_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QByteArray>("ssid");
    QTest::addColumn<QByteArray>("encryption");
    QTest::addColumn<QByteArray>("authMode");
    QTest::addColumn<bool>("keyTypeShown");
    QTest::addColumn<int>("keyType");
    QTest::newRow("WPA2") << 0 << QByteArray("Office-WPA2") << QByteArray("AES") << QByteArray("WPA2-PSK") << false
                          << 1;
    QTest::newRow("WEP picks Hex") << 1 << QByteArray("Warehouse") << QByteArray("WEP") << QByteArray("SHARED")
                                   << true << 0;
    QTest::newRow("non-ASCII name") << 2 << QByteArray("Café-Gäste") << QByteArray("NONE") << QByteArray("OPEN")
                                    << false << 1;
}

void TestNetLinkPages::wifiPickAndSave()
{
    QFETCH(int, row);
    QFETCH(QByteArray, ssid);
    QFETCH(QByteArray, encryption);
    QFETCH(QByteArray, authMode);
    QFETCH(bool, keyTypeShown);
    QFETCH(int, keyType);
    CNetWifiConfig *page = openWifiWithList(wifiAnswer(threeNetworks()));
    QVERIFY(page);
    clickRow(page, row);
    QCOMPARE(page->lineEditSSID->text(), QString::fromUtf8(ssid));
    QCOMPARE(page->comboBoxKeyType->isVisible(), keyTypeShown);
    QCOMPARE(page->comboBoxEncrypType->currentText(), QString::fromUtf8(encryption));
    page->lineEditPPPoEPassWord->setText("new-key");
    apply();
    const QByteArray saved = onlySave(CNetWifiConfig::kCommand);
    QCOMPARE(saved.size(), CNetWifiConfig::kRecordSize);
    QCOMPARE(fieldBytes(saved, kWifiSsid, 36), zeroPadded(ssid, 36));
    QCOMPARE(fieldBytes(saved, kWifiEncryption, 32), zeroPadded(encryption, 32));
    QCOMPARE(fieldBytes(saved, kWifiAuthMode, 32), zeroPadded(authMode, 32));
    QCOMPARE(fieldBytes(saved, kWifiPickCopy, 32), zeroPadded("unread-44", 32));
    QCOMPARE(RecordField::int32At(saved, kWifiPickMarker), 0);
    QCOMPARE(RecordField::int32At(saved, kWifiKeyType), keyType);
    QCOMPARE(RecordField::textAt(saved, kWifiKey, 128), QString("new-key"));
}

// A network picked while one device was bound is never written into the
// record of the next one, nor into a record read afresh.
void TestNetLinkPages::wifiPickIsClearedByAFillForAnotherDevice()
{
    CNetWifiConfig *page = openWifiWithList(wifiAnswer(threeNetworks()));
    QVERIFY(page);
    clickRow(page, 1);
    QVERIFY(!page->pickedNetwork().isEmpty());
    bindWith(kOtherDevice, kAbilities);
    const QByteArray other = wifiRecord("Other-Net", "AES");
    page = openPage<CNetWifiConfig>("Wifi", other, kOtherDevice);
    QVERIFY(page);
    QCOMPARE(page->tableViewAPList->model()->rowCount(), 0);
    QCOMPARE(page->lineEditSSID->text(), QString("Other-Net"));
    m_transport.saves.clear();
    apply();
    const QByteArray saved = onlySave(CNetWifiConfig::kCommand);
    QCOMPARE(m_transport.saves.first().device, kOtherDevice);
    QCOMPARE(saved, other);
}

// The search buffer holds 4484 bytes: a longer answer from the device is
// refused and told, and whatever reaches the page is copied only up to it.
void TestNetLinkPages::wifiAnswersOutsideTheSearchBuffer()
{
    CNetWifiConfig *page = openWifiWithList(wifiAnswer(threeNetworks()));
    QVERIFY(page);
    const QStringList before = listRows(page);
    m_transport.setRecord(kDevice, -1, CNetWifiConfig::kSearchCommand, wifiAnswer(threeNetworks(), 2, 5000));
    QTest::mouseClick(page->toolButtonSearch, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(FancyMessageBox::Instance()->text().startsWith("Search "), 30000);
    QCOMPARE(listRows(page), before);
    // Past the 32 entries: ignored.
    QList<Network> many;
    for (int i = 0; i < 36; ++i)
        many.append({"far-" + QByteArray::number(i), 3, "AES", "OPEN"});
    page->ongetSeviceWifiDevices(wifiAnswer(many, 36, 4 + CNetWifiConfig::kEntrySize * 36));
    QCOMPARE(listRows(page).size(), 32);
    QCOMPARE(listRows(page).last(), QString("far-31|OPEN|Good"));
    // Short of its count: the missing entries read as empty.
    page->ongetSeviceWifiDevices(wifiAnswer(threeNetworks(), 3, 4 + CNetWifiConfig::kEntrySize));
    QCOMPARE(listRows(page), (QStringList{"Office-WPA2|WPA2-PSK|Excellent", "||NoSignal", "||NoSignal"}));
}

void TestNetLinkPages::wifiFailedSearchIsTold()
{
    CNetWifiConfig *page = openWifiWithList(wifiAnswer(threeNetworks()));
    QVERIFY(page);
    const QStringList before = listRows(page);
    m_transport.setRecord(kDevice, -1, CNetWifiConfig::kSearchCommand, QByteArray(), -3);
    QTest::mouseClick(page->toolButtonSearch, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(FancyMessageBox::Instance()->text(), QString("Search Offline"), 30000);
    QCOMPARE(listRows(page), before);
}

void TestNetLinkPages::wifiRecordRoundTrip_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::newRow("WPA2") << wifiRecord("Office-WPA2", "AES");
    QTest::newRow("WEP hex key") << wifiRecord("Büro-WLAN", "WEP", 0, "0123456789");
    QTest::newRow("WEP ASCII key") << wifiRecord("Склад", "WEP", 1, "schlüssel-密钥");
    QByteArray noDhcp = wifiRecord("Office-WPA2", "AES");
    noDhcp[kWifiOffersDhcp] = 0;
    noDhcp[kWifiDhcp] = 7; // left as read when DHCP is not offered
    QTest::newRow("DHCP not offered") << noDhcp;
}

void TestNetLinkPages::wifiRecordRoundTrip()
{
    QFETCH(QByteArray, record);
    auto *page = openPage<CNetWifiConfig>("Wifi", record);
    QVERIFY(page);
    QCOMPARE(page->lineEditSSID->text(), RecordField::textAt(record, kWifiSsid, 36));
    QCOMPARE(page->lineEditPPPoEPassWord->text(), RecordField::textAt(record, kWifiKey, 128));
    QCOMPARE(page->checkBoxEnableNetDHCP->isVisibleTo(page), record[kWifiOffersDhcp] != 0);
    apply();
    QCOMPARE(onlySave(CNetWifiConfig::kCommand), record);
}

void TestNetLinkPages::wifiKeyNeverOverrunsItsField_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("stored");
    QTest::newRow("200 ASCII") << QString(200, 'k') << QByteArray(127, 'k');
    QTest::newRow("100 two-byte") << QString(100, QChar(0xE9)) << QString(63, QChar(0xE9)).toUtf8();
}

void TestNetLinkPages::wifiKeyNeverOverrunsItsField()
{
    QFETCH(QString, key);
    QFETCH(QByteArray, stored);
    const QByteArray record = wifiRecord("Office-WPA2", "AES");
    auto *page = openPage<CNetWifiConfig>("Wifi", record);
    QVERIFY(page);
    page->lineEditPPPoEPassWord->setText(key);
    apply();
    const QByteArray saved = onlySave(CNetWifiConfig::kCommand);
    QCOMPARE(saved.mid(kWifiKey, stored.size() + 1), stored + '\0');
    QCOMPARE(saved.mid(kWifiAddress), record.mid(kWifiAddress));
}

void TestNetLinkPages::wifiGatewayCheck_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("gateway");
    QTest::addColumn<bool>("saved");
    QTest::newRow("other subnet") << "10.20.30.40" << "255.255.255.0" << "10.20.31.1" << false;
    QTest::newRow("same subnet") << "10.20.30.40" << "255.255.255.0" << "10.20.30.1" << true;
    QTest::newRow("all empty") << "" << "" << "" << true;
}

void TestNetLinkPages::wifiGatewayCheck()
{
    QFETCH(QString, address);
    QFETCH(QString, mask);
    QFETCH(QString, gateway);
    QFETCH(bool, saved);
    auto *page = openPage<CNetWifiConfig>("Wifi", wifiRecord("Office-WPA2", "AES"));
    QVERIFY(page);
    type(page->lineEditIPAddress, address);
    type(page->lineEditNetMask, mask);
    type(page->lineEditDefaultGateWay, gateway);
    apply();
    QTRY_COMPARE_WITH_TIMEOUT(m_transport.saves.size(), saved ? 1 : 0, 30000);
    QCOMPARE(toast() == "SetGatewayFailed!", !saved);
}

void TestNetLinkPages::threeGRoundTripAndTypes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("savedType");
    QTest::newRow("CDMA1X") << 3 << "CDMA1X" << 3;
    QTest::newRow("AUTO") << 0 << "AUTO" << 0;
    QTest::newRow("outside the list") << 9 << "-" << -1;
}

void TestNetLinkPages::threeGRoundTripAndTypes()
{
    QFETCH(int, type);
    QFETCH(QString, shown);
    QFETCH(int, savedType);
    const QByteArray record = threeGRecord(type);
    auto *page = openPage<CNet3GConfig>("3G", record);
    QVERIFY(page);
    QCOMPARE(ComboTexts::selection(page->comboBoxWirelessType), shown);
    QCOMPARE(page->lineEditWirelessAP->text(), QString::fromUtf8("интернет"));
    QCOMPARE(page->lineEditUserName->text(), QString::fromUtf8("Müller"));
    QCOMPARE(page->lineEditIPAddress->text(), QString("10.64.0.7"));
    QVERIFY(page->lineEditWirelessAP->isEnabled());
    apply();
    QByteArray expected = record;
    RecordField::setInt32At(expected, k3gType, savedType);
    QCOMPARE(onlySave(CNet3GConfig::kCommand), expected);
}

// Each text is cut at a character inside its 64 bytes; the next field keeps
// its value.
void TestNetLinkPages::threeGTextsNeverOverrun()
{
    const QByteArray record = threeGRecord(2);
    auto *page = openPage<CNet3GConfig>("3G", record);
    QVERIFY(page);
    page->lineEditWirelessAP->setText(QString(70, 'a'));
    page->lineEditWirelessDialNum->setText(QString(40, QChar(0xFC)));
    page->lineEditPassWord->setText(QString(90, 'p'));
    apply();
    const QByteArray saved = onlySave(CNet3GConfig::kCommand);
    QCOMPARE(saved.mid(k3gAp, 64), QByteArray(63, 'a') + '\0');
    QCOMPARE(saved.mid(k3gDial, 63), QString(31, QChar(0xFC)).toUtf8() + '\0');
    QCOMPARE(RecordField::textAt(saved, k3gUser, 64), QString::fromUtf8("Müller"));
    QCOMPARE(saved.mid(k3gPassword, 64), QByteArray(63, 'p') + '\0');
    QCOMPARE(saved.mid(k3gAddress), record.mid(k3gAddress));
}

void TestNetLinkPages::vpnRoundTripPerMode_data()
{
    QTest::addColumn<bool>("byName");
    QTest::newRow("server by name") << true;
    QTest::newRow("server by address") << false;
}

void TestNetLinkPages::vpnRoundTripPerMode()
{
    QFETCH(bool, byName);
    const QByteArray record = vpnRecord(byName);
    auto *page = openPage<CNetVPNConfig>("VPN", record);
    QVERIFY(page);
    QCOMPARE(page->lineEditServerName->isVisibleTo(page), byName);
    QCOMPARE(page->lineEditPort->isVisibleTo(page), byName);
    QCOMPARE(page->lineEditHostIP->isVisibleTo(page), !byName);
    QCOMPARE(page->lineEditUserName->text(), QString::fromUtf8("Jürgen"));
    QCOMPARE(page->lineEditPassword->text(), QString::fromUtf8("密码-pass"));
    QCOMPARE(page->lineEditHostIP->text(), QString("10.8.0.1"));
    QCOMPARE(page->lineEditIPAddress->text(), QString("10.8.0.20"));
    QCOMPARE(page->lineEditServerName->text(), byName ? QString("vpn.example.com") : QString());
    if (byName)
        QVERIFY(!page->lineEditPort->isEnabled());
    QVERIFY(page->lineEditUserName->isEnabled());
    apply();
    QCOMPARE(onlySave(CNetVPNConfig::kCommand), record);
}

void TestNetLinkPages::vpnTextsNeverOverrun()
{
    const QByteArray record = vpnRecord(true);
    auto *page = openPage<CNetVPNConfig>("VPN", record);
    QVERIFY(page);
    page->lineEditUserName->setText(QString(64, QChar(0xF6)));
    page->lineEditServerName->setText(QString(64, 's'));
    apply();
    const QByteArray saved = onlySave(CNetVPNConfig::kCommand);
    QCOMPARE(saved.mid(kVpnUser, 63), QString(31, QChar(0xF6)).toUtf8() + '\0');
    QCOMPARE(RecordField::textAt(saved, kVpnPassword, 64), QString::fromUtf8("密码-pass"));
    QCOMPARE(saved.mid(kVpnServerName, 64), QByteArray(63, 's') + '\0');
    QCOMPARE(RecordField::int32At(saved, kVpnPort), 1723);
}

void TestNetLinkPages::spvmnListsOfferAtMost64_data()
{
    QTest::addColumn<int>("analog");
    QTest::addColumn<int>("digital");
    QTest::addColumn<int>("alarms");
    QTest::addColumn<QString>("lastChannel");
    QTest::addColumn<QString>("lastAlarm");
    QTest::addColumn<bool>("alarmRowShown");
    QTest::newRow("8 channels, 4 inputs") << 8 << 0 << 4 << "8" << "4" << true;
    QTest::newRow("40 + 40 channels, 80 inputs") << 40 << 40 << 80 << "64" << "64" << true;
    QTest::newRow("no alarm inputs") << 4 << 0 << 0 << "4" << "" << false;
}

// "All" stands after the last slot the record has; saving with "All" writes
// those slots only, never past the lists into the record's tail.
void TestNetLinkPages::spvmnListsOfferAtMost64()
{
    QFETCH(int, analog);
    QFETCH(int, digital);
    QFETCH(int, alarms);
    QFETCH(QString, lastChannel);
    QFETCH(QString, lastAlarm);
    QFETCH(bool, alarmRowShown);
    bindWith(kOtherDevice + analog + alarms, kAbilities, analog, digital, alarms);
    const QByteArray record = spvmnRecord();
    auto *page = openPage<CNetSPVMNConfig>("SPVMN", record, kOtherDevice + analog + alarms);
    QVERIFY(page);
    const QStringList channels = ComboTexts::items(page->comboBoxChannel);
    const QStringList inputs = ComboTexts::items(page->comboBoxAlarm);
    QCOMPARE(channels.last(), QString("All"));
    QCOMPARE(channels.value(channels.size() - 2), lastChannel);
    QCOMPARE(inputs.last(), QString("All"));
    QCOMPARE(inputs.value(inputs.size() - 2), lastAlarm);
    QCOMPARE(page->comboBoxAlarm->isVisibleTo(page), alarmRowShown);
    page->comboBoxChannel->setCurrentIndex(page->comboBoxChannel->count() - 1);
    page->comboBoxAlarm->setCurrentIndex(page->comboBoxAlarm->count() - 1);
    page->lineEditChanSerialNo->setText("every-channel");
    page->lineEditAlarmSerialNo->setText("every-input");
    apply();
    const QByteArray saved = onlySave(CNetSPVMNConfig::kCommand);
    const int channelSlots = channels.size() - 1;
    const int alarmSlots = inputs.size() - 1;
    for (int slot = 0; slot < CNetSPVMNConfig::kSlots; ++slot) {
        const QByteArray channelText = saved.mid(kSpvmnChannelTexts + 64 * slot, 64);
        const QByteArray alarmText = saved.mid(kSpvmnAlarmTexts + 64 * slot, 64);
        QCOMPARE(channelText, slot < channelSlots ? zeroPadded("every-channel", 64)
                                                  : record.mid(kSpvmnChannelTexts + 64 * slot, 64));
        QCOMPARE(alarmText, slot < alarmSlots ? zeroPadded("every-input", 64)
                                              : record.mid(kSpvmnAlarmTexts + 64 * slot, 64));
    }
    QCOMPARE(saved.mid(kSpvmnTail), record.mid(kSpvmnTail));
}

void TestNetLinkPages::spvmnRoundTrip()
{
    const QByteArray record = spvmnRecord();
    auto *page = openPage<CNetSPVMNConfig>("SPVMN", record);
    QVERIFY(page);
    QCOMPARE(page->lineEditSerDNS->text(), QString::fromUtf8("域-3402000000"));
    QCOMPARE(page->lineEditSerPort->text(), QString("40000"));
    QCOMPARE(page->lineEditLocalSer->text(), QString("5061"));
    QCOMPARE(page->lineEditChanSerialNo->text(), QString::fromUtf8("chan-0-ü"));
    QCOMPARE(page->lineEditAlarmLevel->text(), QString("100"));
    apply();
    QCOMPARE(onlySave(CNetSPVMNConfig::kCommand), record);
}

// Typed values go into the slot shown while they were typed.
void TestNetLinkPages::spvmnSlotSwitching()
{
    const QByteArray record = spvmnRecord();
    auto *page = openPage<CNetSPVMNConfig>("SPVMN", record);
    QVERIFY(page);
    page->comboBoxChannel->setCurrentIndex(2);
    QCOMPARE(page->lineEditChanSerialNo->text(), QString::fromUtf8("chan-2-ü"));
    page->lineEditChanSerialNo->setText("typed-for-3");
    page->lineEditChannelAlarmLevel->setText("9");
    page->comboBoxChannel->setCurrentIndex(4); // "All" of a four-channel device
    page->lineEditChanSerialNo->setText("typed-under-all");
    page->comboBoxChannel->setCurrentIndex(1);
    QCOMPARE(page->lineEditChanSerialNo->text(), QString::fromUtf8("chan-1-ü"));
    apply();
    const QByteArray saved = onlySave(CNetSPVMNConfig::kCommand);
    QCOMPARE(saved.mid(kSpvmnChannelTexts + 64 * 2, 64), zeroPadded("typed-under-all", 64));
    QCOMPARE(RecordField::int32At(saved, kSpvmnChannelLevels + 4 * 2), 9);
    for (int slot : {0, 1, 3})
        QCOMPARE(saved.mid(kSpvmnChannelTexts + 64 * slot, 64), record.mid(kSpvmnChannelTexts + 64 * slot, 64));
    // A second fill starts at slot 0 and keeps nothing of what was typed.
    page = openPage<CNetSPVMNConfig>("SPVMN", record);
    QVERIFY(page);
    QCOMPARE(page->comboBoxChannel->currentIndex(), 0);
    QCOMPARE(page->lineEditChanSerialNo->text(), QString::fromUtf8("chan-0-ü"));
}

// Its field is not known: saving it into the device number would overwrite that.
void TestNetLinkPages::spvmnServerSerialNumberIsNeitherFilledNorSaved()
{
    const QByteArray record = spvmnRecord();
    auto *page = openPage<CNetSPVMNConfig>("SPVMN", record);
    QVERIFY(page);
    QVERIFY(page->lineEditSerSerialNo->isVisible());
    QCOMPARE(page->lineEditSerSerialNo->text(), QString());
    page->lineEditSerSerialNo->setText("99999999999999999999");
    page->lineEditSip->setText("10.0.0.1");
    apply();
    QCOMPARE(onlySave(CNetSPVMNConfig::kCommand), record);
}

void TestNetLinkPages::spvmnSipRowFollowsItsAbility()
{
    for (bool offered : {false, true}) {
        QList<int> abilities = kAbilities;
        if (!offered)
            abilities.removeAll(CNetSPVMNConfig::kSipAbility);
        bindWith(kOtherDevice, abilities);
        auto *page = openPage<CNetSPVMNConfig>("SPVMN", spvmnRecord(), kOtherDevice);
        QVERIFY(page);
        QCOMPARE(page->lineEditSip->isVisible(), offered);
        QCOMPARE(page->labelSip->isVisible(), offered);
    }
}

void TestNetLinkPages::keyboardOfferedLists_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<int>("transfers");
    QTest::addColumn<int>("protocols");
    QTest::addColumn<QString>("transfer");
    QTest::addColumn<QString>("protocol");
    QTest::newRow("offered and chosen") << keyboardRecord(2, 3, "T1", "Клав-2") << 2 << 3 << "T1"
                                        << QString::fromUtf8("Клав-2");
    QTest::newRow("counts above 32 read 32") << keyboardRecord(40, 1000, "T31", "Клав-31") << 32 << 32 << "T31"
                                             << QString::fromUtf8("Клав-31");
    QTest::newRow("negative counts") << keyboardRecord(-1, -40, "T0", "Клав-0") << 0 << 0 << "-" << "-";
    QTest::newRow("chosen not offered") << keyboardRecord(2, 2, "t1", "Клав-5") << 2 << 2 << "-" << "-";
}

void TestNetLinkPages::keyboardOfferedLists()
{
    QFETCH(QByteArray, record);
    QFETCH(int, transfers);
    QFETCH(int, protocols);
    QFETCH(QString, transfer);
    QFETCH(QString, protocol);
    auto *page = openPage<CNetKeyBoardConfig>("Key Board", record);
    QVERIFY(page);
    QCOMPARE(page->comboBoxTransferPro->count(), transfers);
    QCOMPARE(page->comboBoxProtocol->count(), protocols);
    QCOMPARE(ComboTexts::selection(page->comboBoxTransferPro), transfer);
    QCOMPARE(ComboTexts::selection(page->comboBoxProtocol), protocol);
    apply();
    const QByteArray saved = onlySave(CNetKeyBoardConfig::kCommand);
    QCOMPARE(RecordField::textAt(saved, kKbTransfer, 7), transfer == "-" ? QString() : transfer);
    QCOMPARE(RecordField::textAt(saved, kKbProtocol, 32), protocol == "-" ? QString() : protocol);
    // The offered lists go back as the device sent them.
    QCOMPARE(saved.mid(kKbTransferCount), record.mid(kKbTransferCount));
}

void TestNetLinkPages::keyboardRoundTrip()
{
    const QByteArray record = keyboardRecord(4, 4, "T2", "Клав-3");
    auto *page = openPage<CNetKeyBoardConfig>("Key Board", record);
    QVERIFY(page);
    QCOMPARE(page->lineEditHostPort->text(), QString("8000"));
    QCOMPARE(page->lineEditAddress->text(), QString("1"));
    apply();
    QCOMPARE(onlySave(CNetKeyBoardConfig::kCommand), record);
    page->checkBox->setChecked(false);
    QVERIFY(!page->comboBoxProtocol->isEnabled());
    QVERIFY(!page->lineEditHostPort->isEnabled());
}

void TestNetLinkPages::serialRecord_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QString>("typedName");
    QTest::addColumn<QString>("typedPort");
    QTest::addColumn<QByteArray>("savedName");
    QTest::addColumn<int>("savedPort");
    QTest::addColumn<QString>("shown");
    const QByteArray name = "Сервер-serial";
    QTest::newRow("unchanged") << serialTransRecord(1, 0, name, 40000) << QString() << QString() << QByteArray()
                               << 40000 << "RS232/TCP";
    QTest::newRow("64-byte name has no terminator")
        << serialTransRecord(0, 1, name, 9000) << QString(64, 'n') << "9000" << QByteArray(64, 'n') << 9000
        << "RS485/UDP";
    QTest::newRow("longer name cut to 64 bytes")
        << serialTransRecord(0, 0, name, 9000) << QString(33, QChar(0x448)) << "" << QString(32, QChar(0x448)).toUtf8()
        << 0 << "RS485/TCP";
    QTest::newRow("values outside the lists") << serialTransRecord(5, -2, name, 1) << QString() << QString()
                                              << QByteArray() << 1 << "-/-";
}

void TestNetLinkPages::serialRecord()
{
    QFETCH(QByteArray, record);
    QFETCH(QString, typedName);
    QFETCH(QString, typedPort);
    QFETCH(QByteArray, savedName);
    QFETCH(int, savedPort);
    QFETCH(QString, shown);
    auto *page = openPage<CNetSerialTransConfig>("TransFunction", record);
    QVERIFY(page);
    QCOMPARE(ComboTexts::selection(page->comboBoxFunc) + "/" + ComboTexts::selection(page->comboBoxType), shown);
    QCOMPARE(page->lineEditName->text(), QString::fromUtf8("Сервер-serial"));
    if (!typedName.isNull()) {
        page->lineEditName->setText(typedName);
        page->lineEditPort->setText(typedPort);
    }
    apply();
    const QByteArray saved = onlySave(CNetSerialTransConfig::kCommand);
    QByteArray expected = record;
    if (!savedName.isNull())
        expected.replace(kSerialName, 64, zeroPadded(savedName, 64));
    RecordField::setInt32At(expected, kSerialPort, savedPort);
    RecordField::setInt32At(expected, kSerialInterface, page->comboBoxFunc->currentIndex());
    RecordField::setInt32At(expected, kSerialTransport, page->comboBoxType->currentIndex());
    QCOMPARE(saved, expected);
}

// No tab offers the TUTK page: it is shown on its own, its UID for reading.
void TestNetLinkPages::tutkPageShownDirectly()
{
    constexpr int kUid = 72;
    const QString folder = KitTest::galleryFolder() + "/config";
    QVERIFY(QDir().mkpath(folder));
    ConfigPageHarness::Device device;
    device.id = kDevice;
    device.abilities = kAbilities;
    const QByteArray record = RecordBuilder(CNetTutkConfig::kRecordSize).pattern().int32(0, 1).text(
        kUid, 320, "ABCDEFGHIJ0123456789");
    auto page = ConfigPageHarness::showOwn<CNetTutkConfig>(m_transport, device, -1, record, QSize(564, 341));
    QVERIFY(page);
    QCOMPARE(page->lineEditTUTKUUID->text(), QString("ABCDEFGHIJ0123456789"));
    QVERIFY(!page->lineEditTUTKUUID->isEnabled());
    QVERIFY(!page->checkBoxEnable->isVisible());
    QCOMPARE(KitTest::saveGalleryPicture(page.get(), folder, "CNetTutkConfig"), QString());
    page->onSaveConfig();
    QCOMPARE(onlySave(CNetTutkConfig::kCommand), record);
    m_transport.saves.clear();
    page->lineEditTUTKUUID->setText(QString(400, 'u'));
    page->onSaveConfig();
    const QByteArray saved = onlySave(CNetTutkConfig::kCommand);
    QCOMPARE(saved.mid(kUid), QByteArray(319, 'u') + '\0');
    // The zero and failed pictures.
    for (const auto &[bytes, result, name] : {std::tuple{QByteArray(CNetTutkConfig::kRecordSize, '\0'), 1,
                                                         QString("CNetTutkConfig_zero")},
                                              std::tuple{QByteArray(), -3, QString("CNetTutkConfig_failed")}}) {
        m_transport.setRecord(kDevice, -1, CNetTutkConfig::kCommand, bytes, result);
        page->hide();
        page->show();
        QTRY_VERIFY_WITH_TIMEOUT(page->isEnabled(), 30000);
        QCOMPARE(KitTest::saveGalleryPicture(page.get(), folder, name), QString());
    }
}

void TestNetLinkPages::emptyPagesShownDirectly()
{
    const QString folder = KitTest::galleryFolder() + "/config";
    QVERIFY(QDir().mkpath(folder));
    CNetDHCPConfig dhcp(nullptr);
    CNetMultiCast multicast(nullptr);
    const std::pair<QWidget *, QString> pages[] = {{&dhcp, "CNetDHCPConfig"}, {&multicast, "CNetMultiCast"}};
    for (const auto &[page, name] : pages) {
        QCOMPARE(page->objectName(), "DeviceConfigWidget_" + name);
        QCOMPARE(page->windowTitle(), name);
        QVERIFY(page->findChildren<QWidget *>().isEmpty());
        // In a window: its caption over the page, which draws nothing.
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *caption = new QLabel(page->windowTitle(), &window);
        caption->setStyleSheet("background:#30343c; color:white; padding:4px;");
        caption->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(caption);
        page->setParent(&window);
        layout->addWidget(page);
        window.resize(400, 330);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(KitTest::saveGalleryPicture(&window, folder, name), QString());
        page->setParent(nullptr);
    }
}

QTEST_MAIN(TestNetLinkPages)
#include "TestNetLinkPages.moc"
