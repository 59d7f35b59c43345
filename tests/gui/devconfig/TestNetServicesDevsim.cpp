#include "CDeviceConfigPanel.h"
#include "CDeviceTreeWidget.h"
#include "CGlobalLogic.h"
#include "CModelManager.h"
#include "ConfigDeviceContext.h"
#include "ConfigPageHarness.h"
#include "DeviceConfigHarness.h"
#include "DeviceTestSupport.h"
#include "DevsimFixture.h"
#include "FancyMessageBox.h"
#include "KitTestSupport.h"
#include "RecordField.h"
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
#include <functional>

namespace {

constexpr const char *kAddress = "127.0.0.81";
// The DDNS entries begin at 324, 336 bytes each; the user name at 204.
constexpr int kDdnsEntries = 324, kDdnsEntrySize = 336, kDdnsUser = 204;
constexpr int kMailSubject = 593;
// The registration pauses in the library before it answers.
constexpr int kRegistrationWaitMs = 20000;

} // namespace

// The e-mail and DDNS tabs with the real gateway, core library and a
// simulated recorder: seeded values, saves that read back, the device's
// mail test and the DDNS service's answers.
class TestNetServicesDevsim : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void emailShowsAndSavesTheDeviceRecord();
    void emailTestIsAnsweredByTheDevice();
    void ddnsShowsAndSavesTheDeviceRecord();
    void ddnsRegistrationShowsTheCodeThenTheStatus();

private:
    QByteArray readRecord(int command, int size);
    template <typename Page>
    Page *openTab(const QString &label);
    void apply();

    TestAppDir m_appDir;
    DevsimFixture m_sim{{"id=dvr,type=dvr,channels=4,alarm-in=2,alarm-out=1,password=secret,address=127.0.0.81"}};
    CGlobalLogic *m_gateway = nullptr;
    CDeviceConfigWidget *m_container = nullptr;
    int m_dvr = 0;
};

void TestNetServicesDevsim::initTestCase()
{
    QVERIFY2(m_sim.start(), m_sim.error().c_str());
    QVERIFY(KitTest::loadShippedSkin(m_appDir));
    QVERIFY(KitTest::applyShippedStyleSheet());
    m_gateway = CGlobalLogic::Instance();
    QVERIFY(DeviceTest::loginAdmin());
    m_dvr = m_gateway->addDevice(0, 0, kAddress, m_sim.port("dvr"), QString(), QStringLiteral("admin"),
                                 QStringLiteral("secret"), QStringLiteral("Sim-dvr"), DEVICE_VENDOR_MAKER, 4,
                                 DEVICE_KIND_DVR, 1);
    QVERIFY(m_dvr > 0);
    QVERIFY(QTest::qWaitFor(
        [&] {
            Tavrin_DeviceInfo dvr;
            return m_gateway->getDeviceInfo(m_dvr, &dvr) > 0 && dvr.LoginHandle > 0;
        },
        30000));
    m_container = DeviceConfigHarness::container();
    m_container->resize(1280, 800);
    m_container->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_container));
    emit m_container->deviceTree()->channelClicked(m_dvr, -1);
    QTRY_VERIFY_WITH_TIMEOUT(g_configDeviceContext.deviceId == m_dvr && hasAbility(44) && hasAbility(45), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(m_container->panel()->isEnabled(), 30000);
}

void TestNetServicesDevsim::cleanupTestCase()
{
    DeviceConfigHarness::releaseContainer();
    CModelManager::UnInstance();
    CGlobalLogic::UnInstance();
}

QByteArray TestNetServicesDevsim::readRecord(int command, int size)
{
    QByteArray record(size, '\0');
    if (m_gateway->getDeviceConfig_V2(m_dvr, -1, command, record.data(), size, -1) <= 0)
        return QByteArray();
    return record;
}

template <typename Page>
Page *TestNetServicesDevsim::openTab(const QString &label)
{
    FancyMessageBox::Instance()->setText(QString());
    return ConfigPageHarness::openTab<Page>(label);
}

void TestNetServicesDevsim::apply()
{
    auto *network = qobject_cast<CNetworkConfig *>(m_container->currentPage());
    QVERIFY(network);
    QTest::mouseClick(network->toolButtonApply, Qt::LeftButton);
}

// The seeded mail account over SSL, with TLS offered; a new subject saved
// through the page reads back from the device.
void TestNetServicesDevsim::emailShowsAndSavesTheDeviceRecord()
{
    auto *page = openTab<CNetEmailConfig>("Email");
    QVERIFY(page);
    QCOMPARE(page->lineEditSMTPServerAddr->text(), QString("smtp.example.com"));
    QCOMPARE(page->lineEditSMTPPort->text(), QString("465"));
    QCOMPARE(page->comboBoxSSL->currentText(), QString("SSL"));
    QCOMPARE(page->comboBoxSSL->count(), 3);
    QCOMPARE(page->lineEditRecipient->text(), QString("ops@example.com"));
    page->lineEditSubject->setText("Motion at the gate");
    apply();
    QTRY_COMPARE_WITH_TIMEOUT(DeviceTest::toast(), QString("Email Save Config Success"), 30000);
    QCOMPARE(RecordField::textAt(readRecord(CNetEmailConfig::kCommand, CNetEmailConfig::kRecordSize), kMailSubject,
                                 64),
             QString("Motion at the gate"));
}

// The device tries the settings; a failed call is a failed connection.
void TestNetServicesDevsim::emailTestIsAnsweredByTheDevice()
{
    auto *page = openTab<CNetEmailConfig>("Email");
    QVERIFY(page);
    QTest::mouseClick(page->pushButtonTest, Qt::LeftButton);
    QCOMPARE(page->labelStatus->text(), QString("Checking..."));
    QTRY_COMPARE_WITH_TIMEOUT(page->labelStatus->text(), QString("Test Success!"), 30000);
    QCOMPARE(KitTest::saveGalleryPicture(m_container, KitTest::galleryFolder() + "/config", "CNetEmailConfig_devsim"),
             QString());

    Json::Value failure;
    failure["call"] = "config-set";
    m_sim.control("fail-next", "dvr", failure);
    QTest::mouseClick(page->pushButtonTest, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(page->labelStatus->text(), QString("Connect Server Failed!"), 30000);
    QVERIFY(page->pushButtonTest->isEnabled());
}

// The seeded providers, the DynDNS entry in use; a user name saved through
// the page reads back from the device in that entry.
void TestNetServicesDevsim::ddnsShowsAndSavesTheDeviceRecord()
{
    auto *page = openTab<CNetDDNSConfig>("DDNS");
    QVERIFY(page);
    QStringList providers;
    for (int i = 0; i < page->comboBoxDDNSType->count(); ++i)
        providers << page->comboBoxDDNSType->itemText(i);
    QCOMPARE(providers, (QStringList{"Brovane DDNS", "DynDNS", "No-IP", "Oray"}));
    page->comboBoxDDNSType->setCurrentIndex(1);
    QVERIFY(page->checkBoxEnable->isChecked());
    QCOMPARE(page->lineEditDomain->text(), QString("office-dvr.dyndns.org"));
    QCOMPARE(page->lineEditUserName->text(), QString("officedvr"));
    QCOMPARE(KitTest::saveGalleryPicture(m_container, KitTest::galleryFolder() + "/config", "CNetDDNSConfig_devsim"),
             QString());
    page->lineEditUserName->setText("gatehouse");
    apply();
    QTRY_COMPARE_WITH_TIMEOUT(DeviceTest::toast(), QString("DDNS Save Config Success"), 30000);
    const QByteArray stored = readRecord(CNetDDNSConfig::kCommand, CNetDDNSConfig::kRecordSize);
    QCOMPARE(RecordField::textAt(stored, kDdnsEntries + kDdnsEntrySize + kDdnsUser, 64), QString("gatehouse"));
}

// The service's code first, after the library's pause, then the status the
// device reports for its new domain.
void TestNetServicesDevsim::ddnsRegistrationShowsTheCodeThenTheStatus()
{
    auto *page = openTab<CNetDDNSConfig>("DDNS");
    QVERIFY(page);
    page->comboBoxDDNSType->setCurrentIndex(0);
    page->checkBoxEnable->setChecked(true);
    page->lineEditDomain->setText("gate81");
    // The device names providers, so the service's button is hidden; its
    // click is what the operator of a device without providers makes.
    page->toolButtonApply->click();
    QCOMPARE(DeviceTest::toast(), QString("Connecting..."));
    QTRY_COMPARE_WITH_TIMEOUT(DeviceTest::toast(), QString("Domain name successfully created (910)"),
                              kRegistrationWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(page->labelDDNSStatusText->text(), QString("Connected(%1)").arg(kAddress), 30000);

    page->lineEditDomain->setText("gate82");
    page->toolButtonApply->click();
    QTRY_COMPARE_WITH_TIMEOUT(DeviceTest::toast(), QString("Domain name replaced successfully (909)"),
                              kRegistrationWaitMs);
}

QTEST_MAIN(TestNetServicesDevsim)
#include "TestNetServicesDevsim.moc"
