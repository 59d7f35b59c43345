// Record search, device and local playback and downloads through the
// library's exports against the device simulator.
#include "CDecodeChannel.h"
#include "CDecodeChannelManager.h"
#include "DevsimFixture.h"
#include "Hexalon.h"
#include "PlaybackTestSupport.h"
#include "Tidewell.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <cstring>

using namespace tavrin;

namespace {

constexpr const char *Password = "secret";
constexpr int RecordSeconds = 6;
constexpr int RegularType = 3;
constexpr int DeviceWindow = 256;
constexpr int ControlWindow = 257;
constexpr int LocalWindow = 258;

struct Frames
{
    QList<TW_Frame> heads; // data pointers are not kept
    QByteArray elementary;
};

// The frames of a raw record file, read by the frame reader.
bool readFrames(const QString &path, Frames *out)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    TidewellReader *reader = Tidewell_Create(qMax<int>(1024000, int(bytes.size()) + 1024));
    Tidewell_Input(reader, reinterpret_cast<const uint8_t *>(bytes.constData()), int(bytes.size()));
    TW_Frame frame;
    while (Tidewell_GetFrame(reader, &frame)) {
        const int head = frame.type == TW_FRAME_VIDEO && frame.subtype == TW_SUBTYPE_KEY ? 16 : 8;
        if (frame.type == TW_FRAME_VIDEO)
            out->elementary.append(reinterpret_cast<const char *>(frame.data) + head, frame.length - head);
        frame.data = nullptr;
        out->heads.append(frame);
    }
    Tidewell_Destroy(reader);
    return !out->heads.isEmpty();
}

QString ffprobe(const QStringList &arguments, int *exitCode)
{
    QProcess p;
    p.start(QStringLiteral("ffprobe"), arguments);
    p.waitForFinished(30000);
    *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
}

int64_t keyTime(const TW_Frame &f)
{
    return QDateTime(QDate(f.year, f.month, f.day), QTime(f.hour, f.minute, f.second)).toSecsSinceEpoch();
}

} // namespace

class TestPlaybackDevsim : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void searchAnswersTheDeviceIndex();
    void searchWithoutFilesIsNegative();
    void deviceFilesPlayOneAfterTheOther();
    void speedLimitsPauseAndSeek();
    void downloadByFileMatchesTheIndexAndConverts();
    void downloadByTimeSpansTheRange();
    void stoppedDownloadIsReportedStopped();
    void secondDownloadOfABusyChannelIsRefused();
    void stalledDownloadIsAFailure();
    void localFilesChainAndKeepTheSpeed();

private:
    long addOnline(const std::string &id, const char *name);
    QList<Tavrin_RecordInfo> search(long device, int channel, int64_t begin, int64_t end, int type, int *result);
    QList<HostNote> notes(int msgClass, int subtype, int device) { return HostNotes::instance().of(msgClass, subtype, device); }
    bool waitForProgress(int subtype, int device, const std::function<bool(const HostNote &)> &match,
                         int timeoutMs = 20000);
    QString downloadFolder() const { return m_dir.filePath(QStringLiteral("downloads")); }

    DevsimFixture m_sim{{"id=pb,name=Gate/1,channels=2,password=secret,record-seconds=6",
                         "id=slow,channels=1,password=secret,record-seconds=20,download-kbps=48",
                         "id=stall,channels=1,password=secret,record-seconds=20,download-kbps=48"}};
    PlaybackTestHost m_host;
    QTemporaryDir m_dir;
    long m_pb = 0, m_slow = 0, m_stall = 0;
    // The library reports positions until the window is told it ended: the logs live as long as the test.
    PositionLog m_devicePositions;
    PositionLog m_localPositions;
    int m_searchNumber = 0;
};

long TestPlaybackDevsim::addOnline(const std::string &id, const char *name)
{
    return PlaybackTestHost::addOnline(m_sim.port(id), Password, name);
}

QList<Tavrin_RecordInfo> TestPlaybackDevsim::search(long device, int channel, int64_t begin, int64_t end, int type,
                                                    int *result)
{
    return searchRecords(device, channel, begin, end, type, ++m_searchNumber, result);
}

bool TestPlaybackDevsim::waitForProgress(int subtype, int device,
                                         const std::function<bool(const HostNote &)> &match, int timeoutMs)
{
    return waitForNote(subtype, device, match, timeoutMs);
}

void TestPlaybackDevsim::initTestCase()
{
    qputenv("HEXALON_KEEPALIVE_MS", "30000");
    QVERIFY(m_dir.isValid());
    QVERIFY2(m_sim.start(), m_sim.error().c_str());
    QVERIFY(m_host.start({DeviceWindow, ControlWindow, LocalWindow}));
    m_pb = addOnline("pb", "Gate/1"); // a name that is no safe file name
    m_slow = addOnline("slow", "slow");
    m_stall = addOnline("stall", "stall");
    QVERIFY(m_pb > 0 && m_slow > 0 && m_stall > 0);
    QCOMPARE(Tavrin_Client_SetDownloadPath(downloadFolder().toUtf8().constData()), 1);
}

void TestPlaybackDevsim::init()
{
    HostNotes::instance().clear();
}

void TestPlaybackDevsim::cleanupTestCase()
{
    m_host.stop();
}

void TestPlaybackDevsim::searchAnswersTheDeviceIndex()
{
    // The simulator records every hour from :00:00 for RecordSeconds, in local time.
    const int64_t now = QDateTime::currentSecsSinceEpoch();
    const int64_t begin = now - 5 * 3600;
    int result = 0;
    const QList<Tavrin_RecordInfo> found = search(m_pb, 1, begin, now, RegularType, &result);
    QList<int64_t> expected;
    QDateTime hour = QDateTime::fromSecsSinceEpoch(begin - 3600);
    hour.setTime(QTime(hour.time().hour(), 0));
    for (int64_t h = hour.toSecsSinceEpoch(); h < now; h += 3600)
        if (h + RecordSeconds > begin && h + RecordSeconds <= now)
            expected.append(h);
    QCOMPARE(found.size(), expected.size());
    for (int i = 0; i < found.size(); ++i) {
        const Tavrin_RecordInfo &r = found.at(i);
        QCOMPARE(r.DeviceID, int(m_pb));
        QCOMPARE(r.Channel, 1);
        QCOMPARE(r.Source, 1);
        QCOMPARE(r.RecordType, RegularType);
        QCOMPARE(r.Begin, expected.at(i));
        QCOMPARE(r.End, expected.at(i) + RecordSeconds);
        QVERIFY(r.FileSize > 0);
        QVERIFY2(QByteArray(r.FileName).contains("/ch02/"), r.FileName);
    }
}

void TestPlaybackDevsim::searchWithoutFilesIsNegative()
{
    // Ten minutes after a full hour hold no regular recording.
    QDateTime hour = QDateTime::currentDateTime().addSecs(-2 * 3600);
    hour.setTime(QTime(hour.time().hour(), 10));
    int result = 0;
    const QList<Tavrin_RecordInfo> found =
        search(m_pb, 0, hour.toSecsSinceEpoch(), hour.toSecsSinceEpoch() + 600, RegularType, &result);
    QVERIFY(found.isEmpty());
    QCOMPARE(notes(1, 12, m_pb).size(), 1);
    QVERIFY(result < 0);
}

void TestPlaybackDevsim::deviceFilesPlayOneAfterTheOther()
{
    const int64_t now = QDateTime::currentSecsSinceEpoch();
    int result = 0;
    QList<Tavrin_RecordInfo> files = search(m_pb, 0, now - 6 * 3600, now, RegularType, &result);
    QVERIFY(files.size() >= 3);
    files = files.mid(files.size() - 3);
    HostNotes::instance().clear();
    const int playbacksBefore = m_sim.control("counters", "pb")["playbacks"].asInt();
    PositionLog &positions = m_devicePositions;
    QCOMPARE(Tavrin_Client_PlaybackByFile(DeviceWindow, files.data(), int(files.size()), 0, 0,
                                          &PositionLog::callback, &positions), 1);
    int mode = 0;
    QCOMPARE(Tavrin_Client_GetPlaybackStatus(DeviceWindow, &mode), 1);
    QCOMPARE(mode, 2);
    // Each file opens and closes on the device in turn; after the last the window is idle.
    QVERIFY(HostNotes::instance().waitFor(3, 9, m_pb, 3, 60000));
    QVERIFY(QTest::qWaitFor([&] { return Tavrin_Client_GetPlaybackStatus(DeviceWindow, &mode) == 0; }, 30000));
    QCOMPARE(mode, 0);
    QCOMPARE(notes(3, 8, m_pb).size(), 3);
    QCOMPARE(m_sim.control("counters", "pb")["playbacks"].asInt() - playbacksBefore, 3);
    // Started once by the host; no further file opened after the last.
    const QList<HostNote> started = notes(3, 15, m_pb);
    QCOMPARE(started.size(), 1);
    QCOMPARE(started.first().v3, 0);
    QCOMPARE(int(started.first().v5), DeviceWindow);
    QCOMPARE(int(started.first().v6), 1);
}

void TestPlaybackDevsim::speedLimitsPauseAndSeek()
{
    const int64_t now = QDateTime::currentSecsSinceEpoch();
    int result = 0;
    QList<Tavrin_RecordInfo> files = search(m_slow, 0, now - 6 * 3600, now, RegularType, &result);
    QVERIFY(!files.isEmpty());
    Tavrin_RecordInfo file = files.last();
    HostNotes::instance().clear();
    QCOMPARE(Tavrin_Client_PlaybackByFile(ControlWindow, &file, 1, 0, 0, nullptr, nullptr), 1);
    QVERIFY(HostNotes::instance().waitFor(3, 8, m_slow));

    // Pause first: the speed steps below must not run the file to its end.
    QCOMPARE(Tavrin_Client_PasuePlayback(ControlWindow), 1);
    int mode = 0;
    QCOMPARE(Tavrin_Client_GetPlaybackStatus(ControlWindow, &mode), 2);
    QCOMPARE(Tavrin_Client_FastPlayback(ControlWindow), 0); // paused: refused
    QCOMPARE(Tavrin_Client_PasuePlayback(ControlWindow), 1);
    QCOMPARE(Tavrin_Client_GetPlaybackStatus(ControlWindow, &mode), 1);

    for (int expected : {2048, 4096, 8192}) {
        QCOMPARE(Tavrin_Client_FastPlayback(ControlWindow), 1);
        QCOMPARE(Tavrin_Client_GetPlaySpeed(ControlWindow), expected);
    }
    QCOMPARE(Tavrin_Client_FastPlayback(ControlWindow), 0);
    QCOMPARE(Tavrin_Client_GetPlaySpeed(ControlWindow), 8192);
    QList<int> announced;
    for (const HostNote &n : notes(3, 16, m_slow))
        announced << n.v3;
    QCOMPARE(announced, QList<int>({2048, 4096, 8192}));
    QCOMPARE(int(notes(3, 16, m_slow).last().v6), 1);

    // Pausing brings the speed back to normal; slower steps stop at 1/8.
    QCOMPARE(Tavrin_Client_PasuePlayback(ControlWindow), 1);
    QCOMPARE(Tavrin_Client_GetPlaySpeed(ControlWindow), 1024);
    QCOMPARE(Tavrin_Client_PasuePlayback(ControlWindow), 1);
    for (int expected : {512, 256, 128}) {
        QCOMPARE(Tavrin_Client_SlowPlayback(ControlWindow), 1);
        QCOMPARE(Tavrin_Client_GetPlaySpeed(ControlWindow), expected);
    }
    QCOMPARE(Tavrin_Client_SlowPlayback(ControlWindow), 0);
    QCOMPARE(Tavrin_Client_PasuePlayback(ControlWindow), 1);
    QCOMPARE(Tavrin_Client_PasuePlayback(ControlWindow), 1);
    QCOMPARE(Tavrin_Client_GetPlaySpeed(ControlWindow), 1024);

    // A seek to the middle: the next pictures come from there, not from the start.
    CDecodeChannel *port = CDecodeChannelManager::Instance()->GetChannel(ControlWindow);
    QVERIFY(QTest::qWaitFor([&] { return port->GetPlayedTime(0) >= file.Begin; }, 30000));
    QVERIFY(port->GetPlayedTime(0) < file.Begin + 5);
    QCOMPARE(Tavrin_Client_SeekPlayback(ControlWindow, 600), 1);
    QVERIFY(QTest::qWaitFor([&] { return port->GetPlayedTime(0) >= file.Begin + 11; }, 8000));
    Tavrin_Client_StopPlayback(ControlWindow);
    QCOMPARE(Tavrin_Client_GetPlaybackStatus(ControlWindow, &mode), 0);
    const QList<HostNote> stops = notes(3, 15, m_slow);
    QVERIFY(!stops.isEmpty());
    QCOMPARE(stops.last().v3, 1);
}

void TestPlaybackDevsim::downloadByFileMatchesTheIndexAndConverts()
{
    const int64_t now = QDateTime::currentSecsSinceEpoch();
    int result = 0;
    QList<Tavrin_RecordInfo> files = search(m_pb, 0, now - 6 * 3600, now, RegularType, &result);
    QVERIFY(!files.isEmpty());
    Tavrin_RecordInfo file = files.first();
    HostNotes::instance().clear();
    QCOMPARE(Tavrin_Client_StartDownloadRecordFile(&file, nullptr, nullptr), 1);
    QVERIFY(waitForProgress(10, m_pb, [](const HostNote &n) { return n.v6 == 1000; }));
    HostNote done;
    for (const HostNote &n : notes(3, 10, m_pb))
        if (n.v6 == 1000)
            done = n;
    QCOMPARE(firstText(done), QString::fromUtf8(file.FileName));
    const QString path = secondText(done);
    // The device name is made safe for a file name; channel 1; time stamp; raw form.
    QVERIFY2(QFileInfo(path).fileName().startsWith(QStringLiteral("Gate_1_1_")), qPrintable(path));
    QVERIFY(path.endsWith(QStringLiteral(".h264")));
    // The 1000 report closes the download: its file is complete and stays.
    QVERIFY(waitForProgress(12, m_pb, [](const HostNote &n) { return n.v3 == -2; }));
    QCOMPARE(int((QFileInfo(path).size() + 1023) / 1024), file.FileSize);

    Frames frames;
    QVERIFY(readFrames(path, &frames));
    const QString elementary = m_dir.filePath(QStringLiteral("download.264"));
    QFile out(elementary);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(frames.elementary);
    out.close();
    int exitCode = -1;
    QString probe = ffprobe({QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                             QStringLiteral("stream=codec_name,width,height"), QStringLiteral("-of"),
                             QStringLiteral("csv=p=0"), elementary}, &exitCode);
    QCOMPARE(exitCode, 0);
    QCOMPARE(probe.trimmed(), QStringLiteral("h264,640,360"));

    const QString avi = m_dir.filePath(QStringLiteral("download.avi"));
    QCOMPARE(Tavrin_Client_ChangedRecordFormatFromH264ToAVI(path, avi, 1), 1);
    QVERIFY(HostNotes::instance().waitFor(3, 26, 0));
    QCOMPARE(QString::fromUtf8(notes(3, 26, 0).first().bytes), path);
    probe = ffprobe({QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-count_frames"),
                     QStringLiteral("-show_entries"), QStringLiteral("stream=codec_name,nb_read_frames"),
                     QStringLiteral("-of"), QStringLiteral("csv=p=0"), avi}, &exitCode);
    QCOMPARE(exitCode, 0);
    QCOMPARE(probe.trimmed(), QStringLiteral("h264,%1").arg(RecordSeconds * 15));

    // A second download of the same file keeps the first one.
    HostNotes::instance().clear();
    QCOMPARE(Tavrin_Client_StartDownloadRecordFile(&file, nullptr, nullptr), 1);
    QVERIFY(waitForProgress(10, m_pb, [](const HostNote &n) { return n.v6 == 1000; }));
    QString second;
    for (const HostNote &n : notes(3, 10, m_pb))
        second = secondText(n);
    QVERIFY(second != path);
    QVERIFY(QFileInfo::exists(path) && QFileInfo::exists(second));
}

void TestPlaybackDevsim::downloadByTimeSpansTheRange()
{
    const int64_t now = QDateTime::currentSecsSinceEpoch();
    int result = 0;
    const QList<Tavrin_RecordInfo> files = search(m_pb, 1, now - 6 * 3600, now, RegularType, &result);
    QVERIFY(!files.isEmpty());
    const int64_t from = files.first().Begin + 1;
    const int64_t to = files.first().Begin + 5;
    HostNotes::instance().clear();
    Tavrin_DownloadByTimeInfo request;
    request.DeviceID = int(m_pb);
    request.Channel = 1;
    request.Begin = from;
    request.End = to;
    std::strcpy(request.FileName, "gate range");
    QCOMPARE(Tavrin_Client_DownloadByTime(&request, nullptr, nullptr), 1);
    QVERIFY(waitForProgress(11, m_pb, [](const HostNote &n) { return n.v6 == 1000; }));
    HostNote done;
    for (const HostNote &n : notes(3, 11, m_pb))
        if (n.v6 == 1000)
            done = n;
    QCOMPARE(firstText(done), QStringLiteral("gate range"));
    QCOMPARE(done.v2, 1);
    Frames frames;
    QVERIFY(readFrames(secondText(done), &frames));
    // Frame times: key frames carry the time, the others follow at the frame rate.
    int64_t first = -1, last = -1, sinceKey = 0, rate = 15;
    for (const TW_Frame &f : frames.heads) {
        if (f.type != TW_FRAME_VIDEO)
            continue;
        if (f.subtype == TW_SUBTYPE_KEY) {
            last = keyTime(f);
            rate = f.frameRate > 0 ? f.frameRate : rate;
            sinceKey = 0;
            if (first < 0)
                first = last;
        } else {
            ++sinceKey;
        }
    }
    const double lastTime = double(last) + double(sinceKey) / double(rate);
    QCOMPARE(first, from);
    QVERIFY2(lastTime >= double(to) - 1.0 && lastTime < double(to), qPrintable(QString::number(lastTime - to)));
}

void TestPlaybackDevsim::stoppedDownloadIsReportedStopped()
{
    const int64_t now = QDateTime::currentSecsSinceEpoch();
    int result = 0;
    QList<Tavrin_RecordInfo> files = search(m_slow, 0, now - 6 * 3600, now, RegularType, &result);
    QVERIFY(!files.isEmpty());
    Tavrin_RecordInfo file = files.first();
    HostNotes::instance().clear();
    QCOMPARE(Tavrin_Client_StartDownloadRecordFile(&file, nullptr, nullptr), 1);
    QVERIFY(waitForProgress(10, m_slow, [](const HostNote &n) { return n.v6 > 0; }));
    const HostNote progress = notes(3, 10, m_slow).first();
    QVERIFY(progress.v6 < 1000);
    QCOMPARE(Tavrin_Client_StopDownloadRecordFile(progress.v3), 1);
    QVERIFY(waitForProgress(12, m_slow, [](const HostNote &n) { return n.v3 == -2; }));
    QCOMPARE(firstText(notes(3, 12, m_slow).first()), QString::fromUtf8(file.FileName));
    QTest::qWait(500);
    for (const HostNote &n : notes(3, 10, m_slow))
        QVERIFY(n.v6 < 1000);
}

void TestPlaybackDevsim::secondDownloadOfABusyChannelIsRefused()
{
    const int64_t now = QDateTime::currentSecsSinceEpoch();
    int result = 0;
    QList<Tavrin_RecordInfo> files = search(m_slow, 0, now - 6 * 3600, now, RegularType, &result);
    QVERIFY(files.size() >= 2);
    Tavrin_RecordInfo first = files.at(0);
    Tavrin_RecordInfo second = files.at(1);
    HostNotes::instance().clear();
    QCOMPARE(Tavrin_Client_StartDownloadRecordFile(&first, nullptr, nullptr), 1);
    QCOMPARE(Tavrin_Client_StartDownloadRecordFile(&second, nullptr, nullptr), 1);
    QVERIFY(waitForProgress(12, m_slow, [](const HostNote &n) { return n.v3 == -1; }));
    QCOMPARE(firstText(notes(3, 12, m_slow).first()), QString::fromUtf8(second.FileName));
    // The first goes on under its own key.
    QVERIFY(waitForProgress(10, m_slow, [](const HostNote &n) { return n.v6 > 0; }));
    for (const HostNote &n : notes(3, 10, m_slow))
        QCOMPARE(firstText(n), QString::fromUtf8(first.FileName));
    Tavrin_Client_StopDownloadRecordFile(notes(3, 10, m_slow).first().v3);
    QVERIFY(waitForProgress(12, m_slow, [](const HostNote &n) { return n.v3 == -2; }));
}

void TestPlaybackDevsim::stalledDownloadIsAFailure()
{
    const int64_t now = QDateTime::currentSecsSinceEpoch();
    int result = 0;
    QList<Tavrin_RecordInfo> files = search(m_stall, 0, now - 6 * 3600, now, RegularType, &result);
    QVERIFY(!files.isEmpty());
    Tavrin_RecordInfo file = files.first();
    HostNotes::instance().clear();
    QCOMPARE(Tavrin_Client_StartDownloadRecordFile(&file, nullptr, nullptr), 1);
    QVERIFY(waitForProgress(10, m_stall, [](const HostNote &n) { return n.v6 > 0; }));
    // Frozen until the failure is told. Thirty seconds of the library's
    // clock without progress fail the download; what was on its way when the
    // device froze may still count as progress, so the clock goes on until
    // the failure comes.
    QCOMPARE(m_sim.control("freeze", "stall", devsimSeconds(600))["status"].asInt(), 0);
    const int key = notes(3, 10, m_stall).last().v3;
    const auto failed = [](const HostNote &n) { return n.v3 == -3; };
    QVERIFY(m_host.session().advanceUntil([&] { return hasNote(12, m_stall, failed); }));
    QCOMPARE(m_sim.control("freeze", "stall", devsimSeconds(0))["status"].asInt(), 0);
    QCOMPARE(firstText(notes(3, 12, m_stall).first()), QString::fromUtf8(file.FileName));
    for (const HostNote &n : notes(3, 10, m_stall))
        QVERIFY2(n.v6 < 1000, "a stalled download must not be reported finished");
    // The library closes the failed download: what came keeps a name that says it is partial.
    const QFileInfo whole(secondText(notes(3, 10, m_stall).last()));
    const QString partial = whole.path() + "/" + whole.completeBaseName() + "_partial." + whole.suffix();
    QVERIFY(QTest::qWaitFor([&] { return QFileInfo::exists(partial) && !QFileInfo::exists(whole.filePath()); }, 30000));
    Tavrin_Client_StopDownloadRecordFile(key);
    QTest::qWait(500);
    QCOMPARE(notes(3, 12, m_stall).size(), 1); // told failed once, never "stopped"
}

void TestPlaybackDevsim::localFilesChainAndKeepTheSpeed()
{
    // Two local record files written by the library itself: downloads converted to AVI.
    const int64_t now = QDateTime::currentSecsSinceEpoch();
    int result = 0;
    QList<Tavrin_RecordInfo> found = search(m_pb, 1, now - 6 * 3600, now, RegularType, &result);
    QVERIFY(found.size() >= 2);
    QList<Tavrin_RecordInfo> local;
    for (int i = 0; i < 2; ++i) {
        Tavrin_RecordInfo device = found.at(i);
        HostNotes::instance().clear();
        Tavrin_Client_StartDownloadRecordFile(&device, nullptr, nullptr);
        QVERIFY(waitForProgress(10, m_pb, [](const HostNote &n) { return n.v6 == 1000; }));
        const QString raw = secondText(notes(3, 10, m_pb).last());
        const QString avi = m_dir.filePath(
            QDateTime::fromSecsSinceEpoch(device.Begin).toString(QStringLiteral("yyyyMMddhhmmss")) + ".avi");
        Tavrin_Client_ChangedRecordFormatFromH264ToAVI(raw, avi, 0);
        QVERIFY(HostNotes::instance().waitFor(3, 26, 0));
        Tavrin_RecordInfo r;
        r.DeviceID = int(m_pb);
        r.Channel = 1;
        r.Source = 0;
        r.RecordType = RegularType;
        r.Begin = device.Begin;
        r.End = device.End;
        r.FileSize = int(QFileInfo(avi).size() / 1024);
        std::strcpy(r.FileName, avi.toUtf8().constData());
        local.append(r);
    }
    HostNotes::instance().clear();
    PositionLog &positions = m_localPositions;
    QCOMPARE(Tavrin_Client_PlaybackByFile(LocalWindow, local.data(), 2, 0, 0, &PositionLog::callback, &positions),
             1);
    int mode = 0;
    QCOMPARE(Tavrin_Client_GetPlaybackStatus(LocalWindow, &mode), 1);
    QCOMPARE(mode, 3);
    // Sound of a playback window goes through the playback handle and is kept in the window.
    QVERIFY(Tavrin_Client_OpenSound(LocalWindow));
    QVERIFY(Tavrin_Client_isSounding(LocalWindow));
    QVERIFY(Tavrin_Client_CloseSound(LocalWindow));
    QVERIFY(!Tavrin_Client_isSounding(LocalWindow));
    QCOMPARE(Tavrin_Client_FastPlayback(LocalWindow), 1);
    QCOMPARE(Tavrin_Client_FastPlayback(LocalWindow), 1);
    QCOMPARE(Tavrin_Client_GetPlaySpeed(LocalWindow), 4096);
    // The first file ends: the second opens and two faster steps restore x4.
    QVERIFY(QTest::qWaitFor([&] { return positions.ends() >= 1; }, 30000));
    QVERIFY(QTest::qWaitFor([&] { return notes(3, 16, m_pb).size() >= 4; }, 30000));
    QList<int> speeds;
    for (const HostNote &n : notes(3, 16, m_pb)) {
        speeds << n.v3;
        QCOMPARE(int(n.v6), 0);
    }
    QCOMPARE(speeds, QList<int>({2048, 4096, 2048, 4096}));
    QVERIFY(Tavrin_Client_GetPlaySpeed(LocalWindow) == 4096
            || Tavrin_Client_GetPlaybackStatus(LocalWindow, &mode) == 0);
    // After the second file the window stops and says so once.
    QVERIFY(QTest::qWaitFor([&] { return Tavrin_Client_GetPlaybackStatus(LocalWindow, &mode) == 0; }, 30000));
    QCOMPARE(positions.ends(), 2);
    QList<int> started, stopped;
    for (const HostNote &n : notes(3, 15, m_pb))
        (n.v3 ? stopped : started) << int(n.v5);
    QCOMPARE(started, QList<int>({LocalWindow, LocalWindow}));
    QCOMPARE(stopped.size(), 2); // one between the files, one at the end
}

QTEST_MAIN(TestPlaybackDevsim)
#include "TestPlaybackDevsim.moc"
