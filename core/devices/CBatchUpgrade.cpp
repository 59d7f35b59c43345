#include "CBatchUpgrade.h"

#include "CDataCenter.h"
#include "CDevControlMdl.h"
#include "CUpgradeRun.h"
#include "ISocketInterFace.h"

namespace tavrin {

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
    CUpgradeRun run(deviceId, Kind, report);
    const long handle = run.startFromFile(socket, device.LoginHandle, firmware);
    if (handle < 1) {
        report(deviceId, Kind, 0, CDevControlMdl::StepFailed, int(handle), 0);
        return false;
    }
    const bool ended = run.waitForEnd(stopping, DeviceTimeoutMs);
    // An upgrade that is still running when the batch stops or gives up ends
    // here, so that its steps end before the failure is told.
    run.stop();
    if (!ended && !stopping)
        report(deviceId, Kind, 0, CDevControlMdl::StepFailed, TAVRIN_ERR_TIMEOUT, handle);
    return run.succeeded();
}

} // namespace tavrin
