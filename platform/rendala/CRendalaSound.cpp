#include "CRendalaSound.h"

#include "OrderedCall.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QMediaDevices>

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace rendala {

namespace {
constexpr int SampleRate = 8000;
constexpr qsizetype MaxPendingBytes = SampleRate * 2 * 2; // two seconds
} // namespace

CRendalaSound::CRendalaSound()
{
    const AVCodec *codec = avcodec_find_decoder(AV_CODEC_ID_PCM_ALAW);
    m_alaw = codec ? avcodec_alloc_context3(codec) : nullptr;
    if (m_alaw) {
        m_alaw->sample_rate = SampleRate;
        av_channel_layout_default(&m_alaw->ch_layout, 1);
        if (avcodec_open2(m_alaw, codec, nullptr) < 0)
            avcodec_free_context(&m_alaw);
    }
    m_frame = av_frame_alloc();
    m_packet = av_packet_alloc();
    if (QCoreApplication::instance())
        moveToThread(QCoreApplication::instance()->thread());
}

CRendalaSound::~CRendalaSound()
{
    if (m_sink)
        m_sink->stop();
    delete m_sink;
    avcodec_free_context(&m_alaw);
    av_frame_free(&m_frame);
    av_packet_free(&m_packet);
}

void CRendalaSound::release()
{
    if (QCoreApplication::instance())
        deleteLater();
    else
        delete this;
}

void CRendalaSound::writeAlaw(const uint8_t *data, int length)
{
    if (!m_alaw || length <= 0)
        return;
    m_packet->data = const_cast<uint8_t *>(data);
    m_packet->size = length;
    const int sent = avcodec_send_packet(m_alaw, m_packet);
    m_packet->data = nullptr;
    m_packet->size = 0;
    if (sent < 0)
        return;
    while (avcodec_receive_frame(m_alaw, m_frame) == 0) {
        writePcm(QByteArray(reinterpret_cast<const char *>(m_frame->data[0]), m_frame->nb_samples * 2));
        av_frame_unref(m_frame);
    }
}

void CRendalaSound::writePcm(const QByteArray &pcm)
{
    m_bytesGiven += pcm.size();
    if (!QCoreApplication::instance())
        return;
    {
        QMutexLocker lock(&m_mutex);
        m_pending += pcm;
        // A stalled output keeps only the newest sound.
        if (m_pending.size() > MaxPendingBytes)
            m_pending.remove(0, m_pending.size() - MaxPendingBytes);
    }
    if (!m_drainQueued.exchange(true))
        queueOrderedCall(this, [this] { drain(); });
}

void CRendalaSound::setVolume(uint16_t volume)
{
    m_volume = volume;
    if (QCoreApplication::instance())
        queueOrderedCall(this, [this] {
            if (m_sink)
                m_sink->setVolume(m_volume / 65535.0);
        });
}

void CRendalaSound::startSink()
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return;
    QAudioFormat format;
    format.setSampleRate(SampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format))
        return;
    m_sink = new QAudioSink(device, format);
    m_sink->setVolume(m_volume / 65535.0);
    m_device = m_sink->start();
}

void CRendalaSound::drain()
{
    m_drainQueued = false;
    QByteArray pcm;
    {
        QMutexLocker lock(&m_mutex);
        pcm.swap(m_pending);
    }
    if (!m_sinkTried) {
        m_sinkTried = true;
        startSink();
    }
    if (m_device)
        m_device->write(pcm);
}

} // namespace rendala
