#pragma once

#include "Rendala.h"

#include <QList>
#include <QString>
#include <cstdio>

namespace rendala {

// Records the stream put into a port: an AVI file (through the registered
// writer) when the path ends in ".avi", else the raw stream as it comes. AVI
// holds H.264 only: an H.265 stream turns the ".avi" into a raw ".h265" file
// of the same name, each frame led by its private head, from a key frame on.
class CRendalaRecorder
{
public:
    static void setWriter(const RENDALA_RecordWriter *writer);
    static bool hasWriter();

    CRendalaRecorder() = default;
    ~CRendalaRecorder();
    CRendalaRecorder(const CRendalaRecorder &) = delete;
    CRendalaRecorder &operator=(const CRendalaRecorder &) = delete;

    bool start(const QString &path);
    void feed(const uint8_t *data, int length);
    // True when a recording was open.
    bool stop();
    bool isRecording() const { return m_raw || m_writer; }
    // The file being written: an ".avi" of an H.265 stream became ".h265".
    QString path() const { return m_path; }

    // A file finished at the writer's size limit while the recording went on
    // in the next file; kept until taken, also after the recording stopped.
    struct Split
    {
        QString path;
        int64_t at = 0; // seconds since 1970
    };
    Split peekSplit() const { return m_splits.value(0); }
    void dropSplit()
    {
        if (!m_splits.isEmpty())
            m_splits.removeFirst();
    }

    // Converts a raw private-head file into AVI, reporting progress.
    static bool convert(const QString &source, const QString &target, RENDALA_ConvertProgressCallBack progress,
                        void *user);

private:
    void feedFrames();
    void switchToH265();
    void writeFrame(const TW_Frame &frame);
    void addAviFrame(const TW_Frame &frame);
    bool splitAvi();

    QString m_path;
    // Raw file of whole private-head frames (an H.265 stream's recording).
    bool m_rawFrames = false;
    FILE *m_raw = nullptr;
    void *m_writer = nullptr;
    TidewellReader *m_reader = nullptr;
    bool m_keySeen = false;
    bool m_splitAtLimit = true; // a conversion writes one file
    QList<Split> m_splits;
};

} // namespace rendala
