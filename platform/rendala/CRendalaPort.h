#pragma once

#include "CRendalaFileSource.h"
#include "CRendalaPicture.h"
#include "CRendalaRecorder.h"
#include "CRendalaVideoDecoder.h"
#include "Rendala.h"

#include <QByteArray>
#include <QRect>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

struct AVFrame;

namespace rendala {

class CRendalaSound;
class CRendalaWindowBinder;

// One player port: a stream or a file. Streams decode in turns on the
// shared decode threads (CRendalaDecodePool), files on the port's own thread.
class CRendalaPort
{
public:
    explicit CRendalaPort(int number);
    ~CRendalaPort();
    CRendalaPort(const CRendalaPort &) = delete;
    CRendalaPort &operator=(const CRendalaPort &) = delete;

    int lastError() const { return m_lastError; }

    bool openStream(int bufferPoolSize);
    bool setStreamOpenMode(int mode);
    bool closeStream();
    bool inputData(const uint8_t *data, int length);
    bool resetBuffer(int kind);

    bool play(uintptr_t window);
    bool stop();
    bool setColor(int brightness, int contrast, int saturation, int hue);
    void color(int *brightness, int *contrast, int *saturation, int *hue) const;
    bool pictureSize(int *width, int *height);
    bool setDisplayRegion(const RENDALA_Rect *rect, bool enable);
    bool setOption(int option, int value);
    int option(int option) const;
    bool setFluency(int level);
    bool refresh();
    bool catchPicture(const char *path, int mode);
    bool showPicture(const QImage &picture);
    bool windowSize(int *width, int *height);
    bool setSimpleValue(int which, int value);

    bool setDecodeCallback(RENDALA_DecodeCallBack callback, void *user);
    bool setDrawCallback(RENDALA_DrawCallBack callback, void *user);
    bool setInfoCallback(RENDALA_InfoFrameCallBack callback, void *user);
    bool setFileEndCallback(RENDALA_FileEndCallBack callback, void *user);
    bool setFileRefCallback(RENDALA_FileRefCallBack callback, void *user);

    bool soundOn();
    bool soundOff();
    bool setVolume(uint16_t volume);
    uint16_t volume() const { return m_volume; }
    qint64 soundBytesGiven() const;

    // Answers once the file is open; its frames are indexed on a thread of
    // the port (the file-ref callback tells when), so a large file never
    // holds the caller. annexBSkip 0 or more: an Annex-B stream after that
    // many bytes of the file's own header.
    bool openFile(const char *path, qint64 annexBSkip = -1);
    bool closeFile();
    bool fast();
    bool slow();
    bool pause(bool paused);
    bool setPlayPosition(float position);
    float playPosition() const;
    int64_t playedTime() const { return m_playedTime; }
    bool stepForward();
    bool stepBack();
    int status() const;

    bool startRecord(const char *path);
    bool stopRecord();
    bool recordPath(char *path, int size);
    bool takeRecordSplit(char *path, int size, int64_t *atSeconds);

    // Pool threads only: decodes a few of the blocks that wait.
    void decodeTurn();

    int displayedPictures() const { return m_displayed; }
    // Pictures handed to the window and replaced by a newer one before they
    // were painted.
    int droppedPictures() const { return m_dropped; }

private:
    using Clock = std::chrono::steady_clock;
    enum { StatusClosed, StatusOpened, StatusPlaying, StatusPaused, StatusStepping };

    bool fail(int error);
    void stopThread();
    void forgetPicture();
    void startStream();
    void queueOnDecodePool(Clock::time_point due);
    void leaveDecodePool(std::unique_lock<std::mutex> &lock);
    void endTurn();
    bool mustPace() const;
    void startRunIfFresh();
    bool takeNextBlock(QByteArray *block);
    void runFile();
    QByteArray takeSpareBlock();
    void recycleBlock(QByteArray &&block);
    bool nobodyNeedsPictures();
    bool handleStreamFrame(const TW_Frame &frame);
    void waitForCurrentPicture(std::unique_lock<std::mutex> &lock);
    void decodeVideo(const uint8_t *data, int length, int codec, bool key, int64_t time, bool show);
    void onPicture(AVFrame *decoded, bool key, int64_t time, bool show);
    void callDecodeCallback(AVFrame *picture, bool key);
    void present(AVFrame *picture);
    void playSound(const QByteArray &data, CRendalaFileSource::Payload payload);
    Clock::time_point nextDue(int frameRate);
    void pace(std::unique_lock<std::mutex> &lock, int frameRate);
    bool nextFileFrame(int *index);
    void releaseBinder();
    void runIndexer(CRendalaFileSource *source);
    void stopIndexer();
    int fileFrameCount() const;

    const int m_number;
    std::atomic<int> m_lastError {RENDALA_NOERROR};

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_opened = false;
    bool m_playing = false;
    int m_openMode = RENDALA_STREAM_REALTIME;
    int m_poolSize = 0;
    std::deque<QByteArray> m_queue;
    std::vector<QByteArray> m_spareBlocks; // read blocks, reused for the next ones
    qint64 m_queuedBytes = 0;
    bool m_pooled = false;   // the stream plays: its blocks decode on the pool's threads
    bool m_onPool = false;   // on the pool's run queue, or a pool thread has it
    bool m_freshRun = false; // play() started the run: a reader, and wait for a key frame
    bool m_resetReader = false;
    bool m_flushDecoder = false;
    std::thread m_thread;
    std::atomic<bool> m_stopRequested {false};

    RENDALA_DecodeCallBack m_decodeCallback = nullptr;
    void *m_decodeUser = nullptr;
    RENDALA_DrawCallBack m_drawCallback = nullptr;
    void *m_drawUser = nullptr;
    RENDALA_InfoFrameCallBack m_infoCallback = nullptr;
    void *m_infoUser = nullptr;
    RENDALA_FileEndCallBack m_fileEndCallback = nullptr;
    void *m_fileEndUser = nullptr;
    RENDALA_FileRefCallBack m_fileRefCallback = nullptr;
    void *m_fileRefUser = nullptr;

    int m_brightness = 64, m_contrast = 64, m_saturation = 64, m_hue = 64;
    QRect m_region;
    int m_options[3] = {0, 1, 1};
    int m_fluency = 0;
    int m_displayMode = 1;
    int m_setupValue = 0;
    int m_playerValue = 0;

    std::mutex m_displayMutex;
    CRendalaWindowBinder *m_binder = nullptr;

    std::mutex m_pictureMutex;
    AVFrame *m_lastPicture = nullptr;
    uint64_t m_pictureSerial = 0; // pictures decoded
    std::condition_variable m_pictureCame;
    std::atomic<int> m_picturesWanted {0};       // snapshots waiting for a current picture
    std::atomic<bool> m_picturesPaused {false};  // nobody sees the stream's pictures: none are decoded
    std::atomic<int> m_width {0};
    std::atomic<int> m_height {0};
    std::atomic<int> m_displayed {0};
    std::atomic<int> m_dropped {0};
    std::atomic<int64_t> m_playedTime {0};

    CRendalaSound *m_sound = nullptr;
    std::atomic<bool> m_soundOn {false};
    std::atomic<uint16_t> m_volume {0xFFFF};

    // File playback (guarded by m_mutex). The source's frames are read only
    // once m_fileState is FileReady: until then the indexer writes them.
    enum FileState { FileIndexing, FileReady, FileFailed };
    std::unique_ptr<CRendalaFileSource> m_file;
    FileState m_fileState = FileIndexing;
    float m_pendingPosition = -1.0f; // a position asked for while indexing
    std::thread m_indexer;
    int m_cursor = 0;
    int m_seekTarget = -1;
    int m_showFrom = -1;
    int m_currentVideo = -1;
    bool m_paused = false;
    int m_steps = 0;
    int m_speed = 0; // doublings: -4 .. 4
    bool m_endReported = false;
    Clock::time_point m_due;

    // Decode thread only
    CRendalaVideoDecoder m_decoder;
    CRendalaPicture m_picture;
    TidewellReader *m_reader = nullptr;
    int m_readerCapacity = 0;
    int64_t m_keyTime = 0;
    int m_sinceKey = 0;
    int m_frameRate = 25;
    bool m_waitKey = true;

    std::mutex m_recordMutex;
    CRendalaRecorder m_recorder;
};

} // namespace rendala
