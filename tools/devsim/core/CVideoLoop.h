#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace devsim {

// A pre-encoded group of pictures that a channel repeats forever: the first
// frame is the only key frame, so every pass starts cleanly. Streams and
// recordings copy these frames, which keeps many channels cheap.
class CVideoLoop
{
public:
    enum Codec { H264, H265 };

    struct Frame
    {
        std::string data; // Annex-B access unit
        bool key = false;
    };

    // Encodes frameCount pictures of the test picture; nullptr (with *error)
    // when the encoder is missing or fails.
    static std::shared_ptr<CVideoLoop> encode(Codec codec, int width, int height, int frameRate, int frameCount,
                                              int channelNumber, std::string *error);
    // The same with pictures of one's own: draw(index, count, planes and strides).
    using Drawer = std::function<void(int, int, uint8_t *, int, uint8_t *, int, uint8_t *, int)>;
    static std::shared_ptr<CVideoLoop> encode(Codec codec, int width, int height, int frameRate, int frameCount,
                                              const Drawer &draw, std::string *error);

    // The video of an H.264 or H.265 file (raw Annex-B or a container) from
    // its first key frame on, at the file's own size and frame rate.
    static std::shared_ptr<CVideoLoop> load(const std::string &path, std::string *error);

    Codec codec() const { return m_codec; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    int frameRate() const { return m_frameRate; }
    int frameCount() const { return int(m_frames.size()); }
    const Frame &frame(int64_t streamIndex) const { return m_frames[size_t(streamIndex % frameCount())]; }

    // Bytes of the first n frames of an endless stream, private heads included.
    int64_t framedBytes(int64_t n) const;
    // Size of frame i of the stream with its private head.
    int64_t framedSize(int64_t streamIndex) const;
    // Frame i of the stream led by its private head; a key frame's head
    // carries epochSeconds as the device's local time.
    std::string framed(int64_t streamIndex, int64_t epochSeconds) const;

private:
    void indexFrames();

    Codec m_codec = H264;
    int m_width = 0;
    int m_height = 0;
    int m_frameRate = 0;
    std::vector<Frame> m_frames;
    std::vector<int64_t> m_prefix; // framed bytes before frame i, i in [0, count]
};

} // namespace devsim
