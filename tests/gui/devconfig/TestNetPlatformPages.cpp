#include "CGlobalLogic.h"
#include "ConfigPageHarness.h"
#include "KitTestSupport.h"
#include "NetworkPageFixture.h"
#include "TestAppDir.h"
#include "network/CMaskedIpv4Validator.h"
#include "network/CNetARSPConfig.h"
#include "network/CNetAlarmCenterConfig.h"
#include "network/CNetDASConfig.h"
#include "network/CNetDomainServerSetConfig.h"
#include "network/CNetGodEyeConfig.h"
#include "network/CNetLocalSDKPlatformConfig.h"
#include "network/CNetPMSConfig.h"
#include "network/CNetPhoneConfig.h"
#include "network/CNetPhoneMultiMediaMsgConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QGroupBox>
#include <QtTest>

using namespace NetworkPageFixture;

namespace {

constexpr long kDevice = 12;
// Alarm center 56, ARSP 50, SMS 62, MMS 63, DAS 64, SDK platform 65, God
// Eye 66, push messages 71, domain server 74.
const QList<int> kAbilities = {50, 56, 62, 63, 64, 65, 66, 71, 74};

// Alarm-center entries of 276 bytes: switch, protocol name, address, port,
// alarm and log reports.
constexpr int kCenterEntry = 276, kCenterName = 1, kCenterAddress = 68, kCenterPort = 136, kCenterAlarm = 272,
              kCenterLog = 273;
// ARSP entries of 344 bytes: switch, type name, interval, address, port,
// user name, password.
constexpr int kArspEntry = 344, kArspName = 1, kArspInterval = 68, kArspAddress = 136, kArspPort = 204,
              kArspUser = 208, kArspPassword = 272;

QByteArray utf8(const char *text)
{
    return QByteArray(text);
}

QByteArray phoneRecord()
{
    return RecordBuilder(CNetPhoneConfig::kRecordSize)
        .pattern()
        .byte(0, 1)
        .text(1, 16, utf8("+86 电话 1"))
        .text(17, 16, "5551234")
        .text(33, 16, utf8("Zürich-3"))
        .int32(52, -7);
}

QByteArray mmsRecord()
{
    return RecordBuilder(CNetPhoneMultiMediaMsgConfig::kRecordSize)
        .pattern()
        .byte(0, 0)
        .text(1, 16, "13900000001")
        .text(17, 16, utf8("号码二"))
        .text(33, 16, "")
        .text(49, 40, utf8("mms.例子.cn"))
        .int32(92, 80)
        .text(96, 40, utf8("mmsc.exämple.com"))
        .int32(136, 8080);
}

QByteArray pmsRecord()
{
    return RecordBuilder(CNetPMSConfig::kRecordSize)
        .pattern()
        .byte(4, 1)
        .text(5, 67, utf8("push.例子.cn"))
        .int32(72, 8000)
        .int32(228, 12);
}

// Entries 0, 2 and 4 name no protocol; texts of every entry are non-ASCII.
QByteArray alarmCenterRecord()
{
    RecordBuilder record = RecordBuilder(CNetAlarmCenterConfig::kRecordSize).pattern();
    const QList<QByteArray> names{"NONE", utf8("Kontakt-ID ü"), "NONE", "SIA-DC09", "NONE"};
    for (int i = 0; i < names.size(); ++i) {
        const int entry = kCenterEntry * i;
        record.byte(entry, i % 2)
            .text(entry + kCenterName, 67, names[i])
            .text(entry + kCenterAddress, 17, "192.168.1." + QByteArray::number(20 + i))
            .int32(entry + kCenterPort, 7200 + i)
            .byte(entry + kCenterAlarm, 1)
            .byte(entry + kCenterLog, 0);
    }
    return record;
}

// Entry 1 is "NanRui", entry 3 another type; the others name none.
QByteArray arspRecord(const QList<QByteArray> &names = {"None", "NanRui", "None", utf8("Plattform-ö"), "None"})
{
    RecordBuilder record = RecordBuilder(CNetARSPConfig::kRecordSize).pattern();
    for (int i = 0; i < names.size(); ++i) {
        const int entry = kArspEntry * i;
        record.byte(entry, 1)
            .text(entry + kArspName, 67, names[i])
            .int32(entry + kArspInterval, 30 + i)
            .text(entry + kArspAddress, 17, "10.0.0." + QByteArray::number(60 + i))
            .int32(entry + kArspPort, 7300 + i)
            .text(entry + kArspUser, 20, utf8("benutzer-ä") + QByteArray::number(i))
            .text(entry + kArspPassword, 20, utf8("密码-") + QByteArray::number(i));
    }
    return record;
}

QByteArray dasRecord()
{
    return RecordBuilder(CNetDASConfig::kRecordSize)
        .pattern()
        .byte(0, 1)
        .text(1, 64, utf8("das.例子.cn"))
        .int32(68, int(40000))
        .text(72, 64, utf8("nutzer-ß"))
        .text(136, 64, utf8("pässwörd€"))
        .text(200, 64, "SN-0001");
}

QByteArray domainRecord()
{
    return RecordBuilder(CNetDomainServerSetConfig::kRecordSize)
        .pattern()
        .byte(0, 1)
        .text(8, 64, utf8("域名.example.com"))
        .int32(72, 6000)
        .text(76, 64, utf8("usuário"))
        .text(140, 20, utf8("contraseña"));
}

QByteArray godEyeRecord()
{
    return RecordBuilder(CNetGodEyeConfig::kRecordSize)
        .pattern()
        .byte(0, 1)
        .text(1, 67, utf8("天眼.example.com"))
        .int32(68, 6001)
        .text(72, 64, utf8("zweiter-ö.example.com"))
        .int32(136, 6002);
}

QByteArray sdkPlatformRecord()
{
    QByteArray record = RecordBuilder(CNetLocalSDKPlatformConfig::kRecordSize)
                            .pattern()
                            .int32(0, 1)
                            .int32(4, 4)
                            .text(8, 32, utf8("服务"))
                            .text(40, 32, "DVR-01")
                            .text(72, 32, utf8("usér"))
                            .text(104, 32, utf8("pass-ñ"))
                            .int32(140, 8010);
    setAddress(record, 136, "172.16.5.9");
    return record;
}

} // namespace

// The platform tabs of the network container over fixture records: SMS and
// MMS, push messages, alarm center, registration and access servers, domain
// server, God Eye and the SDK platform.
class TestNetPlatformPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void tabsInTableOrder_data();
    void tabsInTableOrder();
    void unchangedSaveKeepsEveryByte_data();
    void unchangedSaveKeepsEveryByte();
    void editsLandInTheirFields_data();
    void editsLandInTheirFields();
    void enableGovernsTheFields_data();
    void enableGovernsTheFields();
    void typeListsAndTheEntriesTheySave_data();
    void typeListsAndTheEntriesTheySave();
    void movingBetweenTypesKeepsEachEntry_data();
    void movingBetweenTypesKeepsEachEntry();
    void alarmCenterAddressThroughItsMask_data();
    void alarmCenterAddressThroughItsMask();
    void maskedAddressValidator_data();
    void maskedAddressValidator();
    void serverGivenByNameIsKept_data();
    void serverGivenByNameIsKept();
    void arspShowsItsFields();
    void pushMessagesShowOnlyTheSwitch();
    void pushMessageClearAnswer_data();
    void pushMessageClearAnswer();
    void sdkPlatformCarrierAndAddress_data();
    void sdkPlatformCarrierAndAddress();

private:
    CConfigPageBase *openPage(const QString &label, int command, const QByteArray &record);
    QByteArray onlySave(int command);

    TestAppDir m_appDir;
    FixtureConfigTransport m_transport;
};

void TestNetPlatformPages::initTestCase()
{
    QVERIFY(KitTest::loadShippedSkin(m_appDir));
    QVERIFY(KitTest::applyShippedStyleSheet()); // titles and captions as the skin draws them
    QVERIFY(ConfigPageHarness::showContainer(m_transport));
    ConfigPageHarness::Device device;
    device.id = kDevice;
    device.abilities = kAbilities;
    QVERIFY(ConfigPageHarness::bind(m_transport, device, -1));
    m_transport.setRecord(kDevice, -1, 2, networkRecord());
}

void TestNetPlatformPages::cleanupTestCase()
{
    ConfigPageHarness::closeContainer();
}

void TestNetPlatformPages::init()
{
    m_transport.saves.clear();
    FancyMessageBox::Instance()->setText(QString());
}

CConfigPageBase *TestNetPlatformPages::openPage(const QString &label, int command, const QByteArray &record)
{
    m_transport.setRecord(kDevice, -1, command, record);
    CConfigPageBase *page = ConfigPageHarness::openTab<CConfigPageBase>(label);
    m_transport.saves.clear();
    return page;
}

// The one save of the page's command, or an empty record.
QByteArray TestNetPlatformPages::onlySave(int command)
{
    if (m_transport.saves.size() != 1 || m_transport.saves.first().command != command)
        return QByteArray();
    return m_transport.saves.first().bytes;
}

void TestNetPlatformPages::tabsInTableOrder_data()
{
    QTest::addColumn<QList<int>>("abilities");
    QTest::addColumn<QStringList>("tabs");
    QTest::newRow("every platform page")
        << QList<int>{71, 74, 66, 65, 64, 63, 62, 56, 50}
        << QStringList{"TCP/IP", "DAS",      "Alarm Center",     "ARSP",  "Domain Server",
                       "God Eye", "LocalSDKPlatForm", "Phone", "PhoneMultiMsg", "PMS"};
    QTest::newRow("among the others") << QList<int>{50, 47, 52, 64, 87}
                                      << QStringList{"TCP/IP", "IPV6", "DAS", "NTP", "ARSP", "Mobile"};
}

// The table's order, not the bytes'.
void TestNetPlatformPages::tabsInTableOrder()
{
    QFETCH(QList<int>, abilities);
    QFETCH(QStringList, tabs);
    ConfigPageHarness::Device device;
    device.id = kDevice;
    device.abilities = abilities;
    QVERIFY(ConfigPageHarness::bind(m_transport, device, -1));
    CNetworkConfig *network = ConfigPageHarness::openNetwork();
    QVERIFY(network);
    QCOMPARE(ConfigPageHarness::tabLabels(network), tabs);
    device.abilities = kAbilities;
    QVERIFY(ConfigPageHarness::bind(m_transport, device, -1));
}

void TestNetPlatformPages::unchangedSaveKeepsEveryByte_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("record");
    QTest::newRow("SMS") << "Phone" << CNetPhoneConfig::kCommand << phoneRecord();
    QTest::newRow("MMS") << "PhoneMultiMsg" << CNetPhoneMultiMediaMsgConfig::kCommand << mmsRecord();
    QTest::newRow("push messages") << "PMS" << CNetPMSConfig::kCommand << pmsRecord();
    QTest::newRow("alarm center") << "Alarm Center" << CNetAlarmCenterConfig::kCommand << alarmCenterRecord();
    QTest::newRow("ARSP") << "ARSP" << CNetARSPConfig::kCommand << arspRecord();
    QTest::newRow("DAS") << "DAS" << CNetDASConfig::kCommand << dasRecord();
    QTest::newRow("domain server") << "Domain Server" << CNetDomainServerSetConfig::kCommand << domainRecord();
    QTest::newRow("God Eye") << "God Eye" << CNetGodEyeConfig::kCommand << godEyeRecord();
    QTest::newRow("SDK platform") << "LocalSDKPlatForm" << CNetLocalSDKPlatformConfig::kCommand
                                  << sdkPlatformRecord();
}

// A fill and a save with nothing touched send the record as read: texts
// (non-ASCII ones too), numbers, and every byte the page does not edit.
void TestNetPlatformPages::unchangedSaveKeepsEveryByte()
{
    QFETCH(QString, label);
    QFETCH(int, command);
    QFETCH(QByteArray, record);
    CConfigPageBase *page = openPage(label, command, record);
    QVERIFY(page);
    page->onSaveConfig();
    QCOMPARE(onlySave(command), record);
}

void TestNetPlatformPages::editsLandInTheirFields_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("written"); // the bytes from offset on; the rest stays as read

    const auto int32 = [](qint32 value) { return RecordBuilder(4).int32(0, value).bytes(); };
    QTest::newRow("SMS: 16 digits fill the field") << "Phone" << CNetPhoneConfig::kCommand << phoneRecord()
                                                   << "lineEditPhoneNum2" << "1234567890123456" << 17
                                                   << QByteArray("1234567890123456");
    QTest::newRow("SMS: non-ASCII number, zero-padded")
        << "Phone" << CNetPhoneConfig::kCommand << phoneRecord() << "lineEditPhoneNum3" << QString::fromUtf8("号码")
        << 33 << utf8("号码").append(QByteArray(10, '\0'));
    QTest::newRow("SMS: negative send count") << "Phone" << CNetPhoneConfig::kCommand << phoneRecord()
                                              << "lineEditSendTimes" << "-5" << 52 << int32(-5);
    QTest::newRow("SMS: letters are 0") << "Phone" << CNetPhoneConfig::kCommand << phoneRecord()
                                        << "lineEditSendTimes" << "abc" << 52 << int32(0);
    QTest::newRow("MMS: a longer domain is cut to 40 bytes")
        << "PhoneMultiMsg" << CNetPhoneMultiMediaMsgConfig::kCommand << mmsRecord() << "lineEditGateWayDomain"
        << QString(45, 'g') << 49 << QByteArray(40, 'g');
    QTest::newRow("MMS: a longer number is cut to 16 bytes")
        << "PhoneMultiMsg" << CNetPhoneMultiMediaMsgConfig::kCommand << mmsRecord() << "lineEditPhoneNum1"
        << QString(20, '7') << 1 << QByteArray(16, '7');
    QTest::newRow("MMS: empty port is 0") << "PhoneMultiMsg" << CNetPhoneMultiMediaMsgConfig::kCommand << mmsRecord()
                                          << "lineEditMmscPort" << "" << 136 << int32(0);
    QTest::newRow("DAS: a longer address is cut to 64 bytes")
        << "DAS" << CNetDASConfig::kCommand << dasRecord() << "lineEditServerAddr" << QString(70, 'a') << 1
        << QByteArray(64, 'a');
    QTest::newRow("DAS: 64-character password fills its field")
        << "DAS" << CNetDASConfig::kCommand << dasRecord() << "lineEditPassword" << QString(64, 'p') << 136
        << QByteArray(64, 'p');
    QTest::newRow("DAS: port 0") << "DAS" << CNetDASConfig::kCommand << dasRecord() << "lineEditServerPort" << "0"
                                 << 68 << int32(0);
    QTest::newRow("domain: port of letters is 0") << "Domain Server" << CNetDomainServerSetConfig::kCommand
                                                  << domainRecord() << "lineEditHostPort" << "abc" << 72 << int32(0);
    QTest::newRow("domain: password keeps the bytes behind it")
        << "Domain Server" << CNetDomainServerSetConfig::kCommand << domainRecord() << "lineEditPassword" << "pw"
        << 140 << QByteArray("pw\0", 3);
    QTest::newRow("domain: Heart is never saved") << "Domain Server" << CNetDomainServerSetConfig::kCommand
                                                  << domainRecord() << "lineEdit_3" << "77" << 0 << QByteArray();
    QTest::newRow("God Eye: a 64-character extra address, then its port")
        << "God Eye" << CNetGodEyeConfig::kCommand << godEyeRecord() << "lineEditExtraAddress" << QString(64, 'x')
        << 72 << QByteArray(64, 'x') + int32(6002);
    QTest::newRow("God Eye: empty port is 0") << "God Eye" << CNetGodEyeConfig::kCommand << godEyeRecord()
                                              << "lineEditMainPort" << "" << 68 << int32(0);
    QTest::newRow("SDK platform: net service") << "LocalSDKPlatForm" << CNetLocalSDKPlatformConfig::kCommand
                                               << sdkPlatformRecord() << "lineEditNetService" << "svc" << 8
                                               << QByteArray("svc").append(QByteArray(29, '\0'));
    QTest::newRow("SDK platform: a dotted address") << "LocalSDKPlatForm" << CNetLocalSDKPlatformConfig::kCommand
                                                    << sdkPlatformRecord() << "lineEditIPAddress" << "10.1.2.3" << 136
                                                    << QByteArray("\x0a\x01\x02\x03", 4);
    QTest::newRow("SDK platform: a host name is 0.0.0.0")
        << "LocalSDKPlatForm" << CNetLocalSDKPlatformConfig::kCommand << sdkPlatformRecord() << "lineEditIPAddress"
        << "platform.example.com" << 136 << QByteArray(4, '\0');
    QTest::newRow("SDK platform: an IPv6 address is 0.0.0.0")
        << "LocalSDKPlatForm" << CNetLocalSDKPlatformConfig::kCommand << sdkPlatformRecord() << "lineEditIPAddress"
        << "2001:db8::1" << 136 << QByteArray(4, '\0');
    QTest::newRow("ARSP: interval of letters is 0")
        << "ARSP" << CNetARSPConfig::kCommand << arspRecord() << "lineEditUpdateInterval" << "soon"
        << kArspEntry + kArspInterval << int32(0);
}

void TestNetPlatformPages::editsLandInTheirFields()
{
    QFETCH(QString, label);
    QFETCH(int, command);
    QFETCH(QByteArray, record);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(int, offset);
    QFETCH(QByteArray, written);
    CConfigPageBase *page = openPage(label, command, record);
    QVERIFY(page);
    auto *edit = page->findChild<QLineEdit *>(field);
    QVERIFY2(edit, qPrintable(field));
    edit->setText(typed);
    page->onSaveConfig();
    QByteArray expected = record;
    expected.replace(offset, written.size(), written);
    QCOMPARE(onlySave(command), expected);
}

void TestNetPlatformPages::enableGovernsTheFields_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("flag");
    QTest::addColumn<QStringList>("governed");
    QTest::addColumn<QStringList>("free"); // enabled whatever the box says
    QTest::newRow("SMS") << "Phone" << CNetPhoneConfig::kCommand << phoneRecord() << "checkBoxEnable" << 0
                         << QStringList{"lineEditPhoneNum1", "lineEditPhoneNum2", "lineEditPhoneNum3",
                                        "lineEditSendTimes"}
                         << QStringList{};
    QTest::newRow("MMS") << "PhoneMultiMsg" << CNetPhoneMultiMediaMsgConfig::kCommand
                         << mmsRecord().replace(0, 1, QByteArray(1, 1)) << "checkBoxEnable" << 0
                         << QStringList{"lineEditPhoneNum1", "lineEditGateWayDomain", "lineEditGateWayPort",
                                        "lineEditMmscDomain", "lineEditMmscPort"}
                         << QStringList{};
    QTest::newRow("alarm center") << "Alarm Center" << CNetAlarmCenterConfig::kCommand << alarmCenterRecord()
                                  << "checkBoxEnableAlarmCenter" << kCenterEntry
                                  << QStringList{"lineEditServerName", "lineEditFtpHostPort",
                                                 "checkBoxEnableAlarmReport", "checkBoxEnableLogReport"}
                                  << QStringList{"comboBoxProtoType"};
    QTest::newRow("ARSP") << "ARSP" << CNetARSPConfig::kCommand << arspRecord() << "checkBoxEnableDDNS" << kArspEntry
                          << QStringList{"lineEditHostPort", "lineEditUpdateInterval", "lineEditFtpUser",
                                         "lineEditPassWord"}
                          << QStringList{"comboBoxDDNSType"};
    QTest::newRow("DAS") << "DAS" << CNetDASConfig::kCommand << dasRecord() << "checkBoxEnable" << 0
                         << QStringList{"lineEditSerialNO", "lineEditServerAddr", "lineEditServerPort",
                                        "lineEditUserName", "lineEditPassword"}
                         << QStringList{};
    QTest::newRow("domain server") << "Domain Server" << CNetDomainServerSetConfig::kCommand << domainRecord()
                                   << "checkBoxEnable" << 0
                                   << QStringList{"lineEditServerName", "lineEditHostPort", "lineEditUserName",
                                                  "lineEditPassword"}
                                   << QStringList{"lineEdit_3"};
    QTest::newRow("God Eye") << "God Eye" << CNetGodEyeConfig::kCommand << godEyeRecord() << "checkBoxEnable" << 0
                             << QStringList{"lineEditMainAddress", "lineEditMainPort", "lineEditExtraAddress",
                                            "lineEditExtraPort"}
                             << QStringList{};
    QTest::newRow("SDK platform") << "LocalSDKPlatForm" << CNetLocalSDKPlatformConfig::kCommand
                                  << sdkPlatformRecord() << "checkBoxEnable" << 0
                                  << QStringList{"comboBoxNetISP", "lineEditHostPort", "lineEditID",
                                                 "lineEditUserName", "lineEditPassWord", "lineEditIPAddress",
                                                 "lineEditNetService"}
                                  << QStringList{};
}

// A record with the switch on shows the fields enabled; unticking disables
// them but keeps their values, and a save stores them with the switch off.
void TestNetPlatformPages::enableGovernsTheFields()
{
    QFETCH(QString, label);
    QFETCH(int, command);
    QFETCH(QByteArray, record);
    QFETCH(QString, box);
    QFETCH(int, flag);
    QFETCH(QStringList, governed);
    QFETCH(QStringList, free);
    CConfigPageBase *page = openPage(label, command, record);
    QVERIFY(page);
    auto *enable = page->findChild<QCheckBox *>(box);
    QVERIFY(enable);
    QVERIFY(enable->isChecked());
    const auto enabledStates = [&](const QStringList &names) {
        QList<bool> states;
        for (const QString &name : names) {
            auto *control = page->findChild<QWidget *>(name);
            states << (control && control->isEnabled());
        }
        return states;
    };
    QCOMPARE(enabledStates(governed), QList<bool>(governed.size(), true));
    enable->setChecked(false);
    QCOMPARE(enabledStates(governed), QList<bool>(governed.size(), false));
    QCOMPARE(enabledStates(free + QStringList{box}), QList<bool>(free.size() + 1, true));
    page->onSaveConfig();
    QByteArray expected = record;
    expected[flag] = '\0';
    QCOMPARE(onlySave(command), expected);
    enable->setChecked(true);
    QCOMPARE(enabledStates(governed), QList<bool>(governed.size(), true));
}

void TestNetPlatformPages::typeListsAndTheEntriesTheySave_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QList<QByteArray>>("names");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<int>("savedEntry");
    const QList<QByteArray> none5{"NONE", "NONE", "NONE", "NONE", "NONE"};
    QTest::newRow("alarm center: no protocol") << "Alarm Center" << none5 << QStringList{} << -1 << 0;
    QTest::newRow("alarm center: slots 0 and 2 empty")
        << "Alarm Center" << QList<QByteArray>{"NONE", "P1", "NONE", "P3", "P4"} << QStringList{"P1", "P3", "P4"}
        << 1 << 3;
    QTest::newRow("alarm center: an empty name is listed")
        << "Alarm Center" << QList<QByteArray>{"P0", "", "NONE", "NONE", "None"} << QStringList{"P0", "", "None"}
        << 1 << 1;
    QTest::newRow("ARSP: NanRui is IPServer")
        << "ARSP" << QList<QByteArray>{"None", "NanRui", "None", "None", "None"} << QStringList{"IPServer"} << 0
        << 1;
    QTest::newRow("ARSP: slots 0 and 2 empty") << "ARSP" << QList<QByteArray>{"None", "T1", "None", "T3", "T4"}
                                               << QStringList{"T1", "T3", "T4"} << 1 << 3;
    QTest::newRow("ARSP: no type") << "ARSP" << QList<QByteArray>{"None", "None", "None", "None", "None"}
                                   << QStringList{} << -1 << 0;
    QTest::newRow("ARSP: an empty name and NONE are listed")
        << "ARSP" << QList<QByteArray>{"", "NONE", "None", "nanrui", "NanRui"}
        << QStringList{"", "NONE", "nanrui", "IPServer"} << 3 << 4;
}

// The list offers the device's entries by name, each item keeping its
// entry's number: a port typed for the chosen item is saved into that
// entry, every other entry goes back as read.
void TestNetPlatformPages::typeListsAndTheEntriesTheySave()
{
    QFETCH(QString, label);
    QFETCH(QList<QByteArray>, names);
    QFETCH(QStringList, listed);
    QFETCH(int, chosen);
    QFETCH(int, savedEntry);
    const bool center = label == "Alarm Center";
    const int command = center ? CNetAlarmCenterConfig::kCommand : CNetARSPConfig::kCommand;
    const int entrySize = center ? kCenterEntry : kArspEntry;
    const int port = center ? kCenterPort : kArspPort;
    QByteArray record = center ? alarmCenterRecord() : arspRecord();
    for (int i = 0; i < names.size(); ++i)
        RecordField::setTextAt(record, entrySize * i + kCenterName, 67, names[i]);
    CConfigPageBase *page = openPage(label, command, record);
    QVERIFY(page);
    auto *list = page->findChild<QComboBox *>(center ? "comboBoxProtoType" : "comboBoxDDNSType");
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    QCOMPARE(items, listed);
    if (chosen >= 0)
        list->setCurrentIndex(chosen);
    auto *portEdit = page->findChild<QLineEdit *>(center ? "lineEditFtpHostPort" : "lineEditHostPort");
    QCOMPARE(portEdit->text().toInt(), RecordField::int32At(record, entrySize * savedEntry + port));
    portEdit->setText("4321");
    page->onSaveConfig();
    QByteArray expected = record;
    RecordField::setInt32At(expected, entrySize * savedEntry + port, 4321);
    QCOMPARE(onlySave(command), expected);
}

void TestNetPlatformPages::movingBetweenTypesKeepsEachEntry_data()
{
    QTest::addColumn<QString>("label");
    QTest::newRow("alarm center") << "Alarm Center";
    QTest::newRow("ARSP") << "ARSP";
}

// Each listed type keeps what was typed for it while the operator moves
// on; a save sends them all. A fill afterwards starts again from the first
// type and stores nothing of the old controls into the fresh record.
void TestNetPlatformPages::movingBetweenTypesKeepsEachEntry()
{
    QFETCH(QString, label);
    const bool center = label == "Alarm Center";
    const int command = center ? CNetAlarmCenterConfig::kCommand : CNetARSPConfig::kCommand;
    const int entrySize = center ? kCenterEntry : kArspEntry;
    const int port = center ? kCenterPort : kArspPort;
    const QList<QByteArray> names{"T0", "NONE", "T2", "None", "T4"};
    QByteArray record = center ? alarmCenterRecord() : arspRecord();
    for (int i = 0; i < names.size(); ++i)
        RecordField::setTextAt(record, entrySize * i + kCenterName, 67, names[i]);
    // "NONE" is the alarm center's empty slot, "None" the ARSP's.
    const QList<int> entries = center ? QList<int>{0, 2, 3, 4} : QList<int>{0, 1, 2, 4};
    CConfigPageBase *page = openPage(label, command, record);
    QVERIFY(page);
    auto *list = page->findChild<QComboBox *>(center ? "comboBoxProtoType" : "comboBoxDDNSType");
    auto *portEdit = page->findChild<QLineEdit *>(center ? "lineEditFtpHostPort" : "lineEditHostPort");
    auto *enable = page->findChild<QCheckBox *>(center ? "checkBoxEnableAlarmCenter" : "checkBoxEnableDDNS");
    QCOMPARE(list->count(), int(entries.size()));
    QByteArray expected = record;
    for (int item = 0; item < 3; ++item) {
        list->setCurrentIndex(item);
        QCOMPARE(portEdit->text().toInt(), RecordField::int32At(record, entrySize * entries[item] + port));
        portEdit->setText(QString::number(1000 + item));
        enable->setChecked(item != 1);
        RecordField::setInt32At(expected, entrySize * entries[item] + port, 1000 + item);
        RecordField::setByteAt(expected, entrySize * entries[item], item != 1 ? 1 : 0);
    }
    list->setCurrentIndex(0);
    QCOMPARE(portEdit->text(), QString("1000"));
    page->onSaveConfig();
    QCOMPARE(onlySave(command), expected);

    // Read again: the device's record, shown from its first type.
    list->setCurrentIndex(2);
    portEdit->setText("9");
    page = openPage(label, command, record);
    QCOMPARE(list->currentIndex(), 0);
    QCOMPARE(portEdit->text().toInt(), RecordField::int32At(record, entrySize * entries[0] + port));
    page->onSaveConfig();
    QCOMPARE(onlySave(command), record);
}

void TestNetPlatformPages::alarmCenterAddressThroughItsMask_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::newRow("the device's address") << "192.168.1.20" << "" << "192.168.1.20";
    QTest::newRow("short parts") << "1.2.3.4" << "" << "1.2.3.4";
    QTest::newRow("full parts") << "255.255.255.255" << "" << "255.255.255.255";
    QTest::newRow("typed") << "192.168.1.20" << "10.0.0.7" << "10.0.0.7";
    QTest::newRow("typed, parts of one to three digits") << "1.2.3.4" << "192.168.1.20" << "192.168.1.20";
    QTest::newRow("typed over a full address") << "192.168.100.200" << "10.0.0.7" << "10.0.0.7";
    QTest::newRow("a part above 255 is refused") << "1.2.3.4" << "300.1.1.1" << "30.1.1.1";
    QTest::newRow("three digits below 100 are refused") << "1.2.3.4" << "10.099.1.1" << "10.09.1.1";
}

// The input mask shows a stored address as it is and gives typed ones
// back unchanged; the address is written with its terminator and the rest
// of the field kept.
void TestNetPlatformPages::alarmCenterAddressThroughItsMask()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    QByteArray record = alarmCenterRecord();
    RecordField::setTextAt(record, kCenterEntry + kCenterAddress, 68, stored.toLatin1());
    auto *page = qobject_cast<CNetAlarmCenterConfig *>(
        openPage("Alarm Center", CNetAlarmCenterConfig::kCommand, record));
    QVERIFY(page);
    QCOMPARE(page->lineEditServerName->text(), stored);
    if (!typed.isEmpty()) {
        page->lineEditServerName->selectAll();
        QTest::keyClick(page->lineEditServerName, Qt::Key_Delete);
        page->lineEditServerName->home(false);
        QTest::keyClicks(page->lineEditServerName, typed);
        QCOMPARE(page->lineEditServerName->text(), saved);
    }
    page->onSaveConfig();
    QByteArray expected = record;
    expected.replace(kCenterEntry + kCenterAddress, int(saved.size()) + 1, saved.toLatin1().append('\0'));
    QCOMPARE(onlySave(CNetAlarmCenterConfig::kCommand), expected);
}

void TestNetPlatformPages::maskedAddressValidator_data()
{
    QTest::addColumn<QString>("input"); // as the masked field holds it, blanks included
    QTest::addColumn<int>("state");
    QTest::newRow("empty") << "   .   .   .   " << int(QValidator::Intermediate);
    QTest::newRow("one part typed") << "10 .   .   .   " << int(QValidator::Intermediate);
    QTest::newRow("short parts") << "10 .0  .0  .7  " << int(QValidator::Acceptable);
    QTest::newRow("full parts") << "255.255.255.255" << int(QValidator::Acceptable);
    QTest::newRow("two digits with a leading zero") << "01 .2  .3  .4  " << int(QValidator::Acceptable);
    QTest::newRow("above 255") << "256.1  .1  .1  " << int(QValidator::Invalid);
    QTest::newRow("three digits below 100") << "099.1  .1  .1  " << int(QValidator::Invalid);
    QTest::newRow("three parts") << "1  .2  .3  " << int(QValidator::Invalid);
}

// The address field's rule sees the parts as the operator does, without
// the mask's blanks.
void TestNetPlatformPages::maskedAddressValidator()
{
    QFETCH(QString, input);
    QFETCH(int, state);
    CMaskedIpv4Validator validator(nullptr);
    int position = 0;
    QCOMPARE(int(validator.validate(input, position)), state);
}

void TestNetPlatformPages::serverGivenByNameIsKept_data()
{
    QTest::addColumn<QString>("label");
    QTest::newRow("alarm center") << "Alarm Center";
    QTest::newRow("ARSP") << "ARSP";
}

// A server the address field cannot show goes back as the device sent it
// until the operator types an address, which is written in its place with
// the bytes behind its terminator left as they were.
void TestNetPlatformPages::serverGivenByNameIsKept()
{
    QFETCH(QString, label);
    const bool center = label == "Alarm Center";
    const int command = center ? CNetAlarmCenterConfig::kCommand : CNetARSPConfig::kCommand;
    const int address = (center ? kCenterEntry : kArspEntry) + (center ? kCenterAddress : kArspAddress);
    QByteArray record = center ? alarmCenterRecord() : arspRecord();
    RecordField::setTextAt(record, address, 68, QByteArray("alarm-server.example.org"));
    CConfigPageBase *page = openPage(label, command, record);
    QVERIFY(page);
    page->onSaveConfig();
    QCOMPARE(onlySave(command), record);

    m_transport.saves.clear();
    if (auto *arsp = qobject_cast<CNetARSPConfig *>(page)) {
        QCOMPARE(arsp->lineEditHostIP->text(), QString("..."));
        type(arsp->lineEditHostIP, "192.168.1.20");
    } else {
        auto *edit = qobject_cast<CNetAlarmCenterConfig *>(page)->lineEditServerName;
        edit->setText("192.168.1.20");
    }
    page->onSaveConfig();
    QByteArray expected = record;
    expected.replace(address, 13, QByteArray("192.168.1.20", 13));
    QCOMPARE(onlySave(command), expected);
    QCOMPARE(RecordField::textAt(expected, address + 13, 12), QString("example.org"));
}

// The example of the Parts: entry 1 named "NanRui" is offered as
// "IPServer"; its fields show, and an edit of each saves into entry 1.
void TestNetPlatformPages::arspShowsItsFields()
{
    const QByteArray record = arspRecord();
    auto *page = qobject_cast<CNetARSPConfig *>(openPage("ARSP", CNetARSPConfig::kCommand, record));
    QVERIFY(page);
    QCOMPARE(page->comboBoxDDNSType->currentText(), QString("IPServer"));
    QCOMPARE(page->lineEditHostIP->text(), QString("10.0.0.61"));
    QCOMPARE(page->lineEditHostPort->text(), QString("7301"));
    QCOMPARE(page->lineEditUpdateInterval->text(), QString("31"));
    QCOMPARE(page->lineEditFtpUser->text(), QString::fromUtf8("benutzer-ä1"));
    QCOMPARE(page->lineEditPassWord->text(), QString::fromUtf8("密码-1"));
    QVERIFY(page->lineEditDomainName->isHidden() && page->labelDomainName->isHidden()
            && page->labelArspTip->isHidden());
    type(page->lineEditHostIP, "172.16.0.9");
    page->lineEditFtpUser->setText(QString::fromUtf8("operätor"));
    page->lineEditPassWord->setText(QString::fromUtf8("neues-密码"));
    page->onSaveConfig();
    QByteArray expected = record;
    expected.replace(kArspEntry + kArspAddress, 11, QByteArray("172.16.0.9", 11));
    const QByteArray user = utf8("operätor").append('\0');
    const QByteArray password = utf8("neues-密码").append('\0');
    expected.replace(kArspEntry + kArspUser, int(user.size()), user);
    expected.replace(kArspEntry + kArspPassword, int(password.size()), password);
    QCOMPARE(onlySave(CNetARSPConfig::kCommand), expected);
}

// Only "Enable" shows, however often the page is filled; a save changes
// the switch alone.
void TestNetPlatformPages::pushMessagesShowOnlyTheSwitch()
{
    const QByteArray record = pmsRecord();
    for (int fill = 0; fill < 2; ++fill) {
        auto *page = qobject_cast<CNetPMSConfig *>(openPage("PMS", CNetPMSConfig::kCommand, record));
        QVERIFY(page);
        QVERIFY(page->checkBoxEnable->isVisible() && page->checkBoxEnable->isChecked());
        for (QWidget *hidden : QList<QWidget *>{page->labelServerName, page->lineEditServerName, page->labelHostPort,
                                                page->lineEditHostPort, page->labelBoxID, page->labelMaxSub,
                                                page->toolButtonClear})
            QVERIFY2(hidden->isHidden(), qPrintable(hidden->objectName()));
        page->checkBoxEnable->setChecked(false);
        page->onSaveConfig();
        QByteArray expected = record;
        expected[4] = '\0';
        QCOMPARE(onlySave(CNetPMSConfig::kCommand), expected);
    }
}

void TestNetPlatformPages::pushMessageClearAnswer_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("savedCount");
    QTest::newRow("cleared") << 1 << 0;
    QTest::newRow("failed") << 0 << 12;
    QTest::newRow("refused") << -11 << 12;
}

// The clear's answer comes through the container: a success keeps the
// count at 0 in the page's record, a failure changes nothing.
void TestNetPlatformPages::pushMessageClearAnswer()
{
    QFETCH(int, result);
    QFETCH(int, savedCount);
    auto *page = qobject_cast<CNetPMSConfig *>(openPage("PMS", CNetPMSConfig::kCommand, pmsRecord()));
    QVERIFY(page);
    const QString countBefore = page->labelMaxSub->text();
    FancyMessageBox::Instance()->setText(QString());
    m_transport.saved(kDevice, -1, CNetPMSConfig::kClearCommand, result);
    QCOMPARE(page->labelMaxSub->text(), result >= 1 ? QString("MaxSub 0") : countBefore);
    QVERIFY(FancyMessageBox::Instance()->text().isEmpty());
    page->onSaveConfig();
    QCOMPARE(RecordField::int32At(onlySave(CNetPMSConfig::kCommand), 228), savedCount);
}

void TestNetPlatformPages::sdkPlatformCarrierAndAddress_data()
{
    QTest::addColumn<int>("carrier");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("saved");
    QTest::newRow("first") << 0 << "ISP_AUTO" << 0;
    QTest::newRow("last") << 5 << "ISP_USER" << 5;
    QTest::newRow("past the list") << 6 << "" << -1;
    QTest::newRow("negative") << -2 << "" << -1;
}

// The carrier index is the list position; one outside the list shows no
// carrier and is saved as -1. The address shows first octet first.
void TestNetPlatformPages::sdkPlatformCarrierAndAddress()
{
    QFETCH(int, carrier);
    QFETCH(QString, shown);
    QFETCH(int, saved);
    QByteArray record = sdkPlatformRecord();
    RecordField::setInt32At(record, 4, carrier);
    auto *page = qobject_cast<CNetLocalSDKPlatformConfig *>(
        openPage("LocalSDKPlatForm", CNetLocalSDKPlatformConfig::kCommand, record));
    QVERIFY(page);
    QCOMPARE(page->comboBoxNetISP->currentText(), shown);
    QCOMPARE(page->lineEditIPAddress->text(), QString("172.16.5.9"));
    QCOMPARE(page->lineEditNetService->text(), QString::fromUtf8("服务"));
    for (QWidget *hidden : QList<QWidget *>{page->lineEditDeviceName, page->lineEditDomionID,
                                            page->radioButtonMediaUDP, page->radioButtonPlaybackUDP})
        QVERIFY(hidden->isHidden());
    // The two boxes, which hold only those hidden choices, show their whole
    // titles as the skin draws them.
    for (QGroupBox *box : {page->groupBoxMediaMode, page->groupBoxPlaybackMode})
        QVERIFY2(CNetLocalSDKPlatformConfig::titleRect(box).right() < box->width(), qPrintable(box->title()));
    page->onSaveConfig();
    QByteArray expected = record;
    RecordField::setInt32At(expected, 4, saved);
    QCOMPARE(onlySave(CNetLocalSDKPlatformConfig::kCommand), expected);
}

QTEST_MAIN(TestNetPlatformPages)
#include "TestNetPlatformPages.moc"
