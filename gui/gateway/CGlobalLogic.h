#pragma once

#include "CGatewayBase.h"

#include <QByteArray>
#include <QDateTime>
#include <QMutex>
#include <QString>
#include <atomic>

// The GUI program's one gateway to the core library: the wrappers and the
// notification mapping both programs share (CGatewayBase), and what only the
// GUI program has: operation-log records, alarm sounds and snapshots, tours,
// talk, downloads and the notifications of those.
class CGlobalLogic : public CGatewayBase
{
    Q_OBJECT
public:
    static constexpr int kConfigBufferSize = 528;

    static CGlobalLogic *Instance();
    static void UnInstance();
    static bool exists();

    // An operation-log record stamped now (row id -1).
    static Tavrin_LogInfo operationRecord(int subtype, int device, int channel, const QByteArray &info);

    int getGroupInfoByName(const QString &name, Tavrin_DeviceGroupInfo *info);
    // Channels of the device that can be used now; 0 for an unknown device.
    int getOnlineChannelCount(int device);
    // 1 when the library took the request, else 0.
    int deviceLogin(int device);
    int deviceLogout(int device);
    int clearDevLog(QString name);
    int sendPTZCtrl(int device, int channel, int command, int value, int speed);
    // Writes the address change of a device to the operation log; the
    // lookup's result (0 for no device ID).
    int writeLocalLogInfo(int device);

    // Tours.
    int getTourGroupCount();
    int getFirstTourGroup(Tavrin_TourGroupInfo *group);
    int getNextTourGroup(Tavrin_TourGroupInfo *group);
    int getTourGroup(int id, Tavrin_TourGroupInfo *group);
    int editTourGroup(int id, Tavrin_TourGroupInfo *group);
    int getTourProjectsCountByGroupID(int group);
    int loadTourGroups();
    int isTourGroupNameExist(const QString &name);
    int appendTourGroup(Tavrin_TourGroupInfo *group);
    int removeTourGroup(int id);
    int loadTourProjects(int group);
    int isTourProjectNameExist(const QString &name, int group);

    // Saved views.
    int createViewProject(const QString &name, int firstWindow, int windowCount);
    int getViewProject(int id, Tavrin_ViewProjectInfo *view);

    int getDeviceAlarmSettingConfig(int device, int channel, Tavrin_ChannelAlarmSettings *settings);
    int setDeviceAlarmSettingConfig(int device, int channel, Tavrin_ChannelAlarmSettings *settings);
    // Manual alarm output: the value travels in the request itself.
    int setDeviceAlarmOut(int device, int value);

    int setAlarmRecordPath(const QString &folder);
    QString getAlarmRecordPath();

    // Opens the available channels of a device in consecutive windows of
    // the page; the number opened.
    int startDevicePreview(int device, int firstWindow, int pageFirstWindow, int maxCount, int stream,
                           int pageWindowCount);
    // Reopens the saved live windows (preview.xml) of the devices online
    // now: their connect notice may have come before the list was read.
    void reopenResumedWindowsOfOnlineDevices();
    int openTalk(int port, bool open);
    int openAudioRecord(AudioDataCallback callback, int bitsPerSample, int sampleRate, int bytesPerDelivery,
                        int reserved, void *user, int decoderKind);
    int closeAudioRecord(int decoderKind);
    int inputAudioData(int port, const char *data, int length);
    int startTour(int group, int startIndex);
    int stopAllPlayback();
    // Downloads; each started download is written to the operation log.
    int startDownloadRecordFile(Tavrin_RecordInfo *record);
    int downloadByTime(Tavrin_DownloadByTimeInfo *request);
    int stopDownloadRecordByTime(int key);
    // The library's copy of the device's status block (1), else its result.
    int getDeviceStatusBlock(int device, Tavrin_DeviceStatusInfo *block);
    // Alarm recording from the pre-record time before now to holdSeconds after it.
    int startDevAlarmRecord(int device, int channel, int alarmType, int holdSeconds, int window);
    int stopDevAlarmRecord(int device, int channel, int alarmType, int window);
    // Asks every live-view page to close its videos; the page whose first
    // window is value does.
    void closeAllVideo(int value);

    // The live-view page that runs a tour (null when none).
    void setTourPage(QObject *page);
    QObject *tourPage() const;

    // 0 none, 1 device playback, 2 local playback.
    int playbackKind() const;

signals:
    void showFullScreenSig(bool full);
    void deviceSubDisconnect(long device, long channel);
    void closeAllVideoByClose(int window);
    void emitConverSuccess();
    void emitRemoveConverFile(QString path);
    void tourGroupAdd(Tavrin_TourGroupInfo group);
    void tourGroupRemoved(int group);
    void devAlarmOutResult(int result);
    void notifyClearLogResult(long device, int result);
    void alarmLinkChangeWindowMode(int mode);
    void changeVideoProportion(int window, bool on);
    void openTalkFail(long device);
    // A live open of window failed; result is the library's result code.
    void openVideoFailed(int window, int result);

public slots:
    void onDevSubDisconnect(long device, long channel);
    void onUpdateRealPlayStatus(long device, int channel, int status, int result) override;
    void onAlarmInfo(Tavrin_LogInfo record) override;
    void onUpdateTalkStatus(long device, int status) override;
    void onNotifyClearLogResult(long device, int result);
    void onOpenTalkFail(long device);
    void onDevAlarmOutResult(int result);
    void onRemoveConverFile(QString path);
    // Snapshots of an alarm's channel as its alarm settings ask.
    void onAlarmCapture(Tavrin_LogInfo record);

protected:
    bool mapProgramEvent(const ClientEvent &event) override;
    // Only the kinds the alarm settings turn on.
    bool acceptsAlarm(int type) const override;
    // The end of a file also writes the playback's log record.
    void handlePlaybackProgress(int window, int value, int64_t seconds) override;
    // Also the windows of the live pages saved at the last exit, and only
    // channels that can be used now.
    void reopenDeviceWindows(int device) override;
    CWindowBindings &windowBindings() override;

private:
    CGlobalLogic();
    ~CGlobalLogic() override;
    void connectSelf();

    bool mapDeviceEvent(const ClientEvent &event);
    bool mapWindowResult(const ClientEvent &event);
    void updatePlaybackKind(intptr_t source);

    // Operation-log records.
    static void queueLogRecord(const Tavrin_LogInfo &record);
    void writeRecordLogInfo(int device, int channel, bool start);
    void writePlaybackLogInfo(int device, int channel, int state, int source);
    void writePtzLogInfo(int device, int channel);
    void writeSoundLogInfo(int device, int channel, int state);
    void writeColorLogInfo(int device, int channel);
    void writeLoginLogInfo();
    void writeViewLogInfo(const Tavrin_ViewProjectInfo &view);

    void playAlarmSound(const Tavrin_LogInfo &record);

    static CGlobalLogic *s_instance;

    // Set on the GUI thread, read by the callback on library threads.
    std::atomic<QObject *> m_tourPage{nullptr};
    std::atomic<QObject *> m_alarmLinkPage{nullptr};   // nothing sets it
    mutable QMutex m_playbackMutex;             // guards the three playback fields
    int m_lastPlaybackDevice = 0;
    int m_lastPlaybackChannel = 0;
    int m_playbackKind = 0;
    QByteArray m_configBuffer;
};
