#include "CRendalaRecorder.h"

#include "Clock.h"

#include <QFile>
#include <QMutex>
#include <vector>

namespace rendala {

namespace {

constexpr int ReaderBufferSize = 1024000;
constexpr qint64 ConvertBlockSize = 64 * 1024;
constexpr qint64 ProgressStep = 1024 * 1024;

QMutex writerMutex;
RENDALA_RecordWriter registeredWriter {};

RENDALA_RecordWriter currentWriter()
{
    QMutexLocker lock(&writerMutex);
    return registeredWriter;
}

} // namespace

void CRendalaRecorder::setWriter(const RENDALA_RecordWriter *writer)
{
    QMutexLocker lock(&writerMutex);
    registeredWriter = writer ? *writer : RENDALA_RecordWriter {};
}

bool CRendalaRecorder::hasWriter()
{
    const RENDALA_RecordWriter w = currentWriter();
    return w.open && w.addFrame && w.close;
}

CRendalaRecorder::~CRendalaRecorder()
{
    stop();
}

bool CRendalaRecorder::start(const QString &path)
{
    stop();
    const QByteArray local = QFile::encodeName(path);
    m_path = path;
    if (path.endsWith(".avi", Qt::CaseInsensitive) && hasWriter()) {
        m_writer = currentWriter().open(local.constData());
        m_reader = Tidewell_Create(ReaderBufferSize);
        m_keySeen = false;
        if (m_writer && m_reader)
            return true;
        stop();
        return false;
    }
    m_raw = fopen(local.constData(), "ab");
    return m_raw != nullptr;
}

// The AVI file (nothing in it yet: no H.264 frame came) gives way to the raw file.
void CRendalaRecorder::switchToH265()
{
    const RENDALA_RecordWriter w = currentWriter();
    if (w.close)
        w.close(m_writer);
    m_writer = nullptr;
    QFile::remove(m_path);
    m_path = m_path.left(m_path.size() - 3) + QStringLiteral("h265");
    m_raw = fopen(QFile::encodeName(m_path).constData(), "ab");
    m_rawFrames = m_raw != nullptr;
}

// Each frame reaches the system at once, so a killed process keeps it.
void CRendalaRecorder::writeFrame(const TW_Frame &frame)
{
    fwrite(frame.data, 1, size_t(frame.length), m_raw);
    fflush(m_raw);
}

void CRendalaRecorder::feed(const uint8_t *data, int length)
{
    if (m_raw && !m_rawFrames) {
        fwrite(data, 1, size_t(length), m_raw);
    } else if (m_reader) {
        Tidewell_Input(m_reader, data, length);
        feedFrames();
    }
}

void CRendalaRecorder::feedFrames()
{
    const RENDALA_RecordWriter w = currentWriter();
    TW_Frame frame;
    while (m_reader && Tidewell_GetFrame(m_reader, &frame)) {
        if (!frame.valid)
            m_keySeen = false;
        const bool video = frame.type == TW_FRAME_VIDEO && frame.valid;
        if (video && frame.subtype == TW_SUBTYPE_KEY)
            m_keySeen = true;
        if (video && frame.codec == TW_CODEC_H265 && m_writer) {
            switchToH265();
            m_keySeen = frame.subtype == TW_SUBTYPE_KEY; // the raw file starts at a key frame
        }
        if (!m_keySeen || frame.length <= 0)
            continue;
        if (m_rawFrames) {
            writeFrame(frame);
            continue;
        }
        // The AVI files hold H.264 only.
        if (m_writer && w.addFrame && !(frame.type == TW_FRAME_VIDEO && frame.codec != TW_CODEC_H264))
            addAviFrame(frame);
    }
}

// A file near its size limit goes on in the next one from a key frame; a
// frame that does not fit any more goes first into the next file, so none is lost.
void CRendalaRecorder::addAviFrame(const TW_Frame &frame)
{
    const RENDALA_RecordWriter w = currentWriter();
    const bool key = frame.type == TW_FRAME_VIDEO && frame.subtype == TW_SUBTYPE_KEY;
    if (key && m_splitAtLimit && w.wantsSplit && w.wantsSplit(m_writer, frame.length))
        splitAvi();
    if (w.addFrame(m_writer, frame.data, frame.length, &frame) == RENDALA_RECORD_FULL && splitAvi())
        w.addFrame(m_writer, frame.data, frame.length, &frame);
}

// False when the next file cannot be opened: the old one stays and refuses what does not fit.
bool CRendalaRecorder::splitAvi()
{
    const RENDALA_RecordWriter w = currentWriter();
    if (!m_splitAtLimit || !w.openNext)
        return false;
    const QDateTime now = Clock::instance().now();
    char next[4096] = {};
    void *after = w.openNext(m_writer, QFile::encodeName(m_path).constData(), now.toMSecsSinceEpoch(), next,
                             int(sizeof next));
    if (!after)
        return false;
    w.close(m_writer);
    m_writer = after;
    m_splits.append({m_path, now.toSecsSinceEpoch()});
    m_path = QFile::decodeName(next);
    return true;
}

bool CRendalaRecorder::stop()
{
    const bool was = isRecording();
    if (m_raw)
        fclose(m_raw);
    m_raw = nullptr;
    m_rawFrames = false;
    if (m_writer) {
        const RENDALA_RecordWriter w = currentWriter();
        if (w.close)
            w.close(m_writer);
    }
    m_writer = nullptr;
    Tidewell_Destroy(m_reader);
    m_reader = nullptr;
    return was;
}

bool CRendalaRecorder::convert(const QString &source, const QString &target, RENDALA_ConvertProgressCallBack progress,
                               void *user)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly) || !hasWriter())
        return false;
    CRendalaRecorder recorder;
    recorder.m_splitAtLimit = false;
    if (!recorder.start(target) || !recorder.m_writer)
        return false;
    const qint64 total = in.size();
    qint64 done = 0;
    qint64 lastReport = 0;
    std::vector<char> block(ConvertBlockSize);
    while (done < total) {
        const qint64 n = in.read(block.data(), ConvertBlockSize);
        if (n <= 0)
            break;
        recorder.feed(reinterpret_cast<const uint8_t *>(block.data()), int(n));
        done += n;
        if (progress && done < total && done - lastReport >= ProgressStep) {
            lastReport = done;
            progress(int(done), int(total), user);
        }
    }
    const RENDALA_RecordWriter w = currentWriter();
    const bool finished = w.close(recorder.m_writer) == 0;
    recorder.m_writer = nullptr;
    const bool ok = finished && done == total;
    if (ok && progress)
        progress(int(total), int(total), user);
    return ok;
}

} // namespace rendala
