// The recording-schedule page against the real gateway, core library and
// simulated devices: slots and week plans judged by sqlite3 on chronotab.db,
// the disk page over fake volumes judged by the user's config.ini, the run
// status from the global config.ini. Renders the page and its sub-pages.
#include "AppPaths.h"
#include "CAppVersionInfo.h"
#include "CCheckCombox.h"
#include "CChronotabDeviceSetItem.h"
#include "CChronotabDeviceSetWidget.h"
#include "CChronotabDiskSetWidget.h"
#include "CChronotabPeriodWidget.h"
#include "CChronotabTimWeekDayWidget.h"
#include "CChronotabTimeSetWidget.h"
#include "CChronotabVersionWidget.h"
#include "CChronotabWidget.h"
#include "CIniFile.h"
#include "CMainIni.h"
#include "CMessageBox.h"
#include "CVolumeSource.h"
#include "DeviceTestSupport.h"
#include "DevsimFixture.h"
#include "KitTestSupport.h"
#include "ScheduleTestSupport.h"
#include "TextField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QScopeGuard>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTcpServer>
#include <QTimeEdit>
#include <QToolButton>
#include <QtTest>

using ScheduleTest::sqlite;

namespace {
class FakeVolumes : public CVolumeSource
{
public:
    QList<DiskSpaceInfo> list;
    QList<DiskSpaceInfo> volumes() const override { return list; }
};

DiskSpaceInfo volume(const QString &path, quint32 total, quint32 free)
{
    DiskSpaceInfo disk;
    disk.path = path;
    disk.total = total;
    disk.free = free;
    disk.used = total - free;
    return disk;
}
} // namespace

class TestSchedulePages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void weekEditorIdleWithoutChannels();
    void slotsFollowAddsRemovalsAndSave();
    void failedStoreWritesAreToasts();
    void streamQuestionEscapeMeansMain();
    void weekEditorSaveCopyAndDefault();
    void weekEditorAsksBeforeLeavingEdits();
    void droppedChannelsAndDevices();
    void tileShowsTheNameNowAndTheChannelWhole();
    void diskPage_data();
    void diskPage();
    void runStatusTextsAndLocking_data();
    void runStatusTextsAndLocking();
    void gallery();

private:
    void answerQuestions(QStringList *asked, QList<int> streamAnswers);
    void addChannel(int channel);
    QString slotRows() const;
    QStringList captions() const;
    QString chronotabDb() const { return CMainIni::userFolderPath() + "/chronotab.db"; }
    void refuseSlotWrites(bool refuse);
    void useSlots(const QList<int> &channels);
    void showTab(int index);

    TestAppDir m_app;
    DevsimFixture m_sim{{"id=dvr,type=dvr,channels=4,password=secret"}};
    CGlobalLogic *m_gateway = nullptr;
    CChronotabWidget *m_page = nullptr;
    FakeVolumes m_volumes;
    int m_dvr = 0;
    int m_offline = 0;
};

void TestSchedulePages::initTestCase()
{
    QVERIFY2(m_sim.start(), m_sim.error().c_str());
    QVERIFY(KitTest::loadShippedSkin(m_app));
    QVERIFY(KitTest::applyShippedStyleSheet());
    // The shipped version file, for the version page.
    QVERIFY(QFile::copy(KitTest::sourceDir() + "/resources/app/version.txt", m_app.file("version.txt")));
    m_gateway = CGlobalLogic::Instance();
    QVERIFY(DeviceTest::loginAdmin());
    m_dvr = m_gateway->addDevice(0, 0, "127.0.0.1", m_sim.port("dvr"), QString(), "admin", "secret", "Sim-dvr",
                                 DEVICE_VENDOR_MAKER, 4, DEVICE_KIND_DVR, 1);
    // A port nobody listens on: the device never logs in.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 closedPort = closed.serverPort();
    closed.close();
    m_offline = m_gateway->addDevice(0, 0, "127.0.0.1", closedPort, QString(), "admin", "secret", "Gone",
                                     DEVICE_VENDOR_MAKER, 1, DEVICE_KIND_IPC, 1);
    QVERIFY(m_dvr > 0 && m_offline > 0);
    QVERIFY(QTest::qWaitFor(
        [&] {
            Tavrin_DeviceInfo dvr;
            return m_gateway->getDeviceInfo(m_dvr, &dvr) > 0 && dvr.LoginHandle > 0;
        },
        30000));
    CVolumeSource::install(&m_volumes);
    m_page = new CChronotabWidget(nullptr);
    m_page->resize(1280, 760);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
}

void TestSchedulePages::cleanupTestCase()
{
    CMessageBox::setAnswerHook({});
    delete m_page;
    CVolumeSource::install(nullptr);
    CAppVersionInfo::UnInstance();
    CModelManager::UnInstance();
    CGlobalLogic::UnInstance();
}

// A case that failed while the slot writes were refused leaves no trigger
// behind for the next one.
void TestSchedulePages::init()
{
    QCOMPARE(sqlite(chronotabDb(), "DROP TRIGGER IF EXISTS refuse_insert; DROP TRIGGER IF EXISTS refuse_update;"),
             QString());
}

// The saved slots 1, 2, ... holding these channels of the DVR (main stream),
// whatever the cases before left: each case that needs channels sets its own.
void TestSchedulePages::useSlots(const QList<int> &channels)
{
    showTab(0);
    QStringList asked;
    answerQuestions(&asked, {});
    CChronotabDeviceSetWidget *page = m_page->deviceSetPage();
    while (!page->items().isEmpty())
        QTest::mouseClick(page->items().constFirst()->closeButton(), Qt::LeftButton);
    QTest::mouseClick(page->saveButton(), Qt::LeftButton);
    QCOMPARE(DeviceTest::toast(), QString("Save Success"));
    for (int channel : channels)
        addChannel(channel);
    QString rows;
    for (int slot = 0; slot < channels.size(); ++slot)
        rows += QString("%1%2|%3|%4|0").arg(slot ? "\n" : "").arg(slot + 1).arg(m_dvr).arg(channels[slot]);
    QCOMPARE(slotRows(), rows);
    CMessageBox::setAnswerHook({});
}

// Stream questions take the next answer (0 "Main", 1 "Sub"); every other
// question is answered "Yes".
void TestSchedulePages::answerQuestions(QStringList *asked, QList<int> streamAnswers)
{
    CMessageBox::setAnswerHook([asked, streamAnswers](const QString &, const QString &text, const QStringList &) mutable {
        *asked << text;
        if (text == "Please select the video stream")
            return streamAnswers.isEmpty() ? 0 : streamAnswers.takeFirst();
        return 0;
    });
}

void TestSchedulePages::addChannel(int channel)
{
    m_page->deviceSetPage()->onAddDeviceToChronotab(m_dvr, channel, QString());
}

QString TestSchedulePages::slotRows() const
{
    return sqlite(chronotabDb(), "SELECT ID, DeviceID, RecordChannel, StreamType FROM Devices WHERE DeviceID > 0 "
                                 "ORDER BY ID");
}

QStringList TestSchedulePages::captions() const
{
    QStringList texts;
    for (const CChronotabDeviceSetItem *item : m_page->deviceSetPage()->items())
        texts << item->caption();
    return texts;
}

void TestSchedulePages::refuseSlotWrites(bool refuse)
{
    const QString statement =
        refuse ? "CREATE TRIGGER refuse_insert BEFORE INSERT ON Devices BEGIN SELECT RAISE(ABORT, 'refused'); END;"
                 "CREATE TRIGGER refuse_update BEFORE UPDATE ON Devices BEGIN SELECT RAISE(ABORT, 'refused'); END;"
               : "DROP TRIGGER refuse_insert; DROP TRIGGER refuse_update;";
    QCOMPARE(sqlite(chronotabDb(), statement), QString());
}

void TestSchedulePages::showTab(int index)
{
    m_page->tabWidget()->setCurrentIndex(index);
    QCoreApplication::processEvents();
}

// Nothing to store while no channel is loaded.
void TestSchedulePages::weekEditorIdleWithoutChannels()
{
    showTab(2);
    CChronotabTimeSetWidget *editor = m_page->timeSetPage();
    QCOMPARE(editor->channelCombo()->count(), 0);
    QCOMPARE(editor->copyList()->count(), 0);
    QVERIFY(!editor->saveButton()->isEnabled());
    QVERIFY(!editor->defaultButton()->isEnabled());
    QCOMPARE(sqlite(chronotabDb(), "SELECT COUNT(*) FROM Time"), QString("0"));
}

void TestSchedulePages::slotsFollowAddsRemovalsAndSave()
{
    showTab(0);
    QStringList asked;
    answerQuestions(&asked, {0, 1, 0, 0});
    for (int channel : {0, 1, 2})
        addChannel(channel);
    QCOMPARE(slotRows(), QString("1|%1|0|0\n2|%1|1|1\n3|%1|2|0").arg(m_dvr));
    QCOMPARE(captions(), (QStringList{"Sim-dvr:Ch1-Main", "Sim-dvr:Ch2-Sub", "Sim-dvr:Ch3-Main"}));

    // Refused before the stream question is asked.
    asked.clear();
    addChannel(1);
    QCOMPARE(DeviceTest::toast(), QString("This device's id has added."));
    m_page->deviceSetPage()->onAddDeviceToChronotab(m_offline, 0, QString());
    QCOMPARE(DeviceTest::toast(), QString("Device is  not login,.And can not add."));
    QVERIFY(asked.isEmpty());

    // The removed channel's slot stays until the save; the next add takes
    // the slot no tile claims, not the one above the tile count.
    QTest::mouseClick(m_page->deviceSetPage()->items().at(1)->closeButton(), Qt::LeftButton);
    QCOMPARE(captions(), (QStringList{"Sim-dvr:Ch1-Main", "Sim-dvr:Ch3-Main"}));
    addChannel(3);
    QCOMPARE(slotRows(), QString("1|%1|0|0\n2|%1|3|0\n3|%1|2|0").arg(m_dvr));

    QTest::mouseClick(m_page->deviceSetPage()->saveButton(), Qt::LeftButton);
    QCOMPARE(DeviceTest::toast(), QString("Save Success"));
    QCOMPARE(slotRows(), QString("1|%1|0|0\n2|%1|2|0\n3|%1|3|0").arg(m_dvr));
    QCOMPARE(sqlite(chronotabDb(), "SELECT COUNT(*) FROM Devices WHERE ID BETWEEN 4 AND 36 AND DeviceID = -1 "
                                   "AND RecordChannel = -1"),
             QString("33"));
    // Shown again, the page reads the slots back in slot order.
    showTab(1);
    showTab(0);
    QCOMPARE(captions(), (QStringList{"Sim-dvr:Ch1-Main", "Sim-dvr:Ch3-Main", "Sim-dvr:Ch4-Main"}));
}

void TestSchedulePages::failedStoreWritesAreToasts()
{
    useSlots({0, 2, 3});
    QStringList asked;
    answerQuestions(&asked, {});
    QTest::mouseClick(m_page->deviceSetPage()->items().at(2)->closeButton(), Qt::LeftButton);
    refuseSlotWrites(true);
    addChannel(3);
    QCOMPARE(DeviceTest::toast(), QString("Save Fail"));
    QCOMPARE(captions(), (QStringList{"Sim-dvr:Ch1-Main", "Sim-dvr:Ch3-Main"}));
    QTest::mouseClick(m_page->deviceSetPage()->saveButton(), Qt::LeftButton);
    QCOMPARE(DeviceTest::toast(), QString("Save Fail"));
    refuseSlotWrites(false);
    QCOMPARE(sqlite(chronotabDb(), "SELECT RecordChannel FROM Devices WHERE ID = 3"), QString("3"));

    // A tile that moves up a slot in a refused save moves again in the next
    // save: slot 1 then holds channel 3, not the channel removed before.
    CChronotabDeviceSetWidget *page = m_page->deviceSetPage();
    refuseSlotWrites(true);
    QTest::mouseClick(page->items().at(0)->closeButton(), Qt::LeftButton);
    QTest::mouseClick(page->saveButton(), Qt::LeftButton);
    QCOMPARE(DeviceTest::toast(), QString("Save Fail"));
    refuseSlotWrites(false);
    QTest::mouseClick(page->saveButton(), Qt::LeftButton);
    QCOMPARE(DeviceTest::toast(), QString("Save Success"));
    QCOMPARE(slotRows(), QString("1|%1|2|0").arg(m_dvr));
}

// Escape on the real box: the main stream.
void TestSchedulePages::streamQuestionEscapeMeansMain()
{
    useSlots({0, 2});
    QString question;
    DeviceTest::whenModal<CMessageBox>([&question](CMessageBox *box) {
        question = box->textLabel()->text();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    addChannel(3);
    QCOMPARE(question, QString("Please select the video stream"));
    QCOMPARE(captions().value(2), QString("Sim-dvr:Ch4-Main"));
    QCOMPARE(sqlite(chronotabDb(), "SELECT RecordChannel, StreamType FROM Devices WHERE ID = 3"), QString("3|0"));
}

void TestSchedulePages::weekEditorSaveCopyAndDefault()
{
    useSlots({0, 2, 3});
    QStringList asked;
    answerQuestions(&asked, {});
    showTab(2);
    CChronotabTimeSetWidget *editor = m_page->timeSetPage();
    QCOMPARE(editor->channelCombo()->count(), 3);
    QCOMPARE(editor->channelCombo()->currentIndex(), 0);
    QVERIFY(editor->saveButton()->isEnabled());
    // The copy-to list: "All" and the other two channels, by their ids.
    CCheckCombox *copy = editor->copyList();
    QCOMPARE(copy->count(), 3);
    QCOMPARE(copy->itemData(0).toString(), QString("-100:-100:0"));
    QCOMPARE(copy->itemData(1).toString(), QString("%1:2:0").arg(m_dvr));
    QCOMPARE(copy->itemData(2).toString(), QString("%1:3:0").arg(m_dvr));

    DeviceTest::whenModal<CChronotabPeriodWidget>([](CChronotabPeriodWidget *dialog) {
        dialog->alarmBox(1)->setChecked(true);
        dialog->startEdit(1)->setTime(QTime(8, 0, 0));
        dialog->endEdit(1)->setTime(QTime(9, 0, 0));
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    });
    QTest::mouseClick(editor->periodButton(1), Qt::LeftButton);
    QVERIFY(editor->isPlanChanged());
    QCOMPARE(editor->dayBar(1)->plan().Days[1].Periods[1].RecordType, 1);
    copy->setItemChecked(2, true);
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    QCOMPARE(DeviceTest::toast(), QString("Please Wait"));
    QTRY_COMPARE_WITH_TIMEOUT(DeviceTest::toast(), QString("Save Success"), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(editor->isEnabled(), 30000);
    QVERIFY(!editor->isPlanChanged());
    const QString monday = "SELECT Channel, RecordType_1, StartTime_1, EndTime_1 FROM Time WHERE DeviceID = %1 "
                           "AND WeekDay = 1 ORDER BY Channel";
    QCOMPARE(sqlite(chronotabDb(), monday.arg(m_dvr)), QString("0|1|28800|32400\n3|1|28800|32400"));

    // Default: the first period normal all day, the others off, for the
    // channel and the ticked target alike.
    QTest::mouseClick(editor->defaultButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(DeviceTest::toast(), QString("Default Success"), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(editor->isEnabled(), 30000);
    QCOMPARE(sqlite(chronotabDb(), QString("SELECT COUNT(*) FROM Time WHERE DeviceID = %1 AND Channel IN (0, 3) "
                                           "AND RecordType_0 = 4 AND StartTime_0 = 0 AND EndTime_0 = 86399 "
                                           "AND RecordType_1 = 0 AND EndTime_5 = 86399")
                                       .arg(m_dvr)),
             QString("14"));
    QCOMPARE(editor->dayBar(1)->plan().Days[1].Periods[1].RecordType, 0);
    QVERIFY(asked.isEmpty());
}

// "Yes" stores the edited plan of the channel left, then the chosen channel
// loads; "No" drops the edits.
void TestSchedulePages::weekEditorAsksBeforeLeavingEdits()
{
    useSlots({0, 2, 3});
    showTab(2);
    CChronotabTimeSetWidget *editor = m_page->timeSetPage();
    const QString sunday = QString("SELECT RecordType_2, StartTime_2 FROM Time WHERE DeviceID = %1 AND Channel = %2 "
                                   "AND WeekDay = 0");
    for (const bool save : {true, false}) {
        QStringList asked;
        CMessageBox::setAnswerHook([&asked, save](const QString &, const QString &text, const QStringList &) {
            asked << text;
            return save ? 0 : 1;
        });
        editor->channelCombo()->setCurrentIndex(0);
        QTRY_VERIFY_WITH_TIMEOUT(editor->isEnabled() && !editor->isJobRunning(), 30000);
        asked.clear();
        const int motion = save ? 2 : 6;
        DeviceTest::whenModal<CChronotabPeriodWidget>([motion](CChronotabPeriodWidget *dialog) {
            dialog->motionBox(2)->setChecked(true);
            dialog->normalBox(2)->setChecked(motion == 6);
            dialog->startEdit(2)->setTime(QTime(1, 0, 0));
            dialog->endEdit(2)->setTime(QTime(2, 0, 0));
            QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
        });
        QTest::mouseClick(editor->periodButton(0), Qt::LeftButton);
        editor->channelCombo()->setCurrentIndex(1);
        QCOMPARE(asked, QStringList{"Time config has changed!Whether to save?"});
        QTRY_VERIFY_WITH_TIMEOUT(editor->isEnabled() && !editor->isJobRunning(), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(editor->workingPlan().Channel, 2, 30000);
        QVERIFY(!editor->isPlanChanged());
        QCOMPARE(sqlite(chronotabDb(), sunday.arg(m_dvr).arg(0)), QString("2|3600"));
    }
    CMessageBox::setAnswerHook({});
}

// A dropped device adds each of its channels after one question; every
// channel passes the checks by itself. Escape on that question adds nothing.
void TestSchedulePages::droppedChannelsAndDevices()
{
    useSlots({0, 2, 3});
    CChronotabDeviceSetWidget *page = m_page->deviceSetPage();
    QStringList asked;
    answerQuestions(&asked, {1});
    page->onAddDevicePlanByDrag(99999, 0);
    QCOMPARE(DeviceTest::toast(), QString("Device is not existing."));
    page->onAddDevicePlanByDrag(m_offline, 0);
    QCOMPARE(DeviceTest::toast(), QString("Device is  not login,.And can not add."));
    page->onAddDevicePlanByDrag(m_dvr, -1);
    QCOMPARE(asked, (QStringList{"Do you want to add all channel of this device?", "Please select the video stream"}));
    QCOMPARE(captions(), (QStringList{"Sim-dvr:Ch1-Main", "Sim-dvr:Ch3-Main", "Sim-dvr:Ch4-Main", "Sim-dvr:Ch2-Sub"}));
    QCOMPARE(DeviceTest::toast(), QString("This device's id has added."));
    QCOMPARE(sqlite(chronotabDb(), "SELECT RecordChannel, StreamType FROM Devices WHERE ID = 4"), QString("1|1"));

    QTest::mouseClick(page->items().at(3)->closeButton(), Qt::LeftButton);
    QTest::mouseClick(page->saveButton(), Qt::LeftButton);
    QCOMPARE(DeviceTest::toast(), QString("Save Success"));
    CMessageBox::setAnswerHook({});
    QString question;
    DeviceTest::whenModal<CMessageBox>([&question](CMessageBox *box) {
        question = box->textLabel()->text();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    page->onAddDevicePlanByDrag(m_dvr, -1);
    QCOMPARE(question, QString("Do you want to add all channel of this device?"));
    QCOMPARE(page->items().size(), 3);
    QCOMPARE(slotRows(), QString("1|%1|0|0\n2|%1|2|0\n3|%1|3|0").arg(m_dvr));
}

// A tile names the device as the device list does now, and a long name gives
// way to the channel part, which stays whole.
void TestSchedulePages::tileShowsTheNameNowAndTheChannelWhole()
{
    useSlots({1});
    Tavrin_DeviceInfo dvr;
    QVERIFY(m_gateway->getDeviceInfo(m_dvr, &dvr) > 0);
    Tavrin_DeviceInfo renamed = dvr;
    setField(renamed.Name, QByteArray("Front door DVR by the gate"));
    QVERIFY(m_gateway->editDevice(m_dvr, &renamed) > 0);
    // The old name comes back however the case ends, for the cases after it.
    auto renameBack = qScopeGuard([&] { m_gateway->editDevice(m_dvr, &dvr); });
    showTab(1);
    showTab(0);
    const CChronotabDeviceSetItem *tile = m_page->deviceSetPage()->items().value(0);
    QVERIFY(tile);
    QCOMPARE(tile->caption(), QString("Front door DVR by the gate:Ch2-Main"));
    const auto *label = tile->findChild<QLabel *>();
    const QString shown = label->text();
    QVERIFY2(shown.startsWith("Front") && shown.endsWith(":Ch2-Main"), qPrintable(shown));
    QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
             qPrintable(QString("\"%1\" in %2 pixels").arg(label->text()).arg(label->width())));
    QCOMPARE(label->toolTip(), tile->caption());
    QCOMPARE(KitTest::saveGalleryPicture(m_page->deviceSetPage(), KitTest::galleryFolder(),
                                         "CChronotabDeviceSetWidget_renamed"),
             QString());
    // The old name back; the device logs in again for the cases after this one.
    renameBack.dismiss();
    QVERIFY(m_gateway->editDevice(m_dvr, &dvr) > 0);
    QVERIFY(QTest::qWaitFor(
        [&] {
            Tavrin_DeviceInfo now;
            return m_gateway->getDeviceInfo(m_dvr, &now) > 0 && now.LoginHandle > 0;
        },
        30000));
}

// One row per case: stored keys, fake volumes, what the page shows, the
// operator's ticks and answer, and the keys after "OK".
void TestSchedulePages::diskPage_data()
{
    QTest::addColumn<QStringList>("stored");      // DiskNo, reserve, packet, delay, overwrite
    QTest::addColumn<QList<DiskSpaceInfo>>("disks");
    QTest::addColumn<QStringList>("shown");       // reserve, packet, delay, overwrite, ticks, percentages
    QTest::addColumn<int>("untick");              // row to untick before "OK", -1 none
    QTest::addColumn<QString>("answer");          // the reserve question: "", "escape", "yes"
    QTest::addColumn<QStringList>("saved");       // the five keys afterwards
    const QList<DiskSpaceInfo> two{volume("/rec/a", 931, 200), volume("/rec/b", 100, 50)};
    QTest::newRow("join and split") << QStringList{"/rec/a,/rec/b", "5", "30", "20", "true"} << two
                                    << QStringList{"5", "30", "20", "1", "11", "21,50"} << 0 << ""
                                    << QStringList{"/rec/b", "5", "30", "20", "true"};
    QTest::newRow("out of range shown clamped") << QStringList{"/rec/x", "600", "90", "5", "false"} << two
                                                << QStringList{"500", "60", "10", "0", "00", "21,50"} << -1 << "yes"
                                                << QStringList{"", "500", "60", "10", "false"};
    QTest::newRow("reserve over every disk, Escape") << QStringList{"/rec/a", "300", "30", "20", "true"} << two
                                                     << QStringList{"300", "30", "20", "1", "10", "21,50"} << -1
                                                     << "escape"
                                                     << QStringList{"/rec/a", "300", "30", "20", "true"};
    QTest::newRow("no disk, Escape") << QStringList{"", "5", "30", "20", "true"} << QList<DiskSpaceInfo>{}
                                     << QStringList{"5", "30", "20", "1", "", ""} << -1 << "escape"
                                     << QStringList{"", "5", "30", "20", "true"};
    QTest::newRow("under 1 GB shows 0 %") << QStringList{"/rec/a,/small", "5", "30", "20", "true"}
                                          << QList<DiskSpaceInfo>{volume("/small", 0, 0), volume("/rec/a", 931, 200)}
                                          << QStringList{"5", "30", "20", "1", "11", "0,21"} << 0 << ""
                                          << QStringList{"/rec/a", "5", "30", "20", "true"};
}

void TestSchedulePages::diskPage()
{
    QFETCH(QStringList, stored);
    QFETCH(QList<DiskSpaceInfo>, disks);
    QFETCH(QStringList, shown);
    QFETCH(int, untick);
    QFETCH(QString, answer);
    QFETCH(QStringList, saved);
    const QStringList keys{"Chronotab/DiskNo", "Chronotab/DiskReserveSpace", "Chronotab/FilePacketTime",
                           "Chronotab/AlarmRecordDelayTime", "Chronotab/OverWrite"};
    CIniFile ini(CMainIni::userFilePath());
    for (int i = 0; i < keys.size(); ++i)
        ini.setValue(keys[i], stored[i]);
    QVERIFY(ini.sync());
    m_volumes.list = disks;
    showTab(0);
    showTab(1);
    CChronotabDiskSetWidget *page = m_page->diskSetPage();
    QStringList ticks;
    QStringList percents;
    for (int row = 0; row < page->diskModel()->rowCount(); ++row) {
        ticks << (page->diskModel()->item(row, 0)->checkState() == Qt::Checked ? "1" : "0");
        percents << page->diskModel()->item(row, CChronotabDiskSetWidget::ColumnPercent)->text();
    }
    QCOMPARE((QStringList{QString::number(page->reserveField()->value()), QString::number(page->packetTimeField()->value()),
                          QString::number(page->alarmDelayField()->value()),
                          page->overwriteBox()->isChecked() ? "1" : "0", ticks.join(""), percents.join(",")}),
             shown);

    if (untick >= 0)
        page->diskModel()->item(untick, 0)->setCheckState(Qt::Unchecked);
    QString question;
    if (answer == "escape") {
        CMessageBox::setAnswerHook({});
        DeviceTest::whenModal<CMessageBox>([&question](CMessageBox *box) {
            question = box->textLabel()->text();
            QTest::keyClick(box, Qt::Key_Escape);
        });
    } else {
        CMessageBox::setAnswerHook([&question](const QString &, const QString &text, const QStringList &) {
            question = text;
            return 0;
        });
    }
    QTest::mouseClick(page->saveButton(), Qt::LeftButton);
    QCOMPARE(question.isEmpty(), answer.isEmpty());
    if (!answer.isEmpty())
        QCOMPARE(question, QString("The space is more than every disk space!Sure to Save?"));
    CIniFile after(CMainIni::userFilePath());
    QStringList values;
    for (const QString &key : keys)
        values << after.value(key);
    QCOMPARE(values, saved);
    if (answer != "escape")
        QCOMPARE(DeviceTest::toast(), QString("Save Success"));
    CMessageBox::setAnswerHook({});
}

void TestSchedulePages::runStatusTextsAndLocking_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("locked");
    QTest::newRow("0") << 0 << "Run status is not started" << false;
    QTest::newRow("1") << 1 << "Run status start" << true;
    QTest::newRow("2") << 2 << "Run status logging in" << true;
    QTest::newRow("3") << 3 << "Run status login failed" << true;
    QTest::newRow("4") << 4 << "Run status is running(no power)" << true;
    QTest::newRow("5") << 5 << "Run status is running" << true;
    QTest::newRow("6") << 6 << "Run status is stopping" << true;
    QTest::newRow("7") << 7 << "Run status has stopped" << false;
}

void TestSchedulePages::runStatusTextsAndLocking()
{
    QFETCH(int, value);
    QFETCH(QString, text);
    QFETCH(bool, locked);
    QVERIFY(CIniFile(AppPaths::globalConfigPath()).writeValue("Chronotab/RunStatus", QString::number(value)));
    QTRY_COMPARE_WITH_TIMEOUT(m_page->runText(), text, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(m_page->isRunning(), locked, 30000);
    QCOMPARE(m_page->tabWidget()->isEnabled(), !locked);
    for (QWidget *sub : {static_cast<QWidget *>(m_page->deviceSetPage()), static_cast<QWidget *>(m_page->diskSetPage()),
                         static_cast<QWidget *>(m_page->timeSetPage()), static_cast<QWidget *>(m_page->versionPage())})
        QCOMPARE(sub->isEnabled(), !locked);
    QVERIFY(m_page->runButton()->styleSheet().startsWith(
        QString("QToolButton{border:0px;border-image:url(%1/icons/%2.png)}")
            .arg(getSkinFolder(), locked ? "Status_On" : "Status_Off")));
}

void TestSchedulePages::gallery()
{
    QVERIFY(CIniFile(AppPaths::globalConfigPath()).writeValue("Chronotab/RunStatus", "0"));
    QTRY_VERIFY_WITH_TIMEOUT(!m_page->isRunning(), 30000);
    m_volumes.list = {volume("/srv/records", 931, 200), volume("/home/operator", 457, 312)};
    CIniFile ini(CMainIni::userFilePath());
    ini.setValue("Chronotab/DiskNo", "/srv/records");
    QVERIFY(ini.sync());
    // A plan with all three kinds on the first channel.
    Tavrin_ChronotabTimeInfo plan;
    plan.DeviceID = m_dvr;
    plan.Channel = 0;
    for (Tavrin_ChronotabDay &day : plan.Days) {
        day.Periods[0] = {CHRONOTAB_RECORD_NORMAL, 0, 8 * 3600};
        day.Periods[1] = {CHRONOTAB_RECORD_MOTION | CHRONOTAB_RECORD_NORMAL, 8 * 3600, 18 * 3600};
        day.Periods[2] = {CHRONOTAB_RECORD_ALARM, 12 * 3600, 86399};
    }
    QCOMPARE(m_gateway->addChronotabTime(&plan), 1);
    const QString folder = KitTest::galleryFolder();
    const struct { int tab; const char *name; } pages[] = {
        {0, "CChronotabDeviceSetWidget"}, {1, "CChronotabDiskSetWidget"},
        {2, "CChronotabTimeSetWidget"}, {3, "CChronotabVersionWidget"}};
    for (const auto &page : pages) {
        showTab(page.tab);
        QCOMPARE(KitTest::saveGalleryPicture(m_page->tabWidget()->widget(page.tab), folder, page.name), QString());
    }
    QCOMPARE(m_page->versionPage()->nameText(), QString("Chronotab"));
    showTab(0);
    QCOMPARE(KitTest::saveGalleryPicture(m_page, folder, "CChronotabWidget"), QString());
}

QTEST_MAIN(TestSchedulePages)
#include "TestSchedulePages.moc"
