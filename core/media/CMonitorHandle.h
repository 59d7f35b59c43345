#pragma once

#include "CAlarmLinkProcess.h"
#include "ClientMessage.h"

#include <QAtomicInt>
#include <QByteArray>
#include <QMap>
#include <QMutex>
#include <QString>
#include <cstdint>
#include <memory>

namespace tavrin {

class CAppThread;
class CMonitorProcess;

// The live-view front of the library: the exports of live view, sound,
// colour, capture, PTZ and tours post their requests here (on the caller's
// thread, never waiting), and the replies and events that concern live view
// come back on the dispatch thread, where they finish the window state and
// become host notifications.
class CMonitorHandle
{
public:
    static constexpr int CodeLogin = 202;
    static constexpr int CodeCloseAndLogout = 204;
    static constexpr int CodeBlockingLogin = 205;
    static constexpr int CodeCloseByWindow = 152;
    static constexpr int CodeCloseByCamera = 153;
    static constexpr int CodeCloseByDevice = 154;
    static constexpr int CodeStartManualRecord = 157;
    static constexpr int CodeStopManualRecord = 158;
    static constexpr int CodeSessionCall166 = 166;
    static constexpr int CodeOpenVideo = 168;
    static constexpr int CodeCapture = 170;
    // Results of a capture reply: 0 written, CaptureFailed, CaptureSilent (nothing to report).
    static constexpr int CaptureFailed = -1;
    static constexpr int CaptureSilent = 1;
    static constexpr int CodeSoundOn = 171;
    static constexpr int CodeSoundOff = 172;
    static constexpr int CodeSetColor = 173;
    static constexpr int CodeSetVolume = 174;
    static constexpr int CodeGetVolume = 175;
    static constexpr int CodeDisplayRegion = 177;
    static constexpr int CodeRenderStatus = 178;
    static constexpr int CodeFluency = 179;
    static constexpr int CodeOpenGLTest = 180;
    static constexpr int CodeReopenParked = 285;
    static constexpr int CodeStartTalk = 352;
    static constexpr int CodeStopTalk = 353;
    static constexpr int CodeDeviceLost = 101;
    static constexpr int EventLoginState = 1;
    static constexpr int EventOpenResult = 3;
    static constexpr int EventAlarmDone = 4;
    static constexpr int EventUnknownLoginLost = 35;
    static constexpr int LastLiveWindow = 255;
    static constexpr int FirstSilentWindow = 320;   // windows 320-384 tell the host nothing
    static constexpr int FirstPopupNoticeWindow = 385;

    static CMonitorHandle *Instance();
    static void UnInstance();
    // Replies and events of live view go to this handle.
    static void registerWith(CAppThread *app);

    // Device login
    void LoginDevice(int deviceId);
    // Closes the device's videos when it is logged in, and stops its talk.
    void ReleaseDevice(int deviceId);
    void CloseVideosAndLogout(int deviceId);
    void PostLoginDeviceEvent(int valueA, int valueB);
    void PostBlockingLogin(int deviceId, int valueB, int valueC, int valueD);

    // Live video
    void OpenVideo(int deviceId, int channel, int windowNo, int streamType, int opening, int ignored,
                   int displayFlag, bool closeFirst);
    void CloseVideoByWndNo(int windowNo, bool keep);
    void CloseAllVideo();
    void CloseVideoByCamera(int deviceId, int channel);
    void CloseVideoByDevID(int deviceId, bool logoutAfter);
    bool CaptureByWnd(int windowNo, const QByteArray &folderOrPath);
    int CaptureByChannel(int deviceId, int channel, const QByteArray &folderOrPath, int value);
    bool OpenSound(int windowNo);
    bool CloseSound(int windowNo);
    bool SetColorInfo(int windowNo, int brightness, int contrast, int saturation, int hue);
    bool GetColorInfo(int windowNo, int *brightness, int *contrast, int *saturation, int *hue);
    bool DisplayRegion(int windowNo, const int firstPoint[2], const int secondPoint[2], int valueA, int valueB,
                       uint8_t flag);
    int SetPlayRenderStatus(int firstPort, int endPort, uint8_t on);
    int SetFluencyLevel(int level);
    int IsSupportOpenGL();
    bool GetVideoSize(int windowNo, int *width, int *height);
    void SendPTZCommand(int windowNo, int command, int speed, int value);
    // Sets the fisheye display kind of the window that shows the device channel.
    int SetFishEyeMode(int deviceId, int channel, int mode);

    // Tours
    bool StartTour(int firstWindow, int group);
    bool StopTour();
    int GetPlayMode() const;
    CMonitorProcess *tourThread() const { return m_tour.get(); }

    // Dispatch thread.
    void OnReply(const ClientMessage &request, const ClientMessage &reply);
    void OnEvent(const ClientMessage &event);

    // Local recording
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

    // answer: the operator switched the plan on just now; a start that
    // cannot happen switches it off again and tells the host why.
    void StartPlanRecordByWnd(int windowNo, const QString &folder, bool answer = false);
    void StopPlanRecordByWnd(int windowNo);
    void StartPlanRecordByChannel(int deviceId, int channel, const QString &folder);
    void StopPlanRecordByChannel(int deviceId, int channel);
    void StopAllRecord();
    void StartAlarmRecord(int deviceId, int channel, int alarmType, int64_t start, int64_t stop);
    void StopAlarmRecord(int deviceId, int channel, int alarmType, int64_t start, int64_t stop);
    void StartDevAlarmRecord(int deviceId, int channel, int alarmType, int64_t start, int64_t stop, int port);
    void StopDevAlarmRecord(int deviceId, int channel, int alarmType, int port);
    // Manual recording of a window: the folder, or the context's record folder when empty.
    void StartManualRecord(int windowNo, const QString &folder);
    void StopManualRecord(int windowNo);
    // Not called in the library at present.
    // Stops the manual recording of the device channel (158 without a window).
    void StopManualRecordByChannel(int deviceId, int channel);
    // Starts or stops the window's manual recording, by its channel's recording flag.
    void SwitchManualRecord(int windowNo);
    // 174: the volume of the channel's stream; 175: asks the module for it.
    void SetVolume(int deviceId, int channel, int value);
    void RequestVolume(int deviceId, int channel);
    // Class 7 subtype 0 with every value 0.
    void NotifyHostClassSeven();
    // Event 10 (dispatch thread): indexes the closed file, or deletes a file too small to play.
    void OnRecordFileClosed(const ClientMessage &event);
    static constexpr qint64 SmallestKeptFile = 3000;
    // Parameter of event 10: 1 when the file is a manual recording's.
    static constexpr int ManualFileParam = 10;
    // Alarms: alarm-link play mode (1) and the upload of a window's alarm
    // (1 started, 0 no upload server set).
    int StartAlarmLink(int firstWindow);
    int StopAlarmLink();
    CAlarmLinkProcess *alarmLinkThread() const { return m_alarmLink.get(); }
    int UploadAlarm(int windowNo, int alarm);
    // The snapshot path of a capture without a caller path: "<capture folder>/<stamp>.bmp".
    static QByteArray snapshotPath();

private:
    CMonitorHandle();
    ~CMonitorHandle();
    void onDeviceState(const ClientMessage &event);
    void onOpenVideoResult(const ClientMessage &event);
    void onCloseByWindowReply(const ClientMessage &request);
    void onCloseByCameraReply(const ClientMessage &request);
    void reopenParked(const ClientMessage &request);
    void reserveWindowsOf(int deviceId, bool notify);
    void openPlannedChannels(int deviceId);
    void noteManualRecording(const ClientMessage &event);
    void indexClosedFile(const ClientMessage &event, const QString &path);
    // Local recording
    int planWindowOf(int deviceId, int channel) const;
    static void postAlarmRecord(int code, int deviceId, int channel, int alarmType, int64_t start, int64_t stop);
    static void post(const ClientMessage &message);
    static void postDeviceLost(int deviceId);

    std::unique_ptr<CMonitorProcess> m_tour;
    // Open requests parked under a key (request 285 reopens them).
    QMutex m_parkedMutex;
    QMap<int, ClientMessage> m_parked;
    QAtomicInt m_parkedKeys;

    // Alarms
    std::unique_ptr<CAlarmLinkProcess> m_alarmLink;
};

} // namespace tavrin
