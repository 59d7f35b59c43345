#include "CBatchUpgrade.h"

#include "CDataCenter.h"
#include "CDevControlMdl.h"
#include "ISocketInterFace.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace tavrin {

namespace {

// Shared by the waiting worker and the SDK's step callback.
struct DeviceRun
{
    int deviceId = 0;
    CBatchUpgrade::StepSink report;
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    bool succeeded = false;
};

void onStep(long, long handle, int step, int value, void *user)
{
    auto *run = static_cast<DeviceRun *>(user);
    const int ours = CDevControlMdl::toUpgradeStep(step);
    const bool percentStep = ours == CDevControlMdl::StepSending || ours == CDevControlMdl::StepUpgrading;
    const int percent = percentStep ? value : (ours == CDevControlMdl::StepDone ? 100 : 0);
    const int error = ours == CDevControlMdl::StepFailed ? value : 0;
    run->report(run->deviceId, CBatchUpgrade::Kind, percent, ours, error, handle);
    if (ours == CDevControlMdl::StepFailed || ours == CDevControlMdl::StepDone) {
        std::lock_guard<std::mutex> lock(run->mutex);
        run->done = true;
        run->succeeded = ours == CDevControlMdl::StepDone;
        run->ended.notify_all();
    }
}

} // namespace

void CBatchUpgrade::run(const QString &firmware, const QList<int> &devices, const StepSink &report,
                        const std::atomic<bool> &stopping)
{
    int failed = 0;
    for (int deviceId : devices) {
        if (stopping)
            return;
        if (!upgradeOne(firmware, deviceId, report, stopping))
            ++failed;
    }
    // The batch's end: device -1, with the number of devices that failed.
    report(-1, Kind, 100, CDevControlMdl::StepDone, 0, failed);
}

bool CBatchUpgrade::upgradeOne(const QString &firmware, int deviceId, const StepSink &report,
                               const std::atomic<bool> &stopping)
{
    Tavrin_DeviceInfo device;
    if (!CDataCenter::Instance()->copyDevice(deviceId, &device) || device.LoginHandle <= 0) {
        report(deviceId, Kind, 0, CDevControlMdl::StepFailed, TAVRIN_ERR_OFFLINE, 0);
        return false;
    }
    ISocketInterFace *socket = GetSocketInterFace(device.DeviceType, device.Vendor);
    if (!socket) {
        report(deviceId, Kind, 0, CDevControlMdl::StepFailed, TAVRIN_ERR_NOT_SUPPORTED, 0);
        return false;
    }
    // The callback may still run after a time-out, so the run outlives this call when needed.
    auto run = std::make_shared<DeviceRun>();
    run->deviceId = deviceId;
    run->report = report;
    auto *keep = new std::shared_ptr<DeviceRun>(run);
    const long handle = socket->StartUpgrade(device.LoginHandle, firmware, &onStep, run.get());
    if (handle < 1) {
        delete keep;
        report(deviceId, Kind, 0, CDevControlMdl::StepFailed, int(handle), 0);
        return false;
    }
    std::unique_lock<std::mutex> lock(run->mutex);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(DeviceTimeoutMs);
    while (!run->done && !stopping && std::chrono::steady_clock::now() < deadline)
        run->ended.wait_for(lock, std::chrono::milliseconds(100));
    const bool done = run->done;
    const bool succeeded = run->succeeded;
    lock.unlock();
    if (done)
        delete keep;
    // Otherwise the SDK may still call back: keep the run alive (a small, bounded leak).
    if (!done && !stopping)
        report(deviceId, Kind, 0, CDevControlMdl::StepFailed, TAVRIN_ERR_TIMEOUT, handle);
    return succeeded;
}

} // namespace tavrin
