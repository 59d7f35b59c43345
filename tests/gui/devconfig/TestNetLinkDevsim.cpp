#include "CModelManager.h"
#include "CMyIpAddrEdit.h"
#include "ComboTexts.h"
#include "ConfigPageHarness.h"
#include "DevsimConfigSession.h"
#include "FancyMessageBox.h"
#include "RecordField.h"
#include "network/CNet3GConfig.h"
#include "network/CNetKeyBoardConfig.h"
#include "network/CNetSPVMNConfig.h"
#include "network/CNetSerialTransConfig.h"
#include "network/CNetTutkConfig.h"
#include "network/CNetVPNConfig.h"
#include "network/CNetWifiConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

namespace {

QStringList listRows(const CNetWifiConfig *page)
{
    const auto *model = static_cast<const QStandardItemModel *>(page->tableViewAPList->model());
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row)
        rows << model->item(row, 0)->text() + "|" + model->item(row, 1)->text() + "|" + model->item(row, 2)->text();
    return rows;
}

} // namespace

// The Wi-Fi, 3G, VPN, SIP platform, keyboard and serial transmission tabs
// with the real gateway, core library and a simulated recorder: each shows
// the device's seeded record, and an edit saved through it reads back from
// the device (the serial page's through the device's own item 188).
class TestNetLinkDevsim : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void theDeviceOffersEveryTab();
    void wifiSearchPickAndSave();
    void threeGShowsAndSaves();
    void vpnShowsAndSaves();
    void spvmnShowsAndSaves();
    void keyboardShowsTheDeviceListsAndSaves();
    void serialTransmissionSavesThroughItsDeviceItem();
    void tutkPageShownDirectly();

private:
    template <typename Page>
    Page *openTab(const QString &label)
    {
        return ConfigPageHarness::openTab<Page>(label);
    }
    void applyAndWait();
    QByteArray readBack(int command, int size)
    {
        return DevsimConfigSession::readRecord(m_dvr, -1, command, size);
    }

    TestAppDir m_appDir;
    DevsimFixture m_sim{{"id=dvr,type=dvr,channels=4,alarm-in=2,alarm-out=1,password=secret,address=127.0.0.97"}};
    CDeviceConfigWidget *m_container = nullptr;
    int m_dvr = 0;
};

void TestNetLinkDevsim::initTestCase()
{
    QVERIFY2(m_sim.start(), m_sim.error().c_str());
    m_dvr = DevsimConfigSession::startWithDvr(m_appDir, m_sim);
    QVERIFY(m_dvr > 0);
    m_container = DevsimConfigSession::showContainer(QSize(1280, 800));
    QVERIFY(m_container);
    QVERIFY(DevsimConfigSession::openDevice(m_container, m_dvr, -1));
}

void TestNetLinkDevsim::cleanupTestCase()
{
    DeviceConfigHarness::releaseContainer();
    CModelManager::UnInstance();
    CGlobalLogic::UnInstance();
}

void TestNetLinkDevsim::init()
{
    FancyMessageBox::Instance()->setText(QString());
}

// Apply on the container, and the device's answer told.
void TestNetLinkDevsim::applyAndWait()
{
    auto *network = qobject_cast<CNetworkConfig *>(m_container->currentPage());
    QVERIFY(network);
    QTest::mouseClick(network->toolButtonApply, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(FancyMessageBox::Instance()->text().endsWith("Save Config Success"), 30000);
}

void TestNetLinkDevsim::theDeviceOffersEveryTab()
{
    CNetworkConfig *network = ConfigPageHarness::openNetwork();
    QVERIFY(network);
    const QStringList tabs = ConfigPageHarness::tabLabels(network);
    for (const char *label : {"3G", "TransFunction", "Wifi", "Key Board", "SPVMN", "VPN"})
        QVERIFY2(tabs.contains(label), label);
    QVERIFY(tabs.indexOf("3G") < tabs.indexOf("TransFunction"));
    QVERIFY(tabs.indexOf("SPVMN") < tabs.indexOf("VPN"));
}

// The device's search finds its networks; the WEP one picked is what the
// device then holds.
void TestNetLinkDevsim::wifiSearchPickAndSave()
{
    auto *page = openTab<CNetWifiConfig>("Wifi");
    QVERIFY(page);
    QCOMPARE(page->lineEditSSID->text(), QString("Office-WPA2"));
    QCOMPARE(page->lineEditPPPoEPassWord->text(), QString("wifi-passphrase"));
    QCOMPARE(page->lineEditIPAddress->text(), QString("10.0.0.20"));
    QTest::mouseClick(page->toolButtonSearch, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(listRows(page),
                              (QStringList{"Office-WPA2|WPA2-PSK|Excellent", "Warehouse|SHARED|Low",
                                           "Guest|OPEN|VeryLow"}),
                              30000);
    const QString folder = KitTest::galleryFolder() + "/config";
    QVERIFY(QDir().mkpath(folder));
    QCOMPARE(KitTest::saveGalleryPicture(m_container, folder, "CNetWifiConfig_devsim"), QString());
    const QModelIndex warehouse = page->tableViewAPList->model()->index(1, 0);
    QTest::mouseClick(page->tableViewAPList->viewport(), Qt::LeftButton, {},
                      page->tableViewAPList->visualRect(warehouse).center());
    QCOMPARE(page->lineEditSSID->text(), QString("Warehouse"));
    QCOMPARE(ComboTexts::selection(page->comboBoxKeyType), QString("Hex"));
    page->lineEditPPPoEPassWord->setText("0A1B2C3D4E");
    applyAndWait();
    const QByteArray saved = readBack(CNetWifiConfig::kCommand, CNetWifiConfig::kRecordSize);
    QCOMPARE(RecordField::textAt(saved, 169, 36), QString("Warehouse"));
    QCOMPARE(RecordField::textAt(saved, 244, 32), QString("WEP"));
    QCOMPARE(RecordField::textAt(saved, 276, 32), QString("SHARED"));
    QCOMPARE(RecordField::int32At(saved, 308), 0);
    QCOMPARE(RecordField::textAt(saved, 312, 128), QString("0A1B2C3D4E"));
}

void TestNetLinkDevsim::threeGShowsAndSaves()
{
    auto *page = openTab<CNet3GConfig>("3G");
    QVERIFY(page);
    QCOMPARE(page->lineEditWirelessAP->text(), QString("cmnet"));
    QCOMPARE(ComboTexts::selection(page->comboBoxWirelessType), QString("WCDMA"));
    QCOMPARE(page->lineEditIPAddress->text(), QString("10.64.0.7"));
    page->lineEditWirelessAP->setText(QString::fromUtf8("3gnet-ü"));
    page->comboBoxWirelessType->setCurrentIndex(5);
    applyAndWait();
    const QByteArray saved = readBack(CNet3GConfig::kCommand, CNet3GConfig::kRecordSize);
    QCOMPARE(RecordField::textAt(saved, 8, 64), QString::fromUtf8("3gnet-ü"));
    QCOMPARE(RecordField::int32At(saved, 4), 5);
    QCOMPARE(RecordField::textAt(saved, 72, 64), QString("*99#"));
}

void TestNetLinkDevsim::vpnShowsAndSaves()
{
    auto *page = openTab<CNetVPNConfig>("VPN");
    QVERIFY(page);
    QCOMPARE(page->lineEditServerName->text(), QString("vpn.example.com"));
    QCOMPARE(page->lineEditPort->text(), QString("1723"));
    QCOMPARE(page->lineEditUserName->text(), QString("vpnuser"));
    page->lineEditUserName->setText(QString::fromUtf8("vpn-ö"));
    page->lineEditServerName->setText("vpn2.example.com");
    applyAndWait();
    const QByteArray saved = readBack(CNetVPNConfig::kCommand, CNetVPNConfig::kRecordSize);
    QCOMPARE(RecordField::textAt(saved, 12, 64), QString::fromUtf8("vpn-ö"));
    QCOMPARE(RecordField::textAt(saved, 144, 64), QString("vpn2.example.com"));
    QCOMPARE(RecordField::int32At(saved, 208), 1723);
}

void TestNetLinkDevsim::spvmnShowsAndSaves()
{
    auto *page = openTab<CNetSPVMNConfig>("SPVMN");
    QVERIFY(page);
    QCOMPARE(page->lineEditDevNo->text(), QString("34020000001320000001"));
    QCOMPARE(page->lineEditSerPort->text(), QString("5060"));
    QCOMPARE(page->lineEditChanSerialNo->text(), QString("34020000001310000001"));
    QCOMPARE(ComboTexts::items(page->comboBoxChannel), (QStringList{"1", "2", "3", "4", "All"}));
    QCOMPARE(ComboTexts::items(page->comboBoxAlarm), (QStringList{"1", "2", "All"}));
    QVERIFY(page->lineEditSip->isVisible());
    page->lineEditHeartBeat->setText("90");
    page->comboBoxChannel->setCurrentIndex(1);
    page->lineEditChanSerialNo->setText("34020000001310000002");
    applyAndWait();
    const QByteArray saved = readBack(CNetSPVMNConfig::kCommand, CNetSPVMNConfig::kRecordSize);
    QCOMPARE(RecordField::int32At(saved, 328), 90);
    QCOMPARE(RecordField::textAt(saved, 336 + 64, 64), QString("34020000001310000002"));
    QCOMPARE(RecordField::textAt(saved, 336, 64), QString("34020000001310000001"));
    QCOMPARE(RecordField::textAt(saved, 198, 64), QString("34020000001320000001"));
}

void TestNetLinkDevsim::keyboardShowsTheDeviceListsAndSaves()
{
    auto *page = openTab<CNetKeyBoardConfig>("Key Board");
    QVERIFY(page);
    QCOMPARE(ComboTexts::items(page->comboBoxTransferPro), (QStringList{"TCP", "UDP"}));
    QCOMPARE(ComboTexts::items(page->comboBoxProtocol), (QStringList{"NETKB-A", "NETKB-B", "PELCO-KBD"}));
    QCOMPARE(ComboTexts::selection(page->comboBoxProtocol), QString("NETKB-B"));
    QCOMPARE(page->lineEditHostPort->text(), QString("8000"));
    page->comboBoxProtocol->setCurrentIndex(2);
    page->comboBoxTransferPro->setCurrentIndex(1);
    page->lineEditHostPort->setText("8100");
    applyAndWait();
    const QByteArray saved = readBack(CNetKeyBoardConfig::kCommand, CNetKeyBoardConfig::kRecordSize);
    QCOMPARE(RecordField::textAt(saved, 12, 32), QString("PELCO-KBD"));
    QCOMPARE(RecordField::textAt(saved, 1, 7), QString("UDP"));
    QCOMPARE(RecordField::int32At(saved, 8), 8100);
    QCOMPARE(RecordField::int32At(saved, 1076), 3);
}

// The record goes to the device as its item 188, whole, and comes back so.
void TestNetLinkDevsim::serialTransmissionSavesThroughItsDeviceItem()
{
    auto *page = openTab<CNetSerialTransConfig>("TransFunction");
    QVERIFY(page);
    QCOMPARE(ComboTexts::selection(page->comboBoxFunc), QString("RS232"));
    QCOMPARE(ComboTexts::selection(page->comboBoxType), QString("TCP"));
    QCOMPARE(page->lineEditName->text(), QString("serial.example.com"));
    QCOMPARE(page->lineEditPort->text(), QString("9000"));
    page->comboBoxType->setCurrentIndex(1);
    page->lineEditName->setText(QString::fromUtf8("relais-ü.example.com"));
    page->lineEditPort->setText("9100");
    applyAndWait();
    const QByteArray saved = readBack(CNetSerialTransConfig::kCommand, CNetSerialTransConfig::kRecordSize);
    QCOMPARE(saved.size(), CNetSerialTransConfig::kRecordSize);
    QCOMPARE(RecordField::int32At(saved, 4), 1);
    QCOMPARE(RecordField::int32At(saved, 8), 1);
    QCOMPARE(RecordField::textAt(saved, 12, 64), QString::fromUtf8("relais-ü.example.com"));
    QCOMPARE(RecordField::int32At(saved, 76), 9100);
    // Shown again, the page reads what the device now holds.
    page = openTab<CNetSerialTransConfig>("TransFunction");
    QVERIFY(page);
    QCOMPARE(ComboTexts::selection(page->comboBoxType), QString("UDP"));
    QCOMPARE(page->lineEditPort->text(), QString("9100"));
}

// No path shows the TUTK page; shown on its own it reads the device's UID.
void TestNetLinkDevsim::tutkPageShownDirectly()
{
    CNetTutkConfig page(nullptr);
    page.resize(564, 341);
    page.show();
    QTRY_VERIFY_WITH_TIMEOUT(page.isEnabled() && !page.lineEditTUTKUUID->text().isEmpty(), 30000);
    QCOMPARE(page.lineEditTUTKUUID->text(), QString("SIMTUTK0000000000001"));
    QVERIFY(!page.lineEditTUTKUUID->isEnabled());
}

QTEST_MAIN(TestNetLinkDevsim)
#include "TestNetLinkDevsim.moc"
