#include "CUpgradeRun.h"

#include "CDevControlMdl.h"
#include "ISocketInterFace.h"

#include <chrono>
#include <utility>

namespace tavrin {

namespace {
constexpr int StopPollMs = 100; // how soon a wait sees its stopping flag
}

CUpgradeRun::CUpgradeRun(int deviceId, int kind, StepSink sink)
    : m_deviceId(deviceId)
    , m_kind(kind)
    , m_sink(std::move(sink))
{
}

CUpgradeRun::~CUpgradeRun()
{
    stop();
}

long CUpgradeRun::startFromFile(ISocketInterFace *socket, long login, const QString &firmwarePath)
{
    return started(socket, socket->StartUpgrade(login, firmwarePath, &CUpgradeRun::onStep, this));
}

long CUpgradeRun::startOnline(ISocketInterFace *socket, long login, const QByteArray &versionBlock)
{
    return started(socket, socket->StartOnlineUpgrade(login, versionBlock, &CUpgradeRun::onStep, this));
}

long CUpgradeRun::started(ISocketInterFace *socket, long handle)
{
    if (handle >= 1) {
        m_socket = socket;
        m_handle = handle;
    }
    return handle;
}

bool CUpgradeRun::waitForEnd(const std::atomic<bool> &stopping, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_ended && !stopping && std::chrono::steady_clock::now() < deadline)
        m_endedCondition.wait_for(lock, std::chrono::milliseconds(StopPollMs));
    return m_ended;
}

bool CUpgradeRun::succeeded() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_succeeded;
}

void CUpgradeRun::stop()
{
    // The SDK keeps an ended upgrade until it is stopped too.
    if (m_socket)
        m_socket->StopUpgrade(m_handle);
    m_socket = nullptr;
    m_handle = 0;
}

void CUpgradeRun::onStep(long, long handle, int sdkStep, int value, void *user)
{
    auto *run = static_cast<CUpgradeRun *>(user);
    const int step = CDevControlMdl::toUpgradeStep(sdkStep);
    const bool percentStep = step == CDevControlMdl::StepDownloading || step == CDevControlMdl::StepSending
                             || step == CDevControlMdl::StepUpgrading;
    const int percent = percentStep ? value : (step == CDevControlMdl::StepDone ? 100 : 0);
    const int error = step == CDevControlMdl::StepFailed ? value : 0;
    run->m_sink(run->m_deviceId, run->m_kind, percent, step, error, handle);
    if (step != CDevControlMdl::StepFailed && step != CDevControlMdl::StepDone)
        return;
    std::lock_guard<std::mutex> lock(run->m_mutex);
    run->m_ended = true;
    run->m_succeeded = step == CDevControlMdl::StepDone;
    run->m_endedCondition.notify_all();
}

} // namespace tavrin
