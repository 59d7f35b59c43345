#pragma once

#include "CSimConfig.h"

#include <json/json.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace devsim {

class COnvifRtspServer;
class CVideoLoopCache;

} // namespace devsim

namespace onvif {
class COnvifSoapReader;
} // namespace onvif

namespace devsim {

// One simulated ONVIF device: the Device, Media and PTZ services (the SOAP
// subset the client calls) on one HTTP endpoint, and an RTSP stream per
// channel. Requests other than GetSystemDateAndTime need a WS-Security
// UsernameToken digest or HTTP digest authentication.
class COnvifSimDevice
{
public:
    COnvifSimDevice(const DeviceSettings &settings, CVideoLoopCache *loops);
    ~COnvifSimDevice();

    bool start(std::string *error);
    void stop();

    const DeviceSettings &settings() const { return m_settings; }
    int port() const { return m_port; }
    int rtspPort() const;
    std::string endpointUuid() const;
    std::string serviceUrl() const;
    Json::Value counters() const;

    // The device clock runs this many seconds from this machine's clock.
    void setClockOffset(long long seconds) { m_clockOffset = seconds; }
    long long clockOffset() const { return m_clockOffset; }
    void setRebootSeconds(int seconds) { m_settings.rebootSeconds = seconds; }
    // Answers only HTTP digest, like devices without WS-Security.
    void setHttpDigestOnly(bool on) { m_httpDigestOnly = on; }
    // Breaks the RTSP connections of every stream; the device stays up.
    void dropStreams();
    // Answers nothing (connections are closed at once) for that long.
    void takeOffline(int seconds);
    // While held, GetStreamUri answers only when released (a slow camera).
    void holdStreamUri(bool hold);
    // While held, GetSystemDateAndTime answers only when released (a camera
    // slow to answer the keep-alive). A ContinuousMove answered while a held
    // question's connection is still open counts as "movesWhileTimeHeld".
    void holdSystemTime(bool hold);
    // GetStreamUri answers uri from now on (empty: the device's own streams).
    void setStreamUri(const std::string &uri);
    // The RTSP streams ask for this password from now on (with rtsp-auth=1),
    // as a camera whose stream password was changed apart from its account.
    void setStreamPassword(const std::string &password);

private:
    struct Reply
    {
        int status = 200;
        std::string body;
        std::string extraHeaders;
    };

    void acceptLoop();
    void serve(int fd);
    Reply answer(const std::string &httpAuthorization, const std::string &soap);
    std::string operate(const std::string &operation, const std::string &soap, bool *known);
    bool tokenValid(const std::string &soap, bool *present) const;
    bool httpDigestValid(const std::string &authorization) const;
    long long deviceNow() const;
    void reboot();
    void goDown(int seconds);

    struct ProfileShape
    {
        std::string token;
        int source = 0;       // 0-based video source, the RTSP path's channel
        std::string encoding; // empty for a metadata-only profile
        int width = 0, height = 0, rate = 0;
        bool ptz = false;
        std::string pathSuffix; // after /ch<N> in the stream URI
    };
    std::vector<ProfileShape> profileShapes() const;
    static const ProfileShape *findShape(const std::vector<ProfileShape> &shapes, const std::string &token);
    std::string profileXml(const ProfileShape &shape) const;
    std::string reportedHost() const;
    std::string reportedServiceUrl() const;
    std::string streamUri(const ProfileShape &shape);
    void waitWhileHeld();
    void waitWhileTimeHeld(int fd);
    // Whether a held GetSystemDateAndTime still waits on an open connection (state lock held).
    bool timeHeldOnOpenConnection() const;
    std::string presetOperation(const std::string &operation, const std::string &name, const std::string &token);
    std::string continuousMove(const onvif::COnvifSoapReader &request);

    DeviceSettings m_settings;
    CVideoLoopCache *m_loops;
    std::unique_ptr<COnvifRtspServer> m_rtsp;
    int m_fd = -1;
    int m_port = 0;
    std::thread m_acceptThread;
    std::thread m_rebootThread;
    // The end of the spell the device is down for; a new spell moves it.
    std::mutex m_downLock;
    std::chrono::steady_clock::time_point m_upAt;
    std::mutex m_lock;
    std::list<std::thread> m_connections;
    std::atomic<bool> m_stopping{false};
    std::atomic<bool> m_down{false};
    std::atomic<bool> m_httpDigestOnly{false};
    std::atomic<long long> m_clockOffset{0};
    std::string m_digestNonce;
    // Presets, the last move's time-out and the stream-URI hold.
    mutable std::mutex m_stateLock;
    std::condition_variable m_holdChanged;
    bool m_holdStreamUri = false;
    bool m_holdSystemTime = false;
    std::set<int> m_heldTimeConnections;
    std::string m_streamUri; // from the stream-uri setting
    std::map<std::string, std::string> m_presets; // token -> name
    int m_lastPreset = 0;
    std::string m_lastMoveTimeout;

    struct Counters
    {
        std::atomic<int> requests{0}, refused{0}, moves{0}, stops{0}, presetGotos{0}, presetSets{0},
            presetRemoves{0}, reboots{0}, timeSets{0}, httpDigestLogins{0}, zoomMoves{0}, streamUriHeld{0},
            timeHeld{0}, movesWhileTimeHeld{0}, returns{0};
    } m_counters;
};

} // namespace devsim
