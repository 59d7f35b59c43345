#include "CHexalonLibrary.h"

#include "CLoginSession.h"
#include "CTransfer.h"
#include "CWireListener.h"

#include <cstdlib>
#include <sstream>
#include <vector>

namespace hexalon {

namespace {
thread_local int t_lastError = 0;
constexpr const char *DefaultSearchTargets = "127.0.0.1:34569";
} // namespace

CHexalonLibrary::CHexalonLibrary()
{
    const char *targets = std::getenv("HEXALON_SEARCH_TARGETS");
    if (!targets || !setSearchTargets(targets))
        m_searchTargets = DefaultSearchTargets;
    const char *cloud = std::getenv("HEXALON_CLOUD_SERVER");
    const std::string cloudText = cloud ? cloud : "127.0.0.1:34580";
    const size_t colon = cloudText.rfind(':');
    m_cloudAddress = cloudText.substr(0, colon);
    m_cloudPort = colon == std::string::npos ? 34580 : std::atoi(cloudText.c_str() + colon + 1);
    if (const char *keepAlive = std::getenv("HEXALON_KEEPALIVE_MS"))
        m_keepAliveMs = std::max(100, std::atoi(keepAlive));
}

CHexalonLibrary &CHexalonLibrary::instance()
{
    static CHexalonLibrary library;
    return library;
}

int CHexalonLibrary::init(HexalonDisconnectCallback onDisconnect, void *user)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_onDisconnect = onDisconnect;
    m_disconnectUser = user;
    m_initialized = true;
    return HX_SUCCESS;
}

void CHexalonLibrary::cleanup()
{
    std::map<long, std::shared_ptr<CLoginSession>> logins;
    std::map<long, std::shared_ptr<CTransfer>> transfers;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_initialized = false;
        logins.swap(m_logins);
        transfers.swap(m_transfers);
        m_onDisconnect = nullptr;
        m_onAlarm = nullptr;
    }
    for (auto &[handle, transfer] : transfers)
        transfer->stop();
    for (auto &[handle, login] : logins)
        login->close();
}

bool CHexalonLibrary::initialized() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_initialized;
}

void CHexalonLibrary::setAlarmCallback(HexalonAlarmCallback onAlarm, void *user)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_onAlarm = onAlarm;
    m_alarmUser = user;
}

long CHexalonLibrary::reserveHandle()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_nextHandle++;
}

long CHexalonLibrary::addLogin(const std::shared_ptr<CLoginSession> &login)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_logins[login->handle()] = login;
    return login->handle();
}

std::shared_ptr<CLoginSession> CHexalonLibrary::login(long handle) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    auto it = m_logins.find(handle);
    return it == m_logins.end() ? nullptr : it->second;
}

std::shared_ptr<CLoginSession> CHexalonLibrary::takeLogin(long handle)
{
    std::lock_guard<std::mutex> lock(m_lock);
    auto it = m_logins.find(handle);
    if (it == m_logins.end())
        return nullptr;
    auto login = it->second;
    m_logins.erase(it);
    return login;
}

void CHexalonLibrary::addTransfer(long handle, const std::shared_ptr<CTransfer> &transfer)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_transfers[handle] = transfer;
}

std::shared_ptr<CTransfer> CHexalonLibrary::transfer(long handle) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    auto it = m_transfers.find(handle);
    return it == m_transfers.end() ? nullptr : it->second;
}

std::shared_ptr<CTransfer> CHexalonLibrary::takeTransfer(long handle)
{
    std::lock_guard<std::mutex> lock(m_lock);
    auto it = m_transfers.find(handle);
    if (it == m_transfers.end())
        return nullptr;
    auto transfer = it->second;
    m_transfers.erase(it);
    return transfer;
}

void CHexalonLibrary::notifyDisconnect(long login, const std::string &address, int port)
{
    HexalonDisconnectCallback callback;
    void *user;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        callback = m_onDisconnect;
        user = m_disconnectUser;
    }
    if (callback)
        callback(login, address.c_str(), port, user);
}

void CHexalonLibrary::notifyAlarm(long login, int event, const HexalonAlarmRecord &record)
{
    HexalonAlarmCallback callback;
    void *user;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        callback = m_onAlarm;
        user = m_alarmUser;
    }
    if (callback)
        callback(login, event, &record, user);
}

bool CHexalonLibrary::setSearchTargets(const std::string &targets)
{
    // Probes go to loopback targets only: a stand-in never sends off this machine.
    std::stringstream in(targets);
    std::string item;
    int count = 0;
    while (std::getline(in, item, ';')) {
        const size_t colon = item.rfind(':');
        if (colon == std::string::npos || !simwire::isLoopbackAddress(item.substr(0, colon))
            || std::atoi(item.c_str() + colon + 1) <= 0)
            return false;
        ++count;
    }
    if (count == 0)
        return false;
    std::lock_guard<std::mutex> lock(m_lock);
    m_searchTargets = targets;
    return true;
}

std::string CHexalonLibrary::searchTargets() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_searchTargets;
}

void CHexalonLibrary::setCloudServer(const std::string &address, int port)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_cloudAddress = address;
    m_cloudPort = port;
}

std::pair<std::string, int> CHexalonLibrary::cloudServer() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return {m_cloudAddress, m_cloudPort};
}

int CHexalonLibrary::fail(int code)
{
    t_lastError = code;
    return code;
}

int CHexalonLibrary::lastError()
{
    return t_lastError;
}

} // namespace hexalon
