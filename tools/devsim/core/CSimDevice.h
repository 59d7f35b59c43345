#pragma once

#include "CAlarmFlood.h"
#include "CCallHolds.h"
#include "CConfigStore.h"
#include "CDecoderOutputs.h"
#include "CDeviceLogBook.h"
#include "ChannelSeeds.h"
#include "CRecordIndex.h"
#include "CSimConfig.h"
#include "CSimFamily.h"
#include "CVideoLoop.h"
#include "CWireConnection.h"
#include "CWireListener.h"

#include <atomic>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace devsim {

class CDdnsService;
class CRecordContent;
class CVideoLoopCache;

// One simulated DVR, NVR or IP camera of the maker family: it listens on its
// own loopback address and serves logins, streams, recordings, configuration,
// PTZ, alarms, logs, talk, upgrade and reboot. The control interface reaches
// it through the public calls below.
class CSimDevice
{
public:
    // ddns: the simulator's DDNS service, shared by its devices; without one
    // the device answers registrations as a plain stored command.
    CSimDevice(const DeviceSettings &settings, CVideoLoopCache *loops, CDdnsService *ddns = nullptr);
    ~CSimDevice();
    CSimDevice(const CSimDevice &) = delete;
    CSimDevice &operator=(const CSimDevice &) = delete;

    bool start(std::string *error);
    void stop();

    DeviceSettings settings() const;
    std::string address() const;
    int port() const;
    Json::Value describe() const;
    Json::Value counters() const;
    // The device's own log, for tests that look at what a call left there.
    const CDeviceLogBook &logBook() const { return m_log; }

    // Control interface.
    void drop();
    void takeOffline(int seconds, bool waitUntilClosed = true);
    // Stops answering and streaming for a while without closing anything,
    // like a device that hangs; clients notice through their keep-alives.
    void freeze(int seconds);
    // The fisheye kind its main streams tell from their next key frame on
    // (0: the lens is switched off; the picture stays the same).
    void setFisheyeKind(int kind);
    void setPassword(const std::string &password);
    int raiseAlarm(int channel, int event, int state);
    // The next login that turns alarm listening on gets this alarm ahead of
    // the answer to its request, as a device reports an alarm that is on
    // when a client subscribes.
    void raiseAlarmOnListen(int channel, int event, int state);
    // count alarms of that kind at perSecond, begin and end in turn, on a
    // thread of its own; they are not written to the device's log.
    void floodAlarms(int channel, int event, int count, int perSecond);
    void failNext(const std::string &call, int code);
    // The next call of that kind (route and number -1: any route part)
    // waits unanswered until releaseCalls(); see CCallHolds.
    void holdNext(const std::string &call, int route, int number);
    void releaseCalls();
    // The next configuration read of the route (CConfigStore::Route, number)
    // answers that many bytes.
    void resizeNextConfigRead(int route, int number, int bytes);
    // The simulated devices as a recorder sees them on its LAN (this one
    // included): its search answers and channel states are taken from them.
    void setNeighbours(std::function<std::vector<NeighbourDevice>()> neighbours);
    NeighbourDevice asNeighbour() const;
    // LAN address change; 1 or an error code.
    int changeAddress(const std::string &user, const std::string &password, const std::string &address, int port);

private:
    // Sends one alarm to every login that listens; answers how many got it.
    int sendAlarm(int channel, int event, int state);
    struct Connection
    {
        std::shared_ptr<simwire::CWireConnection> wire;
        std::thread thread;
        std::atomic<bool> done{false};
        std::atomic<bool> alarmListener{false};
        std::string session;
    };
    struct Counters
    {
        std::atomic<int> logins{0}, failedLogins{0}, liveOpened{0}, liveActive{0}, keyFrames{0}, ptz{0},
            reboots{0}, upgrades{0}, onlineUpgrades{0}, uploads{0}, configSaves{0}, playbacks{0}, downloads{0}, talkBytes{0},
            drops{0}, talksActive{0};
    };

    void acceptLoop();
    bool listenNow();
    void reap(bool all);
    void serve(const std::shared_ptr<Connection> &connection);
    void serveControl(Connection &connection, const simwire::Message &login);
    void serveLive(simwire::CWireConnection &wire, const simwire::Message &open);
    void servePlayback(simwire::CWireConnection &wire, const simwire::Message &open);
    void serveDownload(simwire::CWireConnection &wire, const simwire::Message &open);
    void serveTalk(simwire::CWireConnection &wire, const simwire::Message &open);
    // Upgrades (CSimDeviceUpgrade.cpp): a firmware image sent by the client,
    // or the online version that the device's upgrade record offers.
    void serveUpgrade(simwire::CWireConnection &wire, const simwire::Message &open);
    void serveOnlineUpgrade(simwire::CWireConnection &wire, const simwire::Message &open);
    std::string offeredOnlineVersion();
    void finishUpgrade(simwire::CWireConnection &wire, std::atomic<int> &counter);
    void sendAlarmsOnListen(Connection &connection);
    int handleControl(Connection &connection, const simwire::Message &request, simwire::Message *reply);
    int handleConfig(const simwire::Message &request, simwire::Message *reply);
    // The DDNS registration and status commands, answered by the service;
    // false for every other request.
    bool answerDdns(const simwire::Message &request, simwire::Message *reply, int *status);
    // The channel records computed from the other devices; false for any other.
    bool answerChannelRecord(int number, std::string *payload);
    static bool isAccountChange(const simwire::Message &request);
    int changeAccounts(const simwire::Message &request);
    int findFiles(const simwire::Message &request, simwire::Message *reply);
    int queryLog(const simwire::Message &request, simwire::Message *reply);

    int checkLogin(const std::string &user, const std::string &password);
    int takeFailure(const std::string &call);
    bool validSession(const std::string &token) const;
    bool validChannel(int channel) const;
    std::shared_ptr<CVideoLoop> loopOf(int channel, int stream);
    std::string extensionOf(int channel) const;
    std::unique_ptr<CRecordContent> contentFor(const simwire::Message &open, int *status);
    int64_t now() const;
    void statusReport(simwire::Message *reply) const;
    void noteTalkHead(const std::string &payload);
    void scheduleReboot();
    void saveState();

    DeviceSettings m_settings;
    std::unique_ptr<CSimFamily> m_family;
    CVideoLoopCache *m_loops;
    CDdnsService *m_ddns;
    CRecordIndex m_index;
    CConfigStore m_config;
    CDecoderOutputs m_decoderOutputs;
    CDeviceLogBook m_log;
    Counters m_counters;
    CAlarmFlood m_flood;

    mutable std::mutex m_lock;
    simwire::CWireListener m_listener;
    std::thread m_acceptThread;
    std::atomic<bool> m_stopping{false};
    std::list<std::shared_ptr<Connection>> m_connections;
    std::set<std::string> m_sessions;
    std::map<std::string, int> m_failNext;
    struct PendingAlarm
    {
        int channel = 0, event = 0, state = 0;
    };
    std::vector<PendingAlarm> m_alarmsOnListen; // guarded by m_lock
    CCallHolds m_holds;
    std::map<int, int> m_keyFrameGeneration; // channel * 2 + stream
    Json::Value m_lastPtz;
    std::string m_talkHead; // guarded by m_lock
    std::string m_lastOnlineVersion; // guarded by m_lock
    std::map<std::string, int> m_unanswered; // requests left unanswered while frozen, by op; guarded by m_lock
    std::chrono::steady_clock::time_point m_offlineUntil{};
    std::chrono::steady_clock::time_point m_lockedUntil{};
    std::chrono::steady_clock::time_point m_frozenUntil{};
    bool frozen() const;
    int m_wrongPasswords = 0;
    bool m_rebindPending = false;
    std::function<std::vector<NeighbourDevice>()> m_neighbours;
    bool m_rebootPending = false;
    std::atomic<int64_t> m_timeOffset{0};
    std::atomic<int> m_fisheyeKind{0};
    uint64_t m_nextSession = 1;
};

} // namespace devsim
