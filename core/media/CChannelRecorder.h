#pragma once

#include "AviWriter.h"
#include "Tidewell.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMutex>
#include <cstdint>
#include <cstdio>

namespace tavrin {

// The record files a decode channel writes itself from its live stream: the
// plan, motion and alarm recordings. A file whose name ends in ".avi" gets
// the maker's H.264 frames through an AVI writer; any other file gets the
// stream as it comes (private-head frames, or the vendor's blocks). Calls
// come from the module thread (start, stop) and the SDK stream thread
// (blocks); one mutex guards everything.
class CChannelRecorder
{
public:
    enum Kind { Plan = 0, Motion = 1, Alarm = 2, KindCount = 3 };
    static constexpr int FrameReaderBufferSize = 1024000;
    static constexpr int HoldBackSize = 1 << 20;
    static constexpr int MaxPathLength = 255;

    CChannelRecorder();
    ~CChannelRecorder();
    CChannelRecorder(const CChannelRecorder &) = delete;
    CChannelRecorder &operator=(const CChannelRecorder &) = delete;

    void createFrameReader();
    void releaseFrameReader();
    bool hasFrameReader() const;
    int codecKind() const;

    // Opens the kind's file; false when its folder cannot be made, the file
    // cannot be opened, or the kind was recording already (then it is closed).
    bool start(Kind kind, const char *path);
    // Closes the kind's file; true when one was open. *h265 tells whether
    // the stream was H.265.
    bool stop(Kind kind, bool *h265 = nullptr);
    bool isRecording(Kind kind) const;
    QByteArray path(Kind kind) const;
    bool isAvi(Kind kind) const;

    // One stream block after the player got it. makerStream: the block is
    // made of the maker's private-head frames.
    void onBlock(const uint8_t *data, int length, bool makerStream);

    // An AVI file that reached its size limit was finished and the kind went
    // on in a new file of the same folder at once (its name: the same form
    // with the time of the split).
    struct Split
    {
        QByteArray path;   // the finished file
        int64_t at = 0;    // seconds since 1970: its end, and the next file's start
    };
    QList<Split> takeSplits(Kind kind);
    // "<folder>/<stamp>.<suffix>" of the time when, in the old name's stamp
    // form; never an existing file. The player's split files are named so too.
    static QByteArray nextPath(const QByteArray &path, const QDateTime &when);

private:
    struct RecordFile
    {
        FILE *raw = nullptr;
        char path[MaxPathLength + 1] = {};
        AviWriter *avi = nullptr;
        bool rawKeySeen = false;   // raw files start at a key frame
        QByteArray pending;        // this block's bytes for the raw file
    };

    void closeKind(RecordFile &file);
    void reserveHeldBack();
    void addAviFrame(RecordFile &file, const TW_Frame &frame, bool key);
    void splitAvi(RecordFile &file);
    void switchToH265(RecordFile &file);
    bool anyFileOpen() const;
    void takeFrames(const uint8_t *data, int length);
    void handleFrame(const TW_Frame &frame);
    void appendPending(Kind kind);
    void writeHeldBack();
    static bool writeAll(FILE *file, const char *data, qsizetype length);

    mutable QMutex m_mutex;
    TidewellReader *m_frameReader = nullptr;
    int m_codecKind = TW_CODEC_UNKNOWN;
    bool m_keyFrameSeen = false;
    bool m_readerIdle = true;   // no file open: blocks pass the parser by
    RecordFile m_files[KindCount];
    QByteArray m_heldBack;   // plan raw file: the previous block, written when the next comes
    QList<Split> m_splits[KindCount];
};

} // namespace tavrin
