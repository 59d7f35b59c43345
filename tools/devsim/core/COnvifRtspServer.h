#pragma once

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace devsim {

class CVideoLoop;

// The ONVIF family's stream: RTSP (RFC 2326) with RTP over the RTSP
// connection (interleaved), H.264 packed as RFC 6184 describes (single NAL
// units and FU-A). Path /ch<N> plays channel N's main loop, /ch<N>/sub its
// sub loop, /ch<N>/meta a metadata stream that carries no video (and sends
// nothing); UDP transport is refused with 461 so clients move to TCP. With
// digest credentials set, DESCRIBE, SETUP and PLAY need them (401 with a
// Digest challenge otherwise), as cameras ask.
class COnvifRtspServer
{
public:
    using LoopForChannel = std::function<std::shared_ptr<CVideoLoop>(int channel, bool sub)>;
    static constexpr const char *Realm = "devsim-rtsp";

    COnvifRtspServer(LoopForChannel loops, int channels);
    ~COnvifRtspServer();

    bool start(const std::string &address, int port);
    void stop();
    // Before start(): the user and password the stream asks for.
    void requireDigest(const std::string &user, const std::string &password);
    // The stream's own password changes (streams that play go on playing);
    // only after requireDigest.
    void changePassword(const std::string &password);
    int port() const { return m_port; }
    int sessionsStarted() const { return m_sessions; }
    int subSessionsStarted() const { return m_subSessions; }
    int sessionsPlaying() const { return m_playing; }
    int refusedRequests() const { return m_refused; }
    int teardowns() const { return m_teardowns; }
    // Breaks every stream's connection (as a network fault would); new ones are served.
    void dropSessions() { ++m_drops; }

private:
    struct Session;
    void acceptLoop();
    void serve(int fd);
    void stream(Session *session);
    bool authorized(const std::string &method, const std::string &authorization) const;

    LoopForChannel m_loops;
    int m_channels;
    int m_fd = -1;
    int m_port = 0;
    std::thread m_acceptThread;
    std::mutex m_lock;
    std::list<std::thread> m_connections;
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_sessions{0};
    std::atomic<int> m_subSessions{0};
    std::atomic<int> m_playing{0};
    std::atomic<int> m_drops{0};
    std::atomic<int> m_refused{0};
    std::atomic<int> m_teardowns{0};
    mutable std::mutex m_authLock;
    std::string m_user;
    std::string m_password; // empty: no authentication
    std::string m_nonce;
};

} // namespace devsim
