// Playback and download faults an operator would meet, followed through what
// the host sees: played times, notices, files, against the device simulator.
#include "CDataCenter.h"
#include "CPlayWindowManager.h"
#include "CPlaybackSessionManager.h"
#include "DevsimFixture.h"
#include "PlaybackTestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <functional>

using namespace tavrin;

namespace {

constexpr const char *Password = "secret";
constexpr int RegularType = 3;
constexpr int ListWindow = 256;
constexpr int FailWindow = 257;
constexpr int ReleaseWindow = 258;
constexpr int Failed = -3;

// The list position of the file a played time lies in, -1 when none.
int fileOf(const QList<Tavrin_RecordInfo> &files, int64_t t)
{
    for (int i = 0; i < files.size(); ++i)
        if (t >= files.at(i).Begin && t <= files.at(i).End)
            return i;
    return -1;
}

// Download entries with keys between two request numbers.
int storedDownloads(int after, int before)
{
    int stored = 0;
    for (int key = after + 1; key < before; ++key)
        stored += CPlaybackSessionManager::Instance()->copyFileDownload(key, nullptr) ? 1 : 0;
    return stored;
}

} // namespace

class TestPlaybackFaults : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void listPlaysEachFileOnceAndEachDownloadEndsOnce();
    void failedDevicePlaybackStopsTheWindow_data();
    void failedDevicePlaybackStopsTheWindow();
    void failedDownloadIsToldAndLeavesNoEntry_data();
    void failedDownloadIsToldAndLeavesNoEntry();
    void repeatedSearchKeepsItsSlots();
    void emptyFoldersAreTheUserFolders();
    void removedDeviceStopsItsTransfers();

private:
    long addOnline(const std::string &id);
    bool failNext(const std::string &device, const char *call)
    {
        Json::Value arguments(Json::objectValue);
        arguments["call"] = call;
        return m_sim.control("fail-next", device, arguments)["status"].asInt() == 0;
    }
    QList<Tavrin_RecordInfo> lastFiles(long device, int count);
    QList<HostNote> notes(int msgClass, int subtype, int device)
    {
        return HostNotes::instance().of(msgClass, subtype, device);
    }
    QString downloadFolder() const { return m_dir.filePath(QStringLiteral("downloads")); }

    DevsimFixture m_sim{{"id=pf,channels=1,password=secret,record-seconds=6",
                         "id=fl,channels=1,password=secret,record-seconds=20,download-kbps=48",
                         "id=dp,channels=1,password=secret,record-seconds=20,download-kbps=48",
                         "id=dc,channels=1,password=secret,record-seconds=20,download-kbps=48",
                         "id=off,channels=1,password=secret,record-seconds=20",
                         "id=gone,channels=1,password=secret,record-seconds=20,download-kbps=48"}};
    PlaybackTestHost m_host;
    QTemporaryDir m_dir;
    QMap<QString, long> m_devices;
    // The library reports positions until the window is told it ended: the logs live as long as the test.
    PositionLog m_listPositions;
    PositionLog m_failPositions;
    PositionLog m_releasePositions;
    int m_searchNumber = 0;
};

long TestPlaybackFaults::addOnline(const std::string &id)
{
    return PlaybackTestHost::addOnline(m_sim.port(id), Password, id.c_str());
}

QList<Tavrin_RecordInfo> TestPlaybackFaults::lastFiles(long device, int count)
{
    const int64_t now = QDateTime::currentSecsSinceEpoch();
    int result = 0;
    const QList<Tavrin_RecordInfo> files =
        searchRecords(device, 0, now - 6 * 3600, now, RegularType, ++m_searchNumber, &result);
    HostNotes::instance().clear();
    return files.size() >= count ? files.mid(files.size() - count) : QList<Tavrin_RecordInfo>();
}


void TestPlaybackFaults::initTestCase()
{
    qputenv("HEXALON_KEEPALIVE_MS", "30000");
    QVERIFY(m_dir.isValid());
    QVERIFY2(m_sim.start(), m_sim.error().c_str());
    QVERIFY(m_host.start({ListWindow, FailWindow, ReleaseWindow}));
    for (const char *id : {"pf", "fl", "dp", "dc", "off", "gone"}) {
        m_devices[id] = addOnline(id);
        QVERIFY2(m_devices[id] > 0, id);
    }
    QCOMPARE(Tavrin_Client_SetDownloadPath(downloadFolder().toUtf8().constData()), 1);
}

void TestPlaybackFaults::init()
{
    HostNotes::instance().clear();
}

void TestPlaybackFaults::cleanupTestCase()
{
    m_host.stop();
}

void TestPlaybackFaults::listPlaysEachFileOnceAndEachDownloadEndsOnce()
{
    const long pf = m_devices["pf"];
    const QList<Tavrin_RecordInfo> files = lastFiles(pf, 3);
    QCOMPARE(files.size(), 3);
    QList<Tavrin_RecordInfo> list = files;
    QCOMPARE(Tavrin_Client_PlaybackByFile(ListWindow, list.data(), 3, 0, 0, &PositionLog::callback,
                                          &m_listPositions), 1);
    // The position is sampled once a second of the library's clock: it runs with the wall clock here.
    int mode = 0;
    QElapsedTimer waited;
    waited.start();
    while (Tavrin_Client_GetPlaybackStatus(ListWindow, &mode) != 0 && waited.elapsed() < 60000) {
        QTest::qWait(250);
        m_host.session().clock().advanceMs(250);
    }
    QCOMPARE(Tavrin_Client_GetPlaybackStatus(ListWindow, &mode), 0);
    // The played time passes through file 0, then 1, then 2: none is skipped or played twice.
    QList<int> passed;
    {
        QMutexLocker lock(&m_listPositions.mutex);
        for (const auto &sample : std::as_const(m_listPositions.samples)) {
            const int file = fileOf(files, sample.second);
            if (file >= 0 && (passed.isEmpty() || passed.last() != file))
                passed.append(file);
        }
    }
    QCOMPARE(passed, QList<int>({0, 1, 2}));
    QCOMPARE(notes(3, 8, pf).size(), 3);

    // A download by file and one by time each report their end once.
    Tavrin_RecordInfo file = files.first();
    QCOMPARE(Tavrin_Client_StartDownloadRecordFile(&file, nullptr, nullptr), 1);
    QVERIFY(waitForNote(10, pf, [](const HostNote &n) { return n.v6 == 1000; }, 20000));
    Tavrin_DownloadByTimeInfo range;
    range.DeviceID = int(pf);
    range.Channel = 0;
    range.Begin = files.at(1).Begin + 1;
    range.End = files.at(1).Begin + 4;
    std::strcpy(range.FileName, "range");
    QCOMPARE(Tavrin_Client_DownloadByTime(&range, nullptr, nullptr), 1);
    QVERIFY(waitForNote(11, pf, [](const HostNote &n) { return n.v6 == 1000; }, 20000));
    QTest::qWait(1500);
    const auto finished = [&](int subtype) {
        int count = 0;
        for (const HostNote &n : notes(3, subtype, pf))
            count += n.v6 == 1000 ? 1 : 0;
        return count;
    };
    QCOMPARE(finished(10), 1);
    QCOMPARE(finished(11), 1);
}

void TestPlaybackFaults::failedDevicePlaybackStopsTheWindow_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("fault");
    QTest::newRow("refused open") << "fl" << "fail-next";
    QTest::newRow("device goes silent") << "fl" << "freeze";
    QTest::newRow("device drops mid-file") << "dp" << "drop";
}

void TestPlaybackFaults::failedDevicePlaybackStopsTheWindow()
{
    QFETCH(QString, device);
    QFETCH(QString, fault);
    const long id = m_devices[device];
    const std::string simId = device.toStdString();
    QList<Tavrin_RecordInfo> files = lastFiles(id, 1);
    QCOMPARE(files.size(), 1);
    m_failPositions.clear();
    if (fault == "fail-next")
        QVERIFY(failNext(simId, "playback"));
    QCOMPARE(Tavrin_Client_PlaybackByFile(FailWindow, files.data(), 1, 0, 0, &PositionLog::callback,
                                          &m_failPositions), 1);
    if (fault != "fail-next") {
        QVERIFY(HostNotes::instance().waitFor(3, 8, int(id)));
        QTest::qWait(1000);
    }
    const auto stopped = [](const HostNote &n) { return n.v3 == 1 && n.v5 == FailWindow; };
    if (fault == "freeze") {
        // Frozen until this row ends. Thirty seconds of the library's clock
        // without progress stop the playback; what was on its way when the
        // device froze may still count as progress, so the clock goes on
        // until the stop comes.
        QCOMPARE(m_sim.control("freeze", simId, devsimSeconds(600))["status"].asInt(), 0);
        QVERIFY(m_host.session().advanceUntil([&] { return hasNote(15, int(id), stopped); }));
        QCOMPARE(m_sim.control("freeze", simId, devsimSeconds(0))["status"].asInt(), 0);
    } else if (fault == "drop") {
        QCOMPARE(m_sim.control("drop", simId)["status"].asInt(), 0);
    }
    // Stopped as the host's stop would: the notice, the position callback's end, an idle window.
    QVERIFY(waitForNote(15, int(id), stopped));
    QCOMPARE(m_failPositions.ends(), 1);
    int mode = -1;
    QCOMPARE(Tavrin_Client_GetPlaybackStatus(FailWindow, &mode), 0);
    QCOMPARE(mode, 0);
}

void TestPlaybackFaults::failedDownloadIsToldAndLeavesNoEntry_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("fault");
    QTest::newRow("connector refuses") << "dc" << "fail-next";
    QTest::newRow("folder cannot be made") << "dc" << "folder";
    QTest::newRow("device offline") << "off" << "offline";
    QTest::newRow("connection closes") << "dc" << "drop";
}

void TestPlaybackFaults::failedDownloadIsToldAndLeavesNoEntry()
{
    QFETCH(QString, device);
    QFETCH(QString, fault);
    const long id = m_devices[device];
    const std::string simId = device.toStdString();
    QList<Tavrin_RecordInfo> files = lastFiles(id, 1);
    QCOMPARE(files.size(), 1);
    const QString blocker = m_dir.filePath(QStringLiteral("plain-file"));
    if (fault == "fail-next") {
        QVERIFY(failNext(simId, "download"));
    } else if (fault == "folder") {
        QFile plain(blocker);
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        QCOMPARE(Tavrin_Client_SetDownloadPath((blocker + "/downloads").toUtf8().constData()), 1);
    } else if (fault == "offline") {
        // Offline until this row has its answer.
        QCOMPARE(m_sim.control("offline", simId, devsimSeconds(600))["status"].asInt(), 0);
    }
    const int before = CPlayWindowManager::Instance()->nextRequestSequence();
    QCOMPARE(Tavrin_Client_StartDownloadRecordFile(&files.first(), nullptr, nullptr), 1);
    const int after = CPlayWindowManager::Instance()->nextRequestSequence();
    if (fault == "drop") {
        QVERIFY(waitForNote(10, int(id), [](const HostNote &n) { return n.v6 > 0; }));
        QCOMPARE(m_sim.control("drop", simId)["status"].asInt(), 0);
    }
    // Told as failed at once (no stall wait), and no entry stays behind.
    QVERIFY(waitForNote(12, int(id), [](const HostNote &n) { return n.v3 == Failed; }));
    QCOMPARE(firstText(notes(3, 12, int(id)).first()), QString::fromUtf8(files.first().FileName));
    QVERIFY(QTest::qWaitFor([&] { return storedDownloads(before, after) == 0; }, 30000));
    for (const HostNote &n : notes(3, 10, int(id)))
        QVERIFY(n.v6 < 1000);
    if (fault == "drop") {
        // What came keeps a name that says it is partial.
        const QFileInfo whole(secondText(notes(3, 10, int(id)).last()));
        const QString partial = whole.path() + "/" + whole.completeBaseName() + "_partial." + whole.suffix();
        QVERIFY(QTest::qWaitFor([&] { return QFileInfo::exists(partial); }, 30000));
        QVERIFY(!QFileInfo::exists(whole.filePath()));
    }
    if (fault == "offline") {
        QCOMPARE(m_sim.control("offline", simId, devsimSeconds(0))["status"].asInt(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(m_sim.device(simId)->describe()["online"].asBool(), 30000);
    }
    if (fault == "folder") {
        QVERIFY(!QFileInfo::exists(blocker + "/downloads"));
        QVERIFY(QFile::remove(blocker));
        QCOMPARE(Tavrin_Client_SetDownloadPath(downloadFolder().toUtf8().constData()), 1);
    }
}

void TestPlaybackFaults::repeatedSearchKeepsItsSlots()
{
    const auto storedSlots = [] {
        int count = 0;
        while (CPlaybackSessionManager::Instance()->getRecordQuery(count, nullptr) == 0)
            ++count;
        return count;
    };
    const int64_t now = QDateTime::currentSecsSinceEpoch();
    const int number = ++m_searchNumber;
    int result = 0;
    QVERIFY(!searchRecords(m_devices["fl"], 0, now - 6 * 3600, now, RegularType, number, &result).isEmpty());
    const int first = storedSlots();
    QVERIFY(first >= 1);
    for (int again = 0; again < 2; ++again)
        QVERIFY(!searchRecords(m_devices["fl"], 0, now - 6 * 3600, now, RegularType, number, &result).isEmpty());
    QCOMPARE(storedSlots(), first);
}

void TestPlaybackFaults::emptyFoldersAreTheUserFolders()
{
    const QString user = CDataCenter::Instance()->userDataFolder();
    QVERIFY(!user.isEmpty());
    QCOMPARE(Tavrin_Client_SetDownloadPath(""), 1);
    // What a new user has: the folders that the settings page's "Default" gives.
    char folder[256] = {};
    QCOMPARE(Tavrin_Client_GetDownloadPath(folder, sizeof folder), TAVRIN_OK);
    QCOMPARE(QString::fromUtf8(folder), user + "/downloads");
    QCOMPARE(Tavrin_Client_GetCapturePath(folder, sizeof folder), TAVRIN_OK);
    QCOMPARE(QString::fromUtf8(folder), user + "/pictures");
    char alarmFolder[TAVRIN_ALARM_RECORD_PATH_SIZE] = {};
    QCOMPARE(Tavrin_Client_AlarmRecordPath(alarmFolder, 0), TAVRIN_OK);
    QCOMPARE(QString::fromUtf8(alarmFolder), user + "/AlarmRecord");
    QCOMPARE(CDataCenter::Instance()->recordFolder(), user + "/records");
    // A download goes there, and the page's "download folder + file name" is the file.
    const long fl = m_devices["fl"];
    QList<Tavrin_RecordInfo> files = lastFiles(fl, 1);
    QCOMPARE(files.size(), 1);
    QCOMPARE(Tavrin_Client_StartDownloadRecordFile(&files.first(), nullptr, nullptr), 1);
    QVERIFY(waitForNote(10, int(fl), [](const HostNote &n) { return n.v6 > 0; }));
    const HostNote progress = notes(3, 10, int(fl)).first();
    const QFileInfo written(secondText(progress));
    QCOMPARE(written.path(), user + "/downloads");
    QVERIFY(written.exists());
    Tavrin_Client_StopDownloadRecordFile(progress.v3);
    QVERIFY(waitForNote(12, int(fl), [](const HostNote &n) { return n.v3 == -2; }));
    // Nothing was written to the user's config.ini for the folders left empty.
    QFile config(user + "/config.ini");
    if (config.open(QIODevice::ReadOnly)) {
        const QByteArray text = config.readAll().toLower();
        for (const char *key : {"capturepath=", "recordpath=", "alarmrecordpath="})
            QVERIFY2(!text.contains(key), key);
    }

    // Too long for the host's field: refused, never cut into another folder.
    const QString tooLong = m_dir.filePath(QString(200, QLatin1Char('d')));
    QCOMPARE(Tavrin_Client_SetDownloadPath(tooLong.toUtf8().constData()), TAVRIN_ERR_BAD_ARGUMENT);
    QCOMPARE(Tavrin_Client_GetDownloadPath(folder, sizeof folder), TAVRIN_OK);
    QCOMPARE(QString::fromUtf8(folder), user + "/downloads");
    char small[8] = {'x'};
    QCOMPARE(Tavrin_Client_GetDownloadPath(small, sizeof small), TAVRIN_ERR_BAD_ARGUMENT);
    QCOMPARE(small[0], '\0');
    QCOMPARE(Tavrin_Client_SetDownloadPath(downloadFolder().toUtf8().constData()), 1);
}

void TestPlaybackFaults::removedDeviceStopsItsTransfers()
{
    const long gone = m_devices["gone"];
    QList<Tavrin_RecordInfo> files = lastFiles(gone, 2);
    QCOMPARE(files.size(), 2);
    QCOMPARE(Tavrin_Client_PlaybackByFile(ReleaseWindow, &files[0], 1, 0, 0, &PositionLog::callback,
                                          &m_releasePositions), 1);
    QVERIFY(HostNotes::instance().waitFor(3, 8, int(gone)));
    QCOMPARE(Tavrin_Client_StartDownloadRecordFile(&files[1], nullptr, nullptr), 1);
    QVERIFY(waitForNote(10, int(gone), [](const HostNote &n) { return n.v6 > 0; }));
    const QString downloading = secondText(notes(3, 10, int(gone)).last());

    QCOMPARE(Tavrin_Client_RemoveDevice(gone), TAVRIN_OK);
    QVERIFY(waitForNote(15, int(gone), [](const HostNote &n) { return n.v3 == 1 && n.v5 == ReleaseWindow; }));
    QVERIFY(waitForNote(12, int(gone), [](const HostNote &n) { return n.v3 == Failed; }));
    QCOMPARE(m_releasePositions.ends(), 1);
    int mode = -1;
    QCOMPARE(Tavrin_Client_GetPlaybackStatus(ReleaseWindow, &mode), 0);
    // The transfer stopped on the device too: the file no longer grows.
    const QFileInfo whole(downloading);
    const QString partial = whole.path() + "/" + whole.completeBaseName() + "_partial." + whole.suffix();
    QVERIFY(QTest::qWaitFor([&] { return QFileInfo::exists(partial); }, 30000));
    const qint64 size = QFileInfo(partial).size();
    QTest::qWait(1500);
    QCOMPARE(QFileInfo(partial).size(), size);
}

QTEST_MAIN(TestPlaybackFaults)
#include "TestPlaybackFaults.moc"
