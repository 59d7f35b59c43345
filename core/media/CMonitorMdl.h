#pragma once

#include "CProcessBase.h"

#include <QByteArray>
#include <QMap>
#include <QMutex>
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
    void postToHost(const ClientMessage &event);
    void reply(const ModuleMessage &request, int result);
    // Table mutex held by the caller except where said.
    CRealSession *findSession(const QByteArray &key) const;
    // Takes the table mutex itself.
    CRealSession *findOrAdd(const QByteArray &key, int deviceId, int channel, int windowNo);
    void removeSession(const QByteArray &key);
    // Recordings of the session end before its stream closes.
    void stopRecordings(CRealSession *session, bool manualToo);
    // Closes every streaming session of the device (table mutex held).
    int closeDeviceSessions(int deviceId, bool notify);

    mutable QMutex m_tableMutex;
    QMap<QByteArray, CRealSession *> m_sessions; // owned
    std::atomic<int> m_closedChannels{0};
};

} // namespace tavrin
