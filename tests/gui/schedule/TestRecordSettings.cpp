// The local recording page against the real core library on a temporary
// application folder, with fake volumes: plans judged by sqlite3 on the Plan
// table of storage.db, recording settings by Python's configparser on the
// user's config.ini. Renders the page with two volumes to the gallery.
#include "CDateTimeTyping.h"
#include "CIniFile.h"
#include "CMessageBox.h"
#include "CRecordSettings.h"
#include "CVolumeSource.h"
#include "DateTimeTyping.h"
#include "DeviceTestSupport.h"
#include "KitTestSupport.h"
#include "ScheduleTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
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

DiskSpaceInfo volume(const QString &path, quint32 free)
{
    DiskSpaceInfo disk;
    disk.path = path;
    disk.total = 900;
    disk.free = free;
    disk.used = disk.total - free;
    return disk;
}

const QStringList kDisks{"/rec/five", "/rec/four", "/rec/ten", "/rec/eleven", "/rec/gone"};
} // namespace

class TestRecordSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void rangesFollowUserKeys_data();
    void rangesFollowUserKeys();
    void spanMustRunForward_data();
    void spanMustRunForward();
    void typedDigitsReachTheTimeSpan_data();
    void typedDigitsReachTheTimeSpan();
    void freeSpaceRule_data();
    void freeSpaceRule();
    void allStoresEveryWindow();
    void applyLeavesOtherWindowsAlone();
    void failedApplySaysWhatFailed_data();
    void failedApplySaysWhatFailed();
    void restoreDefaults();
    void gallery();

private:
    void apply();
    QString storedSetting(const QString &name) const;
    QString storageDb() const { return CMainIni::userFolderPath() + "/storage.db"; }

    TestAppDir m_app;
    FakeVolumes m_volumes;
    CRecordSettings *m_page = nullptr;
};

void TestRecordSettings::initTestCase()
{
    QVERIFY(KitTest::loadShippedSkin(m_app));
    QVERIFY(KitTest::applyShippedStyleSheet());
    CDateTimeTyping::installOnApplication(); // as the program does when it starts
    QVERIFY(DeviceTest::loginAdmin());
    for (const QString &path : kDisks)
        m_volumes.list << volume(path, path.endsWith("five") ? 5 : path.endsWith("four") ? 4
                                                     : path.endsWith("ten")  ? 10
                                                                             : 11);
    CVolumeSource::install(&m_volumes);
    m_page = new CRecordSettings(nullptr);
    m_page->resize(909, 595);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
}

void TestRecordSettings::cleanupTestCase()
{
    CMessageBox::setAnswerHook({});
    delete m_page;
    CVolumeSource::install(nullptr);
    CModelManager::UnInstance();
    CGlobalLogic::UnInstance();
}

void TestRecordSettings::apply()
{
    QTest::mouseClick(m_page->applyButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!m_page->isStoring(), 30000);
}

// What Python reads from the user's config.ini for Record/<name>.
QString TestRecordSettings::storedSetting(const QString &name) const
{
    QProcess python;
    python.start("python3", {"-c",
                             "import configparser, sys\n"
                             "c = configparser.ConfigParser(interpolation=None, strict=False)\n"
                             "c.optionxform = str\n"
                             "c.read(sys.argv[1])\n"
                             "print(c['Record'].get(sys.argv[2], '<none>'))",
                             CMainIni::userFilePath(), name});
    python.waitForFinished(30000);
    return QString::fromUtf8(python.readAllStandardOutput()).trimmed();
}

void TestRecordSettings::rangesFollowUserKeys_data()
{
    QTest::addColumn<QStringList>("keys"); // MinLeaveSpace, MaxLeaveSpace, MinPackageTime, MaxPackageTime
    QTest::addColumn<QString>("spaceLabel");
    QTest::addColumn<QString>("timeLabel");
    QTest::newRow("defaults") << QStringList{"", "", "", ""} << "5000-5000000(MB)" << "5-120(minute)";
    QTest::newRow("from the keys") << QStringList{"2048", "40960", "10", "30"} << "2048-40960(MB)"
                                   << "10-30(minute)";
}

void TestRecordSettings::rangesFollowUserKeys()
{
    QFETCH(QStringList, keys);
    QFETCH(QString, spaceLabel);
    QFETCH(QString, timeLabel);
    const QStringList names{"Record/MinLeaveSpace", "Record/MaxLeaveSpace", "Record/MinPackageTime",
                            "Record/MaxPackageTime"};
    CIniFile ini(CMainIni::userFilePath());
    for (int i = 0; i < names.size(); ++i) {
        if (keys[i].isEmpty())
            ini.remove(names[i]);
        else
            ini.setValue(names[i], keys[i]);
    }
    QVERIFY(ini.sync());
    CRecordSettings page(nullptr);
    QCOMPARE(page.leaveSpaceRange()->text(), spaceLabel);
    QCOMPARE(page.packageTimeRange()->text(), timeLabel);
    const QStringList bounds = spaceLabel.section('(', 0, 0).split('-') + timeLabel.section('(', 0, 0).split('-');
    QCOMPARE((QStringList{QString::number(page.leaveSpaceBox()->minimum()), QString::number(page.leaveSpaceBox()->maximum()),
                          QString::number(page.packageTimeBox()->minimum()),
                          QString::number(page.packageTimeBox()->maximum())}),
             bounds);
    for (const QString &name : names)
        ini.remove(name);
    QVERIFY(ini.sync());
}

void TestRecordSettings::spanMustRunForward_data()
{
    QTest::addColumn<QTime>("start");
    QTest::addColumn<QTime>("end");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("equal") << QTime(8, 0) << QTime(8, 0) << false;
    QTest::newRow("backwards") << QTime(9, 0) << QTime(8, 59, 59) << false;
    QTest::newRow("whole day") << QTime(0, 0) << QTime(23, 59, 59) << true;
}

void TestRecordSettings::spanMustRunForward()
{
    QFETCH(QTime, start);
    QFETCH(QTime, end);
    QFETCH(bool, accepted);
    m_page->windowList()->setCurrentIndex(3);
    m_page->startEdit()->setTime(start);
    m_page->endEdit()->setTime(end);
    QStringList shown;
    CMessageBox::setAnswerHook([&shown](const QString &, const QString &text, const QStringList &) {
        shown << text;
        return 0;
    });
    FancyMessageBox::Instance()->setText(QString());
    apply();
    CMessageBox::setAnswerHook({});
    if (accepted) {
        QVERIFY(shown.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(DeviceTest::toast(), QString("Success!"), 30000);
        QCOMPARE(sqlite(storageDb(), "SELECT Begin, End FROM Plan WHERE Wnd = 2"), QString("0|86399"));
    } else {
        QCOMPARE(shown, QStringList{"the start time is larger than or equal to the end time,please select the right time!"});
        QCOMPARE(DeviceTest::toast(), QString());
    }
}

void TestRecordSettings::typedDigitsReachTheTimeSpan_data()
{
    QTest::addColumn<bool>("endField");
    QTest::addColumn<int>("section"); // a QDateTimeEdit::Section
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QTime>("time");
    QTest::newRow("start hours") << false << int(QDateTimeEdit::HourSection) << "07" << QTime(7, 0, 0);
    QTest::newRow("start seconds") << false << int(QDateTimeEdit::SecondSection) << "45" << QTime(0, 0, 45);
    QTest::newRow("end minutes") << true << int(QDateTimeEdit::MinuteSection) << "15" << QTime(0, 15, 0);
}

// Digits typed after a click into a field of the time span change it.
void TestRecordSettings::typedDigitsReachTheTimeSpan()
{
    QFETCH(bool, endField);
    QFETCH(int, section);
    QFETCH(QString, typed);
    QFETCH(QTime, time);
    m_page->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_page));
    QTimeEdit *edit = endField ? m_page->endEdit() : m_page->startEdit();
    edit->setTime(QTime(0, 0, 0));
    QCOMPARE(DateTimeTest::typeIntoSection(edit, QDateTimeEdit::Section(section), typed), QString());
    QCOMPARE(edit->time(), time);
}

// The reserve in whole GB must leave at least one more GB free.
void TestRecordSettings::freeSpaceRule_data()
{
    QTest::addColumn<int>("reserve");
    QTest::addColumn<QString>("disk");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("5000 MB, 5 GB free") << 5000 << "/rec/five" << true;
    QTest::newRow("5000 MB, 4 GB free") << 5000 << "/rec/four" << false;
    QTest::newRow("10240 MB, 10 GB free") << 10240 << "/rec/ten" << false;
    QTest::newRow("10240 MB, 11 GB free") << 10240 << "/rec/eleven" << true;
    QTest::newRow("free space unknown") << 5000 << "/rec/gone" << false;
    QTest::newRow("no disk") << 5000 << "" << true;
}

void TestRecordSettings::freeSpaceRule()
{
    QFETCH(int, reserve);
    QFETCH(QString, disk);
    QFETCH(bool, accepted);
    // The gone volume was there when the page was built.
    const QList<DiskSpaceInfo> before = m_volumes.list;
    m_volumes.list.removeLast();
    m_page->windowList()->setCurrentIndex(3);
    m_page->startEdit()->setTime(QTime(0, 0));
    m_page->endEdit()->setTime(QTime(23, 59, 59));
    m_page->leaveSpaceBox()->setValue(reserve);
    for (const QString &path : kDisks)
        m_page->diskBox(path)->setChecked(path == disk);
    const QString disksBefore = storedSetting("Disks");
    FancyMessageBox::Instance()->setText(QString());
    apply();
    m_volumes.list = before;
    if (accepted) {
        QTRY_COMPARE_WITH_TIMEOUT(DeviceTest::toast(), QString("Success!"), 30000);
        QCOMPARE(storedSetting("Disks"), disk);
        QCOMPARE(storedSetting("LeaveSpace"), QString::number(reserve));
    } else {
        QCOMPARE(DeviceTest::toast(),
                 QString("disk %1 was not enough free space, the free space must be more than 5GB").arg(disk));
        QCOMPARE(storedSetting("Disks"), disksBefore);
    }
}

void TestRecordSettings::allStoresEveryWindow()
{
    QCOMPARE(m_page->windowList()->itemText(0), QString("All"));
    QCOMPARE(m_page->windowList()->itemText(1), QString("1"));
    QCOMPARE(m_page->windowList()->itemText(256), QString("256"));
    m_page->windowList()->setCurrentIndex(0);
    m_page->startEdit()->setTime(QTime(1, 0));
    m_page->endEdit()->setTime(QTime(2, 0));
    m_page->enableBox()->setChecked(true);
    apply();
    QTRY_COMPARE_WITH_TIMEOUT(DeviceTest::toast(), QString("Success!"), 30000);
    QCOMPARE(sqlite(storageDb(), "SELECT COUNT(*) FROM Plan WHERE Enable = 1 AND Begin = 3600 AND End = 7200 "
                                 "AND bDaysWeek = 1 AND Wnd BETWEEN 0 AND 255"),
             QString("256"));
}

// A recording switched off on the live page stays off when the page later
// applies another window's plan: only the edited plan is sent.
void TestRecordSettings::applyLeavesOtherWindowsAlone()
{
    QCOMPARE(sqlite(storageDb(), "SELECT Enable FROM Plan WHERE Wnd = 4"), QString("1"));
    QVERIFY(CGlobalLogic::Instance()->stopRecord(4) > 0);
    m_page->windowList()->setCurrentIndex(10);
    m_page->startEdit()->setTime(QTime(5, 0));
    m_page->endEdit()->setTime(QTime(6, 0));
    FancyMessageBox::Instance()->setText(QString());
    apply();
    QTRY_COMPARE_WITH_TIMEOUT(DeviceTest::toast(), QString("Success!"), 30000);
    QCOMPARE(sqlite(storageDb(), "SELECT Begin, End FROM Plan WHERE Wnd = 9"), QString("18000|21600"));
    QCOMPARE(sqlite(storageDb(), "SELECT Enable, Begin, End FROM Plan WHERE Wnd = 4"), QString("0|3600|7200"));
}

void TestRecordSettings::failedApplySaysWhatFailed_data()
{
    QTest::addColumn<bool>("planRefused"); // else the settings file cannot be written
    QTest::addColumn<QString>("reason");   // a part of the reason shown
    QTest::newRow("plan refused by storage.db") << true << "refused";
    QTest::newRow("config.ini not writable") << false << "";
}

// A store the core library refuses says which file it could not write and
// why, as the other local saves do; what was stored before stays.
void TestRecordSettings::failedApplySaysWhatFailed()
{
    QFETCH(bool, planRefused);
    QFETCH(QString, reason);
    const QString settingsFile = CMainIni::userFolderPath() + "/config.ini";
    const QString file = planRefused ? storageDb() : settingsFile;
    const QString disksBefore = storedSetting("Disks");
    QByteArray settingsBefore;
    if (planRefused) {
        QCOMPARE(sqlite(storageDb(),
                        "CREATE TRIGGER refuse BEFORE INSERT ON Plan BEGIN SELECT RAISE(ABORT, 'refused'); END;"),
                 QString());
    } else {
        QFile settings(settingsFile);
        QVERIFY(settings.open(QIODevice::ReadOnly));
        settingsBefore = settings.readAll();
        settings.close();
        QVERIFY(QFile::remove(settingsFile));
        QVERIFY(QDir().mkpath(settingsFile));
    }
    m_page->windowList()->setCurrentIndex(6);
    m_page->startEdit()->setTime(QTime(3, 0));
    m_page->endEdit()->setTime(QTime(4, 0));
    for (const QString &path : kDisks)
        m_page->diskBox(path)->setChecked(path == "/rec/eleven");
    FancyMessageBox::Instance()->setText(QString());
    apply();
    QTRY_VERIFY_WITH_TIMEOUT(DeviceTest::toast().startsWith("Save Fail"), 30000);
    const QString shown = DeviceTest::toast();
    if (planRefused) {
        QCOMPARE(sqlite(storageDb(), "DROP TRIGGER refuse;"), QString());
    } else {
        QVERIFY(QDir(settingsFile).removeRecursively());
        QFile restored(settingsFile);
        QVERIFY(restored.open(QIODevice::WriteOnly));
        restored.write(settingsBefore);
    }
    QVERIFY2(shown.startsWith("Save Fail: the settings file " + file + " could not be written ("), qPrintable(shown));
    QVERIFY2(QRegularExpression(" could not be written \\(.*" + reason + ".*\\)$").match(shown).hasMatch(),
             qPrintable(shown));
    QCOMPARE(sqlite(storageDb(), "SELECT Begin FROM Plan WHERE Wnd = 5"), QString(planRefused ? "3600" : "10800"));
    // The settings are stored beside a refused plan, and kept when their file refuses.
    QCOMPARE(storedSetting("Disks"), planRefused ? QString("/rec/eleven") : disksBefore);
}

void TestRecordSettings::restoreDefaults()
{
    // Escape answers No: nothing happens.
    FancyMessageBox::Instance()->setText(QString());
    DeviceTest::whenModal<CMessageBox>([](CMessageBox *box) { QTest::keyClick(box, Qt::Key_Escape); });
    QTest::mouseClick(m_page->defaultButton(), Qt::LeftButton);
    QCOMPARE(DeviceTest::toast(), QString());
    QVERIFY(!m_page->isStoring());

    CMessageBox::setAnswerHook([](const QString &, const QString &, const QStringList &) { return 0; });
    QTest::mouseClick(m_page->defaultButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!m_page->isStoring(), 30000);
    CMessageBox::setAnswerHook({});
    QTRY_COMPARE_WITH_TIMEOUT(DeviceTest::toast(), QString("Success!"), 30000);
    QCOMPARE(sqlite(storageDb(), "SELECT COUNT(*) FROM Plan WHERE Enable = 0 AND Begin = 0 AND End = 0 AND "
                                 "DaysOfWeek = 0"),
             QString("256"));
    QCOMPARE((QStringList{storedSetting("LeaveSpace"), storedSetting("PackageTime"), storedSetting("IsCover"),
                          storedSetting("Disks")}),
             (QStringList{"5000", "60", "true", ""}));
    QVERIFY(!m_page->enableBox()->isChecked());
    QCOMPARE(m_page->startEdit()->time(), QTime(0, 0));
    QCOMPARE(m_page->endEdit()->time(), QTime(23, 59, 59));
    QVERIFY(m_page->overwriteButton()->isChecked());
    for (const QString &path : kDisks)
        QVERIFY(!m_page->diskBox(path)->isChecked());

    // A later visit shows the stored 0-0 as the whole day, and Apply takes it.
    CRecordSettings later(nullptr);
    later.show();
    QVERIFY(QTest::qWaitForWindowExposed(&later));
    QCOMPARE(later.startEdit()->time(), QTime(0, 0));
    QCOMPARE(later.endEdit()->time(), QTime(23, 59, 59));
    FancyMessageBox::Instance()->setText(QString());
    QTest::mouseClick(later.applyButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!later.isStoring(), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(DeviceTest::toast(), QString("Success!"), 30000);
    QCOMPARE(sqlite(storageDb(), "SELECT COUNT(*) FROM Plan WHERE Begin = 0 AND End = 86399 AND Enable = 0"),
             QString("256"));
}

void TestRecordSettings::gallery()
{
    m_volumes.list = {volume("/srv/records", 812), volume("/home/operator", 312)};
    CRecordSettings page(nullptr);
    page.resize(909, 595);
    QCOMPARE(KitTest::saveGalleryPicture(&page, KitTest::galleryFolder(), "CRecordSettings"), QString());
}

QTEST_MAIN(TestRecordSettings)
#include "TestRecordSettings.moc"
