#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <atomic>
#include <functional>
#include <vector>

namespace rendala {

// The frames of a recorded file: a raw private-head file (.h264/.h265), an
// AVI file of the maker's recorder, or another vendor's Annex-B stream (after
// a header of its own). start() only opens the file; index() reads it
// through, which takes long for a large file, so a port runs it on a thread
// of its own.
class CRendalaFileSource
{
public:
    enum Kind { Video, Audio, Info };
    enum Payload { Coded, Alaw, Pcm };

    struct Frame
    {
        qint64 offset = 0; // of the payload
        int length = 0;
        Kind kind = Video;
        Payload payload = Coded;
        bool key = false;
        int codec = 2;
        qint64 time = 0;   // seconds since 1970
        int ordinal = -1;  // video frames: number among the video frames
    };

    // Called on the indexing thread before a file is read through; tests
    // hold the indexing back with it. An empty gate lets every file pass.
    using IndexGate = std::function<void(const QString &path)>;
    static void setIndexGate(IndexGate gate);

    // start() and index() in one.
    bool open(const QString &path);
    // Opens the file and checks that it begins as a recording of its kind;
    // annexBSkip 0 or more: an Annex-B stream after that many bytes.
    bool start(const QString &path, qint64 annexBSkip = -1);
    // Reads the frames: false when no video frame was found, or cancel() came.
    bool index();
    // Makes an index() that runs on another thread give up soon.
    void cancel() { m_cancelled = true; }
    const std::vector<Frame> &frames() const { return m_frames; }
    int videoCount() const { return m_videoCount; }
    int frameRate() const { return m_frameRate; }
    // The payload of a frame: Annex B video, A-law or PCM audio, info bytes.
    QByteArray read(const Frame &frame);
    // Index of the last key frame at or before frame index.
    int keyBefore(int index) const;
    // Frame index of the video frame with that ordinal.
    int indexOfVideo(int ordinal) const;

private:
    enum Layout { PrivateHeads, Avi, AnnexB };

    bool beginsAsItsLayout();
    bool indexPrivateHeads();
    bool indexAnnexB();
    void addAnnexBUnit(qint64 offset, const char *unit, int length);
    bool indexAvi();
    bool indexAviChunk(const QByteArray &id, qint64 dataOffset, quint32 size, bool key);
    void addVideo(Frame frame, qint64 keyTime);

    QFile m_file;
    Layout m_layout = PrivateHeads;
    qint64 m_annexBSkip = 0;
    qint64 m_startTime = 0;  // Annex-B: seconds since 1970 of the first picture
    int m_codec = 2;         // Annex-B: as the last key unit told
    std::atomic<bool> m_cancelled {false};
    std::vector<Frame> m_frames;
    std::vector<int> m_videoIndex;
    int m_videoCount = 0;
    int m_frameRate = 25;
    qint64 m_keyTime = 0;
    int m_sinceKey = 0;
};

} // namespace rendala
