#include "BenchLoopbackDevsim.h"

#include <cstdio>
#include <string>

std::unique_ptr<devsim::CDevSim> startLoopbackDevsim(int channels)
{
    devsim::CSimConfig config;
    std::string error;
    config.addDeviceDescription("id=bench,channels=" + std::to_string(channels) + ",address=127.0.0.1,port=0", &error);
    auto sim = std::make_unique<devsim::CDevSim>(config);
    if (!sim->start(&error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return nullptr;
    }
    return sim;
}
