#pragma once

#include "CStopFlag.h"
#include "ClientMessage.h"
#include "PlaybackRecords.h"

#include <QList>
#include <QMap>
#include <QMutex>
#include <QRecursiveMutex>
#include <QObject>
#include <QSemaphore>
#include <QString>
#include <QThreadPool>
#include <array>
#include <atomic>
#include <memory>

class CMyThread;
class CThread;

namespace tavrin {

class CPlayWindow;

// Entry point of playback and download: device recordings go to the
// playback module as requests, local record files play on the window's
// decode port. One instance per process, living on a thread of its own so
// that the end of a local file is handled whatever the host's threads do.
class CPlaybackHandle : public QObject
{
    Q_OBJECT

public:
    static constexpr int NormalSpeed = 1024;
    static constexpr int FastestSpeed = 8192;
    static constexpr int SlowestSpeed = 128;
    static constexpr int ProgressPassMs = 1000;

    // Request codes towards the playback module.
    enum Code {
        CodeOpen = 403, CodeClose = 404, CodePause = 406, CodeSeek = 407, CodeFaster = 408, CodeSlower = 409,
        CodeNextFrame = 410, CodePrevFrame = 411, CodeRegion = 412, CodeSoundOn = 413, CodeSoundOff = 414,
        CodeReleaseDevice = 416,
    };
    // Session types of requests 403 and 404.
    enum SessionType { SessionByFile = 0, SessionByTime = 1, SessionDownloadFile = 2, SessionDownloadTime = 3 };
    // Host notifications of class 3.
    enum Notice {
        NoticeFileDownload = 10, NoticeTimeDownload = 11, NoticeFileTransfer = 12, NoticeTimeTransfer = 13,
        NoticeLocalPause = 14, NoticePlayback = 15, NoticeSpeed = 16, NoticeConverted = 26,
    };

    struct Region
    {
        int window = 0;
        int left = 0, top = 0;   // first corner
        int right = 0, bottom = 0; // second corner
        int value1 = 0, value2 = 0;
        int enable = 0;
    };

    static CPlaybackHandle *Instance();
    static void UnInstance();

    bool PlaybackByFile(const PlaybackSessionInfo &info);
    bool PlayLocalFiles(PlaybackSessionInfo info, bool fromHost);
    bool StartDownloadRecordFile(PlaybackSessionInfo &info, const char *folder);
    bool StopDownloadRecordFile(int key);
    bool DownloadByTime(DownloadByTimeInfo &info, const char *folder, const char *nameText);
    bool StopDownloadByTime(int key);
    void StopPlayback(int window);
    void StopAllPlayback();
    bool PausePlayback(int window);
    bool SeekPlayback(int window, int thousandths);
    bool FastPlayback(int window);
    bool SlowPlayback(int window);
    bool PlaybackNextFrame(int window);
    bool PlaybackPreFrame(int window);
    bool OpenSound(int window);
    bool CloseSound(int window);
    bool DisplayRegion(const Region &region);
    bool GetVideoSize(int window, int *width, int *height);
    int GetPlaybackStatus(int window, int *mode);
    void ChangeRecordFormatToAVI(const QString &source, const QString &target, bool reportSource);

    // Playback by time: nothing in the system starts it; kept with the handle.
    bool playbackByTimeList(QList<DownloadByTimeInfo> list, int flag);
    bool playbackByTime(DownloadByTimeInfo info, int flag);
    void stopPlaybackByTime(int key);
    bool CapturePicture(int window, const QString &path);
    bool SaveStream(int window, const QString &path, int length, bool on);
    // Stops the playbacks and downloads of a device that is going away.
    void ReleaseDevice(int deviceId);

    // Dispatch thread: every reply to 402-404, 406, 407 and 415, and event 7.
    void releaseWait();
    void OnEvent(const ClientMessage &event);
    // Replies to 403: a refused or failed open reaches the host and leaves nothing behind.
    void onReply(const ClientMessage &request, const ClientMessage &reply);
    // A closed local session with a following request starts that one.
    void onSessionReply(const ClientMessage &reply, bool stopAsked);
    void dispatchEvent(const ClientMessage &event);

    // Seconds since 1970 of a local record file's name stamp "yyyyMMddhhmmss", 0 when it has none.
    static int64_t parseRecordFileStamp(const QString &path);
    int availableReplies() const { return m_replySemaphore.available(); }
    bool isLocalWindow(int window) const;

signals:
    void Sig_FileEnd(int port);

private slots:
    void Slot_FileEnd(int port);

private:
    CPlaybackHandle();
    ~CPlaybackHandle() override;

    static CPlayWindow *playbackWindow(int window);
    static void notify(int subtype, int v1, int v2, int v3, intptr_t v4 = 0, intptr_t v5 = 0, intptr_t v6 = 0);
    static void onFileEnd(int port, void *user);
    static void progressEntry(intptr_t self);
    void progressLoop();
    void progressPass();
    void onLocalFileEnd(int window);
    bool closeDeviceFile(int key, bool final, int index);
    bool changeSpeed(int window, bool faster);
    void stepPortToNormal(int window, int speed);
    void post(const ClientMessage &message);
    bool removeProgress(int port); // false if it was not there
    void setLocalWindow(int window, bool local);
    bool startPosition(const PlaybackSessionInfo &info, const PlaybackFileEntry &entry, float *position);
    void onDevicePlaybackEvent(int kind, int key, int value, intptr_t handle, int fileIndex);
    void failDevicePlayback(int window);
    void onDownloadFailed(int type, int key, const ClientMessage &event);
    void postOpen(int key, int window);
    QRecursiveMutex *windowLock(int window);
    std::atomic<int> *slotOf(std::array<std::atomic<int>, 64> &table, int window);

    QSemaphore m_replySemaphore{0};
    std::unique_ptr<CMyThread> m_progressWorker;
    CStopFlag m_progressStop;
    QMutex m_progressLock;
    QMap<int, int> m_progressSet; // decode port -> playback window
    mutable QMutex m_localWindowsLock;
    QList<int> m_localWindows;
    CThread *m_ownThread = nullptr;
    QThreadPool m_conversions;
    // Host calls, the end of a file and the module's reports on one window run one at a time.
    std::array<QRecursiveMutex, 64> m_windowLocks;
    QRecursiveMutex m_outsideWindowsLock;
    std::array<std::atomic<int>, 64> m_openSerial{};     // of the last 403 of a device playback window
    std::array<std::atomic<int>, 64> m_localGeneration{}; // of the file a local window plays
    std::array<std::atomic<int>, 64> m_endSeen{};        // generation whose end the player told, -1 none
    std::atomic<int> m_serialCounter{0};
};

} // namespace tavrin
