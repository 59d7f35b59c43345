#pragma once

#include "BenchCpu.h"

#include <QByteArray>
#include <QSize>
#include <vector>

class CBenchVideo;

// libavcodec and libswscale on their own, in this process, as the floor of
// a live view: `streams` decoders of the same bytes take one picture each in
// turn on one thread, as a client's windows do, so that every picture starts
// with the caches full of the other streams; each stream is at a picture of
// its own, as live channels that started apart are. What a picture costs here is
// what any live client pays before it receives or paints anything.
class CTurnTakingDecoders
{
public:
    explicit CTurnTakingDecoders(const CBenchVideo &video);

    // CPU seconds per picture over `seconds` of video per stream, decoding
    // only or, with a valid window, also scaling into a BGRA image of that
    // size (fast bilinear when shrinking to half or less, as the player
    // does). The first second of every stream warms up and is not counted.
    double cpuPerPicture(int streams, QSize window, int seconds) const;
    // The same with this thread's page faults and context switches per picture.
    Usage usagePerPicture(int streams, QSize window, int seconds) const;
    // The same decoders in real time, as a player decodes: `threads` threads
    // share the streams, each taking its own in turn once a frame interval
    // and sleeping until the next. What this costs above the turns in one go
    // is what waking for every picture costs (caches gone cold while the
    // thread slept), before any player code runs.
    double cpuPerPictureInRealTime(int streams, QSize window, int seconds, int threads) const;
    // The same decoders in real time on the player's own schedule
    // (CPacedTurns): each stream's turn when it falls due, one thread, the
    // pacer, taking them, and `threads` - 1 helpers for turns it leaves late.
    double cpuPerPictureOnThePlayersSchedule(int streams, QSize window, int seconds, int threads) const;
    // The threads the player's decode pool runs for `streams` streams: one a
    // core the process may use, at most 16, and no more than the streams.
    static int threadsAsThePlayer(int streams);
    // The memory (proportional set size, bytes) that the streams' decoders,
    // scalers and images add to this process once they have decoded two
    // loops of the video: all of them per stream, and each stream past the
    // first (one stream decodes first; what the rest then add, over
    // streams - 1), which leaves out what only the first stream pays, such
    // as the libraries' tables. Run it in a process of its own: memory
    // another part of the process freed before would hide some of it.
    struct AddedMemory
    {
        qint64 perStream = 0;
        qint64 pastFirst = 0;
    };
    AddedMemory pssAddedPerStream(int streams, QSize window) const;

private:
    void splitIntoPictures();

    const CBenchVideo &m_video;
    std::vector<QByteArray> m_pictures;
};
