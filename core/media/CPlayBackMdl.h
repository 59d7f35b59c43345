#pragma once

#include "CProcessBase.h"
#include "IPlaybackListener.h"
#include "PlaybackRecords.h"

#include <QMap>
#include <QMutex>
#include <QString>

namespace tavrin {

class CDeviceFileSession;
struct RecordFileEntry;

// The playback module: record searches, one device file session per device
// channel and session type, and the controls of running sessions. Session
// reports become event 7 for the playback handle.
class CPlayBackMdl : public CProcessBase, public IPlaybackListener
{
public:
    enum Code {
        EventSession = 7,
        CodeSearch = 402,
        CodeOpen = 403,
        CodeClose = 404,
        CodeWindowEnd = 405,
        CodePause = 406,
        CodeSeek = 407,
        CodeFaster = 408,
        CodeSlower = 409,
        CodeNextFrame = 410,
        CodePrevFrame = 411,
        CodeRegion = 412,
        CodeSoundOn = 413,
        CodeSoundOff = 414,
        CodeNothing = 415,
        CodeReleaseDevice = 416, // p7 device: its playback and download sessions stop (the device goes away)
    };
    // Values of the busy and stopped notifications (class 3 subtypes 12 and 13).
    enum TransferState { TransferBusy = -1, TransferStopped = -2, TransferFailed = -3 };
    static constexpr int MaxSearchEntries = 512;

    explicit CPlayBackMdl(IMessageRouter *router);
    ~CPlayBackMdl() override;

    // Key text of a session: "device:channel:type".
    static QString sessionKey(int deviceId, int channel, int type);

    void onSessionEvent(int kind, CDeviceFileSession *session, int value) override;
    void onRecordSearchResult(int deviceId, const RecordFileEntry *entries, int count, int number);

protected:
    int onRequest(const ModuleMessage &message) override;
    void onEvent(const ModuleMessage &message) override;

private:
    static void searchCallback(int deviceId, const RecordFileEntry *entries, int count, void *user);

    CDeviceFileSession *findSession(const QString &key);
    void addSession(const QString &key, CDeviceFileSession *session);
    void removeSession(const QString &key);
    void replyTo(const ModuleMessage &request, int result);
    bool findInfo(int key, int type, PlaybackSessionInfo *byFile, DownloadByTimeInfo *byTime);

    int searchRecords(const ModuleMessage &message);
    int openSession(const ModuleMessage &message);
    int openFileSession(const ModuleMessage &message, QString *sessionText);
    int openTimeSession(const ModuleMessage &message, QString *sessionText);
    void replyOpenFailure(const ModuleMessage &request, int result, const QByteArray &partialFile);
    int releaseDevice(const ModuleMessage &message);
    int recordQuerySlot(const RecordQuerySlot &result);
    int closeFileSession(const ModuleMessage &message);
    int closeTimeSession(const ModuleMessage &message);
    int pauseSession(const ModuleMessage &message);
    int seekSession(const ModuleMessage &message);
    int changeSpeed(const ModuleMessage &message);
    int stepFrame(const ModuleMessage &message);
    int endWindow(const ModuleMessage &message);
    CDeviceFileSession *controlledSession(const ModuleMessage &message, int key, int type);

    QMutex m_fileSessionsLock;
    QMap<QString, CDeviceFileSession *> m_fileSessions; // owned
    int m_lastQueryNumber = -1;
};

} // namespace tavrin
