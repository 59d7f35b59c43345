#include "CChoiceGroupdlg.h"
#include "CDeviceManagerWidget.h"
#include "CGlobalLogic.h"
#include "CItemDeviceNameDelegate.h"
#include "CItemModifyIPDelegate.h"
#include "CLoadingTableView.h"
#include "CMessageBox.h"
#include "CMainIni.h"
#include "CModelManager.h"
#include "CModifyDeviceIP.h"
#include "CModifyIPWidget.h"
#include "CSearchDeviceThread.h"
#include "CMyIpAddrEdit.h"
#include "DevicePageStart.h"
#include "DeviceTestSupport.h"
#include "DevsimFixture.h"
#include "FancyMessageBox.h"
#include "KitTestSupport.h"
#include "QueuedSignalSpy.h"
#include "TestAppDir.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QToolButton>
#include <QtTest>
#include <memory>

namespace {

QStandardItemModel *model(int type)
{
    return CModelManager::Instance()->getModel(type);
}

int rowOfAddress(int type, const QString &address)
{
    QStandardItemModel *m = model(type);
    for (int row = 0; row < m->rowCount(); ++row)
        if (m->item(row)->data(Role_Address).toString() == address)
            return row;
    return -1;
}

int rowOfDevice(long device)
{
    QStandardItemModel *m = model(Model_AddedDevices);
    for (int row = 0; row < m->rowCount(); ++row)
        if (m->item(row)->data(Role_Id).toLongLong() == device)
            return row;
    return -1;
}

QString storedName(int device)
{
    Tavrin_DeviceInfo record;
    if (CGlobalLogic::Instance()->getDeviceInfo(device, &record) <= 0)
        return QStringLiteral("<none>");
    return QString::fromUtf8(record.Name);
}

// Whether the table shows the cell's text cut short ("127.0.0.83:4..."): the
// style draws a cell's text inside a margin at either side of the cell (whose
// rectangle leaves out the grid line), and elides what does not fit there.
bool shownElided(const QTableView *table, const QModelIndex &index)
{
    const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
    const int room = table->visualRect(index).width() - 2 * margin;
    const QString text = index.data().toString();
    return QFontMetrics(table->font()).elidedText(text, Qt::ElideRight, room) != text;
}

} // namespace

// The device manager page over the shared models, the real gateway and core
// library, with devices that devsim simulates on loopback.
class TestDeviceManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void nothingCheckedAsksForASelection();
    void showAddedIsKeptAndListsTheDeviceJustAdded();
    void addLoopSkipsTheFailingRow();
    void removeAsksFirst_data();
    void removeAsksFirst();
    void renameRules_data();
    void renameRules();
    void statusButtonsShowTheModelsCopy();
    void operationCellsFollowTheVendor();
    void addressChangeOfAnAddedRowMovesTheDevice();
    void addressEditorOpensOnDoubleClickAndMovesTheDevice();
    void groupEditorOpensOnDoubleClick();
    void refusedLoginSaysWhy_data();
    void refusedLoginSaysWhy();
    void addressesAndCloudIdsReadInFull();
    void delegateGeometryAndPlaceholders();

private:
    int addOffline(const QString &name, const QString &address, int vendor = DEVICE_VENDOR_MAKER);
    void search();

    TestAppDir m_appDir;
    DevsimFixture m_sim{{"id=a,type=ipc,channels=1,password=secret,address=127.0.0.81",
                         "id=b,type=ipc,channels=1,password=secret,address=127.0.0.82",
                         "id=c,type=dvr,channels=4,password=secret,address=127.0.0.83",
                         "id=d,type=ipc,channels=1,password=secret,address=127.0.0.84",
                         "id=e,type=ipc,channels=1,password=secret,address=127.0.0.85",
                         "id=f,type=ipc,channels=1,password=secret,address=127.0.0.86"}};
    CGlobalLogic *m_gateway = nullptr;
    CDeviceManagerWidget *m_page = nullptr;
    int m_lobby = 0;
};

void TestDeviceManager::initTestCase()
{
    const QString failure = DeviceTest::startWithShippedSkin(m_sim, m_appDir);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(DeviceTest::loginAdmin());
    m_gateway = CGlobalLogic::Instance();
    m_lobby = m_gateway->addGroup(QStringLiteral("Lobby"));
    QVERIFY(m_lobby > 0);
    m_page = new CDeviceManagerWidget(nullptr);
    m_page->resize(1016, 656);
    m_page->show();
}

void TestDeviceManager::cleanupTestCase()
{
    delete m_page;
    CModelManager::UnInstance();
    CGlobalLogic::UnInstance();
}

int TestDeviceManager::addOffline(const QString &name, const QString &address, int vendor)
{
    return m_gateway->addDevice(0, 0, address, 34567, QString(), QStringLiteral("admin"), QString(), name, vendor, 1,
                                DEVICE_KIND_IPC, 1);
}

// One LAN search on this thread, shown in the searched-device table.
void TestDeviceManager::search()
{
    CModelManager::Instance()->onStartSearchDevice();
    m_gateway->searchDevice(1500, false, 0);
    QCoreApplication::processEvents();
}

void TestDeviceManager::nothingCheckedAsksForASelection()
{
    m_page->selectAllSearched()->setChecked(false);
    m_page->selectAllAdded()->setChecked(false);
    m_page->onAddSearchedDevice();
    QCOMPARE(DeviceTest::toast(), QStringLiteral("Please select one item in the above!"));
    m_page->onRemoveDevice();
    QCOMPARE(DeviceTest::toast(), QStringLiteral("Please select a device."));
    QVERIFY(!QApplication::activeModalWidget());
}

// Three checked rows, the middle one refused by the core library: the other
// two are added, the refused one stays checked with its reason shown.
void TestDeviceManager::addLoopSkipsTheFailingRow()
{
    search();
    QStandardItemModel *lan = model(Model_LanDevices);
    const QStringList addresses = {"127.0.0.81", "127.0.0.82", "127.0.0.83"};
    for (const QString &address : addresses)
        QVERIFY2(rowOfAddress(Model_LanDevices, address) >= 0, qPrintable(address));
    QCOMPARE(m_page->findChild<QLabel *>("labelOnlineDevicesNum")->text(), QString::number(lan->rowCount()));
    // A device named like b's row makes b's add fail on its name.
    QVERIFY(addOffline(QStringLiteral("127.0.0.82"), QStringLiteral("127.0.0.182")) > 0);
    // The operator's password for the simulated devices.
    for (const QString &address : addresses)
        lan->item(rowOfAddress(Model_LanDevices, address))->setData(QStringLiteral("secret"), Role_Password);
    FancyMessageBox::Instance()->setText(QString());
    DeviceTest::whenModal<CChoiceGroupdlg>([&](CChoiceGroupdlg *dialog) {
        dialog->groupBox()->setCurrentIndex(dialog->groupBox()->findText(QStringLiteral("Lobby")));
        dialog->onSave();
    });
    m_page->selectAllSearched()->setChecked(true);
    for (int row = 0; row < lan->rowCount(); ++row)
        if (!addresses.contains(lan->item(row)->data(Role_Address).toString()))
            lan->item(row)->setCheckState(Qt::Unchecked);
    m_page->onAddSearchedDevice();
    QCOMPARE(DeviceTest::toast(), QStringLiteral("Device Name Is Exist"));
    QCOMPARE(rowOfAddress(Model_LanDevices, "127.0.0.81"), -1);
    QCOMPARE(rowOfAddress(Model_LanDevices, "127.0.0.83"), -1);
    const int b = rowOfAddress(Model_LanDevices, "127.0.0.82");
    QVERIFY(b >= 0);
    QCOMPARE(lan->item(b)->checkState(), Qt::Checked);
    QVERIFY(!m_page->selectAllSearched()->isChecked());
    QCOMPARE(m_page->findChild<QLabel *>("labelOnlineDevicesNum")->text(), QString::number(lan->rowCount()));
    // The added ones joined the chosen group and come online.
    for (const QString &address : {QStringLiteral("127.0.0.81"), QStringLiteral("127.0.0.83")}) {
        QVERIFY(QTest::qWaitFor(
            [&] {
                const int row = rowOfAddress(Model_AddedDevices, address);
                return row >= 0 && model(Model_AddedDevices)->item(row, 6)->text() == QLatin1String("Connected");
            },
            30000));
        const int row = rowOfAddress(Model_AddedDevices, address);
        QCOMPARE(model(Model_AddedDevices)->item(row, 5)->text(), QStringLiteral("Lobby"));
    }
    lan->item(b)->setCheckState(Qt::Unchecked);
}

void TestDeviceManager::removeAsksFirst_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("removed");
    QTest::newRow("Yes") << "yes" << true;
    QTest::newRow("No") << "no" << false;
    QTest::newRow("Escape") << "escape" << false;
}

void TestDeviceManager::removeAsksFirst()
{
    QFETCH(QString, answer);
    QFETCH(bool, removed);
    const QString tag = QTest::currentDataTag();
    const int first = addOffline("Spare one " + tag, "127.0.1." + QString::number(10 + answer.size()));
    const int second = addOffline("Spare two " + tag, "127.0.2." + QString::number(10 + answer.size()));
    QVERIFY(first > 0 && second > 0);
    QVERIFY(m_page->buttonGroup(CDeviceManagerWidget::EditButtons)->button(first));
    for (int row = 0; row < model(Model_AddedDevices)->rowCount(); ++row) {
        const long id = model(Model_AddedDevices)->item(row)->data(Role_Id).toLongLong();
        model(Model_AddedDevices)->item(row)->setCheckState(id == first || id == second ? Qt::Checked : Qt::Unchecked);
    }
    QString question;
    DeviceTest::whenModal<CMessageBox>([&](CMessageBox *box) {
        question = box->textLabel()->text();
        if (answer == "escape") {
            QTest::keyClick(box, Qt::Key_Escape);
            return;
        }
        const QString text = answer == "yes" ? "Yes" : "No";
        for (QPushButton *button : box->findChildren<QPushButton *>())
            if (button->text() == text)
                QTest::mouseClick(button, Qt::LeftButton);
    });
    m_page->onRemoveDevice();
    QCOMPARE(question, QStringLiteral("Are you sure to remove the devices?"));
    QCOMPARE(rowOfDevice(first) < 0, removed);
    QCOMPARE(rowOfDevice(second) < 0, removed);
    QCOMPARE(storedName(first) == "<none>", removed);
    QCOMPARE(m_page->buttonGroup(CDeviceManagerWidget::EditButtons)->button(first) == nullptr, removed);
    if (!removed) {
        m_gateway->removeDevice(first);
        m_gateway->removeDevice(second);
    }
}

void TestDeviceManager::renameRules_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<QString>("stored");
    const QString characters = QStringLiteral("Device name can't contains ?\\/*\"<>|'");
    QTest::newRow("slash") << "Gate/1" << characters << "Renamed";
    QTest::newRow("apostrophe") << "Bob's" << characters << "Renamed";
    QTest::newRow("empty") << "" << "Device name can't be Empty" << "Renamed";
    QTest::newRow("taken") << "Taken" << "Device Name Is Exist" << "Renamed";
    QTest::newRow("new") << "Garden gate" << "" << "Garden gate";
    QTest::newRow("unicode") << QString::fromUtf8("Вход 入口") << "" << QString::fromUtf8("Вход 入口");
}

void TestDeviceManager::renameRules()
{
    QFETCH(QString, name);
    QFETCH(QString, toast);
    QFETCH(QString, stored);
    static int device = 0;
    if (!device) {
        device = addOffline(QStringLiteral("Renamed"), QStringLiteral("127.0.3.1"));
        QVERIFY(addOffline(QStringLiteral("Taken"), QStringLiteral("127.0.3.2")) > 0);
    }
    QVERIFY(device > 0);
    if (storedName(device) != "Renamed") {
        Tavrin_DeviceInfo record;
        QVERIFY(m_gateway->getDeviceInfo(device, &record) > 0);
        qstrncpy(record.Name, "Renamed", sizeof record.Name);
        QVERIFY(m_gateway->editDevice(device, &record) > 0);
        QVERIFY(QTest::qWaitFor([&] { return model(Model_AddedDevices)->item(rowOfDevice(device), 1)->text() == "Renamed"; }, 30000));
    }
    CLoadingTableView *table = m_page->addedTable();
    const QModelIndex cell = model(Model_AddedDevices)->index(rowOfDevice(device), 1);
    table->setCurrentIndex(cell);
    table->edit(cell);
    auto *editor = table->viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    QCOMPARE(editor->placeholderText(), QString::number(cell.row()));
    QCOMPARE(editor->text(), QStringLiteral("Renamed"));
    editor->setText(name);
    FancyMessageBox::Instance()->setText(QString());
    QPointer<QLineEdit> open(editor);
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor closes once the rename is stored, which a busy disk makes slow.
    QVERIFY(QTest::qWaitFor([&] { return open.isNull(); }, 30000));
    QCOMPARE(DeviceTest::toast(), toast);
    QCOMPARE(storedName(device), stored);
    QVERIFY(QTest::qWaitFor([&] { return model(Model_AddedDevices)->item(rowOfDevice(device), 1)->text() == stored; }, 30000));
}

// The buttons show the answer that the models copied, never library memory.
void TestDeviceManager::statusButtonsShowTheModelsCopy()
{
    const int row = rowOfAddress(Model_AddedDevices, "127.0.0.83");
    QVERIFY(row >= 0);
    const long device = model(Model_AddedDevices)->item(row)->data(Role_Id).toLongLong();
    QAbstractButton *disk = m_page->buttonGroup(CDeviceManagerWidget::DiskButtons)->button(int(device));
    QAbstractButton *record = m_page->buttonGroup(CDeviceManagerWidget::RecordButtons)->button(int(device));
    QVERIFY(disk && record);
    m_page->onRefreshDeviceStatusInfo(int(device));
    QVERIFY(QTest::qWaitFor([&] { return disk->isEnabled() && record->isEnabled(); }, 30000));
    const Tavrin_DeviceStatusInfo block = CModelManager::Instance()->deviceStatusBlock(device);
    QVERIFY(block.Version[0]);
    qint64 total = 0;
    qint64 free = 0;
    for (const Tavrin_DeviceDiskStatus &entry : block.Disks)
        if (entry.Present) {
            total += entry.TotalMB;
            free += entry.FreeMB;
        }
    QVERIFY(total > 0);
    QCOMPARE(disk->toolTip(), QStringLiteral("Total Space:%1MB\nRemain Space:%2MB").arg(total).arg(free));
    const QStringList lines = record->toolTip().split('\n');
    QCOMPARE(lines.size(), 4);
    QVERIFY(lines.first().startsWith(QLatin1String("Channel1:")));
    QVERIFY(lines.last().startsWith(QLatin1String("Channel4:")));
    // A device that goes away loses the models' copy: its buttons fall back to "unkown".
    Json::Value seconds;
    seconds["seconds"] = 600;
    m_sim.control("offline", "c", seconds);
    QVERIFY(QTest::qWaitFor([&] { return model(Model_AddedDevices)->item(rowOfDevice(device), 6)->text() != "Connected"; }, 30000));
    m_page->onUpdateOemDeviceStatusInfo(device);
    QCOMPARE(disk->toolTip(), QStringLiteral("Disk status unkown"));
    QVERIFY(!record->isEnabled());
}

void TestDeviceManager::operationCellsFollowTheVendor()
{
    const int maker = addOffline(QStringLiteral("Maker cell"), QStringLiteral("127.0.4.1"));
    const int onvif = addOffline(QStringLiteral("Onvif cell"), QStringLiteral("127.0.4.2"), DEVICE_VENDOR_ONVIF);
    QVERIFY(maker > 0 && onvif > 0);
    const auto buttons = [&](int device) {
        QWidget *cell = m_page->addedTable()->indexWidget(model(Model_AddedDevices)->index(rowOfDevice(device), 10));
        QStringList names;
        for (QToolButton *button : cell->findChildren<QToolButton *>())
            names << button->objectName();
        return names.join(' ');
    };
    QCOMPARE(buttons(maker), QStringLiteral("EditDeviceButton DimenCodeImageButton ModifyIpButton RefreshButton"));
    QCOMPARE(buttons(onvif), QStringLiteral("EditDeviceButton"));
    // A device added by hand was never matched in a LAN search: no MAC, no address change.
    m_page->onModifyIP(maker);
    QCOMPARE(DeviceTest::toast(), QStringLiteral("Manually add device isn't support Modify IP!"));
    m_page->onModifyIP(onvif);
    QCOMPARE(DeviceTest::toast(), QStringLiteral("This device isn't support Modify IP!"));
    // A page built with the ONVIF device present keeps the cell's layout with empty places.
    CDeviceManagerWidget page(nullptr);
    QWidget *cell = page.addedTable()->indexWidget(model(Model_AddedDevices)->index(rowOfDevice(onvif), 10));
    QVERIFY(cell);
    int empty = 0;
    for (QWidget *child : cell->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        empty += !qobject_cast<QToolButton *>(child) && child->size() == QSize(20, 20) ? 1 : 0;
    QCOMPARE(empty, 3);
    m_gateway->removeDevice(maker);
    m_gateway->removeDevice(onvif);
}

// A device added from a LAN-search row has its MAC: its address-change
// button opens the dialog, and the change moves the simulated device.
void TestDeviceManager::addressChangeOfAnAddedRowMovesTheDevice()
{
    const int row = rowOfAddress(Model_AddedDevices, "127.0.0.81");
    QVERIFY(row >= 0);
    const int device = model(Model_AddedDevices)->item(row)->data(Role_Id).toInt();
    QAbstractButton *button = m_page->buttonGroup(CDeviceManagerWidget::ModifyIpButtons)->button(device);
    QVERIFY(button);
    search();
    bool shown = false;
    DeviceTest::whenModal<CModifyDeviceIP>([&](CModifyDeviceIP *dialog) {
        shown = true;
        QCOMPARE(dialog->addressEdit()->text(), QStringLiteral("127.0.0.81"));
        dialog->addressEdit()->setText(QStringLiteral("127.0.0.91"));
        dialog->maskEdit()->setText(QStringLiteral("255.0.0.0"));
        dialog->gatewayEdit()->setText(QStringLiteral("127.0.0.1"));
        dialog->passwordEdit()->setText(QStringLiteral("secret"));
        QTest::mouseClick(dialog->modifyButton(), Qt::LeftButton);
    });
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(shown);
    QCOMPARE(DeviceTest::toast(), QStringLiteral("Modify device's IP success!"));
    QCOMPARE(QString::fromStdString(m_sim.device("a")->settings().address), QStringLiteral("127.0.0.91"));
    Tavrin_DeviceInfo record;
    QVERIFY(m_gateway->getDeviceInfo(device, &record) > 0);
    QCOMPARE(QString::fromLatin1(record.Address), QStringLiteral("127.0.0.91"));
}

// A found device's address changed from its table cell: the device moves and
// the row follows.
void TestDeviceManager::addressEditorOpensOnDoubleClickAndMovesTheDevice()
{
    search();
    const int row = rowOfAddress(Model_LanDevices, "127.0.0.84");
    QVERIFY(row >= 0);
    CLoadingTableView *table = m_page->searchedTable();
    const QModelIndex cell = model(Model_LanDevices)->index(row, 3);
    table->scrollTo(cell);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(cell).center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(cell).center());
    CModifyIPWidget *editor = m_page->findChild<CModifyIPWidget *>();
    QVERIFY(editor);
    QVERIFY(editor->isVisible());
    QCOMPARE(editor->ip(), QStringLiteral("127.0.0.84"));
    QCOMPARE(editor->row(), row);
    QCOMPARE(editor->port(), m_sim.port("d"));
    QCOMPARE(editor->deviceKey(), QString::fromStdString(m_sim.serial("d")) + "_" +
                                      model(Model_LanDevices)->item(row)->data(Role_Mac).toString());
    // The fields read as the addresses they hold, without padding blanks.
    QStandardItem *found = model(Model_LanDevices)->item(row, 3);
    QCOMPARE(editor->findChild<QLineEdit *>("lineEditIP")->displayText(), QStringLiteral("127.0.0.84"));
    QCOMPARE(editor->findChild<QLineEdit *>("lineEditSubMask")->displayText(), found->data(Role_Mask).toString());
    QCOMPARE(editor->findChild<QLineEdit *>("lineEditGateway")->displayText(), found->data(Role_Gateway).toString());
    QCOMPARE(KitTest::saveGalleryPicture(editor, KitTest::galleryFolder(), QStringLiteral("CModifyIPWidget")), QString());
    // A broken mask is refused before anything is sent.
    editor->findChild<QLineEdit *>("lineEditSubMask")->setText(QStringLiteral("255.0.255.0"));
    editor->onSave();
    QCOMPARE(DeviceTest::toast(), QStringLiteral("SetSubMarkFailed"));
    editor->findChild<QLineEdit *>("lineEditSubMask")->setText(QStringLiteral("255.0.0.0"));
    editor->findChild<QLineEdit *>("lineEditGateway")->setText(QStringLiteral("127.0.0.1"));
    editor->findChild<QLineEdit *>("lineEditIP")->setText(QStringLiteral("127.0.0.94"));
    editor->findChild<QLineEdit *>("lineEditPassword")->setText(QStringLiteral("wrong"));
    editor->onSave();
    QVERIFY(DeviceTest::toast() != QLatin1String("Success!"));
    QCOMPARE(QString::fromStdString(m_sim.device("d")->settings().address), QStringLiteral("127.0.0.84"));
    editor->findChild<QLineEdit *>("lineEditPassword")->setText(QStringLiteral("secret"));
    editor->onSave();
    QCOMPARE(DeviceTest::toast(), QStringLiteral("Success!"));
    QCOMPARE(QString::fromStdString(m_sim.device("d")->settings().address), QStringLiteral("127.0.0.94"));
    QStandardItem *address = model(Model_LanDevices)->item(row, 3);
    QCOMPARE(address->text(), QStringLiteral("127.0.0.94:%1").arg(m_sim.port("d")));
    QCOMPARE(address->data(Role_Mask).toString(), QStringLiteral("255.0.0.0"));
    QCOMPARE(model(Model_LanDevices)->item(row)->data(Role_Address).toString(), QStringLiteral("127.0.0.94"));
    // The name column showed the address, so it follows it.
    QCOMPARE(model(Model_LanDevices)->item(row, 1)->text(), QStringLiteral("127.0.0.94"));
}

void TestDeviceManager::groupEditorOpensOnDoubleClick()
{
    search();
    QStandardItemModel *lan = model(Model_LanDevices);
    QVERIFY(lan->rowCount() > 0);
    CLoadingTableView *table = m_page->searchedTable();
    const int groupColumn = lan->columnCount() - 1;
    const QModelIndex cell = lan->index(0, groupColumn);
    table->scrollTo(cell);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(cell).center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(cell).center());
    auto *box = table->viewport()->findChild<QComboBox *>();
    QVERIFY(box);
    QCOMPARE(box->currentText(), QStringLiteral("Default Group"));
    QCOMPARE(box->currentData().toInt(), 0);
    box->setCurrentIndex(box->findText(QStringLiteral("Lobby")));
    QTest::keyClick(box, Qt::Key_Return);
    QVERIFY(QTest::qWaitFor([&] { return lan->item(0, groupColumn)->text() == QLatin1String("Lobby"); }, 30000));
    QCOMPARE(lan->item(0, groupColumn)->data(Role_GroupId).toInt(), m_lobby);
}

// A device that refuses the password is not just "Offline": the Connect
// column and the device tree's tool tip tell why, whether the first login or
// a relogin after the password changed on the device was refused.
void TestDeviceManager::refusedLoginSaysWhy_data()
{
    QTest::addColumn<bool>("relogin");
    QTest::newRow("first login") << false;
    QTest::newRow("relogin") << true;
}

void TestDeviceManager::refusedLoginSaysWhy()
{
    QFETCH(bool, relogin);
    QList<int> told;
    int device = 0;
    const QMetaObject::Connection listening =
        connect(m_gateway, &CGlobalLogic::updateDeviceStatus, this, [&](long id, int status) {
            if (id == device)
                told << status;
        });
    device = m_gateway->addDevice(0, -1, QStringLiteral("127.0.0.85"), m_sim.port("e"),
                                  QString::fromStdString(m_sim.serial("e")), QStringLiteral("admin"),
                                  relogin ? QStringLiteral("secret") : QStringLiteral("not the password"),
                                  QStringLiteral("Side door"), DEVICE_VENDOR_MAKER, 1, DEVICE_KIND_IPC, 0);
    QVERIFY(device > 0);
    if (relogin) {
        QTRY_VERIFY_WITH_TIMEOUT(told.contains(1), 30000);
        Json::Value changed;
        changed["password"] = "changed";
        QCOMPARE(m_sim.control("set-password", "e", changed)["status"].asInt(), 0);
        QCOMPARE(m_sim.control("drop", "e")["status"].asInt(), 0);
    }
    const QString refused = CGlobalLogic::getErrorString(-7);
    QCOMPARE(refused, QStringLiteral("Invalid Password"));
    // The library tells the login's result and the device's state, in either
    // order: what the page shows counts once both have come.
    QTRY_VERIFY_WITH_TIMEOUT(told.contains(-7) && told.lastIndexOf(0) > told.lastIndexOf(1), 30000);
    disconnect(listening);
    QCOMPARE(model(Model_AddedDevices)->item(rowOfDevice(device), 6)->text(), refused);
    QStandardItem *inTree = CModelManager::Instance()->findDeviceItem(Model_DeviceTree, device);
    QVERIFY(inTree);
    QCOMPARE(inTree->toolTip(), QStringLiteral("Side door\n") + refused);
    QVERIFY(m_gateway->removeDevice(device) >= 0);
    Json::Value original;
    original["password"] = "secret";
    QCOMPARE(m_sim.control("set-password", "e", original)["status"].asInt(), 0);
}

// At the main window's smallest size (1080 x 720, the page area 3 pixels in
// at either side) every simulated device's address, cloud ID and connection
// state is shown whole.
void TestDeviceManager::addressesAndCloudIdsReadInFull()
{
    search();
    QStandardItemModel *lan = model(Model_LanDevices);
    for (int row = 0; row < lan->rowCount(); ++row) {
        const QStandardItem *found = lan->item(row);
        QVERIFY(m_gateway->addDevice(0, -1, found->data(Role_Address).toString(), found->data(Role_Port).toInt(),
                                     found->data(Role_Name).toString(), QStringLiteral("admin"),
                                     QStringLiteral("secret"),
                                     QStringLiteral("Sim %1").arg(found->data(Role_Address).toString()),
                                     found->data(Role_Vendor).toInt(), 1, DEVICE_KIND_IPC, 1)
                > 0);
    }
    // A new search leaves out the devices just added, as the page shows it.
    search();
    for (const char *id : {"a", "b", "c", "d"})
        QVERIFY2(rowOfAddress(Model_AddedDevices, QString::fromStdString(m_sim.device(id)->settings().address)) >= 0,
                 id);
    m_page->resize(1074, 640);
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
    QStandardItemModel *added = model(Model_AddedDevices);
    CLoadingTableView *table = m_page->addedTable();
    for (int row = 0; row < added->rowCount(); ++row) {
        for (int column : {2, 3, 6}) {
            const QModelIndex cell = added->index(row, column);
            QVERIFY2(!shownElided(table, cell), qPrintable(cell.data().toString()));
        }
    }
    QCOMPARE(KitTest::saveGalleryPicture(m_page, KitTest::galleryFolder(), QStringLiteral("CDeviceManagerWidget")),
             QString());

    // "Show the devices had been added" ticked: the page's search lists them too.
    auto *showAdded = m_page->findChild<QCheckBox *>(QStringLiteral("checkBoxShowAddedDevices"));
    QVERIFY(showAdded);
    showAdded->setChecked(true);
    // The search thread emits on its own thread.
    QueuedSignalSpy searching(CModelManager::Instance()->getSearchDeviceThread(),
                              &CSearchDeviceThread::searchStateChanged);
    QPushButton *searchButton = nullptr;
    for (auto *button : m_page->findChildren<QPushButton *>())
        if (button->text() == QStringLiteral("IPV4 Search"))
            searchButton = button;
    QVERIFY(searchButton);
    searchButton->click();
    QTRY_VERIFY_WITH_TIMEOUT(searching.size() == 2, 30000);
    QCoreApplication::processEvents();
    for (const char *id : {"a", "b", "c", "d"})
        QVERIFY2(rowOfAddress(Model_LanDevices, QString::fromStdString(m_sim.device(id)->settings().address)) >= 0,
                 id);
    QCOMPARE(KitTest::saveGalleryPicture(m_page, KitTest::galleryFolder(),
                                         QStringLiteral("CDeviceManagerWidget_show_added")),
             QString());
    showAdded->setChecked(false);
    m_page->resize(1016, 656);
}

// "Show the devices had been added" ticked: the device just added from the
// search table stays listed there, and the box is ticked again at the next
// start.
void TestDeviceManager::showAddedIsKeptAndListsTheDeviceJustAdded()
{
    auto *showAdded = m_page->findChild<QCheckBox *>(QStringLiteral("checkBoxShowAddedDevices"));
    QVERIFY(showAdded);
    showAdded->setChecked(true);
    search();
    QStandardItemModel *lan = model(Model_LanDevices);
    const QString address = QStringLiteral("127.0.0.86");
    QTRY_VERIFY_WITH_TIMEOUT(rowOfAddress(Model_LanDevices, address) >= 0, 30000);
    QCOMPARE(rowOfAddress(Model_AddedDevices, address), -1);
    m_page->selectAllSearched()->setChecked(false);
    QStandardItem *row = lan->item(rowOfAddress(Model_LanDevices, address));
    row->setData(QStringLiteral("secret"), Role_Password);
    row->setCheckState(Qt::Checked);
    DeviceTest::whenModal<CChoiceGroupdlg>([&](CChoiceGroupdlg *dialog) {
        dialog->groupBox()->setCurrentIndex(dialog->groupBox()->findText(QStringLiteral("Lobby")));
        dialog->onSave();
    });
    m_page->onAddSearchedDevice();
    QTRY_VERIFY_WITH_TIMEOUT(rowOfAddress(Model_AddedDevices, address) >= 0, 30000);
    const int stays = rowOfAddress(Model_LanDevices, address);
    QVERIFY(stays >= 0);
    QCOMPARE(lan->item(stays)->checkState(), Qt::Unchecked);
    QCOMPARE(m_page->findChild<QLabel *>("labelOnlineDevicesNum")->text(), QString::number(lan->rowCount()));

    CMainIni::loadData(); // as the next start reads the settings
    {
        CDeviceManagerWidget next(nullptr);
        QVERIFY(next.findChild<QCheckBox *>(QStringLiteral("checkBoxShowAddedDevices"))->isChecked());
    }
    showAdded->setChecked(false);
    CMainIni::loadData();
    QVERIFY(!CMainIni::getShowAddedDevices());
}

void TestDeviceManager::delegateGeometryAndPlaceholders()
{
    QWidget owner;
    CItemModifyIPDelegate delegate(&owner);
    CItemDeviceNameDelegate nameDelegate;
    QStyleOptionViewItem option;
    option.rect = QRect(200, 40, 100, 22);
    CModifyIPWidget editor(&owner);
    delegate.updateEditorGeometry(&editor, option, QModelIndex());
    QCOMPARE(editor.geometry(), QRect(165, 40, 170, 154));
    // Rows 0 and 12 of the name editor carry their row in the placeholder.
    QStandardItemModel names(13, 2);
    for (int row : {0, 12}) {
        std::unique_ptr<QWidget> line(nameDelegate.createEditor(&owner, option, names.index(row, 1)));
        QCOMPARE(qobject_cast<QLineEdit *>(line.get())->placeholderText(), QString::number(row));
    }
}

QTEST_MAIN(TestDeviceManager)
#include "TestDeviceManager.moc"
