#include "CMessageBox.h"
#include "ConfigPageHarness.h"
#include "DeviceTestSupport.h"
#include "FancyMessageBox.h"
#include "KitTestSupport.h"
#include "RecordField.h"
#include "StorageTestRecords.h"
#include "TestAppDir.h"
#include "storage/CDiskConfig.h"
#include "storage/CDiskPartitionWidget.h"

#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QSignalSpy>
#include <QtTest>
#include <algorithm>

using namespace StorageTestRecords;
namespace sr = StorageRecord;

namespace {

constexpr long kDevice = 7;
constexpr int kDiskFunction = 30;

// Disk 0 is number 1 with a read/write and a snapshot partition; disk 1,
// number 4, has a partition of type 2, one of type 5 (not shown) and a
// read-only one.
RecordBuilder disks()
{
    RecordBuilder record(sr::kSize);
    record.pattern();
    record.byte(sr::kSnapshotSupported, 1).byte(sr::kOperationsAllowed, 1).int32(sr::kDiskCount, 2);
    setDisk(record, 0, 1, {{sr::ReadWrite, 1023, 512, 0}, {sr::Snapshot, 1536, 1024, 3}});
    setDisk(record, 1, 4, {{2, 2048, 0, 0}, {5, 4096, 4096, 0}, {sr::ReadOnly, 100, 50, 0}});
    setDateTime(record, sr::partitionAt(0, 0) + sr::kRecordStart, {2016, 3, 1, 8, 5, 9});
    setDateTime(record, sr::partitionAt(0, 0) + sr::kRecordEnd, {2016, 3, 2, 23, 0, 0});
    setDateTime(record, sr::partitionAt(0, 1) + sr::kRecordStart, {});
    setDateTime(record, sr::partitionAt(0, 1) + sr::kRecordEnd, {2016, 13, 1, 8, 5, 9});
    setDateTime(record, sr::partitionAt(1, 0) + sr::kRecordStart, {});
    setDateTime(record, sr::partitionAt(1, 0) + sr::kRecordEnd, {});
    setDateTime(record, sr::partitionAt(1, 2) + sr::kRecordStart, {});
    setDateTime(record, sr::partitionAt(1, 2) + sr::kRecordEnd, {});
    return record;
}

QStringList rowTexts(const QStandardItemModel *model)
{
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells << model->item(row, column)->text();
        rows << cells.join('|');
    }
    return rows;
}

int controlField(const QByteArray &record, int field)
{
    return RecordField::int32At(record, sr::kControl + field);
}

} // namespace

// The disk manager page and its partition dialog in the real container over
// fixture records; confirmations answered through the message-box hook.
class TestDiskPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void rowsOfTheDisks();
    void countsHeldToTheRecord();
    void sizeTexts_data();
    void sizeTexts();
    void selection_data();
    void selection();
    void actionControlBlocks_data();
    void actionControlBlocks();
    void partitionSendsTheDialogSizes_data();
    void partitionSendsTheDialogSizes();
    void partitionRefused_data();
    void partitionRefused();
    void writeResults_data();
    void writeResults();
    void partitionDialogSizes_data();
    void partitionDialogSizes();

private:
    CDiskConfig *openPage(const QByteArray &record);
    void clickRow(CDiskConfig *page, int row);

    TestAppDir m_appDir;
    FixtureConfigTransport m_transport;
    QStringList m_questions;
    int m_answer = 0;
};

void TestDiskPages::initTestCase()
{
    QVERIFY(KitTest::loadShippedSkin(m_appDir));
    QVERIFY(ConfigPageHarness::showContainer(m_transport));
}

void TestDiskPages::cleanupTestCase()
{
    ConfigPageHarness::closeContainer();
}

void TestDiskPages::init()
{
    FancyMessageBox::Instance()->setText(QString());
    m_questions.clear();
    m_answer = 0;
    CMessageBox::setAnswerHook([this](const QString &, const QString &text, const QStringList &) {
        m_questions << text;
        return m_answer;
    });
}

void TestDiskPages::cleanup()
{
    CMessageBox::setAnswerHook({});
}

CDiskConfig *TestDiskPages::openPage(const QByteArray &record)
{
    ConfigPageHarness::Device device;
    device.id = kDevice;
    if (!ConfigPageHarness::bind(m_transport, device, -1))
        return nullptr;
    DeviceConfigHarness::container()->onReturnMainPanel();
    m_transport.setRecord(kDevice, -1, CDiskConfig::kCommand, record);
    m_transport.saves.clear();
    m_transport.reads.clear();
    m_transport.reboots.clear();
    return ConfigPageHarness::open<CDiskConfig>(kDiskFunction);
}

void TestDiskPages::clickRow(CDiskConfig *page, int row)
{
    const QModelIndex index = page->model()->index(row, 2);
    page->tableViewDisk->scrollTo(index);
    QTest::mouseClick(page->tableViewDisk->viewport(), Qt::LeftButton, {},
                      page->tableViewDisk->visualRect(index).center());
}

void TestDiskPages::rowsOfTheDisks()
{
    CDiskConfig *page = openPage(disks());
    QVERIFY(page);
    QCOMPARE(rowTexts(page->model()),
             (QStringList{"All|--||4.60GB|1.55GB||",
                          "2-1|Read/Wirte|Normal|1023MB|512MB|2016-03-01 08:05:09|2016-03-02 23:00:00",
                          "2-2|Snapshot|Error|1.50GB|1.00GB|0000-00-00 00:00:00|2016-13-01 08:05:09",
                          "5-1|Unknow|Normal|2.00GB|0MB|0000-00-00 00:00:00|0000-00-00 00:00:00",
                          "5-3|Read Only|Normal|100MB|50MB|0000-00-00 00:00:00|0000-00-00 00:00:00"}));
    QVERIFY(page->btnSnapshot->isVisibleTo(page));
    QVERIFY(page->btnFormat->isEnabled());
    // The device's switches: no snapshot disks, no operations.
    page = openPage(RecordBuilder(disks()).byte(sr::kSnapshotSupported, 0).byte(sr::kOperationsAllowed, 0));
    QVERIFY(page);
    QVERIFY(!page->btnSnapshot->isVisibleTo(page));
    for (QToolButton *action : {page->btnReadWrite, page->btnReadOnly, page->btnRedundant, page->btnFormat,
                                page->btnRecover, page->btnPartition})
        QVERIFY(!action->isEnabled());
    QVERIFY(page->tableViewDisk->isEnabled());
    QVERIFY(page->btnCancel->isEnabled());
}

// Counts past the record's 8 disks and 4 partitions read no further.
void TestDiskPages::countsHeldToTheRecord()
{
    RecordBuilder record(sr::kSize);
    record.int32(sr::kDiskCount, 1000);
    for (int disk = 0; disk < sr::kMaxDisks; ++disk) {
        setDisk(record, disk, disk, {{0, 1, 1}, {0, 1, 1}, {0, 1, 1}, {0, 1, 1}});
        record.int32(sr::diskAt(disk) + sr::kPartitionCount, 77);
    }
    record.int32(sr::kControl, 3);
    CDiskConfig *page = openPage(record);
    QVERIFY(page);
    QCOMPARE(page->model()->rowCount(), 1 + sr::kMaxDisks * sr::kMaxPartitions);
    QCOMPARE(page->model()->item(page->model()->rowCount() - 1, 0)->text(), QString("8-4"));
    QCOMPARE(page->model()->item(0, 3)->text(), QString("32MB"));
}

void TestDiskPages::sizeTexts_data()
{
    QTest::addColumn<qint64>("megabytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << qint64(0) << "0MB";
    QTest::newRow("1023") << qint64(1023) << "1023MB";
    QTest::newRow("1024") << qint64(1024) << "1.00GB";
    QTest::newRow("1536") << qint64(1536) << "1.50GB";
    QTest::newRow("sum past 32 bits") << qint64(3) * 2147483647 << "6291456.00GB";
}

void TestDiskPages::sizeTexts()
{
    QFETCH(qint64, megabytes);
    QFETCH(QString, text);
    QCOMPARE(CDiskConfig::sizeText(megabytes), text);
}

// A click on a partition row selects disk number, partition and the disk's
// place in the record; the summary row selects nothing.
void TestDiskPages::selection_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QList<int>>("selected"); // disk number, partition, disk index
    QTest::newRow("summary") << 0 << QList<int>{-1, -1, -1};
    QTest::newRow("2-2") << 2 << QList<int>{1, 1, 0};
    QTest::newRow("5-3") << 4 << QList<int>{4, 2, 1};
}

void TestDiskPages::selection()
{
    QFETCH(int, row);
    QFETCH(QList<int>, selected);
    CDiskConfig *page = openPage(disks());
    QVERIFY(page);
    clickRow(page, 1);
    clickRow(page, row);
    QCOMPARE((QList<int>{page->selectedDiskNumber(), page->selectedPartition(), page->selectedDiskIndex()}),
             selected);
}

// Each action after Yes sends the record as read with its control block;
// No, or no selection, sends nothing.
void TestDiskPages::actionControlBlocks_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QList<int>>("control"); // operation, disk index, partition, new type; empty: nothing sent
    QTest::addColumn<QString>("toast");
    const QString sure = "Are You Sure to Execute?";
    QTest::newRow("read/write") << "btnReadWrite" << 2 << 0
                                << "This Operation will Set the Storage Equipment As Work Disk ,can be read or written"
                                << QList<int>{0, 0, 1, 0} << "";
    QTest::newRow("snapshot") << "btnSnapshot" << 1 << 0
                              << "This Operation will Set the Storage Equipment As Snapshot Disk, and Store Snapshot "
                                 "Only, Are You Sure to Execute?"
                              << QList<int>{0, 0, 0, 4} << "";
    QTest::newRow("read only") << "btnReadOnly" << 3 << 0
                               << "This Operation will Set the Storage Equipment Read Only, All the Video Record will "
                                  "not be Covered, Are You Sure to Execute?"
                               << QList<int>{0, 1, 0, 1} << "";
    QTest::newRow("redundant") << "btnRedundant" << 4 << 0
                               << "This Operation will Set the Storage Equipment As Redundant Disk, and Store "
                                  "Redundancy Only, Are You Sure to Execute?"
                               << QList<int>{0, 1, 2, 3} << "";
    QTest::newRow("format") << "btnFormat" << 4 << 0
                            << "This Operation Will Clear All Video Record In the Storage Equipment, Click OK to "
                               "Continue, Click Cancel to Suspend"
                            << QList<int>{3, 1, 2, 0} << "";
    QTest::newRow("recover") << "btnRecover" << 2 << 0 << sure << QList<int>{1, 0, 1, 0} << "";
    QTest::newRow("format answered No") << "btnFormat" << 2 << 1
                                        << "This Operation Will Clear All Video Record In the Storage Equipment, "
                                           "Click OK to Continue, Click Cancel to Suspend"
                                        << QList<int>{} << "";
    QTest::newRow("nothing selected") << "btnRecover" << 0 << 0 << "" << QList<int>{} << "Please select a storage!";
    QTest::newRow("partition, nothing selected") << "btnPartition" << -1 << 0 << "" << QList<int>{}
                                                 << "Please select a storage!";
}

void TestDiskPages::actionControlBlocks()
{
    QFETCH(QString, button);
    QFETCH(int, row);
    QFETCH(int, answer);
    QFETCH(QString, question);
    QFETCH(QList<int>, control);
    QFETCH(QString, toast);
    const QByteArray record = disks();
    CDiskConfig *page = openPage(record);
    QVERIFY(page);
    if (row >= 0)
        clickRow(page, row);
    m_answer = answer;
    m_transport.setSaveResult(CDiskConfig::kCommand, 1);
    auto *action = [&]() -> QToolButton * {
        const QMap<QString, QToolButton *> buttons{{"btnReadWrite", page->btnReadWrite}, {"btnSnapshot", page->btnSnapshot},
            {"btnReadOnly", page->btnReadOnly}, {"btnRedundant", page->btnRedundant}, {"btnFormat", page->btnFormat},
            {"btnRecover", page->btnRecover}, {"btnPartition", page->btnPartition}};
        return buttons.value(button);
    }();
    QVERIFY(action);
    QTest::mouseClick(action, Qt::LeftButton);
    QCOMPARE(m_questions, question.isEmpty() ? QStringList() : QStringList{question});
    if (control.isEmpty()) {
        QCOMPARE(DeviceTest::toast(), toast);
        QVERIFY(m_transport.saves.isEmpty());
        return;
    }
    QCOMPARE(m_transport.saves.size(), 1);
    const QByteArray sent = m_transport.saves.first().bytes;
    QCOMPARE(m_transport.saves.first().command, CDiskConfig::kCommand);
    QCOMPARE(sent.left(sr::kControl), record.left(sr::kControl));
    QByteArray expected(sr::kControlBytes, '\0');
    const int fields[] = {sr::kOperation, sr::kDiskIndex, sr::kPartitionIndex, sr::kNewType};
    for (int i = 0; i < 4; ++i)
        RecordField::setInt32At(expected, fields[i], control[i]);
    QCOMPARE(sent.mid(sr::kControl), expected);
    // Success reads the disks again.
    QTRY_COMPARE_WITH_TIMEOUT(DeviceTest::toast(), QString("Save success"), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!m_transport.reads.isEmpty(), 30000);
    QCOMPARE(m_transport.reads.last().command, CDiskConfig::kCommand);
}

// The dialog opens with the disk's record and picture sizes as the device
// gave them, a negative size counted as 0 and sums held at what 32 bits
// carry; OK sends the sizes the operator left in it.
void TestDiskPages::partitionSendsTheDialogSizes_data()
{
    QTest::addColumn<int>("recordMB");
    QTest::addColumn<int>("pictureMB");
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<int>("sentRecordMB"); // with 3000 typed as the picture size
    QTest::newRow("8 GB and 2 GB") << 8192 << 2048 << QStringList{"8192", "2048"} << 7240;
    QTest::newRow("negative record size") << -5000 << 4096 << QStringList{"0", "4096"} << 1096;
    // The disk is held at 2147483647 MB, which the two fields then share.
    QTest::newRow("sum past 32 bits") << 2000000000 << 2000000000 << QStringList{"2000000000", "147483647"}
                                      << 2147480647;
}

void TestDiskPages::partitionSendsTheDialogSizes()
{
    QFETCH(int, recordMB);
    QFETCH(int, pictureMB);
    QFETCH(QStringList, opened);
    QFETCH(int, sentRecordMB);
    RecordBuilder record = disks();
    setPartition(record, 0, 0, {sr::ReadWrite, recordMB, 0, 0});
    setPartition(record, 0, 1, {sr::Snapshot, pictureMB, 0, 0});
    CDiskConfig *page = openPage(record);
    QVERIFY(page);
    clickRow(page, 2);
    QSignalSpy refreshed(DeviceConfigHarness::container(), &CDeviceConfigWidget::updateConfig);
    QStringList shown;
    QString refused;
    DeviceTest::whenModal<CDiskPartitionWidget>([&](CDiskPartitionWidget *dialog) {
        shown << dialog->lineEditRecordPartition->text() << dialog->lineEditPicturePartition->text();
        dialog->lineEditPicturePartition->setText("3000");
        QTest::mouseClick(dialog->btnOK, Qt::LeftButton);
        // OK either closes the dialog or refuses with a toast: a refusal is
        // this row's failure, so the dialog must not stay up and hang it.
        if (dialog->isVisible()) {
            refused = FancyMessageBox::Instance()->text();
            dialog->reject();
        }
    });
    QTest::mouseClick(page->btnPartition, Qt::LeftButton);
    QCOMPARE(refused, QString());
    QCOMPARE(shown, opened);
    QCOMPARE(m_questions, QStringList{"Are You Sure to Execute?"});
    QCOMPARE(m_transport.saves.size(), 1);
    const QByteArray sent = m_transport.saves.first().bytes;
    QCOMPARE(controlField(sent, sr::kOperation), 2);
    QCOMPARE(controlField(sent, sr::kDiskIndex), 0);
    QCOMPARE(controlField(sent, sr::kPartitionIndex), 0);
    QCOMPARE(controlField(sent, sr::kRecordPartitionMB), sentRecordMB);
    QCOMPARE(controlField(sent, sr::kPicturePartitionMB), 3000);
    // The success reads the disks again: that answer belongs to this row.
    QTRY_VERIFY_WITH_TIMEOUT(std::any_of(refreshed.cbegin(), refreshed.cend(), [](const QList<QVariant> &arguments) {
        return arguments.at(0).toInt() == CDiskConfig::kCommand;
    }), 30000);
}

// A disk with a read-only partition cannot be split; Cancel in the dialog
// or No afterwards sends nothing.
void TestDiskPages::partitionRefused_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("dialogAccepted");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("toast");
    QTest::newRow("read-only partition on the disk") << 3 << true << 0 << "Just read the disk can not be partitioned";
    QTest::newRow("read-only partition selected") << 4 << true << 0 << "Just read the disk can not be partitioned";
    QTest::newRow("dialog cancelled") << 1 << false << 0 << "";
    QTest::newRow("answered No") << 1 << true << 1 << "";
}

void TestDiskPages::partitionRefused()
{
    QFETCH(int, row);
    QFETCH(bool, dialogAccepted);
    QFETCH(int, answer);
    QFETCH(QString, toast);
    RecordBuilder record = disks();
    setPartition(record, 0, 0, {sr::ReadWrite, 8192, 0, 0});
    setPartition(record, 0, 1, {sr::Snapshot, 2048, 0, 0});
    CDiskConfig *page = openPage(record);
    QVERIFY(page);
    clickRow(page, row);
    m_answer = answer;
    if (toast.isEmpty())
        DeviceTest::whenModal<CDiskPartitionWidget>([&](CDiskPartitionWidget *dialog) {
            QTest::mouseClick(dialogAccepted ? dialog->btnOK : dialog->btnCancel, Qt::LeftButton);
        });
    QTest::mouseClick(page->btnPartition, Qt::LeftButton);
    QCOMPARE(DeviceTest::toast(), toast);
    QVERIFY(m_transport.saves.isEmpty());
}

// -100 shows the operation's toast and restarts the device without a
// question; other failures show their toast and read nothing again.
void TestDiskPages::writeResults_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<bool>("rebooted");
    QTest::addColumn<bool>("readAgain");
    QTest::newRow("format done after reboot") << "format" << -100 << "Format has finished!" << true << false;
    QTest::newRow("type done after reboot") << "readwrite" << -100 << "Save success!" << true << false;
    QTest::newRow("success") << "format" << 0 << "Save success" << false << true;
    QTest::newRow("no power") << "recover" << -15 << "No power" << false << false;
    QTest::newRow("timeout") << "recover" << -4 << "Timeout" << false << false;
    QTest::newRow("other failure") << "recover" << -3 << "Save config failed!" << false << false;
}

void TestDiskPages::writeResults()
{
    QFETCH(QString, button);
    QFETCH(int, result);
    QFETCH(QString, toast);
    QFETCH(bool, rebooted);
    QFETCH(bool, readAgain);
    CDiskConfig *page = openPage(disks());
    QVERIFY(page);
    clickRow(page, 1);
    m_transport.setSaveResult(CDiskConfig::kCommand, result);
    QToolButton *action = button == "format" ? page->btnFormat
        : button == "recover"                ? page->btnRecover
                                             : page->btnReadWrite;
    m_transport.reads.clear();
    QTest::mouseClick(action, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(DeviceTest::toast(), toast, 30000);
    QCOMPARE(m_questions.size(), 1); // the action's own question only
    QCOMPARE(m_transport.reboots, rebooted ? QList<long>{kDevice} : QList<long>{});
    const bool diskRead = std::any_of(m_transport.reads.begin(), m_transport.reads.end(),
                                      [](const auto &read) { return read.command == CDiskConfig::kCommand; });
    QCOMPARE(diskRead, readAgain);
    m_transport.setSaveResult(CDiskConfig::kCommand, 1);
}

// The two sizes stay complementary within the disk; OK needs 1024 MB each.
void TestDiskPages::partitionDialogSizes_data()
{
    QTest::addColumn<int>("record");
    QTest::addColumn<int>("picture");
    QTest::addColumn<QString>("field"); // "record" or "picture"
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("shown"); // record field, picture field
    QTest::addColumn<QString>("toast");     // after OK; empty: accepted
    QTest::newRow("picture 3000") << 8192 << 2048 << "picture" << "3000" << QStringList{"7240", "3000"} << "";
    QTest::newRow("record past the disk") << 8192 << 2048 << "record" << "20000" << QStringList{"10240", "0"}
                                          << "Snap partition size can not be less than 1G";
    QTest::newRow("picture negative") << 8192 << 2048 << "picture" << "-5" << QStringList{"10240", "0"}
                                      << "Snap partition size can not be less than 1G";
    QTest::newRow("letters count as 0") << 8192 << 2048 << "picture" << "ab" << QStringList{"10240", "ab"}
                                        << "Snap partition size can not be less than 1G";
    QTest::newRow("record below 1G") << 8192 << 2048 << "record" << "1023" << QStringList{"1023", "9217"}
                                     << "Record partition size can not be less than 1G";
    QTest::newRow("no picture partition") << 4096 << 0 << "record" << "4096" << QStringList{"4096", "0"}
                                          << "Snap partition size can not be less than 1G";
    QTest::newRow("both 1024") << 1500 << 548 << "picture" << "1024" << QStringList{"1024", "1024"} << "";
}

void TestDiskPages::partitionDialogSizes()
{
    QFETCH(int, record);
    QFETCH(int, picture);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QStringList, shown);
    QFETCH(QString, toast);
    CDiskPartitionWidget dialog(nullptr);
    dialog.recordPartitionSize = record;
    dialog.picturePartitionSize = picture;
    dialog.diskSize = record + picture;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.lineEditRecordPartition->text(), QString::number(record));
    QLineEdit *edit = field == "record" ? dialog.lineEditRecordPartition : dialog.lineEditPicturePartition;
    edit->clear();
    QTest::keyClicks(edit, typed);
    QCOMPARE((QStringList{dialog.lineEditRecordPartition->text(), dialog.lineEditPicturePartition->text()}), shown);
    QCOMPARE(dialog.recordPartitionSize + dialog.picturePartitionSize, record + picture);
    QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
    QCOMPARE(DeviceTest::toast(), toast);
    QCOMPARE(dialog.result() == QDialog::Accepted, toast.isEmpty());
    QCOMPARE(dialog.isVisible(), !toast.isEmpty());
}

QTEST_MAIN(TestDiskPages)
#include "TestDiskPages.moc"
