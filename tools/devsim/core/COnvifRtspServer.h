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
// units and FU-A). Path /ch<N> plays channel N's loop; UDP transport is
// refused with 461 so clients move to TCP.
class COnvifRtspServer
{
public:
    using LoopForChannel = std::function<std::shared_ptr<CVideoLoop>(int channel)>;

    COnvifRtspServer(LoopForChannel loops, int channels);
    ~COnvifRtspServer();

    bool start(const std::string &address, int port);
    void stop();
    int port() const { return m_port; }
    int sessionsStarted() const { return m_sessions; }
    // Breaks every stream's connection (as a network fault would); new ones are served.
    void dropSessions() { ++m_drops; }

private:
    struct Session;
    void acceptLoop();
    void serve(int fd);
    void stream(Session *session);

    LoopForChannel m_loops;
    int m_channels;
    int m_fd = -1;
    int m_port = 0;
    std::thread m_acceptThread;
    std::mutex m_lock;
    std::list<std::thread> m_connections;
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_sessions{0};
    std::atomic<int> m_drops{0};
};

} // namespace devsim
