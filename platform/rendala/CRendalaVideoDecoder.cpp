#include "CRendalaVideoDecoder.h"

#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace rendala {

CRendalaVideoDecoder::~CRendalaVideoDecoder()
{
    close();
}

void CRendalaVideoDecoder::close()
{
    avcodec_free_context(&m_context);
    av_frame_free(&m_frame);
    av_packet_free(&m_packet);
    av_buffer_unref(&m_input);
    m_codecKind = -1;
}

bool CRendalaVideoDecoder::ensureCodec(int codecKind)
{
    if (m_context && codecKind == m_codecKind)
        return true;
    close();
    const AVCodec *codec = avcodec_find_decoder(codecKind == 5 ? AV_CODEC_ID_HEVC : AV_CODEC_ID_H264);
    if (!codec)
        return false;
    m_context = avcodec_alloc_context3(codec);
    if (!m_context)
        return false;
    // No threads of libavcodec's own: a port decodes on the decode thread
    // that runs it.
    m_context->thread_count = 1;
    m_context->flags |= AV_CODEC_FLAG_LOW_DELAY;
    if (avcodec_open2(m_context, codec, nullptr) < 0) {
        close();
        return false;
    }
    m_frame = av_frame_alloc();
    m_packet = av_packet_alloc();
    m_codecKind = codecKind;
    return m_frame && m_packet;
}

bool CRendalaVideoDecoder::decode(const uint8_t *data, int length, const std::function<void(AVFrame *)> &onPicture)
{
    if (!m_context || length <= 0 || !fillPacket(data, length))
        return false;
    const int sent = avcodec_send_packet(m_context, m_packet);
    av_packet_unref(m_packet);
    if (sent < 0 && sent != AVERROR(EAGAIN))
        return false;
    while (avcodec_receive_frame(m_context, m_frame) == 0) {
        onPicture(m_frame);
        av_frame_unref(m_frame);
    }
    return true;
}

// libavcodec keeps its own reference to what it decodes: given bytes that no
// buffer owns, it allocates a buffer for every access unit, copies them in
// and clears the padding behind them. The decoder's one input buffer, padded
// and reused while libavcodec holds no reference to it, is only referenced.
bool CRendalaVideoDecoder::fillPacket(const uint8_t *data, int length)
{
    const size_t padded = size_t(length) + AV_INPUT_BUFFER_PADDING_SIZE;
    if (!m_input || m_input->size < padded || !av_buffer_is_writable(m_input)) {
        av_buffer_unref(&m_input);
        // With room to grow: key frames come in many sizes.
        m_input = av_buffer_alloc(padded + padded / 2);
        if (!m_input)
            return false;
    }
    std::memcpy(m_input->data, data, size_t(length));
    std::memset(m_input->data + length, 0, AV_INPUT_BUFFER_PADDING_SIZE);
    m_packet->buf = av_buffer_ref(m_input);
    if (!m_packet->buf)
        return false;
    m_packet->data = m_input->data;
    m_packet->size = length;
    return true;
}

void CRendalaVideoDecoder::flush()
{
    if (m_context)
        avcodec_flush_buffers(m_context);
}

} // namespace rendala
