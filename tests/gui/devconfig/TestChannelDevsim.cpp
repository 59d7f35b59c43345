#include "CDeviceConfigPanel.h"
#include "CDeviceTreeWidget.h"
#include "CGlobalLogic.h"
#include "CModelManager.h"
#include "CMyIpAddrEdit.h"
#include "ConfigDeviceContext.h"
#include "DeviceConfigHarness.h"
#include "DeviceTestSupport.h"
#include "DevsimConfigSession.h"
#include "DevsimFixture.h"
#include "FancyMessageBox.h"
#include "KitTestSupport.h"
#include "RecordField.h"
#include "SetwrightRecords.h"
#include "TestAppDir.h"
#include "encode/CChannelModeConfig.h"
#include "encode/CChnDAModeWnd.h"
#include "encode/CDigitalChannelConfig.h"
#include "encode/CDigitalChannelStatusConfig.h"
#include "encode/CRemoteChannelDlg.h"
#include "encode/CRemoteNetSetDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

namespace Dc = DigitalChannelRecord;

namespace {

constexpr int kDigitalChannelFunction = 40;
constexpr int kChannelModeFunction = 41;
constexpr int kChannelStatusFunction = 42;

QStringList column(const QAbstractItemModel *model, int c)
{
    QStringList texts;
    for (int r = 0; r < model->rowCount(); ++r)
        texts << model->data(model->index(r, c)).toString();
    return texts;
}

} // namespace

// The channel pages with the real gateway, core library and simulated
// recorders: the digital channels a recorder reports, a channel added from a
// device its LAN search found (local and extended form), the state the
// recorder then reports for it, an address change the recorder refuses, and
// the channel modes of a hybrid recorder.
class TestChannelDevsim : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void addsAChannelFromTheSearch_data();
    void addsAChannelFromTheSearch();
    void refusedAddressChangeIsShown();
    void hybridRecorderShowsItsModes();

private:
    bool openDevice(int device);
    CDigitalChannelConfig *openDigital(int device);
    // Runs Search in the shown dialog and waits for the found devices.
    static bool search(CRemoteChannelDlg *dialog);

    TestAppDir m_appDir;
    DevsimFixture m_sim{{"id=nvr,type=nvr,channels=4,no-source=2+3,password=secret,address=127.0.0.91",
                         "id=nvrx,type=nvr,channels=2,no-source=1,search=extended,password=secret,address=127.0.0.92",
                         "id=cam,type=ipc,channels=1,password=secret,address=127.0.0.93",
                         "id=hvr,type=dvr,channels=4,digital=4,password=secret,address=127.0.0.94"}};
    CDeviceConfigWidget *m_container = nullptr;
    QString m_folder;
    int m_nvr = 0;
    int m_nvrx = 0;
    int m_hvr = 0;
};

void TestChannelDevsim::initTestCase()
{
    QVERIFY2(m_sim.start(), m_sim.error().c_str());
    QVERIFY(KitTest::loadShippedSkin(m_appDir));
    QVERIFY(KitTest::applyShippedStyleSheet());
    QVERIFY(DeviceTest::loginAdmin());
    m_nvr = DevsimConfigSession::addDevice(m_sim, "nvr", 4, DEVICE_KIND_NVR);
    m_nvrx = DevsimConfigSession::addDevice(m_sim, "nvrx", 2, DEVICE_KIND_NVR);
    m_hvr = DevsimConfigSession::addDevice(m_sim, "hvr", 8, DEVICE_KIND_DVR);
    for (int device : {m_nvr, m_nvrx, m_hvr})
        QVERIFY(DevsimConfigSession::waitForLogin(device));
    m_container = DevsimConfigSession::showContainer(QSize(1280, 800));
    QVERIFY(m_container);
    m_folder = KitTest::galleryFolder() + "/config";
    QVERIFY(QDir().mkpath(m_folder));
}

void TestChannelDevsim::cleanupTestCase()
{
    DeviceConfigHarness::releaseContainer();
    CModelManager::UnInstance();
    CGlobalLogic::UnInstance();
}

bool TestChannelDevsim::openDevice(int device)
{
    m_container->onReturnMainPanel();
    return DevsimConfigSession::openDevice(m_container, device, -1);
}

CDigitalChannelConfig *TestChannelDevsim::openDigital(int device)
{
    if (!openDevice(device))
        return nullptr;
    m_container->onFunctionSelected(kDigitalChannelFunction);
    auto *page = qobject_cast<CDigitalChannelConfig *>(m_container->currentPage());
    if (!page || !QTest::qWaitFor([&] { return page->isEnabled() && page->comboBoxChannel->count() > 0; }, 30000))
        return nullptr;
    return page;
}

bool TestChannelDevsim::search(CRemoteChannelDlg *dialog)
{
    // The recorder's information first: it tells the search form.
    if (!QTest::qWaitFor([&] { return dialog->hasRecorderInformation(); }, 30000))
        return false;
    dialog->toolButtonSearch->click();
    return QTest::qWaitFor(
        [&] { return dialog->tableViewDevice->isEnabled() && dialog->resultModel()->rowCount() > 0; }, 30000);
}

void TestChannelDevsim::addsAChannelFromTheSearch_data()
{
    QTest::addColumn<QString>("recorder");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QStringList>("channelItems");
    QTest::addColumn<bool>("serialShown");
    QTest::newRow("local search") << "nvr" << 2 << QStringList{"1", "2", "3", "4", "All"} << false;
    QTest::newRow("extended search") << "nvrx" << 1 << QStringList{"1", "2", "All"} << true;
}

void TestChannelDevsim::addsAChannelFromTheSearch()
{
    QFETCH(QString, recorder);
    QFETCH(int, channel);
    QFETCH(QStringList, channelItems);
    QFETCH(bool, serialShown);
    const int device = recorder == "nvr" ? m_nvr : m_nvrx;
    CDigitalChannelConfig *page = openDigital(device);
    QVERIFY(page);
    QStringList items;
    for (int i = 0; i < page->comboBoxChannel->count(); ++i)
        items << page->comboBoxChannel->itemText(i);
    QCOMPARE(items, channelItems);
    // Channel 0 shows the source the recorder was seeded with; the chosen
    // channel has none.
    QCOMPARE(column(page->tableViewNetConfigList->model(), 3),
             QStringList{QString::fromStdString(m_sim.device(recorder.toStdString())->address())});
    page->comboBoxChannel->setCurrentIndex(channel);
    QCOMPARE(page->tableViewNetConfigList->model()->rowCount(), 0);
    // A channel without a source is switched off until the operator enables it.
    QVERIFY(!page->toolButtonAdd->isEnabled());
    page->checkBoxEnable->setChecked(true);

    const QString camAddress = QString::fromStdString(m_sim.device("cam")->address());
    const QString camPort = QString::number(m_sim.port("cam"));
    QString failure = "no dialog";
    DeviceTest::whenModal<CRemoteChannelDlg>([&](CRemoteChannelDlg *dialog) {
        if (!search(dialog)) {
            failure = "no search answer";
            dialog->reject();
            return;
        }
        const QStringList addresses = column(dialog->resultModel(), 3);
        const int row = int(addresses.indexOf(camAddress));
        const QString serial = row >= 0 ? dialog->resultModel()->item(row, 5)->text() : QString();
        if (row < 0 || serial.isEmpty() == serialShown || addresses.contains(QString::fromStdString(
                                                                 m_sim.device(recorder.toStdString())->address()))) {
            failure = "found: " + addresses.join(' ') + " serial: " + serial;
            dialog->reject();
            return;
        }
        dialog->tableViewDevice->selectRow(row);
        dialog->onClickedRow(dialog->resultModel()->index(row, 0));
        if (dialog->lineEditIPAddress->text() != camAddress || dialog->lineEditPortNum->text() != camPort) {
            failure = "form: " + dialog->lineEditIPAddress->text() + ":" + dialog->lineEditPortNum->text();
            dialog->reject();
            return;
        }
        dialog->lineEditPassword->setText("secret");
        if (recorder == "nvr")
            failure = KitTest::saveGalleryPicture(dialog, m_folder, "CRemoteChannelDlg");
        else
            failure.clear();
        dialog->toolButtonOk->click();
    });
    page->toolButtonAdd->click();
    QCOMPARE(failure, QString());
    QCOMPARE(column(page->tableViewNetConfigList->model(), 3), QStringList{camAddress});
    page->toolButtonApply->click();
    QByteArray record;
    QTRY_VERIFY_WITH_TIMEOUT((record = DevsimConfigSession::readRecord(device, -1, CDigitalChannelConfig::kCommand,
                                                                       Dc::kSize),
                              RecordField::textAt(record, Dc::sourceOffset(channel, 0) + Dc::kAddress,
                                                  Dc::kAddressBytes) == camAddress),
                             30000);
    QCOMPARE(RecordField::textAt(record, Dc::sourceOffset(channel, 0) + Dc::kAddress, Dc::kAddressBytes), camAddress);
    QCOMPARE(RecordField::int32At(record, Dc::sourceOffset(channel, 0) + Dc::kPort), m_sim.port("cam"));
    QCOMPARE(RecordField::textAt(record, Dc::sourceOffset(channel, 0) + Dc::kPassword, Dc::kPasswordBytes),
             QString("secret"));

    // The recorder now reports the channel connected to the camera.
    m_container->onReturnMainPanel();
    m_container->onFunctionSelected(kChannelStatusFunction);
    auto *status = qobject_cast<CDigitalChannelStatusConfig *>(m_container->currentPage());
    QVERIFY(status);
    QTRY_VERIFY_WITH_TIMEOUT(status->isEnabled() && status->tableViewDigitalChannelStatus->model()->rowCount() > 0,
                             30000);
    const QStringList states = column(status->tableViewDigitalChannelStatus->model(), 3);
    QCOMPARE(states.size(), channelItems.size() - 1);
    QCOMPARE(states.at(0), QString("Connected"));
    QCOMPARE(states.at(channel), QString("Connected"));
    QCOMPARE(column(status->tableViewDigitalChannelStatus->model(), 2).at(channel), QString("640x360"));
    if (recorder == "nvr") {
        QCOMPARE(states.at(3), QString("NoConfig"));
        QCOMPARE(KitTest::saveGalleryPicture(m_container, m_folder, "CDigitalChannelStatusConfig_devsim"), QString());
    }
}

void TestChannelDevsim::refusedAddressChangeIsShown()
{
    CDigitalChannelConfig *page = openDigital(m_nvr);
    QVERIFY(page);
    page->comboBoxChannel->setCurrentIndex(3);
    page->checkBoxEnable->setChecked(true);
    const QString camAddress = QString::fromStdString(m_sim.device("cam")->address());
    QStringList toasts;
    QString failure = "no dialog";
    DeviceTest::whenModal<CRemoteChannelDlg>([&](CRemoteChannelDlg *dialog) {
        if (!search(dialog)) {
            failure = "no search answer";
            dialog->reject();
            return;
        }
        const int row = int(column(dialog->resultModel(), 3).indexOf(camAddress));
        dialog->onClickedRow(dialog->resultModel()->index(row, 0));
        failure = dialog->toolButtonNetCommonConfig->isEnabled() ? QString() : "NetConfig disabled";
        for (bool refused : {true, false}) {
            if (refused) {
                Json::Value call;
                call["call"] = "config-set";
                m_sim.control("fail-next", "nvr", call);
            }
            DeviceTest::whenModal<CRemoteNetSetDlg>([&](CRemoteNetSetDlg *netSet) {
                if (refused)
                    failure += KitTest::saveGalleryPicture(netSet, m_folder, "CRemoteNetSetDlg");
                netSet->lineEditIPAddress->setText("127.0.0.95");
                netSet->lineEditUserName->setText("admin");
                netSet->lineEditPassword->setText("secret");
                netSet->toolButtonOK->click();
            });
            const QString expected = refused ? "Modify Device IP failed!" : "Modify Device IP Success!";
            dialog->toolButtonNetCommonConfig->click();
            if (!QTest::qWaitFor([&] { return FancyMessageBox::Instance()->text() == expected; }, 30000))
                failure += " no toast " + expected;
            toasts << FancyMessageBox::Instance()->text();
        }
        // The changed address is shown in the row and the form.
        if (dialog->resultModel()->item(row, 3)->text() != "127.0.0.95" || dialog->lineEditIPAddress->text() != "127.0.0.95")
            failure += " address not shown";
        dialog->toolButtonCancel->click();
    });
    page->toolButtonAdd->click();
    QCOMPARE(failure, QString());
    QCOMPARE(toasts, QStringList({"Modify Device IP failed!", "Modify Device IP Success!"}));
}

void TestChannelDevsim::hybridRecorderShowsItsModes()
{
    QVERIFY(openDevice(m_hvr));
    m_container->onFunctionSelected(kChannelModeFunction);
    auto *page = qobject_cast<CChannelModeConfig *>(m_container->currentPage());
    QVERIFY(page);
    QTRY_VERIFY_WITH_TIMEOUT(page->isEnabled() && page->tableViewChannelMode->model()->rowCount() == 3, 30000);
    QCOMPARE(page->headerLabels(), QStringList({" ", "AHDH", "AHDL", " ", "1080P", "960P"}));
    auto *model = page->tableViewChannelMode->model();
    QCOMPARE(model->data(model->index(0, 0), Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(column(model, 1), QStringList({"4", ".", "."}));
    QCOMPARE(column(model, 4), QStringList({"4", "8", "."}));
    if (hasAbility(10)) {
        QVERIFY(page->tile(8));
        QCOMPARE(page->tile(1)->caption(), QString("A1"));
        QCOMPARE(page->tile(5)->caption(), QString("D1"));
    }
}

QTEST_MAIN(TestChannelDevsim)
#include "TestChannelDevsim.moc"
