#pragma once

#include "CVideoLoop.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace devsim {

// The bytes of recorded video over one or more time spans of a channel:
// the channel's loop repeated, each span starting with a key frame whose
// head carries the recording time. Nothing is stored; frames are made as
// they are read, so sizes and contents are the same on every read.
class CRecordContent
{
public:
    struct Span
    {
        int64_t begin = 0; // seconds since 1970
        int64_t end = 0;
    };

    CRecordContent(std::shared_ptr<CVideoLoop> loop, const std::vector<Span> &spans);

    int64_t frameCount() const { return m_totalFrames; }
    int64_t totalBytes() const { return m_totalBytes; }
    int64_t durationSeconds() const;
    std::string frame(int64_t index) const;
    int64_t frameTime(int64_t index) const;
    int64_t bytesBefore(int64_t index) const;
    // The key frame at or before offsetSeconds into the content / byte position.
    int64_t keyFrameAtSeconds(int64_t offsetSeconds) const;
    int64_t keyFrameAtByte(int64_t position) const;
    const CVideoLoop &loop() const { return *m_loop; }

private:
    struct Segment
    {
        Span span;
        int64_t firstFrame = 0;
        int64_t frames = 0;
        int64_t firstByte = 0;
    };
    const Segment &segmentOf(int64_t index) const;
    int64_t alignToKey(const Segment &segment, int64_t index) const;

    std::shared_ptr<CVideoLoop> m_loop;
    std::vector<Segment> m_segments;
    int64_t m_totalFrames = 0;
    int64_t m_totalBytes = 0;
};

} // namespace devsim
