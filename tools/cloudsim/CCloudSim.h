#pragma once

#include "CCloudSimAccounts.h"
#include "CloudCheckRecord.h"
#include "CloudSimTypes.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace cloudsim {

// Our cloud-account and update server on a loopback port: it runs the peer
// check, answers every request kind from its accounts, and can be scripted to
// stall, close, or send malformed and oversized replies. Each connection is
// served on a thread of its own; stop() (or the destructor) ends them all.
class CCloudSim
{
public:
    CCloudSim();
    ~CCloudSim();
    CCloudSim(const CCloudSim &) = delete;
    CCloudSim &operator=(const CCloudSim &) = delete;

    // Listens on address:port (0: a port chosen by the system).
    bool start(uint16_t port = 0, const std::string &address = "127.0.0.1");
    void stop();
    uint16_t port() const { return m_port; }

    CCloudSimAccounts &accounts() { return m_accounts; }

    // The next peer-check or request connection is answered by the action.
    void scriptPeerCheck(const CloudSimAction &action);
    void scriptRequest(const CloudSimAction &action);

    std::vector<CloudSimRequest> requests() const;
    // The 28-byte records that clients sent to open a peer check.
    std::vector<std::string> checkOffers() const;
    int peerCheckCount() const { return m_peerChecks.load(); }
    int rejectedCount() const { return m_rejected.load(); }
    // Waits until at least count peer checks have arrived; false after timeoutMs.
    bool waitForPeerChecks(int count, int timeoutMs) const;

    // A reply: the 16-byte header, the body and one NUL.
    static std::string replyBytes(int32_t kind, int32_t id, int32_t result, const std::string &body);

private:
    void acceptLoop();
    void serve(int fd);
    void servePeerCheck(int fd, const char *kindWord);
    void serveRequest(int fd);
    std::string normalReply(int32_t messageId, const std::string &body);
    bool checkPassed(const nimbalink::CloudCheckRecord &received, int32_t messageId);
    // Carries out Stall, CloseAtOnce, Raw and Pieces; false for Normal.
    bool runSpecial(int fd, const CloudSimAction &action);
    void sendAnswer(int fd, const std::string &reply, const CloudSimAction &action);
    CloudSimAction nextAction(std::deque<CloudSimAction> &queue);

    CCloudSimAccounts m_accounts;
    std::atomic<bool> m_stop{false};
    int m_listenFd = -1;
    uint16_t m_port = 0;
    std::thread m_acceptThread;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::vector<std::thread> m_connections;
    std::deque<CloudSimAction> m_peerCheckScript;
    std::deque<CloudSimAction> m_requestScript;
    std::map<int32_t, nimbalink::CloudCheckRecord> m_issued;
    std::vector<CloudSimRequest> m_requests;
    std::vector<std::string> m_offers;
    std::atomic<int> m_peerChecks{0};
    std::atomic<int> m_rejected{0};
};

} // namespace cloudsim
