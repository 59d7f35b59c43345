#pragma once

#include "COnvifLiveStream.h"
#include "CSocketEventRelay.h"
#include "CStopFlag.h"
#include "ISocketInterFace.h"

#include <QHash>
#include <QUrl>
#include <QMutex>

#include <memory>
#include <thread>

namespace onvif {
class COnvifClient;
class COnvifStream;
} // namespace onvif

namespace tavrin {

// The connector of ONVIF devices (vendor 1) over the ONVIF client. Streams
// reach the media engine like the maker's: every access unit led by the
// maker's private frame head, so player, frame reader and recorder need no
// ONVIF branch. Streams open on threads of their own. Channel N is the
// device's video source N: its main stream
// the source's largest H.264/H.265 profile, its sub stream the smallest.
class COnvifSocket : public ISocketInterFace
{
public:
    static constexpr int CallTimeoutMs = 5000;
    static constexpr int DiscoveryWaitMs = 1500;
    // The PTZ table's top speed; ContinuousMove velocity = speed / TopSpeed.
    static constexpr int TopSpeed = 8;
    // Login handles of their own, apart from the other connectors' ranges.
    static constexpr long LoginHandleBase = 0x40000000;
    // ONVIF keeps no connection that would tell of a camera gone: every
    // login is asked the time at the maker connector's keep-alive period (on
    // a client of its own, so that PTZ never waits for it), and one that
    // does not answer is lost.
    static constexpr int KeepAliveMs = 2000;

    static COnvifSocket *Instance();
    ~COnvifSocket() override;

    // Lost logins go to sink: a stream that breaks, a keep-alive that gets
    // no answer, and a reboot the device accepted; so do the streams the
    // device refused after ConnectChanel answered. Starts the keep-alive.
    void init(ISocketEventSink *sink);
    void detachSink(ISocketEventSink *sink);
    // Stops the keep-alive.
    void cleanup();

    int mapError(int sdkCode) const override;

    long ConnectDevice(const Tavrin_DeviceInfo &record, Tavrin_DeviceInfo *out) override;
    bool DisconnectDevice(long login) override;
    long ConnectChanel(long login, int channel, int streamType, uintptr_t window, SocketDataCallback onData,
                       void *user) override;
    int DisconnectChanel(long stream, long login, int channel) override;
    int GetDevConfig(long login, int, int command, int channel, void *buffer, int size, int *outLength,
                     int) override;
    int PTZControl(long login, int channel, int command, int param1, int param2, int param3, int stop) override;
    // WS-Discovery: to ONVIF_PROBE_TARGET (host:port) when set, else the
    // standard multicast group from every interface that can reach it. A
    // device's service path is kept for its login.
    int SearchDevice(int timeoutMs, std::vector<Tavrin_LanDeviceInfo> *out, bool ipv6) override;
    int Reboot(long login) override;
    int SyncTime(long login, const QDateTime &localTime) override;

private:
    struct Session;

    COnvifSocket() = default;
    std::shared_ptr<Session> session(long login) const;
    QUrl deviceService(const Tavrin_DeviceInfo &record) const;
    int failureCode(const onvif::COnvifClient &client) const;
    int presetCommand(onvif::COnvifClient &client, const QString &profile, int command, int number);
    // Tells the sink once that the login is lost.
    void reportLost(long login);
    void streamEnded(long login, long stream, COnvifLiveStream::Ending ending, const QString &reason);
    // Ends a stream now, or later when it still waits on the camera.
    void retire(const std::shared_ptr<COnvifLiveStream> &stream);
    void reapRetired();
    void keepAliveLoop();
    void keepAlivePass();

    mutable QMutex m_mutex;
    QHash<long, std::shared_ptr<Session>> m_sessions;
    QHash<long, std::shared_ptr<COnvifLiveStream>> m_streams;
    QList<std::shared_ptr<COnvifLiveStream>> m_retiring;
    QHash<QString, QString> m_servicePaths; // "host:port" -> device service path, from discovery
    long m_nextLogin = LoginHandleBase + 1;
    long m_nextStream = 1;
    CSocketEventRelay m_events{this};
    CStopFlag m_keepAliveStop;
    std::thread m_keepAlive;
};

} // namespace tavrin
