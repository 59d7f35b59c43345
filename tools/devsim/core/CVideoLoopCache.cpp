#include "CVideoLoopCache.h"

#include "CFisheyeCamera.h"

#include <cstdio>

namespace devsim {

std::shared_ptr<CVideoLoop> CVideoLoopCache::get(CVideoLoop::Codec codec, int width, int height, int frameRate,
                                                 int channelNumber)
{
    const Key key{int(codec), width, height, frameRate, channelNumber, 0};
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

std::shared_ptr<CVideoLoop> CVideoLoopCache::getFisheye(CVideoLoop::Codec codec, int width, int height, int frameRate,
                                                        int kind)
{
    const Key key{int(codec), width, height, frameRate, 0, kind};
    std::lock_guard<std::mutex> lock(m_lock);
    auto it = m_loops.find(key);
    if (it != m_loops.end())
        return it->second;
    const CFisheyeCamera camera(width, height, kind);
    std::string error;
    auto loop = CVideoLoop::encode(codec, width, height, frameRate, frameRate * LoopSeconds,
                                   [&camera](int, int, uint8_t *y, int ys, uint8_t *u, int us, uint8_t *v, int vs) {
                                       camera.draw(y, ys, u, us, v, vs);
                                   },
                                   &error);
    if (!loop)
        std::fprintf(stderr, "devsim: cannot encode %dx%d fisheye video: %s\n", width, height, error.c_str());
    m_loops[key] = loop;
    return loop;
}

std::shared_ptr<CVideoLoop> CVideoLoopCache::getFile(const std::string &path)
{
    std::lock_guard<std::mutex> lock(m_lock);
    auto it = m_fileLoops.find(path);
    if (it != m_fileLoops.end())
        return it->second;
    std::string error;
    auto loop = CVideoLoop::load(path, &error);
    if (!loop)
        std::fprintf(stderr, "devsim: %s\n", error.c_str());
    m_fileLoops[path] = loop;
    return loop;
}

} // namespace devsim
