#pragma once

#include "CLiveRecordings.h"
#include "CMyThread.h"
#include "CProcessBase.h"
#include "CStopFlag.h"
#include "TavrinTypes.h"

#include <QByteArray>
#include <QDateTime>
#include <QMap>
#include <QMutex>
#include <QSet>
#include <atomic>

namespace tavrin {

class CRealSession;

// The live-view module (module 1): owns the live stream sessions, keyed
// "device:channel:stream index", and opens, closes, captures and tunes them
// for requests 152-181.
class CMonitorMdl : public CProcessBase
{
public:
    static constexpr int CaptureWaitMs = 2000;
    // Event from the device-login module: a connector refused the stream of
    // a session after ConnectChanel had answered (parameter 7 device, 1 the
    // result code, 8 the stream handle, 9 the connector).
    static constexpr int CodeStreamRefused = 182;
    static constexpr int CapturePollMs = 20;

    explicit CMonitorMdl(IMessageRouter *router);
    ~CMonitorMdl() override;

    // 1 for windows 320-383, 2 for windows 384-447, 0 for every other number.
    static int streamIndexOf(int windowNo);
    static QByteArray sessionKey(int deviceId, int channel, int streamIndex);

    // Number of sessions in the table (tests and diagnostics).
    int sessionCount() const;
    // Whether the session of that key streams, and on which decode port.
    bool sessionStreams(const QByteArray &key, int *port = nullptr) const;

    // Local recording
    static constexpr int ManualPacketSeconds = 180;
    static constexpr int RotationIntervalMs = 1000;
    static constexpr int DevAlarmOpenWaitMs = 1000;
    static constexpr int MinFreeRecordMB = 20;
    // 0 when a period of the day holds now and allows the kind (2 motion,
    // 1 alarm, any other value normal recording), else 1.
    static int planAllows(const Tavrin_ChronotabTimeInfo &plan, const QDateTime &when, int kind);
    // Name of an alarm type for device-alarm file names (translated once).
    static QString alarmTypeName(int alarmType);
    // The plan-recording flag of the device channel's session of stream index 0.
    // Read without the table mutex (see publishRecordState).
    bool isPlanRecording(int deviceId, int channel) const;
    // Shut-down: the record timer stops and every recording of every session
    // ends with its event 10, so that its file is indexed.
    void finishAllRecordings();
    // One rotation pass (the record timer runs it every second).
    void RotateRecordFiles();

    // Not reached by any request yet.
    // Colour of the device channel's stream-index-0 session from parameters
    // 2, 3, 8 and 9 (brightness, contrast, saturation, hue) of the message.
    bool SetColorFromParams(const ClientMessage &m);
    static int DoNothing();
    // Enters the plan recording that runs on the device channel's
    // stream-index-0 session (parameters 7, 1) in the local record index:
    // type from the alarm type of parameter 2, times of parameters 8 and 9.
    // 0 when entered, -1 without a device, a running plan or a stored entry.
    int IndexRunningPlanRecord(const ClientMessage &m);
    // -1 when the free space of the record folder's disk cannot be read or
    // is MinFreeRecordMB or less, else 0.
    static int CheckRecordFolderSpace();
    // Every manual recording stops; each file is reported with that state.
    void StopAllManualRecords(int state);

protected:
    int onRequest(const ModuleMessage &message) override;
    void onEvent(const ModuleMessage &message) override;
    void onReply(const ModuleMessage &message) override;

private:
    int HandleOpenVideo(const ModuleMessage &message);
    int HandleCapture(const ModuleMessage &message);
    int HandleCloseVideoByWndNo(const ModuleMessage &message);
    int HandleCloseVideoByCamera(const ModuleMessage &message);
    int HandleCloseVideoByDevID(const ModuleMessage &message);
    int HandleSessionCall166(const ModuleMessage &message);
    void HandleCloseDeviceSessions(const ClientMessage &m);
    void HandleStreamRefused(const ClientMessage &m);
    void HandleSound(const ClientMessage &m);
    void HandleSetColor(const ClientMessage &m);
    void HandleVolume(const ClientMessage &m);
    void HandleSessionCall176(const ClientMessage &m);
    void HandleDisplayRegion(const ClientMessage &m);
    void HandleRenderStatus(const ClientMessage &m);
    void HandleFluency(const ClientMessage &m);
    void HandleOpenGLTest(const ClientMessage &m);

    // Parks the request behind a login of its device.
    void loginFirst(const ClientMessage &request);
    void postOpenResult(const ClientMessage &open, int result);
    void replyCapture(const ModuleMessage &capture, bool captured);
    void postToHost(const ClientMessage &event);
    void reply(const ModuleMessage &request, int result);
    // Table mutex held by the caller except where said.
    CRealSession *findSession(const QByteArray &key) const;
    // Takes the table mutex itself.
    CRealSession *findOrAdd(const QByteArray &key, int deviceId, int channel, int windowNo);
    void removeSession(const QByteArray &key);
    // Every recording of the session ends (and is reported) before its stream closes or moves.
    void stopRecordings(CRealSession *session);
    // Copies the plan-recording flags of the table (mutex held) for isPlanRecording.
    void publishRecordState();
    static QByteArray channelKeyOf(int deviceId, int channel);
    // Closes every streaming session of the device (table mutex held).
    int closeDeviceSessions(int deviceId, bool notify);
    static void releaseFreedMemory();

    // Local recording
    int HandleStartManualRecord(const ModuleMessage &message);
    int HandleStopManualRecord(const ModuleMessage &message);
    int HandleStartPlanRecord(const ModuleMessage &message);
    int HandleStopPlanRecord(const ModuleMessage &message);
    int HandleStopAllRecord(const ModuleMessage &message);
    int HandleStartAlarmRecord(const ModuleMessage &message);
    int HandleStopAlarmRecord(const ModuleMessage &message);
    int HandleStartDevAlarmRecord(const ModuleMessage &message);
    int HandleStopDevAlarmRecord(const ModuleMessage &message);
    static void timerLoop(intptr_t self);
    void startRecordTimer();
    void stopRecordTimer();
    // Event 10 for the kind's file that just closed (state 0 stopped by a
    // request, 1 closed while recording goes on or ended by itself).
    void postRecordClosed(CRealSession *session, CLiveRecordings::Kind kind, int state, int type);
    // Files the channel finished at their size limit (state 1).
    void postSplitFiles(CRealSession *session, CLiveRecordings::Kind kind, int type);
    void postRecordFile(CRealSession *session, const CLiveRecordings::Recording &file, bool manual, int state,
                        int type);
    static int planRecordType();
    static bool recordDiskHasRoom();
    void rotateSession(CRealSession *session, int64_t now);

    CMyThread m_recordTimer;
    CStopFlag m_recordTimerStop;

    mutable QMutex m_tableMutex;
    QMap<QByteArray, CRealSession *> m_sessions; // owned
    std::atomic<int> m_closedChannels{0};
    mutable QMutex m_recordStateMutex;
    QSet<QByteArray> m_planRecording; // "device:channel" of stream-index-0 sessions recording on plan
};

} // namespace tavrin
