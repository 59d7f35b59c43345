#pragma once

#include "CDeviceWorker.h"
#include "CProcessBase.h"
#include "ISocketInterFace.h"

#include <QHash>
#include <QList>
#include <QString>
#include <memory>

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

protected:
    int onRequest(const ModuleMessage &message) override;

private:
    struct UpgradeContext
    {
        CDevControlMdl *module = nullptr;
        int deviceId = 0;
        int kind = 1;
    };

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
    static void onUpgradeStep(long login, long handle, int step, int value, void *user);

    QHash<int, std::shared_ptr<class CTalkSession>> m_talks; // by device ID, module thread only
    CDeviceWorker m_upgradeWorker;
    CDeviceWorker m_addressWorker;
};

} // namespace tavrin
