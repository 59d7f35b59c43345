#include "CRecordContent.h"

#include <algorithm>

namespace devsim {

CRecordContent::CRecordContent(std::shared_ptr<CVideoLoop> loop, const std::vector<Span> &spans)
    : m_loop(std::move(loop))
{
    for (const Span &span : spans) {
        if (span.end <= span.begin)
            continue;
        Segment s;
        s.span = span;
        s.firstFrame = m_totalFrames;
        s.frames = (span.end - span.begin) * m_loop->frameRate();
        s.firstByte = m_totalBytes;
        m_totalFrames += s.frames;
        m_totalBytes += m_loop->framedBytes(s.frames);
        m_segments.push_back(s);
    }
}

int64_t CRecordContent::durationSeconds() const
{
    int64_t seconds = 0;
    for (const Segment &s : m_segments)
        seconds += s.span.end - s.span.begin;
    return seconds;
}

const CRecordContent::Segment &CRecordContent::segmentOf(int64_t index) const
{
    auto it = std::upper_bound(m_segments.begin(), m_segments.end(), index,
                               [](int64_t i, const Segment &s) { return i < s.firstFrame; });
    return *(it - 1);
}

std::string CRecordContent::frame(int64_t index) const
{
    const Segment &s = segmentOf(index);
    const int64_t local = index - s.firstFrame;
    return m_loop->framed(local, s.span.begin + local / m_loop->frameRate());
}

int64_t CRecordContent::frameTime(int64_t index) const
{
    const Segment &s = segmentOf(index);
    return s.span.begin + (index - s.firstFrame) / m_loop->frameRate();
}

int64_t CRecordContent::bytesBefore(int64_t index) const
{
    if (index >= m_totalFrames)
        return m_totalBytes;
    const Segment &s = segmentOf(index);
    return s.firstByte + m_loop->framedBytes(index - s.firstFrame);
}

int64_t CRecordContent::alignToKey(const Segment &segment, int64_t index) const
{
    const int64_t local = index - segment.firstFrame;
    return segment.firstFrame + local - local % m_loop->frameCount();
}

int64_t CRecordContent::keyFrameAtSeconds(int64_t offsetSeconds) const
{
    int64_t left = std::max<int64_t>(0, offsetSeconds);
    for (const Segment &s : m_segments) {
        const int64_t length = s.span.end - s.span.begin;
        if (left < length)
            return alignToKey(s, s.firstFrame + left * m_loop->frameRate());
        left -= length;
    }
    return m_totalFrames;
}

int64_t CRecordContent::keyFrameAtByte(int64_t position) const
{
    if (position >= m_totalBytes || m_segments.empty())
        return m_totalFrames;
    auto it = std::upper_bound(m_segments.begin(), m_segments.end(), std::max<int64_t>(0, position),
                               [](int64_t p, const Segment &s) { return p < s.firstByte; });
    const Segment &s = *(it - 1);
    // Whole loops first, then frame by frame inside the loop.
    const int64_t loopBytes = m_loop->framedBytes(m_loop->frameCount());
    const int64_t offset = position - s.firstByte;
    return s.firstFrame + (offset / loopBytes) * m_loop->frameCount();
}

} // namespace devsim
