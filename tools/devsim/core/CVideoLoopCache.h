#pragma once

#include "CVideoLoop.h"

#include <map>
#include <mutex>
#include <tuple>

namespace devsim {

// Encodes each loop (codec, size, rate, channel number) once per simulator.
class CVideoLoopCache
{
public:
    // Loop length in seconds: one key frame per pass.
    static constexpr int LoopSeconds = 2;

    std::shared_ptr<CVideoLoop> get(CVideoLoop::Codec codec, int width, int height, int frameRate,
                                    int channelNumber);
    // The circle of a fisheye camera of that kind (CFisheyeCamera).
    std::shared_ptr<CVideoLoop> getFisheye(CVideoLoop::Codec codec, int width, int height, int frameRate, int kind);

    // The video of a file (CVideoLoop::load), read once.
    std::shared_ptr<CVideoLoop> getFile(const std::string &path);

private:
    using Key = std::tuple<int, int, int, int, int, int>;
    std::mutex m_lock;
    std::map<Key, std::shared_ptr<CVideoLoop>> m_loops;
    std::map<std::string, std::shared_ptr<CVideoLoop>> m_fileLoops;
};

} // namespace devsim
