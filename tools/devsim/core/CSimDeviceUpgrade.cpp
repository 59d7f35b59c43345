// CSimDevice: firmware upgrades, from an image the client sends or to the
// online version that the device's upgrade record offers.
#include "CSimDevice.h"

#include "MaintenanceSeeds.h"
#include "SetwrightRecordIds.h"

#include <chrono>
#include <cstring>
#include <thread>

using simwire::CWireConnection;
using simwire::Message;

namespace devsim {

namespace {

// Result codes shared with the network SDK stand-in (HexalonErrors.h).
constexpr int Ok = 0;
constexpr int ErrInvalidParam = -10002;
constexpr int UpgradeInvalidFormat = -11805;
constexpr int UpgradeInvalidVersion = -11810;

// Upgrade steps as the SDK stand-in reports them.
constexpr int StepFailed = 0;
constexpr int StepDone = 1;
constexpr int StepDownloading = 3;
constexpr int StepWriting = 5;

constexpr size_t MaxUpgradeBytes = 64u << 20;
constexpr auto StepPause = std::chrono::milliseconds(50);

bool sendStep(CWireConnection &wire, int step, int value)
{
    Message event;
    event.type = simwire::Event;
    event.json["step"] = step;
    event.json["value"] = value;
    return wire.send(event);
}

// Steps of 0, 25 ... 100 percent; false when the client went away.
bool sendPercentSteps(CWireConnection &wire, int step)
{
    for (int percent = 0; percent <= 100; percent += 25) {
        if (!sendStep(wire, step, percent))
            return false;
        std::this_thread::sleep_for(StepPause);
    }
    return true;
}

// The version file name at the start of an online version block.
std::string versionName(const std::string &block)
{
    const size_t width = std::min(block.size(), MaintenanceRecord::OnlineNameSize);
    return std::string(block.data(), strnlen(block.data(), width));
}

} // namespace

void CSimDevice::serveUpgrade(CWireConnection &wire, const Message &open)
{
    const int status = takeFailure("upgrade");
    const int64_t size = open.json.get("size", 0).asInt64();
    const int refused = status != Ok ? status : (size <= 0 || size_t(size) > MaxUpgradeBytes ? ErrInvalidParam : Ok);
    if (!wire.send(simwire::makeReply(open, refused)) || refused != Ok)
        return;
    std::string head;
    int64_t received = 0;
    for (;;) {
        Message in;
        if (wire.receive(&in, 30000) != CWireConnection::Received)
            return;
        if (in.type == simwire::End)
            break;
        if (head.size() < 4)
            head += in.payload.substr(0, 4 - head.size());
        received += int64_t(in.payload.size());
    }
    // Firmware images of the simulated family start with "HXFW".
    if (received != size || head != "HXFW") {
        sendStep(wire, StepFailed, UpgradeInvalidFormat);
        return;
    }
    if (sendPercentSteps(wire, StepWriting))
        finishUpgrade(wire, m_counters.upgrades);
}

// The block names the version to fetch; only the one the device offers is
// there to fetch.
void CSimDevice::serveOnlineUpgrade(CWireConnection &wire, const Message &open)
{
    const int status = takeFailure("upgrade");
    const bool wholeBlock = open.payload.size() == MaintenanceRecord::OnlineVersionSize;
    const int refused = status != Ok ? status : (wholeBlock ? Ok : ErrInvalidParam);
    if (!wire.send(simwire::makeReply(open, refused)) || refused != Ok)
        return;
    const std::string wanted = versionName(open.payload);
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_lastOnlineVersion = wanted;
    }
    if (wanted.empty() || wanted != offeredOnlineVersion()) {
        sendStep(wire, StepFailed, UpgradeInvalidVersion);
        return;
    }
    if (sendPercentSteps(wire, StepDownloading) && sendPercentSteps(wire, StepWriting))
        finishUpgrade(wire, m_counters.onlineUpgrades);
}

// The new firmware written: counted, logged, told, and the device reboots
// once the client has closed the connection (or after a second).
void CSimDevice::finishUpgrade(CWireConnection &wire, std::atomic<int> &counter)
{
    ++counter;
    m_log.add(1, 7, now(), -1, "admin", "Firmware");
    sendStep(wire, StepDone, 0);
    Message ignored;
    wire.receive(&ignored, 1000);
    scheduleReboot();
}

std::string CSimDevice::offeredOnlineVersion()
{
    std::string record;
    if (!m_config.read(CConfigStore::Record, std::to_string(SW_UPGRADE_CONFIG), -1, &record)
        || record.size() < MaintenanceRecord::OnlineVersionOffset + MaintenanceRecord::OnlineVersionSize)
        return {};
    return versionName(record.substr(MaintenanceRecord::OnlineVersionOffset, MaintenanceRecord::OnlineVersionSize));
}

} // namespace devsim
