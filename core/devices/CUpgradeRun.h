#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace tavrin {

class ISocketInterFace;

// One device's firmware upgrade in the SDK, from a file or to an online
// version: its steps, in the library's numbering, go to a sink on the SDK's
// threads until it ends. The run is the SDK's user data, so it ends the
// upgrade before it goes: once stop() (or the destructor) has returned, the
// SDK calls neither the run nor the sink again.
class CUpgradeRun
{
public:
    // (device, kind, percent, step, error, upgrade handle)
    using StepSink = std::function<void(int, int, int, int, int, long)>;

    CUpgradeRun(int deviceId, int kind, StepSink sink);
    ~CUpgradeRun();
    CUpgradeRun(const CUpgradeRun &) = delete;
    CUpgradeRun &operator=(const CUpgradeRun &) = delete;

    // The SDK's upgrade handle, or its failure (below 1). The started step
    // may reach the sink before these return.
    long startFromFile(ISocketInterFace *socket, long login, const QString &firmwarePath);
    long startOnline(ISocketInterFace *socket, long login, const QByteArray &versionBlock);

    // Waits until the upgrade has ended (done or failed), stopping is set or
    // the time is up; true when it has ended.
    bool waitForEnd(const std::atomic<bool> &stopping, int timeoutMs);
    bool succeeded() const;

    // Ends the upgrade in the SDK, running or not, and waits for its threads.
    // Not from the sink.
    void stop();

private:
    static void onStep(long login, long handle, int sdkStep, int value, void *user);
    long started(ISocketInterFace *socket, long handle);

    const int m_deviceId;
    const int m_kind;
    const StepSink m_sink;
    ISocketInterFace *m_socket = nullptr; // the owner's thread only
    long m_handle = 0;
    mutable std::mutex m_mutex;
    std::condition_variable m_endedCondition;
    bool m_ended = false;
    bool m_succeeded = false;
};

} // namespace tavrin
