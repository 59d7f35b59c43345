// Recordings of a simulated camera whose process is killed while they are
// written: raw H.265 files read back as whole frames that decode, the H.264
// AVI file reads as AVI up to its last whole frame, and the live recordings
// of a killed library are indexed at its next start and play.
#include "../devices/DeviceAccessSession.h"
#include "CDecodeSoftChannel.h"
#include "CMonitorHandle.h"
#include "DevsimFixture.h"
#include "ElementaryStream.h"
#include "Hexalon.h"
#include "PlaybackTestSupport.h"
#include "RecordingTools.h"
#include "Tidewell.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>
#include <csignal>
#include <cstring>
#include <cstdio>

using namespace tavrin;

namespace {

const char *const ChildVariable = "TAVRIN_RECORD_KILL_FOLDER";
// The library child: "<devsim port>:<folder>"; its application folder is TAVRIN_APP_DIR.
const char *const LibraryChildVariable = "TAVRIN_RECORD_KILL_LIBRARY";

void onStreamData(long, int, const unsigned char *data, int length, void *user)
{
    static_cast<CDecodeChannel *>(user)->InputData(0, data, length, 0, 0, 0, 0);
}

// The child: records channel 1 (H.265) as plan and motion files until killed.
int recordUntilKilled(const QString &folder)
{
    DevsimFixture sim({"id=cam,channels=2,h265=1"});
    if (!sim.start())
        return 2;
    Hexalon_Init(nullptr, nullptr);
    HexalonDeviceInfo info {};
    int code = 0;
    const long login = Hexalon_Login("127.0.0.1", sim.port("cam"), "admin", "", &info, &code);
    if (login <= 0)
        return 3;
    // As the scheduled-recording program runs it: a frame reader, no player.
    auto *channel = new CDecodeSoftChannel(7);
    channel->SetVendor(VendorMaker);
    channel->CreateFrameReader(0);
    if (!channel->StartPlanRecord(QFile::encodeName(folder + "/plan.avi").constData())
        || !channel->StartMotionRecord(QFile::encodeName(folder + "/motion.avi").constData()))
        return 4;
    if (Hexalon_RealPlay(login, 1, 0, onStreamData, channel) <= 0)
        return 5;
    // Channel 0 sends H.264: its plan file is an AVI file.
    auto *avi = new CDecodeSoftChannel(8);
    avi->SetVendor(VendorMaker);
    avi->CreateFrameReader(0);
    if (!avi->StartPlanRecord(QFile::encodeName(folder + "/plan264.avi").constData())
        || Hexalon_RealPlay(login, 0, 0, onStreamData, avi) <= 0)
        return 6;
    std::fputs("recording\n", stdout);
    std::fflush(stdout);
    for (;;)
        QThread::sleep(1);
}

// The library child: the operator logs in, adds the camera, opens window 0
// and records it manually and by plan until killed; prints the device ID.
int recordLiveUntilKilled(int port, const QString &folder)
{
    Tavrin_Client_Init(0, &HostNotes::callback, nullptr, 0);
    if (Tavrin_Client_UserLogin("admin", "", 0, nullptr) != 1
        || !QTest::qWaitFor([] { return DeviceAccessSession::loadedNote(); }, 30000))
        return 2;
    const long device = Tavrin_Client_AddDeviceByIP("127.0.0.1", port, "admin", "", 0, "Gate", 0, 0, 0, 0);
    if (device <= 0 || !HostNotes::instance().waitFor(1, 3, device))
        return 3;
    QWidget window;
    window.resize(160, 90);
    window.show();
    Tavrin_Client_CreatePlayWindow(0, window.winId(), 0);
    Tavrin_Client_StartPreview(device, 0, 0, 0, 0);
    if (!HostNotes::instance().waitFor(3, 0, device) || !Tavrin_Client_IsWindowPlaying(0))
        return 4;
    RecordSettingsInfo settings;
    settings.LeaveSpace = 1;
    settings.PackageTime = 30;
    settings.Disks.push_back(folder.toStdString()); // plan recording needs a record disk with room
    if (Tavrin_Client_SetRecordSettings(&settings) != 1
        || Tavrin_Client_StartManualRecord(0, QFile::encodeName(folder + "/manual").constData()) != 1)
        return 5;
    tavrin::CMonitorHandle::Instance()->StartPlanRecordByWnd(0, folder + "/plan");
    const auto bigEnough = [&](const QString &sub) {
        const QStringList files = filesUnder(folder + sub);
        return files.size() == 1 && QFileInfo(files[0]).size() > 250000;
    };
    if (!QTest::qWaitFor([&] { return bigEnough("/manual") && bigEnough("/plan"); }, 60000))
        return 6;
    std::printf("recording %ld\n", device);
    std::fflush(stdout);
    for (;;)
        QTest::qWait(1000);
}

struct ReadBack
{
    int frames = 0;
    bool firstIsKey = false;
    qsizetype leftover = 0;
    QByteArray elementary;
};

ReadBack readRawFile(const QString &path)
{
    ReadBack out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return out;
    const QByteArray data = file.readAll();
    TidewellReader *reader = Tidewell_Create(4 << 20);
    qsizetype used = 0;
    for (qsizetype offset = 0; offset < data.size(); offset += 65536) {
        const int n = int(qMin<qsizetype>(65536, data.size() - offset));
        Tidewell_Input(reader, reinterpret_cast<const uint8_t *>(data.constData()) + offset, n);
        TW_Frame frame;
        while (Tidewell_GetFrame(reader, &frame)) {
            used += frame.length;
            if (frame.type != TW_FRAME_VIDEO)
                continue;
            const bool key = frame.subtype == TW_SUBTYPE_KEY;
            if (out.frames++ == 0)
                out.firstIsKey = key;
            const int head = key ? 16 : 8;
            out.elementary.append(reinterpret_cast<const char *>(frame.data) + head, frame.length - head);
        }
    }
    Tidewell_Destroy(reader);
    out.leftover = data.size() - used;
    return out;
}

// Whole chunks of an AVI file's movi list, walked from the header to the end.
int wholeAviChunks(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray data = file.readAll();
    int chunks = 0;
    for (qsizetype pos = 2048; pos + 8 <= data.size(); ++chunks) {
        quint32 size = 0;
        std::memcpy(&size, data.constData() + pos + 4, 4);
        if (pos + 8 + qsizetype(size) > data.size())
            break;
        pos += 8 + qsizetype(size);
    }
    return chunks;
}

} // namespace

class TestRecordKill : public QObject
{
    Q_OBJECT

private slots:
    void killedRawRecordingKeepsItsFrames();
    void killedLiveRecordingsAreIndexedAtTheNextStart();
};

void TestRecordKill::killedRawRecordingKeepsItsFrames()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(ChildVariable, dir.path());
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForStarted(10000));
    QVERIFY2(child.waitForReadyRead(30000), "the child did not start recording");
    QCOMPARE(child.readLine().trimmed(), QByteArray("recording"));

    // Let several seconds of video (a key frame every two) reach both files.
    const QString plan = dir.filePath("plan.h265");
    const QString motion = dir.filePath("motion.h265");
    const QString avi = dir.filePath("plan264.avi");
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(plan).size() > 150000 && QFileInfo(motion).size() > 150000
                                 && QFileInfo(avi).size() > 150000,
                             60000);
    ::kill(pid_t(child.processId()), SIGKILL);
    QVERIFY(child.waitForFinished(10000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);

    QVERIFY(!QFile::exists(dir.filePath("plan.avi")));
    for (const QString &path : {plan, motion}) {
        const ReadBack back = readRawFile(path);
        qInfo("%s: %d frames, %lld bytes after the last whole frame", qPrintable(QFileInfo(path).fileName()),
              back.frames, qlonglong(back.leftover));
        QVERIFY(back.frames > 45); // more than three seconds at 15 frames a second
        QVERIFY(back.firstIsKey);
        const auto decoded = ElementaryStream::decode(back.elementary, AV_CODEC_ID_HEVC);
        QCOMPARE(decoded.errors, 0);
        QCOMPARE(decoded.pictures, back.frames);
        QCOMPARE(decoded.width, 640);
    }

    // The AVI file reads as AVI up to its last whole frame.
    QProcess probe;
    probe.start("ffprobe", {"-v", "error", "-count_packets", "-select_streams", "v:0", "-show_entries",
                            "stream=codec_name,width,nb_read_packets", "-of", "csv=p=0", avi});
    QVERIFY(probe.waitForFinished(30000));
    QCOMPARE(QString::fromUtf8(probe.readAllStandardError()), QString());
    const QStringList fields = QString::fromUtf8(probe.readAllStandardOutput()).trimmed().split(',');
    QCOMPARE(fields.value(0), QString("h264"));
    QCOMPARE(fields.value(1), QString("640"));
    QVERIFY(fields.value(2).toInt() > 45);
    QCOMPARE(fields.value(2).toInt(), wholeAviChunks(avi));
}

// The library records live video into a manual and a plan file and is
// killed; its next start indexes both files as they stand (their span from
// the AVI header), the record search finds them, and each plays to its end.
void TestRecordKill::killedLiveRecordingsAreIndexedAtTheNextStart()
{
    DevsimFixture sim({"id=cam,channels=1"});
    QVERIFY2(sim.start(), sim.error().c_str());
    TestAppDir app;
    QTemporaryDir dir;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(LibraryChildVariable, QString("%1:%2").arg(sim.port("cam")).arg(dir.path()));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForStarted(10000));
    QVERIFY2(child.waitForReadyRead(90000), "the child did not start recording");
    const QList<QByteArray> said = child.readLine().trimmed().split(' ');
    QCOMPARE(said.value(0), QByteArray("recording"));
    const int device = said.value(1).toInt();
    const QString manual = filesUnder(dir.filePath("manual")).value(0);
    const QString plan = filesUnder(dir.filePath("plan")).value(0);
    ::kill(pid_t(child.processId()), SIGKILL);
    QVERIFY(child.waitForFinished(10000));

    HostNotes::instance().copyBytes = &copyNoteData;
    Tavrin_Client_Init(0, &HostNotes::callback, nullptr, 0);
    QCOMPARE(Tavrin_Client_UserLogin("admin", "", 0, nullptr), 1);
    QVERIFY(QTest::qWaitFor([] { return DeviceAccessSession::loadedNote(); }, 30000));
    const QString storage = tavrin::CDataCenter::Instance()->userDataFolder() + "/storage.db";
    for (const QString &file : {manual, plan}) {
        QCOMPARE(sqlite3(storage, "SELECT Type, DeviceID, Channel, Wnd, StopTime > StartTime, FileSize > 100"
                                  " FROM Records WHERE FilePath = '" + file + "'"),
                 QString("4|%1|0|0|1|1").arg(device));
        QCOMPARE(probe(file), QString("h264,640,360"));
    }

    Tavrin_RecordInfo found[8];
    int count = 8;
    const int64_t end = QDateTime::currentSecsSinceEpoch() + 10;
    QCOMPARE(Tavrin_Client_QureyLocalRecordByChannel(device, 0, 0, 0, int(end & 0xffffffff), int(end >> 32), 0,
                                                     found, &count),
             2);
    QCOMPARE(Tavrin_Client_CreatePlayWindow(258, 0, 1), 0);
    for (int i = 0; i < count; ++i) {
        PositionLog positions;
        QCOMPARE(Tavrin_Client_PlaybackByFile(258, &found[i], 1, 0, 0, &PositionLog::callback, &positions), 1);
        QVERIFY(QTest::qWaitFor([&] { return positions.ends() >= 1; }, 60000));
        Tavrin_Client_StopPlayback(258);
        QMutexLocker lock(&positions.mutex);
        // The played time went from the file's start on towards its end.
        int64_t first = 0, last = 0;
        for (const auto &[value, at] : std::as_const(positions.samples))
            if (value >= 0 && at > 0) {
                first = first ? first : at;
                last = at;
            }
        QVERIFY2(first >= found[i].Begin - 2 && last >= first + 2 && last <= found[i].End + 2,
                 qPrintable(QString("%1: %2..%3 of %4..%5")
                                .arg(found[i].FileName).arg(first).arg(last).arg(found[i].Begin).arg(found[i].End)));
    }
    Tavrin_Client_UnInit();
    HostNotes::instance().copyBytes = nullptr;
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString folder = qEnvironmentVariable(ChildVariable);
    if (!folder.isEmpty())
        return recordUntilKilled(folder);
    const QString library = qEnvironmentVariable(LibraryChildVariable);
    if (!library.isEmpty())
        return recordLiveUntilKilled(library.section(':', 0, 0).toInt(), library.section(':', 1));
    TestRecordKill test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestRecordKill.moc"
