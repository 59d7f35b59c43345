#pragma once

#include "ClientMessage.h"

namespace tavrin {

// The live-view front of the library: posts the live-view and device-login
// requests of the exports and turns their replies and events into host
// notifications on the dispatch thread.
class CMonitorHandle
{
public:
    static constexpr int CodeLogin = 202;
    static constexpr int CodeCloseAndLogout = 204;
    static constexpr int CodeCloseByDevice = 154;
    static constexpr int CodeStopTalk = 353;
    static constexpr int CodeDeviceLost = 101;
    static constexpr int EventLoginState = 1;
    static constexpr int EventUnknownLoginLost = 35;

    static CMonitorHandle *Instance();
    static void UnInstance();

    void LoginDevice(int deviceId);
    // Closes the device's videos when it is logged in, and stops its talk.
    void ReleaseDevice(int deviceId);
    void CloseVideoByDevID(int deviceId, bool logoutAfter);
    void CloseVideosAndLogout(int deviceId);
    void PostLoginDeviceEvent(int valueA, int valueB);

    // Dispatch thread.
    void OnReply(const ClientMessage &request, const ClientMessage &reply);
    void OnEvent(const ClientMessage &event);

    // Alarms: upload of a window's alarm (1 started, 0 no upload server set).
    int UploadAlarm(int windowNo, int alarm);

private:
    CMonitorHandle() = default;
    void onDeviceState(const ClientMessage &event);
    static void post(const ClientMessage &message);
};

} // namespace tavrin
