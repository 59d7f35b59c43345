#include "CGlobalLogic.h"
#include "ConfigPageHarness.h"
#include "DdnsRegistration.h"
#include "KitTestSupport.h"
#include "NetworkPageFixture.h"
#include "TestAppDir.h"
#include "network/CNetDDNSConfig.h"
#include "network/CNetEmailConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace NetworkPageFixture;

namespace {

constexpr long kDevice = 9;
const QList<int> kAbilities = {45, 44, 97};

// DDNS record: the name count, five names of 64 bytes, five entries of 336
// bytes (switch, domain at 66, user at 204, password at 268), the status.
constexpr int kNames = 4, kEntries = 324, kEntrySize = 336;
constexpr int kDomain = 66, kUser = 204, kPassword = 268;
constexpr int kStatus = 2004;

int entryAt(int entry)
{
    return kEntries + kEntrySize * entry;
}

// The names given (an empty one stays empty), entry n holding domain
// "hostn", user "usern" and its switch on for odd n; the rest patterned.
QByteArray ddnsRecord(const QList<QByteArray> &names, int count = -1)
{
    RecordBuilder record = RecordBuilder(CNetDDNSConfig::kRecordSize).pattern();
    record.int32(0, count < 0 ? int(names.size()) : count);
    for (int i = 0; i < CNetDDNSConfig::kProviderCount; ++i) {
        record.text(kNames + 64 * i, 64, names.value(i));
        record.byte(entryAt(i), i % 2);
        record.text(entryAt(i) + kDomain, 64, "host" + QByteArray::number(i));
        record.text(entryAt(i) + kUser, 64, "user" + QByteArray::number(i));
        record.text(entryAt(i) + kPassword, 64, "pass" + QByteArray::number(i));
    }
    return record;
}

QByteArray statusAnswer(int state, const QByteArray &text, int size = DdnsRegistration::kStatusSize)
{
    return RecordBuilder(size).text(0, 32, text).int32(DdnsRegistration::kStatusState, state).bytes().left(size);
}

const QString kInvalidDomainMessage = "Domain Name is Invalid (Domain Name should be between 3 to 16 characters. "
                               "No special characters are allowed)";

// E-mail record: switch, server, port, user, password, encryption, sender,
// recipient, subject.
constexpr int kMailOn = 0, kServer = 4, kPort = 72, kMailUser = 76, kMailPassword = 140, kEncryption = 208,
              kSender = 209, kRecipient = 273, kSubject = 593;

QByteArray mailRecord(int encryption, int port, bool on = true)
{
    return RecordBuilder(CNetEmailConfig::kRecordSize)
        .pattern()
        .byte(kMailOn, on ? 1 : 0)
        .text(kServer, 64, "smtp.example.com")
        .int32(kPort, port)
        .text(kMailUser, 64, "dvr")
        .text(kMailPassword, 64, "secret")
        .byte(kEncryption, encryption)
        .text(kSender, 64, "dvr@example.com")
        .text(kRecipient, 32, "ops@example.com")
        .text(kSubject, 64, "Alarm");
}

} // namespace

// The DDNS and e-mail tabs of the network container over fixture records:
// the domain rule and the service's answers, the providers and their
// entries, the mail port per encryption and the mail test.
class TestNetServicePages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void ddnsDomainRule_data();
    void ddnsDomainRule();
    void ddnsAnswers_data();
    void ddnsAnswers();
    void ddnsDomainInUseBringsBackTheLastDomain();
    void ddnsAnswersFromElsewhereChangeNothing_data();
    void ddnsAnswersFromElsewhereChangeNothing();
    void ddnsStatusAnswers_data();
    void ddnsStatusAnswers();
    void ddnsProvidersAndTheirEntries();
    void ddnsWithoutProviders();
    void ddnsEnableSwitch();
    void emailPortPerEncryption_data();
    void emailPortPerEncryption();
    void emailRoundTrip();
    void emailEnableSwitch();
    void emailTestStates_data();
    void emailTestStates();
    void emailTestAnswerFromElsewhere();

private:
    template <typename Page>
    Page *openPage(const QString &label, const QByteArray &record)
    {
        m_transport.setRecord(kDevice, -1, Page::kCommand, record);
        return ConfigPageHarness::openTab<Page>(label);
    }
    // The DDNS page of a device that names no provider, so the service's
    // widgets show, with domain typed and "Enable" ticked.
    CNetDDNSConfig *openServicePage(const QString &domain);
    void bindWith(const QList<int> &abilities);
    QByteArray onlySave(int command);
    int statusReads() const;

    TestAppDir m_appDir;
    FixtureConfigTransport m_transport;
};

void TestNetServicePages::initTestCase()
{
    QVERIFY(KitTest::loadShippedSkin(m_appDir));
    QVERIFY(ConfigPageHarness::showContainer(m_transport));
    bindWith(kAbilities);
}

void TestNetServicePages::bindWith(const QList<int> &abilities)
{
    ConfigPageHarness::Device device;
    device.id = kDevice;
    device.abilities = abilities;
    QVERIFY(ConfigPageHarness::bind(m_transport, device, -1));
    m_transport.setRecord(kDevice, -1, 2, networkRecord());
}

void TestNetServicePages::cleanupTestCase()
{
    DeviceConfigHarness::releaseContainer();
    CDeviceConfigTransport::setInstance(nullptr);
    CGlobalLogic::UnInstance();
}

void TestNetServicePages::init()
{
    m_transport.saves.clear();
    m_transport.reads.clear();
    FancyMessageBox::Instance()->setText(QString());
}

QByteArray TestNetServicePages::onlySave(int command)
{
    if (m_transport.saves.size() != 1 || m_transport.saves.first().command != command)
        return QByteArray();
    return m_transport.saves.first().bytes;
}

int TestNetServicePages::statusReads() const
{
    int count = 0;
    for (const FixtureConfigTransport::Request &read : m_transport.reads)
        count += read.command == CNetDDNSConfig::kStatusCommand && read.extra == -1 ? 1 : 0;
    return count;
}

CNetDDNSConfig *TestNetServicePages::openServicePage(const QString &domain)
{
    auto *page = openPage<CNetDDNSConfig>("DDNS", ddnsRecord({}));
    if (!page)
        return nullptr;
    page->checkBoxEnable->setChecked(true);
    page->lineEditDomain->setText(domain);
    m_transport.saves.clear();
    m_transport.reads.clear();
    return page;
}

void TestNetServicePages::ddnsDomainRule_data()
{
    QTest::addColumn<QString>("domain");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("2 bytes") << "ab" << false;
    QTest::newRow("3 bytes") << "ab1" << true;
    QTest::newRow("16 bytes") << "abcdefghij012345" << true;
    QTest::newRow("17 bytes") << "abcdefghij0123456" << false;
    QTest::newRow("upper case") << "Abc" << false;
    QTest::newRow("hyphen") << "ab-c" << false;
    QTest::newRow("dot") << "a.bc" << false;
    QTest::newRow("blank") << "ab c" << false;
    QTest::newRow("non-ASCII letter") << QString::fromUtf8("äbc") << false;
    QTest::newRow("empty") << "" << false;
}

// An accepted domain goes to the device at once in the service's entry
// (the first); a refused one sends nothing and leaves the record as read.
void TestNetServicePages::ddnsDomainRule()
{
    QFETCH(QString, domain);
    QFETCH(bool, accepted);
    CNetDDNSConfig *page = openServicePage(domain);
    QVERIFY(page);
    QVERIFY(page->toolButtonApply->isVisible());
    m_transport.setSaveResult(CNetDDNSConfig::kRegisterCommand, DdnsRegistration::kCreated);
    QTest::mouseClick(page->toolButtonApply, Qt::LeftButton);
    QCOMPARE(CNetDDNSConfig::isValidDomain(domain), accepted);
    if (!accepted) {
        QCOMPARE(toast(), kInvalidDomainMessage);
        QVERIFY(m_transport.saves.isEmpty());
        page->onSaveConfig(); // no provider: the record goes back as read
        QCOMPARE(onlySave(CNetDDNSConfig::kCommand), ddnsRecord({}));
        return;
    }
    QCOMPARE(toast(), QString("Connecting..."));
    QVERIFY(page->overlay()->isVisible());
    QByteArray expected = ddnsRecord({});
    expected[entryAt(0)] = 1;
    RecordField::setTextAt(expected, entryAt(0) + kDomain, 64, domain.toUtf8());
    QCOMPARE(onlySave(CNetDDNSConfig::kRegisterCommand), expected);
    QCOMPARE(m_transport.saves.first().device, kDevice);
    QTRY_COMPARE_WITH_TIMEOUT(toast(), QString("Domain name successfully created (910)"), 30000);
    QVERIFY(!page->overlay()->isVisible());
}

void TestNetServicePages::ddnsAnswers_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("message");
    using namespace DdnsRegistration;
    QTest::newRow("601") << kRemoved << "Domain name successfully removed(601)";
    QTest::newRow("701") << kNoRecord << "No record found(701)";
    QTest::newRow("803") << kFloodBlocked << "Flood Detected 30 second block(803)";
    QTest::newRow("901") << kInvalidDomain << "Please enter a valid domain name (901)";
    QTest::newRow("903") << kDeviceNotAllowed << "This device is not allowed to work with Brovane DDNS – Free (903)";
    QTest::newRow("905") << kCreationFailed905
                         << "Domain name creation failed, please try again later or contact support (905)";
    QTest::newRow("907") << kDomainInUse
                         << "The Domain name is already in use, please choose a different Domain name (907)";
    QTest::newRow("908") << kUpdated << "Domain name successfully updated (908)";
    QTest::newRow("909") << kReplaced << "Domain name replaced successfully (909)";
    QTest::newRow("910") << kCreated << "Domain name successfully created (910)";
    QTest::newRow("912") << kServerDown
                         << "Server is temporarily down, please try again later or contact support (912)";
    QTest::newRow("offline") << -3 << "Connecting...";
    QTest::newRow("failure") << -1 << "Failed!";
    QTest::newRow("success without a code") << 1 << "Failed!";
    QTest::newRow("a code with the other sign") << 910 << "Failed!";
    QTest::newRow("unlisted code") << -904 + 100 << "Failed!";
}

// Every answer, a failure too, shows its message and asks for the status.
void TestNetServicePages::ddnsAnswers()
{
    QFETCH(int, result);
    QFETCH(QString, message);
    CNetDDNSConfig *page = openServicePage("shop42");
    QVERIFY(page);
    m_transport.setSaveResult(CNetDDNSConfig::kRegisterCommand, result);
    const QByteArray text = "row" + QByteArray::number(result);
    m_transport.setRecord(kDevice, -1, CNetDDNSConfig::kStatusCommand, statusAnswer(1, text));
    QTest::mouseClick(page->toolButtonApply, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(statusReads(), 1, 30000);
    QCOMPARE(toast(), message);
    QTRY_COMPARE_WITH_TIMEOUT(page->labelDDNSStatusText->text(), "Connected(" + QString(text) + ")", 30000);
    QVERIFY(!page->overlay()->isVisible());
}

// 907 puts back the domain as it stood after the previous answer.
void TestNetServicePages::ddnsDomainInUseBringsBackTheLastDomain()
{
    CNetDDNSConfig *page = openServicePage("first1");
    QVERIFY(page);
    m_transport.setSaveResult(CNetDDNSConfig::kRegisterCommand, DdnsRegistration::kCreated);
    QTest::mouseClick(page->toolButtonApply, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(toast(), QString("Domain name successfully created (910)"), 30000);
    page->lineEditDomain->setText("taken2");
    m_transport.setSaveResult(CNetDDNSConfig::kRegisterCommand, DdnsRegistration::kDomainInUse);
    QTest::mouseClick(page->toolButtonApply, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(page->lineEditDomain->text(), QString("first1"), 30000);
    QCOMPARE(RecordField::textAt(m_transport.saves.last().bytes, entryAt(0) + kDomain, 64), QString("taken2"));
    // A refused domain is not remembered: a second refusal brings back the same.
    page->lineEditDomain->setText("taken3");
    QTest::mouseClick(page->toolButtonApply, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(page->lineEditDomain->text(), QString("first1"), 30000);
}

void TestNetServicePages::ddnsAnswersFromElsewhereChangeNothing_data()
{
    QTest::addColumn<long>("device");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("command");
    QTest::newRow("registration, other device") << kDevice + 1 << -1 << CNetDDNSConfig::kRegisterCommand;
    QTest::newRow("registration, other channel") << kDevice << 0 << CNetDDNSConfig::kRegisterCommand;
    QTest::newRow("status, other device") << kDevice + 1 << -1 << CNetDDNSConfig::kStatusCommand;
    QTest::newRow("status, other channel") << kDevice << 0 << CNetDDNSConfig::kStatusCommand;
}

// The page takes only the answers of the device and channel it sent to.
void TestNetServicePages::ddnsAnswersFromElsewhereChangeNothing()
{
    QFETCH(long, device);
    QFETCH(int, channel);
    QFETCH(int, command);
    CNetDDNSConfig *page = openServicePage("shop42");
    QVERIFY(page);
    const QString label = page->labelDDNSStatusText->text();
    auto *network = qobject_cast<CNetworkConfig *>(DeviceConfigHarness::container()->currentPage());
    QVERIFY(network);
    emit network->updateDDNSStatus(device, channel, command,
                                   command == CNetDDNSConfig::kStatusCommand ? statusAnswer(1, "203.0.113.9")
                                                                             : QByteArray(),
                                   DdnsRegistration::kDomainInUse);
    QCOMPARE(toast(), QString());
    QCOMPARE(page->lineEditDomain->text(), QString("shop42"));
    QCOMPARE(page->labelDDNSStatusText->text(), label);
    QCOMPARE(statusReads(), 0);
}

void TestNetServicePages::ddnsStatusAnswers_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("shown");
    const QString before = "Connected(before)";
    QTest::newRow("not connected") << statusAnswer(0, "ignored") << 1 << "DisConnected";
    QTest::newRow("connected") << statusAnswer(1, "x") << 1 << "Connected(x)";
    QTest::newRow("any other state") << statusAnswer(7, "198.51.100.7") << 1 << "Connected(198.51.100.7)";
    QTest::newRow("markup is text") << statusAnswer(1, "<b>y</b>") << 1 << "Connected(<b>y</b>)";
    QTest::newRow("36 bytes") << statusAnswer(1, "short", 36) << 1 << "Connected(short)";
    QTest::newRow("35 bytes") << statusAnswer(0, "cut", 35) << 1 << before;
    QTest::newRow("failed") << statusAnswer(0, "") << -4 << before;
    QTest::newRow("result 0") << statusAnswer(0, "") << 0 << before;
}

// The status answer as the container passes it on from the device.
void TestNetServicePages::ddnsStatusAnswers()
{
    QFETCH(QByteArray, answer);
    QFETCH(int, result);
    QFETCH(QString, shown);
    CNetDDNSConfig *page = openServicePage("shop42");
    QVERIFY(page);
    m_transport.reply(kDevice, -1, CNetDDNSConfig::kStatusCommand, statusAnswer(1, "before"), 1);
    QTRY_COMPARE_WITH_TIMEOUT(page->labelDDNSStatusText->text(), QString("Connected(before)"), 30000);
    m_transport.reply(kDevice, -1, CNetDDNSConfig::kStatusCommand, answer, result);
    QTRY_COMPARE_WITH_TIMEOUT(page->labelDDNSStatusText->text(), shown, 30000);
    QCOMPARE(page->labelDDNSStatusText->textFormat(), Qt::PlainText);
}

// Empty names are skipped and each item shows and saves its own entry; a
// non-ASCII password goes back as it came; at most five names are read.
void TestNetServicePages::ddnsProvidersAndTheirEntries()
{
    QByteArray record = ddnsRecord({"A", "", "C"});
    RecordField::setTextAt(record, entryAt(2) + kPassword, 64, QString::fromUtf8("pässwört").toUtf8());
    auto *page = openPage<CNetDDNSConfig>("DDNS", record);
    QVERIFY(page);
    QCOMPARE(page->comboBoxDDNSType->count(), 2);
    QCOMPARE(page->comboBoxDDNSType->itemText(1), QString("C"));
    for (QWidget *service : QList<QWidget *>{page->toolButtonApply, page->labelDDNSStatusText, page->labelDDNSNotes,
                                             page->labelDomainText, page->labelMacText})
        QVERIFY(!service->isVisible());
    QCOMPARE(page->lineEditDomain->text(), QString("host0"));
    QVERIFY(!page->checkBoxEnable->isChecked() && !page->lineEditDomain->isEnabled());
    page->comboBoxDDNSType->setCurrentIndex(1);
    QCOMPARE(page->lineEditDomain->text(), QString("host2"));
    QCOMPARE(page->lineEditUserName->text(), QString("user2"));
    QCOMPARE(page->lineEditPassword->text(), QString::fromUtf8("pässwört"));
    page->onSaveConfig();
    QCOMPARE(onlySave(CNetDDNSConfig::kCommand), record);

    m_transport.saves.clear();
    const QByteArray full(64, 'd'); // fills the field with no terminator
    page->lineEditDomain->setText(full);
    page->lineEditUserName->setText("");
    page->checkBoxEnable->setChecked(true);
    page->onSaveConfig();
    QByteArray expected = record;
    expected[entryAt(2)] = 1;
    expected.replace(entryAt(2) + kDomain, 64, full);
    expected.replace(entryAt(2) + kUser, 64, QByteArray(64, '\0'));
    QCOMPARE(onlySave(CNetDDNSConfig::kCommand), expected);

    page = openPage<CNetDDNSConfig>("DDNS", ddnsRecord({"A", "B", "C", "D", "E", "F", "G"}, 7));
    QCOMPARE(page->comboBoxDDNSType->count(), 5);
    QCOMPARE(page->comboBoxDDNSType->itemText(4), QString("E"));
}

// A device that names no provider, after one that names some: the
// service's widgets show again with the suffix, and a save changes no entry.
void TestNetServicePages::ddnsWithoutProviders()
{
    auto *page = openPage<CNetDDNSConfig>("DDNS", ddnsRecord({}));
    QVERIFY(page);
    QCOMPARE(page->comboBoxDDNSType->count(), 0);
    for (QWidget *service : QList<QWidget *>{page->toolButtonApply, page->labelDDNSStatusText, page->labelDDNSNotes,
                                             page->labelDomainText, page->labelMac, page->labelMacText,
                                             page->labelDDNSStatus})
        QVERIFY2(service->isVisible(), qPrintable(service->objectName()));
    QVERIFY(page->labelDomainText->text().startsWith('.'));
    // The fields show the service's entry, not the last device's provider.
    QCOMPARE(page->lineEditDomain->text(), QString("host0"));
    QCOMPARE(page->lineEditUserName->text(), QString("user0"));
    QVERIFY(!page->checkBoxEnable->isChecked() && !page->lineEditDomain->isEnabled());
    page->lineEditDomain->setText("typed");
    page->onSaveConfig();
    QCOMPARE(onlySave(CNetDDNSConfig::kCommand), ddnsRecord({}));
}

// Unticking "Enable" disables the three fields and keeps their values; Apply
// stays, since that is how a registered domain is removed.
void TestNetServicePages::ddnsEnableSwitch()
{
    CNetDDNSConfig *page = openServicePage("shop42");
    QVERIFY(page);
    page->checkBoxEnable->setChecked(false);
    for (QLineEdit *field : {page->lineEditDomain, page->lineEditUserName, page->lineEditPassword})
        QVERIFY2(!field->isEnabled(), qPrintable(field->objectName()));
    QCOMPARE(page->lineEditDomain->text(), QString("shop42"));
    QVERIFY(page->toolButtonApply->isEnabled());
    m_transport.setSaveResult(CNetDDNSConfig::kRegisterCommand, DdnsRegistration::kRemoved);
    QTest::mouseClick(page->toolButtonApply, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(toast(), QString("Domain name successfully removed(601)"), 30000);
    QCOMPARE(m_transport.saves.first().bytes.at(entryAt(0)), '\0');
}

void TestNetServicePages::emailPortPerEncryption_data()
{
    QTest::addColumn<bool>("tls");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QStringList>("offered");
    QTest::newRow("plain, no TLS") << false << 0 << QStringList{"NONE", "SSL"};
    QTest::newRow("SSL, no TLS") << false << 1 << QStringList{"NONE", "SSL"};
    QTest::newRow("SSL, TLS offered") << true << 1 << QStringList{"NONE", "SSL", "TSL"};
    QTest::newRow("TLS") << true << 2 << QStringList{"NONE", "SSL", "TSL"};
    QTest::newRow("TLS not offered") << false << 2 << QStringList{"NONE", "SSL"};
    QTest::newRow("unknown value") << true << 9 << QStringList{"NONE", "SSL", "TSL"};
}

// Another encryption brings its usual port, the stored one the stored
// port; a stored value the list does not offer shows the stored port, and
// a save keeps it.
void TestNetServicePages::emailPortPerEncryption()
{
    QFETCH(bool, tls);
    QFETCH(int, stored);
    QFETCH(QStringList, offered);
    bindWith(tls ? kAbilities : QList<int>{45, 44});
    const int storedPort = 2525;
    auto *page = openPage<CNetEmailConfig>("Email", mailRecord(stored, storedPort));
    QVERIFY(page);
    QStringList items;
    for (int i = 0; i < page->comboBoxSSL->count(); ++i)
        items << page->comboBoxSSL->itemText(i);
    QCOMPARE(items, offered);
    const bool listed = stored < offered.size();
    QCOMPARE(page->comboBoxSSL->currentIndex(), listed ? stored : -1);
    QCOMPARE(page->lineEditSMTPPort->text(), QString::number(storedPort));
    if (!listed) {
        page->onSaveConfig();
        QCOMPARE(onlySave(CNetEmailConfig::kCommand), mailRecord(stored, storedPort));
    }
    const int usual[] = {25, 465, 587};
    for (int i = 0; i < offered.size(); ++i) {
        page->comboBoxSSL->setCurrentIndex(i);
        QCOMPARE(page->lineEditSMTPPort->text(), QString::number(i == stored ? storedPort : usual[i]));
    }
    if (!tls)
        bindWith(kAbilities);
}

// Texts that fill their fields are shown whole, a non-ASCII password goes
// back as it came, "none" is an empty recipient and an empty port is 0.
void TestNetServicePages::emailRoundTrip()
{
    QByteArray record = mailRecord(1, 465);
    const QByteArray server(64, 's'), subject(64, 'j');
    record.replace(kServer, 64, server);
    record.replace(kSubject, 64, subject);
    RecordField::setTextAt(record, kMailPassword, 64, QString::fromUtf8("pässwört").toUtf8());
    auto *page = openPage<CNetEmailConfig>("Email", record);
    QVERIFY(page);
    QCOMPARE(page->lineEditSMTPServerAddr->text(), QString(server));
    QCOMPARE(page->lineEditSubject->text(), QString(subject));
    QCOMPARE(page->lineEditPassword->text(), QString::fromUtf8("pässwört"));
    QCOMPARE(page->lineEditRecipient->text(), QString("ops@example.com"));
    QCOMPARE(page->labelStatus->text(), QString());
    page->onSaveConfig();
    QCOMPARE(onlySave(CNetEmailConfig::kCommand), record);

    m_transport.saves.clear();
    RecordField::setTextAt(record, kRecipient, 32, QByteArray("none"));
    page = openPage<CNetEmailConfig>("Email", record);
    QCOMPARE(page->lineEditRecipient->text(), QString());
    page->lineEditSMTPPort->clear();
    page->lineEditSender->setText(QString(40, 'x') + "@example.com"); // 52 bytes
    page->onSaveConfig();
    QByteArray expected = record;
    expected.replace(kRecipient, 32, QByteArray(32, '\0'));
    RecordField::setInt32At(expected, kPort, 0);
    RecordField::setTextAt(expected, kSender, 64, QByteArray(40, 'x') + "@example.com");
    QCOMPARE(onlySave(CNetEmailConfig::kCommand), expected);
}

// Unticking "Enable" disables the nine controls and keeps their values; a
// save stores them with the switch off.
void TestNetServicePages::emailEnableSwitch()
{
    const QByteArray record = mailRecord(1, 465);
    auto *page = openPage<CNetEmailConfig>("Email", record);
    QVERIFY(page);
    page->checkBoxEnable->setChecked(false);
    const QList<QWidget *> controls{page->pushButtonTest,    page->lineEditSMTPServerAddr, page->lineEditSMTPPort,
                                    page->comboBoxSSL,       page->lineEditUserName,       page->lineEditPassword,
                                    page->lineEditSender,    page->lineEditRecipient,      page->lineEditSubject};
    for (QWidget *control : controls)
        QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));
    QCOMPARE(page->lineEditSMTPServerAddr->text(), QString("smtp.example.com"));
    page->onSaveConfig();
    QByteArray expected = record;
    expected[kMailOn] = 0;
    QCOMPARE(onlySave(CNetEmailConfig::kCommand), expected);

    page = openPage<CNetEmailConfig>("Email", mailRecord(1, 465, false));
    for (QWidget *control : controls)
        QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));
    QVERIFY(page->checkBoxEnable->isEnabled());
}

void TestNetServicePages::emailTestStates_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("shown");
    QTest::newRow("success") << 1 << "Test Success!";
    QTest::newRow("0") << 0 << "Connect Server Failed!";
    QTest::newRow("failure") << -4 << "Connect Server Failed!";
    QTest::newRow("other value") << 2 << "Connect Server Failed!";
}

// The test sends the page's settings as they stand, without saving them,
// and shows the answer; the next fill empties the status.
void TestNetServicePages::emailTestStates()
{
    QFETCH(int, result);
    QFETCH(QString, shown);
    const QByteArray record = mailRecord(1, 465);
    auto *page = openPage<CNetEmailConfig>("Email", record);
    QVERIFY(page);
    page->lineEditSMTPServerAddr->setText("mail.example.net");
    m_transport.setSaveResult(CNetEmailConfig::kTestCommand, result);
    QTest::mouseClick(page->pushButtonTest, Qt::LeftButton);
    QCOMPARE(page->labelStatus->text(), QString("Checking..."));
    QVERIFY(!page->pushButtonTest->isEnabled());
    QByteArray expected = record;
    RecordField::setTextAt(expected, kServer, 64, QByteArray("mail.example.net"));
    QCOMPARE(onlySave(CNetEmailConfig::kTestCommand), expected);
    QTRY_COMPARE_WITH_TIMEOUT(page->labelStatus->text(), shown, 30000);
    QVERIFY(page->pushButtonTest->isEnabled());

    page = openPage<CNetEmailConfig>("Email", record);
    QCOMPARE(page->labelStatus->text(), QString());
    QCOMPARE(page->lineEditSMTPServerAddr->text(), QString("smtp.example.com"));
}

// An answer for another device or channel is a failed check.
void TestNetServicePages::emailTestAnswerFromElsewhere()
{
    auto *page = openPage<CNetEmailConfig>("Email", mailRecord(1, 465));
    QVERIFY(page);
    m_transport.setSaveResult(CNetEmailConfig::kTestCommand, 1);
    for (const QPair<long, int> &elsewhere : QList<QPair<long, int>>{{kDevice + 1, -1}, {kDevice, 0}}) {
        QTest::mouseClick(page->pushButtonTest, Qt::LeftButton);
        QVERIFY(!page->pushButtonTest->isEnabled());
        m_transport.saved(elsewhere.first, elsewhere.second, CNetEmailConfig::kTestCommand, 1);
        QCOMPARE(page->labelStatus->text(), QString("Checking Failed!"));
        QVERIFY(page->pushButtonTest->isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(page->labelStatus->text(), QString("Test Success!"), 30000); // the page's own answer
    }
}

QTEST_MAIN(TestNetServicePages)
#include "TestNetServicePages.moc"
