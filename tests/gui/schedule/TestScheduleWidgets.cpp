// The schedule page's parts that need no library: the check combo box, the
// hour scale and day bars (their pixels), the period dialog and the version
// page; renders the period dialog to the gallery.
#include "CAppVersionInfo.h"
#include "CCheckCombox.h"
#include "CChronotabDeviceSetItem.h"
#include "CChronotabPeriodTextWidget.h"
#include "CChronotabPeriodWidget.h"
#include "CChronotabTimWeekDayWidget.h"
#include "CChronotabVersionWidget.h"
#include "CMessageBox.h"
#include "CMountTable.h"
#include "CScrollArea.h"
#include "CVolumeSource.h"
#include "KitTestSupport.h"
#include "PeriodGeometry.h"
#include "ScheduleTestSupport.h"
#include "TextField.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QSignalSpy>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QToolButton>
#include <QtTest>

namespace {
Tavrin_ChronotabTimeInfo planOfDay(int day, std::initializer_list<Tavrin_ChronotabPeriod> periods)
{
    Tavrin_ChronotabTimeInfo plan;
    plan.DeviceID = 1024;
    plan.Channel = 3;
    int p = 0;
    for (const Tavrin_ChronotabPeriod &period : periods)
        plan.Days[day].Periods[p++] = period;
    return plan;
}
} // namespace

class TestScheduleWidgets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void checkComboToggleKeepsIds();
    void checkComboAllTicksEveryOther();
    void checkComboPressInTickBand();
    void dayBarPixels_data();
    void dayBarPixels();
    void dayBarShowsPlanOnceGiven();
    void hourScaleMarksStandOverHourLines();
    void channelCaptionIsPlainText();
    void periodDialogRoundTrip();
    void periodDialogCopiesToWeekDays();
    void periodDialogCancelHandsBackNothing();
    void periodDialogRefusesEmptyTickedPeriods_data();
    void periodDialogRefusesEmptyTickedPeriods();
    void typedDigitsReachThePeriodTimes_data();
    void typedDigitsReachThePeriodTimes();
    void versionPage_data();
    void versionPage();
    void dropArea_data();
    void dropArea();
    void volumesOfAMountTable_data();
    void volumesOfAMountTable();

private:
    QImage paintBar(const Tavrin_ChronotabTimeInfo &plan, int day, int width);

    TestAppDir m_app;
};

void TestScheduleWidgets::initTestCase()
{
    QVERIFY(KitTest::loadShippedSkin(m_app));
    QVERIFY(KitTest::applyShippedStyleSheet());
}

void TestScheduleWidgets::cleanupTestCase()
{
    CAppVersionInfo::UnInstance();
}

void TestScheduleWidgets::checkComboToggleKeepsIds()
{
    CCheckCombox box(nullptr);
    QSignalSpy spy(&box, &CCheckCombox::checkedStateChange);
    box.addCheckItem("Door:Ch4", true, 1024, 3);
    box.toggleItem(0);
    QCOMPARE(box.itemData(0).toString(), QString("1024:3:0"));
    box.toggleItem(0);
    QCOMPARE(box.itemData(0).toString(), QString("1024:3:1"));
    // Out of range indexes change nothing.
    box.setItemChecked(-1, false);
    box.setItemChecked(1, false);
    box.toggleItem(5);
    QCOMPARE(box.itemData(0).toString(), QString("1024:3:1"));
    QCOMPARE(spy.count(), 0);
}

void TestScheduleWidgets::checkComboAllTicksEveryOther()
{
    CCheckCombox box(nullptr);
    QSignalSpy spy(&box, &CCheckCombox::checkedStateChange);
    box.addCheckItem("All", false, -100, -100);
    box.addCheckItem("A", false, 7, 0);
    box.addCheckItem("B", true, 7, 1);
    box.addCheckItem("C", false, 8, 0);
    box.toggleItem(0);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0), (QList<QVariant>{0, true}));
    for (int i = 0; i < 4; ++i)
        QVERIFY2(box.itemData(i).toString().endsWith(":1"), qPrintable(box.itemData(i).toString()));
    // A channel toggled alone leaves "All" as it is; setItemChecked on
    // "All" changes only that entry.
    box.toggleItem(2);
    QCOMPARE(box.itemData(2).toString(), QString("7:1:0"));
    QCOMPARE(box.itemData(0).toString(), QString("-100:-100:1"));
    box.setItemChecked(0, false);
    QCOMPARE(box.itemData(0).toString(), QString("-100:-100:0"));
    QCOMPARE(box.itemData(1).toString(), QString("7:0:1"));
    QCOMPARE(spy.count(), 1);
}

void TestScheduleWidgets::checkComboPressInTickBand()
{
    CCheckCombox box(nullptr);
    box.resize(200, 30);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const int band = box.iconSize().width();
    // Nothing to toggle in an empty box.
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(band, 15));
    QVERIFY(!box.view()->isVisible());
    box.addCheckItem("A", false, 7, 0);
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(band, 15));
    QCOMPARE(box.itemData(0).toString(), QString("7:0:1"));
    QVERIFY(!box.view()->isVisible());
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(band + 1, 15));
    QTRY_VERIFY_WITH_TIMEOUT(box.view()->isVisible(), 30000);
    QCOMPARE(box.itemData(0).toString(), QString("7:0:1"));
    box.hidePopup();
}

QImage TestScheduleWidgets::paintBar(const Tavrin_ChronotabTimeInfo &plan, int day, int width)
{
    CChronotabTimWeekDayWidget bar(day, nullptr);
    bar.resize(width, 42);
    bar.setPlan(&plan);
    return bar.grab().toImage();
}

// x positions and rows follow the shared geometry: margin 6, rows of 14.
void TestScheduleWidgets::dayBarPixels_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QList<bool>>("rowsFilled");
    QTest::newRow("smart alert 03:00-04:30") << 2 << 3 * 3600 << 4 * 3600 + 1800 << QList<bool>{false, true, false};
    QTest::newRow("all kinds all day") << 7 << 0 << 86399 << QList<bool>{true, true, true};
    QTest::newRow("normal only") << 4 << 3 * 3600 << 4 * 3600 + 1800 << QList<bool>{true, false, false};
    QTest::newRow("period off") << 0 << 3 * 3600 << 4 * 3600 + 1800 << QList<bool>{false, false, false};
}

void TestScheduleWidgets::dayBarPixels()
{
    QFETCH(int, type);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QList<bool>, rowsFilled);
    const int width = 486; // usable width 474
    const QImage image = paintBar(planOfDay(2, {{type, start, end}}), 2, width);
    const QColor back = getSkinColor(SkinColor_RecordPanWeekDaytTimeBack);
    const QColor colours[] = {getSkinColor(SkinColor_RecordRegular), getSkinColor(SkinColor_RecordMotion),
                              getSkinColor(SkinColor_RecordIOAlarm)};
    const int x1 = PeriodGeometry::xOf(width, start, 86400);
    const int x2 = PeriodGeometry::xOf(width, end, 86400);
    for (int row = 0; row < 3; ++row) {
        const int y = 14 * row + 7;
        // Inside the period, away from the hour lines of the grid.
        const int inside = x1 + 2 == PeriodGeometry::xOf(width, 4, 24) ? x1 + 3 : x1 + 2;
        const QColor wanted = rowsFilled.at(row) ? colours[row] : back;
        QCOMPARE(image.pixelColor(inside, y), wanted);
        QCOMPARE(image.pixelColor(x2 - 1, y), wanted);
        // Past the period's end the cells keep their background.
        if (x2 + 2 < width - 6)
            QCOMPARE(image.pixelColor(x2 + 1, y), back);
    }
    // The grid lies over the bars: the line of the period's first hour.
    const int hourLine = PeriodGeometry::xOf(width, start / 1800, 48);
    QCOMPARE(image.pixelColor(hourLine, 7), QColor(240, 240, 240));
    QCOMPARE(image.pixelColor(hourLine + 5, 0), QColor(240, 240, 240));
}

// A bar given a plan shows it at its next paint; other days of the plan
// leave it empty.
void TestScheduleWidgets::dayBarShowsPlanOnceGiven()
{
    const Tavrin_ChronotabTimeInfo plan = planOfDay(0, {{4, 0, 86399}});
    CChronotabTimWeekDayWidget sunday(0, nullptr);
    CChronotabTimWeekDayWidget monday(1, nullptr);
    for (CChronotabTimWeekDayWidget *bar : {&sunday, &monday}) {
        bar->resize(300, 42);
        bar->setPlan(&plan);
    }
    QCOMPARE(sunday.grab().toImage().pixelColor(100, 7), getSkinColor(SkinColor_RecordRegular));
    const QColor empty = monday.grab().toImage().pixelColor(100, 7);
    QCOMPARE(empty, getSkinColor(SkinColor_RecordPanWeekDaytTimeBack));
    // Empty hours are a plain grey, not a colour that could pass for a kind
    // of recording beside the legend's.
    QVERIFY2(empty.hsvSaturationF() < 0.2, qPrintable(empty.name()));
    for (const SkinColor_Type kind : {SkinColor_RecordRegular, SkinColor_RecordMotion, SkinColor_RecordIOAlarm})
        QVERIFY(empty != getSkinColor(kind));
}

void TestScheduleWidgets::hourScaleMarksStandOverHourLines()
{
    const int width = 486;
    CChronotabPeriodTextWidget scale(nullptr);
    scale.resize(width, 20);
    const QImage image = scale.grab().toImage();
    const QImage bar = paintBar(Tavrin_ChronotabTimeInfo(), 0, width);
    // Marks and hour numbers in the skin's text colour, light on the dark page.
    const QColor text = getSkinColor(SkinColor_StaticText);
    QVERIFY(text.lightness() > 160);
    for (int i = 0; i <= 48; ++i) {
        const int x = PeriodGeometry::xOf(width, i, 48);
        QCOMPARE(image.pixelColor(x, 18), text);
        // Hour marks are long, half-hour marks short.
        QCOMPARE(image.pixelColor(x, 13) == text, i % 2 == 0);
        if (i % 2 == 0)
            QCOMPARE(bar.pixelColor(x, 20), QColor(240, 240, 240));
    }
}

// A device name is shown as typed, never read as markup.
void TestScheduleWidgets::channelCaptionIsPlainText()
{
    CChronotabDeviceSetItem item(nullptr);
    Tavrin_ChronotabDeviceInfo record;
    setField(record.Name, QByteArray("<b>Gate</b>"));
    record.RecordChannel = 0;
    item.setDeviceInfo(record);
    item.show();
    QCOMPARE(item.caption(), QString("<b>Gate</b>:Ch1-Main"));
    auto *caption = item.findChild<QLabel *>();
    QVERIFY(caption);
    // Markup would be drawn as a bold "Gate", far narrower than the tags.
    QVERIFY(caption->text().startsWith("<b>"));
    QVERIFY(caption->sizeHint().width() >= caption->fontMetrics().horizontalAdvance(caption->text()));
}

void TestScheduleWidgets::periodDialogRoundTrip()
{
    Tavrin_ChronotabTimeInfo plan = planOfDay(3, {{4, 0, 86399}, {3, 3600, 7322}, {0, 50000, 40000}});
    plan.Days[3].PeriodNum = 9;
    CChronotabPeriodWidget dialog(&plan, 3, nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.endEdit(0)->time(), QTime(23, 59, 59));
    QCOMPARE(dialog.startEdit(1)->time(), QTime(1, 0, 0));
    QCOMPARE(dialog.endEdit(1)->time(), QTime(2, 2, 2));
    QVERIFY(dialog.normalBox(0)->isChecked() && !dialog.motionBox(0)->isChecked() && !dialog.alarmBox(0)->isChecked());
    QVERIFY(!dialog.normalBox(1)->isChecked() && dialog.motionBox(1)->isChecked() && dialog.alarmBox(1)->isChecked());
    QVERIFY(dialog.dayBox(3)->isChecked() && !dialog.dayBox(3)->isEnabled());
    QCOMPARE(KitTest::saveGalleryPicture(&dialog, KitTest::galleryFolder(), "CChronotabPeriodWidget"), QString());
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    Tavrin_ChronotabTimeInfo back;
    QCOMPARE(dialog.getPlan(&back), 1);
    // Unchanged, the start after the end of period 3 included.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(&back), sizeof back),
             QByteArray(reinterpret_cast<const char *>(&plan), sizeof plan));
}

void TestScheduleWidgets::periodDialogRefusesEmptyTickedPeriods_data()
{
    QTest::addColumn<int>("kind");     // 4 normal, 2 smart alert, 1 alarm, 0 none
    QTest::addColumn<QTime>("start");
    QTest::addColumn<QTime>("end");
    QTest::addColumn<bool>("refused");
    QTest::newRow("00:00-00:00 normal") << 4 << QTime(0, 0) << QTime(0, 0) << true;
    QTest::newRow("end before start, alarm") << 1 << QTime(10, 0) << QTime(9, 0) << true;
    QTest::newRow("00:00-00:00 not ticked") << 0 << QTime(0, 0) << QTime(0, 0) << false;
    QTest::newRow("00:00-01:00 smart alert") << 2 << QTime(0, 0) << QTime(1, 0) << false;
}

// A ticked period that does not run forward records nothing: OK refuses it
// with the words the local recording page uses, and the dialog stays.
void TestScheduleWidgets::periodDialogRefusesEmptyTickedPeriods()
{
    QFETCH(int, kind);
    QFETCH(QTime, start);
    QFETCH(QTime, end);
    QFETCH(bool, refused);
    const Tavrin_ChronotabTimeInfo plan = planOfDay(2, {{4, 0, 86399}});
    CChronotabPeriodWidget dialog(&plan, 2, nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.normalBox(3)->setChecked(kind & 4);
    dialog.motionBox(3)->setChecked(kind & 2);
    dialog.alarmBox(3)->setChecked(kind & 1);
    dialog.startEdit(3)->setTime(start);
    dialog.endEdit(3)->setTime(end);
    QStringList asked;
    CMessageBox::setAnswerHook([&asked](const QString &, const QString &text, const QStringList &) {
        asked << text;
        return 0;
    });
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    CMessageBox::setAnswerHook({});
    QCOMPARE(asked, refused ? QStringList{"the start time is larger than or equal to the end time,please select the right time!"}
                            : QStringList{});
    QCOMPARE(dialog.isVisible(), refused);
    QCOMPARE(dialog.result(), refused ? int(QDialog::Rejected) : int(QDialog::Accepted));
}

void TestScheduleWidgets::typedDigitsReachThePeriodTimes_data()
{
    QTest::addColumn<bool>("endField");
    QTest::addColumn<int>("section"); // where the section starts in "HH:mm:ss"
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QTime>("time");
    QTest::newRow("start hours") << false << 0 << "08" << QTime(8, 0, 0);
    QTest::newRow("start minutes") << false << 3 << "45" << QTime(0, 45, 0);
    QTest::newRow("end hours") << true << 0 << "17" << QTime(17, 0, 0);
    QTest::newRow("end seconds") << true << 6 << "30" << QTime(0, 0, 30);
}

// Digits typed after a click into a time field change it, as the arrow keys do.
void TestScheduleWidgets::typedDigitsReachThePeriodTimes()
{
    QFETCH(bool, endField);
    QFETCH(int, section);
    QFETCH(QString, typed);
    QFETCH(QTime, time);
    const Tavrin_ChronotabTimeInfo plan = planOfDay(2, {});
    CChronotabPeriodWidget dialog(&plan, 2, nullptr);
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QTimeEdit *edit = endField ? dialog.endEdit(1) : dialog.startEdit(1);
    QCOMPARE(edit->time(), QTime(0, 0, 0));
    ScheduleTest::typeIntoSection(edit, section, typed);
    QCOMPARE(edit->time(), time);
}

void TestScheduleWidgets::periodDialogCopiesToWeekDays()
{
    const Tavrin_ChronotabTimeInfo plan = planOfDay(1, {{4, 0, 86399}});
    CChronotabPeriodWidget dialog(&plan, 1, nullptr);
    dialog.show();
    dialog.alarmBox(2)->setChecked(true);
    dialog.startEdit(2)->setTime(QTime(8, 30, 15));
    dialog.endEdit(2)->setTime(QTime(9, 0, 0));
    dialog.allWeekBox()->setChecked(true);
    for (int d = 0; d < 7; ++d)
        QVERIFY(dialog.dayBox(d)->isChecked());
    dialog.allWeekBox()->setChecked(false);
    QVERIFY(dialog.dayBox(1)->isChecked());
    QVERIFY(!dialog.dayBox(0)->isChecked() && !dialog.dayBox(6)->isChecked());
    // Days ticked one by one leave "All Week" alone.
    dialog.dayBox(5)->setChecked(true);
    QVERIFY(!dialog.allWeekBox()->isChecked());
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    Tavrin_ChronotabTimeInfo back;
    dialog.getPlan(&back);
    for (int d : {1, 5}) {
        QCOMPARE(back.Days[d].Periods[2].RecordType, 1);
        QCOMPARE(back.Days[d].Periods[2].StartTime, 8 * 3600 + 30 * 60 + 15);
        QCOMPARE(back.Days[d].Periods[2].EndTime, 9 * 3600);
        QCOMPARE(back.Days[d].Periods[0].RecordType, 4);
    }
    QCOMPARE(back.Days[0].Periods[2].RecordType, 0);
    QCOMPARE(back.Days[0].Periods[0].RecordType, 0);
}

void TestScheduleWidgets::periodDialogCancelHandsBackNothing()
{
    const Tavrin_ChronotabTimeInfo plan = planOfDay(0, {{4, 0, 86399}});
    CChronotabPeriodWidget dialog(&plan, 0, nullptr);
    dialog.show();
    dialog.allWeekBox()->setChecked(true);
    dialog.normalBox(0)->setChecked(false);
    QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    Tavrin_ChronotabTimeInfo back;
    dialog.getPlan(&back);
    QCOMPARE(back.Days[0].Periods[0].RecordType, 4);
    QCOMPARE(back.Days[1].Periods[0].RecordType, 0);
}

void TestScheduleWidgets::versionPage_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("version");
    QTest::newRow("entry present") << QByteArray("[ChronotabInfo]\nappname=Chronotab\nversion=V1.2.20.3.4\n")
                                   << "Chronotab" << "V1.2.20.3.4";
    QTest::newRow("no entry") << QByteArray("[info]\nappname=Bastrel\nversion=V2.0.1.3.4\n") << QString() << QString();
    QTest::newRow("no file") << QByteArray() << QString() << QString();
}

void TestScheduleWidgets::versionPage()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, name);
    QFETCH(QString, version);
    QFile::remove(m_app.file("version.txt"));
    if (!file.isEmpty()) {
        QFile text(m_app.file("version.txt"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write(file);
    }
    CAppVersionInfo::UnInstance();
    CChronotabVersionWidget page(nullptr);
    QCOMPARE(page.nameText(), name);
    QCOMPARE(page.versionText(), version);
    QCOMPARE(page.channelsText(), QString("36"));
}

void TestScheduleWidgets::dropArea_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QList<QVariant>>("announced");
    QTest::newRow("channel") << "recordChannel_id" << QByteArray("12_3") << true << QList<QVariant>{QVariant::fromValue(12L), 3};
    QTest::newRow("whole device") << "recordChannel_id" << QByteArray("12_-1") << true << QList<QVariant>{QVariant::fromValue(12L), -1};
    QTest::newRow("no channel part") << "recordChannel_id" << QByteArray("12") << true << QList<QVariant>{};
    QTest::newRow("other type") << "text/plain" << QByteArray("12_3") << false << QList<QVariant>{};
}

// Drag events reach a scroll area through its viewport.
void TestScheduleWidgets::dropArea()
{
    QFETCH(QString, type);
    QFETCH(QByteArray, data);
    QFETCH(bool, accepted);
    QFETCH(QList<QVariant>, announced);
    CScrollArea area(nullptr);
    QSignalSpy spy(&area, &CScrollArea::addDevicePlanByDrag);
    QMimeData mime;
    mime.setData(type, data);
    QDragEnterEvent enter(QPoint(5, 5), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(area.viewport(), &enter);
    QCOMPARE(enter.isAccepted(), accepted);
    QDropEvent drop(QPointF(5, 5), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(area.viewport(), &drop);
    QCOMPARE(drop.isAccepted(), accepted);
    QCOMPARE(spy.size(), announced.isEmpty() ? 0 : 1);
    if (!announced.isEmpty())
        QCOMPARE(spy.at(0), announced);
}

// A mount table as the kernel gives it, its mount points folders of the
// test's own: the root file system (the user's folder lies on it) and a
// second disk, and each row's further lines. The root file system is
// offered through the user's folder, the disk through its mount point; a
// file system comes once, through its own mount point. %1 is the test's
// folder. The kernel escapes only blanks, tabs, line ends and backslashes:
// any other character, \r, \v and \f among them, stands as it is, and the
// folder cut short at one of them exists too.
void TestScheduleWidgets::volumesOfAMountTable_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("offered");  // below %1, after home and disk
    QTest::addColumn<QStringList>("readOnly"); // the mount points below %1 read as read-only
    QTest::newRow("nothing more") << QStringList() << QStringList() << QStringList();
    QTest::newRow("a bind mount of a root file system folder (ip netns)")
        << QStringList{"30 22 254:0 /run/netns %1/netns rw,nosuid - ext4 /dev/vda rw"} << QStringList()
        << QStringList();
    QTest::newRow("a bind mount of a folder on the disk")
        << QStringList{"31 22 8:17 /records %1/records rw - ext4 /dev/sdb1 rw"} << QStringList() << QStringList();
    QTest::newRow("the disk mounted whole once more")
        << QStringList{"32 22 8:17 / %1/again rw - ext4 /dev/sdb1 rw"} << QStringList() << QStringList();
    QTest::newRow("another disk, a blank in its name")
        << QStringList{"33 22 8:33 / %1/my\\040disk rw,relatime - xfs /dev/sdc1 rw"} << QStringList{"my disk"}
        << QStringList();
    QTest::newRow("a disk hidden by what is mounted over it")
        << QStringList{"34 22 8:49 / %1/stacked rw - ext4 /dev/sdd1 rw", "35 22 0:60 / %1/stacked rw - tmpfs tmpfs rw"}
        << QStringList() << QStringList();
    QTest::newRow("pseudo, network and read-only file systems")
        << QStringList{"36 22 0:61 / %1/ram rw - tmpfs tmpfs rw", "37 22 0:62 / %1/share rw - nfs4 server:/x rw",
                       "38 22 8:65 / %1/cdrom ro - ext4 /dev/sde1 ro"}
        << QStringList() << QStringList{"cdrom"};
    QTest::newRow("a disk, a carriage return in its name")
        << QStringList{"39 22 8:81 / %1/usb\rdisk rw,relatime - ext4 /dev/sdf1 rw"} << QStringList{"usb\rdisk"}
        << QStringList();
    QTest::newRow("a read-only overlay, a vertical tab in its name")
        << QStringList{"40 22 0:63 / %1/ro\vdisk ro,relatime - overlay overlay ro"} << QStringList()
        << QStringList{"ro\vdisk"};
    QTest::newRow("a disk, a form feed in its source")
        << QStringList{"41 22 8:97 / %1/card rw - ext4 none\fcard rw"} << QStringList{"card"} << QStringList();
}

void TestScheduleWidgets::volumesOfAMountTable()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, offered);
    QFETCH(QStringList, readOnly);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const char *folder : {"home", "disk", "netns", "records", "again", "my disk", "stacked", "ram", "share",
                               "cdrom", "usb\rdisk", "usb", "ro\vdisk", "ro", "card"})
        QVERIFY(QDir(dir.path()).mkpath(folder));
    QStringList table{"21 1 254:0 / / rw,relatime - ext4 /dev/vda rw",
                      "22 21 0:5 / /proc rw,nosuid - proc proc rw",
                      "23 21 8:17 / %1/disk rw,relatime - ext4 /dev/sdb1 rw"};
    table += lines;
    const QByteArray text = table.join('\n').arg(dir.path()).toUtf8() + '\n';
    const QString home = dir.filePath("home");

    QStringList expected{home, dir.filePath("disk")};
    for (const QString &folder : offered)
        expected << dir.filePath(folder);
    QStringList paths;
    const QList<DiskSpaceInfo> volumes = CVolumeSource::volumesOf(text, home);
    for (const DiskSpaceInfo &volume : volumes) {
        paths << volume.path;
        QVERIFY2(!QFileInfo::exists(volume.path + "/snvrtest"), qPrintable(volume.path));
        QVERIFY(!volume.system);
        QVERIFY(volume.total > 0 || volume.free == 0);
        QVERIFY(volume.free <= volume.total && volume.used <= volume.total);
    }
    QCOMPARE(paths, expected);
    QStringList readOnlyRead;
    for (const CMountTable::Mount &mount : CMountTable::parse(text))
        if (mount.readOnly && mount.mountPoint.startsWith(dir.path() + '/'))
            readOnlyRead << QDir(dir.path()).relativeFilePath(mount.mountPoint);
    QCOMPARE(readOnlyRead, readOnly);
}

QTEST_MAIN(TestScheduleWidgets)
#include "TestScheduleWidgets.moc"
