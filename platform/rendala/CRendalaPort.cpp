#include "CRendalaPort.h"

#include "AlternateSignalStack.h"
#include "CDrawContext.h"
#include "CRendalaDecodePool.h"
#include "CRendalaSound.h"
#include "CRendalaWindowBinder.h"

#include <QFile>
#include <QImage>
#include <cstring>
#include <vector>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/imgutils.h>
}

namespace rendala {

namespace {

constexpr int MaxSpeed = 4;

} // namespace

CRendalaPort::CRendalaPort(int number)
    : m_number(number)
{
    m_lastPicture = av_frame_alloc();
}

CRendalaPort::~CRendalaPort()
{
    stop();
    stopIndexer();
    {
        std::lock_guard record(m_recordMutex);
        m_recorder.stop();
    }
    Tidewell_Destroy(m_reader);
    av_frame_free(&m_lastPicture);
    if (m_sound)
        m_sound->release();
}

bool CRendalaPort::fail(int error)
{
    m_lastError = error;
    return false;
}

// ---- Display ---------------------------------------------------------------

bool CRendalaPort::play(uintptr_t window)
{
    std::lock_guard lock(m_mutex);
    if (!m_opened)
        return fail(RENDALA_ERR_ORDER);
    if (window) {
        std::lock_guard display(m_displayMutex);
        if (!m_binder || m_binder->window() != window) {
            if (m_binder)
                m_binder->release();
            m_binder = CRendalaWindowBinder::create(window);
        }
    }
    m_due = Clock::now();
    if (m_playing)
        return true;
    m_stopRequested = false;
    m_playing = true;
    if (m_file)
        m_thread = std::thread(&CRendalaPort::runFile, this);
    else
        startStream();
    return true;
}

void CRendalaPort::stopThread()
{
    std::thread thread;
    {
        std::unique_lock lock(m_mutex);
        m_stopRequested = true;
        m_playing = false;
        m_pooled = false;
        m_picturesPaused = false;
        leaveDecodePool(lock);
        thread.swap(m_thread);
    }
    m_wake.notify_all();
    if (thread.joinable()) {
        if (thread.get_id() == std::this_thread::get_id())
            thread.detach(); // stopped from one of its own callbacks: it ends by itself
        else
            thread.join();
    }
}

void CRendalaPort::releaseBinder()
{
    std::lock_guard display(m_displayMutex);
    if (m_binder)
        m_binder->release();
    m_binder = nullptr;
}

bool CRendalaPort::stop()
{
    stopThread();
    releaseBinder();
    return true;
}

bool CRendalaPort::setColor(int brightness, int contrast, int saturation, int hue)
{
    std::lock_guard lock(m_mutex);
    m_brightness = brightness;
    m_contrast = contrast;
    m_saturation = saturation;
    m_hue = hue;
    return true;
}

void CRendalaPort::color(int *brightness, int *contrast, int *saturation, int *hue) const
{
    std::lock_guard lock(m_mutex);
    if (brightness)
        *brightness = m_brightness;
    if (contrast)
        *contrast = m_contrast;
    if (saturation)
        *saturation = m_saturation;
    if (hue)
        *hue = m_hue;
}

bool CRendalaPort::pictureSize(int *width, int *height)
{
    if (m_width <= 0)
        return fail(RENDALA_ERR_NO_PICTURE);
    if (width)
        *width = m_width;
    if (height)
        *height = m_height;
    return true;
}

bool CRendalaPort::showPicture(const QImage &picture)
{
    std::lock_guard display(m_displayMutex);
    if (!m_binder)
        return fail(RENDALA_ERR_ORDER);
    m_binder->showPicture(picture);
    return true;
}

bool CRendalaPort::windowSize(int *width, int *height)
{
    QSize size;
    {
        std::lock_guard display(m_displayMutex);
        if (!m_binder)
            return fail(RENDALA_ERR_ORDER);
        size = m_binder->targetSize();
    }
    if (size.isEmpty())
        return fail(RENDALA_ERR_NO_PICTURE);
    *width = size.width();
    *height = size.height();
    return true;
}

bool CRendalaPort::setDisplayRegion(const RENDALA_Rect *rect, bool enable)
{
    std::lock_guard lock(m_mutex);
    if (enable && !rect)
        return fail(RENDALA_ERR_PARAM);
    m_region = enable ? QRect(QPoint(rect->left, rect->top), QPoint(rect->right, rect->bottom)).normalized() : QRect();
    return true;
}

bool CRendalaPort::setOption(int which, int value)
{
    if (which < 0 || which > RENDALA_OPTION_DECODE_PICTURE)
        return fail(RENDALA_ERR_PARAM);
    std::lock_guard lock(m_mutex);
    m_options[which] = value;
    return true;
}

int CRendalaPort::option(int which) const
{
    if (which < 0 || which > RENDALA_OPTION_DECODE_PICTURE)
        return 0;
    std::lock_guard lock(m_mutex);
    return m_options[which];
}

bool CRendalaPort::setFluency(int level)
{
    std::lock_guard lock(m_mutex);
    m_fluency = qBound(0, level, 7);
    return true;
}

bool CRendalaPort::setSimpleValue(int which, int value)
{
    std::lock_guard lock(m_mutex);
    if (which == 0)
        m_displayMode = value;
    else if (which == 1)
        m_setupValue = value;
    else
        m_playerValue = value;
    return true;
}

bool CRendalaPort::refresh()
{
    std::lock_guard display(m_displayMutex);
    if (m_binder)
        m_binder->repaint();
    return true;
}

bool CRendalaPort::catchPicture(const char *path, int mode)
{
    if (!path || !*path)
        return fail(RENDALA_ERR_PARAM);
    QImage image;
    {
        std::unique_lock lock(m_pictureMutex);
        waitForCurrentPicture(lock);
        if (!m_lastPicture->data[0])
            return fail(RENDALA_ERR_NO_PICTURE);
        image = CRendalaPicture::fullSize(m_lastPicture);
    }
    if (image.isNull() || !image.save(QFile::decodeName(path), mode == 0 ? "BMP" : "JPG"))
        return fail(RENDALA_ERR_FILE);
    return true;
}

// A stream whose window shows nothing is not decoded: a snapshot of it
// waits for the next key frame's picture (decoding goes on for it), and
// takes the last picture when none comes in time. Called with
// m_pictureMutex held.
void CRendalaPort::waitForCurrentPicture(std::unique_lock<std::mutex> &lock)
{
    constexpr auto SnapshotWait = std::chrono::seconds(4);
    if (!m_picturesPaused || CRendalaDecodePool::currentPort() == m_number)
        return;
    const uint64_t seen = m_pictureSerial;
    ++m_picturesWanted;
    m_pictureCame.wait_for(lock, SnapshotWait, [&] { return m_pictureSerial != seen; });
    --m_picturesWanted;
}

// ---- Callbacks -------------------------------------------------------------

bool CRendalaPort::setDecodeCallback(RENDALA_DecodeCallBack callback, void *user)
{
    std::lock_guard lock(m_mutex);
    m_decodeCallback = callback;
    m_decodeUser = user;
    return true;
}

bool CRendalaPort::setDrawCallback(RENDALA_DrawCallBack callback, void *user)
{
    std::lock_guard lock(m_mutex);
    m_drawCallback = callback;
    m_drawUser = user;
    return true;
}

bool CRendalaPort::setInfoCallback(RENDALA_InfoFrameCallBack callback, void *user)
{
    std::lock_guard lock(m_mutex);
    m_infoCallback = callback;
    m_infoUser = user;
    return true;
}

bool CRendalaPort::setFileEndCallback(RENDALA_FileEndCallBack callback, void *user)
{
    std::lock_guard lock(m_mutex);
    m_fileEndCallback = callback;
    m_fileEndUser = user;
    return true;
}

bool CRendalaPort::setFileRefCallback(RENDALA_FileRefCallBack callback, void *user)
{
    std::lock_guard lock(m_mutex);
    m_fileRefCallback = callback;
    m_fileRefUser = user;
    return true;
}

// ---- Sound -----------------------------------------------------------------

bool CRendalaPort::soundOn()
{
    std::lock_guard lock(m_mutex);
    if (!m_sound) {
        m_sound = new CRendalaSound;
        m_sound->setVolume(m_volume);
    }
    m_soundOn = true;
    return true;
}

bool CRendalaPort::soundOff()
{
    m_soundOn = false;
    return true;
}

bool CRendalaPort::setVolume(uint16_t volume)
{
    std::lock_guard lock(m_mutex);
    m_volume = volume;
    if (m_sound)
        m_sound->setVolume(volume);
    return true;
}

qint64 CRendalaPort::soundBytesGiven() const
{
    std::lock_guard lock(m_mutex);
    return m_sound ? m_sound->bytesGiven() : 0;
}

void CRendalaPort::playSound(const QByteArray &data, CRendalaFileSource::Payload payload)
{
    CRendalaSound *sound;
    {
        std::lock_guard lock(m_mutex);
        sound = m_soundOn ? m_sound : nullptr;
    }
    if (!sound)
        return;
    if (payload == CRendalaFileSource::Pcm)
        sound->writePcm(data);
    else
        sound->writeAlaw(reinterpret_cast<const uint8_t *>(data.constData()), int(data.size()));
}

void CRendalaPort::decodeVideo(const uint8_t *data, int length, int codec, bool key, int64_t time, bool show)
{
    if (!m_decoder.ensureCodec(codec)) {
        m_lastError = RENDALA_ERR_DECODER;
        return;
    }
    // Two pointers fit in std::function's own room: a callback capturing more
    // would be allocated and freed for every picture.
    const struct
    {
        bool key;
        int64_t time;
        bool show;
    } picture {key, time, show};
    m_decoder.decode(data, length, [this, &picture](AVFrame *decoded) {
        onPicture(decoded, picture.key, picture.time, picture.show);
    });
}

// The picture is kept for snapshots: its reference moves from the decoder
// (no references made and freed for every picture). Only this thread
// replaces the kept picture, so it is read here without the lock.
void CRendalaPort::onPicture(AVFrame *decoded, bool key, int64_t time, bool show)
{
    {
        std::lock_guard lock(m_pictureMutex);
        av_frame_unref(m_lastPicture);
        av_frame_move_ref(m_lastPicture, decoded);
        ++m_pictureSerial;
    }
    m_pictureCame.notify_all();
    AVFrame *picture = m_lastPicture;
    m_width = picture->width;
    m_height = picture->height;
    if (show)
        m_playedTime = time;
    callDecodeCallback(picture, key);
    if (show)
        present(picture);
}

void CRendalaPort::callDecodeCallback(AVFrame *picture, bool key)
{
    RENDALA_DecodeCallBack callback;
    void *user;
    bool withPicture;
    {
        std::lock_guard lock(m_mutex);
        callback = m_decodeCallback;
        user = m_decodeUser;
        withPicture = m_options[RENDALA_OPTION_DECODE_PICTURE] != 0;
    }
    if (!callback)
        return;
    if (!withPicture) {
        callback(m_number, nullptr, 0, picture->width, picture->height, key ? 1 : 0, user);
        return;
    }
    const AVPixelFormat format = AVPixelFormat(picture->format);
    const int size = av_image_get_buffer_size(format, picture->width, picture->height, 1);
    if (size <= 0)
        return;
    thread_local std::vector<uint8_t> yuv;
    yuv.resize(size_t(size));
    av_image_copy_to_buffer(yuv.data(), size, picture->data, picture->linesize, format, picture->width,
                            picture->height, 1);
    callback(m_number, reinterpret_cast<const char *>(yuv.data()), size, picture->width, picture->height, key ? 1 : 0,
             user);
}

// A live picture for a window that shows nothing is neither scaled nor drawn
// on: the next one replaces it before the window shows again. A played
// file's picture is, as a paused file shows it when its window comes back.
void CRendalaPort::present(AVFrame *picture)
{
    QSize target;
    bool windowShowsNothing;
    {
        std::lock_guard display(m_displayMutex);
        if (!m_binder)
            return;
        target = m_binder->targetSize();
        windowShowsNothing = m_binder->showsNothing();
    }
    QRect region;
    RENDALA_DrawCallBack drawCallback;
    void *drawUser;
    {
        std::lock_guard lock(m_mutex);
        if (!m_options[RENDALA_OPTION_OWN_DRAWING] || (windowShowsNothing && !m_file))
            return;
        m_picture.setColor(m_brightness, m_contrast, m_saturation, m_hue);
        region = m_region;
        drawCallback = m_drawCallback;
        drawUser = m_drawUser;
    }
    QImage *image = m_picture.scale(picture, region, target);
    if (!image)
        return;
    if (drawCallback) {
        CDrawContext context(image);
        drawCallback(m_number, &context, drawUser);
    }
    std::lock_guard display(m_displayMutex);
    if (m_binder) {
        if (m_binder->showPicture(*image))
            ++m_dropped;
        ++m_displayed;
    }
}

// The time the next picture is due at the frame rate and play speed.
// Called with m_mutex held.
CRendalaPort::Clock::time_point CRendalaPort::nextDue(int frameRate)
{
    using namespace std::chrono;
    const double speed = m_speed >= 0 ? double(1 << m_speed) : 1.0 / double(1 << -m_speed);
    const auto interval = duration_cast<Clock::duration>(duration<double>(1.0 / qMax(1, frameRate) / speed));
    const auto now = Clock::now();
    if (m_due < now - seconds(1))
        m_due = now; // far behind (a pause or a slow GUI): start again from now
    m_due += interval;
    return m_due;
}

void CRendalaPort::pace(std::unique_lock<std::mutex> &lock, int frameRate)
{
    m_wake.wait_until(lock, nextDue(frameRate), [this] { return m_stopRequested || m_seekTarget >= 0; });
}

// ---- Files -----------------------------------------------------------------

bool CRendalaPort::openFile(const char *path, qint64 annexBSkip)
{
    if (!path || !*path)
        return fail(RENDALA_ERR_PARAM);
    auto source = std::make_unique<CRendalaFileSource>();
    if (!source->start(QFile::decodeName(path), annexBSkip))
        return fail(RENDALA_ERR_FILE);
    std::lock_guard lock(m_mutex);
    if (m_opened)
        return fail(RENDALA_ERR_ORDER);
    m_opened = true;
    m_file = std::move(source);
    m_fileState = FileIndexing;
    m_pendingPosition = -1.0f;
    m_cursor = 0;
    m_seekTarget = -1;
    m_showFrom = -1;
    m_currentVideo = -1;
    m_paused = false;
    m_steps = 0;
    m_speed = 0;
    m_endReported = false;
    m_playedTime = 0;
    m_indexer = std::thread(&CRendalaPort::runIndexer, this, m_file.get());
    return true;
}

// A file in which no picture is found plays as an empty file: its end is told.
void CRendalaPort::runIndexer(CRendalaFileSource *source)
{
    const bool indexed = source->index();
    RENDALA_FileRefCallBack callback = nullptr;
    void *user = nullptr;
    {
        std::lock_guard lock(m_mutex);
        m_fileState = indexed ? FileReady : FileFailed;
        if (indexed && m_pendingPosition >= 0.0f)
            m_seekTarget = source->indexOfVideo(qRound(m_pendingPosition * float(source->videoCount() - 1)));
        m_pendingPosition = -1.0f;
        if (indexed) {
            callback = m_fileRefCallback;
            user = m_fileRefUser;
        }
    }
    if (!indexed)
        m_lastError = RENDALA_ERR_FILE;
    m_wake.notify_all();
    if (callback)
        callback(m_number, user);
}

void CRendalaPort::stopIndexer()
{
    std::thread indexer;
    {
        std::lock_guard lock(m_mutex);
        if (m_file)
            m_file->cancel();
        indexer.swap(m_indexer);
    }
    if (!indexer.joinable())
        return;
    if (indexer.get_id() == std::this_thread::get_id())
        indexer.detach(); // closed from the file-ref callback: the thread ends by itself
    else
        indexer.join();
}

// Called with m_mutex held.
int CRendalaPort::fileFrameCount() const
{
    return m_file && m_fileState == FileReady ? int(m_file->frames().size()) : 0;
}

bool CRendalaPort::closeFile()
{
    {
        std::lock_guard lock(m_mutex);
        if (!m_opened || !m_file)
            return fail(RENDALA_ERR_ORDER);
    }
    stop();
    stopIndexer();
    std::lock_guard lock(m_mutex);
    m_opened = false;
    m_file.reset();
    return true;
}

bool CRendalaPort::fast()
{
    std::lock_guard lock(m_mutex);
    if (!m_opened)
        return fail(RENDALA_ERR_ORDER);
    if (m_speed >= MaxSpeed)
        return fail(RENDALA_ERR_PARAM);
    ++m_speed;
    return true;
}

bool CRendalaPort::slow()
{
    std::lock_guard lock(m_mutex);
    if (!m_opened)
        return fail(RENDALA_ERR_ORDER);
    if (m_speed <= -MaxSpeed)
        return fail(RENDALA_ERR_PARAM);
    --m_speed;
    return true;
}

bool CRendalaPort::pause(bool paused)
{
    {
        std::lock_guard lock(m_mutex);
        if (!m_opened)
            return fail(RENDALA_ERR_ORDER);
        m_paused = paused;
        m_steps = 0;
        m_due = Clock::now();
    }
    m_wake.notify_all();
    return true;
}

bool CRendalaPort::setPlayPosition(float position)
{
    {
        std::lock_guard lock(m_mutex);
        if (!m_file || m_fileState == FileFailed)
            return fail(RENDALA_ERR_ORDER);
        if (!(position >= 0.0f && position <= 1.0f))
            return fail(RENDALA_ERR_PARAM);
        if (m_fileState == FileIndexing) {
            m_pendingPosition = position; // taken up once the frames are known
            return true;
        }
        const int ordinal = qRound(position * float(m_file->videoCount() - 1));
        m_seekTarget = m_file->indexOfVideo(ordinal);
    }
    m_wake.notify_all();
    return true;
}

float CRendalaPort::playPosition() const
{
    std::lock_guard lock(m_mutex);
    if (!m_file || m_fileState != FileReady || m_currentVideo < 0)
        return 0.0f;
    return float(m_currentVideo + 1) / float(m_file->videoCount());
}

bool CRendalaPort::stepForward()
{
    {
        std::lock_guard lock(m_mutex);
        if (!m_file)
            return fail(RENDALA_ERR_ORDER);
        m_paused = true;
        ++m_steps;
    }
    m_wake.notify_all();
    return true;
}

bool CRendalaPort::stepBack()
{
    {
        std::lock_guard lock(m_mutex);
        if (!m_file)
            return fail(RENDALA_ERR_ORDER);
        m_paused = true;
        m_steps = 0;
        if (m_currentVideo <= 0 || m_fileState != FileReady)
            return fail(RENDALA_ERR_PARAM);
        m_seekTarget = m_file->indexOfVideo(m_currentVideo - 1);
    }
    m_wake.notify_all();
    return true;
}

int CRendalaPort::status() const
{
    std::lock_guard lock(m_mutex);
    if (!m_opened)
        return StatusClosed;
    if (!m_playing)
        return StatusOpened;
    if (m_paused)
        return m_steps > 0 ? StatusStepping : StatusPaused;
    return StatusPlaying;
}

// The next frame to handle, or false to wait; called with m_mutex held.
bool CRendalaPort::nextFileFrame(int *index)
{
    if (m_seekTarget >= 0) {
        m_cursor = m_file->keyBefore(m_seekTarget);
        m_showFrom = m_seekTarget;
        m_seekTarget = -1;
        m_endReported = false;
        m_decoder.flush();
    }
    const bool seeking = m_showFrom >= 0;
    if (m_paused && m_steps == 0 && !seeking)
        return false;
    if (m_cursor >= fileFrameCount())
        return false;
    *index = m_cursor++;
    return true;
}

void CRendalaPort::runFile()
{
    AlternateSignalStack::installForThisThread();
    while (!m_stopRequested) {
        int index = -1;
        CRendalaFileSource::Frame frame;
        QByteArray data;
        bool reachedEnd = false;
        {
            std::unique_lock lock(m_mutex);
            if (m_fileState == FileIndexing) {
                m_wake.wait(lock); // the indexer notifies
                continue;
            }
            if (!nextFileFrame(&index)) {
                reachedEnd = m_cursor >= fileFrameCount() && !m_endReported && m_showFrom < 0;
                if (reachedEnd)
                    m_endReported = true;
                else
                    m_wake.wait(lock); // pause, steps, seeks and the stop notify
            } else {
                frame = m_file->frames()[size_t(index)];
                data = m_file->read(frame);
            }
        }
        if (reachedEnd) {
            RENDALA_FileEndCallBack callback;
            void *user;
            {
                std::lock_guard lock(m_mutex);
                callback = m_fileEndCallback;
                user = m_fileEndUser;
            }
            if (callback)
                callback(m_number, user);
            continue;
        }
        if (index < 0)
            continue;

        if (frame.kind == CRendalaFileSource::Audio) {
            bool normalSpeed;
            {
                std::lock_guard lock(m_mutex);
                normalSpeed = m_speed == 0 && !m_paused && m_showFrom < 0;
            }
            if (normalSpeed)
                playSound(data, frame.payload);
            continue;
        }
        if (frame.kind == CRendalaFileSource::Info)
            continue;

        bool show;
        {
            std::lock_guard lock(m_mutex);
            show = m_showFrom < 0 || index >= m_showFrom;
        }
        decodeVideo(reinterpret_cast<const uint8_t *>(data.constData()), int(data.size()), frame.codec, frame.key,
                    frame.time, show);
        if (!show)
            continue;
        std::unique_lock lock(m_mutex);
        m_currentVideo = frame.ordinal;
        if (m_showFrom >= 0) {
            m_showFrom = -1;
        } else if (m_steps > 0) {
            --m_steps;
        } else if (!m_paused) {
            pace(lock, m_file->frameRate());
        }
    }
}

// ---- Recording -------------------------------------------------------------

bool CRendalaPort::startRecord(const char *path)
{
    if (!path || !*path)
        return fail(RENDALA_ERR_PARAM);
    {
        std::lock_guard lock(m_mutex);
        if (!m_opened || m_file)
            return fail(RENDALA_ERR_ORDER);
    }
    std::lock_guard record(m_recordMutex);
    if (m_recorder.isRecording())
        return fail(RENDALA_ERR_ORDER);
    if (!m_recorder.start(QFile::decodeName(path)))
        return fail(RENDALA_ERR_FILE);
    return true;
}

bool CRendalaPort::recordPath(char *path, int size)
{
    std::lock_guard record(m_recordMutex);
    const QByteArray local = QFile::encodeName(m_recorder.path());
    if (!m_recorder.isRecording() || !path || local.size() >= size)
        return fail(RENDALA_ERR_ORDER);
    std::memcpy(path, local.constData(), size_t(local.size()) + 1);
    return true;
}

bool CRendalaPort::takeRecordSplit(char *path, int size, int64_t *atSeconds)
{
    std::lock_guard record(m_recordMutex);
    const CRendalaRecorder::Split split = m_recorder.peekSplit();
    const QByteArray local = QFile::encodeName(split.path);
    if (split.path.isEmpty() || !path || local.size() >= size)
        return fail(RENDALA_ERR_ORDER);
    std::memcpy(path, local.constData(), size_t(local.size()) + 1);
    if (atSeconds)
        *atSeconds = split.at;
    m_recorder.dropSplit();
    return true;
}

bool CRendalaPort::stopRecord()
{
    std::lock_guard record(m_recordMutex);
    if (!m_recorder.stop())
        return fail(RENDALA_ERR_ORDER);
    return true;
}

} // namespace rendala
