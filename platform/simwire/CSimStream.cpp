#include "CSimStream.h"

#include "CSimLogin.h"
#include "WireStatus.h"

namespace simwire {

CSimStream::~CSimStream()
{
    stop();
}

int CSimStream::open(const std::string &address, int port, const std::string &session, Message request,
                     MessageHandler onMessage, Json::Value *openReply, ClosedHandler onClosed)
{
    m_onMessage = std::move(onMessage);
    m_onClosed = std::move(onClosed);
    auto finish = [this](int code) {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_openDone = true;
            m_accepted = code == status::Ok;
        }
        m_opened.notify_all();
        if (code != status::Ok)
            m_client.close();
        return code;
    };
    if (!m_client.connect(address, port, CSimLogin::ConnectTimeoutMs))
        return finish(status::Connect);
    m_client.start(
        [this](Message &m) {
            waitOpened();
            if (m_accepted && !m_stopped && m_onMessage)
                m_onMessage(m);
        },
        [this] {
            waitOpened();
            if (m_accepted && !m_stopped && m_onClosed)
                m_onClosed();
        });
    request.json["session"] = session;
    Message reply;
    const auto result = m_client.request(request, &reply, OpenTimeoutMs);
    if (result != CWireClient::Ok)
        return finish(wireStatus(result));
    if (openReply)
        *openReply = reply.json;
    return finish(reply.status);
}

void CSimStream::waitOpened()
{
    std::unique_lock<std::mutex> lock(m_lock);
    m_opened.wait_for(lock, std::chrono::milliseconds(OpenTimeoutMs), [this] { return m_openDone; });
}

int CSimStream::control(const std::string &op, long long value, Message *reply)
{
    Message request = makeRequest(op);
    request.json["value"] = Json::Int64(value);
    Message answer;
    const auto result = m_client.request(request, &answer, CSimLogin::CallTimeoutMs);
    if (result != CWireClient::Ok)
        return wireStatus(result);
    if (reply)
        *reply = answer;
    return answer.status;
}

void CSimStream::stop()
{
    if (m_stopped.exchange(true))
        return;
    if (m_client.isOpen())
        m_client.send(makeRequest("stop"));
    m_client.close();
}

} // namespace simwire
