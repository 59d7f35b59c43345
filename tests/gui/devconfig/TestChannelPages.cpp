#include "CMyIpAddrEdit.h"
#include "ConfigPageHarness.h"
#include "DeviceTestSupport.h"
#include "FancyMessageBox.h"
#include "KitTestSupport.h"
#include "SetwrightRecords.h"
#include "TestAppDir.h"
#include "encode/CChannelManagerConfig.h"
#include "encode/CChannelModeConfig.h"
#include "encode/CChnDAModeWnd.h"
#include "encode/CDigitalChannelConfig.h"
#include "encode/CDigitalChannelStatusConfig.h"
#include "encode/CRemoteChannelDlg.h"
#include "encode/CRemoteNetSetDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QComboBox>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QHeaderView>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

namespace Dc = DigitalChannelRecord;
namespace Rs = RemoteSearchRecord;
namespace Cm = ChannelModeRecord;
namespace Cs = ChannelStatusRecord;

namespace {

constexpr long kDevice = 9;
constexpr int kDigitalChannelFunction = 40;
constexpr int kChannelModeFunction = 41;
constexpr int kChannelStatusFunction = 42;

// A digital-channel record: count channels from device channel `first`, each
// given list of source addresses (an empty text leaves that entry free).
QByteArray digitalRecord(int count, int first, const QList<QStringList> &sources = {}, const QList<int> &chosen = {})
{
    RecordBuilder record(Dc::kSize);
    record.int32(Dc::kChannelCount, count).int32(Dc::kFirstChannel, first);
    for (int c = 0; c < sources.size(); ++c) {
        record.byte(Dc::blockOffset(c) + Dc::kEnable, 1);
        if (c < chosen.size())
            record.int32(Dc::blockOffset(c) + Dc::kCurrentSource, chosen.at(c));
        for (int e = 0; e < sources.at(c).size(); ++e) {
            if (sources.at(c).at(e).isEmpty())
                continue;
            const int at = Dc::sourceOffset(c, e);
            record.text(at + Dc::kAddress, Dc::kAddressBytes, sources.at(c).at(e).toLatin1())
                .text(at + Dc::kConfigName, Dc::kConfigNameBytes, QByteArray("cfg") + QByteArray::number(e))
                .int32(at + Dc::kPort, 34567);
        }
    }
    return record;
}

QString addressAt(const QByteArray &record, int channel, int entry)
{
    return RecordField::textAt(record, Dc::sourceOffset(channel, entry) + Dc::kAddress, Dc::kAddressBytes);
}

QByteArray remoteInfo(bool extended, bool nat = false, const QByteArray &address = "192.168.1.7")
{
    RecordBuilder info(Rs::kInfoSize);
    info.byte(Rs::kProtocolSelectable, 1).byte(Rs::kExtendedSearch, extended ? 1 : 0).byte(Rs::kAddressChange, 1);
    info.byte(Rs::kNatProtocol, nat ? 1 : 0);
    const QList<QByteArray> parts = address.split('.');
    for (int i = 0; i < 4; ++i)
        info.byte(Rs::kRecorderAddress + i, parts.at(i).toInt());
    for (int i = 0; i < 3; ++i)
        info.byte(Rs::kRecorderNetmask + i, 255);
    return info;
}

struct Found
{
    QByteArray name;
    QList<int> address;
    int port;
    int kind = 0;
    QByteArray serial;
};

void putFound(RecordBuilder &record, int at, const Found &found)
{
    record.text(at + Rs::kLanDeviceName, Rs::kLanDeviceNameBytes, found.name);
    for (int i = 0; i < 4; ++i)
        record.byte(at + Rs::kLanAddress + i, found.address.at(i));
}

QByteArray localAnswer(const QList<Found> &devices)
{
    RecordBuilder record(Rs::kLocalSize);
    for (int i = 0; i < devices.size(); ++i) {
        const int at = i * Rs::kNetCommonBytes;
        putFound(record, at, devices.at(i));
        record.int32(at + Rs::kLanDevicePort, devices.at(i).port).int32(at + Rs::kLanDeviceKind, devices.at(i).kind);
    }
    return record;
}

QByteArray extendedAnswer(const QList<Found> &devices, int count)
{
    RecordBuilder record(Rs::kExtendedSize);
    record.int32(Rs::kDeviceCount, count);
    for (int j = 0; j < devices.size(); ++j) {
        const int at = Rs::extendedEntry(j);
        putFound(record, at, devices.at(j));
        record.int32(at + Rs::kEntryPortInts + 4, devices.at(j).port)
            .int32(at + Rs::kEntryPortInts + 20, devices.at(j).kind)
            .text(at + Rs::kEntrySerialText, 64, devices.at(j).serial);
    }
    return record;
}

QStringList column(const QStandardItemModel *model, int c)
{
    QStringList texts;
    for (int r = 0; r < model->rowCount(); ++r)
        texts << model->item(r, c)->text();
    return texts;
}

} // namespace

// The channel pages over fixture records in the real container: the digital
// channel page and its two dialogs, the channel status and channel mode
// pages with their tiles, and the tab container of the three.
class TestChannelPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void channelBoxFollowsTheRecord();
    void singleAndMultipleLink_data();
    void singleAndMultipleLink();
    void allCopiesChannelZeroToEveryChannel();
    void addTakesTheFirstFreeEntryUpToThirtyTwo();
    void deleteClosesTheGap_data();
    void deleteClosesTheGap();
    void rowsEditTheirOwnEntry();
    void localSearchListsInDeviceOrder();
    void localSearchOrder_data();
    void localSearchOrder();
    void searchAnswerIsReadByItsForm_data();
    void searchAnswerIsReadByItsForm();
    void failedSearchFreesTheTable();
    void remoteChannelOkRefusesAnEmptySource_data();
    void remoteChannelOkRefusesAnEmptySource();
    void natEditChangesOnlyTheDialogsCopy();
    void addressChangeRequestBytes_data();
    void addressChangeRequestBytes();
    void addressChangeRefusals_data();
    void addressChangeRefusals();
    void addressDialogKeepsTheCredentials_data();
    void addressDialogKeepsTheCredentials();
    void autoProposesTheNextAddress();
    void statusColumns();
    void channelModeTableColumns();
    void channelModeTilesSwitchAtTheBorder();
    void channelModeSecondFillTicksItsLayout_data();
    void channelModeSecondFillTicksItsLayout();
    void tabsFollowTheDevice_data();
    void tabsFollowTheDevice();

private:
    CDigitalChannelConfig *openDigital(const QByteArray &record, int channel = -1);
    CRemoteChannelDlg *filledDialog(bool extended, bool nat = false);

    TestAppDir m_appDir;
    FixtureConfigTransport m_transport;
    ConfigPageHarness::Device m_device;
    std::unique_ptr<CRemoteChannelDlg> m_dialog;
};

void TestChannelPages::initTestCase()
{
    QVERIFY(KitTest::loadShippedSkin(m_appDir));
    QVERIFY(KitTest::applyShippedStyleSheet());
    QVERIFY(ConfigPageHarness::showContainer(m_transport));
    m_device.id = kDevice;
    m_device.type = 1;
    m_device.analogChannels = 0;
    m_device.digitalChannels = 4;
    m_transport.setRecord(kDevice, -1, 64, remoteInfo(false));
}

void TestChannelPages::cleanupTestCase()
{
    m_dialog.reset();
    ConfigPageHarness::closeContainer();
}

void TestChannelPages::init()
{
    m_transport.saves.clear();
    m_transport.reads.clear();
    FancyMessageBox::Instance()->hide();
}

CDigitalChannelConfig *TestChannelPages::openDigital(const QByteArray &record, int channel)
{
    if (!ConfigPageHarness::bind(m_transport, m_device, channel))
        return nullptr;
    DeviceConfigHarness::container()->onReturnMainPanel();
    m_transport.setRecord(kDevice, channel, CDigitalChannelConfig::kCommand, record);
    return ConfigPageHarness::open<CDigitalChannelConfig>(kDigitalChannelFunction);
}

// A dialog of its own, filled from the recorder's information.
CRemoteChannelDlg *TestChannelPages::filledDialog(bool extended, bool nat)
{
    m_dialog = std::make_unique<CRemoteChannelDlg>(nullptr, 0);
    m_dialog->setRemoteChannelConfig(nullptr, 0, 0, kDevice, 0);
    m_dialog->onUpdateDeviceCofnig(kDevice, -1, 64, remoteInfo(extended, nat), 1);
    return m_dialog.get();
}

void TestChannelPages::channelBoxFollowsTheRecord()
{
    const QByteArray record = digitalRecord(4, 8, {{"10.0.0.1"}});
    CDigitalChannelConfig *page = openDigital(record);
    QVERIFY(page);
    QStringList items;
    for (int i = 0; i < page->comboBoxChannel->count(); ++i)
        items << page->comboBoxChannel->itemText(i);
    QCOMPARE(items, QStringList({"9", "10", "11", "12", "All"}));
    QCOMPARE(page->comboBoxChannel->currentText(), QString("All"));
    QCOMPARE(page->tableViewNetConfigList->model()->data(page->tableViewNetConfigList->model()->index(0, 3)).toString(),
             QString("10.0.0.1"));
    // A context channel locks the box on that channel.
    CDigitalChannelConfig *locked = openDigital(record, 10);
    QVERIFY(locked);
    QCOMPARE(locked->comboBoxChannel->currentText(), QString("11"));
    QVERIFY(!locked->comboBoxChannel->isEnabled());
}

void TestChannelPages::singleAndMultipleLink_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("clicks");          // rows whose tick is toggled, in order
    QTest::addColumn<int>("currentConfig");
    QTest::addColumn<QList<int>>("enabledEntries");
    QTest::newRow("single: tick row 3") << 0 << QList<int>{2} << 3 << QList<int>{};
    QTest::newRow("single: tick 1 then 3") << 0 << QList<int>{0, 2} << 3 << QList<int>{};
    QTest::newRow("single: tick and untick") << 0 << QList<int>{2, 2} << 0 << QList<int>{};
    QTest::newRow("multiple: two ticked") << 1 << QList<int>{0, 2} << 0 << QList<int>{0, 2};
}

void TestChannelPages::singleAndMultipleLink()
{
    QFETCH(int, mode);
    QFETCH(QList<int>, clicks);
    QFETCH(int, currentConfig);
    QFETCH(QList<int>, enabledEntries);
    CDigitalChannelConfig *page = openDigital(digitalRecord(2, 0, {{"10.0.0.1", "10.0.0.2", "10.0.0.3"}}), 0);
    QVERIFY(page);
    page->comboBoxMode->setCurrentIndex(mode);
    auto *model = qobject_cast<QStandardItemModel *>(page->tableViewNetConfigList->model());
    for (int row : clicks) {
        QStandardItem *tick = model->item(row, 0);
        tick->setCheckState(tick->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        page->onClickedRow(model->index(row, 0));
    }
    int ticked = 0;
    for (int row = 0; row < model->rowCount(); ++row)
        ticked += model->item(row, 0)->checkState() == Qt::Checked;
    QCOMPARE(ticked, mode == 0 ? (currentConfig > 0 ? 1 : 0) : int(enabledEntries.size()));
    page->onApply();
    QTRY_VERIFY_WITH_TIMEOUT(!m_transport.saves.isEmpty(), 30000);
    const QByteArray saved = m_transport.saves.last().bytes;
    QCOMPARE(RecordField::int32At(saved, Dc::blockOffset(0) + Dc::kConnectMode), mode);
    if (mode == 0)
        QCOMPARE(RecordField::int32At(saved, Dc::blockOffset(0) + Dc::kCurrentSource), currentConfig);
    for (int entry = 0; entry < 3; ++entry)
        QCOMPARE(RecordField::byteAt(saved, Dc::sourceOffset(0, entry) + Dc::kSourceEnable),
                 quint8(mode != 0 && enabledEntries.contains(entry) ? 1 : 0));
}

void TestChannelPages::allCopiesChannelZeroToEveryChannel()
{
    QByteArray record = digitalRecord(3, 4, {{"10.0.0.1"}, {"10.0.0.9", "10.0.0.8"}});
    RecordField::setInt32At(record, Dc::kDecodePolicy, 35);
    CDigitalChannelConfig *page = openDigital(record);
    QVERIFY(page);
    QCOMPARE(page->comboBoxChannel->currentText(), QString("All"));
    page->checkBoxEnable->setChecked(false);
    page->onApply();
    QTRY_VERIFY_WITH_TIMEOUT(!m_transport.saves.isEmpty(), 30000);
    const QByteArray saved = m_transport.saves.last().bytes;
    QCOMPARE(saved.size(), Dc::kSize);
    for (int c = 0; c < 3; ++c) {
        QCOMPARE(RecordField::byteAt(saved, Dc::blockOffset(c) + Dc::kEnable), quint8(0));
        QCOMPARE(addressAt(saved, c, 0), QString("10.0.0.1"));
        QCOMPARE(addressAt(saved, c, 1), QString());
        QCOMPARE(RecordField::int32At(saved, Dc::kDecodePolicy + 4 * c), 35);
    }
    // The fourth block lies past the count and stays as read.
    QCOMPARE(saved.mid(Dc::blockOffset(3), Dc::kChannelBlockBytes), record.mid(Dc::blockOffset(3), Dc::kChannelBlockBytes));
}

void TestChannelPages::addTakesTheFirstFreeEntryUpToThirtyTwo()
{
    // A full channel: Add refuses, and the next channel's block is untouched.
    QStringList full;
    for (int e = 0; e < Dc::kMaxSources; ++e)
        full << QString("10.0.1.%1").arg(e + 1);
    const QByteArray record = digitalRecord(2, 0, {full, {"10.0.2.1"}});
    CDigitalChannelConfig *page = openDigital(record, 0);
    QVERIFY(page);
    page->onBtnAdd();
    QTRY_COMPARE_WITH_TIMEOUT(FancyMessageBox::Instance()->text(), QString("A channel holds at most 32 configurations."),
        30000);
    page->onApply();
    QTRY_VERIFY_WITH_TIMEOUT(!m_transport.saves.isEmpty(), 30000);
    QCOMPARE(m_transport.saves.last().bytes.mid(Dc::blockOffset(1), Dc::kChannelBlockBytes),
             record.mid(Dc::blockOffset(1), Dc::kChannelBlockBytes));
    // A channel with a free entry between used ones: the new one fills it.
    m_transport.saves.clear();
    page = openDigital(digitalRecord(2, 0, {{"10.0.0.1", "", "10.0.0.3"}}), 0);
    QVERIFY(page);
    CRemoteChannelDlg *dialog = page->remoteChannelDialog();
    DeviceTest::whenModal<CRemoteChannelDlg>([&](CRemoteChannelDlg *shown) {
        shown->onUpdateDeviceCofnig(kDevice, -1, 64, remoteInfo(false), 1);
        shown->lineEditIPAddress->setText("10.0.0.2");
        shown->onbtnOK();
    });
    page->onBtnAdd();
    QCOMPARE(dialog->lineEditCfgName->text(), QString("chConfig2"));
    page->onApply();
    QTRY_VERIFY_WITH_TIMEOUT(!m_transport.saves.isEmpty(), 30000);
    const QByteArray saved = m_transport.saves.last().bytes;
    QCOMPARE(addressAt(saved, 0, 1), QString("10.0.0.2"));
    QCOMPARE(addressAt(saved, 0, 2), QString("10.0.0.3"));
}

void TestChannelPages::deleteClosesTheGap_data()
{
    QTest::addColumn<QStringList>("sources");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<int>("deletedRow");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("chosenAfter");
    const QStringList three{"10.0.0.1", "10.0.0.2", "10.0.0.3"};
    QTest::newRow("middle, chosen behind") << three << 3 << 1 << QStringList{"10.0.0.1", "10.0.0.3"} << 2;
    QTest::newRow("the chosen one") << three << 2 << 1 << QStringList{"10.0.0.1", "10.0.0.3"} << 0;
    QTest::newRow("behind the chosen") << three << 1 << 2 << QStringList{"10.0.0.1", "10.0.0.2"} << 1;
    QTest::newRow("none chosen") << three << 0 << 0 << QStringList{"10.0.0.2", "10.0.0.3"} << 0;
    QTest::newRow("with a gap") << QStringList{"10.0.0.1", "", "10.0.0.3", "10.0.0.4"} << 4 << 1
                                << QStringList{"10.0.0.1", "10.0.0.4"} << 2;
}

void TestChannelPages::deleteClosesTheGap()
{
    QFETCH(QStringList, sources);
    QFETCH(int, chosen);
    QFETCH(int, deletedRow);
    QFETCH(QStringList, after);
    QFETCH(int, chosenAfter);
    CDigitalChannelConfig *page = openDigital(digitalRecord(2, 0, {sources}, {chosen}), 0);
    QVERIFY(page);
    // Delete before any row was clicked does nothing.
    page->onBtnDelete();
    const QModelIndex index = page->tableViewNetConfigList->model()->index(deletedRow, 1);
    page->tableViewNetConfigList->setCurrentIndex(index);
    page->onClickedRow(index);
    page->onBtnDelete();
    page->onApply();
    QTRY_VERIFY_WITH_TIMEOUT(!m_transport.saves.isEmpty(), 30000);
    const QByteArray saved = m_transport.saves.last().bytes;
    for (int e = 0; e < Dc::kMaxSources; ++e)
        QCOMPARE(addressAt(saved, 0, e), e < after.size() ? after.at(e) : QString());
    QCOMPARE(saved.mid(Dc::sourceOffset(0, int(after.size())), Dc::kSourceBytes), QByteArray(Dc::kSourceBytes, '\0'));
    QCOMPARE(RecordField::int32At(saved, Dc::blockOffset(0) + Dc::kCurrentSource), chosenAfter);
}

void TestChannelPages::rowsEditTheirOwnEntry()
{
    CDigitalChannelConfig *page = openDigital(digitalRecord(2, 0, {{"10.0.0.1", "", "10.0.0.3"}}), 0);
    QVERIFY(page);
    auto *model = page->tableViewNetConfigList->model();
    QCOMPARE(model->data(model->index(1, 0)).toString(), QString("3"));
    DeviceTest::whenModal<CRemoteChannelDlg>([&](CRemoteChannelDlg *shown) {
        shown->onUpdateDeviceCofnig(kDevice, -1, 64, remoteInfo(false), 1);
        QCOMPARE(shown->lineEditIPAddress->text(), QString("10.0.0.3"));
        shown->lineEditIPAddress->setText("10.0.0.33");
        shown->onbtnOK();
    });
    page->onDoubleClickedRow(model->index(1, 1));
    QCOMPARE(model->data(model->index(1, 3)).toString(), QString("10.0.0.33"));
    page->onApply();
    QTRY_VERIFY_WITH_TIMEOUT(!m_transport.saves.isEmpty(), 30000);
    const QByteArray saved = m_transport.saves.last().bytes;
    QCOMPARE(addressAt(saved, 0, 1), QString());
    QCOMPARE(addressAt(saved, 0, 2), QString("10.0.0.33"));
}

void TestChannelPages::localSearchListsInDeviceOrder()
{
    CRemoteChannelDlg *dialog = filledDialog(false);
    dialog->onbtnSearch();
    QVERIFY(!dialog->tableViewDevice->isEnabled());
    QCOMPARE(m_transport.reads.last().command, 65);
    QCOMPARE(m_transport.reads.last().extra, -1);
    dialog->onUpdateSearchDevice(kDevice, -1, 65,
                                 localAnswer({{"ten", {192, 168, 1, 10}, 34567, 0, QByteArray()},
                                              {"twohundred", {192, 168, 1, 200}, 34568, 0, QByteArray()},
                                              {"office", {10, 0, 0, 5}, 34570, 0, QByteArray()},
                                              {"ten again", {192, 168, 1, 10}, 34569, 0, QByteArray()}}),
                                 1, Rs::kLocalSize);
    QVERIFY(dialog->tableViewDevice->isEnabled());
    // By the address bytes as a little-endian signed number: .200 first,
    // then the last bytes 5 and 10; the empty records of the answer are no
    // device; a repeated address keeps the later record.
    QCOMPARE(column(dialog->resultModel(), 3), QStringList({"192.168.1.200", "10.0.0.5", "192.168.1.10"}));
    QCOMPARE(column(dialog->resultModel(), 1), QStringList({"twohundred", "office", "ten again"}));
    // Every column shows whole within the dialog's width: the captions,
    // and the serial numbers' column last, with no scroll bar.
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QTableView *table = dialog->tableViewDevice;
    QHeaderView *header = table->horizontalHeader();
    QTRY_VERIFY_WITH_TIMEOUT(header->sectionViewportPosition(5) + header->sectionSize(5) <= table->viewport()->width(),
        30000);
    QVERIFY(!table->horizontalScrollBar()->isVisible());
    QFont bold = header->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    for (int c = 0; c < 6; ++c) {
        const QString caption = dialog->resultModel()->horizontalHeaderItem(c)->text();
        QVERIFY2(header->sectionSize(c) >= metrics.horizontalAdvance(caption) + 12, qPrintable(caption));
    }
    dialog->onClickedRow(dialog->resultModel()->index(2, 0));
    QCOMPARE(dialog->lineEditIPAddress->text(), QString("192.168.1.10"));
    QCOMPARE(dialog->lineEditPortNum->text(), QString("34569"));
}

// Each found device as "name a.b.c.d"; the rows they give, top down.
void TestChannelPages::localSearchOrder_data()
{
    QTest::addColumn<QStringList>("found");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("last byte 200 before 10") << QStringList{"ten 192.168.1.10", "twohundred 192.168.1.200"}
                                             << QStringList{"twohundred 192.168.1.200", "ten 192.168.1.10"};
    QTest::newRow("the last byte counts most") << QStringList{"office 10.0.0.6", "hall 192.168.1.5"}
                                               << QStringList{"hall 192.168.1.5", "office 10.0.0.6"};
    QTest::newRow("the first byte counts least") << QStringList{"b 192.0.0.5", "a 10.0.0.5"}
                                                 << QStringList{"a 10.0.0.5", "b 192.0.0.5"};
    QTest::newRow("128 and above before 127")
        << QStringList{"low 10.0.0.127", "top 10.0.0.255", "mid 10.0.0.128", "zero 10.0.0.0"}
        << QStringList{"mid 10.0.0.128", "top 10.0.0.255", "zero 10.0.0.0", "low 10.0.0.127"};
    QTest::newRow("a repeated address keeps the later record")
        << QStringList{"first 172.16.0.9", "other 172.16.0.3", "second 172.16.0.9"}
        << QStringList{"other 172.16.0.3", "second 172.16.0.9"};
}

// The table lists a local search in its result order, and a click on a row
// takes that row's device.
void TestChannelPages::localSearchOrder()
{
    QFETCH(QStringList, found);
    QFETCH(QStringList, rows);
    QList<Found> devices;
    for (int i = 0; i < found.size(); ++i) {
        const QStringList parts = found.at(i).split(' ');
        QList<int> address;
        for (const QString &octet : parts.at(1).split('.'))
            address << octet.toInt();
        devices << Found{parts.at(0).toUtf8(), address, 30000 + i, 0, QByteArray()};
    }
    CRemoteChannelDlg *dialog = filledDialog(false);
    dialog->onbtnSearch();
    dialog->onUpdateSearchDevice(kDevice, -1, 65, localAnswer(devices), 1, Rs::kLocalSize);
    QStringList shown;
    const QStringList names = column(dialog->resultModel(), 1);
    const QStringList addresses = column(dialog->resultModel(), 3);
    for (int row = 0; row < names.size(); ++row)
        shown << names.at(row) + ' ' + addresses.value(row);
    QCOMPARE(shown, rows);
    for (int row = 0; row < rows.size(); ++row) {
        dialog->onClickedRow(dialog->resultModel()->index(row, 0));
        QCOMPARE(dialog->lineEditIPAddress->text(), rows.at(row).section(' ', 1));
    }
}

void TestChannelPages::searchAnswerIsReadByItsForm_data()
{
    QTest::addColumn<bool>("extended");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("addresses");
    QTest::addColumn<QString>("toast");
    const QList<Found> found{{"cam", {10, 1, 1, 5}, 80, 1, "SN5"}, {"nvr", {10, 1, 1, 6}, 34567, 0, "SN6"}};
    QTest::newRow("extended") << true << Rs::kExtendedSize << 2 << QStringList{"10.1.1.5", "10.1.1.6"} << "";
    QTest::newRow("extended, count above 256") << true << Rs::kExtendedSize << 100000 << QStringList{} << "";
    QTest::newRow("extended sent, local answered") << true << Rs::kLocalSize << 2 << QStringList{}
                                                   << "The device search answer has an unexpected size (72000 bytes).";
    QTest::newRow("local sent, extended answered") << false << Rs::kExtendedSize << 2 << QStringList{}
                                                   << "The device search answer has an unexpected size (143364 bytes).";
}

void TestChannelPages::searchAnswerIsReadByItsForm()
{
    QFETCH(bool, extended);
    QFETCH(int, size);
    QFETCH(int, count);
    QFETCH(QStringList, addresses);
    QFETCH(QString, toast);
    CRemoteChannelDlg *dialog = filledDialog(extended);
    dialog->comboBoxProtocol1->setCurrentIndex(0);
    dialog->onbtnSearch();
    QCOMPARE(m_transport.reads.last().extra, extended ? 0x81 : -1);
    const QList<Found> found{{"cam", {10, 1, 1, 5}, 80, 1, "SN5"}, {"nvr", {10, 1, 1, 6}, 34567, 0, "SN6"}};
    QByteArray answer = size == Rs::kExtendedSize ? extendedAnswer(found, count) : localAnswer(found);
    dialog->onUpdateSearchDevice(kDevice, -1, 65, answer, 1, size);
    QVERIFY(dialog->tableViewDevice->isEnabled());
    if (!toast.isEmpty()) {
        QCOMPARE(FancyMessageBox::Instance()->text(), toast);
        QCOMPARE(dialog->resultModel()->rowCount(), 0);
        return;
    }
    if (count > 256) {
        // Bounded by the list's 256 entries.
        QCOMPARE(dialog->resultModel()->rowCount(), 256);
        return;
    }
    QCOMPARE(column(dialog->resultModel(), 3), addresses);
    QCOMPARE(column(dialog->resultModel(), 5), QStringList({"SN5", "SN6"}));
    // An ONVIF camera: its protocol chosen, no address change.
    dialog->onClickedRow(dialog->resultModel()->index(0, 0));
    QCOMPARE(dialog->comboBoxProtocol->currentText(), QString("ONVIF"));
    QVERIFY(!dialog->toolButtonNetCommonConfig->isEnabled());
    dialog->onClickedRow(dialog->resultModel()->index(1, 0));
    QCOMPARE(dialog->comboBoxProtocol->currentText(), QString("NETIP"));
    QVERIFY(dialog->toolButtonNetCommonConfig->isEnabled());
}

void TestChannelPages::failedSearchFreesTheTable()
{
    CDigitalChannelConfig *page = openDigital(digitalRecord(2, 0, {{"10.0.0.1"}}), -1);
    QVERIFY(page);
    CRemoteChannelDlg *dialog = page->remoteChannelDialog();
    dialog->setRemoteChannelConfig(nullptr, 1, 0, kDevice, 0);
    dialog->onUpdateDeviceCofnig(kDevice, -1, 64, remoteInfo(false), 1);
    m_transport.setRecord(kDevice, -1, 65, QByteArray(), -11);
    dialog->onbtnSearch();
    QVERIFY(!dialog->tableViewDevice->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(dialog->tableViewDevice->isEnabled(), 30000);
    QVERIFY(FancyMessageBox::Instance()->text().startsWith("Device search failed"));
    // A failed read of the recorder's information is told as well.
    m_transport.setRecord(kDevice, -1, 64, QByteArray(), -11);
    dialog->setRemoteChannelConfig(nullptr, 1, 0, kDevice, 0);
    QTRY_VERIFY_WITH_TIMEOUT(FancyMessageBox::Instance()->text().startsWith("Remote channel information could not be read"),
        30000);
}

void TestChannelPages::remoteChannelOkRefusesAnEmptySource_data()
{
    QTest::addColumn<bool>("nat");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<QString>("stored");
    QTest::newRow("empty address") << false << "" << "" << "Please enter the IP address." << "";
    QTest::newRow("address") << false << "10.0.0.9" << "" << "" << "10.0.0.9";
    QTest::newRow("NAT without serial") << true << "10.0.0.9" << "" << "Please enter the SeriesID." << "";
    QTest::newRow("NAT serial") << true << "" << "ABCDEF0123" << "" << "ABCDEF0123";
}

void TestChannelPages::remoteChannelOkRefusesAnEmptySource()
{
    QFETCH(bool, nat);
    QFETCH(QString, address);
    QFETCH(QString, serial);
    QFETCH(QString, toast);
    QFETCH(QString, stored);
    CRemoteChannelDlg *dialog = filledDialog(false, true);
    dialog->show();
    if (nat)
        dialog->comboBoxProtocol->setCurrentIndex(dialog->comboBoxProtocol->findData(3));
    QCOMPARE(dialog->lineEditOtherAddress->isVisible(), nat);
    QCOMPARE(dialog->labelIPAddress->text(), nat ? QString("SeriesID") : QString("IPAddress"));
    dialog->lineEditIPAddress->setText(address);
    dialog->lineEditOtherAddress->setText(serial);
    dialog->onbtnOK();
    if (!toast.isEmpty()) {
        QCOMPARE(FancyMessageBox::Instance()->text(), toast);
        QVERIFY(dialog->isVisible());
        return;
    }
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    const QByteArray entry = dialog->getRemoteChannelConfig();
    QCOMPARE(RecordField::textAt(entry, Dc::kAddress, Dc::kAddressBytes), stored);
    QCOMPARE(RecordField::int32At(entry, Dc::kProtocol), nat ? 3 : 0);
}

void TestChannelPages::natEditChangesOnlyTheDialogsCopy()
{
    QByteArray entry(CRemoteChannelDlg::kEntryBytes, '\0');
    RecordField::setTextAt(entry, Dc::kAddress, Dc::kAddressBytes, QByteArray("SERIAL42"));
    RecordField::setInt32At(entry, Dc::kProtocol, 3);
    RecordField::setInt32At(entry, Dc::kPort, 9000);
    const QByteArray before = entry;
    CRemoteChannelDlg dialog(nullptr, 0);
    dialog.setRemoteChannelConfig(&entry, -1, 0, kDevice, 0);
    dialog.onUpdateDeviceCofnig(kDevice, -1, 64, remoteInfo(false, true), 1);
    QCOMPARE(entry, before);
    QCOMPARE(dialog.lineEditOtherAddress->text(), QString("SERIAL42"));
    QCOMPARE(dialog.lineEditPortNum->text(), QString("34567"));
}

void TestChannelPages::addressChangeRequestBytes_data()
{
    QTest::addColumn<QByteArray>("deviceName");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QByteArray>("passwordField");
    // RFC 4648 section 10 vectors through the vendor rule.
    QTest::newRow("Hikvision, 3 bytes") << QByteArray("Hikvision") << "foo" << QByteArray("Zm9v");
    QTest::newRow("Dahua, 1 byte") << QByteArray("Dahua") << "f" << QByteArray("Zg==");
    QTest::newRow("Jovision, 5 bytes") << QByteArray("Jovision") << "fooba" << QByteArray("Zm9vYmE=");
    QTest::newRow("other letter case") << QByteArray("hikvision") << "foo" << QByteArray("foo");
    QTest::newRow("24 bytes fill the field") << QByteArray("Dahua") << QString(24, 'x')
                                              << QByteArray(QByteArray(24, 'x').toBase64());
}

void TestChannelPages::addressChangeRequestBytes()
{
    QFETCH(QByteArray, deviceName);
    QFETCH(QString, password);
    QFETCH(QByteArray, passwordField);
    CRemoteNetSetDlg dialog(nullptr);
    dialog.deviceRecord.replace(Rs::kLanDeviceName, deviceName.size(), deviceName);
    dialog.hasDeviceRecord = true;
    dialog.recorderChannel = 2;
    dialog.deviceTypeCode = 1;
    dialog.show();
    dialog.lineEditIPAddress->setText("192.168.1.20");
    dialog.lineEditNetMask->setText("255.255.254.0");
    dialog.lineEditDefaultGateWay->setText("192.168.1.1");
    dialog.lineEditUserName->setText("admin");
    dialog.lineEditPassword->setText(password);
    dialog.onbtnOK();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const QByteArray request = dialog.ipSetRequest;
    QCOMPARE(request.size(), Rs::kIpSetSize);
    QCOMPARE(RecordField::int32At(request, Rs::kRecorderChannel), 2);
    QCOMPARE(RecordField::int32At(request, Rs::kDeviceTypeCode), 1);
    QCOMPARE(request.mid(Rs::kDeviceRecord + Rs::kLanAddress, 12),
             QByteArray::fromHex("c0a80114" "fffffe00" "c0a80101"));
    QCOMPARE(request.mid(Rs::kLoginName, 6), QByteArray("admin\0", 6));
    QCOMPARE(request.mid(Rs::kLoginPassword, Rs::kLoginPasswordBytes),
             passwordField.leftJustified(Rs::kLoginPasswordBytes, '\0'));
    QCOMPARE(RecordField::int32At(request, Rs::kIpSetLast), 1);
}

void TestChannelPages::addressChangeRefusals_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("gateway");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("toast");
    QTest::newRow("part above 255") << "192.168.1.300" << "255.255.255.0" << "192.168.1.1" << ""
                                    << "IPAddress is not a valid IPv4 address.";
    QTest::newRow("missing part") << "192.168.1" << "255.255.255.0" << "192.168.1.1" << ""
                                  << "IPAddress is not a valid IPv4 address.";
    QTest::newRow("no dots") << "3232235777" << "255.255.255.0" << "192.168.1.1" << ""
                             << "IPAddress is not a valid IPv4 address.";
    QTest::newRow("letters in the gateway") << "192.168.1.5" << "255.255.255.0" << "192.168.a.1" << ""
                                            << "DefaultGateWay is not a valid IPv4 address.";
    QTest::newRow("non-contiguous mask") << "192.168.1.5" << "255.0.255.0" << "192.168.1.1" << ""
                                         << "The net mask is not a valid mask.";
    QTest::newRow("password too long for its field") << "192.168.1.5" << "255.255.255.0" << "192.168.1.1"
                                                     << QString(25, 'p') << "The password is too long.";
}

void TestChannelPages::addressChangeRefusals()
{
    QFETCH(QString, address);
    QFETCH(QString, mask);
    QFETCH(QString, gateway);
    QFETCH(QString, password);
    QFETCH(QString, toast);
    CRemoteNetSetDlg dialog(nullptr);
    dialog.deviceRecord.replace(Rs::kLanDeviceName, 5, "Dahua");
    dialog.hasDeviceRecord = true;
    dialog.show();
    const QByteArray before = dialog.deviceRecord;
    dialog.lineEditIPAddress->setText(address);
    dialog.lineEditNetMask->setText(mask);
    dialog.lineEditDefaultGateWay->setText(gateway);
    dialog.lineEditPassword->setText(password);
    dialog.onbtnOK();
    QCOMPARE(FancyMessageBox::Instance()->text(), toast);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.deviceRecord, before);
    QCOMPARE(dialog.ipSetRequest, QByteArray(Rs::kIpSetSize, '\0'));
}

void TestChannelPages::addressDialogKeepsTheCredentials_data()
{
    QTest::addColumn<bool>("firstAccepted"); // the first run ends with OK, else Cancel
    QTest::addColumn<bool>("hasRecord");     // the runs change a found device
    QTest::newRow("OK, a found device") << true << true;
    QTest::newRow("Cancel, a found device") << false << true;
    QTest::newRow("OK, the configured address") << true << false;
    QTest::newRow("Cancel, the configured address") << false << false;
}

// The user name and password typed in one run are in their fields in the
// next, and the next change is authorised with them.
void TestChannelPages::addressDialogKeepsTheCredentials()
{
    QFETCH(bool, firstAccepted);
    QFETCH(bool, hasRecord);
    CRemoteNetSetDlg dialog(nullptr);
    const auto prepare = [&](const QString &callerPassword) {
        // The caller hands its own fields over on every run.
        dialog.loginName = QStringLiteral("caller");
        dialog.loginPassword = callerPassword;
        dialog.hasDeviceRecord = hasRecord;
        dialog.addressText = QStringLiteral("192.168.1.20");
        dialog.fallbackNetmask = {255, 255, 255, 0};
        dialog.fallbackGateway = {192, 168, 1, 1};
        Ipv4Fields::setAddressAt(dialog.deviceRecord, Rs::kLanAddress, {192, 168, 1, 30});
        Ipv4Fields::setAddressAt(dialog.deviceRecord, Rs::kLanNetmask, {255, 255, 255, 0});
        Ipv4Fields::setAddressAt(dialog.deviceRecord, Rs::kLanGateway, {192, 168, 1, 1});
    };
    prepare(QStringLiteral("first"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClicks(dialog.lineEditUserName, "installer");
    QTest::keyClicks(dialog.lineEditPassword, "s3cret");
    if (firstAccepted)
        dialog.toolButtonOK->click();
    else
        dialog.toolButtonCancel->click();
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), 30000);

    prepare(QStringLiteral("second"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.lineEditUserName->text(), QString("installer"));
    QCOMPARE(dialog.lineEditPassword->text(), QString("s3cret"));
    dialog.toolButtonOK->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.ipSetRequest.mid(Rs::kLoginName, Rs::kLoginNameBytes),
             QByteArray("installer").leftJustified(Rs::kLoginNameBytes, '\0'));
    QCOMPARE(dialog.ipSetRequest.mid(Rs::kLoginPassword, Rs::kLoginPasswordBytes),
             QByteArray("s3cret").leftJustified(Rs::kLoginPasswordBytes, '\0'));
}

void TestChannelPages::autoProposesTheNextAddress()
{
    CRemoteNetSetDlg dialog(nullptr);
    dialog.recorderAddress = {192, 168, 1, 7};
    dialog.recorderNetmask = {255, 255, 255, 0};
    dialog.recorderGateway = {192, 168, 1, 1};
    dialog.onBtnAuto();
    QCOMPARE(dialog.lineEditIPAddress->text(), QString("192.168.1.8"));
    QCOMPARE(dialog.lineEditNetMask->text(), QString("255.255.255.0"));
    QCOMPARE(dialog.lineEditDefaultGateWay->text(), QString("192.168.1.1"));
    dialog.lineEditIPAddress->setText("typed");
    dialog.recorderAddress = {192, 168, 1, 255};
    dialog.onBtnAuto();
    QCOMPARE(dialog.lineEditIPAddress->text(), QString("typed"));
    QCOMPARE(FancyMessageBox::Instance()->text(),
             QString("No address can be proposed after the recorder's address 192.168.1.255."));
}

void TestChannelPages::statusColumns()
{
    RecordBuilder record(Cs::kSize);
    const struct
    {
        const char *name, *max, *current, *status;
    } entries[] = {{"D01", "1920x1080", "1280x720", "Connected"},
                   {"D02", "0x0", "0x0", "connected"},
                   {"D03", "Unknown", "Unknown", "NoConfig"},
                   {"D04", "1920x1080", "0x0 / 720P", ""},
                   {"", "x", "x", "Offline"},
                   {"D06", "1", "1", "Offline"}};
    for (int i = 0; i < 6; ++i) {
        const int at = i * Cs::kEntryBytes;
        record.text(at + Cs::kChannelName, Cs::kChannelNameBytes, entries[i].name)
            .text(at + Cs::kMaxResolution, Cs::kResolutionBytes, entries[i].max)
            .text(at + Cs::kCurrentResolution, Cs::kResolutionBytes, entries[i].current)
            .text(at + Cs::kStatus, Cs::kStatusBytes, entries[i].status);
    }
    QVERIFY(ConfigPageHarness::bind(m_transport, m_device, -1));
    DeviceConfigHarness::container()->onReturnMainPanel();
    m_transport.setRecord(kDevice, -1, CDigitalChannelStatusConfig::kCommand, record);
    auto *page = ConfigPageHarness::open<CDigitalChannelStatusConfig>(kChannelStatusFunction);
    QVERIFY(page);
    auto *model = qobject_cast<QStandardItemModel *>(page->tableViewDigitalChannelStatus->model());
    QCOMPARE(column(model, 0), QStringList({"D01", "D02", "D03", "D04"}));
    QCOMPARE(column(model, 1), QStringList({"1920x1080", "UnKnown", "UnKnown", "1920x1080"}));
    QCOMPARE(column(model, 2), QStringList({"1280x720", "UnKnown", "UnKnown", "UnKnown / 720P"}));
    QCOMPARE(column(model, 3), QStringList({"Connected", "connected", "NoConfig", ""}));
    QVERIFY(!page->toolButtonOK->isVisible());
}

void TestChannelPages::channelModeTableColumns()
{
    RecordBuilder record(Cm::kSize);
    record.byte(Cm::kPlaybackInfoValid, 1).int32(Cm::kModeCount, 2).int32(Cm::kCurrentMode, 1);
    // Mode 0: 4 analog AHDH and 4 network 1080P; mode 1: 8 network 720P.
    record.byte(Cm::modeOffset(0) + Cm::kAnalogCounts + 3, 4).byte(Cm::modeOffset(0) + Cm::kNetCounts + 3, 4);
    record.byte(Cm::modeOffset(1) + Cm::kNetCounts + 2, 8);
    record.byte(Cm::modeOffset(1) + Cm::kNetCounts + 6, 8).byte(Cm::modeOffset(1) + Cm::kAnalogCounts + 6, 8);
    // A count past the valid modes is not looked at.
    record.byte(Cm::modeOffset(2) + Cm::kAnalogCounts + 5, 9);
    m_device.abilities = {};
    QVERIFY(ConfigPageHarness::bind(m_transport, m_device, -1));
    DeviceConfigHarness::container()->onReturnMainPanel();
    m_transport.setRecord(kDevice, -1, CChannelModeConfig::kCommand, record);
    auto *page = ConfigPageHarness::open<CChannelModeConfig>(kChannelModeFunction);
    QVERIFY(page);
    QCOMPARE(page->headerLabels(), QStringList({" ", "AHDH", " ", "1080P", "720P"}));
    // The table takes the page's free width, up to its 800 pixels, and its
    // columns share what it shows: no column hides behind a scroll bar.
    QTableView *table = page->tableViewChannelMode;
    QCOMPARE(table->width(), table->maximumWidth());
    QVERIFY(!table->horizontalScrollBar()->isVisible());
    QVERIFY(table->horizontalHeader()->sectionViewportPosition(4) + table->columnWidth(4)
            <= table->viewport()->width());
    QVERIFY(table->columnWidth(0) >= table->viewport()->width() / 5);
    auto *model = qobject_cast<QStandardItemModel *>(page->tableViewChannelMode->model());
    QCOMPARE(column(model, 1), QStringList({"4", "."}));
    QCOMPARE(column(model, 4), QStringList({".", "8"}));
    QCOMPARE(model->item(1, 0)->checkState(), Qt::Checked);
    QVERIFY(!model->item(0, 2)->isCheckable());
    QVERIFY(page->labelPlsybackNum->isVisible());
    QCOMPARE(page->labelPlsybackNum->text(), QString("8"));
    QVERIFY(!page->labelPlaybackDefault->isVisible());
    QVERIFY(!page->checkBoxCustom->isVisible());
    // The ticked row becomes the current mode; the rest goes back as read.
    page->onClickedDevicesTable(model->index(0, 1));
    page->onSaveConfig();
    QTRY_VERIFY_WITH_TIMEOUT(!m_transport.saves.isEmpty(), 30000);
    QByteArray expected = record;
    RecordField::setInt32At(expected, Cm::kCurrentMode, 0);
    RecordField::setInt32At(expected, Cm::kCustomLayout, 0);
    QCOMPARE(m_transport.saves.last().bytes, expected);
}

void TestChannelPages::channelModeTilesSwitchAtTheBorder()
{
    RecordBuilder record(Cm::kSize);
    record.int32(Cm::kModeCount, 1).int32(Cm::kCurrentMode, 0).byte(Cm::kCustomEnabled, 1);
    record.int32(Cm::kCustomLayout, 8).int32(Cm::kCustomRowLimit, 0);
    record.byte(Cm::modeOffset(0) + Cm::kAnalogCounts + 3, 4).byte(Cm::modeOffset(0) + Cm::kNetCounts + 3, 4);
    const int row = Cm::customRowOffset(0);
    record.byte(row + Cm::kLayoutSupported + 3, 1).byte(row + Cm::kLayoutSupported + 7, 1);
    record.int32(row + Cm::kMaxDigital, 8).int32(row + Cm::kMaxAnalog, 4).int32(row + Cm::kChannelTotal, 8);
    for (int n = 0; n < 4; ++n)
        record.byte(Cm::kChannelKinds + n, 1);
    const auto captions = [](CChannelModeConfig *page) {
        QStringList texts;
        for (int n = 1; n <= 8; ++n)
            texts << page->tile(n)->caption() + (page->tile(n)->switchVisible() ? "*" : "");
        return texts;
    };
    for (bool xpoe : {false, true}) {
        m_device.abilities = xpoe ? QList<int>{10, 200} : QList<int>{10};
        QVERIFY(ConfigPageHarness::bind(m_transport, m_device, -1));
        DeviceConfigHarness::container()->onReturnMainPanel();
        m_transport.setRecord(kDevice, -1, CChannelModeConfig::kCommand, record);
        auto *page = ConfigPageHarness::open<CChannelModeConfig>(kChannelModeFunction);
        QVERIFY(page);
        const QString a = xpoe ? "XPOE" : "A";
        QCOMPARE(captions(page), QStringList({a + "1", a + "2", a + "3", a + "4*", "D1", "D2", "D3", "D4"}));
        emit page->tile(4)->updateChannelMode(4);
        QCOMPARE(captions(page), QStringList({a + "1", a + "2", a + "3*", "D1*", "D2", "D3", "D4", "D5"}));
        // Layout 8: a large first tile and the others around it.
        int r = 0, c = 0, rs = 0, cs = 0;
        page->tileGrid()->getItemPosition(page->tileGrid()->indexOf(page->tile(1)), &r, &c, &rs, &cs);
        QCOMPARE(QList<int>({r, c, rs, cs}), QList<int>({0, 0, 3, 3}));
        page->tileGrid()->getItemPosition(page->tileGrid()->indexOf(page->tile(8)), &r, &c, &rs, &cs);
        QCOMPARE(QList<int>({r, c}), QList<int>({3, 0}));
        page->onSaveConfig();
        QTRY_VERIFY_WITH_TIMEOUT(!m_transport.saves.isEmpty(), 30000);
        const QByteArray saved = m_transport.saves.last().bytes;
        QCOMPARE(saved.mid(Cm::kChannelKinds, 8), QByteArray::fromHex("0101010000000000"));
        m_transport.saves.clear();
    }
    m_device.abilities = {};
}

void TestChannelPages::channelModeSecondFillTicksItsLayout_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QStringList>("ticked");
    QTest::newRow("7: no such button") << 7 << QStringList{};
    QTest::newRow("0: outside 1..64") << 0 << QStringList{};
    QTest::newRow("4") << 4 << QStringList{"4"};
}

// After a device whose custom layout is 8, the next record's layout alone
// decides which layout button is ticked.
void TestChannelPages::channelModeSecondFillTicksItsLayout()
{
    QFETCH(int, layout);
    QFETCH(QStringList, ticked);
    const auto recordWith = [](int size) {
        RecordBuilder record(Cm::kSize);
        record.int32(Cm::kModeCount, 1).int32(Cm::kCurrentMode, 0).byte(Cm::kCustomEnabled, 1);
        record.int32(Cm::kCustomLayout, size).int32(Cm::kCustomRowLimit, 0);
        record.byte(Cm::modeOffset(0) + Cm::kAnalogCounts + 3, 4).byte(Cm::modeOffset(0) + Cm::kNetCounts + 3, 4);
        const int row = Cm::customRowOffset(0);
        record.byte(row + Cm::kLayoutSupported + 3, 1).byte(row + Cm::kLayoutSupported + 7, 1);
        record.int32(row + Cm::kMaxDigital, 8).int32(row + Cm::kMaxAnalog, 4).int32(row + Cm::kChannelTotal, 8);
        return QByteArray(record);
    };
    const auto tickedButtons = [](const CChannelModeConfig *page) {
        QStringList texts;
        for (const QAbstractButton *button : page->layoutGroup->buttons())
            if (button->isChecked())
                texts << button->text();
        return texts;
    };
    m_device.abilities = {10};
    const auto guard = qScopeGuard([this] { m_device.abilities = {}; });
    const auto fill = [&](int size) -> CChannelModeConfig * {
        if (!ConfigPageHarness::bind(m_transport, m_device, -1))
            return nullptr;
        DeviceConfigHarness::container()->onReturnMainPanel();
        m_transport.setRecord(kDevice, -1, CChannelModeConfig::kCommand, recordWith(size));
        return ConfigPageHarness::open<CChannelModeConfig>(kChannelModeFunction);
    };
    CChannelModeConfig *first = fill(8);
    QVERIFY(first);
    QCOMPARE(tickedButtons(first), QStringList{"8"});
    CChannelModeConfig *second = fill(layout);
    QVERIFY(second);
    QCOMPARE(tickedButtons(second), ticked);
}

void TestChannelPages::tabsFollowTheDevice_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("digital");
    QTest::addColumn<QStringList>("tabs");
    QTest::newRow("no digital channel") << 0 << 0 << QStringList{"Channel Mode"};
    QTest::newRow("recorder") << 1 << 4 << QStringList{"Channel Status", "Channel Mode"};
    QTest::newRow("type 3") << 3 << 4 << QStringList{"Digital Channel", "Channel Status", "Channel Mode"};
}

void TestChannelPages::tabsFollowTheDevice()
{
    QFETCH(int, type);
    QFETCH(int, digital);
    QFETCH(QStringList, tabs);
    ConfigPageHarness::Device device = m_device;
    device.type = type;
    device.digitalChannels = digital;
    QVERIFY(ConfigPageHarness::bind(m_transport, device, -1));
    m_transport.setRecord(kDevice, -1, CDigitalChannelConfig::kCommand,
                          digitalRecord(4, 0, {{"10.0.0.1", "10.0.0.2"}}, {1}));
    CChannelManagerConfig manager(nullptr);
    manager.show();
    QStringList shown;
    for (int i = 0; i < manager.tabWidget()->count(); ++i)
        shown << manager.tabWidget()->tabText(i);
    QCOMPARE(shown, tabs);
    if (type == 3) {
        manager.resize(1000, 760);
        QTRY_VERIFY_WITH_TIMEOUT(manager.digitalChannelPage()->isEnabled(), 30000);
        const QString folder = KitTest::galleryFolder() + "/config";
        QVERIFY(QDir().mkpath(folder));
        QCOMPARE(KitTest::saveGalleryPicture(&manager, folder, "CChannelManagerConfig"), QString());
    }
}

QTEST_MAIN(TestChannelPages)
#include "TestChannelPages.moc"
