#include "CDataCenter.h"
#include "CDecodeChannelManager.h"
#include "CDecodeSoftChannel.h"
#include "CDrawContext.h"
#include "CPlayWindowManager.h"
#include "ClientMessage.h"
#include "EncodedTestVideo.h"
#include "ManualClock.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <QPainter>
#include <QtTest>
#include <atomic>
#include <thread>

using namespace tavrin;

namespace {

constexpr int Width = 320;
constexpr int Height = 240;

struct DrawLog
{
    QMutex mutex;
    QList<int> ports;
    int lastWidth = 0;
};

void hostDraw(int port, CDrawContext *context, uintptr_t, int width, int, int, int, void *user)
{
    auto *log = static_cast<DrawLog *>(user);
    QMutexLocker lock(&log->mutex);
    QPainter *painter = context ? context->painter() : nullptr;
    if (painter && painter->isActive())
        log->ports.append(port);
    log->lastWidth = width;
}

struct DrawRates
{
    std::atomic<int> calls {0};
    std::atomic<int> frameRate {-1};
    std::atomic<int> bitRate {-1};
};

void rateDraw(int, CDrawContext *, uintptr_t, int, int, int frameRate, int bitRate, void *user)
{
    auto *rates = static_cast<DrawRates *>(user);
    rates->frameRate = frameRate;
    rates->bitRate = bitRate;
    ++rates->calls;
}

struct Progress
{
    QList<QPair<int, int>> calls;
};

void onProgress(int done, int total, void *user)
{
    static_cast<Progress *>(user)->calls.append({done, total});
}

bool feed(CDecodeChannel *channel, const QByteArray &stream, int blockSize)
{
    for (qsizetype pos = 0; pos < stream.size(); pos += blockSize) {
        const int n = int(qMin<qsizetype>(blockSize, stream.size() - pos));
        if (!channel->InputData(0, reinterpret_cast<const uint8_t *>(stream.constData()) + pos, n, 0, 0, 0, 0))
            return false;
    }
    return true;
}

int paintedPixels(QWidget &widget)
{
    const QImage image = widget.grab().toImage();
    const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
    int count = 0;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width() - 8; x += 4)
            count += image.pixel(x, y) != background;
    return count;
}

QString ffprobeVideo(const QString &path)
{
    QProcess p;
    p.start("ffprobe", {"-v", "error", "-count_packets", "-select_streams", "v:0", "-show_entries",
                        "stream=codec_name,width,height,nb_read_packets", "-of", "csv=p=0", path});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed() + QString::fromUtf8(p.readAllStandardError());
}

// A video cell as the live view declares it.
class FisheyeCell : public QWidget
{
    Q_OBJECT
signals:
    void sig_setVRFishType(int type, int mount, int shape);
};

} // namespace

class TestDecodeChannels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void poolPortsAndCount();
    void sameNewPortFromTwoThreads();
    void statusReportsRepeatOnlyAfterElevenSeconds();
    void vendorCodesWithoutPlayer();
    void liveStreamPaintsWidgetAndSnapshot();
    void drawCallbackOnlyForLivePorts();
    void drawCallbackReportsRatesEverySecond();
    void playerRecordingAndFilePlayback();
    void fisheyeKindReachesTheBoundCell();
    void convertRawRecordingToAvi();
    void appendToFile_data();
    void appendToFile();

private:
    QTemporaryDir m_dir;
    QList<EncodedFrame> m_video;
    QByteArray m_stream;
    CDecodeChannelManager *m_pool = nullptr;
};

void TestDecodeChannels::initTestCase()
{
    m_video = encodeTestVideo(Width, Height, 50, 25);
    QCOMPARE(m_video.size(), 50);
    m_stream = privateHeadStream(m_video, Width, Height);
    m_pool = CDecodeChannelManager::Instance();
    QVERIFY(m_pool->SetChannelCount(448));
}

void TestDecodeChannels::appendToFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<int>("result");
    QTest::addColumn<QByteArray>("content");
    // The file starts as "old" where it can be made.
    QTest::newRow("block after what is there") << "append.bin" << QByteArray("\x00new", 4) << 0
                                               << QByteArray("old\x00new", 7);
    QTest::newRow("empty block keeps the file") << "empty.bin" << QByteArray() << 0 << QByteArray("old");
    QTest::newRow("folder that does not exist") << "missing/x.bin" << QByteArray("new") << -1 << QByteArray();
    QTest::newRow("a folder is no file") << "." << QByteArray("new") << -1 << QByteArray();
}

void TestDecodeChannels::appendToFile()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, block);
    QFETCH(int, result);
    QFETCH(QByteArray, content);
    const QString path = m_dir.filePath(name);
    if (!content.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    QCOMPARE(CDecodeChannelManager::AppendToFile(QFile::encodeName(path).constData(), block.constData(),
                                                 int(block.size())),
             result);
    if (content.isEmpty())
        return;
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), content);
}

void TestDecodeChannels::poolPortsAndCount()
{
    QVERIFY(!m_pool->GetChannel(-1));
    QVERIFY(!m_pool->GetChannel(448));
    QVERIFY(!m_pool->GetChannel(489));
    CDecodeChannel *extra = m_pool->GetChannel(490);
    QVERIFY(extra);
    QCOMPARE(extra->GetPort(), 490);
    CDecodeChannel *last = m_pool->GetChannel(447);
    QVERIFY(last);
    QCOMPARE(last->GetPort(), 447);
    QCOMPARE(m_pool->GetChannel(447), last);

    QVERIFY(!m_pool->SetChannelCount(449));
    QCOMPARE(m_pool->channelCount(), 448);
    QVERIFY(m_pool->SetChannelCount(448));
    QCOMPARE(m_pool->GetChannel(490), extra); // a channel handed out stays valid

    m_pool->ReleaseChannel(490); // not a pool slot: left alone
    QCOMPARE(m_pool->GetChannel(490), extra);
    m_pool->ReleaseChannel(-1);
    m_pool->ReleaseChannel(448);
    m_pool->ReleaseChannel(447);
    CDecodeChannel *fresh = m_pool->GetChannel(447);
    QVERIFY(fresh);
    QCOMPARE(fresh->GetPort(), 447);

    int index = -1;
    QCOMPARE(m_pool->FindFreePort(&index), 0);
    QCOMPARE(index, 0);
    for (int i = 0; i < 64; ++i)
        m_pool->SetPortFree(i, false);
    QCOMPARE(m_pool->FindFreePort(&index), -1);
    m_pool->SetPortFree(63, true);
    QCOMPARE(m_pool->FindFreePort(&index), 0);
    QCOMPARE(index, 63);
}

void TestDecodeChannels::sameNewPortFromTwoThreads()
{
    for (int port = 100; port < 110; ++port) {
        m_pool->ReleaseChannel(port);
        CDecodeChannel *a = nullptr;
        CDecodeChannel *b = nullptr;
        std::thread first([&] { a = m_pool->GetChannel(port); });
        std::thread second([&] { b = m_pool->GetChannel(port); });
        first.join();
        second.join();
        QVERIFY(a);
        QCOMPARE(a, b);
    }
}

void TestDecodeChannels::statusReportsRepeatOnlyAfterElevenSeconds()
{
    ManualClock clock;
    Clock::install(&clock);
    ClientMessage drop;
    while (CPlayWindowManager::Instance()->takeIncoming(&drop)) {
    }
    auto takeAll = [] {
        QList<ClientMessage> out;
        ClientMessage m;
        while (CPlayWindowManager::Instance()->takeIncoming(&m))
            out.append(m);
        return out;
    };
    CDecodeChannelManager::onChannelStatus(5, 3, m_pool);
    clock.advanceMs(5000);
    CDecodeChannelManager::onChannelStatus(5, 3, m_pool);
    CDecodeChannelManager::onChannelStatus(5, 3, nullptr);
    QList<ClientMessage> messages = takeAll();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].code, 14);
    QCOMPARE(messages[0].kind, int(KindEvent));
    QCOMPARE(messages[0].param(1), 5);
    QCOMPARE(messages[0].param(7), 3);
    clock.advanceMs(6000);
    CDecodeChannelManager::onChannelStatus(5, 3, m_pool);
    CDecodeChannelManager::onChannelStatus(6, 3, m_pool);
    CDecodeChannelManager::onChannelStatus(6, 4, m_pool);
    QCOMPARE(takeAll().size(), 3);
    Clock::install(nullptr);
}

void TestDecodeChannels::vendorCodesWithoutPlayer()
{
    CDecodeChannel *ch = m_pool->GetChannel(20);
    for (int vendor : {4, 6, 11}) {
        QVERIFY2(!ch->OpenStream(0, vendor, true), qPrintable(QString::number(vendor)));
        QVERIFY(!ch->Play(0));
        QVERIFY(!ch->InputData(0, reinterpret_cast<const uint8_t *>("abc"), 3, 0, 0, 0, 0));
    }
    QVERIFY(ch->OpenStream(0, 7, true));
    QVERIFY(ch->Play(0));
    QVERIFY(ch->InputData(0, reinterpret_cast<const uint8_t *>("abc"), 3, 0, 0, 0, 0));
    QVERIFY(!ch->StartPlayerRecord(0, 1, qPrintable(m_dir.filePath("v7.avi")), 0));
    QVERIFY(!ch->CloseStream(0));
    QVERIFY(!ch->isOpened());

    QVERIFY(!m_pool->OpenTalkPlayer(30, 2));
    QVERIFY(!m_pool->OpenTalkPlayer(30, 3));
    QVERIFY(m_pool->OpenTalkPlayer(30, 0));
    const QByteArray audio = privateHeadAudioFrame(QByteArray(320, char(0xd5)));
    QVERIFY(m_pool->InputTalkData(30, 0, reinterpret_cast<const uint8_t *>(audio.constData()), int(audio.size())));
    QVERIFY(!m_pool->InputTalkData(30, 2, reinterpret_cast<const uint8_t *>(audio.constData()), int(audio.size())));
    QVERIFY(m_pool->CloseTalkPlayer(30, 0));
    QVERIFY(!m_pool->StartAudioCapture(nullptr, 16, 8000, 640, 0, nullptr, 1));

    // Vendor 5 records by plain append; Hikvision has no player recording here.
    CDecodeChannel *five = m_pool->GetChannel(21);
    QVERIFY(five->OpenStream(0, 5, true));
    const QString appended = m_dir.filePath("append.h264");
    QVERIFY(five->StartPlayerRecord(0, 1, appended.toLocal8Bit().constData(), 0));
    QVERIFY(QFile::exists(appended));
    QVERIFY(five->StopPlayerRecord(0));
    QVERIFY(five->CloseStream(0));
    CDecodeChannel *hik = m_pool->GetChannel(22);
    hik->SetVendor(2);
    QVERIFY(!hik->StartPlayerRecord(0, 1, qPrintable(m_dir.filePath("hik.avi")), 0));
}

void TestDecodeChannels::liveStreamPaintsWidgetAndSnapshot()
{
    QWidget widget;
    widget.resize(240, 180);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    CDataCenter::Instance()->setOpenGLFlag(-1);

    CDecodeChannel *ch = m_pool->GetChannel(5);
    ch->SetWindow(widget.winId());
    QVERIFY(ch->OpenStream(0, 0, true));
    QVERIFY(ch->OpenStream(0, 0, true)); // second open: nothing more to do
    QVERIFY(ch->Play(0));
    QCOMPARE(CDataCenter::Instance()->openGLFlag(), 0);
    QVERIFY(feed(ch, m_stream, 3000));

    int w = 0, h = 0;
    QTRY_VERIFY_WITH_TIMEOUT(ch->GetPictureSize(0, &w, &h), 30000);
    QCOMPARE(w, Width);
    QCOMPARE(h, Height);
    QTRY_VERIFY_WITH_TIMEOUT(paintedPixels(widget) > 100, 30000);

    const QString bmp = m_dir.filePath("capture.bmp");
    QVERIFY(ch->Snapshot(0, bmp.toLocal8Bit().constData()));
    QImage image;
    QVERIFY(image.load(bmp, "BMP"));
    QCOMPARE(image.size(), QSize(Width, Height));

    QVERIFY(ch->SetColor(0, 70, 60, 50, 64));
    int b = 0, c = 0, s = 0, hue = 0;
    QVERIFY(ch->GetColor(0, &b, &c, &s, &hue));
    QCOMPARE(QList<int>({b, c, s, hue}), QList<int>({70, 60, 50, 64}));
    QVERIFY(ch->SetVolume(0, 0x12345));
    QCOMPARE(ch->GetVolume(0), 0x2345);

    QVERIFY(ch->Stop(0, 0));
    QVERIFY(ch->CloseStream(0));
    QTRY_COMPARE_WITH_TIMEOUT(paintedPixels(widget), 0, 30000);
}

void TestDecodeChannels::drawCallbackOnlyForLivePorts()
{
    DrawLog log;
    CDataCenter::Instance()->registerDrawCallback(0, 0, hostDraw, &log);
    CDataCenter::Instance()->registerDrawCallback(1, 0, hostDraw, &log);
    QWidget live, playback;
    live.resize(160, 120);
    playback.resize(160, 120);
    live.show();
    playback.show();

    CDecodeChannel *liveChannel = m_pool->GetChannel(70);
    CDecodeChannel *playbackChannel = m_pool->GetChannel(300);
    liveChannel->SetWindow(live.winId());
    playbackChannel->SetWindow(playback.winId());
    QVERIFY(liveChannel->OpenStream(0, 0, true));
    QVERIFY(playbackChannel->OpenStream(0, 0, true));
    QVERIFY(liveChannel->Play(0));
    QVERIFY(playbackChannel->Play(0));
    QVERIFY(feed(liveChannel, m_stream, 4096));
    QVERIFY(feed(playbackChannel, m_stream, 4096));
    QTRY_VERIFY_WITH_TIMEOUT(paintedPixels(playback) > 100, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(paintedPixels(live) > 100, 30000);
    {
        QMutexLocker lock(&log.mutex);
        QVERIFY(!log.ports.isEmpty());
        for (int port : log.ports)
            QCOMPARE(port, 70);
        QCOMPARE(log.lastWidth, 1920); // nothing sets a picture buffer
    }
    for (CDecodeChannel *ch : {liveChannel, playbackChannel}) {
        QVERIFY(ch->Stop(0, 0));
        QVERIFY(ch->CloseStream(0));
    }
    CDataCenter::Instance()->registerDrawCallback(0, 0, nullptr, nullptr);
    CDataCenter::Instance()->registerDrawCallback(1, 0, nullptr, nullptr);
}

void TestDecodeChannels::drawCallbackReportsRatesEverySecond()
{
    ManualClock clock;
    Clock::install(&clock);
    DrawRates rates;
    CDataCenter::Instance()->registerDrawCallback(1, 0, rateDraw, &rates);
    QWidget widget;
    widget.resize(160, 120);
    widget.show();
    CDecodeChannel *ch = m_pool->GetChannel(71);
    ch->SetWindow(widget.winId());
    QVERIFY(ch->OpenStream(0, 0, true));
    QVERIFY(ch->Play(0));
    const QByteArray firstSecond = privateHeadStream(m_video.mid(0, 25), Width, Height);
    QVERIFY(feed(ch, firstSecond, 2000));
    QTRY_COMPARE_WITH_TIMEOUT(rates.calls.load(), 25, 30000);
    QCOMPARE(rates.frameRate.load(), 0); // less than a second measured
    clock.advanceMs(1000);
    const QByteArray next = privateHeadFrame(m_video[25], Width, Height);
    QVERIFY(feed(ch, next, 2000));
    QTRY_COMPARE_WITH_TIMEOUT(rates.calls.load(), 26, 30000);
    QCOMPARE(rates.frameRate.load(), 26);
    const qint64 bytes = firstSecond.size() + next.size();
    QCOMPARE(rates.bitRate.load(), int(((bytes * 8) >> 10) * 1000 / 1000));
    QVERIFY(ch->Stop(0, 0));
    QVERIFY(ch->CloseStream(0));
    CDataCenter::Instance()->registerDrawCallback(1, 0, nullptr, nullptr);
    Clock::install(nullptr);
}

void TestDecodeChannels::playerRecordingAndFilePlayback()
{
    CDecodeChannel *live = m_pool->GetChannel(8);
    const QString avi = m_dir.filePath("8/manual.avi");
    QDir().mkpath(m_dir.filePath("8"));
    QVERIFY(!live->StartPlayerRecord(0, 1, avi.toLocal8Bit().constData(), 0)); // not opened
    QVERIFY(live->OpenStream(0, 0, true));
    QVERIFY(live->Play(0));
    // The recording starts mid-stream: it waits for the next key frame.
    QVERIFY(feed(live, privateHeadStream(m_video.mid(20, 5), Width, Height), 1000));
    QVERIFY(live->StartPlayerRecord(0, 1, avi.toLocal8Bit().constData(), 0));
    QVERIFY(feed(live, m_stream, 1000));
    QVERIFY(live->StopPlayerRecord(0));
    QVERIFY(live->Stop(0, 0));
    QVERIFY(live->CloseStream(0));
    QCOMPARE(ffprobeVideo(avi), QString("h264,320,240,50"));

    QWidget widget;
    widget.resize(160, 120);
    widget.show();
    CDecodeChannel *ch = m_pool->GetChannel(256);
    QVERIFY(!ch->OpenFile(0, 0, QByteArray(300, 'x').constData())); // longer than the path buffer
    QVERIFY(ch->OpenFile(0, 0, avi.toLocal8Bit().constData()));
    ch->SetWindow(widget.winId());
    QVERIFY(ch->Pause(0, 1));
    QVERIFY(ch->Play(0));
    QVERIFY(ch->SetPlayPos(0, 0.5f));
    QTRY_COMPARE_WITH_TIMEOUT(ch->GetPlayPos(0), 26.0f / 50.0f, 30000);
    QVERIFY(ch->NextFrame(0));
    QTRY_COMPARE_WITH_TIMEOUT(ch->GetPlayPos(0), 27.0f / 50.0f, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(paintedPixels(widget) > 100, 30000);

    char buffer[24];
    int length = 0;
    QVERIFY(!ch->GetTimeRecord(0, 1, buffer, 23, &length));
    QCOMPARE(length, 24);
    QVERIFY(!ch->GetTimeRecord(0, 2, buffer, 24, &length));
    QVERIFY(ch->GetTimeRecord(0, 1, buffer, 24, &length));
    int values[6];
    std::memcpy(values, buffer, sizeof values);
    QCOMPARE(QList<int>(values, values + 6), QList<int>({2024, 5, 17, 10, 20, 1}));

    // Resuming plays on to the end in the same window.
    std::atomic<int> ends {0};
    QVERIFY(ch->SetFileEndCallback(0, [](int, void *user) { ++*static_cast<std::atomic<int> *>(user); }, &ends));
    QVERIFY(ch->Fast(0));
    QVERIFY(ch->Pause(0, 0));
    QTRY_COMPARE_WITH_TIMEOUT(ends.load(), 1, 30000);
    QCOMPARE(ch->GetPlayPos(0), 1.0f);
    QVERIFY(ch->Stop(0, 0));
    QVERIFY(ch->CloseFile(0));
}

void TestDecodeChannels::convertRawRecordingToAvi()
{
    const QString raw = m_dir.filePath("download.h264");
    QFile file(raw);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Large enough for progress steps before the end.
    for (int i = 0; i < 12; ++i)
        file.write(m_stream);
    file.close();
    const QString avi = m_dir.filePath("download.avi");
    Progress progress;
    QVERIFY(m_pool->ConvertFile(raw.toLocal8Bit().constData(), avi.toLocal8Bit().constData(), 0, onProgress,
                                &progress));
    QVERIFY(progress.calls.size() >= 2);
    QCOMPARE(progress.calls.last().first, progress.calls.last().second);
    QCOMPARE(progress.calls.last().second, int(file.size()));
    for (int i = 0; i + 1 < progress.calls.size(); ++i)
        QVERIFY(progress.calls[i].first < progress.calls[i].second);
    QCOMPARE(ffprobeVideo(avi), QString("h264,320,240,600"));
    QVERIFY(!m_pool->ConvertFile(m_dir.filePath("none.h264").toLocal8Bit().constData(),
                                 avi.toLocal8Bit().constData(), 0, onProgress, &progress));
}

void TestDecodeChannels::fisheyeKindReachesTheBoundCell()
{
    FisheyeCell first, second;
    QSignalSpy firstSpy(&first, &FisheyeCell::sig_setVRFishType);
    QSignalSpy secondSpy(&second, &FisheyeCell::sig_setVRFishType);
    CDecodeChannel *ch = m_pool->GetChannel(40);
    ch->SetWindow(first.winId());
    QTRY_VERIFY_WITH_TIMEOUT([&] {
        emit ch->sig_setVRFishType(3, 1, 2);
        return !firstSpy.isEmpty();
    }(), 30000);
    QCOMPARE(firstSpy.last(), QVariantList({3, 1, 2}));
    ch->SetWindow(0); // ignored
    ch->SetWindow(second.winId());
    QTRY_VERIFY_WITH_TIMEOUT([&] {
        emit ch->sig_setVRFishType(0, 0, 0);
        return !secondSpy.isEmpty();
    }(), 30000);
    const qsizetype before = firstSpy.size();
    emit ch->sig_setVRFishType(1, 0, 0);
    QCOMPARE(firstSpy.size(), before);
    QCOMPARE(secondSpy.last(), QVariantList({1, 0, 0}));
}

QTEST_MAIN(TestDecodeChannels)
#include "TestDecodeChannels.moc"
