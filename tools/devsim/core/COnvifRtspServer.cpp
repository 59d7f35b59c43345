#include "COnvifRtspServer.h"

#include "CVideoLoop.h"
#include "OnvifSimNet.h"

extern "C" {
#include <libavutil/base64.h>
}

#include <chrono>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace devsim {

namespace {

constexpr size_t MaxRtpPayload = 1400;
constexpr int PayloadType = 96;
constexpr uint32_t Ssrc = 0x0DE751A1;

struct Nal
{
    const uint8_t *data;
    size_t size;
};

// NAL units of an Annex-B access unit, start codes removed.
std::vector<Nal> splitAnnexB(const std::string &au)
{
    std::vector<Nal> nals;
    const auto *p = reinterpret_cast<const uint8_t *>(au.data());
    const size_t n = au.size();
    size_t i = 0, start = std::string::npos;
    while (i + 3 <= n) {
        if (p[i] == 0 && p[i + 1] == 0 && p[i + 2] == 1) {
            if (start != std::string::npos) {
                size_t end = i;
                while (end > start && p[end - 1] == 0)
                    --end;
                nals.push_back({p + start, end - start});
            }
            i += 3;
            start = i;
        } else {
            ++i;
        }
    }
    if (start != std::string::npos && start < n)
        nals.push_back({p + start, n - start});
    return nals;
}

std::string base64(const Nal &nal)
{
    std::string out(AV_BASE64_SIZE(nal.size), '\0');
    av_base64_encode(out.data(), int(out.size()), nal.data, int(nal.size));
    out.resize(std::strlen(out.c_str()));
    return out;
}

std::string sdp(const CVideoLoop &loop, const std::string &address)
{
    std::string sets;
    for (const Nal &nal : splitAnnexB(loop.frame(0).data)) {
        const int type = nal.data[0] & 0x1f;
        if (type == 7 || type == 8)
            sets += (sets.empty() ? "" : ",") + base64(nal);
    }
    return "v=0\r\no=- 0 0 IN IP4 " + address + "\r\ns=devsim\r\nc=IN IP4 0.0.0.0\r\nt=0 0\r\n"
           "m=video 0 RTP/AVP 96\r\na=rtpmap:96 H264/90000\r\na=fmtp:96 packetization-mode=1;sprop-parameter-sets="
           + sets + "\r\na=framerate:" + std::to_string(loop.frameRate()) + "\r\na=control:track1\r\n";
}

// A metadata-only stream (ONVIF analytics), as cameras list beside their video.
std::string metadataSdp(const std::string &address)
{
    return "v=0\r\no=- 0 0 IN IP4 " + address + "\r\ns=devsim metadata\r\nc=IN IP4 0.0.0.0\r\nt=0 0\r\n"
           "m=application 0 RTP/AVP 107\r\na=rtpmap:107 vnd.onvif.metadata/90000\r\na=control:track1\r\n";
}

std::string interleaved(int channel, uint16_t sequence, uint32_t timestamp, bool marker, const std::string &payload)
{
    std::string packet(16, '\0');
    const size_t rtpSize = 12 + payload.size();
    packet[0] = '$';
    packet[1] = char(channel);
    packet[2] = char(rtpSize >> 8);
    packet[3] = char(rtpSize & 0xff);
    packet[4] = char(0x80);
    packet[5] = char((marker ? 0x80 : 0) | PayloadType);
    packet[6] = char(sequence >> 8);
    packet[7] = char(sequence & 0xff);
    for (int i = 0; i < 4; ++i) {
        packet[8 + i] = char(timestamp >> (24 - 8 * i));
        packet[12 + i] = char(Ssrc >> (24 - 8 * i));
    }
    return packet + payload;
}

struct StreamPath
{
    int channel = 0;
    bool sub = false;
    bool video = true;     // /ch<N>/jpeg and other kinds are not served
    bool metadata = false; // /ch<N>/meta
};

// /ch<N>, /ch<N>/sub, each possibly followed by a track's control path.
StreamPath streamPath(const std::string &target)
{
    StreamPath path;
    const size_t ch = target.find("/ch");
    if (ch == std::string::npos)
        return path;
    size_t end = ch + 3;
    path.channel = std::atoi(target.c_str() + end);
    while (end < target.size() && std::isdigit(static_cast<unsigned char>(target[end])))
        ++end;
    const std::string rest = target.substr(end);
    path.sub = rest.rfind("/sub", 0) == 0;
    path.video = rest.empty() || rest == "/" || path.sub || rest.rfind("/track", 0) == 0;
    path.metadata = rest.rfind("/meta", 0) == 0;
    return path;
}

} // namespace

struct COnvifRtspServer::Session
{
    int fd = -1;
    std::shared_ptr<CVideoLoop> loop;
    int rtpChannel = 0;
    bool sub = false;
    bool metadata = false;
    std::mutex writeLock;
    std::atomic<bool> playing{false};
    std::atomic<bool> closing{false};
    std::thread sender;

    bool write(const std::string &data)
    {
        std::lock_guard<std::mutex> guard(writeLock);
        return onvifnet::writeAll(fd, data);
    }
};

COnvifRtspServer::COnvifRtspServer(LoopForChannel loops, int channels)
    : m_loops(std::move(loops)), m_channels(channels)
{
}

COnvifRtspServer::~COnvifRtspServer()
{
    stop();
}

void COnvifRtspServer::requireDigest(const std::string &user, const std::string &password)
{
    std::lock_guard<std::mutex> guard(m_authLock);
    m_user = user;
    m_password = password;
    m_nonce = onvifnet::md5Hex(user + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
}

void COnvifRtspServer::changePassword(const std::string &password)
{
    std::lock_guard<std::mutex> guard(m_authLock);
    m_password = password;
}

bool COnvifRtspServer::authorized(const std::string &method, const std::string &authorization) const
{
    std::lock_guard<std::mutex> guard(m_authLock);
    if (m_password.empty() || method == "OPTIONS" || method == "TEARDOWN" || method == "GET_PARAMETER")
        return true;
    return onvifnet::digestValid(authorization, method, Realm, m_nonce, m_user, m_password);
}

bool COnvifRtspServer::start(const std::string &address, int port)
{
    m_stopping = false;
    m_fd = onvifnet::listenTcp(address, port, &m_port);
    if (m_fd < 0)
        return false;
    m_acceptThread = std::thread([this] { acceptLoop(); });
    return true;
}

void COnvifRtspServer::stop()
{
    m_stopping = true;
    if (m_acceptThread.joinable())
        m_acceptThread.join();
    std::list<std::thread> connections;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        connections.swap(m_connections);
    }
    for (auto &t : connections)
        t.join();
    if (m_fd >= 0)
        close(m_fd);
    m_fd = -1;
}

void COnvifRtspServer::acceptLoop()
{
    while (!m_stopping) {
        const int fd = onvifnet::acceptWithin(m_fd, 100);
        if (fd < 0)
            continue;
        std::lock_guard<std::mutex> guard(m_lock);
        m_connections.emplace_back([this, fd] { serve(fd); });
    }
}

void COnvifRtspServer::serve(int fd)
{
    Session session;
    session.fd = fd;
    std::string pending;
    onvifnet::Request request;
    const std::string sessionId = "5E55" + std::to_string(fd);
    const int drops = m_drops;
    while (!m_stopping && !session.closing && m_drops == drops) {
        const onvifnet::ReadResult read = onvifnet::readRequest(fd, &pending, &request, 200);
        if (read == onvifnet::Closed)
            break;
        if (read == onvifnet::Idle)
            continue;
        const std::string cseq = "CSeq: " + request.headers["cseq"] + "\r\n";
        const StreamPath path = streamPath(request.target);
        const bool served = path.channel >= 0 && path.channel < m_channels;
        if (!session.loop && served && path.video) {
            session.loop = m_loops(path.channel, path.sub);
            session.sub = path.sub;
        }
        session.metadata = session.metadata || (!session.loop && served && path.metadata);
        std::string reply;
        if (!authorized(request.method, request.headers["authorization"])) {
            ++m_refused;
            reply = "RTSP/1.0 401 Unauthorized\r\n" + cseq + "WWW-Authenticate: Digest realm=\"" + Realm
                    + "\", nonce=\"" + m_nonce + "\"\r\n\r\n";
        } else if (!session.loop && !session.metadata) {
            reply = "RTSP/1.0 404 Not Found\r\n" + cseq + "\r\n";
        } else if (request.method == "OPTIONS") {
            reply = "RTSP/1.0 200 OK\r\n" + cseq
                    + "Public: OPTIONS, DESCRIBE, SETUP, PLAY, TEARDOWN, GET_PARAMETER\r\n\r\n";
        } else if (request.method == "DESCRIBE") {
            const std::string body = session.loop ? sdp(*session.loop, "127.0.0.1") : metadataSdp("127.0.0.1");
            reply = "RTSP/1.0 200 OK\r\n" + cseq + "Content-Base: " + request.target
                    + "/\r\nContent-Type: application/sdp\r\nContent-Length: " + std::to_string(body.size())
                    + "\r\n\r\n" + body;
        } else if (request.method == "SETUP") {
            const std::string transport = request.headers["transport"];
            const size_t at = transport.find("interleaved=");
            if (transport.find("TCP") == std::string::npos || at == std::string::npos) {
                reply = "RTSP/1.0 461 Unsupported Transport\r\n" + cseq + "\r\n";
            } else {
                session.rtpChannel = std::atoi(transport.c_str() + at + 12);
                reply = "RTSP/1.0 200 OK\r\n" + cseq + "Session: " + sessionId + ";timeout=60\r\nTransport: "
                        + "RTP/AVP/TCP;unicast;interleaved=" + std::to_string(session.rtpChannel) + "-"
                        + std::to_string(session.rtpChannel + 1) + "\r\n\r\n";
            }
        } else if (request.method == "PLAY") {
            reply = "RTSP/1.0 200 OK\r\n" + cseq + "Session: " + sessionId + "\r\nRange: npt=0.000-\r\n\r\n";
        } else if (request.method == "TEARDOWN") {
            reply = "RTSP/1.0 200 OK\r\n" + cseq + "Session: " + sessionId + "\r\n\r\n";
            session.closing = true;
            ++m_teardowns;
        } else if (request.method == "GET_PARAMETER") {
            reply = "RTSP/1.0 200 OK\r\n" + cseq + "Session: " + sessionId + "\r\n\r\n";
        } else {
            reply = "RTSP/1.0 405 Method Not Allowed\r\n" + cseq + "\r\n";
        }
        if (!session.write(reply))
            break;
        if (request.method == "PLAY" && session.loop && !session.playing.exchange(true)) {
            ++m_sessions;
            if (session.sub)
                ++m_subSessions;
            ++m_playing;
            session.sender = std::thread([this, &session] { stream(&session); });
        }
    }
    session.closing = true;
    if (session.sender.joinable())
        session.sender.join();
    if (session.playing)
        --m_playing;
    close(fd);
}

void COnvifRtspServer::stream(Session *session)
{
    const CVideoLoop &loop = *session->loop;
    const auto start = std::chrono::steady_clock::now();
    uint16_t sequence = 0;
    for (int64_t i = 0; !m_stopping && !session->closing; ++i) {
        std::this_thread::sleep_until(start + std::chrono::microseconds(i * 1000000 / loop.frameRate()));
        const uint32_t timestamp = uint32_t(i * 90000 / loop.frameRate());
        const std::vector<Nal> nals = splitAnnexB(loop.frame(i).data);
        for (size_t n = 0; n < nals.size(); ++n) {
            const Nal &nal = nals[n];
            const bool lastNal = n + 1 == nals.size();
            if (nal.size <= MaxRtpPayload) {
                if (!session->write(interleaved(session->rtpChannel, sequence++, timestamp, lastNal,
                                                std::string(reinterpret_cast<const char *>(nal.data), nal.size))))
                    return;
                continue;
            }
            const char indicator = char((nal.data[0] & 0xe0) | 28);
            for (size_t off = 1; off < nal.size; off += MaxRtpPayload) {
                const size_t take = std::min(MaxRtpPayload, nal.size - off);
                const bool first = off == 1, last = off + take == nal.size;
                std::string payload{indicator, char((first ? 0x80 : 0) | (last ? 0x40 : 0) | (nal.data[0] & 0x1f))};
                payload.append(reinterpret_cast<const char *>(nal.data + off), take);
                if (!session->write(interleaved(session->rtpChannel, sequence++, timestamp, last && lastNal, payload)))
                    return;
            }
        }
    }
}

} // namespace devsim
