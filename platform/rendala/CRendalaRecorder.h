#pragma once

#include "Rendala.h"

#include <QString>
#include <cstdio>

namespace rendala {

// Records the stream put into a port: an AVI file (through the registered
// writer) when the path ends in ".avi", else the raw stream as it comes.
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

    // Converts a raw private-head file into AVI, reporting progress.
    static bool convert(const QString &source, const QString &target, RENDALA_ConvertProgressCallBack progress,
                        void *user);

private:
    void feedFrames();

    FILE *m_raw = nullptr;
    void *m_writer = nullptr;
    TidewellReader *m_reader = nullptr;
    bool m_keySeen = false;
};

} // namespace rendala
