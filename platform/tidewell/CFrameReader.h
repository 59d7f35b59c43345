#pragma once

#include "Tidewell.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tidewell {

// Splits a private-head stream into frames in a buffer of fixed capacity.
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
    void dropBuffered();
    bool skipToNextHead();

    std::vector<uint8_t> m_buffer;
    size_t m_begin = 0;
    size_t m_end = 0;
    bool m_lostBytes = false;
    TW_Frame m_lastKey {};
    int m_codec = TW_CODEC_UNKNOWN;
};

} // namespace tidewell
