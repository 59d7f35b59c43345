// The scheduled recording module's disk watcher: which disk becomes the
// record root, when all recording stops, when old recordings are removed.
#include "CDataCenter.h"
#include "CDiskSpace.h"
#include "CLocalRecordSettings.h"
#include "CRecordMdl.h"
#include "CStorageManager.h"
#include "CUserStores.h"
#include "ManualClock.h"
#include "TestAppDir.h"

#include <QtTest>
#include <memory>

using namespace tavrin;

Q_DECLARE_METATYPE(QList<qint64>)

namespace {

// Free space per folder in MB; a folder not listed cannot be read.
class FakeDiskSpace : public CDiskSpace
{
public:
    QMap<QString, qint64> freeMB;
    int64_t freeBytes(const QString &folder) const override
    {
        const qint64 mb = freeMB.value(folder, -1);
        return mb < 0 ? -1 : mb * 1048576 + 4096;
    }
};

class WatchedRecordMdl : public CRecordMdl
{
public:
    WatchedRecordMdl() : CRecordMdl(nullptr) {}
    ~WatchedRecordMdl() override { stop(); }
    int stops = 0;
    int fullEvents = 0;

protected:
    void stopAllRecording() override { ++stops; }
    void postDisksFull() override { ++fullEvents; }
};

qint64 at(int day, int hour)
{
    return QDateTime(QDate(2026, 1, day), QTime(hour, 0)).toSecsSinceEpoch();
}

QString makeRecording(const QString &path, int day, int hour)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(QByteArray(5000, 'r'));
    f.close();
    LocalRecordEntry e;
    e.deviceId = 3;
    e.type = 4;
    e.startTime = at(day, hour);
    e.stopTime = at(day, hour) + 600;
    e.filePath = path;
    e.fileSizeKB = 4;
    CStorageManager::Instance()->insertRecordFile(e);
    return path;
}

} // namespace

class TestRecordModule : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void diskChoice_data();
    void diskChoice();
    void disksRemovedStopRecordingOnce();
    void scheduledRecordingProgramUsesItsOwnSettings();

private:
    QString disk(int i) const { return m_app->file(QStringLiteral("disk%1").arg(i)); }
    void configure(const QList<qint64> &freeMB, int reserve, bool overwrite);

    std::unique_ptr<TestAppDir> m_app;
    FakeDiskSpace m_space;
    ManualClock m_clock;
};

void TestRecordModule::initTestCase()
{
    Clock::install(&m_clock);
    CDiskSpace::install(&m_space);
}

void TestRecordModule::cleanupTestCase()
{
    CDiskSpace::install(nullptr);
    Clock::install(nullptr);
}

void TestRecordModule::init()
{
    m_app = std::make_unique<TestAppDir>();
    const QString user = m_app->file("data/users/admin");
    QDir().mkpath(user);
    QVERIFY(CUserStores::open(user));
    m_space.freeMB.clear();
}

void TestRecordModule::cleanup()
{
    CUserStores::close();
    m_app.reset();
}

void TestRecordModule::configure(const QList<qint64> &freeMB, int reserve, bool overwrite)
{
    RecordSettingsInfo info;
    info.LeaveSpace = reserve;
    info.IsCover = overwrite;
    for (int i = 0; i < freeMB.size(); ++i) {
        QDir().mkpath(disk(i));
        info.Disks.push_back(disk(i).toStdString());
        if (freeMB[i] >= 0)
            m_space.freeMB.insert(disk(i), freeMB[i]);
    }
    CLocalRecordSettings *settings = CLocalRecordSettings::Instance();
    settings->setRecordSettings(info);
    // What an earlier pass left.
    settings->setReady(true);
    settings->setRecordRoot("/earlier/root");
}

void TestRecordModule::diskChoice_data()
{
    QTest::addColumn<QList<qint64>>("freeMB"); // -1: cannot be read
    QTest::addColumn<int>("reserve");
    QTest::addColumn<bool>("overwrite");
    QTest::addColumn<int>("chosen");          // disk index, -1 none
    QTest::addColumn<bool>("stopped");        // all recording stopped and event 12 posted
    QTest::addColumn<bool>("ready");
    QTest::addColumn<bool>("removed");        // the oldest day was removed

    using L = QList<qint64>;
    QTest::newRow("room beyond the reserve") << L{5000} << 1000 << true << 0 << false << true << false;
    QTest::newRow("500 MB beyond the reserve") << L{1500} << 1000 << true << -1 << false << true << true;
    QTest::newRow("exactly 1024 MB beyond") << L{2024} << 1000 << true << -1 << false << true << true;
    QTest::newRow("below the reserve") << L{800} << 1000 << true << -1 << true << false << true;
    QTest::newRow("below the reserve, no overwrite") << L{800} << 1000 << false << -1 << true << false << false;
    QTest::newRow("second disk low") << L{10000, 1100} << 1000 << true << 0 << false << true << true;
    QTest::newRow("second disk low, no overwrite") << L{10000, 1100} << 1000 << false << 0 << false << true
                                                   << false;
    // One full disk does not stop what another disk still takes.
    QTest::newRow("second disk full") << L{10000, 500} << 1000 << true << 0 << false << true << true;
    QTest::newRow("first disk full") << L{500, 10000} << 1000 << true << 1 << false << true << false;
    QTest::newRow("the last disk with room wins") << L{5000, 8000, 1200} << 1000 << false << 1 << false << true
                                                  << false;
    QTest::newRow("every disk full") << L{900, 1000} << 1000 << true << -1 << true << false << true;
    QTest::newRow("unreadable disk counts as full") << L{-1} << 0 << false << -1 << true << false << false;
    QTest::newRow("unreadable beside a good disk") << L{-1, 3000} << 0 << false << 1 << false << true << false;
}

void TestRecordModule::diskChoice()
{
    QFETCH(QList<qint64>, freeMB);
    QFETCH(int, reserve);
    QFETCH(bool, overwrite);
    QFETCH(int, chosen);
    QFETCH(bool, stopped);
    QFETCH(bool, ready);
    QFETCH(bool, removed);

    configure(freeMB, reserve, overwrite);
    const QString root = disk(0) + "/Records/Local Records/Ch1_Gate/";
    const QString day1a = makeRecording(root + "a.avi", 2, 8);
    const QString day1b = makeRecording(root + "b.avi", 2, 23);
    const QString day2 = makeRecording(root + "c.avi", 3, 0);

    WatchedRecordMdl module;
    QCOMPARE(module.watchDisksOnce(), int(stopped ? CRecordMdl::FullDiskIntervalMs : CRecordMdl::WatchIntervalMs));
    module.stop(); // waits for the remover and the plan walker

    CLocalRecordSettings *settings = CLocalRecordSettings::Instance();
    QCOMPARE(settings->recordRoot(), chosen < 0 ? QString() : disk(chosen) + "/Records/Local Records");
    QCOMPARE(settings->isReady(), ready);
    QCOMPARE(module.stops, stopped ? 1 : 0);
    QCOMPARE(module.fullEvents, stopped ? 1 : 0);
    QCOMPARE(QFile::exists(day1a), !removed);
    QCOMPARE(QFile::exists(day1b), !removed);
    QVERIFY(QFile::exists(day2));
}

void TestRecordModule::disksRemovedStopRecordingOnce()
{
    configure({5000}, 0, false);
    WatchedRecordMdl module;
    QCOMPARE(module.watchDisksOnce(), int(CRecordMdl::WatchIntervalMs));
    QVERIFY(CLocalRecordSettings::Instance()->isReady());
    configure({}, 0, false);
    QCOMPARE(module.watchDisksOnce(), int(CRecordMdl::NoDiskIntervalMs));
    QCOMPARE(module.watchDisksOnce(), int(CRecordMdl::NoDiskIntervalMs));
    QCOMPARE(module.stops, 1);
    QCOMPARE(module.fullEvents, 0);
    QVERIFY(!CLocalRecordSettings::Instance()->isReady());
}

// Chronotab's disks, reserve (in units of 1024 MB) and overwrite flag come
// from its own keys, read again on every pass.
void TestRecordModule::scheduledRecordingProgramUsesItsOwnSettings()
{
    CDataCenter *context = CDataCenter::Instance();
    context->setClientKind(CDataCenter::ClientChronotab);
    const QString config = m_app->file("data/users/admin/config.ini");
    QDir().mkpath(disk(0));
    m_space.freeMB.insert(disk(0), 3 * 1024 + 1025);
    {
        QFile f(config);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QString("[Chronotab]\nDiskNo=%1\nDiskReserveSpace=3\nOverWrite=false\n").arg(disk(0)).toUtf8());
    }
    WatchedRecordMdl module;
    module.watchDisksOnce();
    QCOMPARE(CLocalRecordSettings::Instance()->recordRoot(), disk(0) + "/Records/Record Plan");
    m_space.freeMB.insert(disk(0), 3 * 1024 - 1);
    module.watchDisksOnce();
    context->setClientKind(CDataCenter::ClientMain);
    QCOMPARE(module.stops, 1);
    QCOMPARE(CLocalRecordSettings::Instance()->recordRoot(), QString());
}

QTEST_GUILESS_MAIN(TestRecordModule)
#include "TestRecordModule.moc"
