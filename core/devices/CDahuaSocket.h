#pragma once

#include "CSocketEventRelay.h"

#include <QThreadPool>

namespace tavrin {

// The connector of Dahua devices (vendor 3) over their network SDK: login,
// live streams (Annex-B), key frames, record search, playback and download
// of recordings, PTZ, LAN search, reboot, time and alarms; every other call answers TAVRIN_ERR_NOT_SUPPORTED.
class CDahuaSocket : public ISocketInterFace
{
public:
    static CDahuaSocket *Instance();

    void init(ISocketEventSink *sink);
    void detachSink(ISocketEventSink *sink);
    void cleanup();

    int mapError(int sdkCode) const override;
    static bool hasMapping(int sdkCode);
    void notifyLost(long login);
    void notifyAlarm(long login, int alarmType, const int record[3], const QDateTime &when);

    long ConnectDevice(const Tavrin_DeviceInfo &record, Tavrin_DeviceInfo *out) override;
    bool DisconnectDevice(long login) override;
    long ConnectChanel(long login, int channel, int streamType, uintptr_t window, SocketDataCallback onData,
                       void *user) override;
    int DisconnectChanel(long stream, long login, int channel) override;
    int MakeKeyFrame(long login, int channel, int streamType) override;
    int FindRecordFile(RecordSearchCondition condition, RecordSearchCallback callback, void *user) override;
    int PTZControl(long login, int channel, int command, int param1, int param2, int param3, int stop) override;
    int SearchDevice(int timeoutMs, std::vector<Tavrin_LanDeviceInfo> *out, bool ipv6) override;
    int Reboot(long login) override;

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
    int SyncTime(long login, const QDateTime &localTime) override;

private:
    CDahuaSocket();
    static constexpr int SearchWorkers = 16;
    static constexpr int SearchTimeoutMs = 10000;
    int result(int sdkResult);
    long handleOrFail(long handle);
    bool setSpeed(long handle, int level);

    CSocketEventRelay m_events{this};
    QThreadPool m_searchPool;
};

} // namespace tavrin
