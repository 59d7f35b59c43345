#include "CMessageBox.h"
#include "CButtonPanel.h"
#include "CDeviceConfigPanel.h"
#include "CModelManager.h"
#include "DevsimConfigSession.h"
#include "FancyMessageBox.h"
#include "RecordField.h"
#include "SetwrightRecords.h"
#include "storage/CDiskConfig.h"
#include "storage/CDiskPartitionWidget.h"
#include "storage/CRecordConfig.h"
#include "storage/CSnapConfig.h"
#include "storage/CSnapScheduleConfig.h"
#include "storage/WeekPlanEditor.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimeEdit>
#include <QToolButton>
#include <QtTest>

using DevsimConfigSession::readRecord;
namespace sr = StorageRecord;
namespace rp = RecordPlanRecord;
namespace ss = SnapScheduleRecord;

namespace {

constexpr int kDiskFunction = 30, kRecordFunction = 31, kSnapFunction = 32, kScheduleFunction = 52;
constexpr int kScheduleChannel = 2;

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

} // namespace

// The storage pages with the real gateway, core library and a simulated
// recorder: each shows what the device seeded, and what it saves reads back
// from the device; the disk operations are carried out by the device.
class TestStorageDevsim : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void recordPlanSavedAndReadBack();
    void snapPlanShowsTheSeededPlan();
    void timedSnapshotsSavedAndReadBack();
    void partitionAppliedByTheDevice();
    void formatDoneAfterRebootRestartsTheDevice();

private:
    template <typename Page>
    Page *openPage(long device, int channel, int function);
    QAbstractButton *functionButton(int function) const;
    bool offers(long device, int channel, int function);
    void picture(QWidget *widget, const QString &name);
    void clickRow(CDiskConfig *page, int row);

    TestAppDir m_appDir;
    // The second recorder takes its snapshots at set times of day.
    DevsimFixture m_sim{{"id=dvr,type=dvr,channels=4,alarm-in=2,alarm-out=1,password=secret,address=127.0.0.83",
                         "id=timed,type=dvr,channels=4,snapshots=timed,password=secret,address=127.0.0.84"}};
    CDeviceConfigWidget *m_container = nullptr;
    QString m_folder;
    int m_dvr = 0;
    int m_timed = 0;
};

void TestStorageDevsim::initTestCase()
{
    QVERIFY2(m_sim.start(), m_sim.error().c_str());
    m_dvr = DevsimConfigSession::startWithDvr(m_appDir, m_sim);
    QVERIFY(m_dvr > 0);
    m_timed = DevsimConfigSession::addDevice(m_sim, "timed", 4, DEVICE_KIND_DVR);
    QVERIFY(m_timed > 0 && DevsimConfigSession::waitForLogin(m_timed));
    m_container = DevsimConfigSession::showContainer(QSize(1280, 800));
    QVERIFY(m_container);
    m_folder = KitTest::galleryFolder() + "/config";
    QVERIFY(QDir().mkpath(m_folder));
    CMessageBox::setAnswerHook([](const QString &, const QString &, const QStringList &) { return 0; });
}

void TestStorageDevsim::cleanupTestCase()
{
    CMessageBox::setAnswerHook({});
    DeviceConfigHarness::releaseContainer();
    CModelManager::UnInstance();
    CGlobalLogic::UnInstance();
}

QAbstractButton *TestStorageDevsim::functionButton(int function) const
{
    for (int group = CDeviceConfigPanel::kFirstGroup; group <= CDeviceConfigPanel::kLastGroup; ++group)
        if (QAbstractButton *button = m_container->panel()->group(group)->buttonGroup()->button(function))
            return button;
    return nullptr;
}

// A click in the tree; true when the panel then shows the function's button.
bool TestStorageDevsim::offers(long device, int channel, int function)
{
    m_container->onReturnMainPanel();
    if (!DevsimConfigSession::openDevice(m_container, device, channel))
        return false;
    QAbstractButton *button = functionButton(function);
    return button && button->isVisible();
}

// The page as the operator opens it: a click in the tree, then on the
// function's button of the panel.
template <typename Page>
Page *TestStorageDevsim::openPage(long device, int channel, int function)
{
    if (!offers(device, channel, function))
        return nullptr;
    QTest::mouseClick(functionButton(function), Qt::LeftButton);
    auto *page = qobject_cast<Page *>(m_container->currentPage());
    if (!page || !QTest::qWaitFor([&] { return page->isEnabled(); }, 30000))
        return nullptr;
    return page;
}

void TestStorageDevsim::picture(QWidget *widget, const QString &name)
{
    QCOMPARE(KitTest::saveGalleryPicture(widget, m_folder, name), QString());
}

void TestStorageDevsim::clickRow(CDiskConfig *page, int row)
{
    const QModelIndex index = page->model()->index(row, 2);
    QTest::mouseClick(page->tableViewDisk->viewport(), Qt::LeftButton, {},
                      page->tableViewDisk->visualRect(index).center());
}

// The seeded week differs between working days and weekends, so the page
// opens on today; a single day saved writes that day, and every end of
// 24:00 the device held goes back as it was.
void TestStorageDevsim::recordPlanSavedAndReadBack()
{
    const QByteArray seeded = readRecord(m_dvr, 0, CRecordConfig::kCommand, CRecordConfig::kRecordSize);
    QCOMPARE(seeded.size(), CRecordConfig::kRecordSize);
    auto *page = openPage<CRecordConfig>(m_dvr, 0, kRecordFunction);
    QVERIFY(page);
    picture(m_container, "CRecordConfig_devsim");
    const int today = QDate::currentDate().dayOfWeek() % 7;
    const bool weekend = today == 0 || today == 6;
    WeekPlanEditor *week = page->week();
    QCOMPARE(week->comboBoxWeek->currentIndex(), today);
    QCOMPARE(week->beginTimes[0]->time(), weekend ? QTime(0, 0) : QTime(8, 0));
    QCOMPARE(week->endTimes[weekend ? 0 : 1]->time(), QTime(23, 59));
    QCOMPARE(page->lineEditRecordLen->text(), QString("60"));
    QVERIFY(week->kinds[0]->isChecked());
    week->beginTimes[0]->setTime(QTime(7, 30));
    page->lineEditRecordLen->setText("45");
    FancyMessageBox::Instance()->setText(QString());
    QTest::mouseClick(page->toolButtonApply, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(DeviceTest::toast(), QString("Record Config Save Config Success"), 30000);
    QByteArray expected = seeded; // every end of 24:00 left alone goes back as 24:00
    RecordField::setInt32At(expected, rp::kSchedule + today * WeekPlan::kDayBytes + 4, 7);
    RecordField::setInt32At(expected, rp::kSchedule + today * WeekPlan::kDayBytes + 8, 30);
    RecordField::setInt32At(expected, rp::kPacketLength, 45);
    QCOMPARE(readRecord(m_dvr, 0, CRecordConfig::kCommand, CRecordConfig::kRecordSize), expected);
}

void TestStorageDevsim::snapPlanShowsTheSeededPlan()
{
    QVERIFY(!offers(m_dvr, 0, kScheduleFunction));
    auto *page = openPage<CSnapConfig>(m_dvr, 0, kSnapFunction);
    QVERIFY(page);
    picture(m_container, "CSnapConfig_devsim");
    QCOMPARE(page->lineEditPreRecord->text(), QString("2"));
    const int today = QDate::currentDate().dayOfWeek() % 7;
    QCOMPARE(page->week()->beginTimes[0]->time(), today == 0 || today == 6 ? QTime(10, 0) : QTime(9, 30));
}

// Only the bound channel's block and the Breviary flag change on the device,
// opened from the panel of a recorder that offers timed snapshots.
void TestStorageDevsim::timedSnapshotsSavedAndReadBack()
{
    const QByteArray seeded = readRecord(m_timed, kScheduleChannel, CSnapScheduleConfig::kCommand,
                                         CSnapScheduleConfig::kRecordSize);
    QCOMPARE(seeded.size(), CSnapScheduleConfig::kRecordSize);
    // Timed snapshots stand in for the snapshot plan on this device.
    QVERIFY(!offers(m_timed, kScheduleChannel, kSnapFunction));
    auto *page = openPage<CSnapScheduleConfig>(m_timed, kScheduleChannel, kScheduleFunction);
    QVERIFY(page);
    picture(m_container, "CSnapScheduleConfig_devsim");
    QCOMPARE(page->model()->rowCount(), 3);
    QCOMPARE(page->model()->item(2, 1)->text(), QString("18:45:30"));
    QVERIFY(page->checkBoxBreviary->isChecked());
    QCOMPARE(page->lineEditEmail->value(), 600);
    page->timeEdit->setTime(QTime(20, 0, 0));
    page->checkBoxUpFtp->setChecked(true);
    QTest::mouseClick(page->btnAdd, Qt::LeftButton);
    page->checkBoxBreviary->setChecked(false);
    page->checkBoxInStorage->setChecked(true);
    page->lineEditStorage->setValue(90);
    FancyMessageBox::Instance()->setText(QString());
    QTest::mouseClick(page->toolButtonApply, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(DeviceTest::toast().endsWith("Success"), 30000);
    QByteArray expected = seeded;
    const int block = ss::blockAt(kScheduleChannel);
    RecordField::setInt32At(expected, block + ss::kPointCount, 4);
    RecordField::setInt32At(expected, block + ss::kStorageInterval, 90);
    const int point = ss::pointAt(kScheduleChannel, 3);
    RecordField::setInt32At(expected, point + ss::kHour, 20);
    RecordField::setByteAt(expected, point + ss::kFtp, 1);
    RecordField::setByteAt(expected, ss::kBreviary, 0);
    const QByteArray stored =
        readRecord(m_timed, kScheduleChannel, CSnapScheduleConfig::kCommand, CSnapScheduleConfig::kRecordSize);
    QCOMPARE(stored.left(block), expected.left(block));
    QCOMPARE(stored.mid(block, ss::kBlockBytes), expected.mid(block, ss::kBlockBytes));
    QCOMPARE(stored, expected);
}

// The device splits its disk as the dialog said; the page reads it again.
void TestStorageDevsim::partitionAppliedByTheDevice()
{
    auto *page = openPage<CDiskConfig>(m_dvr, -1, kDiskFunction);
    QVERIFY(page);
    picture(m_container, "CDiskConfig_devsim");
    QCOMPARE(rowTexts(page->model()),
             (QStringList{"All|--||951.51GB|421.05GB||",
                          "1-1|Read/Wirte|Normal|931.51GB|402.50GB|2026-12-01 00:00:00|2026-12-17 23:59:59",
                          "1-2|Snapshot|Normal|20.00GB|18.55GB|0000-00-00 00:00:00|0000-00-00 00:00:00"}));
    clickRow(page, 1);
    QString shown = "no dialog";
    DeviceTest::whenModal<CDiskPartitionWidget>([&](CDiskPartitionWidget *dialog) {
        shown = KitTest::saveGalleryPicture(dialog, m_folder, "CDiskPartitionWidget");
        dialog->lineEditPicturePartition->setText("102400");
        QTest::mouseClick(dialog->btnOK, Qt::LeftButton);
    });
    FancyMessageBox::Instance()->setText(QString());
    QTest::mouseClick(page->btnPartition, Qt::LeftButton);
    QCOMPARE(shown, QString());
    QTRY_COMPARE_WITH_TIMEOUT(DeviceTest::toast(), QString("Save success"), 30000);
    const QString record = CDiskConfig::sizeText(953869 + 20480 - 102400);
    QTRY_COMPARE_WITH_TIMEOUT(page->model()->item(1, 3)->text(), record, 30000);
    QCOMPARE(rowTexts(page->model()).mid(1),
             (QStringList{"1-1|Read/Wirte|Normal|" + record + "|" + record
                              + "|0000-00-00 00:00:00|0000-00-00 00:00:00",
                          "1-2|Snapshot|Normal|100.00GB|100.00GB|0000-00-00 00:00:00|0000-00-00 00:00:00"}));
}

// A format that the device finishes after a restart: the toast, then the
// restart without a question.
void TestStorageDevsim::formatDoneAfterRebootRestartsTheDevice()
{
    auto *page = openPage<CDiskConfig>(m_dvr, -1, kDiskFunction);
    QVERIFY(page);
    const int reboots = m_sim.control("counters", "dvr")["reboots"].asInt();
    Json::Value failure;
    failure["call"] = "config-set";
    failure["code"] = -11401;
    m_sim.control("fail-next", "dvr", failure);
    clickRow(page, 1);
    // The restart's own toast follows at once: every toast shown is kept.
    QStringList toasts;
    const auto shown = connect(FancyMessageBox::Instance()->animation(), &QAbstractAnimation::stateChanged, this,
                               [&](QAbstractAnimation::State state) {
                                   if (state == QAbstractAnimation::Running)
                                       toasts << DeviceTest::toast();
                               });
    QTest::mouseClick(page->btnFormat, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(toasts.contains("Format has finished!"), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(m_sim.control("counters", "dvr")["reboots"].asInt(), reboots + 1, 30000);
    disconnect(shown);
    QCOMPARE(toasts.first(), QString("Format has finished!"));
}

QTEST_MAIN(TestStorageDevsim)
#include "TestStorageDevsim.moc"
