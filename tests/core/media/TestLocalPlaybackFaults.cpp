// Local record files that cannot be played, and the end of a file meeting the
// host's calls on the same window. Files are made by the ffmpeg tool.
#include "CPlaybackHandle.h"
#include "PlaybackTestSupport.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

using namespace tavrin;

namespace {

constexpr int BadFileWindow = 259;
constexpr int EndWindow = 260;
constexpr int RegularType = 3;

bool makeAvi(const QString &path, int seconds)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=320x240:rate=15", "-t",
                  QString::number(seconds), "-c:v", "libx264", "-pix_fmt", "yuv420p", "-g", "15", path});
    return ffmpeg.waitForFinished(30000) && ffmpeg.exitCode() == 0;
}

QByteArray randomBytes(qsizetype size)
{
    QByteArray bytes(size, '\0');
    for (char &c : bytes)
        c = char(QRandomGenerator::global()->bounded(256));
    return bytes;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

Tavrin_RecordInfo localRecord(const QString &path)
{
    Tavrin_RecordInfo r;
    r.Source = 0;
    r.RecordType = RegularType;
    r.Begin = 0;
    r.End = 0;
    std::strncpy(r.FileName, path.toUtf8().constData(), sizeof r.FileName - 1);
    return r;
}

// The last start or stop notice of a window: 0 started, 1 stopped, -1 none.
int lastPlaybackNotice(int window)
{
    int last = -1;
    for (const HostNote &n : HostNotes::instance().all())
        if (n.msgClass == 3 && n.subtype == 15 && n.v5 == window)
            last = n.v3;
    return last;
}

} // namespace

class TestLocalPlaybackFaults : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void unreadableFileAnswersZero_data();
    void unreadableFileAnswersZero();
    void damagedBodyPlaysAndEnds_data();
    void damagedBodyPlaysAndEnds();
    void endOfAnEarlierFileMovesNothing();
    void stopAsAFileEndsStaysStopped();
    void newListAsAFileEndsStartsAtItsFirstFile();

private:
    int play(int window, const QStringList &paths, PositionLog *log);
    QString file(const QString &name) const { return m_dir.filePath(name); }

    PlaybackTestHost m_host;
    QTemporaryDir m_dir;
    QByteArray m_valid;
    QList<std::shared_ptr<PositionLog>> m_logs; // the library may call them until the test ends
};

int TestLocalPlaybackFaults::play(int window, const QStringList &paths, PositionLog *log)
{
    QList<Tavrin_RecordInfo> records;
    for (const QString &path : paths)
        records.append(localRecord(path));
    return Tavrin_Client_PlaybackByFile(window, records.data(), int(records.size()), 0, 0, &PositionLog::callback,
                                        log);
}

void TestLocalPlaybackFaults::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(makeAvi(file("one.avi"), 1));
    QVERIFY(makeAvi(file("three.avi"), 3));
    QFile valid(file("three.avi"));
    QVERIFY(valid.open(QIODevice::ReadOnly));
    m_valid = valid.readAll();
    QVERIFY(m_host.start({BadFileWindow, EndWindow}));
}

void TestLocalPlaybackFaults::init()
{
    HostNotes::instance().clear();
}

void TestLocalPlaybackFaults::cleanupTestCase()
{
    m_host.stop();
}

void TestLocalPlaybackFaults::unreadableFileAnswersZero_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("cut inside its header") << m_valid.left(100);
    QTest::newRow("cut before its chunks") << m_valid.left(m_valid.indexOf("movi") + 2);
    QTest::newRow("random bytes") << randomBytes(64 * 1024);
}

void TestLocalPlaybackFaults::unreadableFileAnswersZero()
{
    QFETCH(QByteArray, bytes);
    const QString path = file(QStringLiteral("unreadable.avi"));
    QVERIFY(writeFile(path, bytes));
    auto log = std::make_shared<PositionLog>();
    m_logs.append(log);
    // The playback page acts only on a result above 0.
    QCOMPARE(play(BadFileWindow, {path}, log.get()), 0);
    int mode = -1;
    QCOMPARE(Tavrin_Client_GetPlaybackStatus(BadFileWindow, &mode), 0);
    QCOMPARE(mode, 0);
    QVERIFY(lastPlaybackNotice(BadFileWindow) != 0);
}

void TestLocalPlaybackFaults::damagedBodyPlaysAndEnds_data()
{
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    // The index at the end stays whole; the pictures before it are overwritten.
    QTest::newRow("damaged middle") << 0.4 << 0.8;
    QTest::newRow("nothing decodable") << -1.0 << 0.0;
}

void TestLocalPlaybackFaults::damagedBodyPlaysAndEnds()
{
    QFETCH(double, from);
    QFETCH(double, to);
    QByteArray bytes = m_valid;
    const qsizetype moviData = bytes.indexOf("movi") + 4;
    const qsizetype index = bytes.lastIndexOf("idx1");
    QVERIFY(moviData > 4 && index > moviData);
    const qsizetype begin = from < 0 ? moviData : qsizetype(double(bytes.size()) * from);
    const qsizetype end = from < 0 ? index : qsizetype(double(bytes.size()) * to);
    QVERIFY(end <= index);
    // Chunk heads stay, their bodies become noise.
    for (qsizetype i = begin; i < end; ++i) {
        const bool head = bytes.mid(i, 4) == "00dc" || (i >= 4 && bytes.mid(i - 4, 4) == "00dc");
        if (head)
            i += 3;
        else
            bytes[i] = char(QRandomGenerator::global()->bounded(256));
    }
    const QString path = file(QStringLiteral("damaged.avi"));
    QVERIFY(writeFile(path, bytes));
    auto log = std::make_shared<PositionLog>();
    m_logs.append(log);
    QCOMPARE(play(BadFileWindow, {path}, log.get()), 1);
    // It plays what it can and ends as any file does: stopped notice, position callback's end.
    QVERIFY(QTest::qWaitFor([&] { return lastPlaybackNotice(BadFileWindow) == 1; }, 30000));
    QVERIFY(QTest::qWaitFor([&] { return log->ends() >= 1; }, 30000));
    QCOMPARE(Tavrin_Client_GetPlaybackStatus(BadFileWindow, nullptr), 0);
}

void TestLocalPlaybackFaults::endOfAnEarlierFileMovesNothing()
{
    auto log = std::make_shared<PositionLog>();
    m_logs.append(log);
    QCOMPARE(play(EndWindow, {file("three.avi"), file("one.avi")}, log.get()), 1);
    QTest::qWait(300);
    // An end that the player told for the file played before reaches the handle late.
    emit CPlaybackHandle::Instance()->Sig_FileEnd(EndWindow);
    QTest::qWait(1000);
    QCOMPARE(log->ends(), 0);
    int mode = 0;
    QCOMPARE(Tavrin_Client_GetPlaybackStatus(EndWindow, &mode), 1);
    QCOMPARE(mode, 3);
    Tavrin_Client_StopPlayback(EndWindow);
}

void TestLocalPlaybackFaults::stopAsAFileEndsStaysStopped()
{
    // Stop lands around the end of the first file, before and after it.
    for (int delayMs : {850, 950, 1000, 1050, 1150}) {
        HostNotes::instance().clear();
        auto log = std::make_shared<PositionLog>();
        m_logs.append(log);
        QCOMPARE(play(EndWindow, {file("one.avi"), file("three.avi")}, log.get()), 1);
        QTest::qWait(delayMs);
        Tavrin_Client_StopPlayback(EndWindow);
        QTest::qWait(1500);
        QCOMPARE(Tavrin_Client_GetPlaybackStatus(EndWindow, nullptr), 0);
        QCOMPARE(lastPlaybackNotice(EndWindow), 1);
    }
}

void TestLocalPlaybackFaults::newListAsAFileEndsStartsAtItsFirstFile()
{
    for (int delayMs : {850, 950, 1000, 1050, 1150}) {
        auto first = std::make_shared<PositionLog>();
        auto second = std::make_shared<PositionLog>();
        m_logs << first << second;
        QCOMPARE(play(EndWindow, {file("one.avi"), file("one.avi")}, first.get()), 1);
        QTest::qWait(delayMs);
        QCOMPARE(play(EndWindow, {file("three.avi"), file("one.avi")}, second.get()), 1);
        // The new list's first file is three seconds long: nothing of it ends yet.
        QTest::qWait(1500);
        QCOMPARE(second->ends(), 0);
        int mode = 0;
        QCOMPARE(Tavrin_Client_GetPlaybackStatus(EndWindow, &mode), 1);
        QCOMPARE(mode, 3);
        Tavrin_Client_StopPlayback(EndWindow);
    }
}

QTEST_MAIN(TestLocalPlaybackFaults)
#include "TestLocalPlaybackFaults.moc"
