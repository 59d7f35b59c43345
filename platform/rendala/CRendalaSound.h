#pragma once

#include <QByteArray>
#include <QMutex>
#include <QObject>
#include <atomic>

class QAudioSink;
class QIODevice;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;

namespace rendala {

// A port's sound: decodes the maker's A-law audio and plays 16-bit PCM at
// 8000 Hz through the default audio output. Without an audio device (or a
// QApplication) the sound only counts what it was given.
class CRendalaSound : public QObject
{
    Q_OBJECT

public:
    CRendalaSound();
    ~CRendalaSound() override;

    void writeAlaw(const uint8_t *data, int length);
    void writePcm(const QByteArray &pcm);
    void setVolume(uint16_t volume);
    uint16_t volume() const { return m_volume; }
    qint64 bytesGiven() const { return m_bytesGiven; }
    // Any thread: stops the output on its own thread and deletes the sound.
    void release();

private:
    void startSink();
    void drain();

    AVCodecContext *m_alaw = nullptr;
    AVFrame *m_frame = nullptr;
    AVPacket *m_packet = nullptr;
    std::atomic<uint16_t> m_volume {0xFFFF};
    std::atomic<qint64> m_bytesGiven {0};
    QMutex m_mutex;
    QByteArray m_pending;
    std::atomic<bool> m_drainQueued {false};
    QAudioSink *m_sink = nullptr; // GUI thread only
    QIODevice *m_device = nullptr;
    bool m_sinkTried = false;
};

} // namespace rendala
