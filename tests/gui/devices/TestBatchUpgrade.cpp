// The batch upgrade page with the real core library and devsim: rows step
// through their progress to a result, a refused firmware file fails its rows
// and gives the "Upgrade" button back, and so does a start the library refuses.
#include "CBatchUpgradeWidget.h"
#include "CGlobalLogic.h"
#include "CItemProcessbarDelegate.h"
#include "CModelManager.h"
#include "DeviceTestSupport.h"
#include "DevsimFixture.h"
#include "KitTestSupport.h"
#include "TestAppDir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

const std::vector<std::string> kDevices{"id=dvr,type=dvr,channels=4,address=127.0.0.81",
                                        "id=ipc,type=ipc,channels=1,address=127.0.0.82",
                                        "id=nvr,type=nvr,channels=8,address=127.0.0.83"};

// What the operator sees in a row's progress and result cells.
struct RowState
{
    QString step;
    int progress = 0;
    QString result;
};

QStandardItemModel *upgradeModel()
{
    return CModelManager::Instance()->getModel(Model_UpgradeDevices);
}

int rowOf(int deviceId)
{
    QStandardItem *item = CModelManager::Instance()->findDeviceItem(Model_UpgradeDevices, deviceId);
    return item ? item->row() : -1;
}

RowState rowState(int deviceId)
{
    const int row = rowOf(deviceId);
    const QStandardItem *progress = upgradeModel()->item(row, CBatchUpgradeWidget::ColumnProgress);
    return {progress->text(), progress->data(Qt::UserRole).toInt(),
            upgradeModel()->item(row, CBatchUpgradeWidget::ColumnResult)->text()};
}

void setChecked(int deviceId, bool checked)
{
    upgradeModel()->item(rowOf(deviceId))->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

bool isChecked(int deviceId)
{
    return upgradeModel()->item(rowOf(deviceId))->checkState() == Qt::Checked;
}

void chooseGroup(CBatchUpgradeWidget &page, const QString &name)
{
    const int index = page.groupBox()->findText(name);
    QVERIFY(index >= 0);
    page.groupBox()->setCurrentIndex(index);
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestBatchUpgrade : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pathLengthRule_data();
    void pathLengthRule();
    void nothingStartsWithoutFileOrDevice();
    void groupFilterAndSelectAll();
    void refusedFileFailsRowsAndReenablesUpgrade();
    void rowsStepThroughProgressToSuccess();
    void gallery();
    void refusedStartReenablesUpgradeWithToast();

private:
    int addDevice(const std::string &id, int group);
    void startUpgrade(const QString &firmware);
    void recordRowStates();

    TestAppDir m_appDir;
    QTemporaryDir m_files;
    DevsimFixture m_sim{kDevices};
    std::unique_ptr<CBatchUpgradeWidget> m_page;
    int m_lobby = 0;
    int m_dvr = 0;
    int m_ipc = 0;
    int m_nvr = 0;
    QMap<int, QList<RowState>> m_seen;
};

void TestBatchUpgrade::initTestCase()
{
    QVERIFY2(m_sim.start(), m_sim.error().c_str());
    QVERIFY(KitTest::loadShippedSkin(m_appDir));
    QVERIFY(KitTest::applyShippedStyleSheet());
    QVERIFY(DeviceTest::loginAdmin());
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    gateway->loadLocalDeviceList();
    QVERIFY(gateway->addGroup(QStringLiteral("Lobby")) > 0);
    Tavrin_DeviceGroupInfo lobby;
    QVERIFY(gateway->getGroupInfoByName(QStringLiteral("Lobby"), &lobby) > 0);
    m_lobby = lobby.ID;
    m_dvr = addDevice("dvr", m_lobby);
    m_ipc = addDevice("ipc", 0);
    m_nvr = addDevice("nvr", 0);
    for (int device : {m_dvr, m_ipc, m_nvr})
        QVERIFY(QTest::qWaitFor(
            [&] {
                Tavrin_DeviceInfo record;
                return gateway->getDeviceInfo(device, &record) > 0 && record.LoginHandle > 0;
            },
            30000));
    // Built after the groups: the page reads them once.
    m_page = std::make_unique<CBatchUpgradeWidget>(nullptr);
    m_page->resize(1100, 500);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    connect(upgradeModel(), &QStandardItemModel::dataChanged, this, &TestBatchUpgrade::recordRowStates);
}

void TestBatchUpgrade::cleanupTestCase()
{
    CBatchUpgradeWidget::setFileChooser({});
    m_page.reset();
    CModelManager::UnInstance();
    CGlobalLogic::UnInstance();
}

int TestBatchUpgrade::addDevice(const std::string &id, int group)
{
    const int device = CGlobalLogic::Instance()->addDevice(
        group, 0, QString::fromStdString(m_sim.device(id)->settings().address), m_sim.port(id), QString(),
        QStringLiteral("admin"), QString(), QString::fromStdString("sim-" + id), 0, 1, 0, 1);
    [&] { QVERIFY(device > 0); }();
    return device;
}

// Each change of a progress cell, as the operator would have seen it.
void TestBatchUpgrade::recordRowStates()
{
    for (int device : {m_dvr, m_ipc, m_nvr}) {
        if (rowOf(device) < 0)
            continue;
        const RowState now = rowState(device);
        QList<RowState> &seen = m_seen[device];
        if (!now.step.isEmpty()
            && (seen.isEmpty() || seen.last().step != now.step || seen.last().progress != now.progress))
            seen.append(now);
    }
}

void TestBatchUpgrade::startUpgrade(const QString &firmware)
{
    m_seen.clear();
    CBatchUpgradeWidget::setFileChooser([firmware](QWidget *, const QString &, const QString &, const QString &) {
        return firmware;
    });
    m_page->browseButton()->click();
    QCOMPARE(m_page->pathEdit()->text(), firmware);
    m_page->upgradeButton()->click();
}

void TestBatchUpgrade::pathLengthRule_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("taken");
    QTest::newRow("256 characters") << 256 << true;
    QTest::newRow("257 characters") << 257 << false;
    QTest::newRow("cancelled dialog") << 0 << false;
}

void TestBatchUpgrade::pathLengthRule()
{
    QFETCH(int, length);
    QFETCH(bool, taken);
    m_page->pathEdit()->setText(QStringLiteral("/before.bin"));
    FancyMessageBox::showMessage(QString());
    QString caption, folder, filter;
    const QString path = length ? QStringLiteral("/") + QString(length - 5, QLatin1Char('f')) + ".bin" : QString();
    QCOMPARE(path.size(), length);
    CBatchUpgradeWidget::setFileChooser([&](QWidget *, const QString &c, const QString &d, const QString &f) {
        caption = c;
        folder = d;
        filter = f;
        return path;
    });
    m_page->browseButton()->click();
    QCOMPARE(caption, QStringLiteral("Upgrade File"));
    QCOMPARE(folder, QStringLiteral("/"));
    QCOMPARE(filter, QStringLiteral("*.zip *.bin"));
    QCOMPARE(m_page->pathEdit()->text(), taken ? path : QStringLiteral("/before.bin"));
    QCOMPARE(DeviceTest::toast(),
             length > CBatchUpgradeWidget::MaxPathLength ? QStringLiteral("The upgrade file path is too long!")
                                                         : QString());
    QVERIFY(!m_page->pathEdit()->isEnabled());
}

void TestBatchUpgrade::nothingStartsWithoutFileOrDevice()
{
    m_page->pathEdit()->clear();
    m_page->upgradeButton()->click();
    QCOMPARE(DeviceTest::toast(), QStringLiteral("Please select one upgrade file"));
    m_page->pathEdit()->setText(QStringLiteral("/firmware.bin"));
    for (int device : {m_dvr, m_ipc, m_nvr})
        setChecked(device, false);
    m_page->upgradeButton()->click();
    QCOMPARE(DeviceTest::toast(), QStringLiteral("Please select one device"));
    QVERIFY(m_page->upgradeButton()->isEnabled());
    QVERIFY(m_seen.isEmpty());
}

void TestBatchUpgrade::groupFilterAndSelectAll()
{
    QTableView *table = m_page->tableView();
    QCOMPARE(m_page->groupBox()->currentText(), QStringLiteral("All"));
    QStringList groups;
    for (int i = 0; i < m_page->groupBox()->count(); ++i)
        groups << m_page->groupBox()->itemText(i);
    QCOMPARE(groups, QStringList({"Default Group", "Lobby", "All"}));

    m_page->selectAllBox()->setChecked(true);
    QVERIFY(isChecked(m_dvr) && isChecked(m_ipc) && isChecked(m_nvr));
    // Lobby shows dvr only; all its rows are checked, so "Select All" stays.
    chooseGroup(*m_page, "Lobby");
    QVERIFY(!table->isRowHidden(rowOf(m_dvr)));
    QVERIFY(table->isRowHidden(rowOf(m_ipc)) && table->isRowHidden(rowOf(m_nvr)));
    QVERIFY(m_page->selectAllBox()->isChecked());
    // Back to all, one unchecked: a group holding it clears "Select All" and with it its rows.
    chooseGroup(*m_page, "All");
    setChecked(m_nvr, false);
    chooseGroup(*m_page, "Default Group");
    QVERIFY(table->isRowHidden(rowOf(m_dvr)));
    QVERIFY(!m_page->selectAllBox()->isChecked());
    QVERIFY(!isChecked(m_ipc) && !isChecked(m_nvr));
    QVERIFY(isChecked(m_dvr)); // hidden rows keep their state
    chooseGroup(*m_page, "All");
    QVERIFY(!m_page->selectAllBox()->isChecked());
    QVERIFY(!table->isRowHidden(rowOf(m_ipc)));
}

// Two checked devices, one of them hidden by the group filter, and a file
// the devices refuse: both rows fail with the device's reason.
void TestBatchUpgrade::refusedFileFailsRowsAndReenablesUpgrade()
{
    const QString firmware = m_files.filePath("not-firmware.bin");
    QVERIFY(writeFile(firmware, QByteArray(4096, 'x')));
    chooseGroup(*m_page, "All");
    setChecked(m_dvr, true);
    setChecked(m_ipc, true);
    setChecked(m_nvr, false);
    chooseGroup(*m_page, "Default Group");
    QVERIFY(m_page->tableView()->isRowHidden(rowOf(m_dvr)));
    startUpgrade(firmware);
    QVERIFY(!m_page->upgradeButton()->isEnabled());
    QCOMPARE(m_page->upgradeDeviceIds(), QList<int>({m_dvr, m_ipc}));
    QTRY_VERIFY_WITH_TIMEOUT(m_page->upgradeButton()->isEnabled(), 30000);

    for (int device : {m_dvr, m_ipc}) {
        const RowState last = rowState(device);
        QCOMPARE(last.step, QStringLiteral("Upgrade Failed"));
        QCOMPARE(last.progress, CItemProcessbarDelegate::Failed);
        QCOMPARE(last.result, CGlobalLogic::getUpgradeErrorString(-11805));
        QCOMPARE(m_seen.value(device).first().step, QStringLiteral("Start Upgrade"));
    }
    QCOMPARE(rowState(m_nvr).step, QString());
    QCOMPARE(DeviceTest::toast(), QStringLiteral("Device:127.0.0.82 Upgrade Failed"));
    for (const char *id : {"dvr", "ipc", "nvr"})
        QCOMPARE(m_sim.control("counters", id)["upgrades"].asInt(), 0);
}

// A firmware file whose name is not ASCII reaches the devices whole; the
// rows go from the start through sending and writing to success.
void TestBatchUpgrade::rowsStepThroughProgressToSuccess()
{
    const QString firmware = m_files.filePath(QStringLiteral("Fïrmwäre-v2.bin"));
    QVERIFY(writeFile(firmware, "HXFW" + QByteArray(200 * 1024, '\x5a')));
    chooseGroup(*m_page, "All");
    setChecked(m_dvr, false);
    setChecked(m_ipc, true);
    setChecked(m_nvr, true);
    startUpgrade(firmware);
    QVERIFY(!m_page->upgradeButton()->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(m_page->upgradeButton()->isEnabled(), 60000);

    for (int device : {m_ipc, m_nvr}) {
        const QList<RowState> seen = m_seen.value(device);
        QStringList steps;
        for (const RowState &state : seen)
            if (steps.isEmpty() || steps.last() != state.step)
                steps << state.step;
        QCOMPARE(steps, QStringList({"Start Upgrade", "SendData", "Upgrading", "Upgrade Success"}));
        int sendingLast = -1;
        for (const RowState &state : seen)
            if (state.step == QLatin1String("SendData")) {
                QVERIFY(state.progress > sendingLast);
                sendingLast = state.progress;
            }
        QCOMPARE(sendingLast, 1000);
        QCOMPARE(seen.last().progress, 1000);
        QCOMPARE(rowState(device).result, QString());
    }
    QCOMPARE(rowState(m_dvr).step, QStringLiteral("Upgrade Failed")); // left from the last run
    QCOMPARE(DeviceTest::toast(), QStringLiteral("Device:127.0.0.83 Upgrade Success"));
    QCOMPARE(m_sim.control("counters", "ipc")["upgrades"].asInt(), 1);
    QCOMPARE(m_sim.control("counters", "nvr")["upgrades"].asInt(), 1);
    QCOMPARE(m_sim.control("counters", "dvr")["upgrades"].asInt(), 0);
}

void TestBatchUpgrade::gallery()
{
    QCOMPARE(KitTest::saveGalleryPicture(m_page.get(), KitTest::galleryFolder(),
                                         QStringLiteral("CBatchUpgradeWidget")),
             QString());
}

// Without a running library nothing can start: no end of batch will come,
// so the page gives the button back at once and says why.
void TestBatchUpgrade::refusedStartReenablesUpgradeWithToast()
{
    Tavrin_Client_UnInit();
    m_page->pathEdit()->setText(m_files.filePath("not-firmware.bin"));
    setChecked(m_ipc, true);
    FancyMessageBox::showMessage(QString());
    m_page->upgradeButton()->click();
    QVERIFY(m_page->upgradeButton()->isEnabled());
    QVERIFY(DeviceTest::toast().startsWith(QStringLiteral("Upgrade Failed")));
}

QTEST_MAIN(TestBatchUpgrade)
#include "TestBatchUpgrade.moc"
