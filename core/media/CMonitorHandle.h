#pragma once

#include "ClientMessage.h"

#include <QString>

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

    // Local recording
    static constexpr int CodeStartManualRecord = 157;
    static constexpr int CodeStopManualRecord = 158;
    static constexpr int CodeStartPlanRecord = 159;
    static constexpr int CodeStopPlanRecord = 160;
    static constexpr int CodeStopAllRecord = 161;
    static constexpr int CodeStartAlarmRecord = 162;
    static constexpr int CodeStopAlarmRecord = 163;
    static constexpr int CodeStartDevAlarmRecord = 164;
    static constexpr int CodeStopDevAlarmRecord = 165;
    static constexpr int EventRecordFileClosed = 10;
    static constexpr int EventDisksFull = 12;
    static constexpr int PlanWindowSearchCount = 256;

    void StartPlanRecordByWnd(int windowNo, const QString &folder);
    void StopPlanRecordByWnd(int windowNo);
    void StartPlanRecordByChannel(int deviceId, int channel, const QString &folder);
    void StopPlanRecordByChannel(int deviceId, int channel);
    void StopAllRecord();
    void StartAlarmRecord(int deviceId, int channel, int alarmType, int64_t start, int64_t stop);
    void StopAlarmRecord(int deviceId, int channel, int alarmType, int64_t start, int64_t stop);
    void StartDevAlarmRecord(int deviceId, int channel, int alarmType, int64_t start, int64_t stop, int port);
    void StopDevAlarmRecord(int deviceId, int channel, int alarmType, int port);

private:
    CMonitorHandle() = default;
    void onDeviceState(const ClientMessage &event);
    // Local recording
    int planWindowOf(int deviceId, int channel) const;
    static void post(const ClientMessage &message);
};

} // namespace tavrin
