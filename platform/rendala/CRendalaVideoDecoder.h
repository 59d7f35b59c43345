#pragma once

#include <cstdint>
#include <functional>

struct AVBufferRef;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;

namespace rendala {

// One H.264 or H.265 decoder on the caller's thread.
class CRendalaVideoDecoder
{
public:
    CRendalaVideoDecoder() = default;
    ~CRendalaVideoDecoder();
    CRendalaVideoDecoder(const CRendalaVideoDecoder &) = delete;
    CRendalaVideoDecoder &operator=(const CRendalaVideoDecoder &) = delete;

    // Opens a decoder for the codec kind (2 H.264, 5 H.265) unless one is open for it.
    bool ensureCodec(int codecKind);
    // Decodes one access unit; each picture goes to onPicture, which may
    // take the picture's reference (av_frame_move_ref) to keep it.
    bool decode(const uint8_t *data, int length, const std::function<void(AVFrame *)> &onPicture);
    void flush();
    void close();

private:
    bool fillPacket(const uint8_t *data, int length);

    AVCodecContext *m_context = nullptr;
    AVFrame *m_frame = nullptr;
    AVPacket *m_packet = nullptr;
    AVBufferRef *m_input = nullptr; // the bytes of m_packet, padded as libavcodec reads past their end
    int m_codecKind = -1;
};

} // namespace rendala
