#include "CVideoLoopCache.h"

#include <cstdio>

namespace devsim {

std::shared_ptr<CVideoLoop> CVideoLoopCache::get(CVideoLoop::Codec codec, int width, int height, int frameRate,
                                                 int channelNumber)
{
    const Key key{int(codec), width, height, frameRate, channelNumber};
    std::lock_guard<std::mutex> lock(m_lock);
    auto it = m_loops.find(key);
    if (it != m_loops.end())
        return it->second;
    std::string error;
    auto loop = CVideoLoop::encode(codec, width, height, frameRate, frameRate * LoopSeconds, channelNumber, &error);
    if (!loop)
        std::fprintf(stderr, "devsim: cannot encode %dx%d video: %s\n", width, height, error.c_str());
    m_loops[key] = loop;
    return loop;
}

} // namespace devsim
