#include "CModelManager.h"
#include "CMyIpAddrEdit.h"
#include "ConfigPageHarness.h"
#include "DevsimConfigSession.h"
#include "FancyMessageBox.h"
#include "KitTestSupport.h"
#include "RecordField.h"
#include "TestAppDir.h"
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
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

// The platform tabs of the network container with the real gateway, core
// library and a simulated recorder: each shows what the device seeded, and
// an edit saved through it reads back from the device.
class TestNetPlatformsDevsim : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pagesShowAndSaveTheDeviceRecord_data();
    void pagesShowAndSaveTheDeviceRecord();
    void typeListsAreTheDevicesOwn();
    void pushMessageSwitch();

private:
    CConfigPageBase *openTab(const QString &label);
    QString applyAndWait();

    TestAppDir m_appDir;
    DevsimFixture m_sim{{"id=dvr,type=dvr,channels=4,alarm-in=2,alarm-out=1,password=secret,address=127.0.0.84"}};
    CDeviceConfigWidget *m_container = nullptr;
    int m_dvr = 0;
};

void TestNetPlatformsDevsim::initTestCase()
{
    QVERIFY2(m_sim.start(), m_sim.error().c_str());
    m_dvr = DevsimConfigSession::startWithDvr(m_appDir, m_sim);
    QVERIFY(m_dvr > 0);
    m_container = DevsimConfigSession::showContainer(QSize(1280, 800));
    QVERIFY(m_container);
    QVERIFY(DevsimConfigSession::openDevice(m_container, m_dvr, -1));
}

void TestNetPlatformsDevsim::cleanupTestCase()
{
    DeviceConfigHarness::releaseContainer();
    CModelManager::UnInstance();
    CGlobalLogic::UnInstance();
}

CConfigPageBase *TestNetPlatformsDevsim::openTab(const QString &label)
{
    FancyMessageBox::Instance()->setText(QString());
    return ConfigPageHarness::openTab<CConfigPageBase>(label);
}

// Apply on the container's button row; the save's toast once it is answered.
QString TestNetPlatformsDevsim::applyAndWait()
{
    auto *network = qobject_cast<CNetworkConfig *>(m_container->currentPage());
    if (!network)
        return QStringLiteral("no network container");
    QTest::mouseClick(network->toolButtonApply, Qt::LeftButton);
    if (!QTest::qWaitFor([] { return !FancyMessageBox::Instance()->text().isEmpty(); }, 30000))
        return QStringLiteral("no answer to the save");
    return FancyMessageBox::Instance()->text();
}

void TestNetPlatformsDevsim::pagesShowAndSaveTheDeviceRecord_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("seeded");
    QTest::addColumn<QString>("edited");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("width"); // of a text; 0 for a number
    QTest::newRow("SMS") << "Phone" << CNetPhoneConfig::kCommand << CNetPhoneConfig::kRecordSize
                         << "lineEditPhoneNum1" << "13800000001" << "13812345678" << 1 << 16;
    QTest::newRow("MMS") << "PhoneMultiMsg" << CNetPhoneMultiMediaMsgConfig::kCommand
                         << CNetPhoneMultiMediaMsgConfig::kRecordSize << "lineEditGateWayDomain"
                         << "mmsgw.example.com" << QString::fromUtf8("网关.example.net") << 49 << 40;
    QTest::newRow("alarm center") << "Alarm Center" << CNetAlarmCenterConfig::kCommand
                                  << CNetAlarmCenterConfig::kRecordSize << "lineEditFtpHostPort" << "7200" << "7400"
                                  << 276 + 136 << 0;
    QTest::newRow("ARSP") << "ARSP" << CNetARSPConfig::kCommand << CNetARSPConfig::kRecordSize << "lineEditFtpUser"
                          << "arsp-user" << QString::fromUtf8("registrär") << 344 + 208 << 64;
    QTest::newRow("DAS") << "DAS" << CNetDASConfig::kCommand << CNetDASConfig::kRecordSize << "lineEditSerialNO"
                         << "SN-DVR-0001" << "SN-DVR-0042" << 200 << 64;
    QTest::newRow("domain server") << "Domain Server" << CNetDomainServerSetConfig::kCommand
                                   << CNetDomainServerSetConfig::kRecordSize << "lineEditServerName"
                                   << "domain.example.com" << "dns.example.net" << 8 << 64;
    QTest::newRow("God Eye") << "God Eye" << CNetGodEyeConfig::kCommand << CNetGodEyeConfig::kRecordSize
                             << "lineEditMainPort" << "6001" << "6101" << 68 << 0;
    QTest::newRow("SDK platform") << "LocalSDKPlatForm" << CNetLocalSDKPlatformConfig::kCommand
                                  << CNetLocalSDKPlatformConfig::kRecordSize << "lineEditIPAddress" << "127.0.0.70"
                                  << "127.0.0.71" << -1 << 0;
}

void TestNetPlatformsDevsim::pagesShowAndSaveTheDeviceRecord()
{
    QFETCH(QString, label);
    QFETCH(int, command);
    QFETCH(int, size);
    QFETCH(QString, field);
    QFETCH(QString, seeded);
    QFETCH(QString, edited);
    QFETCH(int, offset);
    QFETCH(int, width);
    CConfigPageBase *page = openTab(label);
    QVERIFY(page);
    auto *edit = page->findChild<QLineEdit *>(field);
    QVERIFY(edit);
    QCOMPARE(edit->text(), seeded);
    edit->setText(edited);
    QVERIFY(applyAndWait().endsWith("Save Config Success"));
    const QByteArray record = DevsimConfigSession::readRecord(m_dvr, -1, command, size);
    QCOMPARE(record.size(), size);
    QString stored;
    if (offset < 0) // the SDK platform's address, first octet first
        stored = QStringLiteral("%1.%2.%3.%4")
                     .arg(quint8(record[136]))
                     .arg(quint8(record[137]))
                     .arg(quint8(record[138]))
                     .arg(quint8(record[139]));
    else
        stored = width > 0 ? RecordField::textAt(record.constData(), size, offset, width, TextField::Encoding::Local8Bit)
                           : QString::number(RecordField::int32At(record, offset));
    QCOMPARE(stored, edited);
}

// The device's lists: alarm-center protocols around its empty "NONE" slots,
// registration server types around "None", "NanRui" offered as "IPServer".
void TestNetPlatformsDevsim::typeListsAreTheDevicesOwn()
{
    const QString folder = KitTest::galleryFolder() + "/config";
    auto *center = qobject_cast<CNetAlarmCenterConfig *>(openTab("Alarm Center"));
    QVERIFY(center);
    QCOMPARE(center->comboBoxProtoType->count(), 2);
    QCOMPARE(center->comboBoxProtoType->itemText(0), QString("ContactID"));
    QCOMPARE(center->comboBoxProtoType->itemText(1), QString("SIA-DC09"));
    QCOMPARE(center->lineEditServerName->text(), QString("127.0.0.50"));
    QVERIFY(center->checkBoxEnableAlarmCenter->isChecked() && center->checkBoxEnableAlarmReport->isChecked());
    QCOMPARE(KitTest::saveGalleryPicture(m_container, folder, "CNetAlarmCenterConfig_devsim"), QString());
    center->comboBoxProtoType->setCurrentIndex(1);
    QCOMPARE(center->lineEditServerName->text(), QString("127.0.0.51"));
    QVERIFY(!center->lineEditServerName->isEnabled());

    auto *arsp = qobject_cast<CNetARSPConfig *>(openTab("ARSP"));
    QVERIFY(arsp);
    QCOMPARE(arsp->comboBoxDDNSType->count(), 2);
    QCOMPARE(arsp->comboBoxDDNSType->itemText(0), QString("IPServer"));
    QCOMPARE(arsp->comboBoxDDNSType->itemText(1), QString("Custom"));
    QCOMPARE(arsp->lineEditHostIP->text(), QString("127.0.0.60"));
    QCOMPARE(arsp->lineEditHostPort->text(), QString("7300"));
    QCOMPARE(KitTest::saveGalleryPicture(m_container, folder, "CNetARSPConfig_devsim"), QString());
}

// The switch is the page's one control; the server it names stays as the
// device holds it.
void TestNetPlatformsDevsim::pushMessageSwitch()
{
    auto *page = qobject_cast<CNetPMSConfig *>(openTab("PMS"));
    QVERIFY(page);
    QVERIFY(page->checkBoxEnable->isChecked());
    page->checkBoxEnable->setChecked(false);
    QVERIFY(applyAndWait().endsWith("Save Config Success"));
    const QByteArray record =
        DevsimConfigSession::readRecord(m_dvr, -1, CNetPMSConfig::kCommand, CNetPMSConfig::kRecordSize);
    QCOMPARE(RecordField::byteAt(record, 4), quint8(0));
    QCOMPARE(RecordField::textAt(record, 5, 67), QString("push.example.com"));
    QCOMPARE(RecordField::int32At(record, 228), 12);
}

QTEST_MAIN(TestNetPlatformsDevsim)
#include "TestNetPlatformsDevsim.moc"
