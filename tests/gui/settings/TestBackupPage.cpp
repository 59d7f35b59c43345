// The backup page end to end: a backup taken while the log writer inserts
// (every database copied through SQLite, judged by sqlite3), a copy that
// fails reported as a failure, the restore question and the restore program
// on fixtures, and a raw recording converted to AVI (judged by ffprobe).
#include "ArgumentRecord.h"
#include "CAppVersionInfo.h"
#include "CBackupWidget.h"
#include "CFileChooser.h"
#include "CMessageBox.h"
#include "CSingleInstance.h"
#include "CSqlLogManager.h"
#include "EncodedTestVideo.h"
#include "QueuedSignalSpy.h"
#include "SettingsTestSupport.h"

#include <QDir>
#include <QScopeGuard>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <atomic>
#include <thread>

using namespace SettingsTest;

namespace {
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QStringList namesIn(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    names.sort();
    return names;
}

// The chooser answers every dialog with this path.
void chooseAlways(const QString &path)
{
    CFileChooser::setHook([path](QWidget *, const CFileChooser::Request &) { return path; });
}

Tavrin_LogInfo logRecord(int n)
{
    Tavrin_LogInfo record = CGlobalLogic::operationRecord(OPERATE_LOG_LOGIN, -1, -1, QByteArray::number(n));
    return record;
}

QString ffprobe(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("ffprobe"), arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}
} // namespace

class TestBackupPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void backupWhileTheLogWriterInserts();
    void backupDuringABacklog();
    void failedCopyIsReported();
    void refusedPaths_data();
    void refusedPaths();
    void restoreQuestion_data();
    void restoreQuestion();
    void restoreProgramWaitsCopiesAndStarts();
    void restoreProgramRefusesAPath();
    void recordingConvertedToAvi();

private:
    QString userFolder() const { return m_app.file("data/users/admin"); }
    TestAppDir m_app;
    CBackupWidget *m_page = nullptr;
};

void TestBackupPage::initTestCase()
{
    QVERIFY(KitTest::loadShippedSkin(m_app));
    writeFile(m_app.file("version.txt"), "[info]\nappname=Bastrel\nversion=V2.0.1.3.4567\n");
    CMainIni::loadData();
    QVERIFY(login(QStringLiteral("admin"), QString()));
    m_page = new CBackupWidget(nullptr);
    m_page->show();
}

void TestBackupPage::cleanup()
{
    CFileChooser::setHook({});
    CMessageBox::setAnswerHook({});
    FancyMessageBox::Instance()->setText(QString());
}

void TestBackupPage::cleanupTestCase()
{
    delete m_page;
    // The library's threads write to the log manager until the library stops.
    CGlobalLogic::UnInstance();
    CSqlLogManager::unInstance();
}

void TestBackupPage::backupWhileTheLogWriterInserts()
{
    writeFile(userFolder() + "/devices.xml", "<devices/>");
    writeFile(userFolder() + "/notes.txt", "not backed up");
    writeFile(userFolder() + "/sub/inner.db", "not backed up");
    writeFile(userFolder() + "/maps/floor.png", "png");
    writeFile(userFolder() + "/maps/floor.gif", "not backed up");
    CMainIni::setAutoStream(true); // the user's config.ini
    QTemporaryDir target;
    writeFile(target.filePath("config.ini"), "old");
    writeFile(target.filePath("keep.txt"), "kept");

    CSqlLogManager *logs = CSqlLogManager::instance();
    const QString logsDb = CSqlLogManager::databasePath();
    std::atomic<bool> stop{false};
    std::atomic<int> queued{0};
    std::thread writer([&] {
        while (!stop) {
            logs->addLogInfo(logRecord(queued));
            ++queued;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    // The writer stops however the test ends.
    const auto joinWriter = qScopeGuard([&] {
        stop = true;
        if (writer.joinable())
            writer.join();
    });
    const auto count = [&](const QString &db) {
        return sqlite(db, "SELECT count(*) FROM operateLogInfo").toInt();
    };
    QTRY_VERIFY_WITH_TIMEOUT(count(logsDb) >= 200, 30000);
    const int committed = count(logsDb);
    chooseAlways(target.path());
    m_page->onDevicesExportPathBtnClicked();
    m_page->onDevicesExportClicked();
    const int queuedAtEnd = queued;
    QCOMPARE(toast(), QString("Backup data succeed"));
    QVERIFY2(queuedAtEnd > committed, "the writer kept inserting during the backup");

    const QStringList copied = namesIn(target.path());
    QVERIFY(copied.contains("logs.db") && copied.contains("devices.xml") && copied.contains("config.ini"));
    QVERIFY(!copied.contains("notes.txt") && !copied.contains("sub"));
    QVERIFY(copied.contains("keep.txt"));
    QVERIFY2(copied.filter(".part").isEmpty(), qPrintable(copied.join(' ')));
    QCOMPARE(namesIn(target.filePath("maps")), QStringList{"floor.png"});
    QVERIFY(readFile(target.filePath("config.ini")).contains("AutoStream=true"));
    for (const QString &name : copied.filter(QRegularExpression("\\.db$")))
        QCOMPARE(sqlite(target.filePath(name), "PRAGMA integrity_check"), QString("ok"));
    QVERIFY(count(target.filePath("logs.db")) >= committed);
    // The writer drains what the case queued before the next case begins.
    stop = true;
    writer.join();
    QTRY_VERIFY_WITH_TIMEOUT(logs->isDrained(), 300000);
}

// A backup while the writer drains a backlog: the copy of logs.db succeeds
// and holds, row for row, what was written before it.
void TestBackupPage::backupDuringABacklog()
{
    CSqlLogManager *logs = CSqlLogManager::instance();
    QTRY_VERIFY_WITH_TIMEOUT(logs->isDrained(), 300000);
    const QString logsDb = CSqlLogManager::databasePath();
    const QString rows = "SELECT count(*), min(id), max(id) FROM operateLogInfo";
    const int before = sqlite(logsDb, "SELECT count(*) FROM operateLogInfo").toInt();
    constexpr int kBacklog = 50000;
    for (int n = 0; n < kBacklog; ++n)
        QCOMPARE(logs->addLogInfo(logRecord(n)), 1);
    QTRY_VERIFY_WITH_TIMEOUT(sqlite(logsDb, "SELECT count(*) FROM operateLogInfo").toInt() > before, 30000);
    QTemporaryDir target;
    chooseAlways(target.path());
    m_page->onDevicesExportPathBtnClicked();
    m_page->onDevicesExportClicked();
    QCOMPARE(toast(), QString("Backup data succeed"));

    const QString copy = target.filePath("logs.db");
    QCOMPARE(sqlite(copy, "PRAGMA integrity_check"), QString("ok"));
    const QStringList copied = sqlite(copy, rows).split('|');
    QCOMPARE(copied.size(), 3);
    QVERIFY2(copied[0].toInt() > before, qPrintable(copied.join(' ')));
    // The same rows as the database holds up to the copy's last one.
    const QString upToLast = QString("SELECT count(*), group_concat(id || ' ' || ifnull(Info, ''), ',') FROM "
                                     "(SELECT id, Info FROM operateLogInfo WHERE id <= %1 ORDER BY id)")
                                 .arg(copied[2]);
    QCOMPARE(sqlite(copy, upToLast), sqlite(logsDb, upToLast));
    // Nothing of the backlog is lost (the page may log records of its own).
    QTRY_VERIFY_WITH_TIMEOUT(logs->isDrained(), 300000);
    QVERIFY(sqlite(logsDb, "SELECT count(*) FROM operateLogInfo").toInt() >= before + kBacklog);
}

void TestBackupPage::failedCopyIsReported()
{
    writeFile(userFolder() + "/broken.db", "this is no database at all, only text long enough to be read");
    QTemporaryDir target;
    chooseAlways(target.path());
    m_page->onDevicesExportPathBtnClicked();
    m_page->onDevicesExportClicked();
    QCOMPARE(toast(), QString("Backup data failed: broken.db"));
    QVERIFY(!QFileInfo::exists(target.filePath("broken.db")));
    QVERIFY(namesIn(target.path()).filter(".part").isEmpty());
    QFile::remove(userFolder() + "/broken.db");
}

void TestBackupPage::refusedPaths_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("toast");
    QTest::newRow("single quote") << "/tmp/it's" << "path name can't contains American single quotes!";
    QTest::newRow("no such folder") << "/no/such/folder" << "please select file path";
    QTest::newRow("cancelled") << "" << "please select file path";
}

void TestBackupPage::refusedPaths()
{
    QFETCH(QString, chosen);
    QFETCH(QString, toast);
    m_page->backupPathEdit()->setText("/previous");
    chooseAlways(chosen);
    m_page->onDevicesExportPathBtnClicked();
    if (chosen.contains('\''))
        QCOMPARE(m_page->backupPathEdit()->text(), QString("/previous"));
    else
        m_page->onDevicesExportClicked();
    QCOMPARE(SettingsTest::toast(), toast);
}

void TestBackupPage::restoreQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("restored");
    QTest::newRow("No or Escape") << 1 << false;
    QTest::newRow("Yes") << 0 << true;
}

void TestBackupPage::restoreQuestion()
{
    QFETCH(int, answer);
    QFETCH(bool, restored);
    QVERIFY(QFile::link(qEnvironmentVariable("TAVRIN_BIN_DIR") + "/Plenwick", m_app.file("Plenwick"))
            || QFileInfo::exists(m_app.file("Plenwick")));
    QTemporaryDir recovery;
    const QString record = recovery.filePath("arguments.json");
    qputenv("TAVRIN_RECORD_ARGUMENTS", record.toUtf8());
    QStringList questions;
    CMessageBox::setAnswerHook([&](const QString &, const QString &text, const QStringList &) {
        questions << text;
        return answer;
    });
    chooseAlways(recovery.path());
    m_page->onDevicesImportPathBtnClicked();
    // The program's own event loop, which a confirmed restore ends.
    QTimer::singleShot(0, m_page, [&] {
        m_page->onDevicesImportClicked();
        if (!restored)
            QCoreApplication::exit(-1); // the program keeps running
    });
    QCOMPARE(QCoreApplication::exec(), restored ? 0 : -1);
    qunsetenv("TAVRIN_RECORD_ARGUMENTS");
    QCOMPARE(questions, QStringList{"Recovery data need reboot the application, do you reboot application now?"});
    if (!restored) {
        QVERIFY(!QFileInfo::exists(record));
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(record), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(ArgumentRecord::read(record), (QStringList{recovery.path(), userFolder(), "Bastrel"}),
        30000);
}

void TestBackupPage::restoreProgramWaitsCopiesAndStarts()
{
    QTemporaryDir appFolder, backup, user;
    writeFile(appFolder.filePath("Stub"), "#!/bin/sh\necho started > \"$TAVRIN_APP_DIR/started\"\n");
    QFile(appFolder.filePath("Stub")).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QCOMPARE(sqlite(backup.filePath("alarms.db"), "CREATE TABLE t(x); INSERT INTO t VALUES(42); SELECT x FROM t"),
             QString("42"));
    writeFile(backup.filePath("config.ini"), "[Monitor]\nAutoStream=true\n");
    writeFile(backup.filePath("views.xml"), "<views/>");
    writeFile(backup.filePath("readme.txt"), "left behind");
    writeFile(backup.filePath("maps/floor.jpg"), "jpg");
    writeFile(backup.filePath("maps/floor.gif"), "left behind");
    writeFile(user.filePath("config.ini"), "old");
    QVERIFY(QFile::link(backup.filePath("readme.txt"), backup.filePath("linked.ini")));

    // The application still runs: it holds its lock.
    auto running = std::make_unique<CSingleInstance>(QStringLiteral("Stub"));
    QVERIFY(running->acquire());
    QProcess restore;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TAVRIN_APP_DIR", appFolder.path());
    environment.remove("TAVRIN_RECORD_ARGUMENTS");
    restore.setProcessEnvironment(environment);
    restore.start(qEnvironmentVariable("TAVRIN_BIN_DIR") + "/Plenwick", {backup.path(), user.path(), "Stub"});
    QVERIFY(restore.waitForStarted());
    QVERIFY(!restore.waitForFinished(0));
    QCOMPARE(readFile(user.filePath("config.ini")), QByteArray("old"));
    running.reset(); // the application ends

    QVERIFY(restore.waitForFinished(30000));
    QCOMPARE(restore.exitCode(), 0);
    QCOMPARE(namesIn(user.path()), (QStringList{"alarms.db", "config.ini", "maps", "views.xml"}));
    QCOMPARE(namesIn(user.filePath("maps")), QStringList{"floor.jpg"});
    QCOMPARE(readFile(user.filePath("config.ini")), QByteArray("[Monitor]\nAutoStream=true\n"));
    QCOMPARE(sqlite(user.filePath("alarms.db"), "SELECT x FROM t"), QString("42"));
    QTRY_COMPARE_WITH_TIMEOUT(readFile(appFolder.filePath("started")), QByteArray("started\n"), 30000);
}

void TestBackupPage::restoreProgramRefusesAPath()
{
    QTemporaryDir backup, user;
    for (const QString &name : {QStringLiteral("../Stub"), QStringLiteral("/bin/sh"), QString()}) {
        QProcess restore;
        restore.start(qEnvironmentVariable("TAVRIN_BIN_DIR") + "/Plenwick", {backup.path(), user.path(), name});
        QVERIFY(restore.waitForFinished(30000));
        QCOMPARE(restore.exitCode(), 2);
    }
}

void TestBackupPage::recordingConvertedToAvi()
{
    QTemporaryDir work;
    const QList<EncodedFrame> frames = encodeTestVideo(320, 240, 50);
    QVERIFY(!frames.isEmpty());
    const QString source = work.filePath("clip.h264");
    writeFile(source, privateHeadStream(frames, 320, 240));
    QDir().mkpath(work.filePath("out"));

    // Refusals first: an upper-case ending, and a folder that is gone.
    writeFile(work.filePath("CLIP.H264"), "x");
    CFileChooser::setHook([&](QWidget *, const CFileChooser::Request &request) {
        return request.kind == CFileChooser::Kind::OpenFile ? work.filePath("CLIP.H264") : work.filePath("gone");
    });
    m_page->onbtnH264BackClicked();
    m_page->onbtnAviBrowseClicked();
    m_page->onbtnConvertClicked();
    QCOMPARE(toast(), QString("Please select record file format in h264"));
    CFileChooser::setHook([&](QWidget *, const CFileChooser::Request &request) {
        return request.kind == CFileChooser::Kind::OpenFile ? source : work.filePath("gone");
    });
    m_page->onbtnH264BackClicked();
    m_page->onbtnAviBrowseClicked();
    m_page->onbtnConvertClicked();
    QCOMPARE(toast(), QString("Directory does not exist"));

    chooseAlways(work.filePath("out"));
    m_page->onbtnAviBrowseClicked();
    QCOMPARE(CBackupWidget::aviTarget(source, work.filePath("out")), work.filePath("out/clip.avi"));
    QueuedSignalSpy finished(CGlobalLogic::Instance(), &CGlobalLogic::emitConverSuccess);
    m_page->onbtnConvertClicked();
    // Emitted on the library's thread: the spy may hold it before any wait starts.
    QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), 60000);
    QTRY_COMPARE_WITH_TIMEOUT(toast(), QString("Convert finish"), 30000);
    QCOMPARE(ffprobe({"-v", "error", "-count_frames", "-show_entries", "stream=codec_name,width,height,nb_read_frames",
                      "-of", "csv=p=0", work.filePath("out/clip.avi")}),
             QString("h264,320,240,50"));
    QVERIFY(QFileInfo::exists(source)); // the source is kept
}

QTEST_MAIN(TestBackupPage)
#include "TestBackupPage.moc"
