// Set-up and tear-down exports of the core library.
#include "CAppThread.h"
#include "CConfigureHandle.h"
#include "CDataCenter.h"
#include "CErrorLog.h"
#include "CPlayWindowManager.h"
#include "CReachabilityCheck.h"
#include "TavrinClient.h"

#include <QMutex>
#include <QThread>
#include <malloc.h>

using namespace tavrin;

namespace {
constexpr int ConfigureIdleWaitMs = 10000;
QMutex g_lifecycleMutex;
CAppThread *g_appThread = nullptr;

constexpr int SupportedVendors = 0x8F;
constexpr int LoginTypesLocalAndCloud = 3;

// Pictures, decoder pools and stream buffers of a session are large blocks
// that die with it. glibc raises its mmap threshold each time such a block
// is freed, after which the next sessions' blocks come from the per-thread
// heaps, whose freed space stays with the process: its memory climbed with
// every drop and relogin. A fixed threshold keeps them mapped on their own,
// so they go back to the system when freed.
// It sits above the zeroed buffer (140-400 KB up to 1080p) that the H.264
// decoder takes and frees for every picture: mapped, each one cost page
// faults and a TLB flush on every core running the process's threads, about
// 4% of a live view's CPU. What the heaps keep of those goes back with the
// sessions (malloc_trim when a device's sessions close).
constexpr int LargeBlockBytes = 1024 * 1024;

void keepLargeBlocksMapped()
{
    static const bool done = mallopt(M_MMAP_THRESHOLD, LargeBlockBytes) == 1;
    Q_UNUSED(done);
}
}

TAVRIN_API int Tavrin_Client_Init(int, ClientEventCallback callback, void *userData, int clientKind)
{
    QMutexLocker lock(&g_lifecycleMutex);
    keepLargeBlocksMapped();
    CPlayWindowManager::Instance()->setHostCallback(callback, userData);
    CDataCenter::Instance()->setClientKind(clientKind);
    if (!g_appThread) {
        g_appThread = new CAppThread;
        g_appThread->startAll();
    }
    return 0;
}

TAVRIN_API int Tavrin_Client_UnInit()
{
    QMutexLocker lock(&g_lifecycleMutex);
    // A loader still running hands devices to the login module: let it end
    // while the modules are there.
    CDataCenter::Instance()->waitForLoader();
    // Configuration answers still on their way are let in, for at most 10 s.
    for (int waited = 0; waited < ConfigureIdleWaitMs && !CConfigureHandle::Instance()->isIdle(); waited += 10)
        QThread::msleep(10);
    // Stopping the dispatch thread stops every module and releases the context.
    delete g_appThread;
    g_appThread = nullptr;
    CReachabilityCheck::stopAll();
    // Waits for a callback in progress on another thread, then forbids new ones.
    CPlayWindowManager::Instance()->clearHostCallback();
    CErrorLog::Instance()->flush();
    return 0;
}

TAVRIN_API int Tavrin_Client_RegisterAllCallback(int slot, int kind, TavrinDrawCallback callback, void *userData)
{
    CDataCenter::Instance()->registerDrawCallback(slot, kind, callback, userData);
    return 1;
}

TAVRIN_API int Tavrin_Client_GetVendorCap()
{
    return SupportedVendors;
}

TAVRIN_API int Tavrin_Client_GetPlatformCap()
{
    return LoginTypesLocalAndCloud;
}

TAVRIN_API int Tavrin_Client_CreatePlayWindow(int window, uintptr_t windowHandle, int kind)
{
    CPlayWindowManager::Instance()->bindWindow(window, windowHandle, kind);
    return 0;
}
