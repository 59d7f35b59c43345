// Recordings of a simulated camera whose process is killed while they are
// written: raw H.265 files read back as whole frames that decode, and the
// H.264 AVI file reads as AVI up to its last whole frame.
#include "CDecodeSoftChannel.h"
#include "DevsimFixture.h"
#include "ElementaryStream.h"
#include "Hexalon.h"
#include "Tidewell.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <cstring>
#include <cstdio>

using namespace tavrin;

namespace {

const char *const ChildVariable = "TAVRIN_RECORD_KILL_FOLDER";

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

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString folder = qEnvironmentVariable(ChildVariable);
    if (!folder.isEmpty())
        return recordUntilKilled(folder);
    TestRecordKill test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestRecordKill.moc"
