#pragma once

#include "CDevSim.h"

#include <memory>

// The device simulator inside the benchmark's own process: one device named
// "bench" with that many channels on a loopback port chosen by the system.
// Null, the reason printed, when it does not start.
std::unique_ptr<devsim::CDevSim> startLoopbackDevsim(int channels);
