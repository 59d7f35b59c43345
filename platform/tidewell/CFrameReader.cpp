#include "CFrameReader.h"

#include "PrivateFrameHead.h"

#include <algorithm>
#include <cstring>

namespace tidewell {

namespace {

// The maker's audio head carries fixed format bytes: G.711 A-law, 8000 Hz,
// which decodes to 16-bit samples.
constexpr int AudioBits = 16;
constexpr int AudioRate = 8000;

bool isHeadStart(const uint8_t *p)
{
    return p[0] == 0 && p[1] == 0 && p[2] == 1
           && (p[3] == 0xFC || p[3] == 0xFD || p[3] == 0xFA || p[3] == 0xF9);
}

} // namespace

namespace {

// The first buffer: a small stream's frames fit (a 360p key frame is a few
// kilobytes); a larger stream's grow it to what they need.
constexpr size_t FirstBufferSize = 16 * 1024;

} // namespace

CFrameReader::CFrameReader(size_t capacity)
    : m_capacity(capacity)
{
}

void CFrameReader::reset()
{
    m_begin = m_end = 0;
    m_lostBytes = false;
    m_lastKey = TW_Frame {};
    m_codec = TW_CODEC_UNKNOWN;
}

void CFrameReader::compact()
{
    if (m_begin == 0)
        return;
    std::memmove(m_buffer.get(), m_buffer.get() + m_begin, available());
    m_end -= m_begin;
    m_begin = 0;
}

void CFrameReader::dropBuffered()
{
    m_begin = m_end = 0;
    m_lostBytes = true;
}

bool CFrameReader::input(const uint8_t *data, size_t length)
{
    if (!data || length == 0)
        return true;
    if (!makeRoom(length)) {
        dropBuffered();
        return false;
    }
    std::memcpy(m_buffer.get() + m_end, data, length);
    m_end += length;
    return true;
}

// Room for length more bytes after m_end: the bytes already read go first,
// and only then does the buffer grow (doubling, up to the capacity). Its
// new bytes are not cleared: only what the stream wrote is ever read.
bool CFrameReader::makeRoom(size_t length)
{
    if (m_size - m_end >= length)
        return true;
    compact();
    if (m_size - m_end >= length)
        return true;
    if (m_capacity - m_end < length)
        return false;
    const size_t size = std::min(m_capacity, std::max({m_end + length, 2 * m_size, FirstBufferSize}));
    auto grown = std::make_unique_for_overwrite<uint8_t[]>(size);
    if (m_end > 0)
        std::memcpy(grown.get(), m_buffer.get(), m_end);
    m_buffer = std::move(grown);
    m_size = size;
    return true;
}

bool CFrameReader::skipToNextHead()
{
    // Start at the next byte: the bytes at m_begin are known not to lead a usable frame.
    for (size_t i = m_begin + 1; i + 4 <= m_end; ++i) {
        if (isHeadStart(m_buffer.get() + i)) {
            m_begin = i;
            return true;
        }
    }
    // Keep the last three bytes: they may begin a head cut by the block boundary.
    if (available() > 3)
        m_begin = m_end - 3;
    return false;
}

int CFrameReader::codecFromNalUnits(const uint8_t *data, size_t length)
{
    for (size_t i = 0; i + 4 < length; ++i) {
        if (data[i] != 0 || data[i + 1] != 0 || data[i + 2] != 1)
            continue;
        const uint8_t b0 = data[i + 3];
        const uint8_t b1 = data[i + 4];
        const int hevcType = (b0 >> 1) & 0x3f;
        // An H.265 NAL header has layer id 0 and temporal id 1 in its second byte.
        if ((b0 & 0x81) == 0 && b1 == 0x01 && (hevcType == 32 || hevcType == 33 || hevcType == 34
                                               || (hevcType >= 16 && hevcType <= 21)))
            return TW_CODEC_H265;
        const int avcType = b0 & 0x1f;
        if ((b0 & 0x80) == 0 && (avcType == 7 || avcType == 8 || avcType == 5 || avcType == 1))
            return TW_CODEC_H264;
    }
    return TW_CODEC_UNKNOWN;
}

bool CFrameReader::nextFrame(TW_Frame *frame)
{
    for (;;) {
        PrivateFrameHead::Head head;
        size_t headLength = 0;
        const uint8_t *p = m_buffer.get() + m_begin;
        const auto parsed = PrivateFrameHead::parse(p, available(), &head, &headLength);
        if (parsed == PrivateFrameHead::NeedMore)
            return false;
        if (parsed == PrivateFrameHead::NotAHead) {
            m_lostBytes = true;
            if (!skipToNextHead())
                return false;
            continue;
        }
        const size_t total = headLength + head.dataLength;
        if (total > m_capacity) {
            // Such a frame can never fit: treat the head as damage and look further.
            m_lostBytes = true;
            if (!skipToNextHead())
                return false;
            continue;
        }
        if (available() < total)
            return false;

        TW_Frame f {};
        f.data = p;
        f.length = int(total);
        f.valid = m_lostBytes ? 0 : 1;
        m_lostBytes = false;
        switch (head.kind) {
        case PrivateFrameHead::KeyFrame: {
            f.type = TW_FRAME_VIDEO;
            f.subtype = TW_SUBTYPE_KEY;
            int codec = head.encoding;
            if (codec != TW_CODEC_H264 && codec != TW_CODEC_H265)
                codec = codecFromNalUnits(p + headLength, head.dataLength);
            m_codec = codec;
            f.frameRate = head.frameRate;
            f.width = head.width;
            f.height = head.height;
            f.year = head.year;
            f.month = head.month;
            f.day = head.day;
            f.hour = head.hour;
            f.minute = head.minute;
            f.second = head.second;
            m_lastKey = f;
            break;
        }
        case PrivateFrameHead::VideoFrame:
            f.type = TW_FRAME_VIDEO;
            f.subtype = TW_SUBTYPE_OTHER;
            if (m_codec == TW_CODEC_UNKNOWN)
                m_codec = codecFromNalUnits(p + headLength, head.dataLength);
            f.frameRate = m_lastKey.frameRate;
            f.width = m_lastKey.width;
            f.height = m_lastKey.height;
            break;
        case PrivateFrameHead::AudioFrame:
            f.type = TW_FRAME_AUDIO;
            f.subtype = TW_SUBTYPE_OTHER;
            f.audioBits = AudioBits;
            f.audioRate = AudioRate;
            break;
        case PrivateFrameHead::InfoFrame:
            f.type = TW_FRAME_OTHER;
            f.subtype = TW_SUBTYPE_OTHER;
            break;
        }
        f.codec = m_codec;
        m_begin += total;
        if (m_begin == m_end)
            m_begin = m_end = 0;
        *frame = f;
        return true;
    }
}

} // namespace tidewell
