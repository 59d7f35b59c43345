#pragma once

#include "Rendala.h"

#include <QByteArray>
#include <QObject>
#include <atomic>
#include <thread>

class QAudioSource;
class QIODevice;

namespace rendala {

// Microphone capture in blocks: from the default audio input on the GUI
// thread, or from a file of raw PCM named by TAVRIN_FAKE_MIC (played in a
// loop on a thread of its own).
class CRendalaMicCapture : public QObject
{
    Q_OBJECT

public:
    ~CRendalaMicCapture() override;

    // False without a device or file.
    bool start(RENDALA_AudioCaptureCallBack callback, int bits, int rate, int blockLength, void *user);
    void stop();

private:
    void runFile(QByteArray pcm);
    void startDevice();
    void readDevice();
    void deliver(const QByteArray &data);

    RENDALA_AudioCaptureCallBack m_callback = nullptr;
    void *m_user = nullptr;
    int m_bits = 16;
    int m_rate = 8000;
    int m_blockLength = 640;
    std::atomic<bool> m_running {false};
    std::thread m_fileThread;
    QAudioSource *m_source = nullptr; // GUI thread
    QIODevice *m_device = nullptr;
    QByteArray m_pending;
};

} // namespace rendala
