#include "CRendalaPort.h"

#include "CRendalaDecodePool.h"
#include "CRendalaWindowBinder.h"
#include "PrivateFrameHead.h"
#include "ThreadOrder.h"

#include <QDateTime>
#include <cstring>

extern "C" {
#include <libavutil/frame.h>
}

// The stream half of the port: blocks in, and their decoding in turns on
// the shared decode threads.

namespace rendala {

namespace {

constexpr int ReaderBufferFloor = 1024000;
// Blocks kept for reuse: a few cover a stream whose blocks wait while the
// decoder paces it.
constexpr size_t MaxSpareBlocks = 4;
// A spare block keeps at most about twice the room of what it held last,
// beside this much: one that grew for a key frame and then held a small
// picture goes, so that the spares are as large as the stream's pictures
// are, not as its key frames.
constexpr qsizetype SpareBlockSlack = 4096;

int64_t keyFrameTime(const TW_Frame &f)
{
    const QDateTime t(QDate(f.year, f.month, f.day), QTime(f.hour, f.minute, f.second));
    return t.isValid() ? t.toSecsSinceEpoch() : 0;
}

} // namespace

// ---- Streams ---------------------------------------------------------------

bool CRendalaPort::openStream(int bufferPoolSize)
{
    std::lock_guard lock(m_mutex);
    if (m_opened)
        return fail(RENDALA_ERR_ORDER);
    if (bufferPoolSize <= 0)
        return fail(RENDALA_ERR_PARAM);
    m_opened = true;
    m_file.reset();
    m_poolSize = bufferPoolSize;
    m_openMode = RENDALA_STREAM_REALTIME;
    m_queue.clear();
    m_queuedBytes = 0;
    m_resetReader = true;
    m_speed = 0;
    m_paused = false;
    forgetPicture();
    return true;
}

// A new stream shows nothing of the port's previous one: no size, no snapshot.
void CRendalaPort::forgetPicture()
{
    std::lock_guard picture(m_pictureMutex);
    av_frame_unref(m_lastPicture);
    m_width = 0;
    m_height = 0;
}

bool CRendalaPort::setStreamOpenMode(int mode)
{
    std::lock_guard lock(m_mutex);
    if (!m_opened || m_file)
        return fail(RENDALA_ERR_ORDER);
    if (mode != RENDALA_STREAM_REALTIME && mode != RENDALA_STREAM_FILE)
        return fail(RENDALA_ERR_PARAM);
    m_openMode = mode;
    return true;
}

bool CRendalaPort::closeStream()
{
    {
        std::lock_guard lock(m_mutex);
        if (!m_opened || m_file)
            return fail(RENDALA_ERR_ORDER);
    }
    stop();
    std::lock_guard lock(m_mutex);
    m_opened = false;
    m_queue.clear();
    m_queuedBytes = 0;
    return true;
}

bool CRendalaPort::inputData(const uint8_t *data, int length)
{
    if (!data || length <= 0)
        return fail(RENDALA_ERR_PARAM);
    {
        std::lock_guard lock(m_mutex);
        if (!m_opened || m_file)
            return fail(RENDALA_ERR_ORDER);
        if (m_queuedBytes + length > m_poolSize)
            return fail(RENDALA_ERR_BUFFER_FULL);
        m_queue.push_back(takeSpareBlock());
        QByteArray &block = m_queue.back();
        block.resize(length);
        std::memcpy(block.data(), data, size_t(length));
        m_queuedBytes += length;
        // A port on the run queue, decoding or waiting for its paced turn,
        // takes the block in its turn.
        if (m_pooled && !m_onPool)
            queueOnDecodePool(Clock::now());
    }
    std::lock_guard record(m_recordMutex);
    if (m_recorder.isRecording())
        m_recorder.feed(data, length);
    return true;
}

bool CRendalaPort::resetBuffer(int kind)
{
    std::lock_guard lock(m_mutex);
    if (!m_opened)
        return fail(RENDALA_ERR_ORDER);
    if (kind == 1) {
        m_queue.clear();
        m_queuedBytes = 0;
        m_resetReader = true;
    } else if (kind == 3) {
        m_flushDecoder = true;
    } else {
        return fail(RENDALA_ERR_PARAM);
    }
    return true;
}

// ---- Decoding --------------------------------------------------------------

// Called with m_mutex held, by play(). A stop from the port's own callback
// leaves its pool thread inside the port: that turn goes on with the stream.
void CRendalaPort::startStream()
{
    m_freshRun = true;
    m_pooled = true;
    if (!m_onPool && !m_queue.empty())
        queueOnDecodePool(Clock::now());
}

// Called with m_mutex held.
void CRendalaPort::queueOnDecodePool(Clock::time_point due)
{
    m_onPool = true;
    // What the caller did to the port (its making, its open and play, the
    // block it queued, or the turn that ends here, on whichever pool thread)
    // comes before the next turn: the pool's own lock keeps that order, and
    // this states it where the turn begins (CRendalaDecodePool::run).
    ThreadOrder::publish(this);
    CRendalaDecodePool::instance().schedule(m_number, due);
}

// Called with m_mutex held, once m_pooled is false: when this returns, no
// pool thread is inside the port, unless the caller is that thread (a stop
// from the port's own callback; its turn ends when the callback returns).
void CRendalaPort::leaveDecodePool(std::unique_lock<std::mutex> &lock)
{
    if (!m_onPool || CRendalaDecodePool::currentPort() == m_number)
        return;
    if (CRendalaDecodePool::instance().unschedule(m_number)) {
        m_onPool = false;
        return;
    }
    m_wake.wait(lock, [this] { return !m_onPool; });
}

// Called with m_mutex held: the turn ends, and a stop waiting for it goes on.
void CRendalaPort::endTurn()
{
    m_onPool = false;
    m_wake.notify_all();
}

// A pool thread's turn: a few frames, so that one busy port cannot hold a
// thread while the others' blocks wait. A stream paced to its frame rate
// ends its turn after each picture and comes back when the next one is due.
void CRendalaPort::decodeTurn()
{
    constexpr int TurnFrames = 4;
    QByteArray block;
    {
        std::lock_guard lock(m_mutex);
        if (!m_pooled) {
            endTurn();
            return;
        }
        startRunIfFresh();
    }
    for (int handled = 0; handled < TurnFrames;) {
        TW_Frame frame;
        if (!m_stopRequested && Tidewell_GetFrame(m_reader, &frame)) {
            ++handled;
            const bool decoded = handleStreamFrame(frame);
            std::lock_guard lock(m_mutex);
            // The reader copied the block in: it goes back for the next one,
            // also when the turn ends here.
            recycleBlock(std::move(block));
            if (!m_pooled) {
                endTurn();
                return;
            }
            if (decoded && mustPace()) {
                queueOnDecodePool(nextDue(m_frameRate));
                return;
            }
            if (decoded)
                m_due = Clock::now();
            continue;
        }
        {
            std::lock_guard lock(m_mutex);
            recycleBlock(std::move(block));
            if (!m_pooled || !takeNextBlock(&block)) {
                endTurn();
                return;
            }
        }
        Tidewell_Input(m_reader, reinterpret_cast<const uint8_t *>(block.constData()), int(block.size()));
    }
    std::lock_guard lock(m_mutex);
    recycleBlock(std::move(block));
    if (m_pooled)
        queueOnDecodePool(Clock::now());
    else
        endTurn();
}

// Recorded streams play at their frame rate. Live streams with a fluency
// level above 1 are smoothed to their frame rate while fewer blocks than the
// level wait, and catch up at full speed beyond that. Called with m_mutex
// held.
bool CRendalaPort::mustPace() const
{
    return m_openMode == RENDALA_STREAM_FILE || (m_fluency > 1 && m_queue.size() < size_t(m_fluency));
}

// A run that play() started makes sure of a reader and waits for a key
// frame. Called with m_mutex held, on the decoding thread.
void CRendalaPort::startRunIfFresh()
{
    if (!m_freshRun)
        return;
    m_freshRun = false;
    // The reader's buffer grows as the stream needs it: a run with the same
    // pool size reuses the reader (and what it grew to) after a reset.
    const int capacity = qMax(m_poolSize, ReaderBufferFloor);
    if (m_reader && m_readerCapacity == capacity) {
        Tidewell_Reset(m_reader);
    } else {
        Tidewell_Destroy(m_reader);
        m_reader = Tidewell_Create(capacity);
        m_readerCapacity = capacity;
    }
    m_waitKey = true;
}

// The next block into *block, with the resets and flushes asked for before
// it; false when none waits. Called with m_mutex held.
bool CRendalaPort::takeNextBlock(QByteArray *block)
{
    startRunIfFresh();
    if (m_resetReader) {
        Tidewell_Reset(m_reader);
        m_resetReader = false;
        m_waitKey = true;
    }
    if (m_flushDecoder) {
        m_decoder.flush();
        m_flushDecoder = false;
    }
    if (m_queue.empty())
        return false;
    *block = std::move(m_queue.front());
    m_queue.pop_front();
    m_queuedBytes -= block->size();
    return true;
}

// The blocks a stream's reader has taken in are given back for the next
// ones: a block each picture is otherwise allocated on the receiving
// thread and freed on the decoding one. Called with m_mutex held.
QByteArray CRendalaPort::takeSpareBlock()
{
    if (m_spareBlocks.empty())
        return {};
    QByteArray block = std::move(m_spareBlocks.back());
    m_spareBlocks.pop_back();
    return block;
}

void CRendalaPort::recycleBlock(QByteArray &&block)
{
    const bool roomFitsItsUse = block.capacity() <= 2 * block.size() + SpareBlockSlack;
    if (!block.isNull() && roomFitsItsUse && m_spareBlocks.size() < MaxSpareBlocks)
        m_spareBlocks.push_back(std::move(block));
    block = QByteArray();
}

// A live picture whose window shows nothing (hidden, or its drawing turned
// off) is not decoded, unless a snapshot waits for one or the decode
// callback takes the pictures (fisheye rendering, a host's copy). Recording
// takes the blocks, not the pictures. Decode thread only.
bool CRendalaPort::nobodyNeedsPictures()
{
    if (m_picturesWanted > 0)
        return false;
    bool drawing;
    {
        std::lock_guard lock(m_mutex);
        if (m_openMode != RENDALA_STREAM_REALTIME || m_options[RENDALA_OPTION_DECODE_PICTURE])
            return false;
        drawing = m_options[RENDALA_OPTION_OWN_DRAWING] != 0;
    }
    std::lock_guard display(m_displayMutex);
    return m_binder && (!drawing || m_binder->showsNothing());
}

// True when the frame was a picture given to the decoder.
bool CRendalaPort::handleStreamFrame(const TW_Frame &frame)
{
    const bool key = frame.type == TW_FRAME_VIDEO && frame.subtype == TW_SUBTYPE_KEY;
    const int headLength = key ? int(PrivateFrameHead::KeyHeadSize) : int(PrivateFrameHead::ShortHeadSize);
    const uint8_t *payload = frame.data + headLength;
    const int length = frame.length - headLength;
    if (frame.type == TW_FRAME_VIDEO) {
        if (nobodyNeedsPictures()) {
            // The window keeps its last picture; decoding goes on from the
            // first key frame once someone needs the pictures again.
            m_picturesPaused = true;
            m_waitKey = true;
            return false;
        }
        m_picturesPaused = false;
        // Pictures after lost data or before the first key frame have nothing to refer to.
        if (!frame.valid)
            m_waitKey = true;
        if (m_waitKey && !key)
            return false;
        m_waitKey = false;
        if (key) {
            m_keyTime = keyFrameTime(frame);
            m_sinceKey = 0;
            if (frame.frameRate > 0)
                m_frameRate = frame.frameRate;
        } else {
            ++m_sinceKey;
        }
        decodeVideo(payload, length, frame.codec == TW_CODEC_H265 ? 5 : 2, key, m_keyTime + m_sinceKey / m_frameRate,
                    true);
        return true;
    } else if (frame.type == TW_FRAME_AUDIO) {
        playSound(QByteArray::fromRawData(reinterpret_cast<const char *>(payload), length), CRendalaFileSource::Alaw);
    } else {
        RENDALA_InfoFrameCallBack callback;
        void *user;
        {
            std::lock_guard lock(m_mutex);
            callback = m_infoCallback;
            user = m_infoUser;
        }
        if (callback && length > 0)
            callback(m_number, 0, payload[0], reinterpret_cast<const char *>(payload), length, user);
    }
    return false;
}

} // namespace rendala
