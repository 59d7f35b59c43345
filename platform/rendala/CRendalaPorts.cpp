#include "CRendalaPorts.h"

#include "CRendalaMicCapture.h"
#include "CRendalaPort.h"

#include <array>
#include <memory>
#include <mutex>

namespace rendala {

std::atomic<int> CRendalaPorts::s_lastError {RENDALA_NOERROR};

namespace {
std::mutex portsMutex;
std::array<std::unique_ptr<CRendalaPort>, RENDALA_MAX_PORTS> ports;
} // namespace

CRendalaPort *CRendalaPorts::port(int number)
{
    if (number < 0 || number >= RENDALA_MAX_PORTS) {
        setLastError(RENDALA_ERR_PORT);
        return nullptr;
    }
    std::lock_guard lock(portsMutex);
    auto &slot = ports[size_t(number)];
    if (!slot)
        slot = std::make_unique<CRendalaPort>(number);
    return slot.get();
}

void CRendalaPorts::forEachMade(const std::function<void(CRendalaPort *)> &call)
{
    std::lock_guard lock(portsMutex);
    for (auto &slot : ports)
        if (slot)
            call(slot.get());
}

CRendalaMicCapture *CRendalaPorts::micCapture()
{
    static CRendalaMicCapture *capture = new CRendalaMicCapture;
    return capture;
}

void CRendalaPorts::setLastError(int error)
{
    s_lastError = error;
}

int CRendalaPorts::lastError()
{
    return s_lastError;
}

} // namespace rendala
