#include "CLoginSession.h"

#include "CHexalonLibrary.h"
#include "FixedText.h"
#include "HexalonTime.h"
#include "JsonFields.h"

#include <cstring>

namespace hexalon {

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
    m_session = simwire::textField(j, "session");
    m_channels = simwire::loginChannels(j);
    if (info) {
        std::memset(info, 0, sizeof(*info));
        copyText(info->serial, sizeof(info->serial), simwire::textField(j, "serial"));
        copyText(info->mac, sizeof(info->mac), simwire::textField(j, "mac"));
        copyText(info->deviceName, sizeof(info->deviceName), simwire::textField(j, "name"));
        copyText(info->softwareVersion, sizeof(info->softwareVersion), simwire::textField(j, "version"));
        info->deviceType = simwire::intField(j, "deviceType");
        info->analogChannels = simwire::intField(j, "analogChannels");
        info->digitalChannels = simwire::intField(j, "digitalChannels");
        info->alarmInputs = simwire::intField(j, "alarmInputs");
        info->alarmOutputs = simwire::intField(j, "alarmOutputs");
        info->talkChannels = simwire::intField(j, "talkChannels");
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
    record.channel = simwire::intField(message.json, "channel");
    record.event = simwire::intField(message.json, "event");
    record.state = simwire::intField(message.json, "state");
    record.time = toHexalonTime(simwire::int64Field(message.json, "time"));
    CHexalonLibrary::instance().notifyAlarm(m_handle, record.event, record);
}

void CLoginSession::onClosed()
{
    // Only a login that was up and not ended by the caller reports a loss.
    if (!m_closed && !m_session.empty())
        CHexalonLibrary::instance().notifyDisconnect(m_handle, m_address, m_port);
}

} // namespace hexalon
