#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <vector>

namespace rendala {

// The frames of a recorded file: a raw private-head file (.h264/.h265) or an
// AVI file of the maker's recorder. Indexed once at open.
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

    bool open(const QString &path);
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
    bool indexPrivateHeads();
    bool indexAvi();
    bool indexAviChunk(const QByteArray &id, qint64 dataOffset, quint32 size, bool key);
    void addVideo(Frame frame, qint64 keyTime);

    QFile m_file;
    std::vector<Frame> m_frames;
    std::vector<int> m_videoIndex;
    int m_videoCount = 0;
    int m_frameRate = 25;
    qint64 m_keyTime = 0;
    int m_sinceKey = 0;
};

} // namespace rendala
