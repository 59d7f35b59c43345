#pragma once

#include "Rendala.h"

#include <atomic>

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
    static void setLastError(int error);    // of calls without a port
    static int lastError();

private:
    static std::atomic<int> s_lastError;
};

} // namespace rendala
