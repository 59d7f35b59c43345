#pragma once

#include "CDeviceWorker.h"
#include "CProcessBase.h"
#include "ISocketInterFace.h"

#include <QHash>
#include <QList>
#include <QString>
#include <memory>
#include <vector>

namespace tavrin {

// The device-control module: talk, reboot, time, clearing the device log,
// firmware upgrades with their progress, and address changes of devices.
class CDevControlMdl : public CProcessBase
{
public:
    static constexpr int CodeStartTalk = 352;
    static constexpr int CodeStopTalk = 353;
    static constexpr int CodeReleaseDevice = 354;
    static constexpr int CodeReboot = 355;
    static constexpr int CodeSyncTime = 356;
    static constexpr int CodeClearLog = 357;
    static constexpr int CodeChannelNames = 358;
    static constexpr int CodeDecoderStatus = 359;
    static constexpr int CodeOemStatus = 360;
    static constexpr int CodeUpgrade = 361;
    static constexpr int CodeBatchUpgrade = 362;
    static constexpr int CodeAutoAddress = 363;
    static constexpr int CodeModifyIp = 364;
    static constexpr int CodeLogout = 203;
    // Events towards the host side: one upgrade step; an address proposal.
    static constexpr int EventUpgradeStep = 361;
    static constexpr int EventAutoAddress = 363;
    // Upgrade modes of Tavrin_Client_StartDeviceUpgrade: a firmware file's
    // path (its bytes), or the online version block a device offered, which
    // the device fetches itself.
    static constexpr int UpgradeFromFile = 0;
    static constexpr int UpgradeOnline = 1;
    static constexpr int OnlineVersionSize = 144;
    static constexpr int MaxFirmwarePath = 4096;
    enum UpgradeStep { StepFailed = 0, StepDone = 1, StepStarted = 2, StepDownloading = 3, StepSending = 4,
                       StepUpgrading = 5 };

    // A batch upgrade: the firmware file and the devices in their order.
    struct BatchUpgradeJob
    {
        QString firmware;
        QList<int> devices;
    };

    // The maker SDK's upgrade steps in the library's numbering.
    static int toUpgradeStep(int sdkStep);

    explicit CDevControlMdl(IMessageRouter *router);
    ~CDevControlMdl() override;

    // Ends every upgrade that runs, single and batch, and waits for the SDK's
    // threads: none calls this module afterwards. The module's thread ends
    // first, so that no upgrade starts after it.
    void endUpgrades();

protected:
    int onRequest(const ModuleMessage &message) override;

private:
    static constexpr int SingleUpgradeKind = 1;

    int startTalk(int deviceId);
    int stopTalk(int deviceId);
    int reboot(int deviceId);
    int syncTime(int deviceId);
    int clearLog(int deviceId);
    int upgrade(const ModuleMessage &message);
    int modifyIp(const ModuleMessage &message);
    int channelNames(const ClientMessage &m);
    int decoderStatus(const ClientMessage &m);
    int oemStatus(int deviceId);
    int batchUpgrade(const ModuleMessage &message);
    int autoAddress(const ModuleMessage &message);
    void postUpgradeStep(int deviceId, int kind, int percent, int step, int error, long handle);

    QHash<int, std::shared_ptr<class CTalkSession>> m_talks; // by device ID, module thread only
    // Single-device upgrades, module thread only (and after it has ended).
    // An ended one stays until the module stops: the device reboots once its
    // connection closes, and another upgrade may follow first.
    std::vector<std::unique_ptr<class CUpgradeRun>> m_upgrades;
    CDeviceWorker m_upgradeWorker;
    CDeviceWorker m_addressWorker;
};

} // namespace tavrin
