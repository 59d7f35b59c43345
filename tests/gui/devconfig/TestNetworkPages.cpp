#include "CGlobalLogic.h"
#include "ConfigPageHarness.h"
#include "KitTestSupport.h"
#include "NetworkPageFixture.h"
#include "TestAppDir.h"
#include "network/CNetIPFiliter.h"
#include "network/CNetIpv6Config.h"
#include "network/CNetNTPConfig.h"
#include "network/CNetPPOEConfig.h"
#include "network/CNetUPNPConfig.h"
#include "network/CNetMobileConfig.h"
#include "network/CNetFTPConfig.h"
#include "network/CNetOrvantaCloudConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QHeaderView>
#include <QtTest>

using namespace NetworkPageFixture;

namespace {

constexpr long kDevice = 8;

// IPv6 texts and their 16 bytes as 32 hex digits, or "invalid".
const char *const kIpv6Oracle = R"(
import ipaddress, sys
try:
    print(ipaddress.IPv6Address(sys.argv[1]).exploded.replace(":", ""))
except ValueError:
    print("invalid")
)";
// The number of equal leading bits of two IPv6 addresses.
const char *const kPrefixOracle = R"(
import ipaddress, sys
a, b = (int(ipaddress.IPv6Address(t)) for t in sys.argv[1:3])
print(128 - (a ^ b).bit_length())
)";

// IPv6 record: two texts of 64 bytes and the prefix.
constexpr int kIpv6Address = 33, kIpv6Gateway = 97, kIpv6Prefix = 164;
// PPPoE record: switch, user name, password, address.
constexpr int kPppoeOn = 0, kPppoeUser = 76, kPppoePassword = 140, kPppoeAddress = 208;
// NTP record: switch, server text, port, interval, zone index.
constexpr int kNtpOn = 0, kNtpServer = 4, kNtpPort = 72, kNtpInterval = 208, kNtpZone = 212;
// IP filter record: switch, black list, white list.
constexpr int kFilterOn = 0, kBlack = 4, kWhite = 260;

QByteArray ipv6Record(const QByteArray &address, const QByteArray &gateway, int prefix)
{
    RecordBuilder record = RecordBuilder(CNetIpv6Config::kRecordSize).pattern();
    return record.text(kIpv6Address, 64, address).text(kIpv6Gateway, 64, gateway).int32(kIpv6Prefix, prefix);
}

QByteArray filterRecord(bool on, const QList<QPair<int, QString>> &black, const QList<QPair<int, QString>> &white)
{
    QByteArray record(CNetIPFiliter::kRecordSize, '\0');
    record[0] = char(on ? 1 : 0);
    record[1] = char(0x5a); // bytes 1-3 go back as read
    for (const auto &[slot, dotted] : black)
        setAddress(record, kBlack + 4 * slot, dotted);
    for (const auto &[slot, dotted] : white)
        setAddress(record, kWhite + 4 * slot, dotted);
    return record;
}

QStringList listAt(const QByteArray &record, int offset)
{
    QStringList addresses;
    for (int slot = 0; slot < CNetIPFiliter::kSlots; ++slot)
        addresses << addressAt(record, offset + 4 * slot);
    while (!addresses.isEmpty() && addresses.last() == "0.0.0.0")
        addresses.removeLast();
    return addresses;
}

QStringList shownAddresses(const CNetIPFiliter *page)
{
    QStringList shown;
    for (int row = 0; row < page->model()->rowCount(); ++row)
        shown << page->model()->item(row, 1)->text();
    return shown;
}

QList<QHostAddress> testHostAddresses()
{
    return {QHostAddress("192.168.7.7"), QHostAddress::LocalHostIPv6, QHostAddress("10.9.9.9")};
}

} // namespace

// The IPv6, PPPoE, NTP, IP filter and UPnP tabs of the network container
// over fixture records.
class TestNetworkPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void ipv6HexString_data();
    void ipv6HexString();
    void ipv6PrefixLength_data();
    void ipv6PrefixLength();
    void ipv6PageChecks_data();
    void ipv6PageChecks();
    void ipv6RoundTrip();
    void pppoeRoundTrip();
    void pppoeSavesTheControls();
    void ntpServerChoice_data();
    void ntpServerChoice();
    void ntpRadioButtons();
    void ntpKeepsAServerGivenByName();
    void ntpSwitch();
    void filterRefusals_data();
    void filterRefusals();
    void filterCompactsItsLists();
    void filterRefusesA65thAddress();
    void filterSwitch();
    void upnpShowsPorts_data();
    void upnpShowsPorts();
    void upnpSavesOnlyTheSwitch();
    void cloudSwitchAndMtu();
    void cloudServiceControlsStayHidden_data();
    void cloudServiceControlsStayHidden();
    void mobileSwitchAndPort();
    void ftpRoundTrip();
    void ftpStoredFileLengthKeptAsRead_data();
    void ftpStoredFileLengthKeptAsRead();
    void ftpLoginFields_data();
    void ftpLoginFields();

private:
    template <typename Page>
    Page *openPage(const QString &label, const QByteArray &record)
    {
        m_transport.setRecord(kDevice, -1, Page::kCommand, record);
        return ConfigPageHarness::openTab<Page>(label);
    }
    QByteArray onlySave(int command);

    TestAppDir m_appDir;
    FixtureConfigTransport m_transport;
};

void TestNetworkPages::initTestCase()
{
    QVERIFY(KitTest::loadShippedSkin(m_appDir));
    CNetIPFiliter::setLocalAddresses(testHostAddresses);
    QVERIFY(ConfigPageHarness::showContainer(m_transport));
    ConfigPageHarness::Device device;
    device.id = kDevice;
    device.abilities = {87, 67, 54, 48, 61, 42, 47, 52, 53};
    QVERIFY(ConfigPageHarness::bind(m_transport, device, -1));
    // The TCP/IP tab, which reads at every show of the container, reads well.
    m_transport.setRecord(kDevice, -1, 2, networkRecord());
}

void TestNetworkPages::cleanupTestCase()
{
    CNetIPFiliter::setLocalAddresses(nullptr);
    DeviceConfigHarness::releaseContainer();
    CDeviceConfigTransport::setInstance(nullptr);
    CGlobalLogic::UnInstance();
}

void TestNetworkPages::init()
{
    m_transport.saves.clear();
    FancyMessageBox::Instance()->setText(QString());
}

// The one save of the page's command, or an empty record.
QByteArray TestNetworkPages::onlySave(int command)
{
    if (m_transport.saves.size() != 1 || m_transport.saves.first().command != command)
        return QByteArray();
    return m_transport.saves.first().bytes;
}

// Python's ipaddress where the page agrees with it; the rows with an
// answer of their own are where it differs: embedded IPv4, zone ids and
// "::" alone are refused. A leading "::" is accepted, as Python does.
void TestNetworkPages::ipv6HexString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("ownRule");
    for (const char *agreed : {"2001:db8::1", "2001:DB8:0:0:0:0:0:1", "::1", "fe80::abcd", "1::", "1:2:3:4:5:6:7::",
                               "1:2:3:4:5:6:7:8", "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff", "0:0:0:0:0:0:0:0",
                               "1:2:3:4:5:6:7:8:9", "1::2:3:4:5:6:7:8", "2001:db8:::1", "2001::db8::1", "12345::1",
                               "g::1", ":1:2:3:4:5:6:7", "1:2:3:4:5:6:7:", "2001:db8::1/64", "", "1:2:3"})
        QTest::newRow(agreed) << QString(agreed) << QString();
    QTest::newRow("::") << "::" << "invalid";
    QTest::newRow("embedded IPv4") << "::ffff:192.0.2.1" << "invalid";
    QTest::newRow("zone id") << "fe80::1%eth0" << "invalid";
}

void TestNetworkPages::ipv6HexString()
{
    QFETCH(QString, text);
    QFETCH(QString, ownRule);
    const QString expected = ownRule.isEmpty() ? python(kIpv6Oracle, {text}) : ownRule;
    char hex[33] = {};
    const QByteArray bytes = text.toLatin1();
    const int ok = CGlobalLogic::ipv6ToHexString(hex, bytes.constData());
    QCOMPARE(ok ? QString::fromLatin1(hex) : QString("invalid"), expected);
}

void TestNetworkPages::ipv6PrefixLength_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::newRow("the page's example") << "2001:db8:0:1::5" << "2001:db8:0:2::1";
    QTest::newRow("equal") << "2001:db8::1" << "2001:db8::1";
    QTest::newRow("first bit") << "8000::" << "::0";
    QTest::newRow("last bit") << "::1" << "0:0:0:0:0:0:0:0";
    QTest::newRow("inside a digit") << "fe80::1" << "fe80::2";
    QTest::newRow("a /48 apart") << "2001:db8:abcd:12::1" << "2001:db8:abcd:8012::1";
}

void TestNetworkPages::ipv6PrefixLength()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    char hexA[33] = {}, hexB[33] = {};
    QVERIFY(CGlobalLogic::ipv6ToHexString(hexA, a.toLatin1().constData()));
    QVERIFY(CGlobalLogic::ipv6ToHexString(hexB, b.toLatin1().constData()));
    QCOMPARE(QString::number(CGlobalLogic::getIpv6PrefixLength(hexA, hexB)), python(kPrefixOracle, {a, b}));
    if (QTest::currentDataTag() == QByteArray("the page's example"))
        QCOMPARE(CGlobalLogic::getIpv6PrefixLength(hexA, hexB), 62);
}

void TestNetworkPages::ipv6PageChecks_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("gateway");
    QTest::addColumn<QString>("message"); // empty: sent
    QTest::newRow("prefix inside") << "2001:db8:0:1::5" << "62" << "2001:db8:0:2::1" << "";
    QTest::newRow("prefix beyond the gateway") << "2001:db8:0:1::5" << "64" << "2001:db8:0:2::1"
                                               << "Set prefix error";
    QTest::newRow("prefix suffix typed") << "2001:db8::5/64" << "64" << "2001:db8::1" << "IPv6 invalid";
    QTest::newRow("gateway empty") << "2001:db8::5" << "64" << "" << "Gateway invalid";
    QTest::newRow("address checked first") << "x" << "64" << "" << "IPv6 invalid";
    QTest::newRow("gateway is the address") << "2001:db8::5" << "128" << "2001:db8::5" << "";
    QTest::newRow("unreadable prefix is 0") << "2001:db8::5" << "abc" << "fe80::1" << "";
    QTest::newRow("longer than the field") << QString("2001:db8::") + QString(60, 'a') << "64" << "2001:db8::1"
                                           << "IPv6 invalid";
}

void TestNetworkPages::ipv6PageChecks()
{
    QFETCH(QString, address);
    QFETCH(QString, prefix);
    QFETCH(QString, gateway);
    QFETCH(QString, message);
    auto *page = openPage<CNetIpv6Config>("IPV6", ipv6Record("2001:db8::10", "2001:db8::1", 64));
    QVERIFY(page);
    page->lineEditIpv6Address->setText(address);
    page->lineEditEffctive->setText(prefix);
    page->lineEditDefaultGateWay->setText(gateway);
    page->onSaveConfig();
    QCOMPARE(m_transport.saves.isEmpty() ? toast() : QString(), message);
    // Whatever was typed, the text stays inside its field.
    const QByteArray stored(page->buffer() + kIpv6Address, 64);
    QVERIFY(stored.contains('\0'));
    QCOMPARE(RecordField::textAt(stored, 0, 64), address.left(63));
}

void TestNetworkPages::ipv6RoundTrip()
{
    const QByteArray record = ipv6Record("2001:db8::10", "2001:db8::1", 64);
    auto *page = openPage<CNetIpv6Config>("IPV6", record);
    QVERIFY(page);
    QCOMPARE(page->lineEditIpv6Address->text(), QString("2001:db8::10"));
    QCOMPARE(page->lineEditEffctive->text(), QString("64"));
    QCOMPARE(page->lineEditDefaultGateWay->text(), QString("2001:db8::1"));
    page->onSaveConfig();
    QCOMPARE(onlySave(CNetIpv6Config::kCommand), record);
}

// A password goes back as it came, also when it is not ASCII; a user name
// of 63 bytes fills its field.
void TestNetworkPages::pppoeRoundTrip()
{
    const QByteArray password = QString::fromUtf8("pässwörd€").toUtf8();
    const QByteArray user(63, 'u');
    QByteArray record = RecordBuilder(CNetPPOEConfig::kRecordSize)
                            .pattern()
                            .byte(kPppoeOn, 1)
                            .text(kPppoeUser, 64, user)
                            .text(kPppoePassword, 64, password);
    setAddress(record, kPppoeAddress, "100.64.1.2");
    auto *page = openPage<CNetPPOEConfig>("PPPoE", record);
    QVERIFY(page);
    QCOMPARE(page->lineEditPassword->text(), QString::fromUtf8("pässwörd€"));
    QCOMPARE(page->lineEditUserName->text(), QString(user));
    QCOMPARE(page->lineEditIP->text(), QString("100.64.1.2"));
    QVERIFY(page->lineEditUserName->isEnabled() && page->lineEditPassword->isEnabled());
    QVERIFY(!page->lineEditIP->part(0)->isEnabled());
    page->onSaveConfig();
    QCOMPARE(onlySave(CNetPPOEConfig::kCommand), record);
}

void TestNetworkPages::pppoeSavesTheControls()
{
    const QByteArray record = RecordBuilder(CNetPPOEConfig::kRecordSize).pattern().byte(kPppoeOn, 0);
    auto *page = openPage<CNetPPOEConfig>("PPPoE", record);
    QVERIFY(page);
    QVERIFY(!page->lineEditUserName->isEnabled() && !page->lineEditPassword->isEnabled());
    page->checkBoxEnable->setChecked(true);
    QVERIFY(page->lineEditUserName->isEnabled() && !page->lineEditIP->part(0)->isEnabled());
    page->lineEditUserName->setText(QString::fromUtf8("ünïcode user"));
    page->lineEditPassword->setText(QString(80, 'p')); // cut to 63 and terminated
    page->onSaveConfig();
    QByteArray expected = record;
    RecordField::setByteAt(expected, kPppoeOn, 1);
    RecordField::setTextAt(expected, kPppoeUser, 64, QString::fromUtf8("ünïcode user").toUtf8());
    RecordField::setTextAt(expected, kPppoePassword, 64, QByteArray(63, 'p'));
    QCOMPARE(onlySave(CNetPPOEConfig::kCommand), expected);
}

void TestNetworkPages::ntpServerChoice_data()
{
    QTest::addColumn<int>("zone");
    QTest::addColumn<QString>("ticked"); // "Custom", "Auto" or "-" (as the fill before left them)
    QTest::addColumn<bool>("serverShown");
    QTest::addColumn<int>("saved");
    QTest::newRow("automatic") << 14 << "Auto" << false << 14;
    QTest::newRow("another zone keeps the buttons") << 5 << "Auto" << false << 5;
    QTest::newRow("custom") << 13 << "Custom" << true << 13;
    QTest::newRow("outside the list") << 40 << "Custom" << true << -1;
}

// The zone index carries the server choice: 13 a given server, 14 the
// device's own pick; other values leave the buttons as they were.
void TestNetworkPages::ntpServerChoice()
{
    QFETCH(int, zone);
    QFETCH(QString, ticked);
    QFETCH(bool, serverShown);
    QFETCH(int, saved);
    const QByteArray record = RecordBuilder(CNetNTPConfig::kRecordSize).pattern().byte(kNtpOn, 1).int32(kNtpZone, zone);
    auto *page = openPage<CNetNTPConfig>("NTP", record);
    QVERIFY(page);
    const QString shown = page->radioButtonCustom->isChecked() ? "Custom"
        : page->radioButtonAuto->isChecked()                   ? "Auto"
                                                               : "-";
    QCOMPARE(shown, ticked);
    QCOMPARE(!page->lineEditHostIP->isHidden(), serverShown);
    QCOMPARE(!page->lineEditHostPort->isHidden(), serverShown);
    page->onSaveConfig();
    QCOMPARE(RecordField::int32At(onlySave(CNetNTPConfig::kCommand), kNtpZone), saved);
}

void TestNetworkPages::ntpRadioButtons()
{
    const QByteArray record = RecordBuilder(CNetNTPConfig::kRecordSize).byte(kNtpOn, 1).int32(kNtpZone, 14);
    auto *page = openPage<CNetNTPConfig>("NTP", record);
    QVERIFY(page);
    QTest::mouseClick(page->radioButtonCustom, Qt::LeftButton, {}, QPoint(6, 6));
    QVERIFY(!page->lineEditHostIP->isHidden());
    page->onSaveConfig();
    QCOMPARE(RecordField::int32At(onlySave(CNetNTPConfig::kCommand), kNtpZone), 13);
    m_transport.saves.clear();
    QTest::mouseClick(page->radioButtonAuto, Qt::LeftButton, {}, QPoint(6, 6));
    QVERIFY(page->lineEditHostIP->isHidden() && page->lineEditHostPort->isHidden());
    page->onSaveConfig();
    QCOMPARE(RecordField::int32At(onlySave(CNetNTPConfig::kCommand), kNtpZone), 14);
}

// A server given by name cannot be shown by the address editor: it goes back
// as read until an address is typed, which is written in its place with the
// bytes behind its terminator left as they were.
void TestNetworkPages::ntpKeepsAServerGivenByName()
{
    const QByteArray record = RecordBuilder(CNetNTPConfig::kRecordSize)
                                  .pattern()
                                  .byte(kNtpOn, 1)
                                  .text(kNtpServer, 17, "time.example.org")
                                  .int32(kNtpPort, 123)
                                  .int32(kNtpInterval, 60)
                                  .int32(kNtpZone, 13);
    auto *page = openPage<CNetNTPConfig>("NTP", record);
    QVERIFY(page);
    QCOMPARE(page->lineEditHostIP->text(), QString("..."));
    QCOMPARE(page->lineEditHostPort->text(), QString("123"));
    QCOMPARE(page->lineEditUpdateInterval->text(), QString("60"));
    page->onSaveConfig();
    QCOMPARE(onlySave(CNetNTPConfig::kCommand), record);

    m_transport.saves.clear();
    type(page->lineEditHostIP, "192.168.1.20");
    page->lineEditUpdateInterval->clear();
    page->onSaveConfig();
    QByteArray expected = record;
    expected.replace(kNtpServer, 13, QByteArray("192.168.1.20", 13)); // 12 characters and the terminator
    RecordField::setInt32At(expected, kNtpInterval, 0);
    QCOMPARE(onlySave(CNetNTPConfig::kCommand), expected);
    QCOMPARE(RecordField::textAt(expected, kNtpServer + 13, 4), QString("org"));

    // An address is shown and written back the same.
    m_transport.saves.clear();
    page = openPage<CNetNTPConfig>("NTP", expected);
    QCOMPARE(page->lineEditHostIP->text(), QString("192.168.1.20"));
    page->onSaveConfig();
    QCOMPARE(onlySave(CNetNTPConfig::kCommand), expected);
}

void TestNetworkPages::ntpSwitch()
{
    const QByteArray record = RecordBuilder(CNetNTPConfig::kRecordSize).byte(kNtpOn, 1).int32(kNtpZone, 13);
    auto *page = openPage<CNetNTPConfig>("NTP", record);
    QVERIFY(page);
    QVERIFY(page->lineEditHostPort->isEnabled() && page->lineEditHostIP->part(0)->isEnabled());
    page->checkBoxEnableNtp->setChecked(false);
    for (QWidget *off : QList<QWidget *>{page->lineEditHostIP->part(0), page->lineEditHostPort,
                                         page->comboBoxTimeZone, page->lineEditUpdateInterval})
        QVERIFY2(!off->isEnabled(), qPrintable(off->objectName()));
    QVERIFY(page->radioButtonCustom->isEnabled() && page->radioButtonAuto->isEnabled());
    page->checkBoxEnableNtp->setChecked(true);
    QVERIFY(page->lineEditUpdateInterval->isEnabled() && page->lineEditHostIP->part(3)->isEnabled());
    page->checkBoxEnableNtp->setChecked(false);
    page->onSaveConfig();
    QCOMPARE(RecordField::byteAt(onlySave(CNetNTPConfig::kCommand), kNtpOn), quint8(0));
}

void TestNetworkPages::filterRefusals_data()
{
    QTest::addColumn<int>("restrictType");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message"); // empty: added to the shown list
    QTest::newRow("added to black") << 0 << "10.0.0.9" << "";
    QTest::newRow("added to white") << 1 << "10.0.0.9" << "";
    QTest::newRow("nothing typed") << 0 << "" << "Please input IpAdress";
    QTest::newRow("own address") << 0 << "192.168.7.7" << "IP is HostIP!";
    QTest::newRow("own address, white") << 1 << "10.9.9.9" << "IP is HostIP!";
    QTest::newRow("in the black list") << 1 << "10.0.0.1" << "IP is existed in BannedList !";
    QTest::newRow("in the white list") << 0 << "10.0.0.2" << "IP is existed in TrustList !";
    QTest::newRow("in the shown list") << 1 << "10.0.0.2" << "IP is existed in TrustList !";
    // A partly typed address is 0.0.0.0, which meets the first empty slot:
    // black 1 is taken, white 1 is empty.
    QTest::newRow("partly typed") << 0 << "10.0.0" << "IP is existed in TrustList !";
}

void TestNetworkPages::filterRefusals()
{
    QFETCH(int, restrictType);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    const QByteArray record = filterRecord(true, {{0, "10.0.0.1"}}, {{1, "10.0.0.2"}});
    auto *page = openPage<CNetIPFiliter>("IPFiliter", record);
    QVERIFY(page);
    FancyMessageBox::Instance()->setText(QString());
    page->comboBoxRestrictType->setCurrentIndex(restrictType);
    type(page->lineEditIPAddress, typed);
    QTest::mouseClick(page->toolButtonAddIPAddress, Qt::LeftButton);
    QCOMPARE(toast(), message);
    QByteArray expected = record;
    if (message.isEmpty()) { // the shown list rewritten, its addresses first
        expected = restrictType == 0 ? filterRecord(true, {{0, "10.0.0.1"}, {1, "10.0.0.9"}}, {{1, "10.0.0.2"}})
                                     : filterRecord(true, {{0, "10.0.0.1"}}, {{0, "10.0.0.2"}, {1, "10.0.0.9"}});
        QCOMPARE(shownAddresses(page).last(), QString("10.0.0.9"));
    }
    page->onSaveConfig();
    QCOMPARE(onlySave(CNetIPFiliter::kCommand), expected);
}

// Lists are shown without their gaps; an add or delete writes the shown
// list back with its addresses first; every fill starts on the black list.
void TestNetworkPages::filterCompactsItsLists()
{
    const QByteArray record =
        filterRecord(true, {{3, "10.0.0.1"}, {9, "10.0.0.2"}, {40, "10.0.0.3"}}, {{63, "10.0.1.1"}});
    auto *page = openPage<CNetIPFiliter>("IPFiliter", record);
    QVERIFY(page);
    QCOMPARE(page->comboBoxRestrictType->currentIndex(), 0);
    QCOMPARE(shownAddresses(page), (QStringList{"10.0.0.1", "10.0.0.2", "10.0.0.3"}));
    page->model()->item(0, 0)->setCheckState(Qt::Checked);
    page->model()->item(2, 0)->setCheckState(Qt::Checked);
    QTest::mouseClick(page->toolButtonDeleteIPaddress, Qt::LeftButton);
    QCOMPARE(shownAddresses(page), QStringList{"10.0.0.2"});
    QCOMPARE(listAt(QByteArray(page->buffer(), page->length()), kBlack), QStringList{"10.0.0.2"});
    QCOMPARE(listAt(QByteArray(page->buffer(), page->length()), kWhite).size(), qsizetype(64)); // untouched, gap and all

    page->comboBoxRestrictType->setCurrentIndex(1);
    QCOMPARE(shownAddresses(page), QStringList{"10.0.1.1"});
    page->tableViewIPAddressList->selectRow(0); // selected is not ticked
    QTest::mouseClick(page->toolButtonDeleteIPaddress, Qt::LeftButton);
    QCOMPARE(toast(), QString("Please select one item!"));
    type(page->lineEditIPAddress, "10.0.1.2");
    QTest::mouseClick(page->toolButtonAddIPAddress, Qt::LeftButton);
    QCOMPARE(listAt(QByteArray(page->buffer(), page->length()), kWhite), (QStringList{"10.0.1.1", "10.0.1.2"}));
    page->onSaveConfig();
    QCOMPARE(onlySave(CNetIPFiliter::kCommand), filterRecord(true, {{0, "10.0.0.2"}}, {{0, "10.0.1.1"}, {1, "10.0.1.2"}}));

    page = openPage<CNetIPFiliter>("IPFiliter", record);
    QCOMPARE(page->comboBoxRestrictType->currentIndex(), 0);
}

// A full list refuses the next address, which would never reach the device.
void TestNetworkPages::filterRefusesA65thAddress()
{
    QList<QPair<int, QString>> full;
    for (int slot = 0; slot < CNetIPFiliter::kSlots; ++slot)
        full.append({slot, QString("10.1.0.%1").arg(slot + 1)});
    const QByteArray record = filterRecord(true, full, {});
    auto *page = openPage<CNetIPFiliter>("IPFiliter", record);
    QVERIFY(page);
    // "No." shows whole beside its sort arrow, and no scroll bar hides the
    // addresses beside it.
    QTableView *table = page->tableViewIPAddressList;
    QVERIFY(table->horizontalHeader()->sectionSize(0) >= table->horizontalHeader()->sectionSizeHint(0));
    QVERIFY(table->horizontalHeader()->length() <= table->viewport()->width());
    type(page->lineEditIPAddress, "10.2.0.1");
    QTest::mouseClick(page->toolButtonAddIPAddress, Qt::LeftButton);
    QCOMPARE(toast(), QString("The list holds 64 addresses at most!"));
    QCOMPARE(page->model()->rowCount(), CNetIPFiliter::kSlots);
    page->onSaveConfig();
    QCOMPARE(onlySave(CNetIPFiliter::kCommand), record);
}

void TestNetworkPages::filterSwitch()
{
    const QByteArray record = filterRecord(false, {{0, "10.0.0.1"}}, {});
    auto *page = openPage<CNetIPFiliter>("IPFiliter", record);
    QVERIFY(page);
    for (QWidget *off : QList<QWidget *>{page->comboBoxRestrictType, page->toolButtonAddIPAddress,
                                         page->toolButtonDeleteIPaddress, page->tableViewIPAddressList,
                                         page->lineEditIPAddress->part(0)})
        QVERIFY2(!off->isEnabled(), qPrintable(off->objectName()));
    page->checkBoxEnableIPFiliter->setChecked(true);
    QVERIFY(page->toolButtonAddIPAddress->isEnabled() && page->lineEditIPAddress->part(0)->isEnabled());
    page->onSaveConfig();
    QCOMPARE(onlySave(CNetIPFiliter::kCommand), filterRecord(true, {{0, "10.0.0.1"}}, {}));
}

void TestNetworkPages::upnpShowsPorts_data()
{
    QTest::addColumn<int>("on");
    QTest::addColumn<int>("mapped");
    QTest::addColumn<QStringList>("ports");
    QTest::newRow("on and mapped") << 1 << 1 << QStringList{"80", "8000", "9000"};
    QTest::newRow("on, not mapped") << 1 << 0 << QStringList{"0", "0", "0"};
    QTest::newRow("off") << 0 << 1 << QStringList{"0", "0", "0"};
    QTest::newRow("any non-zero flag") << 7 << 9 << QStringList{"80", "8000", "9000"};
}

void TestNetworkPages::upnpShowsPorts()
{
    QFETCH(int, on);
    QFETCH(int, mapped);
    QFETCH(QStringList, ports);
    const QByteArray record =
        RecordBuilder(CNetUPNPConfig::kRecordSize).byte(0, on).byte(1, mapped).int32(4, 80).int32(8, 8000).int32(12, 9000);
    auto *page = openPage<CNetUPNPConfig>("UPNP", record);
    QVERIFY(page);
    QCOMPARE(page->checkBoxEnableUPNP->isChecked(), on != 0);
    const QStringList shown{page->lineEditHttpPort->text(), page->lineEditTcpPort->text(),
                            page->lineEditMobilePort->text()};
    QCOMPARE(shown, ports);
    for (QLineEdit *port : {page->lineEditHttpPort, page->lineEditTcpPort, page->lineEditMobilePort})
        QVERIFY(!port->isEnabled());
    QVERIFY(page->checkBoxEnableUPNP->isEnabled());
}

void TestNetworkPages::upnpSavesOnlyTheSwitch()
{
    const QByteArray record = RecordBuilder(CNetUPNPConfig::kRecordSize).pattern().byte(0, 1);
    auto *page = openPage<CNetUPNPConfig>("UPNP", record);
    QVERIFY(page);
    page->checkBoxEnableUPNP->setChecked(false);
    page->onSaveConfig();
    QByteArray expected = record;
    expected[0] = 0;
    QCOMPARE(onlySave(CNetUPNPConfig::kCommand), expected);
}

// The MTU is stored from its text as an unsigned number; every other byte
// goes back as read.
void TestNetworkPages::cloudSwitchAndMtu()
{
    const QByteArray record = RecordBuilder(CNetOrvantaCloudConfig::kRecordSize).pattern().byte(0, 0).int32(4, 1500);
    auto *page = openPage<CNetOrvantaCloudConfig>("Cloud", record);
    QVERIFY(page);
    QVERIFY(!page->checkBoxEnabe->isChecked() && !page->lineEditMTU->isEnabled());
    QCOMPARE(page->lineEditMTU->text(), QString("1500"));
    page->onSaveConfig();
    QCOMPARE(onlySave(CNetOrvantaCloudConfig::kCommand), record);

    m_transport.saves.clear();
    page->checkBoxEnabe->setChecked(true);
    QVERIFY(page->lineEditMTU->isEnabled());
    page->lineEditMTU->clear();
    QTest::keyClicks(page->lineEditMTU, "-1400"); // no minus sign
    QCOMPARE(page->lineEditMTU->text(), QString("1400"));
    page->onSaveConfig();
    QByteArray expected = record;
    RecordField::setByteAt(expected, 0, 1);
    RecordField::setInt32At(expected, 4, 1400);
    QCOMPARE(onlySave(CNetOrvantaCloudConfig::kCommand), expected);
}

void TestNetworkPages::cloudServiceControlsStayHidden_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("minimumSize");
    QTest::newRow("IGMP") << "checkBoxIGMP" << "IGMP" << QSize();
    QTest::newRow("SNMP") << "checkBoxSNMP" << "SNMP" << QSize();
    QTest::newRow("status caption") << "labelVelliqStatusText" << "Velliq Status:" << QSize(115, 20);
    QTest::newRow("status") << "labelVelliqStatus" << "Connect" << QSize(115, 20);
    QTest::newRow("iPhone caption") << "labeliPhoneAPPQRCodeText" << "iPhone APP" << QSize();
    QTest::newRow("Android caption") << "labelAndroidAPPQRCodeText" << "Android APP" << QSize();
    QTest::newRow("ID caption") << "labelSnQRCodeText" << "Velliq ID" << QSize();
    QTest::newRow("iPhone picture") << "labeliPhoneAPPQRCode" << "" << QSize(145, 145);
    QTest::newRow("Android picture") << "labelAndroidAPPQRCode" << "" << QSize(145, 145);
    QTest::newRow("ID picture") << "labelSnQRCode" << "" << QSize(145, 145);
}

// The form's service controls are there, and a shown and filled page still
// shows only the switch and the MTU.
void TestNetworkPages::cloudServiceControlsStayHidden()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QSize, minimumSize);
    const QByteArray record = RecordBuilder(CNetOrvantaCloudConfig::kRecordSize).pattern().byte(0, 1);
    auto *page = openPage<CNetOrvantaCloudConfig>("Cloud", record);
    QVERIFY(page);
    QVERIFY(page->isVisible() && page->lineEditMTU->isVisible());
    auto *control = page->findChild<QWidget *>(name);
    QVERIFY(control);
    QVERIFY(control->isHidden());
    const auto *box = qobject_cast<QAbstractButton *>(control);
    const auto *label = qobject_cast<QLabel *>(control);
    QVERIFY(box || label);
    QCOMPARE(box ? box->text() : label->text(), text);
    if (minimumSize.isValid())
        QVERIFY(control->minimumSize().expandedTo(minimumSize) == control->minimumSize());
}

void TestNetworkPages::mobileSwitchAndPort()
{
    const QByteArray record = RecordBuilder(CNetMobileConfig::kRecordSize).pattern().byte(0, 1).int32(72, 555);
    auto *page = openPage<CNetMobileConfig>("Mobile", record);
    QVERIFY(page);
    QVERIFY(page->checkBoxEnableMobile->isChecked() && page->lineEditHostPort->isEnabled());
    QCOMPARE(page->lineEditHostPort->text(), QString("555"));
    page->onSaveConfig();
    QCOMPARE(onlySave(CNetMobileConfig::kCommand), record);

    m_transport.saves.clear();
    page->checkBoxEnableMobile->setChecked(false);
    QVERIFY(!page->lineEditHostPort->isEnabled());
    page->lineEditHostPort->clear(); // an empty port is stored as 0
    page->onSaveConfig();
    QByteArray expected = record;
    RecordField::setByteAt(expected, 0, 0);
    RecordField::setInt32At(expected, 72, 0);
    QCOMPARE(onlySave(CNetMobileConfig::kCommand), expected);
}

// Texts that fill their fields have no terminator and are shown whole; a
// non-ASCII password goes back as it came.
void TestNetworkPages::ftpRoundTrip()
{
    const QByteArray server(64, 's');
    const QByteArray path = QByteArray("/") + QByteArray(259, 'p');
    QByteArray record = RecordBuilder(CNetFTPConfig::kRecordSize)
                            .pattern()
                            .byte(0, 1)
                            .int32(72, 2121)
                            .text(76, 64, "user")
                            .text(140, 64, QString::fromUtf8("pässwörd").toUtf8())
                            .byte(204, 0)
                            .int32(468, 70000); // outside the field's range, kept unless edited
    record.replace(4, 64, server);
    record.replace(208, 260, path);
    auto *page = openPage<CNetFTPConfig>("FTP", record);
    QVERIFY(page);
    QCOMPARE(page->lineEditServerAddr->text(), QString(server));
    QCOMPARE(page->lineEditRemotePath->text(), QString(path));
    QCOMPARE(page->lineEditPassword->text(), QString::fromUtf8("pässwörd"));
    QCOMPARE(page->lineEditMaxFileLen->text(), QString("70000"));
    page->onSaveConfig();
    QCOMPARE(onlySave(CNetFTPConfig::kCommand), record);

    m_transport.saves.clear();
    page->lineEditServerAddr->setText("ftp.example.com");
    page->lineEditMaxFileLen->clear();
    QTest::mouseClick(page->checkBoxAnonymous, Qt::LeftButton, {}, QPoint(6, 6));
    QVERIFY(!page->lineEditUserName->isEnabled());
    page->onSaveConfig();
    QByteArray expected = record;
    expected.replace(4, 64, QByteArray("ftp.example.com") + QByteArray(64 - 15, '\0'));
    RecordField::setInt32At(expected, 468, 0);
    RecordField::setByteAt(expected, 204, 1); // the user name and password stay
    QCOMPARE(onlySave(CNetFTPConfig::kCommand), expected);
}

void TestNetworkPages::ftpStoredFileLengthKeptAsRead_data()
{
    QTest::addColumn<quint32>("stored");
    QTest::addColumn<QString>("typed"); // empty: left as shown
    QTest::addColumn<quint32>("saved");
    QTest::newRow("six digits") << quint32(123456) << "" << quint32(123456);
    QTest::newRow("ten digits") << quint32(2000000000) << "" << quint32(2000000000);
    QTest::newRow("above the signed range") << quint32(4000000000u) << "" << quint32(4000000000u);
    QTest::newRow("six digits, edited") << quint32(123456) << "512" << quint32(512);
}

// A stored length longer than the five digits the field takes is shown
// whole and goes back as read; an edit is sent as typed.
void TestNetworkPages::ftpStoredFileLengthKeptAsRead()
{
    QFETCH(quint32, stored);
    QFETCH(QString, typed);
    QFETCH(quint32, saved);
    const QByteArray record =
        RecordBuilder(CNetFTPConfig::kRecordSize).pattern().byte(0, 1).int32(468, qint32(stored));
    auto *page = openPage<CNetFTPConfig>("FTP", record);
    QVERIFY(page);
    QCOMPARE(page->lineEditMaxFileLen->text(), QString::number(stored));
    if (!typed.isEmpty()) {
        page->lineEditMaxFileLen->selectAll();
        QTest::keyClicks(page->lineEditMaxFileLen, typed);
        QCOMPARE(page->lineEditMaxFileLen->text(), typed);
    }
    m_transport.saves.clear();
    page->onSaveConfig();
    QCOMPARE(quint32(RecordField::int32At(onlySave(CNetFTPConfig::kCommand), 468)), saved);
}

void TestNetworkPages::ftpLoginFields_data()
{
    QTest::addColumn<int>("enabled");
    QTest::addColumn<int>("anonymous");
    QTest::addColumn<bool>("serverFields");
    QTest::addColumn<bool>("loginFields");
    QTest::newRow("named login") << 1 << 0 << true << true;
    QTest::newRow("anonymous") << 1 << 1 << true << false;
    QTest::newRow("off") << 0 << 0 << false << false;
    QTest::newRow("off, anonymous") << 0 << 1 << false << false;
}

void TestNetworkPages::ftpLoginFields()
{
    QFETCH(int, enabled);
    QFETCH(int, anonymous);
    QFETCH(bool, serverFields);
    QFETCH(bool, loginFields);
    const QByteArray record = RecordBuilder(CNetFTPConfig::kRecordSize).byte(0, enabled).byte(204, anonymous);
    auto *page = openPage<CNetFTPConfig>("FTP", record);
    QVERIFY(page);
    for (QWidget *field : QList<QWidget *>{page->checkBoxAnonymous, page->lineEditServerAddr,
                                           page->lineEditServerPort, page->lineEditMaxFileLen,
                                           page->lineEditRemotePath})
        QVERIFY2(field->isEnabled() == serverFields, qPrintable(field->objectName()));
    QCOMPARE(page->lineEditUserName->isEnabled(), loginFields);
    QCOMPARE(page->lineEditPassword->isEnabled(), loginFields);
    QVERIFY(page->checkBoxEnable->isEnabled());
    // Ticked again, the login follows "Anonymous".
    page->checkBoxEnable->setChecked(false);
    page->checkBoxEnable->setChecked(true);
    QCOMPARE(page->lineEditUserName->isEnabled(), anonymous == 0);
}

QTEST_MAIN(TestNetworkPages)
#include "TestNetworkPages.moc"
