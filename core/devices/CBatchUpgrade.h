#pragma once

#include "CUpgradeRun.h"

#include <QList>
#include <QString>
#include <atomic>

namespace tavrin {

// Upgrades a list of devices with one firmware file, one device after the
// other, reporting each step; the end of the batch is reported for device -1.
class CBatchUpgrade
{
public:
    static constexpr int Kind = 2;
    // Longest wait for one device's upgrade to end.
    static constexpr int DeviceTimeoutMs = 15 * 60 * 1000;

    // (device, kind, percent, step, error, further value)
    using StepSink = CUpgradeRun::StepSink;

    static void run(const QString &firmware, const QList<int> &devices, const StepSink &report,
                    const std::atomic<bool> &stopping);

private:
    // 1 when the device's upgrade ended with success.
    static bool upgradeOne(const QString &firmware, int deviceId, const StepSink &report,
                           const std::atomic<bool> &stopping);
};

} // namespace tavrin
