#pragma once

#include "CStopFlag.h"
#include "PlaybackRecords.h"

#include <QByteArray>
#include <QFile>
#include <QMutex>
#include <atomic>
#include <cstdint>
#include <memory>

class CMyThread;

namespace tavrin {

class CDecodeChannel;
class IPlaybackListener;
class ISocketInterFace;
struct DecodeRegion;

// One running playback or download of recordings of one device channel: it
// starts the transfer on the device's connector, feeds played data into the
// playback window's decode port, watches the progress and reports it to
// its listener.
class CDeviceFileSession
{
public:
    enum Type { PlayByFile = 0, PlayByTime = 1, DownloadFile = 2, DownloadTime = 3, StoppedDownload = 5 };
    enum SpeedDirection { SpeedNormal = 0, SpeedSlower = 1, SpeedFaster = 2 };
    enum ReportState { ReportDownloading = 4, ReportFinished = 5, ReportFailed = 6 };
    static constexpr int MonitorPassMs = 500;
    static constexpr int StallSeconds = 30;
    static constexpr int SettleSeconds = 30;
    static constexpr int MaxSpeedSteps = 3;

    explicit CDeviceFileSession(IPlaybackListener *listener);
    ~CDeviceFileSession();
    CDeviceFileSession(const CDeviceFileSession &) = delete;
    CDeviceFileSession &operator=(const CDeviceFileSession &) = delete;

    long openByFile(bool download, const PlaybackSessionInfo &info, bool reopen, int thousandths,
                    const QByteArray &folder);
    long openByTime(bool download, const DownloadByTimeInfo &info, int thousandths, const QByteArray &folder,
                    const QByteArray &nameText);
    bool stop();
    bool stopDownload();
    bool togglePause();
    bool seekByFile(int thousandths, const PlaybackSessionInfo &info, bool reopen);
    bool seekByTime(int thousandths, const DownloadByTimeInfo &info, bool reopen);
    bool changeSpeed(int direction);
    bool nextFrame();
    bool previousFrame();
    void setDisplayRegion(uintptr_t windowHandle, int left, int top, int right, int bottom, int value1, int value2,
                          int enable);
    void soundOn();
    void soundOff();
    void openLocalFile(const QString &name, bool noOpen);

    int type() const { return m_type; }
    void setType(int type) { m_type = type; }
    int key() const { return m_key; }
    long sdkHandle() const { return m_handle; }
    int deviceId() const { return m_deviceId; }
    int channel() const { return m_channel; }
    int windowNo() const { return m_window; }
    int fileIndex() const { return m_fileIndex; }
    int reportState() const { return m_reportState; }
    void setReportState(int state) { m_reportState = state; }
    int speedSteps() const { return m_speedSteps; }
    int speedDirection() const { return m_speedDirection; }
    uint64_t bytesDone() const { return m_bytesDone; }
    uint64_t bytesTotal() const { return m_bytesTotal; }
    QByteArray nameText() const;
    QByteArray localPath() const;
    // The file a failed download open left behind, empty when none.
    QByteArray createdPath() const;
    // A session whose device went away: its end is told as a failure and its download keeps a partial name.
    void markFailed();

    // The download file of a device file: folder/<device>_<channel + 1>_<stamp>.h264
    // (or .jpg, or folder/Temp.jpg for a temporary picture); an existing file
    // is never overwritten: a number is added before the extension.
    static QString downloadPath(const QString &folder, const QByteArray &deviceName, int channel,
                                const PlaybackFileEntry &entry, const QDateTime &now);
    // The byte position of thousandths of a file of sizeKb kilobytes.
    static int64_t bytePosition(int thousandths, int sizeKb);
    // The name a failed download's file is given: the download name with "_partial" before the extension.
    static QString partialPath(const QString &path);

private:
    static void onProgress(long handle, long long total, long long done, void *user);
    static void onData(long handle, int dataKind, const unsigned char *data, int length, void *user);
    static void monitorEntry(intptr_t self);
    void progress(long handle, long long total, long long done);
    void reportEnd();
    void reportFailure();
    void beginOpen(int fileIndex);
    void finishOpen(long handle);
    void keepPartialName();
    void data(int dataKind, const unsigned char *bytes, int length);
    void monitorLoop();
    void monitorPass(int64_t nowSeconds);
    bool computeProgress(int *value);
    bool frameTime(int64_t *seconds);
    int settleEnd(int value, int64_t now);
    void startMonitor();
    void stopMonitor();
    void reset();
    CDecodeChannel *port() const;
    CDecodeChannel *openPort(uintptr_t windowHandle, int vendor);
    void closePort();
    ISocketInterFace *connector() const;
    void keepConnector(ISocketInterFace *socket, long login);
    long startPlaybackOfEntry(const PlaybackFileEntry &entry, const PlaybackSessionInfo &info, bool reopen,
                              int thousandths, ISocketInterFace *socket, int login);
    void setTexts(const QByteArray &name, const QByteArray &path);

    std::atomic<int> m_type{PlayByFile};
    IPlaybackListener *const m_listener;
    std::atomic<int> m_key{0};
    std::atomic<long> m_handle{0};
    std::atomic<bool> m_download{false};
    std::atomic<int> m_deviceId{0};
    std::atomic<int> m_channel{0};
    std::atomic<int> m_window{-1};
    std::atomic<bool> m_paused{false};
    QFile m_localFile;
    std::atomic<uint64_t> m_bytesTotal{0};
    std::atomic<uint64_t> m_bytesDone{0};
    bool m_reopen = false;
    mutable QMutex m_textMutex;
    QByteArray m_nameText;  // device file name, or the caller's name text
    QByteArray m_localPath; // the file a download writes
    std::atomic<int> m_reportState{0};
    std::atomic<int> m_speedDirection{SpeedNormal};
    std::atomic<int> m_speedSteps{0};
    std::atomic<int64_t> m_lastReportSecond{0};
    CStopFlag m_monitorStop;
    std::atomic<int64_t> m_begin{0};
    std::atomic<int64_t> m_end{0};
    std::atomic<int64_t> m_lastProgressTime{0}; // seconds of the clock; 0 = none yet
    std::atomic<bool> m_stallReported{false};
    int m_lastValue = -1;
    int64_t m_lastValueTime = 0;
    bool m_settled = false;
    // One end per opened file, whichever way it comes: the SDK's end mark, the
    // last block, the settling of a still picture, a stall or a lost connection.
    std::atomic<int> m_fileIndex{-1};
    std::atomic<bool> m_endReported{false};
    std::atomic<bool> m_failed{false};
    QMutex m_openMutex;      // the SDK may report before its open call returned the handle
    bool m_opening = false;
    int m_pendingEnd = 0; // an end or failure reported while opening
    QByteArray m_createdPath;
    // The connector and login of the open: the device may be gone when the transfer stops.
    std::atomic<ISocketInterFace *> m_socket{nullptr};
    std::atomic<long> m_login{0};
    std::unique_ptr<CMyThread> m_monitor;
};

} // namespace tavrin
