#pragma once

#include "Hexalon.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace hexalon {

class CLoginSession;
class CTransfer;

// Process-wide state of the SDK: callbacks, logins and transfers by handle,
// search targets and the cloud server. Callbacks are called outside the lock.
class CHexalonLibrary
{
public:
    static CHexalonLibrary &instance();

    int init(HexalonDisconnectCallback onDisconnect, void *user);
    void cleanup();
    bool initialized() const;
    void setAlarmCallback(HexalonAlarmCallback onAlarm, void *user);

    long addLogin(const std::shared_ptr<CLoginSession> &login);
    std::shared_ptr<CLoginSession> login(long handle) const;
    std::shared_ptr<CLoginSession> takeLogin(long handle);
    long reserveHandle();
    void addTransfer(long handle, const std::shared_ptr<CTransfer> &transfer);
    std::shared_ptr<CTransfer> transfer(long handle) const;
    std::shared_ptr<CTransfer> takeTransfer(long handle);

    void notifyDisconnect(long login, const std::string &address, int port);
    void notifyAlarm(long login, int event, const HexalonAlarmRecord &record);

    bool setSearchTargets(const std::string &targets);
    std::string searchTargets() const;
    void setCloudServer(const std::string &address, int port);
    std::pair<std::string, int> cloudServer() const;
    int keepAliveMs() const { return m_keepAliveMs; }

    // Records code as the thread's last error and returns it.
    static int fail(int code);
    static int lastError();

private:
    CHexalonLibrary();

    mutable std::mutex m_lock;
    bool m_initialized = false;
    HexalonDisconnectCallback m_onDisconnect = nullptr;
    void *m_disconnectUser = nullptr;
    HexalonAlarmCallback m_onAlarm = nullptr;
    void *m_alarmUser = nullptr;
    std::map<long, std::shared_ptr<CLoginSession>> m_logins;
    std::map<long, std::shared_ptr<CTransfer>> m_transfers;
    long m_nextHandle = 1;
    std::string m_searchTargets;
    std::string m_cloudAddress;
    int m_cloudPort = 0;
    int m_keepAliveMs = 2000;
};

} // namespace hexalon
