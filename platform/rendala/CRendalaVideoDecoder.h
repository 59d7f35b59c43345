#pragma once

#include <cstdint>
#include <functional>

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
    // Decodes one access unit; each picture goes to onPicture.
    bool decode(const uint8_t *data, int length, const std::function<void(AVFrame *)> &onPicture);
    void flush();
    void close();

private:
    AVCodecContext *m_context = nullptr;
    AVFrame *m_frame = nullptr;
    AVPacket *m_packet = nullptr;
    int m_codecKind = -1;
};

} // namespace rendala
