#include "CCloudSim.h"

#include "CCloudScramble.h"
#include "CloudSimSocket.h"
#include "CloudWire.h"

#include <chrono>
#include <poll.h>
#include <sys/socket.h>
#include <tinyxml2.h>
#include <unistd.h>

namespace cloudsim {

using namespace nimbalink;

namespace {

constexpr int ReadTimeoutMs = 3000;
constexpr int IdleMs = 200;

std::string int32Bytes(int32_t value)
{
    char b[4];
    writeInt32(b, value);
    return std::string(b, 4);
}

void pause(int ms)
{
    if (ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace

CCloudSim::CCloudSim() = default;

CCloudSim::~CCloudSim() { stop(); }

bool CCloudSim::start(uint16_t port, const std::string &address)
{
    m_listenFd = CloudSimSocket::listenOn(address, port, m_port);
    if (m_listenFd < 0)
        return false;
    m_stop = false;
    m_acceptThread = std::thread([this] { acceptLoop(); });
    return true;
}

void CCloudSim::stop()
{
    m_stop = true;
    if (m_acceptThread.joinable())
        m_acceptThread.join();
    std::vector<std::thread> connections;
    {
        std::lock_guard lock(m_mutex);
        connections.swap(m_connections);
    }
    for (std::thread &t : connections)
        t.join();
    if (m_listenFd >= 0) {
        ::close(m_listenFd);
        m_listenFd = -1;
    }
}

void CCloudSim::acceptLoop()
{
    while (!m_stop) {
        pollfd p{m_listenFd, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0)
            continue;
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        std::lock_guard lock(m_mutex);
        m_connections.emplace_back([this, fd] {
            serve(fd);
            ::close(fd);
        });
    }
}

void CCloudSim::scriptPeerCheck(const CloudSimAction &action)
{
    std::lock_guard lock(m_mutex);
    m_peerCheckScript.push_back(action);
}

void CCloudSim::scriptRequest(const CloudSimAction &action)
{
    std::lock_guard lock(m_mutex);
    m_requestScript.push_back(action);
}

CloudSimAction CCloudSim::nextAction(std::deque<CloudSimAction> &queue)
{
    std::lock_guard lock(m_mutex);
    if (queue.empty())
        return {};
    CloudSimAction action = queue.front();
    queue.pop_front();
    return action;
}

std::vector<CloudSimRequest> CCloudSim::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

std::vector<std::string> CCloudSim::checkOffers() const
{
    std::lock_guard lock(m_mutex);
    return m_offers;
}

bool CCloudSim::waitForPeerChecks(int count, int timeoutMs) const
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [&] { return m_peerChecks.load() >= count; });
}

std::string CCloudSim::replyBytes(int32_t kind, int32_t id, int32_t result, const std::string &body)
{
    return int32Bytes(kind) + int32Bytes(id) + int32Bytes(int32_t(body.size())) + int32Bytes(result)
           + body + std::string(1, '\0');
}

// The first word tells the two connections of a call apart: 103 for the peer
// check, 102 for the request.
void CCloudSim::serve(int fd)
{
    char kindWord[4];
    if (!CloudSimSocket::readExact(fd, kindWord, 4, ReadTimeoutMs, m_stop))
        return;
    const int32_t kind = readInt32(kindWord);
    if (kind == KindCheckRecord)
        servePeerCheck(fd, kindWord);
    else if (kind == KindRequest)
        serveRequest(fd);
}

bool CCloudSim::runSpecial(int fd, const CloudSimAction &action)
{
    switch (action.kind) {
    case CloudSimAction::CloseAtOnce:
        return true;
    case CloudSimAction::Stall:
        CloudSimSocket::stall(fd, m_stop);
        return true;
    case CloudSimAction::Raw:
        pause(action.delayMs);
        CloudSimSocket::sendAll(fd, action.raw);
        if (action.keepOpen)
            CloudSimSocket::stall(fd, m_stop);
        return true;
    case CloudSimAction::Pieces:
        for (const auto &[bytes, pauseMs] : action.pieces) {
            if (m_stop || !CloudSimSocket::sendAll(fd, bytes))
                break; // the client has gone
            pause(pauseMs);
        }
        if (action.keepOpen)
            CloudSimSocket::stall(fd, m_stop);
        return true;
    case CloudSimAction::Normal:
        break;
    }
    return false;
}

void CCloudSim::sendAnswer(int fd, const std::string &reply, const CloudSimAction &action)
{
    pause(action.delayMs);
    CloudSimSocket::sendAll(fd, reply);
    if (action.keepOpen)
        CloudSimSocket::stall(fd, m_stop);
}

// Issues a record with a single-use identifier and echoes the client's selector,
// so the variant stays the one the request kind asked for.
void CCloudSim::servePeerCheck(int fd, const char *kindWord)
{
    unsigned char offer[CheckRecordSize];
    std::memcpy(offer, kindWord, 4);
    if (!CloudSimSocket::readExact(fd, reinterpret_cast<char *>(offer) + 4, CheckRecordSize - 4,
                                   ReadTimeoutMs, m_stop))
        return;
    {
        std::lock_guard lock(m_mutex);
        m_offers.emplace_back(reinterpret_cast<const char *>(offer), CheckRecordSize);
        ++m_peerChecks;
    }
    m_changed.notify_all();
    const CloudSimAction action = nextAction(m_peerCheckScript);
    if (runSpecial(fd, action))
        return;

    const CloudCheckRecord asked = CloudCheckRecord::read(offer);
    CloudCheckRecord issued;
    issued.number = int32_t(CCloudScramble::randomValue());
    for (auto &letter : issued.letters)
        letter = uint8_t('A' + CCloudScramble::randomValue() % 26);
    issued.subSelector = uint16_t(CCloudScramble::randomValue());
    issued.selector = asked.selector;
    {
        std::lock_guard lock(m_mutex);
        do {
            issued.identifier = int32_t(CCloudScramble::randomValue() & 0x7FFFFFFF);
        } while (m_issued.count(issued.identifier));
        m_issued[issued.identifier] = issued;
    }
    CloudCheckRecord sent = issued;
    if (action.kindWord)
        sent.kind = *action.kindWord;
    unsigned char bytes[CheckRecordSize];
    sent.write(bytes);
    sendAnswer(fd, std::string(reinterpret_cast<char *>(bytes), sizeof bytes), action);
}

// The identifier must be one we issued and not yet used, the selectors ours,
// the variant the request kind's, and the scramble right.
bool CCloudSim::checkPassed(const CloudCheckRecord &received, int32_t messageId)
{
    CloudCheckRecord issued;
    {
        std::lock_guard lock(m_mutex);
        auto it = m_issued.find(received.identifier);
        if (it == m_issued.end())
            return false;
        issued = it->second;
        m_issued.erase(it);
    }
    return CCloudScramble::variantOf(issued.selector) == CCloudScramble::variantFor(messageId)
           && CCloudScramble::verifyCheckRecord(issued, received);
}

void CCloudSim::serveRequest(int fd)
{
    char header[RequestHeaderSize];
    writeInt32(header, KindRequest);
    if (!CloudSimSocket::readExact(fd, header + 4, RequestHeaderSize - 4, ReadTimeoutMs, m_stop))
        return;
    CloudSimRequest request;
    request.header.assign(header, RequestHeaderSize);
    request.messageId = readInt32(header + 4);
    const int32_t length = readInt32(header + 8);
    if (request.messageId == MsgDeviceState || request.messageId == MsgDevicesState) {
        request.body = CloudSimSocket::readUntilIdle(fd, IdleMs, StateRequestBufferSize, m_stop);
    } else if (length > 0 && size_t(length) <= RequestBufferSize) {
        request.body.resize(size_t(length));
        if (!CloudSimSocket::readExact(fd, request.body.data(), request.body.size(), ReadTimeoutMs, m_stop))
            return;
    }
    const auto check = CloudCheckRecord::read(reinterpret_cast<const unsigned char *>(header) + 16);
    request.checkPassed = checkPassed(check, request.messageId);
    {
        std::lock_guard lock(m_mutex);
        m_requests.push_back(request);
    }
    const CloudSimAction action = nextAction(m_requestScript);
    if (runSpecial(fd, action))
        return;
    if (!request.checkPassed) {
        ++m_rejected;
        return; // a failed check gets no answer at all
    }
    std::string reply = normalReply(request.messageId, request.body);
    if (action.kindWord || action.replyId || action.result || action.body) {
        const int32_t kind = action.kindWord.value_or(readInt32(reply.data()));
        const int32_t id = action.replyId.value_or(readInt32(reply.data() + 4));
        const int32_t result = action.result.value_or(readInt32(reply.data() + 12));
        const std::string body = action.body.value_or(reply.substr(ReplyHeaderSize, reply.size() - ReplyHeaderSize - 1));
        reply = replyBytes(kind, id, result, body);
    }
    sendAnswer(fd, reply, action);
}

std::string CCloudSim::normalReply(int32_t messageId, const std::string &body)
{
    const int32_t replyId = messageId + 1;
    if (messageId == MsgDeviceState)
        return replyBytes(KindStateReply, replyId, 1, m_accounts.deviceStateBody(body));
    if (messageId == MsgDevicesState) {
        std::vector<std::string> ids;
        for (size_t pos = 4; pos < body.size();) {
            const size_t end = body.find("**", pos);
            if (end == std::string::npos)
                break;
            ids.push_back(body.substr(pos, end - pos));
            pos = end + 2;
        }
        return replyBytes(KindStateReply, replyId, 1, m_accounts.devicesStateBody(ids));
    }
    tinyxml2::XMLDocument doc;
    if (doc.Parse(body.data(), body.size()) != tinyxml2::XML_SUCCESS)
        return replyBytes(KindStateReply, replyId, -8, {});
    const CloudSimAnswer answer = m_accounts.answerXml(messageId, doc.RootElement());
    return replyBytes(KindStateReply, replyId, answer.result, answer.body);
}

} // namespace cloudsim
