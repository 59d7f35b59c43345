#include "CCloudClient.h"

#include "CCloudReplyReader.h"
#include "CCloudRequestBuilder.h"
#include "CCloudScramble.h"
#include "CSecureBuffer.h"
#include "CloudText.h"

#include <cstring>

namespace nimbalink {

using CloudText::orEmpty;

namespace {
struct ThreadSetting
{
    bool set = false;
    CloudServer server;
};

ThreadSetting &threadSetting()
{
    thread_local ThreadSetting setting;
    return setting;
}
} // namespace

CCloudClient &CCloudClient::instance()
{
    static CCloudClient client;
    return client;
}

// A host that does not fit the setting is refused like a missing one, and the
// previous server stays in force.
int32_t CCloudClient::init(const char *host, int32_t port, int32_t value)
{
    if (!host || std::strlen(host) > MaxHostLength)
        return ResultNoHost;
    std::lock_guard lock(m_mutex);
    CloudText::copyBounded(m_host, sizeof m_host, host);
    m_port = port;
    m_value = value;
    threadSetting() = ThreadSetting{true, CloudServer{std::string(m_host), m_port}};
    return ResultSuccess;
}

CloudServer CCloudClient::server() const
{
    if (threadSetting().set)
        return threadSetting().server;
    std::lock_guard lock(m_mutex);
    return CloudServer{std::string(m_host), m_port};
}

void CCloudClient::setTiming(const CloudTiming &timing)
{
    std::lock_guard lock(m_mutex);
    m_timing = timing;
}

CloudTiming CCloudClient::timing() const
{
    std::lock_guard lock(m_mutex);
    return m_timing;
}

int32_t CCloudClient::peerCheck(const CloudServer &server, CloudCheckRecord &record,
                                uint16_t selector) const
{
    CloudCheckRecord offer;
    offer.selector = selector;
    unsigned char sent[CheckRecordSize];
    offer.write(sent);
    CSecureBuffer reply(ReplyBufferSize);
    const int result = CCloudTransport::exchange(server, timing(), sent, sizeof sent, reply.data(), 1);
    if (result < 0)
        return result;
    record = CloudCheckRecord::read(reply.data());
    if (record.kind != KindCheckRecord)
        return ResultUnusableReply;
    CCloudScramble::scrambleCheckRecord(record);
    return 0;
}

int32_t CCloudClient::request(const CloudServer &server, const CloudTiming &timing,
                              int32_t messageId, std::string &body, bool xmlBody,
                              CSecureBuffer &reply, int quietLimit) const
{
    if (body.size() > RequestBufferSize - RequestHeaderSize)
        return ResultUnusableReply;
    CloudCheckRecord check;
    const uint16_t selector = CCloudScramble::makeSelector(CCloudScramble::variantFor(messageId));
    if (peerCheck(server, check, selector) != 0)
        return ResultPeerCheckFailed;

    CSecureBuffer framed(RequestHeaderSize + body.size());
    unsigned char *head = framed.data();
    writeInt32(head, KindRequest);
    writeInt32(head + 4, messageId);
    writeInt32(head + 8, xmlBody ? int32_t(body.size()) : 0);
    writeInt32(head + 12, 0);
    check.write(head + 16);
    std::memcpy(head + RequestHeaderSize, body.data(), body.size());
    CloudText::wipe(body);
    return CCloudTransport::exchange(server, timing, framed.data(), framed.size(), reply.data(),
                                     quietLimit);
}

int32_t CCloudClient::sendOnly(const unsigned char *data, size_t length) const
{
    return CCloudTransport::sendOnly(server(), timing(), data, length);
}

int32_t CCloudClient::mappedCall(int32_t messageId, std::string body) const
{
    CSecureBuffer reply(ReplyBufferSize);
    const int32_t result = request(server(), timing(), messageId, body, true, reply, 1);
    CloudText::wipe(body);
    if (result != 0)
        return result;
    return CCloudReplyReader::mapReplyResult(reply.data());
}

// Transport failures keep their own codes here: reporting them as a wrong
// password would send the operator to retype a password that was right.
int32_t CCloudClient::getDeviceByUserName(char *out, const char *user, const char *password) const
{
    if (!out)
        return ResultUnusableReply;
    std::string body = CCloudRequestBuilder::leafMessage(
        "LoginMessage", {{"UserName", orEmpty(user)}, {"Password", orEmpty(password)}});
    CSecureBuffer reply(ReplyBufferSize);
    const int32_t result = request(server(), timing(), MsgLogin, body, true, reply, 1);
    if (result != 0)
        return result;
    return CCloudReplyReader::readDeviceList(reply.data(), out);
}

int32_t CCloudClient::getDevicesState(const char *const *ids, int32_t count, char *states) const
{
    if (count < 0 || (count > 0 && (!ids || !states)))
        return ResultUnusableReply;
    const CloudServer target = server();
    CloudCheckRecord check;
    if (peerCheck(target, check, CCloudScramble::makeSelector(CCloudScramble::variantFor(MsgDevicesState))) != 0)
        return ResultPeerCheckFailed;
    if (count > 0)
        std::memset(states, 0xFF, size_t(count));

    CSecureBuffer framed(StateRequestBufferSize);
    unsigned char *head = framed.data();
    writeInt32(head, KindRequest);
    writeInt32(head + 4, MsgDevicesState);
    check.write(head + 16);
    writeInt32(head + RequestHeaderSize, count);
    size_t length = RequestHeaderSize + 4;
    for (int32_t i = 0; i < count; ++i) {
        const char *id = orEmpty(ids[i]);
        const size_t idLength = std::strlen(id);
        if (length + idLength + 2 > StateRequestBufferSize)
            break; // the list ends at the first ID that does not fit
        std::memcpy(head + length, id, idLength);
        std::memcpy(head + length + idLength, "**", 2);
        length += idLength + 2;
    }
    CSecureBuffer reply(ReplyBufferSize);
    const int32_t result = CCloudTransport::exchange(target, timing(), framed.data(), length,
                                                     reply.data(), 5);
    if (result != 0)
        return result;
    return CCloudReplyReader::readStateList(reply.data(), ids, count, states);
}

int32_t CCloudClient::getDeviceState(const char *deviceId) const
{
    std::string body = orEmpty(deviceId);
    CSecureBuffer reply(ReplyBufferSize);
    const int32_t result = request(server(), timing(), MsgDeviceState, body, false, reply, 1);
    if (result != 0)
        return result;
    return CCloudReplyReader::readDeviceState(reply.data());
}

int32_t CCloudClient::userRegister(const char *user, const char *password, const char *email) const
{
    return mappedCall(MsgRegister, CCloudRequestBuilder::leafMessage(
                                       "RegisterMessage", {{"UserName", orEmpty(user)},
                                                           {"Password", orEmpty(password)},
                                                           {"Email", orEmpty(email)}}));
}

int32_t CCloudClient::userCheckValid(const char *user) const
{
    return mappedCall(MsgCheckUser,
                      CCloudRequestBuilder::leafMessage("CheckUserMessage", {{"UserName", orEmpty(user)}}));
}

int32_t CCloudClient::changePsw(const char *user, const char *oldPassword, const char *newPassword) const
{
    return mappedCall(MsgChangePsw, CCloudRequestBuilder::leafMessage(
                                        "ChangePswMessage", {{"UserName", orEmpty(user)},
                                                             {"OldPassword", orEmpty(oldPassword)},
                                                             {"NewPassword", orEmpty(newPassword)}}));
}

int32_t CCloudClient::addDevice(const OrvantaCloudDeviceRecord &device, const char *user,
                                const char *password) const
{
    return mappedCall(MsgAddDevice, CCloudRequestBuilder::addDevice(device, user, password));
}

int32_t CCloudClient::changeDevInfo(const OrvantaCloudDeviceEntry *device, const char *user,
                                    const char *password) const
{
    if (!device)
        return ResultUnusableReply;
    return mappedCall(MsgChangeDevice, CCloudRequestBuilder::changeDevice(*device, user, password));
}

int32_t CCloudClient::deleteDevice(const char *deviceSerial, const char *user, const char *password) const
{
    return mappedCall(MsgDeleteDevice, CCloudRequestBuilder::leafMessage(
                                           "DeleteDeviceMessage", {{"UserName", orEmpty(user)},
                                                                   {"Password", orEmpty(password)},
                                                                   {"Devmac", orEmpty(deviceSerial)}}));
}

int32_t CCloudClient::restorePsw(const char *user, const char *newPassword) const
{
    return mappedCall(MsgRestorePsw, CCloudRequestBuilder::leafMessage(
                                         "RestorePswMessage", {{"UserName", orEmpty(user)},
                                                               {"NewPassword", orEmpty(newPassword)}}));
}

int32_t CCloudClient::copyDeviceInfo(const char *deviceSerial, const char *sourceUser,
                                     const char *destinationUser, const char *deviceName) const
{
    return mappedCall(MsgCopyDevice, CCloudRequestBuilder::leafMessage(
                                         "CopyDevInfoMessage", {{"SrcUser", orEmpty(sourceUser)},
                                                                {"DestUser", orEmpty(destinationUser)},
                                                                {"Devmac", orEmpty(deviceSerial)},
                                                                {"DevName", orEmpty(deviceName)}}));
}

int32_t CCloudClient::testUpdate(OrvantaUpdateTestRecord *record, OrvantaUpdatePictureEntry *pictures,
                                 int32_t count) const
{
    if (!record || count < 0 || (count > 0 && !pictures))
        return ResultUnusableReply;
    std::string body = CCloudRequestBuilder::update(*record, pictures, count);
    CSecureBuffer reply(ReplyBufferSize);
    const int32_t result = request(server(), timing(), MsgUpdate, body, true, reply, 1);
    if (result != 0)
        return result;
    CCloudReplyReader::parseUpdateReply(reply.data(), *record, pictures, count);
    return 0;
}

} // namespace nimbalink
