#pragma once

#include "CSocketEventRelay.h"

#include <QThreadPool>

namespace tavrin {

// The connector of the maker's protocol family (vendors 0, 8, 9 and 10),
// over the maker's network SDK and configuration module.
class CHexalonSocket : public ISocketInterFace
{
public:
    static constexpr int CallTimeoutMs = 5000;
    static constexpr int ReachabilityTimeoutMs = 1500;

    static CHexalonSocket *Instance();

    // Starts the SDK with its disconnect and alarm callbacks going to sink;
    // cleanup() detaches the sink (waiting for a callback in progress) and
    // stops the SDK.
    void init(ISocketEventSink *sink);
    // Stops callbacks to sink (waits for one in progress) when it is the current one.
    void detachSink(ISocketEventSink *sink);
    void cleanup();

    int mapError(int sdkCode) const override;
    // Whether the mapping table has an entry for the code.
    static bool hasMapping(int sdkCode);
    // The SDK's callbacks land here, on the SDK's threads.
    void notifyDisconnect(long login);
    void notifyAlarm(long login, int alarmType, const int record[3], const QDateTime &when);

    long ConnectDevice(const Tavrin_DeviceInfo &record, Tavrin_DeviceInfo *out) override;
    long ConnectDeviceDirect(const Tavrin_DeviceInfo &record, Tavrin_DeviceInfo *out) override;
    bool DisconnectDevice(long login) override;

    long ConnectChanel(long login, int channel, int streamType, uintptr_t window, SocketDataCallback onData,
                       void *user) override;
    int DisconnectChanel(long stream, long login, int channel) override;
    int MakeKeyFrame(long login, int channel, int streamType) override;

    int GetDevConfig(long login, int, int command, int channel, void *buffer, int size, int *outLength,
                     int) override;
    int SetDevConfig(long login, int, int command, int channel, const void *buffer, int length, int) override;
    int GetRecord(long login, int recordId, int channel, void *buffer, int size, int *outLength) override;
    int SaveRecord(long login, int recordId, int channel, const void *buffer, int length) override;
    int DeleteAccount(long login, int recordId, int channel, const void *buffer, int length) override;
    int GetNetService(long login, int service, int channel, void *buffer, int size, int *outLength) override;
    int SaveNetService(long login, int service, int channel, const void *buffer, int length) override;
    int GetJson(long login, const char *name, int channel, QByteArray *json) override;
    int SetJson(long login, const char *name, int channel, const QByteArray &json) override;
    int UploadFile(long login, int kind, const QString &path, const QByteArray &channels) override;

    int PTZControl(long login, int channel, int command, int param1, int param2, int param3, int stop) override;

    int SearchDevice(int timeoutMs, std::vector<Tavrin_LanDeviceInfo> *out, bool ipv6) override;
    int ModifyIPOverLan(const Tavrin_ModifyIPInfo &request) override;

    int Reboot(long login) override;
    int SyncTime(long login, const QDateTime &localTime) override;
    int QueryDeviceLog(long login, int type, const QDateTime &begin, const QDateTime &end,
                       std::vector<DeviceLogEntry> *out) override;
    int ClearDeviceLog(long login) override;

    long StartUpgrade(long login, const QString &firmwarePath, SocketUpgradeCallback onStep, void *user) override;
    long StartOnlineUpgrade(long login, const QByteArray &versionBlock, SocketUpgradeCallback onStep,
                            void *user) override;
    int StopUpgrade(long upgrade) override;

    int GetChannelNames(long login, char *buffer, int *count) override;
    int GetStatusReport(long login, Tavrin_DeviceStatusInfo *out) override;

    long StartTalk(long login, SocketDataCallback onAudio, void *user) override;
    int SendTalkData(long talk, const unsigned char *data, int length) override;
    int StopTalk(long talk) override;

    // Playback and download
    int FindRecordFile(RecordSearchCondition condition, RecordSearchCallback callback, void *user) override;
    long PlaybackByRecordFile(long login, int channel, const PlaybackFileEntry &entry,
                              SocketProgressCallback onProgress, SocketDataCallback onData, void *user,
                              uintptr_t window) override;
    long PlaybackByTime(long login, int channel, int64_t begin, int64_t end, SocketProgressCallback onProgress,
                        SocketDataCallback onData, void *user, int, uintptr_t window) override;
    bool StopPlayback(long handle) override;
    bool PausePlayback(long handle, bool pause) override;
    bool SeekPlayback(long handle, int64_t offsetSeconds, int64_t bytePosition) override;
    bool FastPlayback(long handle, int channel, int steps) override;
    bool SlowPlayback(long handle, int channel, int steps) override;
    long DownloadByRecordFile(long login, int channel, const PlaybackFileEntry &entry, const QString &localPath,
                              SocketProgressCallback onProgress, void *user) override;
    long DownloadByTime(long login, int channel, int64_t begin, int64_t end, char *pathOut, const QString &folder,
                        SocketProgressCallback onProgress, int, void *user) override;
    bool StopDownload(long handle) override;

private:
    CHexalonSocket();
    static constexpr int SearchWorkers = 64;
    static constexpr int SearchTimeoutMs = 10000;
    // 1 for the SDK's success, else the mapped failure (kept for lastError).
    int result(int sdkResult) const;
    long login(const Tavrin_DeviceInfo &record, Tavrin_DeviceInfo *out, bool direct);
    // The handle of a started upgrade, or its failure.
    long upgradeStarted(long handle);

    CSocketEventRelay m_events{this};
    QThreadPool m_searchPool;
};

} // namespace tavrin
