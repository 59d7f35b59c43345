#include "CRendalaFileSource.h"
#include "CRendalaPicture.h"
#include "CRendalaPort.h"
#include "CRendalaPorts.h"
#include "EncodedTestVideo.h"
#include "CDrawContext.h"
#include "Rendala.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

extern "C" {
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

namespace {

constexpr int Width = 320;
constexpr int Height = 240;

struct CallbackCounts
{
    std::atomic<int> decoded {0};
    std::atomic<int> drawn {0};
    std::atomic<int> fileEnds {0};
    std::atomic<int> info {0};
    std::atomic<int> lastInfoType {-1};
    std::atomic<int> captured {0};
    std::atomic<int> toldWithoutPicture {0};
};

void onDecoded(int, const char *yuv, int size, int width, int height, int, void *user)
{
    if (yuv && size == width * height * 3 / 2)
        ++static_cast<CallbackCounts *>(user)->decoded;
    if (!yuv && size == 0 && width > 0 && height > 0)
        ++static_cast<CallbackCounts *>(user)->toldWithoutPicture;
}

void onDraw(int, CDrawContext *context, void *user)
{
    // The overlay the host draws: a white block in the top-left corner.
    context->painter()->fillRect(0, 0, 20, 20, Qt::white);
    ++static_cast<CallbackCounts *>(user)->drawn;
}

void onFileEnd(int, void *user)
{
    ++static_cast<CallbackCounts *>(user)->fileEnds;
}

void onInfo(int, int, int type, const char *, int, void *user)
{
    auto *counts = static_cast<CallbackCounts *>(user);
    counts->lastInfoType = type;
    ++counts->info;
}

void onCapture(const char *, int length, void *user)
{
    if (length == 640)
        ++static_cast<CallbackCounts *>(user)->captured;
}

bool feed(int port, const QByteArray &stream, int blockSize)
{
    for (qsizetype pos = 0; pos < stream.size(); pos += blockSize) {
        const int n = int(qMin<qsizetype>(blockSize, stream.size() - pos));
        if (!RENDALA_InputData(port, reinterpret_cast<const uint8_t *>(stream.constData()) + pos, n))
            return false;
    }
    return true;
}

// Pixels that differ from the widget's plain background.
int paintedPixels(QWidget &widget)
{
    const QImage image = widget.grab().toImage();
    const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
    int count = 0;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            count += image.pixel(x, y) != background;
    return count;
}

} // namespace

class TestRendala : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void streamIsPaintedIntoWidgetAtItsSize();
    void closedWindowWhileFramesFlowIsSafe();
    void hiddenWindowGetsNoPicturesUntilShown();
    void unseenLiveCellDecodesNothingUntilSeen_data();
    void unseenLiveCellDecodesNothingUntilSeen();
    void displayRegionShowsPartOfThePicture();
    void fullPoolRefusesInput();
    void filePlaybackPositionPauseAndSteps();
    void positionAskedWhileIndexingIsWhereTheFileStarts();
    void soundIsDecodedWhenOn();
    void fakeMicrophoneDeliversBlocks();
    void callsOutOfOrderFail();
    void scaledPicturesKeepTheirPixels();
    void oddWidthShowsThePictureEdgeToEdge();
    void colourSettingsTakeEffectAndGoBack_data();
    void colourSettingsTakeEffectAndGoBack();

private:
    bool writeStream(const QString &path) const
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(m_stream) == m_stream.size();
    }

    QTemporaryDir m_dir;
    QList<EncodedFrame> m_video;
    QByteArray m_stream;
};

void TestRendala::initTestCase()
{
    m_video = encodeTestVideo(Width, Height, 50, 25);
    QCOMPARE(m_video.size(), 50);
    m_stream = privateHeadStream(m_video, Width, Height);
}

void TestRendala::streamIsPaintedIntoWidgetAtItsSize()
{
    const int port = 5;
    QWidget widget;
    widget.resize(200, 150);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QCOMPARE(paintedPixels(widget), 0);

    CallbackCounts counts;
    QVERIFY(RENDALA_OpenStream(port, nullptr, 0, 2048000));
    QVERIFY(RENDALA_SetStreamOpenMode(port, RENDALA_STREAM_REALTIME));
    QVERIFY(RENDALA_SetDecodeCallBack(port, onDecoded, &counts));
    QVERIFY(RENDALA_SetDrawCallBack(port, onDraw, &counts));
    QVERIFY(RENDALA_SetInfoFrameCallBack_V2(port, onInfo, &counts));
    QVERIFY(RENDALA_Play(port, widget.winId()));
    int w = 0, h = 0;
    QVERIFY(!RENDALA_GetPictureSize(port, &w, &h));
    QCOMPARE(RENDALA_GetLastError(port), int(RENDALA_ERR_NO_PICTURE));

    PrivateFrameHead::Head info;
    info.kind = PrivateFrameHead::InfoFrame;
    info.dataLength = 40;
    const QByteArray infoFrame = PrivateFrameHead::make(info) + QByteArray(1, 4) + QByteArray(39, 0);
    const QByteArray firstHalf = privateHeadStream(m_video.mid(0, 25), Width, Height);
    QVERIFY(feed(port, firstHalf + infoFrame, 777));
    QVERIFY(feed(port, m_stream.mid(firstHalf.size()), 5000));

    QTRY_COMPARE_WITH_TIMEOUT(counts.decoded.load(), m_video.size(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(paintedPixels(widget) > 100, 30000);
    QVERIFY(RENDALA_GetPictureSize(port, &w, &h));
    QCOMPARE(w, Width);
    QCOMPARE(h, Height);
    QVERIFY(counts.drawn > 0);
    QCOMPARE(counts.info.load(), 1);
    QCOMPARE(counts.lastInfoType.load(), 4);
    // The host's overlay reaches the widget: the top-left corner is white.
    QTRY_COMPARE_WITH_TIMEOUT(widget.grab().toImage().pixel(3, 3), qRgb(255, 255, 255), 30000);

    const QString bmp = m_dir.filePath("snap.bmp");
    QVERIFY(RENDALA_CatchPicture(port, bmp.toLocal8Bit().constData(), 0));
    QImage snapshot;
    QVERIFY(snapshot.load(bmp, "BMP"));
    QCOMPARE(snapshot.size(), QSize(Width, Height));

    QVERIFY(RENDALA_Stop(port));
    QVERIFY(RENDALA_CloseStream(port));
    // Unbound, the widget paints itself again.
    QTRY_COMPARE_WITH_TIMEOUT(paintedPixels(widget), 0, 30000);
}

void TestRendala::closedWindowWhileFramesFlowIsSafe()
{
    const int port = 6;
    auto *widget = new QWidget;
    widget->resize(160, 120);
    widget->show();
    QVERIFY(RENDALA_OpenStream(port, nullptr, 0, 2048000));
    QVERIFY(RENDALA_Play(port, widget->winId()));
    QVERIFY(feed(port, m_stream.left(m_stream.size() / 2), 4096));
    QTest::qWait(50);
    delete widget;
    QVERIFY(feed(port, m_stream.mid(m_stream.size() / 2), 4096));
    QTest::qWait(300);
    QVERIFY(RENDALA_Stop(port));
    QVERIFY(RENDALA_CloseStream(port));
}

// A live stream into a window inside a hidden page, whose decode callback
// takes every picture, is decoded (its size and snapshot stay current) but
// nothing is scaled for it; shown again, the window paints the stream's next
// pictures.
void TestRendala::hiddenWindowGetsNoPicturesUntilShown()
{
    const int port = 9;
    QWidget page;
    page.resize(220, 170);
    auto *cell = new QWidget(&page);
    cell->setGeometry(10, 10, 200, 150);
    const WId window = cell->winId();
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    CallbackCounts counts;
    QVERIFY(RENDALA_OpenStream(port, nullptr, 0, 2048000));
    QVERIFY(RENDALA_SetDecodeCallBack(port, onDecoded, &counts));
    QVERIFY(RENDALA_Play(port, window));
    QVERIFY(feed(port, m_stream.left(m_stream.size() / 4), 4096));
    QTRY_VERIFY_WITH_TIMEOUT(paintedPixels(*cell) > 100, 30000);

    page.hide();
    QTRY_VERIFY_WITH_TIMEOUT(!cell->isVisible(), 30000);
    QCoreApplication::processEvents();
    const int shownBefore = rendala::CRendalaPorts::port(port)->displayedPictures();
    const int decodedBefore = counts.decoded.load();
    QVERIFY(feed(port, m_stream.mid(m_stream.size() / 4, m_stream.size() / 2), 4096));
    QTRY_VERIFY_WITH_TIMEOUT(counts.decoded.load() >= decodedBefore + 20, 30000);
    QCOMPARE(rendala::CRendalaPorts::port(port)->displayedPictures(), shownBefore);
    int w = 0, h = 0;
    QVERIFY(RENDALA_GetPictureSize(port, &w, &h));
    QCOMPARE(QSize(w, h), QSize(Width, Height));

    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QVERIFY(feed(port, m_stream.mid(m_stream.size() * 3 / 4), 4096));
    QTRY_VERIFY_WITH_TIMEOUT(rendala::CRendalaPorts::port(port)->displayedPictures() > shownBefore, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(paintedPixels(*cell) > 100, 30000);
    QVERIFY(RENDALA_Stop(port));
    QVERIFY(RENDALA_CloseStream(port));
}

void TestRendala::unseenLiveCellDecodesNothingUntilSeen_data()
{
    QTest::addColumn<bool>("drawingOff");
    QTest::newRow("cell hidden") << false;
    QTest::newRow("cell's drawing off") << true;
}

// A live cell that nobody sees, whose pictures nothing else takes (the
// decode callback only told of them, as the live view's channels ask), is
// neither decoded nor scaled: its last picture stays. A snapshot of it waits
// for a current picture; seen again, the cell shows the stream from its
// next key frame.
void TestRendala::unseenLiveCellDecodesNothingUntilSeen()
{
    QFETCH(bool, drawingOff);
    const int port = drawingOff ? 14 : 13;
    QWidget page;
    page.resize(220, 170);
    auto *cell = new QWidget(&page);
    cell->setGeometry(10, 10, 200, 150);
    const WId window = cell->winId();
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    CallbackCounts counts;
    QVERIFY(RENDALA_OpenStream(port, nullptr, 0, 2048000));
    QVERIFY(RENDALA_SetDecodeCallBack(port, onDecoded, &counts));
    QVERIFY(RENDALA_SetInfoFrameCallBack_V2(port, onInfo, &counts));
    QVERIFY(RENDALA_SetOption(port, RENDALA_OPTION_DECODE_PICTURE, 0));
    QVERIFY(RENDALA_Play(port, window));
    QVERIFY(feed(port, m_stream, 4096));
    QTRY_COMPARE_WITH_TIMEOUT(counts.toldWithoutPicture.load(), m_video.size(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(paintedPixels(*cell) > 100, 30000);

    if (drawingOff) {
        QVERIFY(RENDALA_SetOption(port, RENDALA_OPTION_OWN_DRAWING, 0));
    } else {
        page.hide();
        QTRY_VERIFY_WITH_TIMEOUT(!cell->isVisible(), 30000);
        QCoreApplication::processEvents();
    }
    rendala::CRendalaPort *player = rendala::CRendalaPorts::port(port);
    const int shownBefore = player->displayedPictures();
    // The info frame after the pictures tells when the reader has passed them.
    PrivateFrameHead::Head info;
    info.kind = PrivateFrameHead::InfoFrame;
    info.dataLength = 40;
    const QByteArray infoFrame = PrivateFrameHead::make(info) + QByteArray(1, 4) + QByteArray(39, 0);
    QVERIFY(feed(port, m_stream + infoFrame, 4096));
    QTRY_COMPARE_WITH_TIMEOUT(counts.info.load(), 1, 30000);
    QCOMPARE(counts.toldWithoutPicture.load(), m_video.size());
    QCOMPARE(player->displayedPictures(), shownBefore);
    int w = 0, h = 0;
    QVERIFY(RENDALA_GetPictureSize(port, &w, &h));
    QCOMPARE(QSize(w, h), QSize(Width, Height));

    // The stream goes on from another thread, as the device's does, until
    // the snapshot is taken: its key frames may come before the snapshot
    // asks for one. Each pass ends with an info frame, and the next pass
    // waits for it to be read, so that the port's pool never fills.
    std::atomic<bool> snapshotTaken {false};
    std::atomic<int> passes {1};
    std::thread device([&] {
        while (!snapshotTaken) {
            if (counts.info.load() < passes) {
                std::this_thread::yield();
                continue;
            }
            feed(port, m_stream + infoFrame, 4096); // a block refused leaves its pass's info frame unread
            ++passes;
        }
    });
    const QString bmp = m_dir.filePath(QStringLiteral("unseen%1.bmp").arg(port));
    const bool caught = RENDALA_CatchPicture(port, bmp.toLocal8Bit().constData(), 0);
    snapshotTaken = true;
    device.join();
    QVERIFY(caught);
    QTRY_COMPARE_WITH_TIMEOUT(counts.info.load(), passes.load(), 30000);
    QVERIFY(counts.toldWithoutPicture.load() > m_video.size());
    QCOMPARE(player->displayedPictures(), shownBefore);

    if (drawingOff) {
        QVERIFY(RENDALA_SetOption(port, RENDALA_OPTION_OWN_DRAWING, 1));
    } else {
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
    }
    QVERIFY(feed(port, m_stream, 4096));
    QTRY_VERIFY_WITH_TIMEOUT(player->displayedPictures() > shownBefore, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(paintedPixels(*cell) > 100, 30000);
    QVERIFY(RENDALA_Stop(port));
    QVERIFY(RENDALA_CloseStream(port));
}

void TestRendala::displayRegionShowsPartOfThePicture()
{
    // Two ports show the same stream; the second only the picture's left half.
    QWidget whole, half;
    for (QWidget *w : {&whole, &half}) {
        w->resize(160, 120);
        w->show();
    }
    const RENDALA_Rect left {0, 0, Width / 2 - 1, Height - 1};
    QVERIFY(RENDALA_OpenStream(10, nullptr, 0, 2048000));
    QVERIFY(RENDALA_OpenStream(11, nullptr, 0, 2048000));
    QVERIFY(!RENDALA_SetDisplayRegion(11, 0, nullptr, 0, 1));
    QVERIFY(RENDALA_SetDisplayRegion(11, 0, &left, 0, 1));
    QVERIFY(RENDALA_Play(10, whole.winId()));
    QVERIFY(RENDALA_Play(11, half.winId()));
    const QByteArray firstGop = privateHeadStream(m_video.mid(0, 25), Width, Height);
    QVERIFY(feed(10, firstGop, 4096));
    QVERIFY(feed(11, firstGop, 4096));
    QTRY_VERIFY_WITH_TIMEOUT(paintedPixels(whole) > 100 && paintedPixels(half) > 100, 30000);
    QTest::qWait(200); // the last picture has reached both widgets
    const QImage a = whole.grab().toImage();
    const QImage b = half.grab().toImage();
    const int y = 60;
    auto grey = [](QRgb c) { return qGray(c); };
    // The test picture's brightness changes along each line: the half
    // picture's right edge matches the whole picture's middle, not its edge.
    QVERIFY2(qAbs(grey(b.pixel(158, y)) - grey(a.pixel(79, y))) < 24,
             qPrintable(QString("%1 %2").arg(grey(b.pixel(158, y))).arg(grey(a.pixel(79, y)))));
    QVERIFY(qAbs(grey(b.pixel(158, y)) - grey(a.pixel(158, y))) > 24);
    for (int port : {10, 11}) {
        QVERIFY(RENDALA_Stop(port));
        QVERIFY(RENDALA_CloseStream(port));
    }
}

void TestRendala::fullPoolRefusesInput()
{
    const int port = 7;
    QVERIFY(RENDALA_OpenStream(port, nullptr, 0, 1000));
    const QByteArray block(600, 'x');
    QVERIFY(RENDALA_InputData(port, reinterpret_cast<const uint8_t *>(block.constData()), 600));
    QVERIFY(!RENDALA_InputData(port, reinterpret_cast<const uint8_t *>(block.constData()), 600));
    QCOMPARE(RENDALA_GetLastError(port), int(RENDALA_ERR_BUFFER_FULL));
    QVERIFY(RENDALA_ResetBuffer(port, 1));
    QVERIFY(RENDALA_InputData(port, reinterpret_cast<const uint8_t *>(block.constData()), 600));
    QVERIFY(RENDALA_CloseStream(port));
}

void TestRendala::filePlaybackPositionPauseAndSteps()
{
    const int port = 300;
    const QString path = m_dir.filePath("record.h264");
    QVERIFY(writeStream(path));

    QWidget widget;
    widget.resize(160, 120);
    widget.show();
    CallbackCounts counts;
    QVERIFY(RENDALA_OpenFile(port, path.toLocal8Bit().constData()));
    QVERIFY(RENDALA_SetFileEndCallBack(port, onFileEnd, &counts));
    QVERIFY(RENDALA_SetDecodeCallBack(port, onDecoded, &counts));
    QVERIFY(RENDALA_Fast(port));
    QVERIFY(RENDALA_Fast(port));
    QVERIFY(RENDALA_Play(port, widget.winId()));
    QTRY_COMPARE_WITH_TIMEOUT(counts.fileEnds.load(), 1, 30000);
    QCOMPARE(RENDALA_GetPlayPos(port), 1.0f);
    // 50 frames at 25 a second from 10:20:00: the last picture is of second 1.
    const qint64 start = QDateTime(QDate(2024, 5, 17), QTime(10, 20, 0)).toSecsSinceEpoch();
    QCOMPARE(RENDALA_GetPlayedTime(port), start + 1);
    QTRY_VERIFY_WITH_TIMEOUT(paintedPixels(widget) > 100, 30000);

    // Pause, seek to the middle, step forward and back.
    QVERIFY(RENDALA_Pause(port, 1));
    QVERIFY(RENDALA_SetPlayPos(port, 0.5f));
    QTRY_COMPARE_WITH_TIMEOUT(RENDALA_GetPlayPos(port), 26.0f / 50.0f, 30000); // the 26th picture (index 25) is shown
    QCOMPARE(RENDALA_GetPlayedTime(port), start + 1);
    QCOMPARE(RENDALA_GetStatus(port), 3);
    QVERIFY(RENDALA_OneByOne(port));
    QTRY_COMPARE_WITH_TIMEOUT(RENDALA_GetPlayPos(port), 27.0f / 50.0f, 30000);
    QVERIFY(RENDALA_OneByOneBack(port));
    QTRY_COMPARE_WITH_TIMEOUT(RENDALA_GetPlayPos(port), 26.0f / 50.0f, 30000);
    QVERIFY(RENDALA_OneByOneBack(port));
    QTRY_COMPARE_WITH_TIMEOUT(RENDALA_GetPlayPos(port), 25.0f / 50.0f, 30000);
    const float paused = RENDALA_GetPlayPos(port);
    QTest::qWait(200);
    QCOMPARE(RENDALA_GetPlayPos(port), paused);
    QCOMPARE(RENDALA_GetPlayedTime(port), start + 0); // pictures 0-24 belong to second 0

    // Without the picture option the decode callback is told of each picture
    // but gets no copy of it.
    const int withPicture = counts.decoded.load();
    QVERIFY(withPicture > 0);
    QCOMPARE(counts.toldWithoutPicture.load(), 0);
    QCOMPARE(RENDALA_GetOption(port, RENDALA_OPTION_DECODE_PICTURE), 1);
    QVERIFY(RENDALA_SetOption(port, RENDALA_OPTION_DECODE_PICTURE, 0));
    QVERIFY(RENDALA_Pause(port, 0));
    QTRY_COMPARE_WITH_TIMEOUT(counts.fileEnds.load(), 2, 30000);
    QCOMPARE(counts.toldWithoutPicture.load(), 25);
    QCOMPARE(counts.decoded.load(), withPicture);
    QVERIFY(RENDALA_Stop(port));
    QVERIFY(RENDALA_CloseFile(port));
    QVERIFY(!RENDALA_OpenFile(port, m_dir.filePath("missing.h264").toLocal8Bit().constData()));
    QCOMPARE(RENDALA_GetLastError(port), int(RENDALA_ERR_FILE));
}

// The open answers before the file is indexed; a position asked for in
// between is where the file starts once its frames are known.
void TestRendala::positionAskedWhileIndexingIsWhereTheFileStarts()
{
    const int port = 301;
    const QString path = m_dir.filePath("held.h264");
    QVERIFY(writeStream(path));
    struct Gate
    {
        std::mutex lock;
        std::condition_variable opened;
        bool open = false;
        bool reached = false;
    };
    auto gate = std::make_shared<Gate>();
    rendala::CRendalaFileSource::setIndexGate([gate](const QString &) {
        std::unique_lock<std::mutex> guard(gate->lock);
        gate->reached = true;
        gate->opened.wait_for(guard, std::chrono::seconds(10), [&] { return gate->open; });
    });
    QWidget widget;
    widget.resize(160, 120);
    widget.show();
    QVERIFY(RENDALA_OpenFile(port, path.toLocal8Bit().constData()));
    QVERIFY(RENDALA_Pause(port, 1));
    QVERIFY(RENDALA_SetPlayPos(port, 0.5f));
    QVERIFY(RENDALA_Play(port, widget.winId()));
    QCOMPARE(RENDALA_GetPlayPos(port), 0.0f);
    QTRY_VERIFY_WITH_TIMEOUT([&] { std::lock_guard<std::mutex> guard(gate->lock); return gate->reached; }(), 30000);
    rendala::CRendalaFileSource::setIndexGate(nullptr);
    {
        std::lock_guard<std::mutex> guard(gate->lock);
        gate->open = true;
    }
    gate->opened.notify_all();
    QTRY_COMPARE_WITH_TIMEOUT(RENDALA_GetPlayPos(port), 26.0f / 50.0f, 30000); // the 26th picture (index 25) is shown
    QTRY_VERIFY_WITH_TIMEOUT(paintedPixels(widget) > 100, 30000);
    QVERIFY(RENDALA_Stop(port));
    QVERIFY(RENDALA_CloseFile(port));
}

void TestRendala::soundIsDecodedWhenOn()
{
    const int port = 8;
    QVERIFY(RENDALA_OpenStream(port, nullptr, 0, 1024000));
    QVERIFY(RENDALA_Play(port, 0));
    QVERIFY(RENDALA_PlaySound(port));
    QVERIFY(RENDALA_SetVolume(port, 0x8000));
    QCOMPARE(RENDALA_GetVolume(port), uint16_t(0x8000));
    const QByteArray audio = privateHeadAudioFrame(QByteArray(320, char(0xd5)));
    QVERIFY(feed(port, audio + audio, 1000));
    QTRY_COMPARE_WITH_TIMEOUT(rendala::CRendalaPorts::port(port)->soundBytesGiven(), qint64(2 * 320 * 2), 30000);
    QVERIFY(RENDALA_StopSound(port));
    QVERIFY(feed(port, audio, 1000));
    QTest::qWait(100);
    QCOMPARE(rendala::CRendalaPorts::port(port)->soundBytesGiven(), qint64(2 * 320 * 2));
    QCOMPARE(RENDALA_GetStatus(port), 2);
    QVERIFY(RENDALA_Stop(port));
    QVERIFY(RENDALA_CloseStream(port));
}

void TestRendala::fakeMicrophoneDeliversBlocks()
{
    const QString pcm = m_dir.filePath("mic.pcm");
    QFile file(pcm);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(1000, 1));
    file.close();
    qputenv("TAVRIN_FAKE_MIC", pcm.toLocal8Bit());
    CallbackCounts counts;
    QVERIFY(RENDALA_StartAudioCapture(onCapture, 16, 8000, 640, 0, &counts));
    QTRY_VERIFY_WITH_TIMEOUT(counts.captured >= 3, 30000);
    QVERIFY(RENDALA_StopAudioCapture());
    const int after = counts.captured;
    QTest::qWait(100);
    QCOMPARE(counts.captured.load(), after);
    qunsetenv("TAVRIN_FAKE_MIC");
}

void TestRendala::callsOutOfOrderFail()
{
    QVERIFY(!RENDALA_Play(9, 0));
    QCOMPARE(RENDALA_GetLastError(9), int(RENDALA_ERR_ORDER));
    QVERIFY(!RENDALA_OpenStream(RENDALA_MAX_PORTS, nullptr, 0, 1000));
    QCOMPARE(RENDALA_GetLastError(-1), int(RENDALA_ERR_PORT));
    QVERIFY(RENDALA_OpenStream(9, nullptr, 0, 1000));
    QVERIFY(!RENDALA_OpenStream(9, nullptr, 0, 1000));
    QVERIFY(!RENDALA_CloseFile(9));
    QVERIFY(RENDALA_CloseStream(9));
    QVERIFY(!RENDALA_ConvertFile("a", "b", 1, nullptr, nullptr));
}

QTEST_MAIN(TestRendala)
// A flat YUV 4:2:0 picture of one colour.
AVFrame *flatPicture(int width, int height, uint8_t y, uint8_t u, uint8_t v)
{
    AVFrame *frame = av_frame_alloc();
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = width;
    frame->height = height;
    if (av_frame_get_buffer(frame, 0) < 0)
        return frame;
    for (int row = 0; row < height; ++row)
        memset(frame->data[0] + row * frame->linesize[0], y, size_t(width));
    for (int row = 0; row < height / 2; ++row) {
        memset(frame->data[1] + row * frame->linesize[1], u, size_t(width / 2));
        memset(frame->data[2] + row * frame->linesize[2], v, size_t(width / 2));
    }
    return frame;
}

// Every target size (same, half, a third, larger) gives the picture's colour,
// and images still held by the window and by a paint keep their pixels while
// the next pictures are scaled, also after the port's scaler is gone.
void TestRendala::scaledPicturesKeepTheirPixels()
{
    AVFrame *red = flatPicture(192, 108, 81, 90, 240);
    AVFrame *green = flatPicture(192, 108, 145, 54, 34);
    AVFrame *blue = flatPicture(192, 108, 41, 240, 110);
    auto picture = std::make_unique<rendala::CRendalaPicture>();
    for (const QSize target : {QSize(192, 108), QSize(96, 54), QSize(64, 36), QSize(300, 200)}) {
        const QImage *image = picture->scale(red, QRect(), target);
        QVERIFY(image);
        QCOMPARE(image->size(), target);
        const QColor centre = image->pixelColor(target.width() / 2, target.height() / 2);
        QVERIFY2(centre.red() > 200 && centre.green() < 40 && centre.blue() < 40,
                 qPrintable(centre.name()));
    }
    const QSize window(96, 54);
    const QImage painting = *picture->scale(red, QRect(), window);
    const QImage shown = *picture->scale(green, QRect(), window);
    for (int i = 0; i < 3; ++i)
        QVERIFY(picture->scale(blue, QRect(), window));
    QVERIFY(picture->scale(blue, QRect(), window)->pixelColor(48, 27).blue() > 200);
    picture.reset();
    QVERIFY(painting.pixelColor(48, 27).red() > 200);
    QVERIFY(shown.pixelColor(48, 27).green() > 200);
    av_frame_free(&red);
    av_frame_free(&green);
    av_frame_free(&blue);
}

// Three upright bands, the outer ones an eighth of the width each.
AVFrame *bandedPicture(int width, int height)
{
    AVFrame *frame = flatPicture(width, height, 120, 128, 128);
    const int band = width / 8;
    for (int row = 0; row < height; ++row) {
        memset(frame->data[0] + row * frame->linesize[0], 81, size_t(band));
        memset(frame->data[0] + row * frame->linesize[0] + width - band, 41, size_t(band));
    }
    for (int row = 0; row < height / 2; ++row) {
        memset(frame->data[1] + row * frame->linesize[1], 90, size_t(band / 2));
        memset(frame->data[2] + row * frame->linesize[2], 240, size_t(band / 2));
        memset(frame->data[1] + row * frame->linesize[1] + (width - band) / 2, 240, size_t(band / 2));
        memset(frame->data[2] + row * frame->linesize[2] + (width - band) / 2, 110, size_t(band / 2));
    }
    return frame;
}

// libswscale's own picture at a size, for comparison.
QImage scaledByLibswscale(const AVFrame *frame, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    const bool shrinksByHalf = size.width() * 2 <= frame->width && size.height() * 2 <= frame->height;
    SwsContext *sws = sws_getContext(frame->width, frame->height, AVPixelFormat(frame->format), size.width(),
                                     size.height(), AV_PIX_FMT_BGRA, shrinksByHalf ? SWS_FAST_BILINEAR : SWS_BILINEAR,
                                     nullptr, nullptr, nullptr);
    uint8_t *dst[4] = {image.bits(), nullptr, nullptr, nullptr};
    int stride[4] = {int(image.bytesPerLine()), 0, 0, 0};
    sws_scale(sws, frame->data, frame->linesize, 0, frame->height, dst, stride);
    sws_freeContext(sws);
    return image;
}

// A window of odd width (a cell of the 64 window grid is 209 pixels wide) is
// given a picture scaled a pixel narrower, its last column shown twice: it
// still reaches both edges and differs from libswscale's own scaling to the
// odd width only where the bands meet (libswscale's fast bilinear pass
// places an even width's borders a pixel or two from an odd width's).
void TestRendala::oddWidthShowsThePictureEdgeToEdge()
{
    AVFrame *banded = bandedPicture(640, 360);
    rendala::CRendalaPicture picture;
    for (const QSize window : {QSize(209, 100), QSize(97, 54), QSize(3, 2)}) {
        const QImage *image = picture.scale(banded, QRect(), window);
        QVERIFY(image);
        QCOMPARE(image->size(), window);
        const QImage reference = scaledByLibswscale(banded, window);
        int differing = 0;
        for (int y = 0; y < window.height(); ++y) {
            for (int x = 0; x < window.width(); ++x) {
                const QColor shown = image->pixelColor(x, y), expected = reference.pixelColor(x, y);
                const int difference = qMax(qAbs(shown.red() - expected.red()),
                                            qMax(qAbs(shown.green() - expected.green()),
                                                 qAbs(shown.blue() - expected.blue())));
                differing += difference > 12;
            }
        }
        // At most three pixels at each of the two borders of a row.
        QVERIFY2(differing <= 6 * window.height(),
                 qPrintable(QStringLiteral("%1 pixels differ at %2x%3").arg(differing).arg(window.width()).arg(window.height())));
        if (window.width() > 8) {
            const int middle = window.height() / 2;
            QVERIFY2(image->pixelColor(0, middle).red() > 200, qPrintable(image->pixelColor(0, middle).name()));
            QVERIFY2(image->pixelColor(window.width() - 1, middle).blue() > 200,
                     qPrintable(image->pixelColor(window.width() - 1, middle).name()));
        }
    }
    av_frame_free(&banded);
}

// The port's colour values reach the scaled picture at once and leave it
// when they return to neutral, at any window size (odd widths make the
// scaler interpolate chroma in full, even ones do not).
void TestRendala::colourSettingsTakeEffectAndGoBack_data()
{
    QTest::addColumn<QSize>("window");
    QTest::newRow("even width") << QSize(96, 54);
    QTest::newRow("odd width") << QSize(97, 54);
    QTest::newRow("same size") << QSize(192, 108);
}

void TestRendala::colourSettingsTakeEffectAndGoBack()
{
    QFETCH(QSize, window);
    AVFrame *grey = flatPicture(192, 108, 120, 128, 128);
    rendala::CRendalaPicture picture;
    const QPoint centre(window.width() / 2, window.height() / 2);
    auto shown = [&] { return picture.scale(grey, QRect(), window)->pixelColor(centre).green(); };
    const int neutral = shown();
    picture.setColor(110, 64, 64, 64);
    const int brighter = shown();
    QVERIFY2(brighter > neutral + 20, qPrintable(QStringLiteral("%1 -> %2").arg(neutral).arg(brighter)));
    picture.setColor(64, 64, 64, 64);
    QCOMPARE(shown(), neutral);
    picture.setColor(64, 64, 64, 64);
    QCOMPARE(shown(), neutral);
    av_frame_free(&grey);
}

#include "TestRendala.moc"
