#pragma once

#include "Rendala.h"

#include <atomic>
#include <functional>

namespace rendala {

class CRendalaMicCapture;
class CRendalaPort;

// The player's ports, made on first use and kept for the life of the process
// (so a call racing a close never meets a freed port).
class CRendalaPorts
{
public:
    static CRendalaPort *port(int number); // none outside 0..RENDALA_MAX_PORTS-1
    static CRendalaMicCapture *micCapture();
    // Calls back for every port made so far (none is made by this).
    static void forEachMade(const std::function<void(CRendalaPort *)> &call);
    static void setLastError(int error);    // of calls without a port
    static int lastError();

private:
    static std::atomic<int> s_lastError;
};

} // namespace rendala
