#include "CGlobalLogic.h"
#include "ConfigPageHarness.h"
#include "KitTestSupport.h"
#include "NetworkPageFixture.h"
#include "TestAppDir.h"
#include "network/CNetRTSPConfig.h"
#include "network/CNetTCPIPConfig.h"
#include "network/NetPortCheck.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QtTest>

using namespace NetworkPageFixture;
using namespace NetConfigRecord;

namespace {

constexpr long kDevice = 7;
const QList<int> kNetworkAbilities = {87, 48, 61, 42, 47, 53};

// Python's verdict on the addresses of a TCP/IP save, in the order the page
// checks them: the first failing step's message, or nothing.
const char *const kTcpIpOracle = R"(
import ipaddress, sys
ip, mask, gateway, dns1, dns2 = sys.argv[1:6]
def valid(text):
    try:
        ipaddress.IPv4Address(text)
        return True
    except ValueError:
        return False
def verdict():
    if not valid(ip): return "IP address error"
    if not valid(mask): return "Submask address error"
    try:
        ipaddress.IPv4Network("0.0.0.0/" + mask)
    except ValueError:
        return "SetSubMarkFailed"
    if not valid(gateway): return "Gateway address error"
    if ipaddress.IPv4Interface(ip + "/" + mask).network != ipaddress.IPv4Interface(gateway + "/" + mask).network:
        return "SetGatewayFailed"
    if not valid(dns1) or not valid(dns2): return "DNS address error"
    return "sent"
print(verdict())
)";

} // namespace

// The network container and its TCP/IP and RTSP tabs in the real
// configuration container over fixture records.
class TestNetworkConfig : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void tabsFollowTheAbilityBlock_data();
    void tabsFollowTheAbilityBlock();
    void pagesAreMadeOnceAndKept();
    void okAndCancel();
    void tcpIpShowsTheRecord();
    void tcpIpSendsBackWhatItRead();
    void tcpIpSavesTheControls();
    void tcpIpAddressChecks_data();
    void tcpIpAddressChecks();
    void portConflicts_data();
    void portConflicts();
    void portFieldsStayInRange();
    void rtspShowsAndSaves();
    void failedReadDisablesTheControls();

private:
    CNetTCPIPConfig *openTcpIp(const QByteArray &record);
    void bindDevice(const QList<int> &abilities, int type = 0, long id = kDevice, int value = 1);

    TestAppDir m_appDir;
    FixtureConfigTransport m_transport;
};

void TestNetworkConfig::initTestCase()
{
    QVERIFY(KitTest::loadShippedSkin(m_appDir));
    QVERIFY(ConfigPageHarness::showContainer(m_transport));
}

void TestNetworkConfig::cleanupTestCase()
{
    DeviceConfigHarness::releaseContainer();
    CDeviceConfigTransport::setInstance(nullptr);
    CGlobalLogic::UnInstance();
}

void TestNetworkConfig::init()
{
    bindDevice(kNetworkAbilities);
    m_transport.saves.clear();
    FancyMessageBox::Instance()->setText(QString());
}

void TestNetworkConfig::bindDevice(const QList<int> &abilities, int type, long id, int value)
{
    ConfigPageHarness::Device device;
    device.id = id;
    device.type = type;
    device.abilities = abilities;
    device.abilityValue = value;
    QVERIFY(ConfigPageHarness::bind(m_transport, device, -1));
    DeviceConfigHarness::container()->onReturnMainPanel();
}

CNetTCPIPConfig *TestNetworkConfig::openTcpIp(const QByteArray &record)
{
    m_transport.setRecord(kDevice, -1, CNetTCPIPConfig::kCommand, record);
    return ConfigPageHarness::openTab<CNetTCPIPConfig>("TCP/IP");
}

void TestNetworkConfig::tabsFollowTheAbilityBlock_data()
{
    QTest::addColumn<QList<int>>("abilities");
    QTest::addColumn<int>("value");
    QTest::addColumn<QStringList>("tabs");
    QTest::newRow("none") << QList<int>{} << 1 << QStringList{"TCP/IP"};
    QTest::newRow("IPv6 and PPPoE") << QList<int>{87, 48} << 1 << QStringList{"TCP/IP", "IPV6", "PPPoE"};
    // The table's order, not the bytes'.
    QTest::newRow("every page of the build")
        << QList<int>{71, 68, 70, 63, 62, 65, 69, 66, 74, 55, 53, 52, 152, 50, 56, 51, 47, 42, 61, 48, 44, 54, 45,
                      67, 64, 87}
        << 1
        << QStringList{"TCP/IP", "IPV6", "DAS", "Cloud", "Email", "FTP", "DDNS", "PPPoE", "RTSP", "IPFiliter", "NTP",
                       "3G", "Alarm Center", "ARSP", "TransFunction", "Mobile", "UPNP", "Wifi", "Domain Server",
                       "God Eye", "Key Board", "LocalSDKPlatForm", "Phone", "PhoneMultiMsg", "SPVMN", "VPN", "PMS"};
    QTest::newRow("any non-zero byte") << QList<int>{61, 53} << 0x80 << QStringList{"TCP/IP", "RTSP", "UPNP"};
    // A byte that no row of the table names adds no tab.
    QTest::newRow("byte of no page") << QList<int>{45, 99, 47} << 1 << QStringList{"TCP/IP", "Email", "NTP"};
}

void TestNetworkConfig::tabsFollowTheAbilityBlock()
{
    QFETCH(QList<int>, abilities);
    QFETCH(int, value);
    QFETCH(QStringList, tabs);
    bindDevice(abilities, 0, kDevice, value);
    CNetworkConfig *network = ConfigPageHarness::openNetwork();
    QVERIFY(network);
    QCOMPARE(ConfigPageHarness::tabLabels(network), tabs);
    QCOMPARE(network->tabWidget()->currentIndex(), 0);
}

// A page offered once stays alive while another device hides its tab, and
// comes back as the same page; TCP/IP is current after every show.
void TestNetworkConfig::pagesAreMadeOnceAndKept()
{
    bindDevice({87, 47});
    CNetworkConfig *network = ConfigPageHarness::openNetwork();
    QPointer<CConfigPageBase> ipv6 = network->page("IPV6");
    QPointer<CConfigPageBase> tcpip = network->page("TCP/IP");
    QVERIFY(ipv6 && tcpip);
    network->tabWidget()->setCurrentIndex(2);
    bindDevice({47}, 0, kDevice + 1);
    network = ConfigPageHarness::openNetwork();
    QCOMPARE(ConfigPageHarness::tabLabels(network), (QStringList{"TCP/IP", "NTP"}));
    QCOMPARE(network->tabWidget()->currentIndex(), 0);
    QVERIFY(ipv6 && !ipv6->isVisible());
    bindDevice({87});
    network = ConfigPageHarness::openNetwork();
    QCOMPARE(network->page("IPV6"), ipv6.data());
    QCOMPARE(network->tabWidget()->widget(1), static_cast<QWidget *>(ipv6.data()));
    QCOMPARE(network->page("TCP/IP"), tcpip.data());
}

// OK goes back also when the page refuses to save; Cancel sends nothing.
void TestNetworkConfig::okAndCancel()
{
    CDeviceConfigWidget *container = DeviceConfigHarness::container();
    QByteArray record = networkRecord();
    setAddress(record, kMask, "255.0.255.0");
    CNetTCPIPConfig *page = openTcpIp(record);
    QVERIFY(page);
    auto *network = qobject_cast<CNetworkConfig *>(container->currentPage());
    QTest::mouseClick(network->toolButtonOK, Qt::LeftButton);
    QCOMPARE(toast(), QString("SetSubMarkFailed"));
    QVERIFY(m_transport.saves.isEmpty());
    QCOMPARE(container->currentPage(), static_cast<QWidget *>(container->panel()));

    page = openTcpIp(networkRecord());
    QTest::mouseClick(network->toolButtonCancel, Qt::LeftButton);
    QVERIFY(m_transport.saves.isEmpty());
    QCOMPARE(container->currentPage(), static_cast<QWidget *>(container->panel()));
    page = openTcpIp(networkRecord());
    QTest::mouseClick(network->toolButtonOK, Qt::LeftButton);
    QCOMPARE(m_transport.saves.size(), 1);
    QCOMPARE(m_transport.saves.first().command, CNetTCPIPConfig::kCommand);
}

void TestNetworkConfig::tcpIpShowsTheRecord()
{
    QByteArray record = networkRecord();
    RecordField::setInt32At(record, kTcpPort, 70000); // shown clamped
    RecordField::setByteAt(record, kOffersDhcp, 0);   // hidden, still ticked
    RecordField::setByteAt(record, kDhcpOn, 1);
    CNetTCPIPConfig *page = openTcpIp(record);
    QVERIFY(page);
    QCOMPARE(page->lineEditIP->text(), QString("192.168.1.20"));
    QCOMPARE(page->lineEditSubmask->text(), QString("255.255.255.0"));
    QCOMPARE(page->lineEditGateway->text(), QString("192.168.1.1"));
    QCOMPARE(page->lineEditPrimaryDNS->text(), QString("8.8.8.8"));
    QCOMPARE(page->lineEditSecDNS->text(), QString("8.8.4.4"));
    QCOMPARE(page->lineEditTCPPort->text(), QString("65535"));
    QCOMPARE(page->lineEditHttpPort->text(), QString("80"));
    QCOMPARE(page->lineEditOnvifPort->text(), QString("8899"));
    QVERIFY(!page->lineEditOnvifPort->isHidden());
    QCOMPARE(page->lineEditMAC->text(), QString("00:12:34:56:78:9a"));
    QVERIFY(page->checkBoxEnableDHCP->isHidden() && page->checkBoxEnableDHCP->isChecked());
    QVERIFY(!page->lineEditIP->part(0)->isEnabled());
    QVERIFY(page->lineEditPrimaryDNS->part(0)->isEnabled());
    QCOMPARE(page->comboBoxTransPolicy->count(), 3);
    QCOMPARE(page->comboBoxTransPolicy->currentText(), QString("QualityPre"));
    QCOMPARE(page->comboBoxInterfaces->currentText(), QString("Wired Interface"));

    // An IP camera offers a fourth policy; no ONVIF port hides its row.
    bindDevice(kNetworkAbilities, 2);
    RecordField::setByteAt(record, kHasOnvifPort, 0);
    page = openTcpIp(record);
    QCOMPARE(page->comboBoxTransPolicy->count(), 4);
    QVERIFY(page->lineEditOnvifPort->isHidden() && page->labelOnvifPort->isHidden());
}

// A save without changes sends every byte as read; flags go back as 0 or 1.
void TestNetworkConfig::tcpIpSendsBackWhatItRead()
{
    QByteArray record = networkRecord();
    RecordField::setInt32At(record, kTransPolicy, 9); // a policy the list does not offer
    CNetTCPIPConfig *page = openTcpIp(record);
    QVERIFY(page);
    QVERIFY(page->comboBoxTransPolicy->currentIndex() < 0);
    page->onSaveConfig();
    QCOMPARE(m_transport.saves.size(), 1);
    QCOMPARE(m_transport.saves.first().bytes, record);
}

void TestNetworkConfig::tcpIpSavesTheControls()
{
    const QByteArray record = networkRecord();
    CNetTCPIPConfig *page = openTcpIp(record);
    QVERIFY(page);
    type(page->lineEditIP, "10.1.2.3");
    type(page->lineEditSubmask, "255.255.0.0");
    type(page->lineEditGateway, "10.1.0.1");
    type(page->lineEditPrimaryDNS, "10.1.0.2");
    type(page->lineEditSecDNS, "0.0.0.0");
    page->lineEditTCPPort->setText("5000");
    page->lineEditHttpPort->setText("8080");
    page->lineEditOnvifPort->setText("8000");
    page->checkBoxEnableHSD->setChecked(true);
    page->comboBoxTransPolicy->setCurrentIndex(2);
    page->checkBoxEnableDHCP->setChecked(true);
    page->onSaveConfig();
    QCOMPARE(m_transport.saves.size(), 1);
    QByteArray expected = record;
    setAddress(expected, kAddress, "10.1.2.3");
    setAddress(expected, kMask, "255.255.0.0");
    setAddress(expected, kGateway, "10.1.0.1");
    setAddress(expected, kPrimaryDns, "10.1.0.2");
    setAddress(expected, kSecondaryDns, "0.0.0.0");
    RecordField::setInt32At(expected, kTcpPort, 5000);
    RecordField::setInt32At(expected, kHttpPort, 8080);
    RecordField::setInt32At(expected, kOnvifPort, 8000);
    RecordField::setByteAt(expected, kHighSpeedDownload, 1);
    RecordField::setInt32At(expected, kTransPolicy, 2);
    RecordField::setByteAt(expected, kDhcpOn, 1);
    QCOMPARE(m_transport.saves.first().bytes, expected);
    // The first octet travels first.
    QCOMPARE(m_transport.saves.first().bytes.mid(kAddress, 4), QByteArray("\x0a\x01\x02\x03", 4));
}

// Rows without a verdict take Python's; the others are the page's own rule
// where it and Python part: the mask 0.0.0.0 and host masks are refused,
// and the address editor allows leading zeros.
void TestNetworkConfig::tcpIpAddressChecks_data()
{
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("gateway");
    QTest::addColumn<QString>("dns");
    QTest::addColumn<QString>("ownRule");
    const auto row = [](const char *name, const char *ip, const char *mask, const char *gateway,
                        const char *dns = "8.8.8.8", const char *ownRule = "") {
        QTest::newRow(name) << QString(ip) << QString(mask) << QString(gateway) << QString(dns) << QString(ownRule);
    };
    row("valid", "192.168.1.20", "255.255.255.0", "192.168.1.1");
    row("one host", "10.0.0.5", "255.255.255.255", "10.0.0.5");
    row("gateway outside", "10.0.0.5", "255.255.255.0", "10.0.1.1");
    row("gateway inside /16", "10.0.0.5", "255.255.0.0", "10.0.1.1");
    row("mask with a hole", "10.0.0.5", "255.255.0.255", "10.0.0.1");
    row("mask 255.0.255.0", "10.0.0.5", "255.0.255.0", "10.0.0.1");
    row("mask /1", "10.0.0.5", "128.0.0.0", "100.0.0.1");
    row("part above 255", "10.0.0.256", "255.255.255.0", "10.0.0.1");
    row("empty address", "", "255.255.255.0", "10.0.0.1");
    row("three parts", "10.0.0", "255.255.255.0", "10.0.0.1");
    row("mask empty", "10.0.0.5", "", "10.0.0.1");
    row("gateway part above 255", "10.0.0.5", "255.255.255.0", "10.0.0.300");
    row("DNS empty", "10.0.0.5", "255.255.255.0", "10.0.0.1", "");
    row("DNS part above 255", "10.0.0.5", "255.255.255.0", "10.0.0.1", "8.8.8.999");
    row("mask 0.0.0.0", "10.0.0.5", "0.0.0.0", "10.0.0.1", "8.8.8.8", "SetSubMarkFailed");
    row("host mask 0.0.0.255", "10.0.0.5", "0.0.0.255", "10.0.0.1", "8.8.8.8", "SetSubMarkFailed");
    row("host mask 0.255.255.255", "10.0.0.5", "0.255.255.255", "10.0.0.1", "8.8.8.8", "SetSubMarkFailed");
    row("leading zeros", "010.000.000.005", "255.255.255.000", "010.0.0.01", "008.8.8.8", "sent");
}

void TestNetworkConfig::tcpIpAddressChecks()
{
    QFETCH(QString, ip);
    QFETCH(QString, mask);
    QFETCH(QString, gateway);
    QFETCH(QString, dns);
    QFETCH(QString, ownRule);
    const QString expected = !ownRule.isEmpty() ? ownRule : python(kTcpIpOracle, {ip, mask, gateway, dns, dns});
    CNetTCPIPConfig *page = openTcpIp(networkRecord());
    QVERIFY(page);
    type(page->lineEditIP, ip);
    type(page->lineEditSubmask, mask);
    type(page->lineEditGateway, gateway);
    type(page->lineEditPrimaryDNS, dns);
    type(page->lineEditSecDNS, dns);
    page->onSaveConfig();
    QCOMPARE(m_transport.saves.isEmpty() ? toast() : QString("sent"), expected);
}

// The ports of the TCP/IP page, and the RTSP port of its last read.
void TestNetworkConfig::portConflicts_data()
{
    QTest::addColumn<bool>("onvifPort");
    QTest::addColumn<QList<int>>("ports"); // TCP, HTTP, ONVIF, RTSP
    QTest::addColumn<QString>("message");
    QTest::newRow("distinct") << true << QList<int>{34567, 80, 8899, 554} << "";
    QTest::newRow("TCP and HTTP") << true << QList<int>{80, 80, 8899, 554} << "TCP Port and Http Port Conflict";
    QTest::newRow("HTTP and RTSP") << true << QList<int>{34567, 554, 8899, 554} << "Http Port and RTSP Port Conflict";
    QTest::newRow("TCP and ONVIF") << true << QList<int>{8899, 80, 8899, 554} << "TCP Port and Onvif Port Conflict";
    QTest::newRow("first pair wins") << true << QList<int>{80, 80, 554, 554} << "TCP Port and Http Port Conflict";
    QTest::newRow("ONVIF without its port") << false << QList<int>{8899, 80, 8899, 554} << "";
    QTest::newRow("reserved HTTP") << true << QList<int>{34567, 34569, 8899, 554} << "Port Conflict";
    QTest::newRow("reserved before pairs") << true << QList<int>{80, 80, 8899, 34570} << "Port Conflict";
    QTest::newRow("reserved ONVIF unused") << false << QList<int>{34567, 80, 34568, 554} << "";
}

void TestNetworkConfig::portConflicts()
{
    QFETCH(bool, onvifPort);
    QFETCH(QList<int>, ports);
    QFETCH(QString, message);
    QByteArray record = networkRecord();
    RecordField::setByteAt(record, kHasOnvifPort, onvifPort ? 1 : 0);
    RecordField::setInt32At(record, kOnvifPort, ports[2]);
    RecordField::setInt32At(record, kRtspPort, ports[3]);
    CNetTCPIPConfig *page = openTcpIp(record);
    QVERIFY(page);
    page->lineEditTCPPort->setText(QString::number(ports[0]));
    page->lineEditHttpPort->setText(QString::number(ports[1]));
    page->lineEditOnvifPort->setText(QString::number(ports[2]));
    page->onSaveConfig();
    QCOMPARE(m_transport.saves.isEmpty() ? toast() : QString(), message);
    if (!onvifPort && message.isEmpty()) // byte 552 is written only with the ONVIF port
        QCOMPARE(RecordField::int32At(m_transport.saves.first().bytes, kOnvifPort), ports[2]);
}

void TestNetworkConfig::portFieldsStayInRange()
{
    CNetTCPIPConfig *page = openTcpIp(networkRecord());
    QVERIFY(page);
    page->lineEditHttpPort->clear();
    QCOMPARE(page->lineEditHttpPort->text(), QString("1"));
    page->lineEditTCPPort->setText("0");
    QCOMPARE(page->lineEditTCPPort->text(), QString("1"));
    page->lineEditTCPPort->selectAll();
    QTest::keyClicks(page->lineEditTCPPort, "70000");
    QCOMPARE(page->lineEditTCPPort->text(), QString("65535"));
}

void TestNetworkConfig::rtspShowsAndSaves()
{
    QByteArray record = networkRecord();
    RecordField::setInt32At(record, kRtspPort, 8554);
    m_transport.setRecord(kDevice, -1, CNetRTSPConfig::kCommand, record);
    auto *page = ConfigPageHarness::openTab<CNetRTSPConfig>("RTSP");
    QVERIFY(page);
    QVERIFY(page->checkBoxEnable->isChecked());
    QCOMPARE(page->lineEditPort->text(), QString("8554"));
    page->onSaveConfig();
    QCOMPARE(m_transport.saves.size(), 1);
    QCOMPARE(m_transport.saves.first().command, CNetRTSPConfig::kCommand);
    QCOMPARE(m_transport.saves.first().bytes, record);

    // Unticked: the field is disabled, and its port still saved and checked.
    m_transport.saves.clear();
    page->checkBoxEnable->setChecked(false);
    QVERIFY(!page->lineEditPort->isEnabled());
    page->lineEditPort->setText("34567");
    page->onSaveConfig();
    QVERIFY(m_transport.saves.isEmpty());
    QCOMPARE(toast(), QString("TCP Port and RTSP Port Conflict"));
    page->lineEditPort->setText("34570");
    page->onSaveConfig();
    QCOMPARE(toast(), QString("Port Conflict"));
    page->lineEditPort->setText("1554");
    page->onSaveConfig();
    QCOMPARE(m_transport.saves.size(), 1);
    QByteArray expected = record;
    RecordField::setByteAt(expected, kRtspOn, 0);
    RecordField::setInt32At(expected, kRtspPort, 1554);
    QCOMPARE(m_transport.saves.first().bytes, expected);
    page->lineEditPort->setText("0");
    page->lineEditPort->setCursorPosition(0);
    QCOMPARE(page->lineEditPort->text(), QString("1"));
}

void TestNetworkConfig::failedReadDisablesTheControls()
{
    m_transport.setRecord(kDevice, -1, CNetTCPIPConfig::kCommand, QByteArray(), -3);
    CNetworkConfig *network = ConfigPageHarness::openNetwork();
    auto *page = qobject_cast<CNetTCPIPConfig *>(network->page("TCP/IP"));
    QVERIFY(page);
    QTRY_VERIFY_WITH_TIMEOUT(page->isEnabled(), 30000);
    QCOMPARE(toast(), QString("TCP/IP Get Config Offline"));
    for (QWidget *control : QList<QWidget *>{page->lineEditIP, page->lineEditTCPPort, page->checkBoxEnableHSD,
                                             page->comboBoxTransPolicy})
        QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));
    // The container's Apply and OK follow the tab's read: nothing to save.
    QVERIFY(!network->toolButtonApply->isEnabled());
    QVERIFY(!network->toolButtonOK->isEnabled());
    QVERIFY(network->toolButtonCancel->isEnabled());
}

QTEST_MAIN(TestNetworkConfig)
#include "TestNetworkConfig.moc"
