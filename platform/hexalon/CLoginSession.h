#pragma once

#include "CWireClient.h"
#include "Hexalon.h"

#include <atomic>
#include <string>

namespace hexalon {

// One login on a device: the control connection that carries requests,
// keep-alives and pushed alarms. The device closing it is reported through
// the library's disconnect callback.
class CLoginSession
{
public:
    explicit CLoginSession(long handle);
    ~CLoginSession();

    // Connects and logs in; 0 or an error code.
    int open(const std::string &address, int port, const std::string &user, const std::string &password,
             HexalonDeviceInfo *info);
    // Sends a request and waits for its reply; 0, the device's code, or a
    // time-out / disconnection code.
    int call(const simwire::Message &request, simwire::Message *reply, int timeoutMs);
    void close();

    long handle() const { return m_handle; }
    const std::string &address() const { return m_address; }
    int port() const { return m_port; }
    const std::string &session() const { return m_session; }
    int channels() const { return m_channels; }
    void setAlarmListening(bool on) { m_alarmListening = on; }

private:
    void onMessage(simwire::Message &message);
    void onClosed();

    long m_handle;
    std::string m_address;
    int m_port = 0;
    std::string m_session;
    int m_channels = 0;
    simwire::CWireClient m_client;
    std::atomic<bool> m_alarmListening{false};
    std::atomic<bool> m_closed{false};
};

// Default reply time-out when a caller passes 0 or less.
constexpr int DefaultTimeoutMs = 5000;
// A device may need longer to start a stream than to answer a call (the
// simulator encodes a channel's pictures on its first stream).
constexpr int TransferOpenTimeoutMs = 20000;
constexpr int ConnectTimeoutMs = 3000;

// Maps a wire result to an SDK code.
int wireError(simwire::CWireClient::RequestResult result);

} // namespace hexalon
