#include "CLoginSession.h"

#include "CHexalonLibrary.h"
#include "HexalonTime.h"

#include <cstring>

namespace hexalon {

namespace {

void copyText(char *out, size_t size, const std::string &text)
{
    std::memset(out, 0, size);
    std::memcpy(out, text.data(), std::min(size - 1, text.size()));
}

} // namespace

int wireError(simwire::CWireClient::RequestResult result)
{
    return result == simwire::CWireClient::TimedOut ? HX_ERR_TIMEOUT : HX_ERR_DISCONNECTED;
}

CLoginSession::CLoginSession(long handle)
    : m_handle(handle)
{
}

CLoginSession::~CLoginSession()
{
    close();
}

int CLoginSession::open(const std::string &address, int port, const std::string &user,
                        const std::string &password, HexalonDeviceInfo *info)
{
    m_address = address;
    m_port = port;
    if (!m_client.connect(address, port, ConnectTimeoutMs))
        return HX_ERR_CONNECT;
    m_client.start([this](simwire::Message &m) { onMessage(m); }, [this] { onClosed(); },
                   CHexalonLibrary::instance().keepAliveMs());
    simwire::Message request = simwire::makeRequest("login");
    request.json["user"] = user;
    request.json["password"] = password;
    simwire::Message reply;
    const auto result = m_client.request(request, &reply, DefaultTimeoutMs);
    if (result != simwire::CWireClient::Ok) {
        close();
        return result == simwire::CWireClient::TimedOut ? HX_ERR_TIMEOUT : HX_ERR_CONNECT;
    }
    if (reply.status != 0) {
        close();
        return reply.status;
    }
    const Json::Value &j = reply.json;
    m_session = j.get("session", "").asString();
    m_channels = j.get("analogChannels", 0).asInt() + j.get("digitalChannels", 0).asInt();
    if (info) {
        std::memset(info, 0, sizeof(*info));
        copyText(info->serial, sizeof(info->serial), j.get("serial", "").asString());
        copyText(info->mac, sizeof(info->mac), j.get("mac", "").asString());
        copyText(info->deviceName, sizeof(info->deviceName), j.get("name", "").asString());
        copyText(info->softwareVersion, sizeof(info->softwareVersion), j.get("version", "").asString());
        info->deviceType = j.get("deviceType", 0).asInt();
        info->analogChannels = j.get("analogChannels", 0).asInt();
        info->digitalChannels = j.get("digitalChannels", 0).asInt();
        info->alarmInputs = j.get("alarmInputs", 0).asInt();
        info->alarmOutputs = j.get("alarmOutputs", 0).asInt();
        info->talkChannels = j.get("talkChannels", 0).asInt();
    }
    return 0;
}

int CLoginSession::call(const simwire::Message &request, simwire::Message *reply, int timeoutMs)
{
    if (m_closed || !m_client.isOpen())
        return HX_ERR_DISCONNECTED;
    const auto result = m_client.request(request, reply, timeoutMs > 0 ? timeoutMs : DefaultTimeoutMs);
    if (result != simwire::CWireClient::Ok)
        return wireError(result);
    return reply->status;
}

void CLoginSession::close()
{
    if (m_closed.exchange(true))
        return;
    if (m_client.isOpen() && !m_session.empty())
        m_client.send(simwire::makeRequest("logout"));
    m_client.close();
}

void CLoginSession::onMessage(simwire::Message &message)
{
    if (message.type != simwire::Event || message.op() != "alarm" || !m_alarmListening)
        return;
    HexalonAlarmRecord record{};
    record.channel = message.json.get("channel", 0).asInt();
    record.event = message.json.get("event", 0).asInt();
    record.state = message.json.get("state", 0).asInt();
    record.time = toHexalonTime(message.json.get("time", Json::Int64(0)).asInt64());
    CHexalonLibrary::instance().notifyAlarm(m_handle, record.event, record);
}

void CLoginSession::onClosed()
{
    // Only a login that was up and not ended by the caller reports a loss.
    if (!m_closed && !m_session.empty())
        CHexalonLibrary::instance().notifyDisconnect(m_handle, m_address, m_port);
}

} // namespace hexalon
