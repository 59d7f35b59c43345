#pragma once

#include "GatewayMetaTypes.h"
#include "OrderedCall.h"
#include "TavrinClient.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QThread>
#include <cstdint>

class CWindowBindings;

// What the two programs' gateways to the core library share: the host
// callback with the mapping of the library's notifications to signals, the
// signals themselves, the wrappers of the exports both programs have, and the
// slots that reopen windows a device disconnect closed. Bastrel's and
// Chronotab's CGlobalLogic derive from it; each maps the notifications only it
// knows first (mapProgramEvent) and starts the library as its own client kind.
//
// The callback runs on library threads. Every signal argument owns its data:
// records travel by value, buffers and texts as QByteArray copies made before
// the emission, so a queued receiver never sees library memory.
class CGatewayBase : public QObject
{
    Q_OBJECT
public:
    // One notification of the library: class, subtype and six values.
    struct ClientEvent
    {
        int msgClass;
        int subtype;
        int value1;
        int value2;
        int value3;
        intptr_t value4;
        intptr_t value5;
        intptr_t value6;
    };

    // The host callback given to Tavrin_Client_Init; userData is the gateway.
    static void clientCallback(int msgClass, int subtype, int value1, int value2, int value3,
                               intptr_t value4, intptr_t value5, intptr_t value6, void *userData);
    // Progress callback of playback and downloads; -1 marks the end of a file.
    static void playbackCallback(int window, int value, int64_t seconds, void *userData);

    // Texts of library and upgrade result codes.
    static QString getErrorString(int code);
    static QString getUpgradeErrorString(int code);
    // IPv6 checks of the device network page (CIpv6Address).
    static int ipv6ToHexString(char *out, const char *address);
    static int parseIpv6Address(const char *address, unsigned char out[16]);
    static int getIpv6PrefixLength(const char *hexA, const char *hexB);
    // kind 0: only digits, letters and the 30 special characters; 1: has a
    // letter; 2: has a special character; 3: has a digit.
    static int checkTextCharacters(const QString &text, int kind);

    // Exports, results unchanged.
    // Slot n serves decode ports 64n..64n+63; kind 0 the draw callback.
    int registerAllCallback(int slot, TavrinDrawCallback callback, void *userData, int kind);
    int getVendorCap();
    int getPlatformCap();
    int createPlayWindow(int window, uintptr_t windowHandle, int kind);
    // 1 when the library's update test reports a newer version.
    int checkAppUpdate(char *buffer);

    // Users.
    int userLogin(const QString &user, const QString &password, int loginType, const QString &server);
    int checkUserExist(const QString &name);
    int getLoginedUser(Tavrin_UserInfo *user);
    int loadUserList();
    int addUser(const QString &name, const QString &password, int rights);
    int editUser(const QString &oldName, const QString &newName, const QString &password, int rights);
    int getUserPower(int right);
    int removeUser(const QString &name);
    int addDeviceToUser(const QString &name, int value);
    int removeDeviceFromUser(const QString &name, int value);

    // Devices and groups.
    int exportDevicesDB(QString path);
    int importDevicesDB(QString path);
    int getGroupList(Tavrin_DeviceGroupInfo *groups, int *count);
    int getGroupInfo(int group, Tavrin_DeviceGroupInfo *info);
    int getDeviceInfo(int device, Tavrin_DeviceInfo *info);
    int getFirstDevice(Tavrin_DeviceInfo *info, int value);
    int getNextDevice(Tavrin_DeviceInfo *info, int value);
    int getDeviceByID(const char *idText, Tavrin_DeviceInfo *info);
    int getDeviceByIP(const char *address, Tavrin_DeviceInfo *info);
    int getDeviceByCloudID(const char *serial, Tavrin_DeviceInfo *info);
    int addGroup(const QString &name);
    int removeGroup(int group);
    int addDevice(int group, int loginType, const QString &address, int port, const QString &serial,
                  const QString &user, const QString &password, const QString &name, int vendor,
                  int channelCount, int deviceType, int flag);
    int editDevice(int device, Tavrin_DeviceInfo *info);
    int removeDevice(int device);
    int loadLocalDeviceList();
    int getLocalDeviceList(int group, Tavrin_DeviceInfo *records, int *count);
    int getLanDeviceInfo(QString key, Tavrin_LanDeviceInfo *info);
    // Blocks the calling thread (the LAN search thread) for the search, then
    // reports every entry found between searchDeviceStarted and searchDeviceEnded.
    void searchDevice(int timeoutMs, bool includeAdded, int mode);
    int loadViewProjects();
    int rebootDevice(int device);
    int sycDeviceTime(int device);
    int queryDeviceLogInfo(QString name, int spare, int type, const QDateTime &begin, const QDateTime &end,
                           int pageRequest);
    int sendPTZCommand(int window, int command, int speed, int value);
    int startTalk(int device);
    int stopTalk(int device);
    // Every group and every device of a group, however many there are.
    static QList<Tavrin_DeviceGroupInfo> allGroups();
    static QList<Tavrin_DeviceInfo> devicesOfGroup(int group);

    // Tours and saved views.
    int getTourProjectsCount();
    int getTourProject(int id, Tavrin_ProjectInfo *project);
    int editTourProject(int id, Tavrin_ProjectInfo *project);
    int appendTourProject(Tavrin_ProjectInfo *project);
    int removeTourProject(int id);
    int stopTour();
    int isTouring();
    int removeViewProject(int id);

    // Device configuration.
    int getDeviceConfig(int device, int channel, int command, char *buffer, int length, int extra);
    int setDeviceConfig(int device, int channel, int command, const char *data, int length);
    int getDeviceConfig_V2(int device, int channel, int command, void *record, int length, int extra);
    int setDeviceConfig_V2(int device, int channel, int command, const void *record, int length);
    int setAlarmSettings(int window, Tavrin_ChannelAlarmSettings *settings);
    int getAlarmArmConfig(int a, int b, int c, int d);
    int setAlarmArmConfig(int a, int b, int c, int d);
    int searchWifiDevices(int device, int channel, char *buffer);
    int startDeviceUpgrade(int device, const char *firmware, int mode, int spare);
    int modifyIPWithoutLogin(const QString &key, const QString &address, int port, const QString &mask,
                             const QString &gateway, const QString &user, const QString &password);
    int modifyDeviceIP(int device, const Tavrin_ModifyIPInfo *request);

    // Folders.
    int setCapturePath(const QString &folder);
    QString getCapturePath();
    int setDownloadPath(const QString &folder);
    QString getDownloadPath();

    // Recording schedules, local recording and the local record index.
    static Tavrin_WindowPlanInfo initChronotabEntry();
    int getRecordSettings(RecordSettingsInfo *settings);
    int addChronotabDevice(Tavrin_ChronotabDeviceInfo record);
    int getAllChronotabDevices(Tavrin_ChronotabDeviceInfo *buffer, int maxCount);
    int addChronotabTime(const Tavrin_ChronotabTimeInfo *plan);
    int removeChronotabTime(int device, int channel);
    int getChronotabTimeByIDandChannel(Tavrin_ChronotabTimeInfo *plan, int device, int channel);
    // The record switch of a window is its plan's Enable flag: switched on,
    // the window records now and whenever its video plays. A start the
    // library cannot make switches it off again (recordStartRefused).
    int startRecord(int window);
    int stopRecord(int window);
    int isRecording(int window);
    bool isRecordSwitchedOn(int window);
    // Decided by the switch, so a second click cancels a start still on its way.
    int switchRecord(int window);
    int stopAllRecord();
    // Alarm recording from the pre-record time before now to 15 s after it.
    int startAlarmRecord(int device, int channel, int value);
    int stopAlarmRecord(int device, int channel, int value);
    int qureyLocalRecordByChannel(int device, int channel, const QDateTime &begin, const QDateTime &end,
                                  int recordType);
    int qureyLocalRecordByWnd(int window, const QDateTime &begin, const QDateTime &end, int recordType);

    // Live view; the play windows' bindings are kept in windowBindings().
    int getWndChannelInfo(int window, long *device, int *channel);
    bool isWindowPlaying(int window);
    int startPreview(int device, int channel, int window, int stream);
    int stopPreviewByWnd(int window);
    int stopPreview(int device, int channel);
    int stopDevicePreview(int device);
    int captureByWnd(int window, int spare, const char *folder);
    // A snapshot of a device channel; folder empty: the capture folder.
    int captureByChannel(int device, int channel, int spare, int kind, const QString &folder = QString());
    int openSound(int window);
    int closeSound(int window);
    int switchSound(int window);
    int setColorInfo(int window, Tavrin_ColorInfo *color);
    int getColorInfo(int window, Tavrin_ColorInfo *color);
    bool displayRegion(int window, int x1, int y1, int x2, int y2, int valueA, int valueB, bool on);
    bool getVideoSize(int window, int *width, int *height);
    int setPlayRenderStatus(int firstWindow, int endWindow, int on);
    int setFluencylevel(int level);
    int isSupportOpenGL();
    // Fisheye display kind of the device channel shown in the window.
    int setFishEyeMode(int window, int mode);

    // Record search on a device and playback.
    int queryDeviceRecord(int device, int channel, const QDateTime &begin, const QDateTime &end, int recordType,
                          int value);
    // Plays the files one after the other; start: position in the first file
    // (an invalid time plays from its beginning).
    int playbackByFile(int window, const QList<Tavrin_RecordInfo> &files, const QDateTime &start);
    int stopPlayback(int window);
    // Pause or resume; the controls follow the state after the call.
    int pausePlayback(int window);
    int fastPlayback(int window);
    int slowPlayback(int window);
    int seekPlayback(int window, int position);
    int getPlaybackStatus(int window, int *mode);
    int playbackNextFrame(int window);
    int playbackPreFrame(int window);
    int getPlayStatus(int window, int *mode);
    int getPlaySpeed(int window);
    int stopDownloadRecordFile(int key);
    int changedRecordFormatFromH264ToAVI(QString source, QString target, int flag);

    // Device configuration by function, bit rates, status reads, upgrades, addresses.
    int getDeviceConfigByFunction(int device, int channel, int function, void *record, int subCommand, int count,
                                  const char *text);
    int setDeviceConfigByFunction(int device, int channel, int function, void *record, int subCommand, int count,
                                  const char *text);
    // The screen split of a decoder device: one window (window 0 or more) or
    // the split that holds windowCount windows. record: the caller's 16 bytes.
    int setDecoderSplitMode(int device, int windowCount, char *record, int window);
    int getDeviceEncodeConfigBitRateValue(int device, int ignored, char *record, int channel, int stream, int *block);
    int getDeviceEncodeConfigBitRateValueByFrameChanged(int device, int ignored, char *record, int channel,
                                                        char *reference, int stream, int *block);
    int getOemDeviceStatusInfo(int device);
    int startDeviceBatchUpgrade(const char *firmware, int pathLength, int *deviceIds, int count);
    int getAutoGetAddress(int device, Tavrin_LanDeviceInfo *entry);
    int enableAutoModDeviceIP(bool enable);
    int setAutoModifyIP(bool enable);
    int testIP(int value);

    // Hands face records and their picture (owned copies) to the pages.
    int setAiFaceInfo(int index, const QByteArray &faces, const QByteArray &picture, int width, int height);

    // Notifiers used by the callbacks (library threads).
    void notifyPlaybackTimePos(long window, long position, long value);
    void notifyDownloadFilesPos(long device, int channel, int position, const char *file,
                                const char *path, long value);
    void notifyDownloadByTimePos(long device, int channel, int position, const char *first,
                                 const char *second, long value);

signals:
    // A short notice for the operator (a failed capture, a reboot result, a
    // text the library sends): each program connects it to its toast.
    void message(QString text);
    void searchDeviceStarted();
    void searchedOneDevice(Tavrin_LanDeviceInfo info, int index);
    void searchDeviceEnded();
    void clearAddedDevice();
    void groupAdded(Tavrin_DeviceGroupInfo group);
    void deviceAdded(Tavrin_DeviceInfo device);
    void deviceRemoved(Tavrin_DeviceInfo device);
    void updateDeviceInfo(Tavrin_DeviceInfo device);
    void updateDeviceStatus(long device, int status);
    void playbackTimePos(long window, long position, long value);
    void playbackStateChanged();
    void playSound(QString file);
    void maximazeWindow(int window);
    void resolutionChanged(int device, int channel, int window);
    // status -1: the open failed with result (a library result code).
    void updateRealPlayStatus(long device, int channel, int status, int result);
    void closeVideoByDeviceDisConnect(long device, int channel, int window, int stream);
    void deviceConnected(long device);
    void deviceDisconected(long device);
    void realPlayStarted(long device, int channel, int stream);
    void realPlayStoped(long device, int channel);
    // A record switch the library switched off again; reason: a result code.
    void recordStartRefused(long device, int channel, int window, int reason);
    // The device's answer to a PTZ command; result 1 or more: done.
    void ptzResult(long device, int channel, int command, int result);
    void showVideoRsp(int window, long packed);
    void closeVideoRsp(int window);
    void recordSearched(long device, long channel, Tavrin_RecordInfo record, int state);
    void playbackStoped(bool stopped, long device = 0, int channel = 0, int value = 0);
    void emitChangedNextFramedStyle(bool on);
    void emitChangedPreFramedStyle(bool on);
    void emitChangedFastedStyle(bool on);
    void emitChangedSlowedStyle(bool on);
    void emitChangedPausedStyle(bool on);
    void emitChangedStopedStyle(bool on);
    // entry: the library's copy of the proposed address (an empty entry when none came).
    void updateGetAutoGetAddressInfo(long device, int result, Tavrin_LanDeviceInfo entry);
    void updateModifyDeviceIPResult(long device, int result);
    void updateModifyDeviceIPResultOnTableView(long device, int result);
    void playbackSlowedSpeed(int speed);
    void playbackFastedSpeed(int speed);
    void capturePicture(long device, int channel, int window, QString file);
    void capturePictureByDeviceConfig(long device, int channel, int window, QString file);
    void capturePictureByPlateFunction(long device, int channel, int window, QString file);
    void alarmMessage(long device, int channel, int type, bool on, QDateTime time);
    void deviceLogInfoSearch(Tavrin_LogInfo record, int state);
    void userAdded(Tavrin_UserInfo user);
    void projectAdded(Tavrin_ProjectInfo project);
    void projectRemoved(int project);
    void openPlaybackRsp(int window, long packed);
    void closePlayBackRsp(int window);
    // data: a copy of the answer's bytes (the given length).
    void deviceConfigUpdated(long device, int channel, int command, QByteArray data, int length,
                             int result);
    void deviceConfigSaved(long device, int channel, int command, int result);
    void outputModeConfigChanged(long device, int channel);
    void alarmInfo(Tavrin_LogInfo record);
    void getQualifiedRate(long device, int channel, int value, QByteArray text);
    void deviceConfigGetEncodeBitRateValue(long device, int channel, int command, QByteArray text,
                                           int value);
    void viewProjectAdded(int id, QString name);
    void clearViewProjects();
    void emitLoginfoDeviceBtnState(long device, int channel, int state);
    void notifyRebootResult(long device, int result);
    void tourChangeWindowMode(int mode);
    void groupRemoved(long group);
    void updateRecordStatus(long device, int channel, int window, bool recording);
    void updateDownloadFilesPos(long device, int channel, int position, QByteArray file,
                                QByteArray path, long value);
    void downloadByTimePosChanged(long device, int channel, int position, QString first,
                                  QString second, long value);
    void downloadByTimePosChangedOfSecond(long device, int channel, int position, QString first,
                                          QString second, long value);
    void updateDownloadFileState(long device, int channel, QByteArray file, int state);
    void updateChangedh264ToAviProgress(long handle, long progress);
    void downloadByTimeState(long device, int channel, QString file, int state);
    // names: the 64 name slots of 64 bytes; status: the decoder's status table.
    void updateChannelNames(long device, QByteArray names, int result);
    void updateDecoderStatus(long device, QByteArray status, int result);
    void updateFishEyeEnable(long device, bool enabled, int channel, int mode);
    void updateOemDeviceStatusInfo(long device);
    void updateGetDeviceConfigByFunction_LPRLightControl(long device, int channel, int function, int result, QByteArray record);
    void updateSetDeviceConfigByFunction_LPRLightControl(long device, int channel, int function, int result);
    void updateGetDeviceConfigByFunction_LPRLedSetConfig(long device, int channel, int function, int result, QByteArray record);
    void updateSetDeviceConfigByFunction_LPRLedSetConfig(long device, int channel, int function, int result);
    void updateGetDeviceConfigByFunction_LPRRecognizeMode(long device, int channel, int function, int result, QByteArray record);
    void updateSetDeviceConfigByFunction_LPRRecognizeMode(long device, int channel, int function, int result);
    void updateGetDeviceConfigByFunction_LPRBlackWhiteListMode(long device, int channel, int function, int result, QByteArray record);
    void updateSetDeviceConfigByFunction_LPRBlackWhiteListMode(long device, int channel, int function, int result);
    void updateGetDeviceConfigByFunction_LPRAutoControlGateConfig(long device, int channel, int function, int result, QByteArray record);
    void updateSetDeviceConfigByFunction_LPRAutoControlGateConfig(long device, int channel, int function, int result);
    void updateGetDeviceConfigByFunction_LPREntryExitSetConfig(long device, int channel, int function, int result, QByteArray record);
    void updateSetDeviceConfigByFunction_LPREntryExitSetConfig(long device, int channel, int function, int result);
    void updateGetDeviceConfigByFunction_LPRLedShowConfig(long device, int channel, int function, int result, QByteArray record);
    void updateSetDeviceConfigByFunction_LPRLedShowConfig(long device, int channel, int function, int result);
    void updateSetDeviceConfigByFunction_LPROpenGateConfig(long device, int channel, int function, int result);
    void updateGetDeviceConfigByFunction_LPRAreaSetConfig(long device, int channel, int function, int result, QByteArray record);
    void updateSetDeviceConfigByFunction_LPRAreaSetConfig(long device, int channel, int function, int result);
    void updateGetDeviceConfigByFunction_LPRBlackWhiteImportExportConfig(long device, int channel, int function, int result, QByteArray record);
    void config(long device);
    void updateDeviceUpgradeProgress(long device, long handle, int kind, int state, int progress,
                                     int result);
    void updateDeviceBatchUpgradeProgress(long device, long handle, int kind, int state,
                                          int progress, int result);
    void updateDeviceDisconnectStatus(long device, int status);
    void showFishEyeEnable(int window, long device, int channel);
    // picture: a copy of the picture bytes; length: their count.
    void showVideoPicture(int device, QByteArray picture, ulong length, int channel, int value5,
                          int value3);
    void showPlatePicture(long device, int channel, int window, QString plate, QByteArray picture,
                          QString text);
    // faces: contiguous Tavrin_AIFaceInfo_CV_Face records; picture: the picture bytes.
    void emitSetAiFaceInfo(int window, QByteArray faces, QByteArray picture, int width, int height);

public slots:
    // State 1: connected; the windows its disconnect closed open again.
    void onUpdateDeviceStatus(long device, int status);
    virtual void onUpdateRealPlayStatus(long device, int channel, int status, int result);
    // Remembers the window so that it reopens when the device comes back.
    void onCloseVideoByDeviceDisConnect(long device, int channel, int window, int stream);
    virtual void onAlarmInfo(Tavrin_LogInfo record);
    void onNotifyRebootResult(long device, int result);
    virtual void onUpdateTalkStatus(long device, int status);
    // Channel names and digital-channel states of a device; the answers come
    // as updateChannelNames / updateDecoderStatus with copies of their own.
    void onGetChannelName(long device, char *buffer);
    void onGetDecoderStatus(long device, char *buffer);

protected:
    CGatewayBase();
    ~CGatewayBase() override;

    // Initialises the library as the given client kind with this gateway as
    // the callback's user data, and offers the version check the library's
    // update test. Called last in the derived constructor: the callback may
    // come at once and reaches the derived class.
    void startLibrary(int clientKind);
    // Ends the library (it waits for a callback in progress); called first
    // in the derived destructor.
    void stopLibrary();

    // The notifications a program maps itself; true when it did, and the
    // common mapping is then skipped. Library threads.
    virtual bool mapProgramEvent(const ClientEvent &event);
    void mapCommonEvent(const ClientEvent &event);
    // Whether a device alarm of this kind becomes an alarm record.
    virtual bool acceptsAlarm(int type) const;
    // Playback and download progress on a library thread.
    virtual void handlePlaybackProgress(int window, int value, int64_t seconds);
    // The windows of a device that came back; by default those its disconnect
    // closed that do not play again meanwhile.
    virtual void reopenDeviceWindows(int device);
    // Restarts the window a disconnect closed on this channel, unless it
    // plays again meanwhile; true when there was one.
    bool reopenClosedWindow(int device, int channel);
    virtual CWindowBindings &windowBindings() = 0;
    // The text of a result code in the program's own toasts (the reboot result).
    virtual QString resultText(int code) const;

    void emitDeviceInfo(int deviceId);
    // Emits a signal that carries a record of the library's (a struct of
    // ours) on the gateway's thread. From a library thread Qt would copy the
    // record into the event it queues with the record type's copy (our code),
    // and hand the event over through QtCore's queue, out of
    // ThreadSanitizer's sight; here the copy travels in a call whose hand-over
    // it follows (queueOrderedCall). On the gateway's thread it emits at once.
    template<typename... Params, typename... Values>
    void emitRecord(void (CGatewayBase::*signal)(Params...), Values &&...values);
    static int channelCount(const Tavrin_DeviceInfo &device);

private:
    void mapDeviceEvent(const ClientEvent &event);
    void mapWindowVideoEvent(const ClientEvent &event);
    void mapWindowResult(const ClientEvent &event);
    void mapConfigResult(const ClientEvent &event);
    void mapLprGetResult(int value1, int value2, int value3, int value6, const QByteArray &record);
    void mapLprSetResult(int value1, int value2, int value3, int value6);
    int plateWindow(int device, int channel);
    int setWindowRecording(int window, bool on);
};

template<typename... Params, typename... Values>
void CGatewayBase::emitRecord(void (CGatewayBase::*signal)(Params...), Values &&...values)
{
    if (QThread::currentThread() == thread()) {
        (this->*signal)(std::forward<Values>(values)...);
        return;
    }
    queueOrderedCall(this, [this, signal, ... copies = std::forward<Values>(values)] { (this->*signal)(copies...); });
}
