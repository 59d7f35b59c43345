#pragma once

#include "CProcessBase.h"
#include "ISocketInterFace.h"

#include <QHash>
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
    static constexpr int CodeUpgrade = 361;
    static constexpr int CodeModifyIp = 364;
    static constexpr int CodeLogout = 203;
    // Event towards the host side: one upgrade step.
    static constexpr int EventUpgradeStep = 361;
    enum UpgradeStep { StepFailed = 0, StepDone = 1, StepStarted = 2, StepDownloading = 3, StepSending = 4,
                       StepUpgrading = 5 };

    // The player port that plays the device's side of a talk.
    static constexpr int TalkPlayerPort = 498;
    static constexpr int MicBits = 16;
    static constexpr int MicRate = 8000;
    static constexpr int MicBlockBytes = 640;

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
    void postUpgradeStep(int deviceId, int kind, int percent, int step, int error, long handle);
    static void onUpgradeStep(long login, long handle, int step, int value, void *user);

    // One talk: the device's audio goes to the talk port, the microphone's to the device.
    struct Talk
    {
        ISocketInterFace *socket = nullptr;
        std::atomic<long> handle{0};
        int vendor = 0;
        bool microphone = false;
        bool player = false;
    };
    static void onDeviceAudio(long handle, int kind, const unsigned char *data, int length, void *user);
    static void onMicrophone(const char *data, int length, void *user);

    QHash<int, std::shared_ptr<Talk>> m_talks; // by device ID, module thread only
};

} // namespace tavrin
