#include "CChannelRecorder.h"

#include "Clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <utility>
#include <cstring>

namespace tavrin {

namespace {

bool endsWith(const char *text, const char *suffix)
{
    const size_t n = std::strlen(text);
    const size_t m = std::strlen(suffix);
    return n >= m && std::strcmp(text + n - m, suffix) == 0;
}

bool makeParentFolder(const char *path)
{
    const QString file = QFile::decodeName(path);
    const int slash = file.lastIndexOf(QLatin1Char('/'));
    if (slash <= 0)
        return true;
    const QString folder = file.left(slash);
    return QDir(folder).exists() || QDir().mkpath(folder);
}

} // namespace

CChannelRecorder::CChannelRecorder() = default;

CChannelRecorder::~CChannelRecorder()
{
    for (int kind = 0; kind < KindCount; ++kind)
        stop(Kind(kind));
    releaseFrameReader();
}

void CChannelRecorder::createFrameReader()
{
    QMutexLocker lock(&m_mutex);
    Tidewell_Destroy(m_frameReader);
    m_frameReader = Tidewell_Create(FrameReaderBufferSize);
    m_codecKind = TW_CODEC_UNKNOWN;
    m_keyFrameSeen = false;
    m_readerIdle = true;
}

void CChannelRecorder::releaseFrameReader()
{
    QMutexLocker lock(&m_mutex);
    Tidewell_Destroy(m_frameReader);
    m_frameReader = nullptr;
}

bool CChannelRecorder::hasFrameReader() const
{
    QMutexLocker lock(&m_mutex);
    return m_frameReader != nullptr;
}

int CChannelRecorder::codecKind() const
{
    QMutexLocker lock(&m_mutex);
    return m_codecKind;
}

bool CChannelRecorder::start(Kind kind, const char *path)
{
    QMutexLocker lock(&m_mutex);
    RecordFile &file = m_files[kind];
    if (file.raw) {
        // A start on a recording kind ends that recording and reports failure.
        if (kind == Plan)
            writeHeldBack();
        closeKind(file);
        return false;
    }
    if (!path || !*path || std::strlen(path) > size_t(MaxPathLength) || !makeParentFolder(path))
        return false;
    file.raw = fopen(path, "ab+");
    if (!file.raw)
        return false;
    std::strcpy(file.path, path);
    file.rawKeySeen = false;
    file.pending.clear();
    if (kind == Plan)
        reserveHeldBack();
    if (endsWith(path, ".avi")) {
        file.avi = AviWriter_Open(path);
        if (!file.avi || !file.avi->file) {
            closeKind(file); // an AVI name must never receive raw blocks
            return false;
        }
    }
    return true;
}

bool CChannelRecorder::stop(Kind kind, bool *h265)
{
    QMutexLocker lock(&m_mutex);
    if (h265)
        *h265 = m_codecKind == TW_CODEC_H265;
    RecordFile &file = m_files[kind];
    const bool existed = file.raw || file.avi;
    // The block held back for the plan file is part of the recording.
    if (kind == Plan)
        writeHeldBack();
    closeKind(file);
    return existed;
}

bool CChannelRecorder::isRecording(Kind kind) const
{
    QMutexLocker lock(&m_mutex);
    return m_files[kind].raw != nullptr;
}

QByteArray CChannelRecorder::path(Kind kind) const
{
    QMutexLocker lock(&m_mutex);
    return QByteArray(m_files[kind].path);
}

bool CChannelRecorder::isAvi(Kind kind) const
{
    QMutexLocker lock(&m_mutex);
    return m_files[kind].avi != nullptr;
}

void CChannelRecorder::closeKind(RecordFile &file)
{
    if (file.raw)
        fclose(file.raw);
    file.raw = nullptr;
    if (file.avi)
        AviWriter_Close(file.avi);
    file.avi = nullptr;
    file.path[0] = '\0';
    file.pending.clear();
    file.rawKeySeen = false;
    // A channel that does not record keeps no hold-back: a megabyte for
    // each of 64 live cells.
    if (&file == &m_files[Plan])
        m_heldBack = QByteArray();
}

void CChannelRecorder::reserveHeldBack()
{
    m_heldBack.resize(0);
    m_heldBack.reserve(HoldBackSize);
}

// An H.265 stream cannot go into our AVI files: the file is dropped and the
// recording goes on as a raw ".h265" file of the same name.
void CChannelRecorder::switchToH265(RecordFile &file)
{
    char path[MaxPathLength + 1];
    std::strcpy(path, file.path);
    const bool wasPlan = &file == &m_files[Plan];
    closeKind(file);
    remove(path);
    const size_t n = std::strlen(path);
    if (n < 3 || n - 3 + 4 > size_t(MaxPathLength))
        return;
    std::strcpy(path + n - 3, "h265");
    file.raw = fopen(path, "ab+");
    if (file.raw)
        std::strcpy(file.path, path);
    if (wasPlan && file.raw)
        reserveHeldBack();
}

void CChannelRecorder::onBlock(const uint8_t *data, int length, bool makerStream)
{
    if (!data || length <= 0)
        return;
    QMutexLocker lock(&m_mutex);
    if (makerStream && m_frameReader) {
        if (!anyFileOpen()) {
            // Nothing records: parsing would only cost. The next file starts
            // at a key frame anyway (one is asked for), so the parser starts
            // afresh then and finds the next frame head by itself.
            if (!m_readerIdle) {
                Tidewell_Reset(m_frameReader);
                m_keyFrameSeen = false;
                m_readerIdle = true;
            }
            return;
        }
        m_readerIdle = false;
        takeFrames(data, length);
    } else {
        // Streams we cannot parse go into the raw files as they come.
        for (RecordFile &file : m_files)
            if (file.raw && !file.avi)
                file.pending.append(reinterpret_cast<const char *>(data), length);
    }
    for (int kind = 0; kind < KindCount; ++kind)
        appendPending(Kind(kind));
}

bool CChannelRecorder::anyFileOpen() const
{
    for (const RecordFile &file : m_files)
        if (file.raw || file.avi)
            return true;
    return false;
}

void CChannelRecorder::takeFrames(const uint8_t *data, int length)
{
    Tidewell_Input(m_frameReader, data, length);
    TW_Frame frame;
    while (Tidewell_GetFrame(m_frameReader, &frame))
        handleFrame(frame);
}

void CChannelRecorder::handleFrame(const TW_Frame &frame)
{
    if (frame.length <= 0)
        return;
    if (!frame.valid) {
        // Bytes were lost before this frame: nothing is written until the next key frame.
        m_keyFrameSeen = false;
        for (RecordFile &file : m_files)
            file.rawKeySeen = false;
        return;
    }
    const bool video = frame.type == TW_FRAME_VIDEO;
    const bool key = video && frame.subtype == TW_SUBTYPE_KEY;
    if (video) {
        m_codecKind = frame.codec;
        if (key)
            m_keyFrameSeen = true;
        if (m_codecKind == TW_CODEC_H265)
            for (RecordFile &file : m_files)
                if (file.avi)
                    switchToH265(file);
    }
    if (!m_keyFrameSeen)
        return;
    const bool knownType = frame.type >= TW_FRAME_VIDEO && frame.type <= TW_FRAME_OTHER;
    for (RecordFile &file : m_files) {
        if (file.avi) {
            if (m_codecKind == TW_CODEC_H264 && knownType)
                addAviFrame(file, frame, key);
            continue;
        }
        if (!file.raw)
            continue;
        if (key)
            file.rawKeySeen = true;
        if (file.rawKeySeen)
            file.pending.append(reinterpret_cast<const char *>(frame.data), frame.length);
    }
}

// A file near its size limit is split at a key frame; a frame that does not
// fit any more goes first into the next file, so no frame is lost.
void CChannelRecorder::addAviFrame(RecordFile &file, const TW_Frame &frame, bool key)
{
    if (key && AviWriter_WantsSplit(file.avi, frame.length))
        splitAvi(file);
    if (AviWriter_AddFrame(file.avi, frame.data, frame.length, &frame) == AviWriter::Full) {
        splitAvi(file);
        AviWriter_AddFrame(file.avi, frame.data, frame.length, &frame);
    }
}

void CChannelRecorder::splitAvi(RecordFile &file)
{
    const QDateTime now = Clock::instance().now();
    const QByteArray next = nextPath(QByteArray(file.path), now);
    if (next.size() > MaxPathLength)
        return;
    AviWriter *after = AviWriter_OpenAfter(next.constData(), file.avi);
    FILE *raw = after && after->file ? fopen(next.constData(), "ab+") : nullptr;
    if (!raw) {
        // The old file stays; frames past its limit are refused.
        AviWriter_Close(after);
        return;
    }
    const int kind = int(&file - m_files);
    m_splits[kind].append({QByteArray(file.path), now.toSecsSinceEpoch()});
    AviWriter_Close(file.avi);
    fclose(file.raw);
    file.avi = after;
    file.raw = raw;
    std::strcpy(file.path, next.constData());
}

// "<folder>/<prefix><stamp>.<suffix>": the old name's prefix (a device-alarm
// file's alarm kind) and stamp form ("yyyyMMdd_hhmmsszzz" or
// "yyyyMMddhhmmsszzz") with the time of when; never an existing file.
QByteArray CChannelRecorder::nextPath(const QByteArray &path, const QDateTime &when)
{
    static const QRegularExpression stamped(QStringLiteral("^(.*?)(\\d{8}_?\\d{9})(_\\d+)?$"));
    const QString old = QFile::decodeName(path);
    const QFileInfo info(old);
    const QRegularExpressionMatch match = stamped.match(info.completeBaseName());
    const QString prefix = match.hasMatch() ? match.captured(1) : QString();
    const bool underscore = match.hasMatch() && match.captured(2).contains(QLatin1Char('_'));
    const QString stamp = when.toString(underscore ? QStringLiteral("yyyyMMdd_hhmmsszzz")
                                                   : QStringLiteral("yyyyMMddhhmmsszzz"));
    const QString base = info.path() + QLatin1Char('/') + prefix + stamp;
    QString next = base + QLatin1Char('.') + info.suffix();
    for (int n = 1; next == old || QFile::exists(next); ++n)
        next = base + QStringLiteral("_%1.").arg(n) + info.suffix();
    return QFile::encodeName(next);
}

QList<CChannelRecorder::Split> CChannelRecorder::takeSplits(Kind kind)
{
    QMutexLocker lock(&m_mutex);
    return std::exchange(m_splits[kind], {});
}

// Whole frames only reach the files, and each write is handed to the system
// at once, so a recording cut off by a crash keeps every frame written before.
void CChannelRecorder::appendPending(Kind kind)
{
    RecordFile &file = m_files[kind];
    if (file.avi) {
        fflush(file.avi->file);
        return;
    }
    if (!file.raw || file.pending.isEmpty())
        return;
    if (kind == Plan) {
        writeHeldBack();
        if (file.pending.size() <= HoldBackSize)
            m_heldBack.append(file.pending);
        else
            writeAll(file.raw, file.pending.constData(), file.pending.size());
    } else {
        writeAll(file.raw, file.pending.constData(), file.pending.size());
    }
    file.pending.resize(0);
    fflush(file.raw);
}

void CChannelRecorder::writeHeldBack()
{
    RecordFile &plan = m_files[Plan];
    if (plan.raw && !m_heldBack.isEmpty()) {
        writeAll(plan.raw, m_heldBack.constData(), m_heldBack.size());
        fflush(plan.raw);
    }
    m_heldBack.resize(0);
}

bool CChannelRecorder::writeAll(FILE *file, const char *data, qsizetype length)
{
    return length <= 0 || fwrite(data, 1, size_t(length), file) == size_t(length);
}

} // namespace tavrin
