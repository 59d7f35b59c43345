#pragma once

#include "Tidewell.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace tidewell {

// Splits a private-head stream into frames. The buffer holds at most
// `capacity` bytes but grows only as the stream needs: a live stream's
// largest frame is a few tens of kilobytes, its capacity megabytes.
class CFrameReader
{
public:
    explicit CFrameReader(size_t capacity);

    bool input(const uint8_t *data, size_t length);
    bool nextFrame(TW_Frame *frame);
    void reset();

    // H.264 or H.265 from the NAL units of a key frame's payload.
    static int codecFromNalUnits(const uint8_t *data, size_t length);

private:
    size_t available() const { return m_end - m_begin; }
    void compact();
    bool makeRoom(size_t length);
    void dropBuffered();
    bool skipToNextHead();

    const size_t m_capacity;
    std::unique_ptr<uint8_t[]> m_buffer; // m_size bytes, of which m_begin..m_end are the stream's
    size_t m_size = 0;
    size_t m_begin = 0;
    size_t m_end = 0;
    bool m_lostBytes = false;
    TW_Frame m_lastKey {};
    int m_codec = TW_CODEC_UNKNOWN;
};

} // namespace tidewell
