#pragma once

#include "CWireClient.h"

#include <atomic>
#include <functional>
#include <string>

namespace simwire {

// A login on a simulated device for a stand-in SDK: the control connection
// with its keep-alive. onLost runs once, on the connection's reader thread,
// when the device goes away from a login that close() did not end; onEvent
// gets what the device pushes (alarms).
class CSimLogin
{
public:
    using LostHandler = std::function<void()>;
    using EventHandler = std::function<void(const Message &)>;

    static constexpr int ConnectTimeoutMs = 3000;
    static constexpr int CallTimeoutMs = 5000;

    CSimLogin() = default;
    ~CSimLogin();
    CSimLogin(const CSimLogin &) = delete;
    CSimLogin &operator=(const CSimLogin &) = delete;

    // 0 or a wire status; *loginReply gets the device's answer.
    int open(const std::string &address, int port, const std::string &user, const std::string &password,
             int keepAliveMs, LostHandler onLost, EventHandler onEvent, Json::Value *loginReply);
    // A request and its reply: 0 or a wire status.
    int call(Message request, Message *reply, int timeoutMs = CallTimeoutMs);
    void close();

    const std::string &address() const { return m_address; }
    int port() const { return m_port; }
    const std::string &session() const { return m_session; }

private:
    CWireClient m_client;
    std::string m_address;
    int m_port = 0;
    std::string m_session;
    LostHandler m_onLost;
    EventHandler m_onEvent;
    std::atomic<bool> m_closed{false};
};

// A wire result as a status.
int wireStatus(CWireClient::RequestResult result);

} // namespace simwire
