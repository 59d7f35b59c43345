#pragma once

#include "CSocketEventRelay.h"
#include "ISocketInterFace.h"

#include <QHash>
#include <QMutex>

#include <memory>

namespace onvif {
class COnvifClient;
class COnvifStream;
} // namespace onvif

namespace tavrin {

// The connector of ONVIF devices (vendor 1) over the ONVIF client. Streams
// reach the media engine like the maker's: every access unit led by the
// maker's private frame head, so player, frame reader and recorder need no
// ONVIF branch. Channel N is the device's media profile N.
class COnvifSocket : public ISocketInterFace
{
public:
    static constexpr int CallTimeoutMs = 5000;
    static constexpr int DiscoveryWaitMs = 1500;
    // The PTZ table's top speed; ContinuousMove velocity = speed / TopSpeed.
    static constexpr int TopSpeed = 8;

    static COnvifSocket *Instance();
    ~COnvifSocket() override;

    // Lost logins go to sink: a stream that breaks (ONVIF keeps no other
    // connection that would tell) and a reboot the device accepted.
    void init(ISocketEventSink *sink);
    void detachSink(ISocketEventSink *sink);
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
    // standard multicast group.
    int SearchDevice(int timeoutMs, std::vector<Tavrin_LanDeviceInfo> *out, bool ipv6) override;
    int Reboot(long login) override;
    int SyncTime(long login, const QDateTime &localTime) override;

private:
    struct Session;
    struct Stream;

    COnvifSocket() = default;
    std::shared_ptr<Session> session(long login) const;
    int failureCode(const onvif::COnvifClient &client) const;
    // Tells the sink once that the login is lost.
    void reportLost(long login);

    mutable QMutex m_mutex;
    QHash<long, std::shared_ptr<Session>> m_sessions;
    QHash<long, std::shared_ptr<Stream>> m_streams;
    long m_nextLogin = 1;
    long m_nextStream = 1;
    CSocketEventRelay m_events;
};

} // namespace tavrin
