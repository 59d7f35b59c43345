// Stream ports share the player's decode threads: each port's pictures come
// whole and in order while many ports decode at once, and a port stopped or
// closed (from its own callback, or with blocks still waiting) is left by
// every decode thread before the call returns.
#include "CRendalaRunQueue.h"
#include "EncodedTestVideo.h"
#include "Rendala.h"

#include <QtTest>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace {

constexpr int Width = 160;
constexpr int Height = 120;
constexpr int PoolSize = 2048000;
constexpr int Ports = 8;
constexpr int FirstPort = 40;

// What one port's decode callback saw.
struct PortLog
{
    int port = -1;
    std::mutex mutex;
    std::vector<quint16> pictures; // a checksum of each picture's brightness plane
    std::atomic<int> inside {0};
    std::atomic<bool> overlapped {false}; // two threads were in the port's callback at once
    std::atomic<bool> closed {false};
    std::atomic<int> afterClose {0}; // callbacks that began once the close had returned
    int stopAt = 0;                  // the callback stops its own port at this picture
    int holdAt = 0;                  // the callback waits at this picture until released
    std::condition_variable released;
    bool release = false;

    void holdHere()
    {
        std::unique_lock lock(mutex);
        released.wait(lock, [this] { return release; });
    }
    void releaseHold()
    {
        {
            std::lock_guard lock(mutex);
            release = true;
        }
        released.notify_all();
    }

    int count()
    {
        std::lock_guard lock(mutex);
        return int(pictures.size());
    }
};

void onDecoded(int port, const char *yuv, int, int width, int height, int, void *user)
{
    auto *log = static_cast<PortLog *>(user);
    if (log->closed)
        ++log->afterClose;
    if (log->inside.fetch_add(1) > 0)
        log->overlapped = true;
    int count;
    {
        std::lock_guard lock(log->mutex);
        log->pictures.push_back(qChecksum(QByteArrayView(yuv, qsizetype(width) * height)));
        count = int(log->pictures.size());
    }
    if (count == log->stopAt)
        RENDALA_Stop(port);
    if (count == log->holdAt)
        log->holdHere();
    --log->inside;
}

bool openAndPlay(PortLog &log, int mode, int fluency)
{
    return RENDALA_OpenStream(log.port, nullptr, 0, PoolSize) && RENDALA_SetStreamOpenMode(log.port, mode) &&
           RENDALA_SetFluency(log.port, fluency) && RENDALA_SetDecodeCallBack(log.port, onDecoded, &log) &&
           RENDALA_Play(log.port, 0);
}

// The ports FirstPort.. as logs, each opened and played.
bool openAndPlayAll(PortLog (&logs)[Ports], std::vector<PortLog *> *all, int mode, int fluency)
{
    for (int i = 0; i < Ports; ++i) {
        logs[i].port = FirstPort + i;
        if (!openAndPlay(logs[i], mode, fluency))
            return false;
        all->push_back(&logs[i]);
    }
    return true;
}

// The stream's blocks go to the ports in turn, as a device's streams arrive.
bool feedInTurn(const std::vector<PortLog *> &logs, const QByteArray &stream, int blockSize)
{
    for (qsizetype pos = 0; pos < stream.size(); pos += blockSize) {
        const int n = int(qMin<qsizetype>(blockSize, stream.size() - pos));
        for (PortLog *log : logs)
            if (!RENDALA_InputData(log->port, reinterpret_cast<const uint8_t *>(stream.constData()) + pos, n))
                return false;
    }
    return true;
}

} // namespace

class TestRendalaDecodePool : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void eachPortsPicturesComeWholeAndInOrder_data();
    void eachPortsPicturesComeWholeAndInOrder();
    void portStoppedFromItsOwnCallbackWhileOthersDecode();
    void closeWithBlocksWaitingLeavesNoDecodeBehind();
    void callbackThatHoldsItsThreadHoldsNoOtherStream();
    void runQueueTakesTurnsByDueTimeThenQueueOrder();

private:
    QList<EncodedFrame> m_video;
    QByteArray m_stream;
    std::vector<quint16> m_expected; // the pictures of one port decoding alone
};

void TestRendalaDecodePool::initTestCase()
{
    m_video = encodeTestVideo(Width, Height, 50, 25);
    QCOMPARE(m_video.size(), 50);
    m_stream = privateHeadStream(m_video, Width, Height);

    PortLog alone;
    alone.port = FirstPort + Ports;
    QVERIFY(openAndPlay(alone, RENDALA_STREAM_REALTIME, 0));
    QVERIFY(feedInTurn({&alone}, m_stream, 1 << 20));
    QTRY_COMPARE_WITH_TIMEOUT(alone.count(), 50, 30000);
    QVERIFY(RENDALA_CloseStream(alone.port));
    m_expected = alone.pictures;
}

// Live streams at full speed, live streams smoothed to their frame rate,
// and recorded streams played at it: the paced ones wait for their turns.
void TestRendalaDecodePool::eachPortsPicturesComeWholeAndInOrder_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("fluency");
    QTest::addColumn<int>("blockSize");
    QTest::newRow("live, small blocks") << int(RENDALA_STREAM_REALTIME) << 0 << 777;
    QTest::newRow("live, smoothed") << int(RENDALA_STREAM_REALTIME) << 4 << 5000;
    QTest::newRow("recorded, at its frame rate") << int(RENDALA_STREAM_FILE) << 0 << 50000;
}

void TestRendalaDecodePool::eachPortsPicturesComeWholeAndInOrder()
{
    QFETCH(int, mode);
    QFETCH(int, fluency);
    QFETCH(int, blockSize);
    PortLog logs[Ports];
    std::vector<PortLog *> all;
    QVERIFY(openAndPlayAll(logs, &all, mode, fluency));
    QVERIFY(feedInTurn(all, m_stream, blockSize));
    for (PortLog &log : logs)
        QTRY_COMPARE_WITH_TIMEOUT(log.count(), 50, 30000);
    for (PortLog &log : logs) {
        QVERIFY(RENDALA_CloseStream(log.port));
        QVERIFY2(!log.overlapped, qPrintable(QStringLiteral("port %1").arg(log.port)));
        QVERIFY2(log.pictures == m_expected, qPrintable(QStringLiteral("port %1").arg(log.port)));
    }
}

// The stop answers from inside the port's own turn without waiting for
// itself; the port decodes nothing more, the others go on, and played
// again the port decodes a new stream whole.
void TestRendalaDecodePool::portStoppedFromItsOwnCallbackWhileOthersDecode()
{
    PortLog logs[Ports];
    std::vector<PortLog *> all;
    QVERIFY(openAndPlayAll(logs, &all, RENDALA_STREAM_REALTIME, 0));
    PortLog &stopped = logs[0];
    stopped.stopAt = 10;
    QVERIFY(feedInTurn(all, m_stream, 3000));
    for (int i = 1; i < Ports; ++i)
        QTRY_COMPARE_WITH_TIMEOUT(logs[i].count(), 50, 30000);
    QCOMPARE(stopped.count(), 10);

    stopped.stopAt = 0;
    QVERIFY(RENDALA_ResetBuffer(stopped.port, 1));
    QVERIFY(RENDALA_Play(stopped.port, 0));
    QVERIFY(feedInTurn({&stopped}, m_stream, 3000));
    QTRY_COMPARE_WITH_TIMEOUT(stopped.count(), 60, 30000);
    for (PortLog &log : logs) {
        QVERIFY(RENDALA_CloseStream(log.port));
        QVERIFY(!log.overlapped);
    }
    const std::vector<quint16> again(stopped.pictures.begin() + 10, stopped.pictures.end());
    QVERIFY(again == m_expected);
}

// Recorded streams wait between pictures with most of their blocks queued:
// closed then, no decode thread comes back to them, and the port opened
// again plays only its new stream.
void TestRendalaDecodePool::closeWithBlocksWaitingLeavesNoDecodeBehind()
{
    PortLog logs[Ports];
    std::vector<PortLog *> all;
    QVERIFY(openAndPlayAll(logs, &all, RENDALA_STREAM_FILE, 0));
    QVERIFY(feedInTurn(all, m_stream, 50000));
    for (PortLog &log : logs)
        QTRY_VERIFY_WITH_TIMEOUT(log.count() >= 3, 30000);
    for (PortLog &log : logs) {
        QVERIFY(RENDALA_CloseStream(log.port));
        log.closed = true;
    }

    PortLog reopened;
    reopened.port = FirstPort;
    QVERIFY(openAndPlay(reopened, RENDALA_STREAM_REALTIME, 0));
    QVERIFY(feedInTurn({&reopened}, m_stream, 50000));
    QTRY_COMPARE_WITH_TIMEOUT(reopened.count(), 50, 30000);
    QVERIFY(RENDALA_CloseStream(reopened.port));
    QVERIFY(reopened.pictures == m_expected);
    for (PortLog &log : logs)
        QCOMPARE(log.afterClose.load(), 0);
}

// Recorded streams with all their blocks queued before they play: no block
// arrives to queue a turn while one port's callback holds its decode thread,
// and the other ports' paced turns still come.
void TestRendalaDecodePool::callbackThatHoldsItsThreadHoldsNoOtherStream()
{
    PortLog logs[Ports];
    for (int i = 0; i < Ports; ++i) {
        logs[i].port = FirstPort + i;
        QVERIFY(RENDALA_OpenStream(logs[i].port, nullptr, 0, PoolSize));
        QVERIFY(RENDALA_SetStreamOpenMode(logs[i].port, RENDALA_STREAM_FILE));
        QVERIFY(RENDALA_SetDecodeCallBack(logs[i].port, onDecoded, &logs[i]));
        QVERIFY(feedInTurn({&logs[i]}, m_stream, 50000));
    }
    PortLog &holding = logs[0];
    holding.holdAt = 2;
    for (PortLog &log : logs)
        QVERIFY(RENDALA_Play(log.port, 0));
    for (int i = 1; i < Ports; ++i)
        QTRY_COMPARE_WITH_TIMEOUT(logs[i].count(), 50, 30000);
    QCOMPARE(holding.count(), 2);
    holding.releaseHold();
    QTRY_COMPARE_WITH_TIMEOUT(holding.count(), 50, 30000);
    for (PortLog &log : logs) {
        QVERIFY(RENDALA_CloseStream(log.port));
        QVERIFY(log.pictures == m_expected);
    }
}

// Turns due at the same time (blocks of several streams queued "now") are
// taken in the order they came, also after a port left the queue in
// between: a stream queued first is not overtaken for ever.
void TestRendalaDecodePool::runQueueTakesTurnsByDueTimeThenQueueOrder()
{
    using Clock = rendala::CRendalaRunQueue::Clock;
    const Clock::time_point t0 = Clock::now();
    const auto at = [t0](int ms) { return t0 + std::chrono::milliseconds(ms); };
    rendala::CRendalaRunQueue queue;
    const int dueMs[] = {5, 0, 5, 0, 9, 0, 5, 1};
    for (int port = 0; port < 8; ++port)
        queue.push(at(dueMs[port]), port);
    QVERIFY(queue.remove(3));
    QVERIFY(!queue.remove(3));
    queue.push(at(0), 3); // now queued after ports 1 and 5
    std::vector<int> taken;
    std::vector<Clock::time_point> dues;
    while (!queue.empty()) {
        dues.push_back(queue.earliestDue());
        taken.push_back(queue.popEarliest());
    }
    QCOMPARE(taken, (std::vector<int> {1, 5, 3, 7, 0, 2, 6, 4}));
    QVERIFY(std::is_sorted(dues.begin(), dues.end()));
}

QTEST_GUILESS_MAIN(TestRendalaDecodePool)
#include "TestRendalaDecodePool.moc"
