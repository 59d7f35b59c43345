#include "CRendalaFileSource.h"

#include "CAnnexBPacker.h"
#include "PrivateFrameHead.h"

#include <QDateTime>
#include <QtEndian>
#include <limits>
#include <mutex>

namespace rendala {

namespace {

std::mutex g_gateLock;
CRendalaFileSource::IndexGate g_gate;

qint64 headTime(const PrivateFrameHead::Head &h)
{
    const QDateTime t(QDate(h.year, h.month, h.day), QTime(h.hour, h.minute, h.second));
    return t.isValid() ? t.toSecsSinceEpoch() : 0;
}

quint32 le32(const char *p)
{
    return qFromLittleEndian<quint32>(p);
}

constexpr qint64 KeyLeadLength = 8; // 00 00 00 FD and the packed time before a key frame's data

// Every size and offset read from a file is held to the file's real size.
bool fits(qint64 offset, qint64 length, qint64 fileSize)
{
    return offset >= 0 && length >= 0 && length <= fileSize && offset <= fileSize - length;
}

} // namespace

void CRendalaFileSource::setIndexGate(IndexGate gate)
{
    std::lock_guard<std::mutex> lock(g_gateLock);
    g_gate = std::move(gate);
}

bool CRendalaFileSource::open(const QString &path)
{
    return start(path) && index();
}

bool CRendalaFileSource::start(const QString &path, qint64 annexBSkip)
{
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::ReadOnly))
        return false;
    if (annexBSkip >= 0) {
        m_layout = AnnexB;
        m_annexBSkip = annexBSkip;
        m_startTime = CAnnexBPacker::startTimeOf(path);
        return beginsAsItsLayout();
    }
    const QByteArray start = m_file.peek(12);
    m_layout = start.startsWith("RIFF") && start.mid(8, 4) == "AVI " ? Avi : PrivateHeads;
    return beginsAsItsLayout();
}

// The file's first bytes, read at once so that what cannot be a recording
// is refused by the open; the index reads the rest.
bool CRendalaFileSource::beginsAsItsLayout()
{
    constexpr qint64 ProbeLength = 64 * 1024;
    const qint64 from = m_layout == AnnexB ? m_annexBSkip : 0;
    const bool read = m_file.seek(from);
    const QByteArray head = m_file.read(ProbeLength + qint64(PrivateFrameHead::MaxHeadSize));
    m_file.seek(0);
    if (!read)
        return false;
    if (m_layout == Avi)
        return head.indexOf("movi") >= 4; // the list of chunks, with its size before it
    if (m_layout == AnnexB)
        return !CAnnexBPacker::unitSpans(head.left(ProbeLength), false).isEmpty();
    const auto *bytes = reinterpret_cast<const uint8_t *>(head.constData());
    const qsizetype probed = qMin<qsizetype>(ProbeLength, head.size());
    for (qsizetype at = 0; at < probed; ++at) {
        PrivateFrameHead::Head frame;
        size_t length = 0;
        if (PrivateFrameHead::parse(bytes + at, size_t(head.size() - at), &frame, &length) == PrivateFrameHead::Parsed)
            return true;
    }
    return false;
}

bool CRendalaFileSource::index()
{
    IndexGate gate;
    {
        std::lock_guard<std::mutex> lock(g_gateLock);
        gate = g_gate;
    }
    if (gate)
        gate(m_file.fileName());
    const bool ok = m_layout == Avi ? indexAvi() : m_layout == AnnexB ? indexAnnexB() : indexPrivateHeads();
    return ok && !m_cancelled && m_videoCount > 0;
}

void CRendalaFileSource::addVideo(Frame frame, qint64 keyTime)
{
    if (frame.key) {
        m_keyTime = keyTime;
        m_sinceKey = 0;
    }
    frame.time = m_keyTime + (m_frameRate > 0 ? m_sinceKey / m_frameRate : 0);
    ++m_sinceKey;
    frame.ordinal = m_videoCount++;
    m_videoIndex.push_back(int(m_frames.size()));
    m_frames.push_back(frame);
}

bool CRendalaFileSource::indexPrivateHeads()
{
    const qint64 size = m_file.size();
    qint64 pos = 0;
    int codec = 2;
    while (pos < size && !m_cancelled) {
        m_file.seek(pos);
        const QByteArray bytes = m_file.read(PrivateFrameHead::MaxHeadSize);
        PrivateFrameHead::Head head;
        size_t headLength = 0;
        const auto parsed = PrivateFrameHead::parse(reinterpret_cast<const uint8_t *>(bytes.constData()),
                                                    size_t(bytes.size()), &head, &headLength);
        if (parsed != PrivateFrameHead::Parsed) {
            ++pos; // damage: look for the next head
            continue;
        }
        const qint64 total = qint64(headLength) + head.dataLength;
        if (pos + total > size)
            break; // cut off at the end
        Frame f;
        f.offset = pos + qint64(headLength);
        f.length = int(head.dataLength);
        switch (head.kind) {
        case PrivateFrameHead::KeyFrame:
            f.key = true;
            codec = head.encoding == 5 ? 5 : 2;
            if (head.frameRate > 0)
                m_frameRate = head.frameRate;
            f.codec = codec;
            addVideo(f, headTime(head));
            break;
        case PrivateFrameHead::VideoFrame:
            f.codec = codec;
            if (m_videoCount > 0)
                addVideo(f, 0);
            break;
        case PrivateFrameHead::AudioFrame:
            f.kind = Audio;
            f.payload = Alaw;
            m_frames.push_back(f);
            break;
        case PrivateFrameHead::InfoFrame:
            f.kind = Info;
            m_frames.push_back(f);
            break;
        }
        pos += total;
    }
    return true;
}

bool CRendalaFileSource::indexAviChunk(const QByteArray &id, qint64 dataOffset, quint32 size, bool key)
{
    if (!fits(dataOffset, size, m_file.size()) || size > quint32(std::numeric_limits<int>::max()))
        return false; // damage: the chunk is skipped
    Frame f;
    f.offset = dataOffset;
    f.length = int(size);
    if (id.endsWith("wb")) {
        f.kind = Audio;
        f.payload = Pcm;
        f.time = m_keyTime;
        m_frames.push_back(f);
        return true;
    }
    if (!id.endsWith("dc") && !id.endsWith("db"))
        return true;
    // The recorder puts 00 00 00 FD and the camera's packed time before a key frame's data.
    m_file.seek(dataOffset);
    QByteArray lead = m_file.read(8);
    qint64 keyTime = 0;
    if (lead.size() == 8 && lead.startsWith(QByteArray("\x00\x00\x00\xFD", 4))) {
        if (f.length <= KeyLeadLength)
            return false; // a key frame without a picture
        PrivateFrameHead::Head h;
        PrivateFrameHead::unpackTime(le32(lead.constData() + 4), &h);
        keyTime = headTime(h);
        f.offset += 8;
        f.length -= 8;
        key = true;
    }
    // Info frames the recorder kept lead the next picture's data.
    while (!key && f.length > 8 && lead.startsWith(QByteArray("\x00\x00\x01\xF9", 4))) {
        const qint64 skip = 8 + qint64(le32(lead.constData() + 4));
        if (skip >= f.length)
            break;
        f.offset += skip;
        f.length -= int(skip);
        m_file.seek(f.offset);
        lead = m_file.read(8);
    }
    f.key = key;
    if (f.key || m_videoCount > 0)
        addVideo(f, keyTime);
    return true;
}

bool CRendalaFileSource::indexAvi()
{
    const QByteArray all = m_file.read(qMin<qint64>(m_file.size(), 1 << 16));
    const qsizetype avih = all.indexOf("avih");
    if (avih >= 0 && avih + 12 <= all.size()) {
        const quint32 usPerFrame = le32(all.constData() + avih + 8);
        if (usPerFrame > 0)
            m_frameRate = qMax(1, int((1000000 + usPerFrame / 2) / usPerFrame));
    }
    const qsizetype movi = all.indexOf("movi");
    if (movi < 4)
        return false; // no list of chunks, or no size before it
    const qint64 moviPos = movi;
    const qint64 size = m_file.size();
    const quint32 moviSize = le32(all.constData() + movi - 4);
    const qint64 moviEnd = qMin(size, moviPos + qint64(moviSize));

    // The index at the end, or else the chunks one by one.
    m_file.seek(moviEnd);
    const QByteArray idxHead = m_file.read(8);
    if (idxHead.startsWith("idx1")) {
        // An index larger than what follows it is cut to what the file holds.
        const qint64 idxSize = qMin<qint64>(le32(idxHead.constData() + 4), size - (moviEnd + 8));
        const QByteArray index = m_file.read(qMax<qint64>(0, idxSize));
        // Offsets count from "movi" as a rule; some writers give file positions.
        const bool relative = index.size() >= 16 && le32(index.constData() + 8) < moviPos;
        for (qsizetype i = 0; i + 16 <= index.size() && !m_cancelled; i += 16) {
            const QByteArray id = index.mid(i, 4);
            const quint32 flags = le32(index.constData() + i + 4);
            qint64 offset = le32(index.constData() + i + 8);
            const quint32 length = le32(index.constData() + i + 12);
            if (relative)
                offset += moviPos;
            if (!fits(offset + 8, length, size))
                continue;
            indexAviChunk(id, offset + 8, length, flags & 0x10);
        }
        return true;
    }
    qint64 pos = moviPos + 4;
    while (pos + 8 <= moviEnd && !m_cancelled) {
        m_file.seek(pos);
        const QByteArray head = m_file.read(8);
        if (head.size() < 8)
            break;
        const quint32 length = le32(head.constData() + 4);
        if (!fits(pos + 8, length, size))
            break;
        indexAviChunk(head.left(4), pos + 8, length, false);
        pos += 8 + length;
    }
    return true;
}

// The stream is read in blocks; a unit that may go on in the next block
// waits for it, so no unit is cut and no file is read whole into memory.
bool CRendalaFileSource::indexAnnexB()
{
    constexpr qint64 Block = 4 << 20;
    if (!m_file.seek(m_annexBSkip))
        return false;
    qint64 base = m_annexBSkip;
    QByteArray buffer;
    int h265 = -1;
    while (!m_cancelled) {
        const QByteArray more = m_file.read(Block);
        const bool atEnd = more.isEmpty();
        buffer += more;
        if (h265 < 0)
            h265 = CAnnexBPacker::isH265Stream(buffer) ? 1 : 0;
        QList<CAnnexBPacker::Span> units = CAnnexBPacker::unitSpans(buffer, h265 == 1);
        qint64 consumed = buffer.size();
        if (units.isEmpty() && !atEnd)
            consumed = qMax<qint64>(0, buffer.size() - 3); // a start code may begin in the last bytes
        else if (!atEnd)
            consumed = units.takeLast().offset;
        for (const CAnnexBPacker::Span &unit : units)
            addAnnexBUnit(base + unit.offset, buffer.constData() + unit.offset, unit.length);
        buffer.remove(0, consumed);
        base += consumed;
        if (atEnd)
            break;
    }
    return true;
}

void CRendalaFileSource::addAnnexBUnit(qint64 offset, const char *unit, int length)
{
    Frame f;
    f.offset = offset;
    f.length = length;
    const int keyCodec = CAnnexBPacker::keyCodecOf(unit, length);
    f.key = keyCodec != 0;
    if (f.key)
        m_codec = keyCodec;
    f.codec = m_codec;
    // Pictures before the first key picture cannot be decoded.
    if (f.key || m_videoCount > 0)
        addVideo(f, m_startTime + m_videoCount / m_frameRate);
}

QByteArray CRendalaFileSource::read(const Frame &frame)
{
    if (!m_file.seek(frame.offset))
        return {};
    return m_file.read(frame.length);
}

int CRendalaFileSource::keyBefore(int index) const
{
    for (int i = qMin(index, int(m_frames.size()) - 1); i >= 0; --i)
        if (m_frames[size_t(i)].kind == Video && m_frames[size_t(i)].key)
            return i;
    return 0;
}

} // namespace rendala

namespace rendala {

int CRendalaFileSource::indexOfVideo(int ordinal) const
{
    if (m_videoIndex.empty())
        return 0;
    return m_videoIndex[size_t(qBound(0, ordinal, int(m_videoIndex.size()) - 1))];
}

} // namespace rendala
