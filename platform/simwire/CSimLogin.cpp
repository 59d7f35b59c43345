#include "CSimLogin.h"

#include "JsonFields.h"
#include "WireStatus.h"

namespace simwire {

int wireStatus(CWireClient::RequestResult result)
{
    switch (result) {
    case CWireClient::Ok: return status::Ok;
    case CWireClient::TimedOut: return status::Timeout;
    default: return status::Disconnected;
    }
}

CSimLogin::~CSimLogin()
{
    close();
}

int CSimLogin::open(const std::string &address, int port, const std::string &user, const std::string &password,
                    int keepAliveMs, LostHandler onLost, EventHandler onEvent, Json::Value *loginReply)
{
    m_address = address;
    m_port = port;
    m_onLost = std::move(onLost);
    m_onEvent = std::move(onEvent);
    if (!m_client.connect(address, port, ConnectTimeoutMs))
        return status::Connect;
    m_client.start(
        [this](Message &m) {
            if (m.type == Event && m_onEvent && !m_closed)
                m_onEvent(m);
        },
        [this] {
            // Only a login that was up and not ended by its owner is lost.
            if (!m_closed && !m_session.empty() && m_onLost)
                m_onLost();
        },
        keepAliveMs);
    Message request = makeRequest("login");
    request.json["user"] = user;
    request.json["password"] = password;
    Message reply;
    const auto result = m_client.request(request, &reply, CallTimeoutMs);
    const int code = result != CWireClient::Ok ? (result == CWireClient::TimedOut ? status::Timeout : status::Connect)
                                               : reply.status;
    if (code != status::Ok) {
        close();
        return code;
    }
    m_session = textField(reply.json, "session");
    if (loginReply)
        *loginReply = reply.json;
    return status::Ok;
}

int CSimLogin::call(Message request, Message *reply, int timeoutMs)
{
    if (m_closed || !m_client.isOpen())
        return status::Disconnected;
    const auto result = m_client.request(std::move(request), reply, timeoutMs > 0 ? timeoutMs : CallTimeoutMs);
    return result == CWireClient::Ok ? reply->status : wireStatus(result);
}

void CSimLogin::close()
{
    if (m_closed.exchange(true))
        return;
    if (m_client.isOpen() && !m_session.empty())
        m_client.send(makeRequest("logout"));
    m_client.close();
}

} // namespace simwire
