// CModelManager: the device-status poller. Every 30 s of the injectable
// clock it asks each logged-in device for its digital-channel states, channel
// names and status report; the answers reach the models as gateway notices.
#include "CModelManager.h"

#include "CGlobalLogic.h"
#include "CMyThread.h"
#include "Clock.h"
#include "GuiLogging.h"

#include <chrono>

namespace {
// Real time between two looks at the clock while waiting: a test clock moved
// forward is noticed this late at most; a stop is noticed at once.
constexpr unsigned long kClockLookMs = 20;
constexpr int kVendorWithoutStatus = DEVICE_VENDOR_OTHER_7;
} // namespace

void CModelManager::startStatusThread()
{
    if (m_statusThread->isRunning())
        return;
    m_stopStatusThread = false;
    m_statusThread->start(QThread::InheritPriority);
}

void CModelManager::stopStatusThread()
{
    {
        std::lock_guard<std::mutex> lock(m_wakeMutex);
        m_stopStatusThread = true;
        m_wake.notify_all();
    }
    m_statusThread->wait();
}

CModelManager::StatusRequests CModelManager::statusRequestsFor(const Tavrin_DeviceInfo &device)
{
    StatusRequests requests;
    if (device.LoginHandle <= 0)
        return requests;
    const bool vendor7 = device.Vendor == kVendorWithoutStatus;
    requests.decoderStatus = vendor7 ? device.AnalogChannels + device.DigitalChannels > 0 : device.DigitalChannels > 0;
    requests.channelNames = device.DeviceType != DEVICE_KIND_IPC && !vendor7;
    requests.statusReport = !vendor7;
    return requests;
}

void CModelManager::statusThreadProc(intptr_t self)
{
    reinterpret_cast<CModelManager *>(self)->checkDeviceStatus();
}

void CModelManager::checkDeviceStatus()
{
    while (!m_stopStatusThread) {
        // Every group and device, however many: the lists grow as they must.
        for (const Tavrin_DeviceGroupInfo &group : CGlobalLogic::allGroups()) {
            if (m_stopStatusThread)
                break;
            for (const Tavrin_DeviceInfo &device : CGlobalLogic::devicesOfGroup(group.ID)) {
                if (m_stopStatusThread)
                    break;
                pollDevice(device);
            }
        }
        waitForNextPass();
    }
    qCDebug(lcGateway) << "JudgeDeviceStatus Thread Exit";
}

void CModelManager::pollDevice(const Tavrin_DeviceInfo &device)
{
    const StatusRequests requests = statusRequestsFor(device);
    if (requests.decoderStatus)
        emit getDecoderStatus(device.ID, nullptr);
    if (requests.channelNames)
        emit getChannelName(device.ID, nullptr);
    if (requests.statusReport && CGlobalLogic::exists())
        CGlobalLogic::Instance()->getOemDeviceStatusInfo(device.ID);
}

void CModelManager::waitForNextPass()
{
    const int64_t due = Clock::instance().monotonicMs() + kPollIntervalMs;
    std::unique_lock<std::mutex> lock(m_wakeMutex);
    while (!m_stopStatusThread && Clock::instance().monotonicMs() < due)
        m_wake.wait_for(lock, std::chrono::milliseconds(kClockLookMs));
}
